// Terminfo capabilities as they are read and sent: the library's own values, padding
// delays removed, everything else kept.
#include <gtest/gtest.h>

#include <curses.h>
#include <fcntl.h>
#include <term.h>
#include <unistd.h>

#include <string>
#include <vector>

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

// The names of one kind of capability the current entry can answer for: the standard ones,
// the extended ones it brings, and one that no entry has.
std::vector<std::string> namesOf(const char* const* names, int count, int extendedFrom, int extendedCount) {
    std::vector<std::string> all(names, names + count);
    const TERMTYPE* entry = reinterpret_cast<const TERMTYPE*>(cur_term);
    for (int i = 0; i < extendedCount; ++i) all.emplace_back(entry->ext_Names[extendedFrom + i]);
    all.emplace_back("no-such-capability");
    return all;
}

TEST(TerminfoCapabilities, EveryValueIsTheLibrarysOwn) {
    const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
    for (const char* term : {"xterm-256color", "rxvt", "linux", "screen", "vt100", "dumb"}) {
        int status = 0;
        TERMINAL* before = cur_term;
        if (setupterm(term, devNull, &status) != OK) continue;
        const TERMTYPE* entry = reinterpret_cast<const TERMTYPE*>(cur_term);
        const int flags = entry->ext_Booleans, numbers = entry->ext_Numbers, strings = entry->ext_Strings;
        for (const std::string& name : namesOf(strnames, STRCOUNT, flags + numbers, strings)) {
            const char* value = tigetstr(name.c_str());
            bool has = value != nullptr && value != reinterpret_cast<const char*>(-1);
            EXPECT_EQ(platform::terminfoString(name), has ? value : "") << term << " " << name;
        }
        for (const std::string& name : namesOf(numnames, NUMCOUNT, flags, numbers)) {
            int value = tigetnum(name.c_str());
            EXPECT_EQ(platform::terminfoNumber(name), value < 0 ? -1 : std::min(value, 32767)) << term << " " << name;
        }
        for (const std::string& name : namesOf(boolnames, BOOLCOUNT, 0, flags))
            EXPECT_EQ(platform::terminfoFlag(name), tigetflag(name.c_str()) > 0) << term << " " << name;
        del_curterm(set_curterm(before));
    }
    close(devNull);
}

}  // namespace
