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
# its number among all calls of that name since the program started (what strace's when=
# counts), and where it stands: before, rename or after (the rename).
save_calls() {
    local kind=$1 dir log
    dir=$(save_fresh_dir "$kind")
    log="$dir/../trace-$kind"
    (cd "$dir" && strace -qq -o "$log" "$SAVE_DRIVER" save "$kind" new >/dev/null) || save_fail "traced save of $kind failed"
    awk '
        !/^[a-z_0-9]+\(/ { next }
        { name = $0; sub(/\(.*/, "", name); seen[name]++ }
        /save-driver:begin/ { inside = 1; phase = "before"; next }
        /save-driver:end/ { inside = 0 }
        inside {
            where = phase
            if (name == "rename" || name == "renameat" || name == "renameat2") { where = "rename"; phase = "after" }
            print name, seen[name], where
        }' "$log"
}

# Runs the save of KIND's new form in DIR under strace with INJECTION (strace's inject=
# expression); sets SAVE_STATUS and SAVE_OUTPUT (what the tool printed).
save_injected() {
    local dir=$1 kind=$2 injection=$3
    SAVE_OUTPUT=$(cd "$dir" && strace -qq -o /dev/null -e inject="$injection" "$SAVE_DRIVER" save "$kind" new 2>/dev/null)
    SAVE_STATUS=$?
}
