// The miscellaneous interface (tasks, progress frequency, checking level,
// debug output), progress and abort through the test host, and primitive
// properties on the faces of an instance.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "v6n/core/frustum_manager.h"
#include "v6n/geometry/world.h"
#include "v6n/journal_capture.h"
#include "v6n/model/base.h"
#include "v6n/model/face.h"
#include "v6n/model/instantiation.h"
#include "v6n/model/primitive_property.h"
#include "v6n/model/set.h"
#include "v6n/test_host.h"
#include "v6n_api.h"

namespace {

using v6n_test::hosted_engine;

VZ_world* world_of(V6N_BASE* base)
{
    return base->world()->vzworld();
}

template <class T = V6N_primitive>
T* primitive(V6N_NODE* node)
{
    return static_cast<T*>(cast_v6n_primitive(node));
}

int count_runs(void* data)
{
    ++*static_cast<int*>(data);
    return V6N_OUTCOME_OK;
}

int aborting(void*)
{
    return V6N_OUTCOME_ABORTED;
}

TEST(Misc, ATaskRunsOnceAndTellsWhetherItWasAborted)
{
    hosted_engine e;
    int runs = 0;
    V6N_TASK task{count_runs, &runs, V6N_OUTCOME_NOT_COMPUTED};
    EXPECT_EQ(V6N_MISC_run_single_task(e.base, &task), V6N_TASK_OUTCOME_OK);
    EXPECT_EQ(task.state, V6N_OUTCOME_OK);
    EXPECT_EQ(V6N_MISC_run_single_task(e.base, &task), V6N_TASK_OUTCOME_OK);
    EXPECT_EQ(runs, 1);
    V6N_TASK stop{aborting, nullptr, V6N_OUTCOME_NOT_COMPUTED};
    EXPECT_EQ(V6N_MISC_run_single_task(e.base, &stop), V6N_TASK_OUTCOME_ABORTED);
    EXPECT_EQ(stop.state, V6N_OUTCOME_ABORTED);
    EXPECT_EQ(V6N_MISC_run_single_task(e.base, nullptr), V6N_TASK_OUTCOME_OK);
}

TEST(Misc, TheHostRunsTheEnginesTasksOnItsThreads)
{
    hosted_engine e;
    std::vector<int> runs(16, 0);
    std::vector<V6N_TASK> tasks;
    for (int& r : runs)
        tasks.push_back(V6N_TASK{count_runs, &r, V6N_OUTCOME_NOT_COMPUTED});
    std::vector<void*> pointers;
    for (V6N_TASK& t : tasks)
        pointers.push_back(&t);
    VZ_world* w = world_of(e.base);
    ASSERT_NE(w->fvz_manager(), nullptr);
    EXPECT_EQ(w->fvz_manager()->call_run_multiple_tasks(w->application(), static_cast<int>(pointers.size()),
                                                        pointers.data()),
              V6N_F_OUTCOME_OK);
    for (int r : runs)
        EXPECT_EQ(r, 1);
    EXPECT_EQ(e.host.tasks_run.load(), 16);
}

TEST(Misc, ProgressFrequencyAndCheckingLevelAreKeptAndJournalled)
{
    journal_capture capture;
    hosted_engine e;
    V6N_FILE file = capture.host_file();
    V6N_MISC_journal_by_ptr(e.base, &file, 1, 0);
    capture.text.clear();
    VZ_world* w = world_of(e.base);
    w->set_hidden_line_state(2);
    EXPECT_EQ(V6N_MISC_set_progress_report_frequency(e.base, 20), V6N_OUTCOME_OK);
    EXPECT_EQ(w->report_frequency(), 20);
    // A new frequency marks computed results out of date.
    EXPECT_EQ(w->hidden_line_state(), 4);
    EXPECT_EQ(V6N_MISC_set_application_data_checking(e.base, 3), V6N_OUTCOME_OK);
    EXPECT_EQ(w->application_data_checking(), 3);
    const std::string text = journal_capture::normalise(capture.text);
    EXPECT_NE(text.find("V6N_MISC__set_progress_report_frequency"), std::string::npos) << text;
    EXPECT_NE(text.find("V6N_MISC__set_application_data_checking"), std::string::npos) << text;
    V6N_MISC_stop_journalling(e.base);
}

TEST(Misc, DebugOutputsThatAreNotBuiltSaySo)
{
    hosted_engine e;
    EXPECT_EQ(V6N_MISC_debug_xmit(e.base, "model.xmt"), V6N_OUTCOME_NOT_INSTALLED);
    EXPECT_EQ(V6N_MISC_postscript(e.base, "model.ps", 1.0, 2.0), V6N_OUTCOME_OK);
    EXPECT_EQ(V6N_MISC_debug_xmit(nullptr, "model.xmt"), V6N_OUTCOME_ERROR);
}

TEST(Progress, TheHostHearsOfProgressAtItsFrequencyAndIsAskedToStop)
{
    hosted_engine e;
    VZ_world* w = world_of(e.base);
    V6N_MISC_set_progress_report_frequency(e.base, 10);
    // One stage of ten units taking the whole 100 per cent; a kind that
    // asks about stopping at every per cent.
    w->begin_silhouette_progress(5, 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(w->report_progress(5));
    EXPECT_EQ(e.host.abort_questions.load(), 10);
    const std::vector<int> seen = e.host.progress();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 100);
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_GE(seen[i], seen[i - 1]);
    EXPECT_FALSE(w->abort_requested());
    // The host says stop at the first question: the answer sticks.
    e.host.abort_after = 0;
    EXPECT_TRUE(w->check_abort());
    EXPECT_TRUE(w->abort_requested());
    e.host.abort_after = -1;
    EXPECT_TRUE(w->check_abort());
    w->clear_abort_requested();
    EXPECT_FALSE(w->check_abort());
}

// A reference box with one instance; the top face excluded from collision
// for that instance.
struct excluded_top {
    hosted_engine e;
    int body = -1;
    int instance = -1;
    V6N_NODE* top = nullptr;

    excluded_top()
    {
        body = e.host.add_box({0, 0, 0}, {1, 1, 1});
        e.host.body(body).reference = true;
        EXPECT_EQ(e.host.build(body), V6N_OUTCOME_OK);
        double m[4][4] = {{1, 0, 0, 5}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
        EXPECT_EQ(e.host.add_instance(body, m, &instance), V6N_OUTCOME_OK);
        for (int f : e.host.body(body).faces)
            if (e.host.face(f).axis.z > 0.5)
                top = e.host.face(f).node;
    }
    V6N_instance_set* placed() { return primitive<V6N_instance_set>(e.host.instance(instance).node); }
};

TEST(PrimitiveProperties, ExcludedFacesAreMarkedWhileTheirInstanceIsInstantiated)
{
    excluded_top x;
    VZ_world* w = world_of(x.e.base);
    V6N_NODE* faces[1] = {x.top};
    V6N_NODE* instances[1] = {x.e.host.instance(x.instance).node};
    ASSERT_EQ(V6N_install_primitive_property(w, 0, 1, faces, instances, 2), V6N_OUTCOME_OK);
    EXPECT_EQ(w->excluded_faces_mode(), 2);
    V6N_instance_set* placed = x.placed();
    EXPECT_TRUE(placed->own_jpq_excluded_faces());
    V6N_primitive_property* per = placed->get_primitive_property(0);
    ASSERT_NE(per, nullptr);
    EXPECT_TRUE(per->applies_to(primitive(x.top)));
    V6N_face* face = primitive<V6N_face>(x.top);
    EXPECT_EQ(face->get_logicals() & V6N_LOGICAL_FACE_JPQ_EXCLUDED, 0u);
    {
        V6N_instantiation_scope scope(placed, false);
        EXPECT_NE(face->get_logicals() & V6N_LOGICAL_FACE_JPQ_EXCLUDED, 0u);
    }
    EXPECT_EQ(face->get_logicals() & V6N_LOGICAL_FACE_JPQ_EXCLUDED, 0u);
    // Count 0 takes the kind away.
    ASSERT_EQ(V6N_install_primitive_property(w, 0, 0, nullptr, nullptr, 0), V6N_OUTCOME_OK);
    EXPECT_EQ(w->excluded_faces_mode(), 0);
    EXPECT_FALSE(placed->own_jpq_excluded_faces());
    EXPECT_EQ(placed->get_primitive_property(0), nullptr);
}

TEST(PrimitiveProperties, AWholeInstanceIsExcludedWithoutNamingFaces)
{
    excluded_top x;
    VZ_world* w = world_of(x.e.base);
    V6N_NODE* faces[1] = {nullptr};
    V6N_NODE* instances[1] = {x.e.host.instance(x.instance).node};
    ASSERT_EQ(V6N_install_primitive_property(w, 0, 1, faces, instances, 1), V6N_OUTCOME_OK);
    EXPECT_TRUE(x.placed()->jpq_excluded_set());
}

TEST(PrimitiveProperties, AnEntryWithoutInstanceOrFaceIsRefusedAsAWhole)
{
    excluded_top x;
    VZ_world* w = world_of(x.e.base);
    V6N_NODE* faces[2] = {x.top, nullptr};
    V6N_NODE* instances[2] = {x.e.host.instance(x.instance).node, nullptr};
    EXPECT_EQ(V6N_install_primitive_property(w, 0, 2, faces, instances, 1), V6N_OUTCOME_UNEXPECTED_ENTITY);
    EXPECT_EQ(w->get_jpq_excluded_faces(), nullptr);
    EXPECT_EQ(x.placed()->get_primitive_property(0), nullptr);
    EXPECT_EQ(V6N_install_primitive_property(w, 0, 1, nullptr, nullptr, 1), V6N_OUTCOME_UNEXPECTED_ENTITY);
}

}  // namespace
