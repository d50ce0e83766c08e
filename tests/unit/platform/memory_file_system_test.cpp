// The file system in memory against the real one: the same calls in a fresh directory give
// the same results, errno and bytes, so that what the fuzz target finds through it holds on
// a disk too.
#include "memory_file_system.h"
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "menufiles/data_file.h"
#include "menufiles/file_save.h"
#include "support.h"

namespace {

using platform::FileSystem;

// What a call gave: its result (an fd as "fd"), and errno when it failed.
std::string outcome(long result, bool isFd = false) {
    // The errno name, such as ENOENT, is compared rather than a message. errno has to be read
    // straight after the failed call, before another call can overwrite it.
    if (result < 0) return "-1 " + std::string(strerrorname_np(errno));
    return isFd ? "fd" : std::to_string(result);
}

// The descriptor's number is left out of the transcript, as the two file systems may number theirs
// differently. With `fd` given, the caller has to close it; without, it is closed here at once.
std::string opened(FileSystem& files, const std::string& path, int flags, int* fd = nullptr) {
    int result = files.open(path, flags | O_CLOEXEC, 0640);
    if (fd)
        *fd = result;
    else if (result >= 0)
        files.close(result);
    return outcome(result, true);
}

// One read of at most 64 bytes, so longer contents would be compared only by their start. The
// quotes tell an empty file from a failed call.
std::string contents(FileSystem& files, const std::string& path) {
    int fd = files.open(path, O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) return outcome(fd);
    std::string bytes(64, '\0');
    ssize_t n = files.read(fd, bytes.data(), bytes.size());
    files.close(fd);
    return n < 0 ? outcome(n) : "\"" + bytes.substr(0, static_cast<std::size_t>(n)) + "\"";
}

// Size and permissions are given for regular files only, since a directory's size depends on the
// disk's file system. The mode is printed in decimal: 0640 shows as 416, 0600 as 384.
std::string statOf(FileSystem& files, const std::string& path) {
    struct stat status;
    if (files.lstat(path, status) != 0) return outcome(-1);
    std::string kind = S_ISDIR(status.st_mode) ? "dir" : S_ISREG(status.st_mode) ? "file" : "other";
    if (!S_ISREG(status.st_mode)) return kind;
    return kind + " " + std::to_string(status.st_size) + " mode " + std::to_string(status.st_mode & 07777);
}

// Sorted because a directory is listed in no fixed order.
std::string listed(FileSystem& files) {
    std::vector<std::string> names = files.list(".");
    std::sort(names.begin(), names.end());
    std::string all;
    for (const std::string& name : names) all += name + " ";
    return all;
}

// Each step's transcript, run on `files` in an empty directory: one line a step, of the
// outcomes of its calls in turn.
std::vector<std::string> transcript(FileSystem& files) {
    std::vector<std::string> lines;
    // Appends to the last line, so step() must have run before the first say().
    auto say = [&](const std::string& what) { lines.back() += what + " "; };
    auto step = [&] { lines.emplace_back(); };
    int fd = -1;
    struct stat status;

    step();
    say(opened(files, "absent", O_RDONLY));
    say(statOf(files, "absent"));
    say(outcome(files.unlink("absent")));
    say(outcome(files.rename("absent", "b")));
    step();
    say(opened(files, "a", O_WRONLY | O_CREAT | O_EXCL, &fd));
    say(outcome(files.write(fd, "hello", 5)));
    // A read of no bytes on a descriptor opened only for writing: the access mode is checked even
    // with nothing to copy.
    say(outcome(files.read(fd, nullptr, 0)));
    say(outcome(files.fsync(fd)));
    say(outcome(files.flock(fd, LOCK_EX | LOCK_NB)));
    say(outcome(files.fchmod(fd, 0600)));
    say(outcome(files.close(fd)));
    // Closed a second time on purpose, to compare the failure.
    say(outcome(files.close(fd)));
    step();
    say(statOf(files, "a"));
    say(statOf(files, "./a"));
    say(statOf(files, "."));
    say(contents(files, "a"));
    say(opened(files, "a", O_WRONLY | O_CREAT | O_EXCL));
    say(opened(files, "a", O_RDONLY | O_DIRECTORY));
    step();
    say(opened(files, "a", O_WRONLY | O_APPEND, &fd));
    say(outcome(files.write(fd, " world", 6)));
    say(outcome(files.close(fd)));
    say(contents(files, "a"));
    // Without O_APPEND or O_TRUNC the write starts at offset 0 and keeps the rest: "hello world"
    // becomes "Jello world".
    say(opened(files, "a", O_WRONLY, &fd));
    say(outcome(files.write(fd, "J", 1)));
    say(outcome(files.close(fd)));
    say(contents(files, "a"));
    say(opened(files, "a", O_RDWR | O_TRUNC));
    say(statOf(files, "a"));
    step();
    say(opened(files, ".", O_RDONLY | O_DIRECTORY, &fd));
    say(outcome(files.fsync(fd)));
    say(outcome(files.read(fd, nullptr, 0)));
    say(outcome(files.write(fd, "x", 1)));
    say(outcome(files.fstat(fd, status)));
    say(std::to_string(S_ISDIR(status.st_mode)));
    say(outcome(files.lstatAt(fd, "a", status)));
    say(outcome(files.lstatAt(fd, "absent", status)));
    say(outcome(files.close(fd)));
    // The same lookup as before, now through a closed directory descriptor.
    say(outcome(files.lstatAt(fd, "a", status)));
    say(opened(files, ".", O_WRONLY));
    say(outcome(files.unlink(".")));
    say(opened(files, "no/such", O_RDONLY));
    step();
    say(outcome(files.access("a", F_OK)));
    say(outcome(files.access("absent", F_OK)));
    say(outcome(files.access(".", W_OK)));
    say(files.readLink("a"));
    // readLink returns a string, so its failure shows only in errno; the fixed -1 makes outcome()
    // print that. "a" exists but is no link, "absent" does not exist.
    say(outcome(-1));
    say(files.readLink("absent"));
    say(outcome(-1));
    step();
    say(opened(files, "b", O_WRONLY | O_CREAT));
    say(listed(files));
    // Replaces an existing file. Both are empty by now, so only the mode in the statOf below tells
    // them apart: 416 from the new "b", against 384 left on the old "a" by fchmod.
    say(outcome(files.rename("b", "a")));
    say(listed(files));
    say(statOf(files, "a"));
    say(outcome(files.rename("a", "a")));
    say(outcome(files.unlink("a")));
    say(listed(files));
    say(outcome(files.read(99, nullptr, 0)));
    say(outcome(files.fstat(99, status)));
    return lines;
}

TEST(MemoryFileSystem, EachCallGivesWhatTheRealOneGives) {
    std::vector<std::string> real, memory;
    {
        testing_support::TempDirectory directory;
        // The umask belongs to the whole process, so it is put back after the disk's run. Under
        // 022 a file created with 0640 keeps that mode.
        mode_t before = ::umask(022);  // the one the memory holds
        FileSystem disk;
        real = transcript(disk);
        ::umask(before);
    }
    testing_support::MemoryFileSystem inMemory;
    memory = transcript(inMemory);
    // Must stop the test on a mismatch, as the loop indexes `memory` by the size of `real`.
    ASSERT_EQ(memory.size(), real.size());
    for (std::size_t i = 0; i < real.size(); ++i) EXPECT_EQ(memory[i], real[i]) << "step " << i + 1;
}

// The whole of a save and of a load go through it as through the disk.
TEST(MemoryFileSystem, SavesAndLoadsLikeTheDisk) {
    auto saveAndLoad = [](FileSystem& files) {
        std::vector<std::string> lines;
        // The first save creates MAIN, the second replaces it. Listing the directory after each
        // also shows any other file a save leaves behind.
        for (const char* bytes : {"\"one\"\r\n", "\"two\"\r\n\"three\"\r\n"}) {
            menufiles::SaveResult saved = menufiles::saveFile(files, "MAIN", bytes);
            lines.push_back(std::to_string(saved.ok) + " " + saved.file + " " + saved.reason + " " + listed(files) +
                            contents(files, "MAIN"));
        }
        // Saved as "MAIN" but opened as "main", so both file systems must also agree on how the
        // case of a name is handled.
        menufiles::ValueReader reader = menufiles::openForReading(files, "main");
        std::string value;
        while (reader.readValue(value)) lines.push_back(value);
        return lines;
    };
    std::vector<std::string> real;
    {
        // No umask is set here, since these lines hold names and contents but no modes.
        testing_support::TempDirectory directory;
        FileSystem disk;
        real = saveAndLoad(disk);
    }
    testing_support::MemoryFileSystem inMemory;
    EXPECT_EQ(saveAndLoad(inMemory), real);
}

}  // namespace
