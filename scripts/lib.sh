# Shared by the scripts: the repository's root, the number of cores, and one build step.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

# fuzzer_runtime: true when clang's libFuzzer runtime is installed.
fuzzer_runtime() { compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null; }

# missing_packages GROUP...: prints, one a line, the packages of scripts/packages.txt that
# one of the groups needs and that are not installed.
missing_packages() {
    local groups package check group version
    while read -r groups package check; do
        [[ -z $groups || $groups == \#* ]] && continue
        for group in "$@"; do
            [[ ,$groups, == *,$group,* ]] || continue
            (eval "$check") >/dev/null 2>&1 && break
            # The fuzzer runtime must match the clang that is there, when one is.
            if [ "$package" = libclang-rt-dev ] && command -v clang++ >/dev/null; then
                version=$(clang++ -dumpversion | cut -d. -f1)
                apt-cache show "libclang-rt-$version-dev" >/dev/null 2>&1 && package=libclang-rt-$version-dev
            fi
            echo "$package"
            break
        done
    done <"$root/scripts/packages.txt"
}

# install_missing GROUP...: installs what the groups need and is missing, as root through
# apt-get; another user is shown the one command to run, and the script stops.
install_missing() {
    local missing
    mapfile -t missing < <(missing_packages "$@")
    [ ${#missing[@]} -gt 0 ] || return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing Debian packages; install them with:" >&2
        echo "    sudo apt-get install ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# build DIR [cmake options...]: configures DIR and builds everything in it on all cores. A
# new build directory gets a debug build with Ninja when it is installed, else make.
build() {
    local dir=$1
    shift
    local first=()
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        first=(-DCMAKE_BUILD_TYPE=Debug)
        if command -v ninja >/dev/null; then first+=(-G Ninja); fi
    fi
    cmake -S "$root" -B "$dir" "${first[@]}" "$@"
    cmake --build "$dir" -j "$jobs"
}

# build_programs DIR: configures DIR as a release tree without the tests and builds the two
# programs alone, the quickest way from a fresh clone to something to run.
build_programs() {
    local dir=$1
    local first=()
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        first=(-DCMAKE_BUILD_TYPE=Release -DMENUMAINT_TESTS=OFF)
        if command -v ninja >/dev/null; then first+=(-G Ninja); fi
    fi
    cmake -S "$root" -B "$dir" "${first[@]}" >/dev/null
    cmake --build "$dir" -j "$jobs" --target menumaint tarvo
}

# write_sample_menu DIR: a small main menu, two sub-menus, a configuration and the drive C:
# of the sub-menus in DIR.
write_sample_menu() {
    local dir=$1
    # A quoted value per line, each line ending in CR LF.
    values() { printf '"%s"\r\n' "$@"; }
    # The main menu: the title, then description and stored password for A to Z. Entry B's
    # password is "abc" in its stored form.
    {
        values "D E M O   M E N U" ""
        values "Text editors" "" "Utilities" $'\xC2\xC3\xC4\x81\x81' "Games" ""
        for _ in $(seq 4 26); do values "" ""; done
    } >"$dir/main"
    # The sub-menu of A: two programs, then 24 lines not in use.
    {
        values "Nano editor" 'C:\EDITORS' "NANO.EXE"
        values "Vi editor" 'C:\EDITORS' "VI.EXE"
        for _ in $(seq 3 26); do values ""; done
    } >"$dir/menu-A"
    # The sub-menu of B: a shell (Ctrl+Z in it offers to resume or end it) and a process list.
    {
        values "Shell" 'C:\TOOLS' "SH.EXE"
        values "Process list" 'C:\TOOLS' "TOP.EXE"
        for _ in $(seq 3 26); do values ""; done
    } >"$dir/menu-B"
    # The configuration: path, text, inner-box, titles, time/date, outer-box and background
    # colours, the screen-saver delay and no password.
    values 'C:\MENU' 7 3 12 7 1 8 10 "" >"$dir/mencfig.ctr"
    # Drive C: of the sub-menus is a folder of the directory, its EDITORS and TOOLS holding
    # links to the programs the lines start, where this system has them.
    mkdir -p "$dir/drives/c/EDITORS" "$dir/drives/c/TOOLS"
    local folder program target
    for program in EDITORS/nano EDITORS/vi TOOLS/sh TOOLS/top; do
        folder=${program%/*} program=${program#*/}
        target=$(command -v "$program") || continue
        ln -sfn "$target" "$dir/drives/c/$folder/$program"
    done
}
