#include "kln2/util/xarray.h"

#include "kln2/util/sort.h"

// ---------------------------------------------------------------- pointers

QTW_xarray_ptr_generic::QTW_xarray_ptr_generic(int n) : capacity_(n), count_(0), items_(new void*[n]) {}

QTW_xarray_ptr_generic::QTW_xarray_ptr_generic(const QTW_xarray_ptr_generic& other)
    : capacity_(other.capacity_), count_(other.count_), items_(new void*[other.capacity_])
{
    for (int i = 0; i < count_; ++i)
        items_[i] = other.items_[i];
}

QTW_xarray_ptr_generic::~QTW_xarray_ptr_generic() { delete[] items_; }

void QTW_xarray_ptr_generic::EnsureSpace(int k)
{
    if (capacity_ >= count_ + k)
        return;
    const int capacity = 2 * count_ + 2 * k;
    void** items = new void*[capacity];
    for (int i = 0; i < count_; ++i)
        items[i] = items_[i];
    delete[] items_;
    items_ = items;
    capacity_ = capacity;
}

void QTW_xarray_ptr_generic::AppendProtected(void* x)
{
    EnsureSpace(1);
    items_[count_++] = x;
}

void QTW_xarray_ptr_generic::SetItemProtected(int i, void* x)
{
    if (i < count_) {
        items_[i] = x;
        return;
    }
    EnsureSpace(i - count_ + 1);
    for (int j = count_; j < i; ++j)
        items_[j] = nullptr;
    items_[i] = x;
    count_ = i + 1;
}

void QTW_xarray_ptr_generic::SetNumProtected(int n)
{
    if (count_ < n) {
        EnsureSpace(n - count_);
        for (int j = count_; j < n; ++j)
            items_[j] = nullptr;
    }
    count_ = n;
}

void QTW_xarray_ptr_generic::RemoveProtected(int i)
{
    for (int j = i + 1; j < count_; ++j)
        items_[j - 1] = items_[j];
    items_[count_ - 1] = nullptr;
    --count_;
}

bool QTW_xarray_ptr_generic::RemoveProtected(void* p)
{
    const int i = EntryOf(p);
    if (i < 0)
        return false;
    RemoveProtected(i);
    return true;
}

int QTW_xarray_ptr_generic::EntryOf(const void* p) const
{
    for (int i = 0; i < count_; ++i)
        if (items_[i] == p)
            return i;
    return -1;
}

bool QTW_xarray_ptr_generic::SwapProtected(void* a, void* b)
{
    if (a == b || count_ == 0)
        return false;
    int ia = -1, ib = -1;
    for (int i = 0; i < count_; ++i) {
        if (items_[i] == a) {
            if (ia >= 0)
                return false;
            ia = i;
        } else if (items_[i] == b) {
            if (ib >= 0)
                return false;
            ib = i;
        }
    }
    if (ia < 0 || ib < 0)
        return false;
    items_[ia] = b;
    items_[ib] = a;
    return true;
}

void QTW_xarray_ptr_generic::SortProtected(const QTW_sort_orderer_class& orderer)
{
    QTW_sort5(count_, const_cast<const void**>(items_), orderer);
}

void QTW_xarray_ptr_generic::SortProtected(int (*compare)(const void*, const void*))
{
    QTW_sort4(count_, const_cast<const void**>(items_), compare);
}

void QTW_xarray_ptr_generic::OpAssignmentProtected(const QTW_xarray_ptr_generic& src)
{
    if (&src == this)
        return;
    count_ = src.count_;
    if (capacity_ < count_) {
        delete[] items_;
        items_ = new void*[src.capacity_];
        capacity_ = src.capacity_;
    }
    for (int i = 0; i < count_; ++i)
        items_[i] = src.items_[i];
}

// ---------------------------------------------------------------- handles

QTW_xarray_hdl_generic::QTW_xarray_hdl_generic(int n)
    : capacity_(n), count_(0), items_(new QTW_MMgt_Base_Handle[n])
{
}

QTW_xarray_hdl_generic::QTW_xarray_hdl_generic(const QTW_xarray_hdl_generic& other)
    : capacity_(other.capacity_), count_(other.count_), items_(new QTW_MMgt_Base_Handle[other.capacity_])
{
    for (int i = 0; i < count_; ++i)
        items_[i] = other.items_[i];
}

QTW_xarray_hdl_generic::~QTW_xarray_hdl_generic() { delete[] items_; }

void QTW_xarray_hdl_generic::EnsureSpace(int k)
{
    if (capacity_ >= count_ + k)
        return;
    const int capacity = 2 * count_ + 2 * k;
    QTW_MMgt_Base_Handle* items = new QTW_MMgt_Base_Handle[capacity];
    for (int i = 0; i < count_; ++i)
        items[i] = items_[i];
    delete[] items_;
    items_ = items;
    capacity_ = capacity;
}

void QTW_xarray_hdl_generic::AppendProtected(const QTW_MMgt_Base_Handle& x)
{
    // x may be a slot of this array: copy it before the storage can move.
    const QTW_MMgt_Base_Handle held(x);
    EnsureSpace(1);
    items_[count_++] = held;
}

void QTW_xarray_hdl_generic::SetItemProtected(int i, const QTW_MMgt_Base_Handle& x)
{
    const QTW_MMgt_Base_Handle held(x);
    if (i >= count_) {
        EnsureSpace(i - count_ + 1);
        count_ = i + 1;
    }
    items_[i] = held;
}

void QTW_xarray_hdl_generic::SetNumProtected(int n)
{
    if (count_ < n)
        EnsureSpace(n - count_);
    count_ = n;
}

void QTW_xarray_hdl_generic::ResetProtected()
{
    for (int i = 0; i < count_; ++i)
        items_[i].Nullify();
    count_ = 0;
}

void QTW_xarray_hdl_generic::RemoveProtected(int i)
{
    for (int j = i + 1; j < count_; ++j)
        items_[j - 1] = items_[j];
    items_[count_ - 1].Nullify();
    --count_;
}

bool QTW_xarray_hdl_generic::SwapProtected(const QTW_MMgt_Base_Handle& a, const QTW_MMgt_Base_Handle& b)
{
    if (a == b || count_ == 0)
        return false;
    const QTW_MMgt_Base_Handle ha(a);
    const QTW_MMgt_Base_Handle hb(b);
    int ia = -1, ib = -1;
    for (int i = 0; i < count_; ++i) {
        if (items_[i] == ha) {
            if (ia >= 0)
                return false;
            ia = i;
        } else if (items_[i] == hb) {
            if (ib >= 0)
                return false;
            ib = i;
        }
    }
    if (ia < 0 || ib < 0)
        return false;
    items_[ia] = hb;
    items_[ib] = ha;
    return true;
}

void QTW_xarray_hdl_generic::OpAssignmentProtected(const QTW_xarray_hdl_generic& src)
{
    if (&src == this)
        return;
    count_ = src.count_;
    if (capacity_ < count_) {
        delete[] items_;
        items_ = new QTW_MMgt_Base_Handle[src.capacity_];
        capacity_ = src.capacity_;
    }
    for (int i = 0; i < count_; ++i)
        items_[i] = src.items_[i];
}

// ---------------------------------------------------------------- booleans

QTW_bool_vector::QTW_bool_vector(int n) : capacity_(n), count_(0), items_(new bool[n]) {}

QTW_bool_vector::QTW_bool_vector(const QTW_bool_vector& other)
    : capacity_(other.capacity_), count_(other.count_), items_(new bool[other.capacity_])
{
    for (int i = 0; i < count_; ++i)
        items_[i] = other.items_[i];
}

QTW_bool_vector::~QTW_bool_vector() { delete[] items_; }

QTW_bool_vector& QTW_bool_vector::operator=(const QTW_bool_vector& other)
{
    if (&other == this)
        return *this;
    count_ = other.count_;
    if (capacity_ < count_) {
        delete[] items_;
        items_ = new bool[other.capacity_];
        capacity_ = other.capacity_;
    }
    for (int i = 0; i < count_; ++i)
        items_[i] = other.items_[i];
    return *this;
}

void QTW_bool_vector::ensure_space(int k)
{
    if (capacity_ >= count_ + k)
        return;
    const int capacity = 2 * count_ + 2 * k;
    bool* items = new bool[capacity];
    for (int i = 0; i < count_; ++i)
        items[i] = items_[i];
    delete[] items_;
    items_ = items;
    capacity_ = capacity;
}

bool& QTW_bool_vector::operator[](int i)
{
    if (i >= count_) {
        ensure_space(i - count_ + 1);
        for (int j = count_; j <= i; ++j)
            items_[j] = false;
        count_ = i + 1;
    }
    return items_[i];
}

void QTW_bool_vector::append(bool b)
{
    ensure_space(1);
    items_[count_++] = b;
}

void QTW_bool_vector::set_item_private(int i, bool b) { (*this)[i] = b; }

void QTW_bool_vector::remove_private(int i)
{
    for (int j = i + 1; j < count_; ++j)
        items_[j - 1] = items_[j];
    --count_;
}

void QTW_bool_vector::resize(int n)
{
    if (count_ < n) {
        ensure_space(n - count_);
        for (int j = count_; j < n; ++j)
            items_[j] = false;
    }
    count_ = n;
}
