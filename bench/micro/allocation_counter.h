// Counts the bytes the benchmark binary holds on the heap, so that a benchmark can report how
// much memory a step needed beyond what it keeps. The whole binary's operator new and delete
// are replaced; the counts are process-wide by nature.
#pragma once

#include <cstddef>

namespace allocation {

// Bytes allocated and not yet freed.
std::size_t inUse();
// Starts a new peak from what is in use now.
void resetPeak();
// The most bytes in use at once since the last resetPeak.
std::size_t peak();

}  // namespace allocation
