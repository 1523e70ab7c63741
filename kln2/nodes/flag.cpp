#include "kln2/nodes/flag.h"

#include "kln2/api/manager_globals.h"
#include "kln2/nodes/node.h"

#include <cstring>

std::uint32_t KLN2_flag_pool::take_bit() {
    std::uint32_t candidate = 1;
    while (candidate != 0 && (word_ & candidate) != 0)
        candidate <<= 1;
    word_ |= candidate;
    return candidate;
}

KLN2_flag::KLN2_flag(KLN2_flag_pool* pool) : pool_(pool) {
    if (pool_ != nullptr)
        bit_ = pool_->take_bit();
}

void KLN2_flag::mark(KLN2_node*) {}

bool KLN2_flag::is_marked(const KLN2_node* node) const { return (node->marks & bit_) != 0; }

void KLN2_flag::set_mark(KLN2_node* node) {
    node->marks |= bit_;
    mark(node);
}

void KLN2_flag::clear_mark(KLN2_node* node) const { node->marks &= ~bit_; }

KLN2_auto_flag::~KLN2_auto_flag() { release_bit(); }

void KLN2_auto_flag::release_bit() {
    if (pool_ != nullptr)
        pool_->return_bit(bit_);
    bit_ = 0;
}

namespace {

KLN2_flag_pool* pool_of(KLN2_node* node) {
    KLN2_manager_globals* context = node != nullptr ? node->context() : nullptr;
    return context != nullptr ? &context->flag_pool() : nullptr;
}

} // namespace

KLN2_auto_reset_flag::KLN2_auto_reset_flag(KLN2_node* node) : KLN2_auto_flag(pool_of(node)) {}

KLN2_auto_reset_flag::KLN2_auto_reset_flag(KLN2_flag_pool* pool) : KLN2_auto_flag(pool) {}

KLN2_auto_reset_flag::~KLN2_auto_reset_flag() {
    sweep();
    if (store_ != inline_store_)
        delete[] store_;
    // The base gives the bit back.
}

void KLN2_auto_reset_flag::mark(KLN2_node* node) {
    if (count_ == capacity_) {
        // Twice the room; the old entries go to the upper end, in order.
        const int grown = capacity_ * 2;
        KLN2_node** store = new KLN2_node*[grown];
        std::memcpy(store + (grown - count_), top_, sizeof(KLN2_node*) * static_cast<std::size_t>(count_));
        if (store_ != inline_store_)
            delete[] store_;
        store_ = store;
        capacity_ = grown;
        top_ = store + (grown - count_);
    }
    *--top_ = node;
    ++count_;
}

void KLN2_auto_reset_flag::sweep() {
    while (count_ > 0) {
        KLN2_node* node = *top_++;
        --count_;
        node->marks &= ~bit_;
    }
}

void KLN2_auto_reset_flag::reset() { sweep(); }

bool KLN2_auto_reset_flag::marked_g_node(KLN2_g_node** out, int index) const {
    if (index < 0 || index >= count_)
        return false;
    KLN2_g_node* g = top_[index]->as_g_node();
    if (g == nullptr)
        return false;
    if (out != nullptr)
        *out = g;
    return true;
}
