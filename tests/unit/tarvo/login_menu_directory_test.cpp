// Where a login's menus are: a home directory holding a main menu file under any case (even
// a broken one) keeps its own; every other home gets the system's.
#include "tarvo/login_menu_directory.h"
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support.h"

namespace {

using namespace testing_support;

TEST(LoginMenuDirectory, TheHomesOwnMainMenuFileElseTheSystems) {
    Fixture f;
    const std::string root = f.directory.path();
    for (const char* home : {"plain", "upper", "folder", "folder/main", "other"})
        ::mkdir((root + "/" + home).c_str(), 0755);
    f.directory.write("plain/main", "");
    f.directory.write("upper/MAIN", "");
    f.directory.write("other/main.bak", "");
    f.directory.write("other/menu-A", "");
    struct Case {
        std::string home;
        std::string directory;
    };
    const Case cases[] = {
        {root + "/plain", root + "/plain"},
        {root + "/upper", root + "/upper"},
        {root + "/folder", root + "/folder"},  // a directory in the file's place: shown as such
        {root + "/other", "/etc/tarvo"},
        {root + "/missing", "/etc/tarvo"},
        {"", "/etc/tarvo"},
    };
    for (const Case& c : cases) EXPECT_EQ(tarvo::loginMenuDirectory(f.files, c.home), c.directory) << c.home;
}

}  // namespace
