#ifndef KLN2_API_POINTER_STACK_H
#define KLN2_API_POINTER_STACK_H

// A stack of pointers with room for 128 entries inside the object. It grows
// downward from the end of its storage: a push places the entry before the
// current top. When the storage is full it is replaced by heap storage of
// twice the capacity and the entries move to its upper end, in order.

#include <cstddef>

class KLN2_pointer_stack {
public:
    static constexpr int inline_capacity = 128;

    KLN2_pointer_stack() = default;
    ~KLN2_pointer_stack();
    KLN2_pointer_stack(const KLN2_pointer_stack&) = delete;
    KLN2_pointer_stack& operator=(const KLN2_pointer_stack&) = delete;

    void push(const void* entry);
    // Pushes the entry unless it is on the stack already.
    void push_once(const void* entry);
    // Takes entries off the top until `entry` has been taken off, or the
    // stack is empty when it was not on it.
    void remove(const void* entry);
    // Removes every occurrence of `entry`, keeping the order of the others.
    void remove_all(const void* entry);
    void clear() { count_ = 0; }
    bool contains(const void* entry) const;

    int count() const { return count_; }
    int capacity() const { return capacity_; }
    bool empty() const { return count_ == 0; }
    // Entry i from the top (0 the most recent).
    void* at(int i) const { return top()[i]; }

private:
    void** top() const { return store_ + (capacity_ - count_); }

    void* inline_[inline_capacity];
    void** store_ = inline_;
    int capacity_ = inline_capacity;
    int count_ = 0;
};

// Removes every occurrence of `entry` from the stack, keeping the order of
// the other entries.
void KLN2_remove_from_stack(KLN2_pointer_stack& stack, const void* entry);

#endif
