"""The benchmark's tables in Markdown: medians with min and max over the runs, the pooled
keystroke figures, the bytes of our screens and the targets met or missed."""

import os
import platform
import statistics
import subprocess

import peers
import pty_session


def _command_line(argv):
    try:
        done = subprocess.run(argv, capture_output=True, text=True, timeout=10)
        return (done.stdout or done.stderr).strip().splitlines()[0]
    except (OSError, IndexError, subprocess.TimeoutExpired):
        return "unknown"


def _package_version(package):
    return _command_line(["dpkg-query", "-W", "-f", "${Version}", package])


def machine(options):
    dialog = "not installed"
    if peers.available(options.dialog):
        dialog = _command_line([options.dialog, "--version"]).replace("Version: ", "")
    cpu = "unknown"
    with open("/proc/cpuinfo") as info:
        for line in info:
            if line.startswith("model name"):
                cpu = line.split(":", 1)[1].strip()
                break
    lines = [
        f"Machine: {cpu}, {os.cpu_count()} CPUs, Linux {platform.release()}, "
        f"temporary directories on {_command_line(['stat', '-f', '-c', '%T', '/tmp'])}",
        f"Peers: dialog {dialog}; whiptail {_package_version('whiptail') if peers.available(options.whiptail) else 'not installed'}; "
        f"{_command_line(['sh', '-c', 'ls /usr/lib/*/libncursesw.so.6.* 2>/dev/null | head -1'])}",
        f"Each program: {options.runs} runs and {options.starts} further start-ups, each in a fresh "
        "directory under an 80 x 25 pseudo-terminal, the programs taking turns, "
        f"TERM=xterm-256color, ESCDELAY unset, {options.keys} keys typed per run, idle sampled "
        f"for {options.idle:g} s; {pty_session.placement()}.",
        "",
    ]
    return "\n".join(lines)


def _values(runs, key):
    return [run[key] for run in runs if key in run]


def _nested(runs, key, field):
    return [run[key][field] for run in runs if key in run]


def _pooled(runs, key):
    return [sample for run in runs for sample in run.get(key, [])]


def spread(values, digits=1):
    if not values:
        return "n/a"
    middle, low, high = statistics.median(values), min(values), max(values)
    if low == high:
        return f"{middle:.{digits}f}"
    return f"{middle:.{digits}f} ({low:.{digits}f}–{high:.{digits}f})"


def p95(samples):
    if len(samples) < 20:
        return max(samples) if samples else None
    return statistics.quantiles(samples, n=20)[18]


def _field_idle(runs, field):
    """Idle while a text field waits: the field's own sample, or the first frame's where the
    first frame is the text field."""
    return [run.get("field_idle", run["idle"])[field] for run in runs if "idle" in run]


ROWS = [
    ("Start-up to first complete frame, ms", lambda r: spread(_values(r, "startup_ms"), 2)),
    ("First frame, bytes", lambda r: spread(_values(r, "startup_bytes"), 0)),
    ("Keystroke echo, median ms", lambda r: _median_of(_pooled(r, "echo_ms"))),
    ("Keystroke echo, p95 ms", lambda r: _fixed(p95(_pooled(r, "echo_ms")), 3)),
    ("Bytes per keystroke, median (max)", lambda r: _bytes_per_key(_pooled(r, "echo_bytes"))),
    ("Escape until the screen is back, ms", lambda r: spread(_values(r, "escape_ms"), 2)),
    ("Escape, bytes", lambda r: spread(_values(r, "escape_bytes"), 0)),
    ("Idle at first frame, CPU ms/s", lambda r: spread(_nested(r, "idle", "cpu_ms_per_s"), 3)),
    ("Idle at first frame, wakeups/s", lambda r: spread(_nested(r, "idle", "wakeups_per_s"), 2)),
    ("Idle in a text field, CPU ms/s", lambda r: spread(_field_idle(r, "cpu_ms_per_s"), 3)),
    ("Idle in a text field, wakeups/s", lambda r: spread(_field_idle(r, "wakeups_per_s"), 2)),
    ("Peak resident memory (VmHWM), KiB", lambda r: spread(_values(r, "peak_kib"), 0)),
]


def _fixed(value, digits):
    return "n/a" if value is None else f"{value:.{digits}f}"


def _median_of(samples):
    return _fixed(statistics.median(samples), 3) if samples else "n/a"


def _bytes_per_key(samples):
    return f"{statistics.median(samples):.0f} ({max(samples)})" if samples else "n/a"


def main_table(chosen, runs):
    names = [peer.name for peer in chosen]
    lines = ["| Measure | " + " | ".join(names) + " |",
             "|---|" + "---|" * len(names)]
    for label, figure in ROWS:
        lines.append(f"| {label} | " + " | ".join(figure(runs[name]) for name in names) + " |")
    lines.append("")
    lines.append("Medians with (min–max): start-up over every start, the other figures over the "
                 "runs; keystroke figures pooled over every key of every run.")
    return "\n".join(lines) + "\n"


def screens_table(screens):
    lines = ["| Screen of menumaint | Bytes | ms |", "|---|---|---|"]
    for label, step, why in screens:
        if step is None:
            lines.append(f"| {label} | n/a: {why} | |")
        else:
            lines.append(f"| {label} | {step.bytes} | {step.ms:.2f} |")
    return "\n".join(lines) + "\n"


def _median(runs, key):
    values = _values(runs, key)
    return statistics.median(values) if values else None


def targets(runs):
    ours, floor = runs.get("menumaint", []), runs.get("floor", [])
    dialogs = [runs[name] for name in runs if name.startswith("dialog")]
    peers_started = [runs[name] for name in runs if name.startswith(("dialog", "whiptail"))]
    checks = []

    def check(text, figure, met):
        verdict = "n/a" if met is None else ("met" if met else "MISSED")
        checks.append(f"- {text}: {figure}: **{verdict}**")

    start, floor_start = _median(ours, "startup_ms"), _median(floor, "startup_ms")
    dialog_starts = [m for m in (_median(d, "startup_ms") for d in peers_started) if m is not None]
    if start is not None and floor_start:
        ahead = all(start < m for m in dialog_starts)
        check("Start-up at most 1.2 x the floor and ahead of dialog and whiptail",
              f"{start / floor_start:.2f} x the floor; dialog and whiptail {', '.join(f'{m:.2f}' for m in dialog_starts)} ms "
              f"against our {start:.2f} ms", start <= 1.2 * floor_start and ahead)
    else:
        check("Start-up at most 1.2 x the floor and ahead of dialog and whiptail", "not measured", None)
    frame = _median(ours, "startup_bytes")
    check("First frame at most 3,000 bytes", f"{frame:.0f} bytes" if frame else "not measured",
          None if frame is None else frame <= 3000)
    echo, floor_echo = _pooled(ours, "echo_ms"), _pooled(floor, "echo_ms")
    if echo and floor_echo:
        gap = statistics.median(echo) - statistics.median(floor_echo)
        check("Echo median within 0.03 ms of the floor", f"{gap * 1000:+.0f} µs", gap <= 0.03)
        most = max(_pooled(ours, "echo_bytes"))
        check("At most 12 bytes per keystroke", f"at most {most} bytes", most <= 12)
    else:
        check("Echo median within 0.03 ms of the floor; at most 12 bytes per keystroke",
              "not measured (no text field of ours yet)", None)
    escape = _values(ours, "escape_ms")
    stub = any(run.get("stub") for run in ours)
    if escape:
        check("Escape at most 30 ms" + (" (editor still a stub: A and the redraw)" if stub else ""),
              f"median {statistics.median(escape):.2f} ms, max {max(escape):.2f} ms",
              statistics.median(escape) <= 30)
    else:
        check("Escape at most 30 ms", "not measured", None)
    answered = _values(runs.get("menumaint, keyboard protocol", []), "escape_ms")
    if answered and escape:
        # Without the protocol Escape waits ESCDELAY (25 ms unset) before the save and redraw.
        save = max(0.0, statistics.median(escape) - 25.0)
        check("Escape on a terminal that answers the keyboard protocol at most 2 ms plus the save",
              f"median {statistics.median(answered):.2f} ms against 2 + {save:.2f} ms",
              statistics.median(answered) <= 2.0 + save)
    else:
        check("Escape on a terminal that answers the keyboard protocol at most 2 ms plus the save",
              "not measured", None)
    idle = _nested(ours, "idle", "cpu_ms_per_s") + _nested(ours, "field_idle", "cpu_ms_per_s")
    wakeups = _nested(ours, "idle", "wakeups_per_s") + _nested(ours, "field_idle", "wakeups_per_s")
    if idle:
        check("Idle: 0 CPU and 0 wakeups per second",
              f"at most {max(idle):.3f} CPU ms/s and {max(wakeups):.2f} wakeups/s",
              max(idle) == 0 and max(wakeups) == 0)
    else:
        check("Idle: 0 CPU and 0 wakeups per second", "not measured", None)
    peak = _median(ours, "peak_kib")
    dialog_peaks = [m for m in (_median(d, "peak_kib") for d in dialogs) if m is not None]
    if peak is not None and dialog_peaks:
        check("Peak memory no more than dialog's", f"{peak:.0f} KiB against dialog's "
              f"{', '.join(f'{m:.0f}' for m in dialog_peaks)} KiB", peak <= min(dialog_peaks))
    else:
        check("Peak memory no more than dialog's", "not measured", None)
    return "Targets:\n\n" + "\n".join(checks) + "\n"


def notes(chosen, runs):
    lines = []
    for peer in chosen:
        seen = []
        for run in runs[peer.name]:
            for note in run["notes"] + ([run["error"]] if "error" in run else []):
                if note not in seen:
                    seen.append(note)
            if run.get("saved") is False:
                seen.append("Escape did not leave a saved main menu file")
        lines.append(f"- {peer.name}: {peer.note}" + "".join(f"; {note}" for note in seen))
    return "Notes:\n\n" + "\n".join(lines) + "\n"
