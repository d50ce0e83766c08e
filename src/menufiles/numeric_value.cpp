/*
 * Drops the blanks, then reads sign, whole digits and fraction in one pass from left to right,
 * stopping without an error at the first character that does not fit.
 */
#include "menufiles/numeric_value.h"

#include <string>

namespace menufiles {

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

double numericValue(std::string_view text) {
    // Blanks go wherever they stand, so "1 2" reads as 12 and "- 5" as -5.
    std::string compact;
    for (char c : text) {
        if (c != ' ') compact.push_back(c);
    }
    size_t next = 0;
    double sign = 1;
    if (next < compact.size() && (compact[next] == '+' || compact[next] == '-')) {
        if (compact[next] == '-') sign = -1;
        ++next;
    }
    double value = 0;
    for (; next < compact.size() && isDigit(compact[next]); ++next) value = value * 10 + (compact[next] - '0');
    if (next < compact.size() && compact[next] == '.') {
        // The weight of the next decimal place: "2.75" adds 7 * 0.1, then 5 * 0.01.
        double scale = 0.1;
        for (++next; next < compact.size() && isDigit(compact[next]); ++next, scale /= 10) {
            value += (compact[next] - '0') * scale;
        }
    }
    return sign * value;
}

}  // namespace menufiles
