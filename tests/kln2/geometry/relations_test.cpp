#include "kln2/geometry/relations.h"

#include "geometry_fixture.h"
#include "kln2/geometry/circle.h"
#include "kln2/geometry/line.h"
#include "kln2/geometry/point.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace kln2_geometry_test;

class Relations : public GeometryTest {
protected:
    Relations() { set_status(1); }
    double lin() const { return mg.res_linear; }
    double ang() const { return mg.res_angular; }
};

// Parallel and perpendicular compare |cross| and |dot| strictly with the
// angular tolerance: at the tolerance they fail, just below they hold.
TEST_F(Relations, DirectionTestsAtTheTolerance) {
    KLN2_line x(QTW_vec2(0.0, 0.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    const double tol = 1e-6;
    for (const double s : {0.5 * tol, 0.999 * tol, 1.001 * tol, 2.0 * tol}) {
        SCOPED_TRACE(s);
        const QTW_vec2 d(std::sqrt(1.0 - s * s), s);
        KLN2_line y(QTW_vec2(0.0, 5.0), d, &g2, &mg);
        KLN2_line z(QTW_vec2(0.0, 5.0), QTW_vec2(-s, std::sqrt(1.0 - s * s)), &g2, &mg);
        const bool inside = std::fabs(d.y) < tol;
        EXPECT_EQ(x.is_parallel_to(&y, 0.0, tol), inside);
        EXPECT_EQ(x.is_perpendicular_to(&z, 0.0, tol), inside);
    }
    // Anti-parallel counts as parallel.
    KLN2_line back(QTW_vec2(0.0, 2.0), QTW_vec2(-1.0, 0.0), &g2, &mg);
    EXPECT_TRUE(x.is_parallel_to(&back, lin(), ang()));
}

TEST_F(Relations, PositionsWithinIsStrict) {
    KLN2_point a(QTW_vec2(0.0, 0.0), &g2, &mg);
    KLN2_point at(QTW_vec2(0.5, 0.0), &g2, &mg);
    KLN2_point inside(QTW_vec2(0.4999, 0.0), &g2, &mg);
    EXPECT_FALSE(a.positions_within(&at, 0.5, 0.0));
    EXPECT_TRUE(a.positions_within(&inside, 0.5, 0.0));
}

TEST_F(Relations, ParallelLineDistanceOfOppositeLines) {
    KLN2_line a(QTW_vec2(0.0, 0.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    KLN2_line b(QTW_vec2(7.0, 3.0), QTW_vec2(-1.0, 0.0), &g2, &mg);
    double d = -1.0;
    EXPECT_TRUE(a.parallel_line_distance(&b, &d));
    EXPECT_DOUBLE_EQ(d, 3.0);
    KLN2_line c(QTW_vec2(0.0, 0.0), QTW_vec2(0.0, 1.0), &g2, &mg);
    EXPECT_FALSE(a.parallel_line_distance(&c, &d));
    EXPECT_EQ(d, 0.0);
}

TEST_F(Relations, IdentityByKind) {
    // Lines: only the perpendicular distance counts.
    KLN2_line a(QTW_vec2(0.0, 0.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    KLN2_line far(QTW_vec2(1000.0, 0.5e-8), QTW_vec2(-1.0, 0.0), &g2, &mg);
    EXPECT_TRUE(a.is_identical_to(&far, lin(), ang(), false));
    KLN2_line off(QTW_vec2(1000.0, 2e-8), QTW_vec2(1.0, 0.0), &g2, &mg);
    EXPECT_FALSE(a.is_identical_to(&off, lin(), ang(), false));
    // A circle and a split circle of equal centre and radius.
    KLN2_circle c(QTW_vec2(1.0, 1.0), 2.0, &g2, &mg);
    KLN2_circle split(QTW_vec2(1.0, 1.0), 2.0, &g2, &mg);
    split.type = 10;
    EXPECT_TRUE(c.is_identical_to(&split, lin(), ang(), false));
    EXPECT_TRUE(split.is_identical_to(&c, lin(), ang(), false));
    KLN2_point p(QTW_vec2(1.0, 1.0), &g2, &mg);
    EXPECT_FALSE(c.is_identical_to(&p, lin(), ang(), false));
    EXPECT_FALSE(p.is_identical_to(&c, lin(), ang(), false));
    // Two curves that trace the same path in opposite senses are not
    // identical; the same curve is.
    test_curve k1(&g2, &mg, false);
    test_curve k2(&g2, &mg, false);
    EXPECT_TRUE(k1.is_identical_to(&k2, lin(), ang(), false));
    k2.transforms[0] = rotation(pi);
    EXPECT_FALSE(k1.is_identical_to(&k2, lin(), ang(), false));
    // Sets are never identical.
    KLN2_geometry s1(9, &g2, &mg);
    KLN2_geometry s2(9, &g2, &mg);
    EXPECT_FALSE(s1.is_identical_to(&s2, lin(), ang(), false));
}

TEST_F(Relations, CoincidenceOfAPointWithACircleMeasuresToTheCircle) {
    KLN2_point p(QTW_vec2(3.0, 0.0), &g2, &mg);
    KLN2_circle c(QTW_vec2(0.0, 0.0), 2.0, &g2, &mg);
    double d = -1.0;
    EXPECT_FALSE(c.coincides_with(&p, &d, lin(), ang()));
    EXPECT_DOUBLE_EQ(d, 1.0);
    KLN2_point on(QTW_vec2(0.0, 2.0), &g2, &mg);
    EXPECT_TRUE(on.coincides_with(&c, &d, lin(), ang()));
    EXPECT_NEAR(d, 0.0, 1e-15);
    // Lines of class 1 are coincident with tolerances when merely parallel.
    KLN2_line a(QTW_vec2(0.0, 0.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    KLN2_line b(QTW_vec2(0.0, 9.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    EXPECT_TRUE(a.coincident_with_tolerances(&b));
    EXPECT_FALSE(a.coincident_with_tolerances(&c));
}

TEST_F(Relations, SymmetryAboutAnAxis) {
    KLN2_line axis(QTW_vec2(0.0, 1.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    KLN2_point a(QTW_vec2(2.0, 3.0), &g2, &mg);
    KLN2_point b(QTW_vec2(2.0, -1.0 + 1.9e-8), &g2, &mg);
    KLN2_point c(QTW_vec2(2.0, -1.0 + 2.1e-8), &g2, &mg);
    EXPECT_TRUE(a.is_symmetric_with(&b, &axis, lin(), ang()));
    EXPECT_FALSE(a.is_symmetric_with(&c, &axis, lin(), ang()));
    KLN2_line l1(QTW_vec2(0.0, 3.0), QTW_vec2(1.0, 1.0).normalised(), &g2, &mg);
    KLN2_line l2(QTW_vec2(4.0, -5.0), QTW_vec2(1.0, -1.0).normalised(), &g2, &mg);
    EXPECT_TRUE(l1.is_symmetric_with(&l2, &axis, lin(), ang()));
    KLN2_circle c1(QTW_vec2(0.0, 4.0), 1.0, &g2, &mg);
    KLN2_circle c2(QTW_vec2(0.0, -2.0), 1.0, &g2, &mg);
    c2.type = 10;
    EXPECT_TRUE(c1.is_symmetric_with(&c2, &axis, lin(), ang()));
    c2.held_radius = 1.5;
    EXPECT_FALSE(c1.is_symmetric_with(&c2, &axis, lin(), ang()));
    // The halves: the positions cancel across the axis, the segment is
    // perpendicular to it.
    EXPECT_TRUE(KLN2_test_symmetry_position(&a, &b, &axis, lin()));
    EXPECT_TRUE(KLN2_test_symmetry_direction(&a, &b, &axis, ang()));
    KLN2_point skew(QTW_vec2(3.0, -1.0), &g2, &mg);
    EXPECT_TRUE(KLN2_test_symmetry_position(&a, &skew, &axis, lin()));
    EXPECT_FALSE(KLN2_test_symmetry_direction(&a, &skew, &axis, ang()));
    // The position half always fails for parametric curves and sets.
    test_curve k(&g2, &mg, true);
    EXPECT_FALSE(KLN2_test_symmetry_position(&k, &k, &axis, 1.0));
    KLN2_geometry set(9, &g2, &mg);
    EXPECT_FALSE(KLN2_test_symmetry_position(&set, &set, &axis, 1.0));
}

TEST_F(Relations, EquidistanceDoublesTheToleranceForPointsOnly) {
    KLN2_point centre(QTW_vec2(0.0, 0.0), &g2, &mg);
    KLN2_point a(QTW_vec2(1.0, 0.0), &g2, &mg);
    KLN2_point b(QTW_vec2(0.0, 1.0 + 1.5e-8), &g2, &mg);
    EXPECT_TRUE(KLN2_test_equidistant_from_point(&a, &b, &centre, lin()));
    KLN2_line la(QTW_vec2(1.0, 0.0), QTW_vec2(0.0, 1.0), &g2, &mg);
    KLN2_line lb(QTW_vec2(0.0, 1.0 + 1.5e-8), QTW_vec2(1.0, 0.0), &g2, &mg);
    EXPECT_FALSE(KLN2_test_equidistant_from_point(&la, &lb, &centre, lin()));
    KLN2_line lc(QTW_vec2(0.0, 1.0 + 0.5e-8), QTW_vec2(1.0, 0.0), &g2, &mg);
    EXPECT_TRUE(KLN2_test_equidistant_from_point(&la, &lc, &centre, lin()));
    EXPECT_FALSE(KLN2_test_equidistant_from_point(&a, &la, &centre, lin()));
}

TEST_F(Relations, OrderIsNeverEqual) {
    KLN2_point a(QTW_vec2(0.0, 0.0), &g2, &mg);
    KLN2_point b(QTW_vec2(0.0, 0.0), &g2, &mg);
    a.serial_number = 1;
    b.serial_number = 2;
    EXPECT_EQ(a.compare_for_order(&b), 1);
    EXPECT_EQ(b.compare_for_order(&a), -1);
    KLN2_point right(QTW_vec2(1.0, 0.0), &g2, &mg);
    EXPECT_EQ(right.compare_for_order(&a), 1);
    EXPECT_EQ(a.compare_for_order(&right), -1);
    // By rank: a point before a circle before a line.
    KLN2_circle c(QTW_vec2(0.0, 0.0), 1.0, &g2, &mg);
    KLN2_line l(QTW_vec2(0.0, 0.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    EXPECT_EQ(a.compare_for_order(&c), 1);
    EXPECT_EQ(c.compare_for_order(&l), 1);
    EXPECT_EQ(l.compare_for_order(&a), -1);
    // Circles at one centre by radius; lines at one point by |x| of the
    // direction.
    KLN2_circle big(QTW_vec2(0.0, 0.0), 2.0, &g2, &mg);
    EXPECT_EQ(big.compare_for_order(&c), 1);
    KLN2_line steep(QTW_vec2(0.0, 0.0), QTW_vec2(0.0, 1.0), &g2, &mg);
    EXPECT_EQ(steep.compare_for_order(&l), -1);
}

TEST_F(Relations, EqualDistances) {
    KLN2_line a(QTW_vec2(0.0, 0.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    KLN2_line b(QTW_vec2(0.0, 2.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    KLN2_line c(QTW_vec2(0.0, 0.0), QTW_vec2(0.0, 1.0), &g2, &mg);
    KLN2_line d(QTW_vec2(-2.0, 0.0), QTW_vec2(0.0, -1.0), &g2, &mg);
    EXPECT_TRUE(a.has_equal_distance(&b, &c, &d, lin(), ang()));
    KLN2_line tilted(QTW_vec2(-2.0, 0.0), QTW_vec2(0.1, 1.0).normalised(), &g2, &mg);
    EXPECT_FALSE(a.has_equal_distance(&b, &c, &tilted, lin(), ang()));
    // A point and a circle: their closest points.
    KLN2_point p(QTW_vec2(5.0, 0.0), &g2, &mg);
    KLN2_circle circle(QTW_vec2(0.0, 0.0), 3.0, &g2, &mg);
    EXPECT_TRUE(p.has_equal_distance(&circle, &a, &b, lin(), ang()));
}

TEST_F(Relations, SmallPredicates) {
    KLN2_point a(QTW_vec2(0.0, 0.0), &g2, &mg);
    KLN2_point b(QTW_vec2(1.0, 1.0), &g2, &mg);
    KLN2_point c(QTW_vec2(3.0, 3.0), &g2, &mg);
    KLN2_point d(QTW_vec2(-2.0, -2.0), &g2, &mg);
    EXPECT_TRUE(KLN2_positions_aligned_from(&a, &b, &c));
    EXPECT_FALSE(KLN2_positions_aligned_from(&a, &b, &d));
    KLN2_point near(QTW_vec2(1e-8, 0.0), &g2, &mg);
    EXPECT_FALSE(KLN2_positions_aligned_from(&a, &near, &c));

    QTW_vec2 u(2.0, 0.0);
    QTW_vec2 v(-3.0, 0.0);
    EXPECT_EQ(KLN2_vectors_parallel_sense(u, v, 1e-8, 1e-11), 2);
    EXPECT_EQ(u.x, 1.0);
    QTW_vec2 w(1.0, 1e-3);
    QTW_vec2 x(1.0, 0.0);
    EXPECT_EQ(KLN2_vectors_parallel_sense(w, x, 1e-8, 1e-11), 0);
    QTW_vec2 tiny(1e-9, 0.0);
    EXPECT_EQ(KLN2_vectors_parallel_sense(tiny, x, 1e-8, 1e-11), 0);

    KLN2_line l(QTW_vec2(0.0, 1.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    EXPECT_TRUE(l.line_contains_point(QTW_vec2(5.0, 1.0 + 0.5e-8)));
    EXPECT_FALSE(l.line_contains_point(QTW_vec2(5.0, 1.0 + 2e-8)));
    EXPECT_TRUE(KLN2_geometry_is_parallel_to_vector(QTW_vec2(3.0, 0.0), &l));
    EXPECT_TRUE(KLN2_geometry_is_perpendicular_to_vector(QTW_vec2(0.0, 3.0), &l));

    KLN2_circle circle(QTW_vec2(0.0, 0.0), 1.0, &g2, &mg);
    KLN2_point on(QTW_vec2(0.0, 1.0 + 0.5e-8), &g2, &mg);
    EXPECT_TRUE(KLN2_geometries_within_distance(&on, &circle, lin()));
    EXPECT_FALSE(KLN2_geometries_within_distance(&c, &circle, lin()));

    EXPECT_TRUE(l.is_directed_type());
    EXPECT_FALSE(circle.is_directed_type());
    KLN2_geometry pattern(14, &g2, &mg);
    EXPECT_TRUE(pattern.is_directed_type());
    EXPECT_FALSE(KLN2_geometry_is_oriented_type(&pattern));
    EXPECT_TRUE(KLN2_geometry_is_circular(&circle));
}

} // namespace
