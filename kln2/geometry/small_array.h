#ifndef KLN2_GEOMETRY_SMALL_ARRAY_H
#define KLN2_GEOMETRY_SMALL_ARRAY_H

// Arrays of a fixed length that keep their first ten entries inside the
// object and use one heap buffer of exactly the length beyond that.

// An int array, zero-filled at construction.
class KLN2_small_int_array10 {
public:
    explicit KLN2_small_int_array10(int length) : count_(length < 0 ? 0 : length) {
        if (count_ == 0)
            return;
        data_ = count_ <= inline_entries ? inline_ : new int[count_];
        for (int i = 0; i < count_; ++i)
            data_[i] = 0;
    }
    ~KLN2_small_int_array10() {
        if (data_ != inline_)
            delete[] data_;
        data_ = nullptr;
    }
    KLN2_small_int_array10(const KLN2_small_int_array10&) = delete;
    KLN2_small_int_array10& operator=(const KLN2_small_int_array10&) = delete;

    int& operator[](int i) { return data_[i]; }
    const int& operator[](int i) const { return data_[i]; }
    int count() const { return count_; }
    int* data() { return data_; }

private:
    static constexpr int inline_entries = 10;

    int inline_[inline_entries];
    int* data_ = nullptr;  // the inline buffer or a heap buffer; null for length 0
    int count_;
};

#endif
