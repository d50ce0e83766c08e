#!/usr/bin/env python3
"""Where the time goes: instructions (valgrind --tool=callgrind) up to the first frame and per
typed key, and write() calls (strace) for each step, for menumaint beside the floor program and
dialog. Run by run.sh; a tool that is not installed leaves its columns out."""

import argparse
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import peers  # noqa: E402
import scenarios  # noqa: E402
from pty_session import Session  # noqa: E402

KEYS = 40


def _start(peer, wrapper, directory):
    session = Session(wrapper + peer.argv, directory, scenarios.clean_environment(directory))
    # Under valgrind the first frame takes seconds; wait for it to be drawn and the output to rest.
    if session.expect(peer.ready, session.started, timeout=20.0, quiet=1.0) is None:
        session.close()
        return None
    return session


def _enter_field(session, peer):
    if peer.field_keys:
        session.expect(peer.field_ready, session.send(peer.field_keys), timeout=20.0, quiet=1.0)


def _type(session):
    for i in range(KEYS):
        os.write(session.fd, scenarios.TYPED[i % len(scenarios.TYPED)].encode())
        session.drain(0.05)


def _callgrind_total(path):
    with open(path) as dump:
        for line in dump:
            if line.startswith(("summary:", "totals:")):
                return int(line.split()[1])
    return None


def instructions(peer):
    """(instructions to the first frame, instructions per typed key)."""
    with scenarios.FreshDirectory() as directory:
        out = os.path.join(directory, "callgrind.out")
        session = _start(peer, [shutil.which("valgrind"), "--tool=callgrind", f"--callgrind-out-file={out}"], directory)
        if session is None:
            return None, None
        try:
            control = ["callgrind_control", "--dump", str(session.pid)]
            subprocess.run(control, capture_output=True, check=False)
            _enter_field(session, peer)
            subprocess.run(["callgrind_control", "--zero", str(session.pid)], capture_output=True, check=False)
            _type(session)
            subprocess.run(control, capture_output=True, check=False)
            time.sleep(1.0)
        finally:
            session.close()
        return _callgrind_total(out + ".1"), (_callgrind_total(out + ".2") or 0) / KEYS


def writes(peer):
    """write() calls to the terminal: first frame, text field, per key, Escape."""
    with scenarios.FreshDirectory() as directory:
        log = os.path.join(directory, "strace.log")
        session = _start(peer, [shutil.which("strace"), "-f", "-e", "trace=write", "-o", log], directory)
        if session is None:
            return None

        def count():
            with open(log) as lines:
                return sum(1 for line in lines if "write(1," in line)

        try:
            figures = [count()]
            _enter_field(session, peer)
            figures.append(count())
            _type(session)
            figures.append(count())
            session.expect(peer.escape_done, session.send(peers.ESCAPE), timeout=20.0, quiet=1.0)
            figures.append(count())
        finally:
            session.close()
    first, field, typed, escaped = figures
    return first, field - first, (typed - field) / KEYS, escaped - typed


def _number(value):
    return "n/a" if value is None else f"{value:,.0f}"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--menumaint", required=True)
    parser.add_argument("--floor", required=True)
    parser.add_argument("--dialog", default=shutil.which("dialog"))
    options = parser.parse_args()
    chosen = [peers.floor(os.path.abspath(options.floor))]
    if peers.available(options.dialog):
        chosen.append(peers.dialog_peers(options.dialog)[0])
    chosen.append(peers.ours(os.path.abspath(options.menumaint)))
    has_valgrind = shutil.which("valgrind") and shutil.which("callgrind_control")
    has_strace = shutil.which("strace")
    print("| Program | Instructions to first frame | Instructions per key | write() calls: "
          "first frame, text field, per key, Escape |")
    print("|---|---|---|---|")
    for peer in chosen:
        start, per_key = instructions(peer) if has_valgrind else (None, None)
        counts = writes(peer) if has_strace else None
        print(f"| {peer.name} | {_number(start)} | {_number(per_key)} | "
              f"{', '.join(f'{c:g}' for c in counts) if counts else 'n/a'} |")


if __name__ == "__main__":
    main()
