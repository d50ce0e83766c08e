# The command line of both programs as a shell sees it: --help and --version on standard
# output with status 0, a --directory that cannot be entered and the main menu program's -c
# (a login shell asked for a command) one line on standard error with status 1, any other
# argument one usage line on standard error with status 2, and the terminal never touched
# (standard input and output need not be one).
source "$(dirname "$0")/lib.sh"

for program in "$E2E_MENUMAINT" ${E2E_TARVO:+"$E2E_TARVO"}; do
    # Named as started: tarvo.exe here, as the build names it.
    name=$(basename "$program")
    for option in --help --version; do
        out=$("$program" "$option" 2>"$E2E_DIR/err" </dev/null)
        e2e_expect_eq "$name $option status" 0 "$?"
        e2e_expect_eq "$name $option standard error" "" "$(cat "$E2E_DIR/err")"
        case $option in
        --help) [[ $out == "Usage: $name [--directory DIR | --help | --version]"* ]] || e2e_fail "$name --help printed: $out" ;;
        --version) [[ $out =~ ^$name\ [0-9]+\.[0-9]+\.[0-9]+\ \(.*Version\ 4\.7\)$ ]] || e2e_fail "$name --version printed: $out" ;;
        esac
    done
    usage="Usage: $name [--directory DIR | --help | --version]"
    for arguments in "-h" "--helpx" "''" "menu" "--help --version" "--version x" "--directory" "--directory a b"; do
        eval "set -- $arguments"
        out=$("$program" "$@" 2>"$E2E_DIR/err" </dev/null)
        e2e_expect_eq "$name [$arguments] status" 2 "$?"
        e2e_expect_eq "$name [$arguments] standard output" "" "$out"
        e2e_expect_eq "$name [$arguments] standard error" "$usage" "$(cat "$E2E_DIR/err")"
    done
    "$program" --directory "$E2E_DIR/missing" 2>"$E2E_DIR/err" </dev/null
    e2e_expect_eq "$name --directory missing status" 1 "$?"
    e2e_expect_eq "$name --directory missing standard error" \
        "$name: cannot use the menu directory $E2E_DIR/missing: No such file or directory" "$(cat "$E2E_DIR/err")"
    # -c is the login shell's: the maintenance program knows no such option.
    "$program" -c "touch $E2E_DIR/ran" 2>"$E2E_DIR/err" </dev/null
    case $name in
    tarvo.exe) e2e_expect_eq "$name -c status" 1 "$?"
        e2e_expect_eq "$name -c standard error" \
            "$name: this account has a menu and no command line; log in on a terminal (ssh -t)" "$(cat "$E2E_DIR/err")" ;;
    *) e2e_expect_eq "$name -c status" 2 "$?" ;;
    esac
    [ ! -e "$E2E_DIR/ran" ] || e2e_fail "$name -c ran its command"
    # A help that cannot be written is an error, not a silent success.
    "$program" --help >/dev/full 2>/dev/null
    e2e_expect_eq "$name --help to a full disk status" 1 "$?"
done
e2e_finish
