# What reaches the terminal: nothing while the program waits, and only a few bytes for a key
# echoed in a field (its colour at most, then the character), not a reset after each one.
. "$(dirname "$0")/lib.sh"

LOG=$E2E_DIR/pty.log
E2E_COMMAND=/bin/sh e2e_start
tmux -L "$E2E_SOCKET" pipe-pane -t e2e -o "cat >>'$LOG'"
e2e_text "exec env LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=tmux-256color '$E2E_MENUMAINT'"
e2e_keys Enter
e2e_wait_for "Please Enter Your Selection"
e2e_settle
size() { stat -c %s "$LOG"; }

before=$(size)
sleep 1  # a window to watch, not a wait for something: nothing may come in it
e2e_expect_eq "bytes sent while idle" 0 $(($(size) - before))

e2e_keys a
e2e_wait_for "Main Menu Title"
e2e_settle
typed=""
for ch in H e l l o; do
    before=$(size)
    e2e_text "$ch"
    typed+=$ch
    # Once the echo shows, its bytes have passed through the pane to the log.
    e2e_wait_for "$typed"
    for _ in $(seq 1 100); do [ "$(size)" -gt "$before" ] && break; sleep 0.05; done
    e2e_settle
    sent=$(($(size) - before))
    [ "$sent" -ge 1 ] && [ "$sent" -le 12 ] || e2e_fail "key $ch sent $sent bytes"
done

# A screen built out of sight goes out whole in one write, not row by row: the maintenance
# menu and the menu list screen that key A builds are each some 2000 bytes and more.
largest_write() { sed -n 's/^write(1, .*= \([0-9]*\)$/\1/p' | sort -n | tail -1; }
if command -v strace >/dev/null; then
    TRACE=$E2E_DIR/writes.trace
    tmux -L "$E2E_SOCKET" kill-session -t e2e
    E2E_COMMAND=/bin/sh e2e_start
    e2e_text "exec env LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=tmux-256color ASAN_OPTIONS=detect_leaks=0 strace -qq -e trace=write -s 0 -o '$TRACE' '$E2E_MENUMAINT'"
    e2e_keys Enter
    e2e_wait_for "Please Enter Your Selection"
    e2e_settle
    writes_before=$(wc -l <"$TRACE")
    largest=$(head -n "$writes_before" "$TRACE" | largest_write)
    [ "${largest:-0}" -ge 2000 ] || e2e_fail "the menu went out in pieces (largest write ${largest:-0} bytes)"
    e2e_keys a
    e2e_wait_for "Main Menu Title"
    e2e_settle
    largest=$(tail -n +$((writes_before + 1)) "$TRACE" | largest_write)
    [ "${largest:-0}" -ge 2000 ] || e2e_fail "the list screen went out in pieces (largest write ${largest:-0} bytes)"
fi
e2e_finish
