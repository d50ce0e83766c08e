# Ctrl+Z through a real terminal. Started straight by tmux, with no job-control shell that
# could resume it, the program does not stop: Ctrl+Z beeps at the menu and is refused in a
# field, and the screen and the terminal modes stay the program's. Under a job-control shell
# it stops with the terminal in the shell's modes, and fg brings the screen back.
. "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8

e2e_start
e2e_count_bells
e2e_wait_for "Please Enter Your Selection"
e2e_settle
e2e_keys C-z
wait_for_bells 1
menu_gone() { ! e2e_shows "Please Enter Your Selection"; }
e2e_never 1 "no shell, yet the menu went" menu_gone
# One key acts at once, unechoed: the modes are still the program's.
e2e_keys c
e2e_wait_for "C O N F I G U R A T I O N"
e2e_settle
e2e_keys C-z
wait_for_bells 2
e2e_keys Escape
e2e_wait_for "Please Enter Your Selection"
grep -q $'\x1a' "$E2E_DIR/mencfig.ctr" && e2e_fail "no shell: Ctrl+Z was typed into a field"

# Under a job-control shell: stopped, the shell's own modes, and back by fg.
tmux -L "$E2E_SOCKET" kill-session -t e2e
E2E_COMMAND=/bin/sh e2e_start
e2e_text "env LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=tmux-256color '$E2E_MENUMAINT'"
e2e_keys Enter
e2e_wait_for "Please Enter Your Selection"
e2e_settle
e2e_keys C-z
e2e_wait_for "Stopped"
e2e_text "stty -a | tr ' ' '\n' | grep -x -e icanon -e echo | tr '\n' ' '; echo MODES"
e2e_keys Enter
e2e_wait_for "icanon echo MODES"
e2e_text "fg"
e2e_keys Enter
e2e_wait_for "Please Enter Your Selection"
e2e_keys c
e2e_wait_for "C O N F I G U R A T I O N"
e2e_keys C-c
e2e_text 'echo "ENDED-$?"'
e2e_keys Enter
e2e_wait_for "ENDED-130"
e2e_finish
