#ifndef ORVANE_COMMON_STL_STACK_H
#define ORVANE_COMMON_STL_STACK_H

// The working container of the solvers: a last-in-first-out sequence that
// keeps its first N elements in a buffer inside the object and moves to a
// heap block only when it overflows, so the common small case allocates
// nothing.
//
// Elements occupy the END of the storage: the most recent element is at
// top, the oldest at storage end - 1, and top = start + capacity - count.
// A push moves top one slot towards the start; growth copies the whole old
// storage to the end of the new block, so every element keeps its distance
// from the storage end. A forward walk from begin() to end() therefore goes
// from the most recent element to the oldest.
//
// The storage is the inline buffer exactly when capacity equals N (a heap
// block always has more than N slots).

#include "common/common_export.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

namespace Orvane::ORVANE_LIB::zq_stl::v1::X1 {

template <typename T, std::size_t N = 128>
class stack {
    static_assert(N > 0, "a stack needs at least one inline slot");

public:
    using value_type = T;
    using reference = T&;
    using const_reference = const T&;
    using iterator = T*;
    using const_iterator = const T*;
    using reverse_iterator = std::reverse_iterator<T*>;
    using const_reverse_iterator = std::reverse_iterator<const T*>;

    stack() : start_(inline_), top_(inline_ + N), count_(0), capacity_(N) {}

    // Capacity N when the source fits inline, otherwise a heap block of
    // exactly the source's count.
    stack(const stack& other) : stack()
    {
        if (other.count_ > N)
            extend_alloc(other.count_);
        copy_elements_from(other);
    }

    // Grows to exactly the source's count when needed; never shrinks.
    stack& operator=(const stack& other)
    {
        if (this == &other)
            return *this;
        if (capacity_ < other.count_)
            extend_alloc(other.count_);
        copy_elements_from(other);
        return *this;
    }

    ~stack()
    {
        if (on_heap())
            delete[] start_;
    }

    void push(const T& value)
    {
        if (count_ == capacity_) {
            // The value may live in this stack: copy it before the storage moves.
            const T copy = value;
            extend_alloc(capacity_ * 2);
            *--top_ = copy;
        } else {
            *--top_ = value;
        }
        ++count_;
    }

    // Makes room for a new top element and returns it, not initialised.
    T& push()
    {
        if (count_ == capacity_)
            extend_alloc(capacity_ * 2);
        ++count_;
        return *--top_;
    }

    // False on an empty stack (out untouched). Storage never shrinks here.
    bool pop(T* out)
    {
        if (count_ == 0)
            return false;
        if (out)
            *out = *top_;
        ++top_;
        --count_;
        return true;
    }

    T& top() { return *top_; }
    const T& top() const { return *top_; }
    T& bottom() { return *(storage_end() - 1); }
    const T& bottom() const { return *(storage_end() - 1); }

    // Element i counted from the top (0 is the most recent). Unchecked.
    T& operator[](std::uint64_t i) { return top_[i]; }
    const T& operator[](std::uint64_t i) const { return top_[i]; }

    bool examine(T* out, int pos) const
    {
        if (pos < 0 || static_cast<std::uint64_t>(pos) >= count_)
            return false;
        if (out)
            *out = top_[pos];
        return true;
    }

    bool replace(const T& value, int pos)
    {
        if (pos < 0 || static_cast<std::uint64_t>(pos) >= count_)
            return false;
        top_[pos] = value;
        return true;
    }

    bool contains(const T& value) const { return find(value) != nullptr; }

    // Removes the most recent element equal to value; the more recent
    // elements move one slot towards the storage end, keeping their order.
    bool remove(const T& value)
    {
        T* found = find(value);
        if (!found)
            return false;
        std::copy_backward(top_, found, found + 1);
        ++top_;
        --count_;
        return true;
    }

    void clear()
    {
        count_ = 0;
        top_ = storage_end();
    }

    void reserve(std::uint64_t n)
    {
        if (capacity_ < n)
            extend_alloc(n);
    }

    void shrink_to_fit() { reduce_alloc(count_); }

    int size() const { return static_cast<int>(count_); }
    std::uint64_t capacity() const { return capacity_; }
    static constexpr std::uint64_t max_size() { return 2147483647u; }
    bool empty() const { return count_ == 0; }

    iterator begin() { return top_; }
    const_iterator begin() const { return top_; }
    const_iterator cbegin() const { return top_; }
    iterator end() { return storage_end(); }
    const_iterator end() const { return storage_end(); }
    const_iterator cend() const { return storage_end(); }

    // A reverse walk visits the oldest element first.
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator crbegin() const { return const_reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
    const_reverse_iterator crend() const { return const_reverse_iterator(begin()); }

private:
    bool on_heap() const { return capacity_ != N; }
    T* storage_end() { return start_ + capacity_; }
    const T* storage_end() const { return start_ + capacity_; }

    T* find(const T& value)
    {
        for (T* p = top_; p != storage_end(); ++p)
            if (*p == value)
                return p;
        return nullptr;
    }
    const T* find(const T& value) const { return const_cast<stack*>(this)->find(value); }

    // Copies the source's elements to the end of this storage; the capacity
    // must already hold them.
    void copy_elements_from(const stack& other)
    {
        T* new_top = storage_end() - other.count_;
        std::copy(static_cast<const T*>(other.top_), other.storage_end(), new_top);
        top_ = new_top;
        count_ = other.count_;
    }

    // Moves to a heap block of n slots (n > capacity). The elements go to the
    // last slots of the new block, each keeping its distance from the storage
    // end; the old block is released only after the copy, so a failed
    // allocation leaves the stack unchanged. (Unused slots hold nothing worth
    // copying.)
    void extend_alloc(std::uint64_t n)
    {
        T* block = new T[n];
        std::copy(top_, storage_end(), block + (n - count_));
        if (on_heap())
            delete[] start_;
        start_ = block;
        capacity_ = n;
        top_ = start_ + capacity_ - count_;
    }

    // Returns to the inline buffer when n elements fit there, else to a heap
    // block of exactly n slots. Only called with n = count.
    void reduce_alloc(std::uint64_t n)
    {
        if (n == capacity_ || !on_heap())
            return;
        T* old = start_;
        T* old_end = storage_end();
        if (n <= N) {
            std::copy(old_end - n, old_end, inline_ + (N - n));
            start_ = inline_;
            capacity_ = N;
        } else {
            T* block = new T[n];
            std::copy(old_end - n, old_end, block);
            start_ = block;
            capacity_ = n;
        }
        delete[] old;
        top_ = start_ + capacity_ - count_;
    }

    T inline_[N];
    T* start_;
    T* top_;
    std::uint64_t count_;
    std::uint64_t capacity_;
};

} // namespace Orvane::ORVANE_LIB::zq_stl::v1::X1

#endif
