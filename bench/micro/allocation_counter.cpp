/*
 * Replaces the global operator new and delete so that every block passes through allocate and
 * release, which keep a running total and its high-water mark.
 */
#include "allocation_counter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Process-wide because operator new is: there is no context to pass it through.
std::atomic<std::size_t> bytesInUse{0};
std::atomic<std::size_t> peakInUse{0};

void* allocate(std::size_t size) {
    // malloc(0) may return null, which would be taken for exhausted memory.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) throw std::bad_alloc();
    // The usable size is counted, not the requested one, because release can ask the block for the
    // same figure.
    std::size_t now = bytesInUse += malloc_usable_size(block);
    // A failed exchange reloads peak, so the loop ends once another thread has stored a higher
    // one.
    for (std::size_t peak = peakInUse; now > peak && !peakInUse.compare_exchange_weak(peak, now);) {}
    return block;
}

void release(void* block) {
    if (block == nullptr) return;
    bytesInUse -= malloc_usable_size(block);
    std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
void operator delete(void* block, std::size_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t) noexcept { release(block); }

namespace allocation {

std::size_t inUse() { return bytesInUse; }
void resetPeak() { peakInUse = bytesInUse.load(); }
std::size_t peak() { return peakInUse; }

}  // namespace allocation
