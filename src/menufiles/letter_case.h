// ASCII letter case, the only case DOS names and menu keys know.
#pragma once

#include <string>
#include <string_view>

namespace menufiles {

// The capital of an ASCII small letter; every other byte as it is.
constexpr char foldToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The small letter of an ASCII capital; every other byte as it is.
constexpr char foldToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether two names are equal when ASCII letter case is ignored.
constexpr bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (foldToUpper(a[i]) != foldToUpper(b[i])) return false;
    }
    return true;
}

// The 26 menu letters A to Z, counted from 0: the main menu's entries and a sub-menu's lines.
inline constexpr int kMenuLetters = 26;

// The letter index 0 (A) to 25 (Z) of a key that is a letter in either case; -1 for any other key.
constexpr int letterOf(std::string_view key) {
    if (key.size() != 1) return -1;
    const char letter = foldToUpper(key[0]);
    return letter >= 'A' && letter <= 'Z' ? letter - 'A' : -1;
}

// The letter of index 0 to 25: "A" to "Z".
inline std::string letterName(int index) { return std::string(1, static_cast<char>('A' + index)); }

}  // namespace menufiles
