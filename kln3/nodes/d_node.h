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
class KLN3_kln3_globals;
class KLN3_curve_length_d_node;
class KLN3_dimension_data;
class KLN3_inequality_d_node;
class KLN3_p_node;
class KLN3_vec_3d;
class KLN3_dir_3d;
class KLN3_g_node;
class KLN3_renormalise_d_node;
class KLN3_star_d_node;
class KLN3_star_node;
class KLN3_tc_def_node;
class KLN3_tc_h_node;
class KLN3_type_class;
class KLN3_equal_parameter_d_node;
class KLN3_graph_d_node;
class KLN3_h_node;
class KLN3_hx_node;
class KLN3_motor;
class KLN3_set_g_node;
class KLN3_split_marker_g_node;
class KLN3_d_node_list;
class KLN3_planar_angle_star;
class KLN3_internal_dimension;
class KLN3_variable_g_node;
class KLN3_ar_node;
class RNV_d_node;
class RNV_constraint;

// Why a dimension node was made redundant (0 for none).
typedef int KLN3_redundant_reason;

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

    KLN3_d_node* dnode() override { return this; }
    // The equal-size group of the dimension's link, or null.
    KLN3_equal_size* equal_size() override;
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
    // An information-only dimension.
    virtual bool info() { return info_ || (flag_word_ & 0x10u) != 0; }
    bool pruned() override { return pruned_; }
    virtual bool exciting() { return false; }
    virtual bool between_fixed() { return false; }
    virtual bool minimum() { return false; }
    virtual KLN3_renormalise_d_node* renormalise_d_node() { return nullptr; }
    virtual bool an_equal_dimension_d_node() { return false; }
    // The rigid set that the dimension is still inside, or null.
    virtual KLN3_set_g_node* still_inside_set() { return nullptr; }
    // The component that the dimension makes equivalent (0 for none), and
    // whether it makes its ends equivalent in a component.
    virtual int equivalence_constraining();
    virtual bool correct_includes_equivalence(int code);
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
    // Clears the active type-class records of the context in force, or of
    // a context.
    void null_tc_active();
    void null_tc_active(int family);
    // Activates (passifies) the type-class records of the two ends for the
    // components they were made to apply to.
    virtual void activate_tch_nodes();
    virtual void passify_tch_nodes();
    // Records a perpendicular or an angle between the ends' parallel classes
    // in the partition's perpendicular table.
    void update_old_relationship_data();
    // An equivalence of a common centre that the splitting of rigid sets
    // may split.
    bool splitting_equivalence();

    // Equivalence bonds: whether the dimension makes its ends one geometry
    // in a component, by the older test (includes_equivalence) or the
    // stricter one that also needs both ends to apply to that component;
    // the assembly-motion library's form; whether it is an equivalence of
    // the first end's whole geometry; and whether it is a parallel that
    // cannot be broken.
    bool includes_equivalence(int code);
    bool includes_rnv_equivalence(int code);
    bool equivalence() override;
    bool unbreakable_parallel();
    // The component that the first half-bond applies to (a star dimension
    // answers for its star).
    virtual int active_applies_to();
    // Relations implied by the attribute word (1 identity, 2 same centre,
    // 4 implied parallel, 0x80 incidence) and the type.
    virtual bool same_centre();
    bool coincident();
    bool concentric();
    bool implies_parallel() { return (attributes() & 0x4u) != 0; }
    // Least answers of dimension kinds that are not built yet: a spline
    // constraint, an implied parallel, the dimension's data, the geometry
    // type as which the dimension treats an end node (the node's own type)
    // and the alias under which it acts on it (the geometry itself).
    virtual bool spline_constraint() { return false; }
    virtual bool implied_parallel() { return false; }
    virtual int dimensioned_to(KLN3_g_node* g);
    virtual int to_alias_type(KLN3_g_node* g)
    {
        (void)g;
        return 4;
    }
    // The dimension acts on the centre of its end node g.
    virtual bool to_centre(KLN3_g_node* g) { return to_alias_type(g) == 1; }
    // Equal-relative-transform and pattern dimensions.
    virtual bool an_ert_d_node() { return false; }
    virtual bool a_pattern_d_node() { return false; }
    // Angular content: the dimension ties directions (angles, parallels,
    // perpendiculars); it carries only rigid inequalities; the axis of a
    // planar angle; the positional constraints it imposes.
    virtual bool includes_angular() { return type() == 1 || type() == 4 || type() == 5; }
    virtual bool has_only_rigid_inequality() { return false; }
    virtual KLN3_g_node* angle_axis() { return nullptr; }
    virtual int n_positional_constraints() { return purely_angular() ? 0 : n_constraints(); }
    // Measures the dimension at the current positions: 1 satisfied at a
    // lower accuracy, 2 not satisfied, anything else satisfied. A kind that
    // cannot measure itself answers 0.
    virtual int check_computation(void* a, void* b, int mode, int flag)
    {
        (void)a, (void)b, (void)mode, (void)flag;
        return 0;
    }
    // The surface orientation at an end (0 unset) and whether the kind has
    // one.
    virtual bool surface_orientable() { return false; }
    virtual int surface_orientation(bool first) { (void)first; return 0; }
    // The dimension this one was copied from (null for an original), its
    // flag word, the refresh of a rigidity dimension's data, and the node a
    // dependence depends on.
    virtual KLN3_d_node* copy_origin() { return nullptr; }
    virtual unsigned flag_word() { return flag_word_; }
    virtual void refresh_rigidity_data() {}
    // A dependence (types 15 and 124): the node depended on (at the far end
    // of the first half-bond) and the dependent (at the first half-bond).
    KLN3_basic_g_node* dependee();
    // A contact dimension of the assembly-motion library.
    virtual bool an_rnv_contact_d_node() { return false; }
    // The dimension as a dimension of the assembly-motion library, or null.
    virtual RNV_d_node* rnv_d_node() { return rnv_d_node_; }
    // Bounded distances: the distance between the geometries at the two
    // ends as the dimension's data measures it, with the direction it is
    // measured along; the bounds and whether each is present; and whether
    // a value lies at its nearest bound. The kinds that have bounds answer;
    // others answer false.
    virtual bool measured_distance(double* value, KLN3_vec_3d* direction)
    {
        (void)value, (void)direction;
        return false;
    }
    virtual bool bounds(double* lower, bool* has_lower, double* upper, bool* has_upper)
    {
        (void)lower, (void)has_lower, (void)upper, (void)has_upper;
        return false;
    }
    virtual bool nearest_bound(double value)
    {
        (void)value;
        return false;
    }

    int type() const { return type_; }
    // A constraint (no value of its own).
    bool constraint() const { return constraint_; }
    void set_constraint(bool c) { constraint_ = c; }
    // The half-bond of the first end; its partner is that of the second end.
    KLN3_h_node* active() const { return active_; }
    void set_active(KLN3_h_node* h) { active_ = h; }
    // The basic node at a third end, or null.
    KLN3_basic_g_node* third_bgnode() const;
    void set_third_bgnode(KLN3_basic_g_node* n) { third_bgnode_ = n; }
    // The edge that stands for the dimension in the graph view of a walk.
    KLN3_graph_d_node* graph_d_node() const { return graph_d_node_; }
    void set_graph_d_node(KLN3_graph_d_node* n) { graph_d_node_ = n; }

    // Services of the graph walks, the measurements and the growable
    // subdiagrams. The base answers from its type and from the fields
    // below, which the dimension kinds set or replace.
    //
    // A renormalised dimension stands in a ring of partners; the primary
    // member of a pair carries it; an unresolvable renormalised bond cannot
    // be resolved on its own; its two-point marker decides whether the
    // partner is still needed.
    virtual bool renormalised() { return renormalise_partner_ != nullptr; }
    virtual KLN3_d_node* renormalise_partner() { return renormalise_partner_; }
    virtual bool primary() { return primary_; }
    virtual bool unresolvable_renormalised_bond() { return false; }
    virtual KLN3_g_node* two_point_marker() { return nullptr; }
    void set_renormalise_partner(KLN3_d_node* d, bool primary)
    {
        renormalise_partner_ = d;
        primary_ = primary;
    }
    // What the dimension ties: directions only (angle, parallel,
    // perpendicular), positions only.
    virtual bool purely_angular() { return angular_ >= 0 ? angular_ == 1 : type_ == 1 || type_ == 4 || type_ == 5; }
    virtual bool purely_positional() { return positional_; }
    void set_purely_angular(bool on) { angular_ = on ? 1 : 0; }
    void set_purely_positional(bool on) { positional_ = on; }
    // The dimension's own geometric relation has been positioned.
    virtual bool positioned() { return false; }
    // The dimension stays satisfied under the translation.
    virtual bool translation_invariant(const KLN3_vec_3d& t)
    {
        (void)t;
        return false;
    }
    // Kinds told apart by the walks: resolving dependence (124), identity,
    // coplanar, distance, the curve-length star end (118) and curve (119),
    // a minimum of the assembly library.
    virtual bool resolving_dependence() { return type_ == 124; }
    virtual bool identity() { return (attributes() & 0x1u) != 0 && !minimum(); }
    virtual bool coplanar() { return false; }
    virtual bool a_distance() { return type_ == 0; }
    virtual bool clstar_end() { return type_ == 118; }
    virtual bool clstar_curve() { return type_ == 119; }
    virtual bool rnv_minimum() { return false; }
    // The curve-length star of a curve-length dimension, or null.
    virtual KLN3_basic_g_node* curve_length_star() { return nullptr; }
    // The curve-length parameter node of a curve-length dimension, or null.
    virtual KLN3_p_node* curve_length_p_node() { return nullptr; }
    virtual KLN3_g_node* dependent();
    // The number of scalar constraints the dimension imposes.
    virtual int n_constraints() { return n_constraints_; }
    // The number of angular constraints among them.
    virtual int n_angular_constraints() { return n_constraints() - n_positional_constraints(); }
    // Whether the dimension defines a relative transform between its ends,
    // and the restoring of the sub-graph of the dimension kinds that carry
    // one (equal, equal-dimension, offset, renormalise and equal relative
    // transform dimensions); the base has none.
    virtual bool defines_relative_transform() { return false; }
    virtual void restore_subgraph() {}
    void set_n_constraints(int n) { n_constraints_ = n; }
    // Bounded and inequality dimensions, counted by the cached data.
    virtual bool a_bounded_dimension() { return false; }
    virtual KLN3_inequality_d_node* inequality_d_node() { return nullptr; }
    // The drag node that drags the dimension's value, or null.
    virtual KLN3_basic_g_node* drag_node() { return nullptr; }
    // The dimension applies to the circumference of the geometry.
    virtual bool to_circumference(KLN3_g_node* g)
    {
        (void)g;
        return false;
    }
    // A drag transform is carried over the dimension from the end h.
    virtual bool propagate_transform_along_drag_data(KLN3_h_node* h)
    {
        (void)h;
        return true;
    }
    // The dimension includes a resolving equivalence of the code.
    virtual bool includes_resolving_equivalence(int code) { return correct_includes_equivalence(code); }
    // The attribute word of the dimension (bit 31 marks a coincidence).
    virtual unsigned attributes() { return attributes_; }
    void set_attributes(unsigned a) { attributes_ = a; }
    // Passifies every active end of the dimension (numerical resolve).
    virtual void numerical_passify_all_active();
    // The unchanged mark of a not-changed walk.
    virtual void set_not_changed() { not_changed_ = true; }
    bool marked_not_changed() const { return not_changed_; }
    // Ends rule, renormalise rule and star rule of the growable subdiagram.
    bool grow_from(KLN3_growable_subdiagram* sd, KLN3_flagged<KLN3_basic_g_node*>* visited) override;

    // One-line queries of the dimension.
    //
    // Dimension-type predicates.
    bool distance() const { return type_ == 0; }
    bool parallel() const { return type_ == 4; }
    bool perpendicular() const { return type_ == 5; }
    bool tangent() const { return type_ == 7; }
    bool midpoint() const { return type_ == 14; }
    bool dependence() const { return type_ == 15; }
    bool equal_parameter() const { return type_ == 17; }
    bool equal_direction() const { return type_ == 19; }
    bool equal_curvature() const { return type_ == 20; }
    bool equal_first_derivative() const { return type_ == 21; }
    bool equal_second_derivative() const { return type_ == 22; }
    bool curve_length() const { return type_ == 25; }
    bool symmetric() const { return type_ == 50; }
    bool coincident_around_spine() const { return type_ == 52; }
    bool coincident_with_spine() const { return type_ == 53; }
    bool an_equal_relative_transform() const { return type_ == 57; }
    bool equal_curvature_vector() const { return type_ == 59; }
    bool surface_normal() const { return type_ == 61; }
    bool intersect() const { return type_ == 100; }
    bool symmetry() const { return type_ == 103; }
    bool axis_symmetry() const { return type_ == 104; }
    bool midstar_end() const { return type_ == 113; }
    bool midstar_cen() const { return type_ == 114; }
    bool a_spline_cp_coi() const { return type_ == 115; }
    bool defines_instance() const { return type_ == 120; }
    bool equal_relative_transform_end() const { return type_ == 120; }
    bool equal_relative_transform_cen() const { return type_ == 121; }
    bool pattern_end() const { return type_ == 122; }
    bool pattern_cen() const { return type_ == 123; }
    bool rigidity() const { return type_ == 125; }
    bool equal_curvature_direction() const { return type_ == 127; }
    bool array_pattern_cen() const { return type_ == 131; }
    bool array_pattern_end() const { return type_ == 132; }
    bool a_star_end_bond() const
    {
        return type_ == 103 || type_ == 113 || type_ == 118 || type_ == 120 || type_ == 122 || type_ == 129 ||
               type_ == 132;
    }
    bool a_star_third_bond() const
    {
        return type_ == 104 || type_ == 114 || type_ == 119 || type_ == 121 || type_ == 123 || type_ == 130 ||
               type_ == 131;
    }
    bool ladder_cen_bond() const { return type_ == 104 || type_ == 121 || type_ == 123 || type_ == 131; }
    bool eqdir_parallel() const { return type_ == 19 || type_ == 21 || type_ == 59 || type_ == 127; }
    int helpful_type() const { return type_; }
    // Other predicates.
    bool a_constraint() const { return constraint_; }
    bool a_dimension() const { return !constraint_; }
    bool aligned() { return alignment() == 1; }
    bool double_bond() { return n_constraints() == 3; }
    // A coincidence (or concentricity) that is not a minimum dimension.
    bool rigid_identity() { return ((attributes_ & 0x1u) != 0 && !minimum()) || (attributes_ & 0x200u) != 0; }
    bool implied_away() const { return (attributes_ & 0x400u) != 0; }
    bool perm_lock_upper() const { return (flag_word_ & 0x600u) == 0x600u; }
    bool perm_lock_lower() const { return (flag_word_ & 0x200u) != 0 && (flag_word_ & 0x400u) == 0; }
    void fake_same_centre() { attributes_ |= 0x2u; }
    unsigned flag_word() const { return flag_word_; }
    void set_flag_word(unsigned f) { flag_word_ = f; }
    bool no_progress_bond() const { return (flag_word_ & 0x1u) != 0; }
    void set_no_progress_bond(bool on) { flag_word_ = on ? (flag_word_ | 0x1u) : (flag_word_ & ~0x1u); }
    bool suppress_checking() const { return (flag_word_ & 0x800u) != 0; }
    void set_suppress_checking() { flag_word_ |= 0x800u; }
    void unset_suppress_checking() { flag_word_ &= ~0x800u; }
    bool motor_construct_dnode() const { return (flag_word_ & 0x4000u) != 0; }
    void set_motor_construct_dnode() { flag_word_ |= 0x4000u; }
    // Both half-bonds are active.
    bool active_active() const;
    // The geometry node of the first end and of the other end.
    KLN3_g_node* gact() const;
    KLN3_g_node* goth() const;
    // The half-bond at the other end from the geometry node, or null.
    KLN3_h_node* other_h(const KLN3_basic_g_node* g) const;
    // A provisional bond goes whole with its third-node help node.
    bool a_provisional_bond() const { return provisional_; }
    void set_provisional_bond(bool b) { provisional_ = b; }
    // 0 not directed, 1 along a fixed direction, 2 parallel to a geometry.
    int directed_distance() const { return directed_distance_; }
    void set_directed_distance(int d) { directed_distance_ = d; }
    // A planar angle measured about an axis node.
    bool planar_angle_with_axis() const { return planar_angle_axis_ != nullptr; }
    KLN3_g_node* planar_angle_axis() const { return planar_angle_axis_; }
    void set_planar_angle_axis(KLN3_g_node* g) { planar_angle_axis_ = g; }
    // The help nodes of the third and of the fourth node (null when none);
    // erasing one leaves the dimension in the graph.
    KLN3_hx_node* h3_node() const { return h3_node_; }
    void set_h3_node(KLN3_hx_node* h) { h3_node_ = h; }
    KLN3_hx_node* h4_node() const { return h4_node_; }
    void set_h4_node(KLN3_hx_node* h) { h4_node_ = h; }
    void erase_h3_node();
    void erase_h4_node();
    // The dimension's motor (null when none).
    KLN3_motor* motor() override { return motor_; }
    void set_motor(KLN3_motor* m) { motor_ = m; }
    // Whether the dimension has a variable whose relations hold an
    // inequality.
    bool has_inequality() { return a_bounded_dimension(); }
    // Whether the transforms of the ends propagate along the dimension.
    virtual bool propagate_transforms_along() { return true; }

    // Services of the graph splitting. The base answers as a plain
    // dimension between two nodes that makes no equivalence, with one
    // constraint, acting on each end as on the whole geometry.
    //
    // The dimension implies a common centre of its ends (and is not a
    // minimum dimension).
    // An equivalence that the splitting may split: it implies a common
    // centre, is no dependence, and neither end has the symmetries of a
    // circle, is a spin surface or a pattern.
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
    // The alias under which the dimension acts on an end (1 axis or point,
    // 2 plane, 3 circle, 4 the geometry itself).
    virtual int n_pnode_constraints() { return 0; }
    // The kind of distance: 0 not directed, 1 fixed direction, 2 parallel
    // to a geometry.
    virtual int directed_distance() { return 0; }
    // The direction of a directed distance: not directed, a fixed
    // direction (written to direction) or parallel to a geometry (its node
    // written to node). The base asks the dimension's data when it has one.
    virtual KLN3_directed_type directed_distance(KLN3_dir_3d* direction, KLN3_g_node** node);
    // The reported status of other follows this dimension's; a node is
    // recorded once.
    virtual void will_imply_status_of(KLN3_v_node* other, bool flag);
    const std::vector<KLN3_v_node*>& statuses_implied() const { return statuses_implied_; }
    // Takes the dimension out of solving with a status that it keeps: its
    // reference node becomes passive and both ends leave their half-bond
    // lists for the pruned lists of their nodes (state 3); nothing when it
    // is pruned already.
    virtual void prune(KLN3_node_status status, bool without_ladder);
    // Flag bit 0x40: the assembly library ignores the dimension (given to
    // the constraints the system makes in place of a host dimension).
    bool rnv_ignore() { return (flag_word() & 0x40u) != 0; }
    void make_rnv_ignore() { flag_word_ |= 0x40u; }
    void unmake_rnv_ignore() { flag_word_ &= ~0x40u; }

    // Queries of the transmit writer; the dimension kinds override them.
    // A planar angle with an axis, and a value stored less pi.
    virtual bool planar_angle_with_axis() { return angle_axis() != nullptr; }
    virtual bool add_pi() { return false; }
    virtual bool equal_derivative() { return false; }
    virtual bool pr() { return false; }
    // The rope of the assembly-motion library (not owned), or null.
    virtual KLN3_ar_node* rope() { return rope_; }
    virtual bool info_coi() { return false; }
    // The third geometries of symmetry, midpoint and equal relative
    // transform constraints, the pattern of a pattern constraint and the
    // common plane of an equal dimension.
    virtual KLN3_g_node* symmetry_axis() { return nullptr; }
    virtual KLN3_g_node* centre() { return nullptr; }
    virtual KLN3_g_node* relative_transform_node() { return nullptr; }
    virtual KLN3_g_node* pattern_node() { return nullptr; }
    virtual int pattern_multiplier() { return 0; }
    virtual KLN3_g_node* common_plane_node() { return nullptr; }
    virtual int planar_half_spaces_for_xmit() { return 0; }
    // The radius kinds of an equal-radius constraint's two ends (3, a plain
    // radius, by default).
    virtual int radius_type(bool first) { (void)first; return 3; }
    // The geometry that a directed distance follows (kind 2), and its fixed
    // direction (kind 1), written into the caller's three values.
    virtual KLN3_g_node* directed_distance_geometry() { return nullptr; }
    virtual void directed_distance_direction(double* d) { (void)d; }
    // Marks a bond that the solver made and that makes no progress.
    void set_no_progress_bond(bool on, bool flag)
    {
        (void)flag;
        set_no_progress_bond(on);
    }
    // Finishes a dimension the solver made.
    virtual void just_constructed(bool flag) { (void)flag; }
    virtual void set_circle_root() {}
    // The ring of partner bonds (the renormalised bonds made together).
    void link_partner(KLN3_d_node* other);
    KLN3_d_node* partner() const
    {
        return renormalise_partner_ ? renormalise_partner_ : const_cast<KLN3_d_node*>(this);
    }
    void set_partner(KLN3_d_node* d) { renormalise_partner_ = d; }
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
    // The half-bond at the other end from a geometry node, or null.
    KLN3_h_node* other_h(KLN3_g_node* g);
    // Relations the search trees tell apart: an offset of centres, an
    // implied identity, an implied concentricity.
    virtual bool offset_centre() { return false; }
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

    // Planar angles. The star made for the dimension about an axis (none:
    // the dimension's own angle axis), or null when it gets none; the star
    // it holds; whether a loop of planar angles about one axis implies it.
    KLN3_planar_angle_star* create_planar_angle_star(KLN3_g_node* axis);
    KLN3_planar_angle_star* planar_angle_star() const { return planar_angle_star_; }
    void set_planar_angle_star(KLN3_planar_angle_star* star) { planar_angle_star_ = star; }
    bool implied_by_planar_angle_loop();

    // --- Data model and construction -----------------------------------
    // Every constructor below zeroes the attribute words, sets the type and
    // runs init_d_node on the two ends.
    //
    // A dimension of the type between two nodes, without dimension data.
    KLN3_d_node(KLN3_kln3_globals& g, KLN3_basic_g_node* end1, KLN3_basic_g_node* end2, KLN3_node_list* list,
                int type);
    // A dependence (type 15) of a geometry node on a variable node.
    KLN3_d_node(KLN3_kln3_globals& g, KLN3_basic_g_node* end1, KLN3_variable_g_node* end2, KLN3_node_list* list);
    // A dimension from an internal dimension (which its data takes) between
    // two geometry nodes, of the internal dimension's type.
    KLN3_d_node(KLN3_kln3_globals& g, KLN3_internal_dimension* dimension, KLN3_g_node* end1, KLN3_g_node* end2,
                KLN3_node_list* list);
    // A dimension like the model between two other nodes: a copy dimension
    // of the model's host dimension (or of its original's), else a copy of
    // the model's internal dimension.
    KLN3_d_node(KLN3_kln3_globals& g, KLN3_d_node* model, KLN3_g_node* end1, KLN3_g_node* end2,
                KLN3_node_list* list);
    // Clears the solver fields, promotes pure direction nodes, makes the
    // half-bonds, sends a system node to the tail of its list and marks the
    // node activated.
    void init_d_node(KLN3_basic_g_node* end1, KLN3_basic_g_node* end2);
    // Two half-bonds, one on each end, each the other's partner; the one on
    // end1 is the first end.
    virtual void create_h_nodes(KLN3_basic_g_node* end1, KLN3_basic_g_node* end2);
    // The half-bond of a third end, on g (any old one is erased first).
    void create_h3_node(KLN3_basic_g_node* g);
    // Keeps the third end on the node the dimension data asks for: the axis
    // of an angle, the direction node of a directed distance.
    void verify_h3_node();
    KLN3_g_node* third_gnode() const;
    // The attribute word and the type taken from another node.
    void copy_attributes(KLN3_d_node* other);
    // The dimension data's type, or the node's own without data.
    int sorter_type();
    // Toggles the flag's bit on the node; whether it was set before.
    bool second_visit(const KLN3_flag& flag);
    // Tells the assembly-motion callbacks that the node goes.
    virtual void rnv_callbacks_erase_d();
    // The node made its half-bonds (and erases them).
    bool owns_half_bonds() const { return owns_half_bonds_; }
    // A plain dimension node like this one between end1 and end2, in this
    // node's list: made known, its status follows this one, it replaces a
    // contact, and a variable drives it too.
    virtual KLN3_d_node* duplicate(KLN3_g_node* end1, KLN3_g_node* end2);
    // The host's new object: host data takes it; other data is made again
    // as host data between the original nodes of the ends.
    void set_external_pointer(void* pointer) override;
    // Enters a new node in the partition's reference lists (the same as
    // make_non_dormant).
    void add_to_idim_cache() { make_non_dormant(); }
    // The geometry node that holds the help point of the first (second)
    // end: the current node when it is the original one, shares its basic
    // node, or has the same centre and a coincident geometry on the host's
    // positions; otherwise the original node.
    KLN3_g_node* gact_hp();
    KLN3_g_node* goth_hp();
    // The nodes at the first and second end: the graph node, the basic
    // node, the original (geometry or basic) node and the node the
    // application attached the end to.
    KLN3_basic_g_node* gact_node() const;
    KLN3_basic_g_node* goth_node() const;
    KLN3_basic_g_node* bgact() const;
    KLN3_basic_g_node* bgoth() const;
    KLN3_g_node* gorig_a() const;
    KLN3_g_node* gorig_o() const;
    KLN3_basic_g_node* bgorig_a() const;
    KLN3_basic_g_node* bgorig_o() const;
    KLN3_basic_g_node* original_application_bg_a() const;
    KLN3_basic_g_node* original_application_bg_o() const;
    // The third node (when there is one), then the original nodes of the
    // first and the second end.
    void supporting_g_nodes(g_node_stack& out) override;
    // Up to n of the ends' application nodes, then the third and fourth
    // end's nodes, with their application pointers; how many there are.
    virtual int get_assoc_g_nodes(int n, KLN3_basic_g_node** nodes, void** pointers);
    // The parameter nodes of the ends that belong to this node and are not
    // the system's, with their application pointers; how many there are.
    virtual int get_assoc_p_nodes(int n, KLN3_p_node** nodes, void** pointers);

    // Activation marks: 0 activated, 1 deactivated.
    int activation_mark() const { return activation_mark_; }
    bool is_activated() const { return activation_mark_ == 0; }
    bool is_deactivated() const { return activation_mark_ == 1; }
    void mark_activated() { activation_mark_ = 0; }
    void mark_deactivated() { activation_mark_ = 1; }

    // Implications made: 0x4 parallel, 0x8 perpendicular, 0x10 concentric,
    // 0x20 equal internal freedom, 0x40 replace with equal radius.
    int implications_done() const { return implications_done_; }
    bool implies_parallel_done() const { return (implications_done_ & 0x4) != 0; }
    void set_implies_parallel_done() { implications_done_ |= 0x4; }
    bool implies_perpendicular_done() const { return (implications_done_ & 0x8) != 0; }
    void set_implies_perpendicular_done() { implications_done_ |= 0x8; }
    bool implied_concentric_done() const { return (implications_done_ & 0x10) != 0; }
    void set_implied_concentric_done() { implications_done_ |= 0x10; }
    bool implies_equal_internal_freedom_done() const { return (implications_done_ & 0x20) != 0; }
    void set_implies_equal_internal_freedom_done() { implications_done_ |= 0x20; }
    bool replace_with_equal_radius_done() const { return (implications_done_ & 0x40) != 0; }
    void set_replace_with_equal_radius_done() { implications_done_ |= 0x40; }

    // Flag bits of the solver and of the assembly-motion library.
    bool rnv_redundant() const { return (flag_word_ & 0x2u) != 0; }
    void make_rnv_redundant() { flag_word_ |= 0x2u; }
    void make_rnv_active() { flag_word_ &= ~0x2u; }
    bool rnv_contact_angle() const { return (flag_word_ & 0x4u) != 0; }
    void make_rnv_contact_angle() { flag_word_ |= 0x4u; }
    void unmake_rnv_contact_angle() { flag_word_ &= ~0x4u; }
    bool rnv_initial_contact() const { return (flag_word_ & 0x8u) != 0; }
    void make_rnv_initial_contact() { flag_word_ |= 0x8u; }
    void unmake_rnv_initial_contact() { flag_word_ &= ~0x8u; }
    void make_info() { flag_word_ |= 0x10u; }
    void make_not_info() { flag_word_ &= ~0x10u; }
    bool sing_tan() const { return (flag_word_ & 0x20u) != 0; }
    void set_sing_tan() { flag_word_ |= 0x20u; }
    void unset_sing_tan() { flag_word_ &= ~0x20u; }
    bool occ() const { return (flag_word_ & 0x100u) != 0; }
    void set_occ() { flag_word_ |= 0x100u; }
    void unset_occ() { flag_word_ &= ~0x100u; }
    bool permanent_lock() const { return (flag_word_ & 0x200u) != 0; }
    void unset_permanent_lock() { flag_word_ &= ~0x600u; }
    void set_perm_lock_lower() { flag_word_ = (flag_word_ | 0x200u) & ~0x400u; }
    void set_perm_lock_upper() { flag_word_ |= 0x600u; }
    bool occ_by_ert() const { return (flag_word_ & 0x1000u) != 0; }
    void set_occ_by_ert() { flag_word_ |= 0x1000u; }
    void unset_occ_by_ert() { flag_word_ &= ~0x1000u; }
    bool dont_pattern_replicate() const { return (flag_word_ & 0x2000u) != 0; }
    void set_dont_pattern_replicate() { flag_word_ |= 0x2000u; }
    void unset_dont_pattern_replicate() { flag_word_ &= ~0x2000u; }
    void unset_motor_construct_dnode() { flag_word_ &= ~0x4000u; }
    bool rnv_contact() const { return (flag_word_ & 0x10000u) != 0; }
    void set_contact() { flag_word_ |= 0x10000u; }

    // Links of the assembly-motion library (not owned).
    virtual void set_rnv_d_node(RNV_d_node* p) { rnv_d_node_ = p; }
    RNV_constraint* rnv_constraint() const { return rnv_constraint_; }
    void set_rnv_constraint(RNV_constraint* p) { rnv_constraint_ = p; }
    void set_rope(KLN3_ar_node* r) { rope_ = r; }
    bool rnv_pruned_duplicate() const { return rnv_pruned_duplicate_; }
    void make_rnv_pruned_duplicate() { rnv_pruned_duplicate_ = true; }
    KLN3_redundant_reason redundant_reason() const { return redundant_reason_; }
    void set_redundant_reason(KLN3_redundant_reason r) { redundant_reason_ = r; }
    int effective_depth() const { return effective_depth_; }
    void set_effective_depth(int d) { effective_depth_ = d; }
    KLN3_d_node* dir_distance() const { return dir_distance_; }
    void set_dir_distance(KLN3_d_node* d) { dir_distance_ = d; }

private:
    int implications_done_ = 0;
    KLN3_d_node* dir_distance_ = nullptr;
    RNV_d_node* rnv_d_node_ = nullptr;
    RNV_constraint* rnv_constraint_ = nullptr;
    KLN3_ar_node* rope_ = nullptr;
    KLN3_redundant_reason redundant_reason_ = 0;
    bool rnv_pruned_duplicate_ = false;
    int effective_depth_ = -1;
    int activation_mark_ = 0;

    int type_;
    bool constraint_ = false;
    KLN3_split_marker_g_node* marker_ = nullptr;
    KLN3_h_node* active_ = nullptr;
    KLN3_basic_g_node* third_bgnode_ = nullptr;
    bool rigid_ = false;
    bool has_value_ = false;
    bool has_fixed_value_ = false;
    bool pruned_ = false;
    unsigned flags_ = 0u;
    std::vector<KLN3_v_node*> statuses_implied_;
    double value_ = 0.0;
    struct tc_record {
        int family;
        int code;
        KLN3_tc_h_node* record;
    };
    std::vector<tc_record> tc_records_;
    KLN3_tc_def_node* tc_def_nodes_[7] = {};
    KLN3_graph_d_node* graph_d_node_ = nullptr;
    KLN3_kln3_globals* kln3_globals_ = nullptr;
    void* application_ = nullptr;
    int component1_ = -1;
    int component2_ = -1;
    // The half-bonds were made by the node, which erases them.
    bool owns_half_bonds_ = false;
    bool info_ = false;
    KLN3_d_node* renormalise_partner_ = nullptr;
    bool primary_ = false;
    int angular_ = -1;
    bool positional_ = false;
    int n_constraints_ = 1;
    bool not_changed_ = false;
    unsigned attributes_ = 0;
    KLN3_planar_angle_star* planar_angle_star_ = nullptr;
    unsigned flag_word_ = 0;
    bool provisional_ = false;
    int directed_distance_ = 0;
    KLN3_g_node* planar_angle_axis_ = nullptr;
    KLN3_hx_node* h3_node_ = nullptr;
    KLN3_hx_node* h4_node_ = nullptr;
    KLN3_motor* motor_ = nullptr;
};

#endif
