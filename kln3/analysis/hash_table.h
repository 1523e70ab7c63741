#ifndef KLN3_ANALYSIS_HASH_TABLE_H
#define KLN3_ANALYSIS_HASH_TABLE_H

// The chained hash table of the 3D solver, used as a set or a map keyed by
// pairs of type classes, triples of geometry nodes or node pointers. Its
// bucket count is always one of a fixed list of primes. It grows when the
// entries reach the bucket count and shrinks when four times the entries
// fall below it, both times to the first listed prime not below twice the
// entries: the wide band between the two tests keeps a run of inserts and
// removals from rehashing back and forth, and keeps chains short.
//
// Equal keys may be stored more than once; lookups and removals take the
// most recently inserted first (until a rehash reverses chain order).

#include <cstdint>
#include <type_traits>

#include "kln3/include/kln3_export.h"

// The base of class keys: a key class derives from it, is copyable and
// comparable for equality, and answers its own hash. Entries hold full
// copies of their keys, so the copies answer the hash when the table is
// rehashed.
class KLN3_API KLN3_hash_table_data {
public:
    virtual std::int64_t hash_value() const = 0;

protected:
    KLN3_hash_table_data() = default;
    KLN3_hash_table_data(const KLN3_hash_table_data&) = default;
    KLN3_hash_table_data& operator=(const KLN3_hash_table_data&) = default;
    ~KLN3_hash_table_data() = default;
};

// The bucket counts the table takes: 27 primes, ascending, then 0.
inline constexpr std::uint64_t KLN3_hash_table_primes[28] = {
    23u,        53u,        113u,       251u,        509u,       1019u,      2039u,
    4079u,      8179u,      16369u,     32749u,     65521u,     131063u,    262133u,
    524269u,    1048571u,   2097143u,   4194287u,   8388587u,   16777183u,  33554393u,
    67108837u,  134217689u, 268435399u, 536870879u, 1073741789u, 2147483647u, 0u};

// The bucket count for a request of count buckets: 23 up to 23, otherwise
// the first listed prime not below count, and the last prime for anything
// above it.
constexpr std::uint64_t KLN3_hash_table_size_for(std::uint64_t count)
{
    if (count <= KLN3_hash_table_primes[0])
        return KLN3_hash_table_primes[0];
    std::uint64_t chosen = KLN3_hash_table_primes[26];
    for (int k = 1; KLN3_hash_table_primes[k] != 0; ++k) {
        if (KLN3_hash_table_primes[k] >= count) {
            chosen = KLN3_hash_table_primes[k];
            break;
        }
    }
    return chosen;
}

template <typename K, typename V>
class KLN3_hash_table {
public:
    // An empty table of 23 buckets.
    KLN3_hash_table() { resize(0); }
    ~KLN3_hash_table()
    {
        free_entries();
        delete[] m_buckets;
    }
    KLN3_hash_table(const KLN3_hash_table&) = delete;
    KLN3_hash_table& operator=(const KLN3_hash_table&) = delete;

    // Adds an entry; an equal key already stored is not looked for.
    void insert(const K& key, const V& value)
    {
        if (m_entries >= m_bucket_count)
            resize(2 * m_entries);
        entry*& head = m_buckets[bucket_of(key)];
        head = new entry{key, value, head};
        ++m_entries;
    }

    // Whether an equal key is stored; its value goes to out when out is given.
    bool look(const K& key, V* out) const
    {
        for (const entry* e = m_buckets[bucket_of(key)]; e; e = e->next) {
            if (e->key == key) {
                if (out)
                    *out = e->value;
                return true;
            }
        }
        return false;
    }

    // Removes one entry with an equal key, writing its value to out when given.
    bool remove(const K& key, V* out)
    {
        for (entry** link = &m_buckets[bucket_of(key)]; *link; link = &(*link)->next) {
            if ((*link)->key == key) {
                if (out)
                    *out = (*link)->value;
                unlink(link);
                return true;
            }
        }
        return false;
    }

    // Removes one entry whose key equals key and whose value equals value.
    bool remove(const V& value, const K& key)
    {
        for (entry** link = &m_buckets[bucket_of(key)]; *link; link = &(*link)->next) {
            if ((*link)->key == key && (*link)->value == value) {
                unlink(link);
                return true;
            }
        }
        return false;
    }

    // Overwrites the value of one entry with an equal key; inserts nothing.
    bool replace(const K& key, const V& value)
    {
        for (entry* e = m_buckets[bucket_of(key)]; e; e = e->next) {
            if (e->key == key) {
                e->value = value;
                return true;
            }
        }
        return false;
    }

    // Frees every entry and goes back to 23 empty buckets.
    void clear()
    {
        free_entries();
        m_entries = 0;
        m_bucket_count = 0;
        resize(0);
    }

    std::uint64_t size() const { return m_entries; }
    std::uint64_t bucket_count() const { return m_bucket_count; }

private:
    struct entry {
        K key;
        V value;
        entry* next;
    };

    // A pointer key is its own hash; a class key answers it.
    static std::uint64_t hash_of(const K& key)
    {
        if constexpr (std::is_pointer_v<K>)
            return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        else
            return static_cast<std::uint64_t>(key.hash_value());
    }

    std::uint64_t bucket_of(const K& key) const { return hash_of(key) % m_bucket_count; }

    void unlink(entry** link)
    {
        entry* gone = *link;
        *link = gone->next;
        delete gone;
        --m_entries;
        if (4 * m_entries < m_bucket_count)
            resize(2 * m_entries);
    }

    // Moves every entry into a new array of the chosen size; entries are
    // relinked, not copied, so each chain's order is reversed.
    void resize(std::uint64_t count)
    {
        const std::uint64_t new_count = KLN3_hash_table_size_for(count);
        if (new_count == m_bucket_count)
            return;
        entry** fresh = new entry*[new_count]();
        for (std::uint64_t b = 0; b < m_bucket_count; ++b) {
            entry* e = m_buckets[b];
            while (e) {
                entry* next = e->next;
                entry*& head = fresh[hash_of(e->key) % new_count];
                e->next = head;
                head = e;
                e = next;
            }
        }
        delete[] m_buckets;
        m_buckets = fresh;
        m_bucket_count = new_count;
    }

    // The growth and shrink tests that insert and remove make inline.
    void grow_table()
    {
        if (m_entries >= m_bucket_count)
            resize(2 * m_entries);
    }

    void shrink_table()
    {
        if (4 * m_entries < m_bucket_count)
            resize(2 * m_entries);
    }

    void free_entries()
    {
        for (std::uint64_t b = 0; b < m_bucket_count; ++b) {
            entry* e = m_buckets[b];
            while (e) {
                entry* next = e->next;
                delete e;
                e = next;
            }
            m_buckets[b] = nullptr;
        }
    }

    std::uint64_t m_bucket_count = 0;
    std::uint64_t m_entries = 0;
    entry** m_buckets = nullptr;
};

#endif
