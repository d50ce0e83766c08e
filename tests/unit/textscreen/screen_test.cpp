// The border and the hidden building of screens.
#include "textscreen/screen.h"
#include <gtest/gtest.h>

#include "support.h"

namespace {

using namespace testing_support;

TEST(Screen, DrawFrameClearsEverythingAndDrawsFourBorders) {
    Fixture f;
    textscreen::setColor(f.program, 14, 4);
    // Fills all 25 rows of 80 columns first, so any cell the frame fails to clear still shows an
    // x.
    for (int row = 1; row <= 25; ++row) textscreen::writeAt(f.program, row, 1, std::string(80, 'x'));
    f.console.screen().setCursorVisible(true);
    textscreen::drawFrame(f.program);
    const auto& cells = f.console.screen().cells();
    std::string line;
    // The glyph takes several bytes in UTF-8, so it is appended as a string; cp437() then turns
    // the whole row into the screen's character codes.
    for (int i = 0; i < 78; ++i) line += "═";
    EXPECT_EQ(rowText(cells, 1), cp437("╔" + line + "╗"));
    for (int row = 2; row <= 24; ++row)
        EXPECT_EQ(rowText(cells, row), cp437("║") + std::string(78, ' ') + cp437("║")) << row;
    EXPECT_EQ(rowText(cells, 25), cp437("╚" + line + "╝"));
    // The array counts from 0, so [24][79] is row 25, column 80: the corner 0xBC in colour 1 on 0.
    EXPECT_EQ(cells[24][79], (platform::Cell{0xBC, 1, 0}));
    // The background is still 4 from setColor, so clearing has to come before the switch to the
    // border colours 1 on 0.
    EXPECT_EQ(cells[12][40].background, 4 % 8) << "cleared in the colour in effect";
    const auto& screen = f.console.screen();
    EXPECT_EQ(screen.foreground(), 1);
    EXPECT_EQ(screen.background(), 0);
    EXPECT_FALSE(screen.cursor().visible);
    EXPECT_EQ(screen.cursor().row, 1);
    EXPECT_EQ(screen.cursor().column, 1);
}

TEST(Screen, MonochromeBorderIsGreen) {
    Fixture f(7);
    textscreen::drawFrame(f.program);
    EXPECT_EQ(f.console.screen().at(1, 1).foreground, 2);
    EXPECT_EQ(f.console.screen().at(25, 80).foreground, 2);
}

TEST(Screen, AScreenBuiltOnTheHiddenPageAppearsOnlyWhenShown) {
    Fixture f;
    textscreen::showForegroundPage(f.program);
    // Plain auto keeps a copy, so later drawing cannot change the value compared against.
    const auto before = f.console.visible();
    textscreen::showBackgroundPage(f.program);
    textscreen::drawFrame(f.program);
    f.console.present();
    EXPECT_EQ(f.console.visible(), before);
    textscreen::showForegroundPage(f.program);
    // No present() comes before this check: switching pages must itself bring up the finished
    // frame.
    EXPECT_EQ(f.console.visible(), f.console.screen().cells());
    textscreen::writeAt(f.program, 5, 5, "now");
    f.console.present();
    EXPECT_EQ(textAt(f.console.visible(), 5, 5, 3), "now");
}

TEST(Screen, WritesNeverRunPastTheLastColumn) {
    Fixture f;
    // Columns 78 to 80 hold three characters, so "def" is dropped.
    textscreen::writeAt(f.program, 25, 78, "abcdef");
    EXPECT_EQ(textAt(f.console.screen().cells(), 25, 78, 3), "abc");
    // Wrapping past row 25 could scroll the text up into row 24, so that row must stay blank.
    EXPECT_EQ(rowText(f.console.screen().cells(), 24), std::string(80, ' '));
}

}  // namespace
