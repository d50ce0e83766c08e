// Waiting for a key at a menu: the clock on the screen goes on each minute, and after the
// configured delay without a key the screen saver covers the screen until a key, which it
// swallows. One timed wait at a time, for the next minute or the saver, whichever is first.
// Idle time is measured on the monotonic clock, so setting the time neither holds the saver
// off nor brings it early; the clock shown is the wall clock.
#pragma once

#include <optional>

#include "platform/console.h"
#include "tarvo/main_menu_context.h"

namespace tarvo {

// The next key; nothing when the saver covered the screen and a key (swallowed) woke it:
// the caller then reads the files and draws the menu again, since they may have changed
// while the saver was on.
std::optional<platform::Key> waitForKey(MainMenuContext& context);

}  // namespace tarvo
