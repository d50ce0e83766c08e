/*
 * Turns a MenuPage and the context's colours into text on the console, redrawing whole pages and
 * single rows alike. A page is built on the background page, from the frame inwards, and then
 * brought to the front in one step. The clock, notice and prompt writers touch just their own row
 * of whatever page is current, so they serve both inside a full redraw and alone. Each sets its
 * colours before it writes, because the colour is state shared through the context.
 */
#include "tarvo/menu_screens.h"

#include <utility>

#include "menufiles/letter_case.h"
#include "textscreen/messages.h"
#include "textscreen/pc_color_roles.h"
#include "textscreen/screen.h"

namespace tarvo {

namespace {

using textscreen::setColor;
using textscreen::writeAt;
namespace color = textscreen::color;

// On 80 columns a heading of the full 51 starts at column 15 and ends at 65, clear of the date at
// column 4 and the time at 72.
constexpr size_t kHeadingWidth = 51;
constexpr size_t kInsideWidth = textscreen::kMessageWidth;
constexpr int kHeadingRow = 3, kDateColumn = 4, kTimeColumn = 72;
constexpr int kBoxTop = 5, kBoxLeft = 5, kBoxBottom = 21, kBoxRight = 76;
constexpr int kFirstEntryRow = 7, kLeftColumn = 9, kRightColumn = 43;
constexpr int kKeyRow = 23, kNoticeRow = textscreen::kMessageRow;
constexpr int kPasswordLength = 5;

// An odd spare column falls to the right: on 80 columns a length of 15 gives 1 + 65 / 2 = 33. The
// length must not exceed the screen width, as the subtraction is unsigned; callers cut their text
// first.
int centred(size_t length) { return 1 + static_cast<int>(platform::kColumns - length) / 2; }

void fillInside(MainMenuContext& context) {
    setColor(context, context.colors.text, context.colors.background);
    // Starts at row and column 2 and stops before the last row, which leaves the frame standing.
    for (int row = 2; row < platform::kRows; ++row) writeAt(context, row, 2, std::string(kInsideWidth, ' '));
}

void drawEntries(MainMenuContext& context, const MenuPage& page) {
    setColor(context, context.colors.text, context.colors.background);
    for (int k = 0; k < 26; ++k) {
        const std::string& description = page.descriptions[static_cast<size_t>(k)];
        if (description.empty()) continue;
        // Thirteen entries to a column: M (12) lands on row 19 at the left, N (13) back on row 7
        // at the right. An empty description leaves its row blank, so letters never move up.
        const int row = kFirstEntryRow + k % 13;
        const int column = k < 13 ? kLeftColumn : kRightColumn;
        writeAt(context, row, column, menufiles::letterName(k) + ")");
        writeAt(context, row, column + 4, description.substr(0, page.descriptionWidth));
    }
}

// The key line: each key's name in yellow, its label in the text colour, centred.
void drawKeys(MainMenuContext& context, const MenuPage& page) {
    using Key = std::pair<std::string_view, std::string_view>;
    static constexpr std::array<Key, 4> kMainKeys = {
        {{"[A-Z]", " Select   "}, {"[F2]", " Maintenance   "}, {"[^O]", " Output   "}, {"[ESC]", " Exit"}}};
    static constexpr std::array<Key, 3> kSubKeys = {
        {{"[A-Z]", " Start   "}, {"[^O]", " Output   "}, {"[ESC]", " Main Menu"}}};
    const Key* keys = page.mainMenu ? kMainKeys.data() : kSubKeys.data();
    const size_t count = page.mainMenu ? kMainKeys.size() : kSubKeys.size();
    size_t length = 0;
    for (size_t i = 0; i < count; ++i) length += keys[i].first.size() + keys[i].second.size();
    // Writing nothing here places the cursor; the pieces below then follow one another from it.
    // The main menu's keys total 58 characters and so start at column 12 of 80.
    textscreen::writeHiddenAt(context, kKeyRow, centred(length), "");
    for (size_t i = 0; i < count; ++i) {
        setColor(context, color::kKeyName, context.colors.background);
        context.console.screen().write(keys[i].first);
        setColor(context, context.colors.text, context.colors.background);
        context.console.screen().write(keys[i].second);
    }
}

}  // namespace

// The main menu must have been read into the context before this call. The width and the kind of
// keys keep MenuPage's defaults.
MenuPage mainMenuPage(const MainMenuContext& context) {
    MenuPage page;
    page.heading = context.mainMenu->title.text;
    for (size_t k = 0; k < page.descriptions.size(); ++k) page.descriptions[k] = context.mainMenu->entries[k].text;
    return page;
}

void drawMenuPage(MainMenuContext& context, const MenuPage& page) {
    textscreen::showBackgroundPage(context);
    context.frameColor = context.colors.outerBox;
    textscreen::drawFrame(context);
    // Blanks the whole inside, so it has to come before the box, heading, clock and entries.
    fillInside(context);
    setColor(context, context.colors.innerBox, context.colors.background);
    textscreen::drawBox(context, kBoxTop, kBoxLeft, kBoxBottom, kBoxRight);
    const std::string heading = page.heading.substr(0, kHeadingWidth);
    setColor(context, context.colors.titles, context.colors.background);
    writeAt(context, kHeadingRow, centred(heading.size()), heading);
    drawClock(context);
    drawEntries(context, page);
    drawKeys(context, page);
    // The notice is drawn but not cleared; spending it is left to the caller.
    writeNotice(context, context.notice);
    textscreen::showForegroundPage(context);
}

void drawClock(MainMenuContext& context) {
    // Both texts come from one reading of the clock, so date and time agree even at midnight.
    const ClockTexts texts = clockTexts(localTime(context.console.now()));
    setColor(context, context.colors.timeDate, context.colors.background);
    textscreen::writeHiddenAt(context, kHeadingRow, kDateColumn, texts.date);
    writeAt(context, kHeadingRow, kTimeColumn, texts.time);
}

void writeNotice(MainMenuContext& context, std::string_view text) {
    // Cut before centring, which needs a length that fits. The row is then blanked in full, since
    // a shorter text would leave the ends of the old one; an empty text just clears it.
    text = text.substr(0, kInsideWidth);
    setColor(context, context.colors.text, context.colors.background);
    textscreen::writeHiddenAt(context, kNoticeRow, textscreen::kMessageColumn, std::string(kInsideWidth, ' '));
    writeAt(context, kNoticeRow, centred(text.size()), text);
}

void drawSaver(MainMenuContext& context, long long minute) {
    textscreen::showBackgroundPage(context);
    setColor(context, color::kText, color::kBlack);
    context.console.screen().clear();
    const SaverPlace place = saverPlace(minute);
    textscreen::writeHiddenAt(context, place.row, place.column, kSaverText);
    textscreen::showForegroundPage(context);
}

// Label, space and field are centred as one: "Password:" starts at column 33 of 80 and its field
// at 43. Clearing the row first also sets the text colours that the label is written in.
int drawPasswordPrompt(MainMenuContext& context, std::string_view label) {
    const int column = centred(label.size() + 1 + kPasswordLength);
    writeNotice(context, "");
    writeAt(context, kNoticeRow, column, label);
    const int field = column + static_cast<int>(label.size()) + 1;
    setColor(context, color::kFieldFill, color::kFieldBackground);
    writeAt(context, kNoticeRow, field, std::string(kPasswordLength, '_'));
    return field;
}

}  // namespace tarvo
