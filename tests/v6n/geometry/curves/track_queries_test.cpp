// Track simplification and point queries: a marched curve classifies itself
// once as a line, a circle, a plane curve or none, and answers linear,
// planar and coincidence questions from that; its projection in a view may
// be a circle; interior points come from its march.

#include <gtest/gtest.h>

#include <cmath>

#include "v6n/collision/delete_cvec_array.h"
#include "v6n/geometry/curves/circle.h"
#include "v6n/geometry/curves/line.h"
#include "v6n/geometry/support/closed_form_geometry.h"
#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/surfaces/analytic_surface.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/world.h"
#include "v6n/hidden/cvec.h"
#include "v6n/hidden/view.h"

namespace {

using v6n_test::helix_track;
using v6n_test::line_track;
using v6n_test::near_vec;
using v6n_test::pi;

// A parabola in the plane z = 1.
class parabola_track : public v6n_test::closed_form_track {
public:
    explicit parabola_track(VZ_world* world) : closed_form_track(world) {}
    VZ_vec3 at(double t, VZ_vec3* d) const override
    {
        d[0] = VZ_vec3(1, 2 * t, 0);
        d[1] = VZ_vec3(0, 2, 0);
        d[2] = VZ_vec3();
        return VZ_vec3(t, t * t, 1);
    }
};

// A curve over a circle that rises and falls: its picture along z is a
// circle but its depth turns back.
class wave_track : public v6n_test::closed_form_track {
public:
    explicit wave_track(VZ_world* world) : closed_form_track(world) {}
    VZ_vec3 at(double t, VZ_vec3* d) const override
    {
        const double s = t / 3.0;
        d[0] = VZ_vec3(-std::sin(t), std::cos(t), std::cos(s) / 6.0);
        d[1] = VZ_vec3(-std::cos(t), -std::sin(t), -std::sin(s) / 18.0);
        d[2] = VZ_vec3(std::sin(t), -std::cos(t), -std::cos(s) / 54.0);
        return VZ_vec3(std::cos(t), std::sin(t), 0.5 * std::sin(s));
    }
};

class TrackQueries : public ::testing::Test {
protected:
    VZ_resolution res;
    VZ_world world{nullptr, &res};

    struct classification {
        bool ok = false;
        bool line = false;
        bool circle = false;
        bool planar = false;
        VZ_vec3 point;
        VZ_vec3 direction;
        double radius = -1.0;
    };

    classification classify(VZ_track& track)
    {
        classification c;
        VZ_cvec start = track.start_cvec();
        VZ_cvec end = track.end_cvec();
        c.ok = track.simplify(&start, &end, &c.line, &c.circle, &c.planar, &c.point, &c.direction, &c.radius,
                              nullptr);
        return c;
    }
};

TEST_F(TrackQueries, ClassifiesLinesCirclesPlaneCurvesAndOthers)
{
    line_track line(&world, VZ_vec3(1, 2, 3), VZ_unit_vector(VZ_vec3(1, 1, 0)));
    line.low = -2.0;
    line.high = 5.0;
    classification c = classify(line);
    ASSERT_TRUE(c.ok);
    EXPECT_TRUE(c.line);
    EXPECT_TRUE(c.planar);
    EXPECT_NEAR((c.direction * VZ_unit_vector(VZ_vec3(1, 1, 0))).length(), 0.0, 1e-12);
    bool linear = false;
    VZ_vec3 direction;
    ASSERT_TRUE(line.is_linear(&linear, &direction));
    EXPECT_TRUE(linear);
    bool planar = true;
    ASSERT_TRUE(line.is_planar(&planar, nullptr));
    EXPECT_FALSE(planar);
    VZ_line same(&world, VZ_vec3(1, 2, 3), VZ_unit_vector(VZ_vec3(-1, -1, 0)));
    EXPECT_EQ(line.coincident(&same), VZ_ANSWER_YES);
    VZ_circle circle(&world, VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0), 1.0);
    EXPECT_EQ(line.coincident(&circle), VZ_ANSWER_NO);

    // A closed circle and an arc of one.
    helix_track ring(&world, 2.0, 0.0);
    ring.type = VZ_geometry::VZ_PARAMETER_PERIODIC;
    ring.low = 0.0;
    ring.high = 2 * pi;
    c = classify(ring);
    ASSERT_TRUE(c.ok);
    EXPECT_TRUE(c.circle);
    EXPECT_NEAR(c.radius, 2.0, 1e-9);
    EXPECT_TRUE(near_vec(c.point, VZ_vec3(0, 0, 0), 1e-9));
    VZ_circle matching(&world, VZ_vec3(0, 0, 0), VZ_vec3(0, 0, -1), VZ_vec3(0, 1, 0), 2.0);
    EXPECT_EQ(ring.coincident(&matching), VZ_ANSWER_YES);
    ASSERT_TRUE(ring.is_planar(&planar, nullptr));
    EXPECT_TRUE(planar);
    helix_track arc(&world, 1.5, 0.0);
    arc.low = 0.3;
    arc.high = 2.0;
    c = classify(arc);
    ASSERT_TRUE(c.ok);
    EXPECT_TRUE(c.circle);
    EXPECT_NEAR(c.radius, 1.5, 1e-9);

    parabola_track parabola(&world);
    parabola.low = -1.0;
    parabola.high = 1.5;
    c = classify(parabola);
    ASSERT_TRUE(c.ok);
    EXPECT_FALSE(c.line);
    EXPECT_FALSE(c.circle);
    EXPECT_TRUE(c.planar);
    EXPECT_NEAR(std::fabs(c.direction.z), 1.0, 1e-9);
    VZ_plane plane(nullptr, &world, VZ_vec3(0, 0, 1), VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0));
    EXPECT_EQ(parabola.coincident(&plane), VZ_ANSWER_YES);

    helix_track helix(&world, 1.0, 0.3);
    helix.low = 0.0;
    helix.high = 4.0;
    c = classify(helix);
    ASSERT_TRUE(c.ok);
    EXPECT_FALSE(c.line || c.circle || c.planar);
    EXPECT_EQ(helix.coincident(&plane), VZ_ANSWER_UNKNOWN);
    EXPECT_EQ(helix.simplification_kind(), 4);
}

TEST_F(TrackQueries, CircularProjectionInAView)
{
    VZ_view view(&res);
    view.set_viewpoint(VZ_vec3(0, 0, 1), false);
    helix_track helix(&world, 1.0, 0.05);
    helix.low = 0.0;
    helix.high = 6 * pi;
    VZ_cvec start = helix.start_cvec();
    VZ_cvec end = helix.end_cvec();
    bool is_circle = false;
    VZ_vec3 centre;
    VZ_vec3 normal;
    double radius = 0.0;
    ASSERT_TRUE(
        helix.simplify_to_circular_projection_in_view(&view, &start, &end, &is_circle, &centre, &normal, &radius, nullptr));
    EXPECT_TRUE(is_circle);
    EXPECT_NEAR(radius, 1.0, 1e-6);
    EXPECT_NEAR(centre.x, 0.0, 1e-6);
    EXPECT_NEAR(centre.y, 0.0, 1e-6);

    wave_track wave(&world);
    wave.low = 0.0;
    wave.high = 5.5 * pi;
    start = wave.start_cvec();
    end = wave.end_cvec();
    ASSERT_TRUE(wave.simplify_to_circular_projection_in_view(&view, &start, &end, &is_circle, &centre, &normal,
                                                             &radius, nullptr));
    EXPECT_FALSE(is_circle);
    // Perspective views are not examined.
    view.set_viewpoint(VZ_vec3(0, 0, 20), true);
    EXPECT_FALSE(
        helix.simplify_to_circular_projection_in_view(&view, &start, &end, &is_circle, &centre, &normal, &radius, nullptr));
}

TEST_F(TrackQueries, InteriorPointsComeFromTheMarch)
{
    helix_track helix(&world, 1.0, 0.2);
    helix.low = 0.0;
    helix.high = 5.0;
    VZ_cvec start = helix.start_cvec();
    VZ_cvec end = helix.end_cvec();
    int n = 0;
    VZ_cvec* points = nullptr;
    double chordal = 0.0;
    ASSERT_TRUE(helix.march_default(&start, &end, &n, &points, &chordal));
    V6N_delete_cvec_array(points);
    ASSERT_GE(helix.number_of_march_steps(), 4);
    VZ_cvec out;
    ASSERT_TRUE(helix.quick_interior_point(&start, &end, 0.0, &out, 0));
    EXPECT_EQ(out.t(), helix.march_t(1));
    ASSERT_TRUE(helix.any_interior_point(&start, &end, &out));
    EXPECT_GT(out.t(), 0.0);
    EXPECT_LT(out.t(), 5.0);
    // A segment within one march step falls back on an inner point.
    VZ_cvec a(&helix, helix.march_t(1) + 0.01, 0);
    VZ_cvec b(&helix, helix.march_t(1) + 0.02, 0);
    ASSERT_TRUE(helix.any_interior_point(&a, &b, &out));
    EXPECT_NEAR(out.t(), a.t() + 0.45 * 0.01, 1e-12);

    // The ends are found without a search; a track coincides with itself.
    VZ_cvec found;
    ASSERT_TRUE(helix.coincident_point(end.pvec(), &start, &end, &found));
    EXPECT_EQ(found.t(), end.t());
    VZ_vec3 pts[2];
    int kinds[2];
    EXPECT_EQ(helix.intersect_curve(pts, kinds, &helix), -1);
    EXPECT_TRUE(helix.vec_in_seg(start.pvec(), start.pvec(), VZ_vec3(9, 9, 9)));
}

}  // namespace
