/*
 * Repeats timed waits, redrawing the clock or the saver at each timeout, until a key comes. A
 * saver that falls due during a wait is drawn on the next pass, before the new wait is worked out.
 */
#include "tarvo/key_wait.h"

#include "tarvo/menu_screens.h"

namespace tarvo {

namespace {

long long minuteOf(WallClock::time_point when) {
    return std::chrono::duration_cast<std::chrono::minutes>(when.time_since_epoch()).count();
}

}  // namespace

std::optional<platform::Key> waitForKey(MainMenuContext& context) {
    bool saving = false;
    for (;;) {
        const WallClock::time_point now = context.console.now();
        const IdleClock::time_point idleNow = context.console.steadyNow();
        if (!saving && saverDue(idleNow, context.lastKey, context.saverDelay)) {
            saving = true;
            drawSaver(context, minuteOf(now));
        }
        const IdleClock::duration wait = timeToWake(now, idleNow, context.lastKey, context.saverDelay, saving);
        // Rounded up, since 0.4 ms cut to 0 would wake too early and spin until the time came.
        const auto key = context.console.readKeyFor(std::chrono::ceil<std::chrono::milliseconds>(wait));
        if (!key) {
            if (saving)
                drawSaver(context, minuteOf(context.console.now()));
            else
                drawClock(context);
            continue;
        }
        context.lastKey = context.console.steadyNow();
        if (!saving) return *key;
        return std::nullopt;
    }
}

}  // namespace tarvo
