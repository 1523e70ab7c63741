#include "kln3/analysis/undoable_double.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis_fixture.h"

namespace {

class UndoableDouble : public ::testing::Test {
protected:
    analysis_system sys;
    KLN3_g3_globals& g = sys.globals;

    double current(const KLN3_undoable_double& d) { return *d.offset(g); }
};

TEST_F(UndoableDouble, EntriesFollowTheSwitch)
{
    KLN3_undoable_double d;
    EXPECT_EQ(d.offset(g), nullptr);
    d.concatenate_offset(g, 5.0);  // switch 0: nothing
    for (int s = 1; s <= 4; ++s) {
        sys.set_status(static_cast<KLN3_at_status>(s));
        EXPECT_EQ(current(d), 0.0);
        d.set_offset(g, 10.0 * s);
        d.concatenate_offset(g, 1.0);
    }
    EXPECT_EQ(d.entry(0), 11.0);
    EXPECT_EQ(d.entry(1), 21.0);
    EXPECT_EQ(d.entry(2), 0.0);  // the inter entry belongs to no status
    EXPECT_EQ(d.entry(3), 31.0);
    EXPECT_EQ(d.entry(4), 41.0);

    KLN3_undoable_double copy(d);
    d.set_all(7.0);
    EXPECT_EQ(copy.entry(4), 41.0);
    copy = d;
    EXPECT_EQ(copy.entry(2), 7.0);
    d.set_invert();
    d.reset_all_transforms();
    EXPECT_TRUE(d.at_start());
    EXPECT_TRUE(d.invert());
    EXPECT_EQ(d.entry(3), 0.0);
    d.reset_for_resolve();
    EXPECT_FALSE(d.at_start() || d.invert());
}

// The host value plus the offset is what the solver sees: after each compute
// the number must start from its start value.
TEST_F(UndoableDouble, ResetForComputeStartsFromTheStartValue)
{
    KLN3_undoable_double d;
    sys.set_status(KLN3_AT_NORMAL);
    d.reset_all_transforms();
    d.set_offset(g, 5.0);
    d.reset_for_compute(g);  // at start
    EXPECT_EQ(current(d), 0.0);
    d.set_offset(g, 5.0);
    d.set_inter_from_current(g);  // inter 5, at start cleared
    EXPECT_EQ(d.entry(2), 5.0);
    EXPECT_FALSE(d.at_start());
    d.reset_for_compute(g);
    EXPECT_EQ(current(d), -5.0);
    d.use_dynamic_undo(g);
    d.reset_for_compute(g);
    EXPECT_EQ(current(d), 0.0);
    d.set_at_first(g);
    EXPECT_EQ(current(d), -5.0);
    d.set_at_identity(g);
    EXPECT_EQ(current(d), 0.0);

    // The jiggled entries start from the normal one; the jiggled-dimensions
    // entry from the jiggled one while the jiggler runs.
    d.set_offset(g, 2.0);
    sys.set_status(KLN3_AT_JIGGLED);
    d.reset_for_compute(g);
    EXPECT_EQ(current(d), 2.0);
    d.set_offset(g, 3.0);
    sys.set_status(KLN3_AT_JIGGLED_DIMENSIONS);
    d.reset_for_compute(g);
    EXPECT_EQ(current(d), 2.0);
    sys.g3_unshared.in_rigid_jiggle = true;
    d.reset_for_compute(g);
    EXPECT_EQ(current(d), 3.0);
    sys.set_status(KLN3_AT_ENQUIRY);
    d.set_offset(g, 9.0);
    d.reset_for_compute(g);
    EXPECT_EQ(current(d), 9.0);
}

TEST_F(UndoableDouble, TogglesUndoAndRedo)
{
    KLN3_undoable_double d;
    sys.set_status(KLN3_AT_NORMAL);
    d.set_offset(g, 1.5);
    d.set_inter_from_current(g);  // inter 1.5
    d.set_offset(g, 4.0);

    d.toggle_with_inter(g);
    EXPECT_EQ(current(d), -4.0);
    EXPECT_EQ(d.entry(2), 5.5);
    d.toggle_with_inter(g);
    EXPECT_EQ(current(d), 4.0);
    EXPECT_EQ(d.entry(2), 1.5);

    d.toggle_with_start(g);
    EXPECT_EQ(current(d), -5.5);
    EXPECT_TRUE(d.at_start());
    EXPECT_TRUE(d.invert());
    d.toggle_with_inter(g);  // nothing after an undo to the start
    EXPECT_EQ(current(d), -5.5);
    d.toggle_with_start(g);
    EXPECT_EQ(current(d), 5.5);
    EXPECT_TRUE(d.at_start());
    EXPECT_FALSE(d.invert());

    // toggle_with_inter at start first takes the inter part back out.
    d.toggle_with_inter(g);
    EXPECT_FALSE(d.at_start());
    EXPECT_EQ(d.entry(2), 5.5);
    EXPECT_EQ(current(d), -4.0);

    // Folding an inverted copy at start: inter becomes its negation, at
    // start stays, invert clears.
    d.set_offset(g, 2.0);
    d.set_at_start();
    d.set_invert();
    d.set_inter_from_current(g);
    EXPECT_EQ(d.entry(2), -2.0);
    EXPECT_TRUE(d.at_start());
    EXPECT_FALSE(d.invert());
}

TEST_F(UndoableDouble, DynamicUndoNeedsTheSystemSwitch)
{
    KLN3_undoable_double d;
    EXPECT_FALSE(d.dynamic_undo(g));
    d.use_dynamic_undo(g);
    EXPECT_TRUE(d.dynamic_undo(g));
    sys.g3_unshared.dynamic_undo_enabled = false;
    EXPECT_FALSE(d.dynamic_undo(g));
}

TEST_F(UndoableDouble, PositionsWorkComponentByComponent)
{
    KLN3_undoable_vec_3d v;
    EXPECT_EQ(v.offset(g), nullptr);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(v.entry(k).length(), 0.0);
    const KLN3_vec_3d a(1, 2, 3), b(-4, 0.5, 2);
    v.concatenate_offset(g, a);  // switch 0: nothing
    sys.set_status(KLN3_AT_NORMAL);
    v.concatenate_offset(g, a);
    v.set_inter_from_current(g);
    EXPECT_EQ((v.entry(2) - a).length(), 0.0);
    v.set_at_identity(g);
    v.concatenate_offset(g, b);
    v.toggle_with_inter(g);
    EXPECT_EQ((*v.offset(g) + b).length(), 0.0);
    EXPECT_EQ((v.entry(2) - (a + b)).length(), 0.0);
    v.toggle_with_inter(g);
    EXPECT_EQ((*v.offset(g) - b).length(), 0.0);
    v.toggle_with_start(g);
    EXPECT_TRUE(v.at_start() && v.invert());
    EXPECT_EQ((*v.offset(g) + a + b).length(), 0.0);
    v.toggle_with_start(g);
    EXPECT_FALSE(v.invert());
    v.reset_all();
    EXPECT_TRUE(v.at_start());
    EXPECT_EQ(v.entry(2).length(), 0.0);
    v.use_dynamic_undo();
    v.reset_for_resolve();
    EXPECT_FALSE(v.at_start());
}

TEST_F(UndoableDouble, FiveEntryArrays)
{
    KLN3_vec_3d points[5];
    KLN3_dir_3d dirs[5];
    EXPECT_EQ(KLN3_at_status_vec(points, g), nullptr);
    EXPECT_EQ(KLN3_at_status_dir(dirs, g), nullptr);
    KLN3_set_at_status_vec(points, g, KLN3_vec_3d(1, 1, 1));  // switch 0: nothing
    EXPECT_TRUE(std::isnan(points[0].x()));

    const int slot_of[5] = {-1, 0, 1, 3, 4};
    for (int s = 1; s <= 4; ++s) {
        sys.set_status(static_cast<KLN3_at_status>(s));
        KLN3_set_at_status_vec(points, g, KLN3_vec_3d(s, 0, 0));
        EXPECT_EQ(KLN3_at_status_vec(points, g), &points[slot_of[s]]);
        EXPECT_EQ(KLN3_at_status_dir(dirs, g), &dirs[slot_of[s]]);
    }
    EXPECT_TRUE(std::isnan(points[2].x()));
    EXPECT_EQ(points[3].x(), 3.0);
    KLN3_set_at_status_vec(points, g, points[4]);  // itself: nothing

    // Direction assignment keeps the entry's parallel class when the source
    // has none.
    KLN3_set_all_at_status_dir(dirs, KLN3_dir_3d(KLN3_dir_3d::x_dir(), 7, 3));
    KLN3_set_at_status_dir(dirs, g, KLN3_dir_3d(KLN3_dir_3d::y_dir(), -1, 5));
    EXPECT_EQ(dirs[4].par_class(), 7);
    EXPECT_EQ(dirs[4].dir_class(), 5);
    EXPECT_EQ(dirs[4].y(), 1.0);
    EXPECT_EQ(dirs[0].x(), 1.0);
    const KLN3_dir_3d* c = KLN3_at_status_dir(static_cast<const KLN3_dir_3d(&)[5]>(dirs), g);
    EXPECT_EQ(c, &dirs[4]);
    KLN3_set_all_at_status_dir(dirs, dirs[1]);  // an entry as source is skipped, the rest copied
    EXPECT_EQ(dirs[4].x(), 1.0);
}

} // namespace
