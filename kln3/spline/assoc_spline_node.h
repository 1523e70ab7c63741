#ifndef KLN3_SPLINE_ASSOC_SPLINE_NODE_H
#define KLN3_SPLINE_ASSOC_SPLINE_NODE_H

// A geometry node's association with the data of a spline that uses it (as
// a control point or as the node of an interpolation condition), and the
// node's list of such associations.

#include "kln3/base/node.h"
#include "kln3/include/kln3_export.h"

class KLN3_g_node;
class KLN3_spline_g_node_data;

class KLN3_API KLN3_assoc_spline_node_list : public KLN3_node_list {
public:
    explicit KLN3_assoc_spline_node_list(KLN3_g_node* owner) : KLN3_node_list("assoc_spline_node_list"), owner_(owner)
    {
    }
    KLN3_g_node* owner_node() const { return owner_; }

private:
    KLN3_g_node* owner_;
};

class KLN3_API KLN3_assoc_spline_node : public KLN3_node {
public:
    KLN3_assoc_spline_node(KLN3_kln_globals& g, KLN3_spline_g_node_data* data, KLN3_assoc_spline_node_list* list)
        : KLN3_node(g, list, nullptr), data_(data)
    {
    }
    KLN3_spline_g_node_data* spline_data() const { return data_; }

private:
    KLN3_spline_g_node_data* data_;
};

#endif
