#!/usr/bin/env bash
# A directory that may be written but not read (mode 0333) cannot be locked, since the lock is
# taken on the opened directory, and unlocked two copies could run and drop each other's
# entries. The program says why on one line, exits with status 1 and writes nothing there.
# Root reads any directory, so as root the program runs as the unprivileged user 65534.
source "$(dirname "$0")/lib.sh"

REFUSAL="menumaint: cannot lock this directory against a second copy: Permission denied"
AS_USER=()
if [ "$(id -u)" = 0 ]; then
    command -v setpriv >/dev/null || { echo "SKIP: setpriv is not installed (needed as root)"; exit 77; }
    chown 65534:65534 "$E2E_DIR"
    AS_USER=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi

# Readable, the directory is locked and the program runs.
chmod 0733 "$E2E_DIR"
e2e_start "${AS_USER[@]}"
e2e_wait_for "M E N U   M A I N T E N A N C E" || e2e_finish
e2e_keys C-c
e2e_wait_for "E2E-EXIT="
tmux -L "$E2E_SOCKET" kill-server 2>/dev/null

# Written but not listed: refused before anything is touched.
chmod 0333 "$E2E_DIR"
E2E_SOCKET="$E2E_SOCKET-unlisted"
e2e_start "${AS_USER[@]}"
e2e_wait_for "E2E-EXIT=" || e2e_finish
e2e_expect_eq "the refusal" "$REFUSAL" "$(e2e_screen | grep -F 'menumaint:')"
e2e_expect_eq "the status" "E2E-EXIT=1" "$(e2e_screen | grep -o 'E2E-EXIT=[0-9]*')"
chmod 0700 "$E2E_DIR"
e2e_expect_eq "nothing written" "" "$(ls -A "$E2E_DIR")"
e2e_finish
