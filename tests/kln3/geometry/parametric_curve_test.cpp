// A solver-made curve through host functions: its characteristic point,
// length and curvature, and the help points found at its ends.

#include "kln3/geometry/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kln3/base/globals.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/help_point.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"
#include "kln3/geometry/internal_geometry.h"
#include "kln3/geometry/point.h"
#include "kln3/spline/curve_length_info.h"

namespace {

// The parabola P(t) = (t, t^2 / 2, 1) on [0, 2].
KLN3_parametric_type limits(void*, double* low, double* high)
{
    *low = 0.0;
    *high = 2.0;
    return KLN3_PARAMETRIC_BOUNDED;
}

void evaluate(void*, double t, KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2, KLN3_discontinuity_side)
{
    if (p)
        *p = KLN3_vec_3d(t, 0.5 * t * t, 1.0);
    if (d1)
        *d1 = KLN3_vec_3d(1.0, t, 0.0);
    if (d2)
        *d2 = KLN3_vec_3d(0.0, 1.0, 0.0);
}

bool not_planar(void*, KLN3_pla_3d*) { return false; }
int no_discontinuities(void*) { return 0; }
void no_values(void*, double*, int) {}

struct ParametricCurve : ::testing::Test {
    KLN3_kln_unshared_globals unshared;
    KLN3_g3_unshared_globals g3;
    KLN3_idimsys_g3_unshared_globals idimsys;
    KLN3_idimension_system* system = nullptr;
    KLN3_g3_globals g{&unshared, &g3, &idimsys, &system};
    KLN3_internal_parametric_curve* internal = nullptr;
    KLN3_geometry* curve = nullptr;

    ParametricCurve()
    {
        g.set_linear_accuracy_from_resolutions();
        internal = new KLN3_internal_parametric_curve(g);
        KLN3_parametric_curve_function_ptrs table;
        table.limits = limits;
        table.evaluator = evaluate;
        table.planar = not_planar;
        table.n_discons = no_discontinuities;
        table.discon_values = no_values;
        internal->set_function_ptrs(table);
        curve = new KLN3_geometry(g, nullptr, internal, KLN3_GT_UNKNOWN, nullptr);
    }
    ~ParametricCurve() override
    {
        curve->erase_internal();
        delete curve;
    }
};

// A help point that keeps a curve parameter.
struct parameter_help_point : KLN3_help_point {
    explicit parameter_help_point(KLN3_g3_globals& g) : KLN3_help_point(g) {}
    using KLN3_help_point::set_value;
    void set_value(double x) override { t = x; }
    double parameter() const override { return t; }
    double t = -5.0;
};

// The arc length of the parabola from 0 to b.
double parabola_length(double b) { return 0.5 * (b * std::sqrt(1.0 + b * b) + std::asinh(b)); }

TEST_F(ParametricCurve, KindValueAndLength)
{
    EXPECT_EQ(curve->type(), KLN3_GT_PARAMETRIC_CURVE);
    EXPECT_EQ(curve->type_bp(), 0x80u);
    const KLN3_vec_3d start = curve->value();
    EXPECT_EQ(start.x(), 0.0);
    EXPECT_EQ(start.z(), 1.0);

    KLN3_curve_length_info info;
    double length = 0.0;
    ASSERT_TRUE(curve->curve_length(0.5, 2.0, &length, &info));
    EXPECT_NEAR(length, parabola_length(2.0) - parabola_length(0.5), 1e-12);
    EXPECT_FALSE(info.swapped());
    EXPECT_GT(info.n_segment(), 0);
    // The segments cover the span in order.
    EXPECT_EQ(info.segment(0).start, 0.5);
    EXPECT_EQ(info.segment(info.n_segment() - 1).end, 2.0);

    KLN3_curve_length_info reversed;
    double back = 0.0;
    ASSERT_TRUE(curve->curve_length(2.0, 0.5, &back, &reversed));
    EXPECT_EQ(back, -length);
    EXPECT_TRUE(reversed.swapped());
}

TEST_F(ParametricCurve, CurvatureFromTheDerivatives)
{
    // k(t) = 1 / (1 + t^2)^(3/2) for the parabola.
    for (double t : {0.0, 0.5, 1.5})
        EXPECT_NEAR(curve->curvature(t, KLN3_DS_NO_DISCONTINUITY), 1.0 / std::pow(1.0 + t * t, 1.5), 1e-15) << t;
    EXPECT_DOUBLE_EQ(curve->parametric_accuracy(), 2.220446049250313e-15 * 2.0);
    EXPECT_EQ(curve->parameter_map_into_range(3.0), 2.0);
}

TEST_F(ParametricCurve, EndHelpPointsWithinTheResolution)
{
    const double L = g.resabs();
    struct {
        KLN3_vec_3d at;
        bool found;
        double parameter;
    } cases[] = {
        {KLN3_vec_3d(2.0, 2.0, 1.0), true, 2.0},
        {KLN3_vec_3d(0.5 * L, 0.0, 1.0), true, 0.0},
        // The test is strict: exactly the resolution away is too far.
        {KLN3_vec_3d(-L, 0.0, 1.0), false, 0.0},
        {KLN3_vec_3d(1.0, 0.5, 1.0), false, 0.0},
    };
    for (const auto& c : cases) {
        KLN3_point point(g, c.at);
        parameter_help_point hp(g);
        EXPECT_EQ(curve->find_pcurve_point_help_point(&point, &hp), c.found);
        EXPECT_EQ(hp.parameter(), c.found ? c.parameter : -5.0);

        // Through the dispatcher, with the roles exchanged.
        parameter_help_point other(g);
        EXPECT_EQ(point.find_parametric_help_point(KLN3_ALIAS_NONE, curve, KLN3_ALIAS_NONE, nullptr, &other), c.found);
        EXPECT_EQ(other.parameter(), c.found ? c.parameter : -5.0);
    }
}

TEST_F(ParametricCurve, ParameterOfACoincidentPointAtAnEnd)
{
    KLN3_point end(g, KLN3_vec_3d(2.0, 2.0, 1.0));
    double t = -1.0;
    EXPECT_TRUE(curve->find_pcurve_parameter(static_cast<::dimension_type>(6), &end, &t));
    EXPECT_EQ(t, 2.0);
    t = -1.0;
    EXPECT_FALSE(curve->find_pcurve_parameter(static_cast<::dimension_type>(5), &end, &t));
    EXPECT_EQ(t, -1.0);
    KLN3_point middle(g, KLN3_vec_3d(1.0, 0.5, 1.0));
    EXPECT_FALSE(curve->find_pcurve_parameter(static_cast<::dimension_type>(6), &middle, &t));
}

TEST_F(ParametricCurve, TwoParametricGeometriesGetNoHelpPoint)
{
    KLN3_geometry surface(g, nullptr, nullptr, KLN3_GT_PARAMETRIC_SURFACE, nullptr);
    parameter_help_point hp(g);
    hp.set_value(0.75);
    EXPECT_FALSE(curve->find_parametric_help_point(KLN3_ALIAS_NONE, &surface, KLN3_ALIAS_NONE, &hp, nullptr));
    EXPECT_EQ(hp.parameter(), 0.75);
    // Neither parametric.
    KLN3_point a(g, KLN3_vec_3d(0, 0, 0));
    KLN3_point b(g, KLN3_vec_3d(1, 0, 0));
    EXPECT_FALSE(a.find_parametric_help_point(KLN3_ALIAS_NONE, &b, KLN3_ALIAS_NONE, nullptr, nullptr));
}

} // namespace
