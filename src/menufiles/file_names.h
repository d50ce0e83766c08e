// Names without case, as under DOS: a data file is used under whatever case it has on disk.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace menufiles {

// What a lookup of a name among others does where several differ from it only in case:
// takes the first of them in byte order, the same one on every run, or refuses them all.
enum class SeveralMatches { kTakeFirst, kRefuse };

// The entry that equals a name but for letter case, as `several` picks it.
struct CaseMatch {
    enum class Kind { kNone, kFound, kSeveral };
    Kind kind = Kind::kNone;
    std::string name;  // when found
};

// The entry among those offered one at a time that equals `name` but for letter case, as
// `several` picks it: offered as a directory is read, so that of a listing only the match is
// kept. `match()` is the finding once every entry has been offered.
class CaseMatcher {
public:
    CaseMatcher(std::string_view name, SeveralMatches several) : name_(name), several_(several) {}
    void offer(std::string_view entry);
    const CaseMatch& match() const { return match_; }

private:
    std::string name_;
    SeveralMatches several_;
    CaseMatch match_;
};

// The name under which a data file is kept: an entry of the current directory whose name
// equals `name` or differs from it only in letter case ("MAIN" for "main"); else `name`.
// `unknown` says why the directory could not tell (it cannot be listed, or the name cannot
// be looked up): a file may then be there under another case, so "missing" is not known.
struct FileNameFound {
    std::string name;
    std::string unknown;
};
FileNameFound findFileName(platform::FileSystem& files, std::string_view name);

// The name as findFileName finds it, for a file that is about to be written or reported.
std::string resolveFileName(platform::FileSystem& files, std::string_view name);

}  // namespace menufiles
