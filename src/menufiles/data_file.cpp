#include "menufiles/data_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/trace.h"

namespace menufiles {

namespace {

constexpr char kEndOfFile = 26;

// What a data file may be: a regular file of at most kLargestDataFile bytes. Anything else (a
// FIFO, a terminal, a device) is never opened, or read only until its kind shows, so it cannot
// hang the program or feed it without end.
std::string refusal(const struct stat& status) {
    if (!S_ISREG(status.st_mode)) return std::string(kNotRegularFile);
    if (status.st_size > static_cast<off_t>(kLargestDataFile)) return std::strerror(EFBIG);
    return {};
}

// Reads a file that was regular at its opening, at most kLargestDataFile bytes; a failing read,
// or a file that has grown past the bound, sets `failure`.
std::string readBounded(platform::FileSystem& files, int fd, std::string& failure) {
    struct stat status;
    if (files.fstat(fd, status) != 0) {
        failure = std::strerror(errno);
        return {};
    }
    failure = refusal(status);
    if (!failure.empty()) return {};
    std::string bytes;
    // Room for the whole file at once, so a large one is not copied as it grows.
    bytes.reserve(static_cast<size_t>(status.st_size));
    char buffer[65536];
    for (;;) {
        const size_t room = std::min(sizeof buffer, kLargestDataFile + 1 - bytes.size());
        ssize_t n = files.read(fd, buffer, room);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failure = std::strerror(errno);
        if (n <= 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
        if (bytes.size() > kLargestDataFile) {
            failure = std::strerror(EFBIG);
            return {};
        }
    }
    return bytes;
}

// Where the first byte of `wanted` after `from` is, or the end. The bytes are searched a
// window at a time, a memchr for each wanted byte within the window, so the cost is that of
// the distance to what is found: a file where one of the bytes never comes (no comma in a
// file of line feeds, say) is still read in linear time.
size_t firstOf(const std::string& bytes, size_t from, std::string_view wanted) {
    constexpr size_t kWindow = 256;
    for (size_t start = from; start < bytes.size(); start += kWindow) {
        const char* begin = bytes.data() + start;
        const char* end = begin + std::min(kWindow, bytes.size() - start);
        const char* found = nullptr;
        for (char c : wanted) {
            const void* at = std::memchr(begin, c, static_cast<size_t>((found ? found : end) - begin));
            if (at) found = static_cast<const char*>(at);
        }
        if (found) return static_cast<size_t>(found - bytes.data());
    }
    return bytes.size();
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
    size_t end = firstOf(bytes_, next_, ",\r\n");
    std::string text = bytes_.substr(next_, end - next_);
    next_ = end;
    if (next_ < size && bytes_[next_] == ',') {
        ++next_;
    } else if (next_ < size) {
        skipLineEnd();
    }
    text.erase(text.find_last_not_of(' ') + 1);  // all of it when it is all blanks
    value = std::move(text);
    return true;
}

void ValueWriter::writeValue(std::string_view value) {
    bytes_ += '"';
    auto written = static_cast<std::ptrdiff_t>(bytes_.size());
    bytes_ += value;
    std::replace(bytes_.begin() + written, bytes_.end(), '"', '\'');
    std::replace(bytes_.begin() + written, bytes_.end(), kEndOfFile, ' ');
    bytes_ += "\"\r\n";
}

void ValueWriter::writeRawLine(std::string_view text) {
    bytes_ += text;
    bytes_ += "\r\n";
}

namespace {

// Why a name that stat cannot follow is unreadable; empty when it counts as missing. For a
// reader that fails closed, a dangling symbolic link is there: what it leads to is unknown.
std::string whyNotFollowed(platform::FileSystem& files, const std::string& path, int error, Reader reader) {
    struct stat link;
    if (error == ENOENT && reader == Reader::kNeverSaves && files.lstat(path, link) == 0)
        return std::string(kDanglingLink);
    return error == ENOENT ? std::string() : std::strerror(error);
}

}  // namespace

ValueReader openForReading(platform::FileSystem& files, std::string_view name, Reader reader) {
    const FileNameFound found = findFileName(files, name);
    if (!found.unknown.empty()) return ValueReader{{}, found.unknown};
    const std::string& path = found.name;
    struct stat status;
    if (files.stat(path, status) != 0) return ValueReader{{}, whyNotFollowed(files, path, errno, reader)};
    if (S_ISDIR(status.st_mode) && reader == Reader::kEditor) return ValueReader{};
    if (S_ISDIR(status.st_mode)) return ValueReader{{}, std::strerror(EISDIR)};
    if (std::string refused = refusal(status); !refused.empty()) return ValueReader{{}, std::move(refused)};
    // Without blocking: what was a regular file a moment ago may be a FIFO by now.
    int fd = files.open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
    if (fd < 0) return ValueReader{{}, errno == ENOENT ? std::string() : std::strerror(errno)};
    std::string failure;
    std::string bytes = readBounded(files, fd, failure);
    files.close(fd);
    // What was read before a failure is not the file: a value cut off there (a password, the
    // rest of a line) must not pass for the file's, so nothing of it is used.
    if (!failure.empty()) bytes.clear();
    platform::trace::note(__func__, [&] {
        return "read " + platform::trace::escaped(path) +
               (failure.empty() ? ": " + std::to_string(bytes.size()) + " bytes" : ": failed: " + failure);
    });
    return ValueReader{std::move(bytes), std::move(failure)};
}

ValueReader openForReadingCreatingIfMissing(platform::FileSystem& files, std::string_view name) {
    const std::string path = resolveFileName(files, name);
    // Only where nothing at all has the name: an existing file, FIFO or device is never opened
    // for writing, and a dangling symbolic link does not create its target.
    int created = files.open(path, O_WRONLY | O_CREAT | O_EXCL | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (created >= 0) files.close(created);
    return openForReading(files, path);
}

}  // namespace menufiles
