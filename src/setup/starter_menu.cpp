/*
 * Detects an existing menu and writes the first one. Detection compares the names in the current
 * directory, ignoring case, and opens no file. Writing fills default-constructed menus in memory,
 * cuts each text to its field width, and saves two files in a fixed order, stopping at the first
 * failure.
 */
#include "setup/starter_menu.h"

#include <algorithm>

#include "menufiles/configuration_file.h"
#include "menufiles/letter_case.h"
#include "menufiles/main_menu_file.h"
#include "menufiles/sub_menu_file.h"

namespace setup {

namespace {

bool sameWithoutCase(std::string_view a, std::string_view b) {
    // The size test comes first because std::equal reads `b` as far as `a` reaches.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return menufiles::foldToUpper(x) == menufiles::foldToUpper(y);
           });
}

bool isMenuFile(std::string_view name) {
    if (sameWithoutCase(name, menufiles::kMainMenuFile) || sameWithoutCase(name, menufiles::kConfigurationFile))
        return true;
    // The length test also makes name[5] valid. "Menu-b" passes, while "menu-1" and "menu-ab" do
    // not.
    if (name.size() != 6 || !sameWithoutCase(name.substr(0, 5), "menu-")) return false;
    const char letter = menufiles::foldToUpper(name[5]);
    return letter >= 'A' && letter <= 'Z';
}

}  // namespace

bool hasMenuFiles(platform::FileSystem& files) {
    const std::vector<std::string> names = files.list(".");
    return std::any_of(names.begin(), names.end(), isMenuFile);
}

menufiles::SaveResult writeStarterMenu(platform::FileSystem& files, const std::vector<StarterLine>& lines) {
    menufiles::Loaded<menufiles::MainMenuEdit> mainMenu;
    mainMenu->menu.title.text = "M Y   M E N U";
    mainMenu->menu.entries[0].text = "Tools";
    menufiles::Loaded<menufiles::SubMenu> tools;
    // Lines beyond what a sub-menu holds are dropped, which keeps the index within `tools->lines`.
    const size_t count = std::min(lines.size(), static_cast<size_t>(menufiles::kSubMenuLines));
    for (size_t i = 0; i < count; ++i) {
        tools->lines[i] = {lines[i].description.substr(0, menufiles::kDescriptionWidth), kToolsPath,
                           lines[i].fileName.substr(0, menufiles::kFileNameWidth)};
    }
    // The sub-menu first: a main menu is never left pointing at a sub-menu not written.
    menufiles::SaveResult result = menufiles::saveSubMenu(files, "A", tools);
    if (!result.ok) return result;
    return menufiles::saveMainMenu(files, mainMenu);
}

}  // namespace setup
