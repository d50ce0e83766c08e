#!/usr/bin/env python3
"""Runs menumaint, the raw-terminal floor program, dialog and whiptail side by side under an 80 x 25
pseudo-terminal, each several times in a fresh directory, and prints the table of start-up,
keystroke echo, Escape, idle cost and peak memory, the bytes of each full screen of ours,
and how the figures stand against the targets."""

import argparse
import json
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import peers  # noqa: E402
import pty_session  # noqa: E402
import report  # noqa: E402
import scenarios  # noqa: E402


def arguments():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--menumaint", required=True)
    parser.add_argument("--floor", required=True)
    parser.add_argument("--dialog", default=shutil.which("dialog"))
    parser.add_argument("--whiptail", default=shutil.which("whiptail"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--starts", type=int, default=25,
                        help="further start-ups of each program, timed to the first frame only")
    parser.add_argument("--keys", type=int, default=40, help="keys typed per run")
    parser.add_argument("--idle", type=float, default=2.0, help="seconds of each idle sample")
    parser.add_argument("--json", help="also write the raw figures here")
    parser.add_argument("--unpinned", action="store_true",
                        help="leave the harness and the programs on the CPUs the scheduler picks")
    # The options of tarvo_bench.py, which run.sh passes to both, are left to it.
    return parser.parse_known_args()[0]


def chosen_peers(options):
    chosen, skipped = [peers.floor(options.floor)], []
    if peers.available(options.dialog):
        chosen += peers.dialog_peers(options.dialog)
    else:
        skipped.append("dialog is not installed (apt-get install dialog): its rows are left out")
    if peers.available(options.whiptail):
        chosen.append(peers.whiptail_peer(options.whiptail))
    else:
        skipped.append("whiptail is not installed (apt-get install whiptail): its row is left out")
    chosen.append(peers.ours(options.menumaint))
    chosen.append(peers.ours_with_keyboard_protocol(options.menumaint))
    return chosen, skipped


def main():
    options = arguments()
    # Each program starts in its own fresh directory, so its path must not be relative.
    options.menumaint, options.floor = os.path.abspath(options.menumaint), os.path.abspath(options.floor)
    if not options.unpinned:
        pty_session.pin_placement()
    chosen, skipped = chosen_peers(options)
    runs = {peer.name: [] for peer in chosen}
    # Rounds of one fresh run of each program, their keys interleaved, so that a slow spell of
    # the machine falls on every program alike.
    for _ in range(options.runs):
        for name, result in scenarios.run_round(chosen, options.keys, options.idle).items():
            runs[name].append(result)
    for name, times in scenarios.time_starts(chosen, options.starts).items():
        runs[name] += [{"startup_ms": ms, "notes": []} for ms in times]
    screens = [(label, *scenarios.walk_screen(options.menumaint, path))
               for label, path in scenarios.SCREENS]
    print(report.machine(options))
    for line in skipped:
        print(f"Note: {line}.\n")
    print(report.main_table(chosen, runs))
    print(report.screens_table(screens))
    print(report.targets(runs))
    print(report.notes(chosen, runs))
    if options.json:
        with open(options.json, "w") as out:
            json.dump({"runs": runs, "screens": [(label, step and vars(step), why)
                                                 for label, step, why in screens]}, out, indent=1)


if __name__ == "__main__":
    main()
