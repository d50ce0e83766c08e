// The data files as the main menu program reads them: only read, never created or written,
// again before each showing of a menu, so that edits show at once.
#pragma once

#include "menufiles/sub_menu_file.h"
#include "tarvo/main_menu_context.h"

namespace tarvo {

// Reads "main" and "mencfig.ctr" into the context, and the colours and saver delay from the
// configuration. A file that is there but cannot be read leaves its values empty and says so
// in the notice; an unreadable configuration locks the exit. The files are read from the
// directory at the menu's path: one that has replaced the working directory is moved into
// first, and where the path holds no directory nothing is read and the exit is locked.
void readMenuFiles(MainMenuContext& context);

// Reads the sub-menu of letter index 0 to 25 (A to Z); one that cannot be read has no lines
// and says so in the notice.
menufiles::SubMenu readLetterSubMenu(MainMenuContext& context, int letter);

}  // namespace tarvo
