#include "menumaint/main_menu_editor/main_menu_editor.h"

#include <string>

#include "menufiles/erase_mark.h"
#include "menufiles/main_menu_file.h"
#include "menumaint/context/save_failure.h"
#include "menumaint/main_menu_editor/main_menu_fields.h"
#include "menumaint/menu_list/menu_list.h"
#include "platform/keys.h"
#include "textscreen/field_editor.h"
#include "textscreen/messages.h"
#include "textscreen/pc_color_roles.h"
#include "textscreen/screen.h"

namespace menumaint::main_menu_editor {

namespace keys = platform::keys;

namespace {

namespace color = textscreen::color;
constexpr size_t kSpacedBelow = 26;

// Each character followed by a blank, as short titles are shown and stored.
std::string spaced(const std::string& text) {
    std::string result;
    for (char c : text) {
        result += c;
        result += ' ';
    }
    return result;
}

std::string& valueOf(menumaint::MaintenanceContext& program, MainMenuField field) {
    menufiles::MainMenuLine& entry = program.mainMenu->menu.entries[field.letter];
    return field.kind == FieldKind::kPassword ? entry.password : entry.text;
}

// A short title becomes its spaced form, shown over what was typed in the colour the field
// editor leaves behind; the erase mark and longer titles are kept as typed.
void takeTitle(menumaint::MaintenanceContext& program, const std::string& typed) {
    std::string& title = program.mainMenu->menu.title.text;
    if (typed == menufiles::kEraseMark || typed.size() >= kSpacedBelow) {
        title = typed;
        return;
    }
    title = spaced(typed);
    textscreen::setColor(program, color::kHeading, color::kFieldBackground);
    textscreen::writeAt(program, 6, 24, title);
}

// Shift+Tab and an empty edit keep the stored value; anything else typed replaces it.
void takeValue(menumaint::MaintenanceContext& program, MainMenuField field, const textscreen::FieldResult& typed) {
    if (typed.key == keys::kShiftTab || typed.text.empty()) return;
    if (field.kind == FieldKind::kTitle) {
        takeTitle(program, typed.text);
    } else {
        valueOf(program, field) = typed.text;
    }
}

// Edits one field and stores what was typed; returns the key that ended it.
platform::Key editOneField(menumaint::MaintenanceContext& program, MainMenuField field) {
    const FieldPlace place = placeOf(field);
    const textscreen::FieldResult typed =
        textscreen::editField(program, {.row = place.row,
                                        .column = place.column,
                                        .length = place.length,
                                        .masked = field.kind == FieldKind::kPassword});
    takeValue(program, field, typed);
    return typed.key;
}

// Escape: the wait message replaces the hint line while the file is written. Returns whether
// the editor is done: after a good save, or when the user gives up on a failed one.
bool saveOnEscape(menumaint::MaintenanceContext& program) {
    return menumaint::saveWithWaitMessage(program, [&] {
               return menufiles::saveMainMenu(program.files, program.mainMenu);
           }) != menumaint::SaveOutcome::kBackToEditing;
}

}  // namespace

void editMainMenu(menumaint::MaintenanceContext& program) {
    program.mainMenu = menufiles::loadMainMenu(program.files, true);
    menu_list::showMenuList(program, program.mainMenu->menu, menu_list::ListForm::kMainMenu,
                            menu_list::ListBackground::kOverScreen);
    textscreen::setColor(program, color::kText, color::kBlack);
    textscreen::writeAt(program, 6, 7, "Main Menu Title [");
    textscreen::writeAt(program, 6, 75, "]");
    textscreen::setColor(program, color::kKeyName, color::kBlack);

    MainMenuField field = kTitleField;
    for (;;) {
        const platform::Key key = editOneField(program, field);
        if (key == keys::kEscape) {
            if (saveOnEscape(program)) return;
        } else {
            field = fieldAfter(field, key);
        }
    }
}

}  // namespace menumaint::main_menu_editor
