// How an editor shows a save that failed: never passed off as success.
#pragma once

#include "shell/data_file.h"
#include "shell/program.h"

namespace shell {

// Shows on row 24 (columns 2 to 79 blanked first) that `failure.file` was not saved and why,
// then waits for a key. Returns true for Escape (leave the editor without saving), false for
// any other key (go back to editing with every value kept). Row 24 is blank again on return.
bool reportFailedSave(Program& program, const SaveResult& failure);

// The message text, at most 78 characters: "Unsaved", the file, the reason, and the keys.
std::string failedSaveMessage(const SaveResult& failure);

}  // namespace shell
