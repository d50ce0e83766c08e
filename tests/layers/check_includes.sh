#!/usr/bin/env bash
# Fails on an include that points up or sideways across the layers of src/: each folder may
# include only itself and the folders listed for it below. Also fails when a folder of src/
# has no rule, so a new folder must take its place in the layers.
#   usage: check_includes.sh [SRC_DIR]
set -euo pipefail
src=${1:-"$(cd "$(dirname "${BASH_SOURCE[0]}")/../../src" && pwd)"}

# folder: the folders it may include besides itself (platform/terminal only for a main).
declare -A allowed=(
    [platform]=""
    [platform/terminal]="platform"
    [textscreen]="platform"
    [menufiles]="platform"
    [menumaint/context]="platform textscreen menufiles"
    [menumaint/menu_list]="platform textscreen menufiles menumaint/context"
    [menumaint/main_menu_editor]="platform textscreen menufiles menumaint/context menumaint/menu_list"
    [menumaint/sub_menu_editor]="platform textscreen menufiles menumaint/context menumaint/menu_list"
    [menumaint/configuration_editor]="platform textscreen menufiles menumaint/context"
    [menumaint/maintenance_menu]="platform textscreen menufiles menumaint/context menumaint/main_menu_editor menumaint/sub_menu_editor menumaint/configuration_editor"
    [menumaint]="platform platform/terminal textscreen menufiles menumaint/context menumaint/maintenance_menu"
    [tarvo]="platform textscreen menufiles"
    [setup]="platform menufiles"
)
# The one file of a program folder that may reach the real terminal: its main.
main_only="platform/terminal"

failures=0
fail() {
    echo "$1"
    failures=$((failures + 1))
}

while IFS= read -r file; do
    relative=${file#"$src"/}
    folder=$(dirname "$relative")
    if [[ ! -v allowed[$folder] ]]; then
        fail "$relative: the folder $folder has no place in the layers"
        continue
    fi
    while IFS= read -r line; do
        target=${line#*\"}
        target=${target%%\"*}
        [[ $target == */* ]] || continue
        target_folder=$(dirname "$target")
        [[ $target_folder == "$folder" ]] && continue
        ok=false
        for permitted in ${allowed[$folder]}; do
            [[ $target_folder == "$permitted" ]] && ok=true
        done
        if $ok && [[ $target_folder == "$main_only" && $folder != platform/terminal ]] &&
            [[ $(basename "$relative") != main.cpp ]]; then
            ok=false
        fi
        # A program's main reaches the real terminal; nothing else above the platform does.
        if [[ $target_folder == "$main_only" && $(basename "$relative") == main.cpp ]]; then ok=true; fi
        $ok || fail "$relative: includes $target, which is not below $folder"
    done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
    if [[ $folder != platform/terminal ]] && grep -qE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](n?curses|term)\.h' "$file"; then
        fail "$relative: only platform/terminal may include the terminal library"
    fi
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

if [ "$failures" -gt 0 ]; then
    echo "$failures include(s) out of place"
    exit 1
fi
echo "every include points down"
