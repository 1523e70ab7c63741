#ifndef KLN3_NODES_D_NODE_H
#define KLN3_NODES_D_NODE_H

// The dimension node: one dimension or constraint between the geometries at
// its two (or three) ends, joined to them by half-bonds.
//
// Only the part that the transmit writer and the drag checks use is
// declared so far; the class grows with the dimension nodes.

#include "kln3/nodes/v_node.h"

#include <vector>

class KLN3_basic_g_node;
class KLN3_curve_length_d_node;
class KLN3_g_node;
class KLN3_renormalise_d_node;
class KLN3_star_d_node;
class KLN3_star_node;
class KLN3_tc_def_node;
class KLN3_tc_h_node;
class KLN3_type_class;
class KLN3_equal_parameter_d_node;
class KLN3_h_node;
class KLN3_set_g_node;
class KLN3_split_marker_g_node;
class KLN3_d_node_list;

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

    // The node as each of its kinds, or null.
    virtual KLN3_curve_length_d_node* curve_length_d_node() { return nullptr; }
    virtual KLN3_equal_parameter_d_node* equal_parameter_d_node() { return nullptr; }
    // The rigid set that the dimension lies inside, or null.
    virtual KLN3_set_g_node* inside_set(bool flag) { (void)flag; return nullptr; }

    KLN3_d_node* dnode() override { return this; }
    int dimension_type() override { return type_; }
    KLN3_g_node* sized_gnode() override;

    // Services read by the type classes. The base answers from the fields
    // below (set by the dimension kinds); kinds override what they decide
    // otherwise.
    bool rigid() override { return rigid_; }
    // Whether the dimension has a fixed value, and the value.
    bool fixed_value(double* v) override
    {
        if (has_fixed_value_ && v)
            *v = value_;
        return has_fixed_value_;
    }
    // Whether the dimension has a value, and the value.
    bool value(double* v) override
    {
        if (has_value_ && v)
            *v = value_;
        return has_value_;
    }
    bool an_angle() override { return type_ == 1; }
    // The value is driven by a variable.
    virtual bool a_variable() { return false; }
    virtual int half_space() { return 0; }
    // Coincidence-like dimensions (coincident and concentric).
    virtual bool incidence() { return type_ == 6 || type_ == 2; }
    virtual bool same_type(int t) { return type_ == t; }
    virtual bool equivalent_to_type(int t) { return same_type(t); }
    // A perpendicular counts as an angle.
    virtual int effective_type() { return type_ == 5 ? 1 : type_; }
    // Both ends passive.
    virtual bool not_active();
    // The dimension takes part in solving (an end active or redundant, and
    // not pruned).
    virtual bool effectively_active();
    bool function_of_ambiguous_decision() override { return false; }
    // An information-only dimension.
    virtual bool info() { return false; }
    bool pruned() override { return pruned_; }
    bool resolved() override { return false; }
    virtual bool exciting() { return false; }
    virtual bool between_fixed() { return false; }
    virtual bool minimum() { return false; }
    virtual KLN3_renormalise_d_node* renormalise_d_node() { return nullptr; }
    virtual bool an_equal_dimension_d_node() { return false; }
    // The rigid set that the dimension is still inside, or null.
    virtual KLN3_set_g_node* still_inside_set() { return nullptr; }
    // The component that the dimension makes equivalent (0 for none), and
    // whether it makes its ends equivalent in a component.
    virtual int equivalence_constraining() { return equivalence_; }
    virtual bool correct_includes_equivalence(int code)
    {
        const int e = equivalence_constraining();
        return e != 0 && (code & ~e) == 0;
    }
    virtual bool alignable() { return false; }
    virtual int alignment() { return 0; }
    // Implication flags: 4 parallel, 8 perpendicular, 0x10 coincident centres.
    virtual int implication_flags() { return 0; }
    // Symmetric (103), pattern (122, 132) and equal relative transform (120).
    virtual bool three_ended()
    {
        return type_ == 103 || type_ == 122 || type_ == 132 || type_ == 120;
    }
    virtual KLN3_star_d_node* star_d_node() { return nullptr; }
    virtual KLN3_star_node* star_node() { return nullptr; }
    // Moves both half-bonds from the active run to the active-redundant run
    // of their lists.
    virtual void make_redundant() { make_active_redundant(); }
    // Merges the classes that the dimension's resolved transform makes
    // shared; true when it did.
    virtual bool merge_pre_resolved_classes() { return false; }

    void set_rigid(bool r) { rigid_ = r; }
    void set_fixed_value(double v)
    {
        value_ = v;
        has_value_ = has_fixed_value_ = true;
    }
    void set_value(double v)
    {
        value_ = v;
        has_value_ = true;
    }
    void set_pruned(bool p) { pruned_ = p; }
    void set_equivalence_constraining(int code) { equivalence_ = code; }

    // The original geometry nodes of the first end and of its partner are
    // both fixed and not dragged.
    bool ends_fixed_not_dragged();
    // The second end (the first end's partner).
    KLN3_h_node* second() const;

    // The active bond record of the dimension for a class code in a table
    // family (or the current family).
    KLN3_tc_h_node* tc_active(int code, int family) const;
    KLN3_tc_h_node* tc_active(int code) const;
    void set_tc_active(int code, KLN3_tc_h_node* record, int family);
    void set_tc_active(int code, KLN3_tc_h_node* record);
    // The defining-bond record of the dimension in a family.
    KLN3_tc_def_node* tc_def_node(int family) const { return tc_def_nodes_[family]; }
    void set_tc_def_node(KLN3_tc_def_node* n, int family) { tc_def_nodes_[family] = n; }
    // The classes of the records of the first end and of its partner.
    KLN3_type_class* tc_act();
    KLN3_type_class* tc_oth();

    // Type-class upkeep.
    void update_type_classes() override;
    void update_classes();
    void transfer_relationship_nodes(bool exclude_self);
    void split_type_class_on_equivalence_erase();
    void update_direction_alignment_class();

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


    // Services of the graph splitting. The base answers as a plain
    // dimension between two nodes that makes no equivalence, with one
    // constraint, acting on each end as on the whole geometry.
    //
    // The dimension implies a common centre of its ends (and is not a
    // minimum dimension).
    virtual bool same_centre() { return false; }
    // An equivalence that the splitting may split: it implies a common
    // centre, is no dependence, and neither end has the symmetries of a
    // circle, is a spin surface or a pattern.
    bool splitting_equivalence();
    virtual bool spline_constraint() { return false; }
    bool renormalised() { return renormalise_d_node() != nullptr; }
    virtual bool purely_angular() { return false; }
    virtual bool includes_angular() { return false; }
    virtual bool includes_positional() { return true; }
    virtual bool valid_planar_angle() { return false; }
    virtual bool has_inequality(void* stack) { (void)stack; return false; }
    virtual bool directional_component() { return false; }
    virtual bool was_inside_set() { return false; }
    // The states of the two half-bonds.
    bool active_active();
    bool active_redundant();
    void make_active();
    void make_active_redundant();
    void make_non_redundant() { make_active(); }
    // The non-virtual test between fixed geometry.
    bool between_fixed(bool flag)
    {
        (void)flag;
        return between_fixed();
    }
    // A dependence (types 15 and 124): the node depended on (at the far end
    // of the first half-bond) and the dependent (at the first half-bond).
    KLN3_basic_g_node* dependee();
    KLN3_g_node* dependent();
    // The alias under which the dimension acts on an end (1 axis or point,
    // 2 plane, 3 circle, 4 the geometry itself).
    virtual int to_alias_type(KLN3_g_node* end)
    {
        (void)end;
        return 4;
    }
    virtual int n_constraints() { return 1; }
    virtual int n_angular_constraints() { return 0; }
    virtual int n_pnode_constraints() { return 0; }
    // The kind of distance: 0 not directed, 1 fixed direction, 2 parallel
    // to a geometry.
    virtual int directed_distance() { return 0; }
    // Marks a bond that the solver made and that makes no progress.
    void set_no_progress_bond(bool on, bool flag)
    {
        (void)flag;
        no_progress_ = on;
    }
    bool no_progress_bond() const { return no_progress_; }
    // Finishes a dimension the solver made.
    virtual void just_constructed(bool flag) { (void)flag; }
    virtual void set_circle_root() {}
    // The ring of partner bonds (the renormalised bonds made together).
    void link_partner(KLN3_d_node* other);
    KLN3_d_node* partner() const { return partner_ ? partner_ : const_cast<KLN3_d_node*>(this); }
    KLN3_d_node* renormalise_partner() const { return partner_; }
    void set_partner(KLN3_d_node* d) { partner_ = d; }
    // The dimension this one was made from, or itself.
    virtual KLN3_d_node* original() { return this; }
    // The marker that controls a split bond.
    virtual void set_marker(KLN3_split_marker_g_node* m) { marker_ = m; }
    KLN3_split_marker_g_node* marker() const { return marker_; }
    // The dimension type that ties a separation pair through this
    // dimension.
    int relation_type(KLN3_g_node* a, int alias_a, KLN3_g_node* b, int alias_b);
    // A copy of the dimension between a and b, made in the list.
    KLN3_d_node* copy_between(KLN3_g_node* a, KLN3_g_node* b, KLN3_d_node_list* list);
    // The dimension as a piece of an over-defined region, and the parts of
    // that description.
    bool populate(KLN3_od_piece_data& data) override;
    virtual bool populate_ends(KLN3_od_piece_data& data);
    virtual bool populate_directly_implied_data(KLN3_od_piece_data& data);
    bool populate_external_data(KLN3_od_piece_data& data);
    bool populate_implied_data(KLN3_od_piece_data& data);
    bool populate_rigid_data(KLN3_od_piece_data& data);
    // Whether the dimension was made as a copy of another.
    bool is_copy_of(KLN3_d_node* other);
    // The one host constraint that implies this one, or null.
    virtual KLN3_v_node* implied_by_single_external() { return nullptr; }
    virtual bool component_of_planar_angle() { return false; }
    virtual bool all_ends_external() { return false; }
    virtual bool one_end_external() { return false; }
    virtual bool planar_coincident() { return false; }
    virtual bool a_distance() { return type() == 0; }
    // The half-bond at the other end from a geometry node, or null.
    KLN3_h_node* other_h(KLN3_g_node* g);
    // Relations the search trees tell apart: an offset of centres, an
    // implied identity, an implied concentricity.
    virtual bool offset_centre() { return false; }
    virtual bool identity() { return false; }
    virtual bool implied_concentric() { return false; }
    // An implied parallel that a copy carries, or null.
    virtual KLN3_d_node* parallel_as_well(bool flag)
    {
        (void)flag;
        return nullptr;
    }
    virtual KLN3_d_node* add_implied_parallel(KLN3_d_node_list* list, bool flag)
    {
        (void)list, (void)flag;
        return nullptr;
    }

private:
    int type_;
    bool constraint_ = false;
    bool no_progress_ = false;
    KLN3_d_node* partner_ = nullptr;
    KLN3_split_marker_g_node* marker_ = nullptr;
    KLN3_h_node* active_ = nullptr;
    KLN3_basic_g_node* third_bgnode_ = nullptr;
    bool rigid_ = false;
    bool has_value_ = false;
    bool has_fixed_value_ = false;
    bool pruned_ = false;
    double value_ = 0.0;
    int equivalence_ = 0;
    struct tc_record {
        int family;
        int code;
        KLN3_tc_h_node* record;
    };
    std::vector<tc_record> tc_records_;
    KLN3_tc_def_node* tc_def_nodes_[7] = {};
};

#endif
