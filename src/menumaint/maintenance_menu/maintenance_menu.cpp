/*
 * Draws a selection screen with three choices and reads keys in an endless loop, sending A, B and
 * C to their editors and Escape to the hand-over. The outer loop draws the menu afresh once an
 * editor has returned; the inner loop keeps reading keys while the drawn screen still holds. The
 * editors and the hand-over work on the same program context that the menu draws with.
 */
#include "menumaint/maintenance_menu/maintenance_menu.h"

#include <string>
#include <utility>

#include "menufiles/letter_case.h"
#include "menumaint/configuration_editor/configuration_editor.h"
#include "menumaint/main_menu_editor/main_menu_editor.h"
#include "menumaint/maintenance_menu/hand_over.h"
#include "menumaint/sub_menu_editor/sub_menu_editor.h"
#include "platform/keys.h"
#include "platform/version.h"
#include "textscreen/messages.h"
#include "textscreen/pc_color_roles.h"
#include "textscreen/screen.h"

namespace menumaint {

namespace {

namespace color = textscreen::color;
using textscreen::setColor;
using textscreen::writeAt;

// Shown at once: the editor that follows builds its screen with output held back, so the
// message stays in view until that screen appears.
void showWaitMessage(MaintenanceContext& program) {
    textscreen::writeWaitMessage(program);
    program.console.present();
}

}  // namespace

void drawMaintenanceMenu(MaintenanceContext& program) {
    textscreen::showBackgroundPage(program);
    textscreen::drawFrame(program);
    textscreen::drawBox(program, 7, 21, 15, 64);
    setColor(program, color::kHeading, color::kBlack);
    writeAt(program, 3, 26, "M E N U   M A I N T E N A N C E");
    setColor(program, color::kText, color::kBlack);
    writeAt(program, 5, 28, "Please Enter Your Selection");
    writeAt(program, 9, 24, "A)  Create or Modify the Main Menu");
    writeAt(program, 11, 24, "B)  Create or Modify the Sub-Menus");
    writeAt(program, 13, 24, "C)  Modify the Program Configuration");
    writeAt(program, 20, 21, "R A D U Z A Z E R I Z I     Version " + std::string(platform::kScreensVersion));
    setColor(program, color::kHeading, color::kBlack);
    writeAt(program, 18, 28, "RETURN TO MAIN MENU");
    setColor(program, color::kKeyName, color::kBlack);
    // The label takes columns 28 to 46, so the key's own leading blank falls on 48 and its bracket
    // on 49.
    writeAt(program, 18, 48, " [ESC]");
    textscreen::showForegroundPage(program);
}

void runMaintenanceMenu(MaintenanceContext& program) {
    for (;;) {
        drawMaintenanceMenu(program);
        bool failureShown = false;
        for (bool redraw = false; !redraw;) {
            std::string key = program.console.readKey();
            // Reads and resets the flag in one step: whichever key comes next blanks the failure
            // line once, before that key is acted on.
            if (std::exchange(failureShown, false)) clearHandOverFailure(program);
            // Lets "a" choose as "A" does; keys reported with more than one character are compared
            // unchanged.
            if (key.size() == 1) key[0] = menufiles::foldToUpper(key[0]);
            // Assumed for the editors, which leave their own screen behind; the branches that keep
            // the menu in view set it back to false.
            redraw = true;
            if (key == "A") {
                showWaitMessage(program);
                menumaint::main_menu_editor::editMainMenu(program);
            } else if (key == "B") {
                showWaitMessage(program);
                menumaint::sub_menu_editor::editSubMenu(program);
            } else if (key == "C") {
                menumaint::configuration_editor::editConfiguration(program);
            } else if (key == platform::keys::kEscape) {
                // Not passed off as nothing: the menu comes back saying why, and how to leave.
                std::string reason = handOver(program);
                // The menu goes first, over the hand-over's message, and the failure line on top
                // of it. With redraw false the outer loop does not draw over that line before a
                // key is read.
                drawMaintenanceMenu(program);
                showHandOverFailure(program, reason);
                failureShown = true;
                redraw = false;
            } else {
                textscreen::beep(program);
                redraw = false;
            }
        }
    }
}

}  // namespace menumaint
