#!/usr/bin/env bash
# Builds and runs every test: the unit and end-to-end tests, the unit tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer, the fuzz targets and the Debian package's
# check. Installs what is missing first (as root; another user is told the command). Exits
# non-zero on the first failure.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cd "$root"
install_missing build test

step() { printf '\n==== %s\n' "$*"; }

step "Unit and end-to-end tests"
build "$root/build" -DMENUMAINT_WERROR=ON
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

step "Unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
build "$root/build-asan" -DMENUMAINT_SANITIZE=ON -DMENUMAINT_WERROR=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$root/build-asan/tests/unit_tests" --gtest_brief=1

step "Fuzz targets (the value reader, the key parser, the frame diff and encoder)"
if [ ! -f fuzz/run.sh ]; then
    echo "skipped: no fuzz targets"
elif ! command -v clang++ >/dev/null || ! fuzzer_runtime; then
    echo "skipped: clang's libFuzzer is not installed"
else
    bash fuzz/run.sh
fi

step "The Debian package, checked by lintian"
bash scripts/package.sh

step "Every test passed"
