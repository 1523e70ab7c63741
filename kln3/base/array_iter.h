#ifndef KLN3_BASE_ARRAY_ITER_H
#define KLN3_BASE_ARRAY_ITER_H

// Two tiny iterators over arrays of untyped pointers. A walk is first(), then
// while cur() is not null, use it and call next(); both stop on a null slot.

// Walks a null-terminated array of pointers.
class KLN3_array_iter {
public:
    explicit KLN3_array_iter(void** array) : start_(array), pos_(array) {}
    KLN3_array_iter(const KLN3_array_iter&) = default;
    KLN3_array_iter& operator=(const KLN3_array_iter&) = default;

    void first() { pos_ = start_; }
    void* cur() const { return pos_ ? *pos_ : nullptr; }
    operator void*() const { return cur(); }

    // Advances only off a non-null slot, so the iterator rests on the terminator.
    void next()
    {
        if (pos_ && *pos_)
            ++pos_;
    }
    KLN3_array_iter& operator++()
    {
        next();
        return *this;
    }

private:
    bool check() const { return start_ != nullptr; }

    void** start_;
    void** pos_;
};

// Walks up to six pointers held in the iterator itself; a seventh slot is
// always null and ends the walk, and a null among the six ends it early.
class KLN3_small_array_iter {
public:
    KLN3_small_array_iter(void* a = nullptr, void* b = nullptr, void* c = nullptr,
                          void* d = nullptr, void* e = nullptr, void* f = nullptr)
        : slots_{a, b, c, d, e, f, nullptr}, index_(0)
    {
    }

    KLN3_small_array_iter(const KLN3_small_array_iter& other)
        : slots_{other.slots_[0], other.slots_[1], other.slots_[2], other.slots_[3],
                 other.slots_[4], other.slots_[5], nullptr},
          index_(other.index_)
    {
    }
    KLN3_small_array_iter& operator=(const KLN3_small_array_iter&) = default;

    void first() { index_ = 0; }
    void* cur() const { return slots_[index_]; }
    operator void*() const { return cur(); }

    void next()
    {
        if (slots_[index_])
            ++index_;
    }
    KLN3_small_array_iter& operator++()
    {
        next();
        return *this;
    }

private:
    bool check() const { return index_ <= 6; }

    void* slots_[7];
    int index_;
};

#endif
