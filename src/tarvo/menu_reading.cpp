#include "tarvo/menu_reading.h"

#include <string>

#include "menufiles/configuration_file.h"

namespace tarvo {

namespace {

void noteUnreadable(MainMenuContext& context, const std::string& file, const std::string& reason) {
    if (!reason.empty() && context.notice.empty()) context.notice = file + " cannot be read: " + reason;
}

}  // namespace

void readMenuFiles(MainMenuContext& context) {
    context.mainMenu = {};
    menufiles::readMainMenu(context.files, context.mainMenu);
    noteUnreadable(context, menufiles::kMainMenuFile, context.mainMenu.unreadable);
    context.configuration = {};
    noteUnreadable(context, menufiles::kConfigurationFile,
                   menufiles::readConfiguration(context.files, context.configuration));
    context.colors = menuColors(context.configuration, context.videoMode == 7);
    context.saverDelay = saverDelayFrom(context.configuration.saverDelay);
}

menufiles::SubMenu readLetterSubMenu(MainMenuContext& context, int letter) {
    menufiles::SubMenu subMenu;
    const std::string name(1, static_cast<char>('A' + letter));
    menufiles::readSubMenu(context.files, name, subMenu);
    noteUnreadable(context, menufiles::subMenuFileName(name), subMenu.unreadable);
    return subMenu;
}

}  // namespace tarvo
