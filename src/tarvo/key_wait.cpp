/*
 * Loops over timed key reads, redrawing the clock or the saver at each timeout, and returns the
 * first key that arrives while the saver is not showing.
 */
#include "tarvo/key_wait.h"

#include "tarvo/menu_screens.h"

namespace tarvo {

namespace {

long long minuteOf(WallClock::time_point when) {
    return std::chrono::duration_cast<std::chrono::minutes>(when.time_since_epoch()).count();
}

}  // namespace

platform::Key waitForKey(MainMenuContext& context, const std::function<void()>& redraw) {
    bool saving = false;
    for (;;) {
        const WallClock::time_point now = context.console.now();
        if (!saving && saverDue(now, context.lastKey, context.saverDelay)) {
            saving = true;
            drawSaver(context, minuteOf(now));
        }
        const WallClock::time_point wake = nextWake(now, context.lastKey, context.saverDelay, saving);
        // Rounded up, so that the wait does not end a fraction of a millisecond before the wake
        // time.
        const auto key = context.console.readKeyFor(std::chrono::ceil<std::chrono::milliseconds>(wake - now));
        if (!key) {
            if (saving)
                drawSaver(context, minuteOf(context.console.now()));
            else
                drawClock(context);
            continue;
        }
        // Set for the swallowed key too, so the saver's delay starts afresh.
        context.lastKey = context.console.now();
        if (!saving) return *key;
        saving = false;
        redraw();
    }
}

}  // namespace tarvo
