// One page of the sub-menu editor: 13 lines of description, drive, path and file name.
#pragma once

#include <string>

#include "menufiles/sub_menu_file.h"
#include "menumaint/context/maintenance_context.h"
#include "menumaint/sub_menu_editor/sub_menu_fields.h"

namespace menumaint::sub_menu_editor {

// What one visit of a letter works on: the letter, its main menu entry shown as the page's
// title, the letter's lines, and the page shown.
struct SubMenuVisit {
    std::string subMenuLetter;
    std::string subMenuTitle;
    menufiles::Loaded<menufiles::SubMenu> lines;
    int page = 1;  // 1: lines A to M, 2: N to Z
};

// Builds the visit's page of its lines on the hidden page and shows it. Leaves 14 on 0 in
// effect.
void drawSubMenuPage(menumaint::MaintenanceContext& program, const SubMenuVisit& visit);

// Draws one field of the page again as its line holds it: underscores and the blank behind
// them, then the value.
void redrawField(menumaint::MaintenanceContext& program, const SubMenuVisit& visit, FieldPlace place);

}  // namespace menumaint::sub_menu_editor
