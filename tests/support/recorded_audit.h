// An audit trail kept in memory, so that a test reads what the program would have logged.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/audit_log.h"

namespace testing_support {

struct RecordedAudit : platform::AuditLog {
    void write(platform::AuditKind kind, const std::string& message) override { events.emplace_back(kind, message); }
    bool dropsLines() const override { return drops; }
    std::vector<std::pair<platform::AuditKind, std::string>> events;
    bool drops = false;  // as a system log with no socket
};

}  // namespace testing_support
