// Flushing a changed screen: what FrameDiff::next costs to find the runs of cells that
// changed since the last frame, and FrameEncoder::encode to make the terminal's bytes of
// them, for a keystroke's echo, a whole new screen, no change and a redraw after a resize.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/frame_diff.h"
#include "platform/frame_encoder.h"
#include "platform/text_screen.h"
#include "platform/xterm_terminal.h"

namespace {

using testing_support::utf8;

// The capabilities of xterm-256color as terminfo gives them, in a UTF-8 locale.
platform::FrameEncoder xtermEncoder() {
    const platform::TerminalCapabilities c = testing_support::xtermCapabilities();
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
