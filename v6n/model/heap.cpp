#include "v6n/model/heap.h"

#include <cstring>

#include "v6n/core/core_memory.h"

V6N_heap::V6N_heap(void* context, compare_function compare)
    : current_(&first_.head), current_level_(0), top_(0), capacity_(32), count_(0), compare_(compare), context_(context)
{
    first_.head.next = nullptr;
    first_.head.prev = &first_.head;
    std::memset(first_.slots, 0, sizeof(first_.slots));
}

V6N_heap::~V6N_heap()
{
    clear();
}

void V6N_heap::clear()
{
    block* b = first_.head.next;
    while (b) {
        block* next = b->next;
        V6N_free_pod_array(b);
        b = next;
    }
    first_.head.next = nullptr;
    current_ = &first_.head;
    current_level_ = 0;
    top_ = 0;
    capacity_ = 32;
    count_ = 0;
}

int V6N_heap::block_count() const
{
    int n = 0;
    for (const block* b = &first_.head; b; b = b->next)
        ++n;
    return n;
}

std::uint64_t V6N_heap::block_capacity(int index) const
{
    return capacity_of_level(index);
}

V6N_heap::position V6N_heap::parent_of(const position& p) const
{
    if (p.level == 0)
        return {p.where, 0, p.index / 2};
    if (p.level == 1)
        return {p.where->prev, 0, (p.index + 32) / 2};
    return {p.where->prev, p.level - 1, p.index / 2};
}

V6N_heap::position V6N_heap::child_of(const position& p) const
{
    if (p.level == 0) {
        const std::uint64_t i = 2 * p.index;
        if (i < 32)
            return {p.where, 0, i};
        return {p.where->next, 1, i - 32};
    }
    return {p.where->next, p.level + 1, 2 * p.index};
}

void V6N_heap::expand_heap()
{
    ++top_;
    if (top_ < capacity_)
        return;
    // Into the next block: the capacity doubles, except when leaving the
    // first block (the second also has 32 slots).
    const std::uint64_t fresh = current_level_ == 0 ? capacity_ : 2 * capacity_;
    if (!current_->next) {
        void* raw = V6N_core_allocate_counted_array(fresh * 8 + 16, 1);
        block* b = static_cast<block*>(raw);
        b->next = nullptr;
        b->prev = current_;
        current_->next = b;
    }
    current_ = current_->next;
    ++current_level_;
    capacity_ = fresh;
    top_ = 0;
}

void V6N_heap::contract_heap()
{
    if (top_ > 0) {
        --top_;
        return;
    }
    // Out of the current block: the block after it (if any) goes, the
    // current one is kept for the next growth.
    if (current_->next) {
        V6N_free_pod_array(current_->next);
        current_->next = nullptr;
    }
    current_ = current_->prev;
    --current_level_;
    if (current_level_ > 0)
        capacity_ /= 2;
    top_ = capacity_ - 1;
}

void V6N_heap::upheap()
{
    position child{current_, current_level_, top_};
    while (number_of(child) > 1) {
        const position parent = parent_of(child);
        void*& up = slot(parent);
        void*& down = slot(child);
        if (compare_(up, down, context_) > 0) {
            void* t = up;
            up = down;
            down = t;
            child = parent;
        } else {
            break;
        }
    }
}

void V6N_heap::downheap()
{
    position at{&first_.head, 0, 1};
    for (;;) {
        if (2 * number_of(at) > count_)
            break;
        position child = child_of(at);
        if (number_of(child) + 1 <= count_) {
            position right = child;
            ++right.index;
            if (!(compare_(slot(child), slot(right), context_) < 0))
                child = right;
        }
        void*& up = slot(at);
        void*& down = slot(child);
        if (!(compare_(up, down, context_) > 0))
            break;
        void* t = up;
        up = down;
        down = t;
        at = child;
    }
}

void V6N_heap::insert(void* element)
{
    ++count_;
    expand_heap();
    current_->slots()[top_] = element;
    upheap();
}

void* V6N_heap::remove()
{
    if (count_ == 0)
        return nullptr;
    --count_;
    void* result = first_.slots[1];
    first_.slots[1] = current_->slots()[top_];
    contract_heap();
    downheap();
    return result;
}

bool V6N_heap::check() const
{
    // The chain links back, the count agrees with the position of the top,
    // and no parent compares greater than its child.
    for (const block* b = first_.head.next; b; b = b->next)
        if (!b->prev || b->prev->next != b)
            return false;
    const position top{current_, current_level_, top_};
    if (number_of(top) != count_)
        return false;
    for (std::uint64_t n = 2; n <= count_; ++n) {
        // Walk from the root to slot n by its bits.
        position p{const_cast<block*>(&first_.head), 0, 1};
        position parent = p;
        int bits = 0;
        for (std::uint64_t m = n; m > 1; m >>= 1)
            ++bits;
        for (int k = bits - 1; k >= 0; --k) {
            parent = p;
            p = child_of(p);
            if ((n >> k) & 1)
                ++p.index;
        }
        if (compare_(slot(parent), slot(p), context_) > 0)
            return false;
    }
    return true;
}
