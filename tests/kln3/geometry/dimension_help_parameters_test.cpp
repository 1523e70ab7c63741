#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "kln3/geometry/dd_help_point.h"
#include "kln3/geometry/dimension_data.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/help_point.h"
#include "kln3/geometry/internal_dimension.h"

#include "polynomial_curve.h"
#include "shape_fakes.h"

namespace {

dimension_type dt(int t) { return static_cast<dimension_type>(t); }

// The parabola (t, a t^2, 0) shifted, on [-10, 10].
struct parabola : polynomial_curve {
    parabola(double a, const KLN3_vec_3d& shift) : polynomial_curve(shape_globals(), a, 0.0, shift) {}
};

// An equal-first-derivative dimension between (t, t^2) and (u, u^2 / 2 + 3)
// with help parameters at both ends; the derivatives agree where u = 2t.
struct EqualDerivative : ::testing::Test {
    KLN3_g3_globals& g = shape_globals();
    parabola first{1.0, KLN3_vec_3d(0, 0, 0)};
    parabola second{0.5, KLN3_vec_3d(0, 3, 0)};
    std::unique_ptr<KLN3_dimension_data> data;

    void make(int type, double t, double u)
    {
        KLN3_help_point h1(g, &first, KLN3_ALIAS_NONE), h2(g, &second, KLN3_ALIAS_NONE);
        h1.set_value(t);
        h2.set_value(u);
        data = std::make_unique<KLN3_dimension_data>(
            g, new KLN3_int_dim_tvhp(g, dt(type), 0.0, &first, &second, &h1, &h2), &first, &second);
    }
};

TEST_F(EqualDerivative, BothParametersMoveUntilTheDerivativesAgree)
{
    make(21, 1.0, 0.0);
    double u1 = -1.0, u2 = -1.0;
    bool unmapped1 = true, unmapped2 = true;
    ASSERT_TRUE(data->get_help_parameters(&u1, &u2, &first, &second, &unmapped1, &unmapped2));
    EXPECT_NEAR(2.0 * u1 - u2, 0.0, 1e-4);
    EXPECT_FALSE(unmapped1);
    EXPECT_FALSE(unmapped2);
    // The stored help parameters are untouched by the search itself.
    EXPECT_EQ(data->help_parameter(&first), 1.0);
}

// A locked end keeps its parameter and only the other end moves.
TEST_F(EqualDerivative, ALockedEndHoldsItsParameter)
{
    make(21, 0.75, 0.0);
    data->lock_parameters(true, 1);
    ASSERT_TRUE(data->hp_locked(true));
    double u1 = 0.0, u2 = 0.0;
    ASSERT_TRUE(data->get_help_parameters(&u1, &u2, &first, &second, nullptr, nullptr));
    EXPECT_EQ(u1, 0.75);
    EXPECT_NEAR(u2, 1.5, 1e-6);
    // Both ends locked: nothing to solve, success at once.
    data->lock_parameters(false, 1);
    u2 = -9.0;
    EXPECT_TRUE(data->get_help_parameters(&u1, &u2, &first, &second, nullptr, nullptr));
    EXPECT_EQ(u2, 0.0);
}

// Relaxing hands out help points at the parameters found; the ends keep the
// parameters they already had.
TEST_F(EqualDerivative, RelaxingHandsOutTheParametersFound)
{
    make(21, 1.0, 0.0);
    KLN3_help_point* out1 = nullptr;
    KLN3_help_point* out2 = nullptr;
    data->relax_help_parameters(&first, &second, true, &out1, &out2);
    ASSERT_NE(out1, nullptr);
    ASSERT_NE(out2, nullptr);
    EXPECT_NEAR(2.0 * out1->parameter() - out2->parameter(), 0.0, 1e-4);
    EXPECT_EQ(data->help_parameter(&first), 1.0);
    delete out1;
    delete out2;

    // The derivative conditions of spline control are left alone.
    make(107, 1.0, 0.0);
    out1 = out2 = nullptr;
    data->relax_help_parameters(&first, &second, true, &out1, &out2);
    EXPECT_EQ(out1, nullptr);
    EXPECT_EQ(out2, nullptr);
}

// A kind without a derivative matcher fails and gives back the parameters
// the help points had.
TEST_F(EqualDerivative, KindsWithoutAMatcherFail)
{
    make(0, 0.4, 0.9);
    double u1 = 0.0, u2 = 0.0;
    EXPECT_FALSE(data->get_help_parameters(&u1, &u2, &first, &second, nullptr, nullptr));
}

// The half-space code of a plane pair: the specified one when there is one;
// otherwise 1 or 2 for the side of a first-end plane on which the other
// lies, 3 or 4 for a second-end plane.
TEST(PlaneRoot, SideOfTheOtherGeometry)
{
    KLN3_g3_globals& g = shape_globals();
    shape_geometry floor(KLN3_GT_PLANE, KLN3_vec_3d(0, 0, 0), unit(0, 0, 1));
    shape_geometry above(KLN3_GT_POINT, KLN3_vec_3d(1, 2, 3));
    shape_geometry below(KLN3_GT_POINT, KLN3_vec_3d(1, 2, -3));
    shape_geometry on(KLN3_GT_POINT, KLN3_vec_3d(1, 2, 0));
    KLN3_dimension_data d(g, new KLN3_int_dim_tv(g, dt(0), 3.0), KLN3_ALIAS_NONE, KLN3_ALIAS_NONE);
    EXPECT_EQ(d.plane_root(&floor, &above), 1);
    EXPECT_EQ(d.plane_root(&floor, &below), 2);
    EXPECT_EQ(d.plane_root(&floor, &on), 1);
    EXPECT_EQ(d.plane_root(&above, &floor), 3);
    EXPECT_EQ(d.plane_root(&below, &floor), 4);
    EXPECT_EQ(d.plane_root(&above, &below), 0);
}

}  // namespace

namespace {

// The side of a torus that a coincidence goes to.
TEST(TorusCoincidenceCase, FromOrientationHelpPointOrRadii)
{
    KLN3_g3_globals& g = shape_globals();
    shape_geometry point(KLN3_GT_POINT, KLN3_vec_3d(0, 0, 0));
    shape_geometry ring(KLN3_GT_TORUS, KLN3_vec_3d(0, 0, 0), unit(0, 0, 1), 3.0, 1.0);
    shape_geometry crossed(KLN3_GT_TORUS, KLN3_vec_3d(0, 0, 0), unit(0, 0, 1), 1.0, 2.0);
    const dimension_type coincident = static_cast<dimension_type>(6);

    // Without a help point the radii decide.
    KLN3_dimension_data plain(g, new KLN3_int_dim_tv(g, coincident, 0.0), KLN3_ALIAS_NONE, KLN3_ALIAS_NONE);
    EXPECT_EQ(KLN3_dimension_torus_coi_case(g, &plain, &ring), 1);
    EXPECT_EQ(KLN3_dimension_torus_coi_case(g, &plain, &crossed), 0);
    // A specified ALIGN orientation goes outside whatever else holds.
    plain.sroot().set_specified_values(KLN3_HALF_SPACE_NOT_SPECIFIED, KLN3_HALF_SPACE_NOT_SPECIFIED,
                                       KLN3_SURFACE_ORIENTATION_ALIGN, false, false);
    EXPECT_EQ(KLN3_dimension_torus_coi_case(g, &plain, &crossed), 2);

    // A help point on the inner half of the tube at the second end.
    KLN3_help_point inner(g, &ring, KLN3_ALIAS_NONE);
    inner.set_value(KLN3_vec_3d(2, 0, 0));
    KLN3_dimension_data helped(g, new KLN3_int_dim_tvhp(g, coincident, 0.0, &point, &ring, nullptr, &inner), &point,
                               &ring);
    EXPECT_EQ(KLN3_dimension_torus_coi_case(g, &helped, &ring), 1);
    KLN3_help_point outer(g, &ring, KLN3_ALIAS_NONE);
    outer.set_value(KLN3_vec_3d(0, 4, 0));
    KLN3_dimension_data outside(g, new KLN3_int_dim_tvhp(g, coincident, 0.0, &point, &ring, nullptr, &outer),
                                &point, &ring);
    EXPECT_EQ(KLN3_dimension_torus_coi_case(g, &outside, &ring), 2);
}

}  // namespace

#include "kln3/base/cir_3d.h"

#include "evaluated_torus.h"

namespace {

// Along a surface's normal: the line end meets the surface where the
// surface end's parameters relax to.
TEST(SurfaceNormalPoints, RelaxedOntoTheLine)
{
    KLN3_g3_globals& g = shape_globals();
    evaluated_torus torus(g, KLN3_cir_3d(g, KLN3_vec_3d(0, 0, 0), unit(0, 0, 1), 3.0), 1.0);
    KLN3_vec_3d P0, Pu, Pv;
    torus.uv_evaluator(0.4, 0.7, &P0, &Pu, &Pv, nullptr, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY,
                       KLN3_DS_NO_DISCONTINUITY, false, false);
    const KLN3_dir_3d n = normal(g, Pu * Pv);
    const KLN3_vec_3d through = P0 + 0.3 * normal(g, Pu).vec_3d();
    shape_geometry line(KLN3_GT_LINE, through, n);
    KLN3_help_point h(g, &torus, KLN3_ALIAS_NONE);
    h.set_uv_values(0.4, 0.7);
    h.set_value(P0);
    KLN3_dimension_data d(g, new KLN3_int_dim_tvhp(g, dt(61), 0.0, &torus, &line, &h, nullptr), &torus, &line);
    KLN3_help_point p1(g, &torus, KLN3_ALIAS_NONE), p2(g, &line, KLN3_ALIAS_NONE);
    ASSERT_EQ(d.get_dimension_points(&torus, &line, KLN3_croot(0), &p1, &p2, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE,
                                     nullptr),
              KLN3_DP_CONSISTENT);
    const KLN3_vec_3d q = p1.vector();
    // On the line, on the surface at the parameters found, and the same
    // point at both ends.
    EXPECT_LT(((q - through) * n.vec_3d()).length(), 1e-9);
    double u = 0.0, v = 0.0;
    p1.uv_parameters(&u, &v);
    KLN3_vec_3d S;
    torus.uv_evaluator(u, v, &S, nullptr, nullptr, nullptr, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY,
                       KLN3_DS_NO_DISCONTINUITY, false, false);
    EXPECT_LT((S - q).length(), 1e-9);
    EXPECT_LT((p2.vector() - q).length(), 1e-9);
    torus.erase_internal();
}

// The profile (t, t^2, 0) swept along z.
class swept_parabola : public shape_geometry {
public:
    swept_parabola() : shape_geometry(KLN3_GT_SWEEP_SURFACE, KLN3_vec_3d(0, 0, 0), unit(0, 0, 1)) {}
    void sweep_evaluator(double t, KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2, KLN3_discontinuity_side,
                         bool) override
    {
        if (p)
            *p = KLN3_vec_3d(t, t * t, 0);
        if (d1)
            *d1 = KLN3_vec_3d(1, 2 * t, 0);
        if (d2)
            *d2 = KLN3_vec_3d(0, 2, 0);
    }
    KLN3_parametric_type sweep_limits(double* low, double* high) override
    {
        *low = -5.0;
        *high = 5.0;
        return KLN3_PARAMETRIC_BOUNDED;
    }
};

// The ruling through the profile at t = 1 meets the line x = 1, z = 2 at
// (1, 1, 2).
TEST(SurfaceNormalPoints, SweepRulingMeetsTheLine)
{
    KLN3_g3_globals& g = shape_globals();
    swept_parabola sweep;
    shape_geometry line(KLN3_GT_LINE, KLN3_vec_3d(1, 5, 2), unit(0, 1, 0));
    KLN3_help_point h(g, &sweep, KLN3_ALIAS_NONE);
    h.set_value(KLN3_vec_3d(0.2, 0.04, 0));
    h.set_value(0.2);
    KLN3_dimension_data d(g, new KLN3_int_dim_tvhp(g, dt(61), 0.0, &sweep, &line, &h, nullptr), &sweep, &line);
    ASSERT_EQ(d.help_parameter(&sweep), 0.2);
    KLN3_help_point p1(g, &sweep, KLN3_ALIAS_NONE), p2(g, &line, KLN3_ALIAS_NONE);
    ASSERT_EQ(d.relax_surface_normal_parameters(&sweep, &line, &p1, &p2), KLN3_DP_CONSISTENT);
    EXPECT_NEAR(p1.parameter(), 1.0, 1e-10);
    EXPECT_LT((p1.vector() - KLN3_vec_3d(1, 1, 2)).length(), 1e-9);
    EXPECT_LT((p2.vector() - KLN3_vec_3d(1, 1, 2)).length(), 1e-9);
}

}  // namespace
