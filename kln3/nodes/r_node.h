#ifndef KLN3_NODES_R_NODE_H
#define KLN3_NODES_R_NODE_H

// The radius node: the radius of the geometry that holds its half-bond.
//
// Only the part that the transmit writer uses is declared so far; the class
// grows with the node kinds.

#include "kln3/nodes/v_node.h"

class KLN3_basic_g_node;
class KLN3_hr_node;
class KLN3_g_node_list;

class KLN3_API KLN3_r_node : public KLN3_v_node {
public:
    KLN3_r_node(KLN3_kln_globals& g, KLN3_node_list* owner, KLN3_basic_g_node* holder)
        : KLN3_v_node(g, owner), bgnode_(holder)
    {
    }
    // The host's radius-like dimension of the kind on the node.
    KLN3_r_node(KLN3_kln_globals& g, void* application, KLN3_basic_g_node* holder, KLN3_node_list* owner, int kind,
                KLN3_base_frustum* frustum)
        : KLN3_v_node(g, owner), bgnode_(holder), application_(application), type_(kind)
    {
        set_frustum(frustum);
    }

    // Erases the variable that drives it, tells the host (for a host
    // dimension), then goes.
    void erase() override;
    void* application_pointer() override { return application_; }
    void set_application_pointer(void* pointer) override { application_ = pointer; }

    // The basic node that holds the radius node's half-bond.
    KLN3_basic_g_node* bgnode() const { return bgnode_; }

    KLN3_r_node* rnode() override { return this; }
    // The radius kind: a dimension type (radius, major or minor radius,
    // half angle, pattern value) or 128.
    int dimension_type() override { return type_; }
    void set_dimension_type(int t) { type_ = t; }
    KLN3_equal_size* equal_size() override { return equal_size_; }
    void set_equal_size(KLN3_equal_size* e) { equal_size_ = e; }
    KLN3_g_node* sized_gnode() override;
    // The node's first radius half-bond (at the geometry it sizes), or null.
    KLN3_hr_node* first_radius_bond() const { return first_radius_bond_; }
    void set_first_radius_bond(KLN3_hr_node* hr) { first_radius_bond_ = hr; }
    // Radius rule of the growable subdiagram.
    bool grow_from(KLN3_growable_subdiagram* sd, KLN3_flagged<KLN3_basic_g_node*>* visited) override;
    // The radius constraint as a piece of an over-defined region.
    bool populate(KLN3_od_piece_data& data) override;

    // Solved with its node: status 16, the term of a variable value
    // passive, then the subgraph freed.
    void resolve();
    // A variable value's node moves to the list unless it is resolved.
    void move_dependent(KLN3_g_node_list* list);
    virtual void free_subgraph() {}

private:
    KLN3_basic_g_node* bgnode_;
    KLN3_equal_size* equal_size_ = nullptr;
    void* application_ = nullptr;
    int type_ = 3;
    KLN3_hr_node* first_radius_bond_ = nullptr;
};

#endif
