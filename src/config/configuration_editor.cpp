#include "config/configuration_editor.h"

#include "config/configuration_fields.h"
#include "config/configuration_file.h"
#include "config/configuration_screen.h"
#include "platform/keys.h"
#include "shell/field_editor.h"
#include "shell/save_failure.h"
#include "shell/screen.h"

namespace config {

namespace keys = platform::keys;

namespace {

void editOneField(shell::Program& program, const ConfigurationField& field) {
    shell::editFieldAt(program, field.row, field.column, field.length, field.kind == FieldKind::password);
}

// Saves both files; a failure is shown for each file that was not saved, in the order they
// were written, so that Escape at the first cannot leave the second untold. True when the
// editor is done: everything saved, or Escape at the last message.
bool saveAndLeave(shell::Program& program, const TypedTexts& typed, const std::string& unreadable) {
    program.console.screen().setCursorVisible(false);
    bool leave = true;
    for (const auto& failure : saveConfiguration(program, typed, unreadable)) {
        leave = shell::reportFailedSave(program, failure);
    }
    if (!leave) drawEraseHint(program);
    return leave;
}

}  // namespace

void editConfiguration(shell::Program& program) {
    // A file that is there but could not be read keeps its values: the save will not replace it.
    const std::string unreadable = loadConfiguration(program);
    drawConfigurationScreen(program);
    program.field.fieldKeyMode = 0;

    const bool monochrome = program.shell.videoMode == 7;
    TypedTexts typed;
    for (int current = kPathField;;) {
        const auto& field = kConfigurationFields[current];
        editOneField(program, field);
        const std::string& text = program.field.fieldText;
        const std::string& key = program.field.fieldKey;
        if (fieldRefusesValue(field.kind, text, key)) {
            shell::beep(program);
            if (field.kind == FieldKind::delay) clearDelayField(program);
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

}  // namespace config
