# One program per directory: a second copy started beside a running one says so on one line,
# exits with status 1 and touches nothing; once the first is killed with SIGKILL a new copy
# starts and removes the temporary file that a killed save left.
#
# The first copy is the real program in tmux when this build's terminal can show its menu;
# otherwise the lock is held from the shell, exactly as the program takes it (flock on the
# directory). The copies started by the test have no terminal: they take the lock and clean
# up before they look for one, then end.
source "$(dirname "$0")/save_lib.sh" "$@"
save_need flock

dir=$(save_fresh_dir main)
leftover=".menumaint-save-main.4242.0"
refusal="menumaint: another copy is running in this directory"
socket="menumaint-lock-$$-$RANDOM"
stop_tmux() { command -v tmux >/dev/null && tmux -L "$socket" kill-server 2>/dev/null; }
trap 'stop_tmux; save_cleanup' EXIT

# The first copy: its process id in $first.
first=""
if command -v tmux >/dev/null; then
    tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 \
        "cd '$dir' && exec env LANG=C.UTF-8 TERM=tmux-256color '$SAVE_MENUMAINT'"
    for _ in $(seq 1 50); do
        if tmux -L "$socket" capture-pane -p 2>/dev/null | grep -qF "M E N U   M A I N T E N A N C E"; then
            first=$(tmux -L "$socket" display-message -p '#{pane_pid}')
            echo "first copy: the program in tmux (pid $first)"
            break
        fi
        sleep 0.1
    done
    [ -n "$first" ] || stop_tmux
fi
if [ -z "$first" ]; then
    (exec 9<"$dir" && flock -n 9 && exec sleep 600) &
    first=$!
    sleep 0.2
    echo "first copy: the directory's lock held from the shell (this build shows no menu in tmux)"
fi

# A second copy is refused and changes nothing, not even the leftover of a killed save.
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
save_finish
