// The rules of spline-surface data and knot vectors, and the spline
// operations of the graph API on nodes that hold no spline.

#include "kln3/api/api_fixture.h"
#include "kln3/api/graph_api.h"
#include "kln3/api/node_handles.h"
#include "kln3/api/spline_checks.h"
#include "kln3/nodes/g_node.h"

#include <vector>

namespace {

TEST(KnotVectors, RepeatedInteriorKnotsAndRangeChecks)
{
    // Degree 3, 7 control points: 11 knots.
    const double clamped[11] = {0, 0, 0, 0, 1, 2, 3, 4, 4, 4, 4};
    EXPECT_TRUE(KLN3_knot_vector_valid(3, 7, clamped));
    // Three equal interior knots pass, four do not.
    const double three[11] = {0, 0, 0, 0, 2, 2, 2, 4, 4, 4, 4};
    const double four[11] = {0, 0, 0, 0, 2, 2, 2, 2, 4, 4, 4};
    EXPECT_TRUE(KLN3_knot_vector_valid(3, 7, three));
    EXPECT_FALSE(KLN3_knot_vector_valid(3, 7, four));
    const double decreasing[11] = {0, 0, 0, 0, 2, 1, 3, 4, 4, 4, 4};
    EXPECT_FALSE(KLN3_knot_vector_valid(3, 7, decreasing));
    const double flat[4] = {1, 1, 1, 1};
    EXPECT_FALSE(KLN3_knot_vector_valid(1, 2, flat));
    EXPECT_FALSE(KLN3_knot_vector_valid(3, 7, nullptr));
}

struct surface {
    std::vector<double> u_knots, v_knots, points, weights;
    KLN3_bs_surface_data data{};

    // A clamped bicubic surface of nu by nv points.
    surface(int nu, int nv)
    {
        const auto knots = [](int n) {
            std::vector<double> k;
            for (int i = 0; i < n + 4; ++i)
                k.push_back(i < 4 ? 0.0 : (i >= n ? double(n - 3) : double(i - 3)));
            return k;
        };
        u_knots = knots(nu);
        v_knots = knots(nv);
        points.assign(3 * nu * nv, 0.0);
        weights.assign(nu * nv, 1.0);
        data.mask = KLN3_BS_SURFACE_RATIONALITY | KLN3_BS_SURFACE_U_PERIODICITY | KLN3_BS_SURFACE_V_PERIODICITY |
                    KLN3_BS_SURFACE_U_DEGREE | KLN3_BS_SURFACE_V_DEGREE | KLN3_BS_SURFACE_U_CP_N |
                    KLN3_BS_SURFACE_V_CP_N | KLN3_BS_SURFACE_CP_VECTORS | KLN3_BS_SURFACE_U_KNOT_VECTOR |
                    KLN3_BS_SURFACE_V_KNOT_VECTOR;
        data.u_degree = data.v_degree = 3;
        data.n_u = nu;
        data.n_v = nv;
        data.u_knots = u_knots.data();
        data.v_knots = v_knots.data();
        data.cp_vectors = points.data();
    }
};

TEST(SplineSurfaceData, ANewSurfaceNeedsEveryItemAndEnoughPoints)
{
    surface ok(4, 5);
    EXPECT_EQ(KLN3_bs_surface_data_valid(&ok.data), KLN3_BS_STATUS_OK);
    EXPECT_EQ(KLN3_bs_surface_data_valid(nullptr), KLN3_BS_STATUS_BAD_DATA);

    // Periodic in u with degree 3 needs 7 points in u.
    surface periodic(6, 4);
    periodic.data.u_periodicity = KLN3_BS_PERIODICITY_PER;
    EXPECT_EQ(KLN3_bs_surface_data_valid(&periodic.data), KLN3_BS_STATUS_BAD_DATA);
    surface periodic7(7, 4);
    periodic7.data.u_periodicity = KLN3_BS_PERIODICITY_PER;
    EXPECT_EQ(KLN3_bs_surface_data_valid(&periodic7.data), KLN3_BS_STATUS_OK);

    surface missing(4, 4);
    missing.data.mask &= ~KLN3_BS_SURFACE_V_DEGREE;
    EXPECT_EQ(KLN3_bs_surface_data_valid(&missing.data), KLN3_BS_STATUS_BAD_DATA);
    surface rational(4, 4);
    rational.data.rationality = KLN3_BS_RATIONALITY_RAT;
    EXPECT_EQ(KLN3_bs_surface_data_valid(&rational.data), KLN3_BS_STATUS_BAD_DATA);  // no weights
    rational.data.mask |= KLN3_BS_SURFACE_CP_WEIGHTS;
    rational.data.cp_weights = rational.weights.data();
    EXPECT_EQ(KLN3_bs_surface_data_valid(&rational.data), KLN3_BS_STATUS_OK);
    // An item flagged without its array.
    rational.data.cp_weights = nullptr;
    EXPECT_FALSE(KLN3_bs_surface_arrays_present(&rational.data));
    EXPECT_EQ(KLN3_bs_surface_data_valid(&rational.data), KLN3_BS_STATUS_BAD_DATA);
}

struct spline_api : api_fixture {
    KLN3_graph_api& api() { return *system->implementation()->graph_api(); }
};

TEST_F(spline_api, SplineOperationsRefuseNodesOfOtherKinds)
{
    KLN3_g_node* line = geometry_node_of(KLN3_add_g(system, host.add_line({0, 0, 0}, {1, 0, 0})));
    ASSERT_NE(line, nullptr);
    KLN3_bs_data data{};
    EXPECT_EQ(api().update_spline(line, &data, nullptr), KLN3_BS_STATUS_NOT_A_SPLINE);
    EXPECT_EQ(api().update_spline(nullptr, &data, nullptr), KLN3_BS_STATUS_BAD_DATA);
    EXPECT_EQ(api().enquire_spline(line, &data, nullptr), KLN3_BS_STATUS_NOT_A_SPLINE);
    double out[9];
    EXPECT_EQ(api().spline_evaluator(line, 0.5, 2, KLN3_DS_LOWER, out), KLN3_BS_STATUS_NOT_A_SPLINE);
    double t[4][4] = {};
    EXPECT_EQ(api().transform_spline(line, t), KLN3_BS_STATUS_NOT_A_SPLINE);
    EXPECT_EQ(api().transform_spline(line, nullptr), KLN3_BS_STATUS_BAD_DATA);
    surface s(4, 4);
    EXPECT_EQ(api().update_spline_surface(line, &s.data), KLN3_BS_STATUS_NOT_A_SPLINE);

    // Curve-fitting data without an interpolation strategy is bad data and
    // makes no node.
    KLN3_bs_status status = KLN3_BS_STATUS_OK;
    int csc = 0;
    EXPECT_EQ(api().add_spline_g(nullptr, &data, &status, reinterpret_cast<KLN_csc_bs_data*>(&csc), nullptr),
              nullptr);
    EXPECT_EQ(status, KLN3_BS_STATUS_BAD_DATA);
    EXPECT_EQ(api().add_spline_surface_g(nullptr, &s.data, nullptr), nullptr);  // a null status is skipped
    EXPECT_EQ(KLN3_list_g_nodes(system, 0, nullptr, nullptr), 1);
}

} // namespace
