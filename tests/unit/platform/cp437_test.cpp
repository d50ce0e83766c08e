// CP437 against Unicode: glyphs, typed characters and what a poorer display shows instead.
#include "platform/cp437.h"
#include <gtest/gtest.h>

namespace {

using platform::cp437Glyph;
using platform::cp437ToUnicode;
using platform::unicodeToCp437;
using Kind = platform::DisplayGlyph::Kind;

// Codes below 32 have pictures of their own here and must not come out as control characters: 13
// is a note, not a carriage return. Codes 0 and 255 are shown as blanks.
TEST(Cp437, GlyphsOfCodesWithRolesAndOfTheControlRange) {
    const std::vector<std::pair<int, char32_t>> glyphs = {
        {201, U'╔'}, {187, U'╗'}, {200, U'╚'}, {188, U'╝'}, {205, U'═'}, {186, U'║'}, {219, U'█'},
        {95, U'_'},  {1, U'☺'},   {13, U'♪'},  {26, U'→'},  {31, U'▼'},  {127, U'⌂'}, {130, U'é'},
        {225, U'ß'}, {230, U'µ'}, {158, U'₧'}, {254, U'■'}, {0, U' '},   {255, U' '},
    };
    for (auto [code, glyph] : glyphs) EXPECT_EQ(cp437Glyph(static_cast<std::uint8_t>(code)), glyph) << code;
}

TEST(Cp437, EveryCodeRoundTripsThroughUnicode) {
    // An int counts the codes, because an 8-bit counter would wrap to 0 and never reach 256.
    for (int code = 0; code < 256; ++code) {
        auto c = static_cast<std::uint8_t>(code);
        // This needs a different character for each code. Codes 0, 32 and 255 all look blank, so
        // cp437ToUnicode has to tell them apart where cp437Glyph does not.
        EXPECT_EQ(unicodeToCp437(cp437ToUnicode(c)), c) << code;
    }
}

TEST(Cp437, LookAlikesAreTakenAndMissingCharactersAreNot) {
    // The Greek beta is accepted for code 225, whose own glyph is the German sharp s. The Greek mu
    // likewise shares code 230 with the micro sign.
    EXPECT_EQ(unicodeToCp437(U'β'), 225);
    EXPECT_EQ(unicodeToCp437(U'μ'), 230);
    EXPECT_EQ(unicodeToCp437(U'Ω'), 234);  // ohm sign
    EXPECT_EQ(unicodeToCp437(U'∑'), 228);
    EXPECT_EQ(unicodeToCp437(U'€'), std::nullopt);
    EXPECT_EQ(unicodeToCp437(U'ł'), std::nullopt);
    // A value that would fit in one byte is still no match, since the lookup goes by character and
    // not by number.
    EXPECT_EQ(unicodeToCp437(U'\u0080'), std::nullopt);
}

TEST(Cp437, WithoutTheGlyphsBoxesUseLineDrawingWhereTheTerminalHasIt) {
    // Stands for the display's answer to whether it can show a character.
    auto asciiOnly = [](char32_t c) { return c < 128; };
    // The string is made of pairs, a VT100 line-drawing letter and the terminal's own character
    // for it. A box part is drawn this way if its letter is present: "l" is the upper left corner,
    // "q" the horizontal and "x" the vertical line.
    const std::string xterm = "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";  // has no solid block
    EXPECT_EQ(platform::displayGlyph(201, asciiOnly, xterm), (platform::DisplayGlyph{Kind::kLineDrawing, U'l'}));
    EXPECT_EQ(platform::displayGlyph(205, asciiOnly, xterm), (platform::DisplayGlyph{Kind::kLineDrawing, U'q'}));
    EXPECT_EQ(platform::displayGlyph(186, asciiOnly, xterm), (platform::DisplayGlyph{Kind::kLineDrawing, U'x'}));
    EXPECT_EQ(platform::displayGlyph(219, asciiOnly, xterm), (platform::DisplayGlyph{Kind::kAscii, U'#'}));
    EXPECT_EQ(platform::displayGlyph(201, asciiOnly, ""), (platform::DisplayGlyph{Kind::kAscii, U'+'}));
    EXPECT_EQ(platform::displayGlyph(205, asciiOnly, ""), (platform::DisplayGlyph{Kind::kAscii, U'='}));
    EXPECT_EQ(platform::displayGlyph(130, asciiOnly, xterm), (platform::DisplayGlyph{Kind::kAscii, U'e'}));
    EXPECT_EQ(platform::displayGlyph('A', asciiOnly, xterm), (platform::DisplayGlyph{Kind::kGlyph, U'A'}));
    auto everything = [](char32_t) { return true; };
    // A glyph the display can show wins, even though the terminal offers line drawing for it too.
    EXPECT_EQ(platform::displayGlyph(201, everything, xterm), (platform::DisplayGlyph{Kind::kGlyph, U'╔'}));
}

TEST(Cp437, EveryCodeHasAPrintableStandInAndNoneIsBlankButTheBlanks) {
    // Refuses even plain ASCII, which forces the last resort for every code.
    auto nothing = [](char32_t) { return false; };
    for (int code = 0; code < 256; ++code) {
        auto glyph = platform::displayGlyph(static_cast<std::uint8_t>(code), nothing, "");
        EXPECT_EQ(glyph.kind, Kind::kAscii);
        EXPECT_GE(glyph.character, U' ') << code;
        EXPECT_LT(glyph.character, 127u) << code;
        // A code with a visible glyph must not vanish, so just the three blank ones may end up as
        // a space.
        bool blank = code == 0 || code == 32 || code == 255;
        EXPECT_EQ(glyph.character == U' ', blank) << code;
    }
}

}  // namespace
