// Rigid transforms in screw form: classification, the axis, moving points
// as the transform does, and keeping one part of the motion.

#include "v6n/debug/geometric_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/geometry/transforms/vector_helpers.h"

namespace {

// A right-handed turn by angle about the line through centre along axis,
// then a shift.
VZ_transform3 motion(const VZ_vec3& centre, const VZ_vec3& axis, double angle, const VZ_vec3& shift)
{
    VZ_transform3 t;
    t.set_rotation(centre, axis, -std::sin(angle), std::cos(angle));
    t.then_translate(shift);
    return t;
}

void expect_near(const VZ_vec3& a, const VZ_vec3& b, double tol)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// The screw form moves points as the transform does, and its axis point
// lies on the axis: moved only along the axis.
void expect_same_motion(const V6N_geometric_transform& g, const VZ_transform3& t)
{
    std::mt19937 random(20261217);
    std::uniform_real_distribution<double> coordinate(-4.0, 4.0);
    for (int i = 0; i < 20; ++i) {
        const VZ_vec3 p(coordinate(random), coordinate(random), coordinate(random));
        VZ_vec3 by_screw = p;
        g.apply(&by_screw);
        VZ_vec3 by_transform = p;
        t.apply(&by_transform);
        expect_near(by_screw, by_transform, 1e-12);
    }
}

TEST(ScrewMotion, IdentityAndTranslations)
{
    VZ_resolution res;
    const V6N_geometric_transform none(nullptr, &res);
    EXPECT_EQ(none.kind, V6N_geometric_transform::NONE);
    VZ_transform3 tiny;
    tiny.then_translate(VZ_vec3(0.1 * res.linear_accuracy(), 0, 0));
    const V6N_geometric_transform almost(&tiny, &res);
    EXPECT_EQ(almost.kind, V6N_geometric_transform::NONE);
    VZ_vec3 p(1, 2, 3);
    almost.apply(&p);
    expect_near(p, VZ_vec3(1, 2, 3), 0.0);

    VZ_transform3 shift;
    shift.then_translate(VZ_vec3(1, 2, 3));
    const V6N_geometric_transform slide(&shift, &res);
    EXPECT_EQ(slide.kind, V6N_geometric_transform::TRANSLATION);
    expect_near(slide.translation, VZ_vec3(1, 2, 3), 0.0);
    EXPECT_EQ(slide.cosine, 1.0);
    expect_same_motion(slide, shift);
}

TEST(ScrewMotion, RotationsAndScrews)
{
    VZ_resolution res;
    const double pi = std::numbers::pi;
    const VZ_vec3 z(0, 0, 1);

    // A quarter turn about a line off the origin.
    const VZ_vec3 centre(2, -1, 0.5);
    const VZ_transform3 quarter = motion(centre, z, pi / 2, VZ_vec3());
    const V6N_geometric_transform turn(&quarter, &res);
    EXPECT_EQ(turn.kind, V6N_geometric_transform::ROTATION);
    EXPECT_NEAR(std::fabs(turn.axis.z), 1.0, 1e-12);
    // The axis point lies on the axis line through centre along z.
    EXPECT_NEAR(turn.axis_point.x, centre.x, 1e-12);
    EXPECT_NEAR(turn.axis_point.y, centre.y, 1e-12);
    expect_same_motion(turn, quarter);

    // A turn with a shift of 5 along the axis is a screw.
    const VZ_vec3 a = VZ_unit_vector(VZ_vec3(1, 2, 2));
    const VZ_transform3 screw_t = motion(VZ_vec3(1, 0, 0), a, 0.7, a * 5.0);
    V6N_geometric_transform screw(&screw_t, &res);
    EXPECT_EQ(screw.kind, V6N_geometric_transform::SCREW);
    EXPECT_NEAR(std::fabs(screw.axial_distance), 5.0, 1e-12);
    expect_near(screw.translation, screw.axis * screw.axial_distance, 1e-15);
    expect_same_motion(screw, screw_t);
    V6N_geometric_transform rotation_part = screw;
    rotation_part.keep_rotation();
    EXPECT_EQ(rotation_part.kind, V6N_geometric_transform::ROTATION);
    expect_same_motion(rotation_part, screw_t);  // the axial term stays
    V6N_geometric_transform translation_part = screw;
    translation_part.keep_translation();
    EXPECT_EQ(translation_part.kind, V6N_geometric_transform::TRANSLATION);
    VZ_vec3 p(0, 0, 0);
    translation_part.apply(&p);
    expect_near(p, screw.translation, 0.0);

    // The reductions of the other kinds.
    V6N_geometric_transform r = turn;
    r.keep_translation();
    EXPECT_EQ(r.kind, V6N_geometric_transform::NONE);
    VZ_transform3 shift;
    shift.then_translate(VZ_vec3(1, 0, 0));
    V6N_geometric_transform t(&shift, &res);
    t.keep_rotation();
    EXPECT_EQ(t.kind, V6N_geometric_transform::NONE);
    t = V6N_geometric_transform(&shift, &res);
    t.keep_translation();
    EXPECT_EQ(t.kind, V6N_geometric_transform::TRANSLATION);
}

TEST(ScrewMotion, HalfTurns)
{
    VZ_resolution res;
    const VZ_transform3 half = motion(VZ_vec3(1, 0, 0), VZ_vec3(0, 0, 1), std::numbers::pi, VZ_vec3());
    const V6N_geometric_transform g(&half, &res);
    EXPECT_EQ(g.kind, V6N_geometric_transform::ROTATION) << "never a translation";
    VZ_vec3 on_axis(1, 0, 0);
    g.apply(&on_axis);
    expect_near(on_axis, VZ_vec3(1, 0, 0), 1e-12);
    VZ_vec3 off(2, 0, 0);
    g.apply(&off);
    expect_near(off, VZ_vec3(0, 0, 0), 1e-12);
    expect_same_motion(g, half);
}

}  // namespace
