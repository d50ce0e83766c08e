// The events of the audit trail, each a line of "name=value" fields after what happened,
// always with the user and the terminal. No typed password ever reaches them.
#pragma once

#include <string>
#include <string_view>

#include "platform/process_start.h"
#include "tarvo/main_menu_context.h"

namespace tarvo {

// A sub-menu line: the main menu's letter index and the line's, each 0 to 25.
struct MenuLine {
    int letter = 0;
    int line = 0;
};

// `event` ("started", "stopped", "resumed", "ended at stop") of the program at `path` of `where`.
void auditProgram(MainMenuContext& context, const MenuLine& where, const std::string& path, std::string_view event);

// How the program at `path` of `where` ended: its status, its signal, or why it did not start.
void auditProgramEnd(MainMenuContext& context, const MenuLine& where, const std::string& path,
                     const platform::ProgramEnd& end);

// A wrong password typed for `guarded` ("exit", "maintenance", or a menu's letter index 0 to 25
// given as "menu" with `letter`).
void auditWrongPassword(MainMenuContext& context, std::string_view guarded, int letter = -1);

// A way out (`guarded`: "exit", "maintenance") refused without asking, and why.
void auditLocked(MainMenuContext& context, std::string_view guarded, std::string_view reason);

// The hand-over to the maintenance program, written before it is tried (a hand-over that
// works leaves nothing of this program to write afterwards).
void auditHandOver(MainMenuContext& context);

// The hand-over that was tried and did not happen, and why: this program goes on.
void auditHandOverFailed(MainMenuContext& context, std::string_view reason);

}  // namespace tarvo
