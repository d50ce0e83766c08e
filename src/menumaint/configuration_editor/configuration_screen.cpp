/*
 * Paints the configuration form from the field table and the loaded configuration. The whole form
 * is laid out on the background page and brought to the front once finished. Frames come first,
 * then labels, underscores and stored values, because later writes overlay earlier ones. A colour
 * stays in effect for the writes that follow it, so helpers that set none rely on their caller's.
 * Two small redraws serve the editing loop after a failed save or a refused delay.
 */
#include "menumaint/configuration_editor/configuration_screen.h"

#include <array>
#include <string>

#include "menufiles/palette.h"
#include "menumaint/configuration_editor/configuration_fields.h"
#include "textscreen/box_glyphs.h"
#include "textscreen/pc_color_roles.h"
#include "textscreen/screen.h"

namespace menumaint::configuration_editor {

namespace {

using menumaint::MaintenanceContext;
using textscreen::setColor;
using textscreen::writeAt;

using namespace textscreen::glyph;
using textscreen::color::kHeading, textscreen::color::kText, textscreen::color::kKeyName, textscreen::color::kHint;
using textscreen::color::kPaletteBackground;
constexpr int kBoxLeft = 12, kBoxRight = 72, kDivider = 40, kCornerBox = 19;

// Where each palette number, 1 to 13, is shown: a block in its colour and the number.
struct PaletteEntry {
    int row;
    int column;  // the block's; the number starts one column to its right
    const char* number;
};

// Each text begins with a blank to stand clear of its block. On row 19 the last one, " 13", fills
// columns 37 to 39 and ends just before the divider at 40.
const std::array<PaletteEntry, 13> kPalette = {{
    {17, 21, " 1"},
    {17, 26, " 2"},
    {17, 31, " 3"},
    {17, 36, " 4"},
    {18, 21, " 5"},
    {18, 26, " 6"},
    {18, 31, " 7"},
    {18, 36, " 8"},
    {19, 16, " 9"},
    {19, 21, " 10"},
    {19, 26, " 11"},
    {19, 31, " 12"},
    {19, 36, " 13"},
}};

void drawUpperBox(MaintenanceContext& program) {
    setColor(program, program.frameColor, 0);
    textscreen::drawBox(program, 6, kBoxLeft, 14, kBoxRight);
}

void drawLowerBox(MaintenanceContext& program) {
    setColor(program, program.frameColor, 0);
    textscreen::drawBox(program, 16, kBoxLeft, 20, kBoxRight);
    // The outer box must be drawn already: the tees below replace its border characters where the
    // divider meets them.
    for (int row = 17; row <= 19; ++row) writeAt(program, row, kDivider, std::string(1, kVertical));
    writeAt(program, 16, kDivider, std::string(1, kTeeDown));
    writeAt(program, 20, kDivider, std::string(1, kTeeUp));
    // Closes off a small box in the upper left corner, columns 12 to 19 and rows 16 to 18. Its
    // inside, 19 - 12 - 1 = 6 columns, just holds the word "Colors".
    writeAt(program, 16, kCornerBox, std::string(1, kTeeDown));
    writeAt(program, 17, kCornerBox, std::string(1, kVertical));
    writeAt(program, 18, kCornerBox, std::string(1, kBottomRight));
    writeAt(program, 18, kBoxLeft + 1, std::string(kCornerBox - kBoxLeft - 1, kHorizontal));
    writeAt(program, 18, kBoxLeft, std::string(1, kTeeRight));
}

// Both ends are included, hence the - 1 in the callers' upper bounds.
void drawLabels(MaintenanceContext& program, int first, int last) {
    setColor(program, kText, 0);
    for (int index = first; index <= last; ++index) {
        const auto& field = kConfigurationFields[index];
        writeAt(program, field.labelRow, field.labelColumn, field.label);
    }
}

void drawUnderscores(MaintenanceContext& program, const ConfigurationField& field) {
    writeAt(program, field.row, field.column, std::string(static_cast<size_t>(field.length), '_'));
}

// The stored value over the field's underscores, as held: a longer value from a hand-edited
// file runs on over what follows, as it always has.
void drawStoredValue(MaintenanceContext& program, const ConfigurationField& field) {
    writeAt(program, field.row, field.column, program.configuration.*field.value);
}

// The stored password is never shown: its field keeps its underscores.
void drawUpperValues(MaintenanceContext& program) {
    setColor(program, kHeading, 0);
    // Underscores go first so that a short value leaves the rest of its field marked: a delay of
    // "5" shows as "5_".
    for (int index = 0; index < kMonochromeFields; ++index) drawUnderscores(program, kConfigurationFields[index]);
    drawStoredValue(program, kConfigurationFields[kDelayField]);
    drawStoredValue(program, kConfigurationFields[kPathField]);
}

void drawPalette(MaintenanceContext& program) {
    for (size_t number = 1; number <= kPalette.size(); ++number) {
        // The positions count from 0, while the colour table is indexed by the palette number
        // itself, so number 1 uses entry 0 here.
        const PaletteEntry& entry = kPalette[number - 1];
        setColor(program, menufiles::kPaletteColors[number], kPaletteBackground);
        writeAt(program, entry.row, entry.column, std::string(1, kBlock));
    }
    setColor(program, kText, 0);
    // A second pass, since the numbers share one colour while each block sets its own.
    for (const auto& entry : kPalette) writeAt(program, entry.row, entry.column + 1, entry.number);
}

void drawColourSection(MaintenanceContext& program) {
    drawLowerBox(program);
    drawLabels(program, kMonochromeFields, static_cast<int>(kConfigurationFields.size()) - 1);
    writeAt(program, 17, 13, "Colors");
    drawPalette(program);
    // The palette leaves the label colour in effect, so the values need theirs set again.
    setColor(program, kHeading, 0);
    for (size_t index = kMonochromeFields; index < kConfigurationFields.size(); ++index) {
        drawUnderscores(program, kConfigurationFields[index]);
        drawStoredValue(program, kConfigurationFields[index]);
    }
}

}  // namespace

void drawConfigurationScreen(MaintenanceContext& program) {
    textscreen::showBackgroundPage(program);
    textscreen::drawFrame(program);
    drawUpperBox(program);
    setColor(program, kHeading, 0);
    writeAt(program, 3, 17, "R A D U Z A Z E R I Z I   C O N F I G U R A T I O N");
    drawLabels(program, 0, kMonochromeFields - 1);
    drawUpperValues(program);
    // Must agree with the editing loop's own test for mode 7, which keeps the cursor to the first
    // three fields.
    if (program.videoMode != 7) drawColourSection(program);
    setColor(program, kHeading, 0);
    writeAt(program, 22, 32, "UPDATE FILE");
    setColor(program, kKeyName, 0);
    writeAt(program, 22, 43, " [ESC]");
    drawEraseHint(program);
    textscreen::showForegroundPage(program);
}

// Separate from the full drawing because a failed save's message leaves row 24 blank, and the hint
// must return when editing goes on.
void drawEraseHint(MaintenanceContext& program) {
    setColor(program, kHint, 0);
    textscreen::writeHiddenAt(program, 24, 4,
                              "To erase the password, place a space in the first position and press enter.");
}

// Without this the refused text would stay on screen. The delay accepted earlier, if there was
// one, is still what gets saved.
void clearDelayField(MaintenanceContext& program) {
    const auto& delay = kConfigurationFields[kDelayField];
    setColor(program, kHeading, 0);
    // The two underscores match the field's length of 2 in the table.
    writeAt(program, delay.row, delay.column, "__");
}

}  // namespace menumaint::configuration_editor
