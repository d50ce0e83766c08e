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

TEST(WakeTimes, TheNextMinuteOrTheSaverWhicheverComesFirst) {
    struct Case {
        long long now;
        long long lastKey;
        std::optional<seconds> delay;
        bool saving;
        long long wake;
    };
    const Case cases[] = {
        {0, 0, std::nullopt, false, 60},  // on the minute: the next one
        {59, 0, std::nullopt, false, 60},    {60, 0, std::nullopt, false, 120},
        {10, 0, seconds(30), false, 30},   // the saver first
        {10, 0, seconds(120), false, 60},  // the minute first
        {50, 0, seconds(60), false, 60},   // both at once
        {70, 0, seconds(60), true, 120},   // the saver on: each minute, to move its text
        {130, 125, seconds(60), false, 180},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tarvo::nextWake(at(c.now), at(c.lastKey), c.delay, c.saving), at(c.wake))
            << c.now << " " << c.lastKey;
}

TEST(WakeTimes, TheSaverIsDueOnceItsDelayHasPassedSinceTheLastKey) {
    EXPECT_FALSE(tarvo::saverDue(at(59), at(0), seconds(60)));
    EXPECT_TRUE(tarvo::saverDue(at(60), at(0), seconds(60)));
    EXPECT_FALSE(tarvo::saverDue(at(6000), at(0), std::nullopt));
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
