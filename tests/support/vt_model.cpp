/*
 * Interprets a byte stream as a terminal would and keeps the resulting grid of cells. feed calls
 * step repeatedly; step handles one character, shift byte or escape and returns the index at which
 * to go on. Escapes change the pen, cursor or modes, and print stores a copy of the pen with the
 * character. No partial input is carried between calls, so a sequence split across two feeds is
 * recorded as a fault.
 */
#include "vt_model.h"

#include <algorithm>

namespace testing_support {

VtModel::VtModel(int width, int height, const platform::TerminalCapabilities& capabilities)
    : width_(width),
      height_(height),
      lateWrap_(capabilities.lateWrap),
      backgroundErase_(capabilities.backgroundErase),
      cells_(static_cast<std::size_t>(height), std::vector<ModelCell>(static_cast<std::size_t>(width))) {}

void VtModel::feed(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) i = step(bytes, i);
}

std::size_t VtModel::step(std::string_view b, std::size_t i) {
    auto byte = static_cast<unsigned char>(b[i]);
    if (byte == 0x0e || byte == 0x0f) {
        shifted_ = byte == 0x0e;
        return i + 1;
    }
    if (byte == 0x1b) return escape(b, i + 1);
    if (byte < 0x20) {
        faults_.push_back("control byte " + std::to_string(byte));
        return i + 1;
    }
    char32_t c = byte;
    std::size_t length = 1;
    if (byte >= 0xE0)
        c = byte & 0x0F, length = 3;
    else if (byte >= 0xC0)
        c = byte & 0x1F, length = 2;
    if (i + length > b.size()) {
        faults_.push_back("a character cut short");
        return b.size();
    }
    // Each following byte adds its low six bits: E2 94 80 starts as 2, becomes 0x94 and ends as
    // 0x2500.
    for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(b[i + k]) & 0x3F);
    print(c);
    return i + length;
}

std::size_t VtModel::escape(std::string_view b, std::size_t i) {
    if (i < b.size() && b[i] == '(' && i + 1 < b.size()) {
        g0LineDrawing_ = b[i + 1] == '0';
        return i + 2;
    }
    if (i < b.size() && b[i] == '[') return controlSequence(b, i + 1);
    // When ESC is the last byte, i equals the size; substr then gives an empty string, and the
    // index returned past the end stops feed.
    faults_.push_back("escape " + std::string(b.substr(i, 1)));
    return i + 1;
}

std::size_t VtModel::controlSequence(std::string_view b, std::size_t i) {
    std::size_t end = i;
    while (end < b.size() && !(b[end] >= '@' && b[end] <= '~')) ++end;
    if (end == b.size()) {
        faults_.push_back("a control sequence cut short");
        return end;
    }
    const std::string params(b.substr(i, end - i));
    const char final = b[end];
    std::vector<int> numbers;
    // Running while from <= size yields a number even for empty parameters, so numbers[0] exists:
    // "" gives 0, and "1;" gives 1 and 0.
    for (std::size_t from = !params.empty() && params[0] == '?' ? 1 : 0; from <= params.size();) {
        std::size_t semi = std::min(params.find(';', from), params.size());
        const std::string number = params.substr(from, semi - from);
        // Four digits at most, so stoi cannot overflow.
        if (number.size() > 4 || number.find_first_not_of("0123456789") != std::string::npos) {
            faults_.push_back("parameter " + number);
            return end + 1;
        }
        numbers.push_back(number.empty() ? 0 : std::stoi(number));
        from = semi + 1;
    }
    if (final == 'H') {
        // Positions count from 1, and 0 or a missing number means 1: "5;10" becomes row 4, column
        // 9.
        row_ = std::max(numbers[0], 1) - 1;
        column_ = numbers.size() > 1 ? std::max(numbers[1], 1) - 1 : 0;
        // A move cancels a wrap still waiting from the last column.
        pending_ = false;
        if (row_ >= height_ || column_ >= width_) {
            faults_.push_back("a move off the terminal to " + params);
            // Clamped so that the next print still indexes inside cells_.
            row_ = std::min(row_, height_ - 1);
            column_ = std::min(column_, width_ - 1);
        }
    } else if (final == 'J') {
        // Cleared cells take the pen's background only if the terminal erases with it; the cursor
        // stays where it is.
        ModelCell cleared{' ', false, -1, backgroundErase_ ? pen_.background : -1};
        for (auto& line : cells_) std::fill(line.begin(), line.end(), cleared);
    } else if (final == 'm') {
        // Numbers apply in order, so a leading 0 resets the pen before the rest set it. A bare "m"
        // arrives as 0.
        for (int n : numbers) sgr(n);
    } else if ((final == 'l' || final == 'h') && params == "?7") {
        autoMargins_ = final == 'h';
    } else {
        faults_.push_back("sequence " + params + final);
    }
    return end + 1;
}

void VtModel::sgr(int n) {
    if (n == 0)
        pen_ = ModelCell{};
    else if (n == 1)
        pen_.bold = true;
    else if (n == 2)
        pen_.dim = true;
    else if (n == 5)
        pen_.blink = true;
    else if (n == 7)
        pen_.reverse = true;
    else if (n >= 30 && n <= 37)
        pen_.foreground = n - 30;
    else if (n >= 90 && n <= 97)
        pen_.foreground = n - 90 + 8;
    else if (n >= 40 && n <= 47)
        pen_.background = n - 40;
    else
        faults_.push_back("SGR " + std::to_string(n));
}

void VtModel::print(char32_t c) {
    // A late wrap happens only when another character follows, so filling the bottom right cell
    // does not scroll by itself.
    if (pending_) newLine();
    ModelCell cell = pen_;
    cell.lineDrawing = shifted_ || g0LineDrawing_;
    cell.character = c;
    cells_[static_cast<std::size_t>(row_)][static_cast<std::size_t>(column_)] = cell;
    // With auto margins off, the cursor stays in the last column and later characters overwrite
    // that cell.
    if (column_ < width_ - 1)
        ++column_;
    else if (autoMargins_ && lateWrap_)
        pending_ = true;
    else if (autoMargins_)
        newLine();
}

// At the bottom the rows are not moved up: scrolled_ is set for good, and printing goes on in the
// last row.
void VtModel::newLine() {
    pending_ = false;
    column_ = 0;
    if (++row_ == height_) {
        scrolled_ = true;
        row_ = height_ - 1;
    }
}

}  // namespace testing_support
