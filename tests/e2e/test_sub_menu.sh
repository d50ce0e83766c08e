# Key B end to end in a real terminal: pick a letter, type a line on each page, change pages,
# save on Escape, and check "menu-D" byte for byte and the screens on the way.
source "$(dirname "$0")/lib.sh"

# Quoted values as a printf format; "\" doubled so that printf writes it once.
values_format() {
    local format="" value
    for value in "$@"; do
        value=${value//\\/\\\\}
        format+="\"$value\"\\r\\n"
    done
    printf '%s' "$format"
}

# N empty values: the lines not in use.
empty_format() {
    local i
    for ((i = 0; i < $1; i++)); do printf '%s' '""\r\n'; done
}

# The main menu: title "Menu", an entry "Tools" for D, nothing else (54 values).
printf "$(values_format "Menu" "" "" "" "" "" "" "" "Tools")$(empty_format 45)" >"$E2E_DIR/main"

e2e_start
e2e_wait_for "M E N U   M A I N T E N A N C E" || e2e_finish

# --- The letter choice: B, then a letter without an entry (beeps, nothing opens), then d.
e2e_text B
e2e_wait_for "Type the Letter of the Sub Menu You Wish to Update" || e2e_finish
e2e_settle
e2e_expect_eq "row 12 of the list" "║   ║   D) Tools______________            Q) ___________________           ║   ║" "$(e2e_row 12)"
e2e_text c
e2e_never 1 "a page opened for the letter without an entry" e2e_shows "CREATE OR MODIFY THE SUB-MENU"
e2e_expect_eq "no file for it" "" "$(ls "$E2E_DIR" | grep -i '^menu-c$')"
e2e_text d
e2e_wait_for "CREATE OR MODIFY THE SUB-MENU" || e2e_finish
e2e_settle
e2e_expect_eq "page 1 row 3" "║             CREATE OR MODIFY THE SUB-MENU   Tools                            ║" "$(e2e_row 3)"
e2e_expect_eq "page 1 row 8" "║  A) __________________  _  ___________________ ___________________________   ║" "$(e2e_row 8)"
e2e_expect_eq "page 1 row 22" "║                     UPDATE [ESC]         NEXT PAGE [F10]                     ║" "$(e2e_row 22)"
e2e_expect_eq "page 1 row 24" "║     To erase a line, place a space in the first position and press enter.    ║" "$(e2e_row 24)"
e2e_expect_file menu-D ""

# --- Line A: description, drive (full, so on to the path), path with a leading "\", file name.
e2e_text "Editor"; e2e_keys Enter
e2e_text "c"
e2e_text '\tools\ed'; e2e_keys Enter
e2e_text "ed.exe"; e2e_keys Enter
e2e_wait_for "ed.exe____" || e2e_finish
e2e_settle
e2e_expect_eq "line A as typed" "║  A) Editor____________  c  \\tools\\ed__________ ed.exe_____________________   ║" "$(e2e_row 8)"

# --- F10: saved, then page 2 read back from the file.
e2e_keys F10
e2e_wait_for "PREVIOUS PAGE" || e2e_finish
e2e_settle
e2e_expect_eq "page 2 row 8" "║  N) __________________  _  ___________________ ___________________________   ║" "$(e2e_row 8)"
e2e_expect_eq "page 2 row 20" "║  Z) __________________  _  ___________________ ___________________________   ║" "$(e2e_row 20)"
e2e_expect_eq "page 2 row 22" "║                     UPDATE [ESC]     PREVIOUS PAGE [F1]                      ║" "$(e2e_row 22)"
e2e_expect_file menu-D "$(values_format "Editor" 'c:\tools\ed' "ed.exe")$(empty_format 25)"

# --- Line N, then F1: page 1 shows line A from the file, in upper case.
e2e_text "Games"; e2e_keys Enter
e2e_text "d"
e2e_text "games"; e2e_keys Enter
e2e_text "menu.bat"; e2e_keys Enter
e2e_wait_for "menu.bat___" || e2e_finish
e2e_keys F1
e2e_wait_for "NEXT PAGE [F10]" || e2e_finish
e2e_settle
e2e_expect_eq "line A after F1" "║  A) Editor____________  C  TOOLS\\ED___________ ED.EXE_____________________   ║" "$(e2e_row 8)"

# --- Escape: saved, back at a freshly framed letter choice; Escape again: the maintenance menu.
e2e_keys Escape
e2e_wait_for "Type the Letter of the Sub Menu You Wish to Update" || e2e_finish
e2e_settle
e2e_expect_eq "list row 3" "║                         CREATE OR MODIFY A SUB MENU                          ║" "$(e2e_row 3)"
e2e_expect_eq "list row 6" "║                                                                              ║" "$(e2e_row 6)"
e2e_expect_eq "list row 24" "║                                                                              ║" "$(e2e_row 24)"
e2e_expect_file menu-D "$(values_format "Editor" 'c:\tools\ed' "ed.exe")$(empty_format 12)$(values_format "Games" 'd:\games' "menu.bat")$(empty_format 12)"
e2e_keys Escape
e2e_wait_for "Please Enter Your Selection" || e2e_finish
e2e_expect_eq "only the chosen letter has a file" "menu-D" "$(ls "$E2E_DIR" | grep -i '^menu-')"

e2e_finish
