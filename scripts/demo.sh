#!/usr/bin/env bash
# Builds the program and starts it in ./demo, a directory with a small sample menu and a copy
# of the stand-in main menu program: Escape at the maintenance menu leads to the stand-in,
# and F2 there leads back. The sample files are written on the first run only, so what you
# change in the demo stays; the stand-in is copied afresh each time.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

build "$root/build"

demo=$root/demo
if [ ! -d "$demo" ]; then
    mkdir -p "$demo"
    # A quoted value per line, each line ending in CR LF.
    values() { printf '"%s"\r\n' "$@"; }
    # The main menu: the title, then description and stored password for A to Z. Entry B's
    # password is "abc" in its stored form.
    {
        values "D E M O   M E N U" ""
        values "Text editors" "" "Utilities" $'\xC2\xC3\xC4\x81\x81' "Games" ""
        for _ in $(seq 4 26); do values "" ""; done
    } >"$demo/main"
    # The sub-menu of A: two programs, then 24 lines not in use.
    {
        values "Nano editor" 'C:\EDITORS' "NANO.EXE"
        values "Vi editor" 'C:\EDITORS' "VI.EXE"
        for _ in $(seq 3 26); do values ""; done
    } >"$demo/menu-A"
    # The configuration: path, text, inner-box, titles, time/date, outer-box and background
    # colours, the screen-saver delay and no password.
    values 'C:\MENU' 7 3 12 7 1 8 10 "" >"$demo/mencfig.ctr"
fi
cp "$root/build/tarvo.exe" "$demo/tarvo.exe"

# The stand-in finds menu maintenance on PATH, since its copy has none beside it.
cd "$demo"
PATH="$root/build:$PATH" exec "$root/build/menumaint"
