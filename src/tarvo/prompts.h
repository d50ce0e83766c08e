// The questions the main menu program asks on row 24: a password, and what to do with a
// program that has stopped.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tarvo/main_menu_context.h"

namespace tarvo {

// Asks for a password in a masked field of 5 after `label`; nothing when the user leaves
// the field with Escape (or Shift+Tab).
std::optional<std::string> askPassword(MainMenuContext& context, std::string_view label);

// Whether `stored` lets the user on: no password set, or the right one typed. A wrong one
// beeps, leaves "Wrong password" as the notice and is written to the audit trail as one for
// `guarded` (and the menu of `letter`, 0 to 25, when that is not -1).
bool passwordGranted(MainMenuContext& context, std::string_view stored, std::string_view label,
                     std::string_view guarded, int letter = -1);

// Asks, below the screen that is shown, whether the stopped program `name` goes on: R
// resumes it (true), E ends it (false); every other key beeps.
bool askResume(MainMenuContext& context, const std::string& name);

}  // namespace tarvo
