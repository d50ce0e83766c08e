// The glyphs of a UTF-8 locale, encoded without the locale's converter, against what the
// converter gives for each CP437 code.
#include "platform/terminal/terminal_locale.h"
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <clocale>
#include <cwchar>
#include <string>

#include "platform/cp437.h"

namespace {

TEST(TerminalLocale, Utf8GlyphsAreTheBytesTheLocaleWouldWrite) {
    std::string before = std::setlocale(LC_CTYPE, nullptr);
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
    platform::GlyphTable glyphs = platform::chooseGlyphs();
    for (int code = 0; code < 256; ++code) {
        std::array<char, MB_LEN_MAX> bytes{};
        std::mbstate_t state{};
        auto wide = static_cast<wchar_t>(platform::cp437Glyph(static_cast<std::uint8_t>(code)));
        std::size_t length = std::wcrtomb(bytes.data(), wide, &state);
        ASSERT_NE(length, static_cast<std::size_t>(-1)) << code;
        if (wcwidth(wide) != 1) continue;  // drawn as a stand-in instead
        EXPECT_EQ(glyphs[code].bytes(), std::string(bytes.data(), length)) << code;
        EXPECT_FALSE(glyphs[code].lineDrawing()) << code;
    }
    std::setlocale(LC_CTYPE, before.c_str());
}

}  // namespace
