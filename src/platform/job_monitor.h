// The monitor of a started program (see program_job.h) and the messages it exchanges with
// the caller over their socket.
//
// The monitor is started by clone(CLONE_VM): a process of its own, with its own descriptors,
// session and signal dispositions, that shares the caller's memory. Starting it copies none
// of the caller's page tables, and the caller's pages are not copied on write afterwards, as
// they would be after a fork. So it runs on a stack of its own, uses nothing of the C library
// (raw_syscall.h), reads what it is given only while the caller waits for its first message,
// and unmaps its stack as it ends.
#pragma once

#include <sys/types.h>

#include <cstddef>

#include "platform/raw_syscall.h"

namespace platform::monitor {

// One piece of news from the monitor, or one command to it.
struct Message {
    char kind;
    int value;
};
constexpr char kStarted = 's';     // value: the program's process number
constexpr char kNotStarted = 'n';  // value: the error
constexpr char kStopped = 'z';     // value: the stopping signal
constexpr char kEnded = 'e';       // value: the wait status
constexpr char kGoOn = 'c';
constexpr char kEndIt = 't';

// Reads or writes (`number`: SYS_read or SYS_write) all `size` bytes; false when the other
// side has gone.
PLATFORM_BARE_INLINE bool transferWhole(long number, int fd, char* bytes, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const long count = raw::sys(number, fd, bytes + done, size - done);
        if (count == -EINTR) continue;
        if (count <= 0) return false;
        done += static_cast<std::size_t>(count);
    }
    return true;
}

// Writes one whole message; false when the other side has gone.
PLATFORM_BARE_INLINE bool sendMessage(int fd, char kind, int value) {
    Message message{kind, value};
    return transferWhole(SYS_write, fd, reinterpret_cast<char*>(&message), sizeof message);
}

// Reads one whole message; false when the other side has gone.
PLATFORM_BARE_INLINE bool receiveMessage(int fd, Message& message) {
    return transferWhole(SYS_read, fd, reinterpret_cast<char*>(&message), sizeof message);
}

// What the monitor is to do: start the program at `path` with `argv` and `environment` in
// `directory`, on the pseudo-terminal whose program side is `terminal`, and report on it
// through `control`. The strings are the caller's, read before the first message only.
struct MonitorStart {
    const char* path;
    const char* directory;
    char* const* argv;
    char* const* environment;
    int terminal;
    int control;
    int graceMilliseconds;
};

// Starts the monitor, with every signal blocked (the caller blocks them around this call;
// the monitor keeps them blocked). Returns its process number, or -1 with errno set.
pid_t startMonitor(const MonitorStart& start);

}  // namespace platform::monitor
