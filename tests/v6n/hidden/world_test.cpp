// The world as made, its settings and how they make results stale, and its
// debug switches.

#include <gtest/gtest.h>

#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/world.h"
#include "v6n/model/base.h"
#include "v6n_enums.h"

namespace {

class World : public testing::Test {
protected:
    V6N_BASE base{nullptr};
    VZ_world* w = base.world()->vzworld();

    // Every computed result exists (state 2).
    void computed()
    {
        w->set_hidden_line_state(2);
        w->set_silhouette_state(2);
        w->set_collision_state(2);
    }
};

TEST_F(World, ANewWorldHasItsDocumentedSettings)
{
    double first = -1, second = -1;
    w->get_silhouette_tolerance(&first, &second);
    EXPECT_DOUBLE_EQ(first, 0.0);
    EXPECT_DOUBLE_EQ(second, 0.4);
    EXPECT_TRUE(w->tolerant_algorithm());
    const VZ_world_settings& s = w->settings();
    EXPECT_FALSE(s.clap_facet_dimensionality);
    EXPECT_FALSE(s.clap_containment);
    EXPECT_FALSE(s.clap_contact);
    EXPECT_TRUE(w->order_by_creation_position());
    EXPECT_FALSE(w->order_by_creation());
    EXPECT_TRUE(s.cop_exact_ratio);
    EXPECT_TRUE(s.cop_finite_path);
    EXPECT_FALSE(w->get_use_only_facets());
    EXPECT_EQ(s.maximum_collisions_limit, 0);
    EXPECT_DOUBLE_EQ(s.facet_clap_min_overlap, 0.0);
    EXPECT_EQ(w->hidden_line_state(), 0);
    EXPECT_EQ(w->silhouette_state(), 0);
    EXPECT_EQ(w->collision_state(), 0);
    EXPECT_TRUE(w->keeps_geometry_caches());
    // Application data checking starts at level 1.
    EXPECT_EQ(w->application_data_checking(), 1);
    const VZ_verification_report& r = *w->verification_report();
    EXPECT_EQ(r.small_segments + r.non_contiguous_bounds + r.bounds_off_curve + r.bounds_outside_edge +
                  r.visible_failed + r.visible_inconsistent + r.occluded_failed + r.occluded_inconsistent +
                  r.invisible_failed + r.invisible_inconsistent + r.closed_sils_off_face +
                  r.sil_starts_off_boundaries + r.sil_ends_off_boundaries,
              0);
    EXPECT_EQ(w->last_tag(), 0);
}

TEST_F(World, PrecisionOfZeroChangesNoToleranceButMakesResultsStale)
{
    double linear = 0, angular = 0;
    w->get_precision(&linear, &angular);
    computed();
    EXPECT_EQ(w->set_precision(0.0, 0.0), V6N_OUTCOME_OK);
    double l2 = 0, a2 = 0;
    w->get_precision(&l2, &a2);
    EXPECT_DOUBLE_EQ(l2, linear);
    EXPECT_DOUBLE_EQ(a2, angular);
    EXPECT_EQ(w->hidden_line_state(), 4);
    EXPECT_EQ(w->silhouette_state(), 4);
    EXPECT_EQ(w->collision_state(), 4);
    EXPECT_EQ(w->set_precision(1e-5, 1e-8), V6N_OUTCOME_OK);
    w->get_precision(&l2, &a2);
    EXPECT_DOUBLE_EQ(l2, 1e-5);
    EXPECT_DOUBLE_EQ(a2, 1e-8);
    EXPECT_TRUE(w->collision_reset_pending());
}

TEST_F(World, ClearanceOptionsMarkOnlyRealChanges)
{
    computed();
    w->set_clap_option(V6N_CLAP_OPTION_CONTACT_OFF);
    EXPECT_EQ(w->collision_state(), 2);
    w->set_clap_option(V6N_CLAP_OPTION_SOLUTION_ORDERING_CREATION_POSITION);
    EXPECT_EQ(w->collision_state(), 2);
    w->set_clap_option(V6N_CLAP_OPTION_SOLUTION_ORDERING_CREATION);
    EXPECT_EQ(w->collision_state(), 4);
    EXPECT_TRUE(w->order_by_creation());
    w->set_clap_option(V6N_CLAP_OPTION_SOLUTION_ORDERING_CREATION_POSITION);
    EXPECT_TRUE(w->order_by_creation_position());
    EXPECT_FALSE(w->order_by_creation());
    computed();
    w->set_clap_option(V6N_CLAP_OPTION_CONTAINMENT_ON);
    EXPECT_TRUE(w->settings().clap_containment);
    EXPECT_EQ(w->collision_state(), 4);
    // The hidden-line results are not touched by clearance options.
    EXPECT_EQ(w->hidden_line_state(), 2);
    computed();
    w->set_clap_option(99);
    EXPECT_EQ(w->collision_state(), 2);
}

TEST_F(World, NearlyEqualValuesAreNoChange)
{
    computed();
    w->set_facet_clap_min_overlap(0.5e-16);
    EXPECT_EQ(w->collision_state(), 2);
    w->set_facet_clap_min_overlap(0.25);
    EXPECT_EQ(w->collision_state(), 4);
    EXPECT_DOUBLE_EQ(w->settings().facet_clap_min_overlap, 0.25);
    computed();
    w->set_facet_tolerance(0.5e-16);
    EXPECT_EQ(w->hidden_line_state(), 2);
    w->set_facet_tolerance(0.01);
    EXPECT_EQ(w->hidden_line_state(), 4);
    EXPECT_EQ(w->collision_state(), 4);
}

TEST_F(World, SmallEdgeRemovalResetsCollisionDataOnlyWhenTurnedOn)
{
    computed();
    w->set_collision_reset_pending(false);
    w->small_edge_removal(1);
    EXPECT_EQ(w->small_edge_removal_mode(), 1);
    EXPECT_TRUE(w->collision_reset_pending());
    EXPECT_EQ(w->collision_state(), 4);
    computed();
    w->set_collision_reset_pending(false);
    w->small_edge_removal(1);
    EXPECT_FALSE(w->collision_reset_pending());
    EXPECT_EQ(w->collision_state(), 2);
    w->small_edge_removal(0);
    EXPECT_EQ(w->small_edge_removal_mode(), 0);
    w->small_edge_removal(7);
    EXPECT_EQ(w->small_edge_removal_mode(), 0);
}

TEST_F(World, ControlWordsSetTheirSwitches)
{
    EXPECT_TRUE(w->control_switch("XMT_ALL_BOXES_ON"));
    EXPECT_TRUE(w->transmit_all_boxes());
    EXPECT_TRUE(w->control_switch("XMT_ALL_BOXES_OFF"));
    EXPECT_FALSE(w->transmit_all_boxes());
    EXPECT_TRUE(w->control_switch("PARALLEL_SILHOUETTES_ON"));
    EXPECT_TRUE(w->parallel_silhouettes());
    EXPECT_TRUE(w->control_switch("SIMPLIFY_XMT:7"));
    EXPECT_EQ(w->simplification_samples(), 5);
    EXPECT_TRUE(w->control_switch("SIMPLIFY_DEFAULT"));
    EXPECT_EQ(w->simplification_samples(), 5);
    EXPECT_TRUE(w->control_switch("999"));
    EXPECT_FALSE(w->control_switch("NO SUCH WORD"));
    EXPECT_FALSE(w->control_switch(nullptr));
    EXPECT_FALSE(w->control_switch("ADJXMT:3"));
}

TEST_F(World, SettingsSurviveErasingTheModel)
{
    w->set_clap_option(V6N_CLAP_OPTION_CONTACT_ON);
    w->set_report_frequency(25);
    EXPECT_EQ(w->erase_all(), V6N_OUTCOME_OK);
    EXPECT_TRUE(w->settings().clap_contact);
    EXPECT_EQ(w->report_frequency(), 25);
    EXPECT_EQ(w->last_tag(), 0);
}

}  // namespace
