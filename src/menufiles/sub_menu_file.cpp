#include "menufiles/sub_menu_file.h"

#include "menufiles/data_file.h"
#include "menufiles/erase_mark.h"

namespace menufiles {

namespace {

// Reads the next value cut to `width`; past the end of the file `value` stays empty.
void readCut(ValueReader& reader, std::string& value, size_t width) {
    reader.readValue(value);
    if (value.size() > width) value.resize(width);
}

// A value of exactly one blank is the erase mark, written as an empty value.
std::string_view erased(std::string_view value) { return value == kEraseMark ? std::string_view{} : value; }

// The lines `reader` holds; nothing after the 26th line is read.
Loaded<SubMenu> readLines(ValueReader& reader) {
    Loaded<SubMenu> loaded;
    for (SubMenuLine& line : loaded->lines) {
        readCut(reader, line.description, kDescriptionWidth);
        if (line.description.empty()) continue;
        readCut(reader, line.drivePath, kDrivePathWidth);
        readCut(reader, line.fileName, kFileNameWidth);
    }
    loaded.unreadable = reader.failure();
    return loaded;
}

}  // namespace

std::string subMenuFileName(std::string_view letter) { return "menu-" + std::string(letter); }

Loaded<SubMenu> loadSubMenu(platform::FileSystem& files, std::string_view letter) {
    ValueReader reader = openForReadingCreatingIfMissing(files, subMenuFileName(letter));
    return readLines(reader);
}

Loaded<SubMenu> readSubMenu(platform::FileSystem& files, std::string_view letter) {
    ValueReader reader = openForReading(files, subMenuFileName(letter), Reader::kNeverSaves);
    return readLines(reader);
}

SaveResult saveSubMenu(platform::FileSystem& files, std::string_view letter, const Loaded<SubMenu>& subMenu) {
    if (!subMenu.unreadable.empty()) return unreadableFile(files, subMenuFileName(letter), subMenu.unreadable);
    ValueWriter writer;
    for (const SubMenuLine& line : subMenu->lines) {
        const std::string_view description = erased(line.description);
        writer.writeValue(description);
        if (description.empty()) continue;
        writer.writeValue(line.drivePath);
        writer.writeValue(erased(line.fileName));
    }
    return saveFile(files, subMenuFileName(letter), writer.bytes());
}

}  // namespace menufiles
