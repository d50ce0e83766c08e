// How an editor shows a save that failed: never passed off as success.
#pragma once

#include "menufiles/file_save.h"
#include "menumaint/context/program.h"

namespace menumaint {

// Shows on row 24 (columns 2 to 79 blanked first) that `failure.file` was not saved and why,
// then waits for a key. Returns true for Escape (leave the editor without saving), false for
// any other key (go back to editing with every value kept). Row 24 is blank again on return.
bool reportFailedSave(Program& program, const menufiles::SaveResult& failure);

// The message text, at most 78 characters: "Unsaved", the file, the reason, and the keys.
std::string failedSaveMessage(const menufiles::SaveResult& failure);

}  // namespace menumaint
