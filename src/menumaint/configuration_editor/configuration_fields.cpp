/*
 * Steps through the editor's fields in a cycle and decides which typed values are turned down. It
 * holds no state: the editing loop keeps the current index and edits the same field again after a
 * refusal.
 */
#include "menumaint/configuration_editor/configuration_fields.h"

#include "menufiles/numeric_value.h"
#include "platform/keys.h"

namespace menumaint::configuration_editor {

namespace keys = platform::keys;

namespace {

int fieldCount(bool monochrome) {
    return monochrome ? kMonochromeFields : static_cast<int>(kConfigurationFields.size());
}

bool outside(const std::string& text, double lowest, double highest) {
    const double value = menufiles::numericValue(text);
    return value < lowest || value > highest;
}

}  // namespace

int nextField(int index, bool monochrome) { return (index + 1) % fieldCount(monochrome); }

int previousField(int index, bool monochrome) {
    const int count = fieldCount(monochrome);
    // Adding count first keeps the left side of % from going negative: from 0 of 3, (0 + 3 - 1) %
    // 3 gives 2.
    return (index + count - 1) % count;
}

bool fieldRefusesValue(FieldKind kind, const std::string& text, const std::string& key) {
    // Empty text must pass before the range check, where it would count as 0.
    if (kind == FieldKind::kDelay) return !text.empty() && outside(text, 1, 99);
    if (kind != FieldKind::kColour) return false;
    if (key == keys::kEscape || key == keys::kEnter || key == keys::kShiftTab) return false;
    return outside(text, 1, 13);
}

}  // namespace menumaint::configuration_editor
