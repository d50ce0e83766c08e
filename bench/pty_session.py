"""One program under a pseudo-terminal: started with a fixed window size in a given directory,
fed keys, its output timed chunk by chunk, its CPU time and context switches read from /proc."""

import errno
import fcntl
import os
import select
import signal
import struct
import termios
import time

from vt_screen import Screen


# The CPU every program under test is pinned to, or None to leave it to the scheduler; and
# every CPU this harness was allowed before it pinned itself.
_program_cpu = None
_allowed_cpus = None


def pin_placement():
    """Pins this harness to one CPU and every program it starts to another, the same for every
    program measured (or all to the one CPU where only one is allowed). Left to itself the
    scheduler keeps a program that sleeps at once on the harness's CPU and moves one that
    works a few milliseconds at start to an idle one, where every key then costs a wakeup
    across CPUs (tens of microseconds on a virtual machine): a difference of placement, not
    of the programs. Returns (harness CPU, program CPU)."""
    global _program_cpu, _allowed_cpus
    # The last two, away from CPU 0, which takes most of the machine's interrupts.
    allowed = sorted(os.sched_getaffinity(0))
    _allowed_cpus = set(allowed)
    harness, program = allowed[-2 % len(allowed)], allowed[-1]
    os.sched_setaffinity(0, {harness})
    _program_cpu = program
    return harness, program


def cpus_but_harness():
    """Every CPU the programs could have but the pinned harness's (the scheduler places them
    among these), or None when nothing is pinned or no other CPU is allowed."""
    if _program_cpu is None:
        return None
    return (_allowed_cpus - os.sched_getaffinity(0)) or None


def placement():
    """How the programs are placed, in words, for the report."""
    if _program_cpu is None:
        return "CPUs chosen by the scheduler"
    return f"harness on CPU {min(os.sched_getaffinity(0))}, each program on CPU {_program_cpu}"


def _window(rows, columns):
    return struct.pack("HHHH", rows, columns, 0, 0)


class Step:
    """What one step cost: time from the stimulus to the chunk that completed the screen, and
    every byte written until the output went quiet."""

    def __init__(self, ms, size):
        self.ms, self.bytes = ms, size



def read_pty(fd):
    """What the pseudo-terminal's master side has, up to 64 KiB; b"" once the other side is gone
    (Linux reports that as EIO)."""
    try:
        return os.read(fd, 65536)
    except OSError as error:
        if error.errno != errno.EIO:
            raise
        return b""

class Session:
    """A program under a pseudo-terminal. With `keyboard_protocol` the terminal answers the
    progressive keyboard protocol's query (flags 0), as kitty, foot or WezTerm do; `cpus`, a set,
    places the program there instead of on the placement's CPU."""

    def __init__(self, argv, directory, environment, rows=25, columns=80, keyboard_protocol=False, cpus=None):
        self.keyboard_protocol = keyboard_protocol
        master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, _window(rows, columns))
        self.started = time.perf_counter_ns()
        pid = os.fork()
        if pid == 0:
            try:
                os.setsid()
                fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
                for target in (0, 1, 2):
                    os.dup2(slave, target)
                os.close(master)
                os.close(slave)
                os.chdir(directory)
                if cpus or _program_cpu is not None:
                    os.sched_setaffinity(0, cpus or {_program_cpu})
                os.execve(argv[0], argv, environment)
            finally:
                os._exit(127)
        os.close(slave)
        self.pid, self.fd = pid, master
        self.screen = Screen(rows, columns)
        self.eof = False

    # Output.
    def _read(self, timeout):
        """One chunk as (time in ns, bytes), or None after `timeout` seconds or at the end."""
        if self.eof or not select.select([self.fd], [], [], max(0.0, timeout))[0]:
            return None
        arrived = time.perf_counter_ns()
        data = read_pty(self.fd)
        if not data:
            self.eof = True
            return None
        return arrived, data

    def _answer_queries(self):
        for query in self.screen.queries:
            if query == 6:
                self.send(b"\x1b[%d;%dR" % (self.screen.row + 1, self.screen.column + 1))
            elif query == "c":
                self.send(b"\x1b[?62;22c")
            elif query == "keyboard protocol" and self.keyboard_protocol:
                self.send(b"\x1b[?0u")
        self.screen.queries.clear()

    def expect(self, done, since, timeout=5.0, quiet=0.05, stamp="first"):
        """Reads until done(session) holds after some chunk and the output has then been quiet
        for `quiet` seconds. Returns a Step timed from `since` (ns) to that chunk (with stamp
        "last": to the last chunk before the pause, or to the end of the output), or None when
        `timeout` seconds pass first. Chunks are read in a tight loop and fed to the screen
        model only once the output pauses, so the model never delays a time stamp."""
        deadline = time.monotonic() + timeout
        pending, total, completed, last = [], 0, None, None
        while True:
            left = deadline - time.monotonic()
            chunk = self._read(min(quiet, left) if pending or completed else left)
            if chunk:
                pending.append(chunk)
                continue
            for arrived, data in pending:
                self.screen.feed(data)
                total += len(data)
                last = arrived
                if completed is None and done(self):
                    completed = arrived
            pending = []
            self._answer_queries()
            if completed is None and self.eof and done(self):
                completed = last if last is not None else time.perf_counter_ns()
            if completed is not None and stamp == "last" and last is not None:
                completed = last
            if completed is not None or self.eof or time.monotonic() >= deadline:
                break
        if completed is None:
            return None
        return Step((completed - since) / 1e6, total)

    def drain(self, seconds):
        """Reads for `seconds`, feeding the screen; returns the number of bytes written."""
        deadline = time.monotonic() + seconds
        total = 0
        while (left := deadline - time.monotonic()) > 0:
            chunk = self._read(left)
            if chunk:
                self.screen.feed(chunk[1])
                total += len(chunk[1])
            elif self.eof:
                break
        return total

    # Input.
    def send(self, data):
        """Writes `data` as typed keys and returns the time stamp in ns."""
        sent = time.perf_counter_ns()
        os.write(self.fd, data)
        return sent

    def resize(self, rows, columns):
        """Sets a new window size; the kernel signals the program's process group."""
        sent = time.perf_counter_ns()
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, _window(rows, columns))
        self.screen.resize(rows, columns)
        return sent

    # The process as the kernel sees it.
    def usage(self):
        """(CPU time in ns, context switches) summed over the threads."""
        return process_usage(self.pid)

    def peak_kib(self):
        with open(f"/proc/{self.pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        return 0

    def close(self):
        if not self.eof:
            try:
                os.kill(self.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        for _ in range(100):
            if os.waitpid(self.pid, os.WNOHANG)[0]:
                break
            time.sleep(0.01)
        else:
            os.kill(self.pid, signal.SIGKILL)
            os.waitpid(self.pid, 0)
        os.close(self.fd)


def process_usage(pid):
    """(CPU time in ns, context switches) of process `pid`, summed over its threads."""
    cpu = switches = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        base = f"/proc/{pid}/task/{task}"
        with open(f"{base}/schedstat") as stat:
            cpu += int(stat.read().split()[0])
        with open(f"{base}/status") as status:
            for line in status:
                if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                    switches += int(line.split()[1])
    return cpu, switches


def process_tree(pid):
    """The process and its descendants, from /proc/PID/task/*/children."""
    found, queue = [], [pid]
    while queue:
        current = queue.pop()
        found.append(current)
        try:
            for task in os.listdir(f"/proc/{current}/task"):
                with open(f"/proc/{current}/task/{task}/children") as children:
                    queue += [int(child) for child in children.read().split()]
        except OSError:
            pass
    return found
