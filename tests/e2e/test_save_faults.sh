# Every file-system call of a save made to fail, for each of the four data files, with
# ENOSPC and EIO: before the rename the old file stays byte for byte, after it the new one
# stands; never a temporary file left; one failed-save message for each failed save.
# An EINTR on the write is retried and the save succeeds.
source "$(dirname "$0")/save_lib.sh" "$@"
save_need strace

injected=0 olds=0 news=0 cut=0
for kind in $SAVE_KINDS; do
    calls=$(save_calls "$kind")
    [ -n "$calls" ] || { save_fail "no system calls seen for $kind"; continue; }
    for error in ENOSPC EIO; do
        while read -r name nth phase prefix; do
            case $name in openat | write | fchmod | fchown | fsync | close | rename | renameat | renameat2) ;; *) continue ;; esac
            save_injected "$kind" "$name" "$nth" "$prefix" "error=$error"
            dir=$SAVE_DIR
            injected=$((injected + 1))
            what="$kind, $name #$nth ($phase) failing with $error"
            state=$(save_state "$dir" "$kind")
            case $state in old) olds=$((olds + 1)) ;; new) news=$((news + 1)) ;; *) cut=$((cut + 1)) ;; esac
            messages=$(printf '%s\n' "$SAVE_OUTPUT" | grep -c "^Unsaved $kind: ")
            [ "$(save_temporaries "$dir")" = 0 ] || save_fail "$what: a temporary file was left"
            if [ "$phase" != after ]; then
                [ "$state" = old ] || save_fail "$what: file is $state, expected old"
                [ "$SAVE_STATUS" = 1 ] && [ "$messages" = 1 ] || save_fail "$what: status $SAVE_STATUS, output [$SAVE_OUTPUT]"
            else
                [ "$state" = new ] || save_fail "$what: file is $state after the rename"
                if [ "$name" = fsync ]; then
                    [ "$SAVE_STATUS" = 1 ] && [ "$messages" = 1 ] || save_fail "$what: a failed directory sync was not reported"
                else
                    [ "$SAVE_STATUS" = 0 ] && [ -z "$SAVE_OUTPUT" ] || save_fail "$what: status $SAVE_STATUS, output [$SAVE_OUTPUT]"
                fi
            fi
        done <<<"$calls"
    done
    # An interrupted write is simply written again.
    read -r name nth phase prefix < <(awk '$1 == "write"' <<<"$calls")
    save_injected "$kind" write "$nth" "$prefix" error=EINTR
    dir=$SAVE_DIR
    [ "$SAVE_STATUS" = 0 ] && [ "$(save_state "$dir" "$kind")" = new ] || save_fail "$kind: EINTR on write was not retried"
done
echo "calls failed: $injected; results: old $olds, new $news, cut short or lost $cut"
[ "$injected" -ge 4 ] || save_fail "too few calls were failed"
save_finish
