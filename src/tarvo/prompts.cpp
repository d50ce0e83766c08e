/*
 * Asks on row 24 and turns the answer into a result for the caller. passwordGranted draws nothing
 * when no password is set; otherwise askPassword reads one and passwordMatches judges it. Leaving
 * the field refuses entry too, but without the beep, notice and audit entry of a wrong password.
 */
#include "tarvo/prompts.h"

#include <utility>

#include "menufiles/letter_case.h"
#include "platform/keys.h"
#include "tarvo/audit_events.h"
#include "tarvo/menu_screens.h"
#include "tarvo/password_check.h"
#include "textscreen/field_editor.h"
#include "textscreen/screen.h"

namespace tarvo {

namespace keys = platform::keys;

namespace {
constexpr int kPromptRow = 24, kPasswordLength = 5;
}

std::optional<std::string> askPassword(MainMenuContext& context, std::string_view label) {
    const int column = drawPasswordPrompt(context, label);
    textscreen::FieldResult typed = textscreen::editField(
        context, {.row = kPromptRow, .column = column, .length = kPasswordLength, .masked = true});
    context.console.screen().setCursorVisible(false);
    // The field editor reads the keys itself and does not touch lastKey, so it is brought up to
    // date here.
    context.lastKey = context.console.steadyNow();
    // The key decides, not the text: Escape comes back with whatever was typed, and Enter on an
    // empty field is a real answer that gets compared.
    if (typed.key == keys::kEscape || typed.key == keys::kShiftTab) return std::nullopt;
    return std::move(typed.text);
}

bool passwordGranted(MainMenuContext& context, std::string_view stored, std::string_view label,
                     std::string_view guarded, int letter) {
    if (!passwordIsSet(stored)) return true;
    const std::optional<std::string> typed = askPassword(context, label);
    if (!typed) return false;
    if (passwordMatches(*typed, stored)) return true;
    auditWrongPassword(context, guarded, letter);
    textscreen::beep(context);
    context.notice = "Wrong password";
    return false;
}

bool askResume(MainMenuContext& context, const std::string& name) {
    writeNotice(context, name + " has stopped:  [R] Resume   [E] End it");
    for (;;) {
        const platform::Key key = context.console.readKey();
        // A key of more than one byte becomes '\0', which matches neither letter and so beeps.
        const char letter = key.size() == 1 ? menufiles::foldToUpper(key[0]) : '\0';
        if (letter == 'R' || letter == 'E') return letter == 'R';
        textscreen::beep(context);
    }
}

}  // namespace tarvo
