#!/usr/bin/env bash
# Things that are not data files, in a data file's place, through a real terminal: a FIFO, a
# terminal device, /dev/zero's and /dev/null's device nodes, a sparse 2 GiB file. The editor
# opens at once with empty values (no hang, no endless read), its save says why the file is
# kept, and every one of them is still what it was.
source "$(dirname "$0")/lib.sh"

MENU_TITLE="M E N U   M A I N T E N A N C E"
IS_ROOT=$([ "$(id -u)" = 0 ] && echo yes)

# What NAME is: its type, its device numbers and its size, following links.
identity() { stat -L -c '%F %t:%T %s %i' "$E2E_DIR/$1"; }

# The main menu editor on whatever "main" is: it opens, a title is typed, Escape reports
# REASON, and Escape at the message leaves with "main" as it was.
main_menu_keeps() {
    local what=$1 reason=$2 before
    before=$(identity main)
    e2e_restart
    e2e_text a
    e2e_wait_for "Main Menu Title [" || { e2e_fail "$what: the editor never opened"; return; }
    e2e_text "Typed"; e2e_keys Enter
    e2e_keys Escape
    e2e_wait_for "Unsaved main: $reason Esc:back key:edit" || return
    e2e_keys Escape
    e2e_wait_for "$MENU_TITLE"
    e2e_expect_eq "$what: main" "$before" "$(identity main)"
}

# The configuration editor with a directory typed, so both its files are saved: "menu.bat"
# is reported with REASON when it is not a regular file.
batch_file_kept() {
    local what=$1 before
    before=$(identity menu.bat)
    e2e_restart
    e2e_text c
    e2e_wait_for "Background [__]" || { e2e_fail "$what: the editor never opened"; return; }
    e2e_text 'C:\NEW'; e2e_keys Enter
    e2e_keys Escape
    e2e_wait_for "Unsaved menu.bat: not a regular file Esc:back key:edit" || return
    e2e_keys Escape
    e2e_wait_for "$MENU_TITLE"
    e2e_expect_eq "$what: menu.bat" "$before" "$(identity menu.bat)"
    grep -qF 'C:\NEW' "$E2E_DIR/mencfig.ctr" || e2e_fail "$what: mencfig.ctr was not saved beside it"
}

# --- Fault 2: a FIFO would block the opening for ever; a terminal would be read as keys. ---
mkfifo "$E2E_DIR/main"
main_menu_keeps "a FIFO as main" "read: not a regular file"
rm "$E2E_DIR/main"

mkfifo "$E2E_DIR/menu.bat"
batch_file_kept "a FIFO as menu.bat"
rm "$E2E_DIR/menu.bat" "$E2E_DIR/mencfig.ctr"

# --- Fault 3: a sparse 2 GiB file is refused unread, and not rewritten in real blocks. ---
truncate -s 2G "$E2E_DIR/main"
main_menu_keeps "a sparse 2 GiB main" "read: File too large"
[ "$(du -k "$E2E_DIR/main" | cut -f1)" -lt 1024 ] || e2e_fail "the sparse main was filled in"
rm "$E2E_DIR/main"

# --- Fault 1: device nodes (our own copies of /dev/tty, /dev/zero and /dev/null, so that
# nothing of the system's is at risk) are neither read nor replaced. Root makes them. ---
if [ -n "$IS_ROOT" ] && mknod "$E2E_DIR/tty" c 5 0 2>/dev/null; then
    mknod "$E2E_DIR/zero" c 1 5
    mknod "$E2E_DIR/null" c 1 3
    for device in tty zero null; do
        ln -s "$device" "$E2E_DIR/main"
        main_menu_keeps "main linked to a $device device" "read: not a regular file"
        rm "$E2E_DIR/main"
    done
    ln -s null "$E2E_DIR/menu.bat"
    batch_file_kept "menu.bat linked to a null device"
else
    echo "device nodes not checked: making them needs root (and a file system that takes them)"
fi

e2e_keys C-c
e2e_finish
