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

#endif
