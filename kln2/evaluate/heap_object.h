#ifndef KLN2_EVALUATE_HEAP_OBJECT_H
#define KLN2_EVALUATE_HEAP_OBJECT_H

// The base of every entry of the solver's levelled heaps (KLN2_heap): the
// candidates of automatic constraining and dimensioning, the resolve heaps
// of the evaluation core, the help parameters of the transmit writer.

#include <cstdint>

class KLN2_heap_dimension;
class KLN2_heap_constraint;

class KLN2_heap_object {
public:
    KLN2_heap_object() = default;
    KLN2_heap_object(const KLN2_heap_object&) = delete;
    KLN2_heap_object& operator=(const KLN2_heap_object&) = delete;

    virtual ~KLN2_heap_object() = default;
    // The object as an automatic-dimensioning entry, or null.
    virtual KLN2_heap_dimension* as_heap_dimension() { return nullptr; }
    // The object as a second-chance constraint entry, or null.
    virtual KLN2_heap_constraint* as_heap_constraint() { return nullptr; }

    // 1-based position in the heap that holds the object, -1 in none. The
    // heap writes it on every insertion, swap and removal.
    std::int32_t heap_position = -1;
};

#endif
