#ifndef KLN3_GRAPH_ALL_CONNECTED_DATA_H
#define KLN3_GRAPH_ALL_CONNECTED_DATA_H

// The data of one graph walk. Many passes of the 3D solver visit the nodes
// connected to a start node: to mark the region that a failed, unchanged or
// inconsistent geometry affects, to number the independent parts of the
// graph, to gather a numerical cluster, to carry a drag transform. They all
// use one walk, which knows the graph's structure but not the purpose: at
// every node it reaches and every relation it could follow it asks the walk
// data whether to visit and whether to go on. The walk data also carries the
// visited marks (a bit borrowed from the system's flag pool, so each node is
// visited once) and collects the pass's results.
//
// A kind of walk data answers its own questions and keeps its own state
// after the visited stack. The destructor clears every mark the walk set and
// returns the bit, so a walk leaves no marks behind.
//
// Starting a walk:
//   depth first:   node->all_connected(&data, nullptr, include_passive)
//   breadth first: geometry_node->breadth_first(&data)

#include "kln3/base/flag.h"
#include "kln3/base/globals.h"
#include "kln3/base/node.h"
#include "kln3/include/kln3_export.h"

class KLN3_cf_node;
class KLN3_d_node;
class KLN3_e_node;
class KLN3_equal_size;
class KLN3_g_node;
class KLN3_h_node;
class KLN3_hes_node;
class KLN3_hr_node;
class KLN3_hx_node;
class KLN3_p_node;
class KLN3_r_node;
class KLN3_set_g_node;
class KLN3_si_node;
class KLN3_variable_g_node;

class KLN3_API KLN3_all_connected_data : public KLN3_GLOBALS_ACCESSOR {
public:
    explicit KLN3_all_connected_data(KLN3_kln3_globals& g);
    KLN3_all_connected_data(const KLN3_all_connected_data&) = delete;
    KLN3_all_connected_data& operator=(const KLN3_all_connected_data&) = delete;

    // The questions of the walk, in their fixed order. True means visit (or
    // go on); the comment after each says when the walk asks.
    virtual ~KLN3_all_connected_data();
    // A geometry node (also a rigid set, star, angular or radial node) has
    // just been marked: true expands from it.
    virtual bool visit_g_node(KLN3_g_node* g);
    // A parameter node has just been marked.
    virtual bool visit_p_node(KLN3_p_node* p);
    // A variable node has just been marked.
    virtual bool visit_variable(KLN3_variable_g_node* v);
    // For each half-bond at the current geometry whose far end is a
    // geometry: go over the bond. Also called, its answer ignored, before a
    // bond to or from a variable is followed.
    virtual bool cross_bond(KLN3_h_node* h);
    // An equation node has just been marked: true follows its terms.
    virtual bool visit_e_node(KLN3_e_node* e);
    // The term of a variable met at a dimension with a variable value, at a
    // radius node, or as a term of an equation: visit the variable.
    virtual bool follow_to_variable(KLN3_cf_node* term);
    // From a variable, for each use of it: visit the value node using it.
    virtual bool follow_variable_use(KLN3_cf_node* use);
    // For each active radius half-bond of the geometry: meet its radius node.
    virtual bool follow_radius_bond(KLN3_hr_node* hr);
    // Every radius node met at a geometry, parameter node or equal-size class.
    virtual void meet_r_node(KLN3_r_node* r);
    // The current geometry still belongs to a rigid set: visit the set.
    virtual bool enter_set(KLN3_set_g_node* s);
    // From a super set, for each of its rigid mates: visit the mate's
    // transform set.
    virtual bool follow_mate(KLN3_set_g_node* s);
    // A bond joins two members of one rigid set, is not renormalised and
    // has no variable value: true follows it.
    virtual bool walk_inside_sets();
    // The geometry has a parent: visit it.
    virtual bool follow_parent(KLN3_g_node* g);
    // For each child (split piece) of the geometry: visit it.
    virtual bool follow_child(KLN3_g_node* child);
    // The bond's dimension is renormalised: the node to visit instead, or null.
    virtual KLN3_g_node* renormalised_target(KLN3_h_node* h);
    // Asked with an angular node: go on to the geometry it belongs to.
    virtual bool follow_angular_base(KLN3_g_node* g);
    // From a geometry to its current angular node.
    virtual bool follow_angular(KLN3_g_node* g);
    // Asked by no walk.
    virtual bool spare_query_1();
    // Between a geometry and its radial node, both ways.
    virtual bool follow_radial(KLN3_g_node* g);
    // Asked by no walk.
    virtual bool spare_query_2();
    virtual bool spare_query_3();
    // An equal-size class reached through a link node has just been
    // marked: true expands the class.
    virtual bool enter_equal_size_class(KLN3_hes_node* hes);
    // An equal-size node has just been marked by the breadth-first walk.
    virtual bool visit_equal_size(KLN3_equal_size* e);
    // For each link node of an equal-size class: visit both ends of its
    // dimension, or the geometry of its radius node.
    virtual bool follow_equal_size_member(KLN3_hes_node* hes);
    // A half-bond at the current geometry whose far end is a variable.
    virtual bool cross_bond_to_variable(KLN3_h_node* h);
    // From a variable, for each of its half-bonds: visit the far end.
    virtual bool cross_bond_from_variable(KLN3_h_node* h);
    // A half-bond carries a parameter node: visit it.
    virtual bool follow_bond_p_node(KLN3_h_node* h);
    // A parameter node entered without a bond: visit the geometry at its
    // own bond end, and the geometry at the far end of its bond.
    virtual bool follow_p_node_geometry(KLN3_p_node* p);
    virtual bool follow_p_node_partner(KLN3_p_node* p);
    // Breadth first only: the third node of a three-ended dimension; both
    // ends of the three-ended dimension of a third-node link; each member
    // of a rigid set not split from it.
    virtual bool follow_third_node(KLN3_d_node* d);
    virtual bool follow_third_node_bond(KLN3_hx_node* hx);
    virtual bool follow_set_member(KLN3_si_node* si);
    // Before every visit and between breadth-first layers: true stops the
    // whole walk.
    virtual bool finished();
    // True also walks the half-bonds removed from the graph.
    virtual bool cross_removed_bonds();

    // The nodes marked by this walk data; adding one marks it.
    KLN3_flagged<KLN3_node*>& visited() { return visited_; }
    const KLN3_flagged<KLN3_node*>& visited() const { return visited_; }
    bool marked(const KLN3_node* n) const { return n->flag(visited_.flag()); }
    // Marks the node (pushing it on the visited stack); false when it was
    // marked already.
    bool mark(KLN3_node* n) { return visited_.add(n); }

private:
    KLN3_flagged<KLN3_node*> visited_;
};

// A walk data that follows every relation; the set-graph-numbers kind
// derives from it.
class KLN3_API KLN3_hit_everything_data : public KLN3_all_connected_data {
public:
    using KLN3_all_connected_data::KLN3_all_connected_data;

    // Every yes/no question is answered yes, except finished and
    // cross_removed_bonds; renormalised partners are not followed and
    // radius half-bonds are followed while active, as in the base.
    bool follow_to_variable(KLN3_cf_node*) override { return true; }
    bool follow_variable_use(KLN3_cf_node*) override { return true; }
    bool enter_set(KLN3_set_g_node*) override { return true; }
    bool follow_mate(KLN3_set_g_node*) override { return true; }
    bool walk_inside_sets() override { return true; }
    bool follow_angular_base(KLN3_g_node*) override { return true; }
    bool follow_angular(KLN3_g_node*) override { return true; }
    bool spare_query_1() override { return true; }
    bool follow_radial(KLN3_g_node*) override { return true; }
    bool spare_query_2() override { return true; }
    bool spare_query_3() override { return true; }
    bool enter_equal_size_class(KLN3_hes_node*) override { return true; }
    bool visit_equal_size(KLN3_equal_size*) override { return true; }
    bool follow_equal_size_member(KLN3_hes_node*) override { return true; }
    bool cross_bond_to_variable(KLN3_h_node*) override { return true; }
    bool cross_bond_from_variable(KLN3_h_node*) override { return true; }
    bool follow_third_node(KLN3_d_node*) override { return true; }
    bool follow_third_node_bond(KLN3_hx_node*) override { return true; }
};

#endif
