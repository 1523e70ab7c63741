#ifndef KLN3_GRAPH_G_NODE_DATA_H
#define KLN3_GRAPH_G_NODE_DATA_H

// The per-geometry-node object to which a geometry node forwards the
// questions and actions that depend on what the geometry is (a spline, a
// surface pattern, a relative transform). The base class answers as an
// ordinary geometry; the kinds of node data override what they need.
//
// Also here: the data-dependence nodes that tie one node's data to
// another's. Each dependence lives as a pair of entries, one in the
// dependence list of each node; destroying a node's list erases both
// entries of each pair and then the nodes whose data depended on it.

#include "common/stl/stack.h"
#include "kln3/analysis/at_status.h"
#include "common/utility/vector.h"
#include "kln3/base/g_component.h"
#include "kln3/base/node.h"
#include "kln3/base/transform_3d.h"
#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"
#include "kln3/nodes/node_status.h"
#include "kln3/nodes/node_lists.h"

class KLN3_basic_g_node;
class KLN3_d_node;
class KLN3_equal_dimension_value;
class KLN3_g_node;
class KLN3_geometry;
class KLN3_i_edge;
class KLN3_internal_dimension;
class KLN3_local_data;
class KLN3_pattern_node_data;
class KLN3_relative_transform_data;
class KLN3_resolve_case;
class KLN3_rigid_star_node;
class KLN3_spline_curve;
class KLN3_spline_g_node_data;
class KLN3_spline_surface;
class KLN3_spline_surface_g_node_data;
class KLN3_subdiagram;

using KLN3_g_node_ptr_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_g_node*, 128>;
using KLN3_d_node_ptr_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_d_node*, 128>;
using KLN3_basic_g_node_ptr_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_basic_g_node*, 128>;
using KLN3_rigid_star_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_rigid_star_node*, 128>;

class KLN3_API KLN3_g_node_data {
public:
    explicit KLN3_g_node_data(KLN3_g_node* node) : gnode_(node) {}
    KLN3_g_node_data(const KLN3_g_node_data& other) : gnode_(other.gnode_) {}
    KLN3_g_node_data& operator=(const KLN3_g_node_data&) = delete;

    KLN3_g_node* gnode() const { return gnode_; }
    void set_gnode(KLN3_g_node* node) { gnode_ = node; }
    KLN3_geometry* geometry_data() const;

    // The operations in their fixed order.
    virtual ~KLN3_g_node_data() {}
    virtual void initialise(KLN3_g_initialisation kind) { (void)kind; }
    virtual void re_initialise() {}
    virtual void clean_up() {}
    // A dependence dimension makes the node dependent on another geometry,
    // or its regeneration object says so.
    virtual bool currently_regenerating() const;
    virtual int get_assoc_g_nodes(int n, KLN3_g_node** nodes, void** pointers, bool flag);
    virtual void toggle_status(KLN3_undo_mode mode) { (void)mode; }
    virtual void toggle_with_start() {}
    virtual void toggle_with_inter() {}
    virtual void set_inter_from_current() {}
    virtual void record_previous_output_status() {}
    virtual void restore_previous_output_status() {}
    virtual void set_output_status(KLN3_g_node_status status);
    virtual void set_solved_status();
    // The node lies in a plane that a coincidence ties it to.
    virtual bool planar() { return coincident_plane() != nullptr; }
    virtual KLN3_g_node* coincident_plane();
    virtual void reset_spline_data() {}
    virtual KLN3_transform_3d pattern_positioning_transform(const Orvane::kln3::utility::v1::vector<double, 16>& v);
    virtual KLN3_transform_3d positioning_transform() { return KLN3_transform_3d(); }
    virtual bool set_positioning_transform(const Orvane::kln3::utility::v1::vector<int, 16>& v,
                                           const KLN3_transform_3d& t);
    virtual void set_starting_pattern_value() {}
    virtual bool patterned_across_equivalence(bool flag)
    {
        (void)flag;
        return false;
    }
    virtual void set_fixed_pattern_value(double v) { (void)v; }
    virtual void imply_patterns(KLN3_rigid_star_stack* stars) { (void)stars; }
    virtual bool update_cache(bool a, bool b)
    {
        (void)a, (void)b;
        return false;
    }
    virtual KLN3_i_edge* edge() const { return nullptr; }
    virtual bool self_laddering(KLN3_g_node* node, KLN3_g_comp component, int* out, bool flag);
    virtual bool self_laddering_equivalent(KLN3_g_node* node, KLN3_g_node* node2, KLN3_g_comp component);
    virtual bool imply_self_ladder(KLN3_g_node* node, const KLN3_g_component& component, KLN3_d_node_ptr_stack* out);
    virtual void replicate_into_sets_more(const KLN3_g_node_ptr_stack& sets, bool flag);
    virtual KLN3_g_node* pattern_ref_node() const { return nullptr; }
    virtual void add_equal_dimension_value(KLN3_equal_dimension_value* e) { (void)e; }
    virtual bool apply_shape_change(KLN3_regen_state regen, KLN3_undo_state undo);
    virtual bool collect_local_subdiagram(KLN3_local_data* data, KLN3_bond_type type, int n, KLN3_d_node* d);
    virtual bool anything_resolvable(bool flag);
    virtual int n_resolves() const;
    virtual const KLN3_resolve_case* resolve_case(int i) const;
    virtual bool resolve(const KLN3_resolve_case* c, KLN3_g_node_list* list, KLN3_g_node_list* list2,
                         KLN3_v_node_list* dimensions, int* out, bool flag);
    virtual bool numerical_resolve(KLN3_subdiagram* sd, KLN3_basic_g_node_ptr_stack* unknowns);
    virtual int degrees_of_freedom() const;
    virtual int solutions_differ_res(KLN3_at_status a, KLN3_at_status b, double tolerance1, double tolerance2);
    virtual KLN3_d_node* create_bond_from(KLN3_internal_dimension* d, KLN3_g_node* node, KLN3_g_node* node2);
    // False for spline curves and surfaces and linear and circular
    // patterns.
    virtual bool matches_type() const;
    virtual bool multipliers_match(int a, int b) const { return (a < 0 ? -a : a) == (b < 0 ? -b : b); }
    virtual bool equal_dimension_values_resolved() const { return false; }
    virtual KLN3_spline_g_node_data* spline_g_node_data() { return nullptr; }
    virtual const KLN3_spline_g_node_data* spline_g_node_data() const { return nullptr; }
    virtual KLN3_spline_surface_g_node_data* spline_surface_g_node_data() { return nullptr; }
    virtual const KLN3_spline_surface_g_node_data* spline_surface_g_node_data() const { return nullptr; }
    virtual KLN3_pattern_node_data* pattern_node_data() { return nullptr; }
    virtual const KLN3_pattern_node_data* pattern_node_data() const { return nullptr; }
    virtual KLN3_relative_transform_data* relative_transform_data() { return nullptr; }
    virtual const KLN3_relative_transform_data* relative_transform_data() const { return nullptr; }
    virtual bool rigid() const { return false; }
    virtual bool effectively_rigid() const { return false; }
    virtual void initialise_data(KLN3_g_node* node) const { (void)node; }
    virtual KLN3_spline_curve* my_spline() const { return nullptr; }
    virtual KLN3_spline_surface* my_spline_surface() const { return nullptr; }

private:
    KLN3_g_node* gnode_;
};

class KLN3_gg_data_dependence_node_list;

// One entry of a data dependence: in the list of one basic node, naming the
// other node, with its partner entry in the other node's list. back is
// false for the entry of the node that declares the dependence.
class KLN3_API KLN3_gg_data_dependence_node : public KLN3_node {
public:
    // With back false, the other node's list is made when missing and the
    // partner entry (back true) is made in it.
    KLN3_gg_data_dependence_node(KLN3_kln_globals& g, KLN3_basic_g_node* bgnode,
                                 KLN3_gg_data_dependence_node_list* list, bool back);
    // Unlinks from the partner.
    ~KLN3_gg_data_dependence_node() override;

    KLN3_basic_g_node* bgnode() const { return bgnode_; }
    KLN3_gg_data_dependence_node* other() const { return other_; }
    void set_other(KLN3_gg_data_dependence_node* o) { other_ = o; }
    bool back() const { return back_; }
    KLN3_gg_data_dependence_node_list* owner() const;

private:
    KLN3_basic_g_node* bgnode_;
    KLN3_gg_data_dependence_node* other_ = nullptr;
    bool back_;
};

// The dependence list of one basic node (its owner).
class KLN3_API KLN3_gg_data_dependence_node_list : public KLN3_node_list {
public:
    explicit KLN3_gg_data_dependence_node_list(KLN3_basic_g_node* owner)
        : KLN3_node_list("gg_data_dependence_node_list"), owner_(owner)
    {
    }
    // Erases every entry with its partner, then the nodes whose data
    // depended on the owner (the nodes named by the back entries), in
    // reverse order of the entries.
    ~KLN3_gg_data_dependence_node_list() override;

    KLN3_basic_g_node* owner() const { return owner_; }

private:
    KLN3_basic_g_node* owner_;
};

#endif
