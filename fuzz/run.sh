#!/usr/bin/env bash
# Builds the fuzz target with clang and runs it for a bounded time over the seed corpus.
# Usage: bash fuzz/run.sh [SECONDS]   (default 30; FUZZ_BUILD_DIR chooses the build directory)
# New inputs go to a scratch corpus, never into the checked-in one; a crash leaves its input
# in the build directory's fuzz-artifacts/ and makes the script fail.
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
"$build/fuzz/read_values_fuzzer" -max_total_time="$seconds" -timeout=5 -max_len=16384 \
    -artifact_prefix="$build/fuzz-artifacts/" -print_final_stats=1 "$scratch" "$root/fuzz/corpus"
