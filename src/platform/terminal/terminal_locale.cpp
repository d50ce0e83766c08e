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

}  // namespace

GlyphTable chooseGlyphs() { return glyphTable(localeShows, terminfoString("acsc"), inLocale); }

InputCharset localeInputCharset() {
    InputCharset charset;
    charset.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    for (int byte = 128; byte < 256; ++byte) {
        wint_t wide = btowc(byte);
        charset.highBytes[byte - 128] = wide == WEOF ? 0 : static_cast<char32_t>(wide);
    }
    return charset;
}

}  // namespace platform
