// The frames sent to the terminal: everything at first, then only the cells that changed,
// and nothing while page 1 is displayed.
#include "platform/frame_diff.h"
#include <gtest/gtest.h>

namespace {

using platform::Cell;
using platform::CellRun;

// One cell per byte, all in one colour pair; the defaults, 7 on 0, are what a fresh screen holds,
// so blank rows can be compared without naming colours.
std::vector<Cell> cells(const std::string& text, std::uint8_t fg = 7, std::uint8_t bg = 0) {
    std::vector<Cell> out;
    for (char c : text) out.push_back({static_cast<std::uint8_t>(c), fg, bg});
    return out;
}

TEST(FrameDiff, FirstFrameHoldsEveryCellThenOnlyChanges) {
    platform::TextScreen screen;
    platform::FrameDiff diff;
    auto first = diff.next(screen);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->runs.size(), 25u);  // every row whole
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(first->runs[row - 1], (CellRun{row, 1, cells(std::string(80, ' '))}));

    // An unchanged screen still gives a frame, with no runs in it; an empty optional is kept for
    // page 1.
    EXPECT_TRUE(diff.next(screen)->runs.empty());

    screen.locate(3, 10);
    screen.write("ab");
    // "xy" fills columns 79 and 80 of the last row, and the single run expected there shows that
    // the screen did not scroll.
    screen.locate(25, 79);
    screen.setColor(14, 0);
    screen.write("xy");
    screen.locate(3, 11);
    screen.setColor(7, 0);
    screen.write("b");  // the same as before: not sent again
    auto frame = diff.next(screen);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->runs, (std::vector<CellRun>{{3, 10, cells("ab")}, {25, 79, cells("xy", 14)}}));
    EXPECT_EQ(frame->cursor, screen.cursor());
}

TEST(FrameDiff, NothingWhilePageOneIsDisplayedThenTheFinishedScreen) {
    platform::TextScreen screen;
    platform::FrameDiff diff;
    diff.next(screen);
    screen.showPage(1);
    screen.locate(1, 1);
    screen.write("x");
    // The "x" is held back here and overwritten before page 0 returns, so it never reaches a
    // frame.
    EXPECT_EQ(diff.next(screen), std::nullopt);
    screen.locate(1, 1);
    screen.write("y");
    screen.showPage(0);
    auto frame = diff.next(screen);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->runs, (std::vector<CellRun>{{1, 1, cells("y")}}));
}

TEST(FrameDiff, ColourChangeAloneIsSentAndInvalidateSendsAll) {
    platform::TextScreen screen;
    platform::FrameDiff diff;
    diff.next(screen);
    screen.setColor(1, 0);
    screen.locate(5, 5);
    screen.write(" ");
    // The cell is a blank before and after: only its foreground went from 7 to 1, and that is
    // enough to send it.
    EXPECT_EQ(diff.next(screen)->runs, (std::vector<CellRun>{{5, 5, cells(" ", 1)}}));
    diff.invalidate();
    EXPECT_EQ(diff.next(screen)->runs.size(), 25u);
}

// Rows are compared a word at a time from each end, so changes are placed at every column
// (a word's edges among them) and in pairs with a gap; the runs must be those a plain
// cell-by-cell comparison gives.
TEST(FrameDiff, RunsAreTheChangedCellsWhereverTheyFall) {
    for (int first = 1; first <= 80; ++first) {
        for (int gap : {0, 1, 7, 30}) {
            platform::TextScreen screen;
            platform::FrameDiff diff;
            diff.next(screen);
            screen.locate(12, first);
            screen.write("a");
            const int second = first + 1 + gap;
            if (second <= 80) {
                screen.locate(12, second);
                screen.write("b");
            }
            std::vector<CellRun> expected;
            if (second <= 80 && gap == 0) {
                expected.push_back({12, first, cells("ab")});
            } else {
                expected.push_back({12, first, cells("a")});
                if (second <= 80) expected.push_back({12, second, cells("b")});
            }
            EXPECT_EQ(diff.next(screen)->runs, expected) << "columns " << first << " and " << second;
        }
    }
}

}  // namespace
