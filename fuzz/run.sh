#!/usr/bin/env bash
# Builds the fuzz target with clang and runs it for a bounded time over the seed corpus, in
# several processes at once (half the CPUs, at most 4; FUZZ_WORKERS sets it), and prints how
# many inputs they ran together.
# Usage: bash fuzz/run.sh [SECONDS]   (default 30; FUZZ_BUILD_DIR chooses the build directory)
# New inputs go to scratch corpora, never into the checked-in one; a crash leaves its input
# in the build directory's fuzz-artifacts/, prints that process's log and fails the script.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)

cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER="${CXX_FUZZ:-clang++}" -DMENUMAINT_FUZZ=ON -DMENUMAINT_TESTS=OFF >/dev/null
cmake --build "$build" --target read_values_fuzzer

scratch=$(mktemp -d "${TMPDIR:-/tmp}/menumaint-fuzz-corpus-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$build/fuzz-artifacts"
cpus=$(nproc)
workers=${FUZZ_WORKERS:-$(( cpus / 2 < 1 ? 1 : cpus / 2 > 4 ? 4 : cpus / 2 ))}
pids=()
for worker in $(seq "$workers"); do
    mkdir "$scratch/$worker"
    "$build/fuzz/read_values_fuzzer" -max_total_time="$seconds" -timeout=5 -max_len=16384 \
        -artifact_prefix="$build/fuzz-artifacts/" -print_final_stats=1 "$scratch/$worker" "$root/fuzz/corpus" \
        >"$scratch/log-$worker" 2>&1 &
    pids+=($!)
done
failed=0
for worker in $(seq "$workers"); do
    if ! wait "${pids[worker - 1]}"; then
        failed=1
        cat "$scratch/log-$worker"
    fi
done
inputs=$(awk '/^stat::number_of_executed_units:/ { total += $2 } END { print total + 0 }' "$scratch"/log-*)
echo "Fuzz target: $inputs inputs in $seconds s over $workers processes"
exit "$failed"
