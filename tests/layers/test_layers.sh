#!/usr/bin/env bash
# The layers of src/ hold (every include points down), and the check itself catches an
# include that points up, one that points sideways, the terminal reached from above the
# platform, and a folder with no place in the layers.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
check=$here/check_includes.sh
src=$(cd "$here/../../src" && pwd)

bash "$check" "$src"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# planted FOLDER/FILE INCLUDE: a copy of src/ with one include added must fail the check.
planted() {
    rm -rf "$work/src"
    cp -r "$src" "$work/src"
    mkdir -p "$work/src/$(dirname "$1")"
    printf '#include "%s"\n' "$2" >>"$work/src/$1"
    if bash "$check" "$work/src" >/dev/null; then
        echo "not caught: $1 including $2"
        exit 1
    fi
}
planted menufiles/data_file.cpp textscreen/screen.h                       # sideways
planted textscreen/screen.cpp menumaint/context/maintenance_context.h                 # up
planted platform/file_system.cpp menufiles/data_file.h                     # up from the bottom
planted menumaint/menu_list/menu_list.cpp menumaint/main_menu_editor/main_menu_editor.h  # up within
planted menumaint/main_menu_editor/main_menu_editor.cpp menumaint/sub_menu_editor/sub_menu_page.h
planted tarvo/main_menu_screen.cpp menumaint/context/maintenance_context.h            # one program into the other
planted tarvo/main_menu_screen.cpp platform/terminal/terminal.h           # the terminal, not from a main
planted newfolder/thing.cpp platform/keys.h                               # a folder without a rule
echo "the check catches every planted include"
