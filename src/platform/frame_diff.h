// What to send to a terminal to bring it from the last frame sent to page 0 as it is now.
#pragma once

#include <optional>
#include <vector>

#include "platform/text_screen.h"

namespace platform {

// A run of changed cells on one row, from `column` (1 to 80) on.
struct CellRun {
    int row;
    int column;
    std::vector<Cell> cells;
    bool operator==(const CellRun&) const = default;
};

struct Frame {
    std::vector<CellRun> runs;
    Cursor cursor;
};

class FrameDiff {
public:
    // The changes to send, which then count as sent; nothing while page 1 is displayed,
    // since output is held back until the screen is finished. Takes the screen's written
    // rows, so one diff serves one screen.
    std::optional<Frame> next(TextScreen& screen);
    // Forgets what the terminal shows (it was cleared, resized or used by another program):
    // the next frame holds every cell.
    void invalidate() { valid_ = false; }

private:
    CellGrid sent_{};
    bool valid_ = false;
};

}  // namespace platform
