#ifndef KLN2_NODES_FIX_RECORD_H
#define KLN2_NODES_FIX_RECORD_H

// The fix record of a geometry node: made when a drag or a fix ties the node
// to a handle; the drag kinds fill in the rest.

#include "kln2/nodes/g_node.h"

class KLN2_fix_record : public KLN2_node_record {
public:
    // The drag handle the node is fixed to; null when none.
    KLN2_g_node* handle = nullptr;
};

#endif
