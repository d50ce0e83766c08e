/*
 * Splits a sub-menu line into its four screen fields, joins typed text back into it, and works out
 * where the cursor goes next. Drive and path share one stored string, such as "C:\MENU", so
 * showing and storing must agree that its first three characters are the drive part. Nothing here
 * draws or reads keys; the callers pass in the line, the field and the key.
 */
#include "menumaint/sub_menu_editor/sub_menu_fields.h"

#include "menufiles/letter_case.h"
#include "platform/keys.h"

namespace menumaint::sub_menu_editor {

namespace keys = platform::keys;

namespace {

constexpr std::string_view kRootMark = ":\\";
constexpr size_t kPathStart = 3;  // drive letter, ":" and "\" come first

int wrapped(int line) { return (line + kLinesPerPage - 1) % kLinesPerPage + 1; }

std::string upper(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = menufiles::foldToUpper(c);
    return result;
}

// A value of three characters or fewer has no path; the size test also keeps substr from throwing
// on a shorter one. The result is a view into the caller's string and must be used before that
// string changes.
std::string_view pathOf(std::string_view drivePath) {
    return drivePath.size() > kPathStart ? drivePath.substr(kPathStart) : std::string_view{};
}

}  // namespace

FieldSpan fieldSpan(LineField field) {
    switch (field) {
        case LineField::kDescription: return {7, 18};
        case LineField::kDrive: return {27, 1};
        case LineField::kPath: return {30, 19};
        case LineField::kFileName: return {50, 27};
    }
    return {7, 18};
}

FieldPlace placeAfter(FieldPlace place, std::string_view key) {
    // The enumerators stand in screen order from left to right, so one less or one more is the
    // neighbouring field. Reordering them would change how the cursor moves.
    const int field = static_cast<int>(place.field);
    const int last = static_cast<int>(LineField::kFileName);
    if (key == keys::kShiftTab) {
        if (field > 0) return {place.line, static_cast<LineField>(field - 1)};
        return {wrapped(place.line - 1), LineField::kFileName};
    }
    if (key == keys::kDown) return {wrapped(place.line + 1), place.field};
    if (key == keys::kUp) return {wrapped(place.line - 1), place.field};
    if (field < last) return {place.line, static_cast<LineField>(field + 1)};
    return {wrapped(place.line + 1), LineField::kDescription};
}

std::string shownValue(const menufiles::SubMenu& subMenu, int index, LineField field) {
    const menufiles::SubMenuLine& line = subMenu.lines[static_cast<size_t>(index)];
    const std::string& drivePath = line.drivePath;
    switch (field) {
        case LineField::kDescription: return line.description;
        case LineField::kDrive: return upper(drivePath.substr(0, drivePath.empty() ? 0 : 1));
        case LineField::kPath: return upper(pathOf(drivePath));
        case LineField::kFileName: return upper(line.fileName);
    }
    return {};
}

bool storeTyped(menufiles::SubMenu& subMenu, int index, LineField field, std::string_view typed) {
    // Also guards the path case below, where front() needs at least one character.
    if (typed.empty()) return true;
    menufiles::SubMenuLine& line = subMenu.lines[static_cast<size_t>(index)];
    std::string& drivePath = line.drivePath;
    switch (field) {
        case LineField::kDescription: line.description = typed; return true;
        case LineField::kDrive:
            if (typed.size() != 1) return false;
            // The new string is complete before it replaces the old one, which pathOf still looks
            // into. "D" typed over "C:\MENU" gives "D:\MENU"; on an empty value it gives "D:\".
            drivePath = std::string(typed) + std::string(kRootMark) + std::string(pathOf(drivePath));
            return true;
        case LineField::kPath:
            if (drivePath.empty()) return false;
            // Only one backslash goes: "\MENU" typed over "C:\OLD" gives "C:\MENU", and a lone "\"
            // leaves just "C:\".
            if (typed.front() == '\\') typed.remove_prefix(1);
            // The value's own first three characters stay, as the drive part of what is shown;
            // one too short to hold them gets the drive's root mark.
            drivePath = (drivePath.size() >= kPathStart ? drivePath.substr(0, kPathStart)
                                                        : drivePath.substr(0, 1) + std::string(kRootMark)) +
                        std::string(typed);
            return true;
        case LineField::kFileName: line.fileName = typed; return true;
    }
    return true;
}

}  // namespace menumaint::sub_menu_editor
