#include "menufiles/data_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace menufiles {

namespace {

constexpr char kEndOfFile = 26;

// Reads to the end of the file; a failing read sets `failure` to the system's reason. A
// directory in the file's place holds no values to lose, so it is no failure here: the save
// reports it.
std::string readWhole(platform::FileSystem& files, int fd, std::string& failure) {
    std::string bytes;
    // Room for the whole file at once, so a large one is not copied as it grows.
    struct stat status;
    if (files.fstat(fd, status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
        bytes.reserve(static_cast<size_t>(status.st_size));
    }
    char buffer[65536];
    for (;;) {
        ssize_t n = files.read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EISDIR) failure = std::strerror(errno);
        if (n <= 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    return bytes;
}

}  // namespace

ValueReader::ValueReader(std::string bytes, std::string failure)
    : bytes_(std::move(bytes)), failure_(std::move(failure)) {
    if (auto end = bytes_.find(kEndOfFile); end != std::string::npos) bytes_.resize(end);
}

bool ValueReader::readValue(std::string& value) {
    const size_t size = bytes_.size();
    while (next_ < size && (bytes_[next_] == ' ' || bytes_[next_] == '\t' || bytes_[next_] == '\n')) ++next_;
    if (next_ >= size) return false;

    if (bytes_[next_] == '"') {
        size_t close = bytes_.find('"', next_ + 1);
        if (close == std::string::npos) close = size;
        value.assign(bytes_, next_ + 1, close - next_ - 1);
        next_ = std::min(close + 1, size);
        while (next_ < size && bytes_[next_] == ' ') ++next_;
        if (next_ < size && bytes_[next_] == ',') {
            ++next_;
        } else if (next_ < size && bytes_[next_] == '\r') {
            ++next_;
            if (next_ < size && bytes_[next_] == '\n') ++next_;
        }
        return true;
    }

    std::string text;
    while (next_ < size && bytes_[next_] != ',' && bytes_[next_] != '\r') {
        if (bytes_[next_] != '\n') text.push_back(bytes_[next_]);
        ++next_;
    }
    if (next_ < size && bytes_[next_] == ',') {
        ++next_;
    } else if (next_ < size) {
        ++next_;
        if (next_ < size && bytes_[next_] == '\n') ++next_;
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    value = std::move(text);
    return true;
}

void ValueWriter::writeValue(std::string_view value) {
    bytes_ += '"';
    for (char c : value) bytes_ += c == '"' ? '\'' : c == kEndOfFile ? ' ' : c;
    bytes_ += "\"\r\n";
}

void ValueWriter::writeRawLine(std::string_view text) {
    bytes_ += text;
    bytes_ += "\r\n";
}

ValueReader openForReading(platform::FileSystem& files, std::string_view name) {
    int fd = files.open(resolveFileName(files, name), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) return ValueReader{std::string(), errno == ENOENT ? std::string() : std::strerror(errno)};
    std::string failure;
    std::string bytes = readWhole(files, fd, failure);
    files.close(fd);
    return ValueReader{std::move(bytes), std::move(failure)};
}

ValueReader openForReadingCreatingIfMissing(platform::FileSystem& files, std::string_view name) {
    const std::string path = resolveFileName(files, name);
    int created = files.open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (created >= 0) files.close(created);
    return openForReading(files, path);
}

}  // namespace menufiles
