// Where the main menu editor's fields lie and how Enter, a full field, Down, Up and
// Shift+Tab move between them.
#include "menumaint/main_menu_editor/main_menu_fields.h"
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "platform/keys.h"

namespace {

using menumaint::main_menu_editor::FieldKind;
using menumaint::main_menu_editor::MainMenuField;
namespace keys = platform::keys;

const MainMenuField T = menumaint::main_menu_editor::kTitleField;
// Letters are held as offsets from 'A', so D('A') carries 0, D('C') carries 2 and D('Z') carries
// 25; P counts the same way.
MainMenuField D(char letter) { return {FieldKind::kDescription, letter - 'A'}; }
MainMenuField P(char letter) { return {FieldKind::kPassword, letter - 'A'}; }

// Turns a field into words so that a failed comparison prints "description C" instead of raw
// members. The title returns early because its letter has no meaning; for the others the letter
// must be 0 to 25 to give A to Z.
std::string name(MainMenuField field) {
    if (field.kind == FieldKind::kTitle) return "title";
    return std::string(field.kind == FieldKind::kDescription ? "description " : "password ") +
           static_cast<char>('A' + field.letter);
}

// "x" and an Alt key stand for the last key typed into a field that filled up.
const std::string kFull = "x";
const std::string kFullAlt = keys::extended(30);

// Enter and a full field go from a description to its password and on to the next letter's
// description. Down and Up keep to their column, but the two columns wrap differently:
// descriptions pass through the title, while passwords go straight from Z to A and back. Shift+Tab
// reverses Enter except at the title, where it goes to description Z and not to password Z.
TEST(MainMenuFields, MovesByTheKeyThatEndedTheField) {
    struct Case {
        MainMenuField from;
        std::string key;
        MainMenuField to;
    } cases[] = {
        {T, keys::kEnter, D('A')},
        {T, kFull, D('A')},
        {T, keys::kDown, D('A')},
        {T, keys::kUp, D('Z')},
        {T, keys::kShiftTab, D('Z')},

        {D('A'), keys::kEnter, P('A')},
        {D('A'), kFull, P('A')},
        {D('A'), keys::kDown, D('B')},
        {D('A'), keys::kUp, T},
        {D('A'), keys::kShiftTab, T},
        {D('C'), keys::kEnter, P('C')},
        {D('C'), kFullAlt, P('C')},
        {D('C'), keys::kDown, D('D')},
        {D('C'), keys::kUp, D('B')},
        {D('C'), keys::kShiftTab, P('B')},
        {D('M'), keys::kEnter, P('M')},
        {D('M'), keys::kDown, D('N')},
        {D('M'), keys::kUp, D('L')},
        {D('M'), keys::kShiftTab, P('L')},
        {D('N'), keys::kEnter, P('N')},
        {D('N'), keys::kDown, D('O')},
        {D('N'), keys::kUp, D('M')},
        {D('N'), keys::kShiftTab, P('M')},
        {D('Z'), keys::kEnter, P('Z')},
        {D('Z'), kFull, P('Z')},
        {D('Z'), keys::kDown, T},
        {D('Z'), keys::kUp, D('Y')},
        {D('Z'), keys::kShiftTab, P('Y')},

        {P('A'), keys::kEnter, D('B')},
        {P('A'), kFull, D('B')},
        {P('A'), keys::kDown, P('B')},
        {P('A'), keys::kUp, P('Z')},
        {P('A'), keys::kShiftTab, D('A')},
        {P('C'), keys::kEnter, D('D')},
        {P('C'), kFullAlt, D('D')},
        {P('C'), keys::kDown, P('D')},
        {P('C'), keys::kUp, P('B')},
        {P('C'), keys::kShiftTab, D('C')},
        {P('M'), keys::kEnter, D('N')},
        {P('M'), kFull, D('N')},
        {P('M'), keys::kDown, P('N')},
        {P('M'), keys::kUp, P('L')},
        {P('M'), keys::kShiftTab, D('M')},
        {P('N'), keys::kEnter, D('O')},
        {P('N'), keys::kDown, P('O')},
        {P('N'), keys::kUp, P('M')},
        {P('N'), keys::kShiftTab, D('N')},
        {P('Z'), keys::kEnter, T},
        {P('Z'), kFull, T},
        {P('Z'), keys::kDown, P('A')},
        {P('Z'), keys::kUp, P('Y')},
        {P('Z'), keys::kShiftTab, D('Z')},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(name(menumaint::main_menu_editor::fieldAfter(c.from, c.key)), name(c.to)) << "from " << name(c.from);
    }
}

// The 53 steps are the title plus 26 descriptions and 26 passwords.
TEST(MainMenuFields, EnterWalksEveryFieldOnceAndComesBackToTheTitle) {
    std::set<std::tuple<int, int, int>> places;
    MainMenuField field = T;
    for (int step = 0; step < 53; ++step) {
        // The place is taken before the key is applied, so the title's own place is the first one
        // recorded and the last Enter only has to lead back to it.
        const auto place = menumaint::main_menu_editor::placeOf(field);
        places.insert({place.row, place.column, place.length});
        field = menumaint::main_menu_editor::fieldAfter(field, keys::kEnter);
    }
    EXPECT_EQ(field, T);
    // The set drops duplicates, so 53 entries after 53 steps mean that no two fields share a
    // place. A walk that skipped the passwords would give only 27.
    EXPECT_EQ(places.size(), 53u);
}

// Each half of the list has 13 rows from row 9. G has offset 6, so it lies on row 9 + 6 = 15 in
// the left half; T has offset 19, and 19 - 13 = 6 puts it on row 15 too, in the right half.
TEST(MainMenuFields, EachFieldLiesOnItsPlaceOfTheList) {
    struct Case {
        MainMenuField field;
        int row, column, length;
    } cases[] = {
        {T, 6, 24, 51},      {D('A'), 9, 12, 19},  {P('A'), 9, 34, 5},  {D('M'), 21, 12, 19},
        {P('M'), 21, 34, 5}, {D('N'), 9, 46, 19},  {P('N'), 9, 68, 5},  {D('Z'), 21, 46, 19},
        {P('Z'), 21, 68, 5}, {D('G'), 15, 12, 19}, {P('T'), 15, 68, 5},
    };
    for (const auto& c : cases) {
        const auto place = menumaint::main_menu_editor::placeOf(c.field);
        EXPECT_EQ(std::make_tuple(place.row, place.column, place.length), std::make_tuple(c.row, c.column, c.length))
            << name(c.field);
    }
}

}  // namespace
