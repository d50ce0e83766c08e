/*
 * Turns a sub-menu line into a program to start or a refusal with its message; nothing is started
 * here. planProgram splits the field into words, resolves the directory, matches the first word to
 * a file there and then chooses between a direct start and DOSBox. A step that fails ends the plan
 * through refused, so later steps can rely on a known directory and one matched file. The same
 * `lookups` serves the directory and the file search.
 */
#include "tarvo/program_plan.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ranges>

#include "menufiles/letter_case.h"
#include "tarvo/drive_mapping.h"
#include "tarvo/names_without_case.h"
#include "tarvo/program_locator.h"

namespace tarvo {

namespace {

constexpr std::string_view kDosBox = "dosbox";

// `extensions` lists three-letter extensions with one separator between them, hence the step of 4:
// in "EXE COM BAT" they start at 0, 4 and 8. An entry of another length would put the later ones
// out of step.
bool hasDosExtension(std::string_view name, std::string_view extensions) {
    if (name.size() < 4 || name[name.size() - 4] != '.') return false;
    const std::string_view extension = name.substr(name.size() - 3);
    for (size_t at = 0; at < extensions.size(); at += 4) {
        if (menufiles::sameIgnoringCase(extension, extensions.substr(at, 3))) return true;
    }
    return false;
}

enum class Kind { kNative, kDos, kUnknown };

// Whether a file is a DOS program: a .COM or .BAT file, or a regular file that starts with
// the "MZ" of a DOS executable. It is opened without waiting, so a FIFO in its place holds
// nothing up; one that may be run but not read is native. A header whose read fails is
// unknown (errno says why): the file is not run on a guess.
Kind programKind(platform::FileSystem& files, const std::string& path, std::string_view name) {
    // The name decides before the file is opened, so a .COM or .BAT file counts as DOS even when
    // it cannot be read.
    if (hasDosExtension(name, "COM BAT")) return Kind::kDos;
    platform::OpenedFile opened(files, files.open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0));
    if (!opened) return Kind::kNative;
    struct stat status {};
    if (files.fstat(opened.get(), status) != 0 || !S_ISREG(status.st_mode)) return Kind::kNative;
    char header[2] = {};
    ssize_t n = files.read(opened.get(), header, sizeof header);
    while (n < 0 && errno == EINTR) n = files.read(opened.get(), header, sizeof header);
    if (n < 0) return Kind::kUnknown;
    // A file shorter than two bytes, an empty one included, is native.
    return n == 2 && header[0] == 'M' && header[1] == 'Z' ? Kind::kDos : Kind::kNative;
}

// The empty `start` is what marks a refusal; a plan that can run has an empty message instead.
ProgramPlan refused(std::string name, std::string message) {
    return {std::nullopt, std::move(name), std::move(message)};
}

ProgramPlan throughDosBox(platform::FileSystem& files, const std::string& directory, const std::string& file,
                          const std::string& name, const LaunchEnvironment& environment) {
    const std::string dosBox = findOnSearchPath(files, kDosBox, environment.searchPath);
    if (dosBox.empty()) return refused(name, name + " is a DOS program, and DOSBox is not installed");
    if (!environment.display) return refused(name, name + " is a DOS program, and DOSBox needs a display");
    // The first argument is the program's own name, as is usual for argv. With -exit, DOSBox
    // closes when the DOS program ends.
    return {platform::ProgramToStart{dosBox, {std::string(kDosBox), file, "-exit"}, directory}, name, {}};
}

}  // namespace

std::vector<std::string> splitWords(std::string_view text) {
    std::vector<std::string> words;
    // Blanks in a row give empty pieces: "NANO  A.TXT" splits into "NANO", "" and "A.TXT", and the
    // middle one is dropped. Only the blank separates; a tab stays inside its word.
    for (const auto word : std::views::split(text, ' ')) {
        if (!word.empty()) words.emplace_back(word.begin(), word.end());
    }
    return words;
}

ProgramPlan planProgram(platform::FileSystem& files, const std::string& dataDirectory, std::string_view drivePath,
                        std::string_view fileName, const LaunchEnvironment& environment, NameLookups* lookups) {
    std::vector<std::string> words = splitWords(fileName);
    if (words.empty()) return refused({}, "This line names no program");
    // A copy, because words[0] is replaced below while messages keep the spelling of the line.
    const std::string name = words[0];
    if (name.find_first_of("\\/") != std::string::npos)
        return refused(name, name + ": a program's name cannot hold \\ or /");
    DirectoryFound place = resolveDirectory(files, dataDirectory, drivePath, lookups);
    if (place.directory.empty()) return refused(name, place.message);

    // A DOS name may stand for a native program of the name without its extension.
    const std::string_view withoutExtension =
        hasDosExtension(name, "EXE COM BAT") ? std::string_view(name).substr(0, name.size() - 4) : std::string_view();
    NameMatch match = findWithoutCase(files, place.directory, name, withoutExtension, lookups);
    const bool native = match.fallback;
    const std::string where(drivePath.empty() ? "the menu directory" : drivePath);
    if (match.kind == NameMatch::Kind::kUnknown) return refused(name, name + ": " + where + " " + match.why);
    if (match.kind == NameMatch::Kind::kAmbiguous) return refused(name, name + " matches more than one file there");
    if (match.kind == NameMatch::Kind::kMissing) return refused(name, name + " was not found in " + where);
    const std::string path = inDirectory(place.directory, match.name);
    // A file found by its base name is taken as native without a look at its header.
    const Kind kind = native ? Kind::kNative : programKind(files, path, match.name);
    if (kind == Kind::kUnknown) return refused(name, name + " cannot be read: " + std::strerror(errno));
    // DOS programs leave before the execute check: DOSBox reads the file, so it needs no execute
    // permission of its own.
    if (kind == Kind::kDos) return throughDosBox(files, place.directory, path, name, environment);
    if (files.access(path, X_OK) != 0) return refused(name, name + " cannot be run: " + std::strerror(errno));
    // The program sees its name as the directory spells it: "LS -l" that matched "ls" starts with
    // the words "ls" and "-l".
    words[0] = match.name;
    return {platform::ProgramToStart{path, std::move(words), place.directory}, name, {}};
}

}  // namespace tarvo
