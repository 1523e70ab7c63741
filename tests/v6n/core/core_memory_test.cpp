#include "v6n/core/core_memory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace {

// A host allocator that counts what passes through each of its functions and
// tags its blocks, so that a block released through the wrong function or
// allocated elsewhere is caught.
struct host_counts {
    int allocate = 0, deallocate = 0, allocate_array = 0, deallocate_array = 0;
    std::vector<std::size_t> array_sizes;
};
host_counts counts;

constexpr std::uint64_t object_tag = 0x4f424a4543543031ull;
constexpr std::uint64_t array_tag = 0x4152524159303031ull;

void* tagged(std::size_t bytes, std::uint64_t tag)
{
    auto* block = static_cast<std::uint64_t*>(std::malloc(bytes + 16));
    block[0] = tag;
    return block + 2;
}
void untag(void* p, std::uint64_t tag)
{
    auto* block = static_cast<std::uint64_t*>(p) - 2;
    EXPECT_EQ(block[0], tag) << "block released through the wrong function";
    std::free(block);
}
void* host_allocate(std::size_t n) { ++counts.allocate; return tagged(n, object_tag); }
void host_deallocate(void* p) { ++counts.deallocate; untag(p, object_tag); }
void* host_allocate_array(std::size_t n)
{
    ++counts.allocate_array;
    counts.array_sizes.push_back(n);
    return tagged(n, array_tag);
}
void host_deallocate_array(void* p) { ++counts.deallocate_array; untag(p, array_tag); }

const V6N_MEMORY_FUNCTIONS host_functions = {host_allocate, host_deallocate, host_allocate_array,
                                             host_deallocate_array};

// Every test leaves the process-wide allocator as it found it.
class CoreMemory : public ::testing::Test {
protected:
    void SetUp() override
    {
        counts = host_counts{};
        start_nesting = memory().nesting_count();
    }
    void TearDown() override
    {
        while (memory().nesting_count() > start_nesting)
            memory().reset_memory_functions();
        while (memory().nesting_count() < start_nesting) {
            V6N_MEMORY_FUNCTIONS none{};
            memory().set_memory_functions(none);
        }
        memory().default_memory_functions();
    }
    static V6N_core_memory& memory() { return V6N_core_memory::singleton(); }
    // True when the host's functions serve allocate and deallocate now.
    static bool host_objects_in_force()
    {
        const int before = counts.allocate;
        void* p = memory().allocate(8);
        const bool host = counts.allocate == before + 1;
        memory().deallocate(p);
        return host;
    }
    static bool host_arrays_in_force()
    {
        const int before = counts.allocate_array;
        void* p = memory().allocate_array(8);
        const bool host = counts.allocate_array == before + 1;
        memory().deallocate_array(p);
        return host;
    }
    int start_nesting = 0;
};

TEST_F(CoreMemory, SingletonIsOneObject)
{
    EXPECT_EQ(&V6N_core_memory::singleton(), &V6N_core_memory::singleton());
}

TEST_F(CoreMemory, InstallAndResetPairUp)
{
    memory().set_memory_functions(host_functions);
    memory().set_memory_functions(host_functions);
    EXPECT_EQ(memory().nesting_count(), start_nesting + 2);
    EXPECT_TRUE(host_objects_in_force());
    memory().reset_memory_functions();
    EXPECT_TRUE(host_objects_in_force()) << "one reset of two installations keeps the host's";
    memory().reset_memory_functions();
    EXPECT_FALSE(host_objects_in_force());
    EXPECT_FALSE(host_arrays_in_force());
    EXPECT_EQ(memory().nesting_count(), start_nesting);
}

TEST_F(CoreMemory, NullRecordStillCounts)
{
    memory().set_memory_functions(host_functions);
    memory().reset_memory_functions();
    V6N_MEMORY_FUNCTIONS none{};
    memory().set_memory_functions(none);
    EXPECT_EQ(memory().nesting_count(), start_nesting + 1);
    EXPECT_FALSE(host_objects_in_force());
    memory().reset_memory_functions();
    EXPECT_EQ(memory().nesting_count(), start_nesting);
}

TEST_F(CoreMemory, PartialRecordKeepsOtherSlots)
{
    V6N_MEMORY_FUNCTIONS only_allocate{};
    only_allocate.allocate = host_allocate;
    only_allocate.deallocate = host_deallocate;
    memory().set_memory_functions(only_allocate);
    EXPECT_TRUE(host_objects_in_force());
    EXPECT_FALSE(host_arrays_in_force());
    memory().reset_memory_functions();
}

TEST_F(CoreMemory, ResetNeverDrivesTheCountBelowZero)
{
    ASSERT_EQ(start_nesting, 0);
    memory().reset_memory_functions();  // a reset without an installation
    EXPECT_EQ(memory().nesting_count(), 0);
    EXPECT_FALSE(host_objects_in_force());
    memory().set_memory_functions(host_functions);  // 1
    EXPECT_TRUE(host_objects_in_force());
    memory().set_memory_functions(host_functions);  // 2
    memory().reset_memory_functions();              // 1: still the host's
    EXPECT_TRUE(host_objects_in_force()) << "the stray reset must not have used up the installation";
    memory().reset_memory_functions();  // 0: defaults back
    EXPECT_FALSE(host_objects_in_force());
}

TEST_F(CoreMemory, DefaultsUnlessReplacedKeepsAHostInstallation)
{
    memory().set_memory_functions(host_functions);
    memory().default_memory_functions_unless_replaced();
    EXPECT_TRUE(host_objects_in_force()) << "blocks of the host's functions must go back through them";
    memory().reset_memory_functions();
    EXPECT_FALSE(host_objects_in_force());
}

TEST_F(CoreMemory, DefaultFunctionsLeaveTheCount)
{
    memory().set_memory_functions(host_functions);
    memory().default_memory_functions();
    EXPECT_EQ(memory().nesting_count(), start_nesting + 1);
    EXPECT_FALSE(host_objects_in_force());
    memory().reset_memory_functions();
}

TEST_F(CoreMemory, DefaultAllocationRaisesBadAlloc)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer aborts on impossible sizes instead of raising";
#endif
    EXPECT_THROW(memory().allocate(static_cast<std::size_t>(-1) / 2), std::bad_alloc);
    EXPECT_THROW(memory().allocate_array(static_cast<std::size_t>(-1) / 2), std::bad_alloc);
}

TEST_F(CoreMemory, CountedArrayCarriesItsCountInFront)
{
    memory().set_memory_functions(host_functions);
    double* values = V6N_core_new_array<double>(5);
    ASSERT_NE(values, nullptr);
    ASSERT_EQ(counts.array_sizes.size(), 1u);
    EXPECT_EQ(counts.array_sizes[0], 8u + 5u * sizeof(double));
    std::uint64_t word = 0;
    std::memcpy(&word, reinterpret_cast<char*>(values) - 8, 8);
    EXPECT_EQ(word, 5u);
    EXPECT_EQ(V6N_counted_array_count(values), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(values[i], 0.0);
    V6N_core_delete_array(values);
    EXPECT_EQ(counts.deallocate_array, 1);

    // Zero elements: an 8-byte block holding 0.
    void* empty = V6N_core_allocate_counted_array(0, 4);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(counts.array_sizes.back(), 8u);
    EXPECT_EQ(V6N_counted_array_count(empty), 0u);
    V6N_free_pod_array(empty);
    EXPECT_EQ(counts.deallocate_array, 2);

    V6N_free_pod_array(nullptr);
    V6N_core_free_array_block(nullptr, nullptr);
    EXPECT_EQ(counts.deallocate_array, 2);
    memory().reset_memory_functions();
}

struct counted_element {
    static inline int destroyed = 0;
    int value = 7;
    ~counted_element() { ++destroyed; }
};

TEST_F(CoreMemory, CountedArrayRunsDestructors)
{
    counted_element::destroyed = 0;
    counted_element* elements = V6N_core_new_array<counted_element>(3);
    EXPECT_EQ(elements[2].value, 7);
    V6N_core_delete_array(elements);
    EXPECT_EQ(counted_element::destroyed, 3);
}

struct throwing_object {
    explicit throwing_object(bool fail) { if (fail) throw std::runtime_error("no"); }
};

TEST_F(CoreMemory, ObjectsGoBackThroughDeallocate)
{
    memory().set_memory_functions(host_functions);
    auto* ok = V6N_core_new<throwing_object>(false);
    EXPECT_EQ(counts.allocate, 1);
    V6N_core_delete(ok);
    EXPECT_EQ(counts.deallocate, 1);
    EXPECT_THROW(V6N_core_new<throwing_object>(true), std::runtime_error);
    EXPECT_EQ(counts.allocate, 2);
    EXPECT_EQ(counts.deallocate, 2) << "a throwing constructor returns its block";
    memory().reset_memory_functions();
}

void* null_allocate(std::size_t) { return nullptr; }

TEST_F(CoreMemory, NullFromHostBuildsNothing)
{
    V6N_MEMORY_FUNCTIONS nothing{};
    nothing.allocate = null_allocate;
    nothing.allocate_array = null_allocate;
    memory().set_memory_functions(nothing);
    EXPECT_EQ(V6N_core_new<throwing_object>(true), nullptr);
    EXPECT_EQ(V6N_core_new_array<int>(4), nullptr);
    memory().reset_memory_functions();
}

TEST_F(CoreMemory, GrowableArrayGrowsByHalf)
{
    memory().set_memory_functions(host_functions);
    {
        V6N_array<void*> array;
        EXPECT_EQ(counts.array_sizes.back(), 0u) << "an empty array holds allocate_array(0)";
        EXPECT_EQ(array.count, 0u);
        std::vector<std::uint64_t> capacities;
        for (std::uintptr_t i = 1; i <= 10; ++i) {
            array.append(reinterpret_cast<void*>(i));
            capacities.push_back(array.capacity);
        }
        // The capacity grows when the new count reaches it: by half, at least
        // to the new count.
        EXPECT_EQ(capacities, (std::vector<std::uint64_t>{1, 2, 3, 4, 6, 9, 9, 9, 13, 13}));
        for (std::uintptr_t i = 0; i < 10; ++i)
            EXPECT_EQ(array.items[i], reinterpret_cast<void*>(i + 1));
        EXPECT_EQ(counts.array_sizes.back(), 13u * sizeof(void*)) << "no count word";
    }
    EXPECT_EQ(counts.allocate_array, counts.deallocate_array);
    memory().reset_memory_functions();
}

TEST_F(CoreMemory, GrowableArrayOfCount)
{
    V6N_array<int> array(3);
    EXPECT_EQ(array.count, 3u);
    EXPECT_EQ(array.capacity, 3u);
    EXPECT_EQ(array.items[0] + array.items[1] + array.items[2], 0);
    V6N_dyn_array_free(array);
    EXPECT_EQ(array.items, nullptr);
    V6N_dyn_array_free(array);  // an array without a block releases nothing
}

TEST_F(CoreMemory, StringsUseTheArrayFunctions)
{
    memory().set_memory_functions(host_functions);
    {
        V6N_ostringstream stream;
        stream << std::string(200, 'x') << 42;
        V6N_string text = stream.str();
        EXPECT_EQ(text.size(), 202u);
    }
    EXPECT_GT(counts.allocate_array, 0);
    EXPECT_EQ(counts.allocate_array, counts.deallocate_array);
    EXPECT_EQ(counts.allocate, 0);
    memory().reset_memory_functions();
}

} // namespace
