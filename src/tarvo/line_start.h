// Starting the program of a sub-menu line, and what the user is told of how it went.
#pragma once

#include <string>

#include "menufiles/sub_menu_file.h"
#include "tarvo/audit_events.h"
#include "tarvo/main_menu_context.h"

namespace tarvo {

// How a start went, for the sub-menu to show.
struct LineOutcome {
    std::string notice;    // empty: the program ended well
    bool holdKey = false;  // the notice waits for a key before the menu goes on
};

// Plans and runs line `where.line` (0 to 25) of `subMenu`, the sub-menu of `where.letter`,
// and writes its start and end to the audit trail. While it runs, the terminal is the program's;
// when it stops, the sub-menu (drawn by `redraw`) asks whether it goes on. A program that
// cannot start says why; one that ends with a status other than 0 or by a signal says so
// and holds the notice for a key.
LineOutcome startLine(MainMenuContext& context, const menufiles::SubMenu& subMenu, const MenuLine& where,
                      const std::function<void()>& redraw);

// What the user is told of a program that ended: nothing for status 0.
std::string endNotice(const std::string& name, const platform::ProgramEnd& end);

}  // namespace tarvo
