// The number a typed text stands for, as the range checks of the configuration editor read it.
#pragma once

#include <string_view>

namespace menufiles {

// The number the text begins with: blanks are ignored, then an optional sign and digits with
// an optional decimal point are read. A text that does not begin with a number is 0, so "7x"
// is 7, ".5" is 0.5, "x" and "" are 0.
double numericValue(std::string_view text);

}  // namespace menufiles
