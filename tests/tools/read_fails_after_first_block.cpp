// A library for LD_PRELOAD in the tests: every read of the file named by READ_FAILS_FILE
// (the end of its path) that does not start at the file's beginning fails with EIO, as a
// disk that gives the first block and then a bad one. Other reads pass through.
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using ReadCall = ssize_t (*)(int, void*, size_t);

bool isTheFile(int fd) {
    const char* name = std::getenv("READ_FAILS_FILE");
    if (!name || !*name) return false;
    char link[64], path[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (length <= 0) return false;
    path[length] = '\0';
    const size_t nameLength = std::strlen(name);
    const size_t pathLength = static_cast<size_t>(length);
    return pathLength > nameLength && path[pathLength - nameLength - 1] == '/' &&
           std::strcmp(path + pathLength - nameLength, name) == 0;
}

}  // namespace

extern "C" ssize_t read(int fd, void* buffer, size_t size) {
    static const auto real = reinterpret_cast<ReadCall>(dlsym(RTLD_NEXT, "read"));
    if (isTheFile(fd) && lseek(fd, 0, SEEK_CUR) > 0) {
        errno = EIO;
        return -1;
    }
    return real(fd, buffer, size);
}
