# A login whose home directory holds no main menu gets the system's, /etc/tarvo: started as
# "-tarvo" (as login and sshd start a login shell) by an account whose home has no `main`,
# the menu shows the main menu file of /etc/tarvo. The machine's /etc is left alone: the test
# runs in a private mount namespace where /etc is an overlay whose changes go to the test
# directory, and the account is the unprivileged 65534, whose home does not exist.
source "$(dirname "$0")/lib.sh"
[ -n "$E2E_TARVO" ] || { echo "SKIP: no main menu program given"; exit 77; }
[ "$(id -u)" = 0 ] || { echo "SKIP: needs root (a private mount namespace)"; exit 77; }
for tool in unshare setpriv mount; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

mkdir "$E2E_DIR/upper" "$E2E_DIR/work" "$E2E_DIR/system"
main_menu "S Y S T E M   M E N U" "Tools" "" >"$E2E_DIR/system/main"
chmod 0755 "$E2E_DIR" "$E2E_DIR/system"
chmod 0644 "$E2E_DIR/system/main"
cp "$E2E_TARVO" "$E2E_DIR/tarvo.exe"
chmod 0755 "$E2E_DIR/tarvo.exe"
home=$(getent passwd 65534 | cut -d: -f6)
[ -n "$home" ] && [ ! -e "$home/main" ] || { echo "SKIP: the home of 65534 holds a main menu"; exit 77; }
etc_before=$(ls -la /etc/tarvo 2>&1)

# In the namespace: /etc overlaid, /etc/tarvo made there and given the menu, then the menu
# started as a login shell by 65534.
cat >"$E2E_DIR/inside.sh" <<EOS
#!/bin/bash
set -e
mount --make-rprivate /
mount -t overlay overlay -o lowerdir=/etc,upperdir='$E2E_DIR/upper',workdir='$E2E_DIR/work' /etc
mkdir -p /etc/tarvo
cp '$E2E_DIR/system/main' /etc/tarvo/main
chmod 0755 /etc/tarvo
exec setpriv --reuid=65534 --regid=65534 --clear-groups bash -c "exec -a -tarvo '$E2E_DIR/tarvo.exe'"
EOS
printf '#!/bin/sh\nexec unshare -m "%s/inside.sh"\n' "$E2E_DIR" >"$E2E_DIR/run.sh"
chmod 0755 "$E2E_DIR/inside.sh" "$E2E_DIR/run.sh"
if ! unshare -m true 2>/dev/null; then echo "SKIP: no private mount namespace here"; exit 77; fi
E2E_COMMAND="$E2E_DIR/run.sh" e2e_start
e2e_wait_for "S Y S T E M   M E N U" || e2e_fail "the system's main menu was not shown: $(e2e_screen | head -5 | tr '\n' ' ')"
e2e_shows "A)  Tools" || e2e_fail "the system menu's entry is missing"
e2e_expect_eq "/etc/tarvo outside the test" "$etc_before" "$(ls -la /etc/tarvo 2>&1)"
e2e_finish
