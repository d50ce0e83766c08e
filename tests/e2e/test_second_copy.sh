# One program per directory: a second copy started beside a running one says so on one line,
# exits with status 1 and touches nothing; once the first is killed with SIGKILL a new copy
# starts and removes the temporary file that a killed save left.
#
# The first copy is the real program in tmux when this build's terminal can show its menu;
# otherwise the lock is held from the shell, exactly as the program takes it (flock on the
# directory). The copies started by the test have no terminal: they take the lock and clean
# up before they look for one, then end. The test also checks, with the program in tmux,
# that the lock ends at the hand-over: the main menu program it starts can start a copy
# again; that check fails where the program shows no menu.
source "$(dirname "$0")/save_lib.sh" "$@"
save_need flock

dir=$(save_fresh_dir main)
refusal="menumaint: another copy is running in this directory"
socket="menumaint-lock-$$-$RANDOM"
stop_tmux() { command -v tmux >/dev/null && tmux -L "$socket" kill-server 2>/dev/null; }
trap 'stop_tmux; save_cleanup' EXIT

# Starts the program in a tmux server of its own; true once its menu shows.
start_in_tmux() {
    command -v tmux >/dev/null || return 1
    tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 \
        "cd '$dir' && exec env LANG=C.UTF-8 TERM=tmux-256color '$SAVE_MENUMAINT'"
    tmux -L "$socket" set-option -g escape-time 10 >/dev/null
    for _ in $(seq 1 50); do
        tmux -L "$socket" capture-pane -p 2>/dev/null | grep -qF "M E N U   M A I N T E N A N C E" && return 0
        sleep 0.1
    done
    stop_tmux
    return 1
}

# The first copy: its process id in $first.
first=""
if start_in_tmux; then
    first=$(tmux -L "$socket" display-message -p '#{pane_pid}')
    echo "first copy: the program in tmux (pid $first)"
fi
if [ -z "$first" ]; then
    (exec 9<"$dir" && flock -n 9 && exec sleep 600) &
    first=$!
    for _ in $(seq 1 100); do flock -n "$dir" true || break; sleep 0.05; done
    echo "first copy: the directory's lock held from the shell (this build shows no menu in tmux)"
fi

# A second copy is refused and changes nothing, not even the temporary file of a save of the
# first copy's; once the first is killed, that file is a killed save's leftover.
leftover=".menumaint-save-$first.0"
printf '"half a fi' >"$dir/$leftover"
before=$(cd "$dir" && ls -lA --time-style=full-iso && stat -c %y . && md5sum main "$leftover")
(cd "$dir" && "$SAVE_MENUMAINT" </dev/null >"$SAVE_WORK/out" 2>"$SAVE_WORK/err")
status=$?
[ "$status" = 1 ] || save_fail "second copy: status $status, expected 1"
[ "$(cat "$SAVE_WORK/err")" = "$refusal" ] || save_fail "second copy said: [$(cat "$SAVE_WORK/err")]"
[ -s "$SAVE_WORK/out" ] && save_fail "second copy wrote on standard output"
after=$(cd "$dir" && ls -lA --time-style=full-iso && stat -c %y . && md5sum main "$leftover")
[ "$before" = "$after" ] || save_fail "second copy touched the directory"

# The first copy dies without any chance to clean up; the kernel drops its lock.
kill -KILL "$first"
wait "$first" 2>/dev/null
for _ in $(seq 1 50); do kill -0 "$first" 2>/dev/null || break; sleep 0.05; done
(cd "$dir" && "$SAVE_MENUMAINT" </dev/null >/dev/null 2>"$SAVE_WORK/err")
grep -qF "$refusal" "$SAVE_WORK/err" && save_fail "a new copy was refused after the first was killed"
[ -e "$dir/$leftover" ] && save_fail "a new copy did not remove the leftover temporary file"
[ "$(save_state "$dir" main)" = old ] || save_fail "a new copy changed main"

# The hand-over: the main menu program that Escape starts runs in the program's place; a copy
# it starts must not find the directory locked.
stop_tmux
printf '#!/bin/sh\n"%s" </dev/null 2>hand-over.err\necho $? >hand-over.status\nexec sleep 600\n' "$SAVE_MENUMAINT" >"$dir/tarvo.exe"
chmod +x "$dir/tarvo.exe"
if start_in_tmux; then
    tmux -L "$socket" send-keys -t 0 Escape
    for _ in $(seq 1 50); do [ -e "$dir/hand-over.status" ] && break; sleep 0.1; done
    [ -e "$dir/hand-over.status" ] || save_fail "the hand-over never started tarvo.exe"
    if grep -qF "$refusal" "$dir/hand-over.err" 2>/dev/null; then
        save_fail "the lock outlived the hand-over"
    else
        echo "hand-over: the started program could start a copy again"
    fi
else
    save_fail "hand-over not checked: the program showed no menu in tmux"
fi
save_finish
