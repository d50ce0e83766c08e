/*
 * Keeps a grid of coloured character cells and a cursor; clear and write fill cells with the
 * current colours and set one bit per touched row in writtenRows_.
 */
#include "platform/text_screen.h"

#include <algorithm>

namespace platform {

void TextScreen::clear() {
    Cell blank{' ', static_cast<std::uint8_t>(foreground_), static_cast<std::uint8_t>(background_ % 8)};
    for (auto& row : cells_) row.fill(blank);
    writtenRows_ = (1u << kRows) - 1;
}

// Masking wraps out-of-range values: foreground 33 becomes 1. Cells later take the background
// modulo 8, so 12 is stored as 4.
void TextScreen::setColor(int foreground, int background) {
    foreground_ = foreground & 31;
    background_ = background & 15;
}

void TextScreen::setForeground(int foreground) { foreground_ = foreground & 31; }

void TextScreen::locate(int row, int column) {
    cursor_.row = std::clamp(row, 1, kRows);
    cursor_.column = std::clamp(column, 1, kColumns);
}

void TextScreen::setCursorVisible(bool visible) { cursor_.visible = visible; }

void TextScreen::setCursorShape(int firstScanLine, int lastScanLine) {
    cursor_.firstScanLine = firstScanLine;
    cursor_.lastScanLine = lastScanLine;
}

void TextScreen::write(std::string_view codes) {
    auto& row = cells_[cursor_.row - 1];
    writtenRows_ |= 1u << (cursor_.row - 1);
    for (char c : codes) {
        // After the last column the cursor rests at kColumns + 1; further codes are dropped, not
        // wrapped, until locate moves it back.
        if (cursor_.column > kColumns) break;
        row[cursor_.column - 1] = Cell{static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(foreground_),
                                       static_cast<std::uint8_t>(background_ % 8)};
        ++cursor_.column;
    }
}

void TextScreen::showPage(int page) { displayedPage_ = page == 1 ? 1 : 0; }

}  // namespace platform
