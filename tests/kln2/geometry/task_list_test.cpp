#include "kln2/geometry/task_list.h"

#include "kln2/api/manager_globals.h"
#include "kln2/api/system_core.h"
#include "kln2/host/test_host.h"
#include "kln2_dimension_system.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

class counting_task : public KLN2_task {
public:
    explicit counting_task(std::atomic<int>* runs) : runs_(runs) {}
    void run() override {
        state = 1;
        ++*runs_;
        state = 2;
    }

private:
    std::atomic<int>* runs_;
};

KLN2_manager_globals* context_of(dimension_system* s) {
    return (*reinterpret_cast<KLN2_system_core**>(s))->context();
}

class TaskList : public testing::Test {
protected:
    void SetUp() override {
        system = KLN_dimension_system1(host.application());
        KLN_frustum_functions table = host.table();
        KLN_register_frustum_functions(system, &table);
        host.runner = [this](void* tasks, int index) { return KLN_run_single_task(system, tasks, index); };
    }
    void TearDown() override { KLN_delete_dimension_system(system); }

    kln2_test::test_host host;
    dimension_system* system = nullptr;
    std::atomic<int> runs{0};
};

TEST_F(TaskList, TheHostRunsTheTasksThroughRunSingleTask) {
    host.mode = kln2_test::test_host::task_mode::pool;
    KLN2_task_list list(context_of(system), 0);
    for (int i = 0; i < 20; ++i)
        list.add(new counting_task(&runs));
    EXPECT_TRUE(list.run());
    EXPECT_EQ(runs, 20);
    EXPECT_TRUE(list.all_finished());
    EXPECT_EQ(host.tasks_runs, 1);
    EXPECT_EQ(KLN_run_single_task(system, &list, -1), KLN_TASK_OUTCOME_INVALID);
    EXPECT_EQ(KLN_run_single_task(system, &list, 20), KLN_TASK_OUTCOME_INVALID);
    EXPECT_EQ(runs, 20);
    EXPECT_EQ(KLN_run_single_task(system, &list, 19), KLN_TASK_OUTCOME_OK);
    EXPECT_EQ(runs, 21);
}

TEST_F(TaskList, WithoutAHostRunnerTheTasksRunHere) {
    host.mode = kln2_test::test_host::task_mode::not_registered;
    KLN_frustum_functions table = host.table();
    KLN_register_frustum_functions(system, &table);
    KLN2_task_list list(context_of(system), 0);
    for (int i = 0; i < 3; ++i)
        list.add(new counting_task(&runs));
    EXPECT_TRUE(list.run());
    EXPECT_EQ(runs, 3);
    KLN2_task_list here(context_of(system), 1);
    EXPECT_TRUE(here.run());
    EXPECT_TRUE(here.all_finished());
    KLN2_task_list odd(context_of(system), 2);
    EXPECT_FALSE(odd.run());
}

} // namespace
