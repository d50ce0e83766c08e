"""A measured round of the programs side by side, and the walk through each full screen of ours."""

import os
import shutil
import tempfile
import time

import peers
from pty_session import Session

TYPED = "abcdefghijklmnopqrstuvwxyz"


def clean_environment(home):
    """No ESCDELAY, no dialogrc, a UTF-8 locale and the usual terminal type."""
    return {"TERM": "xterm-256color", "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8",
            "HOME": home, "PATH": "/usr/local/bin:/usr/bin:/bin"}


class FreshDirectory:
    def __enter__(self):
        self.path = tempfile.mkdtemp(prefix="menumaint-bench-")
        return self.path

    def __exit__(self, *exception):
        shutil.rmtree(self.path, ignore_errors=True)


def measure_idle(session, seconds):
    """CPU milliseconds per second, context switches (wakeups) per second and bytes written
    while the program waits for a key."""
    cpu_before, switches_before = session.usage()
    began = time.monotonic()
    written = session.drain(seconds)
    cpu_after, switches_after = session.usage()
    elapsed = time.monotonic() - began
    return {"cpu_ms_per_s": (cpu_after - cpu_before) / 1e6 / elapsed,
            "wakeups_per_s": (switches_after - switches_before) / elapsed,
            "bytes": written}


class Run:
    """One program's fresh run within a round: its directory, its session and what was measured."""

    def __init__(self, peer):
        self.peer, self.result = peer, {"notes": []}
        self.directory = tempfile.mkdtemp(prefix="menumaint-bench-")
        self.session = Session(peer.argv, self.directory, clean_environment(self.directory),
                               keyboard_protocol=peer.keyboard_protocol)
        self.typed = ""
        self.typing = False  # at the text field, its keys still to come
        self.done = False  # nothing more to measure (no first frame, or no text field)

    def close(self):
        self.session.close()
        shutil.rmtree(self.directory, ignore_errors=True)


def run_round(chosen, keys, idle_seconds):
    """A fresh run of every program: start-up, idle and the way to the text field of each in
    turn, then the keys typed into all of them one key at a time in turn (the order reversed
    on every other key), so that a slow spell of the machine falls on every program alike,
    then Escape in each. Returns {peer name: dict of what was measured}."""
    runs = []
    try:
        for peer in chosen:
            runs.append(Run(peer))
            _start(runs[-1], idle_seconds)
        for i in range(keys):
            for run in (runs if i % 2 == 0 else runs[::-1]):
                if run.typing:
                    _type_key(run, i)
        for run in runs:
            if not run.done:
                _escape(run)
    finally:
        for run in runs:
            run.close()
    return {run.peer.name: run.result for run in runs}


def time_starts(chosen, count, prepare=None):
    """`count` further fresh starts of every program, one of each in turn (the order reversed
    every other time), each timed to its first complete frame and ended there: start-up varies
    far more from one start to the next than the other figures, so it is given more samples.
    `prepare` fills each fresh directory first. Returns {peer name: [ms, ...]}."""
    times = {peer.name: [] for peer in chosen}
    for i in range(count):
        for peer in (chosen if i % 2 == 0 else chosen[::-1]):
            with FreshDirectory() as directory:
                if prepare:
                    prepare(directory)
                session = Session(peer.argv, directory, clean_environment(directory),
                                  keyboard_protocol=getattr(peer, "keyboard_protocol", False))
                try:
                    start = session.expect(peer.ready, session.started, timeout=5.0, quiet=0.02)
                finally:
                    session.close()
            if start is not None:
                times[peer.name].append(start.ms)
    return times


def _start(run, idle_seconds):
    session, peer, result = run.session, run.peer, run.result
    start = session.expect(peer.ready, session.started, timeout=5.0, quiet=0.1)
    if start is None:
        result["error"] = "no first frame; screen row 1: " + session.screen.text(1).strip()[:60]
        run.done = True
        return
    result["startup_ms"], result["startup_bytes"] = start.ms, start.bytes
    result["idle"] = measure_idle(session, idle_seconds)
    if peer.field_keys and not _enter_field(session, peer, idle_seconds, result):
        result["peak_kib"] = session.peak_kib()
        run.done = True
        return
    result["echo_ms"], result["echo_bytes"] = [], []
    run.typing = True


def _type_key(run, i):
    """Types the next letter; the echo is timed until it shows."""
    run.typed += TYPED[i % len(TYPED)]
    sent = run.session.send(run.typed[-1].encode())
    step = run.session.expect(lambda s: run.peer.shows_typed(s, run.typed), sent, timeout=2.0, quiet=0.02)
    if step is None:
        run.result["notes"].append(f"key {i + 1} was not echoed")
        run.typing = False
        return
    run.result["echo_ms"].append(step.ms)
    run.result["echo_bytes"].append(step.bytes)


def _escape(run):
    session, peer, result = run.session, run.peer, run.result
    if peer.exits_on_escape:
        result["peak_kib"] = session.peak_kib()
    sent = session.send(peer.escape)
    step = session.expect(peer.escape_done, sent, timeout=5.0, quiet=0.1,
                          stamp="last" if peer.exits_on_escape else "first")
    if step is None:
        result["notes"].append("Escape did not give the expected screen")
    else:
        result["escape_ms"], result["escape_bytes"] = step.ms, step.bytes
        if peer.name.startswith("menumaint"):
            result["saved"] = os.path.exists(os.path.join(run.directory, "main"))
    if not peer.exits_on_escape:
        result["peak_kib"] = session.peak_kib()


def _enter_field(session, peer, idle_seconds, result):
    """Follows the peer's keys to its text field. When they lead back to the first screen (an
    editor that is still a stub) the time to that redraw stands in for Escape."""
    sent = session.send(peer.field_keys)
    step = session.expect(lambda s: True, sent, timeout=5.0, quiet=0.3, stamp="last")
    if step is not None and peer.field_ready(session):
        result["field_ms"], result["field_bytes"] = step.ms, step.bytes
        result["field_idle"] = measure_idle(session, idle_seconds)
        return True
    if peer.ready(session):
        result["stub"] = True
        if step is not None:
            result["escape_ms"], result["escape_bytes"] = step.ms, step.bytes
        result["notes"].append("the editor behind the field keys is a stub: "
                               "its key and the redraw are timed as Escape")
    else:
        result["notes"].append("no text field after the field keys")
    return False


def _sub_menu_path():
    return [(b"A", peers.main_menu_list), (b"\r", None), (b"Alpha\r", None),
            (peers.ESCAPE, peers.maintenance_menu), (b"B", peers.sub_menu_list),
            (b"A", peers.sub_menu_page(1))]


# Each full screen of ours, reached from a fresh start by the keys before it; the last
# step is the one measured. A step of None waits for the output to go quiet.
SCREENS = [
    ("menu list, main menu form (A)", [(b"A", peers.main_menu_list)]),
    ("maintenance menu again (A, Escape: save included)",
     [(b"A", peers.main_menu_list), (peers.ESCAPE, peers.maintenance_menu)]),
    ("menu list, sub-menu form (B)", [(b"B", peers.sub_menu_list)]),
    ("sub-menu page 1 (B, letter)", _sub_menu_path()),
    ("sub-menu page 2 (F10: save included)", _sub_menu_path() + [(peers.F10, peers.sub_menu_page(2))]),
    ("letter choice again (Escape: save included)", _sub_menu_path() + [(peers.ESCAPE, peers.sub_menu_list)]),
    ("configuration editor (C)", [(b"C", peers.configuration_editor)]),
    ("resize redraw, 80 x 25 to 100 x 30", [((30, 100), None)]),
    ("resize redraw, back to 80 x 25", [((30, 100), None), ((25, 80), peers.maintenance_menu)]),
]


def walk_screen(binary, path):
    """Runs `path` from a fresh start; (bytes, ms) of its last step, or a reason it failed."""
    peer = peers.ours(binary)
    with FreshDirectory() as directory:
        session = Session(peer.argv, directory, clean_environment(directory),
                          keyboard_protocol=peer.keyboard_protocol)
        try:
            if session.expect(peer.ready, session.started, timeout=5.0, quiet=0.1) is None:
                return None, "no first frame"
            for number, (stimulus, done) in enumerate(path, 1):
                if isinstance(stimulus, tuple):
                    sent = session.resize(*stimulus)
                else:
                    sent = session.send(stimulus)
                settles = done is None or isinstance(stimulus, tuple)
                step = session.expect(done or (lambda s: True), sent, timeout=5.0, quiet=0.3,
                                      stamp="last" if settles else "first")
                if step is None or (done and not done(session)):
                    return None, f"step {number} did not give the expected screen"
            return step, None
        finally:
            session.close()
