// ASCII letter case, the only case DOS names and menu keys know.
#pragma once

#include <string_view>

namespace menufiles {

// The capital of an ASCII small letter; every other byte as it is.
constexpr char foldToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether two names are equal when ASCII letter case is ignored.
constexpr bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (foldToUpper(a[i]) != foldToUpper(b[i])) return false;
    }
    return true;
}

}  // namespace menufiles
