"""The relay's cost: a raw program (bench/raw_program.cpp) run inside the main menu program,
in a pseudo-terminal of its own whose bytes the menu relays, against the same program run on
the terminal itself and, where given, inside the relay floor (bench/relay_floor.cpp: the least
any relay does, openpty and a poll loop copying both ways). Measured: the echo of a key typed
into it, the throughput of 100 MiB it writes, and the CPU time and wakeups of everything (menu,
monitor, program) while it waits for a key.

Run alone: python3 bench/relay_bench.py --tarvo tarvo.exe --raw bench_raw_program
[--floor bench_relay_floor] [--runs N --keys N --idle S --mebibytes N --unpinned]"""

import argparse
import json

import os
import shutil
import statistics
import tempfile
import time

import scenarios
from pty_session import Session, cpus_but_harness, pin_placement, placement, process_tree, process_usage

LINE = b'"Raw"\r\n"%s"\r\n"%s"\r\n'
PAYLOAD = ord("#")
# The keys typed: every letter but "q", which ends the raw program (typed, it left the rest of
# the keys to the menu and the idle sample to a menu waiting for a key).
TYPED = b"abcdefghijklmnoprstuvwxyz"


def write_menu(directory, program, arguments=""):
    """A main menu with one entry whose sub-menu's line A runs a copy of `program` named RAW
    in the menu's own directory (a line with no drive and path)."""
    with open(os.path.join(directory, "main"), "wb") as out:
        out.write(b'"B E N C H"\r\n""\r\n"Tools"\r\n""\r\n' + b'""\r\n""\r\n' * 25)
    with open(os.path.join(directory, "menu-A"), "wb") as out:
        field = ("RAW" + (" " + arguments if arguments else "")).encode()
        out.write(LINE % (b"", field) + b'""\r\n' * 25)
    shutil.copy(program, os.path.join(directory, "raw"))


def _wait_for(session, wanted, timeout=5.0):
    """Reads until `wanted` has been seen; False on a timeout or the end."""
    deadline = time.monotonic() + timeout
    seen = b""
    while time.monotonic() < deadline:
        chunk = session._read(deadline - time.monotonic())
        if chunk is None:
            if session.eof:
                return False
            continue
        seen = (seen + chunk[1])[-4096:]
        if wanted in seen:
            return True
    return False


class RelaySession:
    """The raw program running on the harness's terminal itself (`way` None), inside the relay
    floor (`way` ("floor", path)) or as line A of a menu's sub-menu (`way` ("tarvo", path):
    inside tarvo.exe, through its relay)."""

    def __init__(self, way, program, arguments="", cpus=None):
        self.directory = tempfile.mkdtemp(prefix="tarvo-relay-")
        environment = scenarios.clean_environment(self.directory)
        kind, path = way or (None, None)
        if kind == "tarvo":
            write_menu(self.directory, program, arguments)
            argv = [path]
        else:
            argv = ([path] if kind == "floor" else []) + [program] + arguments.split()
        self.session = Session(argv, self.directory, environment, cpus=cpus)
        self.relayed = kind == "tarvo"
        if self.relayed:
            # The main menu, then the sub-menu, then its line A.
            for key, text in ((None, b"Select"), (b"A", b"Start")):
                if key:
                    self.session.send(key)
                if not _wait_for(self.session, text):
                    self.close()
                    raise RuntimeError("no menu to start the raw program from")

    def start(self):
        """Starts the program where it runs in the menu; the time stamp in ns."""
        return self.session.send(b"A") if self.relayed else self.session.started

    def close(self):
        self.session.close()
        shutil.rmtree(self.directory, ignore_errors=True)


def _usage(pids):
    cpu = switches = 0
    for pid in pids:
        try:
            used, switched = process_usage(pid)
        except OSError:
            continue
        cpu, switches = cpu + used, switches + switched
    return cpu, switches


def echo_and_idle(way, program, keys, idle_seconds):
    """Echo times in ms of `keys` keys typed into the raw program, and (CPU ms/s, wakeups/s)
    of the menu, its monitor and the program while the program waits for a key."""
    run = RelaySession(way, program)
    try:
        run.start()
        if not _wait_for(run.session, b"ready"):
            return None
        times = []
        for i in range(keys):
            key = TYPED[i % len(TYPED):i % len(TYPED) + 1]
            sent = run.session.send(key)
            if not _wait_for(run.session, key, timeout=2.0):
                break
            times.append((time.perf_counter_ns() - sent) / 1e6)
        pids = process_tree(run.session.pid)
        cpu_before, switches_before = _usage(pids)
        began = time.monotonic()
        run.session.drain(idle_seconds)
        cpu_after, switches_after = _usage(pids)
        elapsed = time.monotonic() - began
        return {"echo_ms": times, "processes": len(pids),
                "idle_cpu_ms_per_s": (cpu_after - cpu_before) / 1e6 / elapsed,
                "idle_wakeups_per_s": (switches_after - switches_before) / elapsed}
    finally:
        run.close()


def throughput(way, program, mebibytes, cpus=None):
    """MiB/s of the raw program writing `mebibytes` MiB, from the first of its bytes to the
    last, as the harness reads them; with `cpus`, the programs placed among those."""
    run = RelaySession(way, program, f"write {mebibytes}", cpus)
    try:
        run.start()
        # Blocking reads in a tight loop: the harness is the terminal, and as quick a one as
        # it can be.
        wanted, seen, first = mebibytes * 1024 * 1024, 0, None
        while seen < wanted:
            try:
                data = os.read(run.session.fd, 1 << 16)
            except OSError:
                break
            if not data:
                break
            count = data.count(PAYLOAD)
            if count and first is None:
                first = time.perf_counter_ns()
            seen += count
        if seen < wanted or first is None:
            return None
        return mebibytes / ((time.perf_counter_ns() - first) / 1e9)
    finally:
        run.close()


def measure(tarvo, program, runs, keys, idle_seconds, mebibytes, floor=None):
    """Each figure for the program on the terminal ("direct"), inside the relay floor
    ("floor", where `floor` is given) and inside the menu ("relayed"), taking turns in every
    run. With the placement pinned, the throughput is measured a second time with the programs
    left to the scheduler on every CPU but the harness's ("mib_per_s_spread"): pinned, the relay
    and the program it relays share one CPU, where on any machine of more than one the
    scheduler gives the relay a CPU of its own while the program writes flat out."""
    ways = [("direct", None)] + ([("floor", ("floor", floor))] if floor else []) + [("relayed", ("tarvo", tarvo))]
    spread = cpus_but_harness()
    results = {name: [] for name, _ in ways}
    for run in range(runs):
        # The order reversed every other run: none always follows the same one.
        for name, way in ways if run % 2 == 0 else ways[::-1]:
            figures = echo_and_idle(way, program, keys, idle_seconds) or {}
            figures["mib_per_s"] = throughput(way, program, mebibytes)
            if spread:
                figures["mib_per_s_spread"] = throughput(way, program, mebibytes, spread)
            results[name].append(figures)
    return results


def summary(results):
    """Medians: echo (pooled over every key), throughput, idle CPU and wakeups."""
    def pooled(name, key):
        return [value for run in results[name] for value in run.get(key, [])]

    def each(name, key):
        return [run[key] for run in results[name] if run.get(key) is not None]

    table = {}
    for name in results:
        echo = pooled(name, "echo_ms")
        table[name] = {
            "echo_ms": statistics.median(echo) if echo else None,
            "echo_p95_ms": sorted(echo)[int(0.95 * (len(echo) - 1))] if echo else None,
            "mib_per_s": statistics.median(each(name, "mib_per_s")) if each(name, "mib_per_s") else None,
            "mib_per_s_spread": (statistics.median(each(name, "mib_per_s_spread"))
                                 if each(name, "mib_per_s_spread") else None),
            "idle_cpu_ms_per_s": max(each(name, "idle_cpu_ms_per_s"), default=None),
            "idle_wakeups_per_s": max(each(name, "idle_wakeups_per_s"), default=None),
        }
    return table


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--tarvo", required=True)
    parser.add_argument("--raw", required=True, help="the raw program (bench_raw_program)")
    parser.add_argument("--floor", help="the relay floor (bench_relay_floor)")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--keys", type=int, default=40)
    parser.add_argument("--idle", type=float, default=2.0)
    parser.add_argument("--mebibytes", type=int, default=100)
    parser.add_argument("--unpinned", action="store_true")
    options = parser.parse_args()
    if not options.unpinned:
        pin_placement()
    floor = os.path.abspath(options.floor) if options.floor else None
    table = summary(measure(os.path.abspath(options.tarvo), os.path.abspath(options.raw), options.runs, options.keys,
                            options.idle, options.mebibytes, floor))
    print(json.dumps({"placement": placement(), "figures": table}, indent=1))


if __name__ == "__main__":
    main()
