# The screen on terminals of other sizes than 80 x 25: at 80 x 24, the default of most
# terminal windows, rows 1 to 24 (all but the frame's bottom line); on a larger terminal the
# screen in its middle, the margin in the terminal's own colours; on one too small, a notice
# cut to its size.
. "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8

repeat() { local i out=""; for ((i = 0; i < $2; i++)); do out+=$1; done; printf '%s' "$out"; }
# The menu's rows that are checked, from its coordinates: the frame, the title (row 3,
# column 26), the version line (row 20, column 21) and the blank row 24.
blank="║$(repeat ' ' 78)║"
top="╔$(repeat ═ 78)╗"
title="║$(repeat ' ' 24)M E N U   M A I N T E N A N C E$(repeat ' ' 23)║"
version="║$(repeat ' ' 19)R A D U Z A Z E R I Z I     Version 4.7$(repeat ' ' 20)║"

# Row N of the screen, columns FROM to FROM + 79.
screen_part() { local line; line=$(e2e_row "$1"); printf '%s' "${line:$2-1:80}"; }

E2E_HEIGHT=24 e2e_start
e2e_wait_for "Please Enter Your Selection"
e2e_settle
e2e_expect_eq "80 x 24: row 1" "$top" "$(e2e_row 1)"
e2e_expect_eq "80 x 24: row 3" "$title" "$(e2e_row 3)"
e2e_expect_eq "80 x 24: row 20" "$version" "$(e2e_row 20)"
e2e_expect_eq "80 x 24: row 24" "$blank" "$(e2e_row 24)"
e2e_expect_eq "80 x 24: border colour" "34/40/0" "$(color_at 24 1)"
# The fields work as at 25 rows: a value typed into the title and saved.
e2e_keys a
e2e_wait_for "Main Menu Title"
e2e_text "Hi"
e2e_keys Escape
e2e_wait_for "Please Enter Your Selection"
grep -q "^\"H  *i *\"" "$E2E_DIR/main" || { e2e_fail "80 x 24: the title typed was not saved"; e2e_screen >&2; head -c 200 "$E2E_DIR/main" | od -c >&2; }

# Larger: 101 x 31 puts row 1, column 1 of the screen at row 4, column 11.
tmux -L "$E2E_SOCKET" resize-window -t e2e -x 101 -y 31
e2e_wait_for "          ╔═"
e2e_settle
e2e_expect_eq "101 x 31: rows above the screen" "" "$(e2e_row 1)$(e2e_row 3)"
e2e_expect_eq "101 x 31: screen row 1" "$top" "$(screen_part 4 11)"
e2e_expect_eq "101 x 31: screen row 3" "$title" "$(screen_part 6 11)"
e2e_expect_eq "101 x 31: screen row 25" "╚$(repeat ═ 78)╝" "$(screen_part 28 11)"
e2e_expect_eq "101 x 31: left margin" "$(repeat ' ' 10)" "$(e2e_row 6 | cut -c1-10)"
e2e_expect_eq "101 x 31: margin in the terminal's colours" "39/49/0" "$(color_at 6 1)"
e2e_expect_eq "101 x 31: the screen's background black" 40 "$(color_at 8 12 | cut -d/ -f2)"

# Too small: the notice, cut to the width; a key typed meanwhile beeps.
e2e_count_bells
tmux -L "$E2E_SOCKET" resize-window -t e2e -x 20 -y 5
e2e_wait_for "needs 80 x 24, has 2"
e2e_expect_eq "20 x 5: row 1" "Terminal too small:" "$(e2e_row 1)"
e2e_expect_eq "20 x 5: row 2" "needs 80 x 24, has 2" "$(e2e_row 2)"
e2e_keys x
wait_for_bells 1
tmux -L "$E2E_SOCKET" resize-window -t e2e -x 80 -y 25
e2e_wait_for "Please Enter Your Selection"
e2e_settle
e2e_expect_eq "80 x 25 again: row 25" "╚$(repeat ═ 78)╝" "$(e2e_row 25)"
e2e_finish
