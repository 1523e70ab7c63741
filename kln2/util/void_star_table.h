#ifndef KLN2_UTIL_VOID_STAR_TABLE_H
#define KLN2_UTIL_VOID_STAR_TABLE_H

#include "kln2_export.h"

// One entry of a QTW_VoidStarTable, in its bucket's chain.
struct KLN2_API QTW_VoidStarTableEntry {
    void* key;
    void* value;
    QTW_VoidStarTableEntry* prev;
    QTW_VoidStarTableEntry* next;
};

class QTW_VoidStarTable;

// Visits every entry of a table: bucket by bucket, each chain in order.
// Positions count from 1.
class KLN2_API QTW_VoidStarTableIter {
public:
    QTW_VoidStarTableIter(const QTW_VoidStarTableIter& other) = default;
    QTW_VoidStarTableIter& operator=(const QTW_VoidStarTableIter& other) = default;

    void reset();
    bool more() const { return more_; }
    void next();
    const void* key_const() const { return current_->key; }
    const void* value_const() const { return current_->value; }
    void*& value() { return current_->value; }
    int position() const { return position_; }

protected:
    explicit QTW_VoidStarTableIter(const QTW_VoidStarTable* table);

private:
    friend class QTW_VoidStarTable;

    // The head of the first non-empty bucket from b on, or null.
    void seek_from_bucket(unsigned b);

    const QTW_VoidStarTable* table_;
    QTW_VoidStarTableEntry* current_;
    bool more_;
    unsigned bucket_;
    int position_;
};

// Maps untyped pointers (compared by address) to untyped pointer values,
// with chains in a prime number of buckets. With duplicates one key may
// have several entries. The table grows to the next prime above twice its
// bucket count when an insertion finds one entry per bucket.
class KLN2_API QTW_VoidStarTable {
public:
    QTW_VoidStarTable();
    QTW_VoidStarTable(bool duplicates, unsigned n);
    QTW_VoidStarTable(const QTW_VoidStarTable&) = delete;
    QTW_VoidStarTable& operator=(const QTW_VoidStarTable&) = delete;
    ~QTW_VoidStarTable();

    unsigned size() const { return entry_count_; }
    unsigned bucket_count() const { return bucket_count_; }
    bool insert(void* key, void* value);
    QTW_VoidStarTableEntry* look(const void* key) const;
    bool look(const void* key, void** value) const;
    // With duplicates: the next entry after entry in its chain with the same key.
    QTW_VoidStarTableEntry* look_again(const void* key, const QTW_VoidStarTableEntry* entry) const;
    bool remove_one(const void* key, void** value);
    unsigned remove_all_of_key(const void* key);
    bool remove_entry(QTW_VoidStarTableEntry* entry);
    bool pop(void** value);
    void clear();
    QTW_VoidStarTableIter iterator() const;
    // The caller deletes it.
    QTW_VoidStarTableIter* newIterator() const;

private:
    friend class QTW_VoidStarTableIter;

    unsigned bucket_of(const void* key) const;
    void resize();
    void unlink(QTW_VoidStarTableEntry* entry);
    unsigned chain_length(const QTW_VoidStarTableEntry* entry) const;

    unsigned bucket_count_;
    QTW_VoidStarTableEntry** buckets_;
    unsigned entry_count_;
    bool duplicates_;
};

#endif
