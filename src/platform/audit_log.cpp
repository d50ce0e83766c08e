#include "platform/audit_log.h"

#include <sys/stat.h>
#include <syslog.h>

#include <cerrno>
#include <cstdio>

namespace platform {

namespace {

constexpr const char* kIdentifier = "tarvo";

int priorityOf(AuditKind kind) {
    switch (kind) {
        case AuditKind::kProgram: return LOG_USER | LOG_INFO;
        case AuditKind::kAccessGranted: return LOG_AUTHPRIV | LOG_INFO;
        case AuditKind::kAccessRefused: return LOG_AUTHPRIV | LOG_NOTICE;
    }
    return LOG_USER | LOG_INFO;
}

bool needsQuotes(std::string_view value) {
    if (value.empty()) return true;
    for (const char c : value)
        if (c == ' ' || c == '"' || c == '\\') return true;
    return false;
}

}  // namespace

SystemLog::SystemLog() { ::openlog(kIdentifier, LOG_PID, LOG_USER); }

SystemLog::~SystemLog() { ::closelog(); }

void SystemLog::write(AuditKind kind, const std::string& message) { ::syslog(priorityOf(kind), "%s", message.c_str()); }

// Where no log socket is there (a container without a log daemon), syslog makes a socket,
// fails to connect it and drops the line, for every line; a look at the socket's path tells
// the caller so first. Anything else at the path is left to syslog.
bool SystemLog::dropsLines() const {
    struct stat status;
    return ::lstat(_PATH_LOG, &status) != 0 && errno == ENOENT;
}

std::string auditField(std::string_view name, std::string_view value) {
    const bool quoted = needsQuotes(value);
    std::string field = std::string(name) + "=" + (quoted ? "\"" : "");
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            field += escaped;
        } else {
            if (c == '"' || c == '\\') field += '\\';
            field += c;
        }
    }
    return quoted ? field + "\"" : field;
}

}  // namespace platform
