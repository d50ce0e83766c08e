// Shared test support: a fresh program on a scripted console in a private directory, and
// screen helpers that compare cells with rows written from the screen's coordinates.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "menumaint/context/maintenance_context.h"
#include "menumaint/context/start_up.h"
#include "platform/file_system.h"
#include "scripted_console.h"

namespace testing_support {

// A temporary directory made the current directory for the life of the object.
class TempDirectory {
public:
    TempDirectory();
    ~TempDirectory();
    const std::string& path() const { return path_; }
    // Writes or reads a file of the directory, byte for byte.
    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;
    std::vector<std::string> names() const;

private:
    std::string path_;
    std::string previous_;
};

// A program on a scripted console in a fresh current directory, after start-up.
struct Fixture {
    explicit Fixture(int videoMode = 3);
    TempDirectory directory;
    platform::ScriptedConsole console;
    platform::FileSystem files;
    menumaint::MaintenanceContext program;
};

// Row `row` (1 to 25) of the screen as CP437 codes, 80 characters.
std::string rowText(const platform::CellGrid& cells, int row);
// The CP437 codes of a run of cells.
std::string textAt(const platform::CellGrid& cells, int row, int column, int length);
// The bytes of a file holding each value as one quoted line.
template <typename Values>
std::string quotedLines(const Values& values) {
    std::string bytes;
    for (const auto& value : values) bytes += '"' + std::string(value) + "\"\r\n";
    return bytes;
}

// Converts UTF-8 box drawing and text used in expected screens to CP437 codes.
std::string cp437(const std::string& utf8);

}  // namespace testing_support
