#include "kln3/journal/jou_interface.h"

#include "journal_capture.h"
#include "kln3/analysis/undoable_transform.h"
#include "kln3/base/graph_fakes.h"
#include "kln3/base/idimension_system.h"
#include "kln3/journal/journaller.h"
#include "kln3/nodes/g_node.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return lines;
}

std::size_t count_of(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

struct JouInterfaceTest : ::testing::Test {
    graph_system sys;
    host_stream host;
    KLN3_file host_file{host.file(), std::fwrite, std::fflush};
    KLN3_jou_interface& jou = sys.idim.jou_interface();

    std::string text() const { return normalised(host.text()); }

    // The lines after the machine description (which differs per machine).
    std::vector<std::string> lines_after_environment() const
    {
        const std::vector<std::string> all = lines_of(text());
        std::vector<std::string> rest;
        int hashes = 0;
        for (const std::string& l : all) {
            if (hashes == 2)
                rest.push_back(l);
            else if (l == "#")
                ++hashes;
        }
        return rest;
    }

    static std::string real(double v)
    {
        char t[32];
        std::snprintf(t, sizeof t, "%.17g", v);
        return t;
    }

    std::string construction_line() const
    {
        return "0 %PTR -> KLN3_dimension_system ( NULL " + real(sys.globals.resabs()) + " " +
               real(sys.globals.resabs() / sys.globals.resnor()) + " )";
    }
};

TEST_F(JouInterfaceTest, HeaderOfAnEmptySystemWithDefaultOptions)
{
    ASSERT_TRUE(jou.open_journal_by_ptr(&host_file));
    EXPECT_STREQ(sys.idim.entry_function(), "KLN3 JOURNAL_BY_PTR");

    const std::vector<std::string> all = lines_of(text());
    ASSERT_GE(all.size(), 6u);
    EXPECT_EQ(all[0].rfind("# KLN3: Journal file.", 0), 0u);
    EXPECT_EQ(all[1], "# KLN3: Version 55.2.0");
    const std::string build = "# KLN3: Build date/time ";
    EXPECT_EQ(all[2].rfind(build, 0), 0u) << all[2];
    EXPECT_TRUE(build_stamp_at(all[2], build.size()) && all[2].size() == build.size() + build_stamp_length())
        << all[2];
    EXPECT_EQ(all[3], "#");
    const std::string environment = text();
    EXPECT_NE(environment.find("\n# CPU: "), std::string::npos);
    EXPECT_NE(environment.find("\n# Platform: "), std::string::npos);
    EXPECT_NE(environment.find("\n# OS: "), std::string::npos);

    const std::vector<std::string> expected = {
        "# KLN3: start of dummy journal output",
        construction_line(),
        construction_line() + " ( T )",
        "1 %PTR -> KLN3_register_frustum_functions ( NULL )",
        "1 %PTR -> KLN3_register_frustum_functions ( NULL ) : TRUE ( T )",
        "# KLN3: end of dummy journal output",
        "",
    };
    EXPECT_EQ(lines_after_environment(), expected);
    EXPECT_EQ(text().find("# The initial state"), std::string::npos);
}

TEST_F(JouInterfaceTest, NonEmptyStateAndChangedOptionsAreJournalled)
{
    fake_partition& part = *sys.graph.partition(0);
    fake_partition& other = *sys.graph.add_partition();
    new KLN3_g_node(sys.globals, &part.unknown, KLN3_GT_POINT, 0x1, nullptr);
    new KLN3_g_node(sys.globals, &other.resolved, KLN3_GT_POINT, 0x1, nullptr);
    new KLN3_d_node(sys.globals, &other.pruned_dimensions, 0);
    sys.globals.set_option(KLN3_OP_RIGID_TO_FIXED_ON);
    sys.globals.set_option(KLN3_OP_STATUS_250);
    sys.globals.set_p3_mode(true);
    sys.shared.splines_29 = true;

    ASSERT_TRUE(jou.open_journal_by_ptr(&host_file));
    const std::string all = text();
    EXPECT_NE(all.find("\n# The initial state of this KLN3 is non-empty. \n# Number of geometry nodes: 2\n"
                       "# Number of dimension nodes: 1\n# Number of radius nodes: 0\n"
                       "# Number of equation nodes: 0\n"),
              std::string::npos);
    const std::vector<std::string> rest = lines_after_environment();
    const std::vector<std::string> expected = {
        "# KLN3: start of dummy journal output",
        construction_line(),
        construction_line() + " ( T )",
        // the initial-state lines come straight after the construction
        "# The initial state of this KLN3 is non-empty. ",
        "# Number of geometry nodes: 2",
        "# Number of dimension nodes: 1",
        "# Number of radius nodes: 0",
        "# Number of equation nodes: 0",
        "1 %PTR -> KLN3_register_frustum_functions ( NULL )",
        "1 %PTR -> KLN3_register_frustum_functions ( NULL ) : TRUE ( T )",
        "2 %PTR -> KLN3_set_option2 ( 30000 250 )",
        "2 %PTR -> KLN3_set_option2 ( 30000 250 ) ( T )",
        "3 %PTR -> KLN3_set_option2 ( 30010 1 )",
        "3 %PTR -> KLN3_set_option2 ( 30010 1 ) ( T )",
        "4 %PTR -> KLN3_set_p3_mode ( TRUE )",
        "4 %PTR -> KLN3_set_p3_mode ( TRUE ) ( T )",
        "### KLN3: Splines 29 is on",
        "# KLN3: end of dummy journal output",
        "",
    };
    EXPECT_EQ(rest, expected);
    erase_all(part.unknown);
    erase_all(other.resolved);
    erase_all(other.pruned_dimensions);
}

TEST_F(JouInterfaceTest, HostStreamGetsTheHeaderOnceNamedFileOnEveryOpening)
{
    ASSERT_TRUE(jou.open_journal_by_ptr(&host_file));
    const std::size_t once = host.text().size();
    ASSERT_TRUE(jou.open_journal_by_ptr(&host_file));
    EXPECT_EQ(host.text().size(), once);
    EXPECT_FALSE(jou.open_journal_by_ptr(nullptr));
    EXPECT_TRUE(jou.close_journal());

    char dir[] = "/tmp/kln3_jou_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string path = std::string(dir) + "/j.jou";
    ASSERT_TRUE(jou.open_journal_by_name(path.c_str()));
    ASSERT_TRUE(jou.open_journal_by_name(path.c_str()));
    EXPECT_TRUE(jou.close_journal());
    EXPECT_EQ(count_of(read_file(path), "# KLN3: Version 55.2.0\n"), 2u);
    EXPECT_FALSE(jou.open_journal_by_name((std::string(dir) + "/missing/j.jou").c_str()));
    std::remove(path.c_str());
    rmdir(dir);
}

TEST_F(JouInterfaceTest, TransmitBlocksFollowTheJournalOptions)
{
    ASSERT_TRUE(jou.open_journal_by_ptr(&host_file));
    sys.idim.set_entry_function("KLN3 EVALUATE");
    const std::size_t header = host.text().size();

    jou.set_jou_opts(KLN3_JOU_OPT_ON, 2);
    jou.xmit_into_journal(KLN3_XMIT_START_EVAL, true, false, false);
    EXPECT_EQ(host.text().size(), header);  // no block, no line
    EXPECT_EQ(std::string(sys.graph.checksum_string()).rfind("KLN3 EVALUATE KLN_CHECKSUM: 1,", 0), 0u);

    jou.set_jou_opts(KLN3_JOU_OPT_ON | KLN3_JOU_OPT_XMIT, 2);
    jou.xmit_into_journal(KLN3_XMIT_START_RE_EVAL, true, true, false);  // incremental: not asked for
    EXPECT_EQ(host.text().size(), header);
    sys.graph.checksum_count = 4;
    jou.xmit_into_journal(KLN3_XMIT_START_EVAL, true, false, false);
    jou.xmit_into_journal(KLN3_XMIT_END_EVAL, false, false, false);

    const std::string all = host.text().substr(header);
    const std::string start_block = "# KLN3: Start of journal xmt frustum calls\n"
                                    "# KLN3: End of journal xmt frustum calls\n"
                                    "\n#XMIT START start_eval_1\n# KLN debug transmit file.";
    EXPECT_EQ(all.rfind(start_block, 0), 0u) << all;
    EXPECT_EQ(count_of(all, "# end of data \n#XMIT END\n\n"), 2u);
    EXPECT_NE(all.find("\n#XMIT START end_eval_1\n"), std::string::npos);
    // The start block is followed by the checksum alone; the end block by the
    // three signatures and then the checksum.
    const std::string::size_type first_end = all.find("#XMIT END\n\n");
    const std::string after_start = all.substr(first_end + 11, all.find("# KLN3: Start", first_end) - first_end - 11);
    EXPECT_EQ(after_start.rfind("#DIAGNOSTIC KLN3 EVALUATE KLN_CHECKSUM: 1,", 0), 0u) << after_start;
    EXPECT_EQ(count_of(after_start, "#DIAGNOSTIC"), 1u);
    const std::string after_end = all.substr(all.rfind("#XMIT END\n\n") + 11);
    EXPECT_EQ(lines_of(after_end)[0], "#DIAGNOSTIC LABEL KLN_G_SIGNATURE: 1,0");
    EXPECT_EQ(lines_of(after_end)[1], "#DIAGNOSTIC LABEL KLN_D_SIGNATURE: 1,0");
    EXPECT_EQ(lines_of(after_end)[2], "#DIAGNOSTIC LABEL KLN_SOLVE_SIGNATURE: 7,0");
    EXPECT_EQ(lines_of(after_end)[3].rfind("#DIAGNOSTIC KLN3 EVALUATE KLN_CHECKSUM: 1,", 0), 0u);
    EXPECT_NE(lines_of(after_end)[3].find(",4,0,0,0,0,0,0,0,0,0"), std::string::npos) << lines_of(after_end)[3];

    jou.set_jou_opts(KLN3_JOU_OPT_ON | KLN3_JOU_OPT_XMIT_INC | KLN3_JOU_OPT_XMIT, 2);
    jou.xmit_into_journal(KLN3_XMIT_START_RE_EVAL, true, true, false);
    EXPECT_NE(host.text().find("#XMIT START start_re_eval_1\n"), std::string::npos);
}

TEST_F(JouInterfaceTest, TransmitBlockRestoresTheTransformSwitch)
{
    struct installed : KLN3_kln3_globals {
        using KLN3_kln3_globals::KLN3_kln3_globals;
        void install(KLN3_idimsys_g3_unshared_globals* i) { reset_idimsys_data(i); }
    };
    KLN3_idimsys_g3_unshared_globals per_system;
    installed with_switch(&sys.unshared, &sys.g3_unshared, &sys.shared, &sys.system);
    with_switch.install(&per_system);
    const KLN3_kln3_globals plain = sys.globals;
    sys.globals = with_switch;
    KLN3_set_transform_switch(sys.globals, KLN3_AT_JIGGLED);
    ASSERT_TRUE(jou.open_journal_by_ptr(&host_file));
    jou.set_jou_opts(KLN3_JOU_OPT_ON | KLN3_JOU_OPT_XMIT, 2);
    jou.xmit_into_journal(KLN3_XMIT_END_EVAL, false, false, false);
    EXPECT_EQ(KLN3_transform_switch(sys.globals), KLN3_AT_JIGGLED);
    EXPECT_NE(host.text().find("#XMIT START end_eval_0"), std::string::npos);
    sys.globals = plain;
}

TEST_F(JouInterfaceTest, HostCallbackJournallingFollowsTheSwitch)
{
    ASSERT_TRUE(jou.open_journal_by_ptr(&host_file));
    jou.set_frust_journalling(false);
    EXPECT_EQ(sys.unshared.jfrustfile(&sys.idim), nullptr);
    jou.set_frust_journalling(true);
    EXPECT_NE(sys.unshared.jfrustfile(&sys.idim), nullptr);
    EXPECT_TRUE(jou.close_journal());
    EXPECT_EQ(sys.unshared.jfile(&sys.idim), nullptr);
}

} // namespace
