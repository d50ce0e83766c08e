// Saving a data file: whole or not at all, whichever system call fails.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "faulty_file_system.h"
#include "menufiles/data_file.h"
#include "support.h"

namespace {

using testing_support::Call;
using testing_support::FaultyFileSystem;
using testing_support::TempDirectory;

// The two contents differ in length, 26 and 45 bytes, as well as in text, so a file cut short or a
// mixture of both equals neither.
const std::string kOld = "\"Old title\"\r\n\"\"\r\n\"Games\"\r\n";
const std::string kNew = "\"New title\"\r\n\"\"\r\n\"Word Processing\"\r\n\"\xC2\xC3\xC4\x81\x81\"\r\n";

// Recognises a temporary file by its prefix alone, so the names must come without a directory
// part.
bool temporaryLeft(const std::vector<std::string>& names) {
    return std::any_of(names.begin(), names.end(),
                       [](const std::string& n) { return n.starts_with(menufiles::kTemporaryPrefix); });
}

// Nothing may ever open the data file itself for writing: that is how files get cut short.
void expectNoWriteInPlace(const FaultyFileSystem& files, const std::string& target) {
    for (const auto& opened : files.opens) {
        // An open for reading has none of these flags and passes. O_TRUNC is included because it
        // empties the file whatever the access mode.
        const bool writes = (opened.flags & (O_WRONLY | O_RDWR | O_TRUNC)) != 0;
        EXPECT_FALSE(writes && opened.path == target) << "opened " << opened.path << " for writing";
    }
}

// Uses lstat, so a link would give its own mode and not its target's. The mask drops the file type
// and keeps the permission, set-id and sticky bits; if lstat fails the result is 0.
mode_t modeOf(const std::string& path) {
    struct stat status {};
    ::lstat(path.c_str(), &status);
    return status.st_mode & 07777;
}

// Every call of a save, failed in turn: before the rename the old file stays byte for byte
// and the reason is given; after it the new file stands, and only a failed directory sync is
// reported, since the rename may then not last.
TEST(SaveFile, EachFailingCallLeavesTheOldOrTheNewFileAndNoTemporary) {
    // A save without faults records its calls first, and that list drives the loops below, so the
    // test follows a change in the sequence without being rewritten.
    std::vector<Call> order;
    {
        TempDirectory directory;
        directory.write("main", kOld);
        FaultyFileSystem counting;
        ASSERT_TRUE(menufiles::saveFile(counting, "main", kNew).ok);
        order = counting.calls;
    }
    const auto renameAt = std::find(order.begin(), order.end(), Call::kRename) - order.begin();
    int injected = 0;
    // Neither error is one of those that the next test expects to be blamed on the directory, so
    // up to the rename the reason is the bare error text.
    for (int error : {ENOSPC, EIO}) {
        std::map<Call, int> seen;
        for (size_t i = 0; i < order.size(); ++i) {
            const Call call = order[i];
            // Counts repeats of the same call, so that the second fsync, for example, is failed as
            // number 2 and not the first one again.
            const int nth = ++seen[call];
            SCOPED_TRACE(std::string(callName(call)) + " #" + std::to_string(nth) + ": " + std::strerror(error));
            TempDirectory directory;
            directory.write("main", kOld);
            ::chmod("main", 0640);
            FaultyFileSystem files(call, nth, error);
            const menufiles::SaveResult result = menufiles::saveFile(files, "main", kNew);
            // Makes sure the chosen call was really reached; otherwise the run would only test a
            // save without faults.
            ASSERT_TRUE(files.failedOne);
            ++injected;
            EXPECT_EQ(result.file, "main");
            EXPECT_FALSE(temporaryLeft(directory.names()));
            expectNoWriteInPlace(files, "main");
            EXPECT_EQ(modeOf("main"), 0640u);
            // The rename itself belongs to the first group, since a failed rename leaves the old
            // file in place.
            if (static_cast<long>(i) <= renameAt) {
                EXPECT_FALSE(result.ok);
                EXPECT_EQ(result.reason, std::strerror(error));
                EXPECT_EQ(directory.read("main"), kOld);
            } else {
                EXPECT_EQ(directory.read("main"), kNew);
                // After the rename, an fsync is the only call whose failure makes the result not
                // ok, though the new content is already there.
                EXPECT_EQ(result.ok, call != Call::kFsync);
                if (!result.ok) {
                    EXPECT_EQ(result.reason, std::string("directory: ") + std::strerror(error));
                }
            }
        }
    }
    // Two errors times at least seven calls, so a recording that came out empty or short cannot
    // let the test pass with little checked.
    EXPECT_GE(injected, 2 * 7);
}

// These three errors from creating the temporary file or from the rename mean the directory
// forbids the change, and the reason says so with its prefix. Writing into the old file instead
// would risk cutting it short, so the save fails.
TEST(SaveFile, ADirectoryThatRefusesNewFilesIsReportedNeverWorkedAround) {
    for (int error : {EACCES, EROFS, EPERM}) {
        for (Call call : {Call::kOpen, Call::kRename}) {
            TempDirectory directory;
            directory.write("main", kOld);
            FaultyFileSystem files(call, 1, error);
            const menufiles::SaveResult result = menufiles::saveFile(files, "main", kNew);
            EXPECT_FALSE(result.ok);
            EXPECT_EQ(result.reason, std::string("directory: ") + std::strerror(error));
            EXPECT_EQ(directory.read("main"), kOld);
            EXPECT_FALSE(temporaryLeft(directory.names()));
            expectNoWriteInPlace(files, "main");
        }
    }
}

// After a failed fsync the system may drop the unwritten data and let a second fsync succeed, so a
// repeat on the same file would prove nothing. Close and unlink must be the only calls that
// follow, with no rename.
TEST(SaveFile, AFailedSyncIsNotRetriedOnTheSameFile) {
    TempDirectory directory;
    directory.write("main", kOld);
    FaultyFileSystem files(Call::kFsync, 1, EIO);
    EXPECT_FALSE(menufiles::saveFile(files, "main", kNew).ok);
    const std::vector<Call> afterFailure(std::find(files.calls.begin(), files.calls.end(), Call::kFsync) + 1,
                                         files.calls.end());
    EXPECT_EQ(afterFailure, (std::vector<Call>{Call::kClose, Call::kUnlink}));
    // The user's retry starts again with a fresh temporary file.
    const size_t opensBefore = files.opens.size();
    // The fault was set for the first fsync only, so the same object now lets the save through.
    EXPECT_TRUE(menufiles::saveFile(files, "main", kNew).ok);
    ASSERT_GT(files.opens.size(), opensBefore);
    // O_EXCL makes the open fail on an existing name, so the retry cannot go on with a file left
    // from the first attempt.
    EXPECT_TRUE(files.opens[opensBefore].flags & O_EXCL);
    EXPECT_EQ(directory.read("main"), kNew);
}

// Writes come back short and are interrupted; every byte still arrives, in order.
// A file made read-only is not replaced, though its directory would allow the rename.
class ReadOnlyFileSystem : public platform::FileSystem {
public:
    // Refuses only the question whether main may be written; other calls work normally, so the
    // access check alone has to stop the save.
    int access(const std::string& path, int mode) override {
        if (path == "main" && (mode & W_OK)) {
            errno = EACCES;
            return -1;
        }
        return platform::FileSystem::access(path, mode);
    }
};

TEST(SaveFile, AReadOnlyFileIsReportedAndKept) {
    TempDirectory directory;
    directory.write("main", kOld);
    ReadOnlyFileSystem files;
    const menufiles::SaveResult result = menufiles::saveFile(files, "main", kNew);
    EXPECT_FALSE(result.ok);
    // The reason has no directory prefix here, because the file itself is what refuses.
    EXPECT_EQ(result.reason, std::strerror(EACCES));
    EXPECT_EQ(directory.read("main"), kOld);
    EXPECT_FALSE(temporaryLeft(directory.names()));
}

// Read-only by its mode bits, whoever runs the program: root, whom access() lets write
// anything, is told too. A file that anyone may write is replaced.
TEST(SaveFile, AFileWithNoWriteBitIsKeptEvenForRoot) {
    // None of these modes has a write bit for owner, group or others. The trace prints the mode in
    // decimal, so 0444 appears as 292.
    for (mode_t mode : {0444, 0400, 0555, 0000}) {
        SCOPED_TRACE(mode);
        TempDirectory directory;
        directory.write("main", kOld);
        ::chmod("main", mode);
        platform::FileSystem files;
        const menufiles::SaveResult result = menufiles::saveFile(files, "main", kNew);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.reason, std::strerror(EACCES));
        ::chmod("main", 0600);
        // The mode was opened up just before this, since an ordinary user could not read back a
        // file of mode 0000.
        EXPECT_EQ(directory.read("main"), kOld);
        EXPECT_FALSE(temporaryLeft(directory.names()));
    }
    TempDirectory directory;
    directory.write("main", kOld);
    ::chmod("main", 0644);
    platform::FileSystem files;
    EXPECT_TRUE(menufiles::saveFile(files, "main", kNew).ok);
}

// Every third call is interrupted and the others take at most five bytes. The 45 bytes of kNew
// thus need at least nine successful writes, each going on exactly where the last one ended.
class TrickleFileSystem : public platform::FileSystem {
public:
    ssize_t write(int fd, const void* buffer, size_t size) override {
        if (++calls_ % 3 == 0) {
            errno = EINTR;
            return -1;
        }
        return FileSystem::write(fd, buffer, std::min<size_t>(size, 5));
    }

private:
    int calls_ = 0;
};

// Reports no progress and no error, which would keep a simple write loop running forever.
class StuckFileSystem : public platform::FileSystem {
public:
    ssize_t write(int, const void*, size_t) override { return 0; }
};

TEST(SaveFile, ShortAndInterruptedWritesAreCompleted) {
    TempDirectory directory;
    directory.write("main", kOld);
    TrickleFileSystem trickle;
    EXPECT_TRUE(menufiles::saveFile(trickle, "main", kNew).ok);
    EXPECT_EQ(directory.read("main"), kNew);

    StuckFileSystem stuck;
    // Zero bytes written counts as an I/O error. The old content is offered this time, so the new
    // content still being there proves that nothing was replaced.
    const menufiles::SaveResult result = menufiles::saveFile(stuck, "main", kOld);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, std::strerror(EIO));
    EXPECT_EQ(directory.read("main"), kNew);
    EXPECT_FALSE(temporaryLeft(directory.names()));
}

// A save puts a new file in the old one's place, so the old mode must be carried over. 0604 is
// unlike the usual 0644, which makes a mode that was not copied visible.
TEST(SaveFile, TheModeIsKeptAndANewFileGetsTheUmaskWithoutFchmod) {
    TempDirectory directory;
    directory.write("main", kOld);
    ::chmod("main", 0604);
    FaultyFileSystem files;
    ASSERT_TRUE(menufiles::saveFile(files, "main", kNew).ok);
    EXPECT_EQ(modeOf("main"), 0604u);

    // The umask belongs to the whole process, so it is put back before the assertion that may
    // leave the test early.
    const mode_t previous = ::umask(027);
    FaultyFileSystem fresh;
    const menufiles::SaveResult result = menufiles::saveFile(fresh, "menu-A", kNew);
    ::umask(previous);
    ASSERT_TRUE(result.ok);
    // 0666 without the bits of umask 027 is 0640. The two counts below show that this comes from
    // creating the file and not from a later change.
    EXPECT_EQ(modeOf("menu-A"), 0640u);
    EXPECT_EQ(fresh.count(Call::kFchmod), 0);
    EXPECT_EQ(fresh.count(Call::kFchown), 0);
    EXPECT_EQ(directory.read("menu-A"), kNew);
}

TEST(SaveFile, TheOwnerIsKeptWhenRunningAsRoot) {
    // Only root can give a file away, and without that the replacement would have the right owner
    // anyway.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a file to another user";
    TempDirectory directory;
    directory.write("main", kOld);
    ASSERT_EQ(::chown("main", 65534, 65534), 0);
    platform::FileSystem files;
    ASSERT_TRUE(menufiles::saveFile(files, "main", kNew).ok);
    struct stat status {};
    ::stat("main", &status);
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_EQ(status.st_gid, 65534u);
}

// A save finds the existing file whatever its letter case and reports the name it used. The
// directory must still hold one file, not MAIN and main side by side.
TEST(SaveFile, AnExistingNameInAnotherCaseIsRewrittenUnderThatName) {
    TempDirectory directory;
    directory.write("MAIN", kOld);
    platform::FileSystem files;
    const menufiles::SaveResult result = menufiles::saveFile(files, "main", kNew);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.file, "MAIN");
    EXPECT_EQ(directory.read("MAIN"), kNew);
    EXPECT_EQ(directory.names(), std::vector<std::string>{"MAIN"});
}

// A rename onto a link would replace the link, so the save has to find the final target first. The
// links cover a relative target, an absolute one that does not exist yet, and a chain of two.
TEST(SaveFile, ASymbolicLinkIsKeptAndItsTargetReplaced) {
    TempDirectory directory;
    ::mkdir("store", 0755);
    directory.write("store/real-main", kOld);
    ::symlink("store/real-main", "main");                                  // relative
    ::symlink((directory.path() + "/store/real-menu").c_str(), "menu-A");  // absolute, target missing
    ::symlink("main", "chain");                                            // a link to a link
    platform::FileSystem files;
    ASSERT_TRUE(menufiles::saveFile(files, "main", kNew).ok);
    ASSERT_TRUE(menufiles::saveFile(files, "menu-A", kOld).ok);
    ASSERT_TRUE(menufiles::saveFile(files, "chain", kOld + kNew).ok);
    EXPECT_EQ(files.readLink("main"), "store/real-main");
    EXPECT_EQ(files.readLink("chain"), "main");
    // The save through chain came after the one through main and reached the same file, so its
    // content is the one that stands.
    EXPECT_EQ(directory.read("store/real-main"), kOld + kNew);
    EXPECT_EQ(directory.read("store/real-menu"), kOld);
    EXPECT_FALSE(temporaryLeft(directory.names()));
    EXPECT_FALSE(temporaryLeft(files.list("store")));
}

// The temporary file's name does not grow with the target's: a link to a file whose name has
// room for nothing more still saves.
TEST(SaveFile, ALinkToALongNameSaves) {
    TempDirectory directory;
    ::mkdir("store", 0755);
    // Linux file systems commonly allow 255 bytes for a name. With 240 used, a temporary name made
    // by adding more than 15 characters to the target's could not be created.
    const std::string longName = "store/" + std::string(240, 'm');
    directory.write(longName, kOld);
    ::symlink(longName.c_str(), "main");
    platform::FileSystem files;
    const menufiles::SaveResult result = menufiles::saveFile(files, "main", kNew);
    EXPECT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(directory.read(longName), kNew);
    EXPECT_FALSE(temporaryLeft(files.list("store")));
}

// In a sticky directory that everyone may write, a link is followed only when it belongs to
// this user or to the directory's owner; another user's link there is not, as the kernel
// itself decides.
TEST(SaveFile, AnotherUsersLinkInASharedStickyDirectoryIsNotFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a link to another user";
    struct Case {
        mode_t directoryMode;
        uid_t linkOwner;
        bool followed;
    };
    // The link is refused only when the directory is sticky and writable by everyone and the
    // link's owner is neither this user nor the directory's owner. Each of the last three cases
    // drops one of these conditions.
    const Case cases[] = {
        {01777, 65534, false},  // planted by another user in a /tmp-like directory
        {01777, 0, true},       // this user's own link
        {00777, 65534, true},   // not sticky: no such rule
        {01775, 65534, true},   // sticky but not writable by everyone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.directoryMode) + " " + std::to_string(c.linkOwner));
        TempDirectory directory;
        directory.write("elsewhere", kOld);
        ::mkdir("shared", 0755);
        ::chmod("shared", c.directoryMode);
        ::symlink("../elsewhere", "shared/main");
        // lchown changes the link itself; chown would follow it and change the owner of elsewhere.
        ASSERT_EQ(::lchown("shared/main", c.linkOwner, c.linkOwner), 0);
        platform::FileSystem files;
        const menufiles::SaveResult result = menufiles::saveFile(files, "shared/main", kNew);
        EXPECT_EQ(result.ok, c.followed);
        EXPECT_EQ(directory.read("elsewhere"), c.followed ? kNew : kOld);
        EXPECT_EQ(result.reason, c.followed ? "" : menufiles::kOtherUsersLink);
        // The link stays as it was in both outcomes: when followed, only its target is replaced.
        EXPECT_EQ(files.readLink("shared/main"), "../elsewhere");
    }
}

// Links that cannot be followed are reported, never replaced by a plain file.
class BlindFileSystem : public platform::FileSystem {
public:
    // If a save took this failure to mean that the name is no link, it would rename a plain file
    // over the link.
    int lstat(const std::string&, struct stat&) override {
        errno = EIO;
        return -1;
    }
};

// main and second point at each other, so following them has no end and must stop with ELOOP. In
// the second half the target exists, but the link cannot be examined.
TEST(SaveFile, ALinkThatCannotBeFollowedIsReportedAndKept) {
    TempDirectory directory;
    ::symlink("second", "main");
    ::symlink("main", "second");
    platform::FileSystem files;
    menufiles::SaveResult looped = menufiles::saveFile(files, "main", kNew);
    EXPECT_FALSE(looped.ok);
    EXPECT_EQ(looped.reason, std::strerror(ELOOP));

    directory.write("real", kOld);
    ::symlink("real", "menu-A");
    BlindFileSystem blind;
    menufiles::SaveResult unseen = menufiles::saveFile(blind, "menu-A", kNew);
    EXPECT_FALSE(unseen.ok);
    EXPECT_EQ(unseen.reason, std::strerror(EIO));
    EXPECT_EQ(files.readLink("main"), "second");
    EXPECT_EQ(files.readLink("menu-A"), "real");
    EXPECT_EQ(directory.read("real"), kOld);
    EXPECT_FALSE(temporaryLeft(directory.names()));
}

// A SIGTERM that arrives in the middle of a save takes effect once the file is in place.
volatile sig_atomic_t terminations = 0;
void countTermination(int) { terminations = terminations + 1; }

class TerminatedFileSystem : public platform::FileSystem {
public:
    // Each write raises the signal again. While it is blocked, repeated SIGTERMs merge into one
    // pending signal, so the count after the save is 1 however many writes it took.
    ssize_t write(int fd, const void* buffer, size_t size) override {
        ::raise(SIGTERM);
        return FileSystem::write(fd, buffer, size);
    }
    int rename(const std::string& from, const std::string& to) override {
        seenBeforeRename = terminations;
        return FileSystem::rename(from, to);
    }
    // Starts at -1, so a save that did not reach the rename cannot pass for one that saw no
    // signal.
    int seenBeforeRename = -1;
};

TEST(SaveFile, AnEndingSignalWaitsUntilTheSaveIsDone) {
    TempDirectory directory;
    directory.write("main", kOld);
    struct sigaction handler {
    }, previous{};
    handler.sa_handler = countTermination;
    ::sigaction(SIGTERM, &handler, &previous);
    terminations = 0;
    TerminatedFileSystem files;
    const bool ok = menufiles::saveFile(files, "main", kNew).ok;
    // Taken before the old action comes back, so it shows that the signal was delivered before
    // saveFile returned.
    const int after = terminations;
    ::sigaction(SIGTERM, &previous, nullptr);
    EXPECT_TRUE(ok);
    EXPECT_EQ(files.seenBeforeRename, 0);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(directory.read("main"), kNew);
}

}  // namespace
