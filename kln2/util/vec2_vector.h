#ifndef KLN2_UTIL_VEC2_VECTOR_H
#define KLN2_UTIL_VEC2_VECTOR_H

#include "kln2_export.h"
#include "kln2/util/vec2.h"

// A growable array of 2D points in one owned block. Making room for k more
// points reallocates to 2 * count + 2 * k when the block is too small;
// addresses of points taken before a growth are invalid after it. Writing
// past the end through operator[] or set_item extends the array.
class KLN2_API QTW_vec2_vector {
public:
    explicit QTW_vec2_vector(int capacity = 7);
    QTW_vec2_vector(const QTW_vec2_vector& other);
    ~QTW_vec2_vector();
    QTW_vec2_vector& operator=(const QTW_vec2_vector& other);

    void append(const QTW_vec2& p);
    QTW_vec2& operator[](int i);
    const QTW_vec2& operator[](int i) const { return items_[i]; }
    const QTW_vec2& operator()(int i) const { return items_[i]; }
    QTW_vec2& get_item(int i) { return items_[i]; }
    const QTW_vec2& get_item(int i) const { return items_[i]; }
    QTW_vec2* get_item_ptr(int i) { return items_ + i; }
    void set_item(int i, const QTW_vec2& p);
    void remove(int i);
    // New points beyond the old count are (0, 0); a smaller n drops points
    // from the end and keeps the block.
    void resize(int n);
    void reset() { count_ = 0; }
    int size() const { return count_; }
    int get_num() const { return count_; }
    int capacity() const { return capacity_; }
    const QTW_vec2* get_array() const { return items_; }
    QTW_vec2* get_array_nonconst() { return items_; }

private:
    void make_room(int k);

    int capacity_;
    int count_;
    QTW_vec2* items_;
};

#endif
