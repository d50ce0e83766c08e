// The configuration file: loading into the record kept for the run, and saving the typed texts.
#include "menufiles/configuration_file.h"
#include <gtest/gtest.h>

#include <signal.h>

#include "failing_files.h"
#include "support.h"

namespace {

using namespace testing_support;
using menufiles::Configuration;

// Nine quoted lines, in the file's order.
std::string fileOf(const std::vector<std::string>& values) { return quotedLines(values); }

// The nine values stand in the order of the file's lines, and kStoredFile is their file form. The
// last one is the stored form of a password, the bytes that typing abc gives in the cases further
// down, not the typed text itself.
const Configuration kStored = {"C:\\MENU", "1", "2", "3", "4", "5", "6", "30", "\xC2\xC3\xC4\x81\x81"};
const std::string kStoredFile = fileOf({"C:\\MENU", "1", "2", "3", "4", "5", "6", "30", "\xC2\xC3\xC4\x81\x81"});

// A line in the file replaces its value even when it is empty, while a value with no line keeps
// what the record held. So four lines change the first four values and leave 4, 5, 6, 30 and the
// password, nine empty lines clear everything, and lines ten and eleven are ignored.
TEST(ConfigurationFile, LoadFillsWhatTheFileHoldsAndKeepsTheRest) {
    struct Case {
        const char* what;
        bool present;
        std::string bytes;
        Configuration expected;
    };
    const Case cases[] = {
        {"missing file", false, "", kStored},
        {"four lines",
         true,
         fileOf({"D:\\X", "9", "8", "7"}),
         {"D:\\X", "9", "8", "7", "4", "5", "6", "30", kStored.exitPassword}},
        {"nine lines", true, fileOf({"", "", "", "", "", "", "", "", ""}), Configuration{}},
        {"eleven lines",
         true,
         fileOf({"A:", "1", "1", "1", "1", "1", "1", "1", "", "extra", "more"}),
         {"A:", "1", "1", "1", "1", "1", "1", "1", ""}},
    };
    for (const auto& c : cases) {
        Fixture f;
        if (c.present) f.directory.write("mencfig.ctr", c.bytes);
        // The record is filled before loading so that a value the file does not supply shows up as
        // the stored one and not as an empty default.
        f.program.configuration = kStored;
        menufiles::loadConfiguration(f.program.files, f.program.configuration);
        // Comparing the file form checks the nine values in one step and in their order.
        EXPECT_EQ(menufiles::configurationBytes(f.program.configuration), menufiles::configurationBytes(c.expected))
            << c.what;
        // Loading also creates the file when it is missing, so it must exist in the first case
        // too.
        EXPECT_TRUE(f.directory.exists("mencfig.ctr")) << c.what;
    }
}

// Loading creates an empty file and leaves the record empty. The save then writes nine quoted
// empty lines, and since no path was typed it makes no menu.bat.
TEST(ConfigurationFile, FirstVisitOfARunWritesNineEmptyValues) {
    Fixture f;
    menufiles::loadConfiguration(f.program.files, f.program.configuration);
    EXPECT_EQ(f.directory.read("mencfig.ctr"), "");
    EXPECT_TRUE(menufiles::saveConfiguration(f.program.files, f.program.configuration, {}).empty());
    EXPECT_EQ(f.directory.read("mencfig.ctr"), fileOf({"", "", "", "", "", "", "", "", ""}));
    EXPECT_FALSE(f.directory.exists("menu.bat"));
}

// The stored path is C:\MENU, yet no menu.bat appears: a path typed for this save brings on the
// batch file, not a path already in the record.
TEST(ConfigurationFile, NothingTypedRewritesTheSameNineValuesByteForByte) {
    Fixture f;
    f.directory.write("mencfig.ctr", kStoredFile);
    menufiles::loadConfiguration(f.program.files, f.program.configuration);
    ASSERT_TRUE(menufiles::saveConfiguration(f.program.files, f.program.configuration, {}).empty());
    EXPECT_EQ(f.directory.read("mencfig.ctr"), kStoredFile);
    EXPECT_FALSE(f.directory.exists("menu.bat"));
}

// An empty text means nothing typed, so the old value stays. A single blank erases the path or the
// password but leaves a colour or the delay as it was; other texts are taken as typed, apart from
// the cuts and the password's stored form.
TEST(ConfigurationFile, TypedTextsUpdateTheRecordByTheirRules) {
    struct Case {
        const char* what;
        menufiles::TypedTexts typed;
        Configuration expected;
    };
    // Builds the expected record: kStored with one field replaced, so a rule that touched a second
    // field would fail the comparison.
    auto with = [](std::string Configuration::*field, std::string value) {
        Configuration c = kStored;
        c.*field = std::move(value);
        return c;
    };
    // The same member pointer selects the field here and in the lambda above, so TypedTexts must
    // go on sharing Configuration's members.
    auto typedIn = [](std::string Configuration::*field, std::string text) {
        menufiles::TypedTexts t;
        t.*field = std::move(text);
        return t;
    };
    // The texts with a zero byte pass their length explicitly, because a plain literal would end
    // at that byte. Of the three characters 1, zero and 0x2d the first two stay, so the stored
    // value itself ends in a zero byte.
    const Case cases[] = {
        {"nothing typed", {}, kStored},
        {"a new path", typedIn(&Configuration::systemPath, "E:\\NEW"), with(&Configuration::systemPath, "E:\\NEW")},
        {"path erased", typedIn(&Configuration::systemPath, " "), with(&Configuration::systemPath, "")},
        {"path of two blanks is a path", typedIn(&Configuration::systemPath, "  "),
         with(&Configuration::systemPath, "  ")},
        {"password erased", typedIn(&Configuration::exitPassword, " "), with(&Configuration::exitPassword, "")},
        {"password typed", typedIn(&Configuration::exitPassword, "abc"),
         with(&Configuration::exitPassword, "\xC2\xC3\xC4\x81\x81")},
        {"password of blanks stores as @@@@@: none", typedIn(&Configuration::exitPassword, "   "),
         with(&Configuration::exitPassword, "")},
        {"password cut to five", typedIn(&Configuration::exitPassword, "zzzzzz"),
         with(&Configuration::exitPassword, "\xF4\xF4\xF4\xF4\xF4")},
        {"blank keeps a colour", typedIn(&Configuration::titlesColor, " "), kStored},
        {"blank keeps the delay", typedIn(&Configuration::saverDelay, " "), kStored},
        {"delay as typed", typedIn(&Configuration::saverDelay, "5."), with(&Configuration::saverDelay, "5.")},
        {"colour as typed", typedIn(&Configuration::backgroundColor, " 9"),
         with(&Configuration::backgroundColor, " 9")},
        // A key with a scan code counts two characters; a two-position field keeps two.
        {"background cut", typedIn(&Configuration::backgroundColor, std::string("1\0\x2d", 3)),
         with(&Configuration::backgroundColor, std::string("1\0", 2))},
        {"delay cut", typedIn(&Configuration::saverDelay, std::string("9\0\x1e", 3)),
         with(&Configuration::saverDelay, std::string("9\0", 2))},
        {"text colour cut too", typedIn(&Configuration::textColor, std::string("1\0\x2d", 3)),
         with(&Configuration::textColor, std::string("1\0", 2))},
    };
    for (const auto& c : cases) {
        // updatedConfiguration returns a new record and leaves its input alone, so each case
        // starts from the same kStored.
        EXPECT_EQ(menufiles::configurationBytes(menufiles::updatedConfiguration(kStored, c.typed)),
                  menufiles::configurationBytes(c.expected))
            << c.what;
    }
}

// The second save types the path that the first one already put in the record, and the batch file
// is written again all the same. C:\MENU is split into a line for the drive, C:, and a cd line for
// the rest, \MENU.
TEST(ConfigurationFile, ATypedPathWritesTheBatchFileEveryTimeAndFirst) {
    TempDirectory directory;
    platform::ScriptedConsole console;
    FailingFiles files;
    menumaint::MaintenanceContext program(console, files);
    menufiles::TypedTexts typed;
    typed.systemPath = "C:\\MENU";
    for (int save = 0; save < 2; ++save) {
        // Putting other content back before each save proves that the second one really writes the
        // file and does not just find it right.
        directory.write("menu.bat", "old");
        ASSERT_TRUE(menufiles::saveConfiguration(program.files, program.configuration, typed).empty());
        EXPECT_EQ(directory.read("menu.bat"), "echo off\r\nC:\r\ncd \\MENU\r\nTARVO\r\nMENUMAIN.BAT\r\n");
    }
    EXPECT_EQ(files.renamedTo, (std::vector<std::string>{"menu.bat", "mencfig.ctr", "menu.bat", "mencfig.ctr"}));
}

// The typed blank is not an empty text, but the path it gives is empty, so there is nothing to
// build a batch file from and the old one is kept.
TEST(ConfigurationFile, AnErasedPathLeavesTheBatchFileAlone) {
    Fixture f;
    f.directory.write("menu.bat", "kept");
    f.program.configuration = kStored;
    menufiles::TypedTexts typed;
    typed.systemPath = " ";
    ASSERT_TRUE(menufiles::saveConfiguration(f.program.files, f.program.configuration, typed).empty());
    EXPECT_EQ(f.directory.read("menu.bat"), "kept");
    EXPECT_EQ(f.program.configuration.systemPath, "");
}

// Starts each test with both files on disk, the record loaded from one of them, and two changes
// typed, a path and a delay. The console and the files are declared before program because members
// are constructed in that order and program is built from them.
struct ConfigurationFileFailedSave : ::testing::Test {
    TempDirectory directory;
    platform::ScriptedConsole console;
    FailingFiles files;
    menumaint::MaintenanceContext program{console, files};
    menufiles::TypedTexts typed;

    void SetUp() override {
        directory.write("mencfig.ctr", kStoredFile);
        directory.write("menu.bat", "old batch");
        menufiles::loadConfiguration(program.files, program.configuration);
        typed.systemPath = "D:\\NEW";
        typed.saverDelay = "12";
    }
    // Each call runs a complete save, so calling it twice means saving twice. An empty list means
    // that both files were written.
    std::vector<std::string> failedFiles() {
        std::vector<std::string> names;
        for (const auto& failure : menufiles::saveConfiguration(program.files, program.configuration, typed))
            names.push_back(failure.file);
        return names;
    }
};

// The stored file with only its first and eighth values changed, as typed in SetUp.
const std::string kUpdatedFile = fileOf({"D:\\NEW", "1", "2", "3", "4", "5", "6", "12", "\xC2\xC3\xC4\x81\x81"});

// The record follows only a save in which both files succeed. Here the file on disk already has
// the new values while the record keeps the old ones, until the retry succeeds.
TEST_F(ConfigurationFileFailedSave, ABatchFileFailureStillWritesTheConfigurationAndChangesNoRecord) {
    files.failRenameTo = {"menu.bat"};
    EXPECT_EQ(failedFiles(), std::vector<std::string>{"menu.bat"});
    EXPECT_EQ(directory.read("menu.bat"), "old batch");
    EXPECT_EQ(directory.read("mencfig.ctr"), kUpdatedFile);
    EXPECT_EQ(menufiles::configurationBytes(program.configuration), kStoredFile);

    // The retry uses the same typed texts on the unchanged record, so it arrives at the same nine
    // values and writes the batch file that was missed.
    files.failRenameTo.clear();
    EXPECT_TRUE(failedFiles().empty());
    EXPECT_EQ(directory.read("mencfig.ctr"), kUpdatedFile);
    EXPECT_EQ(directory.read("menu.bat"), "echo off\r\nD:\r\ncd \\NEW\r\nTARVO\r\nMENUMAIN.BAT\r\n");
    EXPECT_EQ(menufiles::configurationBytes(program.configuration), kUpdatedFile);
}

// menu.bat is written first, so it already names the new path when the second rename fails. The
// record stays equal to the configuration file that is still on disk.
TEST_F(ConfigurationFileFailedSave, AConfigurationFailureKeepsTheOldFileAndRecord) {
    files.failRenameTo = {"mencfig.ctr"};
    EXPECT_EQ(failedFiles(), std::vector<std::string>{"mencfig.ctr"});
    EXPECT_EQ(directory.read("mencfig.ctr"), kStoredFile);
    EXPECT_EQ(menufiles::configurationBytes(program.configuration), kStoredFile);
    EXPECT_EQ(directory.read("menu.bat"), "echo off\r\nD:\r\ncd \\NEW\r\nTARVO\r\nMENUMAIN.BAT\r\n");
}

// A failure of the first file does not stop the attempt at the second, and the list keeps the
// order of writing.
TEST_F(ConfigurationFileFailedSave, BothFailuresComeBackInTheOrderWritten) {
    files.failRenameTo = {"menu.bat", "mencfig.ctr"};
    EXPECT_EQ(failedFiles(), (std::vector<std::string>{"menu.bat", "mencfig.ctr"}));
    EXPECT_EQ(directory.read("mencfig.ctr"), kStoredFile);
    EXPECT_EQ(directory.read("menu.bat"), "old batch");
}

// A SIGTERM while menu.bat is written waits until mencfig.ctr is written too: the two files
// never disagree because the program was ended between them.
volatile sig_atomic_t terminations = 0;
void countTermination(int) { terminations = terminations + 1; }

// Raises SIGTERM inside the first write of a save and notes at each rename how many signals the
// handler has counted so far.
class TerminatedFiles : public platform::FileSystem {
public:
    ssize_t write(int fd, const void* buffer, size_t size) override {
        // Only the first write raises it, while menu.bat is being saved. An unblocked signal would
        // run its handler before raise returns, so a count still at zero shows that the signal is
        // being held back.
        if (writes++ == 0) ::raise(SIGTERM);
        return FileSystem::write(fd, buffer, size);
    }
    int rename(const std::string& from, const std::string& to) override {
        seenAtRename.push_back(static_cast<int>(terminations));
        return FileSystem::rename(from, to);
    }
    int writes = 0;
    std::vector<int> seenAtRename;
};

TEST(ConfigurationFile, AnEndingSignalWaitsUntilBothFilesAreSaved) {
    TempDirectory directory;
    TerminatedFiles files;
    menufiles::Configuration configuration;
    struct sigaction handler {
    }, previous{};
    // Without a handler SIGTERM would end the test program as soon as it was delivered.
    handler.sa_handler = countTermination;
    ::sigaction(SIGTERM, &handler, &previous);
    terminations = 0;
    menufiles::TypedTexts typed;
    typed.systemPath = "D:\\NEW";
    const bool saved = menufiles::saveConfiguration(files, configuration, typed, "").empty();
    // Read before the old action is restored. The count of 1 shows that the held signal was
    // delivered by the time the save returned, and not lost.
    const int after = terminations;
    ::sigaction(SIGTERM, &previous, nullptr);
    EXPECT_TRUE(saved);
    // Two zeros mean that the signal was held across both files; a save that guarded each file
    // separately would show 0, then 1.
    EXPECT_EQ(files.seenAtRename, (std::vector<int>{0, 0})) << "menu.bat, then mencfig.ctr";
    EXPECT_EQ(after, 1);
    EXPECT_NE(directory.read("mencfig.ctr").find("D:\\NEW"), std::string::npos);
}

}  // namespace
