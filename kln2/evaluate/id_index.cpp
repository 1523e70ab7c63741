#include "kln2/evaluate/id_index.h"

namespace {

const std::int32_t prime_sizes[] = {23,       53,       113,       251,       509,       1019,      2039,
                                    4079,     8179,     16369,     32749,     65521,     131063,    262133,
                                    524269,   1048571,  2097143,   4194287,   8388587,   16777183,  33554393,
                                    67108837, 134217689, 268435399, 536870879, 1073741789, 2147483647};

} // namespace

KLN2_id_index::KLN2_id_index() { resize(0); }

KLN2_id_index::~KLN2_id_index() { free(); }

void KLN2_id_index::free() {
    for (std::int32_t b = 0; b < bucket_count_; ++b) {
        entry* e = buckets_[b];
        while (e != nullptr) {
            entry* next = e->next;
            delete e;
            e = next;
        }
    }
    delete[] buckets_;
    buckets_ = nullptr;
    bucket_count_ = 0;
    entry_count_ = 0;
}

void KLN2_id_index::resize(std::int32_t requested) {
    std::int32_t size = prime_sizes[sizeof(prime_sizes) / sizeof(prime_sizes[0]) - 1];
    for (std::int32_t p : prime_sizes) {
        if (p >= requested) {
            size = p;
            break;
        }
    }
    if (size == bucket_count_)
        return;
    entry** old = buckets_;
    const std::int32_t old_count = bucket_count_;
    buckets_ = new entry*[size]();
    bucket_count_ = size;
    for (std::int32_t b = 0; b < old_count; ++b) {
        entry* e = old[b];
        while (e != nullptr) {
            entry* next = e->next;
            const std::int32_t nb = bucket_of(e->key);
            e->next = buckets_[nb];
            buckets_[nb] = e;
            e = next;
        }
    }
    delete[] old;
}

KLN2_id_index::entry* KLN2_id_index::take(std::uintptr_t key) {
    if (bucket_count_ == 0)
        return nullptr;
    entry** link = &buckets_[bucket_of(key)];
    while (*link != nullptr) {
        if ((*link)->key == key) {
            entry* e = *link;
            *link = e->next;
            e->next = nullptr;
            --entry_count_;
            return e;
        }
        link = &(*link)->next;
    }
    return nullptr;
}

void KLN2_id_index::insert_at_head(entry* e) {
    if (entry_count_ >= bucket_count_)
        resize(2 * entry_count_);
    const std::int32_t b = bucket_of(e->key);
    e->next = buckets_[b];
    buckets_[b] = e;
    ++entry_count_;
}

void KLN2_id_index::increment(const void* key) {
    if (key == nullptr)
        return;
    const auto k = reinterpret_cast<std::uintptr_t>(key);
    entry* e = take(k);
    if (e != nullptr) {
        if (4 * entry_count_ < bucket_count_)
            resize(2 * entry_count_);
        e->value += 1;
    } else {
        e = new entry{k, 1, nullptr};
    }
    insert_at_head(e);
}

std::intptr_t KLN2_id_index::value(const void* key) const {
    if (bucket_count_ == 0 || key == nullptr)
        return 0;
    const auto k = reinterpret_cast<std::uintptr_t>(key);
    for (const entry* e = buckets_[bucket_of(k)]; e != nullptr; e = e->next)
        if (e->key == k)
            return e->value;
    return 0;
}
