/*
 * Draws the maintenance menu, waits for a key and passes control to an editor or to the main menu
 * program. The outer loop draws the menu afresh after an editor returns, while the inner one goes
 * on reading keys over a screen that still stands. Neither loop has an exit, so the menu does not
 * return to its caller. The start-up function has to run first, because the border is drawn in the
 * colour it chooses.
 */
#include "shell/maintenance_menu.h"

#include <string>
#include <utility>

#include "config/configuration_editor.h"
#include "mainmenu/main_menu_editor.h"
#include "platform/keys.h"
#include "shell/hand_over.h"
#include "shell/screen.h"
#include "submenu/sub_menu_editor.h"

namespace shell {

namespace {

// Spans columns 21 to 64: a corner, 42 cells and a corner. Its rows are filled with blanks, so it
// must be drawn before the choices inside it.
void drawInnerBox(Program& program) {
    writeAt(program, 7, 21, "\xC9" + std::string(42, '\xCD') + "\xBB");
    for (int row = 8; row <= 14; ++row) writeAt(program, row, 21, "\xBA" + std::string(42, ' ') + "\xBA");
    writeAt(program, 15, 21, "\xC8" + std::string(42, '\xCD') + "\xBC");
}

// Shown at once: the editor that follows builds its screen with output held back, so the
// message stays in view until that screen appears.
void writeWaitMessage(Program& program) {
    setForeground(program, 20);
    writeAt(program, 24, 33, "One Moment Please");
    program.console.present();
}

char foldToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

}  // namespace

void startUp(Program& program) {
    // Entry 0 stays empty, so that k = 1 gives "A" and k = 26 gives "Z".
    for (int k = 1; k <= 26; ++k) program.shell.menuLetters[k] = std::string(1, static_cast<char>('A' + k - 1));
    program.shell.frameColor = 1;
    program.shell.videoMode = program.console.videoMode();
    if (program.shell.videoMode == 7) program.shell.frameColor = 2;
}

void drawMaintenanceMenu(Program& program) {
    showBackgroundPage(program);
    drawFrame(program);
    drawInnerBox(program);
    setColor(program, 6, 0);
    writeAt(program, 3, 26, "M E N U   M A I N T E N A N C E");
    setColor(program, 7, 0);
    writeAt(program, 5, 28, "Please Enter Your Selection");
    writeAt(program, 9, 24, "A)  Create or Modify the Main Menu");
    writeAt(program, 11, 24, "B)  Create or Modify the Sub-Menus");
    writeAt(program, 13, 24, "C)  Modify the Program Configuration");
    writeAt(program, 20, 21, "R A D U Z A Z E R I Z I     Version 4.7");
    setColor(program, 6, 0);
    writeAt(program, 18, 28, "RETURN TO MAIN MENU");
    setColor(program, 14, 0);
    writeAt(program, 18, 48, " [ESC]");
    showForegroundPage(program);
}

void runMaintenanceMenu(Program& program) {
    for (;;) {
        drawMaintenanceMenu(program);
        bool failureShown = false;
        for (bool redraw = false; !redraw;) {
            std::string key = program.console.readKey();
            // The exchange resets the flag, so the message is blanked once, at the first key after
            // it appeared.
            if (std::exchange(failureShown, false)) clearHandOverFailure(program);
            if (key.size() == 1) key[0] = foldToUpper(key[0]);
            // Taken as the normal case; the branches that leave the menu standing set it back to
            // false.
            redraw = true;
            if (key == "A") {
                writeWaitMessage(program);
                mainmenu::editMainMenu(program);
            } else if (key == "B") {
                writeWaitMessage(program);
                submenu::editSubMenu(program);
            } else if (key == "C") {
                config::editConfiguration(program);
            } else if (key == platform::keys::kEscape) {
                // Not passed off as nothing: the menu comes back saying why, and how to leave.
                std::string reason = handOver(program);
                // The hand-over cleared the screen, so the menu is drawn here before the message.
                // Another pass of the outer loop would wipe that message, hence no redraw.
                drawMaintenanceMenu(program);
                showHandOverFailure(program, reason);
                failureShown = true;
                redraw = false;
            } else {
                beep(program);
                redraw = false;
            }
        }
    }
}

}  // namespace shell
