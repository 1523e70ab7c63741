#ifndef KLN2_EVALUATE_ID_INDEX_H
#define KLN2_EVALUATE_ID_INDEX_H

// A chained hash index from keys (node addresses) to counts: a bucket array
// of singly linked chains of (key, value, next) entries. The bucket of a key
// is the key modulo the bucket count, and the bucket count is always a prime
// of a fixed table.

#include <cstdint>

class KLN2_id_index {
public:
    struct entry {
        std::uintptr_t key;
        std::intptr_t value;
        entry* next;
    };

    // Resized at once to the first prime size (23 buckets).
    KLN2_id_index();
    ~KLN2_id_index();
    KLN2_id_index(const KLN2_id_index&) = delete;
    KLN2_id_index& operator=(const KLN2_id_index&) = delete;

    // Deletes every entry of every chain, then the bucket array.
    void free();
    // Adds one to the count of a key (a new key starts at 1); a null key does
    // nothing. The entry moves to the head of its bucket.
    void increment(const void* key);
    // Rehashes into the first prime size not below the request (the last
    // prime when the table runs out).
    void resize(std::int32_t requested);
    // The count of a key, 0 when absent.
    std::intptr_t value(const void* key) const;

    std::int32_t bucket_count() const { return bucket_count_; }
    std::int32_t entry_count() const { return entry_count_; }

private:
    std::int32_t bucket_of(std::uintptr_t key) const {
        return static_cast<std::int32_t>(key % static_cast<std::uintptr_t>(bucket_count_));
    }
    // Unlinks and answers the entry of a key, or null.
    entry* take(std::uintptr_t key);
    void insert_at_head(entry* e);

    std::int32_t bucket_count_ = 0;
    std::int32_t entry_count_ = 0;
    entry** buckets_ = nullptr;
};

#endif
