// Drive letters mapped through the drives folder, and the path's parts and the program found
// without case, in a real directory tree.
#include "tarvo/drive_mapping.h"
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <functional>

#include "support.h"
#include "tarvo/program_plan.h"

namespace {

using namespace testing_support;

// The tree, under the test directory:
//   cdrive/Games/doom/        drives/c -> cdrive (a link)
//   cdrive/amb/ cdrive/AMB/   two names that differ in case only
//   cdrive/notes.txt
//   ddrive/                   drives/D (a directory of its own)
//   cdrive/bin/ with the programs of the plan tests
class DriveTree : public ::testing::Test {
protected:
    // Builds the tree before each test of this fixture. mkdir makes one level at a time, so the
    // list names each parent before its children. The ASSERTs stop a test whose tree is
    // incomplete, and the amb/AMB pair needs a file system that tells case apart.
    void SetUp() override {
        for (const char* dir : {"cdrive", "cdrive/Games", "cdrive/Games/doom", "cdrive/amb", "cdrive/AMB", "drives",
                                "drives/D", "cdrive/bin"})
            ASSERT_EQ(::mkdir(path(dir).c_str(), 0755), 0) << dir;
        // One drive is a link under a small letter, the other a plain directory under a capital,
        // so a drive letter has to be matched without case in both directions.
        ASSERT_EQ(::symlink(path("cdrive").c_str(), path("drives/c").c_str()), 0);
        f.directory.write("cdrive/notes.txt", "notes");
        program("cdrive/bin/nano", "#!/bin/sh\n", 0755);
        program("cdrive/bin/twin", "#!/bin/sh\n", 0755);
        program("cdrive/bin/TWIN", "#!/bin/sh\n", 0755);
        program("cdrive/bin/plain", "text\n", 0644);
        // The length is given because the bytes end in a NUL, which a plain C string would drop.
        // The mode has no execute bit: a DOS program is expected to be recognised without one.
        program("cdrive/bin/game.exe", std::string("MZ\x90\x00", 4), 0644);
        // No MZ at the start here, yet the tests expect a DOS program, so the name has to decide.
        program("cdrive/bin/RUN.BAT", "echo off\r\n", 0644);
        program("tools/dosbox", "#!/bin/sh\n", 0755);
        // The tests expect the link's own path and name in the plan, not those of its target.
        ASSERT_EQ(::symlink("/bin/true", path("cdrive/bin/linked").c_str()), 0);
        // Opening a FIFO to read waits for a writer, so a lookup that opened this one in the
        // ordinary way would hang the test. The expected answer is a refusal.
        ASSERT_EQ(::mkfifo(path("cdrive/bin/fifo").c_str(), 0644), 0);
    }

    std::string path(const std::string& relative) const { return f.directory.path() + "/" + relative; }

    // Writes one file with the given mode. The parent is made first and the result ignored, since
    // it mostly exists already; tools is made here. One missing level is all it can add, and
    // `relative` must hold a slash, or the file's own name would become a directory. chmod comes
    // after the write and, unlike a mode given at creation, is not cut by the umask.
    void program(const std::string& relative, const std::string& bytes, mode_t mode) {
        ::mkdir(path(relative.substr(0, relative.rfind('/'))).c_str(), 0755);
        f.directory.write(relative, bytes);
        ::chmod(path(relative).c_str(), mode);
    }

    // gtest builds a new fixture object for each test, and SetUp counts on the directory being
    // empty.
    Fixture f;
};

// Found directories are expected by way of drives/c, so the link stays in the path and is not
// resolved to cdrive. Each part takes the spelling on disk: GAMES\DOOM gives Games/doom. An exact
// name wins over one in another case, so C:\amb is found while C:\Amb, which fits both amb and
// AMB, is refused. Doubled and trailing backslashes count for nothing.
TEST_F(DriveTree, ADrivePathFindsItsDirectoryWithoutCase) {
    struct Case {
        std::string drivePath;
        std::string directory;  // under the test directory; empty when refused
        std::string message;
    };
    const Case cases[] = {
        {"C:\\GAMES\\DOOM", "drives/c/Games/doom", ""},
        {"c:\\games\\Doom", "drives/c/Games/doom", ""},
        {"C:\\\\Games\\", "drives/c/Games", ""},
        {"C:", "drives/c", ""},
        {"d:\\", "drives/D", ""},
        {"C:\\amb", "drives/c/amb", ""},  // the exact name first
        {"C:\\Amb", "", "Amb matches more than one name in C:\\"},
        {"C:\\Games\\..\\amb", "", "\"..\" is not allowed in a path"},
        {"C:\\.\\Games", "", "\".\" is not allowed in a path"},
        {"C:\\Games/doom", "", "\"Games/doom\": a directory's name cannot hold /"},
        {"C:\\Missing", "", "No directory Missing in C:\\"},
        {"C:\\Games\\Missing", "", "No directory Missing in C:\\Games"},
        {"C:\\NOTES.TXT", "", "C:\\NOTES.TXT is no directory"},
        {"E:\\X", "", "Drive E: is not set up: make drives/e a directory or a link to one"},
        {"GAMES", "", "\"GAMES\" does not start with a drive letter and a colon"},
        {"1:\\", "", "\"1:\\\" does not start with a drive letter and a colon"},
    };
    for (const auto& c : cases) {
        const tarvo::DirectoryFound found = tarvo::resolveDirectory(f.files, f.directory.path(), c.drivePath);
        // A refused case expects an empty directory; path("") would give the test directory with a
        // slash instead.
        EXPECT_EQ(found.directory, c.directory.empty() ? "" : path(c.directory)) << c.drivePath;
        EXPECT_EQ(found.message, c.message) << c.drivePath;
    }
    // An empty drive path is no error: it stands for the base directory itself.
    EXPECT_EQ(tarvo::resolveDirectory(f.files, f.directory.path(), "").directory, f.directory.path());
}

// Relies on the machine's own /tmp, found from TMP by the same match without case.
TEST(DriveMapping, WithoutAMappingDriveCIsTheRoot) {
    Fixture f;
    EXPECT_EQ(tarvo::resolveDirectory(f.files, f.directory.path(), "C:\\TMP").directory, "/tmp");
    EXPECT_EQ(tarvo::resolveDirectory(f.files, f.directory.path(), "C:\\").directory, "/");
}

// C: is the root only where nothing is there to map it: a drives folder that is there but
// cannot be used refuses every drive, C: included, and says why.
TEST(DriveMapping, ADrivesFolderThatCannotBeUsedRefusesTheDriveInsteadOfTheRoot) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;  // given the drives folder's path
        std::string cDrive;                            // "/" or the message for C:\\TMP
    };
    const Case cases[] = {
        {"no drives folder", [](const std::string&) {}, "/"},
        {"an empty drives folder", [](const std::string& d) { ::mkdir(d.c_str(), 0755); }, "/"},
        {"a dangling link", [](const std::string& d) { ::symlink("/nonexistent/drives", d.c_str()); },
         "Drive C: cannot be used: drives is a dangling link"},
        {"a regular file", [](const std::string& d) { ::close(::open(d.c_str(), O_WRONLY | O_CREAT, 0644)); },
         "Drive C: cannot be used: drives is not a directory"},
        {"a dangling drives/c",
         [](const std::string& d) {
             ::mkdir(d.c_str(), 0755);
             ::symlink("/nonexistent/c", (d + "/c").c_str());
         },
         "Drive C: is no directory"},
    };
    for (const auto& c : cases) {
        // A new directory for each case, as the cases put different things under the one name
        // "drives".
        Fixture f;
        const std::string drives = f.directory.path() + "/drives";
        c.make(drives);
        const tarvo::DirectoryFound found = tarvo::resolveDirectory(f.files, f.directory.path(), "C:\\TMP");
        // "/" only marks the cases that fall back to the root; what is compared is /tmp, the
        // directory found for C:\TMP.
        if (c.cDrive == "/") {
            EXPECT_EQ(found.directory, "/tmp") << c.name;
            continue;
        }
        EXPECT_EQ(found.directory, "") << c.name;
        EXPECT_EQ(found.message, c.cDrive) << c.name;
        // A broken drives folder refuses D: in the same words as C:. "Drive C:" is 8 characters,
        // so substr(8) leaves " cannot be used: drives is not a directory" to follow "Drive D:". A
        // dangling drives/c harms C: alone, so D: is then merely not set up.
        EXPECT_EQ(tarvo::resolveDirectory(f.files, f.directory.path(), "D:\\").message,
                  c.cDrive == "Drive C: is no directory"
                      ? "Drive D: is not set up: make drives/d a directory or a link to one"
                      : "Drive D:" + c.cDrive.substr(8))
            << c.name;
    }
}

// A name typed in the maintenance program is stored as CP437 ("prög" as "pr\x94g"); on disk,
// under a UTF-8 locale, it is UTF-8. Both spellings are found, the path's parts as well as
// the program; in the C locale only the stored bytes are.
TEST(DriveMapping, ANonAsciiNameIsFoundAsTheLocaleSpellsIt) {
    Fixture f;
    const std::string c = f.directory.path() + "/drives/c";
    for (const std::string dir : {"/drives", "/drives/c", "/drives/c/Bücher"})
        ::mkdir((f.directory.path() + dir).c_str(), 0755);
    f.directory.write("drives/c/Bücher/prög", "#!/bin/sh\n");
    // This name holds the stored byte itself, which is not valid UTF-8, so it can be found only by
    // comparing the bytes as stored.
    f.directory.write("drives/c/Bücher/raw\x94", "#!/bin/sh\n");
    ::chmod((c + "/Bücher/prög").c_str(), 0755);
    ::chmod((c + "/Bücher/raw\x94").c_str(), 0755);
    // Copied into a string at once, because a later setlocale call may overwrite the text the
    // pointer leads to.
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    ASSERT_TRUE(std::setlocale(LC_CTYPE, "C.UTF-8"));
    const tarvo::LaunchEnvironment environment{"/nonexistent", false};
    // The literal is split after \x81 because a hex escape takes every hex digit that follows, and
    // C is one; "pr\x94g" needs no split, as g is none. The typed B, 0x81, CHER has to match
    // Bücher in both spelling and case.
    const tarvo::ProgramPlan plan = tarvo::planProgram(f.files, f.directory.path(),
                                                       "C:\\B\x81"
                                                       "CHER",
                                                       "pr\x94g x", environment);
    ASSERT_TRUE(plan.start) << plan.message;
    EXPECT_EQ(plan.start->path, c + "/Bücher/prög");
    // The program's first argument is the name as spelt on disk, in UTF-8, not the CP437 bytes
    // typed.
    EXPECT_EQ(plan.start->arguments, (std::vector<std::string>{"prög", "x"}));
    const tarvo::ProgramPlan raw = tarvo::planProgram(f.files, f.directory.path(),
                                                      "C:\\b\x81"
                                                      "cher",
                                                      "RAW\x94", environment);
    ASSERT_TRUE(raw.start) << raw.message;
    EXPECT_EQ(raw.start->path, c + "/Bücher/raw\x94");
    std::setlocale(LC_CTYPE, "C");
    // In the C locale 0x81 is not turned into UTF-8, so Bücher no longer matches. The message
    // repeats the typed bytes unchanged.
    EXPECT_EQ(tarvo::resolveDirectory(f.files, f.directory.path(),
                                      "C:\\B\x81"
                                      "CHER")
                  .message,
              "No directory B\x81"
              "CHER in C:\\");
    // The locale belongs to the whole process, so the tests that run after this one would
    // otherwise inherit the C locale.
    std::setlocale(LC_CTYPE, previous.c_str());
}

// A program whose first bytes cannot be read is neither run as a native program nor handed
// to DOSBox on a guess.
TEST_F(DriveTree, AProgramWhoseHeaderCannotBeReadIsRefused) {
    // Only read is replaced, so the directory and the program are still found in the real tree and
    // the failure comes at the header. errno is set because the expected message takes its reason
    // from it.
    struct ReadFails : platform::FileSystem {
        ssize_t read(int, void*, size_t) override {
            errno = EIO;
            return -1;
        }
    } files;
    // nano is an executable script that the other tests start, so the failed read is all that can
    // refuse it here.
    const tarvo::ProgramPlan plan = tarvo::planProgram(files, f.directory.path(), "C:\\BIN", "nano",
                                                       tarvo::LaunchEnvironment{"/nonexistent", true});
    EXPECT_FALSE(plan.start);
    EXPECT_EQ(plan.message, "nano cannot be read: Input/output error");
}

TEST_F(DriveTree, TheFileNameFieldNamesTheProgramAndItsArguments) {
    // The first value is a search path in the manner of PATH, the second says whether there is a
    // display. With a display present, a DOS program can be refused only for want of DOSBox.
    const tarvo::LaunchEnvironment noDosBox{"/nonexistent", true};
    const std::string bin = path("drives/c/bin");
    struct Case {
        std::string fileName;
        std::vector<std::string> arguments;  // empty when refused
        std::string message;
    };
    // nano has no extension on disk, yet NANO.EXE and nano.com find it. Messages repeat the name
    // as typed, not as stored: run.bat stays in small letters though the file is RUN.BAT.
    const Case cases[] = {
        {"nano", {"nano"}, ""},
        {"NANO", {"nano"}, ""},
        {"NANO.EXE", {"nano"}, ""},
        {"nano.com  -w   notes.txt ", {"nano", "-w", "notes.txt"}, ""},
        {"LINKED", {"linked"}, ""},
        {"", {}, "This line names no program"},
        {"   ", {}, "This line names no program"},
        {"BIN\\NANO", {}, "BIN\\NANO: a program's name cannot hold \\ or /"},
        {"../nano", {}, "../nano: a program's name cannot hold \\ or /"},
        {"MISSING.EXE", {}, "MISSING.EXE was not found in C:\\BIN"},
        {"Twin", {}, "Twin matches more than one file there"},
        {"plain", {}, "plain cannot be run: Permission denied"},
        {"fifo", {}, "fifo cannot be run: Permission denied"},
        {"GAME.EXE", {}, "GAME.EXE is a DOS program, and DOSBox is not installed"},
        {"run.bat", {}, "run.bat is a DOS program, and DOSBox is not installed"},
    };
    for (const auto& c : cases) {
        const tarvo::ProgramPlan plan =
            tarvo::planProgram(f.files, f.directory.path(), "C:\\BIN", c.fileName, noDosBox);
        // An empty list marks a refusal, as a started program has at least its own name as an
        // argument. The `continue` keeps the checks below from reading a plan that has no start.
        if (c.arguments.empty()) {
            EXPECT_FALSE(plan.start) << c.fileName;
            EXPECT_EQ(plan.message, c.message) << c.fileName;
            continue;
        }
        ASSERT_TRUE(plan.start) << c.fileName << ": " << plan.message;
        // arguments[0] is the name on disk, so this also checks that NANO leads to bin/nano.
        EXPECT_EQ(plan.start->path, bin + "/" + c.arguments[0]) << c.fileName;
        EXPECT_EQ(plan.start->arguments, c.arguments) << c.fileName;
        EXPECT_EQ(plan.start->directory, bin) << c.fileName;
    }
}

TEST_F(DriveTree, ADosProgramRunsThroughDosBoxWhenItIsInstalledAndADisplayIsThere) {
    const std::string bin = path("drives/c/bin");
    // DOSBox is in the search path here, so the missing display is the reason given.
    const tarvo::ProgramPlan withoutDisplay =
        tarvo::planProgram(f.files, f.directory.path(), "C:\\BIN", "GAME.EXE", {path("tools"), false});
    EXPECT_EQ(withoutDisplay.message, "GAME.EXE is a DOS program, and DOSBox needs a display");
    // The first directory of the search path does not exist; the search has to pass over it and go
    // on after the colon.
    const tarvo::ProgramPlan plan =
        tarvo::planProgram(f.files, f.directory.path(), "C:\\BIN", "GAME.EXE", {"/nonexistent:" + path("tools"), true});
    ASSERT_TRUE(plan.start) << plan.message;
    EXPECT_EQ(plan.start->path, path("tools/dosbox"));
    // DOSBox gets the game's full host path in its spelling on disk, and -exit makes it close when
    // the game ends.
    EXPECT_EQ(plan.start->arguments, (std::vector<std::string>{"dosbox", bin + "/game.exe", "-exit"}));
    EXPECT_EQ(plan.start->directory, bin);
}

// A tab and quotation marks are ordinary characters: b, tab, c stays one word, while "d e" in
// quotes becomes two that keep their marks. Runs of blanks, and those at either end, give no empty
// words, and an empty text gives no words at all.
TEST(SplitWords, BlanksSeparateAndNothingElse) {
    EXPECT_EQ(tarvo::splitWords("  a  b\tc \"d e\" "), (std::vector<std::string>{"a", "b\tc", "\"d", "e\""}));
    EXPECT_TRUE(tarvo::splitWords("").empty());
}

}  // namespace
