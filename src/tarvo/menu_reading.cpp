/*
 * Loads the menu files into the context or a returned sub-menu, passing read failures to note(),
 * which puts them in the shared notice.
 */
#include "tarvo/menu_reading.h"

#include <string>

#include "menufiles/configuration_file.h"

namespace tarvo {

namespace {

void note(MainMenuContext& context, const std::string& file, const std::string& why) {
    // The first message stays: a notice already waiting is not replaced by a later failure.
    if (!why.empty() && context.notice.empty()) context.notice = file + " cannot be read: " + why;
}

}  // namespace

void readMenuFiles(MainMenuContext& context) {
    // Emptied first, so nothing from the previous reading survives a failed one.
    context.mainMenu = {};
    menufiles::readMainMenu(context.files, context.mainMenu);
    note(context, menufiles::kMainMenuFile, context.mainMenu.unreadable);
    context.configuration = {};
    context.configurationUnreadable = menufiles::readConfiguration(context.files, context.configuration);
    note(context, menufiles::kConfigurationFile, context.configurationUnreadable);
    // Colours and saver delay derive from the configuration, so they follow its reading.
    context.colors = menuColors(context.configuration, context.videoMode == 7);
    context.saverDelay = saverDelayFrom(context.configuration.saverDelay);
}

menufiles::SubMenu readLetterSubMenu(MainMenuContext& context, int letter) {
    menufiles::SubMenu subMenu;
    const std::string name(1, static_cast<char>('A' + letter));
    menufiles::readSubMenu(context.files, name, subMenu);
    note(context, menufiles::subMenuFileName(name), subMenu.unreadable);
    return subMenu;
}

}  // namespace tarvo
