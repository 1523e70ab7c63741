#include "kln2/api/debug_xmt.h"

#include "kln2/geometry/copy_parametric.h"
#include "kln2/geometry/curve_extension.h"
#include "kln2/geometry/dimension.h"
#include "kln2/geometry/dimension_data.h"
#include "kln2/geometry/ellipse.h"
#include "kln2/geometry/help_point.h"
#include "kln2/geometry/sets.h"

#include "../nodes/node_fixture.h"
#include "api_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using kln2_node_test::NodeTest;

// A bounded test curve (t, t^2) on [0, 1] with one discontinuity at 0.5 and
// a conic face for the conic records.
class test_curve : public KLN2_geometry {
public:
    test_curve(int type, KLN2_g2_globals* g2, KLN2_manager_globals* mg) : KLN2_geometry(type, g2, mg) {}
    bool evaluate_parametric(double t, QTW_vec2* p, QTW_vec2* d1, QTW_vec2* d2, QTW_vec2*, bool,
                             int) const override {
        *p = QTW_vec2(t, t * t);
        *d1 = QTW_vec2(1.0, 2.0 * t);
        *d2 = QTW_vec2(0.0, 2.0);
        return true;
    }
    int parametric_n_discons() const override { return discontinuities; }
    bool discontinuity_data(int index, int side, double* t, QTW_vec2* p, QTW_vec2* d1, QTW_vec2* d2,
                            bool) const override {
        *t = 0.5 * index;
        *p = QTW_vec2(0.5, side == 0 ? 0.25 : 1.0);
        *d1 = QTW_vec2(1.0, side);
        *d2 = QTW_vec2(0.0, 0.0);
        return true;
    }
    KLN2_curve_extension* start_limit_handler() const override { return start; }
    KLN2_curve_extension* end_limit_handler() const override { return finish; }
    int conic_kind() const override { return 2; }
    int conic_class() const override { return 2; }
    double conic_rho() const override { return 0.75; }
    int conic_n_control_points() const override { return 3; }
    QTW_vec2 conic_control_point(int i, bool) const override {
        static const QTW_vec2 points[] = {QTW_vec2(0, 0), QTW_vec2(1, 2), QTW_vec2(2, 0)};
        return points[i];
    }

    int discontinuities = 1;
    KLN2_curve_extension* start = nullptr;
    KLN2_curve_extension* finish = nullptr;
};

KLN_transform_bias dont_change(void*, double* value) {
    *value = 0.25;
    return KLN_TRANSFORM_BIAS_DONT_CHANGE;
}

class DebugXmtRecords : public NodeTest {
protected:
    DebugXmtRecords() {
        KLN_frustum_functions table = host.table();
        table.g_transform_bias = &dont_change;
        KLN_register_frustum_functions(handle, &table);
        writer.start(&out, 10, 0, 1, false, mg, false);
        header = out.str().size();
    }

    // What the writer wrote after the header, with the labelled pointers
    // named.
    std::string body() {
        std::string t = out.str().substr(header);
        for (const auto& [token, name] : labels)
            for (std::size_t at = t.find(token); at != std::string::npos; at = t.find(token, at + name.size()))
                t.replace(at, token.size(), name);
        return t;
    }
    void label(const void* p, const std::string& name) { labels.emplace_back(kln2_test::pointer_text(p), name); }
    void skip() { header = out.str().size(); }
    KLN2_g_node* curve(int type) {
        auto* g = new test_curve(type, g2, mg);
        return keep(g);
    }

    std::ostringstream out;
    KLN2_debug_xmt writer;
    std::size_t header = 0;
    std::vector<std::pair<std::string, std::string>> labels;
};

TEST_F(DebugXmtRecords, CommonKeysOfABoundedRecord) {
    KLN2_g_node* n = host_point(1, 2);
    label(n, "NODE");
    label(n->geometry->application_pointer(), "HOSTP");
    n->set_name("corner A");
    n->fixed_state = 1;
    writer.write_g_node_keys(n, 7);
    EXPECT_EQ(body(),
              "POSITION 7 \nVISIBLE 2 \nFVIS 1 \nPICKING_TAG 1 \nSTATUS G_UNKNOWN (UNKNOWN) \nFIXED 0 \n"
              "FROZEN 1 \nUSER_LABEL  HOSTP \nTRANSFORM_BIAS KLN_TRANSFORM_BIAS_DONT_CHANGE \n"
              "TRANSFORM_BIAS_VALUE 0.25 \nKLN_LABEL  NODE \nTEXT_LABEL corner@A \n");
    // The host was asked with the enquiry switch on, which is off again.
    EXPECT_FALSE(mg->host_enquiry);
    EXPECT_EQ(writer.picking_counter(), 2);

    // A fixed node shows FIXED 1, no FROZEN and (fixed) no transform bias.
    skip();
    KLN2_g_node* fixed = host_point(0, 0);
    label(fixed, "FIXEDNODE");
    label(fixed->geometry->application_pointer(), "HOSTF");
    fixed->fixed_state = 0;
    writer.write_g_node_keys(fixed, 8);
    EXPECT_EQ(body(), "POSITION 8 \nVISIBLE 2 \nFVIS 1 \nPICKING_TAG 2 \nSTATUS G_UNKNOWN (UNKNOWN) \nFIXED 1 \n"
                      "USER_LABEL  HOSTF \nKLN_LABEL  FIXEDNODE \n");
}

TEST_F(DebugXmtRecords, SetRecordsListTheirHostMembers) {
    KLN2_set_g_node* s = set(9);
    label(s, "SET");
    KLN2_g_node* a = host_point(0, 0);
    KLN2_g_node* b = host_point(4, 2);
    KLN2_g_node* internal = point(100, 100);
    join(b, s);
    join(internal, s);
    join(a, s);  // member order: a, internal, b
    writer.add_tag(a, 5);

    const QTW_vec2 centre = KLN2_debug_xmt_set_centre(s);
    EXPECT_EQ(centre.x, 2.0);
    EXPECT_EQ(centre.y, 1.0);
    EXPECT_EQ(KLN2_debug_xmt_set_centre(set(9)).x, 0.0);

    writer.write_set(s, 3);
    EXPECT_EQ(body(), "CLASS SET_GEOM 1 \nPOS 2 1 \nDIR 0 1 \n# \nCLASS SET 2 \nPOSITION 3 \nVISIBLE 2 \nFVIS 1 \n"
                      "PICKING_TAG 1 \nSTATUS G_UNKNOWN (UNKNOWN) \nFIXED 0 \nFSET_GEOM TAG 1 \n"
                      "USER_LABEL  %0000000000000000 \nKLN_LABEL  SET \nMEMBER TAGS 5 0 \n");

    // A scalable set names its specified scaling centre; a centre of
    // another kind is not written.
    KLN2_set_g_node* scalable = set(7);
    label(scalable, "SCALABLE");
    join(a, scalable);
    skip();
    writer.write_scalable_set(scalable, 4, KLN2_xmit_scaling_centre{2, a});
    EXPECT_EQ(body(), "CLASS SCALABLE_SET_GEOM 3 \nPOS 0 0 \nDIR 0 1 \n# \nCLASS SCALABLE_SET 4 \nPOSITION 4 \n"
                      "VISIBLE 2 \nFVIS 1 \nPICKING_TAG 2 \nSTATUS G_UNKNOWN (UNKNOWN) \nFIXED 0 \nFSET_GEOM TAG 3 \n"
                      "FSCALING_CENTRE TAG 5 \nUSER_LABEL  %0000000000000000 \nKLN_LABEL  SCALABLE \n"
                      "MEMBER TAGS 5 \n");
    skip();
    writer.write_scalable_set(scalable, 5, KLN2_xmit_scaling_centre{1, a});
    EXPECT_EQ(body().find("FSCALING_CENTRE"), std::string::npos);

    auto* uni_geometry = new KLN2_uni_scalable_set(nullptr, g2, mg, true);
    uni_geometry->held_scale_direction = QTW_vec2(0.6, 0.8);
    auto* uni = new KLN2_set_g_node(uni_geometry, system->unknown_list, 8, counts, mg, true);
    skip();
    writer.write_uni_scalable_set(uni, 6, KLN2_xmit_scaling_centre{});
    const std::string text = body();
    EXPECT_EQ(text.rfind("CLASS UNI_SCALABLE_SET_GEOM 7 \nPOS 0 0 \nDIR 0 1 \nSCALE_DIRECTION 0.6 0.8 \n# \n"
                         "CLASS UNI_SCALABLE_SET 8 \n",
                         0),
              0u);
    EXPECT_NE(text.find("MEMBER TAGS \n"), std::string::npos);
}

TEST_F(DebugXmtRecords, DiscontinuitiesSamplePointsAndExtensions) {
    KLN2_g_node* n = curve(4);
    auto* g = static_cast<test_curve*>(n->full_geometry());
    writer.write_discontinuities(n);
    EXPECT_EQ(body(), "NO OF DISCONS 1 \nDISCON DATA\n 0.5 0.5 0.25\n 1 0\n 0 0\n \n\n 0.5 0.5 1\n 1 1\n 0 0\n \n");

    skip();
    g->discontinuities = 0;
    writer.write_discontinuities(n);
    EXPECT_EQ(body(), "NO OF DISCONS 0 \n");

    skip();
    KLN2_debug_xmt_write_sample_point(&writer, g, 2.0);
    EXPECT_EQ(body(), "\n 2 2 4\n 1 4\n 0 2\n \n");

    // The extension records of the geometry, first end first.
    KLN2_curve_extension* start = nullptr;
    KLN2_curve_extension::make_or_update(start, g, KLN2_curve_extension::start_end,
                                         KLN2_curve_extension::linear_kind, 0, 1, 0, 0.0, -2.5);
    KLN2_curve_extension* finish = nullptr;
    KLN2_curve_extension::make_or_update(finish, g, KLN2_curve_extension::finish_end,
                                         KLN2_curve_extension::host_kind, 2, 0, 0, 1.0, 3.0);
    const std::unique_ptr<KLN2_curve_extension> own_start(start);
    const std::unique_ptr<KLN2_curve_extension> own_finish(finish);
    g->finish = finish;
    skip();
    writer.write_curve_extensions(g);
    // The last name would reach column 80, so it starts a new line.
    EXPECT_EQ(body(), "NO OF EXTENSIONS 1 \nCURVE EXTENSION DATA \nKLN_PARA_EXT_TYPE_CUSTOM KLN_PARA_EXT_END_MAX "
                      "KLN_PARA_EXT_START_TYPE_VARIABLE\n KLN_PARA_EXT_END_TYPE_FIXED 1 3 1 \n");
    g->start = start;
    skip();
    writer.write_curve_extensions(g);
    const std::string both = body();
    EXPECT_EQ(both.rfind("NO OF EXTENSIONS 2 \nCURVE EXTENSION DATA \nKLN_PARA_EXT_TYPE_LINEAR KLN_PARA_EXT_END_MIN "
                         "KLN_PARA_EXT_START_TYPE_END\n KLN_PARA_EXT_END_TYPE_VARIABLE 0 -2.5 0 \nKLN_PARA_EXT_TYPE_CUSTOM",
                         0),
              0u);
    g->start = nullptr;
    g->finish = nullptr;
}

TEST_F(DebugXmtRecords, ConicRecords) {
    KLN2_g_node* n = curve(6);
    label(n, "CONIC");
    KLN2_g_node* cp = host_point(0, 0);
    KLN2_g_node* internal_cp = point(1, 2);
    writer.add_tag(cp, 7);
    writer.add_tag(internal_cp, 8);
    KLN2_g_node* control[] = {cp, internal_cp, nullptr};
    KLN2_xmit_conic conic;
    conic.mask = KLN_CONIC_TYPE | KLN_CONIC_CP_G_NODES;
    conic.rigidity = KLN_CONIC_RIGIDITY_SCALABLE;
    conic.has_rho = true;
    conic.control_nodes = control;
    conic.control_node_count = 3;
    conic.centre = KLN2_xmit_scaling_centre{2, cp};
    int geometry_tag = 0;
    int bounded_tag = 0;
    writer.write_conic(n, conic, &geometry_tag, &bounded_tag);
    EXPECT_EQ(geometry_tag, 1);
    EXPECT_EQ(bounded_tag, 2);
    EXPECT_EQ(writer.tag_of_node(n), 2);
    const std::string partition = "FPARTITION " + std::to_string(n->partition_number()) + " \n";
    EXPECT_EQ(body(), "CLASS CONIC_GEOMETRY 1 \nFIS_PERIODIC 0 \nMASK KLN_CONIC_TYPE|KLN_CONIC_CP_G_NODES \n"
                      "TYPE  KLN_CONIC_TYPE_FIXED_RHO_BEZIER \nSHAPE  KLN_CONIC_SHAPE_HYPERBOLA \n"
                      "RIGIDITY KLN_CONIC_RIGIDITY_SCALABLE \nBEZIER RHO 0.75 \nCP_N 3 \n"
                      "CP_VECTORS 0 0\n 1 2\n 2 0\n# \nCLASS CONIC 2 \nPOSITION 1 \nVISIBLE 2 \nFVIS 1 \n"
                      "PICKING_TAG 1 \nSTATUS G_UNKNOWN (UNKNOWN) \nFIXED 0 \nUSER_LABEL  %0000000000000000 \n"
                      "KLN_LABEL  CONIC \nFPARAMETRIC TAG 1 \nFREGENERATED 1 \nFADD_CONSTRAINTS 0 \n"
                      "CONTROL VERTICES 7 0 0 \nFDEBUG_INT 0 \n" +
                          partition + "# \nFSCALING_CENTRE TAG 7 \n");
    EXPECT_EQ(writer.position_counter(), 2);
}

TEST_F(DebugXmtRecords, CopiesOfAParametricCurve) {
    KLN2_g_node* parent = curve(4);
    KLN2_g_node* other = curve(4);
    const KLN2_transform_2d transform(QTW_vec2(3, 4), 0.6, 0.8, 1.0);
    KLN2_g_node* copy = keep(new KLN2_copy_parametric(parent->full_geometry(), transform, g2, mg));
    KLN2_g_node* foreign = keep(new KLN2_copy_parametric(other->full_geometry(), transform, g2, mg));
    label(copy, "COPY");
    KLN2_g_node* copies[] = {foreign, nullptr, copy, parent};
    writer.write_copies_of(parent, copies, 4, 10, 11);
    EXPECT_EQ(body(), "CLASS COPY_PARAMETRIC_GEOMETRY 1 \nFPARENT TAG 10 \nFTRANSFORM 0.6 0.8 3 4 1 \n# \n"
                      "CLASS COPY_PARAMETRIC 2 \nPOSITION 1 \nVISIBLE 2 \nFVIS 1 \nPICKING_TAG 1 \n"
                      "STATUS G_UNKNOWN (UNKNOWN) \nFIXED 0 \nUSER_LABEL  %0000000000000000 \nKLN_LABEL  COPY \n"
                      "FPARAMETRIC TAG 1 \nFPARENT TAG 11 \n# \n");
    EXPECT_EQ(writer.tag_of_node(copy), 2);
    EXPECT_EQ(writer.tag_of_node(foreign), 0);
}

TEST_F(DebugXmtRecords, RecordsOfADimensionNode) {
    KLN2_g_node* a = host_point(0, 0);
    KLN2_g_node* b = host_point(3, 4);
    writer.add_tag(a, 11);
    writer.add_tag(b, 12);
    auto* d = new KLN2_d_node(new KLN2_dimension(0, 5.0), a, b, system->d_node_list, KLN_DISTANCE);
    label(d, "D");
    KLN2_xmit_d_node info;
    info.status = D_SOLVED;
    info.valued = true;
    info.positive = true;
    info.alignment = KLN_ALIGNMENT_ALIGN;
    info.alignment_meaningful = true;
    info.text_label = "my dim";
    info.data_rigid = true;
    writer.write_d_node_records(d, info, 4);
    EXPECT_EQ(body(), "CLASS KLN_IDIMENSION 1 \nTYPE 0 \nVALUE 5 \nDIMENSION_IS_POSITIVE 1 \n# \n"
                      "CLASS DIMENSION_INFO 2 \nFKLN_IDIM TAG 1 \n# \nCLASS DIMENSION 3 \n"
                      "ALIGNMENT KLN_ALIGNMENT_ALIGN \nPOSITION 4 \nVISIBLE 2 \nFVIS 1 \nPICKING_TAG 1 \n"
                      "STATUS D_SOLVED (UNKNOWN) \nFEND_1 TAG 11 \nFEND_2 TAG 12 \nFDIMENSION TAG 1 \n"
                      "FDIMENSION_INFO TAG 2 \nUSER_LABEL  D \nKLN_LABEL  D \nTEXT_LABEL my@dim \n"
                      "FRIGID KLN_DIMENSION_RIGID \n");
    // The class record's tag became the node's debug number.
    EXPECT_EQ(writer.debug_number(d), 3);

    // A linked variable takes the rigidity away.
    skip();
    info.has_linked_variable = true;
    writer.write_d_node_records(d, info, 5);
    EXPECT_EQ(body().find("FRIGID"), std::string::npos);
}

TEST_F(DebugXmtRecords, ClassAndKindKeysOfDimensionNodes) {
    KLN2_g_node* a = host_point(0, 0);
    KLN2_g_node* b = host_point(3, 4);
    KLN2_g_node* c = host_line(0, 0, 1, 0);
    KLN2_g_node* e = host_point(9, 9);
    writer.add_tag(a, 11);
    writer.add_tag(b, 12);
    writer.add_tag(c, 13);
    writer.add_tag(e, 14);
    struct kind_case {
        int type;
        bool valued;
        int alignment;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    // Arc lengths are rigid only when option 10340 is 1.
    ASSERT_LE(core->set_option_value(10340, 0), KLN_SET_OPT_OK_NO_CHANGE);
    const std::vector<kind_case> cases = {
        {KLN_TANGENT, false, 1, {"CLASS CONSTRAINT", "ALIGNMENT ALIGNMENT_NEGATIVE \n", "VISIBLE 0 \n"}, {"FRIGID"}},
        {9, false, -1, {"CLASS SYMMETRY_CONSTRAINT", "FMID_G TAG 13 \n"}, {"ALIGNMENT"}},
        {13,
         false,
         -1,
         {"CLASS EQUAL_DIST_CONSTRAINT", "FEND3 TAG 13 \nFEND4 TAG 14 \nFHS_1 KLN_HALF_SPACE_LEFT \n"
                                         "FHS_2 KLN_HALF_SPACE_RIGHT \nFHS_3 KLN_HALF_SPACE_NOT_SPECIFIED \n"
                                         "FHS_4 KLN_HALF_SPACE_LEFT \n"},
         {}},
        {31, true, -1, {"CLASS ARC_LENGTH_DIMENSION", "FEND_ARC TAG 13 \nFWINDING_ANGLE 1.5 \n"}, {"FRIGID"}},
        {25, true, -1, {"CLASS DIMENSION", "VISIBLE 2 \n"}, {"FRIGID"}},
    };
    for (const kind_case& k : cases) {
        auto* d = new KLN2_d_node(new KLN2_dimension(k.type, 1.0), a, b, system->d_node_list, k.type);
        KLN2_xmit_d_node info;
        info.valued = k.valued;
        info.alignment = k.alignment;
        info.further[0] = c;
        info.further[1] = e;
        info.half_spaces[0] = 1;
        info.half_spaces[1] = 2;
        info.half_spaces[2] = 0;
        info.half_spaces[3] = 1;
        info.winding_angle = 1.5;
        info.data_rigid = true;
        skip();
        writer.write_d_node_records(d, info, 1);
        const std::string text = body();
        for (const std::string& s : k.present)
            EXPECT_NE(text.find(s), std::string::npos) << k.type << ": " << s;
        for (const std::string& s : k.absent)
            EXPECT_EQ(text.find(s), std::string::npos) << k.type << ": " << s;
    }
    // Curve-length rigidity follows option 10330.
    // Curve and arc lengths take rigidity from options 10330 and 10340.
    ASSERT_EQ(core->set_option_value(10330, 1), KLN_SET_OPT_OK_CHANGE);
    ASSERT_EQ(core->set_option_value(10340, 1), KLN_SET_OPT_OK_CHANGE);
    for (int type : {25, 31}) {
        auto* d = new KLN2_d_node(new KLN2_dimension(type, 1.0), a, b, system->d_node_list, type);
        KLN2_xmit_d_node info;
        info.valued = true;
        info.data_rigid = true;
        skip();
        writer.write_d_node_records(d, info, 1);
        EXPECT_NE(body().find("FRIGID KLN_DIMENSION_RIGID \n"), std::string::npos) << type;
    }
}

TEST_F(DebugXmtRecords, AlignmentTypeOfTheDimensionData) {
    const std::pair<int, const char*> cases[] = {{0, "KLN_ALIGNMENT_NOT_SPECIFIED"},
                                                 {1, "KLN_ALIGNMENT_ALIGN"},
                                                 {2, "KLN_ALIGNMENT_ANTI_ALIGN"},
                                                 {3, "KLN_ALIGNMENT_NOT_SPECIFIED"}};
    for (const auto& [kind, name] : cases) {
        skip();
        writer.write_dd_alignment_type(kind);
        EXPECT_EQ(body(), std::string("FDD_ALIGNMENT_TYPE ") + name + " \n");
    }
}

TEST_F(DebugXmtRecords, LinearEquationTexts) {
    KLN2_g_node* v1 = host_point(0, 0);
    KLN2_g_node* v2 = host_point(1, 0);
    KLN2_g_node* internal = point(5, 5);
    writer.add_tag(v1, 21);
    writer.add_tag(v2, 22);
    KLN2_g_node* variables[] = {v1, v2};

    struct equation_case {
        std::vector<KLN2_xmit_equation_term> terms;
        double constant;
        bool given;
        bool angle;
        const char* text;
        const char* flags;
        const char* items;
    };
    const equation_case cases[] = {
        {{{v1, 1.0, false, false}, {v2, -1.0, false, false}}, 0.0, true, false, "v1-v2=0", "1 1 ", "T 1 21 -1 22 \n"},
        {{{v1, 2.5, false, false}, {v2, 1.0, true, false}}, 3.0, true, false, "2.5*v1+v2+3=0", "1 0 ",
         "T 2.5 21 1 22 \n"},
        // A constant that is not given is always written.
        {{{v2, 1.0, false, false}}, 0.0, false, false, "v2+0=0", "1 ", "T 1 22 \n"},
        // A term on an internal geometry is left out; the next term is not
        // the first bond, so it takes a plus sign.
        {{{internal, 1.0, false, false}, {v2, 1.0, false, false}}, 0.0, true, false, "+v2=0", "1 ", "T 1 22 \n"},
        // Angle constants are written in degrees.
        {{{v1, -1.0, false, false}}, 0.5, true, true, "-v1+28.64788975654116=0", "1 ", "T -1 21 \n"},
    };
    for (const equation_case& c : cases) {
        KLN2_xmit_linear_equation eq;
        eq.terms = c.terms.data();
        eq.term_count = static_cast<int>(c.terms.size());
        eq.constant = c.constant;
        eq.constant_given = c.given;
        eq.angle = c.angle;
        std::string text;
        std::string flags;
        double constant = 0.0;
        skip();
        writer.begin_list("T");
        writer.linear_equation_text(eq, &text, &constant, &flags, variables, 2);
        writer.end_list();
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(flags, c.flags);
        EXPECT_EQ(body(), c.items) << c.text;
        EXPECT_DOUBLE_EQ(constant, c.angle ? c.constant * 57.29577951308232 : c.constant);
    }

    // A variable computed by a dimension refers to the dimension's class
    // record through its debug number, unless it carries a spline
    // condition's value.
    auto* d = new KLN2_d_node(nullptr, v1, v2, system->d_node_list, KLN_DISTANCE);
    auto* cf = new KLN2_cf_node(nullptr, d, v2->ensure_cf_node_list(), mg);
    EXPECT_EQ(KLN2_xmit_computing_node(v2), d);
    EXPECT_EQ(KLN2_xmit_computing_node(v1), nullptr);
    writer.set_debug_number(d, 42);
    for (bool interpolation : {false, true}) {
        const KLN2_xmit_equation_term term{v2, 1.0, false, interpolation};
        KLN2_xmit_linear_equation eq;
        eq.terms = &term;
        eq.term_count = 1;
        eq.constant_given = true;
        skip();
        writer.begin_list("T");
        writer.linear_equation_text(eq, nullptr, nullptr, nullptr, variables, 2);
        writer.end_list();
        EXPECT_EQ(body(), interpolation ? "T 1 22 \n" : "T 1 42 \n");
    }
    // The entry goes before the system deletes the dimension node it names.
    cf->remove_and_delete();
}

TEST_F(DebugXmtRecords, NonLinearEquationTextAndSameKindIndex) {
    KLN2_g_node* p1 = host_point(0, 0);
    KLN2_g_node* circle_node = host_circle(0, 0, 1);
    KLN2_g_node* p2 = host_point(1, 1);
    KLN2_g_node* line_node = host_line(0, 0, 1, 0);
    int host_ellipse = 0;
    KLN2_g_node* ellipse =
        keep(new KLN2_ellipse(&host_ellipse, QTW_vec2(0, 0), QTW_vec2(1, 0), 2.0, 1.0, g2, mg));
    ASSERT_EQ(ellipse->geometry_type(), 3);
    KLN2_g_node* geometries[] = {p1, circle_node, p2, line_node, ellipse};

    // Indexes count from the base (the variable count) by kind.
    EXPECT_EQ(KLN2_same_kind_index(p1, geometries, 5, 2), 3);
    EXPECT_EQ(KLN2_same_kind_index(p2, geometries, 5, 2), 4);
    EXPECT_EQ(KLN2_same_kind_index(circle_node, geometries, 5, 0), 1);
    EXPECT_EQ(KLN2_same_kind_index(host_point(7, 7), geometries, 5, 2), 0);

    const KLN2_xmit_nl_term terms[] = {{p2, 0}, {p2, 1}, {circle_node, 2}, {line_node, 1}, {line_node, 7},
                                       {ellipse, 4}, {point(3, 3), 0}};
    const KLN2_xmit_nl_parameter parameters[] = {{ellipse, 2}, {line_node, 0}};
    KLN2_xmit_nl_equation eq;
    eq.terms = terms;
    eq.term_count = 7;
    eq.parameters = parameters;
    eq.parameter_count = 2;
    EXPECT_EQ(KLN2_debug_xmt_nl_equation_text(&writer, eq, nullptr, 2, geometries, 5),
              "f(p4.x,p4.y,c3.r,l3.a,,e3.n,e3.t2,f3.t0)=0");
    KLN2_xmit_nl_equation empty;
    EXPECT_EQ(KLN2_debug_xmt_nl_equation_text(&writer, empty, nullptr, 0, nullptr, 0), "f()=0");
}

TEST_F(DebugXmtRecords, HelpPositionOfTheDimensionData) {
    KLN2_dimension_data data;
    data.init(0, 1.0, nullptr);
    KLN2_circle c(QTW_vec2(0.0, 0.0), 1.0, g2, mg);
    KLN2_circle other(QTW_vec2(5.0, 0.0), 1.0, g2, mg);
    auto* h = new KLN2_help_point(&c, false, &mg->flag_pool());
    h->reposition(QTW_vec2(0.0, 1.0), g2);
    data.set_help_point(&c, h);
    QTW_vec2 p(-9.0, -9.0);
    ASSERT_TRUE(data.get_help_position(&c, &p));
    EXPECT_NEAR(p.x, 0.0, 1e-12);
    EXPECT_NEAR(p.y, 1.0, 1e-12);
    p = QTW_vec2(-9.0, -9.0);
    EXPECT_FALSE(data.get_help_position(&other, &p));
    EXPECT_EQ(p.x, -9.0);
}

} // namespace
