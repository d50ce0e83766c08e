#include "menufiles/file_names.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "menufiles/letter_case.h"

namespace menufiles {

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
    std::string found;
    for (const std::string& entry : entries) {
        if (sameIgnoringCase(entry, name) && (found.empty() || entry < found)) found = entry;
    }
    return {found.empty() ? exact : found, {}};
}

std::string resolveFileName(platform::FileSystem& files, std::string_view name) {
    return findFileName(files, name).name;
}

}  // namespace menufiles
