// The stored password form: encoding, decoding and their round trip.
#include "menufiles/password.h"
#include <gtest/gtest.h>

#include <string>

namespace {

using menufiles::decodePassword;
using menufiles::encodePassword;

// The cast keeps the low eight bits, so 194 becomes byte 0xC2 even where char is signed. A code of
// 0 is appended like any other and does not end the string.
std::string codes(std::initializer_list<int> list) {
    std::string text;
    for (int code : list) text.push_back(static_cast<char>(code));
    return text;
}

// Each stored code is the character's code plus the code of the first character, so the first one
// is doubled: "abc" gives 97+97=194, 98+97=195, 99+97=196, and each blank of padding 32+97=129.
TEST(Password, EncodesTheFirstFiveCharactersPaddedWithBlanks) {
    struct Case {
        std::string plain, stored;
    } cases[] = {
        {"abc", codes({194, 195, 196, 129, 129})},   {"a", codes({194, 129, 129, 129, 129})},
        {"abcde", codes({194, 195, 196, 197, 198})}, {"abcdefgh", codes({194, 195, 196, 197, 198})},
        {"~~~~~", codes({252, 252, 252, 252, 252})}, {" ", codes({64, 64, 64, 64, 64})},
    };
    for (const auto& c : cases) EXPECT_EQ(encodePassword(c.plain), c.stored) << c.plain;
}

// Decoding halves the first code to get h and subtracts h from the others. Codes behind the fifth
// are ignored, and a short form is not padded.
TEST(Password, DecodesByRoundingHalvesToEvenAndDroppingCodesOutOfRange) {
    struct Case {
        const char* what;
        std::string stored, plain;
    } cases[] = {
        {"own form", codes({194, 195, 196, 129, 129}), "abc  "},
        // h = 32.5: 32.5, 64.5, 65.5, 66.5, 67.5 round to 32, 64, 66, 66, 68.
        {"halves to even", codes({65, 97, 98, 99, 100}), codes({32, 64, 66, 66, 68})},
        // h = 127: 64 - 127 is below 0 and left out; 0 and 128 are kept.
        {"out of range", codes({254, 64, 200, 127, 255}), codes({127, 73, 0, 128})},
        {"longer stored form", codes({194, 195, 196, 129, 129, 'X', 'Y'}), "abc  "},
        {"shorter stored form", codes({194, 195}), "ab"},
    };
    for (const auto& c : cases) EXPECT_EQ(decodePassword(c.stored), c.plain) << c.what;
}

TEST(Password, EveryPrintablePasswordRoundTripsAndStoresAsOneQuotedValue) {
    for (int first = 32; first <= 126; ++first) {
        for (int other = 32; other <= 126; ++other) {
            // Four characters leave one blank of padding, which decoding cannot tell from a typed
            // one, hence the added blank below.
            const std::string plain = codes({first, other, 126, 32});
            const std::string stored = encodePassword(plain);
            ASSERT_EQ(decodePassword(stored), plain + " ") << first << "," << other;
            for (char c : stored) {
                // Without the unsigned cast a signed char would turn 194 into -62. The limits are
                // 32+32 and 126+126, which keeps bytes 26 and 34 out of the stored form.
                const int code = static_cast<unsigned char>(c);
                ASSERT_TRUE(code >= 64 && code <= 252) << first << "," << other;
            }
        }
    }
}

}  // namespace
