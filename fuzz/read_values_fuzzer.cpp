// Fuzz target: reading values from any bytes a data file may hold, and the loads of the main
// menu file, a sub-menu file and the configuration file from those bytes, held in a file system
// in memory behind the program's own interface. No crash, no hang, no leak. Any value
// without a double quote or a byte 26 (the two bytes a quoted line cannot carry) reads back
// exactly as it was written, CR and LF included; and whatever a file held, the values read
// from it write and read back in their places.
#include <fcntl.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "memory_file_system.h"
#include "menufiles/configuration_file.h"
#include "menufiles/data_file.h"
#include "menufiles/main_menu_file.h"
#include "menufiles/sub_menu_file.h"

namespace {

std::vector<std::string> readAll(menufiles::ValueReader reader) {
    std::vector<std::string> values;
    std::string value;
    while (reader.readValue(value)) values.push_back(std::move(value));
    return values;
}

void check(bool holds) {
    if (!holds) __builtin_trap();
}

// Every read consumes at least one byte, so a file of n bytes holds at most n values.
void readsEveryValue(const std::string& bytes, const std::vector<std::string>& values) {
    check(values.size() <= bytes.size());
    for (const std::string& value : values) check(value.size() <= bytes.size());
}

const char* const kFiles[] = {"main", "menu-A", "mencfig.ctr"};

void writeFile(platform::FileSystem& files, const char* name, const std::string& bytes) {
    files.unlink(name);
    int fd = files.open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    check(fd >= 0);
    check(bytes.empty() || files.write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
    files.close(fd);
}

// Each kind of file loaded from the bytes: the values land where the reading rules put them,
// cut to their widths, and loading leaves the files as they were.
void loadsEachKindOfFile(platform::FileSystem& files, const std::string& bytes,
                         const std::vector<std::string>& values) {
    for (const char* name : kFiles) writeFile(files, name, bytes);
    check(readAll(menufiles::openForReadingCreatingIfMissing(files, "MAIN")) == values);

    const menufiles::MainMenu menu = menufiles::loadMainMenu(files, false)->menu;
    auto valueAt = [&](std::size_t index) { return index < values.size() ? values[index] : std::string(); };
    check(menu.title == menufiles::MainMenuLine{valueAt(0), valueAt(1)});
    for (std::size_t k = 0; k < menu.entries.size(); ++k)
        check(menu.entries[k] == menufiles::MainMenuLine{valueAt(2 * k + 2), valueAt(2 * k + 3)});
    menufiles::loadMainMenu(files, true);

    const menufiles::Loaded<menufiles::SubMenu> subMenu = menufiles::loadSubMenu(files, "A");
    for (const menufiles::SubMenuLine& line : subMenu->lines) {
        check(line.description.size() <= menufiles::kDescriptionWidth);
        check(line.drivePath.size() <= menufiles::kDrivePathWidth);
        check(line.fileName.size() <= menufiles::kFileNameWidth);
        check(!line.description.empty() || (line.drivePath.empty() && line.fileName.empty()));
    }
    menufiles::Configuration configuration;
    menufiles::loadConfiguration(files, configuration);

    for (const char* name : kFiles) {
        struct stat status;
        check(files.lstat(name, status) == 0 && static_cast<size_t>(status.st_size) == bytes.size());
    }
}

// Whatever a hand-edited file held, the values read from it are written back in their
// places: a quote or byte 26 in one cannot shift the others.
void writesBackInPlace(const std::vector<std::string>& values) {
    menufiles::ValueWriter out;
    for (const std::string& value : values) out.writeValue(value);
    const std::vector<std::string> again = readAll(menufiles::ValueReader(out.bytes()));
    check(again.size() == values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        check(again[i].size() == values[i].size());
        for (size_t k = 0; k < values[i].size(); ++k) check(values[i][k] == '"' || again[i][k] == values[i][k]);
    }
}

// The input cut at every double quote and byte 26 gives values that a file can hold.
void roundTrips(const std::string& bytes) {
    std::vector<std::string> values;
    for (std::size_t start = 0;;) {
        std::size_t cut = std::min(bytes.find_first_of(std::string_view("\"\x1a", 2), start), bytes.size());
        values.emplace_back(bytes, start, cut - start);
        if (cut == bytes.size()) break;
        start = cut + 1;
    }
    menufiles::ValueWriter out;
    for (const std::string& value : values) out.writeValue(value);
    check(readAll(menufiles::ValueReader(out.bytes())) == values);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // In memory: the real file system would cost a disk's create, write and unlink per file.
    testing_support::MemoryFileSystem files;
    const std::vector<std::string> values = readAll(menufiles::ValueReader(bytes));
    readsEveryValue(bytes, values);
    loadsEachKindOfFile(files, bytes, values);
    writesBackInPlace(values);
    roundTrips(bytes);
    return 0;
}
