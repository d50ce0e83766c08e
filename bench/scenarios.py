"""One measured run of a program, and the walk through each full screen of ours."""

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


def type_keys(session, peer, count):
    """Types `count` letters one at a time; the echo of each is timed until it shows."""
    typed, latencies, sizes = "", [], []
    for i in range(count):
        typed += TYPED[i % len(TYPED)]
        sent = session.send(typed[-1].encode())
        step = session.expect(lambda s: peer.shows_typed(s, typed), sent, timeout=2.0, quiet=0.02)
        if step is None:
            return latencies, sizes, f"key {i + 1} was not echoed"
        latencies.append(step.ms)
        sizes.append(step.bytes)
    return latencies, sizes, None


def run_once(peer, keys, idle_seconds):
    """Start-up, idle, typing and Escape of one fresh run; a dict of what was measured."""
    result = {"notes": []}
    with FreshDirectory() as directory:
        session = Session(peer.argv, directory, clean_environment(directory),
                          keyboard_protocol=peer.keyboard_protocol)
        try:
            _measure(session, peer, keys, idle_seconds, result)
            if peer.name.startswith("menumaint") and "escape_ms" in result and not result.get("stub"):
                result["saved"] = os.path.exists(os.path.join(directory, "main"))
        finally:
            session.close()
    return result


def _measure(session, peer, keys, idle_seconds, result):
    start = session.expect(peer.ready, session.started, timeout=5.0, quiet=0.1)
    if start is None:
        result["error"] = "no first frame; screen row 1: " + session.screen.text(1).strip()[:60]
        return
    result["startup_ms"], result["startup_bytes"] = start.ms, start.bytes
    result["idle"] = measure_idle(session, idle_seconds)
    if peer.field_keys and not _enter_field(session, peer, idle_seconds, result):
        result["peak_kib"] = session.peak_kib()
        return
    latencies, sizes, problem = type_keys(session, peer, keys)
    result["echo_ms"], result["echo_bytes"] = latencies, sizes
    if problem:
        result["notes"].append(problem)
    if peer.exits_on_escape:
        result["peak_kib"] = session.peak_kib()
    sent = session.send(peer.escape)
    step = session.expect(peer.escape_done, sent, timeout=5.0, quiet=0.1,
                          stamp="last" if peer.exits_on_escape else "first")
    if step is None:
        result["notes"].append("Escape did not give the expected screen")
    else:
        result["escape_ms"], result["escape_bytes"] = step.ms, step.bytes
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
