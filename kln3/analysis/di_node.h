#ifndef KLN3_ANALYSIS_DI_NODE_H
#define KLN3_ANALYSIS_DI_NODE_H

// The membership of a geometry node in a drag: an entry in the
// drag-interface list of the drag node that drives it. The geometry node
// keeps a pointer to its entry; the drag node owns the list.

#include "kln3/base/node.h"
#include "kln3/include/kln3_export.h"

class KLN3_basic_g_node;
class KLN3_g_node;

class KLN3_API KLN3_di_node_list : public KLN3_node_list {
public:
    explicit KLN3_di_node_list(KLN3_basic_g_node* drag_node) : KLN3_node_list("di_node_list"), owner_(drag_node) {}
    // The drag node that owns the list.
    KLN3_basic_g_node* drag_node() const { return owner_; }

private:
    KLN3_basic_g_node* owner_;
};

class KLN3_API KLN3_di_node : public KLN3_node {
public:
    // The entry of the dragged node in the list; the node records it.
    KLN3_di_node(KLN3_di_node_list* list, KLN3_g_node* node);
    // Clears the node's pointer, then leaves the list.
    void erase() override;

    KLN3_g_node* gnode() const { return node_; }
    KLN3_basic_g_node* drag_node() const;

private:
    KLN3_g_node* node_;
};

#endif
