// Drive letters mapped through the drives folder, and the path's parts and the program found
// without case, in a real directory tree.
#include "tarvo/drive_mapping.h"
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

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
    void SetUp() override {
        // mkdir makes one level at a time, so each parent stands before its children in the list.
        for (const char* dir : {"cdrive", "cdrive/Games", "cdrive/Games/doom", "cdrive/amb", "cdrive/AMB", "drives",
                                "drives/D", "cdrive/bin"})
            ASSERT_EQ(::mkdir(path(dir).c_str(), 0755), 0) << dir;
        // The mapping for C is a lower-case link and the one for D an upper-case directory, so the
        // cases below cover both letter cases and both kinds of mapping.
        ASSERT_EQ(::symlink(path("cdrive").c_str(), path("drives/c").c_str()), 0);
        f.directory.write("cdrive/notes.txt", "notes");
        program("cdrive/bin/nano", "#!/bin/sh\n", 0755);
        program("cdrive/bin/twin", "#!/bin/sh\n", 0755);
        program("cdrive/bin/TWIN", "#!/bin/sh\n", 0755);
        program("cdrive/bin/plain", "text\n", 0644);
        // The length is given because the bytes end in a NUL, at which a plain literal would be
        // cut short. The mode has no execute bit, yet the file must still be reported as a DOS
        // program.
        program("cdrive/bin/game.exe", std::string("MZ\x90\x00", 4), 0644);
        program("cdrive/bin/RUN.BAT", "echo off\r\n", 0644);
        program("tools/dosbox", "#!/bin/sh\n", 0755);
        ASSERT_EQ(::symlink("/bin/true", path("cdrive/bin/linked").c_str()), 0);
        // Opening a fifo for reading normally waits for a writer, so a plan that opened it to look
        // at its first bytes could hang here.
        ASSERT_EQ(::mkfifo(path("cdrive/bin/fifo").c_str(), 0644), 0);
    }

    std::string path(const std::string& relative) const { return f.directory.path() + "/" + relative; }

    // Makes only the last directory level, and ignores the result because the directory usually
    // exists already. The mode is set after the write, since a newly created stream file gets no
    // execute permission.
    void program(const std::string& relative, const std::string& bytes, mode_t mode) {
        ::mkdir(path(relative.substr(0, relative.rfind('/'))).c_str(), 0755);
        f.directory.write(relative, bytes);
        ::chmod(path(relative).c_str(), mode);
    }

    Fixture f;
};

TEST_F(DriveTree, ADrivePathFindsItsDirectoryWithoutCase) {
    struct Case {
        std::string drivePath;
        std::string directory;  // under the test directory; empty when refused
        std::string message;
    };
    // Expected directories use the names found on disk but keep drives/c as it is, without
    // following the link to cdrive. The doubled and trailing backslashes in the third case add no
    // path parts. Of amb and AMB, the exact spelling wins, while Amb fits both equally and is
    // refused.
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
        // A refusal must leave the directory empty. It is compared with "" directly, because
        // path("") would give the test directory with a slash after it.
        EXPECT_EQ(found.directory, c.directory.empty() ? "" : path(c.directory)) << c.drivePath;
        EXPECT_EQ(found.message, c.message) << c.drivePath;
    }
    // An empty drive path is no error: it stands for the base directory itself.
    EXPECT_EQ(tarvo::resolveDirectory(f.files, f.directory.path(), "").directory, f.directory.path());
}

// This fixture has no drives folder, so C: falls back to the root of the file system. The first
// check relies on the host having /tmp, which TMP must find without case.
TEST(DriveMapping, WithoutAMappingDriveCIsTheRoot) {
    Fixture f;
    EXPECT_EQ(tarvo::resolveDirectory(f.files, f.directory.path(), "C:\\TMP").directory, "/tmp");
    EXPECT_EQ(tarvo::resolveDirectory(f.files, f.directory.path(), "C:\\").directory, "/");
}

TEST_F(DriveTree, TheFileNameFieldNamesTheProgramAndItsArguments) {
    // The display flag is true here, so the refusals of DOS programs below can come only from
    // DOSBox not being found.
    const tarvo::LaunchEnvironment noDosBox{"/nonexistent", true};
    const std::string bin = path("drives/c/bin");
    struct Case {
        std::string fileName;
        std::vector<std::string> arguments;  // empty when refused
        std::string message;
    };
    // NANO.EXE has no file of that name and falls back to nano, whereas GAME.EXE matches game.exe
    // itself and is taken as a DOS program. Refusals repeat the name as typed, so run.bat stays in
    // lower case although the file is RUN.BAT.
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
        if (c.arguments.empty()) {
            EXPECT_FALSE(plan.start) << c.fileName;
            EXPECT_EQ(plan.message, c.message) << c.fileName;
            continue;
        }
        // This must be an ASSERT, because the lines below dereference plan.start.
        ASSERT_TRUE(plan.start) << c.fileName << ": " << plan.message;
        // The first argument is the name on disk, not the one typed: NANO gives nano both here and
        // at the end of the path.
        EXPECT_EQ(plan.start->path, bin + "/" + c.arguments[0]) << c.fileName;
        EXPECT_EQ(plan.start->arguments, c.arguments) << c.fileName;
        EXPECT_EQ(plan.start->directory, bin) << c.fileName;
    }
}

TEST_F(DriveTree, ADosProgramRunsThroughDosBoxWhenItIsInstalledAndADisplayIsThere) {
    const std::string bin = path("drives/c/bin");
    // DOSBox can be found in tools this time, so the missing display is the only reason left to
    // refuse.
    const tarvo::ProgramPlan withoutDisplay =
        tarvo::planProgram(f.files, f.directory.path(), "C:\\BIN", "GAME.EXE", {path("tools"), false});
    EXPECT_EQ(withoutDisplay.message, "GAME.EXE is a DOS program, and DOSBox needs a display");
    // The search list is separated by colons, and a directory in it that does not exist is passed
    // over.
    const tarvo::ProgramPlan plan =
        tarvo::planProgram(f.files, f.directory.path(), "C:\\BIN", "GAME.EXE", {"/nonexistent:" + path("tools"), true});
    ASSERT_TRUE(plan.start) << plan.message;
    EXPECT_EQ(plan.start->path, path("tools/dosbox"));
    // DOSBox gets the full path with the name on disk, so GAME.EXE arrives as game.exe. The
    // program's own directory stays the working directory, not the one that holds DOSBox.
    EXPECT_EQ(plan.start->arguments, (std::vector<std::string>{"dosbox", bin + "/game.exe", "-exit"}));
    EXPECT_EQ(plan.start->directory, bin);
}

// Only the space separates words. The tab stays inside b\tc, and quotes do not group, so "d e"
// falls into two words that each keep their quote.
TEST(SplitWords, BlanksSeparateAndNothingElse) {
    EXPECT_EQ(tarvo::splitWords("  a  b\tc \"d e\" "), (std::vector<std::string>{"a", "b\tc", "\"d", "e\""}));
    EXPECT_TRUE(tarvo::splitWords("").empty());
}

}  // namespace
