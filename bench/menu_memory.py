"""Memory per menu as a terminal server sees it: `count` copies of one program started side
by side, each in a fresh directory under its own pseudo-terminal, and once all of them wait
at their first screen, each copy's private memory (Private_Clean + Private_Dirty) and
proportional set size (Pss) from /proc/PID/smaps_rollup, summed over its processes (a shell
menu is the shell and the dialog it runs)."""

import os
import shutil
import statistics
import tempfile

import scenarios
from pty_session import Session, process_tree


def _rollup(pid):
    """(private KiB, Pss KiB) of one process."""
    private = pss = 0
    with open(f"/proc/{pid}/smaps_rollup") as rollup:
        for line in rollup:
            field = line.split()
            if field[0] in ("Private_Clean:", "Private_Dirty:"):
                private += int(field[1])
            elif field[0] == "Pss:":
                pss += int(field[1])
    return private, pss


def measure(peer, count, prepare):
    """Median private and proportional KiB per copy of `peer` with `count` copies running."""
    directories, sessions, figures = [], [], []
    try:
        for _ in range(count):
            directory = tempfile.mkdtemp(prefix="tarvo-memory-")
            directories.append(directory)
            prepare(directory)
            session = Session(peer.argv, directory, scenarios.clean_environment(directory))
            sessions.append(session)
            if session.expect(peer.ready, session.started, timeout=5.0, quiet=0.05) is None:
                return None
        for session in sessions:
            private = pss = 0
            for pid in process_tree(session.pid):
                try:
                    one = _rollup(pid)
                except OSError:
                    continue
                private, pss = private + one[0], pss + one[1]
            figures.append((private, pss))
    finally:
        for session in sessions:
            session.close()
        for directory in directories:
            shutil.rmtree(directory, ignore_errors=True)
    return {"private_kib": statistics.median(f[0] for f in figures),
            "pss_kib": statistics.median(f[1] for f in figures)}
