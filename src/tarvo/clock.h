// The times the main menu program wakes at while it waits for a key: the next minute, for
// the clock on the screen, and the screen saver's start. Pure functions of the time.
#pragma once

#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

using WallClock = std::chrono::system_clock;
// The clock that idle time is measured on: setting the date or time does not move it.
using IdleClock = std::chrono::steady_clock;

// The screen-saver delay of the configuration: 1 to 99 minutes, read as the configuration
// editor reads numbers (" 5", "05", "5." are five; "1.5" is a minute and a half). Any other
// value, the empty one included: no saver.
std::optional<std::chrono::seconds> saverDelayFrom(std::string_view typed);

// The start of the minute after `now`.
WallClock::time_point nextMinute(WallClock::time_point now);

// Whether the saver is due at `now`, the last key having come at `lastKey`.
bool saverDue(IdleClock::time_point now, IdleClock::time_point lastKey, std::optional<std::chrono::seconds> delay);

// How long to wait for a key before waking: until the wall clock's next minute (for the clock
// shown), or until the saver's start on the idle clock if that comes first and the saver is
// not on yet. The two clocks are read at the same moment, `wallNow` and `idleNow`.
IdleClock::duration timeToWake(WallClock::time_point wallNow, IdleClock::time_point idleNow,
                               IdleClock::time_point lastKey, std::optional<std::chrono::seconds> delay, bool saving);

// The date as "MM-DD-YYYY" and the time as "HH:MM", as the clock shows them.
struct ClockTexts {
    std::string date;
    std::string time;
    bool operator==(const ClockTexts&) const = default;
};
ClockTexts clockTexts(const std::tm& local);

// The local time of `when`.
std::tm localTime(WallClock::time_point when);

// Where the saver's "Press any key" stands in the minute `minute` (counted from any start):
// row 1 to 25 and a column from which it fits, a new place each minute.
struct SaverPlace {
    int row;
    int column;
    bool operator==(const SaverPlace&) const = default;
};
SaverPlace saverPlace(long long minute);

inline constexpr std::string_view kSaverText = "Press any key";

}  // namespace tarvo
