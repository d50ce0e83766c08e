/*
 * Turns a password into five stored characters and back, with its first character as the key added
 * to the others.
 */
#include "mainmenu/password.h"

#include <cmath>

namespace mainmenu {

namespace {
constexpr size_t kLength = 5;
// Goes through unsigned char so that bytes above 127 do not turn negative where char is signed.
int code(char c) { return static_cast<unsigned char>(c); }
}  // namespace

std::string encodePassword(std::string_view plain) {
    std::string padded(plain.substr(0, kLength));
    padded.resize(kLength, ' ');
    const int first = code(padded[0]);
    std::string stored(kLength, '\0');
    // Doubled so that decoding can halve it to get the key back: five blanks (32) all become 64,
    // '@'.
    stored[0] = static_cast<char>(2 * first);
    for (size_t k = 1; k < kLength; ++k) stored[k] = static_cast<char>(first + code(padded[k]));
    return stored;
}

std::string decodePassword(std::string_view stored) {
    const double half = code(stored[0]) / 2.0;
    std::string plain;
    for (char c : stored.substr(0, kLength)) {
        // nearbyint rounds a half to the even neighbour in the default rounding mode.
        const double value = std::nearbyint(code(c) - half);
        if (value >= 0 && value <= 255) plain.push_back(static_cast<char>(static_cast<int>(value)));
    }
    // The padding is not trimmed: "AB" comes back with three trailing blanks.
    return plain;
}

}  // namespace mainmenu
