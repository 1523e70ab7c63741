#include "kln2/util/vec2_vector.h"

QTW_vec2_vector::QTW_vec2_vector(int capacity)
    : capacity_(capacity), count_(0), items_(new QTW_vec2[capacity])
{
}

QTW_vec2_vector::QTW_vec2_vector(const QTW_vec2_vector& other)
    : capacity_(other.capacity_), count_(other.count_), items_(new QTW_vec2[other.capacity_])
{
    for (int i = 0; i < count_; ++i)
        items_[i] = other.items_[i];
}

QTW_vec2_vector::~QTW_vec2_vector() { delete[] items_; }

QTW_vec2_vector& QTW_vec2_vector::operator=(const QTW_vec2_vector& other)
{
    if (&other == this)
        return *this;
    count_ = other.count_;
    if (capacity_ < count_) {
        delete[] items_;
        items_ = new QTW_vec2[other.capacity_];
        capacity_ = other.capacity_;
    }
    for (int i = 0; i < count_; ++i)
        items_[i] = other.items_[i];
    return *this;
}

void QTW_vec2_vector::make_room(int k)
{
    if (capacity_ >= count_ + k)
        return;
    const int capacity = 2 * count_ + 2 * k;
    QTW_vec2* items = new QTW_vec2[capacity];
    for (int i = 0; i < count_; ++i)
        items[i] = items_[i];
    delete[] items_;
    items_ = items;
    capacity_ = capacity;
}

void QTW_vec2_vector::append(const QTW_vec2& p)
{
    make_room(1);
    items_[count_++] = p;
}

QTW_vec2& QTW_vec2_vector::operator[](int i)
{
    if (i >= count_) {
        make_room(i - count_ + 1);
        count_ = i + 1;
    }
    return items_[i];
}

void QTW_vec2_vector::set_item(int i, const QTW_vec2& p)
{
    (*this)[i] = p;
}

void QTW_vec2_vector::remove(int i)
{
    for (int j = i + 1; j < count_; ++j)
        items_[j - 1] = items_[j];
    --count_;
}

void QTW_vec2_vector::resize(int n)
{
    if (n > count_) {
        make_room(n - count_);
        for (int i = count_; i < n; ++i)
            items_[i] = QTW_vec2(0.0, 0.0);
    }
    count_ = n;
}
