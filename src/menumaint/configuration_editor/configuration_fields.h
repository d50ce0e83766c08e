// The configuration editor's nine fields: where each is drawn, which value it edits, the
// order in which Enter and Shift+Tab move through them, and the range checks.
#pragma once

#include <array>
#include <string>

#include "menufiles/configuration.h"

namespace menumaint::configuration_editor {

enum class FieldKind { kPath, kPassword, kDelay, kColour };

struct ConfigurationField {
    const char* label;
    int labelRow;
    int labelColumn;
    int row;  // the input positions, just inside the label's brackets
    int column;
    int length;
    FieldKind kind;
    std::string menufiles::Configuration::*value;
};

// In the order of the cycle: path, password and delay in the upper box, the six colours below.
inline const std::array<ConfigurationField, 9> kConfigurationFields = {{
    {"Path for QUILLANBROOK [                                 ]", 8, 14, 8, 37, 33, FieldKind::kPath,
     &menufiles::Configuration::systemPath},
    {"Exit To DOS/Configuration Password [     ]", 10, 14, 10, 50, 5, FieldKind::kPassword,
     &menufiles::Configuration::exitPassword},
    {"Delay for Screen Saver [  ]", 12, 14, 12, 38, 2, FieldKind::kDelay, &menufiles::Configuration::saverDelay},
    {"Text     [  ]", 17, 42, 17, 52, 2, FieldKind::kColour, &menufiles::Configuration::textColor},
    {"Iner-box [  ]", 18, 42, 18, 52, 2, FieldKind::kColour, &menufiles::Configuration::innerBoxColor},
    {"Titles   [  ]", 19, 42, 19, 52, 2, FieldKind::kColour, &menufiles::Configuration::titlesColor},
    {"Time/Date  [  ]", 17, 56, 17, 68, 2, FieldKind::kColour, &menufiles::Configuration::timeDateColor},
    {"Outer-box  [  ]", 18, 56, 18, 68, 2, FieldKind::kColour, &menufiles::Configuration::outerBoxColor},
    {"Background [  ]", 19, 56, 19, 68, 2, FieldKind::kColour, &menufiles::Configuration::backgroundColor},
}};

inline constexpr int kPathField = 0;
inline constexpr int kPasswordField = 1;
inline constexpr int kDelayField = 2;
// The fields a monochrome display edits: the first three.
inline constexpr int kMonochromeFields = 3;

// The index (0 to 8) of the field after / before `index` in the cycle; with `monochrome` the
// cycle runs over the first three fields only.
int nextField(int index, bool monochrome);
int previousField(int index, bool monochrome);

// Whether the field refuses what editField gave back, so that it is edited again. The delay:
// a typed text whose value is outside 1 to 99, whatever key ended it. A colour: unless left with
// Escape, Enter or Shift+Tab, a value outside 1 to 13, nothing typed counting as 0.
bool fieldRefusesValue(FieldKind kind, const std::string& text, const std::string& key);

}  // namespace menumaint::configuration_editor
