# The main menu program starting programs through a real terminal: scripts that leave a
# marker and exit 0 (their output shown by Ctrl+O), exit 3, are killed by a signal, and stop themselves (resumed, then
# ended); an entry's password; Ctrl+C, Ctrl+\ and Ctrl+Z as keys. After each program the
# menu comes back, and the terminal is as it was found: each script records the modes it
# starts in, and they must be the ones the menu was started in.
source "$(dirname "$0")/lib.sh"
[ -n "$E2E_TARVO" ] || { echo "SKIP: no main menu program given"; exit 77; }

# The main menu: A "Scripts", B "Locked" with the password "abc" (in stored form).
main_menu "P R O G R A M S" "Scripts" "" "Locked" $'\xC2\xC3\xC4\x81\x81' >"$E2E_DIR/main"
# The sub-menu of A: programs in C:\TOOLS (drives/c is the test directory), named in other
# case and with .EXE, as a DOS menu names them; and one on a drive with no mapping.
sub_menu "Marker" 'C:\TOOLS' "MARK.EXE one two" \
    "Exit three" 'c:\tools' "fail" \
    "Killed" 'C:\Tools' "killed" \
    "Stopper" 'C:\TOOLS' "STOPPER.EXE" \
    "No drive" 'Q:\X' "nothing" >"$E2E_DIR/menu-A"
sub_menu "Secret" 'C:\TOOLS' "mark" >"$E2E_DIR/menu-B"
mkdir -p "$E2E_DIR/drives" "$E2E_DIR/tools"
ln -s "$E2E_DIR" "$E2E_DIR/drives/c"
script() { printf '#!/bin/sh\nstty -g > "%s/stty.%s"\n%s\n' "$E2E_DIR" "$1" "$2" >"$E2E_DIR/tools/$1"; chmod +x "$E2E_DIR/tools/$1"; }
script mark 'pwd > marker; echo "$@" >> marker; echo "OUTPUT-OF-MARK $*"; exit 0'
script fail 'exit 3'
script killed 'kill -TERM $$'
script stopper 'kill -STOP $$; echo resumed >> stopped'
for name in main menu-A menu-B; do cp "$E2E_DIR/$name" "$E2E_DIR/$name.expected"; done

# The wrapper records the terminal's modes before and after; the keyboard signals at their
# defaults, so that only the menu's own handling keeps them from ending it.
cat >"$E2E_DIR/run.sh" <<EOS
#!/bin/sh
trap - INT QUIT TSTP
stty -g > stty.start
'$E2E_TARVO'
status=\$?
stty -g > stty.end
exit \$status
EOS
chmod +x "$E2E_DIR/run.sh"
E2E_COMMAND="$E2E_DIR/run.sh" e2e_start
e2e_wait_for "P R O G R A M S" || e2e_finish

sane() {
    local name=$1 i
    for i in $(seq 1 100); do [ -s "$E2E_DIR/stty.$name" ] && break; sleep 0.05; done
    e2e_expect_eq "terminal modes in $name" "$(cat "$E2E_DIR/stty.start")" "$(cat "$E2E_DIR/stty.$name" 2>/dev/null)"
}

# Keys that are no way out: they beep, the menu stays.
e2e_keys C-c 'C-\' C-z
e2e_keys a
e2e_wait_for "A)  Marker"

e2e_keys a
e2e_wait_for "[A-Z] Start   [^O] Output   [ESC] Main Menu"
# It ran in its own directory, with its arguments.
for i in $(seq 1 100); do [ -s "$E2E_DIR/tools/marker" ] && break; sleep 0.05; done
e2e_expect_eq "marker" "$E2E_DIR/tools
one two" "$(cat "$E2E_DIR/tools/marker" 2>/dev/null)"
sane mark
# Its output is out of sight until Ctrl+O shows the terminal as it left it; a key brings the
# menu back.
e2e_expect_eq "the output hidden" "" "$(e2e_screen | grep -F OUTPUT-OF-MARK)"
e2e_keys C-o
e2e_wait_for "OUTPUT-OF-MARK one two"
e2e_expect_eq "the menu gone meanwhile" "" "$(e2e_screen | grep -F "[A-Z] Start")"
e2e_keys x
e2e_wait_for "[A-Z] Start   [^O] Output   [ESC] Main Menu"
e2e_settle
e2e_expect_eq "the output out of sight again" "" "$(e2e_screen | grep -F OUTPUT-OF-MARK)"

e2e_keys b
e2e_wait_for "fail ended with status 3 - press a key"
sane fail
e2e_keys x
row_24_blank() { [ -z "$(e2e_row 24 | tr -d '║ ')" ]; }
for _ in $(seq 1 100); do row_24_blank && break; sleep 0.05; done
e2e_expect_eq "the key goes on" "" "$(e2e_row 24 | tr -d '║ ')"

e2e_keys c
e2e_wait_for "killed ended by SIGTERM - press a key"
sane killed
e2e_keys x

e2e_keys d
e2e_wait_for "STOPPER.EXE has stopped:  [R] Resume   [E] End it"
sane stopper
rm "$E2E_DIR/stty.stopper"
e2e_keys r
for i in $(seq 1 100); do [ -s "$E2E_DIR/tools/stopped" ] && break; sleep 0.05; done
e2e_expect_eq "resumed" "resumed" "$(cat "$E2E_DIR/tools/stopped" 2>/dev/null)"
e2e_wait_for "[A-Z] Start   [^O] Output   [ESC] Main Menu"
e2e_keys d
e2e_wait_for "STOPPER.EXE has stopped:"
e2e_keys e
e2e_wait_for "STOPPER.EXE ended by SIGTERM - press a key"
e2e_keys x

e2e_keys e
e2e_wait_for "Drive Q: is not set up: make drives/q a directory or a link to one"

# The entry with a password.
e2e_keys Escape
e2e_wait_for "[A-Z] Select"
e2e_keys b
e2e_wait_for "Password: _____"
e2e_text "abd"; e2e_keys Enter
e2e_wait_for "Wrong password"
e2e_keys b
e2e_wait_for "Password: _____"
e2e_text "abc"; e2e_keys Enter
e2e_wait_for "A)  Secret"
e2e_keys Escape
e2e_wait_for "[A-Z] Select"
e2e_keys Escape
e2e_wait_for "E2E-EXIT=0"
e2e_expect_eq "terminal modes at the end" "$(cat "$E2E_DIR/stty.start")" "$(cat "$E2E_DIR/stty.end" 2>/dev/null)"
for name in main menu-A menu-B; do
    cmp -s "$E2E_DIR/$name" "$E2E_DIR/$name.expected" || e2e_fail "$name was changed"
done
[ ! -e "$E2E_DIR/mencfig.ctr" ] || e2e_fail "mencfig.ctr was created"
e2e_finish
