// A program's name found without case: a DOS name and its base name from one listing, and
// what a listing found kept only while the directory is unchanged and its times settled.
#include "tarvo/name_lookups.h"
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include "support.h"
#include "tarvo/names_without_case.h"

namespace {

using namespace testing_support;
using Clock = tarvo::NameLookups::Clock;

// The real file system, counting the directory listings it reads.
struct CountingFiles : platform::FileSystem {
    int forEachEntry(const std::string& directory, const std::function<void(std::string_view)>& each) override {
        ++listings;
        return platform::FileSystem::forEachEntry(directory, each);
    }
    int listings = 0;
};

// The same, but telling every directory's size as nothing, so that a lookup by case always
// reads the directory.
struct SizeUntold : CountingFiles {
    int fstat(int fd, struct stat& status) override {
        const int result = platform::FileSystem::fstat(fd, status);
        status.st_size = 0;
        return result;
    }
};

// Sets a path's modification time `ago` before now (its change time stays now).
void backdate(const std::string& path, std::chrono::seconds ago) {
    const timespec when{static_cast<time_t>(std::chrono::system_clock::to_time_t(Clock::now() - ago)), 0};
    const timespec times[2] = {when, when};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(FindWithoutCase, ADosNameAndItsBaseNameAreLookedForInOneListing) {
    TempDirectory directory;
    directory.write("tool", "");
    directory.write("Game.Exe", "");
    directory.write("game", "");
    CountingFiles files;
    struct Case {
        const char* name;
        const char* fallback;
        const char* found;  // empty: missing
        bool fallbackUsed;
    };
    const Case cases[] = {
        {"TOOL.EXE", "TOOL", "tool", true},
        // The DOS name's own entry, in another case, comes before the base name's exact one.
        {"GAME.EXE", "GAME", "Game.Exe", false},
        {"NONE.EXE", "NONE", "", false},
    };
    for (const Case& c : cases) {
        files.listings = 0;
        const tarvo::NameMatch match = tarvo::findWithoutCase(files, directory.path(), c.name, c.fallback);
        EXPECT_EQ(files.listings, 1) << c.name;
        EXPECT_EQ(match.name, c.found) << c.name;
        EXPECT_EQ(match.kind == tarvo::NameMatch::Kind::kFound, *c.found != '\0') << c.name;
        EXPECT_EQ(match.fallback, c.fallbackUsed) << c.name;
    }
}

// In a large directory the few spellings of a short name are looked up one by one instead of
// reading the directory, and find what the reading finds: the other case, the base name, two
// candidates refused, none.
TEST(FindWithoutCase, LookingUpASpellingsFindsWhatReadingTheDirectoryFinds) {
    TempDirectory directory;
    for (int i = 0; i < 3000; ++i) directory.write(std::to_string(i) + std::string(100, 'f'), "");
    for (const char* name : {"tool", "Game.Exe", "game", "twin", "Twin", "Pair.exe", "pair.EXE"})
        directory.write(name, "");
    struct Case {
        const char* name;
        const char* fallback;
        tarvo::NameMatch::Kind kind;
        const char* found;
        bool fallbackUsed;
    };
    using Kind = tarvo::NameMatch::Kind;
    const Case cases[] = {
        {"TOOL.EXE", "TOOL", Kind::kFound, "tool", true},  {"GAME.EXE", "GAME", Kind::kFound, "Game.Exe", false},
        {"TWIN.EXE", "TWIN", Kind::kAmbiguous, "", false}, {"PAIR.EXE", "PAIR", Kind::kAmbiguous, "", false},
        {"NONE.EXE", "NONE", Kind::kMissing, "", false},
    };
    for (const Case& c : cases) {
        CountingFiles lookingUp;
        SizeUntold reading;
        for (CountingFiles* files : {static_cast<CountingFiles*>(&lookingUp), static_cast<CountingFiles*>(&reading)}) {
            const tarvo::NameMatch match = tarvo::findWithoutCase(*files, directory.path(), c.name, c.fallback);
            const char* way = files == &lookingUp ? " looked up" : " read";
            EXPECT_EQ(match.kind, c.kind) << c.name << way;
            EXPECT_EQ(match.name, c.found) << c.name << way;
            EXPECT_EQ(match.fallback, c.fallbackUsed) << c.name << way;
        }
        EXPECT_EQ(lookingUp.listings, 0) << c.name;
        EXPECT_EQ(reading.listings, 1) << c.name;
    }
}

// The change time cannot be set back, so "now" is moved on instead: a directory changed a
// moment ago is one whose times are not settled yet.
TEST(NameLookups, AListingIsKeptOnlyWhileTheDirectoryIsUnchangedAndItsTimesSettled) {
    TempDirectory directory;
    directory.write("tool", "");
    CountingFiles files;
    tarvo::NameLookups lookups;
    const auto look = [&](Clock::time_point now) {
        return lookups.find(
            files, directory.path(), "TOOL", [&] { return tarvo::findWithoutCase(files, directory.path(), "TOOL"); },
            now);
    };
    // Just changed: read every time.
    EXPECT_EQ(look(Clock::now()).name, "tool");
    EXPECT_EQ(look(Clock::now()).name, "tool");
    EXPECT_EQ(files.listings, 2);
    // Settled: read once, then kept.
    const Clock::time_point later = Clock::now() + tarvo::NameLookups::kSettled + std::chrono::seconds(1);
    EXPECT_EQ(look(later).name, "tool");
    EXPECT_EQ(look(later).name, "tool");
    EXPECT_EQ(files.listings, 3);
    // A name added changes the directory's times: read again, and the new name seen.
    directory.write("Tool", "");
    EXPECT_EQ(look(later).kind, tarvo::NameMatch::Kind::kAmbiguous);
    EXPECT_EQ(files.listings, 4);
}

TEST(NameLookups, ADirectoryPutInThePathsPlaceIsReadAnew) {
    TempDirectory directory;
    const std::string first = directory.path() + "/first", second = directory.path() + "/second";
    const std::string place = directory.path() + "/place";
    ASSERT_EQ(::mkdir(first.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(second.c_str(), 0755), 0);
    directory.write("first/tool", "");
    directory.write("second/Tool", "");
    backdate(first, std::chrono::seconds(60));
    backdate(second, std::chrono::seconds(60));
    ASSERT_EQ(::symlink(first.c_str(), place.c_str()), 0);
    CountingFiles files;
    tarvo::NameLookups lookups;
    const Clock::time_point later = Clock::now() + tarvo::NameLookups::kSettled + std::chrono::seconds(1);
    const auto look = [&] {
        return lookups.find(
            files, place, "TOOL", [&] { return tarvo::findWithoutCase(files, place, "TOOL"); }, later);
    };
    EXPECT_EQ(look().name, "tool");
    EXPECT_EQ(look().name, "tool");
    EXPECT_EQ(files.listings, 1);
    // Another directory, with the same times, behind the same path.
    ASSERT_EQ(::unlink(place.c_str()), 0);
    ASSERT_EQ(::symlink(second.c_str(), place.c_str()), 0);
    EXPECT_EQ(look().name, "Tool");
    EXPECT_EQ(files.listings, 2);
}

}  // namespace
