# Shared helpers for the system-level save tests: the test tool that runs one save without
# the terminal, a scratch directory, and the list of system calls that one save makes.
# Usage in a test: source save_lib.sh "$@" (the arguments are MENUMAINT and TARVO).
set -u

SAVE_MENUMAINT=${1:?path of menumaint}
SAVE_DRIVER=${MENUMAINT_SAVE_DRIVER:-$(dirname "$SAVE_MENUMAINT")/tests/save_driver}
SAVE_KINDS="main menu-A mencfig.ctr menu.bat"
# A sanitizer build cannot look for leaks while strace traces it.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0

[ -x "$SAVE_DRIVER" ] || { echo "SKIP: the save test tool is not built ($SAVE_DRIVER)"; exit 77; }
SAVE_DRIVER=$(realpath "$SAVE_DRIVER")
SAVE_MENUMAINT=$(realpath "$SAVE_MENUMAINT")
SAVE_WORK=$(mktemp -d "${TMPDIR:-/tmp}/menumaint-save-XXXXXX")
save_cleanup() {
    chattr -R -i "$SAVE_WORK" 2>/dev/null
    chmod -R u+w "$SAVE_WORK" 2>/dev/null
    rm -rf "$SAVE_WORK"
}
trap save_cleanup EXIT

save_need() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
    done
}

# Failures are marked in a file, so that they count from inside $(...) too.
save_fail() { echo "FAIL: $*" >&2; touch "$SAVE_WORK/failed"; }
save_finish() { [ ! -e "$SAVE_WORK/failed" ] && echo PASS || exit 1; }

# A fresh directory (printed) holding the old form of KIND.
save_fresh_dir() {
    local dir
    dir=$(mktemp -d "$SAVE_WORK/dir-XXXXXX")
    (cd "$dir" && "$SAVE_DRIVER" save "$1" old >/dev/null) || save_fail "cannot write the old $1"
    echo "$dir"
}

# Which of the two forms DIR/KIND holds: old, new, missing or cut-short (anything else).
save_state() {
    local dir=$1 kind=$2
    if [ ! -e "$dir/$kind" ]; then echo missing
    elif cmp -s "$dir/$kind" <("$SAVE_DRIVER" bytes "$kind" old); then echo old
    elif cmp -s "$dir/$kind" <("$SAVE_DRIVER" bytes "$kind" new); then echo new
    else echo cut-short
    fi
}

# How many temporary files of a save DIR holds.
save_temporaries() { find "$1" -maxdepth 1 -name '.menumaint-save-*' | wc -l; }

# The system calls of one save of KIND over its old form, one line each: the call's name,
# its number among the calls of that name within the save, where it stands (before, rename
# or after the rename), and how many calls of that name the program made before the save.
# Memory management (whose calls a sanitizer's allocator makes in varying number) and a
# sanitizer's own calls on the pipe it uses to probe memory are left out.
save_calls() {
    local kind=$1 dir
    dir=$(save_fresh_dir "$kind")
    (cd "$dir" && strace -qq -o "$dir.trace" "$SAVE_DRIVER" save "$kind" new >/dev/null) || save_fail "traced save of $kind failed"
    awk '
        !/^[a-z_0-9]+\(/ { next }
        { name = $0; sub(/\(.*/, "", name) }
        /save-driver:begin/ { inside = 1; phase = "before"; prefix[name]++; next }
        /save-driver:end/ { exit }
        !inside { prefix[name]++; next }
        name ~ /^(mmap|munmap|mremap|mprotect|madvise|brk|futex|sched_yield)$/ { next }
        name == "pipe2" { split($0, fds, /[][, ]+/); probe[fds[2]] = probe[fds[3]] = 1; next }
        (name == "write" || name == "read" || name == "close") {
            fd = $0; sub(/^[a-z]+\(/, "", fd); sub(/,.*|\).*/, "", fd)
            if (fd in probe) { within[name]++; if (name == "close") delete probe[fd]; next }
        }
        {
            within[name]++
            where = phase
            if (name ~ /^rename/) { where = "rename"; phase = "after" }
            print name, within[name], where, prefix[name] + 0
        }' "$dir.trace"
}

# How many calls of NAME the traced run in LOG made before the save began (the marker that
# begins it included); -1 if it never began.
save_prefix_in() {
    awk -v name="$1" '
        /save-driver:begin/ { if (index($0, name "(") == 1) n++; print n + 0; found = 1; exit }
        index($0, name "(") == 1 { n++ }
        END { if (!found) print -1 }' "$2"
}

# Saves KIND's new form over its old one in a fresh directory (SAVE_DIR) under strace, with
# ACTION (error=... or signal=...) injected at call number NTH of NAME within the save;
# PREFIX is how many calls of NAME came before the save in the reference trace. A sanitizer
# build's start-up makes a varying number of calls, so the run is repeated, corrected, until
# the injection met the intended call. Sets SAVE_STATUS and SAVE_OUTPUT (what the tool printed).
save_injected() {
    local kind=$1 name=$2 nth=$3 prefix=$4 action=$5 try seen
    for try in $(seq 1 20); do
        SAVE_DIR=$(save_fresh_dir "$kind")
        SAVE_OUTPUT=$(cd "$SAVE_DIR" && strace -qq -o "$SAVE_DIR.trace" \
            -e inject="$name:$action:when=$((prefix + nth))" "$SAVE_DRIVER" save "$kind" new 2>/dev/null)
        SAVE_STATUS=$?
        seen=$(save_prefix_in "$name" "$SAVE_DIR.trace")
        [ "$seen" = "$prefix" ] && return 0
        if [ "$seen" -lt 0 ]; then prefix=$((prefix + 1)); else prefix=$seen; fi
    done
    save_fail "$kind: could not inject $action at $name #$nth of the save"
}
