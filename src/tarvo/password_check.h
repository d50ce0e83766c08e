// The passwords of the main menu program: an entry's, from the main menu file, and the exit
// password of the configuration, both in their stored form.
#pragma once

#include <string_view>

namespace tarvo {

// Whether a stored password guards anything: an empty one does not, and neither does
// "@@@@@", the stored form of five blanks.
bool passwordIsSet(std::string_view stored);

// Whether `typed`, padded with blanks to five characters (only its first five count), has
// the stored form `stored`. A stored password that is not five characters long (a
// hand-edited file) matches nothing typed, as the maintenance program keeps it.
bool passwordMatches(std::string_view typed, std::string_view stored);

}  // namespace tarvo
