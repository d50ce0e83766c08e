// The passwords of the main menu program, against stored forms worked out by hand: "abc" is
// stored as the codes 194, 195, 196, 129, 129 (97 + 97, 97 + 98, 97 + 99, 97 + 32, 97 + 32).
#include "tarvo/password_check.h"
#include <gtest/gtest.h>

namespace {

const std::string kAbc = "\xC2\xC3\xC4\x81\x81";

TEST(PasswordCheck, AStoredPasswordIsMatchedByTheTypedTextPaddedToFive) {
    struct Case {
        std::string typed;
        std::string stored;
        bool matches;
    };
    const Case cases[] = {
        {"abc", kAbc, true},
        {"abc  ", kAbc, true},   // the padding typed by hand
        {"abc  z", kAbc, true},  // a sixth character does not count
        {"abcx", kAbc, false},   // a fourth does
        {"ABC", kAbc, false},    // case counts
        {"ab", kAbc, false},
        {"", kAbc, false},
        {"abc", kAbc + "\x81\x81", false},  // a longer stored form matches nothing
        {"abc", "\xC2\xC3", false},         // nor does a cut one
        {"a", "\xC2\x81\x81\x81\x81", true},
    };
    for (const auto& c : cases) EXPECT_EQ(tarvo::passwordMatches(c.typed, c.stored), c.matches) << c.typed;
}

TEST(PasswordCheck, EmptyAndFiveBlanksSetNoPassword) {
    EXPECT_FALSE(tarvo::passwordIsSet(""));
    EXPECT_FALSE(tarvo::passwordIsSet("@@@@@"));
    EXPECT_TRUE(tarvo::passwordIsSet(kAbc));
    EXPECT_TRUE(tarvo::passwordIsSet("@@@@"));
}

}  // namespace
