#!/usr/bin/env python3
"""Runs the main menu program (tarvo.exe), the launch floor program and the dialog --menu and
whiptail --menu scripts side by side under an 80 x 25 pseudo-terminal, each several times in
a fresh directory, and prints the table of start-up to the first frame, starting /bin/true
and coming back to the menu (the first time and the times after), the cost of waiting for a
key, and memory per menu with 20 of them running; then the relay's cost (bench/relay_bench.py)
and a trace of where a start's time goes (bench/launch_trace.py); with the targets met or
missed.

The dialog and whiptail scripts are the usual shell menu: a loop that shows the menu, runs
the chosen command (true) and shows the menu again."""

import argparse
import math
import os
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import launch_trace  # noqa: E402
import menu_memory  # noqa: E402
import relay_bench  # noqa: E402
import report  # noqa: E402
import scenarios  # noqa: E402
import pty_session  # noqa: E402
from pty_session import Session  # noqa: E402

# The starts after the first in each run.
AGAIN = 4
MENUS = 20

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


def whiptail_menu(session):
    return session.screen.contains("<Ok>") and session.screen.contains("true")


def menu_script(program):
    return (f'while :; do "{program}" --menu Menu 12 40 4 true "start true" '
            '2>/dev/null || exit 0; true; done')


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
    for name, program, ready in (("dialog", options.dialog, dialog_menu), ("whiptail", options.whiptail, whiptail_menu)):
        if program and os.access(program, os.X_OK):
            chosen.insert(len(chosen) - 1, Peer(f"{name} --menu script", ["/bin/sh", "-c", menu_script(program)], ready,
                                                b"", ready, b"\r", f"a sh loop: {name} --menu, then the chosen command"))
        else:
            skipped.append(f"{name} is not installed (apt-get install {name}): its rows are left out")
    return chosen, skipped


SET_UP_FLOOR = "floor, locale and terminfo read"


def set_up_floor_line(runs, memory):
    """The start-up and memory of the floor that sets the locale and reads terminfo, beside
    the others'."""
    floor, set_up, ours = (median(runs[name], "startup_ms") for name in ("floor", SET_UP_FLOOR, "tarvo.exe"))
    if None in (floor, set_up, ours):
        return ""
    private = [(memory.get(name) or {}).get("private_kib") for name in ("floor", SET_UP_FLOOR, "tarvo.exe")]
    kept = ""
    if None not in private:
        kept = (f" Its private memory per copy, {MENUS} running: {private[1]:.0f} KiB, {private[1] / private[0]:.2f} x "
                f"the floor's; tarvo.exe's is {private[2] / private[1]:.2f} x it.")
    return (f"\nThe floor built to set the locale and read the terminal's terminfo entry first "
            f"(`bench_launch_floor_terminal`: what every program that draws in the locale's characters on the "
            f"terminal it finds must do, and the floor leaves out): start-up {set_up:.2f} ms over {len(runs[SET_UP_FLOOR])} starts, "
            f"{set_up / floor:.2f} x the floor; tarvo.exe is {ours / set_up:.2f} x it." + kept)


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
            # The time to the last byte of the menu drawn again, once /bin/true has ended: the
            # first start after start-up, then the starts after it, as a menu in use makes them.
            again = []
            for start in range(1 + AGAIN):
                sent = session.send(peer.start_key)
                step = session.expect(peer.menu_ready, sent, timeout=5.0, quiet=0.2, stamp="last")
                if step is None:
                    break
                if start == 0:
                    result["start_true_ms"], result["start_true_bytes"] = step.ms, step.bytes
                else:
                    again.append(step.ms)
            if again:
                result["start_again_ms"] = statistics.median(again)
            result["peak_kib"] = session.peak_kib()
        finally:
            session.close()
    finally:
        shutil.rmtree(directory, ignore_errors=True)
    return result


ROWS = [
    ("Start-up to first complete frame, ms", lambda r: report.spread(report._values(r, "startup_ms"), 2)),
    ("Start /bin/true and back at the menu, ms", lambda r: report.spread(report._values(r, "start_true_ms"), 2)),
    ("Start /bin/true again and back, median of the next 4 starts, ms",
     lambda r: report.spread(report._values(r, "start_again_ms"), 2)),
    ("Start and back, bytes", lambda r: report.spread(report._values(r, "start_true_bytes"), 0)),
    ("Idle at the menu, CPU ms/s", lambda r: report.spread(report._nested(r, "idle", "cpu_ms_per_s"), 3)),
    ("Idle at the menu, wakeups/s", lambda r: report.spread(report._nested(r, "idle", "wakeups_per_s"), 2)),
    ("Peak resident memory (VmHWM), KiB", lambda r: report.spread(report._values(r, "peak_kib"), 0)),
]


def median(runs, key):
    values = report._values(runs, key)
    return statistics.median(values) if values else None


def targets(runs, memory, relay, idle_seconds):
    ours, floor = runs["tarvo.exe"], runs["floor"]
    peers_run = [name for name in runs if name not in ("tarvo.exe", "floor", SET_UP_FLOOR)]
    lines = []

    def check(text, figure, met):
        lines.append(f"- {text}: {figure}: **{'n/a' if met is None else ('met' if met else 'MISSED')}**")

    ours_start, floor_start = median(ours, "startup_ms"), median(floor, "startup_ms")
    if ours_start and floor_start:
        check("Start-up at most 1.1 x the floor", f"{ours_start / floor_start:.2f} x", ours_start <= 1.1 * floor_start)
    for key, what in (("start_true_ms", "the first start"), ("start_again_ms", "the starts after it")):
        mine, least = median(ours, key), median(floor, key)
        if mine is None or least is None:
            continue
        others = [(name, median(runs[name], key)) for name in peers_run if median(runs[name], key) is not None]
        below = all(mine < theirs for _, theirs in others)
        shown = ", ".join(f"{name} {theirs:.2f} ms" for name, theirs in others)
        check(f"Start and back, {what}, at most 1.3 x the floor and below every peer",
              f"{mine / least:.2f} x ({mine:.2f} ms against {least:.2f}; {shown})", mine <= 1.3 * least and below)
    quiet = [run["idle"]["cpu_ms_per_s"] for run in ours if "idle" in run and run["idle"]["wakeups_per_s"] == 0]
    if quiet:
        check("No CPU while waiting at the menu (samples without the minute's redraw)",
              f"{max(quiet):.3f} ms/s at most", max(quiet) < 0.05)
    wakeups = report._nested(ours, "idle", "wakeups_per_s")
    if wakeups:
        # The clock's minute falls inside a sample now and then: a sample may hold one wakeup
        # for each minute it can reach into.
        most = round(max(wakeups) * idle_seconds)
        allowed = math.ceil(idle_seconds / 60)
        check("At most one wakeup a minute while waiting at the menu",
              f"at most {most} in a {idle_seconds:g} s sample (allowed {allowed})", most <= allowed)
    if memory.get("tarvo.exe") and memory.get("floor"):
        mine, least = memory["tarvo.exe"]["private_kib"], memory["floor"]["private_kib"]
        check(f"Private memory per menu with {MENUS} running at most 1.5 x the floor's",
              f"{mine / least:.2f} x ({mine:.0f} KiB against {least:.0f})", mine <= 1.5 * least)
    direct, relayed, least = relay.get("direct", {}), relay.get("relayed", {}), relay.get("floor", {})
    if direct.get("echo_ms") is not None and relayed.get("echo_ms") is not None:
        extra = (relayed["echo_ms"] - direct["echo_ms"]) * 1000
        beyond = (f"; the relay floor +{(least['echo_ms'] - direct['echo_ms']) * 1000:.0f} µs"
                  if least.get("echo_ms") is not None else "")
        check("Echo through the relay at most 30 µs more than on the terminal itself", f"+{extra:.0f} µs{beyond}",
              extra <= 30)
    for key, where in (("mib_per_s", "pinned"), ("mib_per_s_spread", "programs left to the scheduler")):
        if direct.get(key) and relayed.get(key):
            ratio = relayed[key] / direct[key]
            beyond = f"; the relay floor {least[key] / direct[key]:.2f} x" if least.get(key) else ""
            check(f"Throughput through the relay at least 0.8 x straight ({where})", f"{ratio:.2f} x{beyond}",
                  ratio >= 0.8)
    if relayed.get("idle_cpu_ms_per_s") is not None:
        check("No CPU and no wakeups while a program waits for a key (menu, monitor and program)",
              f"{relayed['idle_cpu_ms_per_s']:.3f} ms/s, {relayed['idle_wakeups_per_s']:.2f} wakeups/s at most",
              relayed["idle_cpu_ms_per_s"] < 0.05 and relayed["idle_wakeups_per_s"] == 0)
    return "\n".join(lines) + "\n"


def relay_table(relay):
    def cell(name, key, digits, scale=1.0):
        value = relay.get(name, {}).get(key)
        return "n/a" if value is None else f"{value * scale:.{digits}f}"

    names = [name for name in ("direct", "floor", "relayed") if name in relay]
    heads = {"direct": "raw program on the terminal itself", "floor": "the same inside the relay floor",
             "relayed": "the same inside tarvo.exe, relayed"}
    rows = ["| Measure | " + " | ".join(heads[name] for name in names) + " |", "|---|" + "---|" * len(names)]
    for label, key, digits in (("Echo of a key, median ms", "echo_ms", 3), ("Echo of a key, p95 ms", "echo_p95_ms", 3),
                               ("Throughput of what it writes, MiB/s", "mib_per_s", 0),
                               ("Throughput, programs left to the scheduler on the other CPUs, MiB/s",
                                "mib_per_s_spread", 0),
                               ("Idle while it waits for a key, CPU ms/s (most)", "idle_cpu_ms_per_s", 3),
                               ("Idle while it waits for a key, wakeups/s (most)", "idle_wakeups_per_s", 2)):
        if any(relay[name].get(key) is not None for name in names):
            rows.append(f"| {label} | " + " | ".join(cell(name, key, digits) for name in names) + " |")
    return "\n".join(rows) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--tarvo", required=True)
    parser.add_argument("--floor", required=True, help="the launch floor program")
    parser.add_argument("--raw", required=True, help="the relay benchmark's raw program")
    parser.add_argument("--set-up-floor", required=True,
                        help="the launch floor that sets the locale and reads terminfo first")
    parser.add_argument("--relay-floor", help="the relay benchmark's floor (bench_relay_floor)")
    parser.add_argument("--dialog", default=shutil.which("dialog"))
    parser.add_argument("--whiptail", default=shutil.which("whiptail"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--starts", type=int, default=25,
                        help="further start-ups of each program, timed to the first frame only")
    parser.add_argument("--idle", type=float, default=2.0, help="seconds of each idle sample")
    parser.add_argument("--keys", type=int, default=40, help="keys typed into the raw program in each run")
    parser.add_argument("--mebibytes", type=int, default=100, help="what the raw program writes in each run")
    parser.add_argument("--unpinned", action="store_true",
                        help="leave the harness and the programs on the CPUs the scheduler picks")
    options, _ = parser.parse_known_args()
    if not options.unpinned:
        pty_session.pin_placement()
    options.tarvo, options.floor = os.path.abspath(options.tarvo), os.path.abspath(options.floor)
    chosen, skipped = peers(options)
    runs = {peer.name: [] for peer in chosen}
    for _ in range(options.runs):
        for peer in chosen:
            runs[peer.name].append(run_once(peer, options.idle))
    # Start-up alone of the floor that also sets the locale and reads its terminfo entry: what
    # the floor leaves out and every program that draws on whatever terminal it finds must do.
    set_up_floor = Peer(SET_UP_FLOOR, [os.path.abspath(options.set_up_floor)], bare_border, b"", bare_border, b"", "")
    runs[SET_UP_FLOOR] = []
    for name, times in scenarios.time_starts(chosen + [set_up_floor], options.starts, write_menu).items():
        runs[name] += [{"startup_ms": ms} for ms in times]
    memory = {peer.name: menu_memory.measure(peer, MENUS, write_menu) for peer in chosen + [set_up_floor]}
    relay_floor = os.path.abspath(options.relay_floor) if options.relay_floor else None
    relay = relay_bench.summary(relay_bench.measure(options.tarvo, os.path.abspath(options.raw), options.runs,
                                                    options.keys, options.idle, options.mebibytes, relay_floor))
    trace = launch_trace.trace_starts(options.tarvo, write_menu, tarvo_ready, tarvo_sub_menu)
    for line in skipped:
        print(f"Note: {line}.\n")
    names = [peer.name for peer in chosen]
    print("| Measure | " + " | ".join(names) + " |")
    print("|---|" + "---|" * len(names))
    for label, figure in ROWS:
        print(f"| {label} | " + " | ".join(figure(runs[name]) for name in names) + " |")
    for label, key in ((f"Private memory per menu, {MENUS} running (smaps_rollup), KiB", "private_kib"),
                       (f"Proportional set size per menu, {MENUS} running (smaps_rollup), KiB", "pss_kib")):
        print(f"| {label} | " + " | ".join(f"{memory[name][key]:.0f}" if memory.get(name) else "n/a"
                                           for name in names) + " |")
    print(set_up_floor_line(runs, memory))
    print(f"\nMedians with (min–max): start-up over {options.runs} runs and {options.starts} further "
          f"start-ups, the other figures over the {options.runs} runs; idle sampled for {options.idle:g} s; "
          f"memory the median of {MENUS} copies running at once, each at its first screen; "
          f"{pty_session.placement()}.\n")
    print("The relay (bench/relay_bench.py): a raw program that echoes each key, or writes "
          f"{options.mebibytes} MiB, run on the terminal itself, "
          + ("inside the relay floor (bench/relay_floor.cpp: the least any relay does) " if relay_floor else "")
          + f"and as a line of tarvo.exe, {options.runs} runs each, {options.keys} keys a run"
          + ("; the throughput also with the programs left to the scheduler on every CPU but the harness's "
             "(pinned, a relay shares its one CPU with the program it relays)" if not options.unpinned else "")
          + ":\n")
    print(relay_table(relay))
    print("Where a start's time goes (bench/launch_trace.py, the time stamps of MENUMAINT_TRACE in one "
          "run: the first start after start-up, then five more):\n")
    print(launch_trace.table(trace))
    print(targets(runs, memory, relay, options.idle))
    for peer in chosen:
        errors = sorted({run["error"] for run in runs[peer.name] if "error" in run})
        print(f"- {peer.name}: {peer.note}" + (f"; failed runs: {', '.join(errors)}" if errors else ""))


if __name__ == "__main__":
    main()
