#ifndef KLN3_ANALYSIS_CLASS_WRAPPER_LISTS_H
#define KLN3_ANALYSIS_CLASS_WRAPPER_LISTS_H

// The lists by which a geometry node keeps its memberships of the classes
// that hold several entries per node: the alignment nodes of its directions,
// its coplanar memberships (global and local), its pattern classes and its
// ladder classes. Each list knows the node that owns it; the node erases
// the members and deletes the list with itself.

#include "kln3/analysis/apr_node.h"
#include "kln3/base/node.h"
#include "kln3/include/kln3_export.h"

class KLN3_g_node;

class KLN3_API KLN3_alignment_node_list : public KLN3_node_list {
public:
    explicit KLN3_alignment_node_list(KLN3_g_node* owner) : KLN3_node_list("alignment_node_list"), owner_(owner) {}
    KLN3_g_node* owner_node() const { return owner_; }

private:
    KLN3_g_node* owner_;
};

class KLN3_API KLN3_coplanar_node_wrapper_list : public KLN3_node_list {
public:
    explicit KLN3_coplanar_node_wrapper_list(KLN3_g_node* owner)
        : KLN3_node_list("coplanar_node_wrapper_list"), owner_(owner)
    {
    }
    KLN3_g_node* owner_node() const { return owner_; }

private:
    KLN3_g_node* owner_;
};

class KLN3_API KLN3_pattern_class_wrapper_list : public KLN3_node_list {
public:
    explicit KLN3_pattern_class_wrapper_list(KLN3_g_node* owner)
        : KLN3_node_list("pattern_class_wrapper_list"), owner_(owner)
    {
    }
    KLN3_g_node* owner_node() const { return owner_; }

private:
    KLN3_g_node* owner_;
};

// The ladder classes a node takes part in, one active/passive entry each.
class KLN3_API KLN3_lci_wrapper_node_list : public KLN3_ap_node_list {
public:
    explicit KLN3_lci_wrapper_node_list(KLN3_g_node* owner) : KLN3_ap_node_list("lci_wrapper_node_list"), owner_(owner)
    {
    }
    KLN3_g_node* owner_node() const { return owner_; }

private:
    KLN3_g_node* owner_;
};

#endif
