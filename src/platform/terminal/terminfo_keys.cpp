#include "platform/terminal/terminfo_keys.h"

#include <curses.h>
#include <fcntl.h>
#include <term.h>
#include <unistd.h>

#include "platform/terminal/terminfo_entry.h"
#include "platform/unique_fd.h"

namespace platform {

std::string terminfoString(const std::string& name) {
    const char* value = tigetstr(name.c_str());
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
    return value;
}

std::string withoutPadding(std::string_view bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes.compare(i, 2, "$<") == 0) {
            std::size_t end = bytes.find('>', i + 2);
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
