#include "kln2/geometry/transform_2d.h"

#include "geometry_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using namespace kln2_geometry_test;

constexpr double eps = 2.220446049250313e-15;

TEST(Transform2d, DefaultValuesShareTheIdentityScalePart) {
    KLN2_scale_trf_base* shared = KLN2_identity_trf_instance();
    {
        KLN2_transform_2d a;
        EXPECT_EQ(a.scale, shared);
        EXPECT_TRUE(a.is_identity(1e-15, 1e-15));
    }
    KLN2_transform_2d b;
    EXPECT_EQ(b.scale, shared);
    EXPECT_EQ(shared->kind, 0u);
    double m[4];
    shared->scale_matrix(m);
    EXPECT_EQ(m[0], 1.0);
    EXPECT_EQ(m[1], 0.0);
    EXPECT_EQ(m[2], 0.0);
    EXPECT_EQ(m[3], 1.0);
    b.set_scale_factor(1.0);
    EXPECT_EQ(b.scale, shared);
}

TEST(Transform2d, IdentityTestsAreStrictAndIgnoreOffsets) {
    KLN2_transform_2d t = translation(1e-8, 0.0);
    EXPECT_FALSE(t.is_identity(1e-11, 1e-8));
    t.translation = QTW_vec2(0.99e-8, 0.0);
    EXPECT_TRUE(t.is_identity(1e-11, 1e-8));
    t.offset_1 = 0.2e-8;
    EXPECT_TRUE(t.is_identity(1e-11, 1e-8));
    EXPECT_FALSE(t.is_near_identity(1e-11, 1e-8));
    // A half turn is no identity but passes the rotation-tolerance tests.
    KLN2_transform_2d half = rotation(pi);
    EXPECT_FALSE(half.is_identity(1e-11, 1e-8));
    EXPECT_TRUE(half.within_rotation_tolerance(1e-15));
    QTW_vec2 shift(7.0, 7.0);
    EXPECT_TRUE(half.is_pure_translation(1e-15, &shift));
    EXPECT_EQ(shift.x, 0.0);
}

TEST(Transform2d, RotationTurnsClockwiseForPositiveAngles) {
    const KLN2_transform_2d t = rotation(pi / 2, 1.0, 2.0);
    EXPECT_VEC_NEAR(mapped(t, QTW_vec2(1.0, 0.0)), QTW_vec2(1.0, 1.0), 1e-15);
    EXPECT_NEAR(t.rotation_angle(1e-15), pi / 2, 1e-15);
}

TEST(Transform2d, ToMatrixFlags) {
    KLN2_transform_2d t;
    EXPECT_EQ(t.to_matrix(nullptr, 1e-11, 1e-8, nullptr, nullptr, nullptr), 0);
    t.offset_1 = 1.0;
    double o1 = 0.0;
    EXPECT_EQ(t.to_matrix(nullptr, 1e-11, 1e-8, &o1, nullptr, nullptr), 2);
    EXPECT_EQ(o1, 1.0);
    t.set_scale_factor(2.0);
    double m[3][3];
    double f = 0.0;
    EXPECT_EQ(t.to_matrix(m, 1e-11, 1e-8, nullptr, nullptr, &f), 1 | 8);
    EXPECT_EQ(f, 2.0);
    EXPECT_EQ(m[2][2], 1.0);
}

// Composition against applying the two transforms one after the other, for
// rigid, uniformly and orthogonally scaled transforms (fixed seed).
TEST(Transform2d, ComposeMapsAsTheTwoInSequence) {
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<double> u(-3.0, 3.0);
    for (int trial = 0; trial < 60; ++trial) {
        KLN2_transform_2d a = rotation(u(rng), u(rng), u(rng));
        KLN2_transform_2d b = rotation(u(rng), u(rng), u(rng));
        const int kind_a = trial % 3;
        const int kind_b = (trial / 3) % 3;
        const QTW_vec2 axis_a = QTW_vec2(u(rng), u(rng)).normalised();
        const QTW_vec2 axis_b = QTW_vec2(u(rng), u(rng)).normalised();
        if (kind_a == 1)
            a.set_scale_factor(1.5);
        if (kind_a == 2)
            a.replace_scale(new KLN2_orth_scale_transform_2d(2.0, 0.5, axis_a));
        if (kind_b == 1)
            b.set_scale_factor(0.75);
        if (kind_b == 2)
            b.replace_scale(new KLN2_orth_scale_transform_2d(1.25, 3.0, axis_b));
        const QTW_vec2 p(u(rng), u(rng));
        const QTW_vec2 expected = mapped(a, mapped(b, p));
        const KLN2_transform_2d c = KLN2_transform_2d::composed(a, b, 1e-11, eps);
        // Two anisotropic scales on different axes do not combine into one.
        if (kind_a == 2 && kind_b == 2)
            continue;
        SCOPED_TRACE(trial);
        EXPECT_VEC_NEAR(mapped(c, p), expected, 1e-12);
    }
}

TEST(Transform2d, ComposeCombinesScalesAndOffsets) {
    // A with an orthogonal scale (2, 1) after B with a uniform factor 3.
    KLN2_transform_2d a;
    a.replace_scale(new KLN2_orth_scale_transform_2d(2.0, 1.0, QTW_vec2(1.0, 0.0)));
    KLN2_transform_2d b;
    b.set_scale_factor(3.0);
    a.compose(b, 1e-11, eps);
    ASSERT_EQ(b.scale->kind, 2u);
    EXPECT_EQ(b.scale->first_factor(), 6.0);
    EXPECT_EQ(b.scale->second_factor(), 3.0);
    // Offsets scale with a uniform factor and add up.
    KLN2_transform_2d c;
    c.set_scale_factor(2.0);
    c.offset_1 = 1.0;
    KLN2_transform_2d d;
    d.offset_1 = 0.5;
    c.compose(d, 1e-11, eps);
    EXPECT_EQ(d.offset_1, 2.0);
}

TEST(Transform2d, InverseUndoesEveryKindOfTransform) {
    KLN2_transform_2d rigid = rotation(0.7, 1.0, -2.0);
    rigid.offset_1 = 0.25;
    KLN2_transform_2d back = KLN2_transform_2d::composed(rigid.inverted(eps), rigid, 1e-11, eps);
    EXPECT_TRUE(back.is_identity(1e-14, 1e-14));
    EXPECT_NEAR(back.offset_1, 0.0, 1e-15);

    KLN2_transform_2d uniform = rotation(-0.3, 0.5, 0.5);
    uniform.set_scale_factor(2.0);
    KLN2_transform_2d orth = rotation(1.1, -1.0, 0.25);
    orth.replace_scale(new KLN2_orth_scale_transform_2d(2.0, 0.5, QTW_vec2(0.6, 0.8)));
    for (const KLN2_transform_2d* t : {&uniform, &orth}) {
        const KLN2_transform_2d inv = t->inverted(eps);
        KLN2_transform_2d set;
        EXPECT_TRUE(set.set_inverse_of(*t, eps));
        const QTW_vec2 p(0.3, -1.7);
        EXPECT_VEC_NEAR(mapped(inv, mapped(*t, p)), p, 1e-13);
        EXPECT_VEC_NEAR(mapped(set, mapped(*t, p)), p, 1e-13);
    }
    // A degenerate scale part has no inverse.
    KLN2_transform_2d flat;
    flat.set_scale_factor(0.0);
    KLN2_transform_2d r;
    EXPECT_FALSE(r.set_inverse_of(flat, eps));
    EXPECT_TRUE(flat.inverted(eps).is_identity(1e-15, 1e-15));
}

TEST(Transform2d, PowersAndMeans) {
    KLN2_transform_2d sized;
    sized.offset_1 = 0.5;
    const KLN2_transform_2d cube = sized.power(3, 1e-11, eps, 1e-8);
    EXPECT_EQ(cube.offset_1, 1.5);
    EXPECT_TRUE(rotation(0.4).power(3, 1e-11, eps, 1e-8).is_identity(1e-15, 1e-15));
    const KLN2_transform_2d t = rotation(0.4, 1.0, 2.0);
    const KLN2_transform_2d sq = t.power(2, 1e-11, eps, 1e-8);
    EXPECT_VEC_NEAR(mapped(sq, QTW_vec2(1.0, 1.0)), mapped(t, mapped(t, QTW_vec2(1.0, 1.0))), 1e-14);
    const KLN2_transform_2d inv = t.power(-1, 1e-11, eps, 1e-8);
    EXPECT_VEC_NEAR(mapped(inv, mapped(t, QTW_vec2(1.0, 1.0))), QTW_vec2(1.0, 1.0), 1e-14);

    // Rotations by theta and theta + pi have no mean rotation.
    const double theta = 0.3;
    KLN2_transform_2d m;
    m.set_mean_of(rotation(theta), rotation(theta + pi), 1e-12, 1e-11, 1e-8);
    EXPECT_NEAR(m.cosang, std::sin(theta), 1e-15);
    EXPECT_NEAR(m.sinang, -std::cos(theta), 1e-15);
}

TEST(Transform2d, OffsetsGrowThroughTheScaleFactor) {
    KLN2_transform_2d t;
    t.set_scale_factor(2.0);
    t.add_to_offset_1(1.0, eps);
    EXPECT_EQ(t.offset_1, 0.5);
    KLN2_transform_2d o;
    o.replace_scale(new KLN2_orth_scale_transform_2d(2.0, 1.0, QTW_vec2(1.0, 0.0)));
    o.add_to_offset_1(1.0, eps);
    EXPECT_EQ(o.offset_1, 0.0);
}

TEST(Transform2d, RotationAboutAPointKeepsThePoint) {
    KLN2_transform_2d t;
    const QTW_vec2 c(2.0, -1.0);
    t.rotate_about(c, 1.0, 1.0, 1e-8, 1e-11, eps);
    EXPECT_VEC_NEAR(mapped(t, c), c, 1e-15);
    EXPECT_NEAR(t.rotation_angle(eps), pi / 4, 1e-15);
    // A pair shorter than the length tolerance is no rotation.
    KLN2_transform_2d z;
    z.rotate_about(c, 1e-9, 0.0, 1e-8, 1e-11, eps);
    EXPECT_TRUE(z.is_identity(1e-15, 1e-15));
}

TEST(Transform2d, CopyingIntoAUniformScaleKeepsAnOrthogonalSourceExact) {
    KLN2_transform_2d source = rotation(0.2);
    source.replace_scale(new KLN2_orth_scale_transform_2d(2.0, 3.0, QTW_vec2(1.0, 0.0)));
    KLN2_transform_2d target;
    target.set_scale_factor(5.0);
    target = source;
    EXPECT_VEC_NEAR(mapped(target, QTW_vec2(1.0, 2.0)), mapped(source, QTW_vec2(1.0, 2.0)), 1e-15);
    EXPECT_NE(target.scale, source.scale);
}

TEST(ScaleParts, UniformAndOrthogonalOperations) {
    KLN2_iso_scale_transform_2d iso(1.0);
    KLN2_orth_scale_transform_2d aniso(2.0, 3.0, QTW_vec2(1.0, 0.0));
    iso.set_from(&aniso);
    EXPECT_EQ(iso.factor(), 1.0);
    KLN2_orth_scale_transform_2d even(2.0, 2.0, QTW_vec2(1.0, 0.0));
    iso.set_from(&even);
    EXPECT_EQ(iso.factor(), 2.0);

    KLN2_orth_scale_transform_2d o(3.0, 5.0, QTW_vec2(1.0, 0.0));
    o.multiply_factor(2.0);
    EXPECT_EQ(o.first_factor(), 6.0);
    EXPECT_EQ(o.second_factor(), 10.0);

    KLN2_orth_scale_transform_2d p(2.0, 1.0, QTW_vec2(0.6, 0.8));
    double x = 0.3;
    double y = -2.0;
    p.apply(x, y);
    p.apply_inverse(x, y);
    EXPECT_NEAR(x, 0.3, 1e-15);
    EXPECT_NEAR(y, -2.0, 1e-15);

    KLN2_iso_scale_transform_2d two(2.0);
    EXPECT_NEAR(two.scale_bound(1e-8, 1e-9), 2e-7, 1e-20);
    EXPECT_EQ(two.scale_bound(1e-8, 1.0), 1.0);

    KLN2_orth_scale_transform_2d small(1e-12, 1.0, QTW_vec2(1.0, 0.0));
    EXPECT_TRUE(small.keep_product_above(KLN2_identity_trf_instance(), 1e-10));
    EXPECT_EQ(small.first_factor(), 1e-10);

    KLN2_orth_scale_transform_2d q(1.0, 1.0, QTW_vec2(0.6, 0.8));
    EXPECT_FALSE(o.has_same_axis(&q));
    EXPECT_TRUE(q.has_same_axis(&q));
    KLN2_orth_scale_transform_2d r(1.0, 1.0, QTW_vec2(1.0, 0.0));
    r.rotate_axis(0.0, 1.0);
    EXPECT_EQ(r.first_axis().x, 0.0);
    EXPECT_EQ(r.first_axis().y, -1.0);
}

TEST(ScaleTransform, IdentityHasTheSameScaleOnlyAsIdentityLikeScales) {
    KLN2_scale_trf_base* id = KLN2_identity_trf_instance();
    KLN2_iso_scale_transform_2d one(1.0);
    KLN2_iso_scale_transform_2d near_one(1.0 + 1e-13);
    KLN2_iso_scale_transform_2d two(2.0);
    KLN2_orth_scale_transform_2d stretched(1.0, 3.0, QTW_vec2(1.0, 0.0));
    EXPECT_TRUE(id->same_scale_as(id, 1e-10));
    EXPECT_TRUE(id->same_scale_as(&one, 1e-10));
    EXPECT_TRUE(id->same_scale_as(&near_one, 1e-10));
    EXPECT_FALSE(id->same_scale_as(&two, 1e-10));
    EXPECT_FALSE(id->same_scale_as(&stretched, 1e-10));
    EXPECT_TRUE(two.same_scale_as(&two, 1e-10));
    EXPECT_FALSE(two.same_scale_as(&one, 1e-10));
    double m[4];
    two.scale_matrix(m);
    EXPECT_EQ(m[0], 2.0);
    EXPECT_EQ(m[1], 0.0);
    EXPECT_EQ(m[2], 0.0);
    EXPECT_EQ(m[3], 2.0);
}

TEST(ScaleRemoval, KeepsTheImagesOfTheDefiningElements) {
    // A uniform scale 2 about a point: the point's image stays, distances
    // from it are no longer scaled.
    KLN2_transform_2d t = rotation(0.5, 1.0, 1.0);
    t.set_scale_factor(2.0);
    const QTW_vec2 p(1.0, 2.0);
    const QTW_vec2 image = mapped(t, p);
    KLN2_transform_2d r(t);
    r.remove_scale_about(p, true, eps);
    EXPECT_EQ(r.scale->kind, 1u);
    EXPECT_TRUE(r.scale->is_exact_identity());
    EXPECT_VEC_NEAR(mapped(r, p), image, 1e-14);
    EXPECT_NEAR((mapped(r, QTW_vec2(2.0, 2.0)) - image).length(), 1.0, 1e-14);

    KLN2_transform_2d c;
    c.set_scale_factor(2.0);
    c.absorb_scale_into_radius(QTW_vec2(0.0, 0.0), 3.0, 1e-10);
    EXPECT_EQ(c.offset_1, 3.0);
    KLN2_transform_2d d;
    d.set_scale_factor(2.0);
    d.offset_1 = 1.0;
    d.absorb_scale_into_radius(QTW_vec2(0.0, 0.0), 3.0, 1e-10);
    EXPECT_EQ(d.offset_1, 5.0);

    // A line along (1, 1) under the scale (2, 1) on the x axis turns onto (2, 1).
    KLN2_transform_2d l;
    l.replace_scale(new KLN2_orth_scale_transform_2d(2.0, 1.0, QTW_vec2(1.0, 0.0)));
    const QTW_vec2 dir = QTW_vec2(1.0, 1.0).normalised();
    l.make_rigid_for_line(QTW_vec2(0.0, 0.0), dir, true, 1e-8, 1e-11, eps);
    QTW_vec2 turned = dir;
    l.rotate_vector(turned);
    EXPECT_VEC_NEAR(turned, QTW_vec2(2.0, 1.0).normalised(), 1e-15);
}

} // namespace
