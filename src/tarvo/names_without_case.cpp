#include "tarvo/names_without_case.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include "menufiles/file_names.h"
#include "menufiles/letter_case.h"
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

// Where looking up every letter-case spelling of a name is chosen over reading the
// directory: in a directory of at least kLargeDirectory bytes, where its size is at least
// kDirectoryBytesPerLookup for each lookup. In a large directory one lookup costs about
// what reading 256 bytes of it does where the spelling was never looked up before, and a
// tenth of that where it was (the kernel keeps the names it found missing), so a short name
// in /usr/bin (TRUE.EXE and TRUE, 144 spellings, 56 KiB) is found by lookups, and a long one
// by reading the directory; a directory of a few blocks is read at once.
constexpr std::uintmax_t kLargeDirectory = 16 * 1024;
constexpr std::uintmax_t kDirectoryBytesPerLookup = 256;

// A name's forms, and its fallback's (none where there is no fallback).
struct FormsToFind {
    std::vector<std::string> name, fallback;
};

// How many spellings `form` has that differ from it only in ASCII letter case, its own one
// included; past any count worth looking up, the largest there is.
std::uintmax_t spellingsOf(const std::string& form) {
    const auto letters =
        std::ranges::count_if(form, [](char c) { return menufiles::foldToUpper(c) != menufiles::foldToLower(c); });
    return letters < 32 ? std::uintmax_t{1} << letters : UINTMAX_MAX;
}

// Whether the forms' spellings take fewer lookups than the directory's size is worth, in a
// directory that could be opened (`opened`): one that cannot is read all the same, and
// refuses as it does. A form that no entry's name can be (a slash or a zero byte in it) is
// left to the reading.
bool fewerLookupsThanReading(platform::FileSystem& files, const platform::OpenedFile& opened,
                             const FormsToFind& forms) {
    for (const auto* group : {&forms.name, &forms.fallback}) {
        for (const std::string& form : *group) {
            if (form.find_first_of(std::string_view("/\0", 2)) != std::string::npos) return false;
        }
    }
    struct stat status {};
    if (!opened || files.fstat(opened.get(), status) != 0 ||
        static_cast<std::uintmax_t>(std::max<off_t>(status.st_size, 0)) < kLargeDirectory)
        return false;
    std::uintmax_t lookups = 0;
    for (const auto* group : {&forms.name, &forms.fallback}) {
        for (const std::string& form : *group) lookups = std::min(UINTMAX_MAX / 2, lookups + spellingsOf(form));
    }
    return lookups <= static_cast<std::uintmax_t>(status.st_size) / kDirectoryBytesPerLookup;
}

// The one entry that is `form` but for letter case, found by looking up each of its
// spellings in the open `directory`, or the ambiguity of two, or why a lookup failed;
// nothing when none is there.
std::optional<NameMatch> lookUpSpellings(platform::FileSystem& files, int directory, const std::string& form) {
    std::vector<std::size_t> letters;
    for (std::size_t at = 0; at < form.size(); ++at) {
        if (menufiles::foldToUpper(form[at]) != menufiles::foldToLower(form[at])) letters.push_back(at);
    }
    std::string spelling = form;
    std::optional<std::string> found;
    struct stat status;
    for (std::uintmax_t cases = 0; cases < spellingsOf(form); ++cases) {
        for (std::size_t i = 0; i < letters.size(); ++i) {
            const char letter = form[letters[i]];
            spelling[letters[i]] =
                (cases >> i & 1) != 0 ? menufiles::foldToLower(letter) : menufiles::foldToUpper(letter);
        }
        if (files.lstatAt(directory, spelling, status) == 0) {
            if (found) return NameMatch{NameMatch::Kind::kAmbiguous, {}, "holds more than one name of that kind"};
            found = spelling;
        } else if (errno != ENOENT) {
            return NameMatch{NameMatch::Kind::kUnknown, {}, std::string("cannot be read: ") + std::strerror(errno)};
        }
    }
    if (!found) return std::nullopt;
    return NameMatch{NameMatch::Kind::kFound, *found, {}};
}

// The matchers of a name's forms, in the order of `spellings`.
std::vector<menufiles::CaseMatcher> matchersOf(const std::vector<std::string>& forms) {
    std::vector<menufiles::CaseMatcher> matchers;
    for (const std::string& form : forms) matchers.emplace_back(form, menufiles::SeveralMatches::kRefuse);
    return matchers;
}

// What a matcher found once the whole listing has been offered: the entry, the ambiguity of
// two, or nothing.
std::optional<NameMatch> matchOf(const menufiles::CaseMatcher& matcher) {
    const menufiles::CaseMatch& match = matcher.match();
    if (match.kind == menufiles::CaseMatch::Kind::kSeveral)
        return NameMatch{NameMatch::Kind::kAmbiguous, {}, "holds more than one name of that kind"};
    if (match.kind == menufiles::CaseMatch::Kind::kFound) return NameMatch{NameMatch::Kind::kFound, match.name, {}};
    return std::nullopt;
}

// Finds the entry of one form by letter case: of the fallback's forms or the name's, and
// which of them.
using ByCase = std::function<std::optional<NameMatch>(bool ofFallback, std::size_t form)>;

// The name's entry by letter case (the first of its forms that has one, or the first
// ambiguity or failure met), else the fallback's: its exact name first, then by case.
NameMatch nameThenFallback(platform::FileSystem& files, const std::string& directory, const FormsToFind& forms,
                           const ByCase& byCase) {
    const auto inForms = [&](bool ofFallback) -> std::optional<NameMatch> {
        const std::size_t count = (ofFallback ? forms.fallback : forms.name).size();
        for (std::size_t form = 0; form < count; ++form) {
            if (std::optional<NameMatch> match = byCase(ofFallback, form)) return match;
        }
        return std::nullopt;
    };
    std::optional<NameMatch> match = inForms(false);
    if (match || forms.fallback.empty()) return match.value_or(NameMatch{});
    match = findExactly(files, directory, forms.fallback);
    if (!match) match = inForms(true);
    if (!match) return {};
    match->fallback = match->kind == NameMatch::Kind::kFound;
    return *match;
}

// `name` (which has no entry of exactly its spelling) and then `fallback` looked for by case:
// by looking up their few spellings in a large directory, else in one reading of it, each
// entry compared as it is read, so that of a large directory only what matches is kept.
NameMatch findByCase(platform::FileSystem& files, const std::string& directory, std::string_view name,
                     std::string_view fallback) {
    const FormsToFind forms{spellings(name), fallback.empty() ? std::vector<std::string>() : spellings(fallback)};
    const platform::OpenedFile opened(files, files.open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    if (fewerLookupsThanReading(files, opened, forms)) {
        return nameThenFallback(files, directory, forms, [&](bool ofFallback, std::size_t form) {
            return lookUpSpellings(files, opened.get(), (ofFallback ? forms.fallback : forms.name)[form]);
        });
    }
    std::vector<menufiles::CaseMatcher> named = matchersOf(forms.name);
    std::vector<menufiles::CaseMatcher> fallbacks = matchersOf(forms.fallback);
    const int listed = files.forEachEntry(directory, [&](std::string_view entry) {
        for (menufiles::CaseMatcher& matcher : named) matcher.offer(entry);
        for (menufiles::CaseMatcher& matcher : fallbacks) matcher.offer(entry);
    });
    if (listed != 0) return {NameMatch::Kind::kUnknown, {}, std::string("cannot be listed: ") + std::strerror(errno)};
    return nameThenFallback(files, directory, forms, [&](bool ofFallback, std::size_t form) {
        return matchOf((ofFallback ? fallbacks : named)[form]);
    });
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
    const auto byCase = [&] { return findByCase(files, directory, name, fallback); };
    if (lookups == nullptr) return byCase();
    std::string key(name);
    key.append(1, '\0').append(fallback);
    return lookups->find(files, directory, key, byCase);
}

}  // namespace tarvo
