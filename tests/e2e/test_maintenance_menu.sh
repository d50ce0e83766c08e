# The maintenance menu through a real terminal: its rows and colours, the keys that only
# beep, a/b/c, the hand-over to tarvo.exe (present and missing), and Ctrl+C.
. "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8

# The expected screen, worked out from the menu's coordinates: row, column, text.
declare -a expected
put() {
    local row=$1 column=$2 text=$3 line=${expected[$1]}
    expected[$row]="${line:0:column-1}${text}${line:column-1+${#text}}"
}
repeat() { local i out=""; for ((i = 0; i < $2; i++)); do out+=$1; done; printf '%s' "$out"; }
expected[1]="╔$(repeat ═ 78)╗"
for row in $(seq 2 24); do expected[$row]="║$(repeat ' ' 78)║"; done
expected[25]="╚$(repeat ═ 78)╝"
put 7 21 "╔$(repeat ═ 42)╗"
for row in $(seq 8 14); do put "$row" 21 "║$(repeat ' ' 42)║"; done
put 15 21 "╚$(repeat ═ 42)╝"
put 3 26 "M E N U   M A I N T E N A N C E"
put 5 28 "Please Enter Your Selection"
put 9 24 "A)  Create or Modify the Main Menu"
put 11 24 "B)  Create or Modify the Sub-Menus"
put 13 24 "C)  Modify the Program Configuration"
put 20 21 "R A D U Z A Z E R I Z I     Version 4.7"
put 18 28 "RETURN TO MAIN MENU"
put 18 48 " [ESC]"

expect_menu() {
    local when=$1 row
    e2e_wait_for "M E N U   M A I N T E N A N C E" || return
    e2e_settle
    for row in $(seq 1 25); do e2e_expect_eq "$when, row $row" "${expected[$row]}" "$(e2e_row "$row")"; done
}


e2e_start
e2e_count_bells
expect_menu "first display"
e2e_expect_eq "border colour" "34/40/0" "$(color_at 1 1)"
e2e_expect_eq "inner box colour" "34/40/0" "$(color_at 7 21)"
e2e_expect_eq "title colour" "33/40/0" "$(color_at 3 26)"
e2e_expect_eq "text colour" "37/40/0" "$(color_at 5 28)"
e2e_expect_eq "escape label colour" "33/40/0" "$(color_at 18 28)"
e2e_expect_eq "[ESC] colour" "93/40/0" "$(color_at 18 49)"
e2e_expect_eq "black inside the frame" "37/40/0" "$(color_at 22 40)"
e2e_expect_eq "cursor hidden" 0 "$(tmux -L "$E2E_SOCKET" display-message -p -t e2e '#{cursor_flag}')"

# Keys that only beep: one bell each, the menu unchanged. The unknown sequence ESC [ 1 ; 9 D
# is one key, so one bell.
count=0
for key in x 1 Enter Tab F1 F12 Up Home C-Left M-a BTab; do
    e2e_keys "$key"
    count=$((count + 1))
    wait_for_bells "$count"
done
e2e_keys -H 1b 5b 31 3b 39 44
wait_for_bells $((count + 1))
expect_menu "after the beep keys"

# Lower-case a, b and c open the editors like A, B and C; Escape brings the menu back.
for pair in "a:CREATE OR MODIFY THE MAIN MENU" "b:CREATE OR MODIFY A SUB MENU" "c:C O N F I G U R A T I O N"; do
    e2e_keys "${pair%%:*}"
    e2e_wait_for "${pair#*:}"
    e2e_keys Escape
    e2e_wait_for "Please Enter Your Selection"
    e2e_settle
    expect_menu "after ${pair%%:*} and Escape"
done
e2e_expect_eq "a, b and c do not beep" $((count + 1)) "$(bells)"

# A terminal too small: a notice with both sizes, and a key typed meanwhile beeps;
# large enough again: the menu.
tmux -L "$E2E_SOCKET" resize-window -t e2e -x 60 -y 20
e2e_wait_for "needs 80 x 24, has 60 x 20"
e2e_expect_eq "notice" "Terminal too small:" "$(e2e_row 1)"
e2e_keys x
wait_for_bells $((count + 2))
e2e_keys Escape
wait_for_bells $((count + 3))
tmux -L "$E2E_SOCKET" resize-window -t e2e -x 80 -y 25
expect_menu "after the terminal was too small"

# Escape when tarvo.exe cannot be started (missing, not executable, not a program): the
# menu again, row 24 saying why and how to leave until the next key, in the colours of a
# failed save.
expect_start_failure() {
    local when=$1 reason=$2 message
    message="tarvo.exe: $reason; see menumaint-setup   Ctrl+C quits"
    e2e_keys Escape
    e2e_wait_for "$message" || return
    e2e_settle
    local left=$(((78 - ${#message}) / 2))
    local row24="║$(repeat ' ' $left)$message$(repeat ' ' $((78 - ${#message} - left)))║"
    e2e_expect_eq "$when, row 24" "$row24" "$(e2e_row 24)"
    e2e_expect_eq "$when, message colour" "91/40/0" "$(color_at 24 $((2 + left)))"
    e2e_expect_eq "$when, row 3" "${expected[3]}" "$(e2e_row 3)"
    e2e_keys x
    expect_menu "$when, after the next key"
}
expect_start_failure "without tarvo.exe" "No such file or directory"
printf '#!/bin/sh\necho NOT-RUN\n' >"$E2E_DIR/tarvo.exe"
expect_start_failure "with a tarvo.exe that is not executable" "Permission denied"
printf 'not a program\n' >"$E2E_DIR/tarvo.exe"
chmod +x "$E2E_DIR/tarvo.exe"
expect_start_failure "with a tarvo.exe that is not a program" "Exec format error"

# Escape with tarvo.exe: it runs in this program's place, the message still on the screen,
# and starts with no signal blocked. It writes its line lower down: the cursor is left hidden
# behind the message.
cat >"$E2E_DIR/tarvo.exe" <<'SCRIPT'
#!/bin/sh
printf '\033[20;1H'
echo "TARVO-STARTED $(grep SigBlk /proc/$$/status | tr -d '\t')"
SCRIPT
chmod +x "$E2E_DIR/tarvo.exe"
e2e_keys Escape
e2e_wait_for "TARVO-STARTED"
e2e_wait_for "E2E-EXIT=0"
e2e_screen | grep -q "^ \{24\}RETURNING TO MAIN MENU PROGRAM$" || e2e_fail "the hand-over message did not stay"
message_row=$(e2e_screen | grep -n "RETURNING TO MAIN MENU PROGRAM" | cut -d: -f1)
e2e_expect_eq "hand-over message colour" "31/40/1" "$(color_at "$message_row" 25)"
e2e_screen | grep -q "TARVO-STARTED SigBlk:0000000000000000" || e2e_fail "tarvo.exe inherited blocked signals"

# Runs the program in a fresh session through a wrapper that notes the terminal modes before
# and after; `env` arguments (such as TERM=dumb) go to the program.
run_wrapped() {
    tmux -L "$E2E_SOCKET" kill-session -t e2e 2>/dev/null
    rm -f "$E2E_DIR"/modes-*
    cat >"$E2E_DIR/wrapper.sh" <<SCRIPT
#!/bin/sh
stty -g >"$E2E_DIR/modes-before"
env $* '$E2E_MENUMAINT'
status=\$?
stty -g >"$E2E_DIR/modes-after"
stty -a >"$E2E_DIR/modes-after-a"
exit \$status
SCRIPT
    chmod +x "$E2E_DIR/wrapper.sh"
    E2E_COMMAND=$E2E_DIR/wrapper.sh e2e_start
}

expect_modes_kept() {
    e2e_expect_eq "$1: terminal modes" "$(cat "$E2E_DIR/modes-before")" "$(cat "$E2E_DIR/modes-after")"
    grep -q -- " echo " "$E2E_DIR/modes-after-a" && grep -q -- " icanon " "$E2E_DIR/modes-after-a" ||
        e2e_fail "$1: the shell's terminal is not in its usual modes: $(cat "$E2E_DIR/modes-after-a")"
}

# Ctrl+C ends the program and leaves the terminal as it found it.
rm -f "$E2E_DIR/tarvo.exe"
run_wrapped
expect_menu "second start"
e2e_keys C-c
e2e_wait_for "E2E-EXIT=130"
expect_modes_kept "Ctrl+C"

# A terminal the program cannot use: one line on standard error, status 1, modes kept.
for case in 'TERM=dumb|terminal type "dumb" cannot move the cursor' \
    'TERM=no-such-terminal|unknown terminal type "no-such-terminal" (TERM)' \
    '-u TERM|TERM is not set, so the terminal type is not known'; do
    run_wrapped "${case%%|*}"
    e2e_wait_for "E2E-EXIT=1"
    e2e_wait_for "menumaint: ${case#*|}"
    expect_modes_kept "${case%%|*}"
done
errors=$("$E2E_MENUMAINT" </dev/null 2>&1 >/dev/null)
e2e_expect_eq "not a terminal: status" 1 "$?"
e2e_expect_eq "not a terminal: message" "menumaint: standard input and output must be a terminal" "$errors"

e2e_finish
