// The configuration editor's field cycle and range checks.
#include "menumaint/configuration_editor/configuration_fields.h"
#include <gtest/gtest.h>

#include "platform/keys.h"

namespace {

using menumaint::configuration_editor::FieldKind;
namespace keys = platform::keys;

// Field numbers count from 1 here, as on the screen: 1 path, 2 password, 3 delay, 4 to 9 colours.
int next(int number, bool monochrome) { return menumaint::configuration_editor::nextField(number - 1, monochrome) + 1; }
int previous(int number, bool monochrome) {
    return menumaint::configuration_editor::previousField(number - 1, monochrome) + 1;
}

TEST(ConfigurationFields, CycleThroughNineFieldsOrThreeOnAMonochromeDisplay) {
    struct Case {
        bool monochrome;
        int from, next, previous;
    };
    const Case cases[] = {
        {false, 1, 2, 9}, {false, 2, 3, 1}, {false, 3, 4, 2}, {false, 4, 5, 3}, {false, 5, 6, 4}, {false, 6, 7, 5},
        {false, 7, 8, 6}, {false, 8, 9, 7}, {false, 9, 1, 8}, {true, 1, 2, 3},  {true, 2, 3, 1},  {true, 3, 1, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(next(c.from, c.monochrome), c.next) << c.from << (c.monochrome ? " mono" : "");
        EXPECT_EQ(previous(c.from, c.monochrome), c.previous) << c.from << (c.monochrome ? " mono" : "");
    }
}

TEST(ConfigurationFields, RangeChecks) {
    struct Case {
        FieldKind kind;
        const char* text;
        std::string key;
        bool refused;
    };
    const Case cases[] = {
        // The delay: 1 to 99 whenever something was typed, whatever key ended the field.
        {FieldKind::kDelay, "", keys::kUp, false},
        {FieldKind::kDelay, "0", keys::kEnter, true},
        {FieldKind::kDelay, "0", keys::kEscape, true},
        {FieldKind::kDelay, "1", keys::kEnter, false},
        {FieldKind::kDelay, "99", "9", false},
        {FieldKind::kDelay, "x", keys::kDown, true},
        {FieldKind::kDelay, ".5", "5", true},
        {FieldKind::kDelay, "-1", "1", true},
        {FieldKind::kDelay, "7x", "x", false},
        // A colour: 1 to 13, but only when the key is none of Escape, Enter and Shift+Tab.
        {FieldKind::kColour, "14", "4", true},
        {FieldKind::kColour, "13", "3", false},
        {FieldKind::kColour, "12", "2", false},
        {FieldKind::kColour, "1", keys::kUp, false},
        {FieldKind::kColour, "", keys::kUp, true},
        {FieldKind::kColour, "", keys::kDown, true},
        {FieldKind::kColour, "0", keys::kEnter, false},
        {FieldKind::kColour, "x", keys::kEnter, false},
        {FieldKind::kColour, "0", keys::kEscape, false},
        {FieldKind::kColour, "", keys::kShiftTab, false},
        {FieldKind::kColour, "0", keys::kDown, true},
        {FieldKind::kColour, "x1", "1", true},
        {FieldKind::kColour, " 9", "9", false},
        // The path and the password take anything.
        {FieldKind::kPath, "0", keys::kUp, false},
        {FieldKind::kPassword, "", keys::kDown, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(menumaint::configuration_editor::fieldRefusesValue(c.kind, c.text, c.key), c.refused)
            << static_cast<int>(c.kind) << " \"" << c.text << "\" key " << static_cast<int>(c.key.back());
    }
}

}  // namespace
