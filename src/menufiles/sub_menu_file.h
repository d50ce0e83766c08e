// The sub-menu file of one letter, "menu-" and the letter: up to 26 program lines, each a
// description, a drive and path, and a file name, stored as 26 to 78 quoted values.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "menufiles/file_save.h"
#include "platform/file_system.h"

namespace menufiles {

inline constexpr int kSubMenuLines = 26;
inline constexpr size_t kDescriptionWidth = 18;
inline constexpr size_t kDrivePathWidth = 22;
inline constexpr size_t kFileNameWidth = 27;

// A sub-menu in memory, for one visit of the editor. Entries 1 to 26 (0 unused) are the
// lines A to Z. An empty description marks a line not in use. A drive and path reads
// "C:\DIR\SUB": the drive letter, ":" and "\", then the path below the root.
struct SubMenu {
    std::array<std::string, kSubMenuLines + 1> lineDescription{};
    std::array<std::string, kSubMenuLines + 1> lineDrivePath{};
    std::array<std::string, kSubMenuLines + 1> lineFileName{};
    // Why the load could not read a file that is there; empty when it could.
    std::string unreadable;
};

// "menu-" followed by the letter ("A" to "Z").
std::string subMenuFileName(std::string_view letter);

// Empties the tables and fills them from the letter's file, creating it empty if missing;
// values are cut to 18, 22 and 27 characters and nothing after the 26th line is read.
void loadSubMenu(platform::FileSystem& files, std::string_view letter, SubMenu& subMenu);

// Reads the letter's file as loadSubMenu does, but never creates it: a missing file gives a
// sub-menu with no lines, and a directory in its place is unreadable.
void readSubMenu(platform::FileSystem& files, std::string_view letter, SubMenu& subMenu);

// Replaces the letter's file with the tables (never a file the load could not read): a description or a file name of
// one blank is written empty, and a line whose description is empty is written as that value alone.
SaveResult saveSubMenu(platform::FileSystem& files, std::string_view letter, const SubMenu& subMenu);

}  // namespace menufiles
