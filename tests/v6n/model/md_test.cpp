// The model-definition interface through its flat functions: engines, sets,
// reference sets, instances and groups, transforms, erasure, refusals and
// the journal text of the calls.

#include <gtest/gtest.h>

#include <cmath>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "v6n/counting_memory.h"
#include "v6n/debug/deb.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/world.h"
#include "v6n/journal_capture.h"
#include "v6n/model/base.h"
#include "v6n/model/face.h"
#include "v6n/model/set.h"
#include "v6n/test_host.h"
#include "v6n_api.h"

namespace {

using v6n_test::hosted_engine;

V6N_AG* ag(long n)
{
    return reinterpret_cast<V6N_AG*>(n);
}

VZ_world* world_of(V6N_BASE* base)
{
    return base->world()->vzworld();
}

template <class T = V6N_primitive>
T* primitive(V6N_NODE* node)
{
    return static_cast<T*>(cast_v6n_primitive(node));
}

void translation(double m[4][4], double x, double y, double z)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m[r][c] = r == c ? 1.0 : 0.0;
    m[0][3] = x;
    m[1][3] = y;
    m[2][3] = z;
}

// A quarter turn about z followed by a translation.
void turn(double m[4][4], double x)
{
    translation(m, x, 0, 0);
    m[0][0] = 0;
    m[0][1] = -1;
    m[1][0] = 1;
    m[1][1] = 0;
}

TEST(EngineLifecycle, HandlesAreMadeAndDeletedThroughTheFlatFunctions)
{
    V6N_BASE* base = nullptr;
    ASSERT_EQ(V6N_BASE_new(&base, nullptr), V6N_OUTCOME_OK);
    ASSERT_NE(base, nullptr);
    EXPECT_NE(base->md(), nullptr);
    EXPECT_NE(base->gu(), nullptr);
    EXPECT_NE(base->misc(), nullptr);
    EXPECT_NE(base->deb(), nullptr);
    EXPECT_EQ(base->deb()->register_frustum_functions(), V6N_OUTCOME_ERROR);
    EXPECT_EQ(V6N_BASE_delete(base), V6N_OUTCOME_OK);
    EXPECT_EQ(V6N_BASE_delete(nullptr), V6N_OUTCOME_OK);
    EXPECT_EQ(V6N_BASE_new(nullptr, nullptr), V6N_OUTCOME_ERROR);
    V6N_register_thread();
    V6N_unregister_thread();
}

TEST(EngineLifecycle, ANullMemoryRecordIsRefused)
{
    const int before = V6N_core_memory::singleton().nesting_count();
    V6N_BASE* base = reinterpret_cast<V6N_BASE*>(0x1);
    EXPECT_EQ(V6N_BASE_new_mem(&base, nullptr, nullptr), V6N_OUTCOME_ERROR);
    EXPECT_EQ(base, nullptr);
    EXPECT_EQ(V6N_core_memory::singleton().nesting_count(), before);
}

TEST(EngineLifecycle, HostMemoryServesAnEngineAndADefaultEngineLeavesItInForce)
{
    counting_memory::counts() = counting_memory::tally{};
    const int before = V6N_core_memory::singleton().nesting_count();
    {
        // The host's functions, through an engine made with them.
        struct quiet {
            static void* allocate(std::size_t n) { ++counting_memory::counts().allocate; return std::malloc(n); }
            static void deallocate(void* p) { ++counting_memory::counts().deallocate; std::free(p); }
        };
        V6N_MEMORY_FUNCTIONS functions{quiet::allocate, quiet::deallocate, nullptr, nullptr};
        V6N_BASE* hosted = nullptr;
        ASSERT_EQ(V6N_BASE_new_mem(&hosted, &functions, nullptr), V6N_OUTCOME_OK);
        EXPECT_EQ(V6N_core_memory::singleton().nesting_count(), before + 1);
        // An engine made without functions while the host's are in force must
        // not swap the allocator under the first engine.
        V6N_BASE* plain = nullptr;
        ASSERT_EQ(V6N_BASE_new(&plain, nullptr), V6N_OUTCOME_OK);
        V6N_NODE* set = nullptr;
        EXPECT_EQ(V6N_MD_add_set(hosted, ag(1), &set), V6N_OUTCOME_OK);
        const int before_delete = counting_memory::counts().deallocate;
        EXPECT_EQ(V6N_BASE_delete(plain), V6N_OUTCOME_OK);
        EXPECT_GT(counting_memory::counts().deallocate, before_delete)
            << "the plain engine was made, and is released, with the host's functions";
        EXPECT_EQ(V6N_core_memory::singleton().nesting_count(), before + 1)
            << "deleting a default engine leaves the installation alone";
        EXPECT_EQ(V6N_BASE_delete(hosted), V6N_OUTCOME_OK);
    }
    EXPECT_EQ(V6N_core_memory::singleton().nesting_count(), before);
    // The world and everything in it went back through the host's release,
    // all but the handle, which came from the defaults.
    EXPECT_EQ(counting_memory::counts().allocate, counting_memory::counts().deallocate);
}

TEST(ModelDefinition, SetsReferenceSetsInstancesAndGroupsAreListedByKind)
{
    hosted_engine e;
    V6N_NODE *set = nullptr, *reference = nullptr, *group = nullptr, *instance = nullptr;
    ASSERT_EQ(V6N_MD_add_set(e.base, ag(1), &set), V6N_OUTCOME_OK);
    ASSERT_EQ(V6N_MD_add_reference_set(e.base, ag(2), &reference), V6N_OUTCOME_OK);
    ASSERT_EQ(V6N_MD_add_group(e.base, ag(3), &group), V6N_OUTCOME_OK);
    ASSERT_EQ(V6N_MD_add_instance_of_set(e.base, ag(4), reference, nullptr, &instance), V6N_OUTCOME_OK);
    VZ_world* w = world_of(e.base);
    EXPECT_EQ(w->get_sets()->size(), 1);
    EXPECT_EQ(w->get_reference_sets()->size(), 1);
    EXPECT_EQ(w->get_groups()->size(), 1);
    EXPECT_EQ(w->get_instance_sets()->size(), 2) << "an ordinary set is an instance of itself";
    EXPECT_EQ(w->get_all()->size(), 4);

    V6N_set* s = primitive<V6N_set>(set);
    V6N_set* r = primitive<V6N_set>(reference);
    V6N_instance_set* i = primitive<V6N_instance_set>(instance);
    EXPECT_EQ(s->type(), VZN_ORDINARY_SET);
    EXPECT_EQ(r->type(), VZN_REFERENCE_SET);
    EXPECT_EQ(s->what_type_of_set(), V6N_instance_set::type_ordinary_set);
    EXPECT_EQ(r->what_type_of_set(), V6N_instance_set::type_reference_set);
    EXPECT_EQ(i->what_type_of_set(), V6N_instance_set::type_instance_of_set);
    EXPECT_TRUE(primitive<V6N_set>(group)->is_group());
    EXPECT_EQ(i->identify(), V6N_PRIMITIVE_TYPE_INSTANCE_SET);
    EXPECT_TRUE(s->am_i_a(V6N_PRIMITIVE_TYPE_SET) && s->am_i_a(V6N_PRIMITIVE_TYPE_INSTANCE_SET));
    EXPECT_FALSE(i->am_i_a(V6N_PRIMITIVE_TYPE_SET));
    EXPECT_EQ(r->get_num_instances(), 1);
    // Tags run from 1 in order of creation.
    EXPECT_EQ(s->get_tag(), 1);
    EXPECT_EQ(i->get_tag(), 4);

    V6N_AG* back = nullptr;
    EXPECT_EQ(V6N_MD_get_application_object_pointer(e.base, instance, &back), V6N_OUTCOME_OK);
    EXPECT_EQ(back, ag(4));
    V6N_NODE* of = nullptr;
    EXPECT_EQ(V6N_MD_get_reference_set_of_instance(e.base, instance, &of), V6N_OUTCOME_OK);
    EXPECT_EQ(of, reference);
    EXPECT_EQ(V6N_MD_get_reference_set_of_instance(e.base, set, &of), V6N_OUTCOME_OK);
    EXPECT_EQ(of, nullptr) << "a set is no instance of a reference set";
    EXPECT_EQ(V6N_MD_get_reference_set_of_instance(e.base, set, nullptr), V6N_OUTCOME_ERROR);
}

TEST(ModelDefinition, ASecondInstancePutsTheReferenceSetInItsPool)
{
    hosted_engine e;
    V6N_NODE *reference = nullptr, *a = nullptr, *b = nullptr, *c = nullptr;
    V6N_MD_add_reference_set(e.base, ag(1), &reference);
    V6N_set* r = primitive<V6N_set>(reference);
    V6N_MD_add_instance_of_set(e.base, ag(2), reference, nullptr, &a);
    EXPECT_TRUE(r->replica_sets()->empty());
    V6N_MD_add_instance_of_set(e.base, ag(3), reference, nullptr, &b);
    EXPECT_EQ(r->replica_sets()->size(), 1);
    V6N_MD_add_instance_of_set(e.base, ag(4), reference, nullptr, &c);
    EXPECT_EQ(r->replica_sets()->size(), 1) << "only the second instance sequesters";
    EXPECT_EQ(r->get_num_instances(), 3);
    V6N_MD_erase_instance_of_set(e.base, c);
    EXPECT_EQ(r->get_num_instances(), 2);
}

TEST(ModelDefinition, TransformsMustBeRigid)
{
    hosted_engine e;
    V6N_NODE *reference = nullptr, *instance = nullptr;
    V6N_MD_add_reference_set(e.base, ag(1), &reference);
    double shear[4][4];
    translation(shear, 0, 0, 0);
    shear[0][1] = 0.5;
    EXPECT_EQ(V6N_MD_add_instance_of_set(e.base, ag(2), reference, shear, &instance), V6N_OUTCOME_UNEXPECTED_ENTITY);
    EXPECT_EQ(instance, nullptr);
    EXPECT_EQ(world_of(e.base)->get_instance_sets()->size(), 0) << "nothing is made";
    double scale[4][4];
    translation(scale, 0, 0, 0);
    scale[1][1] = 2.0;
    EXPECT_EQ(V6N_MD_add_instance_of_set(e.base, ag(2), reference, scale, &instance), V6N_OUTCOME_UNEXPECTED_ENTITY);

    double m[4][4];
    turn(m, 5.0);
    ASSERT_EQ(V6N_MD_add_instance_of_set(e.base, ag(3), reference, m, &instance), V6N_OUTCOME_OK);
    EXPECT_FALSE(world_of(e.base)->all_transforms_identity());
    double out[4][4];
    ASSERT_EQ(V6N_MD_get_transform(e.base, instance, out), V6N_OUTCOME_OK);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_DOUBLE_EQ(out[r][c], m[r][c]);
    EXPECT_EQ(V6N_MD_get_transform(e.base, instance, nullptr), V6N_OUTCOME_ERROR);
    EXPECT_EQ(V6N_MD_transform_instance(e.base, instance, shear), V6N_OUTCOME_UNEXPECTED_ENTITY);

    // A reflection is rigid but a set cannot be moved by it.
    V6N_NODE* set = nullptr;
    V6N_MD_add_set(e.base, ag(4), &set);
    double mirror[4][4];
    translation(mirror, 0, 0, 0);
    mirror[2][2] = -1.0;
    EXPECT_EQ(V6N_MD_set_has_changed(e.base, set, mirror), V6N_OUTCOME_UNEXPECTED_ENTITY);
    EXPECT_EQ(V6N_MD_transform_instance(e.base, instance, mirror), V6N_OUTCOME_OK)
        << "an instance transform is checked for rigidity only";
}

TEST(ModelDefinition, SetTransformComposesTheRelativeMove)
{
    hosted_engine e;
    V6N_NODE *reference = nullptr, *instance = nullptr, *set = nullptr;
    V6N_MD_add_reference_set(e.base, ag(1), &reference);
    double m[4][4];
    translation(m, 1, 2, 3);
    V6N_MD_add_instance_of_set(e.base, ag(2), reference, m, &instance);
    VZ_world* w = world_of(e.base);
    w->set_hidden_line_state(VZ_world::result_complete);
    // The same matrix again: nothing happens, nothing goes stale.
    EXPECT_EQ(V6N_MD_set_transform(e.base, instance, m), V6N_OUTCOME_OK);
    EXPECT_EQ(w->hidden_line_state(), VZ_world::result_complete);
    double target[4][4];
    turn(target, -4.0);
    EXPECT_EQ(V6N_MD_set_transform(e.base, instance, target), V6N_OUTCOME_OK);
    EXPECT_EQ(w->hidden_line_state(), VZ_world::result_changed) << "the model edit rule";
    double out[4][4];
    V6N_MD_get_transform(e.base, instance, out);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(out[r][c], target[r][c], 1e-12);

    // A set follows the same way, its move passed on as a change of the set.
    V6N_MD_add_set(e.base, ag(3), &set);
    EXPECT_EQ(V6N_MD_set_transform(e.base, set, target), V6N_OUTCOME_OK);
    V6N_MD_get_transform(e.base, set, out);
    EXPECT_NEAR(out[0][3], -4.0, 1e-12);
    EXPECT_NEAR(out[0][1], -1.0, 1e-12);
    EXPECT_GE(w->change_tally().set_changes, 1);
}

TEST(ModelDefinition, GroupsTakeOrdinarySetsAndInstancesOnly)
{
    hosted_engine e;
    V6N_NODE *group = nullptr, *other_group = nullptr, *set = nullptr, *reference = nullptr, *instance = nullptr;
    V6N_MD_add_group(e.base, ag(1), &group);
    V6N_MD_add_group(e.base, ag(2), &other_group);
    V6N_MD_add_set(e.base, ag(3), &set);
    V6N_MD_add_reference_set(e.base, ag(4), &reference);
    V6N_MD_add_instance_of_set(e.base, ag(5), reference, nullptr, &instance);

    EXPECT_EQ(V6N_MD_move_to_group(e.base, set, group), V6N_OUTCOME_OK);
    EXPECT_EQ(V6N_MD_move_to_group(e.base, instance, group), V6N_OUTCOME_OK);
    EXPECT_EQ(V6N_MD_move_to_group(e.base, reference, group), V6N_OUTCOME_UNEXPECTED_ENTITY);
    EXPECT_EQ(V6N_MD_move_to_group(e.base, set, set), V6N_OUTCOME_UNEXPECTED_ENTITY) << "a set is no group";
    V6N_set* g = primitive<V6N_set>(group);
    EXPECT_EQ(g->get_sets()->size(), 2);
    EXPECT_EQ(primitive<V6N_instance_set>(set)->my_group(), g);

    // Moving into another group leaves the first.
    EXPECT_EQ(V6N_MD_move_to_set(e.base, set, other_group), V6N_OUTCOME_OK);
    EXPECT_EQ(g->get_sets()->size(), 1);
    EXPECT_EQ(primitive<V6N_instance_set>(set)->my_group(), primitive<V6N_set>(other_group));
    // A null group takes an instance out.
    EXPECT_EQ(V6N_MD_move_to_group(e.base, instance, nullptr), V6N_OUTCOME_OK);
    EXPECT_EQ(g->get_sets()->size(), 0);

    // Transforming a group moves its members.
    double m[4][4];
    translation(m, 0, 0, 7);
    EXPECT_EQ(V6N_MD_transform_group(e.base, other_group, m), V6N_OUTCOME_OK);
    double out[4][4];
    V6N_MD_get_transform(e.base, set, out);
    EXPECT_DOUBLE_EQ(out[2][3], 7.0);
    EXPECT_EQ(V6N_MD_transform_group(e.base, group, m), V6N_OUTCOME_ERROR) << "an empty group moves nothing";

    // Erasing a group releases its members; erasing a member leaves its group.
    EXPECT_EQ(V6N_MD_erase_group(e.base, set), V6N_OUTCOME_UNEXPECTED_ENTITY);
    EXPECT_EQ(V6N_MD_erase_group(e.base, other_group), V6N_OUTCOME_OK);
    EXPECT_EQ(primitive<V6N_instance_set>(set)->my_group(), nullptr);
    EXPECT_TRUE(world_of(e.base)->groups_changed());
}

TEST(ModelDefinition, ErasingASetErasesItsInstances)
{
    hosted_engine e;
    V6N_NODE *reference = nullptr, *a = nullptr, *b = nullptr, *set = nullptr;
    V6N_MD_add_reference_set(e.base, ag(1), &reference);
    V6N_MD_add_instance_of_set(e.base, ag(2), reference, nullptr, &a);
    V6N_MD_add_instance_of_set(e.base, ag(3), reference, nullptr, &b);
    V6N_MD_add_set(e.base, ag(4), &set);
    VZ_world* w = world_of(e.base);
    EXPECT_EQ(V6N_MD_erase_reference_set(e.base, reference), V6N_OUTCOME_OK);
    EXPECT_EQ(w->get_reference_sets()->size(), 0);
    EXPECT_EQ(w->get_instance_sets()->size(), 1) << "only the ordinary set is left";
    EXPECT_EQ(w->change_tally().instance_erasures, 2);
    EXPECT_EQ(V6N_MD_erase_instance_of_set(e.base, set), V6N_OUTCOME_OK);
    EXPECT_EQ(w->get_instance_sets()->size(), 0);
    EXPECT_EQ(w->get_sets()->size(), 0);
    EXPECT_EQ(w->get_all()->size(), 0);
}

TEST(ModelDefinition, EraseAllEmptiesTheModelAndRestartsTheTags)
{
    hosted_engine e;
    V6N_NODE *reference = nullptr, *a = nullptr, *set = nullptr, *group = nullptr;
    V6N_MD_add_reference_set(e.base, ag(1), &reference);
    double m[4][4];
    translation(m, 1, 0, 0);
    V6N_MD_add_instance_of_set(e.base, ag(2), reference, m, &a);
    V6N_MD_add_set(e.base, ag(3), &set);
    V6N_MD_add_group(e.base, ag(4), &group);
    V6N_MD_move_to_group(e.base, set, group);
    VZ_world* w = world_of(e.base);
    w->set_collision_state(VZ_world::result_complete);
    EXPECT_EQ(V6N_MD_erase_all(e.base), V6N_OUTCOME_OK);
    EXPECT_EQ(w->get_all()->size(), 0);
    EXPECT_EQ(w->get_instance_sets()->size(), 0);
    EXPECT_EQ(w->get_groups()->size(), 0);
    EXPECT_TRUE(w->all_transforms_identity());
    EXPECT_EQ(w->collision_state(), VZ_world::result_out_of_date) << "the settings rule";
    V6N_NODE* fresh = nullptr;
    V6N_MD_add_set(e.base, ag(5), &fresh);
    EXPECT_EQ(primitive(fresh)->get_tag(), 1);
}

TEST(ModelDefinition, EveryAddRefusesOnceTheTagsAreUsedUp)
{
    hosted_engine e;
    V6N_NODE* reference = nullptr;
    V6N_MD_add_reference_set(e.base, ag(1), &reference);
    world_of(e.base)->set_last_tag(INT_MAX);
    V6N_NODE* out = reinterpret_cast<V6N_NODE*>(0x1);
    EXPECT_EQ(V6N_MD_add_set(e.base, ag(2), &out), V6N_OUTCOME_TOO_MANY_ENTITIES);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(V6N_MD_add_reference_set(e.base, ag(2), &out), V6N_OUTCOME_TOO_MANY_ENTITIES);
    EXPECT_EQ(V6N_MD_add_group(e.base, ag(2), &out), V6N_OUTCOME_TOO_MANY_ENTITIES);
    EXPECT_EQ(V6N_MD_add_instance_of_set(e.base, ag(2), reference, nullptr, &out), V6N_OUTCOME_TOO_MANY_ENTITIES);
    EXPECT_EQ(world_of(e.base)->allocate_tag(), 0);
}

TEST(ModelDefinition, HandlesOfTheWrongKindAreRefused)
{
    hosted_engine e;
    V6N_NODE *set = nullptr, *reference = nullptr, *instance = nullptr, *out = nullptr;
    V6N_MD_add_set(e.base, ag(1), &set);
    V6N_MD_add_reference_set(e.base, ag(2), &reference);
    V6N_MD_add_instance_of_set(e.base, ag(3), reference, nullptr, &instance);
    struct refusal {
        const char* what;
        int outcome;
        int expected;
    };
    const refusal cases[] = {
        {"instance of an instance", V6N_MD_add_instance_of_set(e.base, ag(4), instance, nullptr, &out),
         V6N_OUTCOME_UNEXPECTED_ENTITY},
        {"instance of nothing", V6N_MD_add_instance_of_set(e.base, ag(4), nullptr, nullptr, &out), V6N_OUTCOME_ERROR},
        {"no out-parameter", V6N_MD_add_set(e.base, ag(4), nullptr), V6N_OUTCOME_ERROR},
        {"erase an instance as a set", V6N_MD_erase_set(e.base, instance), V6N_OUTCOME_UNEXPECTED_ENTITY},
        {"erase a set as a group", V6N_MD_erase_group(e.base, set), V6N_OUTCOME_UNEXPECTED_ENTITY},
        {"load an instance", V6N_MD_load_set_data(e.base, instance), V6N_OUTCOME_UNEXPECTED_ENTITY},
        {"changed instance", V6N_MD_set_has_changed(e.base, instance, nullptr), V6N_OUTCOME_UNEXPECTED_ENTITY},
        {"null handle", V6N_MD_set_transform(e.base, nullptr, nullptr), V6N_OUTCOME_ERROR},
        {"unload nothing", V6N_MD_unload_set_data(e.base, nullptr), V6N_OUTCOME_ERROR},
        {"no engine", V6N_MD_erase_all(nullptr), V6N_OUTCOME_ERROR},
        {"no count pointers", V6N_MD_get_unload_candidates(e.base, 0, nullptr, nullptr, 0, nullptr, nullptr),
         V6N_OUTCOME_UNEXPECTED_ENTITY},
    };
    for (const refusal& r : cases)
        EXPECT_EQ(r.outcome, r.expected) << r.what;
}

TEST(ModelDefinition, ApplicationObjectsAreReplacedAndAbsentOnesReported)
{
    hosted_engine e;
    V6N_NODE* set = nullptr;
    V6N_MD_add_set(e.base, nullptr, &set);
    V6N_AG* out = ag(9);
    EXPECT_EQ(V6N_MD_get_application_object_pointer(e.base, set, &out), V6N_OUTCOME_ERROR);
    EXPECT_EQ(out, nullptr) << "written even when there is none";
    EXPECT_EQ(V6N_MD_get_application_object_pointer(e.base, set, nullptr), V6N_OUTCOME_OK);
    EXPECT_EQ(V6N_MD_set_application_object_pointer(e.base, set, ag(7)), V6N_OUTCOME_OK);
    EXPECT_EQ(V6N_MD_get_application_object_pointer(e.base, set, &out), V6N_OUTCOME_OK);
    EXPECT_EQ(out, ag(7));
}

TEST(ModelDefinition, ResolutionSizeMustBePositive)
{
    hosted_engine e;
    double linear = 0, size = 0;
    ASSERT_EQ(V6N_MD_get_resolution(e.base, &linear, &size), V6N_OUTCOME_OK);
    EXPECT_DOUBLE_EQ(linear, 1e-6);
    EXPECT_NEAR(size, 1000.0, 1e-9);
    EXPECT_EQ(V6N_MD_set_resolution(e.base, 1e-5, 100.0), V6N_OUTCOME_OK);
    V6N_MD_get_resolution(e.base, &linear, &size);
    EXPECT_DOUBLE_EQ(linear, 1e-5);
    EXPECT_NEAR(size, 100.0, 1e-9);
    EXPECT_NEAR(world_of(e.base)->resolution()->resnor(), 1e-7, 1e-20);
    const double refused[][2] = {{1e-5, 0.0}, {1e-5, -10.0}, {1e-5, INFINITY}, {1e-5, NAN}, {-1e-5, 10.0}};
    for (const auto& r : refused) {
        EXPECT_EQ(V6N_MD_set_resolution(e.base, r[0], r[1]), V6N_OUTCOME_ERROR) << r[0] << " " << r[1];
        V6N_MD_get_resolution(e.base, &linear, &size);
        EXPECT_DOUBLE_EQ(linear, 1e-5) << "nothing changes";
        EXPECT_TRUE(std::isfinite(size));
    }
    EXPECT_EQ(V6N_MD_set_resolution(e.base, 0.0, 10.0), V6N_OUTCOME_OK) << "zero leaves both as they were";
    V6N_MD_get_resolution(e.base, &linear, &size);
    EXPECT_DOUBLE_EQ(linear, 1e-5);
    EXPECT_EQ(V6N_MD_get_resolution(e.base, nullptr, &size), V6N_OUTCOME_ERROR);
}

TEST(ModelDefinition, SimplificationModesMarkResultsOnlyWhenTheyChange)
{
    hosted_engine e;
    VZ_world* w = world_of(e.base);
    w->set_hidden_line_state(VZ_world::result_complete);
    w->set_collision_state(VZ_world::result_complete);
    EXPECT_EQ(V6N_MD_set_curve_simplification(e.base, V6N_CURVE_SIMPLIFICATION_OFF), V6N_OUTCOME_OK);
    EXPECT_EQ(w->hidden_line_state(), VZ_world::result_complete) << "the mode in force changes nothing";
    EXPECT_EQ(V6N_MD_set_curve_simplification(e.base, V6N_CURVE_SIMPLIFICATION_ALL), V6N_OUTCOME_OK);
    EXPECT_EQ(w->hidden_line_state(), VZ_world::result_out_of_date);
    EXPECT_EQ(w->collision_state(), VZ_world::result_complete);
    EXPECT_EQ(w->curve_simplification(), V6N_CURVE_SIMPLIFICATION_ALL);
    EXPECT_EQ(V6N_MD_set_surface_simplification(e.base, V6N_SURFACE_SIMPLIFICATION_ON), V6N_OUTCOME_OK);
    EXPECT_EQ(w->collision_state(), VZ_world::result_out_of_date);
    // A set made now has simplification attempted.
    V6N_NODE* set = nullptr;
    V6N_MD_add_set(e.base, ag(1), &set);
    EXPECT_TRUE(primitive<V6N_set>(set)->simplification_attempted());
    EXPECT_EQ(V6N_MD_bspline_discontinuity_enquiry(e.base, V6N_BSPLINE_DISCONTINUITY_ENQUIRY_SURFACES),
              V6N_OUTCOME_OK);
    EXPECT_EQ(w->bspline_discontinuity_enquiry(), 1u);
    EXPECT_EQ(V6N_MD_use_local_tolerances(e.base, 1), V6N_OUTCOME_OK);
}

TEST(ModelDefinition, ValuesOutsideTheirEnumerationAreRefused)
{
    hosted_engine e;
    VZ_world* w = world_of(e.base);
    const int b = e.host.add_box({0, 0, 0}, {1, 1, 1});
    ASSERT_EQ(e.host.build(b), V6N_OUTCOME_OK);
    const int far_values[] = {-1, 9, 1000, INT_MIN, INT_MAX};
    for (int value : far_values) {
        SCOPED_TRACE(value);
        // Faces and edges of no kind are not made.
        V6N_NODE* out = reinterpret_cast<V6N_NODE*>(0x1);
        EXPECT_EQ(V6N_MD_add_face(e.base, v6n_test::ag_of(&e.host.face(e.host.body(b).faces[0])), &out,
                                  static_cast<V6N_FACE_TYPE>(value)),
                  V6N_OUTCOME_FRUSTUM_ERROR);
        EXPECT_EQ(out, nullptr);
        out = reinterpret_cast<V6N_NODE*>(0x1);
        EXPECT_EQ(V6N_MD_add_edge(e.base, v6n_test::ag_of(&e.host.edge(e.host.body(b).edges[0])), &out,
                                  static_cast<V6N_EDGE_TYPE>(value)),
                  V6N_OUTCOME_FRUSTUM_ERROR);
        EXPECT_EQ(out, nullptr);
    }
    // An edge is not tied to a face by a sense of no kind.
    V6N_NODE* face_node = e.host.face(e.host.body(b).faces[0]).node;
    V6N_NODE* edge_node = e.host.edge(e.host.body(b).edges[0]).node;
    V6N_face* face = primitive<V6N_face>(face_node);
    const int fins = face->fin_count();
    const int props = face->get_props()->size();
    for (int value : {-2, 3, INT_MIN, INT_MAX})
        EXPECT_EQ(V6N_MD_add_edge_to_face(e.base, edge_node, face_node, static_cast<V6N_EDGE_FACE_SENSE>(value), 0,
                                          0),
                  V6N_OUTCOME_ERROR)
            << value;
    EXPECT_EQ(face->fin_count(), fins);
    EXPECT_EQ(face->get_props()->size(), props);
    // Modes of no kind leave the modes and the results as they were.
    w->set_hidden_line_state(VZ_world::result_complete);
    w->set_collision_state(VZ_world::result_complete);
    const int unload = w->demand_unload_mode();
    for (int value : {-1, 3, INT_MAX}) {
        EXPECT_EQ(V6N_MD_set_curve_simplification(e.base, static_cast<V6N_CURVE_SIMPLIFICATION>(value)),
                  V6N_OUTCOME_OK);
        EXPECT_EQ(V6N_MD_set_surface_simplification(e.base, static_cast<V6N_SURFACE_SIMPLIFICATION>(value)),
                  V6N_OUTCOME_OK);
        EXPECT_EQ(V6N_MD_set_demand_unload_mode(e.base, static_cast<V6N_DEMAND_UNLOAD_MODE>(value)), V6N_OUTCOME_OK);
        EXPECT_EQ(V6N_MD_small_edge_removal(e.base, static_cast<V6N_SMALL_EDGE_REMOVAL>(value)), V6N_OUTCOME_OK);
    }
    EXPECT_EQ(w->curve_simplification(), V6N_CURVE_SIMPLIFICATION_OFF);
    EXPECT_EQ(w->surface_simplification(), V6N_SURFACE_SIMPLIFICATION_OFF);
    EXPECT_EQ(w->demand_unload_mode(), unload);
    EXPECT_EQ(w->small_edge_removal_mode(), V6N_SMALL_EDGE_REMOVAL_OFF);
    EXPECT_EQ(w->hidden_line_state(), VZ_world::result_complete);
    EXPECT_EQ(w->collision_state(), VZ_world::result_complete);
}

TEST(ModelDefinition, RegisteredCallbacksComeBackAsRegistered)
{
    hosted_engine e;
    V6N_MDF_register out;
    std::memset(&out, 0xff, sizeof(out));
    ASSERT_EQ(V6N_MD_enquire_frustum_functions(e.base, &out), V6N_OUTCOME_OK);
    const V6N_MDF_register in = e.host.model_data_register();
    EXPECT_EQ(std::memcmp(&in, &out, sizeof(in)), 0) << "all 66 entries, nulls included";
    EXPECT_EQ(out.edge_type, in.edge_type);
    EXPECT_EQ(out.face_is_pipe, in.face_is_pipe);
}

TEST(ModelDefinition, CallsAreJournalledWithArgumentsAndResult)
{
    journal_capture capture;  // outlives the engine, which journals its end
    hosted_engine e;
    V6N_FILE file = capture.host_file();
    V6N_MISC_journal_by_ptr(e.base, &file, 1, 0);
    capture.text.clear();
    V6N_NODE* set = nullptr;
    V6N_MD_add_set(e.base, ag(0x10), &set);
    V6N_MD_set_sheet_edge_stitching(e.base, 1, 0.5);
    V6N_MD_set_resolution(e.base, 1e-5, 0.0);
    double m[4][4];
    translation(m, 1, 2, 3);
    V6N_NODE* out = nullptr;
    V6N_MD_add_instance_of_set(e.base, ag(0x11), set, m, &out);
    int n_sets = 0;
    V6N_MD_get_unload_candidates(e.base, 0, nullptr, &n_sets, 0, nullptr, nullptr);
    const auto lines = capture.lines();
    auto has = [&](const std::string& text) {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(has("V6N_MD__add_set ( %PTR %PTR )")) << capture.joined();
    EXPECT_TRUE(has("V6N_MD__add_set ( %PTR &%PTR ) : V6N_OUTCOME_OK (T)"));
    EXPECT_TRUE(has("V6N_MD__set_sheet_edge_stitching ( TRUE 0.5 ) : V6N_OUTCOME_OK"));
    EXPECT_TRUE(has("V6N_MD__set_resolution ( 1.0000000000000000818e-05 0 ) : V6N_OUTCOME_ERROR"));
    EXPECT_TRUE(has("V6N_MD__add_instance_of_set ( %PTR %PTR [ [ 1 0 0 1 ] [ 0 1 0 2 ] [ 0 0 1 3 ] [ 0 0 0 1 ] ] "
                    "&%PTR ) : V6N_OUTCOME_OK"));
    EXPECT_TRUE(has("V6N_MD__get_unload_candidates ( 0 NULL &0 0 NULL NULL ) : V6N_OUTCOME_OK"));
    // Call and result line share their entry number.
    std::vector<std::string> numbers;
    for (const auto& l : lines)
        if (l.find("V6N_MD__add_set") != std::string::npos)
            numbers.push_back(l.substr(0, l.find(' ')));
    ASSERT_EQ(numbers.size(), 2u);
    EXPECT_EQ(numbers[0], numbers[1]);
}

TEST(ModelDefinition, WithoutAJournalNothingIsWrittenAndOutcomesAgree)
{
    journal_capture capture;
    hosted_engine quiet, loud;
    V6N_FILE file = capture.host_file();
    V6N_MISC_journal_by_ptr(loud.base, &file, 1, 0);
    for (V6N_BASE* base : {quiet.base, loud.base}) {
        V6N_NODE *reference = nullptr, *instance = nullptr;
        EXPECT_EQ(V6N_MD_add_reference_set(base, ag(1), &reference), V6N_OUTCOME_OK);
        double shear[4][4];
        translation(shear, 0, 0, 0);
        shear[0][2] = 1.0;
        EXPECT_EQ(V6N_MD_add_instance_of_set(base, ag(2), reference, shear, &instance), V6N_OUTCOME_UNEXPECTED_ENTITY);
    }
    EXPECT_FALSE(capture.text.empty());
}

} // namespace
