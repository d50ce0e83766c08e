// One copy of the program per directory, and the clean-up of killed saves under its lock.
#include "platform/directory_lock.h"
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "faulty_file_system.h"
#include "menufiles/data_file.h"
#include "support.h"

extern char** environ;

namespace {

using State = platform::DirectoryLock::State;
using testing_support::TempDirectory;

TEST(DirectoryLock, ASecondCopyIsRefusedUntilTheFirstEnds) {
    TempDirectory directory;
    platform::FileSystem files;
    {
        platform::DirectoryLock first(files);
        ASSERT_EQ(first.state(), State::kHeld);
        platform::DirectoryLock second(files);
        EXPECT_EQ(second.state(), State::kHeldByAnother);
    }
    platform::DirectoryLock later(files);
    EXPECT_EQ(later.state(), State::kHeld);
}

TEST(DirectoryLock, AStartedProgramDoesNotInheritTheLock) {
    TempDirectory directory;
    platform::FileSystem files;
    pid_t child = 0;
    {
        platform::DirectoryLock lock(files);
        ASSERT_EQ(lock.state(), State::kHeld);
        char sleep[] = "sleep";
        char seconds[] = "30";
        char* argv[] = {sleep, seconds, nullptr};
        ASSERT_EQ(::posix_spawnp(&child, "sleep", nullptr, nullptr, argv, environ), 0);
    }
    platform::DirectoryLock next(files);
    EXPECT_EQ(next.state(), State::kHeld);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

// Without the lock a second copy could run beside this one, so the program says why and
// does not run: in a directory that may be written but not read, or that cannot be locked.
TEST(DirectoryLock, ADirectoryThatCannotBeLockedIsRefused) {
    TempDirectory directory;
    testing_support::FaultyFileSystem unreadable(testing_support::Call::kOpen, 1, EACCES);
    platform::DirectoryLock notReadable(unreadable);
    EXPECT_EQ(notReadable.state(), State::kUnavailable);
    EXPECT_EQ(notReadable.refusal(), "cannot lock this directory against a second copy: Permission denied");
    testing_support::FaultyFileSystem unlockable(testing_support::Call::kFlock, 1, ENOLCK);
    platform::DirectoryLock notLockable(unlockable);
    EXPECT_EQ(notLockable.refusal(),
              "cannot lock this directory against a second copy: " + std::string(std::strerror(ENOLCK)));
    EXPECT_EQ(unlockable.count(testing_support::Call::kClose), 1);

    platform::FileSystem files;
    platform::DirectoryLock held(files);
    EXPECT_EQ(held.refusal(), "");
    EXPECT_EQ(platform::DirectoryLock(files).refusal(), "another copy is running in this directory");
}

// The number of a process that has ended.
pid_t endedProcess() {
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// Only the temporary files of processes that are gone, in whichever directory: a save that
// another copy is making keeps its file.
TEST(RemoveAbandonedSaves, RemovesOnlyTheTemporaryFilesOfEndedProcesses) {
    TempDirectory directory;
    const std::string prefix(menufiles::kTemporaryPrefix);
    const std::string ended = std::to_string(endedProcess());
    const std::string self = std::to_string(::getpid());
    const std::string parent = std::to_string(::getppid());
    ::mkdir("store", 0755);
    for (const std::string where : {".", "store"}) {
        directory.write(where + "/" + prefix + ended + ".0", "\"half");
        directory.write(where + "/" + prefix + ended + ".3", "");
        directory.write(where + "/" + prefix + self + ".0", "\"saving");
        directory.write(where + "/" + prefix + parent + ".1", "\"saving");
        directory.write(where + "/" + prefix + "main." + ended + ".0", "another form");
    }
    directory.write("main", "\"Title\"\r\n");
    ::mkdir((prefix + ended + ".7").c_str(), 0755);
    ::symlink("main", (prefix + ended + ".8").c_str());
    platform::FileSystem files;
    EXPECT_EQ(menufiles::removeAbandonedSaves(files), 2);
    EXPECT_EQ(menufiles::removeAbandonedSaves(files, "store"), 2);
    for (const std::string where : {".", "store"}) {
        std::vector<std::string> kept = {prefix + self + ".0", prefix + parent + ".1", prefix + "main." + ended + ".0"};
        if (where == ".") kept.insert(kept.end(), {prefix + ended + ".7", prefix + ended + ".8", "main", "store"});
        std::sort(kept.begin(), kept.end());
        auto names = files.list(where);
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, kept) << where;
    }
    EXPECT_EQ(directory.read("main"), "\"Title\"\r\n");
}

// A save through a link into another directory clears what killed saves left there, and
// leaves alone the file of a save still in progress.
TEST(RemoveAbandonedSaves, ASaveClearsTheDirectoryItWritesIn) {
    TempDirectory directory;
    const std::string prefix(menufiles::kTemporaryPrefix);
    ::mkdir("store", 0755);
    directory.write("store/real-main", "\"Old\"\r\n");
    ::symlink("store/real-main", "main");
    const std::string abandoned = "store/" + prefix + std::to_string(endedProcess()) + ".0";
    const std::string inProgress = "store/" + prefix + std::to_string(::getppid()) + ".0";
    directory.write(abandoned, "\"half");
    directory.write(inProgress, "\"saving");
    platform::FileSystem files;
    ASSERT_TRUE(menufiles::saveFile(files, "main", "\"New\"\r\n").ok);
    EXPECT_FALSE(directory.exists(abandoned));
    EXPECT_TRUE(directory.exists(inProgress));
    EXPECT_EQ(directory.read("store/real-main"), "\"New\"\r\n");
}

}  // namespace
