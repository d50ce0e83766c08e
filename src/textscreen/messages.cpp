/*
 * Writes the shared messages of row 24, each in its own colour.
 */
#include "textscreen/messages.h"

#include <string>

#include "textscreen/pc_color_roles.h"
#include "textscreen/screen.h"

namespace textscreen {

void writeWaitMessage(Screen& screen) {
    setForeground(screen, color::kWaitMessage);
    writeHiddenAt(screen, kMessageRow, 33, "One Moment Please");
}

void showWaitForSave(Screen& screen) {
    // The hint's 69 characters from column 7 end at column 75, as do these 71 blanks from column
    // 5.
    writeHiddenAt(screen, kMessageRow, 5, std::string(71, ' '));
    writeWaitMessage(screen);
    screen.console.present();
}

void writeEraseHint(Screen& screen) {
    setColor(screen, color::kHint, color::kBlack);
    writeAt(screen, kMessageRow, 7, "To erase a line, place a space in the first position and press enter.");
}

}  // namespace textscreen
