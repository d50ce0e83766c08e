// The PC text screen as the program sees it: 25 x 80 cells of CP437 codes with colours,
// a current colour, a cursor and the number of the display page shown.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace platform {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;

// One character cell. `foreground` is 0 to 31 (16 and up blink); `background` is what the
// cell shows, 0 to 7. Both share a byte, as the PC's attribute byte does: every waiting menu
// holds two screens of these.
struct Cell {
    std::uint8_t code = ' ';
    std::uint8_t foreground : 5 = 7;
    std::uint8_t background : 3 = 0;
    bool operator==(const Cell&) const = default;
};
static_assert(sizeof(Cell) == 2);

struct Cursor {
    int row = 1;     // 1 to 25
    int column = 1;  // 1 to 81 (one past the last written cell)
    bool visible = false;
    int firstScanLine = 6;
    int lastScanLine = 7;
    bool operator==(const Cursor&) const = default;
};

using CellGrid = std::array<std::array<Cell, kColumns>, kRows>;

// Page 0 of the display, which every write goes to, whichever page is displayed.
class TextScreen {
public:
    // Clears every cell to blanks in the current colour.
    void clear();
    // Sets foreground (0 to 31) and background (0 to 15, shown modulo 8).
    void setColor(int foreground, int background);
    // Sets the foreground alone, keeping the current background.
    void setForeground(int foreground);
    // Places the cursor at row 1 to 25, column 1 to 80; visibility and shape are kept.
    void locate(int row, int column);
    void setCursorVisible(bool visible);
    void setCursorShape(int firstScanLine, int lastScanLine);
    // Writes CP437 codes from the cursor on; cells past column 80 are dropped, never scrolled.
    void write(std::string_view codes);
    // Selects the displayed page: 0, or 1 to hold output back while a screen is built.
    void showPage(int page);

    int foreground() const { return foreground_; }
    int background() const { return background_; }
    int displayedPage() const { return displayedPage_; }
    const Cursor& cursor() const { return cursor_; }
    const CellGrid& cells() const { return cells_; }
    // The rows written since the last call (bit 0 for row 1), which are then counted as taken:
    // the frame diff reads only those, so a key touches one row of cells, not the screen's.
    std::uint32_t takeWrittenRows() { return std::exchange(writtenRows_, 0); }
    // The cell at row 1 to 25, column 1 to 80.
    const Cell& at(int row, int column) const { return cells_[row - 1][column - 1]; }

private:
    CellGrid cells_{};
    std::uint32_t writtenRows_ = (1u << kRows) - 1;
    int foreground_ = 7;
    int background_ = 0;
    int displayedPage_ = 0;
    Cursor cursor_{};
};

}  // namespace platform
