#!/usr/bin/env bash
# An ending signal during the configuration's save, through a real terminal: strace sends it
# as menu.bat is renamed into place, the first of the save's two files. The program writes
# mencfig.ctr too before it ends by that signal, so the two files never disagree, and the
# terminal is back as it was (main screen, cursor shown). Each signal whose default is to end
# the program is tried, not only the usual three.
source "$(dirname "$0")/lib.sh"

command -v strace >/dev/null || { echo "SKIP: strace is not installed"; exit 77; }

MENU_TITLE="M E N U   M A I N T E N A N C E"
RENAMES=rename,renameat,renameat2
OLD_CONFIGURATION='"C:\\OLD"\r\n"1"\r\n"2"\r\n"3"\r\n"4"\r\n"5"\r\n"6"\r\n"30"\r\n""\r\n'

for signal in TERM HUP INT USR1 PIPE ALRM IO PWR RTMIN RTMAX; do
    number=$(kill -l "$signal")
    E2E_SOCKET="${E2E_SOCKET%-sig*}-sig$signal"
    rm -f "$E2E_DIR/menu.bat"
    printf "$OLD_CONFIGURATION" >"$E2E_DIR/mencfig.ctr"
    e2e_start strace -qq -o /dev/null -e "inject=$RENAMES:signal=$number:when=1"
    e2e_wait_for "$MENU_TITLE" || e2e_finish
    e2e_text c
    e2e_wait_for "UPDATE FILE [ESC]" || e2e_finish
    e2e_text 'C:\NEW'; e2e_keys Enter
    e2e_keys Escape
    e2e_wait_for "E2E-EXIT=" || { e2e_finish; }
    e2e_expect_eq "SIG$signal: exit status" "E2E-EXIT=$((128 + number))" "$(e2e_screen | grep -o 'E2E-EXIT=[0-9]*')"
    e2e_expect_file menu.bat 'echo off\r\nC:\r\ncd \\NEW\r\nTARVO\r\nMENUMAIN.BAT\r\n'
    grep -qF '"C:\NEW"' "$E2E_DIR/mencfig.ctr" || e2e_fail "SIG$signal: mencfig.ctr was left old beside a new menu.bat"
    e2e_expect_eq "SIG$signal: terminal back" "0 1" \
        "$(tmux -L "$E2E_SOCKET" display-message -p -t e2e '#{alternate_on} #{cursor_flag}')"
    [ -z "$(find "$E2E_DIR" -name '.menumaint-save-*')" ] || e2e_fail "SIG$signal: a temporary file was left"
    tmux -L "$E2E_SOCKET" kill-server 2>/dev/null
done
e2e_finish
