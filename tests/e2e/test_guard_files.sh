#!/usr/bin/env bash
# The main menu program as a guard against its files and folders, through a real terminal:
# a name that is there but cannot be followed or listed, a menu directory replaced under the
# running menu, a drives folder that cannot be used and a "main" read only in part. Each
# fails closed: the exit stays locked, the line is refused, no entry is shown, and row 24
# says why. As root the cases run as root and again as the unprivileged user 65534, since a
# directory that cannot be listed is one only for a user whom its mode shuts out.
source "$(dirname "$0")/lib.sh"
[ -n "$E2E_TARVO" ] || { echo "SKIP: no main menu program given"; exit 77; }

ABC=$(printf '\302\303\304\201\201')  # "abc" in stored form

# The menu directory m: entry A "Tools" (its sub-menu runs C:\USR\BIN\ENV.EXE sh -c exit,
# where drives/c/USR/BIN/env exits 7 and the system's env would exit 0), and a
# configuration with the exit password abc under the NAME given (mencfig.ctr by default).
make_menu() {
    local config=${1:-mencfig.ctr}
    chmod -R u+w "$E2E_DIR/m" 2>/dev/null
    rm -rf "$E2E_DIR/m"
    mkdir -p "$E2E_DIR/m/drives/c/USR/BIN"
    main_menu "G U A R D" "Tools" "" >"$E2E_DIR/m/main"
    sub_menu "Env" 'C:\USR\BIN' "ENV.EXE sh -c exit" >"$E2E_DIR/m/menu-A"
    menu_values "" "" "" "" "" "" "" "" "$ABC" >"$E2E_DIR/m/$config"
    printf '#!/bin/sh\nexit 7\n' >"$E2E_DIR/m/drives/c/USR/BIN/env"
    chmod -R a+rX "$E2E_DIR/m"
    chmod a+x "$E2E_DIR/m/drives/c/USR/BIN/env"
}

# The menu starts in m (the wrapper keeps the path, so the directory may be replaced under it).
chmod 0755 "$E2E_DIR"
cp "$E2E_TARVO" "$E2E_DIR/tarvo.exe"
printf '#!/bin/sh\ncd "%s/m" && exec "%s/tarvo.exe"\n' "$E2E_DIR" "$E2E_DIR" >"$E2E_DIR/run.sh"
chmod 0755 "$E2E_DIR/run.sh" "$E2E_DIR/tarvo.exe"
SHIM=""
if [ -n "${MENUMAINT_READ_FAILS:-}" ] && [ -f "$MENUMAINT_READ_FAILS" ]; then
    SHIM=$E2E_DIR/read_fails.so
    cp "$MENUMAINT_READ_FAILS" "$SHIM"
    chmod 0755 "$SHIM"
fi

USERS=(root)
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then USERS+=(nobody); fi
as_user() { [ "$1" = nobody ] && echo "setpriv --reuid=65534 --regid=65534 --clear-groups"; }

RUN=0
start_menu() {  # USER [VAR=value...]
    local user=$1
    shift
    tmux -L "$E2E_SOCKET" kill-server 2>/dev/null
    RUN=$((RUN + 1))
    E2E_SOCKET="${E2E_SOCKET%-run*}-run$RUN"
    E2E_COMMAND="$E2E_DIR/run.sh" e2e_start "$@" $(as_user "$user")
    e2e_wait_for "A)  Tools" || return 1
}

still_running() {
    e2e_screen | grep -q "E2E-EXIT=" && e2e_fail "$1: the menu ended"
}

# Escape and F2 are refused with MESSAGE, and the menu stays.
expect_locked() {
    local what=$1 message=$2
    e2e_keys Escape
    e2e_wait_for "Locked: $message" || { e2e_fail "$what: Escape was not locked"; return; }
    e2e_keys F2
    e2e_settle
    e2e_expect_eq "$what: row 24 after F2" "Locked: $message" "$(e2e_row 24 | sed 's/^[^L]*//; s/ *║$//')"
    still_running "$what"
}

# Line A of sub-menu A: ends with status 7 where drives/c maps C:, else says MESSAGE.
expect_line() {
    local what=$1 message=$2
    e2e_keys a
    e2e_wait_for "A)  Env" || return
    e2e_keys a
    e2e_wait_for "$message" || e2e_fail "$what: the line gave no [$message]"
}

for user in "${USERS[@]}"; do
    # --- 1. The exit password behind a name that is there but cannot be followed. ---
    make_menu
    ln -sf /nonexistent/mencfig.ctr "$E2E_DIR/m/mencfig.ctr"
    start_menu "$user" && expect_locked "$user, a dangling mencfig.ctr" "mencfig.ctr cannot be read: a dangling symbolic link"

    # In a directory that may be searched but not listed, MENCFIG.CTR may be there: only root,
    # who lists it anyway, is asked the password.
    make_menu MENCFIG.CTR
    chmod 0711 "$E2E_DIR/m"
    if start_menu "$user"; then
        if [ "$user" = root ]; then
            e2e_keys Escape
            e2e_wait_for "Exit password:" && e2e_keys Escape
        else
            expect_locked "$user, an unlisted directory" "mencfig.ctr cannot be read: directory unreadable: Permission denied"
        fi
    fi
    chmod 0755 "$E2E_DIR/m"

    # The menu directory replaced under the running menu: read from the path again (the new
    # title, the exit password asked); removed and not replaced: locked.
    make_menu
    if start_menu "$user"; then
        cp -a "$E2E_DIR/m" "$E2E_DIR/m.new"
        sed -i 's/G U A R D/N E W/' "$E2E_DIR/m.new/main"
        rm -rf "$E2E_DIR/m"
        mv "$E2E_DIR/m.new" "$E2E_DIR/m"
        e2e_keys Escape
        e2e_wait_for "Exit password:" || e2e_fail "$user: the replaced directory's password was not asked"
        e2e_keys Escape
        e2e_wait_for "N E W" || e2e_fail "$user: the replaced directory was not read"
        # Gone at the next drawing (after the prompt that the last reading asked for).
        rm -rf "$E2E_DIR/m"
        e2e_keys Escape
        e2e_wait_for "Exit password:" && e2e_keys Escape
        e2e_wait_for "the menu directory is gone" || e2e_fail "$user: the removed directory was not noticed"
        expect_locked "$user, a removed directory" "the menu directory is gone: No such file or directory"
    fi

    # --- 2. Drive C: where drives cannot be used: refused, never the system's root. ---
    make_menu
    start_menu "$user" && expect_line "$user, drives/c" "ENV.EXE ended with status 7"
    rm -rf "$E2E_DIR/m/drives"
    # No drives at all: C: is the root, and the system's env ends well.
    if start_menu "$user"; then
        expect_line "$user, no drives" "A)  Env"
        e2e_settle
        e2e_screen | grep -q "ended with status" && e2e_fail "$user, no drives: not the system's env"
    fi
    ln -s /nonexistent/drives "$E2E_DIR/m/drives"
    start_menu "$user" && expect_line "$user, dangling drives" "Drive C: cannot be used: drives is a dangling link"
    rm "$E2E_DIR/m/drives"
    echo plain >"$E2E_DIR/m/drives"
    start_menu "$user" && expect_line "$user, drives a file" "Drive C: cannot be used: drives is not a directory"
    if [ "$user" = nobody ]; then
        make_menu
        chmod 0700 "$E2E_DIR/m/drives"
        start_menu "$user" && expect_line "$user, drives 0700" "Drive C: cannot be used: drives cannot be read: Permission denied"
        # Searchable: the exact name drives/c is found, as a user expects.
        chmod 0711 "$E2E_DIR/m/drives"
        start_menu "$user" && expect_line "$user, drives 0711" "ENV.EXE ended with status 7"
    fi

    # --- 3. A main read only in part: its first block ends just after "Secret", the entry
    # whose password follows; the read after it fails. No entry is shown or opened. ---
    if [ -n "$SHIM" ]; then
        make_menu
        {
            head='"T I T L E"\r\n""\r\n'
            printf "$head"
            printf '%*s' $((65536 - 17 - 10)) ''
            printf '"Secret"\r\n'
            menu_values "$ABC"
            for _ in $(seq 2 26); do menu_values "" ""; done
        } >"$E2E_DIR/m/main"
        [ "$(head -c 65536 "$E2E_DIR/m/main" | tail -c 10)" = "$(printf '"Secret"\r\n')" ] || e2e_fail "the fixture's block"
        tmux -L "$E2E_SOCKET" kill-server 2>/dev/null
        RUN=$((RUN + 1))
        E2E_SOCKET="${E2E_SOCKET%-run*}-run$RUN"
        E2E_COMMAND="$E2E_DIR/run.sh" e2e_start LD_PRELOAD="$SHIM" READ_FAILS_FILE=main $(as_user "$user")
        e2e_wait_for "main cannot be read: Input/output error" || continue
        e2e_screen | grep -q "Secret" && e2e_fail "$user: an entry of a main read in part is shown"
        e2e_keys a
        e2e_settle
        e2e_screen | grep -q "Password:" && e2e_fail "$user: A asks a password"
        e2e_screen | grep -q "A)  Env" && e2e_fail "$user: A opened its sub-menu"
    fi
done
[ -n "$SHIM" ] || echo "note: the read-failure library was not given; the partial read was not tried"

e2e_finish
