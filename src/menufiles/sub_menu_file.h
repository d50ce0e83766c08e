// The sub-menu file of one letter, "menu-" and the letter: up to 26 program lines, each a
// description, a drive and path, and a file name, stored as 26 to 78 quoted values.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "menufiles/file_save.h"
#include "menufiles/letter_case.h"
#include "menufiles/loaded.h"
#include "platform/file_system.h"

namespace menufiles {

inline constexpr int kSubMenuLines = kMenuLetters;
inline constexpr size_t kDescriptionWidth = 18;
inline constexpr size_t kDrivePathWidth = 22;
inline constexpr size_t kFileNameWidth = 27;

// One program line of a sub-menu. An empty description marks a line not in use. A drive and
// path reads "C:\DIR\SUB": the drive letter, ":" and "\", then the path below the root.
struct SubMenuLine {
    std::string description;
    std::string drivePath;
    std::string fileName;
    bool operator==(const SubMenuLine&) const = default;
};

// A sub-menu in memory: the lines of the letters A to Z, index 0 to 25.
struct SubMenu {
    std::array<SubMenuLine, kSubMenuLines> lines{};
    bool operator==(const SubMenu&) const = default;
};

// "menu-" followed by the letter ("A" to "Z").
std::string subMenuFileName(std::string_view letter);

// Reads the letter's file, creating it empty if missing; values are cut to 18, 22 and 27
// characters and nothing after the 26th line is read.
Loaded<SubMenu> loadSubMenu(platform::FileSystem& files, std::string_view letter);

// Reads the letter's file as loadSubMenu does, but never creates it: a missing file gives a
// sub-menu with no lines, and a directory in its place is unreadable.
Loaded<SubMenu> readSubMenu(platform::FileSystem& files, std::string_view letter);

// Replaces the letter's file with the lines (never a file the load could not read): a description or a file name of
// one blank is written empty, and a line whose description is empty is written as that value alone.
SaveResult saveSubMenu(platform::FileSystem& files, std::string_view letter, const Loaded<SubMenu>& subMenu);

}  // namespace menufiles
