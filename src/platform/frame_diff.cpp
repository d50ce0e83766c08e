#include "platform/frame_diff.h"

#include <cstring>
#include <type_traits>

namespace platform {

namespace {

// Cells compare as bytes, so a row that did not change (nearly every row, after a key) is
// passed over with one memcmp.
static_assert(std::has_unique_object_representations_v<Cell>);

bool sameRow(const std::array<Cell, kColumns>& a, const std::array<Cell, kColumns>& b) {
    return std::memcmp(a.data(), b.data(), sizeof a) == 0;
}

}  // namespace

std::optional<Frame> FrameDiff::next(TextScreen& screen) {
    if (screen.displayedPage() != 0) return std::nullopt;
    Frame frame{{}, screen.cursor()};
    const CellGrid& cells = screen.cells();
    const std::uint32_t written = screen.takeWrittenRows();
    for (int row = 0; row < kRows; ++row) {
        const auto& now = cells[row];
        auto& sent = sent_[row];
        // A row not written since the last frame is not read at all.
        if (valid_ && ((written >> row & 1) == 0 || sameRow(now, sent))) continue;
        auto unchanged = [&](int column) { return valid_ && now[column] == sent[column]; };
        for (int column = 0; column < kColumns;) {
            if (unchanged(column)) {
                ++column;
                continue;
            }
            int end = column + 1;
            while (end < kColumns && !unchanged(end)) ++end;
            frame.runs.push_back({row + 1, column + 1, std::vector<Cell>(now.begin() + column, now.begin() + end)});
            column = end;
        }
        sent = now;
    }
    valid_ = true;
    return frame;
}

}  // namespace platform
