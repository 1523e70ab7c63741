#include "api_fixture.h"

#include "kln2/api/journal_header.h"
#include "kln2/util/journaller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kln2_test::api_system;

namespace {

std::vector<std::string> two_lines(api_system& s, const std::string& marker) {
    std::vector<std::string> lines = s.lines_from(marker);
    if (lines.size() > 2)
        lines.resize(2);
    return lines;
}

TEST(JournalHeader, EntriesWrittenByTheNamedWriters) {
    api_system s;
    s.label(s.host.application(), "HOST");
    ASSERT_TRUE(s.start_journal());

    struct toggle_case {
        const char* name;
        bool started;
        const char* call;
        const char* exit;
    };
    const toggle_case cases[] = {
        {nullptr, true, "SYS -> KLN_journal ( )", "SYS -> KLN_journal ( ) : TRUE"},
        {"", false, "SYS -> KLN_journal ( )", "SYS -> KLN_journal ( ) : FALSE"},
        {"kln.jou", true, "SYS -> KLN_journal ( )", "SYS -> KLN_journal ( ) : TRUE"},
        {"my file.jou", false, "SYS -> KLN_journal2 ( \"my file.jou\" )",
         "SYS -> KLN_journal2 ( \"my file.jou\" ) : FALSE"},
    };
    for (const toggle_case& c : cases) {
        const int before = s.context()->journaller()->last_line();
        KLN2_journal_toggle_entry(s.core(), c.name, c.started);
        const std::string number = std::to_string(before + 1);
        const std::vector<std::string> lines = two_lines(s, number + " " + c.call);
        ASSERT_EQ(lines.size(), 2u) << c.call;
        EXPECT_EQ(lines[0], number + " " + c.call);
        EXPECT_EQ(lines[1], number + " " + c.exit);
    }

    const int before = s.context()->journaller()->last_line();
    KLN2_journal_creation_entry(s.core());
    const std::string number = std::to_string(before + 1);
    const std::vector<std::string> creation = two_lines(s, number + " SYS -> KLN_dimension_system");
    ASSERT_EQ(creation.size(), 2u);
    EXPECT_EQ(creation[0], number + " SYS -> KLN_dimension_system ( 1e-08 999.99999999999989 HOST )");
    // The second line repeats the arguments and carries no result marker.
    EXPECT_EQ(creation[1], creation[0]);
}

TEST(JournalHeader, NothingIsWrittenWithoutAJournalFile) {
    api_system s;
    KLN2_journal_creation_entry(s.core());
    KLN2_journal_toggle_entry(s.core(), "x.jou", true);
    KLN2_journal_maths_registration(s.core());
    KLN2_write_journal_replay(s.core());
    EXPECT_EQ(s.journal.text(), "");
    EXPECT_EQ(s.context()->journal_file(), nullptr);
}

} // namespace
