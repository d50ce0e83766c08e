/*
 * Paints a page of the sub-menu editor in layers, from headings and underscores through key names,
 * title and letters to the stored values, and repaints single fields later. Both ways write a
 * value through the same helper, which takes its position from fieldSpan and lineRow. The visit is
 * only read, and its lines must be loaded beforehand because they are dereferenced unchecked. A
 * colour stays in effect until the next setColor, so the order of the calls decides what is drawn
 * in which colour.
 */
#include "menumaint/sub_menu_editor/sub_menu_page.h"

#include <string_view>

#include "textscreen/messages.h"
#include "textscreen/pc_color_roles.h"
#include "textscreen/screen.h"

namespace menumaint::sub_menu_editor {

namespace {

namespace color = textscreen::color;
constexpr int kTitleColumn = 47;
// Columns 47 to 79 hold 79 - 47 + 1 = 33 characters; a longer title is cut there.
constexpr size_t kTitleRoom = 79 - kTitleColumn + 1;  // up to the column before the border

constexpr LineField kFields[] = {LineField::kDescription, LineField::kDrive, LineField::kPath, LineField::kFileName};

void writeHeadings(menumaint::MaintenanceContext& program, int page) {
    textscreen::setColor(program, color::kHeading, color::kBlack);
    textscreen::writeAt(program, 3, 14, " CREATE OR MODIFY THE SUB-MENU   ");
    textscreen::writeAt(program, 5, 7, "   Description    Drive        Path                  File Name");
    textscreen::writeAt(program, 6, 7, "------------------  -  ------------------- ---------------------------");
    // The runs of underscores start at columns 7, 27, 30 and 50 with lengths 18, 1, 19 and 27, the
    // same figures fieldSpan returns. Change both together, or values land beside their
    // underscores.
    for (int line = 1; line <= kLinesPerPage; ++line)
        textscreen::writeAt(program, lineRow(line), 7,
                            "__________________  _  ___________________ ___________________________");
    textscreen::writeAt(program, 22, 23, "UPDATE               NEXT PAGE");
    // Covers columns 40 to 47, the blanks before "NEXT" and the word itself, so the line then
    // reads "PREVIOUS PAGE".
    if (page == 2) textscreen::writeAt(program, 22, 40, "PREVIOUS");
}

void writeKeysAndTitle(menumaint::MaintenanceContext& program, const SubMenuVisit& visit, int page) {
    textscreen::setColor(program, color::kKeyName, color::kBlack);
    textscreen::writeAt(program, 3, kTitleColumn, std::string_view(visit.subMenuTitle).substr(0, kTitleRoom));
    textscreen::writeAt(program, 22, 30, "[ESC]");
    textscreen::writeAt(program, 22, 54, "[F10]");
    // Overwrites the "0]" of "[F10]" at columns 57 and 58, which leaves "[F1] ".
    if (page == 2) textscreen::writeAt(program, 22, 57, "] ");
}

void writeLineLetters(menumaint::MaintenanceContext& program, int page) {
    textscreen::setColor(program, color::kText, color::kBlack);
    for (int line = 1; line <= kLinesPerPage; ++line)
        textscreen::writeAt(program, lineRow(line), 4, menufiles::letterName(lineIndex(page, line)) + ")");
}

void writeValue(menumaint::MaintenanceContext& program, const SubMenuVisit& visit, int page, FieldPlace place) {
    textscreen::writeAt(program, lineRow(place.line), fieldSpan(place.field).column,
                        shownValue(*visit.lines, lineIndex(page, place.line), place.field));
}

}  // namespace

void drawSubMenuPage(menumaint::MaintenanceContext& program, const SubMenuVisit& visit) {
    const int page = visit.page;
    textscreen::showBackgroundPage(program);
    textscreen::drawFrame(program);
    writeHeadings(program, page);
    writeKeysAndTitle(program, visit, page);
    textscreen::writeEraseHint(program);
    writeLineLetters(program, page);
    textscreen::setColor(program, color::kHeading, color::kBlack);
    // Values come after the headings, whose underscores would otherwise cover them; a short value
    // leaves the rest of its underscores visible.
    for (int line = 1; line <= kLinesPerPage; ++line) {
        for (LineField field : kFields) writeValue(program, visit, page, {line, field});
    }
    textscreen::showForegroundPage(program);
    textscreen::setColor(program, color::kKeyName, color::kBlack);
}

// Works on the page the visit names, so that must be the one on screen. The underscores go first
// to wipe out typed text that is longer than the stored value; a description gets 18 of them and
// one blank.
void redrawField(menumaint::MaintenanceContext& program, const SubMenuVisit& visit, FieldPlace place) {
    const FieldSpan span = fieldSpan(place.field);
    textscreen::setColor(program, color::kHeading, color::kBlack);
    // An extended key typed into the last position shows its two characters, the second one
    // in the blank that follows every field; that blank is drawn again too.
    textscreen::writeHiddenAt(program, lineRow(place.line), span.column,
                              std::string(static_cast<size_t>(span.length), '_') + " ");
    writeValue(program, visit, visit.page, place);
}

}  // namespace menumaint::sub_menu_editor
