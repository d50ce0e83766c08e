// The audit trail: what the main menu program let its user do and refused, written to the
// system log through syslog(3) as login programs do. This is the only code that calls syslog.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// How an event is filed: a program's start and end under the user facility, the passwords,
// locked ways out and the hand-over to maintenance under authpriv (with the logins).
enum class AuditKind { kProgram, kAccessGranted, kAccessRefused };

class AuditLog {
public:
    virtual ~AuditLog() = default;
    // Files one event, a line of text.
    virtual void write(AuditKind kind, const std::string& message) = 0;
    // Whether a line written now would be dropped unseen, so that it need not be made (nor
    // written).
    virtual bool dropsLines() const { return false; }
};

// The system log under the identifier "tarvo", each line with the process id.
class SystemLog final : public AuditLog {
public:
    SystemLog();
    ~SystemLog() override;
    SystemLog(const SystemLog&) = delete;
    SystemLog& operator=(const SystemLog&) = delete;
    void write(AuditKind kind, const std::string& message) override;
    // True where no log socket is there (a container without a log daemon).
    bool dropsLines() const override;
};

// "name=value", the value in double quotes when it is empty or holds a blank, a quote or a
// backslash (those two then escaped by a backslash), and every control byte written as \xNN:
// no value of a hand-edited file can end the line or pass for another field.
std::string auditField(std::string_view name, std::string_view value);

}  // namespace platform
