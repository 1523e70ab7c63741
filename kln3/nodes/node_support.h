#ifndef KLN3_NODES_NODE_SUPPORT_H
#define KLN3_NODES_NODE_SUPPORT_H

// Small services the node kinds share while they are made and erased: the
// partition that holds a node, and the host's callback table of a system.

#include "kln3/include/kln3_export.h"

class KLN3_base_frustum;
class KLN3_i_partition;
class KLN3_kln_globals;
class KLN3_node;

// The partition whose list holds the node (geometry-like or value node), or
// null for a node in no partition's list.
KLN3_API KLN3_i_partition* KLN3_partition_of(const KLN3_node* node);
// The table given, or the system's own when it is null.
KLN3_API KLN3_base_frustum* KLN3_frustum_or_system(KLN3_base_frustum* frustum, KLN3_kln_globals& g);

#endif
