#include "platform/frame_diff.h"

#include <algorithm>

namespace platform {

std::optional<Frame> FrameDiff::next(const TextScreen& screen) {
    if (screen.displayedPage() != 0) return std::nullopt;
    Frame frame{{}, screen.cursor()};
    const CellGrid& cells = screen.cells();
    for (int row = 0; row < kRows; ++row) {
        if (valid_ && cells[row] == sent_[row]) continue;
        for (int column = 0; column < kColumns; ++column) {
            if (valid_ && cells[row][column] == sent_[row][column]) continue;
            bool extends = !frame.runs.empty() && frame.runs.back().row == row + 1 &&
                           frame.runs.back().column + static_cast<int>(frame.runs.back().cells.size()) == column + 1;
            if (!extends) frame.runs.push_back({row + 1, column + 1, {}});
            frame.runs.back().cells.push_back(cells[row][column]);
        }
    }
    for (const CellRun& run : frame.runs) {
        std::copy(run.cells.begin(), run.cells.end(), sent_[run.row - 1].begin() + (run.column - 1));
    }
    valid_ = true;
    return frame;
}

}  // namespace platform
