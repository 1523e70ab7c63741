#include "api_fixture.h"

#include "kln3/api/task_manager.h"
#include "kln3/base/task.h"

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>

namespace {

// A task that sums the integers below its bound into its own result.
class sum_task : public KLN3_task {
public:
    explicit sum_task(long n) : n_(n) {}
    void run() override
    {
        started();
        long s = 0;
        for (long i = 0; i < n_; ++i)
            s += i;
        result = s;
        finished();
    }
    long result = -1;

private:
    long n_;
};

} // namespace

using task_test = api_fixture;

TEST_F(task_test, WithoutTheHostTasksRunInTurn)
{
    std::vector<sum_task*> tasks;
    KLN3_task_manager_wrapper w(&globals(), &frustum());
    for (int i = 0; i < 3; ++i) {
        tasks.push_back(new sum_task(10 * (i + 1)));
        w.add_task(tasks.back());
    }
    EXPECT_FALSE(w.all_tasks_ran_ok());
    EXPECT_TRUE(w.execute());
    EXPECT_TRUE(w.all_tasks_ran_ok());
    EXPECT_EQ(tasks[0]->result, 45);
    EXPECT_EQ(tasks[2]->result, 435);
    EXPECT_EQ(host.task_batches, 0);  // mode 1 does not ask the host
}

TEST_F(task_test, AnEmptyManagerStillOffersItsTasks)
{
    KLN3_task_manager_wrapper w(&globals(), &frustum());
    EXPECT_TRUE(w.execute());
    EXPECT_TRUE(w.all_tasks_ran_ok());
    w.use_frustum();
    EXPECT_TRUE(w.execute());
    EXPECT_EQ(host.task_batches, 1);
}

TEST_F(task_test, HostsRunTasksSeriallyOrOnThreads)
{
    for (kln3_test::test_host::task_mode mode : {kln3_test::test_host::tasks_serial, kln3_test::test_host::tasks_threaded}) {
        host.tasks = mode;
        host.task_threads.clear();
        KLN3_task_manager_wrapper w(&globals(), &frustum());
        std::vector<sum_task*> tasks;
        for (int i = 0; i < 64; ++i) {
            tasks.push_back(new sum_task(2000 + i));
            w.add_task(tasks.back());
        }
        w.use_frustum();
        EXPECT_TRUE(w.execute());
        EXPECT_TRUE(w.all_tasks_ran_ok());
        for (int i = 0; i < 64; ++i) {
            const long n = 2000 + i;
            EXPECT_EQ(tasks[static_cast<std::size_t>(i)]->result, n * (n - 1) / 2);
        }
        EXPECT_EQ(host.task_threads.size(), 64u);
        const std::set<std::thread::id> threads(host.task_threads.begin(), host.task_threads.end());
        if (mode == kln3_test::test_host::tasks_serial)
            EXPECT_EQ(threads.size(), 1u);
        else
            EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
    }
}

TEST_F(task_test, AHostWithoutTheCallbackLeavesTheTasksToTheSolver)
{
    host.functions.run_multiple_tasks = nullptr;
    host.register_table();
    std::vector<sum_task*> tasks;
    KLN3_task_manager_wrapper w(&globals(), &frustum());
    tasks.push_back(new sum_task(5));
    w.add_task(tasks.back());
    w.use_frustum();
    EXPECT_TRUE(w.execute());
    EXPECT_TRUE(w.all_tasks_ran_ok());
    EXPECT_EQ(tasks[0]->result, 10);
}

namespace {

KLN3_f_outcome answer_error(KLN3_dimension_system*, int, KLN3_int_task_manager*)
{
    return KLN3_F_OUTCOME_ERROR;
}
KLN3_f_outcome answer_ok_without_running(KLN3_dimension_system*, int, KLN3_int_task_manager*)
{
    return KLN3_F_OUTCOME_OK;
}

} // namespace

TEST_F(task_test, TheHostsAnswerDecides)
{
    host.functions.run_multiple_tasks = answer_error;
    host.register_table();
    {
        KLN3_task_manager_wrapper w(&globals(), &frustum());
        auto* t = new sum_task(5);
        w.add_task(t);
        w.use_frustum();
        EXPECT_FALSE(w.execute());
        EXPECT_EQ(t->state(), 0);  // not run here either
    }
    host.functions.run_multiple_tasks = answer_ok_without_running;
    host.register_table();
    {
        KLN3_task_manager_wrapper w(&globals(), &frustum());
        w.add_task(new sum_task(5));
        w.use_frustum();
        EXPECT_TRUE(w.execute());
        EXPECT_FALSE(w.all_tasks_ran_ok());  // the state test catches it
    }
}

TEST_F(task_test, RunSingleTaskChecksItsArguments)
{
    KLN3_task_manager_wrapper w(&globals(), &frustum());
    auto* t = new sum_task(4);
    w.add_task(t);
    EXPECT_EQ(KLN3_run_single_task(system, w.manager(), -1), KLN3_TASK_OUTCOME_INVALID);
    EXPECT_EQ(KLN3_run_single_task(system, w.manager(), 1), KLN3_TASK_OUTCOME_INVALID);
    EXPECT_EQ(KLN3_run_single_task(system, nullptr, 0), KLN3_TASK_OUTCOME_INVALID);
    EXPECT_EQ(t->state(), 0);
    EXPECT_EQ(KLN3_run_single_task(system, w.manager(), 0), KLN3_TASK_OUTCOME_OK);
    EXPECT_EQ(t->result, 6);
}

// Tasks run on the host's threads are public calls of their own: every one
// takes its own call number and writes its two journal lines whole.
TEST_F(task_test, ThreadedTasksAreNumberedAndJournalledSafely)
{
    host.tasks = kln3_test::test_host::tasks_threaded;
    host.threads = 8;
    start_journal();
    KLN3_task_manager_wrapper w(&globals(), &frustum());
    const int n = 200;
    for (int i = 0; i < n; ++i)
        w.add_task(new sum_task(100 + i));
    w.use_frustum();
    EXPECT_TRUE(w.execute());
    EXPECT_TRUE(w.all_tasks_ran_ok());
    const std::vector<std::string> l = lines();
    // The offer, then two lines per task, then the offer's exit line.
    ASSERT_EQ(l.size(), static_cast<std::size_t>(2 * n + 2));
    EXPECT_EQ(l.front(), "4 KLN3_run_multiple_tasks ( %PTR 200 )");
    EXPECT_EQ(l.back(), "4 KLN3_run_multiple_tasks ( %PTR 200 ) : KLN3_F_OUTCOME_OK ( T )");
    std::multiset<int> numbers;
    for (std::size_t i = 1; i + 1 < l.size(); ++i) {
        const std::string& line = l[i];
        const std::size_t first = line.find_first_not_of(' ');
        ASSERT_NE(line.find("KLN3_run_single_task ( %PTR "), std::string::npos) << line;
        numbers.insert(std::stoi(line.substr(first)));
    }
    // Numbers 5 .. 204, each on exactly two lines.
    ASSERT_EQ(numbers.size(), static_cast<std::size_t>(2 * n));
    for (int k = 5; k < 5 + n; ++k)
        EXPECT_EQ(numbers.count(k), 2u) << k;
    // The counter went on from where the tasks left it.
    int v = 0;
    KLN3_option_state(system, 30000, &v);
    EXPECT_EQ(lines().back().substr(0, 4), "205 ");
}
