// The interpolating spline solver: its counts, and the control points from
// which a fit to the interpolation conditions starts.

#include "kln3/geometry/geometry_box.h"
#include "kln3/nodes/interp_spline_solver.h"
#include "kln3/spline/spline_g_node_data.h"

#include "relation_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

const KLN3_vec_3d oblique(0.345983492394, -0.489654856, 0.852986345);

struct interp_solver : ::testing::Test {
    KLN3_spline_g_node_data data;
    KLN3_interp_spline_solver solver;

    interp_solver() { solver.set_spline_data(&data); }

    // Conditions at the parameters with the vectors.
    void conditions(const std::vector<double>& t, const std::vector<KLN3_vec_3d>& v)
    {
        data.set_n_interp_conditions(static_cast<int>(t.size()));
        for (std::size_t i = 0; i < t.size(); ++i) {
            KLN3_spline_interp_condition c;
            c.parameter = t[i];
            c.vector = v[i];
            data.set_interp_condition(static_cast<int>(i), c);
        }
    }
    static KLN3_spline_knots knots(const std::vector<double>& k)
    {
        return KLN3_spline_knots(k.data(), static_cast<int>(k.size()));
    }
};

void expect_points(const KLN3_spline_points& got, const std::vector<KLN3_vec_3d>& want)
{
    ASSERT_EQ(got.size(), static_cast<int>(want.size()));
    for (int i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x(), want[i].x(), 1e-14) << i;
        EXPECT_NEAR(got[i].y(), want[i].y(), 1e-14) << i;
        EXPECT_NEAR(got[i].z(), want[i].z(), 1e-14) << i;
    }
}

TEST_F(interp_solver, CountsOfControlPointsAndKnots)
{
    conditions({0, 1, 2, 3, 4, 5}, std::vector<KLN3_vec_3d>(6, KLN3_vec_3d(0, 0, 0)));
    EXPECT_EQ(solver.determine_n_cp(4, true), 9);
    EXPECT_EQ(solver.determine_n_cp(4, false), 6);
    EXPECT_EQ(solver.determine_n_knots(4, 6), 10);
    EXPECT_EQ(solver.determine_n_knots(3, 9), 12);
    KLN3_interp_spline_solver without_data;
    EXPECT_EQ(without_data.determine_n_cp(4, false), 0);
    EXPECT_EQ(without_data.determine_n_cp(4, true), 3);
}

TEST_F(interp_solver, AsManyConditionsAsPointsGiveTheConditionVectors)
{
    const std::vector<KLN3_vec_3d> v = {KLN3_vec_3d(1, 2, 3), KLN3_vec_3d(-4, 5, 6), KLN3_vec_3d(7, -8, 9)};
    conditions({0.0, 0.4, 1.0}, v);
    KLN3_spline_points points;
    solver.find_initial_control_points(nullptr, 3, 3, false, knots({0, 0, 0, 0.5, 1, 1}), points);
    expect_points(points, v);
}

TEST_F(interp_solver, WithoutConditionsAndWithoutABoxThePointsLieOnTheObliqueLineFromTheOrigin)
{
    tc_system sys;
    rel::partition empty_box(sys.globals);
    ASSERT_FALSE(empty_box.geometry_box()->valid());
    for (const KLN3_i_graph* graph : {static_cast<const KLN3_i_graph*>(nullptr),
                                      static_cast<const KLN3_i_graph*>(&empty_box)}) {
        KLN3_spline_points points;
        solver.find_initial_control_points(graph, 4, 3, false, knots({}), points);
        std::vector<KLN3_vec_3d> want;
        for (int i = 0; i < 4; ++i)
            want.push_back(oblique * (i * 0.125));
        expect_points(points, want);
    }
}

TEST_F(interp_solver, OneConditionStartsTheObliqueLineWithStepsOfHalfTheBoxPerPoint)
{
    tc_system sys;
    rel::partition graph(sys.globals);
    graph.geometry_box()->add(KLN3_vec_3d(0, 0, 0));
    graph.geometry_box()->add(KLN3_vec_3d(8, 2, -1));
    ASSERT_TRUE(graph.geometry_box()->valid());
    ASSERT_DOUBLE_EQ(graph.geometry_box()->max_side(), 8.0);
    const KLN3_vec_3d p(1, 2, 3);
    conditions({0.5}, {p});
    KLN3_spline_points points;
    // Longest side 8 over 2 n = 4 points: steps of 1.
    solver.find_initial_control_points(&graph, 4, 2, false, knots({0, 0, 1, 2, 3, 3}), points);
    expect_points(points, {p, p + oblique, p + oblique * 2.0, p + oblique * 3.0});
}

TEST_F(interp_solver, GrevilleParametersInterpolateBetweenConditions)
{
    conditions({0, 1, 2}, {KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(2, 0, 0), KLN3_vec_3d(2, 4, 0)});
    KLN3_spline_points points;
    // Order 3: t_i = (k[i+1] + k[i+2]) / 2 = 0, 0.5, 1.5, 2.
    solver.find_initial_control_points(nullptr, 4, 3, false, knots({0, 0, 0, 1, 2, 2, 2}), points);
    expect_points(points, {KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0), KLN3_vec_3d(2, 2, 0), KLN3_vec_3d(2, 4, 0)});

    // Below order 2 every parameter is 0: the first condition's vector.
    solver.find_initial_control_points(nullptr, 2, 1, false, knots({5, 5, 5}), points);
    expect_points(points, {KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 0, 0)});
}

TEST_F(interp_solver, PeriodicParametersWrapAndTheLastIntervalClosesOnTheFirstCondition)
{
    const KLN3_vec_3d a(0, 0, 0), b(3, 0, 0), c(3, 3, 0);
    conditions({0, 1, 2}, {a, b, c});
    data.set_periodic(true);
    data.set_closing_parameter(3.0);
    KLN3_spline_points points;
    // Order 2: t_i = k[i+1] = 3.5 (wraps to 0.5), -0.5 (wraps to 2.5), 1.5, 3.
    solver.find_initial_control_points(nullptr, 4, 2, true, knots({0, 3.5, -0.5, 1.5, 3, 4}), points);
    expect_points(points, {KLN3_vec_3d(1.5, 0, 0), KLN3_vec_3d(1.5, 1.5, 0), KLN3_vec_3d(3, 1.5, 0), a});
}

TEST_F(interp_solver, ACoincidentPairOfConditionsInterpolatesAtItsStart)
{
    conditions({0, 1, 1}, {KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0), KLN3_vec_3d(5, 5, 5)});
    KLN3_spline_points points;
    solver.find_initial_control_points(nullptr, 2, 2, false, knots({0, 0.5, 1, 1}), points);
    expect_points(points, {KLN3_vec_3d(0.5, 0, 0), KLN3_vec_3d(1, 0, 0)});
}

TEST_F(interp_solver, CopyHasNoDataAndTheFitWithoutConditionsSucceedsWithAClearedStatus)
{
    std::unique_ptr<KLN3_interp_conditions_strategy> copy(solver.create_copy());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), &solver);
    EXPECT_NE(dynamic_cast<KLN3_interp_spline_solver*>(copy.get()), nullptr);
    EXPECT_EQ(copy->spline_data(), nullptr);
    EXPECT_EQ(solver.spline_data(), &data);
    EXPECT_FALSE(copy->csc_spline());
    EXPECT_TRUE(copy->is_coincident_condition(0));

    KLN3_spline_knots k;
    KLN3_spline_weights w;
    KLN3_spline_points p;
    unsigned status = 0xffu;
    EXPECT_EQ(solver.construct_interpolated_nurbs(false, 4, 0, 0, k, w, p, false, &status), KLN3_BS_STATUS_OK);
    EXPECT_EQ(status, 0u);
}

} // namespace
