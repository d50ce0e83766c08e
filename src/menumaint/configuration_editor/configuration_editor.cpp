#include "menumaint/configuration_editor/configuration_editor.h"

#include "menufiles/configuration_file.h"
#include "menumaint/configuration_editor/configuration_fields.h"
#include "menumaint/configuration_editor/configuration_screen.h"
#include "menumaint/context/save_failure.h"
#include "platform/keys.h"
#include "textscreen/field_editor.h"
#include "textscreen/screen.h"

namespace menumaint::configuration_editor {

namespace keys = platform::keys;

namespace {

textscreen::FieldResult editOneField(menumaint::MaintenanceContext& program, const ConfigurationField& field) {
    return textscreen::editField(program, {.row = field.row,
                                           .column = field.column,
                                           .length = field.length,
                                           .masked = field.kind == FieldKind::kPassword});
}

// Saves both files; a failure is shown for each file that was not saved, in the order they
// were written, so that Escape at the first cannot leave the second untold. True when the
// editor is done: everything saved, or Escape at the last message.
bool saveAndLeave(menumaint::MaintenanceContext& program, const menufiles::TypedTexts& typed,
                  const std::string& unreadable) {
    program.console.screen().setCursorVisible(false);
    const bool leave = menumaint::leavesAfterFailures(
        program, menufiles::saveConfiguration(program.files, program.configuration, typed, unreadable));
    if (!leave) drawEraseHint(program);
    return leave;
}

}  // namespace

void editConfiguration(menumaint::MaintenanceContext& program) {
    // A file that is there but could not be read keeps its values: the save will not replace it.
    const std::string unreadable = menufiles::loadConfiguration(program.files, program.configuration);
    drawConfigurationScreen(program);

    const bool monochrome = program.videoMode == 7;
    menufiles::TypedTexts typed;
    for (int current = kPathField;;) {
        const auto& field = kConfigurationFields[current];
        const auto [text, key] = editOneField(program, field);
        if (fieldRefusesValue(field.kind, text, key)) {
            textscreen::beep(program);
            if (field.kind == FieldKind::kDelay) clearDelayField(program);
            continue;
        }
        if (!text.empty()) typed.*field.value = text;
        if (key == keys::kEscape) {
            if (saveAndLeave(program, typed, unreadable)) return;
        } else {
            current = key == keys::kShiftTab ? previousField(current, monochrome) : nextField(current, monochrome);
        }
    }
}

}  // namespace menumaint::configuration_editor
