#ifndef KLN3_BASE_BS3_ARRAYS_H
#define KLN3_BASE_BS3_ARRAYS_H

// The plain records of the B-spline kernel: Euclidean and weighted control
// points, non-owning array views and owning growable arrays. Each array kind
// exists for double, int, KLN3_bs3_evec and KLN3_bs3_wvec, with the same
// behaviour; the names append the element type (KLN3_bs3_Arrdouble,
// KLN3_bs3_DynamicArrKLN3_bs3_wvec, ...).

#include <algorithm>

// A Euclidean point or vector. The default construction leaves the
// coordinates uninitialised.
struct KLN3_bs3_evec {
    double x;
    double y;
    double z;

    KLN3_bs3_evec() = default;
    KLN3_bs3_evec(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
    void set(double x_, double y_, double z_)
    {
        x = x_;
        y = y_;
        z = z_;
    }
};

// A weighted (homogeneous) point: (w px, w py, w pz, w) for the Euclidean
// point p. The default construction leaves the coordinates uninitialised.
struct KLN3_bs3_wvec {
    double x;
    double y;
    double z;
    double w;

    KLN3_bs3_wvec() = default;
    // All four fields v (v = 0 makes the zero vector).
    explicit KLN3_bs3_wvec(const int& v) : x(v), y(v), z(v), w(v) {}
    KLN3_bs3_wvec(const KLN3_bs3_evec& e, double weight) { set(e, weight); }
    KLN3_bs3_wvec(double a, double b, double c, double d) : x(a), y(b), z(c), w(d) {}
    void set(const KLN3_bs3_evec& e, double weight)
    {
        x = weight * e.x;
        y = weight * e.y;
        z = weight * e.z;
        w = weight;
    }
    void set(double a, double b, double c, double d)
    {
        x = a;
        y = b;
        z = c;
        w = d;
    }
};

// A view of size elements at ptr; it does not own them. A copy views the
// same elements.
template <typename T>
class KLN3_bs3_Arr {
public:
    KLN3_bs3_Arr() = default;
    KLN3_bs3_Arr(T* p, int n) : ptr_(p), size_(n) {}

    T& operator[](int i) const { return ptr_[i]; }
    T* Ptr() const { return ptr_; }
    int Size() const { return size_; }
    bool has_size(int n) const { return size_ == n; }
    bool in_range(int i) const { return 0 <= i && i < size_; }
    T& first() const { return ptr_[0]; }
    T& last() const { return ptr_[size_ - 1]; }
    // Elements i to j inclusive.
    KLN3_bs3_Arr sub(int i, int j) const { return KLN3_bs3_Arr(ptr_ + i, j - i + 1); }
    // Copies this view's size of elements from other into this view's elements.
    void set(const KLN3_bs3_Arr& other) const { std::copy(other.ptr_, other.ptr_ + size_, ptr_); }

private:
    T* ptr_ = nullptr;
    int size_ = 0;
};

// An owning array with a count and a capacity. New blocks have exactly the
// size asked for; a size that cannot be allocated fails as out of memory.
template <typename T>
class KLN3_bs3_DynamicArr {
public:
    KLN3_bs3_DynamicArr() = default;
    explicit KLN3_bs3_DynamicArr(int n)
    {
        if (n != 0)
            do_resize(n, 0);
    }
    KLN3_bs3_DynamicArr(const KLN3_bs3_DynamicArr& other) { *this = other; }
    ~KLN3_bs3_DynamicArr() { delete[] items_; }

    KLN3_bs3_DynamicArr& operator=(const KLN3_bs3_DynamicArr& other)
    {
        assign(other.items_, other.count_);
        return *this;
    }
    KLN3_bs3_DynamicArr& operator=(const KLN3_bs3_Arr<T>& view)
    {
        assign(view.Ptr(), view.Size());
        return *this;
    }

    T& operator[](int i) { return items_[i]; }
    const T& operator[](int i) const { return items_[i]; }
    T* Ptr() const { return items_; }
    int Size() const { return count_; }
    int Allocated() const { return capacity_; }
    KLN3_bs3_Arr<T> view() const { return KLN3_bs3_Arr<T>(items_, count_); }

    // A new block of exactly n elements; with keep the first
    // min(capacity, n) elements are carried over. The count is unchanged.
    void allocate(int n, int keep)
    {
        T* block = new T[n]();
        if (keep != 0 && items_ != nullptr)
            std::copy(items_, items_ + std::min(capacity_, n), block);
        delete[] items_;
        items_ = block;
        capacity_ = n;
    }
    void allocate_atleast(int n, int keep)
    {
        if (count_ < n)
            allocate(n, keep);
    }
    void resize(int n, int keep)
    {
        if (n != count_)
            do_resize(n, keep);
    }
    void clear()
    {
        delete[] items_;
        items_ = nullptr;
        count_ = 0;
        capacity_ = 0;
    }

protected:
    void do_resize(int n, int keep)
    {
        if (capacity_ < n)
            allocate(n, keep);
        count_ = n;
    }

private:
    // A source of another count needs a block of exactly its size when the
    // capacity is short; the old contents are not kept.
    void assign(const T* source, int n)
    {
        if (source == items_ && n == count_)
            return;
        if (n != count_) {
            if (capacity_ < n) {
                T* block = new T[n]();
                delete[] items_;
                items_ = block;
                capacity_ = n;
            }
            count_ = n;
        }
        std::copy(source, source + n, items_);
    }

    T* items_ = nullptr;
    int count_ = 0;
    int capacity_ = 0;
};

using KLN3_bs3_Arrdouble = KLN3_bs3_Arr<double>;
using KLN3_bs3_Arrint = KLN3_bs3_Arr<int>;
using KLN3_bs3_ArrKLN3_bs3_evec = KLN3_bs3_Arr<KLN3_bs3_evec>;
using KLN3_bs3_ArrKLN3_bs3_wvec = KLN3_bs3_Arr<KLN3_bs3_wvec>;
using KLN3_bs3_DynamicArrdouble = KLN3_bs3_DynamicArr<double>;
using KLN3_bs3_DynamicArrint = KLN3_bs3_DynamicArr<int>;
using KLN3_bs3_DynamicArrKLN3_bs3_evec = KLN3_bs3_DynamicArr<KLN3_bs3_evec>;
using KLN3_bs3_DynamicArrKLN3_bs3_wvec = KLN3_bs3_DynamicArr<KLN3_bs3_wvec>;

#endif
