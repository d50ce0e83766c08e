/*
 * Makes a uniquely named directory and removes it recursively.
 */
#include "temporary_directory.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

TemporaryDirectory::TemporaryDirectory() {
    std::string pattern = "/tmp/menumaint-micro-XXXXXX";
    // mkdtemp overwrites the X's in pattern with the name it created.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create " + pattern);
    path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
