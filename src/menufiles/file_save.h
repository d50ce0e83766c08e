// The one place where data files are written: a whole file replaced in one step, never left
// cut short, and the clean-up of what a killed save leaves behind.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace menufiles {

struct SaveResult {
    bool ok = true;
    std::string file;    // the name the user knows the file by
    std::string reason;  // the system's reason, when not ok
};

// Replaces the file with `bytes` in one step: a temporary file in the same directory is
// created exclusively, written whole, given the old file's mode (and owner, as root; a new
// file keeps 0666 less the umask), synced, closed and renamed over the file, and the
// directory is synced. Through a symbolic link the link's target is replaced and the link
// kept. Nothing is ever written into the old file itself. On any failure before the rename
// the old file is left byte for byte as it was, no temporary file stays behind, and the
// result gives the system's reason ("directory: ..." where the directory is at fault); a
// retry writes a fresh temporary file. Ending signals wait until the save is over. Only a
// regular file that is not read-only (by its mode bits, for root too) is replaced; another
// user's link in a shared sticky directory is not followed.
SaveResult saveFile(platform::FileSystem& files, std::string_view name, std::string_view bytes);

// The result of a save refused because the file could not be read when it was loaded.
SaveResult unreadableFile(platform::FileSystem& files, std::string_view name, const std::string& failure);

// Why a save does not follow another user's symbolic link in a shared sticky directory.
inline constexpr std::string_view kOtherUsersLink = "another user's link";

// The prefix of the temporary files that a save writes, followed by the writer's process
// number, a dot and a count; one left behind by a killed save can be recognised and removed.
inline constexpr std::string_view kTemporaryPrefix = ".menumaint-save-";

// Removes the temporary files in `directory` whose writing process is gone (those that killed
// saves left); returns how many. A save in progress, of this copy or another, keeps its file.
int removeAbandonedSaves(platform::FileSystem& files, const std::string& directory = ".");

}  // namespace menufiles
