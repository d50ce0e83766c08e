#include "platform/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/version.h"

namespace platform {

namespace {

// Exit status of a command line that cannot be used, as the shells' own built-ins give.
constexpr int kUsageStatus = 2;

std::string_view shownName(const ProgramInfo& info) { return info.startedAs.empty() ? info.name : info.startedAs; }

std::string usageLine(const ProgramInfo& info) {
    const std::string operand = info.operand.empty() ? "" : std::string(info.operand) + " | ";
    return "Usage: " + std::string(shownName(info)) + " [" + operand + "--help | --version]\n";
}

std::string version(const ProgramInfo& info) {
    return std::string(shownName(info)) + " " + std::string(kVersion) +
           " (its screens show the menu system's Version " + std::string(kScreensVersion) + ")\n";
}

std::string help(const ProgramInfo& info) {
    const std::string name(info.name);
    return usageLine(info) + std::string(info.summary) +
           "\n\n"
           "  --help     show this help and exit\n"
           "  --version  show the version and exit\n\n"
           "With no argument it starts full screen in the terminal. See " +
           name + "(1).\n";
}

// Writes `text` to `stream` and flushes it; false when it could not be written whole.
bool printAll(std::FILE* stream, const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size() && std::fflush(stream) == 0;
}

CommandLineAnswer printed(std::string out) { return {false, 0, std::move(out), {}}; }

}  // namespace

std::string_view startedName(const char* argv0, std::string_view fallback) {
    const std::string_view path = argv0 ? argv0 : "";
    const std::string_view name = path.substr(path.find_last_of('/') + 1);
    return name.empty() ? fallback : name;
}

CommandLineAnswer answerCommandLine(std::span<const char* const> arguments, const ProgramInfo& info) {
    if (arguments.empty()) return {true, 0, {}, {}};
    if (arguments.size() == 1) {
        const std::string_view argument = arguments[0];
        if (argument == "--help") return printed(help(info));
        if (argument == "--version") return printed(version(info));
        if (!info.operand.empty() && !argument.empty() && argument[0] != '-') return {true, 0, {}, {}};
    }
    return {false, kUsageStatus, {}, usageLine(info)};
}

int handleCommandLine(int argc, const char* const* argv, const ProgramInfo& info) {
    const auto arguments =
        argc > 1 ? std::span(argv + 1, static_cast<size_t>(argc - 1)) : std::span<const char* const>();
    ProgramInfo started = info;
    started.startedAs = startedName(argc > 0 ? argv[0] : nullptr, info.name);
    const CommandLineAnswer answer = answerCommandLine(arguments, started);
    if (answer.run) return -1;
    if (!answer.out.empty() && !printAll(stdout, answer.out)) {
        const int error = errno;
        std::fprintf(stderr, "%.*s: cannot write: %s\n", static_cast<int>(started.startedAs.size()),
                     started.startedAs.data(), std::strerror(error));
        return 1;
    }
    if (!answer.err.empty()) printAll(stderr, answer.err);
    return answer.status;
}

}  // namespace platform
