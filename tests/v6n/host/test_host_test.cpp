// The engine tests' host: its bodies are consistent B-reps, its callbacks
// answer through the engine's callback manager, and it runs the engine's
// tasks on threads of its own.

#include "v6n/test_host.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>

#include "v6n/core/frustum_manager.h"
#include "v6n/geometry/world.h"
#include "v6n/model/base.h"

namespace {

using v6n_test::ag_of;
using v6n_test::hosted_engine;
using v6n_test::vec;

VZ_world* world_of(V6N_BASE* base)
{
    return base->world()->vzworld();
}

TEST(TestHost, BoxIsAClosedOrientedShell)
{
    v6n_test::test_host host;
    const int b = host.add_box({0, 0, 0}, {1, 2, 3});
    const v6n_test::host_body& body = host.body(b);
    ASSERT_EQ(body.faces.size(), 6u);
    ASSERT_EQ(body.edges.size(), 12u);
    ASSERT_EQ(body.vertices.size(), 8u);
    // Every edge is used by two faces, once from each side: a closed,
    // consistently oriented shell.
    for (int e : body.edges) {
        int left = 0, right = 0;
        for (int f : body.faces)
            for (const auto& fin : host.face(f).fins)
                if (fin.edge == e)
                    (fin.sense == V6N_EDGE_FACE_SENSE_LEFT_SIDED ? left : right)++;
        EXPECT_EQ(left, 1) << "edge " << e;
        EXPECT_EQ(right, 1) << "edge " << e;
    }
}

TEST(TestHost, SolidsOfRevolutionHaveTheirEdgesOnBothSides)
{
    v6n_test::test_host host;
    for (int b : {host.add_cylinder({0, 0, 0}, {0, 0, 1}, 1.0, 2.0), host.add_cone({0, 0, 0}, {1, 0, 0}, 1.0, 3.0)}) {
        for (int e : host.body(b).edges) {
            int left = 0, right = 0;
            for (int f : host.body(b).faces)
                for (const auto& fin : host.face(f).fins)
                    if (fin.edge == e)
                        (fin.sense == V6N_EDGE_FACE_SENSE_LEFT_SIDED ? left : right)++;
            EXPECT_EQ(left, 1);
            EXPECT_EQ(right, 1);
        }
    }
    EXPECT_EQ(host.body(host.add_sphere({0, 0, 0}, 1)).faces.size(), 1u);
    EXPECT_EQ(host.body(host.add_torus({0, 0, 0}, {0, 0, 1}, 2, 0.5)).edges.size(), 0u);
}

TEST(TestHost, CallbacksAnswerThroughTheEngine)
{
    hosted_engine e;
    const int cone = e.host.add_cone({0, 0, 0}, {0, 0, 1}, 1.0, 1.0);
    VZ_FVZ_manager* manager = world_of(e.base)->fvz_manager();
    V6N_AP* ap = world_of(e.base)->application();
    ASSERT_EQ(ap, e.host.ap());

    v6n_test::host_face& cone_face = e.host.face(e.host.body(cone).faces[0]);
    double point[3], axis[3], radius = 0, s = 0, c = 0;
    ASSERT_EQ(manager->call_cone_data(ap, ag_of(&cone_face), point, axis, &radius, &s, &c), V6N_F_OUTCOME_OK);
    EXPECT_DOUBLE_EQ(axis[2], -1.0) << "from the apex towards the base";
    EXPECT_DOUBLE_EQ(s * s + c * c, 1.0);
    EXPECT_DOUBLE_EQ(s, std::sqrt(0.5));

    V6N_FACE_TYPE type = V6N_FACE_TYPE_UNKNOWN;
    EXPECT_EQ(manager->call_face_type(ap, ag_of(&cone_face), &type), V6N_F_OUTCOME_OK);
    EXPECT_EQ(type, V6N_FACE_TYPE_CONE);
    // A face is no edge.
    V6N_EDGE_TYPE edge_type = V6N_EDGE_TYPE_UNKNOWN;
    EXPECT_EQ(manager->call_edge_type(ap, ag_of(&cone_face), &edge_type), V6N_F_OUTCOME_ERROR);
    // Data this host does not have: not implemented, and no complaint about
    // an unregistered callback.
    V6N_BSPLINE_CURVE_INFO info{};
    EXPECT_EQ(manager->call_bspline_curve_info(ap, ag_of(&cone_face), &info), V6N_F_OUTCOME_NOT_IMPLEMENTED);
    EXPECT_TRUE(e.host.messages().empty());

    v6n_test::host_edge& rim = e.host.edge(e.host.body(cone).edges[0]);
    double start[3], end[3];
    ASSERT_EQ(manager->call_edge_data(ap, ag_of(&rim), start, end), V6N_F_OUTCOME_OK);
    EXPECT_DOUBLE_EQ(std::hypot(start[0], start[1]), 1.0) << "the circle starts on its rim";
}

int count_task(void* data)
{
    static_cast<std::atomic<int>*>(data)->fetch_add(1);
    return V6N_OUTCOME_OK;
}

TEST(TestHost, RunsTasksOnItsThreadsEachOnce)
{
    hosted_engine e;
    std::atomic<int> runs{0};
    std::vector<V6N_TASK> tasks(50, V6N_TASK{count_task, &runs, V6N_OUTCOME_NOT_COMPUTED});
    std::vector<void*> pointers;
    for (auto& t : tasks)
        pointers.push_back(&t);
    VZ_world* world = world_of(e.base);
    EXPECT_EQ(world->fvz_manager()->call_run_multiple_tasks(world->application(), 50, pointers.data()),
              V6N_F_OUTCOME_OK);
    EXPECT_EQ(runs.load(), 50);
    for (const auto& t : tasks)
        EXPECT_EQ(t.state, V6N_OUTCOME_OK);
    // A second batch of the same tasks runs none again.
    world->fvz_manager()->call_run_multiple_tasks(world->application(), 50, pointers.data());
    EXPECT_EQ(runs.load(), 50);
    EXPECT_EQ(e.host.task_batches.load(), 2);
}

TEST(TestHost, GivesBackItsArrays)
{
    hosted_engine e;
    double* a = e.host.host_array(6);
    VZ_world* world = world_of(e.base);
    EXPECT_EQ(world->fvz_manager()->VZ_FVZ_free_array(world->application(), a), V6N_F_OUTCOME_OK);
    EXPECT_EQ(e.host.arrays_freed(), 1);
    EXPECT_EQ(world->fvz_manager()->VZ_FVZ_free_array(world->application(), a), V6N_F_OUTCOME_ERROR)
        << "an array goes back once";
}

TEST(TestHost, AbortsFromTheAskedQuestionOn)
{
    hosted_engine e;
    e.host.abort_after = 2;
    VZ_world* world = world_of(e.base);
    int answers[4];
    for (int& a : answers)
        world->fvz_manager()->call_abort(world->application(), &a);
    EXPECT_EQ(answers[0], 0);
    EXPECT_EQ(answers[1], 0);
    EXPECT_EQ(answers[2], 1);
    EXPECT_EQ(answers[3], 1);
}

} // namespace
