#include "tarvo/menus.h"

#include "menufiles/letter_case.h"
#include "platform/directory_lock.h"
#include "platform/keys.h"
#include "tarvo/audit_events.h"
#include "tarvo/key_wait.h"
#include "tarvo/line_start.h"
#include "tarvo/menu_reading.h"
#include "tarvo/menu_screens.h"
#include "tarvo/program_locator.h"
#include "tarvo/prompts.h"
#include "textscreen/screen.h"

namespace tarvo {

namespace keys = platform::keys;

namespace {

constexpr std::string_view kExitPrompt = "Exit password:";
constexpr std::string_view kEntryPrompt = "Password:";
constexpr const char* kPressAKey = " - press a key";
// Ctrl+O: the screen as the last program left it, until a key.
const platform::Key kShowOutput = "\x0F";
// Row 24 of a main menu without a single entry: a missing or empty main menu file.
constexpr const char* kNoMenu = "No menu here yet: F2 starts menumaint to make one (or run menumaint-setup)";

MenuPage subMenuPage(const MainMenuContext& context, const menufiles::SubMenu& subMenu, int letter) {
    MenuPage page;
    page.heading = context.mainMenu->entries[static_cast<size_t>(letter)].text;
    for (size_t i = 0; i < subMenu.lines.size(); ++i) page.descriptions[i] = subMenu.lines[i].description;
    page.descriptionWidth = menufiles::kDescriptionWidth;
    page.mainMenu = false;
    return page;
}

void handOverToMaintenance(MainMenuContext& context) {
    std::optional<std::string>& program = context.start.maintenanceProgram;
    if (!program)
        program = findMaintenanceProgram(context.files, context.files.readLink("/proc/self/exe"),
                                         context.start.environment.searchPath);
    if (program->empty()) {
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
    auditHandOver(context);
    const std::string failure = context.console.startProgram(*program);
    auditHandOverFailed(context, failure);
    context.notice = "menumaint could not be started: " + failure;
}

// kStay waits for another key on the same page, kRedraw reads the files and draws again, kLeave
// ends runMainMenu.
enum class Step { kStay, kRedraw, kLeave };

// Whether row 24 holds a message that the next key takes away.
struct NoticeOnScreen {
    bool shown = false;
};

// Draws a menu with the notice on row 24, which is then spent.
NoticeOnScreen drawWithNotice(MainMenuContext& context, const MenuPage& page) {
    drawMenuPage(context, page);
    const NoticeOnScreen notice{!context.notice.empty()};
    context.notice.clear();
    return notice;
}

// The next key at a menu; a message on row 24 goes with it. Nothing when the saver took
// the key: the files are then read and the menu drawn again.
std::optional<platform::Key> nextKey(MainMenuContext& context, NoticeOnScreen& notice) {
    std::optional<platform::Key> key = waitForKey(context);
    if (notice.shown) {
        writeNotice(context, "");
        context.console.present();
        notice.shown = false;
    }
    return key;
}

// The exit password, asked for leaving and for maintenance. Where it cannot be known (a
// configuration file that is there but cannot be read) the way out stays shut, and row 24
// says why, until it can be known again. `guarded` names the way out for the audit trail:
// "exit" or "maintenance".
bool exitGranted(MainMenuContext& context, std::string_view guarded) {
    if (!context.exitLocked.empty()) {
        textscreen::beep(context);
        context.notice = "Locked: " + context.exitLocked;
        auditLocked(context, guarded, context.exitLocked);
        return false;
    }
    return passwordGranted(context, context.configuration.exitPassword, kExitPrompt, guarded);
}

bool hasEntries(const MainMenuContext& context) {
    for (const menufiles::MainMenuLine& entry : context.mainMenu->entries)
        if (!entry.text.empty()) return true;
    return false;
}

Step mainMenuKey(MainMenuContext& context, const platform::Key& key) {
    if (key == kShowOutput) {
        context.console.showProgramOutput();
        return Step::kRedraw;
    }
    if (key == keys::kEscape) return exitGranted(context, "exit") ? Step::kLeave : Step::kRedraw;
    if (key == keys::function(2)) {
        if (exitGranted(context, "maintenance")) handOverToMaintenance(context);
        return Step::kRedraw;
    }
    const int letter = menufiles::letterOf(key);
    if (letter < 0 || context.mainMenu->entries[static_cast<size_t>(letter)].text.empty()) {
        textscreen::beep(context);
        return Step::kStay;
    }
    if (passwordGranted(context, context.mainMenu->entries[static_cast<size_t>(letter)].password, kEntryPrompt, "menu",
                        letter)) {
        runSubMenu(context, letter);
    }
    return Step::kRedraw;
}

}  // namespace

void runMainMenu(MainMenuContext& context) {
    context.lastKey = context.console.steadyNow();
    for (;;) {
        readMenuFiles(context);
        if (context.notice.empty() && !hasEntries(context)) context.notice = kNoMenu;
        NoticeOnScreen notice = drawWithNotice(context, mainMenuPage(context));
        Step step = Step::kStay;
        while (step == Step::kStay) {
            const std::optional<platform::Key> key = nextKey(context, notice);
            step = key ? mainMenuKey(context, *key) : Step::kRedraw;
        }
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
        NoticeOnScreen notice = drawWithNotice(context, page);
        const bool holdKey = outcome.holdKey;
        outcome = {};
        // The key that the notice waits for does nothing else; the menu is drawn again.
        if (holdKey) {
            waitForKey(context);
            continue;
        }
        for (;;) {
            const std::optional<platform::Key> key = nextKey(context, notice);
            if (!key) break;
            if (*key == keys::kEscape) return;
            // The output is shown until a key; the menu is then read and drawn again.
            if (*key == kShowOutput) {
                context.console.showProgramOutput();
                break;
            }
            const int line = menufiles::letterOf(*key);
            if (line >= 0 && !subMenu.lines[static_cast<size_t>(line)].description.empty()) {
                outcome = startLine(context, subMenu, {letter, line}, [&] { drawMenuPage(context, page); });
                break;
            }
            textscreen::beep(context);
        }
    }
}

}  // namespace tarvo
