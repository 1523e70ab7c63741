#include "kln2/util/timer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

namespace {

void busy_wait(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    volatile double sink = 0.0;
    while (std::chrono::steady_clock::now() < end)
        sink = sink + 1.0;
}

TEST(QtwTimer, RunsFromConstructionAndFreezesWhenStopped) {
    QTW_timer t;
    EXPECT_TRUE(t.running());
    busy_wait(0.002);
    const double running = t.read();
    EXPECT_GT(running, 0.0);
    EXPECT_LT(running, 1.0);
    const double stopped = t.stop();
    EXPECT_FALSE(t.running());
    EXPECT_GE(stopped, running);
    busy_wait(0.002);
    EXPECT_EQ(t.read(), stopped);
    EXPECT_EQ(static_cast<double>(t), stopped);
}

TEST(QtwTimer, StartOnRunningTimerKeepsTime) {
    QTW_timer t;
    busy_wait(0.003);
    t.start();
    EXPECT_GE(t.read(), 0.003);
}

TEST(QtwTimer, LapOnStoppedTimerIsZero) {
    QTW_timer t;
    busy_wait(0.001);
    const double gathered = t.stop();
    busy_wait(0.001);
    EXPECT_EQ(t.lap(), 0.0);
    EXPECT_EQ(t.read(), gathered);

    t.start();
    busy_wait(0.002);
    const double lap = t.lap();
    EXPECT_GE(lap, 0.002);
    EXPECT_GE(t.read(), gathered + lap);
}

TEST(QtwTimer, ResetKeepsRunningState) {
    QTW_timer t;
    busy_wait(0.001);
    t.stop();
    t.reset();
    EXPECT_EQ(t.read(), 0.0);
    EXPECT_EQ(t.read_ticks(), 0);
    EXPECT_FALSE(t.running());
}

TEST(QtwTimer, UnknownTypeMeansElapsedTime) {
    // Any type other than process time measures elapsed time: a sleeping
    // thread adds elapsed time but hardly any process time.
    QTW_timer other(static_cast<QTW_TIMER_TYPE>(7));
    QTW_timer process(QTW_PROCESS_TIME);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const double elapsed = other.stop();
    EXPECT_GE(elapsed, 0.03);
    EXPECT_LT(process.stop(), elapsed);
}

TEST(QtwTimer, ProcessTimeCountsCpuWork) {
    // Work until the process-time timer has gathered 10 ms (however busy the
    // machine is), then compare with the elapsed time.
    QTW_timer process(QTW_PROCESS_TIME);
    QTW_timer wall;
    volatile double sink = 0.0;
    while (process.read() < 0.01 && wall.read() < 5.0)
        for (int i = 0; i < 10000; ++i)
            sink = sink + 1.0;
    const double cpu = process.stop();
    const double elapsed = wall.stop();
    EXPECT_GE(cpu, 0.01);
    EXPECT_LT(cpu, elapsed + 0.05);
}

TEST(QtwTimer, FirstTimersOnManyThreadsAgreeOnOneBase) {
    // The process-wide bases are set once: every thread's first performance
    // time reads from the same base, so the values are small and ordered with
    // a later call.
    std::vector<double> seen(8, -1.0);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&seen, i] {
            QTW_timer t;
            seen[i] = QTW_perf_time();
        });
    for (auto& th : threads)
        th.join();
    const double later = QTW_perf_time();
    for (double s : seen) {
        EXPECT_GE(s, 0.0);
        EXPECT_LE(s, later);
    }
}

TEST(QtwPerfTime, MonotonicSeconds) {
    const double a = QTW_perf_time();
    busy_wait(0.002);
    const double b = QTW_perf_time();
    EXPECT_GE(a, 0.0);
    EXPECT_GE(b - a, 0.002);
    EXPECT_LT(b - a, 1.0);
}

TEST(QtwUtils, BitsAndComparisons) {
    EXPECT_TRUE(QTW_utils::bit_set(0, 0u));
    EXPECT_TRUE(QTW_utils::bit_set(0, 12345u));
    EXPECT_TRUE(QTW_utils::bit_set(6, 7u));
    EXPECT_FALSE(QTW_utils::bit_set(6, 5u));
    EXPECT_TRUE(QTW_utils::bit_set(0x80000000u, 0xffffffffu));

    unsigned int w = 5;
    QTW_utils::unset_bit(6, &w);
    EXPECT_EQ(w, 1u);
    QTW_utils::set_bit(0x10u, &w);
    EXPECT_EQ(w, 0x11u);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(QTW_utils::max(nan, 2.0), 2.0);
    EXPECT_EQ(QTW_utils::min(nan, 2.0), 2.0);
    EXPECT_EQ(QTW_utils::max(3.0, 2.0), 3.0);
    EXPECT_EQ(QTW_utils::min(3.0, 2.0), 2.0);
}

} // namespace
