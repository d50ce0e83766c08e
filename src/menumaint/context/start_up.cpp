/*
 * Prepares the state later screens rely on: letter labels indexed from 1 ("A") to 26 ("Z"), and a
 * border colour matching the video mode.
 */
#include "menumaint/context/start_up.h"

#include "textscreen/pc_color_roles.h"

namespace menumaint {

void startUp(Program& program) {
    for (int k = 1; k <= 26; ++k) program.shell.menuLetters[k] = std::string(1, static_cast<char>('A' + k - 1));
    program.frameColor = textscreen::color::kBorder;
    program.videoMode = program.console.videoMode();
    if (program.videoMode == 7) program.frameColor = textscreen::color::kMonochromeBorder;
}

}  // namespace menumaint
