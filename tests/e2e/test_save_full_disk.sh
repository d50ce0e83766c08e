# A full disk: a 64 KiB tmpfs in a private mount namespace, filled to the last block. Each
# save fails with the failed-save message, the old file stays byte for byte and no temporary
# file is left; once space is freed the same save succeeds.
source "$(dirname "$0")/save_lib.sh" "$@"
save_need unshare mount
[ "$(id -u)" = 0 ] || { echo "SKIP: mounting a small tmpfs needs root"; exit 77; }
unshare -m --propagation private true 2>/dev/null || { echo "SKIP: cannot make a mount namespace here"; exit 77; }

disk="$SAVE_WORK/disk"
mkdir "$disk"
export SAVE_DRIVER SAVE_KINDS disk
unshare -m --propagation private bash -c '
    mount -t tmpfs -o size=64k,mode=0755 menumaint-full "$disk" || { echo "no tmpfs"; exit 77; }
    cd "$disk" || exit 2
    for kind in $SAVE_KINDS; do "$SAVE_DRIVER" save "$kind" old >/dev/null || exit 2; done
    dd if=/dev/zero of=filler bs=1k 2>/dev/null
    for kind in $SAVE_KINDS; do
        "$SAVE_DRIVER" save "$kind" new >"../full-$kind"
        echo $? >>"../full-$kind"
        cp "$kind" "../kept-$kind"
    done
    ls -A >../names-full
    rm filler
    for kind in $SAVE_KINDS; do "$SAVE_DRIVER" save "$kind" new >/dev/null; echo $? >"../freed-$kind"; cp "$kind" "../after-$kind"; done
'
status=$?
[ "$status" = 77 ] && { echo "SKIP: cannot mount a tmpfs here"; exit 77; }
[ "$status" = 0 ] || save_fail "the full-disk run failed (status $status)"

for kind in $SAVE_KINDS; do
    out=$(cat "$SAVE_WORK/full-$kind" 2>/dev/null)
    [ "$(tail -n 1 <<<"$out")" = 1 ] || save_fail "$kind: the save on a full disk did not fail"
    [ "$(grep -c "^Unsaved $kind: " <<<"$out")" = 1 ] || save_fail "$kind: no failed-save message: [$out]"
    cmp -s "$SAVE_WORK/kept-$kind" <("$SAVE_DRIVER" bytes "$kind" old) || save_fail "$kind: changed on the full disk"
    [ "$(cat "$SAVE_WORK/freed-$kind")" = 0 ] || save_fail "$kind: the retry after freeing space failed"
    cmp -s "$SAVE_WORK/after-$kind" <("$SAVE_DRIVER" bytes "$kind" new) || save_fail "$kind: the retry did not write the new file"
    echo "$kind on the full disk: $(head -n 1 <<<"$out")"
done
grep -q '^\.menumaint-save-' "$SAVE_WORK/names-full" && save_fail "a temporary file was left on the full disk"
save_finish
