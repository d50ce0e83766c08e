// The main menu program's screens: the main menu, a sub-menu, the clock on them, the line of
// messages and prompts (row 24), and the screen saver.
//
//   row 3       the date at column 4, the title or heading centred, the time at column 72
//   rows 5-21   the inner box, columns 5 to 76; the entries A to M from row 7 at column 9,
//               N to Z at column 43, as "A)  Description"
//   row 23      the keys, centred, their names in yellow
//   row 24      messages and prompts, centred
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "tarvo/main_menu_context.h"

namespace tarvo {

// What one menu page shows: its heading, the descriptions of A to Z (empty: no entry), how
// much of a description shows, and the keys.
struct MenuPage {
    std::string heading;
    std::array<std::string, 26> descriptions{};
    size_t descriptionWidth = 19;
    bool mainMenu = true;  // the main menu's keys; else a sub-menu's
};

// The main menu's page from the tables read.
MenuPage mainMenuPage(const MainMenuContext& context);

// Draws the whole page, out of sight, with the clock and the pending notice, and shows it.
void drawMenuPage(MainMenuContext& context, const MenuPage& page);

// Writes the date and the time of `context.console.now()` in their places.
void drawClock(MainMenuContext& context);

// Replaces row 24's text with `text`, centred (cut to the inside of the border).
void writeNotice(MainMenuContext& context, std::string_view text);

// The saver: a black screen with "Press any key" at its place of `minute`.
void drawSaver(MainMenuContext& context, long long minute);

// Row 24's prompt `label` and a field of 5 underscores after it; returns the field's column.
int drawPasswordPrompt(MainMenuContext& context, std::string_view label);

}  // namespace tarvo
