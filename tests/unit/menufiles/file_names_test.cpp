// Which file a data file name stands for, and the creation of a missing file on reading.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "menufiles/data_file.h"
#include "menufiles/file_names.h"
#include "support.h"

namespace {

using testing_support::TempDirectory;

// The files in the directory, the name asked for, and the name that should be used, which is the
// one asked for when nothing matches.
struct NameCase {
    std::vector<std::string> present;
    const char* name;
    const char* used;
};

const NameCase kNames[] = {
    {{}, "main", "main"},
    {{"main"}, "main", "main"},
    {{"MAIN"}, "main", "MAIN"},
    {{"Menu-a"}, "menu-A", "Menu-a"},
    {{"MENCFIG.CTR"}, "mencfig.ctr", "MENCFIG.CTR"},
    {{"main", "MAIN"}, "main", "main"},  // the exact name wins
    {{"Main", "MAIN"}, "main", "MAIN"},  // else the first in byte order
    {{"mainx", "mai"}, "main", "main"},  // only the whole name counts
    {{"menu-b"}, "menu-A", "menu-A"},
};

TEST(ResolveFileName, LetterCaseIsIgnoredAndANewFileGetsTheGivenName) {
    for (const NameCase& c : kNames) {
        // A new directory for each case, or files left by an earlier one would match as well.
        TempDirectory directory;
        for (const std::string& name : c.present) directory.write(name, "x");
        platform::FileSystem files;
        // In the case of "Main" and "MAIN" the second letter decides: "A" is 65 and "a" is 97, so
        // "MAIN" comes first.
        EXPECT_EQ(menufiles::resolveFileName(files, c.name), c.used) << c.name << " among " << c.present.size();
    }
}

TEST(OpenForReading, AMissingFileIsCreatedEmpty) {
    TempDirectory directory;
    platform::FileSystem files;
    menufiles::ValueReader reader = menufiles::openForReadingCreatingIfMissing(files, "menu-C");
    std::string value = "kept";
    EXPECT_FALSE(reader.readValue(value));
    // A failed read leaves the caller's variable untouched; it is not cleared.
    EXPECT_EQ(value, "kept");
    ASSERT_TRUE(directory.exists("menu-C"));
    EXPECT_EQ(directory.read("menu-C"), "");
}

TEST(OpenForReading, AnExistingFileIsReadUnderItsOwnNameAndLeftUnchanged) {
    TempDirectory directory;
    // The bytes end with a 1A end mark, which must survive the reading along with everything else.
    directory.write("MAIN", "\"Title\"\r\n\"\"\r\n\x1a");
    platform::FileSystem files;
    menufiles::ValueReader reader = menufiles::openForReadingCreatingIfMissing(files, "main");
    std::string value;
    ASSERT_TRUE(reader.readValue(value));
    EXPECT_EQ(value, "Title");
    EXPECT_EQ(directory.read("MAIN"), "\"Title\"\r\n\"\"\r\n\x1a");
    // Reading "main" must not create a second file beside "MAIN".
    EXPECT_EQ(directory.names(), std::vector<std::string>{"MAIN"});
}

TEST(OpenForReading, AFileThatCannotBeCreatedGivesNoValues) {
    TempDirectory directory;
    platform::FileSystem files;
    // The parent directory does not exist, so creation fails. The caller still gets a usable
    // reader, which behaves like one on an empty file.
    menufiles::ValueReader reader = menufiles::openForReadingCreatingIfMissing(files, "missing-dir/main");
    std::string value = "kept";
    EXPECT_FALSE(reader.readValue(value));
    EXPECT_EQ(value, "kept");
}

}  // namespace

namespace {

// What a matcher finds once every entry has been offered to it, in the order given.
menufiles::CaseMatch matchAmong(const std::vector<std::string>& entries, std::string_view name,
                                menufiles::SeveralMatches several) {
    menufiles::CaseMatcher matcher(name, several);
    for (const std::string& entry : entries) matcher.offer(entry);
    return matcher.match();
}

// Of several names that differ only in case, the caller chooses: the first in byte order, or
// none (a third match after the refusal changes nothing).
TEST(CaseMatcher, SeveralMatchesAreTakenFirstInByteOrderOrRefused) {
    using menufiles::CaseMatch;
    using menufiles::SeveralMatches;
    const std::vector<std::string> entries = {"main", "Other", "MAIN", "Main"};
    const CaseMatch first = matchAmong(entries, "mAiN", SeveralMatches::kTakeFirst);
    EXPECT_EQ(first.kind, CaseMatch::Kind::kFound);
    EXPECT_EQ(first.name, "MAIN");
    EXPECT_EQ(matchAmong(entries, "mAiN", SeveralMatches::kRefuse).kind, CaseMatch::Kind::kSeveral);
    const CaseMatch one = matchAmong(entries, "OTHER", SeveralMatches::kRefuse);
    EXPECT_EQ(one.kind, CaseMatch::Kind::kFound);
    EXPECT_EQ(one.name, "Other");
    EXPECT_EQ(matchAmong(entries, "mains", SeveralMatches::kTakeFirst).kind, CaseMatch::Kind::kNone);
}

}  // namespace
