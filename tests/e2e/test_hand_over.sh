# The hand-over both ways through a real terminal: Escape at the maintenance menu starts the
# main menu program, which shows the main menu of the directory; F2 there (after the exit
# password) leads back, and Escape there again. Escape at the main menu ends it. No file is
# written or created by the main menu program.
source "$(dirname "$0")/lib.sh"
[ -n "$E2E_TARVO" ] || { echo "SKIP: no main menu program given"; exit 77; }

{
    printf '"T E S T   M E N U"\r\n""\r\n"Editors"\r\n""\r\n"Games"\r\n"\xC2\xC3\xC4\x81\x81"\r\n'
    for _ in $(seq 3 26); do printf '""\r\n""\r\n'; done
} >"$E2E_DIR/main"
cp "$E2E_DIR/main" "$E2E_DIR/main.expected"
cp "$E2E_TARVO" "$E2E_DIR/tarvo.exe"

# The copy has no menumaint beside it: it finds the one under test on PATH.
e2e_start "PATH=$(dirname "$E2E_MENUMAINT"):$PATH"
e2e_wait_for "M E N U   M A I N T E N A N C E"

for round in 1 2; do
    e2e_keys Escape
    e2e_wait_for "[F2] Maintenance" || break
    e2e_settle
    e2e_expect_eq "title row ($round)" "T E S T   M E N U" "$(e2e_row 3 | cut -c 34-50)"
    e2e_expect_eq "entry A ($round)" "║   ║   A)  Editors                                                        ║   ║" "$(e2e_row 7)"
    e2e_expect_eq "entry B ($round)" "║   ║   B)  Games                                                          ║   ║" "$(e2e_row 8)"
    [ "$round" = 1 ] || break
    e2e_keys F2
    e2e_wait_for "M E N U   M A I N T E N A N C E"
    # From now on an exit password ("abc"): F2 and Escape ask for it.
    printf '"C:\\MENU"\r\n""\r\n""\r\n""\r\n""\r\n""\r\n""\r\n""\r\n"\xC2\xC3\xC4\x81\x81"\r\n' >"$E2E_DIR/mencfig.ctr"
    cp "$E2E_DIR/mencfig.ctr" "$E2E_DIR/mencfig.expected"
done

e2e_keys F2
e2e_wait_for "Exit password: _____"
e2e_text "abd"; e2e_keys Enter
e2e_wait_for "Wrong password"
e2e_keys F2
e2e_wait_for "Exit password: _____"
e2e_text "abc"; e2e_keys Enter
e2e_wait_for "M E N U   M A I N T E N A N C E"
e2e_keys Escape
e2e_wait_for "[F2] Maintenance"
e2e_keys Escape
e2e_wait_for "Exit password: _____"
e2e_text "abc"; e2e_keys Enter
e2e_wait_for "E2E-EXIT=0"
cmp -s "$E2E_DIR/main" "$E2E_DIR/main.expected" || e2e_fail "main was changed"
cmp -s "$E2E_DIR/mencfig.ctr" "$E2E_DIR/mencfig.expected" || e2e_fail "mencfig.ctr was changed"
[ ! -e "$E2E_DIR/menu-A" ] || e2e_fail "menu-A was created"
e2e_finish
