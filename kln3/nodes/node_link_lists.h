#ifndef KLN3_NODES_NODE_LINK_LISTS_H
#define KLN3_NODES_NODE_LINK_LISTS_H

// The small list nodes that tie a geometry node to other objects, and the
// lists that hold them: geometry-node lists kept by star nodes and the
// angular children of a node (gl and ag nodes), the two halves of each
// effectively-fixed reason (eff nodes), the entries of star nodes whose
// active bond ends on a node (snl nodes), and the links of a node to the
// planar pipes and tangent chains it belongs to. Every list knows the
// geometry node that owns it; the node erases the members and deletes the
// list.

#include "kln3/base/node.h"
#include "kln3/include/kln3_export.h"

class KLN3_g_node;
class KLN3_star_node;

// A list of small nodes owned by one geometry node.
class KLN3_API KLN3_owned_node_list : public KLN3_node_list {
public:
    KLN3_owned_node_list(KLN3_g_node* owner, const char* name) : KLN3_node_list(name), owner_(owner) {}
    KLN3_g_node* owner_node() const { return owner_; }

private:
    KLN3_g_node* owner_;
};

class KLN3_API KLN3_gl_node_list : public KLN3_owned_node_list {
public:
    explicit KLN3_gl_node_list(KLN3_g_node* owner, const char* name = "gl_node_list")
        : KLN3_owned_node_list(owner, name)
    {
    }
};

// A member of a list of geometry nodes: it stands for one geometry node.
class KLN3_API KLN3_gl_node : public KLN3_node {
public:
    // At the tail of the list.
    KLN3_gl_node(KLN3_g_node* node, KLN3_node_list* list);
    KLN3_g_node* gnode() const { return node_; }

private:
    KLN3_g_node* node_;
};

// The angular children of a node.
class KLN3_API KLN3_ag_node_list : public KLN3_gl_node_list {
public:
    explicit KLN3_ag_node_list(KLN3_g_node* owner) : KLN3_gl_node_list(owner, "ag_node_list") {}
};

// An angular child's entry in its parent's angular list.
class KLN3_API KLN3_ag_node : public KLN3_gl_node {
public:
    using KLN3_gl_node::KLN3_gl_node;
};

// The state of one half of an effectively-fixed reason: 0 new, 1 active
// (this node is effectively fixed because of the partner's node), 2
// passive (this node is the reason for the partner's node).
enum KLN3_ef_status : int { KLN3_EF_NONE = 0, KLN3_EF_ACTIVE = 1, KLN3_EF_PASSIVE = 2 };

class KLN3_API KLN3_eff_node_list : public KLN3_owned_node_list {
public:
    explicit KLN3_eff_node_list(KLN3_g_node* owner) : KLN3_owned_node_list(owner, "eff_node_list") {}
};

class KLN3_API KLN3_eff_node : public KLN3_node {
public:
    // Appended to the node's effective list (made when missing), with state
    // 0 and no partner.
    explicit KLN3_eff_node(KLN3_g_node* node);

    KLN3_ef_status status() const { return status_; }
    void set_status(KLN3_ef_status s) { status_ = s; }
    KLN3_eff_node* other() const { return other_; }
    void set_other(KLN3_eff_node* o) { other_ = o; }
    // The node the entry stands for (its owner's geometry node).
    KLN3_g_node* geometry_node() const { return node_; }
    // This entry becomes active and its partner passive.
    void set_effectively_fixed_active();
    bool effectively_fixed_active_passive() const;

private:
    KLN3_g_node* node_;
    KLN3_ef_status status_ = KLN3_EF_NONE;
    KLN3_eff_node* other_ = nullptr;
};

class KLN3_API KLN3_snl_node_list : public KLN3_owned_node_list {
public:
    explicit KLN3_snl_node_list(KLN3_g_node* owner) : KLN3_owned_node_list(owner, "snl_node_list") {}
};

// The entry of a star node in the snl list of the geometry node on which
// the star's active bond ends.
class KLN3_API KLN3_snl_node : public KLN3_node {
public:
    // On the list; it registers itself as the star's entry.
    KLN3_snl_node(KLN3_star_node* star, KLN3_node_list* list);
    // Clears the star's entry, then leaves the list.
    void erase() override;
    KLN3_star_node* star_node() const { return star_; }

private:
    KLN3_star_node* star_;
};

// The links of a node to the planar pipes, or to the tangent instance
// chains, it is a member of.
class KLN3_API KLN3_link_node_list : public KLN3_owned_node_list {
public:
    explicit KLN3_link_node_list(KLN3_g_node* owner) : KLN3_owned_node_list(owner, "link_node_list") {}
};

#endif
