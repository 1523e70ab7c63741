#ifndef TESTS_V6N_COUNTING_MEMORY_H
#define TESTS_V6N_COUNTING_MEMORY_H

// A host allocator for tests: installs four counting functions into the
// engine's core memory for the life of the object, and takes them out again.
// Blocks are tagged, so a block returned through the wrong function fails.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "v6n/core/core_memory.h"

class counting_memory {
public:
    counting_memory()
    {
        counts() = tally{};
        const V6N_MEMORY_FUNCTIONS functions = {allocate, deallocate, allocate_array, deallocate_array};
        V6N_core_memory::singleton().set_memory_functions(functions);
    }
    ~counting_memory() { V6N_core_memory::singleton().reset_memory_functions(); }
    counting_memory(const counting_memory&) = delete;
    counting_memory& operator=(const counting_memory&) = delete;

    struct tally {
        int allocate = 0, deallocate = 0, allocate_array = 0, deallocate_array = 0;
        std::vector<std::size_t> array_sizes;
    };
    static tally& counts()
    {
        static tally t;
        return t;
    }
    // Blocks taken and not yet returned.
    static int live() { return counts().allocate - counts().deallocate + counts().allocate_array - counts().deallocate_array; }

private:
    static constexpr std::uint64_t object_tag = 0x4f424a4543543031ull;
    static constexpr std::uint64_t array_tag = 0x4152524159303031ull;
    static void* tagged(std::size_t bytes, std::uint64_t tag)
    {
        auto* block = static_cast<std::uint64_t*>(std::malloc(bytes + 16));
        block[0] = tag;
        return block + 2;
    }
    static void untag(void* p, std::uint64_t tag)
    {
        auto* block = static_cast<std::uint64_t*>(p) - 2;
        EXPECT_EQ(block[0], tag) << "block released through the wrong function";
        std::free(block);
    }
    static void* allocate(std::size_t n) { ++counts().allocate; return tagged(n, object_tag); }
    static void deallocate(void* p) { ++counts().deallocate; untag(p, object_tag); }
    static void* allocate_array(std::size_t n)
    {
        ++counts().allocate_array;
        counts().array_sizes.push_back(n);
        return tagged(n, array_tag);
    }
    static void deallocate_array(void* p) { ++counts().deallocate_array; untag(p, array_tag); }
};

#endif
