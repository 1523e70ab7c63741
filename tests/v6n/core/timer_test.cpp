#include "v6n/core/timer.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "v6n/collision/perf_time.h"
#include "v6n/geometry/world.h"

namespace {

struct report {
    std::string label;
    double elapsed;
};
std::vector<report> reports;
double clock_value = 0.0;

void fake_time(double* now) { *now = clock_value; }
void record(const char* label, double elapsed) { reports.push_back({label, elapsed}); }

class Timer : public ::testing::Test {
protected:
    void SetUp() override
    {
        reports.clear();
        clock_value = 0.0;
        timer.set_functions(fake_time, record);
    }
    V6N_timer timer;
};

TEST_F(Timer, NestedSectionsReportInnermostFirst)
{
    clock_value = 1.0;
    V6N_timer_scope outer(&timer, "outer", 0);
    clock_value = 2.0;
    V6N_timer_scope inner(&timer, "inner", 0);
    clock_value = 4.5;
    V6N_timer_scope::close(inner);
    clock_value = 10.0;
    V6N_timer_scope::close(outer);
    V6N_timer_scope::close(outer);  // a closed scope closes as a no-op
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].label, "V6N_timer <inner - outer");
    EXPECT_DOUBLE_EQ(reports[0].elapsed, 2.5);
    EXPECT_EQ(reports[1].label, "V6N_timer <outer");
    EXPECT_DOUBLE_EQ(reports[1].elapsed, 9.0);
}

TEST_F(Timer, OnlyLevelZeroSectionsAreTimed)
{
    {
        V6N_timer_scope stage(&timer, "stage", 1);
        V6N_timer_scope step(&timer, "step", 2);
        EXPECT_EQ(stage.timer, nullptr);
        EXPECT_EQ(step.timer, nullptr);
    }
    EXPECT_TRUE(reports.empty());
    { V6N_timer_scope op(&timer, "operation", 0); }  // closes itself
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].label, "V6N_timer <operation");
}

TEST_F(Timer, NoCurrentTimerCallsNothing)
{
    V6N_timer_scope scope(nullptr, "anything", 0);
    EXPECT_EQ(scope.timer, nullptr);
    V6N_timer_scope::close(scope);
    EXPECT_TRUE(reports.empty());
}

TEST_F(Timer, LabelIsCutAt2047Characters)
{
    const std::string long_name(3000, 'n');
    {
        V6N_timer_scope a(&timer, "a", 0);
        V6N_timer_scope b(&timer, long_name.c_str(), 0);
    }
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].label.size(), 2047u);
    EXPECT_EQ(reports[0].label.substr(0, 12), "V6N_timer <n");
    EXPECT_EQ(reports[1].label, "V6N_timer <a");
}

TEST_F(Timer, WithoutReportFunctionTheNameIsStillPopped)
{
    timer.set_functions(fake_time, nullptr);
    { V6N_timer_scope a(&timer, "a", 0); }
    timer.set_functions(fake_time, record);
    { V6N_timer_scope b(&timer, "b", 0); }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].label, "V6N_timer <b");
}

// Sections opened and closed on several threads at once must leave the name
// stack balanced and every label well-formed.
TEST_F(Timer, ThreadsShareTheNameStack)
{
    timer.set_functions(fake_time, nullptr);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 2000; ++i) {
                V6N_timer_scope scope(&timer, "work", 0);
            }
        });
    for (auto& t : threads)
        t.join();
    char label[V6N_timer::label_size];
    timer.build_label(label, V6N_timer::label_size);
    EXPECT_STREQ(label, "V6N_timer <");
}

int rn_level = -1;
double rn_elapsed = -1.0;
int rn_start(const char* name, double* start, int level)
{
    rn_level = level;
    *start = 3.0;
    return std::string(name) == "refused" ? 0 : 1;
}
void rn_end(double elapsed) { rn_elapsed = elapsed; }

TEST(RnTimer, UsesTheWorldsAssemblyCallbacks)
{
    VZ_world world(nullptr, nullptr);
    V6N_RN_timer* timer = world.rn_timer();
    EXPECT_TRUE(timer->is_rn_timer());
    EXPECT_EQ(timer->owner(), &world);
    {
        V6N_timer_scope unset(timer, "x", 0);
        EXPECT_EQ(unset.timer, nullptr) << "entries 10 and 11 are null until filled";
    }
    world.rnv_callbacks()->timing_start = rn_start;
    world.rnv_callbacks()->timing_end = rn_end;
    timer->set_functions(fake_time, nullptr);
    clock_value = 7.0;
    {
        V6N_timer_scope scope(timer, "step", 2);
        EXPECT_EQ(rn_level, 2) << "the assembly library decides by level itself";
        EXPECT_DOUBLE_EQ(scope.start, 3.0);
    }
    EXPECT_DOUBLE_EQ(rn_elapsed, 4.0);
    V6N_timer_scope refused(timer, "refused", 0);
    EXPECT_EQ(refused.timer, nullptr);
}

TEST(PerfTime, CountsSecondsFromFirstCall)
{
    const double a = V6N_perf_time();
    const double b = V6N_perf_time();
    EXPECT_GE(a, 0.0);
    EXPECT_GE(b, a);
    EXPECT_LT(b, 3600.0);
}

} // namespace
