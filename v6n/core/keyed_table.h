#ifndef V6N_CORE_KEYED_TABLE_H
#define V6N_CORE_KEYED_TABLE_H

// The engine's keyed tables: chained hash tables with a fixed key and value
// type per class, holding the engine's caches and cross-references (data per
// face, per edge, per instance set, per primitive tag, per pair of tagged
// entities). A table owns its nodes and its bucket array (a counted array of
// chain heads), all from the core memory; it never owns what its values point
// to. The bucket count is always a prime of at least 7: a table grows before
// an insert that finds it full and shrinks after a remove that leaves it less
// than a quarter full, both to the prime not below twice its size.
//
// Only VZ_ccv_table locks itself; the others are used by one thread at a time
// or under their owner's lock.

#include <cstdint>

#include "v6n/core/core_memory.h"
#include "v6n/core/mutex.h"
#include "v6n/model/vec3.h"
#include "v6n_export.h"

// 7 for n up to 7; otherwise the smallest prime not below n.
V6N_API int V6N_table_prime_size(int n);

// A key of four ints: two (first, second) pairs, the one with the greater
// second value first (the greater first value decides a tie), so that the
// key does not depend on the order of the two pairs.
struct V6N_API V6N_four_int_key {
    V6N_four_int_key() : k{0, 0, 0, 0} {}
    V6N_four_int_key(int a, int b, int c, int d);

    bool operator==(const V6N_four_int_key& other) const
    {
        return k[0] == other.k[0] && k[1] == other.k[1] && k[2] == other.k[2] && k[3] == other.k[3];
    }

    int k[4];
};

// The 32-bit hash of a key's 16 bytes in memory order (the lookup2 mixing
// of three 32-bit words, initial value 0).
V6N_API std::uint32_t V6N_four_int_key_hash(const V6N_four_int_key& key);

// The bucket of a key among m buckets.
inline std::uint64_t V6N_table_bucket(const void* key, int m)
{
    return reinterpret_cast<std::uintptr_t>(key) % static_cast<std::uint64_t>(m);
}
inline std::uint64_t V6N_table_bucket(int key, int m)
{
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(key)) % static_cast<std::uint64_t>(m);
}
inline std::uint64_t V6N_table_bucket(const V6N_four_int_key& key, int m)
{
    return V6N_four_int_key_hash(key) % static_cast<std::uint64_t>(m);
}

template <class K, class V>
struct V6N_table_node {
    K key;
    V value;
    V6N_table_node* next;
};

template <class K, class V>
class V6N_keyed_table_iter;

// The common body of the table classes.
template <class K, class V>
class V6N_keyed_table {
public:
    using node = V6N_table_node<K, V>;

    V6N_keyed_table() : buckets_(nullptr), bucket_count_(0), size_(0) { resize(0); }
    ~V6N_keyed_table()
    {
        free_nodes();
        V6N_free_pod_array(buckets_);
    }
    V6N_keyed_table(const V6N_keyed_table&) = delete;
    V6N_keyed_table& operator=(const V6N_keyed_table&) = delete;

    // Adds a node; an existing node of the same key stays.
    void insert(const K& key, const V& value)
    {
        grow_table();
        void* block = V6N_core_memory::singleton().allocate(sizeof(node));
        if (!block)
            return;  // a host allocator gave nothing: the table stays as it was
        node*& head = buckets_[V6N_table_bucket(key, bucket_count_)];
        head = ::new (block) node{key, value, head};
        ++size_;
    }

    // True when a node of the key exists; its value goes to `out` when given.
    bool look(const K& key, V* out) const
    {
        const node* n = find(key);
        if (!n)
            return false;
        if (out)
            *out = n->value;
        return true;
    }

    // Removes the first node of the key.
    bool remove(const K& key, V* out)
    {
        return remove_if(key, [&](const node& n) {
            if (out)
                *out = n.value;
            return true;
        });
    }

    // Sets the value of the first node of the key; nothing is added.
    bool replace(const K& key, const V& value)
    {
        node* n = find(key);
        if (!n)
            return false;
        n->value = value;
        return true;
    }

    void clear()
    {
        free_nodes();
        size_ = 0;
        resize(0);
    }

    int size() const { return size_; }
    int bucket_count() const { return bucket_count_; }

protected:
    friend class V6N_keyed_table_iter<K, V>;

    node* find(const K& key) const
    {
        for (node* n = buckets_[V6N_table_bucket(key, bucket_count_)]; n; n = n->next)
            if (n->key == key)
                return n;
        return nullptr;
    }

    // Removes the first node of the key that `accept` takes.
    template <class Accept>
    bool remove_if(const K& key, Accept accept)
    {
        node** link = &buckets_[V6N_table_bucket(key, bucket_count_)];
        for (; *link; link = &(*link)->next) {
            node* n = *link;
            if (!(n->key == key) || !accept(*n))
                continue;
            *link = n->next;
            V6N_core_memory::singleton().deallocate(n);
            --size_;
            shrink_table();
            return true;
        }
        return false;
    }

    void grow_table()
    {
        if (size_ >= bucket_count_)
            resize(2 * size_);
    }
    void shrink_table()
    {
        if (4 * size_ < bucket_count_)
            resize(2 * size_);
    }

    // Rehashes into the prime not below n: nodes are taken bucket by bucket
    // in chain order and put in front of their new chains.
    void resize(int n)
    {
        const int m = V6N_table_prime_size(n);
        if (m == bucket_count_)
            return;
        node** fresh = V6N_core_new_array<node*>(static_cast<std::uint64_t>(m));
        if (!fresh)
            return;  // keep the old buckets
        for (int b = 0; b < bucket_count_; ++b) {
            node* n = buckets_[b];
            while (n) {
                node* next = n->next;
                node*& head = fresh[V6N_table_bucket(n->key, m)];
                n->next = head;
                head = n;
                n = next;
            }
        }
        V6N_free_pod_array(buckets_);
        buckets_ = fresh;
        bucket_count_ = m;
    }

    void free_nodes()
    {
        for (int b = 0; b < bucket_count_; ++b) {
            node* n = buckets_[b];
            while (n) {
                node* next = n->next;
                V6N_core_memory::singleton().deallocate(n);
                n = next;
            }
            buckets_[b] = nullptr;
        }
    }

    node** buckets_;
    int bucket_count_;
    int size_;
};

// Walks a table in bucket order, each chain from its head. Inserting or
// removing while walking is not supported (either may resize).
template <class K, class V>
class V6N_keyed_table_iter {
public:
    using node = V6N_table_node<K, V>;

    explicit V6N_keyed_table_iter(const V6N_keyed_table<K, V>* table) : table_(table), current_(nullptr), bucket_(0)
    {
        first();
    }

    void first()
    {
        current_ = nullptr;
        for (bucket_ = 0; bucket_ < table_->bucket_count_; ++bucket_) {
            if (table_->buckets_[bucket_]) {
                current_ = table_->buckets_[bucket_];
                return;
            }
        }
    }

    V6N_keyed_table_iter& operator++()
    {
        if (!current_)
            return *this;
        if (current_->next) {
            current_ = current_->next;
            return *this;
        }
        current_ = nullptr;
        while (++bucket_ < table_->bucket_count_) {
            if (table_->buckets_[bucket_]) {
                current_ = table_->buckets_[bucket_];
                break;
            }
        }
        return *this;
    }

    operator void*() const { return current_; }
    const K& get_key() const { return current_->key; }
    const V& get_data() const { return current_->value; }

private:
    const V6N_keyed_table<K, V>* table_;
    node* current_;
    int bucket_;
};

// The template form of the tables: bucket count first, then the buckets,
// the size and the locking policy's mutex. Instantiated with int keys, int
// values and V6N_no_locking.
template <class K, class V, class Locking>
class V6N_table {
public:
    using node = V6N_table_node<K, V>;

    V6N_table() : bucket_count_(0), buckets_(nullptr), size_(0), mutex_(Locking::create_mutex()) { resize(0); }
    ~V6N_table()
    {
        for (int b = 0; b < bucket_count_; ++b) {
            node* n = buckets_[b];
            while (n) {
                node* next = n->next;
                V6N_core_memory::singleton().deallocate(n);
                n = next;
            }
        }
        V6N_free_pod_array(buckets_);
        Locking::destroy_mutex(mutex_);
    }
    V6N_table(const V6N_table&) = delete;
    V6N_table& operator=(const V6N_table&) = delete;

    void insert(const K& key, const V& value)
    {
        Locking guard(mutex_);
        grow_table();
        void* block = V6N_core_memory::singleton().allocate(sizeof(node));
        if (!block)
            return;
        node*& head = buckets_[V6N_table_bucket(key, bucket_count_)];
        head = ::new (block) node{key, value, head};
        ++size_;
    }

    bool look(const K& key, V* out) const
    {
        Locking guard(mutex_);
        for (node* n = buckets_[V6N_table_bucket(key, bucket_count_)]; n; n = n->next) {
            if (n->key == key) {
                if (out)
                    *out = n->value;
                return true;
            }
        }
        return false;
    }

    int size() const { return size_; }
    int bucket_count() const { return bucket_count_; }

private:
    void grow_table()
    {
        if (size_ >= bucket_count_)
            resize(2 * size_);
    }

    void resize(int n)
    {
        const int m = V6N_table_prime_size(n);
        if (m == bucket_count_)
            return;
        node** fresh = V6N_core_new_array<node*>(static_cast<std::uint64_t>(m));
        if (!fresh)
            return;
        for (int b = 0; b < bucket_count_; ++b) {
            node* n = buckets_[b];
            while (n) {
                node* next = n->next;
                node*& head = fresh[V6N_table_bucket(n->key, m)];
                n->next = head;
                head = n;
                n = next;
            }
        }
        V6N_free_pod_array(buckets_);
        buckets_ = fresh;
        bucket_count_ = m;
    }

    int bucket_count_;
    node** buckets_;
    int size_;
    V6N_mutex* mutex_;
};

// The value records and key classes the tables name; their owners define them.
class V6N_instance_set;
class V6N_edge;
class V6N_face;
class V6N_primitive;
class V6N_set;
class VZ_hcluster;
class V6N_loop_segment_stack;
class V6N_edge_stack;
class V6N_set_info;
class V6N_instance_set_stack;
class VZ_edge_data;
class VZ_face_data;
class VZ_sarc_splits;
class YLT_geometry;
class KLN3_g_node;
class V6N_edcoifa_cache;
class V6N_edge_XEvents_record;
class V6N_face_edge_cache;
class VZ_facel;
class VZ_facel_pair;
class V6N_facet_dr;
class V6N_ffpx_info;
class V6N_face_near_tiles;
class V6N_primitive_inststk_data;
class V6N_temporary_box_pair;
class V6N_vf_info;
class VZ_facet_edge;
class V6N_ed_ed_extrema_record;
class V6N_efxdata;
class V6N_fff_cache;
class V6N_instance_primitive;
class VZ_ccv_table_data;
struct V6N_NODE;

#define V6N_KEYED_TABLE(NAME, K, V)                                                  \
    class NAME : public V6N_keyed_table<K, V> {};                                    \
    class NAME##_iter : public V6N_keyed_table_iter<K, V> {                          \
    public:                                                                          \
        explicit NAME##_iter(const NAME* table) : V6N_keyed_table_iter<K, V>(table) {} \
    };

// Instance-set keys.
V6N_KEYED_TABLE(V6N_inst_h_table, V6N_instance_set*, VZ_hcluster*)
V6N_KEYED_TABLE(V6N_inst_loop_segment_table, V6N_instance_set*, V6N_loop_segment_stack*)
V6N_KEYED_TABLE(V6N_instance_set_set_table, V6N_instance_set*, V6N_set*)
V6N_KEYED_TABLE(V6N_instance_set_table, V6N_instance_set*, V6N_instance_set*)
V6N_KEYED_TABLE(V6N_set_edge_stack_table, V6N_instance_set*, V6N_edge_stack*)
V6N_KEYED_TABLE(V6N_set_info_table, V6N_instance_set*, V6N_set_info*)
V6N_KEYED_TABLE(V6N_set_instance_table, V6N_instance_set*, V6N_instance_set_stack*)
V6N_KEYED_TABLE(VZ_edge_data_table, V6N_instance_set*, VZ_edge_data*)
V6N_KEYED_TABLE(VZ_face_data_table, V6N_instance_set*, VZ_face_data*)
V6N_KEYED_TABLE(VZ_sarc_splits_table, V6N_instance_set*, VZ_sarc_splits*)
V6N_KEYED_TABLE(V6N_YLT_geometry_table, V6N_instance_set*, YLT_geometry*)
V6N_KEYED_TABLE(V6N_KLN3_g_node_table, V6N_instance_set*, KLN3_g_node*)
V6N_KEYED_TABLE(V6N_instance_set_ptr_table, V6N_instance_set*, V6N_NODE*)
V6N_KEYED_TABLE(VZ_flag_table, V6N_instance_set*, bool)
// Edge keys.
V6N_KEYED_TABLE(V6N_ecfcache_table, V6N_edge*, V6N_edcoifa_cache*)
V6N_KEYED_TABLE(V6N_edge_XEvents_table, V6N_edge*, V6N_edge_XEvents_record*)
V6N_KEYED_TABLE(V6N_edge_table, V6N_edge*, V6N_edge*)
V6N_KEYED_TABLE(VZ_interpenetration_pair_table, V6N_edge*, V6N_instance_set**)
// Face keys.
V6N_KEYED_TABLE(V6N_face_instance_table, V6N_face*, V6N_instance_set_stack*)
V6N_KEYED_TABLE(V6N_face_table, V6N_face*, V6N_face*)
V6N_KEYED_TABLE(V6N_fecache_table, V6N_face*, V6N_face_edge_cache*)
// Primitive keys.
V6N_KEYED_TABLE(V6N_primitive_table, V6N_primitive*, V6N_primitive*)
V6N_KEYED_TABLE(V6N_corrupt_data_table, V6N_primitive*, int)
V6N_KEYED_TABLE(V6N_primitive_double_table, V6N_primitive*, double)
V6N_KEYED_TABLE(V6N_primitive_pos_table, V6N_primitive*, VZ_vec3)
// Facet-element keys.
V6N_KEYED_TABLE(VZ_facel_table, VZ_facel*, VZ_facel*)
V6N_KEYED_TABLE(VZ_facel_pair_table, VZ_facel_pair*, VZ_facel_pair*)
// Int keys.
V6N_KEYED_TABLE(V6N_facet_dr_table, int, V6N_facet_dr*)
V6N_KEYED_TABLE(V6N_ffpx_info_table, int, V6N_ffpx_info*)
V6N_KEYED_TABLE(V6N_fnt_table, int, V6N_face_near_tiles*)
V6N_KEYED_TABLE(V6N_primitive_pair_pos_table, int, VZ_vec3*)
V6N_KEYED_TABLE(V6N_primitive_tag_inststk_table, int, V6N_primitive_inststk_data*)
V6N_KEYED_TABLE(V6N_temporary_box_pair_table, int, V6N_temporary_box_pair*)
V6N_KEYED_TABLE(V6N_vf_info_table, int, V6N_vf_info*)
V6N_KEYED_TABLE(VZ_facet_edge_table, int, VZ_facet_edge*)
V6N_KEYED_TABLE(VZ_tag_facel_table, int, VZ_facel*)
V6N_KEYED_TABLE(VZ_tag_table, int, int)
// Four-int keys.
V6N_KEYED_TABLE(V6N_ee_extr_table, V6N_four_int_key, V6N_ed_ed_extrema_record*)
V6N_KEYED_TABLE(V6N_efxdata_table, V6N_four_int_key, V6N_efxdata*)
V6N_KEYED_TABLE(V6N_fff_cache_table, V6N_four_int_key, V6N_fff_cache*)
V6N_KEYED_TABLE(V6N_instance_primitive_table, V6N_four_int_key, V6N_instance_primitive*)

#undef V6N_KEYED_TABLE

// The table that locks itself: insert, look, both removals and replace run
// under its mutex (any resize inside them included); clear, size, iteration
// and destruction take no lock.
class V6N_API VZ_ccv_table : public V6N_keyed_table<V6N_four_int_key, VZ_ccv_table_data*> {
public:
    using base = V6N_keyed_table<V6N_four_int_key, VZ_ccv_table_data*>;

    VZ_ccv_table();
    ~VZ_ccv_table();

    void insert(const V6N_four_int_key& key, VZ_ccv_table_data* const& value);
    bool look(const V6N_four_int_key& key, VZ_ccv_table_data** out) const;
    bool remove(const V6N_four_int_key& key, VZ_ccv_table_data** out);
    // Removes the first node whose key equals `key` and whose value is `value`.
    bool remove(VZ_ccv_table_data* const& value, const V6N_four_int_key& key);
    bool replace(const V6N_four_int_key& key, VZ_ccv_table_data* const& value);

private:
    V6N_mutex* mutex_;
};

class VZ_ccv_table_iter : public V6N_keyed_table_iter<V6N_four_int_key, VZ_ccv_table_data*> {
public:
    explicit VZ_ccv_table_iter(const VZ_ccv_table* table)
        : V6N_keyed_table_iter<V6N_four_int_key, VZ_ccv_table_data*>(table)
    {
    }
};

#endif
