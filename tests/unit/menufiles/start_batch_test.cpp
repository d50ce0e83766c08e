// The start-up batch file written from the typed path.
#include "menufiles/start_batch.h"
#include <gtest/gtest.h>

#include "support.h"

namespace {

using namespace testing_support;

struct Case {
    std::string path;
    std::string bytes;
};

TEST(StartBatch, FiveRawLinesFromTheTypedPath) {
    const std::string path33 = "C:\\" + std::string(27, 'D') + "\\XZ";
    ASSERT_EQ(path33.size(), 33u);
    const Case cases[] = {
        {"C:\\MENU", "echo off\r\nC:\r\ncd \\MENU\r\nTARVO\r\nMENUMAIN.BAT\r\n"},
        {"C", "echo off\r\nC\r\ncd \r\nTARVO\r\nMENUMAIN.BAT\r\n"},
        {"C:", "echo off\r\nC:\r\ncd \r\nTARVO\r\nMENUMAIN.BAT\r\n"},
        {"C:\\", "echo off\r\nC:\r\ncd \\\r\nTARVO\r\nMENUMAIN.BAT\r\n"},
        // Every character of a full field reaches the cd line, the last one included.
        {path33, "echo off\r\nC:\r\ncd " + path33.substr(2) + "\r\nTARVO\r\nMENUMAIN.BAT\r\n"},
        // No drive: the first two characters still make the second line; case and blanks kept.
        {"menu sys", "echo off\r\nme\r\ncd nu sys\r\nTARVO\r\nMENUMAIN.BAT\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(menufiles::startBatchBytes(c.path), c.bytes) << c.path;
}

TEST(StartBatch, ReplacesTheFileWhole) {
    Fixture f;
    f.directory.write("menu.bat", std::string(500, 'x'));
    ASSERT_TRUE(menufiles::writeStartBatch(f.program.files, "D:\\M").ok);
    EXPECT_EQ(f.directory.read("menu.bat"), "echo off\r\nD:\r\ncd \\M\r\nTARVO\r\nMENUMAIN.BAT\r\n");
}

}  // namespace
