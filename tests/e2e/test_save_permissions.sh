# Directories that refuse new files while their data files are still writable: as an
# unprivileged user (setpriv) in a directory that user cannot write, as root in a directory
# made immutable (chattr +i), and in a read-only bind mount (unshare -m). Every save gives
# the failed-save message naming the file and the directory's fault, and nothing is written
# in place: the file keeps its bytes and its inode.
source "$(dirname "$0")/save_lib.sh" "$@"
[ "$(id -u)" = 0 ] || { echo "SKIP: these cases need root (to drop privileges, set attributes, mount)"; exit 77; }

# A copy of the tool that any user may run, in a directory any user may enter.
chmod 0755 "$SAVE_WORK"
cp "$SAVE_DRIVER" "$SAVE_WORK/save_driver"
chmod 0755 "$SAVE_WORK/save_driver"
export SAVE_DRIVER="$SAVE_WORK/save_driver"

# A directory holding the old form of every data file, each writable by anyone.
refusing_dir() {
    local dir kind
    dir=$(mktemp -d "$SAVE_WORK/$1-XXXXXX")
    chmod 0755 "$dir"
    for kind in $SAVE_KINDS; do
        (cd "$dir" && "$SAVE_DRIVER" save "$kind" old >/dev/null) || save_fail "cannot write the old $kind"
        chmod 0666 "$dir/$kind"
    done
    echo "$dir"
}

# Checks the saves' output (file CASE-KIND), the files and their inodes in DIR.
check_refused() {
    local case=$1 dir=$2 kind out
    for kind in $SAVE_KINDS; do
        out=$(cat "$SAVE_WORK/$case-$kind")
        [ "$(tail -n 1 <<<"$out")" = 1 ] || save_fail "$case, $kind: the save did not fail"
        [ "$(grep -c "^Unsaved $kind: directory: " <<<"$out")" = 1 ] || save_fail "$case, $kind: message [$out]"
        [ "$(save_state "$dir" "$kind")" = old ] || save_fail "$case, $kind: the file was changed"
        [ "$(stat -c %i "$dir/$kind")" = "$(cat "$SAVE_WORK/$case-$kind.inode")" ] || save_fail "$case, $kind: replaced"
        echo "$case, $kind: $(head -n 1 <<<"$out")"
    done
    [ "$(save_temporaries "$dir")" = 0 ] || save_fail "$case: a temporary file was left"
}

# Saves every kind in DIR, the command given after it wrapping each save.
save_all() {
    local case=$1 dir=$2 kind
    shift 2
    for kind in $SAVE_KINDS; do
        stat -c %i "$dir/$kind" >"$SAVE_WORK/$case-$kind.inode"
        (cd "$dir" && "$@" "$SAVE_DRIVER" save "$kind" new >"$SAVE_WORK/$case-$kind"; echo $? >>"$SAVE_WORK/$case-$kind")
    done
}

ran=0
if command -v setpriv >/dev/null; then
    dir=$(refusing_dir unprivileged)
    save_all unprivileged "$dir" setpriv --reuid=65534 --regid=65534 --clear-groups
    check_refused unprivileged "$dir"
    ran=$((ran + 1))
else
    echo "not run: setpriv is not installed"
fi

if command -v chattr >/dev/null; then
    dir=$(refusing_dir immutable)
    if chattr +i "$dir" 2>/dev/null; then
        save_all immutable "$dir"
        chattr -i "$dir"
        check_refused immutable "$dir"
        ran=$((ran + 1))
    else
        echo "not run: this file system does not take chattr +i"
    fi
else
    echo "not run: chattr is not installed (e2fsprogs)"
fi

if command -v unshare >/dev/null && unshare -m --propagation private true 2>/dev/null; then
    dir=$(refusing_dir read-only)
    export dir SAVE_KINDS SAVE_WORK
    unshare -m --propagation private bash -c '
        mount --bind "$dir" "$dir" && mount -o remount,bind,ro "$dir" || exit 77
        for kind in $SAVE_KINDS; do
            stat -c %i "$dir/$kind" >"$SAVE_WORK/read-only-$kind.inode"
            (cd "$dir" && "$SAVE_DRIVER" save "$kind" new >"$SAVE_WORK/read-only-$kind"; echo $? >>"$SAVE_WORK/read-only-$kind")
        done'
    case $? in
        0) check_refused read-only "$dir"; ran=$((ran + 1)) ;;
        77) echo "not run: cannot make a read-only bind mount here" ;;
        *) save_fail "the read-only bind mount run failed" ;;
    esac
else
    echo "not run: cannot make a mount namespace here"
fi

[ "$ran" -gt 0 ] || { echo "SKIP: none of the three cases can run on this machine"; exit 77; }
save_finish
