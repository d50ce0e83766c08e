// The configuration's palette: the colour numbers 1 to 13 that the configuration file holds,
// and the PC colour each stands for.
#pragma once

#include <array>
#include <string_view>

namespace menufiles {

// The PC colour of each palette number, 1 to 13 (entry 0 unused): the seven colours, black,
// then light blue, light red, light magenta, yellow and bright white.
inline constexpr std::array<int, 14> kPaletteColors = {-1, 1, 2, 3, 4, 5, 6, 7, 0, 9, 12, 13, 14, 15};

// The PC colour that a colour number of the configuration stands for, read as the editor's
// range check reads it (" 5", "05", "5." all select 5); -1 when the text is no such number.
int paletteColor(std::string_view typed);

}  // namespace menufiles
