#include "kln3/journal/journaller.h"

#include "kln3/base/system_fixture.h"
#include "journal_capture.h"
#include "kln3/journal/journalling.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// A scratch directory of journal files, removed with the test.
class JournallerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/kln3_journaller_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override
    {
        for (const char* name : {"/a.jou", "/b.jou"})
            std::remove((dir + name).c_str());
        rmdir(dir.c_str());
    }
    std::string path(const char* name) const { return dir + "/" + name; }

    // One complete record line, as a journalled call writes it.
    static void journal_call(KLN3_journaller& j, void* caller, const char* name)
    {
        KLN3_journalling r(name, nullptr, j.next_line(), j.my_jfile(caller));
        r << jendl;
    }

    std::string dir;
    int system_a = 0, system_b = 0;
};

TEST_F(JournallerTest, FirstRecordGetsLineZero)
{
    KLN3_journaller j;
    EXPECT_EQ(j.last_line(), -1);
    EXPECT_EQ(j.next_line(), 0);
    EXPECT_EQ(j.next_line(), 1);
    EXPECT_EQ(j.line_pointer()->load(), 1);
}

TEST_F(JournallerTest, SamePathKeepsTheFileSecondPathClosesItFirstPathAgainAppends)
{
    KLN3_journaller j;
    ASSERT_TRUE(j.start_journalling(path("a.jou").c_str(), &system_a));
    KLN3_journal_file* first = j.my_jfile(&system_a);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(j.open_mode(), 1);
    journal_call(j, &system_a, "one");

    ASSERT_TRUE(j.start_journalling(path("a.jou").c_str(), &system_a));
    EXPECT_EQ(j.my_jfile(&system_a), first);  // kept open, not truncated
    journal_call(j, &system_a, "two");

    ASSERT_TRUE(j.start_journalling(path("b.jou").c_str(), &system_a));
    EXPECT_EQ(read_file(path("a.jou")), "0 one ( )\n1 two ( )\n");  // closed and complete
    journal_call(j, &system_a, "three");

    ASSERT_TRUE(j.start_journalling(path("a.jou").c_str(), &system_a));
    EXPECT_TRUE(j.already_opened(path("a.jou").c_str()));
    journal_call(j, &system_a, "four");
    ASSERT_TRUE(j.end_journalling(&system_a));
    EXPECT_EQ(j.my_jfile(&system_a), nullptr);
    EXPECT_EQ(read_file(path("a.jou")), "0 one ( )\n1 two ( )\n3 four ( )\n");
    EXPECT_EQ(read_file(path("b.jou")), "2 three ( )\n");
}

TEST_F(JournallerTest, JournalClosesWithItsLastCaller)
{
    KLN3_journaller j;
    ASSERT_TRUE(j.start_journalling(path("a.jou").c_str(), &system_a));
    EXPECT_FALSE(j.join_journaller(&system_a));  // registered already
    EXPECT_TRUE(j.join_journaller(&system_b));
    EXPECT_EQ(j.my_jfile(&system_b), j.my_jfile(&system_a));

    EXPECT_TRUE(j.end_journalling(&system_a));
    EXPECT_NE(j.my_jfile(&system_b), nullptr);
    EXPECT_EQ(j.my_jfile(&system_a), nullptr);
    EXPECT_FALSE(j.end_journalling(&system_a));  // no longer registered

    EXPECT_TRUE(j.end_journalling(&system_b));
    EXPECT_EQ(j.open_mode(), 0);
    EXPECT_EQ(j.file_name(), nullptr);
    EXPECT_FALSE(j.join_journaller(&system_b));  // nothing open
}

TEST_F(JournallerTest, FailedOpenLeavesTheJournallerClosedAndTheCallerRegistered)
{
    KLN3_journaller j;
    EXPECT_FALSE(j.start_journalling((dir + "/missing/x.jou").c_str(), &system_a));
    EXPECT_EQ(j.open_mode(), 0);
    EXPECT_EQ(j.my_sfile().file, nullptr);
    EXPECT_EQ(j.my_jfile(&system_a), nullptr);
    EXPECT_TRUE(j.end_journalling(&system_a));  // still registered

    KLN3_journaller k;
    EXPECT_FALSE(k.start_journalling(KLN3_safe_file(), &system_a));
}

TEST_F(JournallerTest, TwoSystemsShareOneHostStream)
{
    host_stream s;
    KLN3_journaller solver, assembly;
    ASSERT_TRUE(solver.start_journalling(s.safe_file(), &system_a));
    ASSERT_TRUE(assembly.start_journalling(s.safe_file(), &system_b));
    EXPECT_STREQ(solver.file_name(), KLN3_journaller::external_file_name);
    EXPECT_EQ(solver.open_mode(), 2);
    EXPECT_TRUE(solver.already_journalling(s.safe_file(), &system_a));
    EXPECT_FALSE(solver.already_journalling(s.safe_file(), &system_b));
    EXPECT_NE(solver.my_jfile(&system_a), assembly.my_jfile(&system_b));

    // Starting again on the same stream keeps the journal file.
    KLN3_journal_file* f = solver.my_jfile(&system_a);
    ASSERT_TRUE(solver.start_journalling(s.safe_file(), &system_a));
    EXPECT_EQ(solver.my_jfile(&system_a), f);

    {
        KLN3_journalling outer("KLN3_evaluate", nullptr, solver.next_line(), solver.my_jfile(&system_a));
        outer << jendl;
        journal_call(assembly, &system_b, "RNV_step");
        solver.my_jfile(&system_a)->write_comment("between");
        outer << jendl;
    }
    ASSERT_TRUE(solver.end_journalling(&system_a));
    journal_call(assembly, &system_b, "RNV_end");
    ASSERT_TRUE(assembly.end_journalling(&system_b));

    // The host's stream is never closed by a journaller.
    EXPECT_EQ(normalised(s.text()), "0 KLN3_evaluate ( )\n0 RNV_step ( )\n# between\n0 KLN3_evaluate ( ) ( T )\n"
                                    "1 RNV_end ( )\n");
}

TEST_F(JournallerTest, WipeMemoryForgetsNamesSoTheNextOpenTruncates)
{
    KLN3_journaller j;
    ASSERT_TRUE(j.start_journalling(path("a.jou").c_str(), &system_a));
    journal_call(j, &system_a, "old");
    EXPECT_TRUE(j.wipe_memory());
    EXPECT_FALSE(j.already_opened(path("a.jou").c_str()));
    EXPECT_EQ(j.my_jfile(&system_a), nullptr);
    ASSERT_TRUE(j.start_journalling(path("a.jou").c_str(), &system_a));
    journal_call(j, &system_a, "new");
    j.write_string("# straight\n");
    ASSERT_TRUE(j.end_journalling(&system_a));
    EXPECT_EQ(read_file(path("a.jou")), "1 new ( )\n# straight\n");
}

TEST_F(JournallerTest, TransmitCountersAdvanceOnlyThroughNext)
{
    KLN3_journaller j;
    KLN3_write_xmit_data* d = j.write_xmit_data();
    EXPECT_EQ(d->current_eval_num(), 0);
    EXPECT_EQ(d->next_eval_num(), 1);
    EXPECT_EQ(d->next_eval_num(), 2);
    EXPECT_EQ(d->current_eval_num(), 2);
    EXPECT_EQ(d->next_hwk_xmit(), 1);
    EXPECT_EQ(d->current_ylt_xmit(), 0);
}

TEST(JournalGlobals, JournalFileOfTheSystemAndItsWarnings)
{
    test_system sys;
    host_stream s;
    KLN3_journaller* j = sys.unshared.my_journaller();
    sys.system = reinterpret_cast<KLN3_idimension_system*>(&sys);  // any caller identity

    EXPECT_EQ(sys.unshared.jfile(sys.system), nullptr);
    sys.globals.journal_warning("not written");
    EXPECT_FALSE(sys.globals.journalling_and_application_data_checking_is_checking(KLN3_DATA_CHECKING_DEFAULT));

    ASSERT_TRUE(j->start_journalling(s.safe_file(), sys.system));
    EXPECT_EQ(sys.unshared.jfile(sys.system), j->my_jfile(sys.system));
    EXPECT_EQ(sys.unshared.jfrustfile(sys.system), j->my_jfile(sys.system));
    j->set_frust_journal(false);
    EXPECT_EQ(sys.unshared.jfrustfile(sys.system), nullptr);
    EXPECT_NE(sys.unshared.jfile(sys.system), nullptr);

    EXPECT_TRUE(sys.globals.journalling_and_application_data_checking_is_checking(KLN3_DATA_CHECKING_DEFAULT));
    EXPECT_FALSE(sys.globals.journalling_and_application_data_checking_is_checking(KLN3_DATA_CHECKING_EXTRA));
    sys.globals.journal_warning("Splines 29 is on");
    EXPECT_EQ(s.text(), "### KLN3: Splines 29 is on\n");
}

} // namespace
