#include "platform/stack_release.h"
#include <gtest/gtest.h>

#include <alloca.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cstdint>

namespace {

constexpr std::size_t kDeep = 64 * 1024;

// Touches `bytes` of stack below the caller and tells the deepest page's address.
__attribute__((noinline)) std::uintptr_t touchDeep(std::size_t bytes = kDeep) {
    volatile char* deep = static_cast<volatile char*>(alloca(bytes));
    for (std::size_t at = 0; at < bytes; at += 512) deep[at] = 1;
    return reinterpret_cast<std::uintptr_t>(&deep[0]);
}

bool resident(std::uintptr_t address) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    unsigned char in = 0;
    return mincore(reinterpret_cast<void*>(address & ~(page - 1)), page, &in) == 0 && (in & 1) != 0;
}

TEST(StackRelease, PagesBelowTheCallerGoWhileItsFramesKeepTheirValues) {
    std::array<int, 512> mine{};
    for (std::size_t i = 0; i < mine.size(); ++i) mine[i] = static_cast<int>(i * 7);
    const std::uintptr_t deepest = touchDeep();
    ASSERT_TRUE(resident(deepest));
    std::uintptr_t bottom = 0;
    platform::releaseStackBelowCaller(bottom);
    for (std::size_t i = 0; i < mine.size(); ++i) ASSERT_EQ(mine[i], static_cast<int>(i * 7)) << i;
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_FALSE(resident(deepest));
#endif
    // The stack below is there to use again.
    EXPECT_EQ(touchDeep(), deepest);
}

// Releases from a frame `depth` bytes further down, and comes back.
__attribute__((noinline)) int releaseAtDepth(std::size_t depth) {
    volatile char* room = static_cast<volatile char*>(alloca(depth + 1));
    room[0] = 1;
    std::uintptr_t bottom = 0;
    platform::releaseStackBelowCaller(bottom);
    return room[0];
}

// Wherever the caller's frame falls in its page, the release's own calls (its return
// addresses among them) are not given back under it.
TEST(StackRelease, AReleaseFromAnyPlaceInAPageComesBack) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    for (std::size_t depth = 0; depth < 2 * page; depth += 16) ASSERT_EQ(releaseAtDepth(depth), 1) << depth;
}

TEST(StackRelease, AStackThatGrewSinceTheLastReleaseIsGivenBackWhole) {
    std::uintptr_t bottom = 0;
    touchDeep();
    platform::releaseStackBelowCaller(bottom);
    const std::uintptr_t first = bottom;
    ASSERT_NE(first, 0U);
    // Deeper than the stack has ever been in this process, so its mapping grows.
    const std::uintptr_t deepest = touchDeep(4 * 1024 * 1024);
    ASSERT_LT(deepest, first);
    platform::releaseStackBelowCaller(bottom);
    EXPECT_LE(bottom, deepest);
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_FALSE(resident(deepest));
#endif
}

}  // namespace
