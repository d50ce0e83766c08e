# What a terminal sends besides typing: replies, mouse reports and Alt+Up as ESC ESC [ A are
# each one unknown key (a beep), never text nor Escape; a bracketed paste goes into the
# current field only, cut to its length; Ctrl+\ is an ordinary control key, not SIGQUIT.
. "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8

e2e_start
e2e_count_bells
e2e_wait_for "Please Enter Your Selection"
bells_now=0
beeps_once() { bells_now=$((bells_now + 1)); wait_for_bells "$bells_now"; }

# At the menu: ESC ESC [ A is no Escape (which would try the hand-over), Ctrl+\ only beeps.
e2e_keys -H 1b 1b 5b 41
beeps_once
e2e_keys 'C-\'
beeps_once
e2e_never 1 "a hand-over tried" e2e_shows "Cannot start"

# In the title field: a colour reply (OSC, ended by BEL and by ST), a DCS string, an X10
# mouse report and Alt+Up each beep once and type nothing; then a typed key still goes in.
e2e_keys a
e2e_wait_for "Main Menu Title"
e2e_settle
e2e_keys -H 1b 5d 31 31 3b 72 67 62 3a 30 30 30 30 2f 30 30 30 30 2f 30 30 30 30 07
beeps_once
e2e_keys -H 1b 5d 31 30 3b 72 67 62 3a 66 66 66 66 2f 66 66 66 66 2f 66 66 66 66 1b 5c
beeps_once
e2e_keys -H 1b 50 31 24 72 30 6d 1b 5c
beeps_once
e2e_keys -H 1b 5b 4d 20 21 21
beeps_once
e2e_keys -H 1b 1b 5b 41
beeps_once
e2e_text "T"
e2e_keys 'C-\'
e2e_keys Escape
e2e_wait_for "Please Enter Your Selection"
e2e_expect_file main "\"T \\034 \"\r\n$(printf '""\\r\\n%.0s' $(seq 1 53))"

# A paste of 10,000 characters fills the title, cut to its 51 positions, and goes no further:
# every entry and password stays empty. A line end inside it does not end the field. (A
# title shorter than 26 characters is saved spaced out, a blank after each character.)
e2e_keys a
e2e_wait_for "Main Menu Title"
e2e_settle
tmux -L "$E2E_SOCKET" set-buffer "$(printf 'x%.0s' $(seq 1 10000))"
tmux -L "$E2E_SOCKET" paste-buffer -p -t e2e
beeps_once
e2e_keys Escape
e2e_wait_for "Please Enter Your Selection"
e2e_expect_file main "\"$(printf 'x%.0s' $(seq 1 51))\"\r\n$(printf '""\\r\\n%.0s' $(seq 1 53))"

e2e_keys a
e2e_wait_for "Main Menu Title"
e2e_settle
tmux -L "$E2E_SOCKET" set-buffer "$(printf 'Menus of the\nfirst floor office')"
tmux -L "$E2E_SOCKET" paste-buffer -p -t e2e
e2e_wait_for "Menus of thefirst floor office"
e2e_keys Escape
e2e_wait_for "Please Enter Your Selection"
e2e_expect_file main "\"Menus of thefirst floor office\"\r\n$(printf '""\\r\\n%.0s' $(seq 1 53))"
e2e_expect_eq "no other beep" "$bells_now" "$(bells)"
e2e_finish
