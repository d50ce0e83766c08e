// The erase mark: a value of exactly one blank, typed into a field to empty it. The editors
// keep it as typed; the save of each file writes the value it stands for.
#pragma once

#include <string_view>

namespace menufiles {

inline constexpr std::string_view kEraseMark = " ";

}  // namespace menufiles
