#include "tarvo/menus.h"

#include "menufiles/letter_case.h"
#include "platform/directory_lock.h"
#include "platform/keys.h"
#include "tarvo/key_wait.h"
#include "tarvo/line_start.h"
#include "tarvo/menu_reading.h"
#include "tarvo/menu_screens.h"
#include "tarvo/prompts.h"
#include "textscreen/screen.h"

namespace tarvo {

namespace keys = platform::keys;

namespace {

constexpr std::string_view kExitPrompt = "Exit password:";
constexpr std::string_view kEntryPrompt = "Password:";
constexpr const char* kPressAKey = " - press a key";

// The letter index 0 to 25 of a key, or -1 when it is no letter.
int letterOf(const platform::Key& key) {
    if (key.size() != 1) return -1;
    const char letter = menufiles::foldToUpper(key[0]);
    return letter >= 'A' && letter <= 'Z' ? letter - 'A' : -1;
}

MenuPage subMenuPage(const MainMenuContext& context, const menufiles::SubMenu& subMenu, int letter) {
    MenuPage page;
    page.heading = context.mainMenu.mainMenuText[static_cast<size_t>(letter) + 2];
    for (size_t i = 0; i < 26; ++i) page.descriptions[i] = subMenu.lineDescription[i + 1];
    page.descriptionWidth = menufiles::kDescriptionWidth;
    page.mainMenu = false;
    return page;
}

void handOverToMaintenance(MainMenuContext& context) {
    if (context.start.maintenanceProgram.empty()) {
        context.notice = "menumaint was not found beside tarvo.exe or on PATH";
        return;
    }
    // A maintenance program that may not run in this directory (another copy has it) would
    // only refuse once this program had given up its place and the terminal: asked here, the
    // menu stays and says why.
    if (const std::string refusal = platform::DirectoryLock(context.files).refusal(); !refusal.empty()) {
        context.notice = "menumaint: " + refusal;
        return;
    }
    context.notice =
        "menumaint could not be started: " + context.console.startProgram(context.start.maintenanceProgram);
}

enum class Step { kStay, kRedraw, kLeave };

// The exit password, asked for leaving and for maintenance. Where it cannot be known (a
// configuration file that is there but cannot be read) the way out stays shut, and row 24
// says why, until it can be known again.
bool exitGranted(MainMenuContext& context) {
    if (!context.exitLocked.empty()) {
        textscreen::beep(context);
        context.notice = "Locked: " + context.exitLocked;
        return false;
    }
    return passwordGranted(context, context.configuration.exitPassword, kExitPrompt);
}

Step mainMenuKey(MainMenuContext& context, const platform::Key& key) {
    if (key == keys::kEscape) return exitGranted(context) ? Step::kLeave : Step::kRedraw;
    if (key == keys::function(2)) {
        if (exitGranted(context)) handOverToMaintenance(context);
        return Step::kRedraw;
    }
    const int letter = letterOf(key);
    if (letter < 0 || context.mainMenu.mainMenuText[static_cast<size_t>(letter) + 2].empty()) {
        textscreen::beep(context);
        return Step::kStay;
    }
    if (passwordGranted(context, context.mainMenu.mainMenuPassword[static_cast<size_t>(letter) + 2], kEntryPrompt)) {
        runSubMenu(context, letter);
    }
    return Step::kRedraw;
}

}  // namespace

void runMainMenu(MainMenuContext& context) {
    context.lastKey = context.console.now();
    for (;;) {
        readMenuFiles(context);
        const MenuPage page = mainMenuPage(context);
        const auto redraw = [&] { drawMenuPage(context, page); };
        redraw();
        context.notice.clear();
        Step step = Step::kStay;
        while (step == Step::kStay) step = mainMenuKey(context, waitForKey(context, redraw));
        if (step == Step::kLeave) return;
    }
}

void runSubMenu(MainMenuContext& context, int letter) {
    LineOutcome outcome;
    for (;;) {
        readMenuFiles(context);
        const menufiles::SubMenu subMenu = readLetterSubMenu(context, letter);
        if (context.notice.empty()) context.notice = outcome.notice + (outcome.holdKey ? kPressAKey : "");
        const MenuPage page = subMenuPage(context, subMenu, letter);
        const auto redraw = [&] { drawMenuPage(context, page); };
        redraw();
        context.notice.clear();
        if (outcome.holdKey) {
            waitForKey(context, redraw);
            redraw();
        }
        outcome = {};
        for (;;) {
            const platform::Key key = waitForKey(context, redraw);
            if (key == keys::kEscape) return;
            const int line = letterOf(key) + 1;
            if (line > 0 && !subMenu.lineDescription[static_cast<size_t>(line)].empty()) {
                outcome = startLine(context, subMenu, line, redraw);
                break;
            }
            textscreen::beep(context);
        }
    }
}

}  // namespace tarvo
