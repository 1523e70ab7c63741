#include <gtest/gtest.h>

#include "kln3/api/rnv_callbacks.h"
#include "kln3/api/ylt_callbacks.h"
#include "kln3/base/transform_3d.h"
#include "kln3/base/vec_3d.h"
#include "kln3/solve/set_g_node.h"

#include "kln3/base/system_fixture.h"

namespace {

// What the client saw: how many calls, and the last arguments.
struct client_log {
    int calls = 0;
    void* last_node = nullptr;
    int last_code = 0;
};

client_log* log_of(void* client) { return static_cast<client_log*>(client); }

// A table with every hook set to a function that logs its call and answers
// the opposite of the hook's default.
KLN3_rnv_callbacks full_table(client_log* log)
{
    KLN3_rnv_callbacks t;
    t.client = log;
    t.initialise_fn = [](void* c) { ++log_of(c)->calls; };
    t.add_d_fn = [](KLN3_g_node* g1, KLN3_g_node*, void* c) {
        ++log_of(c)->calls;
        log_of(c)->last_node = g1;
    };
    t.contact_removed_due_to_stress_fn = [](KLN3_g_node*, KLN3_g_node*, int code, void* c) {
        ++log_of(c)->calls;
        log_of(c)->last_code = code;
        return true;
    };
    t.target_set_fn = [](void* c) {
        ++log_of(c)->calls;
        return reinterpret_cast<KLN3_set_g_node*>(c);
    };
    t.fix_fn = [](void* c) { ++log_of(c)->calls; };
    t.do_rnv_super_sets_fn = [](void* c) { return ++log_of(c)->calls > 0; };
    t.release_rnv_drag_constraint_fn = [](void* c) { return ++log_of(c)->calls > 0; };
    t.unfix_motor_fn = [](void* c, KLN3_solver*) { return ++log_of(c)->calls > 0; };
    t.allow_singular_resolves_fn = [](void* c) { return ++log_of(c)->calls < 0; };
    t.centre_of_mass_fn = [](KLN3_vec_3d* p, KLN3_set_g_node*, void* c) {
        ++log_of(c)->calls;
        *p = KLN3_vec_3d(1, 2, 3);
        return true;
    };
    t.reposition_ok_fn = [](KLN3_set_g_node*, KLN3_transform_3d*, void* c) { return ++log_of(c)->calls < 0; };
    t.subdiagram_before_drag_release_fn = [](void* c) { return ++log_of(c)->calls > 0; };
    t.dragged_fn = [](void* c, KLN3_g_node* g) {
        ++log_of(c)->calls;
        log_of(c)->last_node = g;
        return true;
    };
    t.on_target_constraint_fn = [](KLN3_d_node*, void* c) { return ++log_of(c)->calls > 0; };
    t.rotation_axis_fn = [](KLN3_dir_3d*, void* c) { return ++log_of(c)->calls > 0; };
    t.solve_to_resolutions_fn = [](void* c) { return ++log_of(c)->calls > 0; };
    return t;
}

// Asks every question of the table and counts the answers that differ from
// the defaults of a table without client.
int non_default_answers(const KLN3_rnv_callbacks& t)
{
    KLN3_vec_3d p;
    int n = 0;
    n += t.contact_removed_due_to_stress(nullptr, nullptr, 1) ? 1 : 0;
    n += t.target_set() ? 1 : 0;
    n += t.do_rnv_super_sets() ? 1 : 0;
    n += t.release_rnv_drag_constraint() ? 1 : 0;
    n += t.unfix_motor(nullptr) ? 1 : 0;
    n += t.allow_singular_resolves() ? 0 : 1;
    n += t.centre_of_mass(&p, nullptr) ? 1 : 0;
    n += t.reposition_ok(nullptr, nullptr) ? 0 : 1;
    n += t.subdiagram_before_drag_release() ? 1 : 0;
    n += t.dragged(nullptr) ? 1 : 0;
    n += t.on_target_constraint(nullptr) ? 1 : 0;
    n += t.rotation_axis(nullptr) ? 1 : 0;
    n += t.solve_to_resolutions() ? 1 : 0;
    t.initialise();
    t.fix();
    t.add_d(nullptr, nullptr);
    return n;
}

constexpr int n_questions = 13;

TEST(AssemblyHooks, WithoutClientEveryHookAnswersItsDefault)
{
    KLN3_rnv_callbacks none;
    EXPECT_FALSE(none.rnv_available());
    EXPECT_EQ(non_default_answers(none), 0);
    EXPECT_TRUE(none.allow_singular_resolves());
    EXPECT_TRUE(none.reposition_ok(nullptr, nullptr));

    KLN3_ylt_callbacks ylt;
    EXPECT_FALSE(ylt.ylt_avaliable());
    EXPECT_EQ(static_cast<int>(ylt.numerics_level()), 2);
    EXPECT_FALSE(ylt.block_kln_output());
    EXPECT_EQ(ylt.current_autodim(), nullptr);
    EXPECT_EQ(ylt.dynamic_debpic_filename(), nullptr);
}

TEST(AssemblyHooks, AFunctionTableWithoutClientPointerStaysSilent)
{
    client_log log;
    KLN3_rnv_callbacks t = full_table(&log);
    t.client = nullptr;
    EXPECT_EQ(non_default_answers(t), 0);
    EXPECT_EQ(log.calls, 0);
}

TEST(AssemblyHooks, ClientAnswersAndSeesArgumentsInItsOrder)
{
    client_log log;
    KLN3_rnv_callbacks t = full_table(&log);
    EXPECT_TRUE(t.rnv_available());
    EXPECT_EQ(non_default_answers(t), n_questions);
    EXPECT_EQ(log.calls, n_questions + 3);
    EXPECT_EQ(log.last_code, 1);
    EXPECT_EQ(t.target_set(), reinterpret_cast<KLN3_set_g_node*>(&log));
    KLN3_vec_3d p;
    ASSERT_TRUE(t.centre_of_mass(&p, nullptr));
    EXPECT_EQ(p.x(), 1.0);
    EXPECT_EQ(p.z(), 3.0);
}

TEST(AssemblyHooks, BlockingBehavesLikeNoClientAndUnblockingRestores)
{
    client_log log;
    KLN3_rnv_callbacks t = full_table(&log);
    t.block_all_callbacks();
    EXPECT_FALSE(t.rnv_available());
    EXPECT_EQ(non_default_answers(t), 0);
    EXPECT_EQ(log.calls, 0);
    t.unblock_all_callbacks();
    EXPECT_EQ(non_default_answers(t), n_questions);
}

TEST(AssemblyHooks, AssignmentReplacesTheWholeTable)
{
    client_log first, second;
    KLN3_rnv_callbacks stored = full_table(&first);
    stored.block_all_callbacks();
    KLN3_rnv_callbacks other;
    other.client = &second;
    other.fix_fn = [](void* c) { log_of(c)->calls += 10; };
    stored = other;
    EXPECT_TRUE(stored.rnv_available());  // the blocked flag was copied too
    stored.fix();
    stored.initialise();  // not in the new table
    EXPECT_EQ(second.calls, 10);
    EXPECT_EQ(first.calls, 0);
    EXPECT_FALSE(stored.do_rnv_super_sets());
}

TEST(AssemblyHooks, ClientWithAMissingFunctionGetsTheDefault)
{
    client_log log;
    KLN3_rnv_callbacks t;
    t.client = &log;
    EXPECT_TRUE(t.rnv_available());
    EXPECT_EQ(non_default_answers(t), 0);

    KLN3_ylt_callbacks y;
    y.client = &log;
    EXPECT_EQ(static_cast<int>(y.numerics_level()), 2);
    y.numerics_level_fn = [](void*) { return static_cast<KLN3_numerics_level>(0); };
    EXPECT_EQ(static_cast<int>(y.numerics_level()), 0);
}

struct SetHooks : ::testing::Test {
    test_system sys;
    KLN3_node_list list;
    KLN3_g_node* free_point = new KLN3_g_node(sys.globals, &list, KLN3_GT_POINT, 0x1, nullptr);
    KLN3_g_node* member = new KLN3_g_node(sys.globals, &list, KLN3_GT_LINE, 0x2, nullptr);
    KLN3_set_g_node* set = new KLN3_set_g_node(sys.globals, &list, 0x100000, nullptr);
    client_log log;
    KLN3_rnv_callbacks t;

    SetHooks()
    {
        member->set_si_node(new KLN3_si_node(sys.globals, set->sinodes(), member, false));
        t.client = &log;
        t.in_drag_set_fn = [](KLN3_g_node* g) { return g != nullptr; };
        t.in_construction_set_fn = [](KLN3_set_g_node* s) { return s != nullptr; };
    }
    ~SetHooks() override
    {
        set->sinodes()->erase_list_members();
        list.erase_list_members();
    }
};

TEST_F(SetHooks, DragAndConstructionSetsAreAskedOnlyForSetsAndTheirMembers)
{
    EXPECT_EQ(member->set(), set);
    EXPECT_EQ(free_point->set(), nullptr);

    int asked = 0;
    static int* counter;
    counter = &asked;
    t.in_drag_set_fn = [](KLN3_g_node* g) {
        ++*counter;
        return g != nullptr;
    };
    EXPECT_FALSE(t.in_drag_set(free_point));
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(t.in_drag_set(member));
    EXPECT_TRUE(t.in_drag_set(set));
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(t.in_drag_set(nullptr));

    EXPECT_FALSE(t.in_construction_set(free_point));
    EXPECT_TRUE(t.in_construction_set(member));
    EXPECT_TRUE(t.in_construction_set(set));

    t.block_all_callbacks();
    EXPECT_FALSE(t.in_drag_set(member));
    EXPECT_FALSE(t.in_construction_set(set));
}

TEST_F(SetHooks, ConstructionSetOfAMemberIsItsOwnSet)
{
    static KLN3_set_g_node* seen;
    seen = nullptr;
    t.in_construction_set_fn = [](KLN3_set_g_node* s) {
        seen = s;
        return true;
    };
    t.in_construction_set(member);
    EXPECT_EQ(seen, set);
    seen = nullptr;
    t.in_construction_set(set);
    EXPECT_EQ(seen, set);
}

} // namespace

#include "kln3/api/rnvg_node.h"
#include "kln3/graph/implementation.h"
#include "kln3/test_host.h"

namespace {

TEST(AssemblyHookRegistration, ASystemStoresACopyAndARegistrationReplacesIt)
{
    kln3_test::test_host host;
    KLN3_dimension_system* system = host.make_system();
    KLN3_kln3_globals& g = system->implementation()->globals;
    EXPECT_FALSE(g.rnv_callbacks().rnv_available());
    EXPECT_FALSE(g.ylt_callbacks().ylt_avaliable());

    client_log log;
    {
        KLN3_rnv_callbacks table = full_table(&log);
        g.set_rnv_callbacks(table);
        table.client = nullptr;  // the caller's record is not the stored one
    }
    EXPECT_TRUE(g.rnv_callbacks().rnv_available());
    EXPECT_TRUE(g.rnv_callbacks().do_rnv_super_sets());
    // Blocking is a state of the stored copy.
    g.rnv_callbacks().block_all_callbacks();
    EXPECT_FALSE(KLN3_kln3_globals(g).rnv_callbacks().do_rnv_super_sets());
    g.rnv_callbacks().unblock_all_callbacks();

    // An empty table turns the hooks off again.
    g.set_rnv_callbacks(KLN3_rnv_callbacks());
    EXPECT_FALSE(g.rnv_callbacks().rnv_available());

    KLN3_ylt_callbacks ylt;
    ylt.client = &log;
    ylt.numerics_level_fn = [](void*) { return static_cast<KLN3_numerics_level>(1); };
    g.set_ylt_callbacks(ylt);
    EXPECT_EQ(static_cast<int>(g.ylt_callbacks().numerics_level()), 1);
}

TEST(AssemblyHookRegistration, ErasingAPairNodeTellsTheLibraryFirst)
{
    kln3_test::test_host host;
    KLN3_dimension_system* system = host.make_system();
    KLN3_kln3_globals& g = system->implementation()->globals;
    client_log log;
    KLN3_rnv_callbacks table;
    table.client = &log;
    table.g_node_erased_fn = [](KLN3_rnvg_node* node, void* c) {
        ++log_of(c)->calls;
        log_of(c)->last_node = node;
        // The ties are still there when the library is told.
        log_of(c)->last_code = node->g1() ? 1 : 0;
    };
    g.set_rnv_callbacks(table);
    KLN3_node_list geometries;
    KLN3_rnvg_node_list pairs;
    auto* a = new KLN3_g_node(g, &geometries, KLN3_GT_POINT, 0x1, nullptr);
    auto* pair = new KLN3_rnvg_node(g, nullptr, a, nullptr, &pairs);
    pair->erase();
    EXPECT_EQ(log.calls, 1);
    EXPECT_EQ(log.last_node, pair);
    EXPECT_EQ(log.last_code, 1);
    geometries.erase_list_members();
}

} // namespace
