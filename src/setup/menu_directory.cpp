/*
 * Prepares a menu directory in steps that build on each other. makeDirectories creates the path;
 * the two steps after it use relative names, so the caller must have changed into the new
 * directory before linkMainMenuProgram and writeStarter run. writeStarter creates the tools
 * folder, tries to link each tool of a fixed table into it, and passes on just the lines whose
 * tools were linked, so the menu has no line for a tool that could not be linked. Failures come
 * back as text instead of exceptions.
 */
#include "setup/menu_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "menufiles/file_names.h"
#include "setup/starter_menu.h"

namespace setup {

namespace {

bool isDirectory(platform::FileSystem& files, const std::string& path) {
    struct stat status {};
    return files.stat(path, status) == 0 && S_ISDIR(status.st_mode);
}

// Uses lstat, so a symbolic link whose target is gone still counts as there; symlink would fail on
// that name with EEXIST.
bool isThere(platform::FileSystem& files, const std::string& path) {
    struct stat status {};
    return files.lstat(path, status) == 0;
}

// A starter line and what its folder needs: the program, and a file it reads, if any.
struct Tool {
    StarterLine line;
    std::string program;
    std::string file;  // under the installed share/ folder
};

const std::vector<Tool>& tools() {
    static const std::vector<Tool> kTools = {
        {{"Processes", "top"}, "top", {}},
        {{"Read me", "less README.md"}, "less", "doc/menumaint/README.md"},
        {{"Manual: tarvo", "man -l tarvo.1.gz"}, "man", "man/man1/tarvo.1.gz"},
        {{"Manual: menumaint", "man -l menumaint.1.gz"}, "man", "man/man1/menumaint.1.gz"},
    };
    return kTools;
}

std::string baseName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// Links what `tool` needs into the tools folder; false when this machine lacks a part of it.
bool linkTool(platform::FileSystem& files, const Tool& tool, std::string_view searchPath, const std::string& share) {
    const std::string program = findProgram(files, tool.program, searchPath);
    if (program.empty()) return false;
    std::string file;
    if (!tool.file.empty()) {
        file = share + "/" + tool.file;
        // Checked before anything is linked, so a missing page leaves no program link behind.
        if (!isThere(files, file)) return false;
    }
    const std::string folder = kToolsFolder;
    // Both manual lines need man. The second finds the link made by the first and goes on; another
    // symlink call would fail and drop its line.
    if (!isThere(files, folder + "/" + tool.program) && files.symlink(program, folder + "/" + tool.program) != 0)
        return false;
    return file.empty() || files.symlink(file, folder + "/" + baseName(file)) == 0;
}

}  // namespace

// With "/bin::/usr/bin" and top it tries /bin/top, ./top and /usr/bin/top in turn. For the last
// entry `end` is npos, and substr cuts the oversized length to what is left.
std::string findProgram(platform::FileSystem& files, std::string_view name, std::string_view searchPath) {
    size_t start = 0;
    for (;;) {
        const size_t end = searchPath.find(':', start);
        std::string folder(searchPath.substr(start, end - start));
        std::string path = (folder.empty() ? "." : folder) + "/" + std::string(name);
        struct stat status {};
        // The regular-file test is needed because a directory can pass the X_OK check too.
        if (files.stat(path, status) == 0 && S_ISREG(status.st_mode) && files.access(path, X_OK) == 0) return path;
        if (end == std::string_view::npos) return {};
        start = end + 1;
    }
}

std::string makeDirectories(platform::FileSystem& files, const std::string& path) {
    // The search starts at 1 so that the slash of an absolute path is not taken for a separator.
    // "a/b/c" gives a, a/b and a/b/c, the last when no slash is left.
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (!part.empty() && !isDirectory(files, part) && files.mkdir(part, 0777) != 0 && errno != EEXIST)
            return part + ": " + std::strerror(errno);
        if (slash == std::string::npos) break;
    }
    // EEXIST was let through above, so a plain file at the end of the path is caught here.
    if (!isDirectory(files, path)) return path + ": not a directory";
    return {};
}

std::string linkMainMenuProgram(platform::FileSystem& files, const std::string& tarvo) {
    const std::string existing = menufiles::resolveFileName(files, "tarvo.exe");
    if (isThere(files, existing)) {
        char* resolved = ::realpath(existing.c_str(), nullptr);
        // `tarvo` must already have its links resolved, or this comparison fails for the same
        // program. A match makes a repeated set-up succeed; a dangling link resolves to null and
        // is reported as in the way.
        const bool same = resolved && tarvo == resolved;
        std::free(resolved);
        if (same) return {};
        return existing + " is in the way; remove it to link the installed tarvo there";
    }
    if (files.symlink(tarvo, "tarvo.exe") != 0) return std::string("tarvo.exe: ") + std::strerror(errno);
    return {};
}

std::string writeStarter(platform::FileSystem& files, std::string_view searchPath, const std::string& share) {
    if (files.mkdir("drives", 0777) != 0 && errno != EEXIST) return std::string("drives: ") + std::strerror(errno);
    if (hasMenuFiles(files)) return "The menu files that are there are kept.";
    if (isThere(files, "drives/c")) return "drives/c is there already: no starter menu was written.";
    if (files.mkdir("drives/c", 0777) != 0 || files.mkdir(kToolsFolder, 0777) != 0)
        return std::string("drives/c/TOOLS: ") + std::strerror(errno);
    std::vector<StarterLine> lines;
    for (const Tool& tool : tools())
        if (linkTool(files, tool, searchPath, share)) lines.push_back(tool.line);
    const menufiles::SaveResult result = writeStarterMenu(files, lines);
    if (!result.ok) return "The starter menu could not be written: " + result.file + ": " + result.reason;
    return "A starter menu is written: the entry Tools, its lines the programs of drives/c/TOOLS (" +
           std::to_string(lines.size()) + " of " + std::to_string(tools().size()) + " found here).";
}

}  // namespace setup
