#include "kln2/api/debug_xmt.h"

#include "kln2/api/enum_to_string.h"

#include "kln2/api/manager_globals.h"
#include "kln2/api/version.h"
#include "kln2/api/xmit_driver.h"
#include "kln2/host/journal_capture.h"
#include "kln2/util/journal_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream s(text);
    for (std::string line; std::getline(s, line);)
        out.push_back(line);
    return out;
}

class DebugXmt : public ::testing::Test {
protected:
    DebugXmt() : mg(nullptr, nullptr, 1e-8, 1e-11) {}
    ~DebugXmt() override { delete writer; }

    // A started writer on `out`, its header and options record skipped.
    KLN2_debug_xmt* started() {
        writer = new KLN2_debug_xmt;
        writer->start(&out, 10, 0, 1, false, &mg, true);
        header_size = out.str().size();
        return writer;
    }
    std::string written() const { return out.str().substr(header_size); }

    KLN2_manager_globals mg;
    std::ostringstream out;
    KLN2_debug_xmt* writer = nullptr;
    std::size_t header_size = 0;
};

TEST_F(DebugXmt, AModelWithoutNodesGivesHeaderOptionsAndEnd) {
    KLN2_xmit_model model;
    model.context = &mg;
    model.partition_count = 1;
    EXPECT_TRUE(KLN2_write_debug_xmit(model, out, 10, true, true, true, nullptr));
    const std::vector<std::string> lines = split_lines(out.str());
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[0], std::string("# KLN debug transmit file. ") + KLN2_debug_xmt::rights_notice + " ");
    char version[20];
    KLN2_version_text(KLN2_library_version, version, sizeof version);
    EXPECT_EQ(lines[1], std::string("# KLN version ") + version + " res_linear 1e-08 res_size 1000 sub_version " +
                            version + " ");
    EXPECT_EQ(lines[2].rfind("# KLN Build Date/Time ", 0), 0u);
    EXPECT_EQ(lines[3], "# Number of partitions 1 ");
    // No journal: four header lines, then the options record.
    EXPECT_EQ(lines[4], "# ");
    EXPECT_EQ(lines[5], "CLASS DISPLAY_LIST 0 ");
    EXPECT_EQ(lines[6], std::string("KLN_VERSION ") + version + " ");
    EXPECT_EQ(lines.back(), "# end of data ");
    EXPECT_EQ(lines[lines.size() - 2], "# ");
    // No record took a tag.
    EXPECT_EQ(out.str().find("CLASS POINT"), std::string::npos);
}

TEST_F(DebugXmt, OptionsRecordShowsTheOptionsByName) {
    mg.options().set_value_of_key(10060, 400);
    mg.options().set_value_of_key(10130, 2);
    mg.options().set_value_of_key(10080, 0);
    KLN2_xmit_model model;
    model.context = &mg;
    KLN2_write_debug_xmit(model, out, 10, true, false, false, nullptr);
    const std::string text = out.str();
    for (const char* expected :
         {"RES_LINEAR 1e-08 \n", "BEHAVIOUR_VERSION 1.0.0 \n", "FCACHEING 1 \n",
          "FPARTITION_MODEL 0 \n", "FUPDATE_HELP_POINTS 0 \n", "FRESOLVE_NOT_CONSISTENT_DRAG 0 \n",
          "FALLOW_CIRCLE_INVERSION KLN_OP_ALLOW_CIRCLE_INVERSION_OFF_STRICT \n",
          "FVERSION_NUMBER KLN2_OP_STATUS_400 \n", "FSCALING_CENTRE_ORIGIN KLN_OP_SCALING_CENTRE_ENQUIRE \n",
          "FNORMAL_SOLVING_MODE KLN_OP_NORMAL_ROTATION \n", "FPRE_RESOLVE_LEVEL 3 \n",
          "FMS_CHECK_HP KLN_OP_MODEL_SATISFIED_CHECK_HELP_POINTS_ON \n", "FALLOW_RIGID_ARC_LENGTH 1 \n",
          "FRESOLVE_NOT_CONSISTENT_DRAG_LEVEL 1 \n"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    EXPECT_EQ(text.find("TXB_VERSION"), std::string::npos);
}

TEST_F(DebugXmt, AJournalLineNumberAddsAHeaderLine) {
    KLN2_debug_xmt w;
    w.start(&out, 10, 17, 2, false, &mg, false);
    EXPECT_EQ(w.line_count(), 5);
    EXPECT_NE(out.str().find("# Journal file command number 17 \n"), std::string::npos);
}

TEST_F(DebugXmt, RecordsTakeTheTagsInOrder) {
    started();
    EXPECT_EQ(writer->begin_record("POINT"), 1);
    writer->write_vector("FVALUE", 1.5, -2);
    writer->end_record();
    EXPECT_EQ(writer->begin_record("VERTEX"), 2);
    writer->write_int("FMY_POINT TAG", 1);
    writer->write_pointer("KLN_LABEL", reinterpret_cast<const void*>(0x1234abcdULL));
    writer->write_label("TEXT_LABEL", "two words ");
    writer->write_transform_bias("TRANSFORM_BIAS", 2);
    writer->write_half_space("FHS_1", 1);
    writer->write_alignment("ALIGNMENT", 9);
    writer->end_record();
    EXPECT_EQ(written(), "CLASS POINT 1 \nFVALUE 1.5 -2 \n# \nCLASS VERTEX 2 \nFMY_POINT TAG 1 \n"
                         "KLN_LABEL  %000000001234ABCD \nTEXT_LABEL two@words@ \n"
                         "TRANSFORM_BIAS KLN_TRANSFORM_BIAS_DONT_CHANGE \nFHS_1 KLN_HALF_SPACE_LEFT \n"
                         "ALIGNMENT ERROR-> 9 \n# \n");
    const int lines = writer->line_count();
    delete writer;
    writer = nullptr;
    EXPECT_EQ(split_lines(out.str()).back(), "# end of data ");
    EXPECT_EQ(lines, 4 + 11);
}

TEST_F(DebugXmt, ListsWrapBeforeColumn80) {
    started();
    writer->begin_list("KNOT_VECTOR");
    for (int i = 0; i < 30; ++i)
        writer->write_real_item(1.0 / (i + 3));
    writer->end_list();
    writer->begin_list("EMPTY");
    writer->end_list();
    const std::vector<std::string> lines = split_lines(written());
    ASSERT_GT(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("KNOT_VECTOR ", 0), 0u);
    for (std::size_t i = 1; i + 1 < lines.size(); ++i)
        EXPECT_LT(lines[i].size(), 80u) << lines[i];
    EXPECT_EQ(lines.back(), "EMPTY ");
    // Every item was written once.
    std::size_t items = 0;
    for (const auto& l : lines)
        for (char c : l)
            items += c == '.';
    EXPECT_EQ(items, 30u);
}

TEST_F(DebugXmt, SampleBlocksStartOnALineOfTheirOwn) {
    started();
    const double p[2] = {1, 2}, d1[2] = {3, 4}, d2[2] = {5, 6};
    writer->begin_list("SAMPLE POINTS");
    writer->write_sample_block(0.25, p, d1, d2);
    EXPECT_EQ(written(), "SAMPLE POINTS\n 0.25 1 2\n 3 4\n 5 6\n \n");
}

TEST_F(DebugXmt, StatusLinesFollowTheStatusBehaviour) {
    started();
    writer->write_g_status("STATUS", G_FIXED, "RESOLVED", -1);
    writer->write_g_status("STATUS", 7, "RESOLVED", -1);
    mg.options().set_value_of_key(10060, 400);
    writer->write_g_status("STATUS", 7, "BETWEEN_FIXD", -1);
    writer->write_d_status("STATUS", 6, "RESOLVED");
    writer->write_help_point_status("STATUS", 8, "UNRESOLVED");
    writer->write_help_point_status("STATUS", G_FIXED, "UNRESOLVED");
    writer->write_g_status("STATUS", G_UNDER_DEFINED, "RESOLVED", KLN_RADIUS_UNDERDEFINED | KLN_SCALE_UNDERDEFINED);
    writer->write_g_status("STATUS", G_UNDER_DEFINED, "RESOLVED", -1);
    EXPECT_EQ(written(), "STATUS G_FIXD (RESOLVED) \n"
                         "STATUS G_NOT_CONSISTENT_OTHER (RESOLVED) \n"
                         "STATUS G_NOT_CONSISTENT (BETWEEN_FIXD) \n"
                         "STATUS D_NOT_CONSISTENT (RESOLVED) \n"
                         "STATUS G_NOT_CONSISTENT (UNRESOLVED )\n"
                         "STATUS G_FIXED (UNRESOLVED) \n"
                         "STATUS G_UNDER_DEFINED (RESOLVED) \n"
                         "V62 UNDERDEFINED STATUS KLN_RADIUS_UNDERDEFINED|KLN_SCALE_UNDERDEFINED \n"
                         "STATUS G_UNDER_DEFINED (RESOLVED) \n"
                         "V62 UNDERDEFINED STATUS  \n");
}

TEST_F(DebugXmt, CurveExtensionLines) {
    started();
    const KLN2_xmit_extension e{KLN_PARA_EXT_TYPE_CUSTOM, KLN_PARA_EXT_END_MAX, KLN_PARA_EXT_START_TYPE_FIXED,
                                KLN_PARA_EXT_END_TYPE_VARIABLE, 1.5, 2, false};
    writer->write_curve_extensions(nullptr, nullptr);
    EXPECT_EQ(written(), "");
    writer->write_curve_extensions(nullptr, &e);
    EXPECT_EQ(written(), "NO OF EXTENSIONS 1 \nCURVE EXTENSION DATA \n"
                         "KLN_PARA_EXT_TYPE_CUSTOM KLN_PARA_EXT_END_MAX KLN_PARA_EXT_START_TYPE_FIXED\n"
                         " KLN_PARA_EXT_END_TYPE_VARIABLE 1.5 2 1 \n");
}

TEST_F(DebugXmt, TagsKeepTheFirstTagOfAKey) {
    started();
    int a = 0, b = 0;
    writer->add_tag(&a, 3);
    writer->add_tag(&a, 9);
    EXPECT_EQ(writer->tag_of(&a), 3);
    EXPECT_EQ(writer->tag_of(&b), 0);
    EXPECT_FALSE(writer->set_tag(&b, 4));
    EXPECT_TRUE(writer->set_tag(&a, 5));
    EXPECT_EQ(KLN2_xmit_tag_of(writer, &a), 5);
    EXPECT_EQ(KLN2_xmit_tag_index_of(writer, &b), -1);
    EXPECT_EQ(KLN2_xmit_tag_index_of(nullptr, &a), -1);
    EXPECT_FALSE(KLN2_set_xmit_tag(nullptr, &a, 1));
}

struct keyed_node : KLN2_node {
    keyed_node(int key, int serial) : KLN2_node(nullptr), key(key), serial(serial) {}
    int key;
    int serial;
};

int node_key(const KLN2_node* n) { return static_cast<const keyed_node*>(n)->key; }

TEST_F(DebugXmt, NodeArraysAreSortedTheSameWayEveryTime) {
    std::vector<std::unique_ptr<keyed_node>> nodes;
    for (int i = 0; i < 90; ++i)
        nodes.push_back(std::make_unique<keyed_node>((i * 37) % 11, i));
    std::vector<KLN2_node*> a, b;
    for (auto& n : nodes) {
        a.push_back(n.get());
        b.push_back(n.get());
    }
    KLN2_sort_nodes(a.data(), static_cast<int>(a.size()), node_key);
    KLN2_sort_nodes(b.data(), static_cast<int>(b.size()), node_key);
    EXPECT_EQ(a, b);
    for (std::size_t i = 1; i < a.size(); ++i)
        EXPECT_LE(node_key(a[i - 1]), node_key(a[i]));
}

TEST_F(DebugXmt, NodesWhoseRecordsCannotBeWrittenFailTheDump) {
    keyed_node n(1, 1);
    KLN2_node* geometry[1] = {&n};
    KLN2_xmit_model model;
    model.context = &mg;
    model.counts[0] = 1;
    model.arrays[0] = geometry;
    model.sort_key = node_key;
    EXPECT_FALSE(KLN2_write_debug_xmit(model, out, 10, true, false, false, nullptr));
    EXPECT_EQ(split_lines(out.str()).back(), "# end of data ");
}

TEST(XmitHelpers, SampleParametersEndExactlyAtTheMaximum) {
    double t[11];
    KLN2_xmit_sample_parameters(10, 0.7, 0.1, t);
    EXPECT_EQ(t[0], 0.1);
    EXPECT_EQ(t[10], 0.7);
    for (int i = 1; i <= 10; ++i)
        EXPECT_LT(t[i - 1], t[i]);
}

TEST(XmitHelpers, HelpParametersLeaveTheHeapInAscendingOrder) {
    KLN2_help_pt_heap heap;
    for (double v : {0.7, 0.2, 0.5})
        heap.insert(new KLN2_help_pt_heap_object(v), nullptr);
    std::vector<double> order;
    while (KLN2_heap_object* o = heap.pop_top()) {
        order.push_back(static_cast<KLN2_help_pt_heap_object*>(o)->value);
        delete o;
    }
    EXPECT_EQ(order, (std::vector<double>{0.2, 0.5, 0.7}));
}

TEST(XmitHelpers, MaskTextBreaksBeforeColumn80) {
    const std::string text = KLN2_xmit_mask_text(
        0x1FFFFFF, 25, [](unsigned int bit) { return KLN2_enum_to_string(static_cast<KLN_bs_data_mask>(bit)); }, 0);
    EXPECT_EQ(text.rfind("KLN_BS_RIGIDITY|KLN_BS_PERIODICITY|", 0), 0u);
    std::stringstream s(text);
    int lines = 0;
    for (std::string line; std::getline(s, line); ++lines) {
        EXPECT_LT(line.size(), 81u) << line;
        if (lines > 0) {
            EXPECT_EQ(line[0], ' ');
        }
    }
    EXPECT_GT(lines, 5);
}

TEST(XmitHelpers, EquationTexts) {
    const double ang = 1e-11;
    std::string flags;
    const KLN2_xmit_term unit[2] = {{1.0, 1, false}, {-1.0, 2, true}};
    EXPECT_EQ(KLN2_xmit_linear_equation_text(unit, 2, 0.0, true, false, ang, &flags, nullptr), "v1-v2=0");
    EXPECT_EQ(flags, "1 0 ");
    const KLN2_xmit_term scaled[1] = {{2.5, 1, false}};
    double c = 0;
    EXPECT_EQ(KLN2_xmit_linear_equation_text(scaled, 1, 3.0, true, false, ang, nullptr, &c), "2.5*v1+3=0");
    EXPECT_EQ(c, 3.0);
    // A constant that is not given is always written.
    EXPECT_EQ(KLN2_xmit_linear_equation_text(unit, 1, 0.0, false, false, ang, nullptr, nullptr), "v1+0=0");
    EXPECT_EQ(KLN2_xmit_linear_equation_text(unit, 1, 0.5, true, true, ang, nullptr, &c),
              "v1+28.64788975654116=0");
    EXPECT_EQ(KLN2_xmit_inequality_text(false, 0, 1, true, 5, false), "v1<=5");
    EXPECT_EQ(KLN2_xmit_inequality_text(true, -1, 2, true, 2, false), "-1<=v2<=2");

    double x = 0, y = 0;
    for (int index : {0, 1, 2}) {
        KLN2_xmit_display_position(index, &x, &y);
        EXPECT_EQ(x, 100.0);
        EXPECT_EQ(y, 128.0 - 6.0 * index);
    }
    EXPECT_EQ(KLN2_xmit_dimension_distance(1e-8, 1e-11, false, 0.0, false), 0.025 * 1e-8 / 1e-11);
    EXPECT_EQ(KLN2_xmit_dimension_distance(1e-8, 1e-11, true, 40.0, false), 5.0);
    EXPECT_EQ(KLN2_xmit_dimension_distance(1e-8, 1e-11, true, 40.0, true), 0.0);
}

TEST(JournalXmit, EmbedsTheTextBetweenMarkersOnlyWithAJournal) {
    KLN2_manager_globals mg(nullptr, nullptr, 1e-8, 1e-11);
    int counter = 0;
    const auto model = [](std::ostream& s) {
        s << "CLASS POINT 1 \n# \n";
        return true;
    };
    EXPECT_FALSE(KLN2_journal_xmit(&mg, 0, &counter, model));
    EXPECT_EQ(counter, 0);

    kln2_test::journal_capture jc(&mg);
    EXPECT_TRUE(KLN2_journal_xmit(&mg, 0, &counter, model));
    EXPECT_EQ(counter, 1);
    const std::vector<std::string> lines = jc.lines();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "# KLN2: Start of journal xmt frustum calls");
    EXPECT_EQ(lines[1], "# KLN2: End of journal xmt frustum calls");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3].rfind("#XMIT START start_eval_", 0), 0u);
    EXPECT_EQ(lines[4], "CLASS POINT 1 ");
    EXPECT_EQ(lines[5], "# ");
    EXPECT_EQ(lines[6], "#XMIT END");
    EXPECT_EQ(lines[7], "");
}

} // namespace
