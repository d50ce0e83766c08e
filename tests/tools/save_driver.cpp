// A test tool: runs the program's save of a data file from the command line, without the
// terminal, so that system-level tests can fail or kill it at any system call.
//
//   save_driver bytes KIND VARIANT    prints the bytes that a save of KIND writes
//   save_driver save KIND VARIANT     saves them into KIND in the current directory; on failure
//                                     prints the failed-save message and exits with 1
//   save_driver kill-loop KIND COUNT [SEED]
//                                     COUNT times: a child saves the old and the new bytes in
//                                     turn without end and is killed at a random moment; prints
//                                     how many results were the old file, the new one, or neither
//
// KIND is main, menu-A, mencfig.ctr or menu.bat; VARIANT is old or new. Around the save the
// tool makes two access() calls naming "save-driver:begin" and "save-driver:end", so that a
// trace shows which system calls belong to the save.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "menufiles/data_file.h"
#include "menumaint/context/save_failure.h"
#include "platform/directory_lock.h"
#include "platform/file_system.h"

namespace {

const char* const kEntries[] = {"Word Processing", "Spreadsheet, 1989", " Accounts", "Games", "Backup"};

// Main menu file: title, its password slot, then 26 descriptions with stored passwords.
std::string mainMenuBytes(bool fresh) {
    menufiles::ValueWriter out;
    out.writeValue(fresh ? "  O F F I C E   S Y S T E M S  " : "OFFICE MENU");
    out.writeValue("");
    for (int k = 0; k < 26; ++k) {
        std::string letter(1, static_cast<char>('A' + k));
        out.writeValue(std::string(kEntries[k % 5]) + (fresh ? " (new) " : " ") + letter);
        out.writeValue(k % 3 == 0 ? "\xC2\xC3\xC4\x81\x81" : "");
    }
    return out.bytes();
}

// Sub-menu file with all 26 lines in use: 78 values.
std::string subMenuBytes(bool fresh) {
    menufiles::ValueWriter out;
    for (int i = 0; i < 26; ++i) {
        std::string letter(1, static_cast<char>('A' + i));
        out.writeValue(std::string(fresh ? "New program " : "Program ") + letter);
        out.writeValue(std::string(fresh ? "D:\\NEWAPPS\\" : "C:\\APPS\\") + letter);
        out.writeValue(std::string(fresh ? "start" : "run") + letter + ".bat");
    }
    return out.bytes();
}

std::string configurationBytes(bool fresh) {
    menufiles::ValueWriter out;
    for (const char* value : {fresh ? "D:\\QUILL\\NEW" : "C:\\QUILL", "1", "3", "14", "11", "4", "1",
                              fresh ? "30" : "5", fresh ? "\xC2\xC3\xC4\x81\x81" : ""})
        out.writeValue(value);
    return out.bytes();
}

std::string batchBytes(bool fresh) {
    menufiles::ValueWriter out;
    out.writeRawLine("echo off");
    out.writeRawLine(fresh ? "D:" : "C:");
    out.writeRawLine(fresh ? "cd \\QUILL\\NEW" : "cd \\QUILL");
    out.writeRawLine("TARVO");
    out.writeRawLine("MENUMAIN.BAT");
    return out.bytes();
}

bool fileBytes(const std::string& kind, const std::string& variant, std::string& bytes) {
    if (variant != "old" && variant != "new") return false;
    const bool fresh = variant == "new";
    if (kind == "main")
        bytes = mainMenuBytes(fresh);
    else if (kind == "menu-A")
        bytes = subMenuBytes(fresh);
    else if (kind == "mencfig.ctr")
        bytes = configurationBytes(fresh);
    else if (kind == "menu.bat")
        bytes = batchBytes(fresh);
    else
        return false;
    return true;
}

int save(platform::FileSystem& files, const std::string& kind, const std::string& bytes) {
    ::access("save-driver:begin", F_OK);
    menufiles::SaveResult result = menufiles::saveFile(files, kind, bytes);
    ::access("save-driver:end", F_OK);
    if (result.ok) return 0;
    std::printf("%s\n", menumaint::failedSaveMessage(result).c_str());
    return 1;
}

std::string readFile(platform::FileSystem& files, const std::string& name, bool& present) {
    std::string bytes;
    int fd = files.open(name, O_RDONLY | O_CLOEXEC, 0);
    present = fd >= 0;
    if (fd < 0) return bytes;
    char buffer[4096];
    for (ssize_t n; (n = files.read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<size_t>(n));
    files.close(fd);
    return bytes;
}

// The average time of one save, to spread the kills over the whole of a save.
std::chrono::microseconds timeOfOneSave(platform::FileSystem& files, const std::string& kind,
                                        const std::string& bytes) {
    constexpr int kRounds = 20;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRounds; ++i) menufiles::saveFile(files, kind, bytes);
    auto spent = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    return std::max(spent / kRounds, std::chrono::microseconds(1));
}

[[noreturn]] void saveWithoutEnd(platform::FileSystem& files, const std::string& kind, const std::string& old,
                                 const std::string& fresh, int ready) {
    char byte = 1;
    if (::write(ready, &byte, 1) != 1) std::_Exit(2);
    for (;;) {
        menufiles::saveFile(files, kind, fresh);
        menufiles::saveFile(files, kind, old);
    }
}

int killLoop(platform::FileSystem& files, const std::string& kind, int count, unsigned seed) {
    std::string old, fresh;
    fileBytes(kind, "old", old);
    fileBytes(kind, "new", fresh);
    platform::DirectoryLock lock(files);
    if (lock.state() != platform::DirectoryLock::State::kHeld) {
        std::fprintf(stderr, "save_driver: cannot lock the directory\n");
        return 2;
    }
    const auto oneSave = timeOfOneSave(files, kind, old);
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> delay(0, 2 * oneSave.count());
    int olds = 0, news = 0, others = 0, leftovers = 0;
    for (int i = 0; i < count; ++i) {
        int ready[2];
        if (::pipe(ready) != 0) return 2;
        pid_t child = ::fork();
        if (child < 0) return 2;
        if (child == 0) saveWithoutEnd(files, kind, old, fresh, ready[1]);
        char byte;
        if (::read(ready[0], &byte, 1) != 1) return 2;
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(ready[0]);
        ::close(ready[1]);
        bool present = false;
        std::string now = readFile(files, kind, present);
        if (present && now == old)
            ++olds;
        else if (present && now == fresh)
            ++news;
        else
            ++others;
        leftovers += menufiles::removeAbandonedSaves(files);
    }
    std::printf("kills=%d old=%d new=%d cut-short=%d leftover-temporaries-removed=%d save-us=%ld seed=%u\n", count,
                olds, news, others, leftovers, static_cast<long>(oneSave.count()), seed);
    return others == 0 ? 0 : 1;
}

int usage() {
    std::fprintf(stderr, "usage: save_driver bytes|save KIND old|new, or save_driver kill-loop KIND COUNT [SEED]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return usage();
    const std::string mode = argv[1], kind = argv[2];
    platform::FileSystem files;
    if (mode == "kill-loop") {
        std::string ignored;
        if (!fileBytes(kind, "old", ignored)) return usage();
        unsigned seed = argc > 4 ? static_cast<unsigned>(std::stoul(argv[4])) : std::random_device{}();
        return killLoop(files, kind, std::atoi(argv[3]), seed);
    }
    std::string bytes;
    if (!fileBytes(kind, argv[3], bytes)) return usage();
    if (mode == "bytes") return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() ? 0 : 1;
    if (mode == "save") return save(files, kind, bytes);
    return usage();
}
