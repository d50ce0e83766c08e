/*
 * Checks a typed password by encoding it and comparing the result with the stored form.
 */
#include "tarvo/password_check.h"

#include <string>

#include "menufiles/password.h"

namespace tarvo {

namespace {
constexpr std::size_t kPasswordLength = 5;
}

bool passwordIsSet(std::string_view stored) { return !stored.empty() && stored != "@@@@@"; }

bool passwordMatches(std::string_view typed, std::string_view stored) {
    std::string padded(typed.substr(0, kPasswordLength));
    padded.resize(kPasswordLength, ' ');
    // A malformed stored value fails the form check before anything is encoded.
    return menufiles::isStoredForm(stored) && menufiles::encodePassword(padded) == stored;
}

}  // namespace tarvo
