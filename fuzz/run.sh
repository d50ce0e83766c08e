#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time over its seed corpus,
# in several processes at once (half the CPUs, at most 4; FUZZ_WORKERS sets it), and prints
# how many inputs they ran together.
# Usage: bash fuzz/run.sh [SECONDS]   (each target's time, default 20; FUZZ_BUILD_DIR chooses
# the build directory, FUZZ_TARGETS the targets)
# New inputs go to scratch corpora, never into the checked-in ones; a crash leaves its input
# in the build directory's fuzz-artifacts/, prints that process's log and fails the script.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
# Each target and the folder of fuzz/ that holds its seeds.
targets=${FUZZ_TARGETS:-read_values_fuzzer:corpus key_parser_fuzzer:corpus-keys frame_fuzzer:corpus-frames}
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)

cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER="${CXX_FUZZ:-clang++}" -DMENUMAINT_FUZZ=ON -DMENUMAINT_TESTS=OFF >/dev/null
names=()
for entry in $targets; do names+=("${entry%%:*}"); done
cmake --build "$build" --target "${names[@]}"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/menumaint-fuzz-corpus-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$build/fuzz-artifacts"
cpus=$(nproc)
workers=${FUZZ_WORKERS:-$(( cpus / 2 < 1 ? 1 : cpus / 2 > 4 ? 4 : cpus / 2 ))}
failed=0
for entry in $targets; do
    target=${entry%%:*} seeds=$root/fuzz/${entry#*:}
    pids=()
    for worker in $(seq "$workers"); do
        mkdir -p "$scratch/$target/$worker"
        "$build/fuzz/$target" -max_total_time="$seconds" -timeout=5 -max_len=16384 \
            -artifact_prefix="$build/fuzz-artifacts/$target-" -print_final_stats=1 "$scratch/$target/$worker" "$seeds" \
            >"$scratch/$target/log-$worker" 2>&1 &
        pids+=($!)
    done
    for worker in $(seq "$workers"); do
        if ! wait "${pids[worker - 1]}"; then
            failed=1
            cat "$scratch/$target/log-$worker"
        fi
    done
    inputs=$(awk '/^stat::number_of_executed_units:/ { total += $2 } END { print total + 0 }' "$scratch/$target"/log-*)
    echo "$target: $inputs inputs in $seconds s over $workers processes"
done
exit "$failed"
