"""Many logins at once over the loopback sshd that bench/ssh_sessions.sh starts: each session
under a pseudo-terminal of its own reaches the main menu, opens a sub-menu, runs /bin/true,
comes back and then waits, while the administrator's menumaint saves the main menu in a loop.
Prints, in Markdown, the sessions served, the time to the first menu, the memory of each menu,
the CPU and wakeups of all the waiting menus together, and the menus that showed a torn file."""

import argparse
import fcntl
import os
import select
import statistics
import struct
import subprocess
import termios
import threading
import time

from pty_session import Session, read_pty
from vt_screen import Screen

TITLE = "B E N C H   M E N U"
ENTRY = "A)  Bench"
HEADING = "Bench"
LINE = "A)  Truthful"
MAINTENANCE = "M E N U   M A I N T E N A N C E"


class Login:
    """One ssh -tt client under a pseudo-terminal of 80 x 25, and what its menu showed."""

    def __init__(self, argv):
        master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        environment = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8")
        self.started = time.monotonic()
        self.process = subprocess.Popen(argv, stdin=slave, stdout=slave, stderr=slave, env=environment,
                                        start_new_session=True)
        os.close(slave)
        self.fd = master
        self.screen = Screen()
        self.step = "main menu"
        self.first_menu = None
        self.torn = False
        self.done = False

    def read(self):
        data = read_pty(self.fd)
        if not data:
            self.done = True
            return
        self.screen.feed(data)
        for query in self.screen.queries:
            if query == 6:
                os.write(self.fd, b"\x1b[%d;%dR" % (self.screen.row + 1, self.screen.column + 1))
            elif query == "c":
                os.write(self.fd, b"\x1b[?62;22c")
        self.screen.queries.clear()
        self.advance()

    def shows(self, *texts):
        return all(self.screen.contains(text) for text in texts)

    def advance(self):
        """Takes the next step once the screen shows what the last one led to. A main menu or
        sub-menu read from a torn file lacks its title or entries: the step never completes."""
        if self.step == "main menu" and self.shows(TITLE, ENTRY):
            self.first_menu = time.monotonic() - self.started
            self.step = "sub-menu"
            os.write(self.fd, b"a")
        elif self.step == "sub-menu" and self.shows(HEADING, LINE) and not self.shows(TITLE):
            self.step = "back"
            # The menu draws itself afresh after a program: a blank model sees it come back.
            self.screen = Screen()
            os.write(self.fd, b"a")
        elif self.step == "back" and self.shows(HEADING, LINE):
            self.step = "waiting"

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
        os.close(self.fd)


def menu_processes(user):
    """The ids of the account's main menu programs. A menu's own children carry its name too:
    the monitor of a line's program, which stays until the menu reaps it at its next start
    (a zombie by then), is left out."""
    found = subprocess.run(["pgrep", "-u", user, "-x", "tarvo"], capture_output=True, text=True).stdout
    pids = {int(pid) for pid in found.split()}
    return sorted(pid for pid in pids if parent(pid) not in pids)


def parent(pid):
    """The parent's id of `pid`, or 0 when it is gone."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return int(stat.read().rsplit(")", 1)[1].split()[1])
    except FileNotFoundError:
        return 0


def rollup(pid):
    """Proportional and private memory (KiB) from /proc/PID/smaps_rollup."""
    values = {}
    with open(f"/proc/{pid}/smaps_rollup") as rollup_file:
        for line in rollup_file:
            parts = line.split()
            if len(parts) >= 3 and parts[2] == "kB":
                values[parts[0].rstrip(":")] = int(parts[1])
    return values["Pss"], values["Private_Clean"] + values["Private_Dirty"]


def activity(pids):
    """CPU time (clock ticks) and wakeups (voluntary context switches: each is a sleep that
    ended) of `pids` together, as far as they live."""
    ticks = switches = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            ticks += int(fields[11]) + int(fields[12])
            with open(f"/proc/{pid}/status") as status:
                for line in status:
                    if line.startswith("voluntary_ctxt_switches:"):
                        switches += int(line.split()[1])
        except FileNotFoundError:
            pass
    return ticks, switches


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(fraction * (len(ordered) - 1))))]


class Administrator:
    """menumaint on the menu directory: A, then Escape saves the main menu; over and over."""

    def __init__(self, menumaint, directory):
        environment = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8")
        self.session = Session([menumaint, "--directory", directory], "/", environment)
        self.saves = 0
        self.session.expect(lambda s: s.screen.contains(MAINTENANCE), time.perf_counter_ns(), timeout=10)

    def save_once(self):
        since = time.perf_counter_ns()
        self.session.send(b"A")
        self.session.expect(lambda s: not s.screen.contains(MAINTENANCE), since, timeout=5)
        self.session.send(b"\x1b")
        if self.session.expect(lambda s: s.screen.contains(MAINTENANCE), since, timeout=5):
            self.saves += 1

    def run(self, stop):
        while not stop.is_set():
            self.save_once()

    def close(self):
        self.session.close()


def torn(login):
    """Whether the menu drawn last lacks what the main menu file holds: its key row is there,
    its title or entry (the sub-menu's heading comes from the same file) is not."""
    on_main = login.screen.contains("[F2]")
    on_sub = login.screen.contains("[ESC] Main Menu")
    return (on_main and not login.shows(TITLE, ENTRY)) or (on_sub and not login.shows(HEADING))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--user", required=True)
    parser.add_argument("--menumaint", required=True)
    parser.add_argument("--directory", required=True, help="the account's menu directory")
    parser.add_argument("--sessions", type=int, default=200)
    parser.add_argument("--timeout", type=float, default=180.0, help="seconds for every session to reach its wait")
    parser.add_argument("--idle", type=float, default=60.0, help="seconds the waiting menus are watched")
    parser.add_argument("ssh", nargs=argparse.REMAINDER, help="after --: the ssh command line that logs in")
    options = parser.parse_args()
    options.ssh = options.ssh[1:] if options.ssh[:1] == ["--"] else options.ssh

    administrator = Administrator(options.menumaint, options.directory)
    stop = threading.Event()
    saver = threading.Thread(target=administrator.run, args=(stop,))
    saver.start()
    logins = [Login(options.ssh) for _ in range(options.sessions)]
    by_fd = {login.fd: login for login in logins}
    deadline = time.monotonic() + options.timeout
    while time.monotonic() < deadline and any(l.step != "waiting" and not l.done for l in logins):
        ready, _, _ = select.select([l.fd for l in logins if not l.done], [], [], 0.02)
        for fd in ready:
            by_fd[fd].read()
    stop.set()
    saver.join()

    served = [l for l in logins if l.step == "waiting"]
    pids = menu_processes(options.user)
    memory = [rollup(pid) for pid in pids]
    # The waiting menus watched with nothing typed; their output is read so that no buffer fills.
    before, start = activity(pids), time.monotonic()
    while time.monotonic() - start < options.idle:
        ready, _, _ = select.select([l.fd for l in logins if not l.done], [], [], 1.0)
        for fd in ready:
            by_fd[fd].read()
    after, minutes = activity(pids), (time.monotonic() - start) / 60
    torn_menus = sum(1 for l in logins if torn(l))
    administrator.close()
    for login in logins:
        login.close()

    firsts = [l.first_menu * 1000 for l in logins if l.first_menu is not None]
    ticks_per_second = os.sysconf("SC_CLK_TCK")
    cpu_ms = (after[0] - before[0]) * 1000 / ticks_per_second
    print(f"| Sessions served (reached the sub-menu again after /bin/true) | {len(served)} of {options.sessions} |")
    if firsts:
        print(f"| Time to the first menu, median / p99 | {statistics.median(firsts):.0f} ms / "
              f"{percentile(firsts, 0.99):.0f} ms |")
    if memory:
        print(f"| Memory per menu, proportional (median) | {statistics.median(m[0] for m in memory):.0f} KiB |")
        print(f"| Memory per menu, private (median / largest) | {statistics.median(m[1] for m in memory):.0f} KiB / "
              f"{max(m[1] for m in memory)} KiB |")
    if pids and minutes > 0:
        print(f"| CPU of all {len(pids)} waiting menus together | {cpu_ms / minutes:.0f} ms a minute |")
        print(f"| Wakeups per waiting menu | {(after[1] - before[1]) / len(pids) / minutes:.2f} a minute |")
    print(f"| Saves of the main menu by menumaint meanwhile | {administrator.saves} |")
    print(f"| Menus that showed a torn file | {torn_menus} |")
    return 0 if len(served) == options.sessions and torn_menus == 0 else 1


if __name__ == "__main__":
    raise SystemExit(main())
