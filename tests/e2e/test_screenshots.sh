# The screenshot script on this tree: its check finds the packages it needs (the font among
# them) where they are installed, and two runs take the same pictures, byte for byte, since
# the programs run at a fixed date and time.
source "$(dirname "$0")/lib.sh"
sources=$(cd "$(dirname "$0")/../.." && pwd)
build=${MENUMAINT_BUILD_DIR:?the build tree whose programs to take}
missing() { bash -c 'set -o pipefail; source "$1/scripts/lib.sh"; missing_packages screens' _ "$sources"; }
# The font, where fontconfig lists it, is found every time (a check through a pipe that ends
# early can lose to SIGPIPE under pipefail).
if command -v fc-list >/dev/null && [[ $(fc-list : family) == *"DejaVu Sans Mono"* ]]; then
    for _ in 1 2 3 4 5; do
        [[ $(missing) != *fonts-dejavu-core* ]] || e2e_fail "the installed font is reported missing"
    done
fi
missing=$(missing)
[ -z "$missing" ] || { echo "SKIP: not installed: $missing"; exit 77; }

for run in 1 2; do
    SCREENS_PROGRAMS=$build bash "$sources/scripts/screenshots.sh" "$E2E_DIR/run$run" >"$E2E_DIR/log$run" 2>&1 ||
        e2e_fail "run $run: $(cat "$E2E_DIR/log$run")"
done
count=0
for picture in "$E2E_DIR"/run1/*.png; do
    count=$((count + 1))
    cmp -s "$picture" "$E2E_DIR/run2/${picture##*/}" || e2e_fail "${picture##*/} differs between two runs"
done
e2e_expect_eq "pictures taken" 10 "$count"
e2e_finish
