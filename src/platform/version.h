// The version of both programs, as --version prints it. The package build reads it from here.
#pragma once

#include <string_view>

namespace platform {

inline constexpr std::string_view kVersion = "0.1.0";

}  // namespace platform
