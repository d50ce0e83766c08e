// Waiting for a key at a menu: the clock on the screen goes on each minute, and after the
// configured delay without a key the screen saver covers the screen until a key, which it
// swallows. One timed wait at a time, for the next minute or the saver, whichever is first.
#pragma once

#include <functional>

#include "platform/console.h"
#include "tarvo/main_menu_context.h"

namespace tarvo {

// The next key; `redraw` draws the screen again after the saver.
platform::Key waitForKey(MainMenuContext& context, const std::function<void()>& redraw);

}  // namespace tarvo
