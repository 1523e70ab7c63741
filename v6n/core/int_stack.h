#ifndef V6N_CORE_INT_STACK_H
#define V6N_CORE_INT_STACK_H

// A stack of ints of the same design as VZ_stack: the first chunk of 128
// items lives inside the object, further chunks double in size and one
// emptied chunk is kept in reserve. The first chunk never needs a link, so its
// link field doubles as the spare-chunk slot.

#include "v6n_export.h"

struct VZ_int_stack_chunk {
    VZ_int_stack_chunk* link;
    int used;
    int* items;
};

class V6N_API VZ_int_stack {
public:
    VZ_int_stack();
    ~VZ_int_stack() { clear(); }
    VZ_int_stack(const VZ_int_stack&) = delete;
    VZ_int_stack& operator=(const VZ_int_stack&) = delete;

    void push(int value);
    // False when empty; otherwise removes the top item, stored in `out` when given.
    bool pop(int* out);
    // The item `depth` places below the top (0 is the top); false when depth
    // is negative or not below the size.
    bool examine(int* out, int depth) const;
    // Frees every heap chunk and the spare; back to the empty state.
    void clear();

    int size() const { return size_; }
    bool empty() const { return size_ == 0; }

    static int min_size() { return 128; }

private:
    static int* array_of(VZ_int_stack_chunk* chunk) { return chunk->items; }
    VZ_int_stack_chunk* cache_ptr() { return &first_; }
    VZ_int_stack_chunk* last_chunk() { return &first_; }
    bool is_first(const VZ_int_stack_chunk* chunk) const { return chunk == &first_; }
    VZ_int_stack_chunk* spare() const { return first_.link; }
    static VZ_int_stack_chunk* new_chunk(int capacity);
    static void free_chunk(VZ_int_stack_chunk* chunk);

    VZ_int_stack_chunk* current_;
    int capacity_;
    int size_;
    VZ_int_stack_chunk first_;  // its link is the spare slot
    int storage_[128];
};

#endif
