#ifndef KLN3_API_FACADE_SUPPORT_H
#define KLN3_API_FACADE_SUPPORT_H

// What the members of KLN3_dimension_system share when they frame a call:
// the graph API and internal system of the system, and the journal forms of
// handles, handle arrays and output arrays.

#include "kln3/api/graph_api.h"
#include "kln3/api/journal_encodings.h"
#include "kln3/api/node_handles.h"
#include "kln3/api/public_call.h"
#include "kln3/graph/implementation.h"
#include "kln3/include/kln3_dimension_system.h"

#include <algorithm>

inline KLN3_graph_api* KLN3_api_of(const KLN3_dimension_system* system)
{
    return system->implementation()->graph_api();
}

// A handle or any read-only pointer in pointer form.
inline const void* jptr(const void* p)
{
    return p;
}

// An array of n handles or host pointers, "NULL" for a null array.
template <typename T>
jarray_void_cptr jhandles(T* const* array, int n)
{
    return jarray_void_cptr{reinterpret_cast<const void* const*>(array), std::max(n, 0)};
}

// The number of entries an output array holds after a call that answered
// with count and was given room for max.
inline int jfilled(int count, int max)
{
    return std::max(0, std::min(count, max));
}

#endif
