// A name found in a directory without regard to letter case, as DOS finds it.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "tarvo/name_lookups.h"

namespace tarvo {

// `name` inside `directory`, with one slash between them; `name` alone where the directory
// is empty (the current one).
std::string inDirectory(std::string_view directory, std::string_view name);

// A name looked up in a directory without case, as NameMatch tells. With a `fallback`, that
// name is looked up the same way where `name` is missing, from the same listing of the
// directory: a large directory is read once, not once for each name, and not at all where
// the names' few letter-case spellings can be looked up one by one instead. With
// `lookups`, what was found is kept for the next lookup of the same names there.
NameMatch findWithoutCase(platform::FileSystem& files, const std::string& directory, std::string_view name,
                          std::string_view fallback = {}, NameLookups* lookups = nullptr);

}  // namespace tarvo
