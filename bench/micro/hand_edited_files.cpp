#include "hand_edited_files.h"

namespace handedited {

namespace {

// One line of each form; the unquoted one holds two values split by its comma, the
// line-feed one none of its own (a lone LF does not end an unquoted value).
std::string lineOf(Form form, std::size_t number) {
    const std::string n = std::to_string(number % 100000);
    switch (form) {
        case Form::quoted: return "\"Word processor " + n + ", letters\"\r\n";
        case Form::unquoted: return "  C:\\APPS\\EDIT" + n + "   ,  EDIT.EXE   \r\n";
        case Form::lineFeedOnly: return "  C:\\APPS\\EDIT" + n + "   EDIT.EXE\n";
    }
    return {};
}

}  // namespace

std::string make(Form form, std::size_t size) {
    std::string bytes;
    bytes.reserve(size + 64);
    for (std::size_t number = 0; bytes.size() < size; ++number) bytes += lineOf(form, number);
    return bytes;
}

}  // namespace handedited
