// Flushing a changed screen: what FrameDiff::next costs to find the runs of cells that
// changed since the last frame, for a keystroke's echo, a whole new screen and no change.
// (The bytes ncurses then makes of the runs are measured by terminal_bench.py.)
#include <benchmark/benchmark.h>

#include <string>

#include "platform/frame_diff.h"
#include "platform/text_screen.h"

namespace {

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
