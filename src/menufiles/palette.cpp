/*
 * Reads the text with numericValue and, once it is in range, uses it as the table index.
 */
#include "menufiles/palette.h"

#include "menufiles/numeric_value.h"

namespace menufiles {

int paletteColor(std::string_view typed) {
    const double value = numericValue(typed);
    if (!(value >= 1 && value <= 13)) return -1;
    // Adding 0.5 before the cut rounds to the nearest entry: 2.5 selects 3, and 13 stays 13.
    return kPaletteColors[static_cast<size_t>(value + 0.5)];
}

}  // namespace menufiles
