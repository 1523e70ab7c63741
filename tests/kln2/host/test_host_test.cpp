#include "kln2/host/test_host.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

using kln2_test::test_host;

TEST(TestHost, GeometryQueriesAndTransformSinks) {
    test_host host;
    const KLN_frustum_functions t = host.table();
    void* line = host.add_line(1, 2, 0, 1);
    void* circle = host.add_circle(3, 4, 5);
    EXPECT_EQ(t.g_identify(line), KLN_LINE);
    double p[2];
    t.line_direction(p, line);
    EXPECT_EQ(p[1], 1.0);
    EXPECT_EQ(t.circle_radius(circle), 5.0);
    const double quarter[3][3] = {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
    t.transform(quarter, line);
    t.line_point(p, line);
    EXPECT_EQ(p[0], 2.0);
    EXPECT_EQ(p[1], -1.0);
    t.line_direction(p, line);
    EXPECT_EQ(p[0], 1.0);
    EXPECT_EQ(p[1], 0.0);
    EXPECT_EQ(test_host::geometry(line).transforms.size(), 1u);
    t.set_radius(6, circle);
    EXPECT_EQ(t.circle_radius(circle), 6.0);
}

TEST(TestHost, TasksRunOnceEachSeriallyAndOnThePool) {
    test_host host;
    for (auto mode : {test_host::task_mode::serial, test_host::task_mode::pool}) {
        host.mode = mode;
        std::vector<std::atomic<int>> runs(97);
        host.runner = [&](void* tasks, int i) {
            EXPECT_EQ(tasks, &runs);
            ++runs[i];
            return KLN_TASK_OUTCOME_OK;
        };
        const KLN_frustum_functions t = host.table();
        EXPECT_EQ(t.run_multiple_tasks(host.application(), 97, &runs), KLN_F_OUTCOME_OK);
        for (auto& r : runs)
            EXPECT_EQ(r.load(), 1);
    }
    host.runner = [](void*, int i) { return i == 3 ? KLN_TASK_OUTCOME_INVALID : KLN_TASK_OUTCOME_OK; };
    EXPECT_EQ(host.table().run_multiple_tasks(host.application(), 5, nullptr), KLN_F_OUTCOME_ERROR);
    host.mode = test_host::task_mode::not_registered;
    EXPECT_EQ(host.table().run_multiple_tasks, nullptr);
}

TEST(TestHost, AbortAnswersAfterTheGivenNumberOfQuestions) {
    test_host host;
    host.abort_answer = true;
    host.abort_after = 2;
    const KLN_frustum_functions t = host.table();
    EXPECT_EQ(t.abort_kln(host.application()), 0);
    EXPECT_EQ(t.abort_kln(host.application()), 0);
    EXPECT_EQ(t.abort_kln(host.application()), 1);
    EXPECT_EQ(test_host::deprecated_abort(), 1);
    EXPECT_EQ(host.abort_questions, 4);
}

} // namespace
