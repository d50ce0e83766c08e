# The scripts' package check (scripts/lib.sh, install_missing) for a user who is not root:
# what a group needs and is missing is named in the one command to run, the script stops with
# status 1 and installs nothing; with nothing missing it goes on. The list is a test copy, so
# no real package is looked for; as root the check runs as the unprivileged 65534.
source "$(dirname "$0")/lib.sh"
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$E2E_DIR/copy/scripts"
cp "$here/../../scripts/lib.sh" "$E2E_DIR/copy/scripts/lib.sh"
cat >"$E2E_DIR/copy/scripts/packages.txt" <<'EOS'
# groups   package                 check
needed     e2e-absent-one          false
needed     e2e-present             true
needed,other e2e-absent-two        test -e /nonexistent/e2e
other      e2e-other-only          false
EOS
# A stand-in apt-get first on PATH: it must never run.
mkdir "$E2E_DIR/bin"
printf '#!/bin/sh\ntouch "%s/apt-get-ran"\n' "$E2E_DIR" >"$E2E_DIR/bin/apt-get"
chmod -R a+rX "$E2E_DIR"
chmod 0777 "$E2E_DIR"
chmod 0755 "$E2E_DIR/bin/apt-get"

as_user=()
if [ "$(id -u)" = 0 ]; then
    command -v setpriv >/dev/null || { echo "SKIP: setpriv is not installed (needed as root)"; exit 77; }
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
check() {
    "${as_user[@]}" env PATH="$E2E_DIR/bin:$PATH" bash -c \
        "source '$E2E_DIR/copy/scripts/lib.sh'; install_missing $*; echo went-on" 2>&1
}

said=$(check needed)
status=$?
e2e_expect_eq "status with packages missing" "1" "$status"
e2e_expect_eq "what a user is told" "Missing Debian packages; install them with:
    sudo apt-get install e2e-absent-one e2e-absent-two" "$said"
said=$(check absent-group)
e2e_expect_eq "nothing missing: the script goes on" "went-on" "$said"
[ ! -e "$E2E_DIR/apt-get-ran" ] || e2e_fail "apt-get was run for a user who is not root"
e2e_finish
