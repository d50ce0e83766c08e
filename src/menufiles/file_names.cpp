#include "menufiles/file_names.h"

#include <sys/stat.h>

#include "menufiles/letter_case.h"

namespace menufiles {

std::string resolveFileName(platform::FileSystem& files, std::string_view name) {
    struct stat status;
    if (files.lstat(std::string(name), status) == 0) return std::string(name);
    // Of several names that differ only in case, the first in byte order, so that the same
    // file is used on every run.
    std::string found;
    for (const std::string& entry : files.list(".")) {
        if (sameIgnoringCase(entry, name) && (found.empty() || entry < found)) found = entry;
    }
    return found.empty() ? std::string(name) : found;
}

}  // namespace menufiles
