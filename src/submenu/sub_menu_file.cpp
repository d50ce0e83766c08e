#include "submenu/sub_menu_file.h"

namespace submenu {

namespace {

// Reads the next value cut to `width`; past the end of the file `value` stays empty.
void readCut(shell::ValueReader& reader, std::string& value, size_t width) {
    reader.readValue(value);
    if (value.size() > width) value.resize(width);
}

// A value of exactly one blank is the erase mark, written as an empty value.
std::string_view erased(std::string_view value) { return value == " " ? std::string_view{} : value; }

}  // namespace

std::string subMenuFileName(std::string_view letter) { return "menu-" + std::string(letter); }

void loadSubMenu(shell::Program& program, std::string_view letter, SubMenu& subMenu) {
    subMenu = SubMenu{};
    shell::ValueReader reader = shell::openForReadingCreatingIfMissing(program.files, subMenuFileName(letter));
    for (int i = 1; i <= kSubMenuLines; ++i) {
        readCut(reader, subMenu.lineDescription[i], kDescriptionWidth);
        if (subMenu.lineDescription[i].empty()) continue;
        readCut(reader, subMenu.lineDrivePath[i], kDrivePathWidth);
        readCut(reader, subMenu.lineFileName[i], kFileNameWidth);
    }
    subMenu.unreadable = reader.failure();
}

shell::SaveResult saveSubMenu(shell::Program& program, std::string_view letter, const SubMenu& subMenu) {
    if (!subMenu.unreadable.empty()) return shell::unreadableFile(program.files, subMenuFileName(letter), subMenu.unreadable);
    shell::ValueWriter writer;
    for (int i = 1; i <= kSubMenuLines; ++i) {
        const std::string_view description = erased(subMenu.lineDescription[i]);
        writer.writeValue(description);
        if (description.empty()) continue;
        writer.writeValue(subMenu.lineDrivePath[i]);
        writer.writeValue(erased(subMenu.lineFileName[i]));
    }
    return shell::saveFile(program.files, subMenuFileName(letter), writer.bytes());
}

}  // namespace submenu
