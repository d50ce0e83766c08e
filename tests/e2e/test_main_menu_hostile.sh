#!/usr/bin/env bash
# The main menu program against what an unlucky user or a hostile program does, through a
# real terminal: keys typed ahead of a program, the keyboard's signals (as another process
# sends them, or a terminal whose signal keys a leftover job turned back on), and the end of
# the menu (SIGTERM, SIGHUP) while a program runs, is stopped or ignores them.
source "$(dirname "$0")/lib.sh"
[ -n "$E2E_TARVO" ] || { echo "SKIP: no main menu program given"; exit 77; }

main_menu "H O S T I L E" "Programs" "" >"$E2E_DIR/main"
sub_menu "Count" 'C:\TOOLS' "count" \
    "Mark" 'C:\TOOLS' "mark" \
    "Long" 'C:\TOOLS' "long" \
    "Stopper" 'C:\TOOLS' "stopper" \
    "Stubborn" 'C:\TOOLS' "stubborn" >"$E2E_DIR/menu-A"
mkdir -p "$E2E_DIR/drives" "$E2E_DIR/tools"
ln -s "$E2E_DIR" "$E2E_DIR/drives/c"
script() { printf '#!/bin/sh\n%s\n' "$2" >"$E2E_DIR/tools/$1"; chmod +x "$E2E_DIR/tools/$1"; }
# Each leaves its mark in the test directory (the programs run in tools/).
script count 'echo run >> ../count'
script mark 'echo marked > ../mark'
script long 'echo $$ > ../long.pid; exec sleep 300'
script stopper 'echo $$ > ../stopper.pid; kill -STOP $$; sleep 300'
# Ignores SIGTERM and SIGHUP, as an interactive shell ignores SIGTERM.
script stubborn 'trap "" TERM HUP; echo $$ > ../stubborn.pid; while :; do sleep 1; done'

# The wrapper records the terminal's modes before and after, and the menu's process id. It
# runs the menu as a job-control shell does (a stop would hand the terminal back to it),
# with the keyboard signals at their defaults, so that only the menu's own handling keeps
# them from ending or stopping it.
cat >"$E2E_DIR/run.sh" <<EOS
#!/bin/sh
set -m
trap - INT QUIT TSTP
stty -g > stty.start
sh -c 'echo \$\$ > menu.pid; exec "\$0"' '$E2E_TARVO'
status=\$?
stty -g > stty.end
echo "menu ended: \$status" > menu.end
EOS
chmod +x "$E2E_DIR/run.sh"

wait_gone() {
    local i
    for i in $(seq 1 100); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.05; done
    e2e_fail "process $1 ($2) is still there"
}

# Each start on a server of its own, the one before ended.
start_menu() {
    tmux -L "$E2E_SOCKET" kill-server 2>/dev/null
    rm -f "$E2E_DIR/menu.pid" "$E2E_DIR/menu.end" "$E2E_DIR/stty.end"
    E2E_SOCKET="${E2E_SOCKET%-run*}-run$1"
    E2E_COMMAND="$E2E_DIR/run.sh" e2e_start
    e2e_wait_for "A)  Programs" || e2e_finish
    e2e_wait_file "$E2E_DIR/menu.pid"
    MENU=$(cat "$E2E_DIR/menu.pid")
    e2e_keys a
    e2e_wait_for "A)  Count" || e2e_finish
}

start_menu 1

# --- Keys read ahead of a program act on nothing after it: one run for three A's. ---
e2e_text aaa
e2e_wait_file "$E2E_DIR/count"
e2e_wait_for "[A-Z] Start   [^O] Output   [ESC] Main Menu"
e2e_keys b
e2e_wait_file "$E2E_DIR/mark"
e2e_expect_eq "runs of the program typed three times at once" "1" "$(wc -l <"$E2E_DIR/count")"

# --- The keyboard's signals neither end nor suspend the menu: from another process, as
# here, or from the terminal once a program has turned its signal keys back on. ---
for sig in INT QUIT TSTP; do kill -"$sig" "$MENU"; done
e2e_keys Escape
e2e_wait_for "[A-Z] Select   [F2] Maintenance   [^O] Output   [ESC] Exit"
e2e_keys a
e2e_wait_for "A)  Count"
[ -e "$E2E_DIR/menu.end" ] && e2e_fail "the menu ended: $(cat "$E2E_DIR/menu.end")"

kill -TERM "$MENU"
e2e_wait_file "$E2E_DIR/menu.end"

# --- Ended from outside while a program runs, or while one is stopped: the program goes
# with the menu and the terminal comes back as it was found. ---
run=2
for case in "TERM c long.pid" "HUP c long.pid" "TERM d stopper.pid" "TERM e stubborn.pid" "HUP e stubborn.pid"; do
    set -- $case
    rm -f "$E2E_DIR/$3"
    start_menu $run
    run=$((run + 1))
    e2e_keys "$2"
    e2e_wait_file "$E2E_DIR/$3" || continue
    [ "$3" = stopper.pid ] && e2e_wait_for "has stopped:  [R] Resume   [E] End it"
    kill -"$1" "$MENU"
    e2e_wait_file "$E2E_DIR/menu.end"
    wait_gone "$(cat "$E2E_DIR/$3")" "SIG$1 with ${3%.pid}"
    e2e_wait_file "$E2E_DIR/stty.end"
    e2e_expect_eq "terminal modes after SIG$1 with ${3%.pid}" "$(cat "$E2E_DIR/stty.start")" "$(cat "$E2E_DIR/stty.end")"
done

e2e_finish
