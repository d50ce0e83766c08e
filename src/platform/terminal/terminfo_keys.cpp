#include "platform/terminal/terminfo_keys.h"

#include <curses.h>
#include <fcntl.h>
#include <term.h>
#include <unistd.h>

#include "platform/terminal/terminfo_entry.h"
#include "platform/unique_fd.h"

namespace platform {

namespace {

// The capabilities are read from the entry itself, by their place in it, rather than through
// tigetstr and its kin: their first look-up builds a table of every capability's name
// (8 KiB) that the library keeps for as long as the program runs, where a scan of the names
// for the few dozen looked up here costs no more time.

// The kinds of capability, in the order of the entry's extended names.
enum Kind { kFlag, kNumber, kString };

// Where `name` is in the entry's array of `kind`: among the standard names `names` (`count`
// of them), else among the extended capabilities the entry brings, which follow the standard
// ones in the array, their names after those of the kinds before; -1 where it has none.
int placeOf(const TERMTYPE& entry, Kind kind, const char* const* names, int count, const std::string& name) {
    for (int i = 0; i < count; ++i)
        if (names[i][0] == name[0] && name == names[i]) return i;
#if NCURSES_XNAMES
    const int extended[] = {entry.ext_Booleans, entry.ext_Numbers, entry.ext_Strings};
    const int all[] = {entry.num_Booleans, entry.num_Numbers, entry.num_Strings};
    const int before = kind == kFlag ? 0 : kind == kNumber ? extended[kFlag] : extended[kFlag] + extended[kNumber];
    for (int i = 0; i < extended[kind]; ++i)
        if (name == entry.ext_Names[before + i]) return all[kind] - extended[kind] + i;
#endif
    return -1;
}

const TERMTYPE* currentEntry() { return reinterpret_cast<const TERMTYPE*>(cur_term); }

}  // namespace

std::string terminfoString(const std::string& name) {
    const TERMTYPE* entry = currentEntry();
    int place = entry == nullptr ? -1 : placeOf(*entry, kString, strnames, STRCOUNT, name);
    const char* value = place < 0 ? nullptr : entry->Strings[place];
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
    return value;
}

int terminfoNumber(const std::string& name) {
    const TERMTYPE* entry = currentEntry();
    int place = entry == nullptr ? -1 : placeOf(*entry, kNumber, numnames, NUMCOUNT, name);
    return place < 0 ? -1 : entry->Numbers[place] < 0 ? -1 : entry->Numbers[place];
}

bool terminfoFlag(const std::string& name) {
    const TERMTYPE* entry = currentEntry();
    int place = entry == nullptr ? -1 : placeOf(*entry, kFlag, boolnames, BOOLCOUNT, name);
    return place >= 0 && entry->Booleans[place] > 0;
}

std::string withoutPadding(std::string_view bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes.compare(i, 2, "$<") == 0) {
            std::size_t end = bytes.find('>', i + 2);
            // `$<5>` counts as a delay and is dropped; `$<>`, `$<a>` and an unclosed `$<` are
            // copied as text.
            bool delay = end != std::string_view::npos && end > i + 2 &&
                         bytes.substr(i + 2, end - i - 2).find_first_not_of("0123456789.*/") == std::string_view::npos;
            if (delay) {
                i = end;
                continue;
            }
        }
        out += bytes[i];
    }
    return out;
}

std::string terminfoOutput(const std::string& name) { return withoutPadding(terminfoString(name)); }

KeyTable currentTerminalKeyTable() { return buildKeyTable(terminfoString); }

KeyTable keyTableForTerminalType(const std::string& term) {
    TERMINAL* before = cur_term;
    const UniqueFd devNull(open("/dev/null", O_WRONLY | O_CLOEXEC));
    int status = 0;
    KeyTable table;
    if (setupterm(term.c_str(), devNull.get(), &status) == OK) {
        const TerminfoEntry entry = currentTerminfoEntry();
        table = currentTerminalKeyTable();
    }
    set_curterm(before);
    return table;
}

}  // namespace platform
