#include "tarvo/menu_files.h"

#include "menufiles/configuration_file.h"
#include "menufiles/main_menu_file.h"
#include "menufiles/palette.h"

namespace tarvo {

namespace {

// `color` unless it is missing or would not show on `background`; then `fallback`, or
// failing that black or white, whichever shows.
int readable(int color, int fallback, int background) {
    if (color >= 0 && color != background) return color;
    if (fallback != background) return fallback;
    return background == 0 ? 7 : 0;
}

}  // namespace

MainMenu readMainMenu(platform::FileSystem& files) {
    menufiles::MainMenuTables tables;
    menufiles::readMainMenu(files, tables);
    MainMenu menu;
    menu.title = tables.mainMenuText[1];
    for (size_t k = 0; k < menu.descriptions.size(); ++k) menu.descriptions[k] = tables.mainMenuText[k + 2];
    return menu;
}

MenuColors readMenuColors(platform::FileSystem& files, int frameColor, bool monochrome) {
    // The stand-in shows no clock, so the time/date colour goes unused.
    menufiles::Configuration configuration;
    if (!monochrome) menufiles::readConfiguration(files, configuration);
    using menufiles::paletteColor;
    MenuColors colors;
    const int background = paletteColor(configuration.backgroundColor);
    colors.background = background < 0 ? 0 : background % 8;
    colors.text = readable(paletteColor(configuration.textColor), 7, colors.background);
    colors.innerBox = readable(paletteColor(configuration.innerBoxColor), frameColor, colors.background);
    colors.titles = readable(paletteColor(configuration.titlesColor), 6, colors.background);
    // The border stands on black, whatever the background inside it.
    colors.outerBox = readable(paletteColor(configuration.outerBoxColor), frameColor, 0);
    return colors;
}

}  // namespace tarvo
