#include "kln3/journal/debug_xmt.h"

#include "journal_capture.h"
#include "kln3/graph/implementation.h"
#include "kln3/test_host.h"
#include "kln3/base/dir_3d.h"
#include "kln3/base/geometry_fakes.h"
#include "kln3/base/graph_fakes.h"
#include "kln3/base/vec_3d.h"
#include "kln3/nodes/array_pattern_d_node.h"
#include "kln3/nodes/array_pattern_g_node.h"
#include "kln3/nodes/e_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/r_node.h"
#include "kln3/analysis/equal_size.h"
#include "kln3/geometry/dimension_data.h"
#include "kln3/geometry/discontinuity_data.h"
#include "kln3/geometry/help_point.h"
#include "kln3/nodes/variable_g_node.h"
#include "kln3/solve/set_g_node.h"
#include "kln3/spline/spline_g_node_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// A geometry with the shape values of the analytic kinds.
class shape_geometry : public fake_geometry {
public:
    using fake_geometry::fake_geometry;
    double measured_internal_freedom(int dimension_type) override
    {
        switch (dimension_type) {
        case 3: return radius_value;
        case 10: return major;
        case 11: return minor;
        case 51: return half_angle;
        default: return 0.0;
        }
    }
    // The typed shape queries answer the stored values.
    double circle_radius() override { return radius_value; }
    double cylinder_radius() override { return radius_value; }
    double sphere_radius() override { return radius_value; }
    double cone_radius() override { return radius_value; }
    double ellipse_major_radius() override { return major; }
    double ellipse_minor_radius() override { return minor; }
    double torus_major_radius() override { return major; }
    double torus_minor_radius() override { return minor; }
    double cone_half_angle() override { return half_angle; }
    KLN3_dir_3d major_axis_dir() override { return KLN3_dir_3d::x_dir(); }
    int torus_type() override { return torus; }

    double radius_value = 0.0, major = 0.0, minor = 0.0, half_angle = 0.0;
    int torus = 0;
};

// A geometry node over a geometry the test keeps: erasing the node leaves
// the geometry to its owner.
struct borrowing_g_node : KLN3_g_node {
    template <typename... A>
    explicit borrowing_g_node(A&&... a) : KLN3_g_node(std::forward<A>(a)...)
    {
        mark_geometry_shared();
    }
};

struct test_g_node : borrowing_g_node {
    using borrowing_g_node::borrowing_g_node;
    // Host-backed nodes are the ones a transmit lists; the node stands for
    // its own host object.
    void* application_pointer() override { return host; }
    void* host = this;
    bool preference_fixed() override { return by_preference; }
    int fixed_type(bool own_only) override { return own_only ? 0 : effective_fixed_type; }
    KLN3_g_node* pattern_ref_node() override { return reference; }
    bool by_preference = false;
    int effective_fixed_type = 0;
    KLN3_g_node* reference = nullptr;
};

struct XmtRecordsTest : ::testing::Test {
    graph_system sys;
    std::ostringstream out;
    KLN3_debug_xmt writer{sys.globals, &sys.graph, &sys.idim, out, 0, 0};
    fake_partition& part = *sys.graph.partition(0);
    std::vector<std::unique_ptr<shape_geometry>> geometries;

    ~XmtRecordsTest() override { drop_nodes(); }
    // Erases every node; a test whose geometries die before the fixture
    // calls it first.
    void drop_nodes()
    {
        for (KLN3_node_list* l : {&part.unknown, &part.resolved, &part.dormant})
            erase_all(*l);
    }

    shape_geometry* geometry(KLN3_geometry_type type, const KLN3_vec_3d& at, const KLN3_dir_3d& d)
    {
        geometries.emplace_back(new shape_geometry(type, 1u << type, at, d));
        return geometries.back().get();
    }
    test_g_node* node(KLN3_geometry_type type, KLN3_geometry* g, int creation = 1)
    {
        auto* n = new test_g_node(sys.globals, &part.unknown, type, 1u << type, g);
        n->set_creation_number(creation);
        return n;
    }
    std::string text() const { return normalised(out.str()); }
};

// The shared entries of a node with integer `list_int`, creation number 1,
// written with record number `position`.
std::string shared(int position, const char* fixed, int list_int)
{
    return "POSITION " + std::to_string(position) + " \nVISIBLE 2 \n" + (fixed ? std::string("FIXED ") + fixed + " \n" : "") +
           "FDEBUG_INT " + std::to_string(list_int) +
           " \nUSER_LABEL %PTR\nKLN_LABEL %PTR\nFDEBUG_CREATION_NUMBER 1 \nFRUSTUM STATUS KLN3_G_UNKNOWN \n";
}

TEST_F(XmtRecordsTest, PointWritesGeometryRecordThenOpenVertexRecord)
{
    test_g_node* p = node(KLN3_GT_POINT, geometry(KLN3_GT_POINT, KLN3_vec_3d(1, 2.5, -3), KLN3_dir_3d::z_dir()));
    p->set_int(4);
    writer.write_entry("CLASS SOMETHING", writer.next_tag());  // tags 1 and 2 are taken before
    writer.next_tag();
    out.str("");
    int position = 6;
    writer.write_g_node(p, position);
    EXPECT_EQ(text(), "CLASS POINT 3 \nFVALUE 1 2.5 -3 \n# \nCLASS VERTEX 4 \n" + shared(6, "0", 4) +
                          "FMY_POINT TAG 3 \n");
    EXPECT_EQ(position, 7);
    EXPECT_EQ(p->int_value(), 4);  // the tag of the second record
    EXPECT_EQ(writer.current_tag(), 5);
}

TEST_F(XmtRecordsTest, AnalyticKindsWriteTheirShapeEntries)
{
    KLN3_g3_globals& g3 = sys.globals;
    const KLN3_dir_3d z = KLN3_dir_3d::z_dir();
    const auto vec = [](const KLN3_dir_3d& d) {
        char t[128];
        std::snprintf(t, sizeof t, "%.16g %.16g %.16g", d.x(), d.y(), d.z());
        return std::string(t);
    };
    const std::string perp = vec(orthogonal(g3, z));
    struct row {
        KLN3_geometry_type type;
        std::string first;
        std::string second;
    };
    const row rows[] = {
        {KLN3_GT_LINE, "CLASS LINE 1 \nFBASE_POINT 1 2 3 \nFDIRECTION 0 0 1 \n", "CLASS BOUNDED_LINE 2 \n|FMY_LINE TAG 1 \n"},
        {KLN3_GT_CIRCLE, "CLASS CIRCLE 1 \nFBASE_POINT 1 2 3 \nFAXIS 0 0 1 \nFDIRECTION " + perp + " \nFRADIUS 2.5 \n",
         "CLASS ARC 2 \n|FCIRCLE TAG 1 \n"},
        {KLN3_GT_ELLIPSE,
         "CLASS ELLIPSE 1 \nFBASE_POINT 1 2 3 \nFAXIS 0 0 1 \nFMAJOR_AXIS 1 0 0 \nFMINOR_AXIS 0 1 0 \n"
         "FMAJOR_RADIUS 4 \nFMINOR_RADIUS 1.5 \n",
         "CLASS ELLIPTICAL_ARC 2 \n|FELLIPSE TAG 1 \n"},
        {KLN3_GT_PLANE, "CLASS PLANE 1 \nFBASE_POINT 1 2 3 \nFNORMAL 0 0 1 \nFU " + perp + " \n",
         "CLASS WORK_PLANE 2 \n|FMY_PLANE TAG 1 \n"},
        {KLN3_GT_CYLINDER, "CLASS CYLINDER 1 \nFBASE_POINT 1 2 3 \nFAXIS 0 0 1 \nFDIRECTION " + perp + " \nFRADIUS 2.5 \n",
         "CLASS WORK_CYLINDER 2 \n|FMY_CYLINDER TAG 1 \n"},
        {KLN3_GT_SPHERE, "CLASS SPHERE 1 \nFCENTRE 1 2 3 \nFU 1 0 0 \nFRADIUS 2.5 \n",
         "CLASS WORK_SPHERE 2 \n|FMY_SPHERE TAG 1 \n"},
        {KLN3_GT_TORUS,
         "CLASS TORUS 1 \nFBASE_POINT 1 2 3 \nFAXIS 0 0 1 \nFDIRECTION " + perp +
             " \nFMAJOR_RADIUS 4 \nFMINOR_RADIUS 1.5 \nFTORUS_TYPE 2 \n",
         "CLASS WORK_TORUS 2 \n|FMY_TORUS TAG 1 \n"},
        {KLN3_GT_CONE,
         "CLASS CONE 1 \nFBASE_POINT 1 2 3 \nFAXIS 0 0 1 \nFDIRECTION " + perp + " \nFRADIUS 2.5 \nFSIN_ALPHA " +
             [] {
                 char t[64];
                 std::snprintf(t, sizeof t, "%.16g \nFCOS_ALPHA %.16g \n", std::sin(0.5), std::cos(0.5));
                 return std::string(t);
             }(),
         "CLASS WORK_CONE 2 \n|FMY_CONE TAG 1 \n"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.first);
        out.str("");
        KLN3_debug_xmt w{sys.globals, &sys.graph, &sys.idim, out, 0, 0};
        shape_geometry* g = geometry(r.type, KLN3_vec_3d(1, 2, 3), z);
        g->radius_value = 2.5;
        g->major = 4.0;
        g->minor = 1.5;
        g->half_angle = 0.5;
        g->torus = 2;
        test_g_node* n = node(r.type, g);
        n->set_int(9);
        int position = 1;
        w.write_g_node(n, position);
        const std::size_t bar = r.second.find('|');
        EXPECT_EQ(text(), r.first + "# \n" + r.second.substr(0, bar) + shared(1, "0", 9) + r.second.substr(bar + 1));
        EXPECT_EQ(n->int_value(), 2);
    }
}

TEST_F(XmtRecordsTest, KindsWithoutAnAnalyticRecord)
{
    test_g_node* iso = node(KLN3_GT_ISO_PARAMETRIC_CURVE, geometry(KLN3_GT_ISO_PARAMETRIC_CURVE, {}, KLN3_dir_3d::z_dir()));
    test_g_node* spline = node(KLN3_GT_SPLINE_CURVE, geometry(KLN3_GT_SPLINE_CURVE, {}, KLN3_dir_3d::z_dir()));
    test_g_node* surface = node(KLN3_GT_SPLINE_SURFACE, geometry(KLN3_GT_SPLINE_SURFACE, {}, KLN3_dir_3d::z_dir()));
    for (test_g_node* n : {iso, spline, surface})
        n->set_int(5);
    int position = 3;
    for (test_g_node* n : {iso, spline, surface})
        writer.write_g_node(n, position);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(position, 3);
    EXPECT_EQ(iso->int_value(), 0);
    EXPECT_EQ(spline->int_value(), 5);
    EXPECT_EQ(surface->int_value(), 5);
    EXPECT_EQ(writer.current_tag(), 1);
}

TEST_F(XmtRecordsTest, ReallyFixed)
{
    struct row {
        bool preference;
        int status;
        int effective;
        bool fixed;
    };
    const row rows[] = {
        {false, 0, 0, false}, {false, 7, 0, true},  {false, 0, 8, true}, {false, 0, 1, true},
        {false, 0, 7, false}, {false, 1, 3, false}, {true, 7, 1, false}, {true, 0, 8, false},
    };
    for (const row& r : rows) {
        test_g_node* n = node(KLN3_GT_POINT, nullptr);
        n->by_preference = r.preference;
        n->set_fixed_status(r.status);
        n->effective_fixed_type = r.effective;
        EXPECT_EQ(really_fixed(n), r.fixed) << r.preference << " " << r.status << " " << r.effective;
    }
    EXPECT_FALSE(really_fixed(nullptr));
}

TEST_F(XmtRecordsTest, SharedEntriesFollowTheNodeState)
{
    test_g_node* n = node(KLN3_GT_POINT, nullptr, 12);
    n->set_int(3);
    n->set_fixed_status(7);
    n->set_partition_number(2);
    n->set_text_label("left edge");
    n->set_current_output_status(KLN3_G_WELL_DEFINED);
    n->make_dormant();
    n->resolve_bias().set_user_bias(KLN3_RES_BIAS_WEAK, 0.25);
    writer.write_bgeom(n, 5, true);
    EXPECT_EQ(text(), "POSITION 5 \nVISIBLE 2 \nFIXED 1 \nFPARTITION_NUMBER 2 \nFDEBUG_INT 3 \n"
                      "USER_LABEL %PTR\nKLN_LABEL %PTR\nFBIAS_WHOLE_WEAK 0.25 \nKLN3_TEXT_LABEL left@edge \n"
                      "FDEBUG_CREATION_NUMBER 12 \nFRUSTUM STATUS KLN3_G_WELL_DEFINED \nDORMANT 1 \n");
    // The host's pointer and the node's own address, in our pointer form.
    n->host = reinterpret_cast<void*>(std::uintptr_t{0xABCDEF0123});
    out.str("");
    writer.write_bgeom(n, 5, true);
    char self[40];
    std::snprintf(self, sizeof self, "KLN_LABEL %%%016llX\n",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(static_cast<KLN3_basic_g_node*>(n))));
    EXPECT_NE(out.str().find(std::string("USER_LABEL %000000ABCDEF0123\n") + self), std::string::npos);

    // Without the fixed entry, a strong bias and a bias that is not a number.
    out.str("");
    test_g_node* m = node(KLN3_GT_POINT, nullptr);
    m->resolve_bias().set_user_bias(KLN3_RES_BIAS_STRONG, std::numeric_limits<double>::quiet_NaN());
    writer.write_bgeom(m, 1, false);
    EXPECT_NE(text().find("KLN_LABEL %PTR\nFBIAS_WHOLE_STRONG nan \nFDEBUG_CREATION_NUMBER"), std::string::npos);
    EXPECT_EQ(text().find("FIXED"), std::string::npos);
}

TEST_F(XmtRecordsTest, LinearPatternWithAndWithoutReference)
{
    shape_geometry* g = geometry(KLN3_GT_LINEAR_PATTERN, KLN3_vec_3d(1, 0, 0), KLN3_dir_3d::y_dir());
    test_g_node* base = node(KLN3_GT_LINEAR_PATTERN, g);
    base->set_int(2);
    base->effective_fixed_type = 8;
    writer.write_pattern(base, 4);
    EXPECT_EQ(text(), "CLASS PATTERN_GEOMETRY 1 \nFVALUE 0 0 0 \nFTYPE  0 \nFBASE_POINT 1 0 0 \nFDIRECTION 0 1 0 \n# \n"
                      "CLASS PATTERN_NODE 2 \nFPATTERN TAG 1 \n" +
                          shared(4, "1", 2));

    out.str("");
    test_g_node* copy = node(KLN3_GT_CIRCULAR_PATTERN, geometry(KLN3_GT_CIRCULAR_PATTERN, {}, KLN3_dir_3d::z_dir()));
    copy->reference = base;
    copy->set_int(3);
    base->set_int(2);
    writer.write_pattern(copy, 5);
    EXPECT_EQ(text(), "CLASS PATTERN_GEOMETRY 3 \nFVALUE 0 0 0 \nFTYPE ZFT_PATTERN_CIRCULAR \n# \n"
                      "CLASS PATTERN_NODE 4 \nFPATTERN TAG 3 \nFPATREF TAG 2 \n" +
                          shared(5, nullptr, 3));
}

TEST_F(XmtRecordsTest, ArrayPatternListsItsPatternTags)
{
    struct array : KLN3_array_pattern_g_node {
        using KLN3_array_pattern_g_node::KLN3_array_pattern_g_node;
        std::vector<KLN3_g_node*> patterns;
        int n_instances() override { return static_cast<int>(patterns.size()); }
        KLN3_g_node* instance(int i) override { return patterns[i]; }
    };
    auto* a = new array(sys.globals, &part.unknown, KLN3_GT_OTHER_PUBLIC_KIND, 0, nullptr);
    for (int tag : {5, 6, 7}) {
        a->patterns.push_back(node(KLN3_GT_LINEAR_PATTERN, nullptr));
        a->patterns.back()->set_int(tag);
    }
    writer.write_array_pattern_g_node(a, 9);
    EXPECT_EQ(out.str(), "CLASS ARRAY_PATTERN_GEOMETRY 1 \nFVALUE 0 0 0 \n# \nCLASS ARRAY_PATTERN 2 \n"
                         "POSITION 9 \nVISIBLE 2 \nFMY_GEOMETRY TAG 1 \nNPATTERNS 3 \nPATTERN TAGS 5 6 7  \n");
    out.str("");
    a->make_dormant();
    a->patterns.clear();
    writer.write_array_pattern_g_node(a, 1);
    EXPECT_EQ(out.str(), "CLASS ARRAY_PATTERN_GEOMETRY 3 \nFVALUE 0 0 0 \n# \nCLASS ARRAY_PATTERN 4 \n"
                         "POSITION 1 \nVISIBLE 2 \nFMY_GEOMETRY TAG 3 \nNPATTERNS 0 \nPATTERN TAGS  \nDORMANT 1 \n");

    out.str("");
    KLN3_g_node* p = node(KLN3_GT_LINEAR_PATTERN, nullptr);
    p->set_int(11);
    writer.write_pattern_node(p, -2);
    EXPECT_EQ(out.str(), "FPATTERN_NODE TAG 11 \nFMULTIPLIER -2 \n");
}

// An array pattern constraint names its array and writes one multiplier per
// pattern of the array, each with six decimals and a blank.
TEST_F(XmtRecordsTest, ArrayPatternConstraintWritesItsMultipliers)
{
    struct array : KLN3_array_pattern_g_node {
        using KLN3_array_pattern_g_node::KLN3_array_pattern_g_node;
        int n_instances() override { return 3; }
        KLN3_g_node* instance(int) override { return nullptr; }
    };
    auto* grid = new array(sys.globals, &part.unknown, KLN3_GT_OTHER_PUBLIC_KIND, 0, nullptr);
    grid->set_int(12);
    KLN3_g_node* a = node(KLN3_GT_POINT, geometry(KLN3_GT_POINT, KLN3_vec_3d(0, 0, 0), KLN3_dir_3d::z_dir()));
    KLN3_g_node* b = node(KLN3_GT_POINT, geometry(KLN3_GT_POINT, KLN3_vec_3d(1, 0, 0), KLN3_dir_3d::z_dir()));
    KLN3_pattern_multipliers m(3);
    m[0] = 2;
    m[1] = -1;
    m[2] = 4;
    KLN3_node_list constraints;
    auto* d = new KLN3_array_pattern_d_node(sys.globals, nullptr, a, b, grid, &constraints, nullptr, m);
    writer.write_array_pattern_d_node(d);
    EXPECT_EQ(out.str(), "FPATTERN_NODE TAG 12 \nFMULTIPLIERS 2.000000 -1.000000 4.000000  \n");
    d->erase();
}

TEST_F(XmtRecordsTest, DriverClosesTheOpenRecordAndKeepsTagsForLaterRecords)
{
    test_g_node* p = node(KLN3_GT_POINT, geometry(KLN3_GT_POINT, KLN3_vec_3d(0, 0, 1), KLN3_dir_3d::z_dir()));
    writer.xmit(2, false);
    const std::string all = text();
    const std::size_t at = all.find("CLASS POINT");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(all.substr(at), "CLASS POINT 1 \nFVALUE 0 0 1 \n# \nCLASS VERTEX 2 \n" + shared(1, "0", 1) +
                                  "FMY_POINT TAG 1 \n# \nCLASS KLN_INTERNAL_SYSTEM 3 \nKLN_STATUS 0 \n# \n# end of data \n");
    EXPECT_EQ(p->int_value(), 0);
}

} // namespace

namespace {

TEST_F(XmtRecordsTest, VariablesStandInAColumnAndAreNamedByTheirPlace)
{
    int host_a = 0, host_b = 0;
    auto* a = new KLN3_variable_g_node(sys.globals, &host_a, &part.unknown, nullptr, nullptr);
    auto* b = new KLN3_variable_g_node(sys.globals, &host_b, &part.unknown, nullptr, nullptr);  // the head
    a->set_creation_number(1);
    b->set_creation_number(2);
    a->set_value(2.5);
    b->set_value(-1.0);
    b->set_text_label("gap");
    b->set_partition_number(3);
    b->make_dormant();
    b->resolve_bias().set_user_bias(KLN3_RES_BIAS_STRONG, 4.0);
    writer.xmit(2, false);
    const std::string all = text();
    const std::size_t at = all.find("CLASS POINT 1");
    ASSERT_NE(at, std::string::npos);
    // b, made dormant, has left the unknown list for the dormant list, so a
    // alone stands in the unknown list (integer 1); the written array is
    // sorted by creation: a is v1.
    EXPECT_EQ(all.substr(at, all.find("CLASS KLN_INTERNAL_SYSTEM") - at),
              "CLASS POINT 1 \nFVALUE 0 0 128 \n# \nCLASS VARIABLE 2 \nPOSITION 1 \nVISIBLE 2 \nFNAME v1 \n"
              "FPOINT TAG 1 \nFVALUE 2.5 \nUSER_LABEL %PTR\nKLN_LABEL %PTR\nFRUSTUM STATUS 0 \nFDEBUG_INT 1 \n# \n"
              "CLASS POINT 3 \nFVALUE 0 0 122 \n# \nCLASS VARIABLE 4 \nPOSITION 2 \nVISIBLE 2 \nFPARTITION_NUMBER 3 \n"
              "FNAME v2 \nFPOINT TAG 3 \nFVALUE -1 \nUSER_LABEL %PTR\nKLN_LABEL %PTR\nKLN3_TEXT_LABEL gap \n"
              "FRUSTUM STATUS 0 \nFDEBUG_INT 1 \nFBIAS_STRONG 4 \nDORMANT 1 \n# \n");
}

TEST_F(XmtRecordsTest, RelativeTransformWithoutStarsStandsAtTheOrigin)
{
    test_g_node* t = node(KLN3_GT_RELATIVE_TRANSFORM,
                          geometry(KLN3_GT_RELATIVE_TRANSFORM, KLN3_vec_3d(5, 5, 5), KLN3_dir_3d::z_dir()));
    t->set_int(1);
    writer.write_relative_transform(t, 2);
    const std::string all = text();
    ASSERT_EQ(all.rfind("CLASS RELATIVE_TRANSFORM_GEOMETRY 1 \nFVALUE 0 0 0 \nFTRANSFORM ", 0), 0u) << all;
    EXPECT_NE(all.find("# \nCLASS RELATIVE_TRANSFORM 2 \nFMY_GEOMETRY TAG 1 \n" + shared(2, "0", 1)),
              std::string::npos)
        << all;
}

} // namespace

namespace {

// Three host variables x, y, z made in that order: in the written array
// (by creation) they are v1, v2, v3; in the list z is first, so their
// integers after numbering are x 3, y 2, z 1.
struct XmtEquationTest : XmtRecordsTest {
    int hosts[3] = {};
    KLN3_variable_g_node* x = variable(0);
    KLN3_variable_g_node* y = variable(1);
    KLN3_variable_g_node* z = variable(2);
    KLN3_node_list equations, terms;

    KLN3_variable_g_node* variable(int i)
    {
        auto* v = new KLN3_variable_g_node(sys.globals, &hosts[i], &part.unknown, nullptr, nullptr);
        v->set_creation_number(i + 1);
        return v;
    }
    ~XmtEquationTest() override
    {
        erase_all(terms);
        erase_all(equations);
    }
    void add(KLN3_e_node* e, KLN3_variable_g_node* v, double c)
    {
        e->add_term(new KLN3_cf_node(sys.globals, &terms, v, e, c));
    }
};

struct angle_equation : KLN3_e_node {
    using KLN3_e_node::KLN3_e_node;
    bool an_angle() override { return true; }
};

TEST_F(XmtEquationTest, LinearEquationRecord)
{
    auto* e = new KLN3_e_node(sys.globals, nullptr, &equations, false, -4.0);
    add(e, x, 1.0);
    add(e, y, 2.5);
    add(e, z, -1.0);  // most recent: written first
    writer.collect();
    writer.write_linear_equation(e, 6, 1);
    EXPECT_EQ(text(), "CLASS EQUATION 1 \nPOSITION 7 \nVISIBLE 2 \nFPOSITION 0 0 122 \n"
                      "TERMS -1 1 2.5 2 1 3 \nGIVEN_TERMS C C C \nFCONST -4 \nFSTRING -v3+2.5*v2+v1-4=0 \nFGIVEN 1 \n"
                      "USER_LABEL %PTR\nKLN_LABEL %PTR\nFRUSTUM STATUS 0 \n");
    writer.set_node_ints_as_list_order(false);
    KLN3_release_ints(sys.globals);
}

TEST_F(XmtEquationTest, EquationTexts)
{
    const double near_one = 1.0 + 0.5 * sys.globals.resnor();
    struct row {
        double cx, cy;
        bool fixed_constant;
        double constant;
        bool inequality;
        bool angle;
        const char* text;
        const char* constant_text;
    };
    const row rows[] = {
        {near_one, 1.5, true, 0.0, false, false, "1.5*v2+v1=0", "0"},
        {-near_one, 1.0, true, 2.0, false, false, "v2-v1+2=0", "2"},
        {1.0, 1.0, false, 0.0, false, false, "v2+v1+0=0", "0"},
        {1.0, -2.0, true, -0.5, true, false, "-2*v2+v1-0.5>=0", "-0.5"},
        {1.0, 1.0, true, 1.5707963267948966, false, true, "v2+v1+90=0", "90"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        KLN3_e_node* e = r.angle ? new angle_equation(sys.globals, nullptr, &equations, r.inequality, r.constant)
                         : r.fixed_constant ? new KLN3_e_node(sys.globals, nullptr, &equations, r.inequality, r.constant)
                                            : new KLN3_e_node(sys.globals, &equations, true, r.inequality);
        add(e, x, r.cx);
        add(e, y, r.cy);
        out.str("");
        writer.collect();
        if (r.inequality)
            writer.write_linear_inequality(e, 0, 0);
        else
            writer.write_linear_equation(e, 0, 0);
        const std::string all = text();
        EXPECT_EQ(all.rfind(r.inequality ? "CLASS INEQUALITY 1 \n" : "CLASS EQUATION 1 \n", 0), 0u) << all;
        EXPECT_NE(all.find(std::string("\nFSTRING ") + r.text + " \n"), std::string::npos) << all;
        EXPECT_NE(all.find(std::string("\nFCONST ") + r.constant_text + " \n"), std::string::npos) << all;
        EXPECT_NE(all.find(std::string("\nFGIVEN ") + (r.fixed_constant ? "1" : "0") + " \n"), std::string::npos);
        writer.set_node_ints_as_list_order(false);
        KLN3_release_ints(sys.globals);
    }
}

TEST_F(XmtEquationTest, NonLinearEquationRecord)
{
    auto* e = new KLN3_e_node(sys.globals, &equations, false, false);
    add(e, z, 0.0);
    add(e, x, 0.0);
    auto* none = new KLN3_e_node(sys.globals, &equations, false, false);
    none->set_text_label("a b");
    none->set_dormant(true);
    writer.collect();
    writer.write_non_linear_equation(e, 7, 1);
    writer.write_non_linear_equation(none, 8, 2);
    EXPECT_EQ(text(), "CLASS NL_EQUATION 1 \nPOSITION 8 \nVISIBLE 2 \nFPOSITION 100 122 100 \n"
                      "USER_LABEL %PTR\nKLN_LABEL %PTR\nFSTRING f(v1,v3)=0 \nFRUSTUM STATUS 0 \n"
                      "CLASS NL_EQUATION 2 \nPOSITION 9 \nVISIBLE 2 \nFPOSITION 100 116 100 \n"
                      "USER_LABEL %PTR\nKLN_LABEL %PTR\nKLN3_TEXT_LABEL a@b \nFSTRING f()=0 \nFRUSTUM STATUS 0 \n"
                      "DORMANT 1 \n");
    writer.set_node_ints_as_list_order(false);
    KLN3_release_ints(sys.globals);
}

} // namespace

namespace {

// Dimension data of a chosen type whose half-space answers, alignments and
// help points are the test's.
class test_dimension_data : public KLN3_dimension_data {
public:
    test_dimension_data(KLN3_g3_globals& g, int type)
        : KLN3_dimension_data(g, nullptr, nullptr, nullptr, static_cast<dimension_type>(type), nullptr)
    {
    }
    KLN3_half_space cached_raw_half_space(KLN3_geometry*, bool first) override
    {
        return static_cast<KLN3_half_space>(first ? half1 : half2);
    }
    KLN3_tan_alignment tan_alignment() const override { return static_cast<KLN3_tan_alignment>(tan); }
    bool tan_alignment_current() const override { return tan_current; }
    bool has_align() const override { return false; }
    KLN3_d_rigidity dimension_rigid() const override { return KLN3_DIMENSION_NON_RIGID; }
    bool help_point_available(bool first) const override { return first ? help1 : help2; }
    KLN3_vec_3d original_help_vector(bool first) override { return first ? KLN3_vec_3d(1, 2, 3) : KLN3_vec_3d(4, 5, 6); }
    bool enquire_help_point(bool, KLN3_help_point*) override { return false; }
    int half1 = 0, half2 = 0, tan = 3;
    bool help1 = false, help2 = false;
    bool tan_current = false;
};

struct test_d_node : KLN3_d_node {
    using KLN3_d_node::KLN3_d_node;
    KLN3_dimension_data* dimension_data() override { return data.get(); }
    bool add_pi() override { return with_pi; }
    KLN3_g_node* angle_axis() override { return axis; }
    int radius_type(bool first) override { return first ? rt1 : rt2; }
    std::unique_ptr<test_dimension_data> data;
    bool with_pi = false;
    KLN3_g_node* axis = nullptr;
    int rt1 = 3, rt2 = 3;
};

struct XmtDimensionTest : XmtRecordsTest {
    KLN3_node_list dims, halves;
    test_g_node* p1 = node(KLN3_GT_POINT, geometry(KLN3_GT_POINT, KLN3_vec_3d(0, 0, 0), KLN3_dir_3d::z_dir()));
    test_g_node* p2 = node(KLN3_GT_POINT, geometry(KLN3_GT_POINT, KLN3_vec_3d(2, 4, 6), KLN3_dir_3d::z_dir()));

    ~XmtDimensionTest() override
    {
        erase_all(halves);
        erase_all(dims);
    }
    test_d_node* dimension(int node_type, int data_type)
    {
        auto* d = new test_d_node(sys.globals, &dims, node_type);
        d->data = std::make_unique<test_dimension_data>(sys.globals, data_type);
        auto* h1 = new KLN3_h_node(sys.globals, &halves, d, p1);
        auto* h2 = new KLN3_h_node(sys.globals, &halves, d, p2);
        h1->set_gnode(p1);
        h2->set_gnode(p2);
        h1->set_other(h2);
        h2->set_other(h1);
        h1->set_int(21);
        h2->set_int(22);
        d->set_active(h1);
        p1->set_int(11);
        p2->set_int(12);
        d->set_int(4);
        return d;
    }
};

TEST_F(XmtDimensionTest, DistanceBetweenTwoPoints)
{
    test_d_node* d = dimension(0, 0);
    d->set_fixed_value(7.5);
    d->set_rigid(true);
    d->set_text_label("gap");
    writer.write_dimension(d, 3, true);
    EXPECT_EQ(text(), "CLASS POINT 1 \nFVALUE 1 2 3 \n# \n"
                      "CLASS KLN_IDIMENSION 2 \nTYPE 0 \nVALUE 7.5 \nFIXED_VALUE 1 \n# \n"
                      "CLASS DIMENSION 3 \nPOSITION 3 \nVISIBLE 2 \nFEND_1 TAG 11 \nFEND_2 TAG 12 \n"
                      "FDIMENSION TAG 2 \nFDEBUG_INT 4 \nFDEBUG_H_INT1 21 \nFDEBUG_H_INT2 22 \n"
                      "USER_LABEL %PTR\nKLN_LABEL %PTR\nKLN3_TEXT_LABEL gap \nFRUSTUM STATUS 0 \n"
                      "FHALF_SPACE 0 \nFRIGID_DIMENSION 1 \nFCENTRE TAG 1 \nN_ROOT 0 \nDISPLAY_VEC 0 0 1 \n");
    EXPECT_EQ(d->int_value(), 3);
}

TEST_F(XmtDimensionTest, HalfSpaceCodes)
{
    struct row {
        int a, b, code;
    };
    const row rows[] = {{0, 0, 0}, {0, 1, 3}, {0, 2, 4}, {1, 0, 1}, {1, 1, 5}, {1, 2, 6},
                        {2, 0, 2}, {2, 1, 7}, {2, 2, 8}, {5, 1, 3}, {1, 7, 1}};
    test_d_node* d = dimension(0, 0);
    for (const row& r : rows) {
        d->data->half1 = r.a;
        d->data->half2 = r.b;
        out.str("");
        writer.write_half_space(d);
        EXPECT_EQ(out.str(), "FHALF_SPACE " + std::to_string(r.code) + " \n") << r.a << " " << r.b;
    }
}

TEST_F(XmtDimensionTest, InternalDimensionVariants)
{
    // The internal-dimension record and the kind of the main record.
    const auto records = [&](test_d_node* d) {
        out.str("");
        writer.write_constraint(d, 1, true);
        const std::string all = text();
        return all.substr(0, all.find(" \nPOSITION"));
    };
    test_d_node* intersect = dimension(0, 100);
    EXPECT_EQ(records(intersect), "CLASS KLN_IDIMENSION 1 \nTYPE 0 \nVALUE 0 \nFIXED_VALUE 1 \n# \nCLASS DIMENSION 2");

    test_d_node* angle = dimension(1, 1);
    angle->set_value(4.0);
    angle->with_pi = true;
    EXPECT_EQ(records(angle), "CLASS KLN_IDIMENSION 3 \nTYPE 1 \nVALUE " + [] {
        char t[40];
        std::snprintf(t, sizeof t, "%.16g", 4.0 - 3.141592653589793);
        return std::string(t);
    }() + " \nFIXED_VALUE 0 \n# \nCLASS DIMENSION 4");

    test_d_node* half_angles = dimension(12, 12);
    half_angles->rt1 = 51;
    half_angles->rt2 = 51;
    // An equal radius is a logical constraint.
    EXPECT_EQ(records(half_angles), "CLASS KLN_IDIMENSION 5 \nTYPE 56 \n# \nCLASS CONSTRAINT 6");
    EXPECT_EQ(text().find("FRT1"), std::string::npos);

    test_d_node* radii = dimension(12, 12);
    radii->set_constraint(true);
    radii->rt1 = 10;
    radii->rt2 = 11;
    EXPECT_EQ(records(radii), "CLASS KLN_IDIMENSION 7 \nTYPE 12 \nVALUE 0 \n# \nCLASS EQUAL_RADIUS_CONSTRAINT 8");
    EXPECT_NE(text().find("VISIBLE 0 \n"), std::string::npos);
    EXPECT_NE(text().find("FRUSTUM STATUS 0 \nFRT1 10 \nFRT2 11 \n"), std::string::npos) << text();

    test_d_node* plain_radii = dimension(12, 12);
    plain_radii->set_constraint(true);
    records(plain_radii);
    EXPECT_EQ(text().find("FRT"), std::string::npos);
}

TEST_F(XmtDimensionTest, PlanarAngleAndTangentAlignment)
{
    test_d_node* d = dimension(1, 1);
    test_g_node* axis = node(KLN3_GT_LINE, nullptr);
    axis->set_int(31);
    d->axis = axis;
    d->data->tan = 3;  // free: nothing written
    writer.write_dimension(d, 1, true);
    std::string all = text();
    EXPECT_NE(all.find("CLASS KLN_IDIMENSION 2 \nTYPE 60 \n"), std::string::npos) << all;
    EXPECT_NE(all.find("DISPLAY_VEC 0 0 1 \nFANGLE_AXIS TAG 31 \nFPLANAR_ANGLE 1 \nFKLN_ANGLE 1 \n"), std::string::npos)
        << all;
    EXPECT_EQ(all.find("FTAN_ALIGNMENT"), std::string::npos);

    for (const auto& [tan, current, expected] :
         {std::tuple{1, false, "FTAN_ALIGNMENT 1 \n"}, std::tuple{0, true, "FTAN_ALIGNMENT 2 \n"}}) {
        d->data->tan = tan;
        d->data->tan_current = current;
        out.str("");
        writer.write_constraint(d, 1, true);
        EXPECT_NE(text().find(std::string("FDIMENSION TAG ") + std::to_string(writer.current_tag() - 2) + " \n" +
                              expected),
                  std::string::npos)
            << text();
    }
}

TEST_F(XmtDimensionTest, RadiusRecords)
{
    shape_geometry* circle = geometry(KLN3_GT_CIRCLE, KLN3_vec_3d(1, 1, 0), KLN3_dir_3d::z_dir());
    test_g_node* c = node(KLN3_GT_CIRCLE, circle);
    c->set_int(8);
    KLN3_node_list radii;
    auto* r = new KLN3_r_node(sys.globals, &radii, c);
    r->set_dimension_type(128);
    r->set_int(5);
    writer.write_radius(r, 9);
    EXPECT_EQ(text(), "CLASS POINT 1 \nFVALUE 1 1 0 \n# \nCLASS KLN_IDIMENSION 2 \nTYPE 3 \nVALUE 0 \n# \n"
                      "CLASS DIMENSION 3 \nPOSITION 9 \nVISIBLE 2 \nFEND_1 TAG 8 \nFDIMENSION TAG 2 \n"
                      "FDEBUG_INT 5 \nUSER_LABEL %PTR\nKLN_LABEL %PTR\nFCENTRE TAG 1 \nN_ROOT 0 \n"
                      "DISPLAY_VEC 0 0 1 \nCIR_CENTRE -1 \n");
    EXPECT_EQ(r->int_value(), 3);

    // Without a geometry node the position is not a number.
    out.str("");
    auto* loose = new KLN3_r_node(sys.globals, &radii, nullptr);
    loose->set_dimension_type(11);
    writer.write_radius(loose, 1);
    EXPECT_EQ(text().rfind("CLASS POINT 4 \nFVALUE nan nan nan \n# \nCLASS KLN_IDIMENSION 5 \nTYPE 11 \n", 0), 0u)
        << text();
    erase_all(radii);
}

} // namespace

namespace {

TEST(XmtSampling, SegmentBoundsLeaveOutLimitsOnDiscontinuities)
{
    struct row {
        std::vector<double> discontinuities;
        std::vector<double> bounds;
    };
    const row rows[] = {
        {{}, {0.0, 1.0}},
        {{0.5}, {0.0, 0.5, 1.0}},
        {{0.0, 0.5}, {0.0, 0.5, 1.0}},  // the lower limit is the first discontinuity
        {{0.25, 1.0}, {0.0, 0.25, 1.0}},
    };
    for (const row& r : rows) {
        KLN3_discontinuity_data data(nullptr, KLN3_PARAMETRIC_BOUNDED, static_cast<int>(r.discontinuities.size()),
                                     r.discontinuities.data(), 1.0, 0.0, 1e-12);
        Orvane::kln3::utility::v1::vector<double, 16> bounds(1);
        KLN3_debug_xmt::determine_curve_segment_bounds(0.0, 1.0, &data, bounds);
        ASSERT_EQ(bounds.size(), static_cast<int>(r.bounds.size()));
        for (int i = 0; i < bounds.size(); ++i)
            EXPECT_EQ(bounds[i], r.bounds[i]) << i;
    }
    Orvane::kln3::utility::v1::vector<double, 16> bounds(1);
    KLN3_debug_xmt::determine_curve_segment_bounds(-2.0, 3.0, nullptr, bounds);
    ASSERT_EQ(bounds.size(), 2);
    EXPECT_EQ(bounds[0], -2.0);
    EXPECT_EQ(bounds[1], 3.0);
}

TEST(XmtSampling, NearDuplicateParametersAreKeptOnce)
{
    Orvane::kln3::zq_stl::v1::X1::stack<double, 128> values;
    const double range = 2.0;
    const double close = range * 2.220446049250313e-15 * 0.5;
    for (double v : {0.5, 0.0, 0.5 + close, 1.0, 0.5 + 4 * close, 0.0})
        values.push(v);
    remove_near_duplicate_parameters(values, 0.0, range);
    const std::vector<double> kept(values.begin(), values.end());  // newest first
    EXPECT_EQ(kept, (std::vector<double>{0.5 + 4 * close, 1.0, 0.0, 0.5}));

    int n = 1;
    KLN3_debug_xmt::check_minimum_psegs(n);
    EXPECT_EQ(n, 2);
    n = 5;
    KLN3_debug_xmt::check_minimum_psegs(n);
    EXPECT_EQ(n, 5);
}

TEST_F(XmtRecordsTest, CurveSampleAndCheckFlag)
{
    writer.write_sample(0.25, KLN3_vec_3d(1, 2, 3), KLN3_vec_3d(0, 1, 0), KLN3_vec_3d(0, 0, -2));
    EXPECT_EQ(out.str(), " 0.25 1 2 3\n 0 1 0\n 0 0 -2\n \n");
    EXPECT_FALSE(writer.check_derivs());
    writer.check_derivs_on();
    EXPECT_TRUE(writer.check_derivs());
    writer.check_derivs_off();
    EXPECT_FALSE(writer.check_derivs());
}

} // namespace

namespace {

// A host parametric curve sampled through the system's frustum: a geometry
// record of the solver's kind that refers to the host's curve.
class host_curve_geometry : public fake_geometry {
public:
    host_curve_geometry(KLN3_geometry_type type, kln3_test::host_geometry* host, KLN3_base_frustum* frustum,
                        std::vector<double> discontinuities)
        : fake_geometry(type, 1u << type, KLN3_vec_3d(0, 0, 0), KLN3_dir_3d::z_dir()),
          m_discons(this, KLN3_PARAMETRIC_BOUNDED, static_cast<int>(discontinuities.size()), discontinuities.data(),
                    host->high, host->low, 1e-12)
    {
        set_external_pointer(host->handle());
        set_frustum(frustum);
    }
    KLN3_discontinuity_data* discons() override { return m_discons.num_discons() > 0 ? &m_discons : nullptr; }

private:
    KLN3_discontinuity_data m_discons;
};

struct HostCurveXmtTest : ::testing::Test {
    kln3_test::test_host host;
    KLN3_dimension_system* system = host.make_system();
    KLN3_implementation& impl = *system->implementation();
    std::ostringstream out;
    KLN3_debug_xmt writer{impl.globals, impl.entire_graph(), impl.idimension_system(), out, 0, 0};
    KLN3_node_list nodes;

    ~HostCurveXmtTest() override { erase_all(nodes); }

    // The line t -> (t, 2t, 0), with one side of a kink at 0.5 when asked.
    static void line(double t, double* p, double* d1, double* d2)
    {
        kln3_test::put(p, {t, 2 * t, 0});
        kln3_test::put(d1, {1, 2, 0});
        kln3_test::put(d2, {0, 0, 0});
    }
};

TEST_F(HostCurveXmtTest, BoundedCurveWithoutDiscontinuities)
{
    kln3_test::host_geometry* curve = host.add_parametric_curve(line, 0.0, 1.0);
    // The node owns its geometry and deletes it when erased.
    auto& g = *new host_curve_geometry(KLN3_GT_PARAMETRIC_CURVE, curve, impl.geometry_data.frustum, {});
    auto* n = new KLN3_g_node(impl.globals, &nodes, KLN3_GT_PARAMETRIC_CURVE, 1u << 9, &g);
    n->set_int(1);
    n->set_creation_number(1);
    const int tag = writer.write_parametric(4, n, 2);
    std::string expected = "CLASS DEBUG_PAR_GEOM 1 \nFIS_PERIODIC 0 \nMAX PARAMETER 1 \nMIN PARAMETER 0 \n"
                           "NO OF DISCONS 0 \nNO OF HELP PARAMS 0 \nNO OF POINTS 5 \nSAMPLE POINTS\n";
    for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        char line_text[128];
        std::snprintf(line_text, sizeof line_text, " %.16g %.16g %.16g 0\n 1 2 0\n 0 0 0\n \n", t, t, 2 * t);
        expected += line_text;
    }
    expected += "# \nCLASS DEBUG_PCURVE 2 \nPOSITION 2 \nVISIBLE 2 \nFIXED 0 \nFDEBUG_INT 1 \n"
                "USER_LABEL %PTR\nKLN_LABEL %PTR\nFDEBUG_CREATION_NUMBER 1 \nFRUSTUM STATUS KLN3_G_UNKNOWN \n"
                "FMY_DEBUG_PAR_GEOM TAG 1 \n";
    EXPECT_EQ(normalised(out.str()), expected);
    EXPECT_EQ(tag, 2);
}

TEST_F(HostCurveXmtTest, DiscontinuitiesAreSampledOnBothSidesAndLeftOutOfTheGrid)
{
    kln3_test::host_geometry* curve = host.add_parametric_curve(line, 0.0, 1.0);
    curve->discontinuities = {0.5};
    // The node owns its geometry and deletes it when erased.
    auto& g = *new host_curve_geometry(KLN3_GT_PARAMETRIC_CURVE, curve, impl.geometry_data.frustum, {0.5});
    auto* n = new KLN3_g_node(impl.globals, &nodes, KLN3_GT_PARAMETRIC_CURVE, 1u << 9, &g);
    writer.write_parametric(2, n, 1);
    const std::string all = out.str();
    // The host's data are continuous at 0.5: the check says so.
    EXPECT_NE(all.find("NO OF DISCONS 1 \nDISCON DATA\n"
                       "### KLN3: WARNING: No discontinuity at index 1, parameter 0.500000 \n"
                       " 0.5 0.5 1 0\n 1 2 0\n 0 0 0\n \n 0.5 0.5 1 0\n 1 2 0\n 0 0 0\n \n"
                       "NO OF HELP PARAMS 0 \n"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("NO OF POINTS 4 \nSAMPLE POINTS\n 0 0 0 0\n 1 2 0\n 0 0 0\n \n"
                       " 0.25 0.25 0.5 0\n 1 2 0\n 0 0 0\n \n 0.75 0.75 1.5 0\n 1 2 0\n 0 0 0\n \n"
                       " 1 1 2 0\n 1 2 0\n 0 0 0\n \n# \n"),
              std::string::npos)
        << all;

    // With host data checking off nothing is reported.
    impl.globals.set_application_data_checking(KLN3_DATA_CHECKING_OFF);
    out.str("");
    writer.write_parametric(2, n, 1);
    EXPECT_EQ(out.str().find("###"), std::string::npos) << out.str();
}

} // namespace

namespace {

// A host surface with discontinuity records of its own in u and v.
class host_surface_geometry : public fake_geometry {
public:
    host_surface_geometry(kln3_test::host_geometry* host, KLN3_base_frustum* frustum, std::vector<double> u,
                          std::vector<double> v)
        : fake_geometry(KLN3_GT_PARAMETRIC_SURFACE, 1u << 14, KLN3_vec_3d(0, 0, 0), KLN3_dir_3d::z_dir()),
          m_u(this, host->parametric, static_cast<int>(u.size()), u.data(), host->high, host->low, 1e-12),
          m_v(this, host->v_parametric, static_cast<int>(v.size()), v.data(), host->v_high, host->v_low, 1e-12)
    {
        set_external_pointer(host->handle());
        set_frustum(frustum);
    }
    KLN3_discontinuity_data* my_u_discons() override { return &m_u; }
    KLN3_discontinuity_data* my_v_discons() override { return &m_v; }

private:
    KLN3_discontinuity_data m_u, m_v;
};

void sheet(double u, double v, double* out[6])
{
    kln3_test::put(out[0], {u, v, u * v});
    kln3_test::put(out[1], {1, 0, v});
    kln3_test::put(out[2], {0, 1, u});
    kln3_test::put(out[3], {0, 0, 0});
    kln3_test::put(out[4], {0, 0, 1});
    kln3_test::put(out[5], {0, 0, 0});
}

std::string surface_sample(double u, double v)
{
    char text[512];
    std::snprintf(text, sizeof text,
                  " U   %.16g \n V   %.16g \n Q   %.16g %.16g %.16g \n QU  1 0 %.16g \n QV  0 1 %.16g \n"
                  " QUU 0 0 0 \n QUV 0 0 1 \n QVV 0 0 0 \n \n",
                  u, v, u, v, u * v, v, u);
    return text;
}

TEST_F(HostCurveXmtTest, BoundedSurfaceGrid)
{
    kln3_test::host_geometry* surface = host.add_parametric_surface(sheet, 0.0, 1.0, 0.0, 2.0);
    // The node owns its geometry and deletes it when erased.
    auto& g = *new host_surface_geometry(surface, impl.geometry_data.frustum, {}, {});
    auto* n = new KLN3_g_node(impl.globals, &nodes, KLN3_GT_PARAMETRIC_SURFACE, 1u << 14, &g);
    n->set_int(4);
    n->set_creation_number(1);
    EXPECT_EQ(writer.write_parasurf(2, n, 3), 2);
    std::string expected = "CLASS DEBUG_PSURF 1 \nFIS_U_PERIODIC 0 \nU_MIN 0 \nU_MAX 1 \nFIS_V_PERIODIC 0 \n"
                           "V_MIN 0 \nV_MAX 2 \nNO OF U DISCONS 0 \nNO OF V DISCONS 0 \n \nNO OF POINTS 9 \n"
                           "NO OF U VALUES 3 \nNO OF V VALUES 3 \nSAMPLE POINTS \n \n";
    for (double u : {0.0, 0.5, 1.0})
        for (double v : {0.0, 1.0, 2.0})
            expected += surface_sample(u, v);
    expected += "# \nCLASS WORK_DEBUG_PSURF 2 \nPOSITION 3 \nVISIBLE 2 \nFIXED 0 \nFDEBUG_INT 4 \n"
                "USER_LABEL %PTR\nKLN_LABEL %PTR\nFDEBUG_CREATION_NUMBER 1 \nFRUSTUM STATUS KLN3_G_UNKNOWN \n"
                "FMY_PARAMETRIC_SURFACE TAG 1 \n";
    EXPECT_EQ(normalised(out.str()), expected);
}

TEST_F(HostCurveXmtTest, PeriodicDirectionAndCrossingDiscontinuities)
{
    const double two_pi = 6.283185307179586;
    kln3_test::host_geometry* surface = host.add_parametric_surface(sheet, 0.0, two_pi, 0.0, 1.0);
    surface->parametric = KLN3_PARAMETRIC_PERIODIC;
    // The node owns its geometry and deletes it when erased.
    auto& g = *new host_surface_geometry(surface, impl.geometry_data.frustum, {}, {0.5});
    auto* n = new KLN3_g_node(impl.globals, &nodes, KLN3_GT_PARAMETRIC_SURFACE, 1u << 14, &g);
    writer.write_parasurf(4, n, 1);
    const std::string all = out.str();
    // u: 0, pi/2, pi, 3pi/2 (not 2pi); v: four steps on each side of the
    // discontinuity at 0.5, which is the end of both segments and a
    // discontinuity value but is kept once: 9 values.
    EXPECT_NE(all.find("NO OF V DISCONS 1 \nV DISCONS: \nVDISCON0 0.5 \n \nNO OF POINTS 36 \nNO OF U VALUES 4 \n"
                       "NO OF V VALUES 9 \n"),
              std::string::npos)
        << all;
    // A grid point on the v discontinuity gets two samples.
    const std::string twice = surface_sample(0.0, 0.5) + surface_sample(0.0, 0.5);
    EXPECT_NE(all.find(surface_sample(0.0, 0.375) + twice + surface_sample(0.0, 0.625)), std::string::npos) << all;
    std::size_t samples = 0;
    for (std::size_t at = all.find(" U  "); at != std::string::npos; at = all.find(" U  ", at + 1))
        ++samples;
    EXPECT_EQ(samples, 40u);  // 36 grid points, 4 of them on the discontinuity
}

} // namespace

namespace {

// The cubic t -> (t, (t - 1/2)^3 / 6, 0), straight only at its inflection
// t = 1/2, the middle of the single segment of [0, 1].
void inflected(double t, double* p, double* d1, double* d2)
{
    const double s = t - 0.5;
    kln3_test::put(p, {t, s * s * s / 6, 0});
    kln3_test::put(d1, {1, s * s / 2, 0});
    kln3_test::put(d2, {0, s, 0});
}

TEST_F(HostCurveXmtTest, ZeroCurvatureInTheMiddleOfASegmentIsReported)
{
    kln3_test::host_geometry* curve = host.add_parametric_curve(inflected, 0.0, 1.0);
    // The node owns its geometry and deletes it when erased.
    auto& g = *new host_curve_geometry(KLN3_GT_PARAMETRIC_CURVE, curve, impl.geometry_data.frustum, {});
    auto* n = new KLN3_g_node(impl.globals, &nodes, KLN3_GT_PARAMETRIC_CURVE, 1u << 9, &g);
    writer.write_parametric(4, n, 1);
    EXPECT_NE(out.str().find("NO OF HELP PARAMS 0 \n### KLN3: WARNING: Regions of zero curvature and non-zero "
                             "curvature found in parameter range 0 to 1 \nNO OF POINTS 5 \n"),
              std::string::npos)
        << out.str();
    EXPECT_NEAR(segment_curvature(&g, 0.0, KLN3_DS_NO_DISCONTINUITY), 0.5 / std::pow(1 + 1.0 / 64, 1.5), 1e-15);
    EXPECT_EQ(segment_curvature(&g, 0.5, KLN3_DS_NO_DISCONTINUITY), 0.0);
}

} // namespace

namespace {

TEST_F(XmtDimensionTest, HelpPointRecordsOfTheEndsThatHaveOne)
{
    test_d_node* d = dimension(0, 0);
    d->data->help2 = true;
    writer.write_constraint(d, 1, true);
    const std::string all = text();
    EXPECT_NE(all.find("FIXED_VALUE 0 \n# \nCLASS HELP_POINT_GEOM 2 \nFVEC 4 5 6 \n# \n"
                       "CLASS HELP_POINT_DATA 3 \nFH_POINT TAG 2 \n# \nCLASS DIMENSION 4 \n"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("FEND_2 TAG 12 \nHP_DATA2 TAG 3 \nFDIMENSION TAG 1 \n"), std::string::npos) << all;
    EXPECT_EQ(all.find("HP_DATA1"), std::string::npos);
}

} // namespace

namespace {

TEST_F(XmtRecordsTest, EqualDimensionValueRecord)
{
    int host_value = 0;
    struct value_node : KLN3_equal_dimension_value {
        using KLN3_equal_dimension_value::KLN3_equal_dimension_value;
        void* application_pointer() override { return host; }
        void* host = nullptr;
    };
    auto* v = new value_node(sys.globals, &part.unknown);
    v->host = &host_value;
    v->set_fixed_value(2.5);
    v->set_partition_number(2);
    writer.write_eqd_value(v, 4, 3);
    EXPECT_EQ(text(), "CLASS EQUAL_DISTANCE_GEOMETRY 1 \nFEQUAL_DISTANCE_VALUE 2.5 \n# \n"
                      "CLASS EQUAL_DISTANCE_NODE 2 \nFEQUAL_DISTANCE_GEOMETRY TAG 1 \nPOSITION 4 \nVISIBLE 2 \n"
                      "FIXED 1 \nFPARTITION_NUMBER 2 \nFPOSITION 0 0 110 \nUSER_LABEL %PTR\nKLN_LABEL %PTR\n"
                      "FRUSTUM STATUS 0 \n");
    out.str("");
    v->set_int(7);
    writer.write_eqd_node(v);
    EXPECT_EQ(out.str(), "FEQUAL_DISTANCE_NODE TAG 7 \n");
}

} // namespace

namespace {

// A quadratic spline curve through four control points, bounded on [0, 1].
class spline_curve_geometry : public fake_geometry {
public:
    spline_curve_geometry()
        : fake_geometry(KLN3_GT_SPLINE_CURVE, KLN3_geometry_type_bit(KLN3_GT_SPLINE_CURVE), KLN3_vec_3d(0, 0, 0),
                        KLN3_dir_3d::z_dir())
    {
    }
    KLN3_parametric_type parametric_limits(double* low, double* high) override
    {
        *low = 0.0;
        *high = 1.0;
        return KLN3_PARAMETRIC_BOUNDED;
    }
    int my_order() override { return 3; }
    double my_knot(int i) override { return knots.at(static_cast<std::size_t>(i)); }
    KLN3_vec_3d my_control_point(int i, bool) override { return points.at(static_cast<std::size_t>(i)); }
    double my_weight(int i) override { return i == 1 ? 0.5 : 1.0; }
    bool rational() override { return true; }

    std::vector<double> knots{0, 0, 0, 0.5, 1, 1, 1};
    std::vector<KLN3_vec_3d> points{{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}};
};

struct spline_node : test_g_node {
    using test_g_node::test_g_node;
    KLN3_spline_g_node_data* spline_g_node() override { return spline; }
    KLN3_spline_g_node_data* spline = nullptr;
};

struct XmtSplineTest : XmtRecordsTest {
    spline_curve_geometry curve;
    KLN3_spline_g_node_data data;
    spline_node* spline = new spline_node(sys.globals, &part.unknown, KLN3_GT_SPLINE_CURVE,
                                              KLN3_geometry_type_bit(KLN3_GT_SPLINE_CURVE), &curve);

    XmtSplineTest()
    {
        spline->set_creation_number(1);
        spline->set_int(9);
        spline->spline = &data;
        data.set_g_node(spline);
        data.set_n_control_points(4);
    }
    ~XmtSplineTest() override { drop_nodes(); }
};

// Whether the pieces stand in the text in this order.
::testing::AssertionResult in_order(const std::string& text, const std::vector<std::string>& pieces)
{
    std::size_t at = 0;
    for (const std::string& piece : pieces) {
        const std::size_t found = text.find(piece, at);
        if (found == std::string::npos)
            return ::testing::AssertionFailure() << "missing after offset " << at << ": \"" << piece << "\"";
        at = found + piece.size();
    }
    return ::testing::AssertionSuccess();
}

TEST_F(XmtSplineTest, CurveWithoutConditionsWritesItsDataAndOpenNodeRecord)
{
    data.set_mask(KLN3_BS_RIGIDITY | KLN3_BS_PERIODICITY | KLN3_BS_DEGREE);
    int position = 5;
    const int tag = writer.write_spline(&data, position);
    const std::string free = " KLN3_BS_CP_FREEDOM_FREE";
    EXPECT_EQ(text(), "CLASS SPLINE_CV_GEOM 1 \nMASK KLN3_BS_RIGIDITY|KLN3_BS_PERIODICITY|KLN3_BS_DEGREE \n"
                      "RIGIDITY KLN3_BS_RIGIDITY_FLEXIBLE \nPERIODICITY KLN3_BS_PERIODICITY_NON_PER \n"
                      "PLANARITY KLN3_BS_PLANARITY_NON_PLA \nDEPENDENCE KLN3_BS_DEPENDENCE_CP \n"
                      "SOLVING_MODE KLN3_BS_SOLVING_MODE_STANDARD \nPARAMETERISATION KLN3_BS_PARAMETERISATION_FIXED \n"
                      "KNOT_GENERATION KLN3_BS_KNOT_GENERATION_MODE1 \nDEGREE 2 \n"
                      "KNOT_VECTOR \n 0 0 0 0.5 1 1 1 \n"
                      "N_CPOINTS 4 \nCP_VECTORS \n 0 0 0\n 1 1 0\n 2 1 0\n 3 0 0\n"
                      "CP_WEIGHTS \n 1 0.5 1 1 \n"
                      // Three names fill 72 columns; the fourth would pass 79.
                      "CP_FREEDOMS \n" + free + free + free + "\n" + free + " \n"
                      "N_IPOINTS 0 \n# \n"
                      "CLASS SPLINE_CV 2 \n" + shared(5, "0", 9) + "FMY_SPLINE_CV_GEOM TAG 1 \n"
                      "FREGENERATED 1 \nFADD_CONSTRAINTS 0 \n");
    EXPECT_EQ(tag, 2);
    EXPECT_EQ(position, 6);
}

TEST_F(XmtSplineTest, ConditionsControlVerticesAndFreedomRecords)
{
    data.set_mask(KLN3_BS_RATIONALITY | KLN3_BS_CP_G_NODES | KLN3_BS_INTERP_PARAMETERS);
    shape_geometry* corner = geometry(KLN3_GT_POINT, KLN3_vec_3d(3, 0, 0), KLN3_dir_3d::z_dir());
    test_g_node* vertex = node(KLN3_GT_POINT, corner);
    vertex->set_int(17);
    data.set_control_node(3, vertex);
    data.set_cp_freedom(3, KLN3_BS_CP_FREEDOM_FIXED);
    data.set_n_interp_conditions(2);
    KLN3_spline_interp_condition start;
    start.vector = KLN3_vec_3d(0, 0, 0);
    start.g_node = vertex;
    KLN3_spline_interp_condition tangent;
    tangent.type = KLN3_BS_ITYPE_DERIV1_DIR;
    tangent.parameter = 1.0;
    tangent.vector = KLN3_vec_3d(1, 0, 0);
    tangent.weight = 2.0;
    tangent.status = KLN3_BS_ISTATUS_REMOVED;
    data.set_interp_condition(0, start);
    data.set_interp_condition(1, tangent);

    int position = 1;
    const int tag = writer.write_spline(&data, position);
    const std::string t = text();
    EXPECT_TRUE(in_order(t, {"CLASS SPLINE_CV_GEOM 1 \n", "MASK KLN3_BS_RATIONALITY|KLN3_BS_CP_G_NODES|KLN3_BS_INTERP_PARAMETERS \n",
                             "RATIONALITY KLN3_BS_RATIONALITY_RAT \n", "PLANARITY",
                             "N_IPOINTS 2 \nINTERP_VECTORS \n 0 0 0\n 1 0 0\n",
                             "INTERP_PARAMETERS \n 0 1 \n",
                             "INTERP_TYPES \n KLN3_BS_ITYPE_COI KLN3_BS_ITYPE_DERIV1_DIR \n",
                             "INTERP_WEIGHTS \n 1 2 \n",
                             "INTERP_DURATIONS \n KLN3_BS_IDURATION_ALWAYS KLN3_BS_IDURATION_ALWAYS \n",
                             "INTERP_STATUSES \n KLN3_BS_ISTATUS_SOLVED KLN3_BS_ISTATUS_REMOVED \n# \n",
                             "CLASS SPLINE_COINCIDENT 2 \nPOSITION 1 \nVISIBLE 2 \nPARAMETER 0 \nVALUE 0 0 0 \n"
                             "DURATION KLN3_BS_IDURATION_ALWAYS \nWEIGHT 1 \nSTATUS KLN3_BS_ISTATUS_SOLVED \n"
                             "GEOMETRY_TAG 17 \n# \n",
                             "CLASS SPLINE_TANGENT 3 \nPOSITION 2 \nVISIBLE 2 \nPARAMETER 1 \nVALUE 1 0 0 \n"
                             "DURATION KLN3_BS_IDURATION_ALWAYS \nWEIGHT 2 \nSTATUS KLN3_BS_ISTATUS_REMOVED \n# \n",
                             "CLASS SPLINE_CV 4 \nPOSITION 3 \n", "FMY_SPLINE_CV_GEOM TAG 1 \n",
                             "CONTROL VERTICES 0 0 0 17 \n", "SPLINE_CONSTRAINTS 2 3 \n",
                             "# \nCLASS SPLINE_FREEDOM 5 \nPOSITION 4 \nVISIBLE 2 \nFREEDOM KLN3_BS_CP_FREEDOM_FIXED \n"
                             "VERTEX_TAG 17 \nSPLINE_TAG 4 \n"}));
    // The free control points get no freedom record; the periodic closing
    // parameter belongs to periodic splines only.
    EXPECT_EQ(t.find("CLASS SPLINE_FREEDOM", t.find("SPLINE_FREEDOM 5") + 1), std::string::npos);
    EXPECT_EQ(tag, 4);
    EXPECT_EQ(position, 5);
}

TEST_F(XmtSplineTest, LongMasksBreakBeforeColumnEighty)
{
    data.set_mask(0x3ffffffu);
    int position = 1;
    writer.write_spline(&data, position);
    const std::string t = text();
    const std::size_t begin = t.find("MASK ") + 5;
    const std::string mask = t.substr(begin, t.find(" \nRIGIDITY") - begin);
    std::size_t line_start = 0;
    int names = 0;
    for (std::size_t at = 0; at <= mask.size(); ++at) {
        if (at == mask.size() || mask[at] == '\n') {
            EXPECT_LT(at - line_start, 80u) << mask;
            line_start = at + 1;
        }
        if (mask.compare(at, 8, "KLN3_BS_") == 0)
            ++names;
    }
    EXPECT_EQ(names, 26);
    EXPECT_NE(mask.find("|\n KLN3_BS_"), std::string::npos);
    EXPECT_EQ(mask.substr(0, 33), "KLN3_BS_RIGIDITY|KLN3_BS_PERIODIC");
}

TEST_F(XmtSplineTest, PeriodicSplineWritesItsClosingParameter)
{
    struct periodic_curve : spline_curve_geometry {
        bool periodic() override { return true; }
        KLN3_parametric_type parametric_limits(double* low, double* high) override
        {
            spline_curve_geometry::parametric_limits(low, high);
            return KLN3_PARAMETRIC_PERIODIC;
        }
    } closed;
    auto* n = new spline_node(sys.globals, &part.unknown, KLN3_GT_SPLINE_CURVE,
                                KLN3_geometry_type_bit(KLN3_GT_SPLINE_CURVE), &closed);
    KLN3_spline_g_node_data closed_data;
    closed_data.set_g_node(n);
    n->spline = &closed_data;
    closed_data.set_mask(KLN3_BS_INTERP_PARAMETERS);
    closed_data.set_n_control_points(4);
    closed_data.set_n_interp_conditions(1);
    closed_data.set_closing_parameter(0.75);
    int position = 1;
    writer.write_spline(&closed_data, position);
    EXPECT_TRUE(in_order(text(), {"PERIODICITY KLN3_BS_PERIODICITY_PER \n", "INTERP_PARAMETERS \n 0 0.75 \n"}));
    EXPECT_EQ(text().find("RATIONALITY"), std::string::npos);
    drop_nodes();
}

// A bilinear spline surface of 2 x 3 control points.
class spline_surface_geometry : public fake_geometry {
public:
    spline_surface_geometry()
        : fake_geometry(KLN3_GT_SPLINE_SURFACE, KLN3_geometry_type_bit(KLN3_GT_SPLINE_SURFACE), KLN3_vec_3d(0, 0, 0),
                        KLN3_dir_3d::z_dir())
    {
    }
    int my_u_order() override { return 2; }
    int my_v_order() override { return 2; }
    int n_ucp() override { return 2; }
    int n_vcp() override { return 3; }
    bool v_periodic() override { return true; }
    KLN3_vec_3d my_surface_control_point(int a, int b, bool) override { return KLN3_vec_3d(a, b, a * b); }
    double my_weight(int a, int b) override { return 1.0 + a + 0.25 * b; }
    double my_u_knot(int k) override { return k < 2 ? 0.0 : 1.0; }
    double my_v_knot(int k) override { return 0.5 * k; }
};

TEST_F(XmtRecordsTest, SplineSurfaceRecords)
{
    spline_surface_geometry surface;
    struct surface_node : test_g_node {
        using test_g_node::test_g_node;
        KLN3_spline_surface_g_node_data* spline_surface_g_node() override { return data; }
        KLN3_spline_surface_g_node_data* data = nullptr;
    };
    auto* n = new surface_node(sys.globals, &part.unknown, KLN3_GT_SPLINE_SURFACE,
                               KLN3_geometry_type_bit(KLN3_GT_SPLINE_SURFACE), &surface);
    n->set_creation_number(1);
    n->set_int(3);
    KLN3_spline_surface_g_node_data data;
    data.set_g_node(n);
    data.set_rigidity(KLN3_BS_RIGIDITY_RIGID);
    n->data = &data;
    int position = 7;
    EXPECT_EQ(writer.write_spline_surface(&data, position), 2);
    EXPECT_EQ(position, 8);
    EXPECT_EQ(text(), "CLASS SPLINE_SF_GEOM 1 \nRIGIDITY KLN3_BS_RIGIDITY_RIGID \n"
                      "RATIONALITY KLN3_BS_RATIONALITY_NON_RAT \nUDEGREE 1 \nVDEGREE 1 \n"
                      "UPERIODICITY KLN3_BS_PERIODICITY_NON_PER \nVPERIODICITY KLN3_BS_PERIODICITY_PER \n"
                      "N_UCP 2 \nN_VCP 3 \nCP_VECTORS\n 0 0 0\n 0 1 0\n 0 2 0\n 1 0 0\n 1 1 1\n 1 2 2\n"
                      "CP_WEIGHTS 1 1.25 1.5 2 2.25 2.5 \nU_KNOT_VECTOR 0 0 1 1 \nV_KNOT_VECTOR 0 0.5 1 1.5 2 \n# \n"
                      "CLASS SPLINE_SF 2 \n" + shared(7, "0", 3) + "FMY_SPLINE_SURFACE_GEOM TAG 1 \n");
    drop_nodes();
}

TEST_F(XmtRecordsTest, SplineWithoutGeometryWritesNothing)
{
    KLN3_spline_g_node_data data;
    KLN3_spline_surface_g_node_data surface;
    int position = 1;
    EXPECT_EQ(writer.write_spline(&data, position), 0);
    EXPECT_EQ(writer.write_spline_surface(&surface, position), 0);
    EXPECT_EQ(writer.write_spline(nullptr, position), 0);
    EXPECT_EQ(position, 1);
    EXPECT_EQ(out.str(), "");
}

} // namespace
