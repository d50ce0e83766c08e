/*
 * Looks up the real user id in the password database for a name and a home directory, and names a
 * descriptor's terminal, each with a fallback when the lookup fails.
 */
#include "platform/account.h"

#include <pwd.h>
#include <unistd.h>

namespace platform {

std::string userName() {
    const uid_t uid = ::getuid();
    if (const passwd* entry = ::getpwuid(uid); entry && entry->pw_name) return entry->pw_name;
    return "uid " + std::to_string(uid);
}

std::string homeDirectory() {
    const passwd* entry = ::getpwuid(::getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

std::string terminalName(int fd) {
    char name[256];
    return ::ttyname_r(fd, name, sizeof name) == 0 ? std::string(name) : std::string("none");
}

}  // namespace platform
