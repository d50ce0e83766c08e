// The main menu program's state: the screen it draws on and the files it reads.
#pragma once

#include "platform/console.h"
#include "platform/file_system.h"
#include "textscreen/screen_context.h"

namespace tarvo {

struct MainMenuContext : textscreen::Screen {
    MainMenuContext(platform::Console& screenAndKeys, platform::FileSystem& fileSystem)
        : textscreen::Screen(screenAndKeys), files(fileSystem) {}

    platform::FileSystem& files;
};

}  // namespace tarvo
