#include "kln2/util/trans2.h"

#include "kln2/util/cir2.h"
#include "kln2/util/ell2.h"
#include "kln2/util/ray2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

const double pi = 3.14159265358979323846;

void expect_vec(const QTW_vec2& v, double x, double y, double tol = 1e-12)
{
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
}

QTW_vec2 mapped(const QTW_trans2& t, QTW_vec2 p)
{
    t.apply(&p);
    return p;
}

// A transform with every field set, for round trips.
QTW_trans2 general(double angle, double k, double tx, double ty, double o1, double o2)
{
    QTW_trans2 t;
    t.set_rotation(angle);
    t.then_scale(k);
    t.then_translate(QTW_vec2(tx, ty));
    t.add_to_offset_1(o1);
    t.add_to_offset_2(o2);
    return t;
}

TEST(Trans2, PositiveAnglesTurnPointsClockwise)
{
    QTW_trans2 t;
    t.set_rotation(pi / 2);
    expect_vec(mapped(t, QTW_vec2(1, 0)), 0, -1);
    EXPECT_DOUBLE_EQ(t.rotation(), pi / 2);
    QTW_trans2 u;
    u.then_rotate(pi / 2);
    expect_vec(mapped(u, QTW_vec2(1, 0)), 0, -1);
    EXPECT_DOUBLE_EQ(u.rotation(), pi / 2);
    QTW_trans2 z;
    z.set_rotation(QTW_vec2(1, 1), 0, 1);
    EXPECT_TRUE(z.am_i_identity(true));
    z.set_rotation(QTW_vec2(1, 1), 0, 0);
    EXPECT_TRUE(z.am_i_identity(true));
    // A rotation about a point keeps the point.
    QTW_trans2 c;
    c.set_rotation(QTW_vec2(2, -3), 0.3, -0.7);
    expect_vec(mapped(c, QTW_vec2(2, -3)), 2, -3);
    EXPECT_NEAR(c.my_sinang() * c.my_sinang() + c.my_cosang() * c.my_cosang(), 1.0, 1e-15);
}

TEST(Trans2, CompositionAppliesTheArgumentFirst)
{
    QTW_trans2 a;
    a.set_translation(QTW_vec2(1, 0));
    QTW_trans2 b;
    b.set_rotation(pi / 2);
    b.apply(&a);
    expect_vec(mapped(a, QTW_vec2(0, 0)), 0, -1);

    // Randomised: applying the composite equals applying the two in turn, and
    // the scales multiply and the offsets add.
    std::mt19937 gen(7131u);
    std::uniform_real_distribution<double> u(-3.0, 3.0);
    for (int i = 0; i < 50; ++i) {
        const QTW_trans2 f = general(u(gen), 0.5 + std::fabs(u(gen)), u(gen), u(gen), u(gen), u(gen));
        const QTW_trans2 g = general(u(gen), 0.5 + std::fabs(u(gen)), u(gen), u(gen), u(gen), u(gen));
        QTW_trans2 fg(g);
        f.apply(&fg);
        const QTW_vec2 p(u(gen), u(gen));
        const QTW_vec2 q = mapped(f, mapped(g, p));
        expect_vec(mapped(fg, p), q.x, q.y, 1e-11);
        EXPECT_NEAR(fg.my_scale(), f.my_scale() * g.my_scale(), 1e-13);
        EXPECT_NEAR(fg.offset_1(), f.offset_1() + g.offset_1(), 1e-14);
        EXPECT_NEAR(fg.offset_2(), f.offset_2() + g.offset_2(), 1e-14);
        EXPECT_NEAR(fg.my_cosang() * fg.my_cosang() + fg.my_sinang() * fg.my_sinang(), 1.0, 1e-14);
    }
}

TEST(Trans2, InverseRoundTrips)
{
    std::mt19937 gen(4242u);
    std::uniform_real_distribution<double> u(-3.0, 3.0);
    for (int i = 0; i < 50; ++i) {
        const double k = i % 2 ? 1.0 : 0.25 + std::fabs(u(gen));
        const QTW_trans2 t = general(u(gen), k, u(gen), u(gen), u(gen), u(gen));
        QTW_trans2 inv;
        ASSERT_TRUE(inv.set_inverse(&t));
        QTW_trans2 both(t);
        inv.apply(&both);
        EXPECT_TRUE(both.am_i_identity(true)) << "case " << i;
        EXPECT_NEAR(both.offset_1(), inv.offset_1() + t.offset_1(), 1e-14);
        const QTW_vec2 p(u(gen), u(gen));
        const QTW_vec2 back = mapped(inv, mapped(t, p));
        expect_vec(back, p.x, p.y, 1e-11);
        // Inverting in place gives the same.
        QTW_trans2 self(t);
        self.set_inverse(&self);
        expect_vec(mapped(self, mapped(t, p)), p.x, p.y, 1e-11);
    }
    QTW_trans2 t = general(0.3, 2.0, 1, 2, 3, 4);
    QTW_trans2 inv;
    inv.set_inverse(&t);
    EXPECT_DOUBLE_EQ(inv.my_scale(), 0.5);
    EXPECT_DOUBLE_EQ(inv.offset_1(), -1.5);
    EXPECT_DOUBLE_EQ(inv.offset_2(), -2.0);
    QTW_trans2 flat = general(0.3, 0.0, 1, 2, 3, 4);
    EXPECT_FALSE(inv.set_inverse(&flat));
    expect_vec(inv.translation(), 0, 0, 0);
    EXPECT_EQ(inv.my_scale(), 1.0);
    EXPECT_EQ(inv.offset_1(), 0.0);
    EXPECT_EQ(inv.offset_2(), 0.0);
}

TEST(Trans2, ScalesAndOffsets)
{
    QTW_trans2 t;
    t.then_scale(QTW_vec2(1, 1), 2);
    expect_vec(mapped(t, QTW_vec2(1, 1)), 1, 1);
    expect_vec(mapped(t, QTW_vec2(2, 1)), 3, 1);
    expect_vec(t.translation(QTW_vec2(2, 1)), 1, 0);
    t.then_offset_1(3);
    EXPECT_EQ(t.offset_1(), 1.5);
    QTW_trans2 one;
    one.then_offset_1(3);
    EXPECT_EQ(one.offset_1(), 3);
    QTW_trans2 zero;
    zero.set_scale(0);
    zero.then_offset_2(3);
    EXPECT_EQ(zero.offset_2(), 3);
    double x = 2;
    t.apply_scale(&x);
    EXPECT_EQ(x, 4);
    t.apply_offset_1(&x);
    EXPECT_EQ(x, 5.5);
    QTW_trans2 r;
    r.set_rotation(0.5);
    r.add_to_rotation(0.25);
    EXPECT_DOUBLE_EQ(r.rotation(), 0.75);
    QTW_dir2 d = QTW_dir2::xaxis();
    r.apply_rotation(&d);
    EXPECT_NEAR(d.argument(), -0.75, 1e-15);
}

TEST(Trans2, IdentityTests)
{
    QTW_trans2 half_turn;
    half_turn.set_rotation(pi);
    EXPECT_TRUE(half_turn.am_i_translation_only(nullptr, true));
    EXPECT_FALSE(half_turn.am_i_identity(false));
    QTW_trans2 loose;
    loose.set_rotation(1e-8);
    EXPECT_TRUE(loose.am_i_identity(false));
    EXPECT_FALSE(loose.am_i_identity(true));
    QTW_trans2 off;
    off.set_offset_1(0.5);
    EXPECT_TRUE(off.am_i_identity(true));
    EXPECT_TRUE(off.am_i_offset_and_scale_only());
    EXPECT_FALSE(off.am_i_offset_identity());
    EXPECT_FALSE(off.am_i_zero_offset_1());
    EXPECT_TRUE(off.am_i_zero_offset_2());
    QTW_vec2 tr;
    QTW_trans2 move;
    move.set_translation(QTW_vec2(3, 4));
    EXPECT_TRUE(move.am_i_translation_only(&tr, true));
    expect_vec(tr, 3, 4, 0);
    QTW_trans2 k;
    k.set_scale(1e-8);
    EXPECT_TRUE(k.am_i_zero_scale(false));
    EXPECT_FALSE(k.am_i_zero_scale(true));
    EXPECT_FALSE(k.am_i_unit_scale(false));
}

TEST(Trans2, OutputBits)
{
    double m[3][3];
    double o1, o2, k;
    QTW_trans2 id;
    EXPECT_EQ(id.output(m, &o1, &o2, &k), 0);
    QTW_trans2 move;
    move.set_translation(QTW_vec2(1, 2));
    EXPECT_EQ(move.output(m, &o1, &o2, &k), 1);
    EXPECT_EQ(m[0][2], 1);
    EXPECT_EQ(m[1][2], 2);
    EXPECT_EQ(m[2][2], 1);
    QTW_trans2 off;
    off.set_offset_1(0.5);
    EXPECT_EQ(off.output(m, &o1, &o2, &k), 2);
    EXPECT_EQ(o1, 0.5);
    EXPECT_EQ(off.output(m, nullptr, &o2, &k), 0);
    QTW_trans2 scale;
    scale.set_scale(2);
    EXPECT_EQ(scale.output(nullptr, &o1, &o2, &k), 9);
    EXPECT_EQ(scale.output(m, &o1, &o2, nullptr), 1);
    QTW_trans2 rot;
    rot.set_rotation(0.4);
    rot.output(m, nullptr, nullptr, nullptr);
    EXPECT_EQ(m[0][1], std::sin(0.4));
    EXPECT_EQ(m[1][0], -std::sin(0.4));
    // The matrix read back gives the same transform.
    const QTW_trans2 t = general(0.4, 1.5, 2, -1, 0.1, 0.2);
    t.output(m, &o1, &o2, &k);
    const QTW_trans2 back(m, &o1, &o2, &k);
    expect_vec(mapped(back, QTW_vec2(3, 7)), mapped(t, QTW_vec2(3, 7)).x, mapped(t, QTW_vec2(3, 7)).y);
    EXPECT_EQ(back.offset_2(), 0.2);
}

TEST(Trans2, SetTransformFromMatrix)
{
    const double m[3][3] = {{2, 0, 5}, {0, 2, 7}, {0, 0, 1}};
    QTW_trans2 t;
    t.set_scale(3);
    t.set_offset_1(1);
    t.set_transform(m, nullptr, nullptr, nullptr);
    EXPECT_EQ(t.my_cosang(), 1);
    EXPECT_EQ(t.my_sinang(), 0);
    expect_vec(t.translation(), 5, 7, 0);
    EXPECT_EQ(t.my_scale(), 3);
    EXPECT_EQ(t.offset_1(), 1);
    t.set_transform2(m, nullptr, nullptr, nullptr);
    EXPECT_EQ(t.my_scale(), 1);
    EXPECT_EQ(t.offset_1(), 0);
}

TEST(Trans2, AverageOfTransforms)
{
    QTW_trans2 a, b;
    a.set_rotation(pi / 2);
    b.set_rotation(-pi / 2);
    QTW_trans2 avg;
    avg.set_average(&a, &b);
    EXPECT_NEAR(avg.rotation(), 0.0, 1e-15);
    QTW_trans2 id;
    QTW_trans2 c = general(0.3, 2, 1, 1, 5, 6);
    avg.set_average(&id, &c);
    EXPECT_EQ(avg.offset_1(), 5);
    EXPECT_EQ(avg.my_scale(), 2);
    QTW_trans2 p, q;
    p.set_rotation(0.2);
    p.set_translation(QTW_vec2(2, 0));
    p.then_rotate(0.2);
    q.set_translation(QTW_vec2(0, 2));
    q.then_rotate(0.6);
    q.set_offset_1(1);
    avg.set_average(&p, &q);
    EXPECT_NEAR(avg.rotation(), 0.4, 1e-15);
    EXPECT_EQ(avg.offset_1(), 0);
}

TEST(Trans2, BuildersBetweenPrimitives)
{
    QTW_trans2 t;
    EXPECT_TRUE(QTW_trans2_between_points(QTW_vec2(1, 1), QTW_vec2(4, 5), &t));
    expect_vec(mapped(t, QTW_vec2(1, 1)), 4, 5);

    const QTW_ray2 r0(QTW_vec2(1, 0), QTW_dir2::xaxis());
    const QTW_ray2 r1(QTW_vec2(-2, 3), QTW_dir2(1, 1, QTW_NORMALISE));
    EXPECT_TRUE(QTW_trans2_between_rays(r0, r1, &t));
    expect_vec(mapped(t, r0.origin), -2, 3);
    const QTW_vec2 along = mapped(t, r0.evaluate(2.0));
    expect_vec(along, r1.evaluate(2.0).x, r1.evaluate(2.0).y);

    const QTW_cir2 c0(QTW_vec2(0, 0), 1), c1(QTW_vec2(2, 2), 3);
    EXPECT_TRUE(QTW_trans2_between_circles(c0, c1, &t));
    expect_vec(mapped(t, c0.centre), 2, 2);
    EXPECT_EQ(t.offset_1(), 2);

    const QTW_ell2 e0(QTW_vec2(0, 0), QTW_dir2::xaxis(), 2, 1);
    const QTW_ell2 e1(QTW_vec2(1, 0), QTW_dir2::yaxis(), 3, 1.5);
    EXPECT_TRUE(QTW_trans2_between_ellipses(e0, e1, &t));
    expect_vec(mapped(t, QTW_vec2(2, 0)), 1, 2);
    EXPECT_EQ(t.offset_1(), 1);
    EXPECT_EQ(t.offset_2(), 0.5);
}

}  // namespace
