/*
 * Wraps ncurses' global cur_term as an owner, so take each entry only once.
 */
#include "platform/terminal/terminfo_entry.h"

#include <curses.h>
#include <term.h>

namespace platform {

void TerminfoEntryFree::operator()(::term* entry) const { del_curterm(entry); }

TerminfoEntry currentTerminfoEntry() { return TerminfoEntry(cur_term); }

}  // namespace platform
