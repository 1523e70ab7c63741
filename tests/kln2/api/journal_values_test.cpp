#include "kln2/api/journal_values.h"

#include "kln2/api/manager_globals.h"
#include "kln2/host/journal_capture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Orvane::kln2::matrix::v1::dvector;
using Orvane::kln2::matrix::v1::matrix;

class JournalValues : public ::testing::Test {
protected:
    JournalValues() : mg(nullptr, nullptr, 1e-8, 1e-11), capture(&mg) {}

    // The tokens that `write` puts on one line of an entry named "W".
    template <class Write>
    std::string tokens(Write write) {
        {
            QTW_journal j(mg.journaller(), &mg, "W", nullptr);
            write(j);
            j << endl;
        }
        const std::string line = capture.lines().back();
        const std::size_t open = line.find("W ( ");
        const std::size_t close = line.rfind(" )");
        if (open == std::string::npos || close == std::string::npos || close < open + 4)
            return "<" + line + ">";
        return line.substr(open + 4, close - open - 4);
    }

    KLN2_manager_globals mg;
    kln2_test::journal_capture capture;
};

TEST_F(JournalValues, ArraysOfNodes) {
    int a = 0, b = 0;
    const void* nodes[2] = {&a, &b};
    capture.label(&a, "A");
    capture.label(&b, "B");
    EXPECT_EQ(tokens([&](QTW_journal& j) { j << jarray_node_ptr(nodes, 2); }), "[ A B ]");
    EXPECT_EQ(tokens([&](QTW_journal& j) { j << jarray_node_ptr(nullptr, 0); }), "NULL");
    EXPECT_EQ(tokens([&](QTW_journal& j) { j << jarray_node_ptr(nodes, 0); }), "[ ]");
    EXPECT_EQ(tokens([&](QTW_journal& j) { j << jarray_node_ptr(nullptr, 2); }), "ERROR-> NULL");
}

TEST_F(JournalValues, DraggingAndTransformArrays) {
    const KLN_dragging_transformation kinds[3] = {KLN_DT_RADIUS, static_cast<KLN_dragging_transformation>(9),
                                                  KLN_DT_GENERAL};
    EXPECT_EQ(tokens([&](QTW_journal& j) { j << jarray_dragging_transformation(kinds, 3); }),
              "[ KLN_DT_RADIUS ERROR-> 9 KLN_DT_GENERAL ]");
    const double m[9] = {1, 0, 2, 0, 1, 3, 0, 0, 1};
    const double* transforms[2] = {m, nullptr};
    EXPECT_EQ(tokens([&](QTW_journal& j) { j << jarray_transform_ptr(transforms, 2); }),
              "[ [ [ 1 0 2 ] [ 0 1 3 ] [ 0 0 1 ] ] NULL ]");
}

TEST_F(JournalValues, EnumerationsByNameOrError) {
    EXPECT_EQ(tokens([](QTW_journal& j) { j << KLN_TANGENT << static_cast<KLN_d_type>(23); }),
              "KLN_TANGENT ERROR-> 23");
    EXPECT_EQ(tokens([](QTW_journal& j) { j << G_FIXED << D_NOT_CHANGED << ABORT_FROM_SPLITTING; }),
              "G_FIXED D_NOT_CHANGED ABORT_FROM_SPLITTING");
    const KLN_bs_status ok = KLN_BS_STATUS_OK;
    const auto bad = static_cast<KLN_conic_status>(9);
    EXPECT_EQ(tokens([&](QTW_journal& j) {
                  contents(j, &ok);
                  contents(j, &bad);
                  contents(j, static_cast<const KLN_half_space*>(nullptr));
              }),
              "&KLN_BS_STATUS_OK &ERROR-> 9 NULL");
}

TEST_F(JournalValues, FlagSets) {
    EXPECT_EQ(tokens([](QTW_journal& j) { spline_mask(j, 0x1000041); }),
              "[ KLN_BS_RIGIDITY | KLN_BS_DEGREE | KLN_BS_SCALE_DIRECTION ]");
    EXPECT_EQ(tokens([](QTW_journal& j) { spline_mask(j, 0x2000000); }), "[ ]");
    EXPECT_EQ(tokens([](QTW_journal& j) { conic_mask(j, 0x401); }), "[ KLN_CONIC_TYPE | KLN_CONIC_NEAR_FOCUS ]");
    EXPECT_EQ(tokens([](QTW_journal& j) { jnl_mask(j, 0); }), "[ KLN_JOU_OPT_OFF ]");
    EXPECT_EQ(tokens([](QTW_journal& j) { jnl_mask(j, 0x2); }), "[ KLN_JOU_OPT_OFF | KLN_JOU_OPT_XMIT ]");
    EXPECT_EQ(tokens([](QTW_journal& j) { jnl_mask(j, 0x3); }), "[ KLN_JOU_OPT_ON | KLN_JOU_OPT_XMIT ]");
    EXPECT_EQ(tokens([](QTW_journal& j) { underdefined_mask(j, 0x80011); }),
              "[ KLN_RADIUS_UNDERDEFINED | KLN_POSITION_UNDERDEFINED | "
              "KLN_G_SUPPORTS_SCALABLE_POSITION_UNDERDEFINED ]");
    EXPECT_EQ(tokens([](QTW_journal& j) { extension_update_mask(j, 0x81); }), "[ KLN_PARA_EXT_UPDATE_ERROR ]");
}

TEST_F(JournalValues, VersionRecords) {
    const KLN_version_info v{1, 2, 3};
    EXPECT_EQ(tokens([&](QTW_journal& j) {
                  j << v;
                  contents(j, &v);
                  contents(j, static_cast<const KLN_version_info*>(nullptr));
              }),
              "{ 1 2 3 } &{ 1 2 3 } NULL");
    const KLN_maths_version_info m{-1, -1, -1, {"a\"b", nullptr, nullptr, nullptr}};
    EXPECT_EQ(tokens([&](QTW_journal& j) { contents(j, &m); }), "&{ -1 -1 -1 \"a\\\"b\" NULL NULL NULL }");
}

TEST_F(JournalValues, MathsRecordIsWrittenInItsOwnOrder) {
    KLN_maths_frustum_functions t{};
    t.dgesv = [](int*, int*, double*, int*, int*, double*, int*, int*) {};
    capture.label(reinterpret_cast<const void*>(t.dgesv), "SV");
    EXPECT_EQ(tokens([&](QTW_journal& j) { contents(j, &t); }),
              "&{ { \"dgesv\" SV } { \"dgesdd\" NULL } { \"dgels\" NULL } { \"maths_get_version\" NULL } }");
}

TEST_F(JournalValues, VectorsAndMatrices) {
    dvector v(2);
    v[0] = 0.5;
    v[1] = -3;
    matrix m(2, 3);
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < 3; ++k)
            m(i, k) = 10 * i + k;
    EXPECT_EQ(tokens([&](QTW_journal& j) { j << v << m; }), "2 [ 0.5 -3 ] 2 3 [ 0 10 1 11 2 12 ]");
}

TEST_F(JournalValues, SplineRecordWithAndWithoutContents) {
    double cp[8] = {0, 0, 1, 0, 2, 1, 3, 0};
    KLN_bs_data r{};
    r.data_mask = 0x541;
    r.rigidity = KLN_BS_RIGIDITY_RIGID;
    r.degree = 3;
    r.cp_n = 4;
    r.cp_vectors = cp;
    EXPECT_EQ(tokens([&](QTW_journal& j) { spline_data(j, &r, true, false, nullptr, 2.220446049250313e-15); }),
              "&( [ KLN_BS_RIGIDITY | KLN_BS_DEGREE | KLN_BS_CP_N | KLN_BS_CP_VECTORS ] KLN_BS_RIGIDITY_RIGID 3 4 "
              "[ 0 0 1 0 2 1 3 0 ] )");
    capture.label(cp, "CP");
    EXPECT_EQ(tokens([&](QTW_journal& j) { spline_data(j, &r, false, false, nullptr, 0.0); }),
              "&( [ KLN_BS_RIGIDITY | KLN_BS_DEGREE | KLN_BS_CP_N | KLN_BS_CP_VECTORS ] CP )");
    EXPECT_EQ(tokens([&](QTW_journal& j) { spline_data(j, nullptr, true, true, nullptr, 0.0); }), "&( [ ] [ ] )");
}

TEST_F(JournalValues, SplineControlPointsDerivedFromInterpolationConditions) {
    const double tol = 2.220446049250313e-15;
    const double params[5] = {0, 0, 0.5, 1, 1.5};
    // Groups {0, 0}, {0.5}, {1}: weights 4, 2, 2 give 2 + 1 + 1 points.
    EXPECT_EQ(KLN2_derived_control_points(4, params, nullptr, false, 3, tol), 4);
    EXPECT_EQ(KLN2_derived_control_points(4, params, nullptr, true, 3, tol), 7);
    // Decreasing parameters stay in the first group.
    const double down[3] = {1, 0.5, 0};
    EXPECT_EQ(KLN2_derived_control_points(3, down, nullptr, false, 3, tol), 3);
    const int types[2] = {KLN_BS_ITYPE_CURVATURE, 17};
    const double two[2] = {0, 1};
    EXPECT_EQ(KLN2_derived_control_points(2, two, types, false, 3, tol), 1);

    // Room for the 11 knots of the periodic record below.
    double knots[11] = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2};
    KLN_bs_data r{};
    r.data_mask = KLN_BS_DEGREE | KLN_BS_KNOT_VECTOR | KLN_BS_INTERP_N | KLN_BS_INTERP_PARAMETERS;
    r.degree = 3;
    r.knot_vector = knots;
    r.interp_n = 4;
    r.interp_parameters = const_cast<double*>(params);
    EXPECT_EQ(tokens([&](QTW_journal& j) { spline_data(j, &r, true, false, nullptr, tol); }),
              "&( [ KLN_BS_DEGREE | KLN_BS_KNOT_VECTOR | KLN_BS_INTERP_N | KLN_BS_INTERP_PARAMETERS ] 3 "
              "[ 0 0 0 0 1 1 1 1 ] 4 [ 0 0 0.5 1 ] )");
    // With periodicity given the parameters carry one more.
    r.data_mask |= KLN_BS_PERIODICITY;
    r.periodicity = KLN_BS_PERIODICITY_PER;
    const std::string periodic = tokens([&](QTW_journal& j) { spline_data(j, &r, true, false, nullptr, tol); });
    EXPECT_NE(periodic.find("KLN_BS_PERIODICITY_PER 3"), std::string::npos);
    EXPECT_NE(periodic.find("[ 0 0 0 0 1 1 1 1 2 2 2 ] 4 [ 0 0 0.5 1 1.5 ]"), std::string::npos) << periodic;
}

TEST_F(JournalValues, SplineArraysWithoutAKnownCountAreNotRead) {
    double weights[2] = {1, 1};
    KLN_bs_data r{};
    r.data_mask = KLN_BS_CP_WEIGHTS | KLN_BS_CP_VECTORS;
    r.cp_weights = weights;
    EXPECT_EQ(tokens([&](QTW_journal& j) { spline_data(j, &r, true, false, nullptr, 0.0); }),
              "&( [ KLN_BS_CP_VECTORS | KLN_BS_CP_WEIGHTS ] ERROR-> NULL [ ] )");
    // The node's counts size them.
    KLN2_spline_node_counts node;
    node.order = 4;
    node.control_points = 2;
    EXPECT_EQ(tokens([&](QTW_journal& j) { spline_data(j, &r, true, false, &node, 0.0); }),
              "&( [ KLN_BS_CP_VECTORS | KLN_BS_CP_WEIGHTS ] ERROR-> NULL [ 1 1 ] )");
}

TEST_F(JournalValues, InterpolationGeometriesShowOnlyGeometricCoincidences) {
    int n1 = 0, n2 = 0;
    g_node* nodes[2] = {reinterpret_cast<g_node*>(&n1), reinterpret_cast<g_node*>(&n2)};
    int types[2] = {KLN_BS_ITYPE_G_COI, KLN_BS_ITYPE_COI};
    KLN_bs_data r{};
    r.data_mask = KLN_BS_INTERP_N | KLN_BS_INTERP_G_NODES | KLN_BS_INTERP_TYPES;
    r.interp_n = 2;
    r.interp_g_nodes = nodes;
    r.interp_types = types;
    capture.label(&n1, "N1");
    EXPECT_EQ(tokens([&](QTW_journal& j) { spline_data(j, &r, true, false, nullptr, 0.0); }),
              "&( [ KLN_BS_INTERP_N | KLN_BS_INTERP_G_NODES | KLN_BS_INTERP_TYPES ] 2 [ N1 NULL ] "
              "[ KLN_BS_ITYPE_G_COI KLN_BS_ITYPE_COI ] )");
}

TEST_F(JournalValues, ConicRecordWithoutItsCountWritesThreePoints) {
    double cp[6] = {0, 0, 1, 1, 2, 0};
    g_node* nodes[3] = {nullptr, nullptr, nullptr};
    KLN_conic_data r{};
    r.data_mask = KLN_CONIC_SHAPE | KLN_CONIC_CP_G_NODES | KLN_CONIC_CP_VECTORS | KLN_CONIC_NEAR_VERTEX;
    r.shape = KLN_CONIC_SHAPE_PARABOLA;
    r.cp_g_nodes = nodes;
    r.cp_vectors = cp;
    r.near_vertex[0] = 1;
    r.near_vertex[1] = 0.5;
    EXPECT_EQ(tokens([&](QTW_journal& j) { conic_data(j, &r, true, true); }),
              "&( [ KLN_CONIC_SHAPE | KLN_CONIC_CP_G_NODES | KLN_CONIC_CP_VECTORS | KLN_CONIC_NEAR_VERTEX ] [ ] "
              "KLN_CONIC_SHAPE_PARABOLA [ NULL NULL NULL ] [ 0 0 1 1 2 0 ] &( 1 0.5 ) )");
}

} // namespace
