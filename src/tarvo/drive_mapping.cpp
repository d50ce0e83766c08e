/*
 * Walks a DOS path down the Unix file system one part at a time. The drive letter picks a root,
 * then each part is looked up in the directory reached so far and the name found there is
 * appended. The result therefore carries the spelling on disk, while messages carry the typed one.
 * The first failure ends the walk with an empty directory and a message.
 */
#include "tarvo/drive_mapping.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ranges>
#include <vector>

#include "menufiles/letter_case.h"
#include "tarvo/names_without_case.h"

namespace tarvo {

namespace {

// The trailing slash makes the check fail for anything but a directory, and a link to a directory
// passes.
bool isDirectory(platform::FileSystem& files, const std::string& path) { return files.access(path + "/", F_OK) == 0; }

// A drive's root, or why it has none (`message` names the drive in front).
struct DriveRoot {
    // Empty when there is no root, which is how resolveDirectory knows to return the message.
    std::string root;
    std::string message;
};

// Why the drives folder cannot map drives; empty when it is a directory, or not there at all
// (`absent` then).
std::string drivesFolderFault(platform::FileSystem& files, const std::string& drives, bool& absent) {
    struct stat status;
    absent = false;
    // lstat looks at the entry itself, so ENOENT here means nothing is there at all. stat below
    // follows a link, so ENOENT there means the link's target is missing. Only the first case sets
    // `absent`.
    if (files.lstat(drives, status) != 0) {
        absent = errno == ENOENT;
        return absent ? std::string() : std::string(kDrivesFolder) + ": " + std::strerror(errno);
    }
    if (files.stat(drives, status) != 0) {
        if (errno == ENOENT) return std::string(kDrivesFolder) + " is a dangling link";
        return std::string(kDrivesFolder) + ": " + std::strerror(errno);
    }
    if (!S_ISDIR(status.st_mode)) return std::string(kDrivesFolder) + " is not a directory";
    return {};
}

// The root of a drive letter: its folder in drives, or "/" for C: where nothing maps it.
DriveRoot driveRoot(platform::FileSystem& files, const std::string& dataDirectory, char letter, NameLookups* lookups) {
    const std::string drives = inDirectory(dataDirectory, kDrivesFolder);
    // Needs a capital A to Z, which resolveDirectory has checked: 'D' gives "d".
    const std::string lower(1, static_cast<char>(letter - 'A' + 'a'));
    const std::string drive = std::string("Drive ") + letter + ": ";
    bool absent = false;
    if (const std::string fault = drivesFolderFault(files, drives, absent); !fault.empty())
        return {{}, drive + "cannot be used: " + fault};
    const NameMatch match = absent ? NameMatch{} : findWithoutCase(files, drives, lower, {}, lookups);
    if (match.kind == NameMatch::Kind::kFound) return {inDirectory(drives, match.name), {}};
    // An ambiguous or unreadable entry is refused even for C:, so that "/" does not quietly stand
    // in for a mapping that is there but broken.
    if (match.kind != NameMatch::Kind::kMissing)
        return {{}, drive + "cannot be used: " + std::string(kDrivesFolder) + " " + match.why};
    if (letter == 'C') return {"/", {}};
    return {
        {},
        drive + "is not set up: make " + std::string(kDrivesFolder) + "/" + lower + " a directory or a link to one"};
}

// The text between double quotes, for a message.
std::string inQuotes(std::string_view text) {
    std::string result(1, '"');
    result.append(text);
    result.push_back('"');
    return result;
}

// The path's parts between backslashes, empty ones dropped.
std::vector<std::string> pathParts(std::string_view path) {
    std::vector<std::string> parts;
    // "\GAMES\\DOOM\" gives GAMES and DOOM.
    for (const auto part : std::views::split(path, '\\')) {
        if (!part.empty()) parts.emplace_back(part.begin(), part.end());
    }
    return parts;
}

}  // namespace

DirectoryFound resolveDirectory(platform::FileSystem& files, const std::string& dataDirectory,
                                std::string_view drivePath, NameLookups* lookups) {
    if (drivePath.empty()) return {dataDirectory, {}};
    const char letter = menufiles::foldToUpper(drivePath[0]);
    if (drivePath.size() < 2 || drivePath[1] != ':' || letter < 'A' || letter > 'Z') {
        return {{}, inQuotes(drivePath) + " does not start with a drive letter and a colon"};
    }
    const std::string drive = std::string(1, letter) + ":";
    const DriveRoot root = driveRoot(files, dataDirectory, letter, lookups);
    if (root.root.empty()) return {{}, root.message};
    std::string directory = root.root;
    if (!isDirectory(files, directory)) return {{}, "Drive " + drive + " is no directory"};
    std::string shown = drive + "\\";
    // Only the letter and colon are cut off, so "C:GAMES" is walked from the root just like
    // "C:\GAMES".
    for (const std::string& part : pathParts(drivePath.substr(2))) {
        if (part == "." || part == "..") return {{}, inQuotes(part) + " is not allowed in a path"};
        if (part.find('/') != std::string::npos) return {{}, inQuotes(part) + ": a directory's name cannot hold /"};
        NameMatch match = findWithoutCase(files, directory, part, {}, lookups);
        if (match.kind == NameMatch::Kind::kUnknown) return {{}, shown + " " + match.why};
        if (match.kind == NameMatch::Kind::kAmbiguous) return {{}, part + " matches more than one name in " + shown};
        if (match.kind == NameMatch::Kind::kMissing) return {{}, "No directory " + part + " in " + shown};
        directory = inDirectory(directory, match.name);
        // The root already ends in a backslash, so the first part adds none: "C:\" becomes
        // "C:\GAMES", then "C:\GAMES\DOOM".
        shown += (shown.ends_with('\\') ? "" : "\\") + part;
        // Checked for each part, as the next lookup searches this directory and the last one is
        // the result.
        if (!isDirectory(files, directory)) return {{}, shown + " is no directory"};
    }
    return {directory, {}};
}

}  // namespace tarvo
