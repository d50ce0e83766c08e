// Large data files of the kinds a user makes by hand in an editor, for the read benchmarks.
#pragma once

#include <cstddef>
#include <string>

namespace handedited {

enum class Form {
    quoted,        // every value in quotes, CR LF line ends, as the program writes them
    unquoted,      // no quotes, blanks around the values, some lines holding two values
    lineFeedOnly,  // unquoted with LF line ends: one value that runs to the end of the file
};

// About `size` bytes of values in the given form, ending on a whole line.
std::string make(Form form, std::size_t size);

}  // namespace handedited
