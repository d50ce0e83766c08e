#!/usr/bin/env bash
# Takes a PNG of each screen of both programs in a real terminal, xterm under Xvfb in a UTF-8
# locale, with the PC's colours, into docs/screens/: the maintenance menu, the three editors
# and the sub-menu letter choice, then the main menu program's main menu, a sub-menu and a
# password prompt, and both programs on a monochrome display. Keys are typed into the xterm
# as a keyboard would; each picture is taken once the screen has changed and then stopped
# changing. A screen that a program does not have (yet) is reported and left out. The
# programs run at a fixed date and time (faketime), so that the same tree gives the same
# pictures. Usage: screenshots.sh [OUTPUT_DIR] (default docs/screens).
set -Eeuo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

install_missing build screens

# SCREENS_PROGRAMS names a build tree whose programs to take instead of building build-demo/.
programs=${SCREENS_PROGRAMS:-$root/build-demo}
[ -n "${SCREENS_PROGRAMS:-}" ] || build_programs "$programs" >/dev/null
out=${1:-$root/docs/screens}
mkdir -p "$out"
work=$(mktemp -d "${TMPDIR:-/tmp}/menumaint-screens-XXXXXX")
xvfb_pid=
xterm_pid=
cleanup() {
    [ -z "$xterm_pid" ] || kill "$xterm_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# A step that fails says which, rather than ending the script without a word.
trap 'echo "screenshots: line $LINENO: $BASH_COMMAND: failed" >&2' ERR

# A display of its own: Xvfb picks a free number and writes it to the pipe.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
if ! read -r number <"$work/display"; then
    echo "screenshots: Xvfb did not start: $(cat "$work/xvfb.log")" >&2
    exit 1
fi
export DISPLAY=:$number

# The PC's sixteen colours, in the terminal's order (red and blue swapped from the PC's).
palette=(000000 AA0000 00AA00 AA5500 0000AA AA00AA 00AAAA AAAAAA
    555555 FF5555 55FF55 FFFF55 5555FF FF55FF 55FFFF FFFFFF)
# The box characters drawn by xterm itself, so that the lines of a frame join; a cursor that
# never blinks (the programs ask for the PC's blinking one), so a picture does not depend on
# the moment it is taken.
resources=(-xrm "XTerm*allowBoldFonts: false" -xrm "XTerm*cursorBlink: never" -xrm "XTerm*forceBoxChars: true")
for i in "${!palette[@]}"; do resources+=(-xrm "XTerm*color$i: #${palette[$i]}"); done

# The date and time the main menu program's screens show: each program starts its clock
# there, and the pictures are taken well inside the minute.
shown_time="2026-03-02 09:15:00"
window=
# launch_terminal [VAR=value...]: menumaint in a fresh xterm of 80 x 25 in a fresh menu
# directory; `window` is its window, or empty (and why said) where it showed none.
launch_terminal() {
    rm -rf "$work/menu" && mkdir "$work/menu"
    write_sample_menu "$work/menu"
    cp "$programs/tarvo.exe" "$work/menu/tarvo.exe"
    rm -f "$work/ended" "$work/program.err"
    # The program's status and what it says on its standard error are kept, so that an xterm
    # that ends before it shows a window can be told from one that never started.
    (cd "$work/menu" && exec env LANG=C.UTF-8 LC_ALL=C.UTF-8 TZ=UTC PATH="$programs:$PATH" "$@" \
        xterm -geometry 80x25+0+0 -bw 0 -b 0 +sb -fa "DejaVu Sans Mono" -fs 13 -bg black -fg "#AAAAAA" \
        -tn xterm-256color "${resources[@]}" -e sh -c 'faketime -f "$1" "$2" 2>"$3"; echo "$?" >"$4"' \
        sh "@$shown_time" "$programs/menumaint" "$work/program.err" "$work/ended") &
    xterm_pid=$!
    # Asked again every 100 ms (for 30 s at most) until the xterm's window is shown: one
    # search with --sync failed now and then in parallel test runs, and would wait without end
    # for a window that never comes (an xterm that died). The whole answer is taken, then its
    # first line: a pipe that ends early could lose it to SIGPIPE under pipefail.
    local windows= attempt status=0
    for attempt in $(seq 1 300); do
        windows=$(xdotool search --onlyvisible --pid "$xterm_pid" 2>/dev/null) || true
        [ -z "$windows" ] && kill -0 "$xterm_pid" 2>/dev/null || break
        sleep 0.1
    done
    window=${windows%%$'\n'*}
    [ -z "$window" ] || return 0
    kill -0 "$xterm_pid" 2>/dev/null || wait "$xterm_pid" || status=$?
    echo "screenshots: xterm showed no window (after $attempt looks; xterm's status $status;" \
        "the program's status: $(cat "$work/ended" 2>/dev/null || echo none);" \
        "it said: $(cat "$work/program.err" 2>/dev/null))" >&2
    stop_terminal
}

# start_terminal [VAR=value...]: the same, started once more where the xterm showed no window
# (seen once in CI, the xterm gone within 0.2 s of its start, where no other run showed it).
start_terminal() {
    local try
    for try in 1 2; do
        launch_terminal "$@"
        [ -z "$window" ] || break
        [ "$try" -lt 2 ] || exit 1
        echo "screenshots: starting the xterm again" >&2
    done
    xdotool mousemove --sync 10 10
    xdotool windowfocus --sync "$window"
    : >"$work/shown"
}

stop_terminal() {
    kill "$xterm_pid" 2>/dev/null || true
    wait "$xterm_pid" 2>/dev/null || true
    xterm_pid=
}

# The window as an X dump; false once the window has gone (the program ended).
capture() { xwd -silent -nobdrs -id "$window" >"$1" 2>/dev/null; }

# Waits (up to 5 s) until the window shows something other than what was last taken, then
# until it stops changing (ten equal captures 100 ms apart: longer than a phase of blinking
# text, so the blinking hand-over message is never taken for the main menu program's screen
# when that program is slow to start); false if it never changed.
wait_for_new_screen() {
    local i same=0
    for i in $(seq 1 50); do
        capture "$work/now" || return 1
        if ! cmp -s "$work/now" "$work/shown"; then break; fi
        sleep 0.1
    done
    cmp -s "$work/now" "$work/shown" && return 1
    for i in $(seq 1 50); do
        sleep 0.1
        capture "$work/next" || return 1
        if cmp -s "$work/now" "$work/next"; then
            same=$((same + 1))
            [ "$same" -lt 9 ] || break
        else
            same=0
            mv "$work/next" "$work/now"
        fi
    done
    mv "$work/now" "$work/shown"
}

# shot NAME [KEY...]: types the keys, waits for the new screen and keeps it as NAME.png.
shot() {
    local name=$1
    shift
    [ $# -eq 0 ] || xdotool key --delay 50 "$@"
    if wait_for_new_screen; then
        xwdtopnm "$work/shown" 2>/dev/null | pnmtopng -compression 9 >"$out/$name.png" 2>/dev/null
        echo "$name.png"
    else
        echo "$name: the screen did not change; left out" >&2
        return 1
    fi
}

# step [KEY...]: types the keys and waits for the screen they lead to, without keeping it.
step() {
    xdotool key --delay 50 "$@"
    wait_for_new_screen || echo "keys $*: the screen did not change" >&2
}

start_terminal
shot maintenance-menu
shot main-menu-editor a
step Escape
shot sub-menu-choice b
shot sub-menu-editor a
step Escape Escape
shot configuration-editor c
step Escape
shot main-menu Escape
# Each screen of the main menu program leads back to its main menu by Escape.
if shot sub-menu a; then step Escape; fi
if shot password-prompt b; then step Escape; fi
stop_terminal

start_terminal NO_COLOR=1
shot maintenance-menu-monochrome
shot main-menu-monochrome Escape
stop_terminal
