// Curve points: lazy parameters and derivatives, the chord error bound,
// snapping, transforms and copies.

#include "v6n/hidden/cvec.h"

#include <gtest/gtest.h>

#include <cmath>

#include "v6n/core/core_memory.h"
#include "v6n/geometry/support/closed_form_geometry.h"
#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/world.h"

namespace {

using v6n_test::near_vec;

class CvecTest : public ::testing::Test {
protected:
    VZ_resolution res;
    VZ_world world{nullptr, &res};
};

TEST_F(CvecTest, CopiesStartUntaggedAndAssignmentsTakeTheTag)
{
    v6n_test::helix_track helix(&world, 1.0, 0.5);
    VZ_cvec a(&helix, 0.5, 2);
    a.set_transmit_tag(12);
    const VZ_cvec copy(a);
    EXPECT_EQ(copy.transmit_tag(), 0);
    EXPECT_EQ(copy.n_derivs(), 2);
    VZ_cvec assigned;
    assigned = a;
    EXPECT_EQ(assigned.transmit_tag(), 12);
    EXPECT_EQ(assigned.t(), 0.5);
}

TEST_F(CvecTest, DerivativesAreEvaluatedOnDemandWithoutMovingThePosition)
{
    v6n_test::helix_track helix(&world, 2.0, 0.5);
    VZ_vec3 d[3];
    const VZ_vec3 exact = helix.at(0.3, d);
    VZ_cvec p(&helix, 0.3, 1);
    p.pvec(exact + VZ_vec3(0, 0, 1e-3));  // a little off the curve
    EXPECT_EQ(p.n_derivs(), 1);
    EXPECT_TRUE(near_vec(p.deriv(2), d[1], 1e-15));
    EXPECT_EQ(p.n_derivs(), 2);
    EXPECT_TRUE(near_vec(p.deriv(3), d[1], 1e-15));  // above 2: the second
    EXPECT_TRUE(near_vec(p.pvec(), exact + VZ_vec3(0, 0, 1e-3), 0.0));

    ASSERT_TRUE(p.snap());
    EXPECT_TRUE(near_vec(p.pvec(), exact, 1e-15));
    EXPECT_EQ(p.n_derivs(), 0);

    bool ok = false;
    EXPECT_NEAR(p.curvature(&ok), helix.curvature(), 1e-14);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(near_vec(p.tangent(), VZ_unit_vector(d[0]), 1e-15));
}

TEST_F(CvecTest, FailedSetLeavesTheUnsetState)
{
    v6n_test::helix_track helix(&world, 1.0, 0.5);
    VZ_curve bare(&world);
    VZ_cvec p(&helix, 0.3, 2);
    EXPECT_FALSE(p.set(&bare, 0.7, 1));
    EXPECT_EQ(p.t(), VZ_cvec::unset_t);
    EXPECT_FALSE(p.t_is_set());
    EXPECT_EQ(p.n_derivs(), 0);
    EXPECT_TRUE(near_vec(p.pvec(), VZ_vec3(), 0.0));
}

TEST_F(CvecTest, ChordErrorBound)
{
    v6n_test::line_track line(&world, VZ_vec3(), VZ_vec3(1, 0, 0));
    v6n_test::line_track across(&world, VZ_vec3(), VZ_vec3(0, 1, 0));
    VZ_cvec a(&line, 0.0, 1);
    VZ_cvec b(&line, 2.0, 1);
    EXPECT_EQ(a.compute_cerror(&b), 0.0);  // tangents along the chord
    VZ_cvec same(&line, 0.0, 1);
    EXPECT_EQ(a.compute_cerror(&same), 0.0);  // no chord
    // One tangent at 90 degrees to the chord counts as 60: (L/2) sqrt(3).
    const VZ_vec3 d[1] = {VZ_vec3(0, 1, 0)};
    VZ_cvec turned(&across, VZ_vec3(2, 0, 0), 0.0, 1, d);
    EXPECT_NEAR(a.compute_cerror(&turned), std::sqrt(3.0), 1e-15);
}

TEST_F(CvecTest, TransformAndReplicate)
{
    v6n_test::helix_track helix(&world, 1.0, 0.5);
    VZ_cvec p(&helix, 0.3, 2);
    VZ_transform3 turn;
    turn.set_rotation(VZ_vec3(1, 0, 0), VZ_vec3(0, 0, 1), 1.0, 0.0);
    VZ_cvec moved = p;
    moved.transform(&turn);
    VZ_vec3 expected = p.pvec();
    turn.apply(&expected);
    EXPECT_TRUE(near_vec(moved.pvec(), expected, 1e-15));
    VZ_vec3 d1 = p.deriv(1);
    turn.apply_rotation(&d1, false);
    EXPECT_TRUE(near_vec(moved.deriv(1), d1, 1e-15));

    VZ_cvec* copy = p.replicate_cvec(&helix, &turn);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(near_vec(copy->pvec(), expected, 1e-15));
    EXPECT_TRUE(copy->t_is_set());
    EXPECT_EQ(copy->n_derivs(), 2);
    V6N_core_delete(copy);

    // Without a placement the external position is the stored one.
    EXPECT_TRUE(near_vec(p.external_pvec(), p.pvec(), 0.0));
    EXPECT_TRUE(p.DBG_check());
    p.pvec(p.pvec() + VZ_vec3(0, 0, 1e-3));
    EXPECT_FALSE(p.DBG_check());
}

TEST_F(CvecTest, MarchRecordsMatchByPositionOrParameter)
{
    v6n_test::helix_track helix(&world, 1.0, 0.5);
    VZ_cvec p(&helix, 0.3, 2);
    VZ_track_cvec record;
    record.set(p.pvec(), p.deriv(1), p.deriv(2), 0.3);
    EXPECT_TRUE(record.matches(p));
    VZ_cvec far(&helix, VZ_vec3(5, 5, 5));
    EXPECT_FALSE(record.matches(far));
    far.t(0.3);
    EXPECT_TRUE(record.matches(far));
    const VZ_cvec from_record(&helix, record);
    EXPECT_EQ(from_record.n_derivs(), 2);
    EXPECT_TRUE(from_record.t_is_set());

    VZ_track_cvec* fresh = VZ_new_track_cvec_array(3);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh[2].t, -999.0);
    EXPECT_TRUE(near_vec(fresh[1].d2, VZ_vec3(), 0.0));
    V6N_free_pod_array(fresh);
}

}  // namespace
