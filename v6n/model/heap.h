#ifndef V6N_MODEL_HEAP_H
#define V6N_MODEL_HEAP_H

// A binary min-heap of untyped pointers under a comparison function, for the
// best-first searches of closest approach, collision and assembly motion.
// Slots are numbered from 1 in a complete binary tree (slot 1 the root, the
// children of k are 2k and 2k + 1) and live in a chain of blocks: the first
// block of 32 slots (numbers 0 to 31, 0 unused) inside the heap object, the
// second holding 32 to 63, and each further block twice as many as the one
// before, so the parent of every slot of a block lies in the previous block.
// Further blocks are engine counted arrays; a block the heap shrinks out of
// is kept (the one after it is freed), so a heap swinging around a block
// boundary does not allocate again. A heap is used by one computation on one
// thread.

#include <cstdint>

#include "v6n_export.h"

class V6N_API V6N_heap {
public:
    // compare(a, b, context) > 0 when a must come after b.
    using compare_function = int (*)(void*, void*, void*);

    V6N_heap(void* context, compare_function compare);
    virtual ~V6N_heap();
    V6N_heap(const V6N_heap&) = delete;
    V6N_heap& operator=(const V6N_heap&) = delete;

    void insert(void* element);
    // The least element, taken out; null when the heap is empty.
    void* remove();
    // Removes every element and returns every further block.
    void clear();

    std::uint64_t count() const { return count_; }
    bool empty() const { return count_ == 0; }
    // Number of slots of each block in the chain, the first included (a
    // debugging aid for tests).
    int block_count() const;
    std::uint64_t block_capacity(int index) const;

private:
    struct block {
        block* next;
        block* prev;
        void** slots() { return reinterpret_cast<void**>(reinterpret_cast<char*>(this) + sizeof(block)); }
    };
    static_assert(sizeof(block) == 16, "a block's slots start 16 bytes in");

    // A position in the tree: its block, the block's place in the chain
    // (0 for the first) and the slot's index in the block.
    struct position {
        block* where;
        int level;
        std::uint64_t index;
    };

    bool check() const;
    void expand_heap();
    void contract_heap();
    void upheap();
    void downheap();

    static std::uint64_t capacity_of_level(int level) { return level <= 1 ? 32 : (std::uint64_t{32} << (level - 1)); }
    static std::uint64_t number_of(const position& p)
    {
        return p.level == 0 ? p.index : capacity_of_level(p.level) + p.index;
    }
    position parent_of(const position& p) const;
    position child_of(const position& p) const;
    void*& slot(const position& p) const { return p.where->slots()[p.index]; }

    struct first_block {
        block head;
        void* slots[32];
    } first_;
    block* current_;
    int current_level_;
    std::uint64_t top_;  // index of the last occupied slot in the current block
    std::uint64_t capacity_;
    std::uint64_t count_;
    compare_function compare_;
    void* context_;
};

// A heap under a plain two-argument comparison.
class V6N_API V6N_simple_heap : public V6N_heap {
public:
    using plain_compare = int (*)(void*, void*);

    explicit V6N_simple_heap(plain_compare compare) : V6N_heap(this, my_compare), plain_(compare) {}

    static int my_compare(void* a, void* b, void* heap)
    {
        return static_cast<V6N_simple_heap*>(heap)->plain_(a, b);
    }

private:
    plain_compare plain_;
};

// A heap whose elements are of one type, under a typed comparison.
template <class T>
class V6N_typed_heap : public V6N_heap {
public:
    using typed_compare = int (*)(T*, T*);

    explicit V6N_typed_heap(typed_compare compare) : V6N_heap(this, thunk), typed_(compare) {}

    void insert(T* element) { V6N_heap::insert(element); }
    T* remove() { return static_cast<T*>(V6N_heap::remove()); }

private:
    static int thunk(void* a, void* b, void* heap)
    {
        return static_cast<V6N_typed_heap*>(heap)->typed_(static_cast<T*>(a), static_cast<T*>(b));
    }

    typed_compare typed_;
};

#endif
