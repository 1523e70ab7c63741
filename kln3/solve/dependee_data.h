#ifndef KLN3_SOLVE_DEPENDEE_DATA_H
#define KLN3_SOLVE_DEPENDEE_DATA_H

// Records that resolving keeps on a geometry node between its passes: the
// data of a pre-resolve, and the dependees of a node whose geometry is
// computed from others. The node owns its dependee data and drops it at
// initialise; the pre-resolve data belong to the pass that made them.

#include "common/stl/stack.h"

class KLN3_basic_g_node;

class KLN3_pre_resolve_data {
public:
    int level = -1;
};

class KLN3_cl_dependee_data {
public:
    Orvane::kln3::zq_stl::v1::X1::stack<KLN3_basic_g_node*, 128> dependees;
};

#endif
