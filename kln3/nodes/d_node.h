#ifndef KLN3_NODES_D_NODE_H
#define KLN3_NODES_D_NODE_H

// The dimension node: one dimension or constraint between the geometries at
// its two (or three) ends, joined to them by half-bonds.
//
// Only the part that the transmit writer and the drag checks use is
// declared so far; the class grows with the dimension nodes.

#include "kln3/nodes/v_node.h"

class KLN3_basic_g_node;
class KLN3_kln3_globals;
class KLN3_curve_length_d_node;
class KLN3_equal_parameter_d_node;
class KLN3_graph_d_node;
class KLN3_h_node;
class KLN3_set_g_node;

// Dimension types that the transmit writer and the drag checks tell apart.
namespace KLN3_dimension_types {
constexpr int distance = 0;
constexpr int coincident = 6;
constexpr int tangent = 7;
constexpr int dependence = 15;
constexpr int rigidity = 125;
} // namespace KLN3_dimension_types

class KLN3_API KLN3_d_node : public KLN3_v_node {
public:
    KLN3_d_node(KLN3_kln_globals& g, KLN3_node_list* owner, int type) : KLN3_v_node(g, owner), type_(type) {}
    // A host dimension of the type between two nodes, in the list: a
    // half-bond at each end, in the end's half-bond list, each the other's
    // partner; c1 and c2 are the components of the ends (-1 none).
    KLN3_d_node(KLN3_kln3_globals& g, void* application, KLN3_basic_g_node* g1, KLN3_basic_g_node* g2, int c1, int c2,
                KLN3_node_list* list, int type, KLN3_base_frustum* frustum);

    // Erases the variable that drives the dimension, tells the host (for a
    // host dimension), erases the graph view and both half-bonds, tells the
    // assembly library, then erases the node.
    void erase() override;
    void* application_pointer() override { return application_; }
    void set_application_pointer(void* pointer) override { application_ = pointer; }
    // The basic node at end 0 or 1 (null without half-bonds), and its
    // component.
    KLN3_basic_g_node* end(int i) const;
    int component(int i) const { return i == 0 ? component1_ : component2_; }
    // An information dimension: reported, never solved.
    bool info() const { return info_; }
    void set_info(bool on) { info_ = on; }

    // The node as each of its kinds, or null.
    virtual KLN3_curve_length_d_node* curve_length_d_node() { return nullptr; }
    virtual KLN3_equal_parameter_d_node* equal_parameter_d_node() { return nullptr; }
    // The rigid set that the dimension lies inside, or null.
    virtual KLN3_set_g_node* inside_set(bool flag) { (void)flag; return nullptr; }

    int type() const { return type_; }
    // A constraint (no value of its own).
    bool constraint() const { return constraint_; }
    void set_constraint(bool c) { constraint_ = c; }
    // The half-bond of the first end; its partner is that of the second end.
    KLN3_h_node* active() const { return active_; }
    void set_active(KLN3_h_node* h) { active_ = h; }
    // The basic node at a third end, or null.
    KLN3_basic_g_node* third_bgnode() const { return third_bgnode_; }
    void set_third_bgnode(KLN3_basic_g_node* n) { third_bgnode_ = n; }
    // The edge that stands for the dimension in the graph view of a walk.
    KLN3_graph_d_node* graph_d_node() const { return graph_d_node_; }
    void set_graph_d_node(KLN3_graph_d_node* n) { graph_d_node_ = n; }

private:
    int type_;
    bool constraint_ = false;
    KLN3_h_node* active_ = nullptr;
    KLN3_basic_g_node* third_bgnode_ = nullptr;
    KLN3_graph_d_node* graph_d_node_ = nullptr;
    KLN3_kln3_globals* kln3_globals_ = nullptr;
    void* application_ = nullptr;
    int component1_ = -1;
    int component2_ = -1;
    // The half-bonds were made by the node, which erases them.
    bool owns_half_bonds_ = false;
    bool info_ = false;
};

#endif
