// The failed-save message and the key that answers it.
#include "menumaint/context/save_failure.h"
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/keys.h"
#include "support.h"
#include "textscreen/screen.h"

namespace {

using namespace testing_support;

TEST(FailedSave, MessageNamesTheFileAndReasonAndFitsTheRow) {
    menufiles::SaveResult failure{false, "main", "No space left on device"};
    EXPECT_EQ(menumaint::failedSaveMessage(failure), "Unsaved main: No space left on device Esc:back key:edit");
    // The longest reason a save gives, beside the longest name, is shown whole in 78 columns.
    failure = {false, "mencfig.ctr", "read: Too many levels of symbolic links"};
    EXPECT_EQ(menumaint::failedSaveMessage(failure),
              "Unsaved mencfig.ctr: read: Too many levels of symbolic links Esc:back key:edit");
    failure.reason = std::string(200, 'r');
    EXPECT_EQ(menumaint::failedSaveMessage(failure).size(), 78u);
}

TEST(FailedSave, EscapeLeavesAnyOtherKeyGoesBack) {
    for (const auto& [key, leaves] : {std::pair{platform::keys::kEscape, true}, std::pair{std::string("x"), false}}) {
        Fixture f;
        textscreen::setColor(f.program, 4, 0);
        textscreen::writeAt(f.program, 24, 7, "To erase a line");
        f.console.queueAt("the failure", {key});
        EXPECT_EQ(menumaint::reportFailedSave(f.program, {false, "menu-A", "Permission denied"}), leaves);
        const auto& shown = f.console.screenNamed("the failure");
        EXPECT_EQ(textAt(shown, 24, 2, 78).substr(0, 34), "Unsaved menu-A: Permission denied ");
        EXPECT_EQ(textAt(f.console.screen().cells(), 24, 2, 78), std::string(78, ' '));
    }
}

}  // namespace
