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

std::string usageLine(const ProgramInfo& info) {
    return "Usage: " + std::string(info.name) + " [--directory DIR | --help | --version]\n";
}

std::string help(const ProgramInfo& info) {
    const std::string name(info.name);
    return usageLine(info) + std::string(info.summary) +
           "\n\n"
           "  --directory DIR  use the menus in DIR, not those of the current directory\n"
           "  --help           show this help and exit\n"
           "  --version        show the version and exit\n\n"
           "It starts full screen in the terminal. See " +
           name + "(1).\n";
}

// Writes `text` to `stream` and flushes it; false when it could not be written whole.
bool printAll(std::FILE* stream, const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size() && std::fflush(stream) == 0;
}

CommandLineAnswer printed(std::string out) { return {false, 0, std::move(out), {}, {}}; }

// The directory of `--directory DIR` or `--directory=DIR`, the only arguments; empty when
// they are something else or the directory is empty.
std::string namedDirectory(std::span<const char* const> arguments) {
    const std::string_view first = arguments[0];
    if (arguments.size() == 1 && first.starts_with(kDirectoryOption) && first.size() > kDirectoryOption.size() &&
        first[kDirectoryOption.size()] == '=')
        return std::string(first.substr(kDirectoryOption.size() + 1));
    if (arguments.size() == 2 && first == kDirectoryOption) return arguments[1];
    return {};
}

}  // namespace

CommandLineAnswer answerCommandLine(std::span<const char* const> arguments, const ProgramInfo& info) {
    if (arguments.empty()) return {true, 0, {}, {}, {}};
    const std::string_view first = arguments[0];
    // What sshd runs for `ssh host COMMAND`, scp and sftp, and su for `su -c`.
    if (!info.commandRefusal.empty() && first == "-c")
        return {false,
                kCommandRefusedStatus,
                {},
                std::string(info.name) + ": " + std::string(info.commandRefusal) + "\n",
                {}};
    if (arguments.size() == 1) {
        if (first == "--help") return printed(help(info));
        if (first == "--version") return printed(std::string(info.name) + " " + std::string(kVersion) + "\n");
    }
    if (std::string directory = namedDirectory(arguments); !directory.empty())
        return {true, 0, {}, {}, std::move(directory)};
    return {false, kUsageStatus, {}, usageLine(info), {}};
}

CommandLineAnswer handleCommandLine(int argc, const char* const* argv, const ProgramInfo& info) {
    const auto arguments =
        argc > 1 ? std::span(argv + 1, static_cast<size_t>(argc - 1)) : std::span<const char* const>();
    CommandLineAnswer answer = answerCommandLine(arguments, info);
    if (answer.run) return answer;
    if (!answer.out.empty() && !printAll(stdout, answer.out)) {
        const int error = errno;
        std::fprintf(stderr, "%.*s: cannot write: %s\n", static_cast<int>(info.name.size()), info.name.data(),
                     std::strerror(error));
        answer.status = 1;
        return answer;
    }
    if (!answer.err.empty()) printAll(stderr, answer.err);
    return answer;
}

bool enterMenuDirectory(const std::string& directory, std::string_view name) {
    if (::chdir(directory.c_str()) == 0) return true;
    const int error = errno;
    std::fprintf(stderr, "%.*s: cannot use the menu directory %s: %s\n", static_cast<int>(name.size()), name.data(),
                 directory.c_str(), std::strerror(error));
    return false;
}

}  // namespace platform
