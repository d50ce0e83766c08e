// Giving back the stack pages that deep calls touched once.
#pragma once

#include <cstdint>

namespace platform {

// Hands the pages of the stack below the caller's frame (with room for its own call) back to the
// kernel, which gives zero pages again where they are touched. Calls made once (reading the
// terminfo entry, a file read through a large buffer, the relay of a program's terminal) go
// far deeper than a menu waiting for a key, and the pages they touched would otherwise stay
// resident for the life of the process: a server running hundreds of menus pays for each.
// Call it before a long wait, from a frame no deeper than the waiting one. Where /proc does
// not tell where the stack's mapping starts, nothing is given back. `knownBottom` keeps where
// the mapping was found to start (0 before the first call): it only grows down, so /proc
// (some 30 µs to read) is asked again only once the page below that start is mapped.
void releaseStackBelowCaller(std::uintptr_t& knownBottom);

}  // namespace platform
