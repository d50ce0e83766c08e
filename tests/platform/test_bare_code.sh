#!/usr/bin/env bash
# The program monitor runs in a process that shares the caller's memory, where the C
# library's per-thread state is the caller's. Its code, the session sweep and endGroup call
# nothing outside themselves but clone() and each other: a call into the library there, one
# the compiler makes for a copy included, could write the caller's errno or take its locks.
# Reads the relocations of the compiled objects given (the platform library's).
set -euo pipefail
allowed='^(clone|platform::endGroup\(int, int, int\)|platform::sweepSession\(int, int\))$'

# "function<TAB>symbol" for each symbol the object's code refers to.
references() {
    objdump -dr -C --no-show-raw-insn "$1" | awk '
        /^[0-9a-f]+ <.*>:$/ { function_name = substr($0, index($0, "<") + 1); sub(/>:$/, "", function_name) }
        /^[ \t]+[0-9a-f]+: R_/ {
            symbol = $0; sub(/^.*R_[A-Z0-9_]+[ \t]+/, "", symbol); sub(/[+-]0x[0-9a-f]+$/, "", symbol)
            print function_name "\t" symbol
        }'
}

checked=0
status=0
for object in "$@"; do
    case $object in
        */job_monitor.cpp.o) keep='^' skip='startMonitor' ;;     # startMonitor runs in the caller
        */session_sweep.cpp.o) keep='^' skip='^$' ;;
        */process_start.cpp.o) keep='endGroup' skip='^$' ;;
        *) continue ;;
    esac
    checked=$((checked + 1))
    while IFS=$'\t' read -r function symbol; do
        [[ $function =~ $keep && ! $function =~ $skip ]] || continue
        [[ $symbol == .* || $symbol =~ $allowed ]] && continue
        echo "$(basename "$object"): $function calls $symbol"
        status=1
    done < <(references "$object")
done
if [ "$checked" -ne 3 ]; then
    echo "expected the objects of job_monitor.cpp, session_sweep.cpp and process_start.cpp, found $checked"
    exit 1
fi
exit $status
