#include "menumaint/sub_menu_editor/sub_menu_editor.h"

#include <string>

#include "menufiles/letter_case.h"
#include "menumaint/menu_list/menu_list.h"
#include "menumaint/sub_menu_editor/sub_menu_page_editor.h"
#include "platform/keys.h"
#include "textscreen/screen.h"

namespace submenu {

namespace {

constexpr int kSubMenuChoice = 2;

// The index 1 to 26 of a key that names a letter, either case; 0 for any other key.
int letterIndex(const std::string& key) {
    if (key.size() != 1) return 0;
    const char c = menufiles::foldToUpper(key[0]);
    return c >= 'A' && c <= 'Z' ? c - 'A' + 1 : 0;
}

// Waits at the letter choice for a letter whose main menu entry exists; every other key
// beeps. Returns its index, or 0 for Escape.
int chooseLetter(menumaint::Program& program) {
    for (;;) {
        const std::string key = program.console.readKey();
        if (key == platform::keys::kEscape) return 0;
        const int k = letterIndex(key);
        if (k != 0 && !program.mainMenu.mainMenuText[k + 1].empty()) return k;
        textscreen::beep(program);
    }
}

}  // namespace

void editSubMenu(menumaint::Program& program) {
    for (;;) {
        program.mainMenu.listScreenMode = kSubMenuChoice;
        mainmenu::showMenuList(program);
        const int k = chooseLetter(program);
        if (k == 0) return;
        SubMenuVisit visit{program.shell.menuLetters[k], program.mainMenu.mainMenuText[k + 1], {}};
        editSubMenuPages(program, visit);
        program.mainMenu.listNeedsFrame = true;
    }
}

}  // namespace submenu
