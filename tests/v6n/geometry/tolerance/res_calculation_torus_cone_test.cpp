#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/tolerance/res_calculation.h"

namespace {

using v6n_test::near_vec;

constexpr double pi = 3.14159265358979323846;
constexpr double resabs = 1e-6;

class TorusAndCone : public testing::Test {
protected:
    VZ_resolution res;
    VZ_res_calculation calc{&res};
    const VZ_vec3 o{0, 0, 0}, z{0, 0, 1};
    VZ_tor3 doughnut{o, z, 3, 1, true, &res};
    VZ_tor3 horn{o, z, 1, 1, true, &res};
    VZ_tor3 apple{o, z, 1, 2, true, &res};
    VZ_tor3 lemon{o, z, 1, 2, false, &res};

    // The unsigned distance from p to the part of the torus its type selects,
    // by sampling the meridian circle in p's half plane and the opposite one.
    double sampled_distance(const VZ_tor3& t, const VZ_vec3& p) const
    {
        const double rho = std::hypot(p.x, p.y);
        const double R = t.major_radius(), m = t.minor_radius();
        double best = 1e300;
        for (int k = 0; k < 10000; ++k) {
            const double a = 2 * pi * k / 10000;
            // Meridian point in the (rho, z) half plane, on either side of the axis.
            for (double side : {1.0, -1.0}) {
                const double r = side * R + m * std::cos(a);
                const double h = m * std::sin(a);
                if (t.type() == VZ_tor3::VZ_TORUS_APPLE && side * r < 0) continue;   // outer part only
                if (t.type() == VZ_tor3::VZ_TORUS_LEMON && side * r > 0) continue;   // inner part only
                best = std::min(best, std::hypot(rho - r, p.z - h));
            }
        }
        return best;
    }
};

TEST_F(TorusAndCone, Singularities)
{
    VZ_vec3 s[2] = {VZ_vec3(9, 9, 9), VZ_vec3(9, 9, 9)};
    EXPECT_EQ(calc.singularities(doughnut, s), 0);
    EXPECT_TRUE(near_vec(s[0], VZ_vec3(9, 9, 9), 0));
    ASSERT_EQ(calc.singularities(horn, s), 1);
    EXPECT_TRUE(near_vec(s[0], o, 0));
    ASSERT_EQ(calc.singularities(apple, s), 2);
    EXPECT_TRUE(near_vec(s[0], VZ_vec3(0, 0, std::sqrt(3.0)), 1e-15));
    EXPECT_TRUE(near_vec(s[1], VZ_vec3(0, 0, -std::sqrt(3.0)), 1e-15));
    EXPECT_EQ(calc.singularities(lemon, s), 2);

    EXPECT_FALSE(calc.point_on_axis_between_singularities(doughnut, o));
    EXPECT_TRUE(calc.point_on_axis_between_singularities(horn, VZ_vec3(0, 0.5e-6, 0)));
    EXPECT_FALSE(calc.point_on_axis_between_singularities(horn, VZ_vec3(0, 1e-6, 0)));
    // Off the axis, but within both balls about the singular points.
    EXPECT_TRUE(calc.point_on_axis_between_singularities(apple, VZ_vec3(1, 0, 0)));
    EXPECT_FALSE(calc.point_on_axis_between_singularities(apple, VZ_vec3(0, 0, 1.9)));
    EXPECT_TRUE(calc.on_axis(apple, VZ_vec3(0.5e-6, 0, 7)));
    EXPECT_FALSE(calc.on_axis(apple, VZ_vec3(1e-6, 0, 7)));
}

TEST_F(TorusAndCone, SignedDistanceAgainstSampling)
{
    v6n_test::random_source rng(404u);
    SCOPED_TRACE("seed 404");
    for (const VZ_tor3* t : {&doughnut, &horn, &apple, &lemon}) {
        for (int i = 0; i < 60; ++i) {
            const VZ_vec3 p = rng.point(4);
            const double sd = calc.signed_distance_to_vec(*t, p, nullptr);
            EXPECT_NEAR(std::fabs(sd), sampled_distance(*t, p), 1e-3) << t->type() << " " << i;
        }
    }
}

TEST_F(TorusAndCone, SignedDistanceSpecialPoints)
{
    VZ_vec3 g;
    // On the spine circle of a doughnut: -m and a zero gradient.
    EXPECT_DOUBLE_EQ(calc.signed_distance_to_vec(doughnut, VZ_vec3(0, 3, 0), &g), -1.0);
    EXPECT_TRUE(near_vec(g, o, 0));
    // On its axis at height 2: sqrt(R^2 + z^2) - m, zero gradient.
    EXPECT_DOUBLE_EQ(calc.signed_distance_to_vec(doughnut, VZ_vec3(0, 0, 2), &g), std::sqrt(13.0) - 1);
    EXPECT_TRUE(near_vec(g, o, 0));
    // Outside: the gradient points away from the tube.
    EXPECT_DOUBLE_EQ(calc.signed_distance_to_vec(doughnut, VZ_vec3(5, 0, 0), &g), 1.0);
    EXPECT_TRUE(near_vec(g, VZ_vec3(1, 0, 0), 1e-15));
    // Lemon beyond its tip on the axis: the positive distance to the tip; the
    // gradient of that distance points away from the tip.
    const double h = std::sqrt(3.0);
    EXPECT_NEAR(calc.signed_distance_to_vec(lemon, VZ_vec3(0, 0, h + 0.5), &g), 0.5, 1e-15);
    EXPECT_TRUE(near_vec(g, z, 1e-15));
    // Apple: in the hollow near the axis, negative, gradient towards the
    // singular point.
    const double sd = calc.signed_distance_to_vec(apple, VZ_vec3(0, 0, h - 0.5), &g);
    EXPECT_NEAR(sd, -0.5, 1e-15);
    EXPECT_TRUE(near_vec(g, z, 1e-15));
    // The gradient is the derivative of the signed distance.
    v6n_test::random_source rng(405u);
    SCOPED_TRACE("seed 405");
    for (const VZ_tor3* t : {&doughnut, &apple, &lemon}) {
        for (int i = 0; i < 30; ++i) {
            const VZ_vec3 p = rng.point(3.5);
            VZ_vec3 grad;
            calc.signed_distance_to_vec(*t, p, &grad);
            if (grad.length() == 0) continue;
            const double e = 1e-6;
            VZ_vec3 fd;
            fd.x = (calc.signed_distance_to_vec(*t, p + VZ_vec3(e, 0, 0), nullptr) -
                    calc.signed_distance_to_vec(*t, p - VZ_vec3(e, 0, 0), nullptr)) / (2 * e);
            fd.y = (calc.signed_distance_to_vec(*t, p + VZ_vec3(0, e, 0), nullptr) -
                    calc.signed_distance_to_vec(*t, p - VZ_vec3(0, e, 0), nullptr)) / (2 * e);
            fd.z = (calc.signed_distance_to_vec(*t, p + VZ_vec3(0, 0, e), nullptr) -
                    calc.signed_distance_to_vec(*t, p - VZ_vec3(0, 0, e), nullptr)) / (2 * e);
            EXPECT_TRUE(near_vec(grad, fd, 1e-5)) << t->type() << " " << i;
        }
    }
}

TEST_F(TorusAndCone, ValidRange)
{
    EXPECT_TRUE(calc.in_valid_range(doughnut, VZ_vec3(100, 100, 100)));
    EXPECT_TRUE(calc.in_valid_range(horn, VZ_vec3(100, 100, 100)));
    EXPECT_TRUE(calc.in_valid_range(apple, VZ_vec3(3, 0, 0)));
    EXPECT_FALSE(calc.in_valid_range(apple, VZ_vec3(1, 0, 0)));  // a lemon point
    EXPECT_TRUE(calc.in_valid_range(lemon, VZ_vec3(1, 0, 0)));
    EXPECT_FALSE(calc.in_valid_range(lemon, VZ_vec3(3, 0, 0)));
}

TEST_F(TorusAndCone, SloppyPerpendicular)
{
    // b = resabs / max(100 resabs, m + R) = 1e-6 / 4 for the doughnut.
    const double b = resabs / 4;
    bool nearly = true;
    auto dir = [](double a) { return VZ_vec3(std::sqrt(1 - a * a), 0, a); };
    EXPECT_TRUE(calc.sloppy_perp(doughnut, dir(0), &nearly));
    EXPECT_FALSE(nearly);
    EXPECT_TRUE(calc.sloppy_perp(doughnut, VZ_vec3(1, 0, b), &nearly));  // exactly b: inclusive
    EXPECT_FALSE(calc.sloppy_perp(doughnut, dir(1.5 * b), &nearly));
    EXPECT_TRUE(nearly);
    EXPECT_FALSE(calc.sloppy_perp(doughnut, dir(20000 * b), &nearly));
    EXPECT_FALSE(nearly);
    // Within the silhouette resolution and with a * m inside resabs.
    res.surface_normal_res(1e-3);
    EXPECT_TRUE(calc.sloppy_perp(doughnut, dir(0.9e-6), &nearly));
}

TEST_F(TorusAndCone, HalfCone)
{
    const double s = std::sqrt(0.5);
    const VZ_con3 k(VZ_vec3(0, 0, 1), 1, z, s, s);
    EXPECT_TRUE(calc.on_half_cone(k, VZ_vec3(2, 0, 2), true));
    EXPECT_TRUE(calc.on_half_cone(k, VZ_vec3(0, 0, 0.5e-6), true));  // the apex
    EXPECT_FALSE(calc.on_half_cone(k, VZ_vec3(2, 0, -2), true));      // the other nappe
    EXPECT_FALSE(calc.on_half_cone(k, VZ_vec3(2, 0, 2), false));
}

}  // namespace
