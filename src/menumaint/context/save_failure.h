// How an editor shows a save that failed: never passed off as success.
#pragma once

#include <functional>
#include <vector>

#include "menufiles/file_save.h"
#include "menumaint/context/maintenance_context.h"

namespace menumaint {

// Shows on row 24 (columns 2 to 79 blanked first) that `failure.file` was not saved and why,
// then waits for a key. Returns true for Escape (leave the editor without saving), false for
// any other key (go back to editing with every value kept). Row 24 is blank again on return.
bool reportFailedSave(MaintenanceContext& program, const menufiles::SaveResult& failure);

// Reports each failed save of `failures` in turn, in their order. Returns true when the
// editor leaves: nothing failed, or Escape at the last message.
bool leavesAfterFailures(MaintenanceContext& program, const std::vector<menufiles::SaveResult>& failures);

// What came of saving a screen's lines on the way out of it.
enum class SaveOutcome { kSaved, kBackToEditing, kLeaveUnsaved };

// The save of an editor that lists lines: "One Moment Please" on row 24 while `save` writes,
// a failure reported. Back to editing, the erase hint is shown again and 14 on 0 is in effect.
SaveOutcome saveWithWaitMessage(MaintenanceContext& program, const std::function<menufiles::SaveResult()>& save);

// The message text, at most 78 characters: "Unsaved", the file, the reason, and the keys.
std::string failedSaveMessage(const menufiles::SaveResult& failure);

}  // namespace menumaint
