# The trace for whoever debugs: with MENUMAINT_TRACE naming a file, both programs append what
# they read from the terminal, the keys it makes, each frame's size, the files read and saved
# and a program's start and end; without it, nothing is written anywhere.
source "$(dirname "$0")/lib.sh"
[ -n "$E2E_TARVO" ] || { echo "SKIP: no main menu program given"; exit 77; }

# Entry B's password is "abc" in its stored form.
main_menu "T R A C E" "Tools" "" "Locked" $'\xC2\xC3\xC4\x81\x81' >"$E2E_DIR/main"
sub_menu "Fail" 'C:\' "fail" >"$E2E_DIR/menu-A"
mkdir -p "$E2E_DIR/drives/c"
printf '#!/bin/sh\nexit 3\n' >"$E2E_DIR/drives/c/fail"
chmod +x "$E2E_DIR/drives/c/fail"
TRACE=$E2E_DIR/trace.log

# Holds once the trace has a line of FUNCTION that holds TEXT.
traced() {
    local i
    for i in $(seq 1 100); do grep -q -- " $1: .*$2" "$TRACE" 2>/dev/null && return 0; sleep 0.05; done
    e2e_fail "no trace line of $1 with: $2"
}

E2E_COMMAND=$E2E_TARVO e2e_start "MENUMAINT_TRACE=$TRACE"
e2e_wait_for "T R A C E"
e2e_keys a
e2e_wait_for "A)  Fail"
e2e_keys a
e2e_wait_for "fail ended with status 3"
traced start "tarvo started"
traced openForReading "read main: [0-9]* bytes"
traced openForReading "read menu-A: [0-9]* bytes"
traced readInput 'read a'
traced nextKey 'key a'
traced present "frame of [0-9]* bytes"
traced runProgram "started [0-9]*: .*/drives/c/fail in "
traced runProgram "program [0-9]* ended with status 3"
# A password is traced by its length only.
e2e_keys x Escape
e2e_wait_for "[A-Z] Select"
e2e_keys b
e2e_wait_for "Password: _____"
e2e_text "abc"
e2e_keys Enter
e2e_wait_for "Locked"
traced readInput "bytes, hidden"
grep -E "(readInput|nextKey): (read|key) [^ ]*c" "$TRACE" && e2e_fail "the password was traced"
tmux -L "$E2E_SOCKET" kill-server

# The maintenance program traces its saves.
E2E_SOCKET="$E2E_SOCKET-maintenance"
e2e_start "MENUMAINT_TRACE=$TRACE"
e2e_wait_for "M E N U   M A I N T E N A N C E"
e2e_keys a
e2e_wait_for "Main Menu Title ["
e2e_keys Escape
traced saveFile "save main: [0-9]* bytes"
tmux -L "$E2E_SOCKET" kill-server

# Off, it writes nothing.
rm -f "$TRACE"
E2E_SOCKET="$E2E_SOCKET-off"
E2E_COMMAND=$E2E_TARVO e2e_start
e2e_wait_for "T R A C E"
e2e_keys a
e2e_wait_for "A)  Fail"
[ ! -e "$TRACE" ] || e2e_fail "a trace was written without MENUMAINT_TRACE"
e2e_finish
