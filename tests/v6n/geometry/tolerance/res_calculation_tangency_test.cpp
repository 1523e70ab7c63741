#include <gtest/gtest.h>

#include <cmath>

#include "v6n/geometry/support/extrema_checks.h"
#include "v6n/geometry/tolerance/res_calculation.h"

namespace {

constexpr double pi = 3.14159265358979323846;

class Tangency : public testing::Test {
protected:
    VZ_resolution res;
    VZ_res_calculation calc{&res};
    const VZ_vec3 at;  // the intersection point is not read
    bool first = false;
    bool second = false;

    const VZ_pla3 ground{VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1)};
    const VZ_vec3 z{0, 0, 1};

    // Runs one diagnosis with the flags preset to a marker, so that an
    // undiagnosed answer can be seen to leave them alone.
    template <typename A, typename B>
    VZ_intersection_type diagnose(const A& a, const B& b)
    {
        first = true;
        second = true;
        return calc.diagnose_tangent_intersection(&first, &second, at, a, b);
    }
    void expect(VZ_intersection_type got, VZ_intersection_type type, bool f, bool s)
    {
        EXPECT_EQ(got, type);
        EXPECT_EQ(first, f);
        EXPECT_EQ(second, s);
    }
};

TEST_F(Tangency, Planes)
{
    expect(diagnose(ground, VZ_pla3(VZ_vec3(5, 5, 0.5e-6), z)), VZ_INTERSECTION_COINCIDENT, true, true);
    expect(diagnose(ground, VZ_pla3(VZ_vec3(5, 5, 0), -z)), VZ_INTERSECTION_COINCIDENT, false, false);
    // Apart by more than resabs, or turned by more than resnor.
    expect(diagnose(ground, VZ_pla3(VZ_vec3(5, 5, 2e-6), z)), VZ_INTERSECTION_UNDIAGNOSED, true, true);
    expect(diagnose(ground, VZ_pla3(VZ_vec3(5, 5, 0), VZ_unit_vector(VZ_vec3(2e-9, 0, 1)))),
           VZ_INTERSECTION_UNDIAGNOSED, true, true);
}

TEST_F(Tangency, PlaneAgainstCurvedSurfaces)
{
    // A sphere resting on the plane on the side the normal points to, and
    // hanging below it.
    expect(diagnose(ground, VZ_sph3(VZ_vec3(1, 2, 3), 3)), VZ_INTERSECTION_TANGENT, false, false);
    expect(diagnose(ground, VZ_sph3(VZ_vec3(1, 2, -3), 3)), VZ_INTERSECTION_TANGENT, false, true);
    expect(diagnose(ground, VZ_sph3(VZ_vec3(1, 2, 2.9), 3)), VZ_INTERSECTION_UNDIAGNOSED, true, true);
    // Cylinders lying on the plane, and one standing on it.
    expect(diagnose(ground, VZ_cyl3(VZ_vec3(0, 0, 2), VZ_vec3(1, 0, 0), 2)), VZ_INTERSECTION_TANGENT, false, false);
    expect(diagnose(ground, VZ_cyl3(VZ_vec3(0, 0, -2), VZ_vec3(0, 1, 0), 2)), VZ_INTERSECTION_TANGENT, false, true);
    expect(diagnose(ground, VZ_cyl3(VZ_vec3(0, 0, 2), z, 2)), VZ_INTERSECTION_UNDIAGNOSED, true, true);
    // A torus lying flat on the plane; tilted it is not tangent along a curve.
    expect(diagnose(ground, VZ_tor3(VZ_vec3(0, 0, 0.5), z, 3, 0.5, VZ_tor3::VZ_TORUS_DOUGHNUT)),
           VZ_INTERSECTION_TANGENT, false, false);
    expect(diagnose(ground, VZ_tor3(VZ_vec3(0, 0, 0.5), VZ_unit_vector(VZ_vec3(0, 0.1, 1)), 3, 0.5,
                                    VZ_tor3::VZ_TORUS_DOUGHNUT)),
           VZ_INTERSECTION_UNDIAGNOSED, true, true);
    // A cone lying on the plane along a generator: the plane's point on the
    // cone, its normal at the cone's half angle from the axis.
    const double a = pi / 6;
    const VZ_vec3 axis(std::cos(a), 0, std::sin(a));
    const VZ_con3 k = v6n_test::cone_from_apex(VZ_vec3(0, 0, 0), axis, a, 2.0);
    expect(diagnose(VZ_pla3(VZ_vec3(4, 0, 0), z), k), VZ_INTERSECTION_TANGENT, false, false);
    expect(diagnose(VZ_pla3(VZ_vec3(4, 0, 0), -z), k), VZ_INTERSECTION_TANGENT, false, true);
    // The plane's point off the cone.
    expect(diagnose(VZ_pla3(VZ_vec3(4, 0, 0.1), z), k), VZ_INTERSECTION_UNDIAGNOSED, true, true);
}

TEST_F(Tangency, CylindersSpheresConesAndTori)
{
    const VZ_cyl3 unit(VZ_vec3(0, 0, 0), z, 1);
    // Side by side, touching from outside.
    expect(diagnose(unit, VZ_cyl3(VZ_vec3(3, 0, 0), z, 2)), VZ_INTERSECTION_TANGENT, false, false);
    // Radius 1 inside radius 2, axes 1 apart: the smaller one's flag set.
    expect(diagnose(unit, VZ_cyl3(VZ_vec3(1, 0, 0), -z, 2)), VZ_INTERSECTION_TANGENT, true, false);
    expect(diagnose(VZ_cyl3(VZ_vec3(1, 0, 0), z, 2), unit), VZ_INTERSECTION_TANGENT, false, true);
    // Coincident, crossing, apart, not parallel.
    expect(diagnose(unit, VZ_cyl3(VZ_vec3(0, 0, 5), -z, 1)), VZ_INTERSECTION_COINCIDENT, true, true);
    expect(diagnose(unit, VZ_cyl3(VZ_vec3(1, 0, 0), z, 1)), VZ_INTERSECTION_UNDIAGNOSED, true, true);
    expect(diagnose(unit, VZ_cyl3(VZ_vec3(4, 0, 0), z, 1)), VZ_INTERSECTION_UNDIAGNOSED, true, true);
    expect(diagnose(unit, VZ_cyl3(VZ_vec3(2, 0, 0), VZ_unit_vector(VZ_vec3(0, 0.1, 1)), 1)),
           VZ_INTERSECTION_UNDIAGNOSED, true, true);

    // A ball in a tube of its own radius.
    expect(diagnose(unit, VZ_sph3(VZ_vec3(0, 0, 7), 1)), VZ_INTERSECTION_TANGENT, false, true);
    expect(diagnose(unit, VZ_sph3(VZ_vec3(0.1, 0, 7), 1)), VZ_INTERSECTION_UNDIAGNOSED, true, true);

    // A torus around a cylinder of its outer radius, and one through its hole.
    const VZ_tor3 t(VZ_vec3(0, 0, 2), z, 3, 1, VZ_tor3::VZ_TORUS_DOUGHNUT);
    expect(diagnose(VZ_cyl3(VZ_vec3(0, 0, 0), z, 4), t), VZ_INTERSECTION_TANGENT, false, true);
    expect(diagnose(VZ_cyl3(VZ_vec3(0, 0, 0), z, 2), t), VZ_INTERSECTION_TANGENT, false, false);
    expect(diagnose(VZ_cyl3(VZ_vec3(0, 0, 0), z, 3), t), VZ_INTERSECTION_UNDIAGNOSED, true, true);

    // A sphere inscribed in a cone.
    const double a = pi / 6;
    const VZ_con3 k = v6n_test::cone_from_apex(VZ_vec3(0, 0, 0), z, a, 1.0);
    expect(diagnose(k, VZ_sph3(VZ_vec3(0, 0, 4), 4 * std::sin(a))), VZ_INTERSECTION_TANGENT, true, false);
    expect(diagnose(k, VZ_sph3(VZ_vec3(0, 0, 4), 1.9)), VZ_INTERSECTION_UNDIAGNOSED, true, true);

    // Spheres.
    expect(diagnose(VZ_sph3(VZ_vec3(1, 1, 1), 2), VZ_sph3(VZ_vec3(1, 1, 1 + 0.5e-6), 2 + 0.5e-6)),
           VZ_INTERSECTION_COINCIDENT, true, true);
    expect(diagnose(VZ_sph3(VZ_vec3(1, 1, 1), 2), VZ_sph3(VZ_vec3(1, 1, 1), 2.1)), VZ_INTERSECTION_UNDIAGNOSED,
           true, true);

    // The pairs never diagnosed leave both flags as they were.
    first = second = false;
    EXPECT_EQ(calc.diagnose_tangent_intersection(&first, &second, at, k, k), VZ_INTERSECTION_UNDIAGNOSED);
    EXPECT_EQ(calc.diagnose_tangent_intersection(&first, &second, at, k, t), VZ_INTERSECTION_UNDIAGNOSED);
    EXPECT_EQ(calc.diagnose_tangent_intersection(&first, &second, at, unit, k), VZ_INTERSECTION_UNDIAGNOSED);
    EXPECT_EQ(calc.diagnose_tangent_intersection(&first, &second, at, VZ_sph3(VZ_vec3(), 1), t),
              VZ_INTERSECTION_UNDIAGNOSED);
    EXPECT_EQ(calc.diagnose_tangent_intersection(&first, &second, at, t, t), VZ_INTERSECTION_UNDIAGNOSED);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
}

}  // namespace
