# Key A end to end in a real terminal: edit the main menu, save it on Escape, check "main"
# byte for byte; then a save that fails ("main" is a directory) and is tried again.
source "$(dirname "$0")/lib.sh"

e2e_start
e2e_wait_for "M E N U   M A I N T E N A N C E" || e2e_finish

# 54 values as printf format: title, its empty password slot, then the entries' pairs.
main_format() {
    local format="" value
    for value in "$@"; do format+="\"$value\"\\r\\n"; done
    local count=$#
    while [ "$count" -lt 54 ]; do format+='""\r\n'; count=$((count + 1)); done
    printf '%s' "$format"
}

# --- A good save: a title, two descriptions and a password.
e2e_text a
e2e_wait_for "CREATE OR MODIFY THE MAIN MENU AND THE PASSWORDS"
e2e_wait_for "Main Menu Title ["
e2e_text "Menu"; e2e_keys Enter
e2e_text "Games"; e2e_keys Enter
e2e_text "abc"; e2e_keys Enter
e2e_text "Mail"; e2e_keys Enter
e2e_wait_for "M e n u ___"
e2e_settle
e2e_expect_eq "row 9" "║   ║   A) Games______________  [***__]   N) ___________________  [_____]  ║   ║" "$(e2e_row 9)"
e2e_expect_eq "row 10" "║   ║   B) Mail_______________  [_____]   O) ___________________  [_____]  ║   ║" "$(e2e_row 10)"
e2e_keys Escape
e2e_wait_for "Please Enter Your Selection"
e2e_settle
# "abc" is stored as the codes 194, 195, 196, 129, 129.
e2e_expect_file main "$(main_format "M e n u " "" "Games" '\302\303\304\201\201' "Mail" "")"
e2e_expect_eq "row 3 of the menu again" "║                        M E N U   M A I N T E N A N C E                       ║" "$(e2e_row 3)"
e2e_expect_eq "row 24 of the menu again" "║                                                                              ║" "$(e2e_row 24)"

# --- A failed save: "main" is a directory, so the file cannot be replaced.
rm "$E2E_DIR/main"
mkdir "$E2E_DIR/main"
e2e_text a
e2e_wait_for "Main Menu Title ["
e2e_text "Second"; e2e_keys Enter
e2e_text "Docs"; e2e_keys Enter
e2e_wait_for "S e c o n d ___"
e2e_keys Escape
e2e_wait_for "Unsaved main: "
e2e_expect_eq "the file is untouched" "directory" "$( [ -d "$E2E_DIR/main" ] && echo directory)"

# Any other key goes back to editing, with the typed values and the hint line shown again.
e2e_text x
e2e_wait_for "To erase a line, place a space in the first position and press enter."
e2e_settle
e2e_expect_eq "row 6 kept" "║   ║ Main Menu Title [S e c o n d $(printf '_%.0s' $(seq 39))]║   ║" "$(e2e_row 6)"
e2e_expect_eq "row 9 kept" "║   ║   A) Docs_______________  [_____]   N) ___________________  [_____]  ║   ║" "$(e2e_row 9)"

# With the directory gone, Escape saves what was typed before the failure.
rmdir "$E2E_DIR/main"
e2e_keys Escape
e2e_wait_for "Please Enter Your Selection"
e2e_settle
e2e_expect_file main "$(main_format "S e c o n d " "" "Docs" "")"

e2e_finish
