# What a line's program leaves running never reaches the menu's terminal: each program runs
# in a pseudo-terminal of its own, and once it has ended, what it left behind can neither
# write to the screen, change the terminal's modes, take its foreground, nor read the keys
# typed to the menu, and is ended. Run as root and again as an unprivileged user. Also: a
# SIGCONT while a program runs leaves the program's terminal alone, SIGTTIN and SIGTTOU from
# outside stop nothing, and a scrolling region a program leaves does not squeeze the menu.
source "$(dirname "$0")/lib.sh"
[ -n "$E2E_TARVO" ] || { echo "SKIP: no main menu program given"; exit 77; }
trap - INT QUIT TSTP TTIN TTOU

main_menu "L E F T O V E R S" "Programs" "" >"$E2E_DIR/main"
sub_menu "Garbage" 'C:\T' "garbage" \
    "Modes" 'C:\T' "modes" \
    "Foreground" 'C:\T' "foreground" \
    "Reader" 'C:\T' "reader" \
    "Sleepers" 'C:\T' "sleepers" \
    "Continue" 'C:\T' "continue" \
    "Region" 'C:\T' "region" >"$E2E_DIR/menu-A"
mkdir -p "$E2E_DIR/drives/c/T"
script() { printf '#!/bin/sh\n%s\n' "$2" >"$E2E_DIR/drives/c/T/$1"; chmod +x "$E2E_DIR/drives/c/T/$1"; }
# Each leftover outlives the hang-up long enough to try (it ignores SIGHUP from the start),
# then says it has tried.
script garbage 'trap "" HUP; (sleep 0.3; echo GARBAGE; printf "\033[2J"; echo tried > garbage.tried) & exit 1'
script modes 'trap "" HUP TTOU; (sleep 0.3; stty isig icanon echo </dev/tty; stty isig icanon echo; echo tried > modes.tried) & exit 1'
script foreground "trap '' HUP TTOU; perl -MPOSIX -e 'select(undef, undef, undef, 0.3);
    POSIX::tcsetpgrp(0, getpgrp()); open(my \$t, \"+<\", \"/dev/tty\") and POSIX::tcsetpgrp(fileno(\$t), getpgrp());
    open(my \$m, \">\", \"foreground.tried\"); print \$m \"tried\\n\"' & exit 1"
script reader 'trap "" HUP; setsid sh -c "cat > captured; echo tried > reader.tried" & exit 1'
script sleepers 'for i in $(seq 30); do sleep 1234 & echo $! >> sleepers.pids; done; exit 1'
script continue 'kill -CONT $(cat ../../../menu.pid); stty -a > continue.modes; until [ -e ../../../go ]; do sleep 0.05; done'
script region 'printf "\033[5;10r\033[?6h"; exit 1'
# A copy of the program the unprivileged user can reach, wherever the build tree is.
cp "$E2E_TARVO" "$E2E_DIR/tarvo.exe"
cat >"$E2E_DIR/run.sh" <<EOS
#!/bin/sh
echo \$\$ > menu.pid
exec '$E2E_DIR/tarvo.exe'
EOS
chmod +x "$E2E_DIR/run.sh"
chmod 755 "$E2E_DIR"
T=$E2E_DIR/drives/c/T

# Runs line LETTER of sub-menu A, whose program NAME exits 1, and waits for the menu to be
# back and say so; the next key clears the notice.
run_line() {
    e2e_keys "$1"
    e2e_wait_for "$2 ended with status 1 - press a key"
    e2e_keys x
    e2e_wait_for "[A-Z] Start   [^O] Output   [ESC] Main Menu"
}
# Whether row N of the screen begins with TEXT.
row_starts() { [[ "$(e2e_row "$1")" == "$2"* ]] || e2e_fail "$3: row $1 is [$(e2e_row "$1")]"; }
menu_intact() {
    row_starts 1 "╔═════" "$1"
    row_starts 3 "║  " "$1"
    row_starts 25 "╚═════" "$1"
    e2e_screen | grep -q GARBAGE && e2e_fail "$1: the leftover wrote to the screen"
}

leftovers() {
    local who=$1
    shift
    rm -f "$T"/*.tried "$T/captured" "$T/sleepers.pids" "$E2E_DIR/go"
    chmod -R a+rwX "$E2E_DIR"
    E2E_COMMAND="$E2E_DIR/run.sh" e2e_start "$@"
    e2e_wait_for "L E F T O V E R S" || return
    e2e_keys a
    e2e_wait_for "A)  Garbage" || return
    local pane_tty
    pane_tty=$(tmux -L "$E2E_SOCKET" display -p -t e2e '#{pane_tty}')

    run_line a garbage
    e2e_wait_file "$T/garbage.tried"
    menu_intact "$who garbage"

    run_line b modes
    e2e_wait_file "$T/modes.tried"
    stty -F "$pane_tty" -a | grep -qw -- -echo || e2e_fail "$who: a leftover turned the echo on"
    stty -F "$pane_tty" -a | grep -qw -- -icanon || e2e_fail "$who: a leftover turned the line editor on"

    run_line c foreground
    e2e_wait_file "$T/foreground.tried" || e2e_screen >&2
    e2e_expect_eq "$who: the menu keeps the foreground" "$(ps -o pgid= -p "$(cat "$E2E_DIR/menu.pid")")" \
        "$(ps -o tpgid= -p "$(cat "$E2E_DIR/menu.pid")")"
    e2e_keys Escape
    e2e_wait_for "[A-Z] Select   [F2] Maintenance   [^O] Output   [ESC] Exit"
    e2e_keys a
    e2e_wait_for "A)  Garbage"

        # The keys typed after the reader's program has ended are the menu's, which the reader
    # never sees.
    run_line d reader
    run_line e sleepers
    e2e_wait_file "$T/reader.tried"
    e2e_expect_eq "$who: what the reader captured" "" "$(cat "$T/captured" 2>/dev/null)"
    local i left
    for i in $(seq 1 100); do
        left=0
        for pid in $(cat "$T/sleepers.pids"); do kill -0 "$pid" 2>/dev/null && left=$((left + 1)); done
        [ "$left" = 0 ] && break
        sleep 0.05
    done
    e2e_expect_eq "$who: sleepers left running" 0 "$left"
    e2e_expect_eq "$who: sleepers started" 30 "$(wc -l <"$T/sleepers.pids")"
    # The monitors of the programs that ran are waited for, none left as a zombie.
    local menu zombies
    menu=$(cat "$E2E_DIR/menu.pid")
    for i in $(seq 1 100); do
        zombies=$(ps -o stat= --ppid "$menu" | grep -c Z)
        [ "$zombies" = 0 ] && break
        sleep 0.05
    done
    e2e_expect_eq "$who: ended children of the menu not waited for" 0 "$zombies"
    tmux -L "$E2E_SOCKET" kill-server
}

leftovers root
if [ "$(id -u)" = 0 ]; then
    command -v setpriv >/dev/null || { echo "SKIP: setpriv is not installed (needed as root)"; exit 77; }
    E2E_SOCKET="$E2E_SOCKET-user"
    leftovers unprivileged setpriv --reuid=65534 --regid=65534 --clear-groups
fi

# SIGCONT to the menu while a program runs: the program's terminal keeps its modes, and the
# screen stays the program's (the menu's second screen is not taken back).
E2E_SOCKET="$E2E_SOCKET-cont"
E2E_COMMAND="$E2E_DIR/run.sh" e2e_start
e2e_wait_for "L E F T O V E R S"
e2e_keys a
e2e_wait_for "A)  Garbage"
e2e_keys f
e2e_wait_file "$T/continue.modes"
grep -qw icanon "$T/continue.modes" && grep -qw echo "$T/continue.modes" ||
    e2e_fail "SIGCONT changed the program's terminal modes: $(cat "$T/continue.modes")"
e2e_expect_eq "the screen while the program runs" 0 "$(tmux -L "$E2E_SOCKET" display -p -t e2e '#{alternate_on}')"
touch "$E2E_DIR/go"
e2e_wait_for "[A-Z] Start   [^O] Output   [ESC] Main Menu"

# A program leaves a scrolling region of rows 5 to 10 and origin mode: the menu is drawn
# whole all the same.
run_line g region
menu_intact "after a scrolling region"
row_starts 7 "║   ║   A)  Garbage" "after a scrolling region"
tmux -L "$E2E_SOCKET" kill-server

# Under a job-control shell, SIGTTIN and SIGTTOU from another process stop nothing: the menu
# stays and answers its keys.
E2E_SOCKET="$E2E_SOCKET-ttin"
E2E_COMMAND=/bin/sh e2e_start
e2e_text "cd '$E2E_DIR' && env LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=tmux-256color ./run.sh"
e2e_keys Enter
e2e_wait_for "L E F T O V E R S"
kill -TTIN "$(cat "$E2E_DIR/menu.pid")"
kill -TTOU "$(cat "$E2E_DIR/menu.pid")"
e2e_keys a
e2e_wait_for "A)  Garbage"
e2e_expect_eq "the menu's state" "S" "$(awk '{print $3}' "/proc/$(cat "$E2E_DIR/menu.pid")/stat")"
e2e_finish
