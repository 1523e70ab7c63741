#ifndef KLN2_NODES_HEAP_H
#define KLN2_NODES_HEAP_H

// The priority queue of the solver: a heap-ordered tree stored in levels.
// Level k holds the 2^k heap positions 2^k to 2^(k+1) - 1, so the heap grows
// by adding a level of twice the size and never moves stored objects to new
// storage; levels are kept when the heap empties. The levels are the nodes of
// the heap's own list, in level order from its head. Objects record their
// position, so an object can be removed from the middle. Heap kinds differ
// only in their comparison, which answers true when its first object may
// stay below the second: the object below no other is handed out first.

#include "kln2/evaluate/heap_object.h"
#include "kln2/nodes/node.h"

#include <cstdint>

class KLN2_heap_level : public KLN2_node {
public:
    KLN2_heap_level(KLN2_manager_globals* context, std::int32_t capacity);
    ~KLN2_heap_level() override;

    std::int32_t capacity() const { return capacity_; }
    // Position p of this level (first_position <= p < 2 first_position).
    KLN2_heap_object*& slot(std::int32_t p) { return slots_[p - first_position_]; }

private:
    std::int32_t capacity_;
    KLN2_heap_object** slots_;
    std::int32_t first_position_;
};

class KLN2_heap : public KLN2_node_list {
public:
    using comparison_function = bool (*)(KLN2_heap_object* a, KLN2_heap_object* b);

    explicit KLN2_heap(comparison_function comparison);
    // Deletes the levels, last first; objects still held are not deleted.
    ~KLN2_heap() override;

    virtual bool compare(KLN2_heap_object* a, KLN2_heap_object* b);

    void insert(KLN2_heap_object* object, KLN2_manager_globals* context);
    // The top object, taken out; null when the heap is empty.
    KLN2_heap_object* pop_top();
    // Takes an object out from any position; false when it is not held.
    bool remove(KLN2_heap_object* object);
    // The object at 0-based index i in position order, null outside.
    KLN2_heap_object* item(std::int32_t i);
    // Deletes every object still held; the levels stay.
    void clear();

    std::int32_t count() const { return count_; }
    std::int32_t level_count() const { return level_count_; }
    // The level holding position 1 (null before the first insertion) and the
    // level holding position `count`.
    KLN2_heap_level* first_level() const { return first_level_; }
    KLN2_heap_level* last_level() const { return last_level_; }

private:
    KLN2_heap_level* level_of(std::int32_t position) const;
    KLN2_heap_level* next_level(KLN2_heap_level* level) const;
    KLN2_heap_level* previous_level(KLN2_heap_level* level) const;
    void place(KLN2_heap_level* level, std::int32_t position, KLN2_heap_object* object);
    // Takes the last object out and steps the last level back when needed.
    KLN2_heap_object* take_last();
    void sift_up(KLN2_heap_level* level, std::int32_t position);
    void sift_down(KLN2_heap_level* level, std::int32_t position);

    KLN2_heap_level* first_level_ = nullptr;
    KLN2_heap_level* last_level_ = nullptr;
    std::int32_t count_ = 0;
    std::int32_t level_count_ = 0;
    comparison_function comparison_;
};

// --- Heap objects of nodes -----------------------------------------------------

class KLN2_node;
class KLN2_g_node;
class KLN2_v_node;
class KLN2_h_node;
class KLN2_d_node;

// A node in a heap, as the list sort by priority makes it.
class KLN2_node_heap_object : public KLN2_heap_object {
public:
    KLN2_node_heap_object() = default;
    KLN2_node_heap_object(KLN2_node* node, bool by_priority_only) : node(node), by_priority_only(by_priority_only) {}

    KLN2_node* node = nullptr;
    void* extra = nullptr;
    bool by_priority_only = false;
};

// A geometry node with its priority as the key, and two settings of its
// solver context.
class KLN2_g_heap_object : public KLN2_node_heap_object {
public:
    explicit KLN2_g_heap_object(KLN2_g_node* node);

    double key = 0.0;
    bool order_by_creation = false;
    double res_linear = 0.0;
};

// An entry of the first-level resolve heap of the evaluation: a geometry node
// with a value and the counts of its bonds of internal types 45 and 44.
class KLN2_level_1_heap_object : public KLN2_g_heap_object {
public:
    // Counts the bonds of types 45 and 44 when the system's global data
    // report that bonds of type 45 are in use.
    KLN2_level_1_heap_object(KLN2_g_node* node, double value, int first, KLN2_v_node* value_node, int second,
                             void* data);

    double value;
    int first;
    KLN2_v_node* value_node;
    int second;
    void* data;
    int type45_bonds = 0;
    int type44_bonds = 0;
};

// The heap of the list sort: an object stays below another when its flag is
// set and its priority is higher; otherwise when the nodes' comparison says
// that the other comes first, or, undecided, when its priority is not lower.
class KLN2_node_heap : public KLN2_heap {
public:
    KLN2_node_heap();
    static bool below(KLN2_heap_object* a, KLN2_heap_object* b);

protected:
    explicit KLN2_node_heap(comparison_function comparison) : KLN2_heap(comparison) {}
};

// Geometry nodes by key: the smallest key on top.
class KLN2_g_heap : public KLN2_node_heap {
public:
    KLN2_g_heap();
    static bool below(KLN2_heap_object* a, KLN2_heap_object* b);

protected:
    explicit KLN2_g_heap(comparison_function comparison) : KLN2_node_heap(comparison) {}
};

// The first-level resolve heap, with the evaluation's comparison.
class KLN2_level_1_heap : public KLN2_g_heap {
public:
    explicit KLN2_level_1_heap(comparison_function comparison = &KLN2_g_heap::below) : KLN2_g_heap(comparison) {}
};

// A bond entry in a heap, with the weight its user orders by and the
// creation-order setting of the solver context.
class KLN2_h_heap_object : public KLN2_node_heap_object {
public:
    KLN2_h_heap_object() = default;
    KLN2_h_heap_object(KLN2_h_node* bond, double key);

    KLN2_h_node* bond = nullptr;
    double key = 0.0;
    bool order_by_creation = false;
};

// Bond entries by key: the smallest key on top unless the user gives its own
// comparison.
class KLN2_h_heap : public KLN2_node_heap {
public:
    explicit KLN2_h_heap(comparison_function comparison = &KLN2_h_heap::below) : KLN2_node_heap(comparison) {}
    static bool below(KLN2_heap_object* a, KLN2_heap_object* b);
};

// A dimension node in a heap (the node is the object's `node`), with the key
// its user orders by and the creation-order setting of the solver context.
class KLN2_d_heap_object : public KLN2_node_heap_object {
public:
    KLN2_d_heap_object() = default;
    KLN2_d_heap_object(KLN2_d_node* node, double key);

    KLN2_d_node* d_node() const;

    double key = 0.0;
    bool order_by_creation = false;
};

// Dimension nodes by key: the smallest key on top unless the user gives its
// own comparison.
class KLN2_d_heap : public KLN2_node_heap {
public:
    explicit KLN2_d_heap(comparison_function comparison = &KLN2_d_heap::below) : KLN2_node_heap(comparison) {}
    static bool below(KLN2_heap_object* a, KLN2_heap_object* b);
};

// A matrix row in a heap, keyed by its first equation number. The row type
// belongs to the numeric rows; the heap only carries it.
class KLN2_row_heap_object : public KLN2_heap_object {
public:
    KLN2_row_heap_object(void* row, std::int32_t key) : row(row), key(key) {}

    void* row;
    std::int32_t key;
};

// Rows in numbering order: the largest key comes out first.
class KLN2_row_heap : public KLN2_heap {
public:
    KLN2_row_heap();
    // Row a comes before row b when its key is at least b's key.
    static bool precedes(const KLN2_row_heap_object* a, const KLN2_row_heap_object* b) { return a->key >= b->key; }
    // An object may stay below another when the other comes before it.
    bool compare(KLN2_heap_object* a, KLN2_heap_object* b) override;
};

#endif
