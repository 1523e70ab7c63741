#ifndef ORVANE_COMMON_UTILITY_MANAGED_PTR_H
#define ORVANE_COMMON_UTILITY_MANAGED_PTR_H

// A reference-counted owner of strategies, solvers, partitions and holders.
// Every copy shares one heap-allocated count; the release that brings it to 0
// frees the count and deletes the object (through its virtual destructor when
// it has one). The count is not synchronised: one thread owns the copies.

#include "common/common_export.h"

#include <cstddef>

namespace Orvane::ORVANE_LIB::utility::v1 {

// Frees a count made by managed_ptr.
ORVANE_COMMON_API void delete_size_t_ptr(std::size_t* p);

// Makes a new count of 1.
ORVANE_COMMON_API std::size_t* new_size_t_ptr();

template <typename T>
class managed_ptr {
public:
    explicit managed_ptr(T* p = nullptr) : object_(p), count_(new_size_t_ptr()) {}

    managed_ptr(const managed_ptr& other) : object_(other.object_), count_(other.count_)
    {
        ++*count_;
    }

    managed_ptr& operator=(const managed_ptr& other)
    {
        if (count_ != other.count_) {
            ++*other.count_;
            release();
            object_ = other.object_;
            count_ = other.count_;
        }
        return *this;
    }

    ~managed_ptr() { release(); }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

    // Number of owners sharing the object.
    std::size_t use_count() const { return *count_; }

private:
    void release()
    {
        if (--*count_ == 0) {
            delete_size_t_ptr(count_);
            delete object_;
        }
    }

    T* object_;
    std::size_t* count_;
};

} // namespace Orvane::ORVANE_LIB::utility::v1

#endif
