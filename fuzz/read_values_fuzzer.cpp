// Fuzz target: reading values from any bytes a data file may hold, and the loading of a
// file through the file system. No crash, no hang, no leak; and any value without a double
// quote or a byte 26 (the two bytes a quoted line cannot carry) reads back exactly as it
// was written, CR and LF included, however many values stand in the file.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "shell/data_file.h"

namespace {

std::vector<std::string> readAll(shell::ValueReader reader) {
    std::vector<std::string> values;
    std::string value;
    while (reader.readValue(value)) values.push_back(value);
    return values;
}

void check(bool holds) {
    if (!holds) __builtin_trap();
}

// Every read consumes at least one byte, so a file of n bytes holds at most n values.
void readsEveryValue(const std::string& bytes) {
    const std::vector<std::string> values = readAll(shell::ValueReader(bytes));
    check(values.size() <= bytes.size());
    for (const std::string& value : values) check(value.size() <= bytes.size());
}

// The same bytes loaded from a file give the same values, and loading leaves the file as it was.
void loadsFromAFile(platform::FileSystem& files, const std::string& bytes) {
    const char* const name = "main";
    files.unlink(name);
    int fd = files.open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    check(fd >= 0);
    check(bytes.empty() || files.write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
    files.close(fd);
    check(readAll(shell::openForReadingCreatingIfMissing(files, "MAIN")) == readAll(shell::ValueReader(bytes)));
    struct stat status;
    check(files.lstat(name, status) == 0 && static_cast<size_t>(status.st_size) == bytes.size());
}

// The input cut at every double quote and byte 26 gives values that a file can hold.
void roundTrips(const std::string& bytes) {
    std::vector<std::string> values(1);
    for (char c : bytes) {
        if (c == '"' || c == 26) values.emplace_back();
        else values.back().push_back(c);
    }
    shell::ValueWriter out;
    for (const std::string& value : values) out.writeValue(value);
    check(readAll(shell::ValueReader(out.bytes())) == values);
}

}  // namespace

// Works in a private directory of its own, made current once and removed at exit.
char privateDirectory[] = "/tmp/menumaint-fuzz-XXXXXX";

void removePrivateDirectory() {
    ::unlink("main");
    ::rmdir(privateDirectory);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!::mkdtemp(privateDirectory) || ::chdir(privateDirectory) != 0) ::abort();
    ::atexit(removePrivateDirectory);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    platform::FileSystem files;
    readsEveryValue(bytes);
    loadsFromAFile(files, bytes);
    roundTrips(bytes);
    return 0;
}
