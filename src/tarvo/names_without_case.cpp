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

// The matchers of a name's forms, in the order of `spellings`.
std::vector<menufiles::CaseMatcher> matchersOf(const std::vector<std::string>& forms) {
    std::vector<menufiles::CaseMatcher> matchers;
    for (const std::string& form : forms) matchers.emplace_back(form, menufiles::SeveralMatches::kRefuse);
    return matchers;
}

// The one entry that is one of the forms but for letter case (the first form that has one),
// or the ambiguity of two, once the whole listing has been offered; nothing when none is.
std::optional<NameMatch> matchOf(const std::vector<menufiles::CaseMatcher>& matchers) {
    for (const menufiles::CaseMatcher& matcher : matchers) {
        const menufiles::CaseMatch& match = matcher.match();
        if (match.kind == menufiles::CaseMatch::Kind::kSeveral)
            return NameMatch{NameMatch::Kind::kAmbiguous, {}, "holds more than one name of that kind"};
        if (match.kind == menufiles::CaseMatch::Kind::kFound) return NameMatch{NameMatch::Kind::kFound, match.name, {}};
    }
    return std::nullopt;
}

// `name` (which has no entry of exactly its spelling) and then `fallback` looked for in one
// reading of the directory, each entry compared as it is read: of a large directory only
// what matches is kept.
NameMatch findByListing(platform::FileSystem& files, const std::string& directory, std::string_view name,
                        std::string_view fallback) {
    std::vector<menufiles::CaseMatcher> named = matchersOf(spellings(name));
    const std::vector<std::string> fallbackForms = fallback.empty() ? std::vector<std::string>() : spellings(fallback);
    std::vector<menufiles::CaseMatcher> fallbacks = matchersOf(fallbackForms);
    const int listed = files.forEachEntry(directory, [&](std::string_view entry) {
        for (menufiles::CaseMatcher& matcher : named) matcher.offer(entry);
        for (menufiles::CaseMatcher& matcher : fallbacks) matcher.offer(entry);
    });
    if (listed != 0) return {NameMatch::Kind::kUnknown, {}, std::string("cannot be listed: ") + std::strerror(errno)};
    std::optional<NameMatch> match = matchOf(named);
    if (match || fallback.empty()) return match.value_or(NameMatch{});
    match = findExactly(files, directory, fallbackForms);
    if (!match) match = matchOf(fallbacks);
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
