#include "menufiles/sub_menu_file.h"

#include "menufiles/data_file.h"

namespace menufiles {

namespace {

// Reads the next value cut to `width`; past the end of the file `value` stays empty.
void readCut(ValueReader& reader, std::string& value, size_t width) {
    reader.readValue(value);
    if (value.size() > width) value.resize(width);
}

// A value of exactly one blank is the erase mark, written as an empty value.
std::string_view erased(std::string_view value) { return value == " " ? std::string_view{} : value; }

// Fills an emptied sub-menu from `reader`; nothing after the 26th line is read.
void readLines(ValueReader& reader, SubMenu& subMenu) {
    subMenu = SubMenu{};
    for (int i = 1; i <= kSubMenuLines; ++i) {
        readCut(reader, subMenu.lineDescription[i], kDescriptionWidth);
        if (subMenu.lineDescription[i].empty()) continue;
        readCut(reader, subMenu.lineDrivePath[i], kDrivePathWidth);
        readCut(reader, subMenu.lineFileName[i], kFileNameWidth);
    }
    subMenu.unreadable = reader.failure();
}

}  // namespace

std::string subMenuFileName(std::string_view letter) { return "menu-" + std::string(letter); }

void loadSubMenu(platform::FileSystem& files, std::string_view letter, SubMenu& subMenu) {
    ValueReader reader = openForReadingCreatingIfMissing(files, subMenuFileName(letter));
    readLines(reader, subMenu);
}

void readSubMenu(platform::FileSystem& files, std::string_view letter, SubMenu& subMenu) {
    ValueReader reader = openForReading(files, subMenuFileName(letter), Reader::kNeverSaves);
    readLines(reader, subMenu);
}

SaveResult saveSubMenu(platform::FileSystem& files, std::string_view letter, const SubMenu& subMenu) {
    if (!subMenu.unreadable.empty()) return unreadableFile(files, subMenuFileName(letter), subMenu.unreadable);
    ValueWriter writer;
    for (int i = 1; i <= kSubMenuLines; ++i) {
        const std::string_view description = erased(subMenu.lineDescription[i]);
        writer.writeValue(description);
        if (description.empty()) continue;
        writer.writeValue(subMenu.lineDrivePath[i]);
        writer.writeValue(erased(subMenu.lineFileName[i]));
    }
    return saveFile(files, subMenuFileName(letter), writer.bytes());
}

}  // namespace menufiles
