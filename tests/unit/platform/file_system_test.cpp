// A directory's entries as the file system reads them: every one once, however many reads of
// the directory they take, and a directory that cannot be read is a failure, not an empty one.
#include "platform/file_system.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "support.h"

namespace {

using testing_support::TempDirectory;

// The names given, sorted, and the call's result with its errno.
struct Listing {
    std::vector<std::string> names;
    int result = 0;
    int error = 0;
};

Listing entriesOf(platform::FileSystem& files, const std::string& directory) {
    Listing listing;
    listing.result = files.forEachEntry(directory, [&](std::string_view name) { listing.names.emplace_back(name); });
    listing.error = errno;
    std::sort(listing.names.begin(), listing.names.end());
    return listing;
}

// Long names fill a read of the directory in a few entries, so these take many reads.
TEST(FileSystemEntries, ADirectoryOfManyReadsIsListedWholeWithoutDotAndDotDot) {
    TempDirectory directory;
    std::vector<std::string> written;
    for (int i = 0; i < 400; ++i) {
        written.push_back(std::to_string(1000 + i) + std::string(200, 'x'));
        directory.write(written.back(), "");
    }
    std::sort(written.begin(), written.end());
    platform::FileSystem files;
    const Listing listing = entriesOf(files, directory.path());
    EXPECT_EQ(listing.names, written);
    EXPECT_EQ(listing.result, 0);
}

TEST(FileSystemEntries, WhatIsNoReadableDirectoryFailsWithItsReason) {
    TempDirectory directory;
    directory.write("file", "x");
    platform::FileSystem files;
    for (const auto& [path, error] :
         {std::pair{directory.path() + "/file", ENOTDIR}, std::pair{directory.path() + "/none", ENOENT}}) {
        const Listing listing = entriesOf(files, path);
        EXPECT_TRUE(listing.names.empty()) << path;
        EXPECT_EQ(listing.result, -1) << path;
        EXPECT_EQ(listing.error, error) << path;
    }
}

}  // namespace
