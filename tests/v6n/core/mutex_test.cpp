#include "v6n/core/mutex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "v6n/core/static_mutex.h"
#include "v6n/counting_memory.h"

namespace {

TEST(Mutex, RecursiveAndReleasedAfterAsManyUnlocks)
{
    V6N_mutex mutex;
    mutex.lock();
    mutex.lock();  // the holder does not block
    std::atomic<bool> taken{false};
    std::thread other([&] {
        mutex.lock();
        taken = true;
        mutex.unlock();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(taken);
    mutex.unlock();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(taken) << "still held once";
    mutex.unlock();
    other.join();
    EXPECT_TRUE(taken);
}

TEST(Mutex, GuardsSharedCounterAcrossThreads)
{
    V6N_mutex mutex;
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                V6N_lock_guard guard(&mutex);
                V6N_mutex_lock_guard<V6N_mutex> again(&mutex);  // nested on one thread
                ++counter;
            }
        });
    }
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(counter, 8 * 20000);
}

TEST(Mutex, StorageComesFromCoreMemory)
{
    counting_memory memory;
    {
        V6N_mutex* mutex = V6N_lock_guard::create_mutex();
        ASSERT_NE(mutex, nullptr);
        EXPECT_EQ(counting_memory::counts().allocate, 2) << "the mutex and its section";
        { V6N_lock_guard guard(mutex); }
        V6N_lock_guard::destroy_mutex(mutex);
        V6N_lock_guard::destroy_mutex(nullptr);
        EXPECT_EQ(V6N_no_locking::create_mutex(), nullptr);
    }
    EXPECT_EQ(counting_memory::live(), 0);
}

TEST(Mutex, StaticLocksAreUsable)
{
    V6N_timer_lock.lock();
    V6N_timer_lock.lock();
    V6N_timer_lock.unlock();
    V6N_timer_lock.unlock();
    V6N_mutex_lock_guard<V6N_static_mutex> guard(&V6N_pair_list_lock);
}

} // namespace
