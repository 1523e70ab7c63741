// Values, measures and satisfaction of dimension nodes between geometry
// nodes, and the accuracy of the computation checks.

#include "d_node_fixture.h"

#include "kln3/base/transform_3d.h"

#include <gtest/gtest.h>

namespace {

using dnt::pi;

// The value each type reports: its data's for distances and angles, fixed
// ones for the relations, none for a radius.
TEST(DimensionValues, ByType)
{
    struct row {
        int type;
        double data_value;
        bool ok;
        double expected;
    };
    const row rows[] = {
        {0, 5.0, true, 5.0},          // distance
        {1, 0.75, true, 0.75},        // angle
        {4, 3.0, true, 0.0},          // parallel
        {5, 3.0, true, pi / 2.0},     // perpendicular
        {6, 3.0, true, 0.0},          // coincident
        {7, 3.0, true, 0.0},          // tangent
        {25, 2.5, true, 2.5},         // curve length
        {19, 3.0, false, 0.0},        // equal direction: no value
    };
    for (const row& r : rows) {
        dnt::graph g;
        KLN3_d_node* d = g.dimension(r.type, g.line(), g.line(KLN3_vec_3d(0, 2, 0), KLN3_vec_3d(1, 0, 0)),
                                     r.data_value);
        double v = -1.0;
        EXPECT_EQ(d->value(&v), r.ok) << r.type;
        EXPECT_DOUBLE_EQ(v, r.expected) << r.type;
    }
    // A radius leaves the output as it was.
    dnt::graph g;
    KLN3_d_node* radius = g.dimension(3, g.circle(), g.point(), 2.0);
    double v = -7.0;
    EXPECT_FALSE(radius->value(&v));
    EXPECT_EQ(v, -7.0);
}

// A distance between two points measures their separation; it is satisfied
// within the linear resolution and the check grades the error against it.
TEST(DimensionValues, PointDistanceMeasuredSatisfiedAndChecked)
{
    dnt::graph g;
    const double L = g.sys.L();
    struct row {
        double value;
        bool satisfied;
        int accuracy;
    };
    // |(3, 4, 0)| = 5. An error of half the resolution is met, but above
    // 1 % of it; the exact value is accurate; twice the resolution fails.
    const row rows[] = {{5.0, true, 0}, {5.0 + 0.5 * L, true, 1}, {5.0 + 2.0 * L, false, 2}, {6.0, false, 2}};
    for (const row& r : rows) {
        KLN3_d_node* d = g.dimension(0, g.point(), g.point(KLN3_vec_3d(3, 4, 0)), r.value);
        double m = 0.0;
        ASSERT_TRUE(d->measured_value(&m, nullptr, nullptr, false, 0.0, nullptr, nullptr, false, false));
        EXPECT_NEAR(m, 5.0, 1e-12);
        EXPECT_EQ(d->satisfied(false), r.satisfied) << r.value;
        EXPECT_EQ(d->check_computation(nullptr, nullptr, 1, 0), r.accuracy) << r.value;
        EXPECT_EQ(d->check_satisfied(1), r.accuracy != 2) << r.value;
    }
}

// An angle between two lines is satisfied when the measured angle equals
// the value within the angular resolution; a perpendicular and a parallel
// test their directions alone.
TEST(DimensionValues, AnglesParallelsAndPerpendiculars)
{
    dnt::graph g;
    rel::node* x = g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0));
    rel::node* sixty = g.line(KLN3_vec_3d(0, 0, 1), KLN3_vec_3d(0.5, std::sqrt(3.0) / 2.0, 0));
    rel::node* y = g.line(KLN3_vec_3d(0, 0, 2), KLN3_vec_3d(0, 1, 0));
    rel::node* x2 = g.line(KLN3_vec_3d(0, 5, 0), KLN3_vec_3d(-1, 0, 0));
    struct row {
        int type;
        rel::node* b;
        double value;
        bool satisfied;
    };
    const row rows[] = {
        {1, sixty, pi / 3.0, true}, {1, sixty, pi / 4.0, false}, {5, y, 0.0, true},
        {5, sixty, 0.0, false},     {4, x2, 0.0, true},          {4, y, 0.0, false},
    };
    for (const row& r : rows) {
        KLN3_d_node* d = g.dimension(r.type, x, r.b, r.value);
        EXPECT_EQ(d->satisfied(false), r.satisfied) << r.type << " " << r.value;
        EXPECT_EQ(d->check_computation(nullptr, nullptr, 1, 0) != 2, r.satisfied) << r.type << " " << r.value;
    }
}

// The sign a distance can carry follows the kinds it is dimensioned to.
TEST(DimensionValues, SignType)
{
    dnt::graph g;
    EXPECT_EQ(g.dimension(0, g.plane(), g.point())->sign_type(), KLN3_DIMENSION_SIGN_HALF_SPACE);
    EXPECT_EQ(g.dimension(0, g.point(), g.point(KLN3_vec_3d(1, 0, 0)))->sign_type(), KLN3_DIMENSION_SIGN_NONE);
    EXPECT_EQ(g.dimension(1, g.line(), g.line())->sign_type(), KLN3_DIMENSION_SIGN_NONE);  // not a distance
}

// Tangent alignments by the kinds of the two ends, with hand-made
// configurations: sigma +1 asks EQUAL, -1 OPPOSITE.
TEST(DimensionValues, TangentAlignments)
{
    dnt::graph g;
    KLN3_g3_globals& G = g.sys.globals;
    const KLN3_vec_3d o(0, 0, 0), z(0, 0, 1), x(1, 0, 0);
    // The unit circle about z and the line y = 1 along +x: the circle's
    // tangent at (0, 1, 0), taken positively about z, runs along -x.
    EXPECT_FALSE(KLN3_tan_alignment_circle_line(G, o, z, 1.0, KLN3_vec_3d(0, 1, 0), x, 1.0));
    EXPECT_TRUE(KLN3_tan_alignment_circle_line(G, o, z, 1.0, KLN3_vec_3d(0, 1, 0), x, -1.0));
    EXPECT_TRUE(KLN3_tan_alignment_circle_line(G, o, z, 1.0, KLN3_vec_3d(0, 1, 0), -1.0 * x, 1.0));
    // A line that does not touch the circle fails either way.
    EXPECT_FALSE(KLN3_tan_alignment_circle_line(G, o, z, 1.0, KLN3_vec_3d(0, 2, 0), x, 1.0));
    EXPECT_FALSE(KLN3_tan_alignment_circle_line(G, o, z, 1.0, KLN3_vec_3d(0, 2, 0), x, -1.0));

    // Parallel axes: an external touch satisfies EQUAL only with opposed
    // axes, an internal touch only with aligned ones.
    struct row {
        KLN3_vec_3d c2;
        KLN3_vec_3d n2;
        double r2;
        double sigma;
        bool ok;
    };
    const row rows[] = {
        {KLN3_vec_3d(3, 0, 0), z, 2.0, 1.0, false},         {KLN3_vec_3d(3, 0, 0), -1.0 * z, 2.0, 1.0, true},
        {KLN3_vec_3d(3, 0, 0), z, 2.0, -1.0, true},          {KLN3_vec_3d(1, 0, 0), z, 2.0, 1.0, true},
        {KLN3_vec_3d(1, 0, 0), -1.0 * z, 2.0, 1.0, false},   {KLN3_vec_3d(5, 0, 0), z, 2.0, 1.0, false},
    };
    for (const row& r : rows)
        EXPECT_EQ(KLN3_tan_alignment_circle_circle(G, o, z, 1.0, r.c2, r.n2, r.r2, r.sigma), r.ok)
            << r.c2.x() << " " << r.n2.z() << " " << r.sigma;

    // Curves by their point and unit tangent.
    EXPECT_TRUE(KLN3_tan_alignment_curve_line(G, KLN3_vec_3d(2, 0, 0), x, o, x, 1.0));
    EXPECT_FALSE(KLN3_tan_alignment_curve_line(G, KLN3_vec_3d(2, 0, 0), x, o, x, -1.0));
    EXPECT_FALSE(KLN3_tan_alignment_curve_line(G, KLN3_vec_3d(2, 1, 0), x, o, x, 1.0));  // off the line
    // On the unit circle at (1, 0, 0) the positive tangent about z is +y.
    EXPECT_TRUE(KLN3_tan_alignment_curve_circle(G, x, KLN3_vec_3d(0, 1, 0), o, z, 1.0, 1.0));
    EXPECT_FALSE(KLN3_tan_alignment_curve_circle(G, x, KLN3_vec_3d(0, 1, 0), o, z, 1.0, -1.0));
    EXPECT_TRUE(KLN3_tan_alignment_curve_curve(G, o, x, o, -1.0 * x, -1.0));
    EXPECT_FALSE(KLN3_tan_alignment_curve_curve(G, o, x, KLN3_vec_3d(0, 1, 0), x, 1.0));  // apart
}

// A node without data answers as the kinds that keep their value on the
// node; satisfied holds by the shortcut.
TEST(DimensionValues, WithoutDataTheShortcutsHold)
{
    rel::graph g;
    rel::dimension* d = g.dim(0, g.point(), g.point(KLN3_vec_3d(1, 0, 0)));
    EXPECT_TRUE(d->satisfied(false));
    double v = 3.0;
    EXPECT_FALSE(d->value(&v));
    EXPECT_EQ(v, 0.0);
    EXPECT_EQ(d->half_space(), 0);
    EXPECT_EQ(d->check_computation(nullptr, nullptr, 1, 0), 3);
}

// The weight of a parallel in a distance loop.
TEST(DimensionValues, ParallelWeightAndAddPi)
{
    dnt::graph g;
    rel::node* a = g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0));
    rel::node* b = g.line(KLN3_vec_3d(0, 1, 0), KLN3_vec_3d(-0.5, std::sqrt(3.0) / 2.0, 0));
    KLN3_d_node* d = g.dimension(4, a, b);
    EXPECT_NEAR(d->measured_alignment(), -0.5, 1e-15);
    // The internal dimension specifies no alignment: |m|.
    EXPECT_NEAR(d->parallel_weight(), 0.5, 1e-15);
    EXPECT_TRUE(d->alignable());
    // No end moved: no pi to add.
    EXPECT_FALSE(d->add_pi());
}

} // namespace

namespace {

// A parallel made with an alignment: satisfied only by directions in that
// sense, and weighted -10 - m (aligned) or m - 10 (anti-aligned).
TEST(DimensionValues, AlignedParallels)
{
    struct row {
        KLN3_alignment alignment;
        double dx;
        bool satisfied;
        double weight;
    };
    const row rows[] = {
        {KLN3_ALIGNMENT_ALIGN, 1.0, true, -11.0},
        {KLN3_ALIGNMENT_ALIGN, -1.0, false, -9.0},
        {KLN3_ALIGNMENT_ANTI_ALIGN, -1.0, true, -11.0},
        {KLN3_ALIGNMENT_ANTI_ALIGN, 1.0, false, -9.0},
    };
    for (const row& r : rows) {
        dnt::graph g;
        rel::node* a = g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0));
        rel::node* b = g.line(KLN3_vec_3d(0, 2, 0), KLN3_vec_3d(r.dx, 0, 0));
        KLN3_d_node* d =
            g.dimension(4, a, b, new KLN3_int_dim_tva(g.sys.globals, static_cast<dimension_type>(4), 0.0,
                                                      r.alignment, true));
        EXPECT_EQ(d->alignment(), r.alignment);
        EXPECT_EQ(d->wanted_direction_alignment(), r.alignment == KLN3_ALIGNMENT_ALIGN ? 1 : -1);
        EXPECT_EQ(d->satisfied(false), r.satisfied) << r.alignment << " " << r.dx;
        EXPECT_NEAR(d->parallel_weight(), r.weight, 1e-15) << r.alignment << " " << r.dx;
    }
}

// Zeroing clears the int values of the node and of its half-bonds.
TEST(DimensionValues, ZeroClearsTheHalfBondsToo)
{
    dnt::graph g;
    KLN3_d_node* d = g.dimension(0, g.point(), g.point(KLN3_vec_3d(1, 0, 0)), 1.0);
    d->set_int(4);
    d->active()->set_int(5);
    d->active()->other()->set_int(6);
    d->zero();
    EXPECT_EQ(d->int_value(), 0);
    EXPECT_EQ(d->active()->int_value(), 0);
    EXPECT_EQ(d->active()->other()->int_value(), 0);
}

} // namespace

namespace {

// Ladder images of patterns compare their directions only: the image's
// direction must run as b's.
TEST(DimensionValues, LadderImagesOfPatterns)
{
    dnt::graph g;
    rel::node* a = g.add(KLN3_GT_CIRCULAR_PATTERN, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 0, 1));
    rel::node* same = g.add(KLN3_GT_CIRCULAR_PATTERN, KLN3_vec_3d(3, 0, 0), KLN3_vec_3d(0, 0, 1));
    rel::node* turned = g.add(KLN3_GT_CIRCULAR_PATTERN, KLN3_vec_3d(3, 0, 0), KLN3_vec_3d(0, 0, -1));
    KLN3_d_node* d = g.dimension(6, a, same);
    const KLN3_transform_3d identity;
    EXPECT_TRUE(d->ladder_constraint_satisfied(a, same, nullptr, nullptr, KLN3_ALIAS_NONE, identity, false));
    EXPECT_FALSE(d->ladder_constraint_satisfied(a, turned, nullptr, nullptr, KLN3_ALIAS_NONE, identity, false));
}

} // namespace

namespace {

// A distance from a plane with the positive side asked: a point below the
// plane fails the half-space test, one above passes; a zero distance is
// not tested for its side.
TEST(DimensionValues, HalfSpaceOfAPlaneEnd)
{
    struct row {
        double z;
        double value;
        bool satisfied;
    };
    for (const row r : {row{3.0, 3.0, true}, row{-3.0, 3.0, false}, row{0.0, 0.0, true}}) {
        dnt::graph g;
        rel::node* floor = g.plane();
        rel::node* p = g.point(KLN3_vec_3d(1, 1, r.z));
        KLN3_d_node* d = g.dimension(0, floor, p,
                                     new KLN3_int_dim_tvah(g.sys.globals, static_cast<dimension_type>(0), r.value,
                                                           KLN3_ALIGNMENT_NOT_SPECIFIED, KLN3_IHS_FIRST_POSITIVE));
        d->set_roots();
        EXPECT_EQ(d->raw_half_space(floor), KLN3_HALF_SPACE_POSITIVE);
        EXPECT_EQ(d->raw_half_space(p), KLN3_HALF_SPACE_NOT_SPECIFIED);
        EXPECT_EQ(d->half_space(), 1);
        EXPECT_EQ(d->satisfied(false), r.satisfied) << r.z;
        EXPECT_EQ(d->check_half_space(r.value < g.sys.L(), false, r.value), r.satisfied) << r.z;
    }
}

} // namespace
