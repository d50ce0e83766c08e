#include "menumaint/sub_menu_editor/sub_menu_page_editor.h"

#include <string>

#include "menumaint/context/save_failure.h"
#include "platform/keys.h"
#include "textscreen/field_editor.h"
#include "textscreen/messages.h"
#include "textscreen/pc_color_roles.h"
#include "textscreen/screen.h"

namespace menumaint::sub_menu_editor {

namespace keys = platform::keys;

namespace {

// Reads the letter's lines from its file and shows the visit's page of them: each page is
// shown as the file holds it.
void showPageReloaded(menumaint::MaintenanceContext& program, SubMenuVisit& visit) {
    visit.lines = menufiles::loadSubMenu(program.files, visit.subMenuLetter);
    drawSubMenuPage(program, visit);
}

// Edits the field at `place`; the key to the other page ends it too.
textscreen::FieldResult editAt(menumaint::MaintenanceContext& program, const SubMenuVisit& visit, FieldPlace place) {
    const FieldSpan span = fieldSpan(place.field);
    return textscreen::editField(program,
                                 {.row = lineRow(place.line),
                                  .column = span.column,
                                  .length = span.length,
                                  .pageKey = visit.page == 1 ? textscreen::PageKey::kF10 : textscreen::PageKey::kF1});
}

// The page the key leads to: 2 for F10 on page 1, 1 for F1 on page 2, else 0.
int pageAfter(const std::string& key, int page) {
    if (key == keys::kF10 && page == 1) return 2;
    if (key == keys::kF1 && page == 2) return 1;
    return 0;
}

// Stores what was typed into the field; a value the field refuses beeps and is drawn away.
bool storeField(menumaint::MaintenanceContext& program, SubMenuVisit& visit, FieldPlace place,
                const std::string& text) {
    const int index = lineIndex(visit.page, place.line);
    if (storeTyped(*visit.lines, index, place.field, text)) return true;
    textscreen::beep(program);
    redrawField(program, visit, place);
    return false;
}

// Leaves the page by Escape (nextPage 0) or a page key; true when the visit of the letter ends.
bool leavePage(menumaint::MaintenanceContext& program, SubMenuVisit& visit, int nextPage, FieldPlace& place) {
    using menumaint::SaveOutcome;
    const SaveOutcome outcome = menumaint::saveWithWaitMessage(
        program, [&] { return menufiles::saveSubMenu(program.files, visit.subMenuLetter, visit.lines); });
    if (outcome != SaveOutcome::kSaved) return outcome == SaveOutcome::kLeaveUnsaved;
    if (nextPage == 0) return true;
    visit.page = nextPage;
    showPageReloaded(program, visit);
    place = FieldPlace{};
    return false;
}

}  // namespace

void editSubMenuPages(menumaint::MaintenanceContext& program, SubMenuVisit& visit) {
    visit.page = 1;
    showPageReloaded(program, visit);
    FieldPlace place;
    for (;;) {
        const auto [text, key] = editAt(program, visit, place);
        if (key == keys::kShiftTab) {
            place = placeAfter(place, key);
            continue;
        }
        const bool stored = storeField(program, visit, place, text);
        const int nextPage = pageAfter(key, visit.page);
        if (key == keys::kEscape || nextPage != 0) {
            if (leavePage(program, visit, nextPage, place)) return;
        } else {
            // A refused value sends the cursor to the line's drive, which a path needs first.
            place = stored ? placeAfter(place, key) : FieldPlace{place.line, LineField::kDrive};
        }
    }
}

}  // namespace menumaint::sub_menu_editor
