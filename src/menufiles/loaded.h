// What a load of a data file gives: its values, and why a file that is there could not be
// read. A file that could not be read is never replaced: its save refuses and gives the reason.
#pragma once

#include <string>

namespace menufiles {

template <typename T>
struct Loaded {
    T value{};
    // Why a file that is there could not be read; empty when it was read, or was missing.
    std::string unreadable;

    T* operator->() { return &value; }
    const T* operator->() const { return &value; }
    T& operator*() { return value; }
    const T& operator*() const { return value; }
};

}  // namespace menufiles
