#!/usr/bin/env python3
"""Runs the main menu program (tarvo.exe), the launch floor program and a dialog --menu
script side by side under an 80 x 25 pseudo-terminal, each several times in a fresh
directory, and prints the table of start-up to the first frame, starting /bin/true and
coming back to the menu, and the cost of waiting for a key, with the targets met or missed.

The dialog script is the usual shell menu: a loop that shows `dialog --menu`, runs the
chosen command (true) and shows the menu again."""

import argparse
import math
import os
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import report  # noqa: E402
import scenarios  # noqa: E402
import pty_session  # noqa: E402
from pty_session import Session  # noqa: E402

ENTRY_LINE = b'"Tools"\r\n""\r\n' + b'""\r\n""\r\n' * 25
SUB_MENU = b'"True"\r\n"C:\\BIN"\r\n"TRUE.EXE"\r\n' + b'""\r\n' * 25


def write_menu(directory):
    with open(os.path.join(directory, "main"), "wb") as out:
        out.write(b'"B E N C H"\r\n""\r\n' + ENTRY_LINE)
    with open(os.path.join(directory, "menu-A"), "wb") as out:
        out.write(SUB_MENU)


def tarvo_ready(session):
    return "[A-Z] Select" in session.screen.text(23) and session.screen.text(25).endswith("╝")


def tarvo_sub_menu(session):
    return "[A-Z] Start" in session.screen.text(23) and "A)  True" in session.screen.text(7)


def bare_border(session):
    return session.screen.text(1).startswith("╔") and session.screen.text(25).endswith("╝")


def dialog_menu(session):
    return session.screen.contains("<  OK  >") and session.screen.contains("true")


class Peer:
    """How to start a program, what its first frame is, the keys that lead to the menu from
    which a program is started, and the key that starts /bin/true."""

    def __init__(self, name, argv, ready, menu_keys, menu_ready, start_key, note):
        self.name, self.argv, self.ready = name, argv, ready
        self.menu_keys, self.menu_ready, self.start_key, self.note = menu_keys, menu_ready, start_key, note


def peers(options):
    chosen = [Peer("floor", [options.floor], bare_border, b"", bare_border, b"t",
                   "raw terminal; on t: modes back, fork, exec /bin/true, wait, raw, the border again"),
              Peer("tarvo.exe", [options.tarvo], tarvo_ready, b"A", tarvo_sub_menu, b"A",
                   "sub-menu line TRUE.EXE on C:\\BIN, found without case as /bin/true")]
    skipped = []
    if options.dialog and os.access(options.dialog, os.X_OK):
        script = (f'while :; do "{options.dialog}" --menu Menu 12 40 4 true "start true" '
                  '2>/dev/null || exit 0; true; done')
        chosen.insert(1, Peer("dialog --menu script", ["/bin/sh", "-c", script], dialog_menu, b"",
                              dialog_menu, b"\r", "a sh loop: dialog --menu, then the chosen command"))
    else:
        skipped.append("dialog is not installed (apt-get install dialog): its rows are left out")
    return chosen, skipped


def run_once(peer, idle_seconds):
    result = {}
    directory = tempfile.mkdtemp(prefix="tarvo-bench-")
    try:
        write_menu(directory)
        session = Session(peer.argv, directory, scenarios.clean_environment(directory))
        try:
            start = session.expect(peer.ready, session.started, timeout=5.0, quiet=0.1)
            if start is None:
                result["error"] = "no first frame"
                return result
            result["startup_ms"] = start.ms
            result["idle"] = scenarios.measure_idle(session, idle_seconds)
            if peer.menu_keys:
                sent = session.send(peer.menu_keys)
                if session.expect(peer.menu_ready, sent, timeout=5.0, quiet=0.1) is None:
                    result["error"] = "no menu to start from"
                    return result
            # The time to the last byte of the menu drawn again, once /bin/true has ended.
            sent = session.send(peer.start_key)
            step = session.expect(peer.menu_ready, sent, timeout=5.0, quiet=0.2, stamp="last")
            if step is not None:
                result["start_true_ms"], result["start_true_bytes"] = step.ms, step.bytes
            result["peak_kib"] = session.peak_kib()
        finally:
            session.close()
    finally:
        shutil.rmtree(directory, ignore_errors=True)
    return result


ROWS = [
    ("Start-up to first complete frame, ms", lambda r: report.spread(report._values(r, "startup_ms"), 2)),
    ("Start /bin/true and back at the menu, ms", lambda r: report.spread(report._values(r, "start_true_ms"), 2)),
    ("Start and back, bytes", lambda r: report.spread(report._values(r, "start_true_bytes"), 0)),
    ("Idle at the menu, CPU ms/s", lambda r: report.spread(report._nested(r, "idle", "cpu_ms_per_s"), 3)),
    ("Idle at the menu, wakeups/s", lambda r: report.spread(report._nested(r, "idle", "wakeups_per_s"), 2)),
    ("Peak resident memory (VmHWM), KiB", lambda r: report.spread(report._values(r, "peak_kib"), 0)),
]


def median(runs, key):
    values = report._values(runs, key)
    return statistics.median(values) if values else None


def targets(runs, idle_seconds):
    ours, floor = runs["tarvo.exe"], runs["floor"]
    lines = []

    def check(text, figure, met):
        lines.append(f"- {text}: {figure}: **{'n/a' if met is None else ('met' if met else 'MISSED')}**")

    ours_start, floor_start = median(ours, "startup_ms"), median(floor, "startup_ms")
    if ours_start and floor_start:
        check("Start-up at most 1.3 x the floor", f"{ours_start / floor_start:.2f} x", ours_start <= 1.3 * floor_start)
    ours_true, floor_true = median(ours, "start_true_ms"), median(floor, "start_true_ms")
    if ours_true is not None and floor_true is not None:
        own = ours_true - floor_true
        check("Start and return of a program at most 2 ms of our own (beyond the floor's)", f"{own:.2f} ms", own <= 2.0)
    cpu = report._nested(ours, "idle", "cpu_ms_per_s")
    wakeups = report._nested(ours, "idle", "wakeups_per_s")
    # The clock's minute is redrawn by design: CPU is judged in the samples it did not fall in.
    quiet = [run["idle"]["cpu_ms_per_s"] for run in ours if "idle" in run and run["idle"]["wakeups_per_s"] == 0]
    if quiet:
        check("No CPU while waiting (samples without the minute's redraw)", f"{max(quiet):.3f} ms/s at most",
              max(quiet) < 0.05)
    elif cpu:
        check("No CPU while waiting (every sample held the minute's redraw)", f"{max(cpu):.3f} ms/s at most", None)
    if wakeups:
        # The clock's minute falls inside a sample now and then: a sample may hold one wakeup
        # for each minute it can reach into.
        most = round(max(wakeups) * idle_seconds)
        allowed = math.ceil(idle_seconds / 60)
        check("At most one wakeup a minute while waiting",
              f"at most {most} in a {idle_seconds:g} s sample (allowed {allowed})", most <= allowed)
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--tarvo", required=True)
    parser.add_argument("--floor", required=True, help="the launch floor program")
    parser.add_argument("--dialog", default=shutil.which("dialog"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--starts", type=int, default=25,
                        help="further start-ups of each program, timed to the first frame only")
    parser.add_argument("--idle", type=float, default=2.0, help="seconds of each idle sample")
    parser.add_argument("--unpinned", action="store_true",
                        help="leave the harness and the programs on the CPUs the scheduler picks")
    options = parser.parse_args()
    if not options.unpinned:
        pty_session.pin_placement()
    options.tarvo, options.floor = os.path.abspath(options.tarvo), os.path.abspath(options.floor)
    chosen, skipped = peers(options)
    runs = {peer.name: [] for peer in chosen}
    for _ in range(options.runs):
        for peer in chosen:
            runs[peer.name].append(run_once(peer, options.idle))
    for name, times in scenarios.time_starts(chosen, options.starts, write_menu).items():
        runs[name] += [{"startup_ms": ms} for ms in times]
    for line in skipped:
        print(f"Note: {line}.\n")
    names = [peer.name for peer in chosen]
    print("| Measure | " + " | ".join(names) + " |")
    print("|---|" + "---|" * len(names))
    for label, figure in ROWS:
        print(f"| {label} | " + " | ".join(figure(runs[name]) for name in names) + " |")
    print(f"\nMedians with (min–max): start-up over {options.runs} runs and {options.starts} further "
          f"start-ups, the other figures over the {options.runs} runs; idle sampled for {options.idle:g} s; "
          f"{pty_session.placement()}.\n")
    print(targets(runs, options.idle))
    for peer in chosen:
        errors = sorted({run["error"] for run in runs[peer.name] if "error" in run})
        print(f"- {peer.name}: {peer.note}" + (f"; failed runs: {', '.join(errors)}" if errors else ""))


if __name__ == "__main__":
    main()
