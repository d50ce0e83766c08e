/*
 * Writes fixed texts on row 24, each in its own colour; the wait message changes only the
 * foreground and keeps the background in effect.
 */
#include "textscreen/messages.h"

#include "textscreen/pc_color_roles.h"
#include "textscreen/screen.h"

namespace textscreen {

void writeWaitMessage(Screen& screen) {
    setForeground(screen, color::kWaitMessage);
    writeHiddenAt(screen, 24, 33, "One Moment Please");
}

void writeEraseHint(Screen& screen) {
    setColor(screen, color::kHint, color::kBlack);
    writeAt(screen, 24, 7, "To erase a line, place a space in the first position and press enter.");
}

}  // namespace textscreen
