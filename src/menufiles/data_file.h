// The quoted-line text files that hold every data file: how a value is written, how one is
// read back by the rules for hand-edited files, and how a missing file is created on reading.
#pragma once

#include <string>
#include <string_view>

#include "menufiles/file_names.h"
#include "platform/file_system.h"

namespace menufiles {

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

// No data file needs more than a few kilobytes; a larger one is refused unread.
inline constexpr size_t kLargestDataFile = size_t{1} << 20;
// Why a FIFO, device or terminal in a data file's place is neither read nor replaced (nor a
// directory replaced).
inline constexpr std::string_view kNotRegularFile = "not a regular file";
// Why a symbolic link in a data file's place that leads nowhere is not read as a missing file.
inline constexpr std::string_view kDanglingLink = "a dangling symbolic link";

// Who reads a file. An editor reads a directory in a data file's place as empty (it holds no
// values to lose, and the save reports it), and a dangling symbolic link as missing (a save
// creates the file it leads to). A program that never saves must fail closed instead: for
// it both are unreadable, since a file it cannot see may hold a password.
enum class Reader { kEditor, kNeverSaves };

// Reads an existing file whole from its start; a missing or unreadable file gives a reader
// with no values, and so does one whose reading failed part way. Only a regular file of at
// most kLargestDataFile bytes is read, and opening never blocks; anything else is
// unreadable, with the reason, but a directory and a dangling link as `reader` says. A
// directory that cannot be listed, where the exact name is absent, is unreadable: the file
// may be there under another case. Nothing is created. Every program of the menu system reads
// through here, by the same rules.
ValueReader openForReading(platform::FileSystem& files, std::string_view name, Reader reader = Reader::kEditor);

// Creates the file empty if nothing has its name (a dangling symbolic link is not followed),
// then reads it as openForReading does. A file that cannot be created or read gives a reader
// with no values.
ValueReader openForReadingCreatingIfMissing(platform::FileSystem& files, std::string_view name);

}  // namespace menufiles
