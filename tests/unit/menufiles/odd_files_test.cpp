// What stands in a data file's place need not be a file: a FIFO, a terminal, a device, a
// directory, or a file far larger than any menu. None of them hangs the program, is read
// without end, or is replaced by a save.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>

#include "menufiles/data_file.h"
#include "menufiles/file_save.h"
#include "menufiles/main_menu_file.h"
#include "support.h"

namespace {

using namespace testing_support;

const std::string kNotRegular(menufiles::kNotRegularFile);
const std::string kTooLarge = std::strerror(EFBIG);

void sized(const std::string& name, off_t size) {
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
}

// The file type and inode of `name`, following links: what a save must leave as it was.
std::pair<mode_t, ino_t> identity(const std::string& name) {
    struct stat status {};
    ::stat(name.c_str(), &status);
    return {status.st_mode & S_IFMT, status.st_ino};
}

// A device node of our own (a copy of /dev/null or /dev/zero), so that a save that wrongly
// replaced it would harm nothing of the system's. Needs root; false when it cannot be made.
bool deviceNode(const std::string& name, unsigned minor) {
    return ::mknod(name.c_str(), S_IFCHR | 0666, makedev(1, minor)) == 0;
}

struct OddFile {
    const char* what;
    std::function<void()> make;  // makes "main" in the current directory
    std::string failure;         // what reading it says
};

// A FIFO with no writer would block an ordinary open for ever; a terminal or /dev/zero would
// be read without end; a sparse 2 GiB file would take seconds and gigabytes.
const OddFile kOddFiles[] = {
    {"a FIFO", [] { ::mkfifo("main", 0644); }, kNotRegular},
    {"a link to a FIFO", [] { ::mkfifo("fifo", 0644), ::symlink("fifo", "main"); }, kNotRegular},
    {"a link to /dev/zero", [] { ::symlink("/dev/zero", "main"); }, kNotRegular},
    {"a link to /dev/tty", [] { ::symlink("/dev/tty", "main"); }, kNotRegular},
    {"a directory, which holds nothing to lose: the save reports it", [] { ::mkdir("main", 0755); }, ""},
    {"a sparse 2 GiB file", [] { sized("main", off_t{2} << 30); }, kTooLarge},
    {"one byte over 1 MiB", [] { sized("main", menufiles::kLargestDataFile + 1); }, kTooLarge},
    {"exactly 1 MiB", [] { sized("main", menufiles::kLargestDataFile); }, ""},
};

TEST(OddFiles, OnlyARegularFileOfAtMostOneMebibyteIsRead) {
    for (const OddFile& odd : kOddFiles) {
        SCOPED_TRACE(odd.what);
        TempDirectory directory;
        odd.make();
        platform::FileSystem files;
        EXPECT_EQ(menufiles::openForReading(files, "main").failure(), odd.failure);
        EXPECT_EQ(menufiles::openForReadingCreatingIfMissing(files, "main").failure(), odd.failure);
    }
}

// The editor opens with the values empty, and its save says why the file is kept.
TEST(OddFiles, TheEditorOpensEmptyAndItsSaveKeepsTheFile) {
    for (const OddFile& odd : kOddFiles) {
        if (odd.failure.empty()) continue;
        SCOPED_TRACE(odd.what);
        TempDirectory directory;
        odd.make();
        const auto before = identity("main");
        platform::FileSystem files;
        menufiles::Loaded<menufiles::MainMenuEdit> menu = menufiles::loadMainMenu(files, true);
        EXPECT_EQ(menu->menu.title.text, "");
        menu->menu.title.text = "Typed";
        const menufiles::SaveResult result = menufiles::saveMainMenu(files, menu);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.reason, "read: " + odd.failure);
        EXPECT_EQ(identity("main"), before);
    }
}

// Whatever the file's kind, a save replaces only a regular file; a file it never read
// (menu.bat, or one that became a FIFO since) is kept with the reason.
TEST(OddFiles, ASaveReplacesOnlyARegularFile) {
    struct Case {
        const char* what;
        std::function<bool()> make;  // makes "menu.bat"; false when it cannot here
    };
    const Case cases[] = {
        {"a FIFO", [] { return ::mkfifo("menu.bat", 0644) == 0; }},
        {"a directory", [] { return ::mkdir("menu.bat", 0755) == 0; }},
        {"a device node", [] { return deviceNode("menu.bat", 3); }},
        {"a link to a device node", [] { return deviceNode("zero", 5) && ::symlink("zero", "menu.bat") == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory directory;
        if (!c.make()) {
            // Only root makes device nodes.
            EXPECT_NE(::geteuid(), 0u) << "cannot make " << c.what;
            continue;
        }
        const auto before = identity("menu.bat");
        const auto names = directory.names();
        platform::FileSystem files;
        const menufiles::SaveResult result = menufiles::saveFile(files, "menu.bat", "echo off\r\n");
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.reason, kNotRegular);
        EXPECT_EQ(identity("menu.bat"), before);
        EXPECT_EQ(directory.names(), names) << "a temporary file was left";
    }
}

TEST(OddFiles, ADanglingLinkIsNotFollowedWhenAnEditorOpens) {
    TempDirectory directory;
    ::mkdir("store", 0755);
    ::symlink("store/main", "main");
    platform::FileSystem files;
    const menufiles::Loaded<menufiles::MainMenuEdit> menu = menufiles::loadMainMenu(files, true);
    EXPECT_FALSE(directory.exists("store/main")) << "opening the editor created the link's target";
    EXPECT_EQ(menu.unreadable, "");
    // A missing file is still created empty, as before.
    ::unlink("main");
    menufiles::loadMainMenu(files, true);
    EXPECT_EQ(directory.read("main"), "");
}

}  // namespace
