#include "kln3/nodes/planar_angle_loop.h"

#include "kln3/analysis/type_class_fixture.h"
#include "kln3/geometry/set_tt_class.h"
#include "kln3/nodes/d_node.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double degree = pi / 180.0;

KLN3_vec_3d in_plane(double degrees)
{
    return KLN3_vec_3d(std::cos(degrees * degree), std::sin(degrees * degree), 0.0);
}

// Lines across the z axis, each perpendicular to it, with angle dimensions
// about it between chosen pairs.
struct fan {
    tc_graph g;
    tc_g_node* axis = g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 0, 1));

    // The class upkeep runs while pre-processing.
    fan()
    {
        g.pre_processing(true);
        g.classes(axis);
    }
    tc_g_node* line(double degrees)
    {
        tc_g_node* l = g.line(KLN3_vec_3d(0, 0, 0), in_plane(degrees));
        g.classes(l);
        g.dim(5, l, 1, axis, 1);
        return l;
    }
    KLN3_d_node* angle(tc_g_node* a, tc_g_node* b, double degrees, bool rigid = true)
    {
        KLN3_d_node* d = g.dim(1, a, 1, b, 1);
        d->set_fixed_value(degrees * degree);
        d->set_rigid(rigid);
        return d;
    }
};

TEST(PlanarAngleLoop, AStepIsMeasuredAboutAMutualPerpendicular)
{
    fan f;
    tc_g_node* a = f.line(0);
    tc_g_node* b = f.line(30);
    KLN3_d_node* d = f.angle(a, b, 30);
    KLN3_ext_planar_angle forward(d->active());
    EXPECT_EQ(forward.axis(), f.axis);
    forward.set_sign_against(f.axis);
    EXPECT_NEAR(forward.angle(), 30 * degree, 1e-15);
    // Walked from its second end the step turns back.
    KLN3_ext_planar_angle back(d->active()->other());
    EXPECT_EQ(back.axis(), f.axis);
    back.set_sign_against(f.axis);
    EXPECT_NEAR(back.angle(), -30 * degree, 1e-15);
    // Two geometries in no perpendicular relation have no axis.
    tc_g_node* loose = f.g.line(KLN3_vec_3d(0, 0, 0), in_plane(50));
    f.g.classes(loose);
    KLN3_ext_planar_angle unrelated(f.angle(a, loose, 50)->active());
    EXPECT_EQ(unrelated.axis(), nullptr);
    // A resolved mutual perpendicular gives none either.
    f.axis->m_resolved = true;
    KLN3_ext_planar_angle resolved(f.angle(b, a, -30)->active());
    EXPECT_EQ(resolved.axis(), nullptr);
}

TEST(PlanarAngleLoop, InternalStepsMeasureFromTheFirstToTheSecond)
{
    fan f;
    tc_g_node* a = f.line(10);
    tc_g_node* b = f.line(55);
    KLN3_int_planar_angle step(a, b);
    step.set_axis(f.axis);
    step.set_sign_against(f.axis);
    EXPECT_NEAR(step.angle(), 45 * degree, 1e-12);
    KLN3_fixed_planar_angle reverse(b, a);
    reverse.set_axis(f.axis);
    EXPECT_NEAR(reverse.angle(), 315 * degree, 1e-12);
}

TEST(PlanarAngleLoop, ParallelGeometriesStepByTheirAlignmentSigns)
{
    fan f;
    tc_g_node* a = f.line(0);
    tc_g_node* b = f.line(180);
    a->set_parallel_class_number(4);
    b->set_parallel_class_number(4);
    // Whatever a dimension between them says.
    KLN3_d_node* d = f.angle(a, b, 77);
    KLN3_ext_planar_angle step(d->active());
    EXPECT_EQ(step.axis(), nullptr);
    const struct {
        int sign_a, sign_b;
        double expected;
    } rows[] = {{1, 1, 0.0}, {-1, -1, 0.0}, {1, -1, pi}, {-1, 1, pi}};
    for (const auto& r : rows) {
        a->geometry()->set_direction_alignment_class(KLN3_current_tt_type(f.g.g()), 3 * r.sign_a);
        b->geometry()->set_direction_alignment_class(KLN3_current_tt_type(f.g.g()), 3 * r.sign_b);
        EXPECT_EQ(step.angle(), r.expected) << r.sign_a << " " << r.sign_b;
    }
    // The search on such a dimension finds no axis and answers false.
    EXPECT_FALSE(d->implied_by_planar_angle_loop());
}

TEST(PlanarAngleLoop, ALoopThatClosesImpliesTheDimension)
{
    const struct {
        const char* name;
        double ab, bc, third;
        bool third_from_a;  // the third dimension runs a to c, else c to a
        bool implied;
    } rows[] = {
        {"closes", 30, 40, -70, false, true},
        {"closes a full turn", 30, 40, 290, false, true},
        {"third walked backwards", 30, 40, 70, true, true},
        {"misses", 30, 40, -60, false, false},
        {"backwards and misses", 30, 40, -70, true, false},
    };
    for (const auto& r : rows) {
        fan f;
        tc_g_node* a = f.line(0);
        tc_g_node* b = f.line(30);
        tc_g_node* c = f.line(70);
        KLN3_d_node* d = f.angle(a, b, r.ab);
        f.angle(b, c, r.bc);
        if (r.third_from_a)
            f.angle(a, c, r.third);
        else
            f.angle(c, a, r.third);
        EXPECT_EQ(d->implied_by_planar_angle_loop(), r.implied) << r.name;
    }
}

TEST(PlanarAngleLoop, OnlyRigidOrRenormalisedAnglesWithoutVariablesAreSearched)
{
    fan f;
    tc_g_node* a = f.line(0);
    tc_g_node* b = f.line(30);
    tc_g_node* c = f.line(70);
    KLN3_d_node* d = f.angle(a, b, 30, false);
    f.angle(b, c, 40);
    f.angle(c, a, -70);
    EXPECT_FALSE(d->implied_by_planar_angle_loop());
    d->set_rigid(true);
    EXPECT_TRUE(d->implied_by_planar_angle_loop());
    // A distance is never a planar angle.
    KLN3_d_node* distance = f.g.dim(0, a, 1, b, 1);
    distance->set_rigid(true);
    EXPECT_FALSE(distance->implied_by_planar_angle_loop());
    // A second, disagreeing angle between the same ends spoils the loop,
    // unless it is passive: passive dimensions are not walked.
    KLN3_d_node* e = f.angle(a, b, 10);
    EXPECT_FALSE(d->implied_by_planar_angle_loop());
    e->active()->passify();
    e->active()->other()->passify();
    EXPECT_TRUE(d->implied_by_planar_angle_loop());
}

TEST(PlanarAngleLoop, AnUnresolvableGeometryOnTheWayStopsTheSearch)
{
    fan f;
    tc_g_node* a = f.line(0);
    tc_g_node* b = f.line(30);
    tc_g_node* c = f.line(70);
    KLN3_d_node* d = f.angle(a, b, 30);
    f.angle(b, c, 40);
    f.angle(c, a, -70);
    c->set_not_resolvable(3);
    EXPECT_FALSE(d->implied_by_planar_angle_loop());
}

TEST(PlanarAngleLoop, AnInconsistentSideLoopStopsTheSearch)
{
    fan f;
    tc_g_node* a = f.line(0);
    tc_g_node* b = f.line(30);
    tc_g_node* c = f.line(70);
    tc_g_node* e = f.line(100);
    KLN3_d_node* d = f.angle(a, b, 30);
    f.angle(b, c, 40);
    // A loop b-c-e-b that misses, met before the walk comes back to a.
    f.angle(c, e, 30);
    f.angle(e, b, -50);
    f.angle(c, a, -70);
    EXPECT_FALSE(d->implied_by_planar_angle_loop());
}

// The walk from the dimension's second end ends at a fixed geometry c; a
// parallel of its first end leads to another fixed geometry e. The two agree
// when the angles accumulated to them differ by the fixed angle from c to e
// about a fixed member of the axis's direction class.
TEST(PlanarAngleLoop, TwoFixedGeometriesAreComparedAboutAFixedAxis)
{
    const struct {
        const char* name;
        double to_e;
        int axis_fixed_type;
        bool implied;
    } rows[] = {
        {"agree", 100, 7, true},
        {"disagree", 110, 7, false},
        {"no fixed member of the axis class", 100, 0, false},
    };
    for (const auto& r : rows) {
        fan f;
        f.axis->m_fixed_type = r.axis_fixed_type;
        tc_g_node* a = f.line(0);
        tc_g_node* b = f.line(30);
        tc_g_node* c = f.line(70);
        tc_g_node* a2 = f.line(0);
        tc_g_node* e = f.line(100);
        c->m_fixed_type = 7;
        e->m_fixed_type = 7;
        a->set_parallel_class_number(9);
        a2->set_parallel_class_number(9);
        KLN3_d_node* d = f.angle(a, b, 30);
        f.angle(b, c, 40);
        f.g.dim(4, a, 1, a2, 1);
        f.angle(a2, e, r.to_e);
        EXPECT_EQ(d->implied_by_planar_angle_loop(), r.implied) << r.name;
    }
}

} // namespace
