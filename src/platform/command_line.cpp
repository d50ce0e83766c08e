/*
 * Decides from the arguments whether the program is to run or only to print something and end with
 * a status. handleCommandLine strips the program name and passes the rest to answerCommandLine,
 * which builds the whole answer without writing anything; the handler then prints its text. A
 * directory given as an option is only carried in the answer, and enterMenuDirectory is the
 * separate step that changes to one.
 */
#include "platform/command_line.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/version.h"

namespace platform {

namespace {

// Exit status of a command line that cannot be used, as the shells' own built-ins give.
constexpr int kUsageStatus = 2;
constexpr std::string_view kDirectoryOption = "--directory";

std::string_view shownName(const ProgramInfo& info) { return info.startedAs.empty() ? info.name : info.startedAs; }

// With the operand FILE and the directory option, the brackets hold "FILE | --directory DIR |
// --help | --version"; each absent part takes its separator with it.
std::string usageLine(const ProgramInfo& info) {
    const std::string operand = info.operand.empty() ? "" : std::string(info.operand) + " | ";
    const std::string directory = info.directoryOption ? std::string(kDirectoryOption) + " DIR | " : "";
    return "Usage: " + std::string(shownName(info)) + " [" + operand + directory + "--help | --version]\n";
}

std::string version(const ProgramInfo& info) {
    return std::string(shownName(info)) + " " + std::string(kVersion) +
           " (its screens show the menu system's Version " + std::string(kScreensVersion) + ")\n";
}

std::string help(const ProgramInfo& info) {
    // The manual page goes by the program's own name, while the usage line shows the name it was
    // started under.
    const std::string name(info.name);
    const std::string directory =
        info.directoryOption ? "  --directory DIR  use the menus in DIR, not those of the current directory\n" : "";
    return usageLine(info) + std::string(info.summary) + "\n\n" + directory +
           "  --help           show this help and exit\n"
           "  --version        show the version and exit\n\n"
           "Otherwise it starts full screen in the terminal. See " +
           name + "(1).\n";
}

// Writes `text` to `stream` and flushes it; false when it could not be written whole.
bool printAll(std::FILE* stream, const std::string& text) {
    // fwrite may only fill the stream's buffer, so an error such as a full disk can first show at
    // the flush.
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size() && std::fflush(stream) == 0;
}

CommandLineAnswer printed(std::string out) { return {false, 0, std::move(out), {}, {}}; }

// The directory of `--directory DIR` or `--directory=DIR`, the only arguments; empty when
// they are something else or the directory is empty.
std::string namedDirectory(std::span<const char* const> arguments) {
    // Needs at least one argument; answerCommandLine has already returned when there are none.
    const std::string_view first = arguments[0];
    // The length is tested before the character behind the option is read. "--directory=/menus"
    // gives "/menus", while "--directory=" gives an empty name, which the caller treats as a usage
    // error.
    if (arguments.size() == 1 && first.starts_with(kDirectoryOption) && first.size() > kDirectoryOption.size() &&
        first[kDirectoryOption.size()] == '=')
        return std::string(first.substr(kDirectoryOption.size() + 1));
    if (arguments.size() == 2 && first == kDirectoryOption) return arguments[1];
    return {};
}

}  // namespace

std::string_view startedName(const char* argv0, std::string_view fallback) {
    const std::string_view path = argv0 ? argv0 : "";
    // Without a slash find_last_of returns npos, and adding 1 wraps it to 0, so the whole text is
    // kept. "/usr/bin/menu" gives "menu"; a path ending in a slash gives an empty name and so the
    // fallback.
    const std::string_view name = path.substr(path.find_last_of('/') + 1);
    return name.empty() ? fallback : name;
}

// The order of the tests matters: "-c" is refused first, whatever follows it, but only if the
// program has a refusal text. Anything that no test accepts ends in the usage line and status 2.
CommandLineAnswer answerCommandLine(std::span<const char* const> arguments, const ProgramInfo& info) {
    if (arguments.empty()) return {true, 0, {}, {}, {}};
    const std::string_view first = arguments[0];
    // What sshd runs for `ssh host COMMAND`, scp and sftp, and su for `su -c`.
    if (!info.commandRefusal.empty() && first == "-c")
        return {false,
                kCommandRefusedStatus,
                {},
                std::string(shownName(info)) + ": " + std::string(info.commandRefusal) + "\n",
                {}};
    if (arguments.size() == 1) {
        if (first == "--help") return printed(help(info));
        if (first == "--version") return printed(version(info));
        // An operand is accepted by its form alone, not empty and not starting with "-". The
        // answer does not carry it, so the caller has to take it from the arguments itself.
        if (!info.operand.empty() && !first.empty() && first[0] != '-') return {true, 0, {}, {}, {}};
    }
    if (info.directoryOption)
        if (std::string directory = namedDirectory(arguments); !directory.empty())
            return {true, 0, {}, {}, std::move(directory)};
    return {false, kUsageStatus, {}, usageLine(info), {}};
}

CommandLineAnswer handleCommandLine(int argc, const char* const* argv, const ProgramInfo& info) {
    // argc can be 0 or 1, and then there is nothing behind the program name to span.
    const auto arguments =
        argc > 1 ? std::span(argv + 1, static_cast<size_t>(argc - 1)) : std::span<const char* const>();
    ProgramInfo started = info;
    started.startedAs = startedName(argc > 0 ? argv[0] : nullptr, info.name);
    CommandLineAnswer answer = answerCommandLine(arguments, started);
    if (answer.run) return answer;
    if (!answer.out.empty() && !printAll(stdout, answer.out)) {
        // Saved at once, because the calls that follow may change errno.
        const int error = errno;
        std::fprintf(stderr, "%.*s: cannot write: %s\n", static_cast<int>(started.startedAs.size()),
                     started.startedAs.data(), std::strerror(error));
        // Replaces the 0 of a help or version answer, so that a calling script notices the lost
        // output.
        answer.status = 1;
        return answer;
    }
    if (!answer.err.empty()) printAll(stderr, answer.err);
    return answer;
}

// Changes the current directory of the whole process, so relative file names used afterwards are
// looked up in the new one. On failure the directory stays as it was and the reason goes to
// stderr.
bool enterMenuDirectory(const std::string& directory, std::string_view name) {
    if (::chdir(directory.c_str()) == 0) return true;
    const int error = errno;
    // A string_view need not end in a null character, so its length is passed as the precision.
    std::fprintf(stderr, "%.*s: cannot use the menu directory %s: %s\n", static_cast<int>(name.size()), name.data(),
                 directory.c_str(), std::strerror(error));
    return false;
}

}  // namespace platform
