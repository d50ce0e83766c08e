#include "platform/terminal/terminfo_keys.h"

#include <curses.h>
#include <fcntl.h>
#include <term.h>
#include <unistd.h>

namespace platform {

std::string terminfoString(const std::string& name) {
    const char* value = tigetstr(name.c_str());
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
    return value;
}

KeyTable currentTerminalKeyTable() { return buildKeyTable(terminfoString); }

KeyTable keyTableForTerminalType(const std::string& term) {
    TERMINAL* before = cur_term;
    int fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
    int status = 0;
    KeyTable table;
    if (setupterm(term.c_str(), fd, &status) == OK) {
        table = currentTerminalKeyTable();
        del_curterm(cur_term);
    }
    set_curterm(before);
    if (fd >= 0) close(fd);
    return table;
}

}  // namespace platform
