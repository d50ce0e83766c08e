/*
 * Appends timestamped lines to one process-wide file descriptor, which stays -1 while tracing is
 * off. note tests it before any text is built, and write then formats and sends the line. keyText
 * follows a separate flag that HiddenKeys scopes set and put back.
 */
#include "platform/trace.h"

#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/write_all.h"

namespace platform::trace {

namespace {

int traceFd = -1;
bool keysHidden = false;

}  // namespace

void openFromEnvironment(std::string_view program) {
    const char* path = std::getenv(kVariable);
    if (path == nullptr || *path == '\0' || traceFd >= 0) return;
    // O_NONBLOCK keeps a FIFO without a reader from hanging start-up: the open fails instead and
    // the trace stays off.
    traceFd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0600);
    note("start", [&] { return std::string(program) + " started"; });
}

bool on() { return traceFd >= 0; }

void write(const char* function, std::string_view text) {
    timeval now{};
    gettimeofday(&now, nullptr);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    char stamp[64];
    const int length =
        std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d.%06ld %d %s: ", local.tm_hour, local.tm_min, local.tm_sec,
                      static_cast<long>(now.tv_usec), static_cast<int>(getpid()), function);
    std::string line(stamp, static_cast<std::size_t>(length > 0 ? length : 0));
    line.append(text);
    line += '\n';
    // One write, so the lines of the two processes of a program's start do not interleave.
    writeAll(traceFd, line.data(), line.size());
}

std::string escaped(std::string_view bytes) {
    std::string out;
    for (unsigned char byte : bytes) {
        // The backslash is escaped too, so a typed \x1B comes out as \x5Cx1B, unlike a real escape
        // byte.
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            out += static_cast<char>(byte);
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        }
    }
    return out;
}

// Nested scopes can only add hiding: an inner one given false leaves an outer true in force.
HiddenKeys::HiddenKeys(bool hide) : before_(keysHidden) { keysHidden = keysHidden || hide; }

HiddenKeys::~HiddenKeys() { keysHidden = before_; }

std::string keyText(std::string_view bytes) {
    return keysHidden ? std::to_string(bytes.size()) + " bytes, hidden" : escaped(bytes);
}

}  // namespace platform::trace
