# Saves killed at every point: SIGKILL at each system call of a save of each data file, and
# 1,000 SIGKILLs at random moments of a loop of saves: every result is the old file or the
# new one, never cut short, and the next start of the program removes the temporary file a
# killed save left. SIGTERM, SIGINT and SIGHUP at each call wait until the save is done.
source "$(dirname "$0")/save_lib.sh" "$@"
save_need strace

kills=0 olds=0 news=0 cut=0 leftovers=0 signals=0 completed=0
for kind in $SAVE_KINDS; do
    calls=$(save_calls "$kind")
    [ -n "$calls" ] || { save_fail "no system calls seen for $kind"; continue; }
    while read -r name nth phase prefix; do
        save_injected "$kind" "$name" "$nth" "$prefix" signal=KILL
        dir=$SAVE_DIR
        kills=$((kills + 1))
        what="$kind killed at $name #$nth ($phase)"
        [ "$SAVE_STATUS" = 137 ] || save_fail "$what: not killed (status $SAVE_STATUS)"
        state=$(save_state "$dir" "$kind")
        case $state in
            old) olds=$((olds + 1)) ;;
            new) news=$((news + 1)) ;;
            *) cut=$((cut + 1)); save_fail "$what: file is $state" ;;
        esac
        [ "$phase" = after ] && [ "$state" != new ] && save_fail "$what: the rename was lost"
        left=$(save_temporaries "$dir")
        leftovers=$((leftovers + left))
        # The program's start removes what the killed save left (it then finds no terminal).
        (cd "$dir" && "$SAVE_MENUMAINT" </dev/null >/dev/null 2>&1)
        [ "$(save_temporaries "$dir")" = 0 ] || save_fail "$what: the program's start left the temporary file"
        [ "$(save_state "$dir" "$kind")" = "$state" ] || save_fail "$what: the program's start changed the file"
    done <<<"$calls"

    for signal in TERM INT HUP; do
        while read -r name nth phase prefix; do
            save_injected "$kind" "$name" "$nth" "$prefix" "signal=$signal"
            dir=$SAVE_DIR
            what="$kind sent SIG$signal at $name #$nth ($phase)"
            signals=$((signals + 1))
            [ "$SAVE_STATUS" -gt 128 ] || save_fail "$what: the signal never took effect (status $SAVE_STATUS)"
            if [ "$(save_state "$dir" "$kind")" = new ]; then
                completed=$((completed + 1))
            else
                save_fail "$what: the save was not completed first"
            fi
            [ "$(save_temporaries "$dir")" = 0 ] || save_fail "$what: a temporary file was left"
        done <<<"$calls"
    done
done
echo "kills at each call: $kills; results: old $olds, new $news, cut short or lost $cut; temporary files left and removed at the next start: $leftovers"
echo "ending signals at each call: $signals; saves completed before the signal took effect: $completed"
[ "$kills" -ge 4 ] || save_fail "too few kills were made"

dir=$(mktemp -d "$SAVE_WORK/loop-XXXXXX")
(cd "$dir" && "$SAVE_DRIVER" kill-loop main 1000) || save_fail "random kills: a result was cut short"
save_finish
