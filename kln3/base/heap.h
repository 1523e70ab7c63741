#ifndef KLN3_BASE_HEAP_H
#define KLN3_BASE_HEAP_H

// The priority queue of the 3D solver: a 1-based binary heap of untyped
// pointers ordered by a caller's comparison, spread over a chain of chunks
// so that it grows without ever moving a stored element. compare(a, b) > 0
// means that a must lie below b; the root is an element that nothing
// compares lower, and equal elements come out in no defined order.
//
// The first chunk lives in the heap object and holds positions 1 to 31 (its
// slot 0 is never used); chunk k >= 1 is allocated on demand and holds
// positions 2^(k+4) to 2^(k+5) - 1, so the children of a position in one
// chunk lie in the next. Heaps of up to 31 elements allocate nothing.

#include "kln3/include/kln3_export.h"

#include <cstdint>

class KLN3_API KLN3_heap {
public:
    using compare_function = int (*)(void* a, void* b, void* context);

    KLN3_heap(void* context, compare_function compare);
    // A copy would have to own chunks of its own; heaps are not copied.
    KLN3_heap(const KLN3_heap&) = delete;
    KLN3_heap& operator=(const KLN3_heap&) = delete;
    ~KLN3_heap();

    void insert(void* e);
    // The root, taken out; null when empty.
    void* remove();
    // The root, left in; null when empty.
    void* look() const;
    bool empty() const { return count_ == 0; }
    std::uint64_t size() const { return count_; }
    int compare(void* a, void* b) const { return compare_(a, b, context_); }

    // Restores the order after callers changed the keys of stored elements.
    void heapify();
    // Copies up to max elements in storage order (position 1 upwards, not
    // sorted) into out when out is not null; returns the element count.
    std::uint64_t list_elements(int max, void** out) const;
    // Frees every chunk after the first: the heap is new again.
    void clear();

    // Chunks in use or kept (for tests of the growth policy).
    int chunk_count() const;

private:
    static constexpr std::uint64_t first_capacity = 32;

    // A chunk is a block of pointers: [0] next chunk, [1] previous chunk,
    // then its slots. The first chunk is first_chunk_ itself.
    static void** next_of(void** chunk) { return static_cast<void**>(chunk[0]); }
    static void** prev_of(void** chunk) { return static_cast<void**>(chunk[1]); }
    static void** slots_of(void** chunk) { return chunk + 2; }

    // A position in the chain: chunk, its first position and its capacity.
    struct cursor {
        void** chunk;
        std::uint64_t first;
        std::uint64_t capacity;
        std::uint64_t pos;
        void*& slot() const { return slots_of(chunk)[pos - first]; }
    };
    cursor root_cursor() const;
    void parent(cursor& c) const;
    void child(cursor& c, std::uint64_t child_pos) const;

    void sift_up(cursor c);
    void sift_down(cursor c);
    bool check() const;

    void* first_chunk_[2 + first_capacity];
    void** current_chunk_;
    void** last_slot_;
    std::uint64_t current_capacity_;
    std::uint64_t count_;
    compare_function compare_;
    void* context_;
};

// The same heap with a comparison that takes no context.
class KLN3_API KLN3_simple_heap : public KLN3_heap {
public:
    using simple_compare_function = int (*)(void* a, void* b);

    explicit KLN3_simple_heap(simple_compare_function compare);

private:
    static int my_compare(void* a, void* b, void* heap);

    simple_compare_function simple_compare_;
};

// Sorts a[0..n) in place so that cmp order ascends, through a heap.
KLN3_API void KLN3_heap_sort(void** a, int n, int (*cmp)(void*, void*));
KLN3_API void KLN3_heap_sort_with_context(void** a, int n, void* context, int (*cmp)(void*, void*, void*));

// Sorts the doubles of [first, last) into descending order (the end pointer
// comes first). Reproducible: the pivots are drawn from a generator that
// restarts at every call.
KLN3_API void KLN3_sort_doubles(double* last, double* first);

#endif
