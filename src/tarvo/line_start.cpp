/*
 * Plans a line's program, runs it, and turns its end into a notice. The audit trail gets "started"
 * before the run, a "stopped" and the user's answer for each stop, and the end last. The
 * callback's result tells runProgram whether the program goes on.
 */
#include "tarvo/line_start.h"

#include "tarvo/audit_events.h"
#include "tarvo/prompts.h"
#include "textscreen/screen.h"

namespace tarvo {

std::string endNotice(const std::string& name, const platform::ProgramEnd& end) {
    using Kind = platform::ProgramEnd::Kind;
    switch (end.kind) {
        case Kind::kExited:
            return end.code == 0 ? std::string() : name + " ended with status " + std::to_string(end.code);
        case Kind::kSignaled: return name + " ended by " + platform::signalName(end.code);
        case Kind::kNotStarted: return name + " cannot start: " + end.reason;
    }
    return {};
}

LineOutcome startLine(MainMenuContext& context, const menufiles::SubMenu& subMenu, const MenuLine& where,
                      const std::function<void()>& redraw) {
    const menufiles::SubMenuLine& line = subMenu.lines[static_cast<size_t>(where.line)];
    const ProgramPlan plan = planProgram(context.files, context.start.dataDirectory, line.drivePath, line.fileName,
                                         context.start.environment, &context.lookups);
    // A refused plan returns before the first audit event, so it leaves no trace in the trail.
    if (!plan.start) {
        textscreen::beep(context);
        return {plan.message, false};
    }
    const std::string& path = plan.start->path;
    auditProgram(context, where, path, "started");
    const platform::ProgramEnd end = context.console.runProgram(*plan.start, [&] {
        auditProgram(context, where, path, "stopped");
        redraw();
        const bool resumed = askResume(context, plan.name);
        auditProgram(context, where, path, resumed ? "resumed" : "ended at stop");
        return resumed;
    });
    auditProgramEnd(context, where, path, end);
    // Time spent in the program is not idle time; without this the saver could start as soon as
    // the menu waits again.
    context.lastKey = context.console.steadyNow();
    const std::string notice = endNotice(plan.name, end);
    // Status 3 or a signal holds the notice; status 0 has none, and a failed start shows its
    // notice without waiting.
    return {notice, !notice.empty() && end.kind != platform::ProgramEnd::Kind::kNotStarted};
}

}  // namespace tarvo
