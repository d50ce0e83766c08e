// readValue over large hand-edited files. The time per byte must stay flat as the file grows
// (linear cost), and the heap needed beyond the file's own bytes must stay that of the value
// being read.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "allocation_counter.h"
#include "hand_edited_files.h"
#include "menufiles/data_file.h"
#include "platform/file_system.h"
#include "temporary_directory.h"

namespace {

using handedited::Form;

constexpr std::int64_t kMiB = 1 << 20;

// Reads every value; returns how many there were.
std::size_t readEveryValue(menufiles::ValueReader& reader) {
    std::string value;
    std::size_t values = 0;
    while (reader.readValue(value)) ++values;
    benchmark::DoNotOptimize(value);
    return values;
}

void reportSize(benchmark::State& state, std::size_t bytes, std::size_t values, std::size_t heap) {
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
    state.SetComplexityN(static_cast<std::int64_t>(bytes));
    state.counters["values"] = static_cast<double>(values);
    state.counters["heap_beyond_file"] = static_cast<double>(heap);
}

// The values of a file already in memory, as the editors read them after the load.
void readValues(benchmark::State& state, Form form) {
    const std::string bytes = handedited::make(form, static_cast<std::size_t>(state.range(0)));
    std::size_t values = 0, heap = 0;
    for (auto _ : state) {
        state.PauseTiming();
        menufiles::ValueReader reader{bytes};
        allocation::resetPeak();
        const std::size_t held = allocation::inUse();
        state.ResumeTiming();
        values = readEveryValue(reader);
        state.PauseTiming();
        heap = allocation::peak() - held;
        state.ResumeTiming();
    }
    reportSize(state, bytes.size(), values, heap);
}

void writeFile(const std::string& path, const std::string& bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        throw std::runtime_error("cannot write " + path);
    }
    ::close(fd);
}

// The whole load: open, read the file into memory, read every value. The heap figure here
// is everything the load needed at its peak, the file's bytes included.
void loadFile(benchmark::State& state, Form form) {
    const std::string bytes = handedited::make(form, static_cast<std::size_t>(state.range(0)));
    TemporaryDirectory directory;
    const std::string path = directory.file("menu-A");
    writeFile(path, bytes);
    platform::FileSystem files;
    std::size_t values = 0, heap = 0;
    for (auto _ : state) {
        allocation::resetPeak();
        const std::size_t before = allocation::inUse();
        menufiles::ValueReader reader = menufiles::openForReadingCreatingIfMissing(files, path);
        values = readEveryValue(reader);
        heap = allocation::peak() - before;
    }
    reportSize(state, bytes.size(), values, heap);
}

void sizes(benchmark::internal::Benchmark* benchmark) {
    for (std::int64_t size : {kMiB, 2 * kMiB, 5 * kMiB, 10 * kMiB}) benchmark->Arg(size);
    benchmark->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK_CAPTURE(readValues, quoted, Form::quoted)->Apply(sizes);
BENCHMARK_CAPTURE(readValues, unquoted, Form::unquoted)->Apply(sizes);
BENCHMARK_CAPTURE(readValues, line_feed_only, Form::lineFeedOnly)->Apply(sizes);
BENCHMARK_CAPTURE(loadFile, quoted, Form::quoted)->Apply(sizes);
BENCHMARK_CAPTURE(loadFile, unquoted, Form::unquoted)->Apply(sizes);
