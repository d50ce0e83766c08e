// The version of both programs, as --version prints it. The package build reads it from here.
#pragma once

#include <string_view>

namespace platform {

inline constexpr std::string_view kVersion = "0.1.0";
// The version of the menu system that the screens show, which is not this program's.
inline constexpr std::string_view kScreensVersion = "4.7";

}  // namespace platform
