#include "kln2/api/pointer_stack.h"

#include <cstring>

KLN2_pointer_stack::~KLN2_pointer_stack() {
    if (store_ != inline_)
        delete[] store_;
}

void KLN2_pointer_stack::push(const void* entry) {
    if (count_ == capacity_) {
        const int grown = capacity_ * 2;
        void** fresh = new void*[static_cast<std::size_t>(grown)];
        std::memcpy(fresh + (grown - count_), top(), sizeof(void*) * static_cast<std::size_t>(count_));
        if (store_ != inline_)
            delete[] store_;
        store_ = fresh;
        capacity_ = grown;
    }
    ++count_;
    top()[0] = const_cast<void*>(entry);
}

void KLN2_pointer_stack::push_once(const void* entry) {
    if (!contains(entry))
        push(entry);
}

void KLN2_pointer_stack::remove(const void* entry) {
    while (count_ > 0) {
        const void* popped = top()[0];
        --count_;
        if (popped == entry)
            return;
    }
}

void KLN2_pointer_stack::remove_all(const void* entry) {
    // Compact towards the bottom (the end of the storage), keeping order.
    void** base = store_ + capacity_;
    int kept = 0;
    for (int i = 1; i <= count_; ++i) {
        void* e = base[-i];
        if (e != entry) {
            ++kept;
            base[-kept] = e;
        }
    }
    count_ = kept;
}

bool KLN2_pointer_stack::contains(const void* entry) const {
    void** t = top();
    for (int i = 0; i < count_; ++i)
        if (t[i] == entry)
            return true;
    return false;
}

void KLN2_remove_from_stack(KLN2_pointer_stack& stack, const void* entry) { stack.remove_all(entry); }
