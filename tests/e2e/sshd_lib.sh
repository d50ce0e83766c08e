# A real sshd on 127.0.0.1 for the login-shell tests and the session benchmark: its own
# configuration and host key, a test account that logs in by key with a copy of the built
# main menu program as its shell, and a syslog receiver on /dev/log, all inside a private
# mount namespace so that nothing of the machine's own /dev or logs is touched.
# Needs root. Usage: sshd_start DIR TARVO MENUMAINT [EXTRA sshd_config lines...]; then
# ssh_to [COMMAND...]; sshd_stop (also from an EXIT trap).
#
# Set by sshd_start: SSHD_DIR, SSHD_USER, SSHD_HOME (the account's home, its menu directory),
# SSHD_PORT, SSHD_PID, SSHD_LOG (what the receiver got, one datagram a line).

sshd_skip_unless_able() {
    [ "$(id -u)" -eq 0 ] || { echo "SKIP: needs root (a test account and a private mount namespace)"; exit 77; }
    [ -x /usr/sbin/sshd ] || { echo "SKIP: openssh-server is not installed (/usr/sbin/sshd)"; exit 77; }
    local tool
    for tool in ssh ssh-keygen sftp scp unshare useradd python3; do
        command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
    done
}

# A free TCP port on the loopback, chosen by the kernel.
sshd_free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

sshd_start() {
    SSHD_DIR=$1
    local tarvo=$2 menumaint=$3 i
    shift 3
    SSHD_USER="tvt$$$RANDOM"
    SSHD_USER=${SSHD_USER:0:30}
    SSHD_HOME=$SSHD_DIR/home
    SSHD_LOG=$SSHD_DIR/syslog
    chmod 755 "$SSHD_DIR"
    mkdir -p "$SSHD_DIR/bin" "$SSHD_HOME" "$SSHD_DIR/out"
    cp "$tarvo" "$SSHD_DIR/bin/tarvo"
    cp "$menumaint" "$SSHD_DIR/bin/menumaint"
    useradd -M -d "$SSHD_HOME" -s "$SSHD_DIR/bin/tarvo" "$SSHD_USER" || return 1
    SSHD_ACCOUNT_MADE=1
    # "!" (what useradd leaves) is a locked account to sshd; "*" is only no password.
    usermod -p '*' "$SSHD_USER"
    chown "$SSHD_USER:" "$SSHD_HOME" "$SSHD_DIR/out"

    ssh-keygen -q -t ed25519 -N '' -f "$SSHD_DIR/host_key"
    ssh-keygen -q -t ed25519 -N '' -f "$SSHD_DIR/client_key"
    cp "$SSHD_DIR/client_key.pub" "$SSHD_DIR/authorized_keys"
    SSHD_PORT=$(sshd_free_port)
    echo "[127.0.0.1]:$SSHD_PORT $(cat "$SSHD_DIR/host_key.pub")" >"$SSHD_DIR/known_hosts"
    {
        echo "ListenAddress 127.0.0.1"
        echo "Port $SSHD_PORT"
        echo "HostKey $SSHD_DIR/host_key"
        echo "PidFile $SSHD_DIR/sshd.pid"
        echo "AuthorizedKeysFile $SSHD_DIR/authorized_keys"
        echo "AllowUsers $SSHD_USER"
        echo "PermitRootLogin no"
        echo "PasswordAuthentication no"
        echo "KbdInteractiveAuthentication no"
        echo "UsePAM no"
        echo "StrictModes no"
        echo "PrintMotd no"
        echo "PrintLastLog no"
        echo "AcceptEnv LANG LC_ALL"
        echo "ClientAliveInterval 0"
        echo "Subsystem sftp /usr/lib/openssh/sftp-server"
        printf '%s\n' "$@"
    } >"$SSHD_DIR/sshd_config"
    # Where sshd keeps its privilege-separated children; made here when the package did not.
    [ -d /run/sshd ] || { mkdir -p /run/sshd && chmod 755 /run/sshd; }
    /usr/sbin/sshd -t -f "$SSHD_DIR/sshd_config" || return 1

    # The receiver: every datagram sent to /dev/log, one a line, with its <priority>.
    python3 - "$SSHD_DIR/log.sock" "$SSHD_LOG" <<'EOF' &
import os, socket, sys
path, out = sys.argv[1], sys.argv[2]
receiver = socket.socket(socket.AF_UNIX, socket.SOCK_DGRAM)
receiver.bind(path)
os.chmod(path, 0o666)
with open(out, "ab", buffering=0) as log:
    while True:
        log.write(receiver.recv(65536).rstrip(b"\n").replace(b"\n", b" ") + b"\n")
EOF
    SSHD_RECEIVER=$!
    for i in $(seq 1 100); do [ -S "$SSHD_DIR/log.sock" ] && break; sleep 0.05; done

    # sshd in a mount namespace of its own whose /dev is a tmpfs holding the devices a login
    # needs, the real /dev's pseudo-terminals and shared memory, and the receiver's socket as
    # /dev/log.
    cat >"$SSHD_DIR/namespace.sh" <<EOF
set -e
mount --make-rprivate /
mkdir -p "$SSHD_DIR/dev"
mount --rbind /dev "$SSHD_DIR/dev"
mount -t tmpfs -o mode=755 tmpfs /dev
# Made afresh, not bound: /dev/ptmx finds its pseudo-terminals in the "pts" beside it.
mknod -m 666 /dev/null c 1 3
mknod -m 666 /dev/zero c 1 5
mknod -m 666 /dev/full c 1 7
mknod -m 666 /dev/random c 1 8
mknod -m 666 /dev/urandom c 1 9
mknod -m 666 /dev/tty c 5 0
mknod -m 666 /dev/ptmx c 5 2
mkdir /dev/pts /dev/shm
mount --rbind "$SSHD_DIR/dev/pts" /dev/pts
mount --rbind "$SSHD_DIR/dev/shm" /dev/shm
ln -s /proc/self/fd /dev/fd
ln -s /proc/self/fd/0 /dev/stdin
ln -s /proc/self/fd/1 /dev/stdout
ln -s /proc/self/fd/2 /dev/stderr
touch /dev/log
mount --bind "$SSHD_DIR/log.sock" /dev/log
exec /usr/sbin/sshd -D -e -f "$SSHD_DIR/sshd_config"
EOF
    unshare -m sh "$SSHD_DIR/namespace.sh" 2>"$SSHD_DIR/sshd.err" &
    SSHD_PID=$!
    for i in $(seq 1 200); do
        python3 -c "import socket; socket.create_connection(('127.0.0.1', $SSHD_PORT), 0.2)" 2>/dev/null && return 0
        kill -0 "$SSHD_PID" 2>/dev/null || break
        sleep 0.05
    done
    echo "sshd did not start:" >&2
    cat "$SSHD_DIR/sshd.err" >&2
    return 1
}

# The options of an ssh that logs in as the test account, and ssh_to: ssh with them.
ssh_options() {
    echo -F /dev/null -i "$SSHD_DIR/client_key" -o IdentitiesOnly=yes -o BatchMode=yes \
        -o UserKnownHostsFile="$SSHD_DIR/known_hosts" -o StrictHostKeyChecking=yes -o LogLevel=ERROR \
        -o SendEnv=LANG -o SendEnv=LC_ALL
}
ssh_to() {
    # shellcheck disable=SC2046
    ssh $(ssh_options) -p "$SSHD_PORT" "$SSHD_USER@127.0.0.1" "$@"
}

# The processes of the test account, one id a line.
sshd_account_processes() { pgrep -u "$SSHD_USER" 2>/dev/null; }

# Waits up to `seconds` until the test account has no process left; false when some remain.
sshd_wait_no_processes() {
    local seconds=$1 i
    for i in $(seq 1 $((seconds * 20))); do
        [ -z "$(sshd_account_processes || true)" ] && return 0
        sleep 0.05
    done
    return 1
}

# Ends sshd, every connection it served and every process of the test account, by their
# ids, removes the account and ends the receiver.
sshd_stop() {
    local pids
    # Each step goes on whatever the one before found, under set -e too.
    if [ -n "${SSHD_PID:-}" ]; then
        pids=$(pgrep -P "$SSHD_PID" 2>/dev/null || true)
        kill "$SSHD_PID" $pids 2>/dev/null || true
        wait "$SSHD_PID" 2>/dev/null || true
        SSHD_PID=
    fi
    if [ -n "${SSHD_ACCOUNT_MADE:-}" ]; then
        pids=$(sshd_account_processes || true)
        [ -z "$pids" ] || kill -KILL $pids 2>/dev/null || true
        sshd_wait_no_processes 5 || true
        userdel "$SSHD_USER" 2>/dev/null || userdel -f "$SSHD_USER" || true
        SSHD_ACCOUNT_MADE=
    fi
    if [ -n "${SSHD_RECEIVER:-}" ]; then
        kill "$SSHD_RECEIVER" 2>/dev/null || true
        wait "$SSHD_RECEIVER" 2>/dev/null || true
        SSHD_RECEIVER=
    fi
}
