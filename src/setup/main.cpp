// The set-up command: makes a directory a menu directory that works at once, and says how
// to use it and change it.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/command_line.h"
#include "platform/file_system.h"
#include "setup/menu_directory.h"

namespace {

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string folderOf(const std::string& path) { return path.substr(0, path.find_last_of('/')); }

// The installed main menu program: beside this program's own file (as the build tree names
// it too), else along PATH, with its links followed; empty when there is none.
std::string findMainMenuProgram(platform::FileSystem& files) {
    const std::string here = folderOf(files.readLink("/proc/self/exe"));
    std::string candidate = setup::findProgram(files, "tarvo", here);
    if (candidate.empty()) candidate = setup::findProgram(files, "tarvo.exe", here);
    if (candidate.empty()) candidate = setup::findProgram(files, "tarvo", environmentValue("PATH"));
    if (candidate.empty()) return {};
    char* resolved = ::realpath(candidate.c_str(), nullptr);
    std::string result = resolved ? resolved : "";
    std::free(resolved);
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    const platform::ProgramInfo info{
        "menumaint-setup",
        "Makes DIRECTORY (default: the current one) a menu directory: tarvo.exe, drives/ and a starter menu.",
        {},
        "DIRECTORY"};
    if (const platform::CommandLineAnswer answer = platform::handleCommandLine(argc, argv, info); !answer.run)
        return answer.status;
    const std::string_view name = platform::startedName(argv[0], info.name);
    const auto fail = [&](const std::string& why) {
        std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(name.size()), name.data(), why.c_str());
        return 1;
    };
    platform::FileSystem files;
    const std::string tarvo = findMainMenuProgram(files);
    if (tarvo.empty()) return fail("the main menu program tarvo is not installed");
    const std::string directory = argc > 1 ? argv[1] : ".";
    if (std::string why = setup::makeDirectories(files, directory); !why.empty()) return fail(why);
    if (::chdir(directory.c_str()) != 0) return fail(directory + ": " + std::strerror(errno));
    if (std::string why = setup::linkMainMenuProgram(files, tarvo); !why.empty()) return fail(directory + "/" + why);
    const std::string share = folderOf(folderOf(tarvo)) + "/share";
    const std::string starter = setup::writeStarter(files, environmentValue("PATH"), share);
    std::printf("%s is a menu directory. %s\nUse it:     cd %s && tarvo\nChange it:  cd %s && menumaint\n",
                directory.c_str(), starter.c_str(), directory.c_str(), directory.c_str());
    return 0;
}
