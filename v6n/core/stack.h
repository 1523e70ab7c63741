#ifndef V6N_CORE_STACK_H
#define V6N_CORE_STACK_H

// The engine's working container: a stack of non-null pointers that is also
// its general list. The first chunk of 8 entries lives inside the object, so
// short stacks cost no allocation; further chunks double in size (16, 32, ...)
// and one emptied chunk is kept in reserve, so that a stack swinging across a
// chunk boundary does not allocate and free every time. Chunks never move,
// so entries keep their addresses while the stack grows.

#include "v6n_export.h"

// One chunk: link to the chunk below, used count, then the entries.
struct VZ_stack_chunk {
    VZ_stack_chunk* link;
    int used;

    void** entries() { return reinterpret_cast<void**>(reinterpret_cast<char*>(this) + sizeof(VZ_stack_chunk)); }
};
static_assert(sizeof(VZ_stack_chunk) == 16, "a chunk's entries start 16 bytes in");

class V6N_API VZ_stack {
public:
    static constexpr int first_capacity = 8;

    VZ_stack();
    ~VZ_stack() { clear(); }

    VZ_stack(const VZ_stack& other);
    VZ_stack& operator=(const VZ_stack& other);

    // Adds `entry` on top.
    void push(void* entry);
    // False when empty; otherwise removes the top entry, stored in `out` when given.
    bool pop(void** out);
    // Removes the top `count` entries; `count` lies between 0 and the size.
    void popn(int count);
    // The entry `depth` places below the top (0 is the top); false when
    // depth is negative or not below the size.
    bool examine(void** out, int depth) const;
    // Overwrites the entry `depth` places below the top; same addressing.
    bool replace(void* entry, int depth);
    // Removes the topmost occurrence of `entry`; the others keep their order.
    bool remove(void* entry);
    // Frees every heap chunk and the spare; back to the empty state.
    void clear();

    int size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    friend class VZ_stack_iter;
    friend class VZ_stack_chunk_cursor;

    bool is_first(const VZ_stack_chunk* chunk) const { return chunk == &first_.head; }
    static VZ_stack_chunk* new_chunk(int capacity);
    static void free_chunk(VZ_stack_chunk* chunk);
    static int capacity_of(const VZ_stack_chunk* chunk);
    // Releases the emptied top chunk: it becomes the spare (freeing the old
    // one) and the chunk below, which is full, becomes current.
    void retire_top();
    void copy_from(const VZ_stack& other);

    // The first chunk, inside the object: link (always null), used count,
    // 8 entries.
    struct first_chunk {
        VZ_stack_chunk head;
        void* entries[first_capacity];
    } first_;
    VZ_stack_chunk* current_;
    int capacity_;
    int size_;
    VZ_stack_chunk* spare_;
};

// Walks a stack from the most recently pushed entry to the oldest. At the
// end the current entry reads null, as it does at a null entry.
class V6N_API VZ_stack_iter {
public:
    VZ_stack_iter() : stack_(nullptr), chunk_(nullptr), at_(end_marker()) {}
    explicit VZ_stack_iter(const VZ_stack* stack) { init(stack); }

    void init(const VZ_stack* stack)
    {
        stack_ = stack;
        first();
    }
    void first();
    void next();

    void* cur() const { return *at_; }
    operator void*() const { return *at_; }
    VZ_stack_iter& operator++()
    {
        next();
        return *this;
    }

private:
    static void** end_marker();

    const VZ_stack* stack_;
    VZ_stack_chunk* chunk_;
    void** at_;
};

// A stack of pointers of one type: every operation forwards to its VZ_stack
// with T* in place of a plain pointer. The engine's typed stacks derive from
// it (class V6N_edge_stack : public VZ_typed_stack<V6N_edge> {}).
template <class T>
class VZ_typed_stack {
public:
    VZ_typed_stack() = default;
    ~VZ_typed_stack() { stack_.clear(); }

    void clear() { stack_.clear(); }
    int size() const { return stack_.size(); }
    bool empty() const { return stack_.empty(); }
    void push(T* entry) { stack_.push(const_cast<void*>(static_cast<const void*>(entry))); }
    bool pop(T** out)
    {
        void* entry = nullptr;
        if (!stack_.pop(&entry))
            return false;
        if (out)
            *out = static_cast<T*>(entry);
        return true;
    }
    bool examine(T** out, int depth) const
    {
        void* entry = nullptr;
        if (!stack_.examine(&entry, depth))
            return false;
        if (out)
            *out = static_cast<T*>(entry);
        return true;
    }
    bool replace(T* entry, int depth)
    {
        return stack_.replace(const_cast<void*>(static_cast<const void*>(entry)), depth);
    }
    bool remove(T* entry) { return stack_.remove(const_cast<void*>(static_cast<const void*>(entry))); }

    VZ_stack& implementation() { return stack_; }
    const VZ_stack& implementation() const { return stack_; }

private:
    VZ_stack stack_;
};

// A stack of chunk pointers; the chunk cursor queues chunks on one.
class VZ_stack_chunk_stack : public VZ_typed_stack<VZ_stack_chunk> {};

// Reads a stack from the bottom entry up, chunk by chunk. Callers advance
// `first` inside the range [first, end) themselves and call next_chunk at its
// end. It serves stable in-place filtering: a read cursor and a write cursor
// walk one stack bottom-up, kept entries are copied to the write position,
// and popn drops as many entries as the write cursor's remaining() counts.
class V6N_API VZ_stack_chunk_cursor {
public:
    explicit VZ_stack_chunk_cursor(VZ_stack* stack);

    // Moves to the next chunk up; without one, no chunk and an empty range.
    void next_chunk();
    // Entries from `first` to the range's end plus those of every chunk still
    // queued. It pops the queued chunks while counting, so the cursor is used
    // up afterwards.
    int remaining();

    VZ_stack_chunk* chunk() const { return chunk_; }

    void** first;
    void** end;

private:
    VZ_stack_chunk* top_;
    VZ_stack_chunk* chunk_;
    VZ_stack_chunk_stack queued_;
};

#endif
