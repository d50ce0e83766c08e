// One copy of the program per directory, and the clean-up of killed saves under its lock.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "faulty_file_system.h"
#include "platform/directory_lock.h"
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
        ASSERT_EQ(first.state(), State::held);
        platform::DirectoryLock second(files);
        EXPECT_EQ(second.state(), State::heldByAnother);
    }
    platform::DirectoryLock later(files);
    EXPECT_EQ(later.state(), State::held);
}

TEST(DirectoryLock, AStartedProgramDoesNotInheritTheLock) {
    TempDirectory directory;
    platform::FileSystem files;
    pid_t child = 0;
    {
        platform::DirectoryLock lock(files);
        ASSERT_EQ(lock.state(), State::held);
        char sleep[] = "sleep";
        char seconds[] = "30";
        char* argv[] = {sleep, seconds, nullptr};
        ASSERT_EQ(::posix_spawnp(&child, "sleep", nullptr, nullptr, argv, environ), 0);
    }
    platform::DirectoryLock next(files);
    EXPECT_EQ(next.state(), State::held);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

TEST(DirectoryLock, ADirectoryThatCannotBeLockedDoesNotStopTheProgram) {
    TempDirectory directory;
    testing_support::FaultyFileSystem unreadable(testing_support::Call::open, 1, EACCES);
    EXPECT_EQ(platform::DirectoryLock(unreadable).state(), State::unavailable);
    testing_support::FaultyFileSystem unlockable(testing_support::Call::flock, 1, ENOLCK);
    EXPECT_EQ(platform::DirectoryLock(unlockable).state(), State::unavailable);
    EXPECT_EQ(unlockable.count(testing_support::Call::close), 1);
}

TEST(RemoveAbandonedSaves, RemovesOnlyTheTemporaryFilesOfKilledSaves) {
    TempDirectory directory;
    const std::string prefix(menufiles::kTemporaryPrefix);
    directory.write(prefix + "main.4242.0", "\"half");
    directory.write(prefix + "menu-A.17.3", "");
    directory.write("main", "\"Title\"\r\n");
    directory.write("menumaint-save-lookalike", "x");
    ::mkdir((prefix + "directory").c_str(), 0755);
    ::symlink("main", (prefix + "link").c_str());
    platform::FileSystem files;
    EXPECT_EQ(menufiles::removeAbandonedSaves(files), 2);
    auto names = directory.names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{prefix + "directory", prefix + "link", "main", "menumaint-save-lookalike"}));
    EXPECT_EQ(directory.read("main"), "\"Title\"\r\n");
}

}  // namespace
