#include "tarvo/menu_reading.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "menufiles/configuration_file.h"
#include "menufiles/file_names.h"

namespace tarvo {

namespace {

// Why a file read nothing: the reader's reason, or a directory in its place, which the
// editors read as empty (their save reports it) but which here would show an empty menu
// without a word.
std::string failure(MainMenuContext& context, const std::string& file, const std::string& reason) {
    struct stat status {};
    const std::string path = menufiles::resolveFileName(context.files, file);
    if (reason.empty() && context.files.stat(path, status) == 0 && S_ISDIR(status.st_mode))
        return std::strerror(EISDIR);
    return reason;
}

void note(MainMenuContext& context, const std::string& file, const std::string& why) {
    if (!why.empty() && context.notice.empty()) context.notice = file + " cannot be read: " + why;
}

void noteUnreadable(MainMenuContext& context, const std::string& file, const std::string& reason) {
    note(context, file, failure(context, file, reason));
}

}  // namespace

void readMenuFiles(MainMenuContext& context) {
    context.mainMenu = {};
    menufiles::readMainMenu(context.files, context.mainMenu);
    noteUnreadable(context, menufiles::kMainMenuFile, context.mainMenu.unreadable);
    context.configuration = {};
    context.configurationUnreadable = failure(context, menufiles::kConfigurationFile,
                                              menufiles::readConfiguration(context.files, context.configuration));
    note(context, menufiles::kConfigurationFile, context.configurationUnreadable);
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
