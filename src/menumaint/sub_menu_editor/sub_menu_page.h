// One page of the sub-menu editor: 13 lines of description, drive, path and file name.
#pragma once

#include <string>

#include "menufiles/sub_menu_file.h"
#include "menumaint/context/program.h"
#include "menumaint/sub_menu_editor/sub_menu_fields.h"

namespace submenu {

// What one visit of a letter works on: the letter, its main menu entry shown as the page's
// title, and the letter's lines.
struct SubMenuVisit {
    std::string subMenuLetter;
    std::string subMenuTitle;
    menufiles::SubMenu lines;
};

// Builds the page whose number fieldKeyMode holds (1: lines A to M, 2: N to Z) on the hidden
// page, reloading the lines from the letter's file, and shows it. Leaves 14 on 0 in effect.
void drawSubMenuPage(menumaint::Program& program, SubMenuVisit& visit);

// Draws one field of the page again as its line holds it: underscores and the blank behind
// them, then the value.
void redrawField(menumaint::Program& program, const SubMenuVisit& visit, FieldPlace place);

}  // namespace submenu
