#ifndef V6N_CORE_CORE_MEMORY_H
#define V6N_CORE_CORE_MEMORY_H

// The engine's one allocator. Every object, counted array, growable array,
// string and string stream of the engine takes its block from here, so a
// host that installs its own four functions sees every allocation.
//
// Block layouts the rest of the engine relies on:
// - single object: a block of allocate(sizeof(T)), constructed in place,
//   released by running the destructor and passing the block to deallocate;
// - counted array of n elements of s bytes: a block of allocate_array(8 + n*s)
//   whose first 8 bytes hold n; the engine keeps the address of element 0 and
//   releases the array by passing that address minus 8 to deallocate_array;
// - growable array (V6N_array): count, capacity and an item block of
//   allocate_array(capacity * element size) with no count word.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>

#include "v6n_export.h"
#include "v6n_memory.h"

class V6N_API V6N_core_memory {
public:
    using allocate_function = void* (*)(std::size_t);
    using deallocate_function = void (*)(void*);

    // The one instance of the process, made on first use.
    static V6N_core_memory& singleton();

    V6N_core_memory();
    ~V6N_core_memory() {}

    void* allocate(std::size_t bytes) const { return allocate_(bytes); }
    void deallocate(void* block) const { deallocate_(block); }
    void* allocate_array(std::size_t bytes) const { return allocate_array_(bytes); }
    void deallocate_array(void* block) const { deallocate_array_(block); }

    // Installs the four defaults; the nesting count is left alone.
    void default_memory_functions();
    // Installs the defaults only while no host's functions are in force (the
    // nesting count is 0): blocks handed out by a host's functions must go
    // back through them, so an engine made with the defaults never swaps the
    // allocator under another engine's live blocks.
    void default_memory_functions_unless_replaced();
    // Raises the nesting count and installs every non-null entry.
    void set_memory_functions(const V6N_MEMORY_FUNCTIONS& functions);
    // Lowers the nesting count; the defaults come back when it reaches zero.
    // The count never falls below zero: a reset without an installation
    // leaves it at zero with the defaults in force.
    void reset_memory_functions();

    // How many installations are in force (0 with the defaults).
    int nesting_count() const { return nesting_; }

private:
    allocate_function allocate_;
    deallocate_function deallocate_;
    allocate_function allocate_array_;
    deallocate_function deallocate_array_;
    int nesting_;
};

// Returns a block to the memory object that was given to its construction;
// used when a constructor throws after its block has been taken.
V6N_API void V6N_core_memory_placement_delete(void* block, const V6N_core_memory& memory);

// Makes a T in a block from the core memory. Null when the allocate function
// gave null (only possible with a host's function); the block goes back when
// the constructor throws.
template <class T, class... Args>
T* V6N_core_new(Args&&... args)
{
    const V6N_core_memory& memory = V6N_core_memory::singleton();
    void* block = memory.allocate(sizeof(T));
    if (!block)
        return nullptr;
    try {
        return ::new (block) T(std::forward<Args>(args)...);
    } catch (...) {
        V6N_core_memory_placement_delete(block, memory);
        throw;
    }
}

// Destroys an object made by V6N_core_new and returns its block; null is ignored.
template <class T>
void V6N_core_delete(T* object)
{
    if (!object)
        return;
    object->~T();
    V6N_core_memory::singleton().deallocate(const_cast<void*>(static_cast<const void*>(object)));
}

// Counted arrays. The count word precedes element 0.
constexpr std::size_t V6N_counted_array_header = 8;

// A counted array of `count` elements of `element_size` bytes, not
// initialised beyond the count word; returns the address of element 0, or
// null when the allocate_array function gave null.
V6N_API void* V6N_core_allocate_counted_array(std::uint64_t count, std::size_t element_size);

// The count word of a counted array, given the address of its element 0.
inline std::uint64_t V6N_counted_array_count(const void* elements)
{
    std::uint64_t count = 0;
    std::memcpy(&count, static_cast<const char*>(elements) - V6N_counted_array_header,
                sizeof(count));
    return count;
}

// Releases a counted array of trivially destructible elements; null is ignored.
V6N_API void V6N_free_pod_array(void* elements);

// A counted array of n value-initialised elements of T.
template <class T>
T* V6N_core_new_array(std::uint64_t n)
{
    void* elements = V6N_core_allocate_counted_array(n, sizeof(T));
    if (!elements)
        return nullptr;
    T* first = static_cast<T*>(elements);
    std::uint64_t made = 0;
    try {
        for (; made < n; ++made)
            ::new (static_cast<void*>(first + made)) T();
    } catch (...) {
        for (std::uint64_t i = 0; i < made; ++i)
            first[i].~T();
        V6N_free_pod_array(elements);
        throw;
    }
    return first;
}

// Releases a counted array made by V6N_core_new_array: the elements are
// destroyed in index order, then the block goes back; null is ignored.
template <class T>
void V6N_core_delete_array(T* elements)
{
    if (!elements)
        return;
    if constexpr (!std::is_trivially_destructible_v<T>) {
        const std::uint64_t n = V6N_counted_array_count(elements);
        for (std::uint64_t i = 0; i < n; ++i)
            elements[i].~T();
    }
    V6N_free_pod_array(const_cast<void*>(static_cast<const void*>(elements)));
}

// Releases the item block of a growable array; the owning record is not read
// and a null block is ignored.
V6N_API void V6N_core_free_array_block(const void* owner, void* block);

// The growable array: element count, capacity and an item block from
// allocate_array with no count word in front. An empty array holds the block
// of allocate_array(0). Elements are plain values (pointers or small records).
template <class T = void*>
class V6N_array {
    static_assert(std::is_trivially_copyable_v<T>, "V6N_array holds plain values");

public:
    // An empty array.
    V6N_array() : count(0), capacity(0), items(take(0)) {}

    // An array of `n` cleared elements whose capacity is n.
    explicit V6N_array(std::uint64_t n) : count(n), capacity(n), items(take(n)) {}

    ~V6N_array();

    V6N_array(const V6N_array&) = delete;
    V6N_array& operator=(const V6N_array&) = delete;

    // Appends one element. When the new count is not below the capacity the
    // capacity grows by half, and at least to the new count; the new block is
    // cleared, the old elements are copied over and the old block released.
    void append(const T& item);

    std::uint64_t count;
    std::uint64_t capacity;
    T* items;

private:
    static T* take(std::uint64_t n)
    {
        void* block = V6N_core_memory::singleton().allocate_array(n * sizeof(T));
        if (block && n)
            std::memset(block, 0, n * sizeof(T));
        return static_cast<T*>(block);
    }
};

// Releases an array's item block (through V6N_core_free_array_block) and
// leaves the array empty with no block.
template <class T>
void V6N_dyn_array_free(V6N_array<T>& array)
{
    V6N_core_free_array_block(&array, array.items);
    array.items = nullptr;
    array.count = 0;
    array.capacity = 0;
}

template <class T>
V6N_array<T>::~V6N_array()
{
    V6N_dyn_array_free(*this);
}

template <class T>
void V6N_array<T>::append(const T& item)
{
    const std::uint64_t needed = count + 1;
    if (needed >= capacity) {
        std::uint64_t grown = capacity + capacity / 2;
        if (grown < needed)
            grown = needed;
        T* block = take(grown);
        if (!block)
            return;  // a host allocator gave nothing: the array stays as it was
        if (count)
            std::memcpy(static_cast<void*>(block), static_cast<const void*>(items),
                        count * sizeof(T));
        V6N_core_free_array_block(this, items);
        items = block;
        capacity = grown;
    }
    items[count] = item;
    count = needed;
}

// The allocator of the engine's strings and string streams: character
// buffers come from allocate_array and go back through deallocate_array.
template <class T>
struct V6N_core_allocator {
    using value_type = T;

    V6N_core_allocator() noexcept = default;
    template <class U>
    V6N_core_allocator(const V6N_core_allocator<U>&) noexcept {}

    T* allocate(std::size_t n)
    {
        void* block = V6N_core_memory::singleton().allocate_array(n * sizeof(T));
        if (!block)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* block, std::size_t) noexcept
    {
        V6N_core_memory::singleton().deallocate_array(block);
    }

    template <class U>
    bool operator==(const V6N_core_allocator<U>&) const noexcept { return true; }
};

using V6N_string = std::basic_string<char, std::char_traits<char>, V6N_core_allocator<char>>;
using V6N_ostringstream =
    std::basic_ostringstream<char, std::char_traits<char>, V6N_core_allocator<char>>;

#endif
