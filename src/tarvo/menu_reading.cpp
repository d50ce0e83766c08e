#include "tarvo/menu_reading.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "menufiles/configuration_file.h"

namespace tarvo {

namespace {

void note(MainMenuContext& context, const std::string& file, const std::string& why) {
    // The first message stays: a notice already waiting is not replaced by a later failure.
    if (!why.empty() && context.notice.empty()) context.notice = file + " cannot be read: " + why;
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Why the files cannot be read from the menu's directory; empty when they can. The files are
// read relative to the working directory, which stays the directory it was even when the
// one at the menu's path is removed or replaced (a copy moved into its place): that would
// read nothing, or the old files. Where the path now holds another directory, the program
// moves into it and reads from there.
std::string menuDirectoryLost(MainMenuContext& context) {
    const std::string& path = context.start.dataDirectory;
    struct stat there, here;
    if (context.files.stat(path, there) != 0) return std::string("the menu directory is gone: ") + std::strerror(errno);
    if (!S_ISDIR(there.st_mode)) return "the menu directory's path holds no directory";
    if (context.files.stat(".", here) == 0 && sameFile(here, there)) return {};
    if (context.files.chdir(path) != 0)
        return std::string("the new menu directory cannot be entered: ") + std::strerror(errno);
    if (context.files.stat(".", here) != 0 || !sameFile(here, there))
        return "the menu directory changed while it was read";
    return {};
}

}  // namespace

void readMenuFiles(MainMenuContext& context) {
    context.mainMenu = {};
    context.configuration = {};
    context.exitLocked = menuDirectoryLost(context);
    if (context.exitLocked.empty()) {
        context.mainMenu = menufiles::readMainMenu(context.files);
        note(context, menufiles::kMainMenuFile, context.mainMenu.unreadable);
        const std::string unreadable = menufiles::readConfiguration(context.files, context.configuration);
        note(context, menufiles::kConfigurationFile, unreadable);
        if (!unreadable.empty())
            context.exitLocked = std::string(menufiles::kConfigurationFile) + " cannot be read: " + unreadable;
    } else if (context.notice.empty()) {
        context.notice = context.exitLocked;
    }
    context.colors = menuColors(context.configuration, context.videoMode == 7);
    context.saverDelay = saverDelayFrom(context.configuration.saverDelay);
}

menufiles::SubMenu readLetterSubMenu(MainMenuContext& context, int letter) {
    const std::string name = menufiles::letterName(letter);
    const menufiles::Loaded<menufiles::SubMenu> subMenu = menufiles::readSubMenu(context.files, name);
    note(context, menufiles::subMenuFileName(name), subMenu.unreadable);
    return *subMenu;
}

}  // namespace tarvo
