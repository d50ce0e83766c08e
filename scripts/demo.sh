#!/usr/bin/env bash
# Builds the two programs (release, in build-demo/, nothing else) and starts menumaint in
# ./demo, a directory with a small sample menu and a copy of the main menu program: Escape
# at the maintenance menu leads to it, and F2 there leads back. The sample files are written
# on the first run only, so what you change in the demo stays; the main menu program is
# copied afresh each time. Installs what the build needs and is missing (as root; another
# user is told the command).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
install_missing build

programs=$root/build-demo
build_programs "$programs"

demo=$root/demo
if [ ! -d "$demo" ]; then
    mkdir -p "$demo"
    write_sample_menu "$demo"
fi
cp "$programs/tarvo.exe" "$demo/tarvo.exe"

# The main menu program finds menu maintenance on PATH, since its copy has none beside it.
cd "$demo"
PATH="$programs:$PATH" exec "$programs/menumaint"
