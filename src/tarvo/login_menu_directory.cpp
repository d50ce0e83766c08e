/*
 * Lists the home directory for the main menu's name, and settles on the system's directory when
 * home is empty or lacks it.
 */
#include "tarvo/login_menu_directory.h"

#include "menufiles/letter_case.h"
#include "menufiles/main_menu_file.h"

namespace tarvo {

std::string loginMenuDirectory(platform::FileSystem& files, const std::string& home) {
    if (!home.empty())
        for (const std::string& entry : files.list(home))
            if (menufiles::sameIgnoringCase(entry, menufiles::kMainMenuFile)) return home;
    return std::string(kSystemMenuDirectory);
}

}  // namespace tarvo
