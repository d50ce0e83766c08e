# The hand-over message stays as it was drawn until the next program draws: row 12 columns
# 25 to 54, blinking red on black, the cursor hidden after it. The next program here draws
# nothing and waits, so the screen can be read while it runs.
source "$(dirname "$0")/lib.sh"

printf '#!/bin/sh\nexec sleep 3600\n' >"$E2E_DIR/tarvo.exe"
chmod +x "$E2E_DIR/tarvo.exe"

e2e_start
e2e_wait_for "M E N U   M A I N T E N A N C E"
e2e_keys Escape
e2e_wait_for "RETURNING TO MAIN MENU PROGRAM"
e2e_settle
e2e_expect_eq "message at row 12, columns 25 to 54" "RETURNING TO MAIN MENU PROGRAM" "$(e2e_row 12 | cut -c 25-54)"
e2e_expect_eq "the rest of the screen cleared" 1 "$(e2e_screen | grep -c '[^ ]')"
e2e_expect_eq "cursor hidden behind the message" "0 11 54" \
    "$(tmux -L "$E2E_SOCKET" display-message -p -t e2e '#{cursor_flag} #{cursor_y} #{cursor_x}')"
e2e_finish
