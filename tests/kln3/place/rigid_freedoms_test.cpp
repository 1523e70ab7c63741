#include "kln3/place/rigid_freedoms.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kln3/base/system_fixture.h"

namespace {

// Freedoms whose fields the tests set as the placement code would.
class set_freedoms : public KLN3_rigid_freedoms {
public:
    using KLN3_rigid_freedoms::KLN3_rigid_freedoms;
    using KLN3_rigid_freedoms::operator=;
    set_freedoms& fix(KLN3_geometry_type kind, int extra = 0)
    {
        m_effective_geometry = kind;
        m_extra_directions = extra;
        return *this;
    }
    set_freedoms& direction(const KLN3_dir_3d& d)
    {
        m_dir = d;
        return *this;
    }
    set_freedoms& position(const KLN3_vec_3d& p)
    {
        m_pos = p;
        return *this;
    }
    set_freedoms& with_stability(double s)
    {
        m_stability = s;
        return *this;
    }
};

struct RigidFreedoms : ::testing::Test {
    test_system sys;
    KLN3_g3_globals& g = sys.globals;
};

TEST_F(RigidFreedoms, ANewRecordFixesNothing)
{
    const KLN3_rigid_freedoms r(g);
    EXPECT_EQ(r.effective_geometry(), KLN3_GT_UNKNOWN);
    EXPECT_EQ(r.pos().x(), 0.0);
    EXPECT_EQ(r.dir().z(), 1.0);
    EXPECT_EQ(r.dir2().z(), 1.0);
    EXPECT_EQ(r.transform(), nullptr);
    EXPECT_EQ(r.stability(), 1.0);
    EXPECT_FALSE(r.frame_reversed());
    EXPECT_EQ(r.n_positions(), 0);
    EXPECT_EQ(r.n_directions(), 0);
}

TEST_F(RigidFreedoms, ResetForgetsEverything)
{
    set_freedoms r(g);
    r.fix(KLN3_GT_SET).position(KLN3_vec_3d(1.0, 2.0, 3.0)).with_stability(0.25);
    r.flip_frame();
    r.reset();
    EXPECT_EQ(r.effective_geometry(), KLN3_GT_UNKNOWN);
    EXPECT_EQ(r.pos().y(), 0.0);
    EXPECT_EQ(r.stability(), 1.0);
    EXPECT_FALSE(r.frame_reversed());
}

TEST_F(RigidFreedoms, FlippingTwiceRestoresTheFrame)
{
    KLN3_rigid_freedoms r(g);
    r.flip_frame();
    EXPECT_TRUE(r.frame_reversed());
    r.flip_frame();
    EXPECT_FALSE(r.frame_reversed());
}

TEST_F(RigidFreedoms, FreedomCountsFollowTheEffectiveGeometry)
{
    struct {
        int kind;
        int extra;
        int positions;
        int directions;
    } cases[] = {{26, 0, 0, 0}, {26, 2, 0, 2}, {26, 3, 0, 3}, {0, 0, 3, 0}, {1, 0, 2, 2}, {2, 0, 3, 2},
                 {25, 0, 3, 2}, {4, 0, 1, 2},  {4, 1, 1, 3},  {12, 0, 2, 3}, {16, 0, 2, 3}, {13, 0, 0, 0},
                 {17, 0, 3, 3}, {19, 0, 3, 3}, {7, 0, 3, 0},  {8, 0, 3, 0}};
    for (const auto& c : cases) {
        set_freedoms r(g);
        r.fix(static_cast<KLN3_geometry_type>(c.kind), c.extra);
        EXPECT_EQ(r.n_positions(), c.positions) << "kind " << c.kind;
        EXPECT_EQ(r.n_directions(), c.directions) << "kind " << c.kind << " extra " << c.extra;
    }
}

TEST_F(RigidFreedoms, EqualityComparesKindAndDirectionsOnly)
{
    set_freedoms a(g), b(g);
    a.fix(KLN3_GT_PLANE).position(KLN3_vec_3d(5.0, 0.0, 0.0)).with_stability(0.5);
    b.fix(KLN3_GT_PLANE);
    EXPECT_TRUE(a == b);
    b.fix(KLN3_GT_PLANE, 1);
    EXPECT_TRUE(a != b);
    b.fix(KLN3_GT_LINE);  // the same direction count, another kind
    EXPECT_TRUE(a != b);
}

TEST_F(RigidFreedoms, CopiesKeepClassesWhileAssignmentsFollowTheDirectionRule)
{
    set_freedoms source(g);
    source.fix(KLN3_GT_LINE).direction(KLN3_dir_3d(KLN3_dir_3d::x_dir(), -1, 4));
    const set_freedoms copy(source);
    EXPECT_EQ(copy.dir().par_class(), -1);
    EXPECT_EQ(copy.dir().dir_class(), 4);
    const KLN3_rigid_freedoms from_pointer(&source);
    EXPECT_EQ(from_pointer.dir().dir_class(), 4);
    EXPECT_EQ(from_pointer.effective_geometry(), KLN3_GT_LINE);

    set_freedoms target(g);
    target.direction(KLN3_dir_3d(KLN3_dir_3d::y_dir(), 2, 1));
    target = source;
    EXPECT_EQ(target.dir().par_class(), 2);
    EXPECT_EQ(target.dir().dir_class(), 4);
    EXPECT_EQ(target.dir().x(), 1.0);
    EXPECT_EQ(target.effective_geometry(), KLN3_GT_LINE);
}

TEST_F(RigidFreedoms, SelfAssignmentChangesNothing)
{
    set_freedoms r(g);
    r.fix(KLN3_GT_CIRCLE).position(KLN3_vec_3d(1.0, 2.0, 3.0)).with_stability(0.75);
    r.direction(KLN3_dir_3d(KLN3_dir_3d::y_dir(), 3, 6));
    r.flip_frame();
    KLN3_rigid_freedoms& same = r;
    r = same;
    EXPECT_EQ(r.effective_geometry(), KLN3_GT_CIRCLE);
    EXPECT_EQ(r.pos().z(), 3.0);
    EXPECT_EQ(r.dir().par_class(), 3);
    EXPECT_EQ(r.stability(), 0.75);
    EXPECT_TRUE(r.frame_reversed());
}

TEST_F(RigidFreedoms, AssignmentGivesTheTargetContextTheSourceValues)
{
    test_system other;
    other.globals.set_resolutions(1e-6, 100.0);
    const KLN3_rigid_freedoms source(other.globals);
    KLN3_rigid_freedoms target(g);
    target = source;
    EXPECT_EQ(&target.g3_globals(), &g);
    EXPECT_EQ(g.resabs(), 1e-6);
}

} // namespace
