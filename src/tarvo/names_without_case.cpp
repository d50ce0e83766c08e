#include "tarvo/names_without_case.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "menufiles/file_names.h"
#include "platform/cp437.h"

namespace tarvo {

namespace {

// The spellings a stored name is looked for under: its own bytes, then the locale's form
// where that differs.
std::vector<std::string> spellings(std::string_view name) {
    std::vector<std::string> forms{std::string(name)};
    if (std::optional<std::string> local = platform::cp437ToLocale(name); local && *local != name)
        forms.push_back(*local);
    return forms;
}

// An entry of exactly one of `forms`, or why the lookup failed; nothing when none is there.
std::optional<NameMatch> findExactly(platform::FileSystem& files, const std::string& directory,
                                     const std::vector<std::string>& forms) {
    struct stat status;
    for (const std::string& form : forms) {
        if (files.lstat(inDirectory(directory, form), status) == 0) return NameMatch{NameMatch::Kind::kFound, form, {}};
        if (errno != ENOENT)
            return NameMatch{NameMatch::Kind::kUnknown, {}, std::string("cannot be read: ") + std::strerror(errno)};
    }
    return std::nullopt;
}

// The one entry of `entries` that is one of `forms` but for letter case (the first form that
// has one), or the ambiguity of two; nothing when none is.
std::optional<NameMatch> findListed(const std::vector<std::string>& entries, const std::vector<std::string>& forms) {
    for (const std::string& form : forms) {
        const menufiles::CaseMatch match =
            menufiles::matchIgnoringCase(entries, form, menufiles::SeveralMatches::kRefuse);
        if (match.kind == menufiles::CaseMatch::Kind::kSeveral)
            return NameMatch{NameMatch::Kind::kAmbiguous, {}, "holds more than one name of that kind"};
        if (match.kind == menufiles::CaseMatch::Kind::kFound) return NameMatch{NameMatch::Kind::kFound, match.name, {}};
    }
    return std::nullopt;
}

// `name` (which has no entry of exactly its spelling) and then `fallback` looked for in one
// listing of the directory.
NameMatch findByListing(platform::FileSystem& files, const std::string& directory, std::string_view name,
                        std::string_view fallback) {
    std::vector<std::string> entries;
    if (files.readDirectory(directory, entries) != 0)
        return {NameMatch::Kind::kUnknown, {}, std::string("cannot be listed: ") + std::strerror(errno)};
    std::optional<NameMatch> match = findListed(entries, spellings(name));
    if (match || fallback.empty()) return match.value_or(NameMatch{});
    const std::vector<std::string> fallbackForms = spellings(fallback);
    match = findExactly(files, directory, fallbackForms);
    if (!match) match = findListed(entries, fallbackForms);
    if (!match) return {};
    match->fallback = match->kind == NameMatch::Kind::kFound;
    return *match;
}

}  // namespace

std::string inDirectory(std::string_view directory, std::string_view name) {
    std::string path(directory);
    if (!path.empty() && !path.ends_with('/')) path += '/';
    return path.append(name);
}

NameMatch findWithoutCase(platform::FileSystem& files, const std::string& directory, std::string_view name,
                          std::string_view fallback, NameLookups* lookups) {
    if (std::optional<NameMatch> match = findExactly(files, directory, spellings(name))) return *match;
    const auto byListing = [&] { return findByListing(files, directory, name, fallback); };
    if (lookups == nullptr) return byListing();
    std::string key(name);
    key.append(1, '\0').append(fallback);
    return lookups->find(files, directory, key, byListing);
}

}  // namespace tarvo
