# Programs through the pseudo-terminal the menu relays, as a user meets them: an interactive
# shell (its line editor, its size and a resize while it runs), a program stopped by Ctrl+Z
# and resumed, and where this system has them, less, vi and top. Each comes back to the menu.
source "$(dirname "$0")/lib.sh"
[ -n "$E2E_TARVO" ] || { echo "SKIP: no main menu program given"; exit 77; }

main_menu "R E L A Y" "Programs" "" >"$E2E_DIR/main"
sub_menu "Shell" 'C:\T' "SH.EXE" \
    "Cat" 'C:\T' "CAT.EXE" \
    "Less" 'C:\T' "LESS.EXE lines" \
    "Vi" 'C:\T' "VI.EXE edited" \
    "Top" 'C:\T' "TOP.EXE" >"$E2E_DIR/menu-A"
mkdir -p "$E2E_DIR/drives/c/T"
T=$E2E_DIR/drives/c/T
for program in sh cat less vi top; do
    target=$(command -v "$program") && ln -s "$target" "$T/$program"
done
seq 1 200 | sed 's/^/line /' >"$T/lines"

E2E_COMMAND=$E2E_TARVO e2e_start PS1=relay%
e2e_wait_for "R E L A Y"
e2e_keys a
e2e_wait_for "A)  Shell"
back_at_menu() { e2e_wait_for "[A-Z] Start   [^O] Output   [ESC] Main Menu"; }

# The shell: its own line editing, the terminal's size, and the new size after a resize.
e2e_keys a
e2e_wait_for "relay%"
e2e_text 'echo $((6 * 7))x'
e2e_keys BSpace Enter
e2e_wait_for "42"
e2e_text 'stty size'
e2e_keys Enter
e2e_wait_for "25 80"
tmux -L "$E2E_SOCKET" resize-window -t e2e -x 100 -y 30
e2e_text 'clear; stty size'
e2e_keys Enter
e2e_wait_for "30 100"
e2e_text 'exit'
e2e_keys Enter
back_at_menu
tmux -L "$E2E_SOCKET" resize-window -t e2e -x 80 -y 25
e2e_settle

# Stopped by Ctrl+Z, resumed, and still reading its terminal.
e2e_keys b
e2e_settle
e2e_keys C-z
e2e_wait_for "CAT.EXE has stopped:  [R] Resume   [E] End it"
e2e_keys r
e2e_text 'resumed'
e2e_keys Enter
# The line's echo (after the ^Z the terminal echoed), then cat's copy of it.
for i in $(seq 1 100); do [ "$(e2e_screen | grep -c 'resumed$')" = 2 ] && break; sleep 0.05; done
e2e_expect_eq "lines of resumed" 2 "$(e2e_screen | grep -c 'resumed$')"
e2e_keys C-d
back_at_menu

if [ -e "$T/less" ]; then
    e2e_keys c
    e2e_wait_for "line 1"
    e2e_keys G
    e2e_wait_for "line 200"
    e2e_keys q
    back_at_menu
fi
if [ -e "$T/vi" ]; then
    e2e_keys d
    e2e_settle
    e2e_text 'ihello'
    e2e_keys Escape
    e2e_text ':wq'
    e2e_keys Enter
    back_at_menu
    e2e_expect_eq "what vi saved" "hello" "$(cat "$T/edited" 2>/dev/null)"
fi
if [ -e "$T/top" ]; then
    e2e_keys e
    e2e_wait_for "Tasks:"
    e2e_keys q
    back_at_menu
fi
e2e_finish
