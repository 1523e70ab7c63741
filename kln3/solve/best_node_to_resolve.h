#ifndef KLN3_SOLVE_BEST_NODE_TO_RESOLVE_H
#define KLN3_SOLVE_BEST_NODE_TO_RESOLVE_H

// The geometry node that resolving should take first among candidates.
//
// Only the least form is here so far: the resolvability analysis grows it
// with its own ranking.

#include "common/stl/stack.h"
#include "kln3/include/kln3_export.h"

class KLN3_g_node;

// One of the nodes (the first one given), or null for none; position tells
// whether the candidates stand for a position class.
KLN3_API KLN3_g_node* KLN3_best_node_to_resolve(Orvane::kln3::zq_stl::v1::X1::stack<KLN3_g_node*, 128>& nodes,
                                               bool position);

#endif
