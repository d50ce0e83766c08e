#include "platform/frame_diff.h"

#include <bit>
#include <cstring>
#include <type_traits>

namespace platform {

namespace {

// Cells compare as bytes: a written row that did not change is passed over with one memcmp,
// and one that did is compared eight bytes at a time from each end, so a key's change in
// the middle of a row costs a few compares, not one for every cell.
static_assert(std::has_unique_object_representations_v<Cell>);

using Row = std::array<Cell, kColumns>;
constexpr int kWord = sizeof(std::uint64_t);
constexpr int kRowBytes = sizeof(Row);
constexpr int kCellBytes = sizeof(Cell);

bool sameWord(const Row& a, const Row& b, int at) {
    std::uint64_t u, v;
    std::memcpy(&u, reinterpret_cast<const unsigned char*>(a.data()) + at, kWord);
    std::memcpy(&v, reinterpret_cast<const unsigned char*>(b.data()) + at, kWord);
    return u == v;
}

// The first column where the rows differ, or kColumns.
int firstChange(const Row& a, const Row& b) {
    int at = 0;
    while (at + kWord <= kRowBytes && sameWord(a, b, at)) at += kWord;
    for (int column = at / kCellBytes; column < kColumns; ++column)
        if (!(a[column] == b[column])) return column;
    return kColumns;
}

// One past the last column where the rows differ; 0 when they are alike.
int lastChange(const Row& a, const Row& b) {
    int at = kRowBytes;  // the bytes from here on are alike
    while (at >= kWord && sameWord(a, b, at - kWord)) at -= kWord;
    int end = (at + kCellBytes - 1) / kCellBytes;
    while (end > 0 && a[end - 1] == b[end - 1]) --end;
    return end;
}

}  // namespace

std::optional<Frame> FrameDiff::next(TextScreen& screen) {
    if (screen.displayedPage() != 0) return std::nullopt;
    Frame frame{{}, screen.cursor()};
    const CellGrid& cells = screen.cells();
    // A row not written since the last frame is not read at all: only the written rows'
    // bits are visited.
    const std::uint32_t written = screen.takeWrittenRows();
    for (std::uint32_t rows = valid_ ? written : (1u << kRows) - 1; rows != 0; rows &= rows - 1) {
        const int row = std::countr_zero(rows);
        const auto& now = cells[row];
        auto& sent = sent_[row];
        if (valid_ && std::memcmp(&now, &sent, sizeof now) == 0) continue;
        int column = valid_ ? firstChange(now, sent) : 0;
        const int last = valid_ ? lastChange(now, sent) : kColumns;
        auto unchanged = [&](int at) { return valid_ && now[at] == sent[at]; };
        while (column < last) {
            int end = column + 1;
            while (end < last && !unchanged(end)) ++end;
            frame.runs.push_back({row + 1, column + 1, std::vector<Cell>(now.begin() + column, now.begin() + end)});
            column = end;
            while (column < last && unchanged(column)) ++column;
        }
        sent = now;
    }
    valid_ = true;
    return frame;
}

}  // namespace platform
