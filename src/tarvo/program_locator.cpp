#include "tarvo/program_locator.h"

#include <fcntl.h>

namespace tarvo {

namespace {

// Opened without waiting, so that a FIFO in the program's place does not hold the start.
bool isExecutableFile(platform::FileSystem& files, const std::string& path) {
    platform::OpenedFile opened(files, files.open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0));
    if (!opened) return false;
    struct stat status {};
    return files.fstat(opened.get(), status) == 0 && S_ISREG(status.st_mode) && (status.st_mode & 0111) != 0;
}

// `name` in a directory of the search path, where an empty one is the current directory.
std::string searchPathEntry(std::string_view directory, std::string_view name) {
    return std::string(directory.empty() ? "." : directory) + "/" + std::string(name);
}

}  // namespace

std::string findOnSearchPath(platform::FileSystem& files, std::string_view name, std::string_view searchPath) {
    for (size_t start = 0; !searchPath.empty() && start <= searchPath.size();) {
        size_t end = searchPath.find(':', start);
        if (end == std::string_view::npos) end = searchPath.size();
        std::string candidate = searchPathEntry(searchPath.substr(start, end - start), name);
        if (isExecutableFile(files, candidate)) return candidate;
        start = end + 1;
    }
    return {};
}

std::string findMaintenanceProgram(platform::FileSystem& files, std::string_view self, std::string_view searchPath) {
    if (auto slash = self.rfind('/'); slash != std::string_view::npos) {
        std::string beside = searchPathEntry(self.substr(0, slash == 0 ? 1 : slash), kMaintenanceProgram);
        if (isExecutableFile(files, beside)) return beside;
    }
    return findOnSearchPath(files, kMaintenanceProgram, searchPath);
}

}  // namespace tarvo
