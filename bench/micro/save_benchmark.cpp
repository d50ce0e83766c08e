// A full save: the values built into the file's bytes and the file replaced in one step. The
// disk's own cost (two fsyncs) is shown apart from ours by a file system whose fsync does
// nothing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "hand_edited_files.h"
#include "menufiles/data_file.h"
#include "menufiles/file_save.h"
#include "platform/file_system.h"
#include "temporary_directory.h"

namespace {

constexpr std::int64_t kMiB = 1 << 20;

class FileSystemWithoutSync : public platform::FileSystem {
public:
    int fsync(int) override { return 0; }
};

// The main menu file: 54 values, as the main menu editor writes on Escape.
std::string mainMenuBytes() {
    menufiles::ValueWriter writer;
    writer.writeValue("M y   M e n u   ");
    for (char letter = 'A'; letter <= 'Z'; ++letter) writer.writeValue(std::string("Programs of ") + letter);
    writer.writeValue("");
    for (char letter = 'A'; letter <= 'Z'; ++letter) writer.writeValue(letter % 3 ? "" : "PW" + std::string(1, letter));
    return writer.bytes();
}

void save(benchmark::State& state, platform::FileSystem& files, const std::string& bytes) {
    TemporaryDirectory directory;
    const std::string path = directory.file("main");
    for (auto _ : state) {
        menufiles::SaveResult result = menufiles::saveFile(files, path, bytes);
        if (!result.ok) state.SkipWithError(result.reason.c_str());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
    state.SetComplexityN(static_cast<std::int64_t>(bytes.size()));
}

void saveMainMenu(benchmark::State& state) {
    platform::FileSystem files;
    save(state, files, mainMenuBytes());
}

void saveMainMenuWithoutSync(benchmark::State& state) {
    FileSystemWithoutSync files;
    save(state, files, mainMenuBytes());
}

void buildMainMenu(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(mainMenuBytes());
}

void saveLargeWithoutSync(benchmark::State& state) {
    FileSystemWithoutSync files;
    save(state, files, handedited::make(handedited::Form::quoted, static_cast<std::size_t>(state.range(0))));
}

}  // namespace

BENCHMARK(buildMainMenu);
BENCHMARK(saveMainMenu)->Unit(benchmark::kMicrosecond);
BENCHMARK(saveMainMenuWithoutSync)->Unit(benchmark::kMicrosecond);
BENCHMARK(saveLargeWithoutSync)
    ->Arg(kMiB)
    ->Arg(2 * kMiB)
    ->Arg(5 * kMiB)
    ->Arg(10 * kMiB)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
