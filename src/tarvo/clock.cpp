/*
 * Turns the times it is handed into waits, display texts and a screen position; no clock is read
 * here and nothing is kept between calls. waitForKey asks saverDue before timeToWake with the same
 * readings, so a saver already due never yields a negative wait.
 */
#include "tarvo/clock.h"

#include <cstdio>

#include "menufiles/numeric_value.h"
#include "platform/text_screen.h"

namespace tarvo {

std::optional<std::chrono::seconds> saverDelayFrom(std::string_view typed) {
    const double minutes = menufiles::numericValue(typed);
    // Negated so that a NaN, which fails both comparisons, would also mean no saver.
    if (!(minutes >= 1 && minutes <= 99)) return std::nullopt;
    // Adding 0.5 rounds to the nearest second: 1.01 minutes is 60.6, giving 61.
    return std::chrono::seconds(static_cast<long long>(minutes * 60 + 0.5));
}

WallClock::time_point nextMinute(WallClock::time_point now) {
    // On an exact minute this is still the next one, so the wait is never zero.
    return std::chrono::floor<std::chrono::minutes>(now) + std::chrono::minutes(1);
}

bool saverDue(IdleClock::time_point now, IdleClock::time_point lastKey, std::optional<std::chrono::seconds> delay) {
    return delay && now >= lastKey + *delay;
}

IdleClock::duration timeToWake(WallClock::time_point wallNow, IdleClock::time_point idleNow,
                               IdleClock::time_point lastKey, std::optional<std::chrono::seconds> delay, bool saving) {
    const auto minute = std::chrono::duration_cast<IdleClock::duration>(nextMinute(wallNow) - wallNow);
    if (saving || !delay) return minute;
    return std::min(minute, lastKey + *delay - idleNow);
}

ClockTexts clockTexts(const std::tm& local) {
    char date[16], time[8];
    // The remainders cap the digits, keeping the text within its buffer.
    std::snprintf(date, sizeof date, "%02d-%02d-%04d", (local.tm_mon + 1) % 100, local.tm_mday % 100,
                  (local.tm_year + 1900) % 10000);
    std::snprintf(time, sizeof time, "%02d:%02d", local.tm_hour % 100, local.tm_min % 100);
    return {date, time};
}

std::tm localTime(WallClock::time_point when) {
    const std::time_t seconds = WallClock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

SaverPlace saverPlace(long long minute) {
    // The number of starting columns from which the whole text fits.
    const long long columns = platform::kColumns - static_cast<long long>(kSaverText.size()) + 1;
    const long long step = minute < 0 ? -minute : minute;
    return {static_cast<int>(1 + (step * 7) % platform::kRows), static_cast<int>(1 + (step * 29) % columns)};
}

}  // namespace tarvo
