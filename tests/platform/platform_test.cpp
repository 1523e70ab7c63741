#include "platform/platform.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace plat = Orvane::ORVANE_LIB::platform;

TEST(CriticalSection, SameThreadMayEnterTwiceAndOthersWaitUntilFullyLeft)
{
    plat::critical_section cs;
    cs.enter();
    cs.enter();
    std::atomic<bool> other_got_it{false};
    cs.leave();
    std::thread t([&] { other_got_it = cs.try_enter(); if (other_got_it) cs.leave(); });
    t.join();
    EXPECT_FALSE(other_got_it) << "still held once by this thread";
    cs.leave();
    std::thread t2([&] { other_got_it = cs.try_enter(); if (other_got_it) cs.leave(); });
    t2.join();
    EXPECT_TRUE(other_got_it);
}

TEST(PerfCounter, IsMonotonicWithNanosecondTicks)
{
    EXPECT_EQ(plat::perf_frequency(), 1000000000u);
    const auto a = plat::perf_counter();
    const auto b = plat::perf_counter();
    EXPECT_LE(a, b);
}

TEST(ProcessTimes, GrowWithWork)
{
    double u0 = -1, k0 = -1;
    ASSERT_TRUE(plat::process_times(&u0, &k0));
    volatile double x = 0;
    for (int i = 0; i < 20000000; ++i) x = x + 1e-9 * i;
    double u1 = -1, k1 = -1;
    ASSERT_TRUE(plat::process_times(&u1, &k1));
    EXPECT_GE(u1 + k1, u0 + k0);
    EXPECT_GE(plat::process_clock_seconds(), 0.0);
}

TEST(TlsSlot, EachThreadSeesItsOwnValue)
{
    plat::tls_slot slot;
    ASSERT_TRUE(slot.valid());
    int mine = 1, theirs = 2;
    slot.set(&mine);
    void* seen_before = &mine;
    void* seen_after = nullptr;
    std::thread t([&] { seen_before = slot.get(); slot.set(&theirs); seen_after = slot.get(); });
    t.join();
    EXPECT_EQ(seen_before, nullptr);
    EXPECT_EQ(seen_after, &theirs);
    EXPECT_EQ(slot.get(), &mine);
}

TEST(MachineDescription, ReportsWhatItKnows)
{
    const auto m = plat::describe_machine();
    EXPECT_FALSE(m.cpu_brand.empty());
    EXPECT_TRUE(m.os_known);
    EXPECT_FALSE(m.os_name.empty());
    ASSERT_TRUE(m.memory_known);
    EXPECT_GT(m.physical_total_bytes, 0u);
    EXPECT_LE(m.physical_free_bytes, m.physical_total_bytes);
    EXPECT_GE(plat::processor_count(), 1u);
}
