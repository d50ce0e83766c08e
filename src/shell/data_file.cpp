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

// A line feed that no CR precedes ends a line as CR LF does, so a file written on Unix
// reads exactly as its CR LF form. Only line feeds that follow a CR are skipped before a
// value, and one inside quotes still belongs to the value.
bool ValueReader::bareLineFeedAt(size_t at) const {
    return at < bytes_.size() && bytes_[at] == '\n' && (at == 0 || bytes_[at - 1] != '\r');
}

// Past the line end at `next_`: CR with the line feed behind it, or a line feed alone.
void ValueReader::skipLineEnd() {
    if (bareLineFeedAt(next_)) {
        ++next_;
        return;
    }
    ++next_;
    if (next_ < bytes_.size() && bytes_[next_] == '\n') ++next_;
}

bool ValueReader::readValue(std::string& value) {
    const size_t size = bytes_.size();
    auto skipped = [&](char c) { return c == ' ' || c == '\t' || (c == '\n' && !bareLineFeedAt(next_)); };
    while (next_ < size && skipped(bytes_[next_])) ++next_;
    if (next_ >= size) return false;

    if (bytes_[next_] == '"') {
        size_t close = bytes_.find('"', next_ + 1);
        if (close == std::string::npos) close = size;
        value.assign(bytes_, next_ + 1, close - next_ - 1);
        next_ = std::min(close + 1, size);
        while (next_ < size && bytes_[next_] == ' ') ++next_;
        if (next_ < size && bytes_[next_] == ',') {
            ++next_;
        } else if (next_ < size && (bytes_[next_] == '\r' || bareLineFeedAt(next_))) {
            skipLineEnd();
        }
        return true;
    }

    // An unquoted value: what follows its CR is not reached, so a line feed here is a bare one.
    size_t end = next_;
    while (end < size && bytes_[end] != ',' && bytes_[end] != '\r' && bytes_[end] != '\n') ++end;
    std::string text = bytes_.substr(next_, end - next_);
    next_ = end;
    if (next_ < size && bytes_[next_] == ',') {
        ++next_;
    } else if (next_ < size) {
        skipLineEnd();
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
