// Terminfo strings as they are sent: padding delays removed, everything else kept.
#include <gtest/gtest.h>

#include "platform/terminal/terminfo_keys.h"

namespace {

TEST(TerminfoOutput, PaddingIsRemovedAndTheRestKept) {
    struct Case {
        std::string capability;
        std::string sent;
    };
    const Case cases[] = {
        {"\x1b[H\x1b[J$<50>", "\x1b[H\x1b[J"},
        {"\x1b[?5h$<200/>\x1b[?5l", "\x1b[?5h\x1b[?5l"},
        {"\x1b[1m$<2.5*>x", "\x1b[1mx"},
        {"cost $<>", "cost $<>"},    // no delay in it
        {"a $<b> c", "a $<b> c"},    // not a number
        {"price $<5", "price $<5"},  // never closed
        {"\x1b(0", "\x1b(0"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::withoutPadding(c.capability), c.sent) << c.capability;
}

}  // namespace
