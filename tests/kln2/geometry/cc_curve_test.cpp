#include "kln2/geometry/cc_curve.h"
#include "kln2/geometry/qc_bezier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

const double pi = 3.14159265358979323846;

// A conic given by a frame (centre z, unit axes u and v), a point map of
// its parameter and its implicit function in local coordinates.
struct Conic {
    QTW_vec2 z, u, v;
    std::function<QTW_vec2(double)> local_point;    // point in local coordinates
    std::function<QTW_vec2(double)> local_tangent;  // derivative in local coordinates
    std::function<double(double, double)> implicit;

    QTW_vec2 world(const QTW_vec2& l) const { return z + l.x * u + l.y * v; }
    double value(const QTW_vec2& p) const { return implicit((p - z) % u, (p - z) % v); }
};

QTW_vec2 line_meet(const QTW_vec2& a, const QTW_vec2& da, const QTW_vec2& b, const QTW_vec2& db)
{
    const double s = ((b - a) * db) / (da * db);
    return a + s * da;
}

// The Bezier form of the arc between parameters s0 and s2: P1 where the end
// tangents meet, rho where the median meets the conic.
KLN2_cc_curve arc(const Conic& c, double s0, double s2)
{
    QTW_vec2 pts[3];
    pts[0] = c.world(c.local_point(s0));
    pts[2] = c.world(c.local_point(s2));
    const QTW_vec2 t0 = c.local_tangent(s0).x * c.u + c.local_tangent(s0).y * c.v;
    const QTW_vec2 t2 = c.local_tangent(s2).x * c.u + c.local_tangent(s2).y * c.v;
    pts[1] = line_meet(pts[0], t0, pts[2], t2);
    const QTW_vec2 m = (pts[0] + pts[2]) / 2.0;
    const QTW_vec2 w = pts[1] - m;
    const double g0 = c.value(m), g1 = c.value(m + w), gm = c.value(m - w);
    const double qa = (g1 + gm) / 2.0 - g0, qb = (g1 - gm) / 2.0;
    double rho;
    if (std::fabs(qa) < 1e-14) {
        rho = -g0 / qb;
    } else {
        const double root = std::sqrt(qb * qb - 4.0 * qa * g0);
        const double r1 = (-qb + root) / (2.0 * qa), r2 = (-qb - root) / (2.0 * qa);
        rho = (r1 > 0.0 && r1 < 1.0) ? r1 : r2;
    }
    KLN2_cc_curve cc;
    cc.set_accuracies(1e-15, 1e-8, 1e-11);
    EXPECT_TRUE(cc.create_bezier(rho, 3, pts));
    return cc;
}

Conic frame(const QTW_vec2& z, double angle)
{
    Conic c;
    c.z = z;
    c.u = QTW_vec2(std::cos(angle), std::sin(angle));
    c.v = c.u.rotated_plus_pi_by_2();
    return c;
}

Conic ellipse(double a, double b, const QTW_vec2& z, double angle)
{
    Conic c = frame(z, angle);
    c.local_point = [a, b](double t) { return QTW_vec2(a * std::cos(t), b * std::sin(t)); };
    c.local_tangent = [a, b](double t) { return QTW_vec2(-a * std::sin(t), b * std::cos(t)); };
    c.implicit = [a, b](double x, double y) { return x * x / (a * a) + y * y / (b * b) - 1.0; };
    return c;
}

Conic hyperbola(double a, double b, const QTW_vec2& z, double angle)
{
    Conic c = frame(z, angle);
    c.local_point = [a, b](double s) { return QTW_vec2(a * std::cosh(s), b * std::sinh(s)); };
    c.local_tangent = [a, b](double s) { return QTW_vec2(a * std::sinh(s), b * std::cosh(s)); };
    c.implicit = [a, b](double x, double y) { return x * x / (a * a) - y * y / (b * b) - 1.0; };
    return c;
}

// y = x^2 / (4 f) in the frame: focus at (0, f), axis +v.
Conic parabola(double f, const QTW_vec2& z, double angle)
{
    Conic c = frame(z, angle);
    c.local_point = [f](double x) { return QTW_vec2(x, x * x / (4.0 * f)); };
    c.local_tangent = [f](double x) { return QTW_vec2(1.0, x / (2.0 * f)); };
    c.implicit = [f](double x, double y) { return x * x / (4.0 * f) - y; };
    return c;
}

void expect_vec(const QTW_vec2& p, const QTW_vec2& q, double tol, const char* what)
{
    EXPECT_NEAR(p.x, q.x, tol) << what;
    EXPECT_NEAR(p.y, q.y, tol) << what;
}

KLN2_qc_bezier bezier_of(const KLN2_cc_curve& cc) { return KLN2_qc_bezier(cc.cp_array(), cc.bezier_rho(), &cc); }

TEST(CcCurve, PointsLieOnTheConicAndTheShoulderIsAtOneHalf)
{
    const Conic conics[] = {ellipse(3, 2, QTW_vec2(1, -2), 0.4), hyperbola(2, 1, QTW_vec2(-1, 3), -0.7),
                            parabola(0.25, QTW_vec2(2, 2), 1.1)};
    const double ranges[][2] = {{0.3, 1.9}, {-0.4, 1.1}, {-0.5, 2.0}};
    for (int k = 0; k < 3; ++k) {
        const KLN2_cc_curve cc = arc(conics[k], ranges[k][0], ranges[k][1]);
        const KLN2_qc_bezier bez = bezier_of(cc);
        EXPECT_EQ(bez.type(), k == 0 ? KLN2_QC_ELLIPSE : k == 1 ? KLN2_QC_HYPERBOLA : KLN2_QC_PARABOLA);
        for (int i = 0; i <= 16; ++i) {
            QTW_vec2 p;
            cc.evaluate(i / 16.0, &p, nullptr, nullptr, nullptr);
            EXPECT_NEAR(conics[k].value(p), 0.0, 1e-12) << k << " t=" << i / 16.0;
        }
        QTW_vec2 half;
        cc.evaluate(0.5, &half, nullptr, nullptr, nullptr);
        expect_vec(half, bez.shoulder(), 1e-13, "shoulder");
        expect_vec(cc.start(), cc.conic_control_point(0), 1e-14, "start");
        expect_vec(cc.end(), cc.conic_control_point(2), 1e-13, "end");
    }
}

TEST(CcCurve, DerivativesMatchFiniteDifferences)
{
    const KLN2_cc_curve cc = arc(ellipse(3, 2, QTW_vec2(0.5, 0.5), 0.3), 0.2, 2.4);
    const double h = 1e-5;
    for (double t : {0.1, 0.5, 0.83}) {
        QTW_vec2 d[4], p[4], m[4];
        cc.evaluate(t, &d[0], &d[1], &d[2], &d[3]);
        cc.evaluate(t + h, &p[0], &p[1], &p[2], &p[3]);
        cc.evaluate(t - h, &m[0], &m[1], &m[2], &m[3]);
        for (int k = 1; k <= 3; ++k) {
            const QTW_vec2 fd = (p[k - 1] - m[k - 1]) / (2 * h);
            EXPECT_NEAR(d[k].x, fd.x, 1e-6 * (1 + std::fabs(fd.x))) << "k=" << k;
            EXPECT_NEAR(d[k].y, fd.y, 1e-6 * (1 + std::fabs(fd.y))) << "k=" << k;
        }
    }
    // rho at 0 or 1: no curve, zero outputs.
    KLN2_cc_curve bad(cc);
    bad.set_bezier_rho(1.0);
    QTW_vec2 a(5, 5), b(5, 5);
    bad.evaluate(0.3, &a, &b, nullptr, nullptr);
    EXPECT_EQ(a.x, 0.0);
    EXPECT_EQ(b.y, 0.0);
    const KLN2_qc_bezier bb = bezier_of(bad);
    EXPECT_FALSE(bb.evaluate(0.3, &a, nullptr, nullptr, nullptr));
    EXPECT_EQ(bb.type(), KLN2_QC_LINE_PAIR);
}

TEST(CcCurve, ImplicitEquationVanishesOnTheCurve)
{
    const Conic conics[] = {ellipse(3, 2, QTW_vec2(1, -2), 0.4), hyperbola(2, 1, QTW_vec2(-1, 3), -0.7)};
    for (const Conic& c : conics) {
        const KLN2_cc_curve cc = arc(c, 0.3, 1.1);
        KLN2_qc_bezier bez = bezier_of(cc);
        QTW_vec2 dir;
        ASSERT_TRUE(bez.direction(dir));  // unsymmetric: fills the implicit form
        EXPECT_EQ(bez.term(5), 0.0) << "the local origin P0 lies on the curve";
        double scale = 0.0;
        for (int i = 0; i < 6; ++i)
            scale = std::max(scale, std::fabs(bez.term(i)));
        ASSERT_GT(scale, 0.0);
        for (int i = 0; i <= 8; ++i) {
            QTW_vec2 p;
            cc.evaluate(i / 8.0, &p, nullptr, nullptr, nullptr);
            const QTW_vec2 l = (p - bez.origin()) / bez.unit_length();
            const double f = bez.term(0) * l.x * l.x + 2 * bez.term(1) * l.x * l.y + bez.term(2) * l.y * l.y +
                             2 * bez.term(3) * l.x + 2 * bez.term(4) * l.y + bez.term(5);
            EXPECT_NEAR(f / scale, 0.0, 1e-13);
        }
    }
}

TEST(CcCurve, AxisVertexAndFocusOfAnUnsymmetricEllipse)
{
    const double a = 3, b = 2;
    const Conic c = ellipse(a, b, QTW_vec2(1, -2), 0.4);
    KLN2_cc_curve cc = arc(c, 0.3, 1.9);
    QTW_vec2 dir;
    ASSERT_TRUE(cc.direction(dir));
    EXPECT_NEAR(std::fabs(dir % c.u), 1.0, 1e-10) << "the major axis";
    QTW_vec2 vertex, focus;
    double e = 0;
    ASSERT_TRUE(cc.conic_information(dir, vertex, focus, e));
    const double ecc = std::sqrt(1 - b * b / (a * a));
    EXPECT_NEAR(e, ecc, 1e-10);
    expect_vec(vertex, c.z - a * dir, 1e-9, "vertex");
    expect_vec(focus, c.z - a * ecc * dir, 1e-9, "focus");
    EXPECT_NEAR((vertex - focus).length(), a * (1 - e), 1e-9);
    // The focal sums of sampled points equal twice the major semi-axis.
    const QTW_vec2 other_focus = c.z + a * ecc * dir;
    for (int i = 0; i <= 4; ++i) {
        QTW_vec2 p;
        cc.evaluate(i / 4.0, &p, nullptr, nullptr, nullptr);
        EXPECT_NEAR((p - focus).length() + (p - other_focus).length(), 2 * a, 1e-9);
    }
    QTW_vec2 z;
    ASSERT_TRUE(bezier_of(cc).centre(z));
    expect_vec(z, c.z, 1e-12, "centre");
    EXPECT_EQ(bezier_of(cc).ellipse_type(1e-8), KLN2_QC_ELLIPSE_GENERAL);
}

TEST(CcCurve, SymmetricEllipsesTakeTheirAxisFromTheMedian)
{
    const Conic c = ellipse(3, 2, QTW_vec2(0, 0), 0.0);
    // Shoulder at the far vertex (3, 0): the median is the major axis.
    KLN2_cc_curve major = arc(c, -1.0, 1.0);
    EXPECT_EQ(bezier_of(major).ellipse_type(1e-8), KLN2_QC_ELLIPSE_MAJOR_ON_AXIS);
    QTW_vec2 dir;
    ASSERT_TRUE(major.direction(dir));
    expect_vec(dir, QTW_vec2(-1, 0), 1e-12, "unit(M - P1)");
    // Shoulder at (0, 2): the median is the minor axis, the chord the major.
    KLN2_cc_curve minor = arc(c, pi / 2 - 1.0, pi / 2 + 1.0);
    EXPECT_EQ(bezier_of(minor).ellipse_type(1e-8), KLN2_QC_ELLIPSE_MINOR_ON_AXIS);
    ASSERT_TRUE(minor.direction(dir));
    expect_vec(dir, QTW_vec2(-1, 0), 1e-12, "unit(P2 - P0)");
    QTW_vec2 vertex, focus;
    double e;
    ASSERT_TRUE(minor.conic_information(dir, vertex, focus, e));
    EXPECT_NEAR(e, std::sqrt(5.0) / 3, 1e-10);
    expect_vec(vertex, QTW_vec2(3, 0), 1e-9, "vertex on the -dir side");
    expect_vec(focus, QTW_vec2(std::sqrt(5.0), 0), 1e-9, "focus");
}

TEST(CcCurve, QuarterCircle)
{
    const QTW_vec2 pts[3] = {QTW_vec2(1, 0), QTW_vec2(1, 1), QTW_vec2(0, 1)};
    const double w = std::sqrt(0.5);
    KLN2_cc_curve cc;
    cc.set_accuracies(1e-15, 1e-8, 1e-11);
    ASSERT_TRUE(cc.create_bezier(w / (1 + w), 3, pts));
    const KLN2_qc_bezier bez = bezier_of(cc);
    EXPECT_EQ(bez.ellipse_type(1e-8), KLN2_QC_ELLIPSE_CIRCLE);
    QTW_vec2 z;
    ASSERT_TRUE(bez.centre(z));
    expect_vec(z, QTW_vec2(0, 0), 1e-14, "centre");
    for (int i = 0; i <= 10; ++i) {
        QTW_vec2 p;
        cc.evaluate(i / 10.0, &p, nullptr, nullptr, nullptr);
        EXPECT_NEAR((p - z).length(), 1.0, 1e-14);
    }
    QTW_vec2 dir, vertex, focus;
    double e = 5;
    ASSERT_TRUE(cc.direction(dir));
    expect_vec(dir, QTW_vec2(-w, -w), 1e-14, "median");
    EXPECT_TRUE(cc.conic_information(dir, vertex, focus, e));
    EXPECT_NEAR(e, 0.0, 1e-6);
}

TEST(CcCurve, HyperbolaAxisVertexAndFocus)
{
    const double a = 2, b = 1;
    const Conic c = hyperbola(a, b, QTW_vec2(-1, 3), -0.7);
    KLN2_cc_curve cc = arc(c, -0.4, 1.1);
    QTW_vec2 dir;
    ASSERT_TRUE(cc.direction(dir));
    expect_vec(dir, c.u, 1e-9, "transverse axis, pointing out of the branch");
    QTW_vec2 vertex, focus;
    double e = 0;
    ASSERT_TRUE(cc.conic_information(dir, vertex, focus, e));
    const double ecc = std::sqrt(a * a + b * b) / a;
    EXPECT_NEAR(e, ecc, 1e-10);
    EXPECT_GT(e, 1.0);
    expect_vec(vertex, c.z + a * c.u, 1e-9, "vertex");
    expect_vec(focus, c.z + a * ecc * c.u, 1e-9, "focus beyond the vertex");
    // A symmetric arc takes the median.
    KLN2_cc_curve sym = arc(c, -0.8, 0.8);
    ASSERT_TRUE(sym.direction(dir));
    expect_vec(dir, c.u, 1e-12, "median");
}

TEST(CcCurve, ParabolaFocusAndVertex)
{
    const double f = 0.25;
    const Conic c = parabola(f, QTW_vec2(2, 2), 1.1);
    for (const auto& range : {std::pair<double, double>{0.0, 2.0}, {-1.0, 1.0}, {-0.5, 3.0}}) {
        KLN2_cc_curve cc = arc(c, range.first, range.second);
        EXPECT_NEAR(cc.bezier_rho(), 0.5, 1e-14);
        QTW_vec2 dir;
        ASSERT_TRUE(cc.direction(dir));
        expect_vec(dir, c.v, 1e-12, "axis");
        QTW_vec2 vertex, focus;
        double e = 0;
        ASSERT_TRUE(cc.conic_information(dir, vertex, focus, e));
        EXPECT_EQ(e, 1.0);
        expect_vec(focus, c.z + f * c.v, 1e-12, "focus");
        expect_vec(vertex, c.z, 1e-12, "vertex halfway to the directrix");
        QTW_vec2 z;
        EXPECT_FALSE(bezier_of(cc).centre(z));
        EXPECT_EQ(bezier_of(cc).ellipse_type(1e-8), KLN2_QC_ELLIPSE_NONE);
    }
}

TEST(CcCurve, DegenerateConics)
{
    KLN2_cc_curve cc;
    cc.set_accuracies(1e-15, 1e-8, 1e-11);
    const QTW_vec2 same[3] = {QTW_vec2(1, 1), QTW_vec2(1, 1), QTW_vec2(1, 1)};
    cc.create_bezier(0.3, 3, same);
    QTW_vec2 dir(5, 5);
    EXPECT_FALSE(cc.direction(dir));
    expect_vec(dir, QTW_vec2(1, 0), 0, "all points equal");
    EXPECT_EQ(bezier_of(cc).degenerate_type(), KLN2_QC_DEGENERATE_POINT);

    const QTW_vec2 closed[3] = {QTW_vec2(0, 0), QTW_vec2(1, 2), QTW_vec2(0, 0)};
    cc.create_bezier(0.3, 3, closed);
    EXPECT_EQ(bezier_of(cc).degenerate_type(), KLN2_QC_DEGENERATE_CLOSED);
    QTW_vec2 vertex, focus;
    double e;
    ASSERT_TRUE(cc.direction(dir));
    EXPECT_TRUE(cc.conic_information(dir, vertex, focus, e));
    expect_vec(vertex, QTW_vec2(0.3, 0.6), 1e-15, "the shoulder");

    const QTW_vec2 collinear[3] = {QTW_vec2(0, 0), QTW_vec2(1, 0), QTW_vec2(3, 0)};
    cc.create_bezier(0.3, 3, collinear);
    EXPECT_EQ(bezier_of(cc).degenerate_type(), KLN2_QC_DEGENERATE_COLLINEAR);
    EXPECT_FALSE(cc.conic_information(QTW_vec2(1, 0), vertex, focus, e));
    expect_vec(vertex, QTW_vec2(1, 0), 0, "P1");

    const QTW_vec2 tri[3] = {QTW_vec2(0, 0), QTW_vec2(1, 1), QTW_vec2(2, 0)};
    cc.create_bezier(1e-20, 3, tri);
    EXPECT_EQ(bezier_of(cc).type(), KLN2_QC_LINE);
    EXPECT_EQ(bezier_of(cc).degenerate_type(), KLN2_QC_DEGENERATE_CHORD);
    cc.create_bezier(0.5, 3, tri);
    EXPECT_EQ(bezier_of(cc).type(), KLN2_QC_PARABOLA);
    EXPECT_EQ(bezier_of(cc).degenerate_type(), KLN2_QC_NOT_DEGENERATE);

    const QTW_vec2 four[4] = {QTW_vec2(0, 0), QTW_vec2(1, 1), QTW_vec2(2, 0), QTW_vec2(3, 3)};
    EXPECT_FALSE(cc.create_bezier(0.2, 4, four));
    EXPECT_EQ(cc.bezier_rho(), 0.5);
    EXPECT_EQ(cc.conic_n_points(), 3);
}

TEST(CcCurve, ParameterOfNearestPoint)
{
    KLN2_cc_curve cc = arc(ellipse(3, 2, QTW_vec2(0, 0), 0.2), 0.1, 2.0);
    double t = -1;
    cc.parameter(cc.start(), &t);
    EXPECT_EQ(t, 0.0);
    cc.parameter(cc.end(), &t);
    EXPECT_NEAR(t, 1.0, 1e-9);
    QTW_vec2 p2, d2;
    cc.evaluate(1.0, &p2, &d2, nullptr, nullptr);
    cc.parameter(p2 + 10.0 * d2, &t);
    EXPECT_EQ(t, 1.0);
    for (double s : {0.2, 0.5, 0.7}) {
        QTW_vec2 p, d;
        cc.evaluate(s, &p, &d, nullptr, nullptr);
        const QTW_vec2 off = p + 0.01 * !d.normalised();
        cc.parameter(off, &t);
        EXPECT_NEAR(t, s, 1e-8);
    }
}

TEST(CcCurve, CopiesTransformsAndScaling)
{
    KLN2_cc_curve cc = arc(ellipse(3, 2, QTW_vec2(0, 0), 0.0), 0.3, 1.2);
    KLN2_cc_curve copy(cc);
    KLN2_cc_curve assigned;
    assigned = cc;
    assigned = assigned;
    EXPECT_EQ(assigned.conic_n_points(), 3);
    EXPECT_EQ(assigned.resabs(), 1e-8);
    QTW_vec2 p, q;
    cc.evaluate(0.4, &p, nullptr, nullptr, nullptr);
    // A quarter turn then a move by (1, 2), written as the transform's matrix.
    const double m[3][3] = {{0, 1, 1}, {-1, 0, 2}, {0, 0, 1}};
    copy.transform(m);
    copy.evaluate(0.4, &q, nullptr, nullptr, nullptr);
    expect_vec(q, QTW_vec2(p.y + 1, -p.x + 2), 1e-13, "rigidly moved");
    assigned.scale(2.0);
    assigned.evaluate(0.4, &q, nullptr, nullptr, nullptr);
    expect_vec(q, 2.0 * p, 1e-13, "scaled");
    copy.clear();
    EXPECT_EQ(copy.conic_n_points(), 0);
    EXPECT_FALSE(copy.direction(p));
    copy.set_n_control_points(3);
    copy.update_control_point_positions(cc.cp_array());
    copy.conic_update_control_point(1, QTW_vec2(7, 7));
    expect_vec(copy.conic_control_point(1), QTW_vec2(7, 7), 0, "updated");
}

}  // namespace
