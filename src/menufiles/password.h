// The stored form of a password, shared by the main menu file and the configuration file:
// five characters, the first twice the code of the first typed character, each further one
// the code of the first typed character plus the code of the typed character at its place.
#pragma once

#include <string>
#include <string_view>

namespace menufiles {

// The stored form of a non-empty password; only its first five characters take part, a
// shorter one is padded with blanks.
std::string encodePassword(std::string_view plain);

// Whether every code of the stored form of `plain` fits in a byte: a character above 127 can
// make one pass 255, which the stored form cannot carry.
bool storablePassword(std::string_view plain);

// Whether `stored` has the stored form's length of five characters. Any other length (a
// hand-edited file) is a password that nothing typed matches.
bool isStoredForm(std::string_view stored);

// The plain form of a non-empty stored password, from its first five characters; a code
// outside 0 to 255 is left out.
std::string decodePassword(std::string_view stored);

}  // namespace menufiles
