# Shared helpers for the end-to-end tests: the real program in a private tmux server at
# 80 x 25, keys sent as a terminal sends them, the screen (and its colours) read back.
# Usage in a test: source lib.sh; e2e_start "$MENUMAINT" [env...]; e2e_keys ...; e2e_wait_for TEXT
set -u

E2E_MENUMAINT=${1:?path of menumaint}
E2E_TARVO=${2:-}
E2E_SOCKET="menumaint-e2e-$$-$RANDOM"
E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/menumaint-e2e-XXXXXX")
E2E_FAILED=0

command -v tmux >/dev/null || { echo "SKIP: tmux is not installed"; exit 77; }
source "$(dirname "${BASH_SOURCE[0]}")/menu_files.sh"

e2e_cleanup() {
    tmux -L "$E2E_SOCKET" kill-server 2>/dev/null
    chmod -R u+w "$E2E_DIR" 2>/dev/null
    rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT

# Starts `command` (default: the program) in the test directory; extra args are VAR=value.
# The terminal is E2E_WIDTH x E2E_HEIGHT, 80 x 25 unless they are set.
# A copy still ending from an earlier start holds the directory's lock for a moment, and the
# program refuses to run beside it: wait (up to 5 s) until the directory is free.
e2e_start() {
    local command=${E2E_COMMAND:-$E2E_MENUMAINT} i
    if command -v flock >/dev/null; then
        for i in $(seq 1 100); do flock -n "$E2E_DIR" true && break; sleep 0.05; done
    fi
    tmux -L "$E2E_SOCKET" -f /dev/null new-session -d -x "${E2E_WIDTH:-80}" -y "${E2E_HEIGHT:-25}" -s e2e \
        "cd '$E2E_DIR' && env LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=tmux-256color $* '$command'; echo E2E-EXIT=\$?; sleep 3600"
    tmux -L "$E2E_SOCKET" set-option -g escape-time 10 >/dev/null
    tmux -L "$E2E_SOCKET" set-option -g default-terminal tmux-256color >/dev/null
}

# Starts the program afresh on a server of its own, with extra args VAR=value, and waits for
# the maintenance menu. A running one is ended first (Ctrl+C), so that it no longer holds the
# directory; a new session on a server that is still shutting down would fail.
E2E_RUN=0
e2e_restart() {
    if [ "$E2E_RUN" -gt 0 ]; then
        e2e_keys C-c
        e2e_wait_for "E2E-EXIT=" || e2e_finish
        tmux -L "$E2E_SOCKET" kill-server 2>/dev/null
    fi
    E2E_RUN=$((E2E_RUN + 1))
    E2E_SOCKET="${E2E_SOCKET%-run*}-run$E2E_RUN"
    e2e_start "$@"
    e2e_wait_for "M E N U   M A I N T E N A N C E" || e2e_finish
}

# Sends keys by tmux name (Enter, Escape, F10, BTab, Up, C-c, ...) or literal text with -l.
e2e_keys() { tmux -L "$E2E_SOCKET" send-keys -t e2e "$@"; }
e2e_text() { tmux -L "$E2E_SOCKET" send-keys -t e2e -l "$1"; }

# The screen as text, one line a row; with -e, with colour escapes.
e2e_screen() { tmux -L "$E2E_SOCKET" capture-pane -t e2e -p "$@"; }

# e2e_wait_file PATH: waits (up to 5 s) until the file at PATH holds something.
e2e_wait_file() {
    local i
    for i in $(seq 1 100); do [ -s "$1" ] && return 0; sleep 0.05; done
    e2e_fail "never made: $1"
    return 1
}

# Waits up to 5 s until the screen holds TEXT; fails the test if it never does.
e2e_wait_for() {
    local text=$1 i
    for i in $(seq 1 100); do
        e2e_screen | grep -qF -- "$text" && return 0
        sleep 0.05
    done
    e2e_fail "screen never showed: $text"
    e2e_screen >&2
    return 1
}

# Waits until the screen has stopped changing (two equal captures 100 ms apart); fails the
# test if it is still changing after 5 s. A check for something that must not happen needs
# e2e_never: a settled screen may only mean the wrong reaction has not come yet.
e2e_settle() {
    local before after i
    before=$(e2e_screen -e)
    for i in $(seq 1 50); do
        sleep 0.1
        after=$(e2e_screen -e)
        [ "$after" = "$before" ] && return 0
        before=$after
    done
    e2e_fail "the screen was still changing after 5 s"
    return 1
}

# e2e_never SECONDS WHAT COMMAND...: runs COMMAND every 50 ms for SECONDS and fails the test
# the first time it succeeds (WHAT happened); says how long it watched. A wrong reaction
# slower than SECONDS goes unseen, so SECONDS is chosen well above the program's usual
# reaction of a few milliseconds.
e2e_never() {
    local seconds=$1 what=$2 i
    shift 2
    for i in $(seq 1 $((seconds * 20))); do
        if "$@" >/dev/null 2>&1; then
            e2e_fail "$what (within $seconds s)"
            return 1
        fi
        sleep 0.05
    done
    echo "watched $seconds s: never $what"
}

# Whether the screen holds TEXT.
e2e_shows() { e2e_screen | grep -qF -- "$1"; }

# Row N (1 to 25) of the screen as text.
e2e_row() { e2e_screen | sed -n "${1}p"; }

# The colours at row, column as "foreground/background/blink" SGR numbers, read from the
# escapes of capture-pane -e (which only sends changes, so they carry over from line to line).
color_at() {
    e2e_screen -e | perl -CS -ne '
        BEGIN { ($row, $column) = (shift, shift); ($fg, $bg, $blink) = (39, 49, 0); }
        my $at = 0;
        while (length) {
            if (s/^\e\[([0-9;]*)m//) {
                my @codes = split /;/, ($1 eq "" ? "0" : $1);
                while (@codes) {
                    my $c = shift @codes;
                    if ($c == 0) { ($fg, $bg, $blink) = (39, 49, 0); }
                    elsif ($c == 5) { $blink = 1; } elsif ($c == 25) { $blink = 0; }
                    elsif (($c >= 30 && $c <= 37) || ($c >= 90 && $c <= 97) || $c == 39) { $fg = $c; }
                    elsif (($c >= 40 && $c <= 47) || ($c >= 100 && $c <= 107) || $c == 49) { $bg = $c; }
                    elsif ($c == 38 || $c == 48) {
                        my $kind = shift @codes;
                        splice @codes, 0, ($kind == 2 ? 3 : 1);
                    }
                }
            } elsif (s/^\e[^a-zA-Z]*[a-zA-Z]//) {
            } else {
                s/^.//s;
                if ($. == $row && ++$at == $column) { print "$fg/$bg/$blink\n"; exit; }
            }
        }' "$1" "$2"
}

# Bells rung in the pane are counted in a file by a tmux hook.
# A bell too many shows in the count of a later wait.
BELLS=$E2E_DIR/bells
e2e_count_bells() { tmux -L "$E2E_SOCKET" set-hook -g alert-bell "run-shell 'echo bell >>$BELLS'"; }
bells() { [ -f "$BELLS" ] && wc -l <"$BELLS" || echo 0; }
wait_for_bells() {
    local want=$1 i
    for i in $(seq 1 100); do [ "$(bells)" -ge "$want" ] && break; sleep 0.05; done
    e2e_expect_eq "bells" "$want" "$(bells)"
}

e2e_fail() { echo "FAIL: $*" >&2; E2E_FAILED=1; }

e2e_expect_eq() {
    local what=$1 expected=$2 actual=$3
    [ "$expected" = "$actual" ] || e2e_fail "$what: expected [$expected] got [$actual]"
}

# Expects the file of the test directory to hold exactly the bytes printf makes of FORMAT.
e2e_expect_file() {
    local name=$1 format=$2
    if ! cmp -s "$E2E_DIR/$name" <(printf "$format"); then
        e2e_fail "$name differs"
        od -c "$E2E_DIR/$name" | head -20 >&2
    fi
}

e2e_finish() {
    [ "$E2E_FAILED" = 0 ] && echo PASS || exit 1
}
