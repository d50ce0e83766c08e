// The colour roles of the main menu program, from the configuration's palette numbers (1 to
// 7 the PC colours 1 to 7, 8 black, 9 to 13 the PC colours 9, 12, 13, 14, 15).
#include "tarvo/menu_colors.h"
#include <gtest/gtest.h>

namespace {

// The arguments follow the order of the settings, text first and background last, while MenuColors
// starts with the outer box. A row of the table therefore reads crosswise: "12" comes first here
// and turns up as PC colour 14 in the fifth place of the expected value.
menufiles::Configuration colours(const char* text, const char* innerBox, const char* titles, const char* timeDate,
                                 const char* outerBox, const char* background) {
    menufiles::Configuration c;
    c.textColor = text;
    c.innerBoxColor = innerBox;
    c.titlesColor = titles;
    c.timeDateColor = timeDate;
    c.outerBoxColor = outerBox;
    c.backgroundColor = background;
    return c;
}

TEST(MenuColors, EachRoleFromItsNumberOrTheMaintenanceColour) {
    struct Case {
        menufiles::Configuration configuration;
        tarvo::MenuColors expected;  // outer box, background, titles, inner box, text, time/date
        const char* what;
    };
    // Take the yellow row. Background 12 is PC colour 14, which shows behind text as 14 - 8 = 6.
    // Titles of 6 would vanish on it, and so would their fallback, also 6, so they end as black,
    // 0.
    const Case cases[] = {
        {{}, {1, 0, 6, 1, 7, 7}, "nothing set"},
        {colours("12", "3", "10", "11", "4", "1"), {4, 1, 12, 3, 14, 13}, "every role set"},
        {colours("14", "0", " 6", "x", "9", "1"),
         {9, 1, 6, 0, 7, 7},
         "out of range or no number; blue boxes on blue go black"},
        {colours("7", "7", "7", "7", "7", "7"),
         {7, 7, 6, 1, 0, 0},
         "white on white: the text falls back, then to black"},
        {colours("1", "1", "1", "1", "1", "8"), {1, 0, 1, 1, 1, 1}, "background 8 is black"},
        {colours("8", "8", "8", "8", "8", "2"), {1, 2, 0, 0, 0, 0}, "black on green shows; the border never black"},
        {colours("4", "5", "6", "13", "2", "12"),
         {2, 6, 0, 5, 4, 15},
         "yellow shows as brown behind; brown titles go black"},
        {colours("5", "5", "5", "5", "5", "5"), {5, 5, 6, 1, 7, 7}, "a role on its own colour falls back"},
    };
    for (const auto& c : cases) EXPECT_EQ(tarvo::menuColors(c.configuration, false), c.expected) << c.what;
}

TEST(MenuColors, AMonochromeDisplayTakesTheMonochromeColours) {
    // These are the settings of the "every role set" row, so only the flag can account for the
    // different result. The parentheses keep the macro from splitting its arguments at the commas
    // inside the braces.
    EXPECT_EQ(tarvo::menuColors(colours("12", "3", "10", "11", "4", "1"), true), (tarvo::MenuColors{2, 0, 6, 2, 7, 7}));
}

}  // namespace
