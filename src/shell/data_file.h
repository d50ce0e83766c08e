// The quoted-line text files that hold every data file: how a value is written, how one is
// read back by the rules for hand-edited files, how a missing file is created on reading,
// and how a whole file is saved without ever leaving it cut short.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace shell {

// Reads values one by one from a file's bytes, held in memory.
class ValueReader {
public:
    ValueReader() = default;
    explicit ValueReader(std::string bytes, std::string failure = {});

    // Reads the next value into `value` and returns true; at the end of the file (a byte 26
    // counts as the end) returns false and leaves `value` unchanged.
    bool readValue(std::string& value);

    // The system's reason when the file is there but could not be read whole; empty when
    // it was read, or is missing. A save must not replace such a file with what was read.
    const std::string& failure() const { return failure_; }

private:
    bool bareLineFeedAt(size_t at) const;
    void skipLineEnd();
    std::string bytes_;
    std::string failure_;
    size_t next_ = 0;
};

// Builds a file's bytes in memory: quoted lines and raw lines, each ending in CR LF.
class ValueWriter {
public:
    // A quoted line cannot hold a double quote or a byte 26 (the first would end the value,
    // the second the file, and every later value would shift). Such a character, which only
    // a value loaded from a hand-edited file can hold, is written as an apostrophe or a
    // blank, so that the file keeps its values in their places.
    void writeValue(std::string_view value);
    void writeRawLine(std::string_view text);
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// The name under which a data file is kept: an entry of the current directory whose name
// equals `name` or differs from it only in letter case ("MAIN" for "main"); else `name`.
std::string resolveFileName(platform::FileSystem& files, std::string_view name);

// Reads an existing file whole from its start; a missing or unreadable file gives a reader
// with no values. Nothing is created.
ValueReader openForReading(platform::FileSystem& files, std::string_view name);

// Creates the file empty if it is missing, then reads it whole from its start. A file that
// cannot be created or read gives a reader with no values.
ValueReader openForReadingCreatingIfMissing(platform::FileSystem& files, std::string_view name);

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
// retry writes a fresh temporary file. Ending signals wait until the save is over.
SaveResult saveFile(platform::FileSystem& files, std::string_view name, std::string_view bytes);

// The result of a save refused because the file could not be read when it was loaded.
SaveResult unreadableFile(platform::FileSystem& files, std::string_view name, const std::string& failure);

// The prefix of the temporary files that a save writes; one left behind by a killed save
// can be recognised and removed.
inline constexpr std::string_view kTemporaryPrefix = ".menumaint-save-";

// Removes the temporary files that killed saves left in the current directory; returns how
// many. Only safe while this program holds the directory's lock.
int removeAbandonedSaves(platform::FileSystem& files);

}  // namespace shell
