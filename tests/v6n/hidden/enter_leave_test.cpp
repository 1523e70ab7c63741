// Interval sets along a curve: toggles kept in order and cancelled within
// the tolerance, values at and between toggles, union and intersection,
// forcing false, concatenation and splitting.

#include "v6n/hidden/enter_leave.h"

#include <gtest/gtest.h>

#include "v6n/geometry/tolerance/resolution.h"

namespace {

class EnterLeaveTest : public ::testing::Test {
protected:
    VZ_resolution res;
    double tol() const { return res.resabs(); }

    // A set with the given start and toggles.
    void fill(VZ_enter_leave& set, bool start, std::initializer_list<double> toggles)
    {
        set.set_start_logical(start, 0);
        for (double t : toggles)
            set.add_crossing_point(t);
    }
};

TEST_F(EnterLeaveTest, TogglesStayOrderedAndCancelWithinTheTolerance)
{
    VZ_enter_leave set(&res);
    fill(set, true, {3.0, 1.0, 2.0});
    ASSERT_EQ(set.count(), 3);
    EXPECT_EQ(set.toggle(0), 1.0);
    EXPECT_EQ(set.toggle(1), 2.0);
    EXPECT_EQ(set.toggle(2), 3.0);
    set.add_crossing_point(2.0 + 0.5 * tol());
    ASSERT_EQ(set.count(), 2);
    EXPECT_EQ(set.toggle(1), 3.0);
    set.add_crossing_point(2.0 + 2.0 * tol());
    EXPECT_EQ(set.count(), 3);
    // Values: the value before a toggle exactly at it.
    VZ_enter_leave v(&res);
    fill(v, true, {1.0, 2.0});
    EXPECT_TRUE(v.get_logical(0.5));
    EXPECT_TRUE(v.get_logical(1.0));
    EXPECT_FALSE(v.get_logical(1.5));
    EXPECT_TRUE(v.get_logical(3.0));
    EXPECT_TRUE(v.end_logical());
    EXPECT_EQ(v.get_index(1.0 - 0.5 * tol()), 1);
    EXPECT_EQ(v.get_index(1.0 - 2.0 * tol()), 0);
    v.set_start_logical(true, 1);
    EXPECT_FALSE(v.start_logical());
}

TEST_F(EnterLeaveTest, IntersectionsAtTheEndsOfASegment)
{
    VZ_enter_leave set(&res);
    int start_crossings = 0;
    set.account_for_intersection(&start_crossings, 10.0, 0.5 * tol());
    set.account_for_intersection(&start_crossings, 10.0, 10.0 - 0.5 * tol());
    set.account_for_intersection(&start_crossings, 10.0, 4.0);
    EXPECT_EQ(start_crossings, 1);
    ASSERT_EQ(set.count(), 1);
    EXPECT_EQ(set.toggle(0), 4.0);
}

TEST_F(EnterLeaveTest, UnionIntersectionAndForcing)
{
    VZ_enter_leave a(&res);
    VZ_enter_leave b(&res);
    fill(a, false, {1.0, 3.0});  // true on (1, 3]
    fill(b, false, {2.0, 4.0});  // true on (2, 4]
    VZ_enter_leave both(&res);
    both = a;
    both.merge(&b, true);
    ASSERT_EQ(both.count(), 2);
    EXPECT_FALSE(both.start_logical());
    EXPECT_EQ(both.toggle(0), 2.0);
    EXPECT_EQ(both.toggle(1), 3.0);
    VZ_enter_leave either(&res);
    either = a;
    either.merge(&b, false);
    ASSERT_EQ(either.count(), 2);
    EXPECT_EQ(either.toggle(0), 1.0);
    EXPECT_EQ(either.toggle(1), 4.0);
    // Adjacent intervals that meet leave no toggle between them.
    VZ_enter_leave c(&res);
    fill(c, false, {3.0, 5.0});
    VZ_enter_leave joined(&res);
    joined = a;
    joined.merge(&c, false);
    ASSERT_EQ(joined.count(), 2);
    EXPECT_EQ(joined.toggle(1), 5.0);

    VZ_enter_leave all(&res);
    all.force_false(1.0, 2.0);
    EXPECT_TRUE(all.get_logical(1.0));
    EXPECT_FALSE(all.get_logical(1.5));
    EXPECT_FALSE(all.get_logical(2.0));
    EXPECT_TRUE(all.get_logical(2.5));
    VZ_enter_leave from_start(&res);
    from_start.force_false(0.5 * tol(), 2.0);
    EXPECT_FALSE(from_start.start_logical());
    EXPECT_EQ(from_start.count(), 1);
}

TEST_F(EnterLeaveTest, ConcatenateAndSplit)
{
    VZ_enter_leave a(&res);
    fill(a, true, {1.0});
    VZ_enter_leave next(&res);
    fill(next, true, {0.5});
    ASSERT_TRUE(a.concatenate(2.0, next));
    ASSERT_EQ(a.count(), 3);
    EXPECT_EQ(a.toggle(1), 2.0);
    EXPECT_EQ(a.toggle(2), 2.5);
    VZ_enter_leave none(&res);
    none.set_start_logical(false, 0);
    ASSERT_TRUE(none.concatenate(0.5 * tol(), next));
    EXPECT_TRUE(none.start_logical());

    VZ_enter_leave piece(&res);
    ASSERT_TRUE(a.split(1.0 + 0.5 * tol(), 2.5 - 0.5 * tol(), &piece));
    EXPECT_FALSE(piece.start_logical());
    ASSERT_EQ(piece.count(), 1);
    EXPECT_NEAR(piece.toggle(0), 2.0 - (1.0 + 0.5 * tol()), 1e-12);
}

}  // namespace

namespace {

// The model code's names: constant sets, crossings, and a parameter
// resolution that decides which crossings cancel.
TEST_F(EnterLeaveTest, ConstantSetsAndTheParameterResolution)
{
    VZ_enter_leave set(&res);
    EXPECT_TRUE(set.is_true());
    EXPECT_FALSE(set.is_false());
    set.set_start_logical(false, 0);
    EXPECT_TRUE(set.is_false());
    EXPECT_FALSE(set.is_true());
    set.add_crossing_point(1.0);
    EXPECT_FALSE(set.is_false());
    EXPECT_FALSE(set.is_true());
    EXPECT_EQ(set.n_crossings(), 1);
    EXPECT_EQ(set.crossing_point(0), 1.0);

    EXPECT_EQ(set.get_parameter_resolution(), tol());
    set.set_parameter_resolution(0.1);
    EXPECT_EQ(set.get_parameter_resolution(), 0.1);
    // Within the wider resolution a second crossing cancels the first ...
    set.add_crossing_point(1.05);
    EXPECT_EQ(set.n_crossings(), 0);
    EXPECT_TRUE(set.is_false());
    // ... beyond it both stay.
    set.add_crossing_point(1.0);
    set.add_crossing_point(1.2);
    ASSERT_EQ(set.n_crossings(), 2);
    EXPECT_EQ(set.crossing_point(1), 1.2);
}

}  // namespace
