#include "common/common/mutex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <type_traits>

namespace {

namespace cv1 = Orvane::ORVANE_LIB::common::v1;

static_assert(!std::is_copy_constructible_v<cv1::mutex>, "a copy would free the section twice");
static_assert(!std::is_copy_assignable_v<cv1::mutex>, "a copy would free the section twice");
static_assert(!std::is_copy_constructible_v<cv1::recursive_mutex>);

template <typename M>
void check_reentry()
{
    M m;
    m.lock();
    m.lock();  // re-entry by the holder does not block
    m.unlock();

    std::atomic<bool> got{false};
    std::thread t([&] {
        m.lock();
        got = true;
        m.unlock();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(got) << "held once more by this thread";
    m.unlock();
    t.join();
    EXPECT_TRUE(got);
}

TEST(Mutex, HolderMayLockTwiceAndOthersWaitForTheLastUnlock)
{
    check_reentry<cv1::mutex>();
}

TEST(RecursiveMutex, HolderMayLockTwiceAndOthersWaitForTheLastUnlock)
{
    check_reentry<cv1::recursive_mutex>();
}

TEST(Mutex, GuardsACounterAcrossThreads)
{
    cv1::mutex m;
    long counter = 0;
    auto work = [&] {
        for (int i = 0; i < 20000; ++i) {
            m.lock();
            m.lock();
            ++counter;
            m.unlock();
            m.unlock();
        }
    };
    std::thread a(work), b(work), c(work);
    a.join();
    b.join();
    c.join();
    EXPECT_EQ(counter, 60000);
}

} // namespace
