#include "platform/terminal/terminal.h"

namespace platform {

std::unique_ptr<Console> openTerminal(std::string& error) {
    error = "the terminal is not available yet";
    return nullptr;
}

}  // namespace platform
