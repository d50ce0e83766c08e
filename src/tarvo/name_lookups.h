// What a lookup of a name without case found in a directory, and those found by reading a
// directory kept while the directory stays as it was: a large directory (/usr/bin, say)
// costs far more to read than to look at.
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>

#include "platform/file_system.h"

namespace tarvo {

// A name looked up in a directory without case: an entry of exactly that name first (a
// dangling link included), else the one entry that differs from it only in ASCII letter
// case. The name is CP437, as the maintenance program stores it; it is looked for in those
// bytes and as the locale spells it (UTF-8 under a UTF-8 locale), which is how a name typed
// there looks on screen and on disk. Missing only when a directory that could be read holds
// no such entry; where the directory cannot be listed (or the name cannot be looked up) and
// the exact name is absent, it is unknown, and `why` says so.
struct NameMatch {
    enum class Kind { kFound, kMissing, kAmbiguous, kUnknown };
    Kind kind = Kind::kMissing;
    std::string name;       // the entry's own name, when found
    std::string why;        // when not found or missing: "cannot be listed: Permission denied", say
    bool fallback = false;  // found under the fallback name
};

class NameLookups {
public:
    using Clock = std::chrono::system_clock;

    // How far a directory's times must lie before a reading of it for what it found to be
    // kept: more than the coarsest file-system clock (two seconds), so that any change made
    // after the reading gives the directory other times.
    static constexpr std::chrono::seconds kSettled{3};

    // What `lookUp` finds by reading `directory` for the names `key`: kept from an earlier
    // call while the directory its path leads to has the device, inode, size, link count,
    // change and modification times it had then (a name added, removed or renamed in it
    // sets them), and only where those times were settled at `now`, the wall clock that the
    // file system's times follow. Anything else, and `lookUp` is asked again.
    NameMatch find(platform::FileSystem& files, const std::string& directory, const std::string& key,
                   const std::function<NameMatch()>& lookUp, Clock::time_point now = Clock::now());

private:
    struct Kept {
        struct stat status {};
        std::map<std::string, NameMatch> matches;  // by key
    };
    std::map<std::string, Kept> kept_;  // by directory
};

}  // namespace tarvo
