// A terminfo entry owned: freed (del_curterm) when its owner goes.
#pragma once

#include <memory>

struct term;  // ncurses' TERMINAL, kept out of this header with the rest of term.h

namespace platform {

struct TerminfoEntryFree {
    void operator()(::term* entry) const;
};

using TerminfoEntry = std::unique_ptr<::term, TerminfoEntryFree>;

// The entry that setupterm has just made current, now owned by the caller.
TerminfoEntry currentTerminfoEntry();

}  // namespace platform
