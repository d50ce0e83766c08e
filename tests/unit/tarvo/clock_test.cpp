// The clock and saver deadlines against a scripted time: no sleeping, only time points.
#include "tarvo/clock.h"
#include <gtest/gtest.h>

#include "platform/text_screen.h"

namespace {

using namespace std::chrono;
using tarvo::WallClock;

// 2 March 2026, 09:15:00 UTC, plus `s` seconds.
WallClock::time_point at(long long s) { return WallClock::time_point(seconds(1772442900 + s)); }

TEST(SaverDelay, OneToNinetyNineMinutesAsTheEditorReadsNumbers) {
    struct Case {
        const char* typed;
        std::optional<seconds> delay;
    };
    const Case cases[] = {
        {"5", seconds(300)},   {" 5", seconds(300)}, {"05", seconds(300)}, {"5.", seconds(300)},  {"1", seconds(60)},
        {"99", seconds(5940)}, {"1.5", seconds(90)}, {"7x", seconds(420)}, {"", std::nullopt},    {"0", std::nullopt},
        {"100", std::nullopt}, {"-5", std::nullopt}, {"x", std::nullopt},  {"0.5", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(tarvo::saverDelayFrom(c.typed), c.delay) << '"' << c.typed << '"';
}

// The idle clock `s` seconds after a moment of its own, unrelated to the wall clock's.
tarvo::IdleClock::time_point idle(long long s) { return tarvo::IdleClock::time_point(seconds(5000 + s)); }

// The wall clock gives the minute, the idle clock the saver: a wall clock set back an hour
// or on two hours between the keys changes when the clock is redrawn, never the saver.
TEST(WakeTimes, TheNextMinuteOrTheSaverWhicheverComesFirst) {
    struct Case {
        long long now;
        long long lastKey;
        std::optional<seconds> delay;
        bool saving;
        long long wait;
    };
    const Case cases[] = {
        {0, 0, std::nullopt, false, 60},  // on the minute: the next one
        {59, 0, std::nullopt, false, 1},    {60, 0, std::nullopt, false, 60},
        {10, 0, seconds(30), false, 20},   // the saver first
        {10, 0, seconds(120), false, 50},  // the minute first
        {50, 0, seconds(60), false, 10},   // both at once
        {70, 0, seconds(60), true, 50},    // the saver on: each minute, to move its text
        {130, 125, seconds(60), false, 50},
    };
    for (const auto& c : cases) {
        for (long long wallShift : {0LL, -3600LL, 7200LL}) {
            EXPECT_EQ(tarvo::timeToWake(at(c.now + wallShift), idle(c.now), idle(c.lastKey), c.delay, c.saving),
                      seconds(c.wait))
                << c.now << " " << c.lastKey << " " << wallShift;
        }
    }
}

TEST(WakeTimes, TheSaverIsDueOnceItsDelayHasPassedSinceTheLastKey) {
    EXPECT_FALSE(tarvo::saverDue(idle(59), idle(0), seconds(60)));
    EXPECT_TRUE(tarvo::saverDue(idle(60), idle(0), seconds(60)));
    EXPECT_FALSE(tarvo::saverDue(idle(6000), idle(0), std::nullopt));
    // Half a second in: the minute is still a whole second away, rounded up, never zero.
    EXPECT_EQ(tarvo::nextMinute(at(0) + milliseconds(500)), at(60));
}

TEST(ClockTexts, MonthDayYearAndHoursMinutes) {
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 2;
    local.tm_hour = 9;
    local.tm_min = 5;
    EXPECT_EQ(tarvo::clockTexts(local), (tarvo::ClockTexts{"03-02-2026", "09:05"}));
    local.tm_mon = 11;
    local.tm_mday = 31;
    local.tm_hour = 23;
    local.tm_min = 59;
    EXPECT_EQ(tarvo::clockTexts(local), (tarvo::ClockTexts{"12-31-2026", "23:59"}));
}

TEST(SaverPlace, MovesEachMinuteAndAlwaysFits) {
    for (long long minute = 0; minute < 200; ++minute) {
        const tarvo::SaverPlace place = tarvo::saverPlace(minute);
        ASSERT_GE(place.row, 1);
        ASSERT_LE(place.row, platform::kRows);
        ASSERT_GE(place.column, 1);
        ASSERT_LE(place.column + static_cast<int>(tarvo::kSaverText.size()) - 1, platform::kColumns) << minute;
        EXPECT_NE(place, tarvo::saverPlace(minute + 1)) << minute;
    }
}

}  // namespace
