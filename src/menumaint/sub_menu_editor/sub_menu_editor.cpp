#include "menumaint/sub_menu_editor/sub_menu_editor.h"

#include <string>

#include "menufiles/letter_case.h"
#include "menumaint/menu_list/menu_list.h"
#include "menumaint/sub_menu_editor/sub_menu_page_editor.h"
#include "platform/keys.h"
#include "textscreen/screen.h"

namespace menumaint::sub_menu_editor {

namespace {

// Waits at the letter choice for a letter whose main menu entry exists; every other key
// beeps. Returns its index 0 to 25, or -1 for Escape.
int chooseLetter(menumaint::MaintenanceContext& program) {
    for (;;) {
        const std::string key = program.console.readKey();
        if (key == platform::keys::kEscape) return -1;
        const int k = menufiles::letterOf(key);
        if (k >= 0 && !program.mainMenu->menu.entries[k].text.empty()) return k;
        textscreen::beep(program);
    }
}

}  // namespace

void editSubMenu(menumaint::MaintenanceContext& program) {
    auto background = menumaint::menu_list::ListBackground::kOverScreen;
    for (;;) {
        // The titles only: the passwords stay in their stored form, never shown here.
        program.mainMenu = menufiles::loadMainMenu(program.files, false);
        menumaint::menu_list::showMenuList(program, program.mainMenu->menu,
                                           menumaint::menu_list::ListForm::kLetterChoice, background);
        const int k = chooseLetter(program);
        if (k < 0) return;
        SubMenuVisit visit{menufiles::letterName(k), program.mainMenu->menu.entries[k].text, {}};
        editSubMenuPages(program, visit);
        background = menumaint::menu_list::ListBackground::kNewFrame;
    }
}

}  // namespace menumaint::sub_menu_editor
