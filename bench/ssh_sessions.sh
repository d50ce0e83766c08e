#!/usr/bin/env bash
# The login benchmark: 200 sessions at once (or SESSIONS) over a real sshd on 127.0.0.1 whose
# test account has the main menu program as its login shell, each reaching the main menu,
# opening a sub-menu, running /bin/true and coming back, then waiting; meanwhile menumaint
# saves the main menu in a loop. Needs root (the account, sshd) and openssh-server. Prints a
# Markdown table; extra arguments go to ssh_sessions.py (--idle SECONDS, --timeout SECONDS).
# Set BUILD_DIR to build elsewhere than build-bench.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${BUILD_DIR:-$root/build-bench}
sessions=${SESSIONS:-200}
source "$root/tests/e2e/sshd_lib.sh"
source "$root/tests/e2e/menu_files.sh"
sshd_skip_unless_able

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMENUMAINT_TESTS=OFF -DMENUMAINT_SANITIZE=OFF >/dev/null
cmake --build "$build" --target menumaint tarvo >/dev/null

dir=$(mktemp -d "${TMPDIR:-/tmp}/tarvo-sessions-XXXXXX")
cleanup() {
    sshd_stop
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 1' HUP INT TERM
# A pseudo-terminal and a connection for each session, and sshd's own: past the usual 1024.
ulimit -n 8192

# Unauthenticated connections at once: all the sessions, none dropped early.
set +u
sshd_start "$dir" "$build/tarvo.exe" "$build/menumaint" "MaxStartups $((sessions * 2)):100:$((sessions * 3))" \
    "MaxSessions 10" "LoginGraceTime 120"
set -u
main_menu "B E N C H   M E N U" "Bench" "" >"$SSHD_HOME/main"
sub_menu "Truthful" 'C:\BIN' "true" >"$SSHD_HOME/menu-A"
mkdir -p "$SSHD_HOME/drives"
ln -s / "$SSHD_HOME/drives/c"
chown -R "$SSHD_USER:" "$SSHD_HOME"

# shellcheck disable=SC2046
python3 "$here/ssh_sessions.py" --sessions "$sessions" --user "$SSHD_USER" --menumaint "$build/menumaint" \
    --directory "$SSHD_HOME" "$@" -- ssh $(ssh_options) -tt -p "$SSHD_PORT" "$SSHD_USER@127.0.0.1"
