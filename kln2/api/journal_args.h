#ifndef KLN2_API_JOURNAL_ARGS_H
#define KLN2_API_JOURNAL_ARGS_H

// Small adapters that let the public operations write their arguments into
// their journal entries: node handles and their arrays, transform arrays,
// value arrays and the array convention of the enquiries.

#include "kln2/api/journal_values.h"
#include "kln2/util/journal.h"

inline const void* ptr(const void* p) { return p; }

// An array of node handles of `n` entries (a null array with a non-zero
// count is an error in the journal).
template <class T>
jarray_node_ptr node_array(T* const* nodes, int n) {
    return jarray_node_ptr(reinterpret_cast<const void* const*>(nodes), n);
}

// An output array of node handles or pointers after an enquiry: the entries
// written, or length 0 when the array was not given.
template <class T>
jarray_node_ptr written(T* const* nodes, int result, int count) {
    int n = result < count ? result : count;
    if (nodes == nullptr || n < 0)
        n = 0;
    return jarray_node_ptr(reinterpret_cast<const void* const*>(nodes), n);
}

// Transforms (each a 3 x 3 matrix by rows), or "NULL" when not given.
inline jarray_transform_ptr transform_array(double (**t)[3], int n) {
    return jarray_transform_ptr(reinterpret_cast<const double* const*>(t), t != nullptr ? n : 0);
}

// Values parallel to the geometry list, or "NULL" when not given.
inline jarray_double value_array(const double* v, int n) { return jarray_double(v, v != nullptr ? n : 0); }

inline jarray_dragging_transformation dragging_array(const KLN_dragging_transformation* dt, int n) {
    return jarray_dragging_transformation(dt, n);
}

#endif
