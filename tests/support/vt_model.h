// A model terminal for the frame encoder's tests and fuzz target: cursor addressing, SGR 0,
// 1, 2, 5, 7 and the 16 foreground and 8 background colours, ESC ( 0 / ESC ( B and SO / SI,
// UTF-8, auto margins with or without the late wrap, clearing. It knows nothing of the
// encoder: what the bytes make it show is what a terminal would show. Bytes it does not
// know, or a move off the terminal, are recorded as faults instead of being acted on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/frame_encoder.h"

namespace testing_support {

struct ModelCell {
    char32_t character = ' ';
    bool lineDrawing = false;
    int foreground = -1, background = -1;  // ANSI, -1 the default
    bool bold = false, dim = false, blink = false, reverse = false;
};

class VtModel {
public:
    VtModel(int width, int height, const platform::TerminalCapabilities& capabilities);

    void feed(std::string_view bytes);
    const ModelCell& at(int row, int column) const { return cells_[row][column]; }
    int row() const { return row_; }
    int column() const { return column_; }
    bool scrolled() const { return scrolled_; }
    // What the bytes held that no terminal of these capabilities would take, in order.
    const std::vector<std::string>& faults() const { return faults_; }

private:
    std::size_t step(std::string_view b, std::size_t i);
    std::size_t escape(std::string_view b, std::size_t i);
    std::size_t controlSequence(std::string_view b, std::size_t i);
    void sgr(int n);
    void print(char32_t c);
    void newLine();

    int width_, height_;
    bool lateWrap_, backgroundErase_;
    std::vector<std::vector<ModelCell>> cells_;
    int row_ = 0, column_ = 0;
    bool pending_ = false, autoMargins_ = true, shifted_ = false, g0LineDrawing_ = false, scrolled_ = false;
    ModelCell pen_;
    std::vector<std::string> faults_;
};

// The PC colour of an ANSI one: red and blue change places.
inline int pcColor(int ansi) { return (ansi & 0b1010) | ((ansi & 1) << 2) | ((ansi >> 2) & 1); }

}  // namespace testing_support
