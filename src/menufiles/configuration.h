// The configuration record: the nine values of the configuration file, kept for the whole run.
#pragma once

#include <string>

namespace menufiles {

struct Configuration {
    std::string systemPath;
    std::string textColor;
    std::string innerBoxColor;
    std::string titlesColor;
    std::string timeDateColor;
    std::string outerBoxColor;
    std::string backgroundColor;
    std::string saverDelay;
    std::string exitPassword;  // stored form: five characters, or empty
};

}  // namespace menufiles
