#!/usr/bin/env bash
# Builds a release tree with the benchmarks and prints, in Markdown, the terminal benchmark
# (menumaint beside the floor program and dialog, under an 80 x 25 pseudo-terminal), the main
# menu program's benchmark (tarvo.exe beside the launch floor and the dialog --menu and
# whiptail --menu scripts: start-up, a program started and back, memory per menu, the relay
# and the trace of a start), the micro-benchmarks of the hot paths and the profile
# (instructions and write calls) behind the figures. Extra arguments go to terminal_bench.py
# and tarvo_bench.py (--runs, --starts, --keys, --idle, --mebibytes, --dialog PATH,
# --whiptail PATH, --unpinned).
# Set BUILD_DIR to build elsewhere than build-bench. The build measured is the one the Debian
# package installs: a release build with terminfo linked as the shared library.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${BUILD_DIR:-$root/build-bench}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMENUMAINT_BENCH=ON \
    -DMENUMAINT_TESTS=OFF -DMENUMAINT_SANITIZE=OFF -DMENUMAINT_STATIC_TINFO=OFF >/dev/null
cmake --build "$build" --target menumaint tarvo bench_floor bench_launch_floor bench_launch_floor_terminal bench_raw_program bench_relay_floor micro_benchmarks >/dev/null
# A binary just linked counts its pages as private and dirty until they are written back.
sync

echo "Build measured: release, terminfo linked as the shared library (as the Debian package installs it)."
echo
python3 "$here/terminal_bench.py" --menumaint "$build/menumaint" --floor "$build/bench/bench_floor" \
    --json "$build/terminal_bench.json" "$@"

echo "The main menu program (tarvo.exe) beside the launch floor and the dialog --menu and whiptail --menu scripts:"
echo
python3 "$here/tarvo_bench.py" --tarvo "$build/tarvo.exe" --floor "$build/bench/bench_launch_floor" \
    --raw "$build/bench/bench_raw_program" --relay-floor "$build/bench/bench_relay_floor" \
    --set-up-floor "$build/bench/bench_launch_floor_terminal" "$@"
echo

echo "Micro-benchmarks (Google Benchmark; heap figures in bytes):"
echo
echo '```'
"$build/bench/micro_benchmarks" --benchmark_min_time=0.2 2>/dev/null
echo '```'

echo
echo "Profile (valgrind --tool=callgrind and strace, one run each):"
echo
python3 "$here/profile.py" --menumaint "$build/menumaint" --floor "$build/bench/bench_floor"
