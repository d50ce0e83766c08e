// The audit trail's fields: a value from a hand-edited file can neither end the line nor
// pass for another field.
#include "platform/audit_log.h"
#include <gtest/gtest.h>

namespace {

TEST(AuditField, QuotesAndEscapesWhatCouldSplitOrForgeAField) {
    struct Case {
        std::string_view value;
        const char* field;
    };
    const Case cases[] = {
        {"/usr/bin/vi", "program=/usr/bin/vi"},
        {"", "program=\"\""},
        {"/opt/my tools/run", "program=\"/opt/my tools/run\""},
        {"a\" user=root", "program=\"a\\\" user=root\""},
        {"back\\slash", "program=\"back\\\\slash\""},
        {std::string_view("x\ny\r\x1b\x7f\0z", 8), "program=x\\x0ay\\x0d\\x1b\\x7f\\x00z"},
        {"caf\xc3\xa9", "program=caf\xc3\xa9"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::auditField("program", c.value), c.field) << c.value;
}

}  // namespace
