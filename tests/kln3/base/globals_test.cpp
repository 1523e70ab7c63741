#include "kln3/base/globals.h"
#include "kln3/base/node.h"
#include "kln3/base/temp_resolutions.h"
#include "kln3/geometry/g3_unshared_globals.h"

#include <gtest/gtest.h>

#include "system_fixture.h"

namespace {

TEST(Globals, LoadTimeTolerancesAreTheDoubleEpsilonAndItsRoot)
{
    EXPECT_EQ(KLN3_machine_epsilon, 2.220446049250313e-16);
    EXPECT_EQ(KLN3_sqrt_double_epsilon, 1.4901161193847656e-8);
    EXPECT_EQ(KLN3_sqrt_machine_epsilon, 1.4901161193847656e-8);
}

TEST(Globals, UnsharedStateStartsFresh)
{
    test_system sys;
    KLN3_kln_unshared_globals& u = sys.unshared;
    EXPECT_NE(u.my_journaller(), nullptr);
    EXPECT_EQ(u.next_tag(), 1);
    EXPECT_EQ(u.flag_controller()->allocated_bits(), 0u);
    EXPECT_EQ(u.flag_controller()->flag_set_index(), KLN3_FLAG_SET_DEFAULT);
    EXPECT_FALSE(u.ints_reserved());
    EXPECT_EQ(*u.shuffle_state(), 0xffffffffu);
    EXPECT_EQ(u.behaviour_versioning(), nullptr);
}

TEST(Globals, SolverSwitchesHaveTheirDefaults)
{
    const KLN3_kln3_unshared_globals s;
    EXPECT_EQ(s.system, nullptr);
    EXPECT_FALSE(s.reserved_byte);
    EXPECT_TRUE(s.backdoor_switch);
    EXPECT_EQ(s.reserved_word, 0u);
    const bool flags[] = {s.allow_splitting,       s.solving_for_rnv,
                          s.allow_super_sets,      s.allow_effectively_fixed,
                          s.allow_numerics,        s.resolve_singular_subsystems,
                          s.order_d_nodes,         s.order_g_nodes,
                          s.order_h_nodes,         s.order_p_nodes,
                          s.order_si_nodes,        s.correct_sorting,
                          s.allow_drag_nodes,      s.reserved_flag,
                          s.splines_29,            s.check_level_n_heap_order,
                          s.correct_level_n_heap_order, s.level_n_heap_order_ok,
                          s.correct_implied_set_geometries};
    const bool expected[] = {1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 0, 0, 0, 1, 0};
    for (int i = 0; i < 19; ++i)
        EXPECT_EQ(flags[i], expected[i]) << "flag byte " << i;
}

TEST(Globals, CopiesShareTheUnsharedStateButNotTheSettings)
{
    test_system sys;
    KLN3_kln3_globals copy(sys.globals);
    EXPECT_EQ(copy.unshared_globals(), &sys.unshared);
    EXPECT_EQ(copy.g3_unshared(), &sys.g3_unshared);
    EXPECT_EQ(copy.shared_settings(), &sys.shared);
    EXPECT_EQ(copy.system_slot(), &sys.system);
    EXPECT_EQ(copy.idimsys(), &sys.system);

    copy.set_option2(30010, 1);
    EXPECT_FALSE(sys.globals.settings().compute_rigid_to_fixed()) << "settings are copied by value";
    copy.unshared_globals()->set_next_tag(9);
    EXPECT_EQ(sys.globals.unshared_globals()->next_tag(), 9) << "unshared state is shared";

    KLN3_user_settings snapshot = sys.globals.user_settings();
    snapshot.set_apply_biases(1);
    EXPECT_EQ(sys.globals.settings().apply_biases(), 3) << "user_settings() hands out a copy";
}

TEST(Globals, AssigningAnAccessorAssignsThePointedToGlobals)
{
    test_system a, b;
    b.globals.set_option2(30010, 1);
    b.globals.set_resolutions(1e-6, 100);
    KLN3_KLN_GLOBALS_ACCESSOR to_a(a.globals), to_b(b.globals);
    to_a = to_b;
    EXPECT_EQ(&to_a.kln_globals(), &a.globals) << "the pointer is kept";
    EXPECT_TRUE(a.globals.settings().compute_rigid_to_fixed());
    EXPECT_EQ(a.globals.resabs(), 1e-6);
    EXPECT_EQ(a.globals.unshared_globals(), &b.unshared) << "the kln part's pointers are assigned too";

    test_system c, d;
    KLN3_GLOBALS_ACCESSOR to_c(c.globals), to_d(d.globals);
    to_c = to_d;
    EXPECT_EQ(c.globals.shared_settings(), &d.shared);
    EXPECT_EQ(c.globals.g3_unshared(), &d.g3_unshared);

    KLN3_G3_GLOBALS_ACCESSOR self(c.globals);
    self = self;
    EXPECT_EQ(&self.g3_globals(), &c.globals);
}

TEST(Globals, ReleaseAllFlagsFreesEveryBit)
{
    test_system sys;
    KLN3_flag a(sys.globals), b(sys.globals);
    EXPECT_EQ(b.bit(), 2u);
    sys.globals.release_all_flags();
    KLN3_flag c(sys.globals);
    EXPECT_EQ(c.bit(), 1u) << "reused although a still names it";
}

TEST(Globals, ReservingIntsSetsOnlyTheMarker)
{
    test_system sys;
    KLN3_reserve_ints(sys.globals);
    EXPECT_TRUE(sys.unshared.ints_reserved());
    KLN3_release_ints(sys.globals);
    EXPECT_FALSE(sys.unshared.ints_reserved());
}

TEST(Globals, LinearAccuracyFollowsTheModelSize)
{
    test_system sys;
    EXPECT_DOUBLE_EQ(sys.g3_unshared.near_wild_box_size(), 1000.0);  // 1e-8 / 1e-11, as computed
    EXPECT_EQ(sys.g3_unshared.wild_box_size(), 10 * sys.g3_unshared.near_wild_box_size());
    sys.globals.set_linear_accuracy_from_resolutions();
    EXPECT_DOUBLE_EQ(sys.g3_unshared.linear_accuracy, 4.440892098500626e-13);
    sys.globals.set_resolutions(1e-6, 10);
    sys.globals.set_linear_accuracy_from_resolutions();
    EXPECT_DOUBLE_EQ(sys.g3_unshared.linear_accuracy, 10 * 4.440892098500626e-16);
}

TEST(Globals, GeometryGlobalsAssignmentKeepsItsOwnWildBox)
{
    KLN3_g3_unshared_globals a, b;
    *b.wild_box = 55.0;
    b.linear_accuracy = 1e-12;
    b.fix_spline_ends = false;
    double* own = a.wild_box;
    a = b;
    EXPECT_EQ(a.wild_box, own);
    EXPECT_NE(a.wild_box, b.wild_box);
    EXPECT_EQ(*a.wild_box, 55.0);
    EXPECT_EQ(a.linear_accuracy, 1e-12);
    EXPECT_FALSE(a.fix_spline_ends);
}

TEST(Globals, UnsharedAssignmentCopiesStateAndKeepsOwnership)
{
    KLN3_kln_unshared_globals a, b;
    b.set_next_tag(7);
    *b.shuffle_state() = 1234;
    KLN3_flag f(b.flag_controller());
    KLN3_journaller* own = a.my_journaller();
    std::uint32_t* own_state = a.shuffle_state();
    a = b;
    EXPECT_EQ(a.next_tag(), 7);
    EXPECT_EQ(*a.shuffle_state(), 1234u);
    EXPECT_EQ(a.shuffle_state(), own_state);
    EXPECT_EQ(a.my_journaller(), own);
    EXPECT_EQ(a.flag_controller()->allocated_bits(), 1u);
}

TEST(TempResolutions, ScalesOrSetsAndRestoresInReverseOrder)
{
    test_system sys;
    {
        KLN3_temp_resolutions outer(sys.globals, 10.0);
        EXPECT_DOUBLE_EQ(sys.globals.resabs(), 1e-7);
        EXPECT_DOUBLE_EQ(sys.globals.resnor(), 1e-10);
        {
            KLN3_temp_resolutions inner(sys.globals, 1e-3, 1e-4);
            EXPECT_EQ(sys.globals.resabs(), 1e-3);
            EXPECT_EQ(sys.globals.resnor(), 1e-4);
        }
        EXPECT_DOUBLE_EQ(sys.globals.resabs(), 1e-7);
    }
    EXPECT_EQ(sys.globals.resabs(), 1e-8);
    EXPECT_EQ(sys.globals.resnor(), 1e-11);
}

} // namespace
