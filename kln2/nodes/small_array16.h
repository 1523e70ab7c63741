#ifndef KLN2_NODES_SMALL_ARRAY16_H
#define KLN2_NODES_SMALL_ARRAY16_H

// An array of doubles of a fixed length that keeps its first sixteen entries
// inside the object and uses one heap buffer of exactly the length beyond
// that. Zero-filled at construction.
class KLN2_small_array16 {
public:
    explicit KLN2_small_array16(int length) {
        allocate(length);
        for (int i = 0; i < count_; ++i)
            data_[i] = 0.0;
    }
    KLN2_small_array16(const KLN2_small_array16& other) {
        allocate(other.count_);
        for (int i = 0; i < count_; ++i)
            data_[i] = other.data_[i];
    }
    KLN2_small_array16& operator=(const KLN2_small_array16&) = delete;
    ~KLN2_small_array16() {
        if (data_ != inline_)
            delete[] data_;
    }

    double& operator[](int i) { return data_[i]; }
    const double& operator[](int i) const { return data_[i]; }
    int count() const { return count_; }
    double* data() { return data_; }

private:
    static constexpr int inline_entries = 16;

    void allocate(int length) {
        count_ = length < 0 ? 0 : length;
        data_ = count_ <= inline_entries ? inline_ : new double[count_];
    }

    double inline_[inline_entries];
    double* data_ = nullptr;
    int count_ = 0;
};

#endif
