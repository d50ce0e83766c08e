/*
 * Finds the on-disk spelling of a data file's name: an exact lstat comes first, and only if that
 * reports no such file does a CaseMatcher sift the current directory's entries.
 */
#include "menufiles/file_names.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "menufiles/letter_case.h"

namespace menufiles {

void CaseMatcher::offer(std::string_view entry) {
    // Once several match, the refusal is final: a third match must not become a find.
    if (match_.kind == CaseMatch::Kind::kSeveral || !sameIgnoringCase(entry, name_)) return;
    if (match_.kind == CaseMatch::Kind::kNone) {
        match_ = {CaseMatch::Kind::kFound, std::string(entry)};
    } else if (several_ == SeveralMatches::kRefuse) {
        match_ = {CaseMatch::Kind::kSeveral, {}};
    } else if (entry < match_.name) {
        // Listing order does not matter: "MAIN" replaces "Main", as 'A' sorts before 'a'.
        match_.name = entry;
    }
}

FileNameFound findFileName(platform::FileSystem& files, std::string_view name) {
    const std::string exact(name);
    struct stat status;
    if (files.lstat(exact, status) == 0) return {exact, {}};
    if (errno != ENOENT) return {exact, std::strerror(errno)};
    // Of several names that differ only in case, the first in byte order, so that the same
    // file is used on every run.
    CaseMatcher matcher(name, SeveralMatches::kTakeFirst);
    if (files.forEachEntry(".", [&](std::string_view entry) { matcher.offer(entry); }) != 0) {
        return {exact, std::string("directory unreadable: ") + std::strerror(errno)};
    }
    const CaseMatch& match = matcher.match();
    return {match.kind == CaseMatch::Kind::kFound ? match.name : exact, {}};
}

// Drops `unknown`, so after a failed lookup the caller simply gets `name` back.
std::string resolveFileName(platform::FileSystem& files, std::string_view name) {
    return findFileName(files, name).name;
}

}  // namespace menufiles
