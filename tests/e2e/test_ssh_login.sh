# The main menu program as a test account's login shell behind a real sshd on 127.0.0.1: the
# menu of the home directory shows over `ssh -tt`, a line runs its program and the menu comes
# back, two sessions at once each get their menu, Escape ends the session; `ssh host COMMAND`,
# `ssh host bash`, sftp and scp run nothing (no marker file) and fail; a connection dropped
# while a program runs leaves no process of the account behind; and the system log holds the
# events, the password ones under authpriv, without the typed password.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/sshd_lib.sh"
[ -n "$E2E_TARVO" ] || { echo "SKIP: no main menu program given"; exit 77; }
sshd_skip_unless_able
trap 'sshd_stop; e2e_cleanup' EXIT
# A hang-up of the harness is no reason to leave the account behind.
trap 'exit 1' HUP INT TERM

sshd_start "$E2E_DIR" "$E2E_TARVO" "$E2E_MENUMAINT" || { e2e_fail "sshd_start"; e2e_finish; }
out=$SSHD_DIR/out

# The main menu: A "Tools", B "Locked" behind the password "abc" (in stored form).
main_menu "L O G I N   M E N U" "Tools" "" "Locked" $'\xC2\xC3\xC4\x81\x81' >"$SSHD_HOME/main"
sub_menu "Marker" 'C:\TOOLS' "mark" "Sleeper" 'C:\TOOLS' "sleeper" >"$SSHD_HOME/menu-A"
mkdir -p "$SSHD_HOME/drives" "$SSHD_DIR/tools"
ln -s "$SSHD_DIR" "$SSHD_HOME/drives/c"
printf '#!/bin/sh\necho ran >> "%s/marker"\n' "$out" >"$SSHD_DIR/tools/mark"
# A program that leaves a process of its own behind it in the background, and says when both run.
printf '#!/bin/sh\nsleep 600 &\necho $! > "%s/sleeping"\nexec sleep 600\n' "$out" >"$SSHD_DIR/tools/sleeper"
chmod 755 "$SSHD_DIR/tools/mark" "$SSHD_DIR/tools/sleeper"
chown -R "$SSHD_USER:" "$SSHD_HOME"

# Commands run nothing: each fails, says why in one line, and leaves no marker.
refusal="tarvo: this account has a menu and no command line; log in on a terminal (ssh -t)"
expect_refused() {
    local what=$1 status=$2 err=$3
    [ "$status" -ne 0 ] || e2e_fail "$what: exit status 0"
    grep -qxF -- "$refusal" <<<"$err" || e2e_fail "$what: said [$err]"
}
err=$(ssh_to id 2>&1 </dev/null)
expect_refused "ssh host id" $? "$err"
err=$(ssh_to "touch $out/pwned" 2>&1 </dev/null)
expect_refused "ssh host touch" $? "$err"
err=$(echo "touch $out/pwned" | ssh_to bash 2>&1)
expect_refused "ssh host bash" $? "$err"
echo "put /etc/hostname $out/pwned" >"$SSHD_DIR/sftp.batch"
# shellcheck disable=SC2046
sftp $(ssh_options) -P "$SSHD_PORT" -b "$SSHD_DIR/sftp.batch" "$SSHD_USER@127.0.0.1" >/dev/null 2>&1 </dev/null
[ $? -ne 0 ] || e2e_fail "sftp: exit status 0"
for protocol in -O -s; do
    # shellcheck disable=SC2046
    scp $(ssh_options) $protocol -P "$SSHD_PORT" /etc/hostname "$SSHD_USER@127.0.0.1:$out/pwned" >/dev/null 2>&1 </dev/null
    [ $? -ne 0 ] || e2e_fail "scp $protocol: exit status 0"
done
[ -z "$(ls -A "$out")" ] || e2e_fail "a command ran: $(ls -A "$out")"

# Two sessions at once through ssh -tt in the terminal, each client's id kept to drop it later.
for name in first second; do
    cat >"$SSHD_DIR/ssh-$name" <<EOF
#!/bin/sh
echo \$\$ > "$SSHD_DIR/client-$name.pid"
exec ssh $(ssh_options) -tt -p $SSHD_PORT $SSHD_USER@127.0.0.1
EOF
    chmod 755 "$SSHD_DIR/ssh-$name"
done
E2E_COMMAND=$SSHD_DIR/ssh-first e2e_start
tmux -L "$E2E_SOCKET" new-window -d -t e2e:1 \
    "env LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=tmux-256color '$SSHD_DIR/ssh-second'; echo E2E-EXIT=\$?; sleep 3600"
second_screen() { tmux -L "$E2E_SOCKET" capture-pane -t e2e:1 -p; }
e2e_wait_for "L O G I N   M E N U" || e2e_finish
for i in $(seq 1 100); do second_screen | grep -qF "L O G I N   M E N U" && break; sleep 0.05; done
second_screen | grep -qF "L O G I N   M E N U" || e2e_fail "the second session shows no menu"

# A wrong password, then a line's program and the sub-menu back.
e2e_keys b
e2e_wait_for "Password:"
e2e_text "xyz"
e2e_keys Enter
e2e_wait_for "Wrong password"
e2e_keys a
e2e_wait_for "A)  Marker"
e2e_keys a
for i in $(seq 1 100); do [ -s "$out/marker" ] && break; sleep 0.05; done
e2e_expect_eq "the marker's program ran" ran "$(cat "$out/marker" 2>/dev/null)"
e2e_wait_for "A)  Marker"
e2e_keys Escape
e2e_wait_for "[F2]"
# Escape (no exit password here) ends the session, and ssh with it.
e2e_keys Escape
e2e_wait_for "E2E-EXIT=0"

# The second session's connection is dropped while its program runs.
tmux -L "$E2E_SOCKET" send-keys -t e2e:1 a
for i in $(seq 1 100); do second_screen | grep -qF "B)  Sleeper" && break; sleep 0.05; done
tmux -L "$E2E_SOCKET" send-keys -t e2e:1 b
for i in $(seq 1 100); do [ -s "$out/sleeping" ] && break; sleep 0.05; done
[ -s "$out/sleeping" ] || e2e_fail "the sleeper never ran"
kill -KILL "$(cat "$SSHD_DIR/client-second.pid")"
sshd_wait_no_processes 15 ||
    e2e_fail "a dropped connection left processes of the account: $(ps -o pid=,args= -u "$SSHD_USER" | tr '\n' ';')"

# The log: each event once, with the user and the terminal; the wrong password under
# authpriv.notice (priority 85), the programs under user.info (14); never the typed password.
who="user=$SSHD_USER tty=/dev/pts/"
expect_logged() {
    local priority=$1 text=$2
    grep -F "<$priority>" "$SSHD_LOG" | grep -F " tarvo[" | grep -qF -- "$text" ||
        e2e_fail "not logged at <$priority>: $text"
}
for i in $(seq 1 100); do grep -qF "tools/sleeper signal=SIGHUP" "$SSHD_LOG" && break; sleep 0.05; done
expect_logged 85 "wrong password: $who"
expect_logged 85 " for=menu menu=B"
expect_logged 14 "program started: $who"
expect_logged 14 " menu=A line=A program=$SSHD_HOME/drives/c/tools/mark"
expect_logged 14 " menu=A line=A program=$SSHD_HOME/drives/c/tools/mark status=0"
expect_logged 14 " menu=A line=B program=$SSHD_HOME/drives/c/tools/sleeper"
# The program that the dropped connection hung up: its end is logged before the menu goes.
expect_logged 14 "program ended: $who"
expect_logged 14 " menu=A line=B program=$SSHD_HOME/drives/c/tools/sleeper signal=SIGHUP"
! grep -qF "xyz" "$SSHD_LOG" || e2e_fail "the typed password is in the log"

e2e_finish
