/*
 * Turns a DOS drive path into a Unix directory, one part at a time, and splits a file name field
 * into words. resolveDirectory checks the drive letter, takes its starting directory from
 * driveRoot and looks up the parts in order with findWithoutCase. Two strings grow together: the
 * real directory, and the DOS form that messages quote. The first part that fails ends the walk
 * with a message and no directory.
 */
#include "tarvo/drive_mapping.h"

#include <unistd.h>

#include <algorithm>

#include "menufiles/letter_case.h"

namespace tarvo {

namespace {

// The added slash makes the check fail for a plain file; a link to a directory passes.
bool isDirectory(platform::FileSystem& files, const std::string& path) { return files.access(path + "/", F_OK) == 0; }

// The test for a final slash matters when the directory is "/": "GAMES" then gives "/GAMES", not
// "//GAMES".
std::string joined(const std::string& directory, std::string_view name) {
    return directory + (directory.ends_with('/') ? "" : "/") + std::string(name);
}

// The root of a drive letter, or empty when it has no mapping.
std::string driveRoot(platform::FileSystem& files, const std::string& dataDirectory, char letter) {
    const std::string drives = joined(dataDirectory, kDrivesFolder);
    NameMatch match = findWithoutCase(files, drives, std::string(1, letter));
    if (match.kind == NameMatch::Kind::kFound) return joined(drives, match.name);
    // The empty result is what resolveDirectory reports as a drive that is not set up; C: cannot
    // give it.
    return menufiles::foldToUpper(letter) == 'C' ? "/" : "";
}

// The text between double quotes, for a message.
std::string quoted(std::string_view text) {
    std::string result(1, '"');
    result.append(text);
    result.push_back('"');
    return result;
}

// The path's parts between backslashes, empty ones dropped.
std::vector<std::string> pathParts(std::string_view path) {
    std::vector<std::string> parts;
    size_t start = 0;
    // At start == size nothing is added and the loop ends. "\GAMES\\DOOM\" gives GAMES and DOOM;
    // an empty path gives no parts, so "C:" alone is the drive's root.
    while (start <= path.size()) {
        size_t end = std::min(path.find('\\', start), path.size());
        if (end > start) parts.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

}  // namespace

NameMatch findWithoutCase(platform::FileSystem& files, const std::string& directory, std::string_view name) {
    const std::vector<std::string> entries = files.list(directory);
    if (std::find(entries.begin(), entries.end(), name) != entries.end())
        return {NameMatch::Kind::kFound, std::string(name)};
    // A directory that can be searched but not listed still finds an exact name.
    if (entries.empty() && files.access(joined(directory, name), F_OK) == 0) {
        return {NameMatch::Kind::kFound, std::string(name)};
    }
    NameMatch match;
    for (const std::string& entry : entries) {
        if (!menufiles::sameIgnoringCase(entry, name)) continue;
        // With "Doom" and "DOOM" present, "doom" is ambiguous, while "DOOM" was already found by
        // the exact test above.
        if (match.kind == NameMatch::Kind::kFound) return {NameMatch::Kind::kAmbiguous, {}};
        match = {NameMatch::Kind::kFound, entry};
    }
    return match;
}

DirectoryFound resolveDirectory(platform::FileSystem& files, const std::string& dataDirectory,
                                std::string_view drivePath) {
    if (drivePath.empty()) return {dataDirectory, {}};
    const char letter = menufiles::foldToUpper(drivePath[0]);
    if (drivePath.size() < 2 || drivePath[1] != ':' || letter < 'A' || letter > 'Z') {
        return {{}, quoted(drivePath) + " does not start with a drive letter and a colon"};
    }
    const std::string drive = std::string(1, letter) + ":";
    std::string directory = driveRoot(files, dataDirectory, letter);
    if (directory.empty()) {
        const std::string folder = std::string(kDrivesFolder) + "/" + static_cast<char>(letter - 'A' + 'a');
        return {{}, "Drive " + drive + " is not set up: make " + folder + " a directory or a link to one"};
    }
    if (!isDirectory(files, directory)) return {{}, "Drive " + drive + " is no directory"};
    std::string shown = drive + "\\";
    for (const std::string& part : pathParts(drivePath.substr(2))) {
        // This and the slash test must come before the lookup, whose fallback for an empty listing
        // would accept ".." or "a/b" as an existing name.
        if (part == "." || part == "..") return {{}, quoted(part) + " is not allowed in a path"};
        if (part.find('/') != std::string::npos) return {{}, quoted(part) + ": a directory's name cannot hold /"};
        NameMatch match = findWithoutCase(files, directory, part);
        if (match.kind == NameMatch::Kind::kAmbiguous) return {{}, part + " matches more than one name in " + shown};
        if (match.kind == NameMatch::Kind::kMissing) return {{}, "No directory " + part + " in " + shown};
        // The directory takes the entry's own spelling, while the message text below keeps the
        // typed one.
        directory = joined(directory, match.name);
        shown += (shown.ends_with('\\') ? "" : "\\") + part;
        if (!isDirectory(files, directory)) return {{}, shown + " is no directory"};
    }
    return {directory, {}};
}

// Just the space character splits: "DOOM  -warp 1" gives DOOM, -warp and 1.
std::vector<std::string> splitWords(std::string_view text) {
    std::vector<std::string> words;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = std::min(text.find(' ', start), text.size());
        if (end > start) words.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

}  // namespace tarvo
