#include "tarvo/audit_events.h"

#include <unistd.h>

#include "menufiles/letter_case.h"
#include "platform/account.h"

namespace tarvo {

namespace {

using menufiles::letterName;
using platform::auditField;
using platform::AuditKind;

// What happened, then who and where. Who and where are looked up at the first event that
// is not dropped (no line is made where the log would drop it): the password database
// costs a sixth of the start-up, and most starts write no event before the menu is up.
std::string eventLine(MainMenuContext& context, std::string_view what) {
    StartValues& start = context.start;
    if (start.user.empty()) start.user = platform::userName();
    if (start.terminal.empty()) start.terminal = platform::terminalName(STDIN_FILENO);
    return std::string(what) + ": " + auditField("user", start.user) + " " + auditField("tty", start.terminal);
}

std::string programLine(MainMenuContext& context, const MenuLine& where, const std::string& path,
                        std::string_view what) {
    return eventLine(context, what) + " " + auditField("menu", letterName(where.letter)) + " " +
           auditField("line", letterName(where.line)) + " " + auditField("program", path);
}

// Files the line that `line()` makes, made only where the log would not drop it.
template <typename Line>
void file(MainMenuContext& context, AuditKind kind, const Line& line) {
    if (!context.audit.dropsLines()) context.audit.write(kind, line());
}

}  // namespace

void auditProgram(MainMenuContext& context, const MenuLine& where, const std::string& path, std::string_view event) {
    file(context, AuditKind::kProgram,
         [&] { return programLine(context, where, path, "program " + std::string(event)); });
}

void auditProgramEnd(MainMenuContext& context, const MenuLine& where, const std::string& path,
                     const platform::ProgramEnd& end) {
    using Kind = platform::ProgramEnd::Kind;
    file(context, AuditKind::kProgram, [&] {
        const bool started = end.kind != Kind::kNotStarted;
        std::string how = end.kind == Kind::kExited     ? auditField("status", std::to_string(end.code))
                          : end.kind == Kind::kSignaled ? auditField("signal", platform::signalName(end.code))
                                                        : auditField("reason", end.reason);
        return programLine(context, where, path, started ? "program ended" : "program not started") + " " + how;
    });
}

void auditWrongPassword(MainMenuContext& context, std::string_view guarded, int letter) {
    file(context, AuditKind::kAccessRefused, [&] {
        std::string line = eventLine(context, "wrong password") + " " + auditField("for", guarded);
        // Appended in two steps: `" " + std::string` here makes GCC 12's optimiser warn of an
        // overlapping copy that cannot happen (-Wrestrict).
        if (letter >= 0) line.append(" ").append(auditField("menu", letterName(letter)));
        return line;
    });
}

void auditLocked(MainMenuContext& context, std::string_view guarded, std::string_view reason) {
    file(context, AuditKind::kAccessRefused, [&] {
        return eventLine(context, "locked") + " " + auditField("for", guarded) + " " + auditField("reason", reason);
    });
}

void auditHandOver(MainMenuContext& context) {
    file(context, AuditKind::kAccessGranted, [&] {
        return eventLine(context, "hand-over to maintenance") + " " +
               auditField("program", context.start.maintenanceProgram.value_or("")) + " " +
               auditField("directory", context.start.dataDirectory);
    });
}

void auditHandOverFailed(MainMenuContext& context, std::string_view reason) {
    file(context, AuditKind::kAccessGranted, [&] {
        return eventLine(context, "hand-over failed") + " " +
               auditField("program", context.start.maintenanceProgram.value_or("")) + " " +
               auditField("reason", reason);
    });
}

}  // namespace tarvo
