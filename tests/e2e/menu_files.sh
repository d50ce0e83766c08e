# Menu files as the menu system stores them, for the end-to-end tests and the login benchmark:
# each value in quotes on a line of its own, ended by CR LF.

# menu_values VALUE...: the values, one a line.
menu_values() { [ $# -eq 0 ] || printf '"%s"\r\n' "$@"; }

# main_menu TITLE [TEXT PASSWORD]...: a main menu file on standard output (the title with its
# empty password slot), the entries given first and the rest of the 26 empty. A password is
# in its stored form.
main_menu() {
    local i
    menu_values "$1" ""
    shift
    menu_values "$@"
    for ((i = $# / 2; i < 26; i++)); do menu_values "" ""; done
}

# sub_menu [DESCRIPTION DRIVE_PATH FILE]...: a sub-menu file on standard output, the lines
# given first and the rest of the 26 empty.
sub_menu() {
    local i
    menu_values "$@"
    for ((i = $# / 3; i < 26; i++)); do menu_values ""; done
}
