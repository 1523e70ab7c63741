#ifndef KLN2_UTIL_XARRAY_H
#define KLN2_UTIL_XARRAY_H

#include "kln2_export.h"
#include "kln2/util/mmgt_base.h"

class QTW_sort_orderer_class;

// Three growable arrays with one growth rule: making room for k more slots
// reallocates to 2 * count + 2 * k slots when the capacity is too small.
// Storage never shrinks. Indices are not checked.

// Untyped pointers. Only thin typed wrappers call its protected operations.
class KLN2_API QTW_xarray_ptr_generic {
public:
    explicit QTW_xarray_ptr_generic(int n = 7);
    QTW_xarray_ptr_generic(const QTW_xarray_ptr_generic& other);
    ~QTW_xarray_ptr_generic();
    QTW_xarray_ptr_generic& operator=(const QTW_xarray_ptr_generic& other)
    {
        OpAssignmentProtected(other);
        return *this;
    }

protected:
    int GetNumProtected() const { return count_; }
    void* const* GetArrayProtected() const { return items_; }
    void** GetArrayProtectedNonConst() { return items_; }
    void*& GetRefProtected(int i) { return items_[i]; }
    void* GetItemProtected(int i) const { return items_[i]; }
    void AppendProtected(void* x);
    void SetItemProtected(int i, void* x);
    void SetNumProtected(int n);
    void ResetProtected() { count_ = 0; }
    void RemoveProtected(int i);
    bool RemoveProtected(void* p);
    bool ContainsProtected(const void* p) const { return EntryOf(p) >= 0; }
    bool SwapProtected(void* a, void* b);
    void SortProtected(const QTW_sort_orderer_class& orderer);
    void SortProtected(int (*compare)(const void*, const void*));
    void OpAssignmentProtected(const QTW_xarray_ptr_generic& src);
    void EnsureSpace(int k);
    int CapacityProtected() const { return capacity_; }

private:
    int EntryOf(const void* p) const;

    int capacity_;
    int count_;
    void** items_;
};

// Handles of reference-counted objects, with the pointer array's operations.
// Slots beyond the count hold the null handle, except that lowering the
// count with SetNumProtected leaves the handles above it in place (still
// counted) until they are overwritten or the array is destroyed.
class KLN2_API QTW_xarray_hdl_generic {
public:
    explicit QTW_xarray_hdl_generic(int n = 7);
    QTW_xarray_hdl_generic(const QTW_xarray_hdl_generic& other);
    ~QTW_xarray_hdl_generic();
    QTW_xarray_hdl_generic& operator=(const QTW_xarray_hdl_generic& other)
    {
        OpAssignmentProtected(other);
        return *this;
    }

protected:
    int GetNumProtected() const { return count_; }
    QTW_MMgt_Base_Handle GetItemProtected(int i) const { return items_[i]; }
    void AppendProtected(const QTW_MMgt_Base_Handle& x);
    void SetItemProtected(int i, const QTW_MMgt_Base_Handle& x);
    void SetNumProtected(int n);
    void ResetProtected();
    void RemoveProtected(int i);
    bool SwapProtected(const QTW_MMgt_Base_Handle& a, const QTW_MMgt_Base_Handle& b);
    void OpAssignmentProtected(const QTW_xarray_hdl_generic& src);
    void EnsureSpace(int k);
    int CapacityProtected() const { return capacity_; }

private:
    int capacity_;
    int count_;
    QTW_MMgt_Base_Handle* items_;
};

// Booleans, one byte each. Writing past the end through operator[] or
// set_item grows the vector; added entries hold false.
class KLN2_API QTW_bool_vector {
public:
    explicit QTW_bool_vector(int n = 7);
    QTW_bool_vector(const QTW_bool_vector& other);
    ~QTW_bool_vector();
    QTW_bool_vector& operator=(const QTW_bool_vector& other);

    bool& operator[](int i);
    bool operator[](int i) const { return items_[i]; }
    bool operator()(int i) const { return items_[i]; }
    bool get_item(int i) const { return items_[i]; }
    bool* get_item_ptr(int i) { return items_ + i; }
    const bool* get_array() const { return items_; }
    bool* get_array_nonconst() { return items_; }
    int get_num() const { return count_; }
    int size() const { return count_; }
    int capacity() const { return capacity_; }
    void append(bool b);
    void set_item(int i, bool b) { set_item_private(i, b); }
    void remove(int i) { remove_private(i); }
    void resize(int n);
    void reset() { count_ = 0; }

private:
    void ensure_space(int k);
    void set_item_private(int i, bool b);
    void remove_private(int i);

    int capacity_;
    int count_;
    bool* items_;
};

#endif
