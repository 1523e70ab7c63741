#include "kln3/journal/debug_xmt.h"

#include "common/matrix/matrix.h"
#include "journal_capture.h"
#include "kln3/base/dir_3d.h"
#include "kln3/base/geometry_fakes.h"
#include "kln3/base/graph_fakes.h"
#include "kln3/base/transform_3d.h"
#include "kln3/base/vec_3d.h"
#include "kln3/journal/journaller.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/variable_g_node.h"
#include "kln3/solve/set_g_node.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string without_build_stamp(const std::string& text)
{
    const std::string key = "# Build Date/Time ";
    const std::size_t at = text.find(key);
    if (at == std::string::npos || !build_stamp_at(text, at + key.size()))
        return text;
    return text.substr(0, at + key.size()) + "DATE TIME" + text.substr(at + key.size() + build_stamp_length());
}

struct XmtTest : ::testing::Test {
    graph_system sys;
    std::ostringstream out;
    KLN3_debug_xmt writer{sys.globals, &sys.graph, &sys.idim, out, 0, 0};

    std::string text() const { return out.str(); }
};

std::string default_header(const KLN3_kln3_globals& g, const std::string& extra_lines = "")
{
    char res[128];
    std::snprintf(res, sizeof res, "RES_LINEAR %.16g \nRES_SIZE %.16g \n", g.resabs(), g.resabs() / g.resnor());
    return "# KLN debug transmit file. Diagnostic record of a 3D constraint model; not for redistribution. \n"
           "# 3D KLN.  For version and resolution see below. \n" +
           extra_lines +
           "# Build Date/Time DATE TIME \n"
           "# \n"
           "CLASS DISPLAY_LIST 0 \n"
           "3D_DATA 1 \n"
           "P3_DATA 0 \n"
           "KLN3_VERSION 55.2.0 \n" +
           res +
           "DEBUG_XMIT 201 \n"
           "FVERSION_NUMBER 2 \n"
           "KLN_INITIALISED 0 \n"
           "FRIGID_TO_FIXED 0 \n"
           "FANALYSE_OVERDEFINED 0 \n"
           "FPROPAGATE_OVERDEF_STATUS_ONTO_SET 0 \n"
           "FWITHIN_BOUNDS_OP_UNDER 1 \n"
           "FRE_EVAL_RESET_STATS 0 \n"
           "FEVAL_RESOLVE_NOT_CONSISTENT 1 \n"
           "FDRAG_RESOLVE_NOT_CONSISTENT 1 \n"
           "FSTRICT_PCURVE_ORDER_POINTS 0 \n"
           "FHELP_POINTS_V46 0 \n"
           "FMINIMUM_MOVE_MODE_STRICT 0 \n"
           "FPARTITIONING_ACTIVE 0 \n"
           "FV48_BOUNDED_DIMENSONS 0 \n"
           "# \n";
}

TEST_F(XmtTest, EmptySystemWritesHeaderSystemRecordAndFooter)
{
    EXPECT_TRUE(writer.xmit(1, false));
    EXPECT_EQ(writer.transmit_level(), 2);  // raised to 2
    const std::string all = text();
    EXPECT_EQ(without_build_stamp(all), default_header(sys.globals) +
                                            "CLASS KLN_INTERNAL_SYSTEM 1 \n"
                                            "KLN_STATUS 0 \n"
                                            "# \n"
                                            "# end of data \n");
    EXPECT_EQ(writer.line_count(), static_cast<int>(lines_of(all).size()));
    EXPECT_FALSE(sys.unshared.ints_reserved());
}

TEST_F(XmtTest, HeaderNamesPartitionAndJournalLineOnlyWhenGiven)
{
    std::ostringstream s;
    KLN3_debug_xmt w(sys.globals, &sys.graph, &sys.idim, s, 3, 17);
    w.write_header();
    EXPECT_EQ(without_build_stamp(s.str()),
              default_header(sys.globals, "# Journal file command number 17 \n# Partition number 3 \n"));
}

TEST_F(XmtTest, HeaderOptionLinesFollowTheSettings)
{
    sys.globals.set_p3_mode(true);
    sys.globals.set_option(KLN3_OP_RIGID_TO_FIXED_ON);
    sys.globals.set_option(KLN3_OP_WITHIN_BOUNDS_WELL_DEFINED);
    sys.globals.set_option(KLN3_OP_BOUNDED_DIMENSIONS_V48);
    sys.globals.set_option(KLN3_OP_STATUS_240);
    sys.shared.splines_29 = true;
    sys.graph.is_initialised = true;
    sys.graph.is_computed = true;
    writer.write_header();
    writer.write_kln_internal_system();
    const std::string all = text();
    for (const char* line : {"P3_DATA 1 \n", "FVERSION_NUMBER 0 \n", "KLN_INITIALISED 1 \n", "FRIGID_TO_FIXED 1 \n",
                             "FWITHIN_BOUNDS_OP_WELL 1 \n", "FSPLINES_29 1 \n", "FV48_BOUNDED_DIMENSONS 1 \n",
                             "KLN_STATUS 5 \n"})
        EXPECT_NE(all.find(line), std::string::npos) << line;
    EXPECT_EQ(all.find("FWITHIN_BOUNDS_OP_UNDER"), std::string::npos);
}

TEST_F(XmtTest, LineForms)
{
    Orvane::kln3::matrix::v1::matrix m(2, 2);
    m(0, 0) = 1;
    m(0, 1) = 2;
    m(1, 0) = 3;
    m(1, 1) = 0.1;
    KLN3_transform_3d t;
    t.set_translation(KLN3_vec_3d(1, 2, 3));

    writer.write_entry("FNUMBER", 7);
    writer.write_entry("FREAL", 1.0 / 3.0);
    writer.write_entry("FFLAG", true);
    writer.write_entry("FTEXT", "v3");
    void* const none = nullptr;
    writer.write_entry("USER_LABEL", none);
    writer.write_entry("FVALUE", KLN3_vec_3d(0.5, -1, 0.1));
    writer.write_entry("FAXIS", KLN3_dir_3d::z_dir());
    writer.write_entry("TRANSFORM", t);
    writer.write_entry("MATRIX", m);
    writer.write_label("two words");
    writer.write_label(nullptr);
    writer.write_error("KLN3: ", "broken");
    writer.write_discon_entry(0.25);
    writer.write_separator();
    EXPECT_EQ(text(), "FNUMBER 7 \n"
                      "FREAL 0.3333333333333333 \n"
                      "FFLAG 1 \n"
                      "FTEXT v3 \n"
                      "USER_LABEL %0000000000000000\n"  // no blank before a pointer entry's newline
                      "FVALUE 0.5 -1 0.1 \n"
                      "FAXIS 0 0 1 \n"
                      "TRANSFORM  1 0 0 1 \n"
                      " 0 1 0 2 \n"
                      " 0 0 1 3 \n"
                      " 0 0 0 1 \n"
                      "MATRIX 1 2 3 0.1\n"
                      "KLN3_TEXT_LABEL two@words \n"
                      "### KLN3: broken \n"
                      " 0.25\n"
                      "# \n");
    EXPECT_EQ(writer.line_count(), 16);
}

TEST_F(XmtTest, ListsBreakBeforeColumnEighty)
{
    writer.write_list_head("TERMS");
    for (int i = 0; i < 30; ++i)
        writer.write_list_entry(1000 + i);
    writer.write_list_end();
    writer.write_list_head("POINTS");
    writer.write_list_entry(KLN3_vec_3d(1, 2, 3));
    writer.write_list_end();

    // The list column starts after the key: a line breaks when the next
    // entry would reach column 80 of the entries, so each line holds 15
    // entries of " 10xx".
    const std::vector<std::string> lines = lines_of(text());
    ASSERT_EQ(lines.size(), 4u);
    std::string expected_first = "TERMS", expected_second;
    for (int i = 0; i < 15; ++i) {
        expected_first += " " + std::to_string(1000 + i);
        expected_second += " " + std::to_string(1015 + i);
    }
    EXPECT_EQ(lines[0], expected_first);
    EXPECT_EQ(lines[1], expected_second);  // continuation lines start with a blank
    EXPECT_EQ(lines[2], "POINTS 1 2 3");
    EXPECT_EQ(lines[3], "");               // the list end after the point line
    EXPECT_EQ(writer.line_count(), 3);      // the point line is not counted
}

TEST_F(XmtTest, TagsCountFromOneAndRestartWithCollect)
{
    EXPECT_EQ(writer.next_tag(), 1);
    EXPECT_EQ(writer.next_tag(), 2);
    writer.collect();
    EXPECT_EQ(writer.current_tag(), 1);
    writer.write(2, false);
}

TEST_F(XmtTest, CheckErrorsAreJournalledWithTheCallLine)
{
    host_stream journal;
    KLN3_journaller* j = sys.unshared.my_journaller();
    ASSERT_TRUE(j->start_journalling(journal.safe_file(), &sys.idim));
    j->next_line();
    j->next_line();
    writer.write_check_error("curve first derivative");
    writer.write_check_warning("small step");
    EXPECT_EQ(text(), "### KLN3: ERROR: curve first derivative \n### KLN3: WARNING: small step \n");
    EXPECT_EQ(journal.text(), "### KLN3: ERROR: (call 1): curve first derivative\n"
                              "### KLN3: WARNING: (call 1): small step\n");
}

// Geometry nodes of the first partition, in list order, with creation
// numbers that do not follow that order.
struct XmtNodesTest : XmtTest {
    fake_partition& part = *sys.graph.partition(0);

    // A geometry node of a host geometry.
    struct host_g_node : KLN3_g_node {
        using KLN3_g_node::KLN3_g_node;
        void* application_pointer() override { return this; }
    };

    KLN3_g_node* point(int creation, const KLN3_vec_3d& at)
    {
        // The node owns its geometry.
        auto* g = new host_g_node(sys.globals, &part.unknown, KLN3_GT_POINT, 0x1,
                                  new fake_geometry(KLN3_GT_POINT, 0x1, at, KLN3_dir_3d::x_dir()));
        g->set_creation_number(creation);
        return g;
    }

    ~XmtNodesTest() override
    {
        for (KLN3_node_list* l : {&part.unknown, &part.resolved, &part.dormant})
            erase_all(*l);
    }
};

TEST_F(XmtNodesTest, CollectSortsByCreationAndNumbersByListPosition)
{
    KLN3_g_node* a = point(30, KLN3_vec_3d(0, 0, 0));
    KLN3_g_node* b = point(10, KLN3_vec_3d(0, 0, 0));
    KLN3_g_node* c = point(20, KLN3_vec_3d(0, 0, 0));  // the list is c, b, a
    writer.collect();
    ASSERT_EQ(writer.n_g_nodes(), 3);
    EXPECT_EQ(writer.g_node_at(0), b);
    EXPECT_EQ(writer.g_node_at(1), c);
    EXPECT_EQ(writer.g_node_at(2), a);
    EXPECT_EQ(c->int_value(), 1);
    EXPECT_EQ(b->int_value(), 2);
    EXPECT_EQ(a->int_value(), 3);
    EXPECT_TRUE(sys.unshared.ints_reserved());
    EXPECT_EQ(writer.basic_g_node_list_pos(a), 3);
    EXPECT_EQ(writer.var_g_node_list_pos(nullptr), 0);

    writer.write(2, false);
    EXPECT_EQ(a->int_value(), 0);
    EXPECT_EQ(b->int_value(), 0);
    EXPECT_FALSE(sys.unshared.ints_reserved());
    EXPECT_EQ(writer.n_g_nodes(), 0);
    // Nothing is left marked by the numbering.
    EXPECT_EQ(a->flags().word(0), 0u);
}

TEST_F(XmtNodesTest, NodesOfOtherListsAreCountedButOnlyListedNodesNumbered)
{
    struct system_node : KLN3_g_node {
        using KLN3_g_node::KLN3_g_node;
        bool system() override { return true; }
    };
    KLN3_g_node* listed = point(1, KLN3_vec_3d(0, 0, 0));
    auto* made = new system_node(sys.globals, &part.unknown, KLN3_GT_POINT, 0x1, nullptr);  // now the head
    made->set_int(99);
    writer.collect();
    ASSERT_EQ(writer.n_g_nodes(), 1);   // the system's own node is not listed
    EXPECT_EQ(listed->int_value(), 2);  // but it holds position 1 of the list
    EXPECT_EQ(made->int_value(), 99);
    writer.set_node_ints_as_list_order(false);
    EXPECT_EQ(listed->int_value(), 0);
    KLN3_release_ints(sys.globals);
}

TEST_F(XmtNodesTest, SetPassWritesSetGeometryMembersAndFreedom)
{
    struct fake_set : KLN3_set_g_node {
        using KLN3_set_g_node::KLN3_set_g_node;
        void* application_pointer() override { return this; }
        std::vector<KLN3_g_node*> members;
        int get_assoc_g_nodes(int n, KLN3_g_node** out, void**, bool) override
        {
            for (int i = 0; out && i < n && i < static_cast<int>(members.size()); ++i)
                out[i] = members[i];
            return static_cast<int>(members.size());
        }
    };
    KLN3_g_node* p1 = point(1, KLN3_vec_3d(0, 0, 0));
    KLN3_g_node* p2 = point(2, KLN3_vec_3d(2, 4, 6));
    KLN3_g_node* p3 = point(3, KLN3_vec_3d(4, 2, 0));
    auto* set = new fake_set(sys.globals, &part.unknown, 0, nullptr);
    set->set_creation_number(4);
    set->members = {p1, p2, p3};
    auto* s1 = new KLN3_si_node(sys.globals, set->sinodes(), p1, false);
    auto* s2 = new KLN3_si_node(sys.globals, set->sinodes(), p2, false);
    auto* s3 = new KLN3_si_node(sys.globals, set->dormant_sinodes(), p3, true);
    p1->set_si_node(s1);
    p2->set_si_node(s2);
    p3->set_pointer_to_set(s3);  // dormant: only found by a search

    writer.xmit(2, false);
    const std::string all = normalised(text());
    const std::string::size_type at = all.find("CLASS SET_GEOM");
    ASSERT_NE(at, std::string::npos);
    // The three points take tags 1 to 6 (their second records 2, 4 and 6)
    // and record numbers 1 to 3; the set is the head of the list.
    EXPECT_EQ(all.substr(at), "CLASS SET_GEOM 7 \n"
                              "POS 2 2 2 \n"
                              "YDIR 0 1 0 \n"
                              "ZDIR 0 0 1 \n"
                              "# \n"
                              "CLASS SET 8 \n"
                              "POSITION 4 \n"
                              "VISIBLE 2 \n"
                              "FIXED 0 \n"
                              "FDEBUG_INT 1 \n"
                              "USER_LABEL %PTR\n"
                              "KLN_LABEL %PTR\n"
                              "FDEBUG_CREATION_NUMBER 4 \n"
                              "FRUSTUM STATUS KLN3_G_UNKNOWN \n"
                              "FSET_GEOM TAG 7 \n"
                              "FMEMBER TAGS 2 4  \n"
                              "FDORMANT MEMBER TAGS 6  \n"
                              "FDOF 0 \n"
                              "# \n"
                              "CLASS KLN_INTERNAL_SYSTEM 9 \n"
                              "KLN_STATUS 0 \n"
                              "# \n"
                              "# end of data \n");
    EXPECT_EQ(set->int_value(), 0);  // the tags are returned to 0 at the end
    // The memberships end with their nodes.
}

TEST_F(XmtNodesTest, MemberListsHoldEightTagsToALine)
{
    struct fake_set : KLN3_set_g_node {
        using KLN3_set_g_node::KLN3_set_g_node;
    };
    auto* set = new fake_set(sys.globals, &part.unknown, 0, nullptr);
    std::vector<KLN3_si_node*> memberships;
    for (int i = 0; i < 10; ++i) {
        KLN3_g_node* p = point(i, KLN3_vec_3d(0, 0, 0));
        p->set_int(100 + i);
        new KLN3_si_node(sys.globals, set->sinodes(), p, false);
    }
    sys.graph.is_initialised = true;
    writer.write_set_members(set, false, nullptr);
    // The memberships were pushed to the front: the list runs 109 ... 100.
    EXPECT_EQ(text(), "FMEMBER TAGS 109 108 107 106 105 104 103 102  \n101 100  \n");
    erase_all(*set->sinodes());
}

TEST_F(XmtTest, PartitionFilterKeepsDimensionsTouchingThePartition)
{
    fake_partition& part = *sys.graph.partition(0);
    auto* in = new KLN3_g_node(sys.globals, &part.unknown, KLN3_GT_POINT, 0x1, nullptr);
    auto* out1 = new KLN3_g_node(sys.globals, &part.unknown, KLN3_GT_POINT, 0x1, nullptr);
    auto* out2 = new KLN3_g_node(sys.globals, &part.unknown, KLN3_GT_POINT, 0x1, nullptr);
    in->set_partition_number(2);
    out1->set_partition_number(1);
    out2->set_partition_number(3);

    KLN3_node_list dims, halves;
    const auto dimension = [&](KLN3_g_node* e1, KLN3_g_node* e2) {
        auto* d = new KLN3_d_node(sys.globals, &dims, KLN3_dimension_types::distance);
        auto* h1 = new KLN3_h_node(sys.globals, &halves, d, e1);
        auto* h2 = new KLN3_h_node(sys.globals, &halves, d, e2);
        h1->set_gnode(e1);
        h2->set_gnode(e2);
        h1->set_other(h2);
        h2->set_other(h1);
        d->set_active(h1);
        return d;
    };
    KLN3_d_node* across = dimension(out1, in);
    KLN3_d_node* outside = dimension(out1, out2);
    KLN3_d_node* third = dimension(out1, out2);
    third->set_third_bgnode(in);

    std::ostringstream s;
    KLN3_debug_xmt whole(sys.globals, &sys.graph, &sys.idim, s, 0, 0);
    KLN3_debug_xmt two(sys.globals, &sys.graph, &sys.idim, s, 2, 0);
    EXPECT_FALSE(whole.wrong_partition(outside));
    EXPECT_FALSE(two.wrong_partition(across));
    EXPECT_TRUE(two.wrong_partition(outside));
    EXPECT_FALSE(two.wrong_partition(third));

    KLN3_node_list radii;
    KLN3_r_node r_in(sys.globals, &radii, in), r_out(sys.globals, &radii, out1);
    EXPECT_FALSE(two.wrong_partition(&r_in));
    EXPECT_TRUE(two.wrong_partition(&r_out));
    r_in.remove_node();
    r_out.remove_node();

    KLN3_node_list equations, terms;
    KLN3_variable_g_node v_in(sys.globals, &part.unknown, 2), v_out(sys.globals, &part.unknown, 2);
    v_in.set_partition_number(2);
    v_out.set_partition_number(1);
    KLN3_cf_node t_in(sys.globals, &terms, &v_in), t_out(sys.globals, &terms, &v_out);
    KLN3_e_node e(sys.globals, &equations, true, false), f(sys.globals, &equations, true, false);
    e.add_term(&t_out);
    e.add_term(&t_in);
    f.add_term(&t_out);
    EXPECT_FALSE(two.wrong_partition(&e));
    EXPECT_TRUE(two.wrong_partition(&f));
    for (KLN3_node* n : {static_cast<KLN3_node*>(&e), static_cast<KLN3_node*>(&f), static_cast<KLN3_node*>(&t_in),
                         static_cast<KLN3_node*>(&t_out), static_cast<KLN3_node*>(&v_in),
                         static_cast<KLN3_node*>(&v_out)})
        n->remove_node();

    erase_all(halves);
    erase_all(dims);
    erase_all(part.unknown);
}

TEST_F(XmtTest, DimensionAndRigidityPassesCloseOneRecordPerNode)
{
    // Each dimension of the partition closes its record with a separator;
    // a rigidity constraint comes after the sets.
    KLN3_node_list dims;
    auto* plain = new KLN3_d_node(sys.globals, &dims, KLN3_dimension_types::distance);
    auto* rigidity = new KLN3_d_node(sys.globals, &dims, KLN3_dimension_types::rigidity);
    sys.graph.d_nodes = {plain, rigidity};
    writer.xmit(2, false);
    // The dimension has its centre point and internal dimension before its
    // main record; the rigidity constraint is written without a centre
    // point. Neither has ends, so their end tags are 0.
    EXPECT_EQ(normalised(without_build_stamp(text())), default_header(sys.globals) +
                                                           "CLASS POINT 1 \nFVALUE 0 0 0 \n# \n"
                                                           "CLASS KLN_IDIMENSION 2 \nTYPE 0 \nVALUE 0 \nFIXED_VALUE 0 \n# \n"
                                                           "CLASS DIMENSION 3 \nPOSITION 1 \nVISIBLE 2 \n"
                                                           "FEND_1 TAG 0 \nFEND_2 TAG 0 \nFDIMENSION TAG 2 \n"
                                                           "FDEBUG_INT 2 \nFDEBUG_H_INT1 0 \nFDEBUG_H_INT2 0 \n"
                                                           "USER_LABEL %PTR\nKLN_LABEL %PTR\nFRUSTUM STATUS 0 \n"
                                                           "FHALF_SPACE 0 \nFCENTRE TAG 1 \nN_ROOT 0 \n"
                                                           "DISPLAY_VEC 0 0 1 \n# \n"
                                                           "CLASS KLN_IDIMENSION 4 \nTYPE 125 \nVALUE 0 \n# \n"
                                                           "CLASS PRC_RIG 5 \nPOSITION 2 \nVISIBLE 0 \n"
                                                           "FEND_1 TAG 0 \nFEND_2 TAG 0 \nFDIMENSION TAG 4 \n"
                                                           "FDEBUG_INT 1 \nFDEBUG_H_INT1 0 \nFDEBUG_H_INT2 0 \n"
                                                           "USER_LABEL %PTR\nKLN_LABEL %PTR\nFRUSTUM STATUS 0 \n# \n"
                                                           "CLASS KLN_INTERNAL_SYSTEM 6 \n"
                                                           "KLN_STATUS 0 \n"
                                                           "# \n"
                                                           "# end of data \n");
    EXPECT_EQ(plain->int_value(), 0);
    erase_all(dims);
}

} // namespace
