#include "tarvo/drive_mapping.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "menufiles/letter_case.h"
#include "platform/cp437.h"

namespace tarvo {

namespace {

bool isDirectory(platform::FileSystem& files, const std::string& path) { return files.access(path + "/", F_OK) == 0; }

std::string joined(const std::string& directory, std::string_view name) {
    return directory + (directory.ends_with('/') ? "" : "/") + std::string(name);
}

// A drive's root, or why it has none (`message` names the drive in front).
struct DriveRoot {
    std::string root;
    std::string message;
};

// Why the drives folder cannot map drives; empty when it is a directory, or not there at all
// (`absent` then).
std::string drivesFolderFault(platform::FileSystem& files, const std::string& drives, bool& absent) {
    struct stat status;
    absent = false;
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
    const std::string drives = joined(dataDirectory, kDrivesFolder);
    const std::string lower(1, static_cast<char>(letter - 'A' + 'a'));
    const std::string drive = std::string("Drive ") + letter + ": ";
    bool absent = false;
    if (const std::string fault = drivesFolderFault(files, drives, absent); !fault.empty())
        return {{}, drive + "cannot be used: " + fault};
    const NameMatch match = absent ? NameMatch{} : findWithoutCase(files, drives, lower, {}, lookups);
    if (match.kind == NameMatch::Kind::kFound) return {joined(drives, match.name), {}};
    if (match.kind != NameMatch::Kind::kMissing)
        return {{}, drive + "cannot be used: " + std::string(kDrivesFolder) + " " + match.why};
    if (letter == 'C') return {"/", {}};
    return {
        {},
        drive + "is not set up: make " + std::string(kDrivesFolder) + "/" + lower + " a directory or a link to one"};
}

// The spellings a stored name is looked for under: its own bytes, then the locale's form
// where that differs.
std::vector<std::string> spellings(std::string_view name) {
    std::vector<std::string> forms{std::string(name)};
    if (std::optional<std::string> local = platform::cp437ToLocale(name); local && *local != name)
        forms.push_back(*local);
    return forms;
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
    while (start <= path.size()) {
        size_t end = std::min(path.find('\\', start), path.size());
        if (end > start) parts.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// An entry of exactly one of `forms`, or why the lookup failed; nothing when none is there.
std::optional<NameMatch> findExactly(platform::FileSystem& files, const std::string& directory,
                                     const std::vector<std::string>& forms) {
    struct stat status;
    for (const std::string& form : forms) {
        if (files.lstat(joined(directory, form), status) == 0) return NameMatch{NameMatch::Kind::kFound, form, {}};
        if (errno != ENOENT)
            return NameMatch{NameMatch::Kind::kUnknown, {}, std::string("cannot be read: ") + std::strerror(errno)};
    }
    return std::nullopt;
}

// The one entry of `entries` that is one of `forms` but for letter case (the first form that
// has one), or the ambiguity of two; nothing when none is.
std::optional<NameMatch> findListed(const std::vector<std::string>& entries, const std::vector<std::string>& forms) {
    for (const std::string& form : forms) {
        NameMatch match;
        for (const std::string& entry : entries) {
            if (!menufiles::sameIgnoringCase(entry, form)) continue;
            if (match.kind == NameMatch::Kind::kFound)
                return NameMatch{NameMatch::Kind::kAmbiguous, {}, "holds more than one name of that kind"};
            match = {NameMatch::Kind::kFound, entry, {}};
        }
        if (match.kind == NameMatch::Kind::kFound) return match;
    }
    return std::nullopt;
}

// `name` (which has no entry of exactly its spelling) and then `fallback` looked for in one
// listing of the directory.
NameMatch findByListing(platform::FileSystem& files, const std::string& directory, std::string_view name,
                        std::string_view fallback) {
    std::vector<std::string> entries;
    if (files.readDirectory(directory, entries) != 0)
        return {NameMatch::Kind::kUnknown, {}, std::string("cannot be listed: ") + std::strerror(errno)};
    std::optional<NameMatch> match = findListed(entries, spellings(name));
    if (match || fallback.empty()) return match.value_or(NameMatch{});
    const std::vector<std::string> fallbackForms = spellings(fallback);
    match = findExactly(files, directory, fallbackForms);
    if (!match) match = findListed(entries, fallbackForms);
    if (!match) return {};
    match->fallback = match->kind == NameMatch::Kind::kFound;
    return *match;
}

}  // namespace

NameMatch findWithoutCase(platform::FileSystem& files, const std::string& directory, std::string_view name,
                          std::string_view fallback, NameLookups* lookups) {
    if (std::optional<NameMatch> match = findExactly(files, directory, spellings(name))) return *match;
    const auto byListing = [&] { return findByListing(files, directory, name, fallback); };
    if (lookups == nullptr) return byListing();
    std::string key(name);
    key.append(1, '\0').append(fallback);
    return lookups->find(files, directory, key, byListing);
}

DirectoryFound resolveDirectory(platform::FileSystem& files, const std::string& dataDirectory,
                                std::string_view drivePath, NameLookups* lookups) {
    if (drivePath.empty()) return {dataDirectory, {}};
    const char letter = menufiles::foldToUpper(drivePath[0]);
    if (drivePath.size() < 2 || drivePath[1] != ':' || letter < 'A' || letter > 'Z') {
        return {{}, quoted(drivePath) + " does not start with a drive letter and a colon"};
    }
    const std::string drive = std::string(1, letter) + ":";
    const DriveRoot root = driveRoot(files, dataDirectory, letter, lookups);
    if (root.root.empty()) return {{}, root.message};
    std::string directory = root.root;
    if (!isDirectory(files, directory)) return {{}, "Drive " + drive + " is no directory"};
    std::string shown = drive + "\\";
    for (const std::string& part : pathParts(drivePath.substr(2))) {
        if (part == "." || part == "..") return {{}, quoted(part) + " is not allowed in a path"};
        if (part.find('/') != std::string::npos) return {{}, quoted(part) + ": a directory's name cannot hold /"};
        NameMatch match = findWithoutCase(files, directory, part, {}, lookups);
        if (match.kind == NameMatch::Kind::kUnknown) return {{}, shown + " " + match.why};
        if (match.kind == NameMatch::Kind::kAmbiguous) return {{}, part + " matches more than one name in " + shown};
        if (match.kind == NameMatch::Kind::kMissing) return {{}, "No directory " + part + " in " + shown};
        directory = joined(directory, match.name);
        shown += (shown.ends_with('\\') ? "" : "\\") + part;
        if (!isDirectory(files, directory)) return {{}, shown + " is no directory"};
    }
    return {directory, {}};
}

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
