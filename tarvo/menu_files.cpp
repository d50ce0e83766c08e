#include "tarvo/menu_files.h"

#include "config/numeric_value.h"
#include "shell/data_file.h"

namespace tarvo {

namespace {

// The PC colour beside each number of the configuration editor's palette, 1 to 13.
constexpr std::array<int, 14> kPalette = {-1, 1, 2, 3, 4, 5, 6, 7, 0, 9, 12, 13, 14, 15};

// `color` unless it is missing or would not show on `background`; then `fallback`, or
// failing that black or white, whichever shows.
int readable(int color, int fallback, int background) {
    if (color >= 0 && color != background) return color;
    if (fallback != background) return fallback;
    return background == 0 ? 7 : 0;
}

}  // namespace

MainMenu readMainMenu(platform::FileSystem& files) {
    MainMenu menu;
    shell::ValueReader reader = shell::openForReading(files, "main");
    std::string password;
    reader.readValue(menu.title);
    reader.readValue(password);
    for (std::string& description : menu.descriptions) {
        reader.readValue(description);
        reader.readValue(password);
    }
    return menu;
}

int paletteColor(std::string_view typed) {
    const double value = config::numericValue(typed);
    if (!(value >= 1 && value <= 13)) return -1;
    return kPalette[static_cast<size_t>(value + 0.5)];
}

MenuColors readMenuColors(platform::FileSystem& files, int frameColor, bool monochrome) {
    // The path, then the text, inner-box, titles, time/date, outer-box and background
    // colours; the stand-in shows no clock, so time/date goes unused.
    std::array<std::string, 7> values;
    if (!monochrome) {
        shell::ValueReader reader = shell::openForReading(files, "mencfig.ctr");
        for (std::string& value : values) reader.readValue(value);
    }
    MenuColors colors;
    const int background = paletteColor(values[6]);
    colors.background = background < 0 ? 0 : background % 8;
    colors.text = readable(paletteColor(values[1]), 7, colors.background);
    colors.innerBox = readable(paletteColor(values[2]), frameColor, colors.background);
    colors.titles = readable(paletteColor(values[3]), 6, colors.background);
    // The border stands on black, whatever the background inside it.
    colors.outerBox = readable(paletteColor(values[5]), frameColor, 0);
    return colors;
}

}  // namespace tarvo
