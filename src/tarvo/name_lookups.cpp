#include "tarvo/name_lookups.h"

namespace tarvo {

namespace {

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

bool unchanged(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size && a.st_nlink == b.st_nlink &&
           sameTime(a.st_mtim, b.st_mtim) && sameTime(a.st_ctim, b.st_ctim);
}

NameLookups::Clock::time_point timeOf(const timespec& at) {
    return NameLookups::Clock::time_point(std::chrono::duration_cast<NameLookups::Clock::duration>(
        std::chrono::seconds(at.tv_sec) + std::chrono::nanoseconds(at.tv_nsec)));
}

// Whether both of the directory's times lie far enough before `now` that no change after
// it can leave them as they are.
bool settled(const struct stat& status, NameLookups::Clock::time_point now) {
    const NameLookups::Clock::time_point limit = now - NameLookups::kSettled;
    return timeOf(status.st_mtim) < limit && timeOf(status.st_ctim) < limit;
}

}  // namespace

NameMatch NameLookups::find(platform::FileSystem& files, const std::string& directory, const std::string& key,
                            const std::function<NameMatch()>& lookUp, Clock::time_point now) {
    struct stat before {};
    if (files.stat(directory, before) != 0) {
        kept_.erase(directory);
        return lookUp();
    }
    auto kept = kept_.find(directory);
    if (kept != kept_.end() && !unchanged(kept->second.status, before)) {
        kept_.erase(kept);
        kept = kept_.end();
    }
    if (kept != kept_.end()) {
        if (auto match = kept->second.matches.find(key); match != kept->second.matches.end()) return match->second;
    }
    const NameMatch match = lookUp();
    // Kept only when the directory did not change while it was read, and the reading could
    // be told from a later one; never what could not be read.
    struct stat after {};
    if (match.kind == NameMatch::Kind::kUnknown || files.stat(directory, after) != 0 || !unchanged(before, after) ||
        !settled(before, now))
        return match;
    Kept& entry = kept_[directory];
    entry.status = before;
    entry.matches[key] = match;
    return match;
}

}  // namespace tarvo
