/*
 * Picks a colour for each screen role from the configuration. The background is settled first,
 * because readable() compares the inside roles with it to keep them visible.
 */
#include "tarvo/menu_colors.h"

#include <string>

#include "menufiles/palette.h"
#include "textscreen/pc_color_roles.h"

namespace tarvo {

namespace color = textscreen::color;

namespace {

// The colour of `typed`, unless it is missing or would not show on `background`: then
// `fallback`, or failing that black or white.
int readable(const std::string& typed, int fallback, int background) {
    const int chosen = menufiles::paletteColor(typed);
    if (chosen >= 0 && chosen != background) return chosen;
    if (fallback != background) return fallback;
    // Reached when the fallback equals the background too; the result differs from both.
    return background == color::kBlack ? color::kText : color::kBlack;
}

}  // namespace

MenuColors menuColors(const menufiles::Configuration& configuration, bool monochrome) {
    MenuColors colors;
    if (monochrome) {
        // The other roles keep the defaults of MenuColors.
        colors.outerBox = colors.innerBox = color::kMonochromeBorder;
        return colors;
    }
    const int background = menufiles::paletteColor(configuration.backgroundColor);
    // The remainder drops the bright half: 9 becomes 1.
    colors.background = background < 0 ? color::kBlack : background % 8;
    // Compared with black, since the border does not stand on the chosen background.
    colors.outerBox = readable(configuration.outerBoxColor, color::kBorder, color::kBlack);
    colors.innerBox = readable(configuration.innerBoxColor, color::kBorder, colors.background);
    colors.titles = readable(configuration.titlesColor, color::kHeading, colors.background);
    colors.text = readable(configuration.textColor, color::kText, colors.background);
    colors.timeDate = readable(configuration.timeDateColor, color::kText, colors.background);
    return colors;
}

}  // namespace tarvo
