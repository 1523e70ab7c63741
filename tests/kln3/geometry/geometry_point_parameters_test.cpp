#include <gtest/gtest.h>

#include <cmath>

#include "kln3/base/cir_3d.h"
#include "kln3/base/tor_3d.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/help_point.h"
#include "kln3/include/kln3_types.h"

#include "shape_fakes.h"

namespace {

constexpr double pi = 3.141592653589793;
const KLN3_vec_3d origin(0, 0, 0);

TEST(GeometryNearPoints, DistancesFromNearPoints)
{
    shape_geometry floor(KLN3_GT_PLANE, origin, unit(0, 0, 1));
    shape_geometry along(KLN3_GT_LINE, KLN3_vec_3d(0, 0, 2), unit(1, 0, 0));
    shape_geometry crossing(KLN3_GT_LINE, KLN3_vec_3d(0, 0, 2), unit(1, 0, 1));
    shape_geometry torus(KLN3_GT_TORUS, KLN3_vec_3d(1, 1, 1), unit(0, 0, 1), 3.0, 1.0);
    shape_geometry spot(KLN3_GT_POINT, KLN3_vec_3d(1, 7, 3));
    struct row {
        shape_geometry* a;
        shape_geometry* b;
        bool measurable;
        double distance;
    };
    const row rows[] = {
        {&along, &floor, true, 2.0},
        {&crossing, &floor, false, 0.0},
        // sqrt((6 - 3)^2 + 2^2) - 1 from the torus to the point.
        {&torus, &spot, true, std::sqrt(13.0) - 1.0},
        {&spot, &torus, true, std::sqrt(13.0) - 1.0},
    };
    for (const row& r : rows) {
        double d = -1.0;
        KLN3_vec_3d v;
        EXPECT_EQ(r.a->measured_distance(r.b, &d, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE, &v), r.measurable);
        EXPECT_NEAR(d, r.distance, 1e-12);
        EXPECT_NEAR(v.length(), r.distance, 1e-12);
        KLN3_vec_3d p, q;
        ASSERT_TRUE(r.a->near_point(&p, &q, r.b));
        EXPECT_NEAR((p - q).length(), r.distance, 1e-12);
    }
    // The help-point form moves both help points to the near points.
    KLN3_g3_globals& g = shape_globals();
    shape_geometry cylinder(KLN3_GT_CYLINDER, KLN3_vec_3d(1, 1, 0), unit(0, 0, 1), 3.0);
    KLN3_help_point h1(g, &cylinder, KLN3_ALIAS_NONE);
    KLN3_help_point h2(g, &spot, KLN3_ALIAS_NONE);
    ASSERT_TRUE(cylinder.near_point(&h1, &h2, &spot, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE));
    EXPECT_NEAR((h1.vector() - KLN3_vec_3d(1, 4, 3)).length(), 0.0, 1e-12);
    EXPECT_NEAR((h2.vector() - spot.value()).length(), 0.0, 0.0);
}

TEST(GeometryNearPoints, TurningPointAndProjectionBySearch)
{
    KLN3_g3_globals& g = shape_globals();
    shape_geometry circle(KLN3_GT_CIRCLE, origin, unit(0, 0, 1), 2.0);
    shape_geometry line(KLN3_GT_LINE, KLN3_vec_3d(0, 5, 1), unit(1, 0, 0));
    KLN3_help_point out1(g, &circle, KLN3_ALIAS_NONE);
    KLN3_help_point out2(g, &line, KLN3_ALIAS_NONE);
    KLN3_help_vector start(g, KLN3_vec_3d(0.5, 1.9, 0.0));
    ASSERT_TRUE(
        circle.turning_point(&start, &line, nullptr, &out1, &out2, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE, nullptr));
    EXPECT_NEAR((out1.vector() - KLN3_vec_3d(0, 2, 0)).length(), 0.0, 1e-8);
    EXPECT_NEAR((out2.vector() - KLN3_vec_3d(0, 5, 1)).length(), 0.0, 1e-8);

    shape_geometry cylinder(KLN3_GT_CYLINDER, origin, unit(0, 0, 1), 1.5);
    KLN3_help_vector from(g, KLN3_vec_3d(1, 0, 0));
    KLN3_help_vector foot(g);
    ASSERT_TRUE(cylinder.project_point(KLN3_vec_3d(3, 4, 7), &from, &foot));
    EXPECT_NEAR((foot.vector() - KLN3_vec_3d(0.9, 1.2, 7)).length(), 0.0, 1e-12);
    EXPECT_NEAR((cylinder.projected_point(KLN3_vec_3d(3, 4, 7), KLN3_ALIAS_NONE) - foot.vector()).length(), 0.0,
                1e-12);
}

TEST(GeometryParameters, ParametersOfPoints)
{
    KLN3_g3_globals& g = shape_globals();
    shape_geometry torus(KLN3_GT_TORUS, KLN3_vec_3d(1, -1, 2), unit(0, 0, 1), 3.0, 1.0);
    shape_geometry cone(KLN3_GT_CONE, KLN3_vec_3d(1, -1, 2), unit(0, 0, 1), 2.0, 0.0, 0.3);
    const KLN3_tor_3d tor(&torus);
    for (const double u : {0.3, 2.0, 4.5}) {
        for (const double v : {0.1, 3.0, 5.9}) {
            KLN3_vec_3d p;
            tor.uv_evaluator(g, u, v, &p, nullptr, nullptr, nullptr, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY,
                             KLN3_DS_NO_DISCONTINUITY);
            double pu = -1.0, pv = -1.0;
            ASSERT_TRUE(torus.parameters_of_point(p, &pu, &pv));
            EXPECT_NEAR(pu, u, 1e-12);
            EXPECT_NEAR(pv, v, 1e-12);
        }
    }
    double u = 0.0, v = 0.0;
    // A point of the base circle lies at u = 0 and its own angle; one
    // further out along the x axis drops onto the generator below it.
    const KLN3_vec_3d rim = cone.value() + 2.0 * cone.x_axis().vec_3d();
    EXPECT_TRUE(cone.parameters_of_point(rim, &u, &v));
    EXPECT_NEAR(u, 0.0, 1e-12);
    EXPECT_NEAR(std::fmod(v + 1.0, 2.0 * pi) - 1.0, 0.0, 1e-12);
    EXPECT_TRUE(cone.parameters_of_point(rim + cone.x_axis().vec_3d(), &u, &v));
    EXPECT_NEAR(u, -std::sin(0.3), 1e-12);
    shape_geometry line(KLN3_GT_LINE, origin, unit(1, 0, 0));
    u = v = 5.0;
    EXPECT_FALSE(line.parameters_of_point(origin, &u, &v));
    EXPECT_EQ(u, 0.0);
    EXPECT_EQ(v, 0.0);
}

// A circle whose first derivative the test supplies: radius times the unit
// tangent.
class moving_circle : public shape_geometry {
public:
    using shape_geometry::shape_geometry;
    void parametric_curve_evaluator(double t, KLN3_vec_3d*, KLN3_vec_3d* d1, KLN3_vec_3d*, KLN3_discontinuity_side,
                                    bool, bool) override
    {
        if (d1)
            *d1 = radius_ * KLN3_vec_3d(-std::sin(t), std::cos(t), 0.0);
    }
};

// Near the ends of a circle's parameter range the test compares length
// along the curve with the linear resolution; a circle that stands still
// compares the parameters themselves.
TEST(GeometryParameters, ParameterAtBound)
{
    KLN3_g3_globals& g = shape_globals();
    const double L = g.resabs();
    moving_circle circle(KLN3_GT_CIRCLE, origin, unit(0, 0, 1), 2.0);
    moving_circle still(KLN3_GT_CIRCLE, origin, unit(0, 0, 1), 0.0);
    struct row {
        moving_circle* c;
        double t;
        bool at_bound;
    };
    const row rows[] = {
        {&circle, 0.0, true},
        {&circle, 0.4 * L, true},
        {&circle, 0.6 * L, false},
        {&circle, 2.0 * pi - 0.4 * L, true},
        {&circle, 1.0, false},
        {&still, 1e-16, true},
        {&still, 1e-12, false},
        {&still, 2.0 * pi, true},
    };
    for (const row& r : rows)
        EXPECT_EQ(r.c->parameter_at_bound(g, r.t), r.at_bound) << r.t;
    shape_geometry line(KLN3_GT_LINE, origin, unit(1, 0, 0));
    EXPECT_FALSE(line.parameter_at_bound(g, 0.0));
}

}  // namespace
