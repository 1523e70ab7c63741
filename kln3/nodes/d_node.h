#ifndef KLN3_NODES_D_NODE_H
#define KLN3_NODES_D_NODE_H

// The dimension node: one dimension or constraint between the geometries at
// its two (or three) ends, joined to them by half-bonds.
//
// Only the part that the transmit writer and the drag checks use is
// declared so far; the class grows with the dimension nodes.

#include "kln3/base/geometry_type.h"
#include "kln3/nodes/bond_end_relocator.h"
#include "kln3/geometry/alias_type.h"
#include "kln3/geometry/dimension_roots.h"
#include "kln3/geometry/dimension_type.h"
#include "common/stl/stack.h"
#include "kln3/nodes/v_node.h"

#include "kln3/geometry/alias_type.h"

#include <vector>

class KLN3_application_dimension;
class KLN3_dimension_jiggler;
class KLN3_g3_globals;
class KLN3_geometry;
class KLN3_help_point;
class KLN3_transform_3d;
class KLN3_internal_dimension;
enum KLN3_which_params : int;

class KLN3_basic_g_node;
class KLN3_kln3_globals;
class KLN3_curve_length_d_node;
class KLN3_dimension_data;
class KLN3_inequality_d_node;
class KLN3_matrix_row_holder;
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
class KLN3_array_pattern_d_node;
class KLN3_array_pattern_g_node;
class KLN3_bounded_d_node;
class KLN3_midstar_d_node;
class KLN3_patterned_d_node;
class KLN3_rigid_star_node;
class KLN3_surface_normal_d_node;
class KLN3_symmetry_d_node;
class KLN3_transform_3d;
class KLN3_transform_signature;
class KLN3_g_node_list;
class KLN3_parallel_class;
class KLN3_transform_3d;

// Dimension types that the transmit writer and the drag checks tell apart.
namespace KLN3_dimension_types {
constexpr int distance = 0;
constexpr int coincident = 6;
constexpr int tangent = 7;
constexpr int dependence = 15;
constexpr int rigidity = 125;
} // namespace KLN3_dimension_types

// How the value of a distance carries a sign.
enum KLN3_dimension_sign : int {
    KLN3_DIMENSION_SIGN_HALF_SPACE = 0,  // an end is a surface
    KLN3_DIMENSION_SIGN_CURVES = 1,      // signed between two curves
    KLN3_DIMENSION_SIGN_NONE = 2
};

enum KLN3_tristate : int { KLN3_TRISTATE_NO = 0, KLN3_TRISTATE_YES = 1, KLN3_TRISTATE_UNKNOWN = 2 };

// The tangent-alignment tests of a tangency, by the kinds of its two ends
// (c centre, n axis, r radius of a circle; p point, d direction of a line;
// P point and T unit tangent of a curve at its help parameter). sigma is
// +1 for KLN3_TAN_ALIGNMENT_EQUAL and -1 otherwise.
KLN3_API bool KLN3_tan_alignment_circle_line(KLN3_g3_globals& g, const KLN3_vec_3d& c, const KLN3_vec_3d& n, double r,
                                             const KLN3_vec_3d& p, const KLN3_vec_3d& d, double sigma);
KLN3_API bool KLN3_tan_alignment_circle_circle(KLN3_g3_globals& g, const KLN3_vec_3d& c1, const KLN3_vec_3d& n1,
                                               double r1, const KLN3_vec_3d& c2, const KLN3_vec_3d& n2, double r2,
                                               double sigma);
KLN3_API bool KLN3_tan_alignment_curve_line(KLN3_g3_globals& g, const KLN3_vec_3d& P, const KLN3_vec_3d& T,
                                            const KLN3_vec_3d& p, const KLN3_vec_3d& d, double sigma);
KLN3_API bool KLN3_tan_alignment_curve_circle(KLN3_g3_globals& g, const KLN3_vec_3d& P, const KLN3_vec_3d& T,
                                              const KLN3_vec_3d& c, const KLN3_vec_3d& n, double r, double sigma);
KLN3_API bool KLN3_tan_alignment_curve_curve(KLN3_g3_globals& g, const KLN3_vec_3d& P1, const KLN3_vec_3d& T1,
                                             const KLN3_vec_3d& P2, const KLN3_vec_3d& T2, double sigma);

// How accurately a computed geometry meets a dimension; where two partial
// answers combine the larger wins.
enum KLN3_accuracy : int {
    KLN3_ACCURACY_ACCURATE = 0,    // error at most 1 % of the tolerance
    KLN3_ACCURACY_MET = 1,         // met, but not that closely
    KLN3_ACCURACY_NOT_MET = 2,
    KLN3_ACCURACY_NOT_TESTED = 3
};

// How a dimension between rigidly known geometry is settled: 0 tests
// only (no status changes, active nodes only), 1 settles between fixed
// geometry, 2 also from classes and sets, 3 as 2 but never marks a
// dimension over-defined.
enum KLN3_between_fixed_mode : int {
    KLN3_BETWEEN_FIXED_TEST = 0,
    KLN3_BETWEEN_FIXED_SETTLE = 1,
    KLN3_BETWEEN_FIXED_FROM_CLASSES = 2,
    KLN3_BETWEEN_FIXED_NO_OVER_DEFINED = 3
};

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
    // An information dimension: reported, never solved (bit 4 of the flag
    // word, which make_info and make_not_info also set and clear).
    bool info() const { return (flag_word_ & 0x10u) != 0; }
    void set_info(bool on) { on ? make_info() : make_not_info(); }

    // The node as each of its kinds, or null.
    virtual KLN3_curve_length_d_node* curve_length_d_node() { return nullptr; }
    virtual KLN3_equal_parameter_d_node* equal_parameter_d_node() { return nullptr; }
    // The rigid set that the dimension lies inside, or null.
    virtual KLN3_set_g_node* inside_set(bool flag);

    KLN3_d_node* dnode() override { return this; }
    // The equal-size group of the dimension's link, or null.
    KLN3_equal_size* equal_size() override;
    int dimension_type() override { return type_; }
    KLN3_g_node* sized_gnode() override;

    // Services read by the type classes. The base answers from the fields
    // below (set by the dimension kinds); kinds override what they decide
    // otherwise.
    bool rigid() override;
    // Whether the dimension has a fixed value, and the value.
    bool fixed_value(double* v) override;
    // Whether the dimension has a value, and the value.
    bool value(double* v) override;
    bool an_angle() override { return effective_type() == 1; }
    // The value is driven by a variable.
    virtual bool a_variable() { return false; }
    virtual int half_space();
    // Coincidence-like dimensions (coincident and concentric).
    virtual bool incidence();
    virtual bool same_type(int t);
    virtual bool equivalent_to_type(int t);
    // A perpendicular counts as an angle.
    // Neither end is active.
    virtual int effective_type();
    // Both ends passive.
    virtual bool not_active();
    // Both ends active; or neither passive and the dimension an information
    // node, still inside a set or between fixed geometry.
    virtual bool effectively_active();
    // An information-only dimension.
    virtual bool info() { return (flag_word_ & 0x10u) != 0; }
    // The first end's half-bond is removed from the graph (or the node was
    // marked pruned).
    bool pruned() override;
    bool resolved() override { return false; }
    virtual bool exciting();
    virtual bool between_fixed();
    virtual bool minimum() { return false; }
    virtual KLN3_renormalise_d_node* renormalise_d_node() { return nullptr; }
    virtual bool an_equal_dimension_d_node() { return false; }
    // The rigid set that the dimension is still inside, or null.
    virtual KLN3_set_g_node* still_inside_set();
    // The component that the dimension makes equivalent (0 for none), and
    // whether it makes its ends equivalent in a component.
    virtual int equivalence_constraining();
    virtual bool correct_includes_equivalence(int code);
    virtual bool alignable();
    virtual int alignment();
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

    // Kinds that decide their own rigidity or value store them on the node;
    // a stored answer comes before the dimension data's.
    void set_rigid(bool r)
    {
        rigid_ = r;
        rigid_stored_ = true;
    }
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
    virtual KLN3_tc_h_node* tc_active(int code, int family) const;
    virtual KLN3_tc_h_node* tc_active(int code) const;
    virtual void set_tc_active(int code, KLN3_tc_h_node* record, int family);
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
    virtual void null_tc_active(int family);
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
    virtual bool implied_parallel();
    virtual int dimensioned_to(KLN3_g_node* g);
    virtual int to_alias_type(KLN3_g_node* g);
    // The dimension acts on the centre of its end node g.
    virtual bool to_centre(KLN3_g_node* g);
    // Equal-relative-transform and pattern dimensions.
    virtual bool an_ert_d_node() { return false; }
    virtual bool a_pattern_d_node() { return false; }
    // Angular content: the dimension ties directions (angles, parallels,
    // perpendiculars); it carries only rigid inequalities; the axis of a
    // planar angle; the positional constraints it imposes.
    virtual bool includes_angular();
    virtual bool has_only_rigid_inequality() { return false; }
    virtual KLN3_g_node* angle_axis();
    virtual int n_positional_constraints();
    // Measures the dimension at the current positions: 1 satisfied at a
    // lower accuracy, 2 not satisfied, anything else satisfied. A kind that
    // cannot measure itself answers 0.
    virtual int check_computation(void* a, void* b, int mode, int flag);
    // The surface orientation at an end (0 unset) and whether the kind has
    // one.
    virtual bool surface_orientable();
    virtual int surface_orientation(bool as_stored);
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
    bool constraint();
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
    // A renormalised bond that still lies inside a set.
    virtual bool unresolvable_renormalised_bond() { return renormalised() && still_inside_set() != nullptr; }
    virtual KLN3_g_node* two_point_marker() { return nullptr; }
    void set_renormalise_partner(KLN3_d_node* d, bool primary)
    {
        renormalise_partner_ = d;
        primary_ = primary;
    }
    // What the dimension ties: directions only (angle, parallel,
    // perpendicular), positions only.
    virtual bool purely_angular();
    virtual bool purely_positional();
    void set_purely_angular(bool on) { angular_ = on ? 1 : 0; }
    void set_purely_positional(bool on) { positional_ = on; }
    // The dimension's own geometric relation has been positioned.
    virtual bool positioned() { return false; }
    // The dimension stays satisfied under the translation.
    virtual bool translation_invariant(const KLN3_vec_3d& t);
    // Kinds told apart by the walks: resolving dependence (124), identity,
    // coplanar, distance, the curve-length star end (118) and curve (119),
    // a minimum of the assembly library.
    virtual bool resolving_dependence() { return type_ == 124; }
    virtual bool identity() { return (attributes() & 0x1u) != 0 && !minimum(); }
    virtual bool coplanar();
    virtual bool a_distance() { return effective_type() == 0; }
    virtual bool clstar_end() { return type_ == 118; }
    virtual bool clstar_curve() { return type_ == 119; }
    virtual bool rnv_minimum() { return false; }
    // The curve-length star of a curve-length dimension, or null.
    virtual KLN3_basic_g_node* curve_length_star() { return nullptr; }
    // The curve-length parameter node of a curve-length dimension, or null.
    virtual KLN3_p_node* curve_length_p_node() { return nullptr; }
    virtual KLN3_g_node* dependent();
    // The number of scalar constraints the dimension imposes.
    virtual int n_constraints();
    // The number of angular constraints among them.
    virtual int n_angular_constraints();
    // Whether the dimension defines a relative transform between its ends,
    // and the restoring of the sub-graph of the dimension kinds that carry
    // one (equal, equal-dimension, offset, renormalise and equal relative
    // transform dimensions); the base has none.
    virtual bool defines_relative_transform();
    virtual void restore_subgraph() {}
    void set_n_constraints(int n) { n_constraints_ = n; }
    // Bounded and inequality dimensions, counted by the cached data.
    virtual bool a_bounded_dimension() { return false; }
    virtual KLN3_inequality_d_node* inequality_d_node() { return nullptr; }
    // The drag node that drags the dimension's value, or null.
    virtual KLN3_basic_g_node* drag_node() { return nullptr; }
    // The dimension applies to the circumference of the geometry.
    virtual bool to_circumference(KLN3_g_node* g) { return to_exterior(g); }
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
    // A node status of 13 or more becomes 12.
    virtual void set_not_changed()
    {
        not_changed_ = true;
        if (status() >= 13)
            set_status(12);
    }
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
    bool a_provisional_bond() const
    {
        return provisional_ || type_ == 14 || type_ == 16 || type_ == 50 || type_ == 57 || type_ == 62;
    }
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
    virtual bool includes_positional();
    virtual bool valid_planar_angle();
    virtual bool has_inequality(void* stack) { (void)stack; return false; }
    virtual bool directional_component();
    virtual KLN3_set_g_node* was_inside_set();
    // The states of the two half-bonds.
    bool active_active();
    bool active_redundant();
    void make_active();
    void make_active_redundant();
    // Activates a redundant dimension again (nothing when it is pruned or
    // an end is active).
    virtual void make_non_redundant();
    // The non-virtual test between fixed geometry.
    bool between_fixed(bool strict);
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
    virtual bool add_pi();
    virtual bool equal_derivative() { return false; }
    virtual bool pr() { return false; }
    // The rope of the assembly-motion library (not owned), or null.
    virtual KLN3_ar_node* rope() { return rope_; }
    virtual bool info_coi();
    // The third geometries of symmetry, midpoint and equal relative
    // transform constraints, the pattern of a pattern constraint and the
    // common plane of an equal dimension.
    virtual KLN3_g_node* symmetry_axis() { return star_third_node(); }
    virtual KLN3_g_node* centre() { return star_third_node(); }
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
    // Marks a bond that the solver made and that makes no progress; with
    // report, a node not yet deactivated is marked deactivated.
    void set_no_progress_bond(bool on, bool report)
    {
        set_no_progress_bond(on);
        if (report && !is_deactivated())
            report_activation_mark(1);
    }
    // Finishes a dimension the solver made.
    virtual void just_constructed(bool flag) { (void)flag; }
    virtual void set_circle_root();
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
    virtual bool component_of_planar_angle() { return planar_angle_star_ != nullptr; }
    virtual bool planar_coincident();
    virtual KLN3_v_node* implied_by_single_external();
    virtual bool all_ends_external();
    virtual bool one_end_external();
    // The half-bond at the other end from a geometry node, or null.
    KLN3_h_node* other_h(KLN3_g_node* g);
    // Relations the search trees tell apart: an offset of centres, an
    // implied identity, an implied concentricity.
    virtual bool offset_centre();
    virtual bool implied_concentric() { return (attributes() & 0x10u) != 0; }
    // An implied parallel that a copy carries, or null.
    virtual KLN3_d_node* parallel_as_well(bool all);
    virtual KLN3_d_node* add_implied_parallel(KLN3_d_node_list* list, bool force);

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
    // Kind answers of the dimension node that the kinds (and the assembly
    // library's contact and on-target dimensions) replace. The base answers
    // as a plain two-ended dimension of no special kind.
    virtual KLN3_d_node* rnv_contact_d_node() { return nullptr; }
    virtual KLN3_d_node* equal_d_node() { return nullptr; }
    virtual KLN3_r_node* equal_r_node() { return nullptr; }
    virtual bool an_equal_r_node() { return false; }
    virtual KLN3_d_node* equal_radius_d_node() { return nullptr; }
    virtual const KLN3_array_pattern_d_node* array_pattern_d_node() const { return nullptr; }
    virtual KLN3_array_pattern_d_node* array_pattern_d_node() { return nullptr; }
    // Positions an instance of a pattern kind along the end h.
    virtual void apply_positioning_transform(KLN3_h_node* h, KLN3_transform_3d* t) { (void)h, (void)t; }
    virtual bool can_i_add() { return false; }
    virtual void store_solved_value() {}
    virtual void initialise_component() {}
    virtual bool update_type_classes_of_pre_resolved() { return false; }
    virtual bool ladder_bond() { return false; }
    virtual bool needs_direction() { return false; }
    // Whether the directions at the ends moved apart since g moved.
    virtual bool relative_directions_changed(KLN3_g_node* g)
    {
        (void)g;
        return false;
    }
    // The offset the dimension keeps between its ends, when it has one.
    virtual bool effective_offset(KLN3_vec_3d* offset)
    {
        (void)offset;
        return false;
    }
    virtual bool remove_duplicate_contact() { return true; }
    virtual bool active_rnv_managed_duplicate() { return false; }
    virtual bool managed_duplicate_type() { return false; }
    virtual int n_intf_constraints() { return 0; }
    virtual KLN3_d_node* equal_relative_transform() { return nullptr; }
    virtual KLN3_patterned_d_node* patterned_d_node() { return nullptr; }
    virtual int class_number() { return 0; }
    virtual KLN3_d_node* my_equal_derivative_d_node() { return nullptr; }
    virtual KLN3_d_node* my_spline_constraint_d_node() { return nullptr; }
    virtual void delete_hal_node() {}
    virtual KLN3_surface_normal_d_node* my_surface_normal_d_node() { return nullptr; }
    // The third node of a star bond: the star's third geometry (null for a
    // dimension outside a star).
    virtual KLN3_g_node* third_node() { return star_third_node(); }
    virtual KLN3_rigid_star_node* rigid_star_node() { return nullptr; }
    virtual KLN3_d_node* star_partner() { return nullptr; }
    virtual KLN3_g_node* star_third_node() { return nullptr; }
    virtual KLN3_g_node* star_orig_gact() { return nullptr; }
    virtual KLN3_g_node* star_orig_goth() { return nullptr; }
    virtual int n_stars() { return 0; }
    virtual KLN3_star_node* star() { return nullptr; }
    virtual void null_star_node() {}
    virtual void convert_array_pattern() {}
    virtual KLN3_p_node* curve_length_pn1() { return nullptr; }
    virtual KLN3_p_node* curve_length_pn2() { return nullptr; }
    virtual KLN3_p_node* pn1() { return nullptr; }
    virtual KLN3_p_node* pn2() { return nullptr; }
    virtual KLN3_g_node* fourth_gnode() { return nullptr; }
    // The end from which the dimension is aligned.
    virtual KLN3_h_node* find_alignment_end(KLN3_h_node* h) { return h; }
    virtual KLN3_d_node* equal_dimension_d_node() { return nullptr; }
    virtual bool an_offset_d_node() { return false; }
    virtual KLN3_d_node* offset_d_node() { return nullptr; }
    virtual bool implied_intersect() { return false; }
    virtual bool undirectional() { return true; }
    virtual KLN3_array_pattern_g_node* array_pattern_node() { return nullptr; }
    virtual KLN3_symmetry_d_node* symmetry_d_node() { return nullptr; }
    virtual KLN3_midstar_d_node* midstar_d_node() { return nullptr; }
    virtual bool a_clstar_d_node() { return false; }
    // The error between two values of the dimension.
    virtual double distance_error(double first, double second) { return first - second; }
    virtual bool check_spline_constraint() { return false; }
    virtual void passify_transient_bonds() {}
    virtual void activate_transient_bonds() {}
    virtual void* external_measured_value() { return nullptr; }
    // Whether the dimension was made by the host's assembly frustum (its
    // data answers).
    virtual bool ylt_created_dnode();
    virtual void update() {}
    virtual void imply_remaining_rigidities() {}
    virtual void prune_rigidity_loops() {}

    // --- States and lifecycle --------------------------------------------
    //
    // The state of a dimension is the list state of its two half-bonds (0
    // active, 1 redundant, 2 passive, 3 removed from the graph, 4 dormant),
    // the state of its reference node, the list it is in, its node status
    // and its activation mark.
    //
    // Both half-bonds are passive; both are dormant; either end's geometry
    // node differs from the node the end was made on.
    bool double_passive();
    bool dormant() override;
    virtual bool moved();
    // The activation mark: 0 activated, 1 deactivated. Every change is
    // reported to the partition, which counts the deactivated dimensions.
    // Marks the node activated (deactivated) when it is not a no-progress
    // bond and the mark changes.
    void mark_activated();
    void mark_deactivated();
    // Sets the mark and reports the change to the partition, whatever the
    // node's kind.
    void report_activation_mark(int mark);
    // Marks the node activated and reports it, unless its status is 16 or
    // lies in 7 to 13.
    void update_for_reset_bond_count();
    // Why the dimension was made redundant.

    // State changes.
    virtual void activate();
    void make_passive();
    virtual void passify();
    virtual void make_readout();
    // Makes the dimension redundant for the reason; false when it is pruned
    // or neither half-bond is active.
    bool make_redundant(int reason, bool with_ladder);
    bool make_redundant_without_ladder(int reason);
    void prune_without_ladder(KLN3_node_status status);
    virtual void restore();
    // Takes the dimension, its reference included, out of the graph for
    // one pass, and brings it back.
    void hide();
    void reveal();
    // Moves the dimension to and from the partition's dormant list.
    virtual void make_dormant();
    virtual void make_non_dormant();
    virtual void free_subgraph();
    // Re-files both half-bonds under their current geometry nodes; and
    // moves each moved half-bond back to the node it was made on.
    virtual void reassign();
    void restore_reassigned();

    // Bond ends. A system dimension moves its end on from to to and stays;
    // any other is replaced by a copy with to in place of from, and is
    // pruned (status 16). The node that now stands for the dimension is
    // returned (this one when neither end is on from).
    virtual KLN3_d_node* relocate_bond_end(KLN3_basic_g_node* from, KLN3_basic_g_node* to);
    // The relocator of the end whose original node is the given one: the
    // first end, the second, the third-node link or the fourth-node link;
    // empty when none stands on it.
    virtual KLN3_bond_end_relocator_ptr find_bond_end_relocator_of(KLN3_basic_g_node* node);
    virtual void relocate_original_bond_end(KLN3_basic_g_node* node, KLN3_basic_g_node* to);
    virtual void reset_original_bond_end(KLN3_basic_g_node* node);
    // The assembly library's duplicate replaced this pruned dimension.

    // Write-back and undo.
    virtual void apply_satisfied_status(KLN3_satisfied_status status);
    virtual void apply_transform(KLN3_transform_signature* signature);
    virtual void reset_all_transforms();
    virtual void toggle_with_start();
    virtual void toggle_with_inter();
    virtual void set_inter_from_current();
    virtual void turn_off_locking_on_cache();

    // Solving.
    virtual void move_supports(KLN3_g_node_list* list);
    virtual void numerical_resolve();
    // The parameter nodes at the ends move on to the list.
    virtual void move_dependent(KLN3_g_node_list* list);
    // Nothing for a variable whose variable is not fixed (fixed type below
    // 3); otherwise as move_dependent.
    void numerical_move_dependent(KLN3_g_node_list* list);
    // A dimension between two nodes of a pattern family inside a set
    // reports whether it holds there.
    virtual void set_intra_pf_bond_status();

    // --- Kind, alias and coincidence queries -------------------------------
    //
    // An end's component bits (attributes 0x70000 for the first end,
    // 0x700000 for the second): none the centre, 0x1 the plane, 0x2 the
    // whole geometry, 0x4 the reduced form. The end a geometry node g
    // belongs to is the first end when g is its current node, else the
    // second by the same test, else the first and then the second by their
    // original nodes.
    //
    // The end's bits are exactly the whole geometry's; the plane's (g has a
    // plane).
    bool to_exterior(KLN3_g_node* g);
    bool to_plane(KLN3_g_node* g);
    // A logical constraint other than a perpendicular.
    bool reflexive();
    bool a_dependence_to_interp_var_gnode();
    bool coincident_or_concentric();
    bool circle_circle_coi();
    bool equivalent_circle_circle_coi();
    bool in_parallel_with_equivalent_circle_circle_coi();
    bool cone_cone_coincident();
    bool effective_coi();
    bool same_radius();
    bool distanced();
    bool distanced_for_ylt();
    bool can_be_chain_distance();
    bool moved_curved_end_coi_or_tan();
    // The bond kinds that the local sub-diagram collection asks about.
    bool am_i(KLN3_bond_type kind);
    bool same_type(const KLN3_d_node* other);
    // One of the coincidences whose error is measured specially between a
    // and b.
    bool special_constraint(KLN3_g_node* a, KLN3_g_node* b);
    // How strongly the node excites the type classes of its ends for the
    // table kind: 0, 3, 4 or 6.
    virtual int excitation_int(int tt);
    bool defining_equal_size();
    // ---- Dimension data, help points and roots ----
    //
    // The dimension data is made once, by the constructors or when the host
    // pointer is replaced (the old data is deleted first), and freed with
    // the node. The attribute word is derived from it: besides the
    // implication bits it holds the alias of each end (0x70000 the first,
    // 0x700000 the second; none 1 the centre, 0x1 2 the plane, 0x4 3 the
    // reduced form, 0x2 4 the whole geometry).
    void make_dimension_data(KLN3_application_dimension* dim, KLN3_g_node* g1, KLN3_g_node* g2, ::dimension_type type,
                             KLN3_base_frustum* frustum, KLN3_constrained_component c1,
                             KLN3_constrained_component c2, bool flag);
    void make_dimension_data(KLN3_application_dimension* dim, ::dimension_type type, KLN3_base_frustum* frustum);
    void make_dimension_data(KLN3_internal_dimension* dim);
    void make_dimension_data(KLN3_internal_dimension* dim, KLN3_g_node* g1, KLN3_g_node* g2);
    ~KLN3_d_node() override;
    // The alias of g's end as the dimension was made (4 for a node that is
    // neither end), and 1 for the kinds that move as their centre.
    KLN3_alias_type to_moved_alias_type(KLN3_g_node* g);
    // The geometry type of the component the dimension constrains at the
    // current node of the first (true) or second end; 22 without one.
    KLN3_geometry_type dimensioned_to(bool first);
    // Help points: relaxed onto the current geometry at initialisation,
    // recomputed after the geometry moved, internal ones placed where the
    // host asks the solver to choose.
    virtual void initialise_help_points();
    virtual void update_help_points();
    void set_internal_help_points();
    bool find_internal_help_point_vecs(bool want1, bool want2, KLN3_vec_3d& p1, KLN3_vec_3d& p2,
                                       KLN3_help_point* hp1, KLN3_help_point* hp2);
    void boundary_help_data(KLN3_g_node* g, KLN3_help_point* out);
    void virtual_help_point(KLN3_g_node* g, KLN3_vec_3d* out);
    virtual bool get_help_parameter(double* p);
    virtual bool get_help_parameters(double* p1, double* p2);
    bool same_help_points(KLN3_g_node* g, KLN3_d_node* other, bool exact, KLN3_which_params which);
    virtual bool identical_dimension(KLN3_dimension_data* data, KLN3_g_node* g1, KLN3_g_node* g2, KLN3_g_node* g3);
    bool acts_at_same_point(KLN3_d_node* other);
    // 1 when the other end's help point lies on the positive side of the
    // surface at g, 2 on the negative side, 0 on it or not a surface.
    int help_point_half_space(KLN3_g_node* g, bool flag, double value);
    bool snap_line_help_point(KLN3_help_point* hp1, KLN3_help_point* hp2);
    // Roots: never cached in the node, read or derived on every call.
    KLN3_croot circle_root();
    void set_roots() override;
    virtual KLN3_droot dimension_root(KLN3_g_node* g);
    virtual KLN3_droot dimension_plane_root(KLN3_g_node* g);
    void recalculate_ll_root();
    virtual KLN3_d_node* original_directed_distance();
    virtual KLN3_g_node* planar_angle_axis(bool any);

    // ---- Values and satisfaction ----
    //
    // The dimension's own value, what the geometry measures for it now and
    // whether the current positions satisfy it, with the resolutions of the
    // globals. Kinds made without dimension data keep a value stored on the
    // node (set_value, set_fixed_value), which value() then answers.
    using KLN3_v_node::measured_value;
    virtual bool signed_value();
    KLN3_dimension_sign sign_type();
    using KLN3_v_node::desired_value;
    virtual double desired_value(double measured);
    virtual void set_at_identity();
    bool satisfied(bool use_value) override;
    virtual bool measured_value(double* out, KLN3_geometry* g1, KLN3_geometry* g2, bool use_value, double value,
                                KLN3_help_point** hp1, KLN3_help_point** hp2, bool p, bool q);
    virtual double numerical_desired_value();
    virtual bool can_be_made_satisfied();
    virtual bool set_at_satisfied_value();
    virtual void reset_satisfied_value();
    virtual bool already_made_satisfied();
    // Clears flag word 0 and the int value of the node and of both
    // half-bonds.
    virtual void zero();
    virtual bool effective_value(double* out, bool flag);
    virtual KLN3_compute_accuracy worst_support(KLN3_h_node* h, KLN3_compute_accuracy acc);
    double measured_alignment();
    int wanted_direction_alignment();
    // Half spaces (distances only): the host's at an end, the first end
    // with one (KLN3_ihalf_space), and the side measured at an end.
    KLN3_half_space raw_half_space(KLN3_g_node* end);
    KLN3_half_space measured_half_space(bool end1);
    int end_side_at_help_points(bool first, KLN3_help_point* hp_e, KLN3_help_point* hp_o);
    bool satisfied_half_space(KLN3_help_point* hp1, KLN3_help_point* hp2, bool zero_value, bool use_value,
                              double value);
    bool check_half_space(bool zero_value, bool use_value, double value);
    KLN3_surface_orientation preferred_surface_orientation();
    KLN3_surface_orientation measure_surface_orientation(KLN3_g_node* a, KLN3_g_node* b, bool use_value);
    bool satisfied_surface_orientation(KLN3_help_point* hp1, KLN3_help_point* hp2);
    KLN3_tristate consistent_alignment_and_orientation(KLN3_d_node* other);
    bool tan_alignment_satisfied(bool current_ends, KLN3_tan_alignment a);
    double measure_special_constraint(KLN3_g_node* a, KLN3_g_node* b);
    bool valid_planar_angle_inner();
    // Whether geometry a, moved by t, coincides with b for the alias.
    bool ladder_constraint_satisfied(KLN3_g_node* a, KLN3_g_node* b, KLN3_g_node* a_ref, KLN3_g_node* b_ref,
                                     KLN3_alias_type alias, const KLN3_transform_3d& t, bool copy_freedoms);
    // A coincidence whose error the checks take from
    // measure_special_constraint.

protected:
    bool satisfied_shortcuts();
    KLN3_g_node* satisfied_angle_axis(KLN3_geometry* g1, KLN3_geometry* g2, bool& reversed);

public:

    // ---- Computation checks ----
    //
    // How accurately the computed geometry meets the dimension: a
    // KLN3_accuracy (0 accurate, 1 met loosely, 2 not met, 3 not tested).
    virtual bool jiggle(KLN3_dimension_jiggler* jiggler);
    virtual bool can_jiggle();
    virtual bool check_status();
    virtual bool check_satisfied(int level);
    KLN3_accuracy check_chiralities(KLN3_g_node* a, KLN3_g_node* b, KLN3_help_point* hp1, KLN3_help_point* hp2,
                                    bool use_help_points, int level, double target);
    KLN3_accuracy check_circle_case();
    KLN3_accuracy check_implicit_constraint();
    KLN3_accuracy tangent_directions_satisfied(KLN3_geometry* g1, KLN3_geometry* g2, KLN3_help_point* hp1,
                                               KLN3_help_point* hp2);
    bool check_surface_orientation();
    bool check_dimension_root();
    bool valid_info_coi();
    bool circle_is_effective_line();
    bool can_check(KLN3_g_node* current, KLN3_g_node* original);
    bool can_check();
    bool singular_for_foa();
    bool singular_for_jiggle();
    bool jiggle_parameters(KLN3_g_node* g, double x);

    // ---- Implications ----
    //
    // The consequences a dimension has beyond its type (concentric,
    // parallel, perpendicular, equal internal freedoms), the nodes that
    // carry them, and the directions a bond constrains.
    bool add_implies(bool search);
    virtual void add_implied_bonds();
    bool implied_self_symmetric(KLN3_g_node* g);
    bool implied_coincident_around_spine(bool current);
    bool implied_equal_internal_freedom(int* t1, int* t2);
    bool check_implied_perp();
    KLN3_d_node* add_implied_constraint(int type, KLN3_d_node_list* list, bool flag);
    bool extra_imp_con_checks(KLN3_g_node* g1, KLN3_g_node* g2);
    virtual KLN3_d_node* perpendicular_as_well(bool all);
    bool constrained_in_parallel(int type, KLN3_d_node** out);
    KLN3_v_node* directly_implying_bond();
    virtual KLN3_g_node* alignment_end(KLN3_g_node* g);
    double parallel_weight();
    // The exported name of alignable().
    bool parallel_alignable() { return alignable(); }
    // Flag bits carried into implied nodes: 0x4 a contact angle of the
    // assembly library; 0x80 an implying node whose ends need not match.
    bool rnv_contact_angle() { return (flag_word() & 0x4u) != 0; }
    bool alias_type_dnode() const { return (flag_word_ & 0x80u) != 0; }
    // The direction classes the bond constrains, pushed onto out.
    bool bond_directions(Orvane::kln3::zq_stl::v1::X1::stack<KLN3_parallel_class*, 128>* out);
    // A plane reached from a concentric plane of the first end over planes
    // joined by same-centre bonds, that is a concentric plane of the second.
    KLN3_g_node* planar_subspace();

    // ---- Constraint counting and rigidity relations ----
    //
    // The count is computed lazily with the classes and sets of the
    // evaluation; kinds made without dimension data keep the count set on
    // them (set_n_constraints(int)).
    virtual void set_n_constraints();
    virtual int n_centre_constraints(KLN3_g_node* g);
    virtual int n_planar_constraints(KLN3_g_node* g);
    bool between_rigid() override;
    virtual bool between_eff_fixed();
    bool from_between_fixed();
    virtual bool original_ends_between_not_free();
    bool other_ends_fixed(int end);
    virtual bool was_between_fixed();
    virtual bool was_between_rigid(bool by_status);
    virtual bool still_between_rigid(bool strict);
    virtual bool superset_was_between_rigid();
    virtual bool ignorable(bool flag);
    virtual bool possible_occ_bond();
    // 2 when a loop of fixed offsets along one direction implies this
    // dimension, else 0; offset gets its own offset along the loop direction.
    int implied_by_unidirectional_distance_loop(double* offset = nullptr);
    bool should_be_split();
    void sack_between_rigid(KLN3_between_fixed_mode mode);

protected:
    // The kind the other end is dimensioned to when one end is
    // dimensioned to a cone; -1 without a cone end.
    int cone_partner_kind();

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

public:
    // Kind queries, the implications the attribute word asks for and their
    // done marks, and further flag bits.
    bool a_symmetry_d_node() { return symmetry_d_node() != nullptr; }
    bool a_midstar_d_node() { return midstar_d_node() != nullptr; }
    bool an_equal_d_node() { return hes_node() != nullptr; }
    bool implies_perpendicular() { return (attributes() & 0x8u) != 0; }
    bool implies_concentric() { return (attributes() & 0x10u) != 0; }
    bool implies_equal_internal_freedom() { return (attributes() & 0x20u) != 0; }
    bool replace_with_equal_radius() { return (attributes() & 0x40u) != 0; }
    bool implies_concentric_done() const { return implied_concentric_done(); }
    void set_implies_concentric_done() { set_implied_concentric_done(); }
    void set_alias_type_dnode() { flag_word_ |= 0x80u; }
    void unset_alias_type_dnode() { flag_word_ &= ~0x80u; }
    bool was_pre_resolved() const { return (flag_word_ & 0x8000u) != 0; }
    void set_was_pre_resolved() { flag_word_ |= 0x8000u; }
    void unset_was_pre_resolved() { flag_word_ &= ~0x8000u; }
    void set_implied_contact() { flag_word_ |= 0x10000u; }
    void nullify_planar_angle_star_pointer() { planar_angle_star_ = nullptr; }
    // The ends as a symmetry relation sees them (the symmetric kinds answer
    // their images), and the partner of a symmetric pair.
    virtual KLN3_d_node* symmetry_partner() { return nullptr; }
    virtual KLN3_g_node* symmetric_gact() { return gact(); }
    virtual KLN3_g_node* symmetric_goth() { return goth(); }
    // The internal dimension the node's data was made from, or null.
    KLN3_internal_dimension* internal_dimension();

    // Parameter nodes at the dimension's ends. The parameter nodes of the
    // active and the other half-bond (either may be null) and how many
    // there are; the freedoms of those that still count as unknowns (the
    // counted nodes written out, the others nulled); the freedoms of the
    // unresolved fixed and free ones; the help-point locks of the end at
    // g (its first n parameters).
    int find_pnodes(KLN3_p_node** p1, KLN3_p_node** p2);
    int n_pnode_constraints(KLN3_p_node** p1, KLN3_p_node** p2);
    int n_fixed_pnode_constraints();
    int n_unfixed_pnode_constraints();
    bool lock_help_points(KLN3_g_node* g, int n);
    bool unlock_help_points(KLN3_g_node* g, int n);
    // The dimension's equation rows by geometry, or null.
    KLN3_matrix_row_holder* matrix_row_holder() const { return matrix_row_holder_; }
    void set_matrix_row_holder(KLN3_matrix_row_holder* h) { matrix_row_holder_ = h; }

private:
    KLN3_matrix_row_holder* matrix_row_holder_ = nullptr;
    int type_;
    bool constraint_ = false;
    KLN3_split_marker_g_node* marker_ = nullptr;
    KLN3_h_node* active_ = nullptr;
    KLN3_basic_g_node* third_bgnode_ = nullptr;
    bool rigid_ = false;
    bool rigid_stored_ = false;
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
    KLN3_d_node_status inter_output_status_ = KLN3_D_UNKNOWN;
    // Consequences already added: 0x4 parallel, 0x8 perpendicular, 0x10
    // concentric.
};

// The constrained state of putting t on top of s (5: they cannot hold
// together).
KLN3_API int KLN3_merge_constrained_states(int s, int t);
// An information coincidence may join a point, circle, parametric curve or
// spline curve (first) to a parametric surface (second).
KLN3_API bool KLN3_info_coi_types(KLN3_geometry_type first, KLN3_geometry_type second);
// g1 and g2 are known to share a centre: held by one rigid set at one
// centre, or joined by a concentric bond found among the bonds of both.
KLN3_API bool KLN3_centres_coincide(KLN3_kln3_globals& globals, KLN3_g_node* g1, KLN3_g_node* g2);

#endif
