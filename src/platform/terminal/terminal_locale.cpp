#include "platform/terminal/terminal_locale.h"

#include <langinfo.h>

#include <array>
#include <climits>
#include <cstring>
#include <cwchar>
#include <string>

#include "platform/cp437.h"
#include "platform/terminal/terminfo_keys.h"

namespace platform {

namespace {

// Whether the locale can show `character` in one column.
bool localeShows(char32_t character) {
    std::mbstate_t state{};
    std::array<char, MB_LEN_MAX> bytes{};
    auto wide = static_cast<wchar_t>(character);
    return std::wcrtomb(bytes.data(), wide, &state) != static_cast<std::size_t>(-1) && wcwidth(wide) == 1;
}

// The locale's bytes for a character it can show.
std::string inLocale(char32_t character) {
    std::mbstate_t state{};
    std::array<char, MB_LEN_MAX> bytes{};
    std::size_t length = std::wcrtomb(bytes.data(), static_cast<wchar_t>(character), &state);
    return length == static_cast<std::size_t>(-1) ? std::string() : std::string(bytes.data(), length);
}

bool utf8Locale() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }

// In a UTF-8 locale every character has bytes: the glyphs are encoded here, since the
// locale's converter costs hundreds of instructions a call and the table takes 512 calls.
bool utf8Shows(char32_t character) { return wcwidth(static_cast<wchar_t>(character)) == 1; }

std::string utf8Bytes(char32_t character) {
    auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    if (character < 0x80) return std::string(1, byte(character));
    if (character < 0x800) return {byte(0xC0 | character >> 6), byte(0x80 | (character & 0x3F))};
    if (character < 0x10000) {
        return {byte(0xE0 | character >> 12), byte(0x80 | (character >> 6 & 0x3F)), byte(0x80 | (character & 0x3F))};
    }
    return {byte(0xF0 | character >> 18), byte(0x80 | (character >> 12 & 0x3F)), byte(0x80 | (character >> 6 & 0x3F)),
            byte(0x80 | (character & 0x3F))};
}

}  // namespace

GlyphTable chooseGlyphs() {
    if (utf8Locale()) return glyphTable(utf8Shows, terminfoString("acsc"), utf8Bytes);
    return glyphTable(localeShows, terminfoString("acsc"), inLocale);
}

InputCharset localeInputCharset() {
    InputCharset charset;
    charset.utf8 = utf8Locale();
    for (int byte = 128; byte < 256; ++byte) {
        wint_t wide = btowc(byte);
        charset.highBytes[byte - 128] = wide == WEOF ? 0 : static_cast<char32_t>(wide);
    }
    return charset;
}

}  // namespace platform
