#include "kln2/util/void_star_table.h"

#include "kln2/util/prime.h"

#include <climits>

// ---------------------------------------------------------------- table

QTW_VoidStarTable::QTW_VoidStarTable() : QTW_VoidStarTable(false, 1) {}

QTW_VoidStarTable::QTW_VoidStarTable(bool duplicates, unsigned n)
    : bucket_count_(QTW_FindPrime(n > INT_MAX ? INT_MAX - 1 : static_cast<int>(n))),
      buckets_(new QTW_VoidStarTableEntry*[bucket_count_]()), entry_count_(0), duplicates_(duplicates)
{
}

QTW_VoidStarTable::~QTW_VoidStarTable()
{
    clear();
    delete[] buckets_;
}

unsigned QTW_VoidStarTable::bucket_of(const void* key) const
{
    return QTW_HashOfAddress(key) % bucket_count_;
}

void QTW_VoidStarTable::resize()
{
    const int doubled = bucket_count_ > INT_MAX / 2 ? INT_MAX - 1 : static_cast<int>(2 * bucket_count_);
    const unsigned count = QTW_FindPrime(doubled);
    QTW_VoidStarTableEntry** buckets = new QTW_VoidStarTableEntry*[count]();
    QTW_VoidStarTableEntry** tails = new QTW_VoidStarTableEntry*[count]();
    // Every entry moves, bucket by bucket and in chain order, to the end of
    // its new chain.
    for (unsigned b = 0; b < bucket_count_; ++b) {
        QTW_VoidStarTableEntry* e = buckets_[b];
        while (e) {
            QTW_VoidStarTableEntry* next = e->next;
            const unsigned nb = QTW_HashOfAddress(e->key) % count;
            e->next = nullptr;
            e->prev = tails[nb];
            if (tails[nb])
                tails[nb]->next = e;
            else
                buckets[nb] = e;
            tails[nb] = e;
            e = next;
        }
    }
    delete[] tails;
    delete[] buckets_;
    buckets_ = buckets;
    bucket_count_ = count;
}

bool QTW_VoidStarTable::insert(void* key, void* value)
{
    if (entry_count_ == bucket_count_)
        resize();
    const unsigned b = bucket_of(key);
    if (duplicates_) {
        QTW_VoidStarTableEntry* e = new QTW_VoidStarTableEntry{key, value, nullptr, buckets_[b]};
        if (buckets_[b])
            buckets_[b]->prev = e;
        buckets_[b] = e;
        ++entry_count_;
        return true;
    }
    QTW_VoidStarTableEntry* last = nullptr;
    for (QTW_VoidStarTableEntry* e = buckets_[b]; e; e = e->next) {
        if (e->key == key)
            return false;
        last = e;
    }
    QTW_VoidStarTableEntry* e = new QTW_VoidStarTableEntry{key, value, last, nullptr};
    if (last)
        last->next = e;
    else
        buckets_[b] = e;
    ++entry_count_;
    return true;
}

QTW_VoidStarTableEntry* QTW_VoidStarTable::look(const void* key) const
{
    for (QTW_VoidStarTableEntry* e = buckets_[bucket_of(key)]; e; e = e->next)
        if (e->key == key)
            return e;
    return nullptr;
}

bool QTW_VoidStarTable::look(const void* key, void** value) const
{
    const QTW_VoidStarTableEntry* e = look(key);
    if (!e)
        return false;
    if (value)
        *value = e->value;
    return true;
}

QTW_VoidStarTableEntry* QTW_VoidStarTable::look_again(const void*, const QTW_VoidStarTableEntry* entry) const
{
    if (!duplicates_ || !entry || entry_count_ == 0)
        return nullptr;
    for (QTW_VoidStarTableEntry* e = entry->next; e; e = e->next)
        if (e->key == entry->key)
            return e;
    return nullptr;
}

void QTW_VoidStarTable::unlink(QTW_VoidStarTableEntry* entry)
{
    if (entry->next)
        entry->next->prev = entry->prev;
    if (entry->prev)
        entry->prev->next = entry->next;
    else
        buckets_[bucket_of(entry->key)] = entry->next;
}

bool QTW_VoidStarTable::remove_one(const void* key, void** value)
{
    QTW_VoidStarTableEntry* e = look(key);
    if (!e)
        return false;
    if (value)
        *value = e->value;
    unlink(e);
    delete e;
    --entry_count_;
    return true;
}

unsigned QTW_VoidStarTable::remove_all_of_key(const void* key)
{
    unsigned removed = 0;
    QTW_VoidStarTableEntry* e = buckets_[bucket_of(key)];
    while (e) {
        QTW_VoidStarTableEntry* next = e->next;
        if (e->key == key) {
            unlink(e);
            delete e;
            ++removed;
        }
        e = next;
    }
    entry_count_ -= removed;
    return removed;
}

bool QTW_VoidStarTable::remove_entry(QTW_VoidStarTableEntry* entry)
{
    if (!entry || entry_count_ == 0)
        return false;
    unlink(entry);
    delete entry;
    --entry_count_;
    return true;
}

bool QTW_VoidStarTable::pop(void** value)
{
    if (entry_count_ == 0)
        return false;
    for (unsigned b = 0; b < bucket_count_; ++b) {
        QTW_VoidStarTableEntry* e = buckets_[b];
        if (!e)
            continue;
        if (value)
            *value = e->value;
        unlink(e);
        delete e;
        --entry_count_;
        return true;
    }
    return false;
}

void QTW_VoidStarTable::clear()
{
    for (unsigned b = 0; b < bucket_count_; ++b) {
        QTW_VoidStarTableEntry* e = buckets_[b];
        while (e) {
            QTW_VoidStarTableEntry* next = e->next;
            delete e;
            e = next;
        }
        buckets_[b] = nullptr;
    }
    entry_count_ = 0;
}

unsigned QTW_VoidStarTable::chain_length(const QTW_VoidStarTableEntry* entry) const
{
    unsigned n = 0;
    for (; entry; entry = entry->next)
        ++n;
    return n;
}

QTW_VoidStarTableIter QTW_VoidStarTable::iterator() const { return QTW_VoidStarTableIter(this); }

QTW_VoidStarTableIter* QTW_VoidStarTable::newIterator() const { return new QTW_VoidStarTableIter(this); }

// ---------------------------------------------------------------- iterator

QTW_VoidStarTableIter::QTW_VoidStarTableIter(const QTW_VoidStarTable* table)
    : table_(table), current_(nullptr), more_(false), bucket_(0), position_(1)
{
    reset();
}

void QTW_VoidStarTableIter::seek_from_bucket(unsigned b)
{
    current_ = nullptr;
    more_ = false;
    for (; b < table_->bucket_count_; ++b) {
        if (table_->buckets_[b]) {
            current_ = table_->buckets_[b];
            bucket_ = b;
            more_ = true;
            return;
        }
    }
}

void QTW_VoidStarTableIter::reset()
{
    position_ = 1;
    current_ = nullptr;
    more_ = false;
    if (table_ && table_->entry_count_ > 0)
        seek_from_bucket(0);
}

void QTW_VoidStarTableIter::next()
{
    if (!more_)
        return;
    ++position_;
    if (current_->next) {
        current_ = current_->next;
        return;
    }
    seek_from_bucket(bucket_ + 1);
}
