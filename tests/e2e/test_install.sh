# The installed programs as a new user gets them: `cmake --install` under DESTDIR and under
# a prefix puts every file in its place, the manual pages read cleanly, menumaint-setup makes
# a menu directory with a starter menu that runs a program (and never replaces what is there), and in it the installed menumaint
# hands over to the installed main menu program, which finds its way back. As root with
# dpkg-dev, the Debian package made from the same tree installs (a login shell, an empty
# /etc/tarvo), runs and goes again without a trace (dpkg -i, -r, -P).
source "$(dirname "$0")/lib.sh"
build=${MENUMAINT_BUILD_DIR:?the build tree to install from}
sources=$(cd "$(dirname "$0")/../.." && pwd)

installed=(bin/menumaint bin/tarvo bin/menumaint-setup share/man/man1/menumaint.1.gz share/man/man1/tarvo.1.gz
    share/man/man1/menumaint-setup.1.gz share/man/man5/tarvo-menus.5.gz share/doc/menumaint/README.md
    share/doc/menumaint/copyright share/doc/menumaint/changelog.gz)

DESTDIR=$E2E_DIR/stage cmake --install "$build" --prefix /opt/menu >/dev/null || e2e_fail "install under DESTDIR"
prefix=$E2E_DIR/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null || e2e_fail "install under a prefix"
for file in "${installed[@]}"; do
    [ -f "$E2E_DIR/stage/opt/menu/$file" ] || e2e_fail "not installed under DESTDIR: $file"
    [ -f "$prefix/$file" ] || e2e_fail "not installed under the prefix: $file"
done
for program in menumaint tarvo menumaint-setup; do
    [ -x "$prefix/bin/$program" ] || e2e_fail "$program is not executable"
    [[ $("$prefix/bin/$program" --version) =~ ^$program\ [0-9]+\.[0-9]+\.[0-9]+ ]] || e2e_fail "$program --version"
done

# The pages as written, checked by mandoc when it is there, else by man's own formatter; and
# each installed page shows its name.
for page in "$sources"/man/*.[1-9]; do
    if command -v mandoc >/dev/null; then
        report=$(mandoc -T lint -W warning "$page" 2>&1)
    else
        report=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    fi
    [ -z "$report" ] || e2e_fail "$(basename "$page"): $report"
done
for page in "$prefix"/share/man/man*/*.gz; do
    name=$(basename "$page" .gz)
    MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q "^ *${name%.*} " || e2e_fail "man -l does not show $name"
done

# menumaint-setup: a new directory with its parents; a second run is fine; another file in
# tarvo.exe's place, in any case, is kept.
setup=$prefix/bin/menumaint-setup
out=$("$setup" "$E2E_DIR/new/menu") || e2e_fail "menumaint-setup of a new directory"
[[ $out == *"cd $E2E_DIR/new/menu && tarvo"*"cd $E2E_DIR/new/menu && menumaint"* ]] || e2e_fail "the next steps: $out"
e2e_expect_eq "tarvo.exe link" "$prefix/bin/tarvo" "$(readlink "$E2E_DIR/new/menu/tarvo.exe")"
for file in main menu-A drives/c/TOOLS; do
    [ -e "$E2E_DIR/new/menu/$file" ] || e2e_fail "no starter $file"
done
echo "my own" >>"$E2E_DIR/new/menu/main"
cp "$E2E_DIR/new/menu/main" "$E2E_DIR/main.mine"
"$setup" "$E2E_DIR/new/menu" >/dev/null || e2e_fail "menumaint-setup run twice"
cmp -s "$E2E_DIR/main.mine" "$E2E_DIR/new/menu/main" || e2e_fail "a second run replaced the main menu"
# Any menu file, in any case, keeps the starter menu out.
mkdir "$E2E_DIR/own" && echo '"X"' >"$E2E_DIR/own/MENU-q"
"$setup" "$E2E_DIR/own" >/dev/null || e2e_fail "menumaint-setup beside a sub-menu"
[ ! -e "$E2E_DIR/own/main" ] && [ ! -e "$E2E_DIR/own/menu-A" ] || e2e_fail "a starter menu beside a sub-menu"
mkdir "$E2E_DIR/taken" && echo mine >"$E2E_DIR/taken/TARVO.EXE"
"$setup" "$E2E_DIR/taken" 2>/dev/null
e2e_expect_eq "menumaint-setup beside another TARVO.EXE, status" 1 "$?"
e2e_expect_eq "the other TARVO.EXE" mine "$(cat "$E2E_DIR/taken/TARVO.EXE")"
[ ! -e "$E2E_DIR/taken/tarvo.exe" ] || e2e_fail "a second tarvo.exe was made"
"$setup" -x 2>/dev/null
e2e_expect_eq "menumaint-setup -x status" 2 "$?"

# The starter menu works at once: its entry leads to the installed README in less, and q
# comes back to the sub-menu.
if command -v less >/dev/null; then
    printf '#!/bin/sh\ncd new/menu && exec "%s"\n' "$prefix/bin/tarvo" >"$E2E_DIR/starter.sh"
    chmod +x "$E2E_DIR/starter.sh"
    E2E_COMMAND=$E2E_DIR/starter.sh e2e_start "PATH=/usr/bin:/bin"
    e2e_wait_for "A)  Tools"
    e2e_keys a
    e2e_wait_for "Read me"
    letter=$(e2e_screen | grep -o "[A-Z])  Read me" | cut -c1)
    e2e_keys "$letter"
    e2e_wait_for "# menumaint"
    e2e_keys q
    e2e_wait_for "[A-Z] Start"
    tmux -L "$E2E_SOCKET" kill-server 2>/dev/null
    E2E_SOCKET="$E2E_SOCKET-next"
fi

# The hand-over and back, with nothing of the build tree on PATH: the main menu program
# finds menumaint beside its installed file.
(cd "$E2E_DIR" && "$setup" >/dev/null) || e2e_fail "menumaint-setup of the current directory"
E2E_COMMAND=$prefix/bin/menumaint e2e_start "PATH=/usr/bin:/bin"
e2e_wait_for "M E N U   M A I N T E N A N C E"
e2e_keys Escape
e2e_wait_for "[F2]"
e2e_settle
e2e_keys F2
e2e_wait_for "M E N U   M A I N T E N A N C E"

# package_check: why the package cannot be tried on this machine, or nothing.
package_check() {
    [ "$(id -u)" -eq 0 ] || { echo "not root"; return; }
    command -v dpkg-shlibdeps >/dev/null || { echo "dpkg-dev is not installed"; return; }
    if dpkg-query -W -f='${Status}' menumaint 2>/dev/null | grep -q "installed" || [ -e /usr/bin/menumaint ]; then
        echo "menumaint is installed on this machine already"
    fi
}
why=$(package_check)
if [ -n "$why" ]; then
    echo "The Debian package is not tried: $why"
    e2e_finish
fi
trap 'dpkg -P menumaint >/dev/null 2>&1; e2e_cleanup' EXIT
(cpack -G DEB --config "$build/CPackConfig.cmake" -B "$E2E_DIR/package" >"$E2E_DIR/cpack.log" 2>&1) || e2e_fail "cpack: $(cat "$E2E_DIR/cpack.log")"
package=$(ls "$E2E_DIR"/package/menumaint_*.deb) || e2e_finish
dpkg -i "$package" >/dev/null || e2e_fail "dpkg -i"
listed=$(dpkg -L menumaint)
for file in "${installed[@]}"; do
    grep -qx "/usr/$file" <<<"$listed" || e2e_fail "not in the package: /usr/$file"
done
[[ $(/usr/bin/tarvo --version) =~ ^tarvo\  ]] || e2e_fail "the packaged tarvo does not run"
ldd /usr/bin/menumaint | grep -q "libtinfo\.so" || e2e_fail "the packaged menumaint does not link the shared terminfo"
# The main menu program is a login shell, and the system menu directory is there, empty.
grep -qx /usr/bin/tarvo /etc/shells || e2e_fail "the package did not list /usr/bin/tarvo in /etc/shells"
[ -d /etc/tarvo ] && [ -z "$(ls -A /etc/tarvo)" ] || e2e_fail "no empty /etc/tarvo after dpkg -i"
dpkg -r menumaint >/dev/null || e2e_fail "dpkg -r"
! grep -qx /usr/bin/tarvo /etc/shells || e2e_fail "dpkg -r left /usr/bin/tarvo in /etc/shells"
for file in "${installed[@]}"; do
    [ ! -e "/usr/$file" ] || e2e_fail "left behind by dpkg -r: /usr/$file"
done
dpkg -P menumaint >/dev/null || e2e_fail "dpkg -P"
dpkg-query -W menumaint >/dev/null 2>&1 && e2e_fail "dpkg -P left the package known to dpkg"
e2e_finish
