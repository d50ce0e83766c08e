// A program started in a pseudo-terminal of its own, so that nothing it starts can reach the
// caller's terminal once it has ended.
//
// A small monitor process, forked from the caller, leads a new session whose controlling
// terminal is the pseudo-terminal, and starts the program in a process group of its own in
// the foreground there (a group whose parent is in its own session, so the terminal's Ctrl+Z
// stops it). The monitor reports the program's stops and its end over a socket, goes on or
// ends it when told, and when the program has ended and the caller has closed the job (or a
// second has passed) hangs up every process left in its session, killing those still there
// after the grace time. The caller relays bytes between its terminal and `terminal()`; when
// the monitor or the caller goes, the pseudo-terminal is hung up and the rest of the session
// with it.
#pragma once

#include <sys/ioctl.h>
#include <sys/types.h>
#include <termios.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/process_start.h"
#include "platform/unique_fd.h"

namespace platform {

// What the monitor reported: the program stopped, or ended (with `end` set).
struct JobNews {
    bool stopped = false;
    ProgramEnd end;
};

class ProgramJob {
public:
    // Starts `program` on a new pseudo-terminal in `modes` and of `size`. Returns nothing, with
    // `reason` set, when the program could not be run (no such directory, not executable, no
    // pseudo-terminal to be had): the failure is never mistaken for a program that ran.
    // `graceMilliseconds` is how long what is left of its session has to end on a hang-up.
    static std::optional<ProgramJob> start(const ProgramToStart& program, const termios& modes, const winsize& size,
                                           std::string& reason, int graceMilliseconds = kEndGraceMilliseconds);

    ProgramJob(ProgramJob&&) = default;
    ProgramJob& operator=(ProgramJob&&) = delete;
    ProgramJob(const ProgramJob&) = delete;
    ~ProgramJob();

    // The pseudo-terminal's controlling side, non-blocking: what is written to it is typed to
    // the program; what the program writes is read from it.
    int terminal() const { return terminal_.get(); }
    // Readable when the monitor has news.
    int news() const { return control_.get(); }
    // The program's process group (its own number).
    pid_t group() const { return program_; }

    // Blocks for the monitor's next news. A monitor that is gone reads as a program ended by
    // SIGHUP.
    JobNews readNews();
    // Lets a stopped program go on, in the foreground of its terminal.
    void resume();
    // Ends a stopped program's group by SIGTERM (SIGKILL after the grace time) and returns
    // how it ended.
    ProgramEnd end();
    // Hangs up the program's terminal, as a terminal's hang-up does (its session hears
    // SIGHUP, the monitor ends what is left of it), and returns how the program ended.
    ProgramEnd hangUp();
    // Sets the pseudo-terminal's size; the program's foreground group hears of it.
    void resize(const winsize& size);

    // The monitor's process, which goes on hanging up what is left of the session for up to
    // the grace time after the job is closed.
    pid_t monitor() const { return monitor_; }

private:
    ProgramJob(UniqueFd terminal, UniqueFd control, pid_t monitor, pid_t program)
        : terminal_(std::move(terminal)), control_(std::move(control)), monitor_(monitor), program_(program) {}

    UniqueFd terminal_;
    UniqueFd control_;
    pid_t monitor_ = -1;
    pid_t program_ = -1;
};

// Waits, without blocking, for each of `monitors` that has ended, and drops it from the list;
// those still hanging up their session stay for a later call.
void reapEndedMonitors(std::vector<pid_t>& monitors);

}  // namespace platform
