// Where the stand-in main menu program finds menu maintenance.
#include "tarvo/program_locator.h"
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support.h"

namespace {

using namespace testing_support;

// Makes `path` (under the test directory) a file with the given mode.
void makeFile(const TempDirectory& directory, const std::string& path, mode_t mode) {
    // The mode is set by a separate chmod because that gives exactly these bits, whatever the
    // process's umask is.
    directory.write(path, "#!/bin/sh\n");
    ::chmod((directory.path() + "/" + path).c_str(), mode);
}

TEST(ProgramLocator, PrefersTheOneBesideTheStandInThenSearchesPath) {
    Fixture f;
    // The order matters, since mkdir makes no parents: "folder" must come before
    // "folder/menumaint". That last one is a directory with the program's name and execute bits,
    // so a check of the mode alone would take it for the program.
    for (const char* dir : {"self", "bin", "other", "plain", "folder", "folder/menumaint"})
        ::mkdir((f.directory.path() + "/" + dir).c_str(), 0755);
    makeFile(f.directory, "self/menumaint", 0755);
    makeFile(f.directory, "bin/menumaint", 0700);
    // Without an execute bit this file must be passed over, as the directory in "folder" must be;
    // the third case searches both and expects nothing.
    makeFile(f.directory, "plain/menumaint", 0644);
    const std::string root = f.directory.path();
    struct Case {
        std::string self;
        std::string path;
        std::string found;
    };
    const Case cases[] = {
        {root + "/self/tarvo.exe", root + "/bin", root + "/self/menumaint"},
        {root + "/other/tarvo.exe", root + "/other:" + root + "/bin", root + "/bin/menumaint"},
        {root + "/other/tarvo.exe", root + "/plain:" + root + "/folder", ""},
        {root + "/other/tarvo.exe", "", ""},
        {"", "/nonexistent::" + root + "/bin", root + "/bin/menumaint"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tarvo::findMaintenanceProgram(f.files, c.self, c.path), c.found) << c.self << " " << c.path;
}

TEST(ProgramLocator, AnEmptyPathEntryIsTheCurrentDirectory) {
    Fixture f;
    makeFile(f.directory, "menumaint", 0755);
    // The colon at the end leaves an empty last entry, which is searched as "." and gives a
    // relative path.
    EXPECT_EQ(tarvo::findMaintenanceProgram(f.files, "", "/nonexistent:"), "./menumaint");
}

}  // namespace
