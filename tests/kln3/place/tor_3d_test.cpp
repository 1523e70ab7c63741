#include "kln3/base/tor_3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "kln3/base/cir_3d.h"
#include "kln3/base/ray_3d.h"

#include "../geometry/shape_fakes.h"

namespace {

constexpr double pi = std::numbers::pi;

// The torus point at tube angle u and spine angle v.
KLN3_vec_3d torus_point(const KLN3_tor_3d& t, double u, double v)
{
    const KLN3_vec_3d d = std::cos(v) * t.x_axis().vec_3d() + std::sin(v) * t.y_axis().vec_3d();
    return t.centre() + (t.major_radius() + t.minor_radius() * std::cos(u)) * d +
           (t.minor_radius() * std::sin(u)) * t.direction().vec_3d();
}

KLN3_tor_3d torus(double R, double r)
{
    KLN3_g3_globals& g = shape_globals();
    return KLN3_tor_3d(KLN3_cir_3d(g, KLN3_vec_3d(1, 2, 3), unit(0, 0, 1), R), r);
}

TEST(Torus, ParametersOfPointsRoundTrip)
{
    KLN3_g3_globals& g = shape_globals();
    // An ordinary torus, and one whose tube crosses the axis, where a point
    // of the lemon part is nearer the opposite spine point.
    for (const auto& [R, r] : {std::pair{3.0, 1.0}, std::pair{1.0, 2.0}}) {
        const KLN3_tor_3d t = torus(R, r);
        for (double u : {0.2, 1.0, 2.5, 4.0}) {
            for (double v : {0.3, 2.0, 5.0}) {
                const KLN3_vec_3d p = torus_point(t, u, v);
                double pu = 0.0, pv = 0.0;
                ASSERT_TRUE(t.parameters_of_point(g, p, &pu, &pv));
                EXPECT_NEAR((torus_point(t, pu, pv) - p).length(), 0.0, 1e-12) << R << " " << u << " " << v;
            }
        }
    }
}

// The outermost point is outer, the innermost of an ordinary torus inner,
// and a point of the lemon part lemon.
TEST(Torus, CoincidencePointCases)
{
    KLN3_g3_globals& g = shape_globals();
    const KLN3_tor_3d ordinary = torus(3.0, 1.0);
    EXPECT_EQ(ordinary.coi_point_case(g, torus_point(ordinary, 0.0, 1.0)), KLN3_TORUS_COI_POINT_OUTER);
    EXPECT_EQ(ordinary.coi_point_case(g, torus_point(ordinary, pi, 1.0)), KLN3_TORUS_COI_POINT_INNER);
    EXPECT_EQ(ordinary.coi_point_case(g, torus_point(ordinary, 0.4 * pi, 1.0)), KLN3_TORUS_COI_POINT_OUTER);
    EXPECT_FALSE(ordinary.on_lemon(pi));

    const KLN3_tor_3d lemon = torus(1.0, 2.0);  // lemon part: 2 pi / 3 < u < 4 pi / 3
    EXPECT_TRUE(lemon.on_lemon(pi));
    EXPECT_FALSE(lemon.on_lemon(0.6 * pi));
    EXPECT_TRUE(lemon.on_lemon(-0.9 * pi));
    EXPECT_EQ(lemon.coi_point_case(g, torus_point(lemon, 0.8 * pi, 0.5)), KLN3_TORUS_COI_POINT_LEMON);
    EXPECT_EQ(lemon.coi_point_case(g, torus_point(lemon, 0.6 * pi, 0.5)), KLN3_TORUS_COI_POINT_INNER);
}

}  // namespace

namespace {

// A line along -x through the height of the spine meets the outer side of
// the tube at (5, 2, 3).
TEST(Torus, RelaxingALineOntoTheSurface)
{
    KLN3_g3_globals& g = shape_globals();
    const KLN3_tor_3d t = torus(3.0, 1.0);
    const KLN3_ray_3d line(KLN3_vec_3d(10, 2, 3), unit(-1, 0, 0));
    // Start from the parameters of a point near the outer side.
    double u0 = 0.0, v0 = 0.0;
    t.parameters_of_point(g, KLN3_vec_3d(5.1, 2.4, 3.3), &u0, &v0);
    double u = 0.0, v = 0.0;
    ASSERT_TRUE(t.intersect_ray(g, &line, u0, v0, &u, &v, nullptr, KLN3_current_accuracy()));
    EXPECT_NEAR((torus_point(t, u, v) - KLN3_vec_3d(5, 2, 3)).length(), 0.0, 1e-10);
    // A line that misses the torus: intersect gives the start back.
    const KLN3_ray_3d miss(KLN3_vec_3d(10, 2, 30), unit(-1, 0, 0));
    EXPECT_FALSE(t.intersect_ray(g, &miss, u0, v0, &u, &v, nullptr, KLN3_current_accuracy()));
    EXPECT_EQ(u, u0);
    EXPECT_EQ(v, v0);
}

}  // namespace

namespace {

// Torus about (1, 2, 3) with axis z, major radius 3, minor radius 1.
TEST(Torus, SpineTangencyAndCrossSections)
{
    KLN3_g3_globals& g = shape_globals();
    const KLN3_tor_3d t = torus(3.0, 1.0);
    const KLN3_vec_3d c(1, 2, 3);
    // Lines in the spine's plane 3 from the centre touch the spine; at 2 or
    // out of the plane they do not.
    EXPECT_TRUE(t.tangent_to_spine(g, KLN3_ray_3d(c + KLN3_vec_3d(0, 3, 0), unit(1, 0, 0))));
    EXPECT_FALSE(t.tangent_to_spine(g, KLN3_ray_3d(c + KLN3_vec_3d(0, 2, 0), unit(1, 0, 0))));
    EXPECT_FALSE(t.tangent_to_spine(g, KLN3_ray_3d(c + KLN3_vec_3d(0, 3, 1), unit(1, 0, 0))));
    EXPECT_FALSE(t.tangent_to_spine(g, KLN3_ray_3d(c + KLN3_vec_3d(0, 3, 0), unit(1, 0, 1))));
    // The cross-section at (4, 2, 3): radius 1, axis along the spine (y).
    struct row {
        KLN3_vec_3d centre;
        KLN3_dir_3d axis;
        double r;
        bool ok;
    };
    const row rows[] = {
        {c + KLN3_vec_3d(3, 0, 0), unit(0, 1, 0), 1.0, true},
        {c + KLN3_vec_3d(3, 0, 0), unit(0, -1, 0), 1.0, true},
        {c + KLN3_vec_3d(3, 0, 0), unit(0, 1, 0), 1.5, false},  // wrong radius
        {c + KLN3_vec_3d(2, 0, 0), unit(0, 1, 0), 1.0, false},  // off the spine
        {c + KLN3_vec_3d(3, 0, 0), unit(1, 0, 0), 1.0, false},  // axis across the spine
        {c + KLN3_vec_3d(3, 0, 0), unit(0, 0, 1), 1.0, false},  // axis along the torus axis
    };
    for (const row& r : rows)
        EXPECT_EQ(t.coincident_around_spine(g, KLN3_cir_3d(g, r.centre, r.axis, r.r)), r.ok)
            << r.centre.x() << " " << r.r;
}

} // namespace
