// A point with its known parameters: taken from curve and surface points,
// and handed back without evaluating when the parameters are known.

#include "v6n/geometry/points/vec_and_parameters.h"

#include <gtest/gtest.h>

#include "v6n/geometry/support/closed_form_geometry.h"
#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/world.h"
#include "v6n/hidden/cvec.h"

namespace {

using v6n_test::near_vec;

// A line along x whose parameter is the x coordinate; counts evaluations
// and parameterisations.
class counting_line : public VZ_curve {
public:
    explicit counting_line(VZ_world* world) : VZ_curve(world) {}
    int evaluations = 0;
    int parameterisations = 0;
    bool evaluate(double t, int n, int* n_got, VZ_vec3* p, VZ_vec3* d, bool) override
    {
        ++evaluations;
        *p = VZ_vec3(t, 0, 0);
        if (n >= 1)
            d[0] = VZ_vec3(1, 0, 0);
        *n_got = n > 1 ? 1 : n;
        return true;
    }
    bool parameterise_cvec(VZ_cvec* point) override
    {
        ++parameterisations;
        point->t(point->pvec().x);
        return true;
    }
};

class VecAndParametersTest : public ::testing::Test {
protected:
    VZ_resolution res;
    VZ_world world{nullptr, &res};
};

TEST_F(VecAndParametersTest, DefaultsAndAccessors)
{
    VZ_vec_and_parameters v;
    EXPECT_FALSE(v.u());
    EXPECT_FALSE(v.v());
    EXPECT_EQ(v.get_u(), -999.0);
    double out = 7.0;
    EXPECT_FALSE(v.u(&out));
    EXPECT_EQ(out, 7.0);
    v.set_u(1.5);
    EXPECT_TRUE(v.u(&out));
    EXPECT_EQ(out, 1.5);
    v.swap_u_and_v();
    EXPECT_FALSE(v.u());
    EXPECT_TRUE(v.v());
    EXPECT_EQ(v.get_v(), 1.5);
}

TEST_F(VecAndParametersTest, CurvePointsRoundTrip)
{
    counting_line line(&world);
    VZ_vec_and_parameters v;

    // A known parameter is handed back by evaluating there.
    const VZ_cvec known(&line, VZ_vec3(2, 0, 0), 2.0, 0, nullptr);
    v.set_from(known);
    EXPECT_TRUE(v.u());
    EXPECT_FALSE(v.v());
    VZ_cvec out(&line);
    v.output_into(&out);
    EXPECT_EQ(line.evaluations, 1);
    EXPECT_EQ(line.parameterisations, 0);
    EXPECT_EQ(out.t(), 2.0);

    // Without one, the position is parameterised on the curve instead.
    const VZ_cvec bare(&line, VZ_vec3(3, 0, 0));
    v.set_from(bare);
    EXPECT_FALSE(v.u());
    v.output_into(&out);
    EXPECT_EQ(line.evaluations, 1);
    EXPECT_EQ(line.parameterisations, 1);
    EXPECT_EQ(out.t(), 3.0);
    EXPECT_TRUE(near_vec(out.pvec(), VZ_vec3(3, 0, 0), 0.0));
}

TEST_F(VecAndParametersTest, SurfacePointsRoundTrip)
{
    v6n_test::sphere_surface sphere(&world, VZ_vec3(), 1.0);
    VZ_vec_and_parameters v;
    v.set_from(VZ_svec(&sphere, 0.5, 0.25));
    EXPECT_TRUE(v.u() && v.v());
    EXPECT_EQ(v.get_v(), 0.25);
    VZ_svec out(&sphere);
    v.output_into(&out);
    EXPECT_TRUE(out.uv_are_set());
    EXPECT_FALSE(out.point_known());

    v.set_from(VZ_vec3(0, 1, 0));
    EXPECT_FALSE(v.u() || v.v());
    v.output_into(&out);
    EXPECT_TRUE(out.uv_are_set());
    EXPECT_NEAR(out.u(), v6n_test::pi / 2.0, 1e-15);

    // A primitive that is neither edge nor face gives the position only.
    v.set_from(nullptr, VZ_vec3(4, 5, 6));
    EXPECT_FALSE(v.u());
    EXPECT_TRUE(near_vec(v.position(), VZ_vec3(4, 5, 6), 0.0));
}

}  // namespace
