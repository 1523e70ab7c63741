#include "api_fixture.h"

#include "kln2_backdoor.h"
#include "kln2/util/journaller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

using kln2_test::api_system;
using kln2_test::pointer_text;

namespace {

int count_of(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The line of the journal after the one that contains `marker`.
std::vector<std::string> entry_lines(api_system& s, const std::string& marker) {
    std::vector<std::string> lines = s.lines_from(marker);
    if (lines.size() > 2)
        lines.resize(2);
    return lines;
}

TEST(JournalControl, NewJournalHoldsHeaderMachineBlockCreationEntryAndReplayBlock) {
    api_system s;
    s.label(s.host.application(), "HOST");
    ASSERT_TRUE(s.start_journal());
    const std::string text = s.journal_text();
    std::vector<std::string> lines;
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t nl = text.find('\n', from);
        lines.push_back(text.substr(from, nl - from));
        from = nl + 1;
    }
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], std::string("# ") + s.journal.path() +
                            ": journal of the 2D constraint solver kln2lib, (c) Orvane");
    EXPECT_EQ(lines[1], "# KLN2 version 1.0.0");
    EXPECT_EQ(lines[2].rfind("# KLN2 Build Date/Time ", 0), 0u);
    EXPECT_EQ(lines[3], "#");
    const auto block_end = std::find(lines.begin() + 4, lines.end(), "#");
    ASSERT_NE(block_end, lines.end());
    EXPECT_NE(std::find(lines.begin() + 4, block_end, "# Platform: " + std::string("GNU GCC ") + __VERSION__),
              block_end);

    // The creation entry, then the two registrations, then the call itself;
    // no option differs from its default, so no option is replayed.
    const std::vector<std::string> creation = s.lines_from("KLN_dimension_system");
    ASSERT_GE(creation.size(), 2u);
    EXPECT_NE(creation[0].find("SYS -> KLN_dimension_system ( 1e-08 999.99999999999989 HOST )"), std::string::npos);
    EXPECT_NE(creation[1].find("SYS -> KLN_dimension_system ( 1e-08 999.99999999999989 HOST )"), std::string::npos);
    EXPECT_EQ(count_of(text, "KLN_register_frustum_functions0"), 2);
    EXPECT_EQ(count_of(text, "KLN_register_maths_frustum_functions"), 2);
    EXPECT_EQ(count_of(text, "KLN_set_option2"), 0);
    EXPECT_EQ(count_of(text, "KLN2_set_lapack_cutoff"), 0);
    EXPECT_EQ(count_of(text, "KLN_set_behaviour_version"), 0);
    EXPECT_EQ(count_of(text, "# The initial state"), 0);
    EXPECT_EQ(count_of(text, "KLN_journal_by_name"), 2);
}

TEST(JournalControl, ReplayBlockRepeatsChangedOptionsAndTheCutoff) {
    api_system s;
    KLN_set_option2(s.system, 10090, 0);
    KLN2_set_lapack_cutoff(s.system, 150);
    ASSERT_TRUE(s.start_journal());
    const std::string text = s.journal_text();
    EXPECT_EQ(count_of(text, "KLN_set_option2"), 2);
    const std::vector<std::string> option = entry_lines(s, "KLN_set_option2");
    ASSERT_EQ(option.size(), 2u);
    EXPECT_NE(option[0].find("SYS -> KLN_set_option2 ( 10090 0 )"), std::string::npos);
    EXPECT_NE(option[1].find("SYS -> KLN_set_option2 ( 10090 0 ) : KLN_SET_OPT_OK_CHANGE"), std::string::npos);
    EXPECT_EQ(count_of(text, "# Backdoor call"), 1);
    const std::vector<std::string> cutoff = entry_lines(s, "KLN2_set_lapack_cutoff");
    ASSERT_EQ(cutoff.size(), 2u);
    EXPECT_NE(cutoff[0].find("SYS -> KLN2_set_lapack_cutoff ( SYS 150 )"), std::string::npos);
}

TEST(JournalControl, PublicCallsRunAtNestingOneAndCallbacksOneDeeper) {
    api_system s;
    void* point = s.host.add_point(1.0, 2.0);
    s.label(point, "P");
    ASSERT_TRUE(s.start_journal());
    KLN_evaluate(s.system);
    s.label(KLN_add_g(s.system, point), "N");
    KLN_is_evaluated(s.system);
    const std::vector<std::string> lines = s.lines_from("KLN_evaluate");
    ASSERT_GE(lines.size(), 10u);
    const std::string n = lines[0].substr(0, lines[0].find(' '));
    EXPECT_EQ(lines[0], n + " SYS -> KLN_evaluate ( 0 NULL KLN_STANDARD_SOLVE )");
    EXPECT_EQ(lines[1], n + " SYS -> KLN_evaluate ( 0 NULL KLN_STANDARD_SOLVE ) : KLN_FULL_EVAL");
    EXPECT_EQ(lines[2].find(" SYS -> KLN_add_g ( P )"), n.size() + 0);
    EXPECT_EQ(lines[3].rfind("    ", 0), 0u);
    EXPECT_NE(lines[3].find(" KLN_g_identify ( P )"), std::string::npos);
    EXPECT_NE(lines[4].find(" KLN_g_identify ( P ) : KLN_POINT"), std::string::npos);
    // The new point reads its position from the host, one level deeper.
    EXPECT_EQ(lines[5].rfind("    ", 0), 0u);
    EXPECT_NE(lines[5].find(" KLN_point_point ("), std::string::npos);
    EXPECT_NE(lines[6].find(" KLN_point_point ( &( 1 2 ) P )"), std::string::npos);
    EXPECT_NE(lines[7].find("SYS -> KLN_add_g ( P ) : N"), std::string::npos);
    EXPECT_EQ(lines[7].find(' '), lines[2].find(' '));  // back at nesting 1
    EXPECT_NE(lines[8].find("SYS -> KLN_is_evaluated ( )"), std::string::npos);
    // The model changed after the evaluation.
    EXPECT_NE(lines[9].find("SYS -> KLN_is_evaluated ( ) : KLN_EVALUATED_NONE"), std::string::npos);
}

TEST(JournalControl, LineNumbersAdvanceWithoutAJournalFile) {
    api_system s;
    QTW_journaller* journaller = s.context()->journaller();
    const int before = journaller->last_line();
    int value = 0;
    KLN_option_state(s.system, 10000, &value);
    KLN_evaluate(s.system);
    KLN_is_evaluated(s.system);
    EXPECT_EQ(journaller->last_line(), before + 3);
}

TEST(JournalControl, JournalByNameTwiceWritesTheHeaderOnce) {
    api_system s;
    ASSERT_TRUE(s.start_journal());
    ASSERT_TRUE(s.start_journal());
    const std::string text = s.journal_text();
    EXPECT_EQ(count_of(text, "# KLN2 version"), 1);
    EXPECT_EQ(count_of(text, "KLN_journal_by_name"), 4);
}

TEST(JournalControl, IncrementalTransmitsImplyTransmitsAndKeepTheSampleCount) {
    api_system s;
    ASSERT_TRUE(s.start_journal(KLN_JOU_OPT_ON | KLN_JOU_OPT_XMIT_INC, 5));
    EXPECT_EQ(s.core()->journal_options(), 7u);
    EXPECT_EQ(s.core()->journal_option_word(), 5);
    const std::vector<std::string> lines = entry_lines(s, "KLN_journal_by_name");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("[ KLN_JOU_OPT_ON | KLN_JOU_OPT_XMIT | KLN_JOU_OPT_XMIT_INC ] 5 ) : TRUE"),
              std::string::npos)
        << lines[1];
}

TEST(JournalControl, CallbackJournallingFollowsTheOptions) {
    api_system s;
    ASSERT_TRUE(s.start_journal(KLN_JOU_OPT_ON | KLN_JOU_OPT_FRU_OFF | KLN_JOU_OPT_MATHS_FRU_ON));
    EXPECT_FALSE(s.context()->journal_host_callbacks());
    EXPECT_TRUE(s.context()->journal_maths_callbacks());
    KLN_add_g(s.system, s.host.add_point(0.0, 0.0));
    EXPECT_EQ(count_of(s.journal_text(), "KLN_g_identify"), 0);
}

TEST(JournalControl, EndingJournallingWritesTheLastEntryIntoTheClosedFile) {
    api_system s;
    ASSERT_TRUE(s.start_journal());
    EXPECT_EQ(KLN_journal_by_name(s.system, s.journal.path(), KLN_JOU_OPT_OFF, 0), 0);
    EXPECT_EQ(s.context()->journal_file(), nullptr);
    const std::string text = s.journal.text();
    EXPECT_NE(text.find("[ KLN_JOU_OPT_OFF ] 0 ) : FALSE"), std::string::npos);
    // A null name ends journalling too.
    ASSERT_TRUE(s.start_journal());
    EXPECT_EQ(KLN_journal_by_name(s.system, nullptr, KLN_JOU_OPT_ON, 0), 0);
    EXPECT_EQ(s.core()->journal_options(), 0u);
    EXPECT_EQ(s.context()->journal_file(), nullptr);
}

TEST(JournalControl, JournalSwitchStartsAndEnds) {
    api_system s;
    kln2_test::temp_file other;
    EXPECT_EQ(KLN_journal2(s.system, s.journal.path()), 1);
    EXPECT_NE(s.context()->journal_file(), nullptr);
    EXPECT_EQ(KLN_journal2(s.system, other.path()), 0);
    EXPECT_EQ(s.context()->journal_file(), nullptr);
    const std::string text = s.journal.text();
    const std::string first = std::string("KLN_journal2 ( \"") + s.journal.path() + "\" ) : TRUE";
    const std::string last = std::string("KLN_journal2 ( \"") + other.path() + "\" ) : FALSE";
    EXPECT_NE(text.find(first), std::string::npos);
    EXPECT_NE(text.find(last), std::string::npos);
    EXPECT_GT(text.find(last), text.find(first));
    EXPECT_TRUE(other.text().empty());
}

TEST(JournalControl, DefaultJournalNameWritesTheEntryWithoutArgument) {
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    char dir[] = "/tmp/kln2_jou_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    ASSERT_EQ(chdir(dir), 0);
    {
        api_system s;
        EXPECT_EQ(KLN_journal(s.system), 1);
        EXPECT_EQ(KLN_journal(s.system), 0);
    }
    std::ifstream in(std::string(dir) + "/kln.jou");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("KLN_journal ( ) : TRUE"), std::string::npos);
    EXPECT_NE(text.str().find("KLN_journal ( ) : FALSE"), std::string::npos);
    std::remove((std::string(dir) + "/kln.jou").c_str());
    ASSERT_EQ(chdir(cwd), 0);
    rmdir(dir);
}

TEST(JournalControl, JournalByPointerUsesTheHostStreamAndReportsDefaultResolutions) {
    kln2_test::test_host host;
    kln2_test::temp_file file;
    dimension_system* system = KLN_dimension_system3(1e-30, 1000.0, host.application());
    KLN_frustum_functions table = host.table();
    KLN_register_frustum_functions(system, &table);
    ASSERT_EQ(host.messages.size(), 1u);

    std::FILE* stream = std::fopen(file.path(), "w");
    ASSERT_NE(stream, nullptr);
    const std::string stream_token = pointer_text(stream);
    KLN2_file record{};
    EXPECT_EQ(KLN2_file_construct_full(&record, stream, &std::fwrite, &std::fflush), &record);
    EXPECT_EQ(record.stream, stream);
    EXPECT_EQ(KLN_journal_by_ptr(system, &record, KLN_JOU_OPT_ON, 0), 1);
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[1].message, "invalid resolutions");
    EXPECT_EQ(host.messages[1].detail, "Using default resolutions res_linear = 1e-08, size = 1000");
    EXPECT_EQ(KLN_journal_by_ptr(system, nullptr, KLN_JOU_OPT_ON, 0), 0);
    std::fclose(stream);
    KLN_delete_dimension_system(system);

    const std::string text = file.text();
    EXPECT_NE(text.find("# Warning: Out of bounds resolutions res_linear = 1e-30, size = 1000.\n# \n"),
              std::string::npos);
    EXPECT_NE(text.find("KLN_journal_by_ptr ( " + stream_token + " [ KLN_JOU_OPT_ON ] 0 ) : TRUE"),
              std::string::npos);
    EXPECT_NE(text.find("KLN_journal_by_ptr ( NULL [ KLN_JOU_OPT_OFF ] 0 ) : FALSE"), std::string::npos);
}

TEST(JournalControl, DeletionIsJournalled) {
    kln2_test::temp_file file;
    {
        api_system s;
        s.label(s.system, "SYS");
        KLN_journal_by_name(s.system, file.path(), KLN_JOU_OPT_ON, 0);
        s.label(nullptr, "");
    }
    const std::string text = file.text();
    EXPECT_EQ(count_of(text, "-> KLN_delete_dimension_system ( )"), 2);
}

TEST(JournalControl, EmptySystemWithStartTransmitWritesNoCountLines) {
    api_system s;
    ASSERT_TRUE(s.start_journal(KLN_JOU_OPT_ON | KLN_JOU_OPT_XMIT_START));
    const std::string text = s.journal_text();
    EXPECT_EQ(count_of(text, "# Number of geometry nodes"), 0);
    EXPECT_EQ(count_of(text, "#XMIT START"), 0);
    EXPECT_EQ(s.core()->transmit_counter(), 0);
}

TEST(JournalTransmits, EvaluationWithTransmitsEmbedsTheModelAtItsOpeningAndClosing) {
    api_system s;
    ASSERT_TRUE(s.start_journal(KLN_JOU_OPT_ON | KLN_JOU_OPT_XMIT, 3));
    KLN_evaluate(s.system);
    EXPECT_EQ(s.core()->transmit_counter(), 2);
    const std::string text = s.journal_text();
    EXPECT_EQ(count_of(text, "KLN2: Start of journal xmt frustum calls"), 2);
    EXPECT_EQ(count_of(text, "KLN2: End of journal xmt frustum calls"), 2);
    EXPECT_EQ(count_of(text, "start_eval"), 1);
    EXPECT_EQ(count_of(text, "end_eval"), 1);
    EXPECT_EQ(count_of(text, "# end of data"), 2);
}

TEST(JournalTransmits, NothingIsEmbeddedWithoutAJournalFile) {
    api_system s;
    KLN_journal_by_name(s.system, nullptr, KLN_JOU_OPT_ON | KLN_JOU_OPT_XMIT, 3);
    KLN_evaluate(s.system);
    EXPECT_EQ(s.core()->transmit_counter(), 0);
}

TEST(JournalTransmits, RepeatedReEvaluationWithoutIncrementalTransmitsEmbedsNothing) {
    api_system s;
    KLN_evaluate(s.system);
    ASSERT_TRUE(s.start_journal(KLN_JOU_OPT_ON | KLN_JOU_OPT_XMIT));
    // Every partition is set up for an incremental step after an evaluation.
    KLN_re_evaluate(s.system, 0);
    EXPECT_EQ(s.core()->transmit_counter(), 0);
    ASSERT_TRUE(s.start_journal(KLN_JOU_OPT_ON | KLN_JOU_OPT_XMIT_INC));
    KLN_re_evaluate(s.system, 0);
    EXPECT_EQ(s.core()->transmit_counter(), 2);
    EXPECT_EQ(count_of(s.journal_text(), "start_re_eval"), 1);
}

} // namespace
