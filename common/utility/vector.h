#ifndef ORVANE_COMMON_UTILITY_VECTOR_H
#define ORVANE_COMMON_UTILITY_VECTOR_H

// The numeric vector of the solver's numerical code: right-hand sides,
// solutions, singular values and short lists handed between routines.
// Up to N elements (16 in every use) live inside the object, so the common
// small case costs no allocation; larger vectors use one heap block of exactly
// the size asked for. Indices and sizes are 32-bit signed.

#include "common/common_export.h"

#include <algorithm>
#include <iterator>

namespace Orvane::ORVANE_LIB::utility::v1 {

template <typename T, int N = 16>
class ORVANE_COMMON_API vector {
public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;
    using reverse_iterator = std::reverse_iterator<T*>;
    using const_reverse_iterator = std::reverse_iterator<const T*>;

    vector() = default;

    // A negative size gives an empty vector.
    explicit vector(int n)
    {
        if (n < 0)
            return;
        reserve_exact(n);
        fill(0, n, T{});
        size_ = n;
    }

    vector(const T* p, int n)
    {
        reserve_exact(n);
        std::copy(p, p + n, data_);
        size_ = n;
    }

    vector(const vector& v)
    {
        reserve_exact(v.size_);
        std::copy(v.data_, v.data_ + v.size_, data_);
        size_ = v.size_;
    }

    // v's elements followed by zeros up to n elements (never fewer than v's).
    vector(const vector& v, int n)
    {
        const int total = std::max(v.size_, n);
        reserve_exact(total);
        std::copy(v.data_, v.data_ + v.size_, data_);
        fill(v.size_, total, T{});
        size_ = total;
    }

    ~vector()
    {
        if (data_ != buffer_)
            delete[] data_;
    }

    vector& operator=(const vector& v)
    {
        if (this == &v)
            return *this;
        resize(v.size_);
        std::copy(v.data_, v.data_ + v.size_, data_);
        return *this;
    }

    // Shrinking keeps the storage; growing beyond the capacity takes a heap
    // block of exactly n slots. New elements are zero. A vector that once
    // moved to the heap never returns to its inline buffer.
    void resize(int n)
    {
        if (n < 0 || n == size_)
            return;
        if (n < size_) {
            size_ = n;
            return;
        }
        if (n > capacity_) {
            T* block = new T[n];
            std::copy(data_, data_ + size_, block);
            if (data_ != buffer_)
                delete[] data_;
            data_ = block;
            capacity_ = n;
        }
        fill(size_, n, T{});
        size_ = n;
    }

    void set_from_array(const T* p, int n)
    {
        resize(n);
        std::copy(p, p + n, data_);
    }

    void zero() { fill(0, size_, T{}); }
    void non_zero(T x) { fill(0, size_, x); }

    T& operator[](int i) { return data_[i]; }
    const T& operator[](int i) const { return data_[i]; }
    T& operator()(int i) { return data_[i]; }
    const T& operator()(int i) const { return data_[i]; }

    int size() const { return size_; }
    int n_row() const { return size_; }

    T* dar() { return size_ == 0 ? nullptr : data_; }
    const T* const_dar() const { return size_ == 0 ? nullptr : data_; }

    iterator begin() { return data_; }
    iterator end() { return data_ + size_; }
    const_iterator begin() const { return data_; }
    const_iterator end() const { return data_ + size_; }
    const_iterator cbegin() const { return data_; }
    const_iterator cend() const { return data_ + size_; }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
    const_reverse_iterator crbegin() const { return const_reverse_iterator(cend()); }
    const_reverse_iterator crend() const { return const_reverse_iterator(cbegin()); }

    // Element-by-element arithmetic; vectors of different sizes are left alone.
    vector& operator+=(const vector& v)
    {
        if (v.size_ == size_)
            for (int i = 0; i < size_; ++i)
                data_[i] += v.data_[i];
        return *this;
    }

    vector& operator-=(const vector& v)
    {
        if (v.size_ == size_)
            for (int i = 0; i < size_; ++i)
                data_[i] -= v.data_[i];
        return *this;
    }

    vector& operator*=(const vector& v)
    {
        if (v.size_ == size_)
            for (int i = 0; i < size_; ++i)
                data_[i] *= v.data_[i];
        return *this;
    }

    // Adds v into elements offset .. offset + v.size() - 1 when they exist.
    void add_subvector(const vector& v, int offset)
    {
        if (offset + v.size_ > size_)
            return;
        for (int i = 0; i < v.size_; ++i)
            data_[offset + i] += v.data_[i];
    }

    bool operator==(const vector& v) const
    {
        if (this == &v)
            return true;
        if (size_ != v.size_)
            return false;
        for (int i = 0; i < size_; ++i)
            if (!(data_[i] == v.data_[i]))
                return false;
        return true;
    }

    bool operator!=(const vector& v) const { return !(*this == v); }

    // Slots of the storage in use: N while inline.
    int capacity() const { return capacity_; }

private:
    // Takes a heap block of exactly n slots when n exceeds the inline buffer;
    // only called by constructors, while the vector is still inline and empty.
    void reserve_exact(int n)
    {
        if (n > N) {
            data_ = new T[n];
            capacity_ = n;
        }
    }

    void fill(int from, int to, const T& x)
    {
        for (int i = from; i < to; ++i)
            data_[i] = x;
    }

    T buffer_[N]{};
    T* data_ = buffer_;
    int size_ = 0;
    int capacity_ = N;
};

// a - b element by element; a copy of a when the sizes differ.
inline vector<double, 16> operator-(const vector<double, 16>& a, const vector<double, 16>& b)
{
    vector<double, 16> r(a);
    r -= b;
    return r;
}

// The negated copy: every sign bit toggled, so 0 becomes -0.
inline vector<double, 16> operator-(const vector<double, 16>& a)
{
    vector<double, 16> r(a);
    for (double& x : r)
        x = -x;
    return r;
}

} // namespace Orvane::ORVANE_LIB::utility::v1

#endif
