#include "menufiles/file_names.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "menufiles/letter_case.h"

namespace menufiles {

CaseMatch matchIgnoringCase(const std::vector<std::string>& entries, std::string_view name, SeveralMatches several) {
    CaseMatch match;
    for (const std::string& entry : entries) {
        if (!sameIgnoringCase(entry, name)) continue;
        if (match.kind == CaseMatch::Kind::kNone) {
            match = {CaseMatch::Kind::kFound, entry};
        } else if (several == SeveralMatches::kRefuse) {
            return {CaseMatch::Kind::kSeveral, {}};
        } else if (entry < match.name) {
            match.name = entry;
        }
    }
    return match;
}

FileNameFound findFileName(platform::FileSystem& files, std::string_view name) {
    const std::string exact(name);
    struct stat status;
    if (files.lstat(exact, status) == 0) return {exact, {}};
    if (errno != ENOENT) return {exact, std::strerror(errno)};
    std::vector<std::string> entries;
    if (files.readDirectory(".", entries) != 0) {
        return {exact, std::string("directory unreadable: ") + std::strerror(errno)};
    }
    // Of several names that differ only in case, the first in byte order, so that the same
    // file is used on every run.
    const CaseMatch match = matchIgnoringCase(entries, name, SeveralMatches::kTakeFirst);
    return {match.kind == CaseMatch::Kind::kFound ? match.name : exact, {}};
}

std::string resolveFileName(platform::FileSystem& files, std::string_view name) {
    return findFileName(files, name).name;
}

}  // namespace menufiles
