#include "kln3/base/timer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// A clock the test moves by hand.
double fake_now = 0.0;
double fake_clock(double* out)
{
    *out = fake_now;
    return fake_now;
}

// What the solver and assembly outputs received.
std::vector<std::pair<std::string, double>> reports;
void record(const char* text, double seconds)
{
    reports.emplace_back(text, seconds);
}

class SolverTiming : public ::testing::Test {
protected:
    void SetUp() override
    {
        reports.clear();
        fake_now = 10.0;
        timer.clock = fake_clock;
        timer.solver_output = record;
        timer.assembly_output = record;
    }
    void TearDown() override
    {
        KLN3_set_timing_level(0);
        KLN3_set_max_timing_depth(99);
    }
    KLN3_timer timer;
};

TEST_F(SolverTiming, NestedReportsNameTheWholeNestingInnermostFirst)
{
    {
        KLN3_experiment outer(true, &timer, "evaluate", 0);
        fake_now = 11.0;
        {
            KLN3_experiment inner(true, &timer, "resolve", 0);
            fake_now = 11.25;
        }
        fake_now = 12.0;
    }
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].first, "KLN3_timer <resolve - evaluate");
    EXPECT_EQ(reports[0].second, 0.25);
    EXPECT_EQ(reports[1].first, "KLN3_timer <evaluate");
    EXPECT_EQ(reports[1].second, 2.0);
    EXPECT_TRUE(timer.solver_stack->empty());
}

TEST_F(SolverTiming, AssemblyExperimentsUseTheirOwnStack)
{
    {
        KLN3_experiment solver(true, &timer, "evaluate", 0);
        KLN3_experiment motion(false, &timer, "step", 0);
        fake_now = 13.0;
        motion.stop();
    }
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].first, "RNV_timer <step");
    EXPECT_EQ(reports[0].second, 3.0);
    EXPECT_EQ(reports[1].first, "KLN3_timer <evaluate");
}

TEST_F(SolverTiming, LevelsAboveTheTimingLevelAreInactive)
{
    KLN3_set_timing_level(1);
    {
        KLN3_experiment deep(true, &timer, "deep", 2);
        KLN3_experiment shallow(true, &timer, "shallow", 1);
        EXPECT_FALSE(deep.active());
        EXPECT_TRUE(shallow.active());
    }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, "KLN3_timer <shallow");
}

TEST_F(SolverTiming, NestingBeyondTheMaximumDepthIsInactive)
{
    std::vector<std::unique_ptr<KLN3_experiment>> nest;
    for (int i = 0; i < 100; ++i)
        nest.push_back(std::make_unique<KLN3_experiment>(true, &timer, "level", 0));
    for (int i = 0; i < 99; ++i)
        EXPECT_TRUE(nest[i]->active()) << i;
    EXPECT_FALSE(nest[99]->active());
    nest.pop_back();
    EXPECT_TRUE(reports.empty()) << "the inactive one reports nothing";
    nest.pop_back();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(std::count(reports[0].first.begin(), reports[0].first.end(), '-'), 98) << "99 names";
    nest.clear();
    EXPECT_TRUE(timer.solver_stack->empty());
}

TEST_F(SolverTiming, SubtractedTimeIsLeftOutAndStopReportsOnce)
{
    KLN3_experiment e(true, &timer, "call", 0);
    fake_now = 12.0;
    e.subtract(0.5);
    e.subtract(0.25);
    e.stop();
    e.stop();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].second, 1.25);
}

TEST_F(SolverTiming, WithoutAnOutputTheClockStillRunsButNothingIsNamed)
{
    timer.solver_output = nullptr;
    {
        KLN3_experiment e(true, &timer, "quiet", 0);
        EXPECT_TRUE(e.active());
        EXPECT_TRUE(timer.solver_stack->empty());
    }
    EXPECT_TRUE(reports.empty());
    timer.clock = nullptr;
    KLN3_experiment off(true, &timer, "off", 0);
    EXPECT_FALSE(off.active()) << "a timer without a clock is off";
}

TEST(InternalExperiment, MeasuresNothing)
{
    testing::internal::CaptureStdout();
    {
        KLN3_experiment e("internal");
        EXPECT_FALSE(e.active());
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(InternalTimer, PrintsItsNames)
{
    KLN3_timer timer;
    timer.clock = fake_clock;
    double start = 0;
    ASSERT_TRUE(timer.new_experiment(KLN3_EXPERIMENT_INTERNAL, "outer", &start, 0));
    ASSERT_TRUE(timer.new_experiment(KLN3_EXPERIMENT_INTERNAL, "inner", &start, 0));
    testing::internal::CaptureStdout();
    timer.output(KLN3_EXPERIMENT_INTERNAL, 0.5, false, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "INT_timer inner - outer 0.5\n");
    EXPECT_EQ(timer.solver_stack->size(), 1);
}

TEST(PerfTime, StartsNearZeroAndRuns)
{
    const double a = KLN3_perf_time();
    const double b = KLN3_perf_time();
    EXPECT_GE(a, 0.0);
    EXPECT_LT(a, 3600.0);
    EXPECT_GE(b, a);
    double out = -1;
    const double c = KLN3_perf_clock(&out);
    EXPECT_EQ(c, out);
}

// Library-level timing reads "KLN3_TIME_DLL" once per process, so each case
// runs in a fresh process with the variable set as it needs; the child
// echoes what it printed, lines joined by '|', on its standard error.
std::string run_library_calls(int nested)
{
    testing::internal::CaptureStdout();
    {
        KLN3_experiment outer("KLN3_evaluate", 0);
        if (nested > 1) {
            KLN3_experiment inner("KLN3_enquire", 0);
        }
    }
    std::string out = testing::internal::GetCapturedStdout();
    for (char& ch : out)
        if (ch == '\n')
            ch = '|';
    return out;
}

void echo_and_exit(const std::string& s)
{
    std::fprintf(stderr, "<%s>", s.c_str());
    std::exit(0);
}

TEST(LibraryTiming, OffUnlessTheVariableIsPositive)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT((unsetenv("KLN3_TIME_DLL"), echo_and_exit(run_library_calls(2))), testing::ExitedWithCode(0), "^<>$");
    for (const char* value : {"0", "-1", "abc"}) {
        EXPECT_EXIT((setenv("KLN3_TIME_DLL", value, 1), echo_and_exit(run_library_calls(2))),
                    testing::ExitedWithCode(0), "^<>$")
            << value;
    }
}

TEST(LibraryTiming, EachNestedCallReportsItselfInnermostFirst)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT((setenv("KLN3_TIME_DLL", "1", 1), echo_and_exit(run_library_calls(2))), testing::ExitedWithCode(0),
                "^<\\|KLN3_enquire TIME [-0-9.e]+\\|\\|KLN3_evaluate TIME [-0-9.e]+\\|>$");
    EXPECT_EXIT((setenv("KLN3_TIME_DLL", "7", 1), echo_and_exit(run_library_calls(1))), testing::ExitedWithCode(0),
                "^<\\|KLN3_evaluate TIME [-0-9.e]+\\|>$");
}

std::string run_subtracted_call()
{
    testing::internal::CaptureStdout();
    {
        KLN3_experiment call("KLN3_evaluate", 0);
        call.subtract(0.5);
        call.stop();
    }
    std::string out = testing::internal::GetCapturedStdout();
    for (char& ch : out)
        if (ch == '\n')
            ch = '|';
    return out;
}

TEST(LibraryTiming, SubtractedHostTimeGetsItsOwnLine)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT((setenv("KLN3_TIME_DLL", "1", 1), echo_and_exit(run_subtracted_call())), testing::ExitedWithCode(0),
                "^<\\|KLN3_evaluate TIME -0\\.[0-9]+\\|\\|KLN3_evaluate_FRUSTUM TIME 0\\.5\\|>$");
}

// Systems on several threads time their calls at once: the shared
// library-level timer must never be freed under another thread.
std::string run_concurrent_calls()
{
    testing::internal::CaptureStdout();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 200; ++i) {
                KLN3_experiment call("KLN3_call", 0);
                KLN3_experiment nested("KLN3_nested", 0);
            }
        });
    for (std::thread& th : threads)
        th.join();
    const std::string out = testing::internal::GetCapturedStdout();
    int reports = 0;
    for (std::size_t at = out.find(" TIME "); at != std::string::npos; at = out.find(" TIME ", at + 1))
        ++reports;
    return std::to_string(reports);
}

TEST(LibraryTiming, ConcurrentCallsShareTheTimerSafely)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT((setenv("KLN3_TIME_DLL", "1", 1), echo_and_exit(run_concurrent_calls())), testing::ExitedWithCode(0),
                "^<1600>$");
}

} // namespace
