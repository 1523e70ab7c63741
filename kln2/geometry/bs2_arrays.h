#ifndef KLN2_GEOMETRY_BS2_ARRAYS_H
#define KLN2_GEOMETRY_BS2_ARRAYS_H

#include "kln2_export.h"

#include <algorithm>

// Points and weighted points of the B-spline kernel.
struct KLN2_API KLN2_bs2_evec {
    double x;
    double y;
};

// A control point in homogeneous form: x and y already carry the weight
// (w*X, w*Y for the geometric point (X, Y)); a non-rational point is (X, Y, 1).
struct KLN2_API KLN2_bs2_wvec {
    double x;
    double y;
    double w;
};

// A view of count elements that it does not own. Bounds are not checked.
template <class T>
class KLN2_API KLN2_bs2_Arr {
public:
    KLN2_bs2_Arr() : items_(nullptr), count_(0) {}
    KLN2_bs2_Arr(T* items, int n) : items_(items), count_(n) {}
    KLN2_bs2_Arr(const KLN2_bs2_Arr& other) = default;
    KLN2_bs2_Arr& operator=(const KLN2_bs2_Arr& other) = default;
    virtual ~KLN2_bs2_Arr() {}

    T& operator[](int i) { return items_[i]; }
    const T& operator[](int i) const { return items_[i]; }
    T& first() { return items_[0]; }
    const T& first() const { return items_[0]; }
    T& last() { return items_[count_ - 1]; }
    const T& last() const { return items_[count_ - 1]; }
    T* Ptr() { return items_; }
    const T* Ptr() const { return items_; }
    int Size() const { return count_; }
    int has_size(int n) const { return n == count_ ? 1 : 0; }
    int in_range(int i) const { return i >= 0 && i < count_ ? 1 : 0; }
    // Copies this view's count elements from the other's storage.
    void set(const KLN2_bs2_Arr& other) { std::copy(other.items_, other.items_ + count_, items_); }
    // The elements a to b inclusive.
    KLN2_bs2_Arr sub(int a, int b) { return KLN2_bs2_Arr(items_ + a, b - a + 1); }
    KLN2_bs2_Arr sub(int a, int b) const { return KLN2_bs2_Arr(items_ + a, b - a + 1); }

protected:
    T* items_;
    int count_;
};

// An owning growable array. An empty array holds no storage; push grows by
// half plus one, insert and append to the exact size needed.
template <class T>
class KLN2_API KLN2_bs2_DynamicArr : public KLN2_bs2_Arr<T> {
    using base = KLN2_bs2_Arr<T>;

public:
    KLN2_bs2_DynamicArr() : capacity_(0) {}
    explicit KLN2_bs2_DynamicArr(int n) : capacity_(0)
    {
        if (n > 0) {
            this->items_ = new T[n];
            this->count_ = n;
            capacity_ = n;
        }
    }
    KLN2_bs2_DynamicArr(const KLN2_bs2_DynamicArr& other) : base(), capacity_(0) { copy_from(other); }
    KLN2_bs2_DynamicArr& operator=(const KLN2_bs2_DynamicArr& other)
    {
        if (&other != this)
            copy_from(other);
        return *this;
    }
    KLN2_bs2_DynamicArr& operator=(const KLN2_bs2_Arr<T>& other)
    {
        if (&other != this)
            copy_from(other);
        return *this;
    }
    ~KLN2_bs2_DynamicArr() override { delete[] this->items_; }

    void clear()
    {
        delete[] this->items_;
        this->items_ = nullptr;
        this->count_ = 0;
        capacity_ = 0;
    }
    int Allocated() const { return capacity_; }

    // New storage of exactly n elements, keeping the first min(capacity, n)
    // when keep is non-zero. The size is cut to n when it was larger.
    void allocate(int n, int keep)
    {
        T* items = n > 0 ? new T[n] : nullptr;
        if (keep && this->items_)
            std::copy(this->items_, this->items_ + std::min(capacity_, n), items);
        delete[] this->items_;
        this->items_ = items;
        capacity_ = n > 0 ? n : 0;
        if (this->count_ > capacity_)
            this->count_ = capacity_;
    }
    void allocate_atleast(int n, int keep)
    {
        if (this->count_ < n)
            allocate(n, keep);
    }
    void resize(int n, int keep)
    {
        if (n != this->count_)
            do_resize(n, keep);
    }
    void push(const T& v)
    {
        if (this->count_ == capacity_) {
            const T copy = v;  // v may be an element of this array
            allocate(capacity_ * 3 / 2 + 1, 1);
            this->items_[this->count_++] = copy;
            return;
        }
        this->items_[this->count_++] = v;
    }
    void insert(int pos, const T& v)
    {
        const T copy = v;
        if (this->count_ == capacity_)
            allocate(this->count_ + 1, 1);
        std::copy_backward(this->items_ + pos, this->items_ + this->count_, this->items_ + this->count_ + 1);
        this->items_[pos] = copy;
        ++this->count_;
    }
    void append(const KLN2_bs2_DynamicArr& other)
    {
        const int n = other.count_;
        const int total = this->count_ + n;
        if (capacity_ < total) {
            if (&other == this) {
                const KLN2_bs2_DynamicArr copy(other);
                append(copy);
                return;
            }
            allocate(total, 1);
        }
        std::copy(other.items_, other.items_ + n, this->items_ + this->count_);
        this->count_ = total;
    }

protected:
    void do_resize(int n, int keep)
    {
        if (capacity_ < n)
            allocate(n, keep);
        this->count_ = n;
    }

private:
    void copy_from(const KLN2_bs2_Arr<T>& other)
    {
        const int n = other.Size();
        if (capacity_ < n)
            allocate(n, 0);
        std::copy(other.Ptr(), other.Ptr() + n, this->items_);
        this->count_ = n;
    }

    int capacity_;
};

using KLN2_bs2_ArrKLN2_bs2_evec = KLN2_bs2_Arr<KLN2_bs2_evec>;
using KLN2_bs2_ArrKLN2_bs2_wvec = KLN2_bs2_Arr<KLN2_bs2_wvec>;
using KLN2_bs2_Arrdouble = KLN2_bs2_Arr<double>;
using KLN2_bs2_Arrint = KLN2_bs2_Arr<int>;
using KLN2_bs2_DynamicArrKLN2_bs2_evec = KLN2_bs2_DynamicArr<KLN2_bs2_evec>;
using KLN2_bs2_DynamicArrKLN2_bs2_wvec = KLN2_bs2_DynamicArr<KLN2_bs2_wvec>;
using KLN2_bs2_DynamicArrdouble = KLN2_bs2_DynamicArr<double>;
using KLN2_bs2_DynamicArrint = KLN2_bs2_DynamicArr<int>;

// A row-major view of a 2D array of doubles: element (i, j) is
// data[i * n_cols + j].
class KLN2_API KLN2_bs2_Arr2Ddouble {
public:
    KLN2_bs2_Arr2Ddouble() : data_(nullptr), n_rows_(0), n_cols_(0) {}
    KLN2_bs2_Arr2Ddouble(double* data, int rows, int cols) : data_(data), n_rows_(rows), n_cols_(cols) {}
    KLN2_bs2_Arr2Ddouble(const KLN2_bs2_Arr2Ddouble& other) = default;
    KLN2_bs2_Arr2Ddouble& operator=(const KLN2_bs2_Arr2Ddouble& other) = default;
    virtual ~KLN2_bs2_Arr2Ddouble() {}

    double& operator()(int i, int j) { return data_[i * n_cols_ + j]; }
    double operator()(int i, int j) const { return data_[i * n_cols_ + j]; }
    double* Ptr() { return data_; }
    const double* Ptr() const { return data_; }
    int rows() const { return n_rows_; }
    int cols() const { return n_cols_; }

protected:
    double* data_;
    int n_rows_;
    int n_cols_;
};

// Work arrays for evaluation: inline storage, the heap only beyond it.
template <class T, int Inline>
class KLN2_bs2_inline_storage {
protected:
    T* storage(int n)
    {
        if (n <= Inline)
            return inline_buf;
        heap_ = new T[n];
        return heap_;
    }
    ~KLN2_bs2_inline_storage() { delete[] heap_; }

    T inline_buf[Inline];
    T* heap_ = nullptr;
};

// Left and right knot differences of general-degree evaluation.
class KLN2_API KLN2_bs2_work_array : private KLN2_bs2_inline_storage<double, 6>,
                                     public KLN2_bs2_Arrdouble {
public:
    explicit KLN2_bs2_work_array(int n) : KLN2_bs2_Arrdouble(storage(n), n) {}
    KLN2_bs2_work_array(const KLN2_bs2_work_array&) = delete;
    KLN2_bs2_work_array& operator=(const KLN2_bs2_work_array&) = delete;
};

// The triangular table and the coefficient rows of general-degree evaluation.
class KLN2_API KLN2_bs2_work_array2D : private KLN2_bs2_inline_storage<double, 36>,
                                       public KLN2_bs2_Arr2Ddouble {
public:
    KLN2_bs2_work_array2D(int rows, int cols) : KLN2_bs2_Arr2Ddouble(storage(rows * cols), rows, cols) {}
    KLN2_bs2_work_array2D(const KLN2_bs2_work_array2D&) = delete;
    KLN2_bs2_work_array2D& operator=(const KLN2_bs2_work_array2D&) = delete;
};

// Basis values and derivatives inside curve evaluation.
class KLN2_API KLN2_bs2_bf_eval_array : private KLN2_bs2_inline_storage<double, 18>,
                                        public KLN2_bs2_Arr2Ddouble {
public:
    KLN2_bs2_bf_eval_array(int rows, int cols) : KLN2_bs2_Arr2Ddouble(storage(rows * cols), rows, cols) {}
    KLN2_bs2_bf_eval_array(const KLN2_bs2_bf_eval_array&) = delete;
    KLN2_bs2_bf_eval_array& operator=(const KLN2_bs2_bf_eval_array&) = delete;
};

// Homogeneous derivatives of a rational curve.
class KLN2_API KLN2_bs2_w3_curve_eval_array
    : private KLN2_bs2_inline_storage<KLN2_bs2_wvec, 3>,
      public KLN2_bs2_ArrKLN2_bs2_wvec {
public:
    explicit KLN2_bs2_w3_curve_eval_array(int n) : KLN2_bs2_ArrKLN2_bs2_wvec(storage(n), n) {}
    KLN2_bs2_w3_curve_eval_array(const KLN2_bs2_w3_curve_eval_array&) = delete;
    KLN2_bs2_w3_curve_eval_array& operator=(const KLN2_bs2_w3_curve_eval_array&) = delete;
};

// Quotient-rule derivatives of a rational curve.
class KLN2_API KLN2_bs2_e3_curve_eval_array
    : private KLN2_bs2_inline_storage<KLN2_bs2_evec, 3>,
      public KLN2_bs2_ArrKLN2_bs2_evec {
public:
    explicit KLN2_bs2_e3_curve_eval_array(int n) : KLN2_bs2_ArrKLN2_bs2_evec(storage(n), n) {}
    KLN2_bs2_e3_curve_eval_array(const KLN2_bs2_e3_curve_eval_array&) = delete;
    KLN2_bs2_e3_curve_eval_array& operator=(const KLN2_bs2_e3_curve_eval_array&) = delete;
};

#endif
