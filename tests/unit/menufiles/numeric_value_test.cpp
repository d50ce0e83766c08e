// The number a typed text stands for in the range checks.
#include "menufiles/numeric_value.h"
#include <gtest/gtest.h>

namespace {

struct Case {
    const char* text;
    double value;
};

// Blanks are skipped even inside the number, so "1 2" is 12 and "- 5" is -5. Reading stops at the
// first character that cannot continue the number, and a text without digits gives 0.
TEST(NumericValue, ReadsTheNumberTheTextBeginsWith) {
    const Case cases[] = {
        {"", 0},   {"x", 0},    {"7x", 7},  {".5", 0.5}, {"12", 12},     {"05", 5},       {"5.", 5},
        {" 5", 5}, {"1 2", 12}, {"-3", -3}, {"+4", 4},   {"- 5", -5},    {"1.25x", 1.25}, {"-", 0},
        {".", 0},  {"x5", 0},   {"99", 99}, {"2-", 2},   {"3.4.5", 3.4},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(menufiles::numericValue(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
