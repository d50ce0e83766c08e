#include "menufiles/password.h"

namespace menufiles {

namespace {
constexpr size_t kLength = 5;
int code(char c) { return static_cast<unsigned char>(c); }
}  // namespace

std::string encodePassword(std::string_view plain) {
    std::string padded(plain.substr(0, kLength));
    padded.resize(kLength, ' ');
    const int first = code(padded[0]);
    std::string stored(kLength, '\0');
    stored[0] = static_cast<char>(2 * first);
    for (size_t k = 1; k < kLength; ++k) stored[k] = static_cast<char>(first + code(padded[k]));
    return stored;
}

bool storablePassword(std::string_view plain) {
    std::string padded(plain.substr(0, kLength));
    padded.resize(kLength, ' ');
    const int first = code(padded[0]);
    for (size_t k = 0; k < kLength; ++k) {
        if (first + code(padded[k]) > 255) return false;
    }
    return true;
}

// twice / 2 rounded to the nearest whole number, a half going to the even one.
int halvedToEven(int twice) {
    const int down = twice >= 0 ? twice / 2 : -((1 - twice) / 2);  // floor of twice / 2
    if (twice % 2 == 0) return down;
    return down % 2 == 0 ? down : down + 1;
}

bool isStoredForm(std::string_view stored) { return stored.size() == kLength; }

std::string decodePassword(std::string_view stored) {
    const int first = code(stored[0]);
    std::string plain;
    for (char c : stored.substr(0, kLength)) {
        // Twice the character's code is 2 * stored - first, so the halves stay exact.
        const int value = halvedToEven(2 * code(c) - first);
        if (value >= 0 && value <= 255) plain.push_back(static_cast<char>(value));
    }
    return plain;
}

}  // namespace menufiles
