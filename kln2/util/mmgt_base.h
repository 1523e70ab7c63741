#ifndef KLN2_UTIL_MMGT_BASE_H
#define KLN2_UTIL_MMGT_BASE_H

#include "kln2_export.h"

#include <cstdint>

class QTW_MMgt_Base_Handle;

// Base of objects whose lifetime the handles that hold them govern. The
// object counts its handles; when the last lets go it is told through
// on_delete, which by default destroys it.
class KLN2_API QTW_MMgt_Base {
public:
    QTW_MMgt_Base() : count_(0) {}
    // A copy does not inherit the count; assignment leaves it.
    QTW_MMgt_Base(const QTW_MMgt_Base&) : count_(0) {}
    QTW_MMgt_Base& operator=(const QTW_MMgt_Base&) { return *this; }

    // A new handle that holds this object.
    virtual QTW_MMgt_Base_Handle this_handle() const;
    // Called once when the count falls to 0.
    virtual void on_delete() const;
    virtual ~QTW_MMgt_Base() = default;

    int reference_count() const { return count_; }

private:
    friend class QTW_MMgt_Base_Handle;

    virtual void initialize() { count_ = 0; }

    int count_;
};

// A counting handle of a QTW_MMgt_Base. The null handle holds the reserved
// marker address below, never a null pointer: IsNull is the only null test,
// and a null handle does not compare equal to a null pointer.
class KLN2_API QTW_MMgt_Base_Handle {
public:
    static QTW_MMgt_Base* null_marker()
    {
        return reinterpret_cast<QTW_MMgt_Base*>(static_cast<std::uintptr_t>(0xFEFDFEFDFEFD0000ull));
    }

    QTW_MMgt_Base_Handle() : ptr_(null_marker()) {}
    QTW_MMgt_Base_Handle(const QTW_MMgt_Base* p);
    QTW_MMgt_Base_Handle(const QTW_MMgt_Base_Handle& other);
    ~QTW_MMgt_Base_Handle() { EndScope(); }

    QTW_MMgt_Base_Handle& operator=(const QTW_MMgt_Base_Handle& other);
    QTW_MMgt_Base_Handle& operator=(const QTW_MMgt_Base* p);
    void Nullify() { EndScope(); }
    bool IsNull() const { return ptr_ == null_marker(); }

    // The stored pointer, without any count change; the marker for the null
    // handle, which must not be dereferenced.
    QTW_MMgt_Base* operator->() const { return ptr_; }
    QTW_MMgt_Base& operator*() const { return *ptr_; }
    QTW_MMgt_Base* TransientPtr() const { return ptr_; }
    operator QTW_MMgt_Base*() const { return ptr_; }

    bool operator==(const QTW_MMgt_Base_Handle& other) const { return ptr_ == other.ptr_; }
    bool operator!=(const QTW_MMgt_Base_Handle& other) const { return ptr_ != other.ptr_; }
    bool operator==(const QTW_MMgt_Base* p) const { return ptr_ == p; }
    bool operator!=(const QTW_MMgt_Base* p) const { return ptr_ != p; }
    // Pointers to derived classes compare as their base pointer.
    template <class T>
    bool operator==(const T* p) const
    {
        return ptr_ == static_cast<const QTW_MMgt_Base*>(p);
    }
    template <class T>
    bool operator!=(const T* p) const
    {
        return ptr_ != static_cast<const QTW_MMgt_Base*>(p);
    }

protected:
    void Assign(const QTW_MMgt_Base* p);
    QTW_MMgt_Base* Access() const { return ptr_; }
    QTW_MMgt_Base* ControlAccess() const { return ptr_; }

private:
    void BeginScope();
    void EndScope();

    QTW_MMgt_Base* ptr_;
};

#endif
