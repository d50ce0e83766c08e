#include "shell/data_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace shell {

namespace {

constexpr char kEndOfFile = 26;

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

// Reads to the end of the file; a failing read sets `failure` to the system's reason. A
// directory in the file's place holds no values to lose, so it is no failure here: the save
// reports it.
std::string readWhole(platform::FileSystem& files, int fd, std::string& failure) {
    // Read straight into room for the whole file and a byte more, so that the read which
    // finds the end is the second; room grows by doubling for a file larger than it said.
    struct stat status;
    bool sized = files.fstat(fd, status) == 0 && S_ISREG(status.st_mode);
    std::string bytes(sized ? static_cast<size_t>(status.st_size) + 1 : 65536, '\0');
    size_t used = 0;
    for (;;) {
        if (used == bytes.size()) bytes.resize(2 * bytes.size());
        ssize_t n = files.read(fd, bytes.data() + used, bytes.size() - used);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EISDIR) failure = std::strerror(errno);
        if (n <= 0) break;
        used += static_cast<size_t>(n);
    }
    bytes.resize(used);
    return bytes;
}

// The first of `wanted` (one or two bytes) in [from, to), or `to`: memchr rather than a
// loop a byte at a time, since files are read through it value by value.
const char* findFirst(const char* from, const char* to, char wanted, char orWanted) {
    auto find = [&](char c, const char* limit) {
        const void* found = std::memchr(from, c, static_cast<size_t>(limit - from));
        return found ? static_cast<const char*>(found) : limit;
    };
    const char* first = find(wanted, to);
    return wanted == orWanted ? first : find(orWanted, first);
}

}  // namespace

ValueReader::ValueReader(std::string bytes, std::string failure)
    : bytes_(std::move(bytes)), failure_(std::move(failure)) {
    if (auto end = bytes_.find(kEndOfFile); end != std::string::npos) bytes_.resize(end);
}

bool ValueReader::readValue(std::string& value) {
    const char* const start = bytes_.data();
    const char* const end = start + bytes_.size();
    const char* next = start + next_;
    while (next < end && (*next == ' ' || *next == '\t' || *next == '\n')) ++next;
    next_ = static_cast<size_t>(next - start);
    if (next == end) return false;

    if (*next == '"') {
        const char* close = findFirst(next + 1, end, '"', '"');
        value.assign(next + 1, close);
        next = close == end ? end : close + 1;
        while (next < end && *next == ' ') ++next;
    } else {
        // An unquoted value runs to a comma or CR; a line feed inside it is dropped, and so
        // are the blanks it ends with.
        const char* stop = findFirst(next, end, ',', '\r');
        std::string text(next, stop);
        if (text.find('\n') != std::string::npos) std::erase(text, '\n');
        text.erase(text.find_last_not_of(' ') + 1);  // all of it when it is all blanks
        value = std::move(text);
        next = stop;
    }
    if (next < end && *next == ',') {
        ++next;
    } else if (next < end && *next == '\r') {
        ++next;
        if (next < end && *next == '\n') ++next;
    }
    next_ = static_cast<size_t>(next - start);
    return true;
}

void ValueWriter::writeValue(std::string_view value) {
    bytes_ += '"';
    size_t start = bytes_.size();
    bytes_ += value;
    auto written = bytes_.begin() + static_cast<std::ptrdiff_t>(start);
    std::replace(written, bytes_.end(), '"', '\'');
    std::replace(written, bytes_.end(), kEndOfFile, ' ');
    bytes_ += "\"\r\n";
}

void ValueWriter::writeRawLine(std::string_view text) {
    bytes_ += text;
    bytes_ += "\r\n";
}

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

ValueReader openForReading(platform::FileSystem& files, std::string_view name) {
    int fd = files.open(resolveFileName(files, name), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) return ValueReader{std::string(), errno == ENOENT ? std::string() : std::strerror(errno)};
    std::string failure;
    std::string bytes = readWhole(files, fd, failure);
    files.close(fd);
    return ValueReader{std::move(bytes), std::move(failure)};
}

SaveResult unreadableFile(platform::FileSystem& files, std::string_view name, const std::string& failure) {
    return SaveResult{false, resolveFileName(files, name), "read: " + failure};
}

ValueReader openForReadingCreatingIfMissing(platform::FileSystem& files, std::string_view name) {
    const std::string path = resolveFileName(files, name);
    int created = files.open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (created >= 0) files.close(created);
    return openForReading(files, path);
}

}  // namespace shell
