"""Where the time of starting a program and coming back goes: tarvo.exe run once with its
trace on (MENUMAINT_TRACE), a line started several times, and the trace's time stamps of
each start read into its steps."""

import datetime
import os
import shutil
import statistics
import tempfile

import scenarios
from pty_session import Session

# The trace lines that end each step, and what the step holds.
STEPS = [
    ("nextKey: key A", None),
    ("runProgram: starting", "the line's program found: drive, path and name without case"),
    ("runProgram: started", "the screen left, a pseudo-terminal, the monitor started, the program started up to its exec"),
    ("ended with status", "the program run (its loading included) and its end reported by the monitor"),
    ("present: frame of", "the terminal taken back, the files read again, the whole screen encoded and written"),
]


def _stamp(line):
    clock = line.split(" ", 1)[0]
    return datetime.datetime.strptime(clock, "%H:%M:%S.%f")


def _steps(lines):
    """Each start's step durations in ms, from the trace's lines after the sub-menu is up."""
    starts, current, want = [], [], 0
    for line in lines:
        text = line.split(" ", 2)[2] if line.count(" ") >= 2 else ""
        if STEPS[want][0] in text:
            current.append(_stamp(line))
            want += 1
            if want == len(STEPS):
                starts.append([(b - a).total_seconds() * 1000 for a, b in zip(current, current[1:])])
                current, want = [], 0
    return starts


def trace_starts(tarvo, prepare, ready, sub_menu, starts=6):
    """[[ms of each step] for each start]; the first is the first start after start-up."""
    directory = tempfile.mkdtemp(prefix="tarvo-trace-")
    trace = os.path.join(directory, "trace")
    try:
        prepare(directory)
        environment = scenarios.clean_environment(directory)
        environment["MENUMAINT_TRACE"] = trace
        session = Session([tarvo], directory, environment)
        try:
            if session.expect(ready, session.started, timeout=5.0, quiet=0.1) is None:
                return []
            session.expect(sub_menu, session.send(b"A"), timeout=5.0, quiet=0.1)
            with open(trace) as lines:
                skipped = len(lines.readlines())
            for _ in range(starts):
                session.expect(sub_menu, session.send(b"A"), timeout=5.0, quiet=0.1, stamp="last")
        finally:
            session.close()
        with open(trace) as lines:
            return _steps(lines.readlines()[skipped:])
    finally:
        shutil.rmtree(directory, ignore_errors=True)


def table(starts):
    """Markdown rows: each step's ms at the first start and the median of the later ones."""
    if not starts:
        return "(no trace)\n"
    rows = ["| Step (trace of tarvo.exe) | first start, ms | later starts, median ms |", "|---|---|---|"]
    later = starts[1:] or starts
    for i, (_, what) in enumerate(STEPS[1:]):
        rows.append(f"| {what} | {starts[0][i]:.3f} | {statistics.median(s[i] for s in later):.3f} |")
    total_first = sum(starts[0])
    total_later = statistics.median(sum(s) for s in later)
    rows.append(f"| from the key read to the frame written | {total_first:.3f} | {total_later:.3f} |")
    return "\n".join(rows) + "\n"
