// Flushing a changed screen: what FrameDiff::next costs to find the runs of cells that
// changed since the last frame, and FrameEncoder::encode to make the terminal's bytes of
// them, for a keystroke's echo, a whole new screen, no change and a redraw after a resize.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/frame_diff.h"
#include "platform/frame_encoder.h"
#include "platform/text_screen.h"

namespace {

std::string csi(const std::string& body) { return "\x1b[" + body; }

std::string utf8(char32_t c) {
    std::string out;
    if (c < 0x80) return std::string(1, static_cast<char>(c));
    if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (c & 0x3F));
    return out;
}

// The capabilities of xterm-256color as terminfo gives them, in a UTF-8 locale.
platform::FrameEncoder xtermEncoder() {
    platform::TerminalCapabilities c;
    c.depth = platform::ColorDepth::kSixteen;
    c.moveTo = [](int row, int column) {
        return csi(std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H");
    };
    for (int n = 0; n < 16; ++n) c.foreground[n] = csi((n < 8 ? "3" : "9") + std::to_string(n % 8) + "m");
    for (int n = 0; n < 8; ++n) c.background[n] = csi("4" + std::to_string(n) + "m");
    c.plain = "\x1b(B\x1b[m";
    c.bold = csi("1m");
    c.dim = csi("2m");
    c.blink = csi("5m");
    c.reverse = csi("7m");
    c.lineDrawingOn = "\x1b(0";
    c.lineDrawingOff = "\x1b(B";
    c.clear = csi("H") + csi("2J");
    c.autoMarginsOff = csi("?7l");
    c.autoMarginsOn = csi("?7h");
    c.autoMargins = c.lateWrap = c.backgroundErase = true;
    return platform::FrameEncoder(c, platform::glyphTable([](char32_t) { return true; }, "", utf8));
}

// A screen with a border and a line of text on every inner row, like the editors' screens.
void drawBusyScreen(platform::TextScreen& screen, char fill) {
    screen.setColor(1, 0);
    screen.clear();
    screen.locate(1, 1);
    screen.write("\xC9" + std::string(78, '\xCD') + "\xBB");
    for (int row = 2; row <= 24; ++row) {
        screen.setColor(1, 0);
        screen.locate(row, 1);
        screen.write("\xBA");
        screen.setColor(7, 0);
        screen.write(" " + std::string(60, fill) + " ");
        screen.locate(row, 80);
        screen.setColor(1, 0);
        screen.write("\xBA");
    }
    screen.locate(25, 1);
    screen.write("\xC8" + std::string(78, '\xCD') + "\xBC");
}

void countRuns(benchmark::State& state, const std::optional<platform::Frame>& frame) {
    std::size_t cells = 0;
    for (const auto& run : frame->runs) cells += run.cells.size();
    state.counters["runs"] = static_cast<double>(frame->runs.size());
    state.counters["cells"] = static_cast<double>(cells);
}

// Diff and encode together, as the terminal does on every present.
void flush(benchmark::State& state, bool keystroke) {
    platform::TextScreen screen;
    platform::FrameDiff diff;
    platform::FrameEncoder encoder = xtermEncoder();
    drawBusyScreen(screen, '_');
    encoder.encode(*diff.next(screen));
    std::string bytes;
    bool odd = false;
    for (auto _ : state) {
        if (keystroke) {
            screen.setColor(14, 8);
            screen.locate(6, 24);
            screen.write(odd ? "a" : "b");
        } else {
            drawBusyScreen(screen, odd ? 'x' : 'y');
        }
        odd = !odd;
        bytes = encoder.encode(*diff.next(screen));
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void diffKeystroke(benchmark::State& state) {
    platform::TextScreen screen;
    platform::FrameDiff diff;
    drawBusyScreen(screen, '_');
    diff.next(screen);
    std::optional<platform::Frame> frame;
    bool odd = false;
    for (auto _ : state) {
        screen.setColor(14, 8);
        screen.locate(6, 24);
        screen.write(odd ? "a" : "b");
        odd = !odd;
        frame = diff.next(screen);
    }
    countRuns(state, frame);
}

void diffWholeScreen(benchmark::State& state) {
    platform::TextScreen screen;
    platform::FrameDiff diff;
    std::optional<platform::Frame> frame;
    bool odd = false;
    for (auto _ : state) {
        drawBusyScreen(screen, odd ? 'x' : 'y');
        odd = !odd;
        frame = diff.next(screen);
    }
    countRuns(state, frame);
}

void diffNothingChanged(benchmark::State& state) {
    platform::TextScreen screen;
    platform::FrameDiff diff;
    drawBusyScreen(screen, '_');
    diff.next(screen);
    std::optional<platform::Frame> frame;
    for (auto _ : state) frame = diff.next(screen);
    countRuns(state, frame);
}

void diffAfterResize(benchmark::State& state) {
    platform::TextScreen screen;
    platform::FrameDiff diff;
    drawBusyScreen(screen, '_');
    std::optional<platform::Frame> frame;
    for (auto _ : state) {
        diff.invalidate();
        frame = diff.next(screen);
    }
    countRuns(state, frame);
}

}  // namespace

BENCHMARK(diffKeystroke);
BENCHMARK(diffWholeScreen);
BENCHMARK(diffNothingChanged);
BENCHMARK(diffAfterResize);
BENCHMARK_CAPTURE(flush, keystroke, true);
BENCHMARK_CAPTURE(flush, whole_screen, false);
