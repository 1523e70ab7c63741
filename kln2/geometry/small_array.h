#ifndef KLN2_GEOMETRY_SMALL_ARRAY_H
#define KLN2_GEOMETRY_SMALL_ARRAY_H

// Arrays that keep their first ten entries inside the object and use one
// heap buffer of exactly the requested length beyond that. `data` points at
// whichever buffer is in use, or is null for length 0. Entries are zeroed
// when they come into use.

#include "kln2/util/vec2.h"

// Three doubles.
struct KLN2_triple {
    double v[3];
};

template <class T>
class KLN2_small_array10_base {
public:
    static constexpr int inline_entries = 10;

    explicit KLN2_small_array10_base(int length) : count_(length) {
        if (length <= 0)
            return;
        data_ = length <= inline_entries ? inline_ : new T[length];
        for (int i = 0; i < length; ++i)
            data_[i] = T{};
    }
    ~KLN2_small_array10_base() {
        if (data_ != inline_)
            delete[] data_;
        data_ = nullptr;
    }

    T& operator[](int i) { return data_[i]; }
    const T& operator[](int i) const { return data_[i]; }
    int count() const { return count_; }
    T* data() { return data_; }
    const T* data() const { return data_; }
    bool on_heap() const { return data_ != nullptr && data_ != inline_; }

    // Grows to n entries: a buffer for n (inline up to ten) when n exceeds
    // the count, the old entries copied into it and the new ones zeroed.
    // The count becomes n in every case; a smaller n keeps the buffer.
    void reserve(int n) {
        if (n > count_) {
            T* target = n <= inline_entries ? inline_ : new T[n];
            const int old = count_ > 0 ? count_ : 0;
            if (target != data_ && data_ != nullptr)
                for (int i = 0; i < old; ++i)
                    target[i] = data_[i];
            for (int i = old; i < n; ++i)
                target[i] = T{};
            if (data_ != nullptr && data_ != inline_ && data_ != target)
                delete[] data_;
            data_ = target;
        }
        count_ = n;
    }

    // Zeroes every entry in use.
    void zero() {
        for (int i = 0; i < count_; ++i)
            data_[i] = T{};
    }

protected:
    KLN2_small_array10_base(const KLN2_small_array10_base& other) : count_(other.count_) {
        if (count_ <= 0)
            return;
        data_ = count_ <= inline_entries ? inline_ : new T[count_];
        for (int i = 0; i < count_; ++i)
            data_[i] = other.data_[i];
    }
    // Copies the entries only when both counts are equal and positive.
    void assign(const KLN2_small_array10_base& other) {
        if (this == &other || count_ != other.count_ || count_ <= 0)
            return;
        for (int i = 0; i < count_; ++i)
            data_[i] = other.data_[i];
    }

private:
    T inline_[inline_entries];
    T* data_ = nullptr;
    int count_;
};

class KLN2_small_int_array10 : public KLN2_small_array10_base<int> {
public:
    explicit KLN2_small_int_array10(int length) : KLN2_small_array10_base<int>(length) {}
    KLN2_small_int_array10(const KLN2_small_int_array10&) = delete;
    KLN2_small_int_array10& operator=(const KLN2_small_int_array10&) = delete;
};

class KLN2_small_byte_array10 : public KLN2_small_array10_base<unsigned char> {
public:
    explicit KLN2_small_byte_array10(int length) : KLN2_small_array10_base<unsigned char>(length) {}
    KLN2_small_byte_array10(const KLN2_small_byte_array10&) = delete;
    KLN2_small_byte_array10& operator=(const KLN2_small_byte_array10&) = delete;
};

class KLN2_small_vec2_array10 : public KLN2_small_array10_base<QTW_vec2> {
public:
    explicit KLN2_small_vec2_array10(int length) : KLN2_small_array10_base<QTW_vec2>(length) {}
    KLN2_small_vec2_array10(const KLN2_small_vec2_array10& other) : KLN2_small_array10_base<QTW_vec2>(other) {}
    KLN2_small_vec2_array10& operator=(const KLN2_small_vec2_array10& other) {
        assign(other);
        return *this;
    }
};

class KLN2_small_triple_array10 : public KLN2_small_array10_base<KLN2_triple> {
public:
    explicit KLN2_small_triple_array10(int length) : KLN2_small_array10_base<KLN2_triple>(length) {}
    KLN2_small_triple_array10(const KLN2_small_triple_array10&) = delete;
    KLN2_small_triple_array10& operator=(const KLN2_small_triple_array10&) = delete;
};

#endif
