#include "menumaint/sub_menu_editor/sub_menu_fields.h"

#include "platform/keys.h"

namespace submenu {

namespace keys = platform::keys;

namespace {

constexpr std::string_view kRootMark = ":\\";
constexpr size_t kPathStart = 3;  // drive letter, ":" and "\" come first

int wrapped(int line) { return (line + kLinesPerPage - 1) % kLinesPerPage + 1; }

std::string upper(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    }
    return result;
}

std::string_view pathOf(std::string_view drivePath) {
    return drivePath.size() > kPathStart ? drivePath.substr(kPathStart) : std::string_view{};
}

}  // namespace

FieldSpan fieldSpan(LineField field) {
    switch (field) {
        case LineField::description: return {7, 18};
        case LineField::drive: return {27, 1};
        case LineField::path: return {30, 19};
        case LineField::fileName: return {50, 27};
    }
    return {7, 18};
}

FieldPlace placeAfter(FieldPlace place, std::string_view key) {
    const int field = static_cast<int>(place.field);
    const int last = static_cast<int>(LineField::fileName);
    if (key == keys::kShiftTab) {
        if (field > 0) return {place.line, static_cast<LineField>(field - 1)};
        return {wrapped(place.line - 1), LineField::fileName};
    }
    if (key == keys::kDown) return {wrapped(place.line + 1), place.field};
    if (key == keys::kUp) return {wrapped(place.line - 1), place.field};
    if (field < last) return {place.line, static_cast<LineField>(field + 1)};
    return {wrapped(place.line + 1), LineField::description};
}

std::string shownValue(const menufiles::SubMenu& subMenu, int index, LineField field) {
    const std::string& drivePath = subMenu.lineDrivePath[index];
    switch (field) {
        case LineField::description: return subMenu.lineDescription[index];
        case LineField::drive: return upper(drivePath.substr(0, drivePath.empty() ? 0 : 1));
        case LineField::path: return upper(pathOf(drivePath));
        case LineField::fileName: return upper(subMenu.lineFileName[index]);
    }
    return {};
}

bool storeTyped(menufiles::SubMenu& subMenu, int index, LineField field, std::string_view typed) {
    if (typed.empty()) return true;
    std::string& drivePath = subMenu.lineDrivePath[index];
    switch (field) {
        case LineField::description:
            subMenu.lineDescription[index] = typed;
            return true;
        case LineField::drive:
            if (typed.size() != 1) return false;
            drivePath = std::string(typed) + std::string(kRootMark) + std::string(pathOf(drivePath));
            return true;
        case LineField::path:
            if (drivePath.empty()) return false;
            if (typed.front() == '\\') typed.remove_prefix(1);
            drivePath = drivePath.substr(0, 1) + std::string(kRootMark) + std::string(typed);
            return true;
        case LineField::fileName:
            subMenu.lineFileName[index] = typed;
            return true;
    }
    return true;
}

}  // namespace submenu
