#!/usr/bin/env bash
# Key C through a real terminal: typed values, the range checks, both files written on Escape;
# then without colours, the screen without its colour section and the three-field cycle.
source "$(dirname "$0")/lib.sh"

MENU_TITLE="M E N U   M A I N T E N A N C E"
EDITOR_TITLE="C O N F I G U R A T I O N"

# --- In colour: path, password, a refused delay, a refused colour, Escape saves. ---
e2e_restart
e2e_text c
e2e_wait_for "$EDITOR_TITLE"
e2e_wait_for "Background [__]"
e2e_text 'C:\MENU\SYS'; e2e_keys Enter
e2e_text abc; e2e_keys Enter
e2e_text 0; e2e_keys Enter   # out of range: refused, the delay field again
e2e_text 15                  # fills the field and moves on to the text colour
e2e_text 14                  # out of range: refused, the same field again
e2e_text 12                  # accepted, on to the inner-box colour
e2e_wait_for "Text     [12]"
e2e_settle
e2e_keys Escape
e2e_wait_for "$MENU_TITLE"
e2e_expect_file mencfig.ctr '"C:\\MENU\\SYS"\r\n"12"\r\n""\r\n""\r\n""\r\n""\r\n""\r\n"15"\r\n"\302\303\304\201\201"\r\n'
e2e_expect_file menu.bat 'echo off\r\nC:\r\ncd \\MENU\\SYS\r\nTARVO\r\nMENUMAIN.BAT\r\n'

# --- Without colours: no colour section, and Enter cycles path -> password -> delay -> path. ---
e2e_restart NO_COLOR=1
e2e_text C
e2e_wait_for "$EDITOR_TITLE"
e2e_settle
expected=$(cat <<'ROWS'
╔══════════════════════════════════════════════════════════════════════════════╗
║                                                                              ║
║               R A D U Z A Z E R I Z I   C O N F I G U R A T I O N            ║
║                                                                              ║
║                                                                              ║
║          ╔═══════════════════════════════════════════════════════════╗       ║
║          ║                                                           ║       ║
║          ║ Path for QUILLANBROOK [C:\MENU\SYS______________________] ║       ║
║          ║                                                           ║       ║
║          ║ Exit To DOS/Configuration Password [_____]                ║       ║
║          ║                                                           ║       ║
║          ║ Delay for Screen Saver [15]                               ║       ║
║          ║                                                           ║       ║
║          ╚═══════════════════════════════════════════════════════════╝       ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                              UPDATE FILE [ESC]                               ║
║                                                                              ║
║  To erase the password, place a space in the first position and press enter. ║
╚══════════════════════════════════════════════════════════════════════════════╝
ROWS
)
if [ "$(e2e_screen)" != "$expected" ]; then
    e2e_fail "the screen without colours differs"
    diff <(echo "$expected") <(e2e_screen) >&2
fi
e2e_keys Enter Enter Enter
e2e_text 'E:\'
e2e_settle
e2e_keys Escape
e2e_wait_for "$MENU_TITLE"
e2e_expect_file mencfig.ctr '"E:\\"\r\n"12"\r\n""\r\n""\r\n""\r\n""\r\n""\r\n"15"\r\n"\302\303\304\201\201"\r\n'
e2e_expect_file menu.bat 'echo off\r\nE:\r\ncd \\\r\nTARVO\r\nMENUMAIN.BAT\r\n'

e2e_finish
