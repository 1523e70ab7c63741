#ifndef KLN3_NODES_G_NODE_H
#define KLN3_NODES_G_NODE_H

// The node of the 3D graph that stands for one geometry: a point, line,
// plane, circle, curve, surface, rigid set, pattern, relative transform or
// number that the host added, or one that the solver made (copies, split
// children, markers, radial and angular partners). It owns the solver's
// geometry (KLN3_geometry) with its chosen root and saved transforms, the
// node data object that specialises it by geometry type, its memberships of
// rigid sets, drags and implied classes, its effectively-fixed reasons, and
// its fix and pin state.
//
// The virtual operations continue the basic node's table in their fixed
// order; the rigid set continues this one.

#include "common/stl/stack.h"
#include "common/utility/vector.h"
#include "kln3/base/g_component.h"
#include "kln3/base/resolvable_component.h"
#include "kln3/base/parametric_types.h"
#include "kln3/base/root.h"
#include "kln3/base/transform_3d.h"
#include "kln3/geometry/alias_type.h"
#include "kln3/include/kln3_types.h"
#include "kln3/nodes/basic_g_node.h"
#include "kln3/analysis/tt_type.h"

#include <memory>
#include "kln3/base/g_component.h"
#include "kln3/base/resolvable_component.h"
#include "kln3/geometry/alias_type.h"
#include "kln3/solve/resolvable_type.h"

class KLN3_ag_node;
class KLN3_ag_node_list;
class KLN3_alignment_node;
class KLN3_direction_def;
class KLN3_alignment_node_list;
class KLN3_application_geometry;
class KLN3_assoc_spline_node_list;
struct KLN3_compute_args;
class KLN3_ag_node;
class KLN3_ag_node_list;
class KLN3_application_geometry;
class KLN3_d_node_list;
class KLN3_g_node_list;
class KLN3_pb;
class KLN3_r_node_list;
class KLN3_split_marker_g_node;
class KLN3_split_vertex;
class KLN3_base_frustum;
class KLN3_basic_g_node_list;
class KLN3_bounded_g_node;
class KLN3_cl_dependee_data;
class KLN3_coplanar_node_wrapper_list;
class KLN3_detect_potential_chirality_change;
class KLN3_di_node;
class KLN3_dir_3d;
class KLN3_direction_alignment_class;
class KLN3_direction_alignment_node;
class KLN3_distanced_node;
class KLN3_drag_node;
class KLN3_eff_node_list;
class KLN3_equal_dimension_value;
class KLN3_fixed_identity_node;
class KLN3_fixed_parallel_node;
class KLN3_g_node_data;
class KLN3_geometry;
class KLN3_gi_node;
class KLN3_gi_node_list;
class KLN3_h_node;
class KLN3_i_edge;
class KLN3_identity_class;
class KLN3_identity_node;
class KLN3_internal_dimension;
class KLN3_internal_geometry;
class KLN3_lci_wrapper_node_list;
class KLN3_link_node_list;
class KLN3_local_data;
class KLN3_move_transform;
class KLN3_parallel_class;
class KLN3_parallel_node;
class KLN3_pattern_class_wrapper_list;
class KLN3_pre_resolve_data;
class KLN3_propagate_transforms;
class KLN3_r_node;
class KLN3_res_occ_object;
class KLN3_rigid_freedoms;
class KLN3_rigid_star_node;
class KLN3_rnv_data;
class KLN3_same_centre_class;
class KLN3_same_centre_node;
class KLN3_s_index_data;
class KLN3_si_node;
class KLN3_snl_node_list;
class KLN3_split_vertex;
class KLN3_types_table;
class KLN3_v_node;
class KLN3_type_nodes;
class KLN3_transform_3d;
class KLN3_g_node_data;
class KLN3_dir_3d;
enum dimension_type : int;
class KLN3_regeneration;
class KLN3_resolve_case;
class KLN3_subdiagram;
class KLN3_v_node_list;
class KLN3_ylt_g_data;
class KLN3_motor;
class KLN3_i_solver_stage;
class RNV_g_node;
class YLT_basic_geometry;
class KLN3_help_point;
class KLN3_dimension_data;
enum KLN3_ihalf_space : int;
class KLN3_hrnv_node_list;

using KLN3_h_node_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_h_node*, 128>;
using KLN3_r_node_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_r_node*, 128>;
using KLN3_g_node_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_g_node*, 128>;
using KLN3_d_node_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_d_node*, 128>;
using KLN3_g_node_ptr_stack = KLN3_g_node_stack;
using KLN3_d_node_ptr_stack = KLN3_d_node_stack;
using KLN3_rigid_star_node_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_rigid_star_node*, 128>;
using KLN3_double_vector = Orvane::kln3::utility::v1::vector<double, 16>;
using KLN3_int_vector = Orvane::kln3::utility::v1::vector<int, 16>;

// Deletes a node's data object (defined with the data, so that the node's
// header needs only its name).
struct KLN3_API KLN3_g_node_data_deleter {
    void operator()(KLN3_g_node_data* data) const;
};

// Deletes a curve's dependee data (defined with the data).
class KLN3_cl_dependee_data;
struct KLN3_API KLN3_cl_dependee_data_deleter {
    void operator()(KLN3_cl_dependee_data* data) const;
};

using KLN3_h_node_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_h_node*, 128>;
using KLN3_g_node_ptr_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_g_node*, 128>;
using KLN3_d_node_ptr_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_d_node*, 128>;
// One saved transform of a geometry node: the partition it was saved in,
// the geometry's transform and the values of its first two internal
// freedoms (NaN where the geometry has fewer).
struct KLN3_saved_transform {
    KLN3_i_partition* partition = nullptr;
    KLN3_transform_3d transform;
    double internal[2] = {0.0, 0.0};
};

class KLN3_API KLN3_g_node : public KLN3_basic_g_node {
public:
    // A node for a host geometry (or, without one, for an internal
    // geometry) of the type, in the list: its geometry is made for the type,
    // its cache refreshed when update_now is set and a reference node made
    // when make_reference is set.
    KLN3_g_node(KLN3_kln3_globals& g, KLN3_application_geometry* application, KLN3_basic_g_node_list* list,
                KLN3_geometry_type type, KLN3_internal_geometry* internal, bool update_now, bool make_reference,
                KLN3_base_frustum* frustum);
    // A copy: the geometry is a new copy of the given geometry's original
    // (of its internal or its host data), or that original itself when it
    // has neither; a reference node is always made.
    KLN3_g_node(KLN3_kln3_globals& g, KLN3_node_list* list, KLN3_geometry* geometry);
    // A node on the given geometry, taken unchanged; a reference node is
    // always made.
    KLN3_g_node(KLN3_kln3_globals& g, KLN3_geometry* geometry, KLN3_node_list* list);
    // A plain node of the type in the list, on the given geometry (or none),
    // with its node data and nothing else made: the node kinds that set
    // themselves up, and nodes built piece by piece.
    KLN3_g_node(KLN3_kln3_globals& g, KLN3_node_list* owner, KLN3_geometry_type type, KLN3_geometry_type_bp type_bp,
                KLN3_geometry* geometry);

    // The basic node's operations that this class answers (in their order).
    ~KLN3_g_node() override;
    void erase() override;
    bool anything_resolvable(bool flag) override;
    int n_resolves() const override;
    const KLN3_resolve_case* resolve_case(int i) const override;
    KLN3_res_itf_object* resolvability_object() const override { return resolvability_object_; }
    void set_resolvability_object(KLN3_res_itf_object* object) override;
    void set_not_resolvable(KLN3_node_status s) override;
    void initialise(KLN3_g_initialisation kind) override;
    void unresolve(KLN3_g_node_list* list) override;
    void re_initialise() override;
    void apply_computation_undo() override;
    void reset_for_resolve() override;
    void set_at_identity() override;
    KLN3_g_node* gnode() override { return this; }
    KLN3_g_node* dynamic_cast_gnode() override { return this; }
    KLN3_spline_curve* my_spline() override;
    bool update_cache(bool a, bool b) override;
    void turn_off_locking_on_cache() override;
    KLN3_g_node* geom_gn() override { return this; }
    KLN3_ref_bg_node_list* my_ref_node_list() override;
    void make_dormant() override;
    void make_non_dormant() override;
    KLN3_basic_g_node* graph_node() override;
    bool has_wild_transform() override;
    void reset_spline_data() override;
    void update_unknown(KLN3_g_node_list* list, bool flag) override;
    KLN3_dimension_to dim_to(int component) override;
    void* application_pointer() override;
    void set_application_pointer(void* pointer) override;
    void set_frustum(KLN3_base_frustum* frustum) override;
    KLN3_res_bias_comp resolve_time_bias(const KLN3_resolve_case* c) override;
    bool split_biased_out(KLN3_g_node_list* list) override;
    bool biased_subcomponent() override;
    void add_to_bias_heap(KLN3_bias_heap* heap, int level, KLN3_res_bias_comp* bias) override;
    bool remove_resolve_bias(int type) override;
    bool any_strong_resolve_bias(const KLN3_resolvable_component& c) override;
    bool any_bias(const KLN3_resolvable_component& c) const override;
    bool bias_overcome() const override;
    void set_bias_to_user_values() override;
    bool any_user_bias_set(int type) const override;
    void use_pinned_biases() override;
    void use_user_biases() override;
    // Adds a user resolve bias of the type with the weight on the component
    // (0: the whole geometry); true when added.
    bool add_user_bias(KLN3_res_bias_type type, double weight, int component);
    bool has_type_node() override;
    void set_type_node(int code, KLN3_type_node* node, int family) override;
    KLN3_type_node* type_node(int code, int family) override;
    KLN3_type_class* type_class(int code, int family) override;
    bool has_spline_constraints() override { return false; }
    bool a_spline_control_point() override;
    bool a_spline_interpolation_vector_point() override;
    bool a_repeated_spline_cp() override;
    bool an_equivalent_spline_control_point(KLN3_d_node* d) override;
    bool apply_shape_change(KLN3_regen_state regen, KLN3_undo_state undo) override;
    bool internal_freedoms_can_be_dragged() override;
    bool rigid() override;
    bool effectively_rigid() override;
    bool toggle_fix() override;
    void output_instant_status() override;
    void fix() override;
    void unfix() override;
    bool set_depth(int depth, KLN3_basic_g_node* root, KLN3_flagged<KLN3_node*>* marks) override;
    void set_curve_length_depth(int depth, KLN3_g_node* root, KLN3_curve_length_depth_checker& checker) override;
    double measured_internal_freedom(int i) override;
    void set_internal_freedom(int i, double value) override;
    void generate_foa_data(KLN3_foa_processor* processor) override;
    void generate_foa_data_no_supports(KLN3_foa_processor* processor) override;
    void toggle_status(KLN3_undo_mode mode) override;
    void set_output_status(KLN3_g_node_status s) override;
    void record_previous_output_status() override;
    void restore_previous_output_status() override;
    KLN3_g_node_status kln_status() override;
    void update_not_consistent(bool flag) override;
    bool solutions_differ(KLN3_at_status a, KLN3_at_status b) override;
    void set_solved_status() override;
    bool rigid_to_fixed() override;
    void set_within_bounds_status() override;
    bool verify_solved_status() override { return false; }
    void use_dynamic_undo() override;
    bool system() override;
    bool can_be_fixed() override;
    void just_fixed(bool add) override;
    void just_unfixed() override;
    void set_fixed_status(KLN3_fixed_type t) override;
    KLN3_fixed_type fixed_type(bool own_only) override;
    int type_class_excitation(int* out, int family) override;
    bool save_transform() override;
    void restore_transform() override;
    void delete_saved_transform() override;
    int g_comp() override;
    int g_comp_active() override;
    void compute_effectively_fixed() override;
    KLN3_spline_surface_g_node_data* spline_surface_g_node() override;
    KLN3_spline_g_node_data* spline_g_node() override;
    KLN3_spline_surface* my_spline_surface() override;
    void clean_up() override;
    void process_unresolved() override;
    void post_process_statuses(KLN3_flagged<KLN3_node*>* marks) override;
    bool resolve(const KLN3_resolve_case* c, KLN3_g_node_list* list, KLN3_g_node_list* list2,
                 KLN3_d_node_list* dimensions, int* counter, bool flag) override;
    int compute(KLN3_compute_args* args) override;
    void set_failed_ancestor(bool flag) override;
    void not_changed(bool flag) override;
    void not_consistent(bool during_drag) override;
    void set_not_changed() override;
    void set_not_consistent(KLN3_node_status s) override;
    void apply_output_status(KLN3_undo_mode mode) override;
    void apply_transform(KLN3_transform_signature* signature) override;
    void toggle_with_start() override;
    void toggle_with_inter() override;
    void set_inter_from_current() override;
    void reset_all_transforms() override;
    void invert_transform() override;
    bool moved_by_compute() override;
    int relative_rank(KLN3_basic_g_node* other) override;
    void numerical_resolve(KLN3_subdiagram* sd, KLN3_basic_g_node_stack* stack) override;
    void canonical_transform(const KLN3_transform_3d* t, double* const internal, KLN3_subdiagram* sd,
                             bool numeric_only) override;
    bool being_dragged() override { return being_dragged_; }
    void passify_transient_bonds() override;
    void activate_transient_bonds() override;
    int degrees_of_freedom() override;
    int total_dof() override;
    int internal_dof() override;
    bool include_in_dof_count() override;
    bool include_in_rigid_body_count() override;
    bool lc_enter(const KLN3_lc_entry_info& info) override;
    bool lc_stack_as_support(const KLN3_lc_support_stacking_info& info) override;
    bool lc_fixed(bool flag) const override;
    bool lc_free_but_dragged() const override;
    bool lc_stack_immediate_supports(const KLN3_lc_support_stacking_info& info) override;
    void add_to_checksum(KLN3_checksum_data* data) const override;

    // The operations this class adds, in their fixed order.
    virtual void make_dormant_during_add();
    virtual KLN3_resolvable_component complete_resolve_components();
    virtual KLN3_resolvable_component exterior_components();
    // Clears the flag words and counter of the node and of its membership.
    virtual void zero();
    // 4 without geometry, 2 for a plane, 3 when the whole component is the
    // rigid one, 1 when it is the centre, else 4.
    virtual int canonical_alias_type();
    virtual bool contains_fixed(bool not_moving_only);
    virtual bool self_laddering(KLN3_g_node* node, KLN3_g_comp component, int* sign, bool flag);
    virtual bool self_laddering_equivalent(KLN3_g_node* node, KLN3_g_node* node2, int component);
    virtual KLN3_d_node* create_bond_from(KLN3_internal_dimension* d, KLN3_g_node* g1, KLN3_g_node* g2);
    virtual KLN3_transform_3d pattern_positioning_transform(const KLN3_double_vector& v);
    virtual KLN3_transform_3d pattern_positioning_transform(const KLN3_int_vector& v);
    virtual KLN3_transform_3d positioning_transform();
    virtual bool set_positioning_transform(const KLN3_int_vector& v, const KLN3_transform_3d& t);
    virtual void imply_patterns(KLN3_rigid_star_node_stack* stars);
    virtual bool patterned_across_equivalence(bool flag);
    virtual bool pattern_resolvable() { return false; }
    virtual void set_starting_pattern_value();
    virtual void set_fixed_pattern_value(double v);
    virtual bool multipliers_match(int a, int b);
    virtual KLN3_g_node* last_traversed_ladder_node() { return this; }
    virtual bool equal_dimension_values_resolved();
    virtual bool alignment_node() { return false; }
    virtual KLN3_alignment_node* my_alignment_node() { return nullptr; }
    virtual KLN3_g_node* pattern_ref_node();
    virtual KLN3_g_node* original_application_gnode() { return this; }
    virtual KLN3_set_g_node* original_application_set();
    virtual KLN3_g_node* position_only_partner() { return nullptr; }
    virtual KLN3_g_node* non_radial_partner() { return nullptr; }
    virtual KLN3_rigid_star_node* rigid_star_node() { return nullptr; }
    virtual KLN3_star_node* equal_relative_transform_star() { return nullptr; }
    virtual KLN3_star_node* pattern_star() { return nullptr; }
    virtual KLN3_g_node* original_spline_point() { return this; }
    virtual void add_equal_dimension_value(KLN3_equal_dimension_value* e);
    virtual KLN3_i_edge* edge();
    virtual KLN3_g_node* parent() { return nullptr; }
    virtual KLN3_d_node* parallel_bond() { return nullptr; }
    virtual void set_parallel_bond(KLN3_d_node* d) { (void)d; }
    virtual KLN3_set_g_node* split_set() { return nullptr; }
    virtual bool is_a_member(KLN3_basic_g_node* other)
    {
        (void)other;
        return false;
    }
    // Kind 27, or the geometry has an internal geometry record (a short-lived
    // one only when include_short_lived is set).
    virtual bool internal_geometry(bool include_short_lived);
    virtual bool responsible_for_geometry(bool flag);
    virtual bool a_radial_g_node() { return false; }
    virtual bool an_external_set_g_node() { return false; }
    virtual bool splittable();
    virtual KLN3_g_node* make_split_child(KLN3_r_node_list* radii, KLN3_g_node_list* list, bool position_only);
    virtual void set_parent(KLN3_g_node* parent) { (void)parent; }
    virtual void set_positioned() {}
    virtual void reset_positioned() {}
    virtual void simple_unsplit() {}
    virtual bool positioned() { return false; }
    // Status 19 (a node left where it is stays under-defined).
    virtual void restore_graph();
    virtual void restore_subgraphs();
    virtual bool parallel(KLN3_g_node* other);
    virtual bool imply_self_ladder(KLN3_g_node* node, const KLN3_g_component& component, KLN3_d_node_stack* out);
    virtual bool replicate_into_sets_more(const KLN3_g_node_stack& sets, bool flag);
    virtual bool planar();
    virtual bool resolvable_within_set(bool flag, const KLN3_resolve_case* c);
    virtual bool resolvable(bool flag);
    virtual KLN3_res_occ_object* new_res_occ_object(KLN3_res_itf_object* object);
    virtual bool passive_resolvable();
    virtual int simply_pre_resolvable();
    virtual void simple_resolve(KLN3_resolve_case* c, KLN3_g_node_list* list, KLN3_g_node_list* list2,
                                KLN3_d_node_list* dimensions, int* counter);
    virtual bool move_unresolved(KLN3_g_node_list* list);
    virtual KLN3_g_node* split_angular(KLN3_res_itf_object* object, bool flag);
    virtual bool a_rigid_parametric();
    virtual bool all_copies_resolved();
    virtual void zero_transform(bool family);
    virtual void zero_translation(bool family);
    virtual void propagate_overdefined(KLN3_flagged<KLN3_node*>* marks);
    virtual void unfix_for_dragging();
    virtual KLN3_drag_result drag_result();
    virtual void adjust_transform_to_fixed(KLN3_transform_3d* t);
    virtual void reset_transform_to_fixed();
    virtual KLN3_g_node* coincident_plane();
    virtual bool collect_local_subdiagram(KLN3_local_data* data, KLN3_bond_type type, int n, KLN3_d_node* d);
    virtual KLN3_res_itf_object* create_resolvability_object();
    virtual RNV_g_node* rnv_g_node();
    virtual int get_assoc_g_nodes(int n, KLN3_g_node** nodes, void** pointers, bool flag);

    // Operations whose bodies the relation, class and node-data upkeep give
    // (they stand after the table of the node's own operations and are
    // answered by the node kinds of those parts).
    virtual int g_comp_centre();
    virtual int sub_class_g_comp(int code);
    virtual int g_comp_what_alias(int code);
    virtual bool geometrically_equivalent(int code, KLN3_g_node* other);
    virtual bool true_identical(KLN3_g_node* other);
    // The ordered dependees of a parametric or spline curve (the points on
    // it at their parameters, or the spline's interpolation conditions),
    // built on the first call and kept; null for other kinds.
    KLN3_cl_dependee_data* dependee_data();
    // Forgets the kept dependee data, for the owner when the dependees change.
    void discard_dependee_data() { dependee_data_.reset(); }
    virtual int parallel_aligned(KLN3_g_node* other);
    // Puts this node and other in one parallel class with the alignment
    // (0 not specified, 1 align, 2 anti-align) through a parallel d_node,
    // which is returned; null when the two are parallel already and the
    // alignment adds nothing, and the new d_node made redundant when they
    // were parallel.
    KLN3_d_node* merge_parallel(KLN3_g_node* other, bool rebond, bool from_ladder, int alignment);
    virtual KLN3_g_node* child(int i) const;
    // Some dimension on the bond list is a ladder centre bond (104, 121, 123
    // or 131).
    virtual bool a_ladder_third_end();
    virtual int n_array_patterns() { return 0; }
    virtual KLN3_g_node* array_pattern(int i)
    {
        (void)i;
        return nullptr;
    }
    // The equivalence of the components with another node (the first
    // dimension made, or null), and its front that measures the alignment
    // (a: the merge flag, b: measure).
    virtual KLN3_d_node* add_equivalence(KLN3_g_node* other, int code, int alignment);
    virtual KLN3_d_node* impose_equivalence(KLN3_g_node* other, int code, bool a, bool b);
    // The incidences the current geometry shows with another node, made in
    // the partition's dimension list (a: equal freedoms, b: ladder); the
    // first dimension made, or null.
    virtual KLN3_d_node* impose_incidence(KLN3_g_node* other, bool a, bool b);
    virtual KLN3_d_node* impose_symmetry(KLN3_g_node* other, KLN3_g_node* plane)
    {
        (void)other, (void)plane;
        return nullptr;
    }
    // A constraint of the type with the alignment and the asked end aliases
    // (flag: the ladder implications).
    virtual KLN3_d_node* add_constraint(KLN3_g_node* other, int type, KLN3_node_list* list, bool flag,
                                        int alignment, int alias, int other_alias);
    // A parallel between this node and other in the list on behalf of
    // implied_by (whose status the new node implies), or the existing one;
    // the stack, when given, receives a new node.
    KLN3_d_node* impose_parallel(KLN3_g_node* other, KLN3_d_node_list* list, KLN3_d_node* implied_by, void* stack,
                                 bool flag, bool search);
    // Both geometries have a direction sense and the senses differ.
    bool opposite_direction_alignment(KLN3_g_node* other);
    // The axis lines of this node and other are coplanar, or their line
    // classes are tied by an intersection or a coincidence.
    bool lines_coplanar_or_intersecting(KLN3_g_node* other);
    // The planes joined to this node by concentric dimensions, pushed onto
    // out.
    void concentric_planes(KLN3_g_node_stack* out);
    // A dimension between this node and another, in the list, that carries
    // the value and the status of an existing dimension, with the half
    // spaces of the two ends and the alignment; null when the node kind
    // cannot make it.
    virtual KLN3_d_node* add_dimension(KLN3_g_node* other, KLN3_d_node* carried, KLN3_node_list* list,
                                       KLN3_half_space first, KLN3_half_space second, int alignment)
    {
        (void)other, (void)carried, (void)list, (void)first, (void)second, (void)alignment;
        return nullptr;
    }
    // The node owns the internal geometry it was made on from now on.
    void adopt_internal_geometry();
    // The status the node is not resolvable with (0: resolvable).
    KLN3_node_status not_resolvable_status() const { return not_resolvable_; }
    // 0 unless both are directed kinds; else 2 when the geometries point
    // apart, 1 otherwise.
    virtual int measured_alignment(KLN3_g_node* other);
    virtual bool whole_component_relation(int code, KLN3_g_node* other, int other_code, int* type)
    {
        (void)code, (void)other, (void)other_code, (void)type;
        return false;
    }
    virtual KLN3_g_node* parallel_with_bonds();
    virtual KLN3_g_node* same_centre_with_bonds();
    // Services of the pattern relations. Ties the internal freedoms of
    // this node and other (false when the node kind cannot); the equal-size
    // node of a freedom type that the node belongs to, or null; whether the
    // node stands for an angular freedom; the perpendicular dimension
    // between this node and other, made when there is none.
    virtual KLN3_v_node* find_equal_radius(int type, bool flag)
    {
        (void)type, (void)flag;
        return nullptr;
    }
    virtual bool an_angular_g_node() const { return false; }
    // Whether an offset of this node along the direction of def can be
    // measured.
    bool measurable_along(const KLN3_direction_def& def);
    virtual void create_fixed_type_nodes() {}
    // A geometry is given the class data of this node for a family.
    virtual void set_classes_of_geometry(KLN3_geometry* g, int family);
    // The classes of the node are initialised.
    virtual void initialise_classes();
    // The identity and coplanar classes of the node are made when missing.
    virtual void create_implied_classes() {}
    virtual bool same_centre(KLN3_g_node* other);
    virtual KLN3_parametric_type parametric_limits(double* min, double* max);
    virtual KLN3_g_node* generating_curve() { return nullptr; }
    virtual bool perpendicular(KLN3_g_node* other);
    virtual KLN3_g_node* angular_base() { return nullptr; }
    virtual KLN3_g_node* radial_base() { return nullptr; }
    virtual int constrained_component();
    virtual void solved_status_step();
    virtual void store_bonds(int component, KLN3_h_node_stack* out);
    virtual bool self_symmetric(KLN3_g_node* node, KLN3_g_node* plane, int component, int* out, bool flag)
    {
        return node && node->self_symmetric(plane, component, out, flag);
    }
    virtual KLN3_d_node* imply_self_symmetry(KLN3_g_node* node, KLN3_g_node* plane, KLN3_node_list* dimensions,
                                             KLN3_d_node** second, int component)
    {
        return node ? node->imply_self_symmetry(plane, dimensions, second, component) : nullptr;
    }
    virtual bool same_plane_class(KLN3_g_node* other);
    virtual bool direction_classes_share_third_node(KLN3_g_node* other)
    {
        (void)other;
        return false;
    }
    virtual void replicate_into_sets_step(const KLN3_g_node_stack& sets, bool flag) { (void)sets, (void)flag; }
    virtual bool anything_resolvable_step(bool flag)
    {
        (void)flag;
        return false;
    }
    virtual int n_resolves_step() const { return 0; }
    virtual const KLN3_resolve_case* resolve_case_step(int i) const
    {
        (void)i;
        return nullptr;
    }
    virtual bool object_resolvable(const KLN3_resolve_case* c)
    {
        (void)c;
        return false;
    }
    virtual bool do_resolve(const KLN3_resolve_case* c)
    {
        (void)c;
        return false;
    }
    virtual void store_s_index_data(const KLN3_resolve_case* c) { (void)c; }
    virtual bool case_complete(const KLN3_resolve_case* c) const
    {
        (void)c;
        return false;
    }
    virtual bool basic_resolve_step(const KLN3_resolve_case* c, KLN3_g_node_list* list, KLN3_g_node_list* list2,
                                    KLN3_v_node_list* dimensions, int* out, bool flag)
    {
        (void)c, (void)list, (void)list2, (void)dimensions, (void)out, (void)flag;
        return false;
    }
    virtual void basic_numerical_resolve_step(KLN3_subdiagram* sd) { (void)sd; }
    virtual void move_supports_to(KLN3_g_node_list* list) { (void)list; }
    // Resolving: every active half-bond of the node becomes passive, its
    // dimension taking the status; the node's supports move into the list.
    void passify_all_active(KLN3_node_status status, bool flag);
    void move_supports(KLN3_g_node_list* list) { move_supports_to(list); }
    virtual void remove_from_ladder_classes() {}
    virtual void passify_type_nodes() {}
    virtual bool an_equivalent_spline_control_point();
    virtual int resolvable_type() { return 0; }
    virtual bool omit_when_resolving(int equivalence)
    {
        (void)equivalence;
        return false;
    }

    // Symmetry about a plane node. A component symmetric to itself (the
    // sign +1 mapped onto itself, -1 reversed), the direction alone, two
    // nodes symmetric to each other, the components a symmetry leaves
    // identical, and the constraints that a self-symmetry implies.
    bool self_symmetric(KLN3_g_node* plane, int component, int* sign, bool use_classes);
    bool self_symmetric(KLN3_g_node* plane, bool use_classes);
    bool angularly_self_symmetric(KLN3_g_node* plane, int* sign, bool use_classes);
    bool symmetric_to(KLN3_g_node* other, KLN3_g_node* plane);
    bool symmetric_to(KLN3_g_node* other);
    bool symmetric_to(int component, KLN3_g_node* other, KLN3_g_node* plane);
    bool symmetric_to(int component, KLN3_g_node* other, int other_component, KLN3_g_node_stack* planes);
    bool angularly_symmetric_to(KLN3_g_node* other, KLN3_g_node* plane);
    bool rigid_alias_symmetric_to(KLN3_g_node* other, KLN3_g_node* plane);
    KLN3_g_node* symmetric_about(KLN3_g_node* plane);
    bool correct_self_symmetric(KLN3_g_node* plane, int* component);
    bool correct_symmetric_to(KLN3_g_node* other, KLN3_g_node* plane, int* component);
    KLN3_d_node* imply_self_symmetry(KLN3_g_node* plane, KLN3_node_list* list, KLN3_d_node** second, int component);
    // Joins the parallel classes of the two nodes, returning the parallel
    // dimension that ties them (found or made).
    // Joins the same-centre classes of the two nodes, pushing the dimension
    // made to tie them.
    void merge_same_centre(KLN3_g_node* other, bool a, bool b, KLN3_d_node_stack* out, int alignment);

    // Constraints and dimensions the solver adds between this node (the
    // first end) and another, in the list; ladder makes the new node add
    // the constraints its ladders imply.
    KLN3_d_node* add_constraint(KLN3_g_node* other, int type, KLN3_node_list* list, bool ladder, int alias,
                                int other_alias);
    KLN3_d_node* add_constraint(KLN3_g_node* other, int type, KLN3_node_list* list, bool ladder,
                                KLN3_surface_orientation orientation, int alias, int other_alias);
    KLN3_d_node* add_constraint(KLN3_g_node* other, int type, KLN3_node_list* list, bool ladder,
                                KLN3_help_point* help, KLN3_help_point* other_help);
    KLN3_d_node* add_constraint(KLN3_g_node* other, int type, KLN3_node_list* list, bool ladder, KLN3_h_node* h1,
                                KLN3_h_node* h2, int alignment);
    // A constraint whose help points are re-read from a linked dimension's
    // data (linked: the end's help point is the linked data's).
    KLN3_d_node* add_constraint(KLN3_g_node* other, int type, KLN3_node_list* list, bool ladder, int alias,
                                int other_alias, KLN3_help_point* help, KLN3_help_point* other_help, bool linked,
                                bool other_linked, KLN3_dimension_data* data);
    KLN3_d_node* add_dimension(KLN3_g_node* other, int type, double value, KLN3_node_list* list, int alias,
                               int other_alias);
    KLN3_d_node* add_dimension(KLN3_g_node* other, int type, double value, KLN3_node_list* list, int alignment,
                               KLN3_ihalf_space half_space);
    KLN3_d_node* add_dimension(KLN3_g_node* other, int type, double value, KLN3_node_list* list,
                               KLN3_d_rigidity rigidity);
    KLN3_d_node* add_planes_dimension(KLN3_g_node* other, int type, KLN3_node_list* list, double value);
    KLN3_d_node* add_rigid_angle(KLN3_g_node* other, double value, KLN3_node_list* list);
    KLN3_d_node* add_rigid_planar_angle(KLN3_g_node* other, KLN3_g_node* axis, double value, KLN3_node_list* list);
    // Relations that hold, made unconditionally and marked as making no
    // progress.
    virtual KLN3_d_node* make_perpendicular(KLN3_g_node* other, bool ladder);
    KLN3_d_node* apply_parallel(KLN3_g_node* other, KLN3_node_list* list, bool ladder);
    bool apply_same_centre(KLN3_g_node* other, KLN3_node_list* list, bool ladder);
    bool apply_identity(KLN3_g_node* other, KLN3_node_list* list, bool equal_freedoms, bool ladder);
    // 0 unless both are directed kinds; else the alignment the classes
    // know, or the measured one.
    int get_alignment(KLN3_g_node* other, int type);
    // Relations the current geometry shows, made when they hold.
    bool impose_tangent(KLN3_g_node* other, KLN3_node_list* list, bool ladder);
    bool impose_tangent_with_aliases(KLN3_g_node* other, int alias, int other_alias, KLN3_node_list* list,
                                     bool ladder);
    KLN3_d_node* impose_perpendicular(KLN3_g_node* other, KLN3_node_list* list, bool ladder);
    bool impose_incidence(KLN3_g_node* other, KLN3_node_list* list, bool equal_freedoms, bool ladder);
    // Size freedoms held equal: the equal-radius dimension between the two
    // nodes with the freedom type of each end (direct: made now in the
    // partition's dimension list).
    KLN3_d_node* make_equal_radius(KLN3_g_node* other, int type, int other_type, bool direct, bool flag);
    KLN3_d_node* add_equal_internal_freedom_constraint(KLN3_g_node* other, int type, KLN3_node_list* list,
                                                       int freedom_type, int other_freedom_type);
    virtual KLN3_d_node* apply_equal_internal_freedom(KLN3_g_node* other, bool direct, int index, bool flag);
    KLN3_d_node* apply_equal_internal_freedom(int component, KLN3_g_node* other, int other_component, bool direct);
    // The equivalence of the components, every dimension made pushed on the
    // stack when one is given.
    void add_equivalence(KLN3_g_node* other, int components, int alignment, KLN3_d_node_stack* made, bool flag);
    void impose_equivalence(KLN3_g_node* other, int components, KLN3_d_node_stack* made, bool flag, bool measure);
    // A dimension of the type between the two nodes' families that already
    // belongs to an equal-size group, or null.
    KLN3_d_node* existing_equal_d_node(int a, int b, KLN3_g_node* other, int c, int d, int type);

    // Host enquiries of the nodes associated with this one. Each fills the
    // arrays (when given) while the count is below the capacity n and
    // answers the full count; a host pointer is the associated node's own.
    int get_assoc_d_nodes(int n, KLN3_d_node** dimensions, void** pointers);
    int get_assoc_p_nodes(int n, KLN3_p_node** parameters, void** pointers);
    int get_assoc_set(KLN3_set_g_node** set, void** pointer);
    // Deletes the node's local subdiagram.
    void clear_local_sub();

    // The splines the node is associated with (its list made on first
    // use, each spline held once), and the dependent spline curves of its
    // dependence bonds (pushed on the stack when one is given).
    void add_associated_spline(KLN3_spline_g_node_data* spline);
    void remove_associated_spline(KLN3_spline_g_node_data* spline);
    bool a_spline_control_or_interpolation_vector_point() const;
    bool is_spline_dependee(KLN3_g_node_stack* dependents);

    // Spline associations, components and relations of the node.
    bool an_internal_for_split_gnode();
    bool an_active_symmetry_axis();
    // same under a second name. The forms taking an alias or a resolvable
    // component narrow it; the centre, internal-freedom and rigid parts
    // follow the geometry type.
    int g_comp(KLN3_alias_type alias);
    int g_comp(const KLN3_resolvable_component& component);
    int g_comp_centre_equiv();
    int g_comp_if();
    int g_comp_rigid();
    // The component kept as the constrained one at pre-processing.
    void update_constrained_component();
    int g_comp_constrained() const { return g_comp_constrained_; }
    // How a dimension reaches the node for a component: 0 for points, lines
    // and planes; otherwise 3 for a direction or an axis, 2 for a point, 4
    // for a plane, 5 for a circle, 1 for anything else.

    // Same-class queries: both nodes have the type class of the kind and it
    // is the same class; for the sizes, both geometries carry the same
    // non-zero class number.
    bool same_point_class(KLN3_g_node* other);
    bool same_line_class(KLN3_g_node* other);
    bool same_circle_class(KLN3_g_node* other);
    bool same_ellipse_class(KLN3_g_node* other);
    bool same_cylinder_class(KLN3_g_node* other);
    bool same_sphere_class(KLN3_g_node* other);
    bool same_cone_class(KLN3_g_node* other);
    bool same_torus_class(KLN3_g_node* other);
    bool same_parametric_curve_class(KLN3_g_node* other);
    bool same_linear_pattern_class(KLN3_g_node* other);
    bool same_circular_pattern_class(KLN3_g_node* other);
    bool same_half_angle_class(KLN3_g_node* other);
    // The sizes of the two geometries are held equal (radius, minor radius).
    virtual bool same_radius_class(KLN3_g_node* other);
    virtual bool same_minor_radius_class(KLN3_g_node* other);
    // The sizes are held equal: the same node, or the same non-zero class
    // number of the radius (half angle) on both geometries.
    bool equal_radius(KLN3_g_node* other);
    bool equal_half_angle(KLN3_g_node* other);

    // Class memberships: joining fresh implied and type classes where the
    // node has none (all, the centre and coplanar part, the parallel part);
    // leaving them (every class; the type classes only, keeping or deleting
    // the holders); the holders of the set-local (5) and subdiagram (3)
    // type-class contexts.
    // Class numbers of the equivalence classes: a component's type-class
    // number in the context in force (set by the class upkeep), and the
    // host class number for a dimension type (2 centre, 4 parallel, 116
    // identity); the type class of a resolvable component.
    int equivalence_class_number(KLN3_g_comp c);
    int equivalence_class_number(dimension_type t);
    void set_equivalence_class_number(KLN3_g_comp c, int n);
    KLN3_type_class* type_class(const KLN3_resolvable_component& r);
    void initialise_centre_and_coplanar_classes();
    void initialise_parallel_classes();
    void erase_classes();
    void remove_from_type_classes();
    void delete_type_nodes();
    void create_local_type_nodes();
    void delete_local_type_nodes();
    void create_subdiagram_type_nodes();
    void delete_subdiagram_type_nodes();
    // The node's alignment nodes (made on first use and erased with the
    // node): adding one, erasing them all, merging those that describe the
    // same alignment.
    KLN3_node_list* alignment_list() const { return alignment_list_.get(); }
    void add_alignment_node(KLN3_g_node* alignment_node);
    void delete_alignment_nodes();
    void merge_alignment_nodes();

    // Walks over the groups that identity, same-centre and parallel
    // dimensions tie together. The representative that a half-bond should
    // be attached to; the fixed member of a group (not_moving_only asks for
    // a node fixed and not dragged); the chain of parallel or same-centre
    // dimensions to a target (the dimension at this node on top); and the
    // half-bonds that leave a group, optionally filtered by dimension types
    // (6 and 2 match coincidences and concentricities as well).
    KLN3_g_node* with_bonds(KLN3_h_node* h);
    KLN3_g_node* identical_with_bonds();
    KLN3_g_node* fixed_identical(bool not_moving_only);
    KLN3_g_node* fixed_parallel(bool not_moving_only, bool same_graph);
    KLN3_g_node* fixed_same_centre(bool not_moving_only);
    bool stack_parallels_between(KLN3_g_node* target, KLN3_d_node_ptr_stack* out);
    bool stack_same_centres_between(KLN3_g_node* target, KLN3_d_node_ptr_stack* out);
    void store_all_active(KLN3_h_node_stack* out);
    void store_all_active(int t, int k, KLN3_h_node_stack* out);
    void store_all_active(int t, KLN3_h_node_stack* out, bool include_redundant);
    void store_all_active_identical(KLN3_h_node_stack* out, KLN3_h_node_stack* redundant_out);
    void store_active_onto_parallel_tree(KLN3_h_node_stack* out, KLN3_d_node* from, const int* t);
    void store_active_onto_parallel_tree(KLN3_h_node_stack* out, bool include_redundant, KLN3_d_node* from,
                                         const int* t);
    void store_active_onto_distanced_tree(KLN3_h_node_stack* out, KLN3_h_node_stack* redundant_out, const int* t);

    // Equivalent nodes: old-style (by relations), correct (by type
    // classes), and on the assembly-motion path; the components two nodes
    // share; coplanarity; the node's under-defined freedoms for a
    // component.
    bool equivalent(KLN3_g_node* other);
    bool equivalent(int c, KLN3_g_node* other);
    bool correct_equivalent(int c, KLN3_g_node* other);
    bool rnv_equivalent(int c, KLN3_g_node* other);
    int equivalence_g_comp(KLN3_g_node* other);
    bool coplanar(int a1, KLN3_g_node* other, int a2, bool check_classes);
    int underdefined(int component);
    // Connectivity through equivalence bonds.
    bool connected(int c, KLN3_g_node* target, KLN3_d_node* excluded = nullptr);
    bool correct_connected(int c, KLN3_g_node* target, KLN3_d_node* excluded, bool allow_renormalised);
    bool connected_concentric(KLN3_g_node* target, bool only_active);
    bool connected_identical_old_style(KLN3_g_node* target, bool only_active);
    bool connected_same_centre_old_style(KLN3_g_node* target, bool only_active);
    bool connected_same_centre(KLN3_g_node* target);
    bool permanent_concentric(const KLN3_g_node_ptr_stack& targets, bool only_active);
    bool not_connected_via_free_subdiag_members(int c, KLN3_g_node* target, const KLN3_flag& flag);
    // The fixed (not dragged) node of the equivalence family, and the
    // family's first node like a model.
    KLN3_g_node* fixed_component(int c);
    KLN3_g_node* correct_fixed_component(int c);
    KLN3_g_node* find_equivalent(int c, KLN3_g_node* model);
    // Points and planes coincident with the node.
    KLN3_g_node* coincident_point();
    void coincident_point(KLN3_g_node_ptr_stack* out);
    void coincident_plane(KLN3_g_node_ptr_stack* out);
    // Dimensions between two equivalence families.
    KLN3_d_node* constrained(KLN3_g_node* other, int a, int b);
    KLN3_d_node* correct_constrained(int a, int t, KLN3_g_node* other, int c);
    KLN3_d_node* constrained_concentric(KLN3_g_node* other);
    KLN3_d_node* constrained_tangent(KLN3_g_node* other);
    bool constrained_to(int t, KLN3_g_node* other, KLN3_d_node_ptr_stack* out);
    // Gathering walks: the nodes tied to this one by one kind of bond,
    // pushed on out from this node on (the forms taking a marking bit are
    // the walk itself; the others make and clear their own marks).
    void stack_equivs_and_plane_dist_planes(KLN3_g_node_ptr_stack* out, KLN3_h_node* arriving, bool include_redundant);
    void stack_equivs_and_plane_dist_planes(KLN3_g_node_ptr_stack* out, KLN3_h_node* arriving, bool include_redundant,
                                            const KLN3_flag& flag);
    void stack_same_centres(KLN3_g_node_ptr_stack* out, KLN3_h_node* arriving, bool include_redundant);
    void stack_same_centres(KLN3_g_node_ptr_stack* out, KLN3_h_node* arriving, bool include_redundant,
                            const KLN3_flag& flag, KLN3_flagged<KLN3_d_node*>* excluded);
    void stack_parallels(KLN3_g_node_ptr_stack* out, bool include_redundant, bool skip_over_defined,
                         KLN3_flagged<KLN3_d_node*>* excluded);
    void stack_parallels(KLN3_g_node_ptr_stack* out, bool include_redundant, bool skip_over_defined,
                         KLN3_flagged<KLN3_d_node*>* excluded, const KLN3_flag& flag, KLN3_d_node* arriving);
    void stack_identicals(KLN3_g_node_ptr_stack* out, KLN3_h_node* arriving, bool include_redundant,
                          KLN3_flagged<KLN3_d_node*>* excluded);
    void stack_family_tree(KLN3_g_node_ptr_stack* out, bool flag);
    void stack_unresolved_equivalents(int c, KLN3_g_node_ptr_stack* nodes, KLN3_d_node_ptr_stack* dims,
                                      bool include_redundant_fixed);
    void stack_unresolved_equivalents(int c, KLN3_g_node_ptr_stack* nodes, KLN3_d_node_ptr_stack* dims,
                                      bool include_redundant_fixed, KLN3_flagged<KLN3_g_node*>* visited,
                                      KLN3_d_node* arriving);
    void stack_unresolved_correct_equivalents(int c, KLN3_g_node_ptr_stack* nodes, KLN3_d_node_ptr_stack* dims,
                                              bool include_redundant_fixed);
    void stack_unresolved_correct_equivalents(int c, KLN3_g_node_ptr_stack* nodes, KLN3_d_node_ptr_stack* dims,
                                              bool include_redundant_fixed, KLN3_flagged<KLN3_g_node*>* visited,
                                              KLN3_d_node* arriving);
    void stack_unresolved_instanced_equivalents(int c, KLN3_g_node_ptr_stack* nodes, bool need_centre);
    void stack_unresolved_instanced_equivalents(int c, KLN3_g_node_ptr_stack* nodes, bool need_centre,
                                                KLN3_flagged<KLN3_g_node*>* visited, KLN3_d_node* arriving);
    void stack_unresolved_pattern_equivalents(int c, KLN3_g_node* pattern, KLN3_g_node_ptr_stack* nodes,
                                              bool need_both);
    void stack_unresolved_pattern_equivalents(int c, KLN3_g_node* pattern, KLN3_g_node_ptr_stack* nodes,
                                              bool need_both, KLN3_flagged<KLN3_g_node*>* visited,
                                              KLN3_d_node* arriving);
    // The alignment node holding a parameter node, the direction that
    // bounded distances at their bounds push the node along, and the
    // topmost node of a that lies in b or shares an identity class with one
    // of its nodes.
    KLN3_g_node* find_alignment_node(KLN3_p_node* p);
    bool find_bounded_dis_direction(KLN3_dir_3d* out);
    KLN3_g_node* find_common_geometry(KLN3_g_node_ptr_stack& a, KLN3_g_node_ptr_stack& b) const;

    // Paths of equivalence bonds to a node that shares a component with
    // this one (for the active component, for c by the older test, for c by
    // the stricter test, and on the assembly-motion path), and of parallel
    // bonds: the path's dimensions are pushed in order from this node; a
    // failed search leaves the stack as it was.
    bool find_path_of_equivalence_bonds(KLN3_g_node* target, KLN3_d_node_ptr_stack* path);
    bool find_path_of_equivalence_bonds(KLN3_g_node* target, int c, KLN3_d_node_ptr_stack* path);
    bool correct_find_path_of_equivalence_bonds(KLN3_g_node* target, int c, KLN3_d_node_ptr_stack* path);
    bool find_rnv_path_of_equivalence_bonds(KLN3_g_node* target, KLN3_d_node_ptr_stack* path);
    bool find_path_of_parallel_bonds(KLN3_g_node* target, KLN3_d_node_ptr_stack* path);

    // Relation queries between two nodes, from the class numbers on the
    // geometries, the class objects, the partition's perpendicular table
    // and the bond list. Directions (parallel_aligned: 0 parallel with the
    // sense undecided, 1 not parallel, 2 aligned, 3 anti-aligned):
    int geometric_parallel_aligned(KLN3_g_node* other);
    int parallel_alignment_sign(KLN3_g_node* other);
    bool locally_parallel(KLN3_g_node* other);
    bool locally_perpendicular(KLN3_g_node* other);
    bool not_parallel(KLN3_g_node* other);
    bool perpendicular(KLN3_g_node* other, bool use_classes, bool prefer_classes);
    bool can_be_perpendicular(KLN3_g_node* other);
    bool angled(KLN3_g_node* other);
    bool angular_inequalities_allows_parallel(KLN3_g_node* other);
    bool angular_inequalities_allows_perpendicular(KLN3_g_node* other);
    using angular_bound_test = bool (*)(KLN3_kln3_globals& g, bool has_lower, double lower, bool has_upper,
                                        double upper);
    bool inequality_bounds_allows_angular_constraint(KLN3_g_node* other, angular_bound_test test);
    void collect_dnodes_with_rigid_angular_inequalities(KLN3_g_node* other, KLN3_flagged<KLN3_d_node*>* out);
    bool same_direction_alignment_class(KLN3_g_node* other, int* sign);
    // Centres and identities.
    bool same_centre_type(KLN3_g_node* other);
    bool locally_same_centre(KLN3_g_node* other);
    bool not_concentric(KLN3_g_node* other);
    bool distanced(KLN3_g_node* other);
    bool common_parent(KLN3_g_node* other);
    // Lookups over the bond list.
    KLN3_d_node* constrained_to(KLN3_g_node* other);
    KLN3_d_node* coincident_bond(KLN3_g_node* other);
    KLN3_d_node* concentric_bond(KLN3_g_node* other);
    KLN3_d_node* tangent_bond(KLN3_g_node* other);
    KLN3_d_node* angled_to(KLN3_g_node* other, bool allow_parallel, bool allow_perpendicular);
    bool ylt_constrained_to(int type, KLN3_g_node* other);
    bool ylt_radius_constrained(int type);
    bool is_dependent_on(KLN3_basic_g_node* node);
    bool only_centre_bonds();
    bool has_circumference_bond();
    bool has_external_bonds();
    bool has_non_redundant_external_bonds();
    bool has_bonds_outside_set();
    bool has_constrainable_components();
    bool necessary_position_constraint();
    bool any_curve_lengths();
    bool any_planar_pipes();
    bool an_angle_axis_for(KLN3_g_node* other);
    bool alias_distance_to(KLN3_g_node* other, KLN3_d_node** d);
    bool dimensioned_to(int type, KLN3_g_node* other, KLN3_d_node** d, bool scope, bool loose, bool rigid_only);
    KLN3_d_node* coincident_with(KLN3_flagged<KLN3_g_node*>* flagged, KLN3_g_node* other);
    KLN3_d_node* constrained_coi(KLN3_g_node* other);
    KLN3_d_node* perpendicular_with(KLN3_flagged<KLN3_g_node*>* flagged, KLN3_g_node* other, KLN3_d_node* dimension);
    KLN3_d_node* constrained_perpendicular(KLN3_g_node* other);
    bool coincident_geometry_data(int component, KLN3_g_node* other, int other_component, int accuracy);
    // Geometry common to two nodes.
    KLN3_g_node* common_point(KLN3_g_node* other);
    KLN3_g_node* common_plane(KLN3_g_node* other);
    KLN3_g_node* coplanar_gnodes(KLN3_g_node* a, KLN3_g_node* b);
    KLN3_g_node* tangent_to_common_plane(KLN3_g_node* other);
    void gather_lines_concentric_to_point(KLN3_g_node_ptr_stack* stack, KLN3_flagged<KLN3_node*>* flagged,
                                          KLN3_flagged<KLN3_node*>* filter);
    void gather_points_concentric_to_line(KLN3_g_node_ptr_stack* stack, KLN3_flagged<KLN3_node*>* flagged);
    // Rigidity and ranking.
    bool simply_relatively_rigid(KLN3_g_node* other);
    KLN3_node_status rigid_supports(const KLN3_h_node_stack& bonds, bool force);
    int check_active_bonds(bool b, KLN3_d_node_ptr_stack* args, KLN3_flagged<KLN3_d_node*>* flagged);
    bool should_promote_pure_direction_node(KLN3_g_node* other);
    // Marks the type-class tree nodes of the node stale.
    void invalidate_type_class_tree_nodes();
    void promote_pure_direction_node();
    // Set by pre-processing when a set bond updated the node.
    bool updated_from_set_bond() const { return updated_from_set_bond_; }
    void set_updated_from_set_bond(bool on) { updated_from_set_bond_ = on; }

    // Node data.
    KLN3_g_node_data* data() const;
    KLN3_g_node_data* g_node_data() const { return data(); }
    // Hands the node a data object of a kind of its own (the node owns it).
    void set_g_node_data(KLN3_g_node_data* d);
    KLN3_i_edge* data_edge() { return edge(); }

    // The geometry and its set-up.
    KLN3_geometry* geometry() const { return geometry_; }
    // Makes the geometry of the type for the host or the internal geometry,
    // the node's geometry from then on.
    void setup_geometry(KLN3_application_geometry* application, KLN3_internal_geometry* internal,
                        KLN3_geometry_type type, KLN3_base_frustum* frustum);
    // Neither host geometry nor internal geometry record.
    bool long_lived_internal() const;
    KLN3_application_geometry* application_geometry() const;
    KLN3_base_frustum* frustum() const;
    bool persistent_system() const;
    const KLN3_transform_3d* transform() const;
    int period() const;
    bool periodic() const;
    void set_period(int p);
    bool an_alias_parametric() const;
    bool a_locked_length_parametric();
    bool regenerate_during_compute(bool refresh);
    void set_regeneration_transform_subs();
    void regenerate_fixed_type_class_geometry();
    void update_parametric_help_data(KLN3_subdiagram* sd);
    bool parametric_limits_jiggle_correction(KLN3_h_node* h);
    bool currently_regenerating() const;

    // Roots.
    const KLN3_root& root() const { return root_; }
    KLN3_root& root() { return root_; }
    int root_number() const { return root_.number(); }
    void set_root_number(int n) { root_.set_number(n); }
    void set_root(const KLN3_root& r) { root_ = r; }
    KLN3_root* root_table() const { return root_table_; }
    void set_root_table(KLN3_root* table, int n);
    int n_root_table() const { return n_root_table_; }
    int nbits_root() const { return root_.nbits(); }

    // Statuses of the geometry (internal under-defined masks).
    int int_underdef_status() const { return int_underdef_status_; }
    void set_int_underdef_status(int m) { int_underdef_status_ = m; }
    int previous_int_underdef_status() const { return previous_int_underdef_status_; }
    int intermediate_int_underdef_status() const { return intermediate_int_underdef_status_; }
    int app_underdef_status(int* mask);
    int component_mask(const KLN3_g_component& c);
    bool check_status();
    void set_pruned_statuses();
    bool really_well_defined(KLN3_h_node_stack* bonds, int positional, int angular, int internal);
    virtual bool propagate_overdefined_to_fixed(bool angular_only, KLN3_flag& flag, KLN3_flagged<KLN3_node*>* marks);
    void not_consistent_propagation(const KLN3_h_node_stack& bonds, KLN3_node_status status);
    void propagate_resolutions(int accuracy_index);
    int radial_dof();
    void set_not_consistent_radius(KLN3_node_status s);
    void not_consistent_between(KLN3_g_node* other);

    // Computation.
    // The radius nodes of the active hr nodes, in list order.
    void collect_r_nodes(KLN3_r_node_stack* out);
    int compute_root(KLN3_compute_args* args);
    int compute_internal(bool first);
    int compute_root_from_bonds(KLN3_compute_args* args, KLN3_h_node_stack* bonds, bool first_free,
                                bool second_free);
    int compute_solution(KLN3_compute_args* args, KLN3_h_node_stack* bonds, KLN3_r_node_stack* r_nodes,
                         bool first_free, bool second_free, bool bonds_only, KLN3_propagate_transforms* propagation,
                         bool allow_root_remeasure, bool* root_changed, bool use_motor_root);
    int compute_solution(KLN3_root& root, KLN3_h_node_stack* bonds, KLN3_r_node_stack* r_nodes, bool first_free,
                         bool second_free, bool keep_root, const KLN3_i_solver_stage* stage, bool bonds_only,
                         KLN3_propagate_transform_mode mode, KLN3_propagate_transforms* propagation,
                         bool allow_root_remeasure, bool* root_changed, bool use_motor_root);
    int compute_motor(KLN3_compute_args* args, KLN3_motor* motor, KLN3_h_node_stack* bonds,
                      KLN3_r_node_stack* r_nodes, bool first_free, bool second_free, bool bonds_only,
                      KLN3_propagate_transforms* propagation, bool allow_root_remeasure, bool* root_changed);
    int compute_numerically(const KLN3_i_solver_stage* stage, KLN3_h_node_stack* bonds, KLN3_r_node_stack* r_nodes,
                            bool extra_bonds_given);
    void compute_effectively_fixed_internal_freedom(double first, double second);
    bool algebraic_compute();
    bool equivalent_computed(KLN3_geometry** out, int creation_limit);
    int n_internal_constraints(bool second);

    // Roots and s-index.
    // The node's root number computed from its active bonds for the
    // resolvable type into out; a bond whose half-bond or dimension carries
    // the mark is left out, and excluded is then set.
    int compute_root_number(const KLN3_resolve_case* c, const KLN3_resolvable_type& type, KLN3_root* out,
                            bool* excluded, const KLN3_flag* marks, bool flag);
    // Forgets the local subdiagram data of the node's last root count.
    void clear_local_subdiagram_data();
    bool planar_angle_chirality(KLN3_h_node_stack* bonds, KLN3_root& root);
    bool special_root_case(KLN3_h_node_stack* bonds, bool first_compute, int* value, int* index);
    bool update_root_from_special_root(KLN3_h_node_stack* bonds, int* index, KLN3_root& root);
    bool measure_special_root_case1(KLN3_g_node* line, KLN3_g_node* crossing, double distance, bool first_compute,
                                    int* value);
    bool convert_special_root_case1(KLN3_g_node* line, KLN3_g_node* crossing, double distance, KLN3_root& root);
    int point_order_on_curve_root(KLN3_h_node* h1, KLN3_h_node* h2);
    bool will_change_order(KLN3_h_node* h1, KLN3_h_node* h2);
    bool s_index_is_singular() const;
    void store_s_index_data(const KLN3_s_index_data& data);
    bool update_s_index_value(double v);
    KLN3_s_index_data* s_index_data() const { return s_index_data_; }

    // Fixing.
    KLN3_fixed_type fixed_status() const { return fixed_status_; }
    bool fixed_independent_of_set() const { return fixed_status_ == 7; }
    void save_fixed_status() { saved_fixed_status_ = fixed_status_; }
    void restore_fixed_status() { set_fixed_status(saved_fixed_status_); }
    KLN3_fixed_type saved_fixed_status() const { return saved_fixed_status_; }
    void fix_by_ylt();
    bool fixed_by_set();
    bool fixed_dragged();
    KLN3_fixed_type fixed_type_in_original_set(KLN3_set_g_node* set);
    bool free_in_original_set(KLN3_set_g_node* set) { return fixed_type_in_original_set(set) == 0; }
    KLN3_g_node* fixed_set(bool not_moving_only, KLN3_g_node* exclude);
    bool any_connected_fixed();
    bool one_other_connected_fixed(KLN3_g_node** out);
    bool parallel_to_fixed(KLN3_g_node_stack* stack, KLN3_g_node** out);
    bool same_as_fixed(KLN3_g_node_stack* stack, KLN3_g_node** out);
    bool same_identical_as_fixed(KLN3_g_node_stack* stack, KLN3_g_node** out);
    void delete_fixed_type_nodes();
    bool add_effectively_fixed_reason(KLN3_g_node* p);
    bool add_effectively_fixed_reason(const KLN3_g_node_stack& stack);
    void store_effectively_fixed_position();
    KLN3_geometry* effectively_fixed_position() const { return effectively_fixed_position_; }
    bool fixed_value_radius(double* out, int type);
    int internal_freedom_type(int i);
    void set_internal_freedom_value(bool second, double v);
    virtual bool equal_internal_freedom(KLN3_g_node* other);
    virtual bool equal_internal_freedom(int type, const KLN3_g_node* other, int other_type);
    bool equal_radius(int type, const KLN3_g_node* other, int other_type)
    {
        return equal_internal_freedom(type, other, other_type);
    }
    bool can_be_equal_internal_freedom(KLN3_g_node* other, int type, int other_type);
    bool invalid_internal_freedoms();
    int num_pos_fix_status() const { return num_pos_fix_status_; }
    void set_num_pos_fix_status(int bits) { num_pos_fix_status_ |= bits; }
    void reset_num_pos_fix_status() { num_pos_fix_status_ = 0; }

    // Transforms.
    // The geometry keeps a transform of its own (own) or follows its
    // original application set's again.
    void use_own_transform(bool own);
    int n_saved_transforms() const { return saved_transforms_.size(); }
    void zero_family_transforms();
    void zero_family_translation();
    void concatenate_to_move(double increment, int index);
    void concatenate_to_move(const KLN3_transform_3d* t);
    void concatenate_move_to_transform();
    void set_transform_to_move();
    KLN3_move_transform* find_move() const { return move_; }
    void set_move(KLN3_move_transform* m) { move_ = m; }
    KLN3_g_node* transform_object();
    bool transform_to_coincide(KLN3_g_node* other, const KLN3_g_component& component, bool any_alignment);
    bool transform_to_coincide(KLN3_geometry* other, const KLN3_g_component& component, int mode,
                               KLN3_transform_3d* out);
    KLN3_transform_3d transform_for_propagation_onto(KLN3_g_node* other, bool with_stationary_point);
    void adjust_help_points_for_rigid_transform(const KLN3_transform_3d* t);
    void adjust_help_points_for_set_transform(const KLN3_transform_3d* t);
    KLN3_g_node* invariant_space();
    bool relative_transform_defining();
    bool same_relative_transform_class(const KLN3_g_node* other);
    void reset_identity_class();
    void reset_pattern_class();

    // Dragging and jiggling.
    void fix_for_dragging();
    int get_deepest();
    int get_deepest(KLN3_g_node** out);
    void set_deepest(KLN3_g_node** nodes, int count);
    void set_drag_transform(KLN3_flagged<KLN3_g_node*>* visited, KLN3_transform_3d* t, bool with_equivalents);
    void set_drag_transform_and_expand_wild_box_if_required(const KLN3_transform_3d* t1,
                                                            const KLN3_transform_3d* t2, int reason);
    bool add_centred_to_rigid_freedoms(KLN3_rigid_freedoms* moving, const KLN3_transform_3d& t,
                                       KLN3_rigid_freedoms* fixed);
    bool add_directed_to_rigid_freedoms(KLN3_rigid_freedoms* moving, const KLN3_transform_3d& t,
                                        KLN3_rigid_freedoms* fixed);
    bool mate_rigid_freedoms(const KLN3_rigid_freedoms& moving, const KLN3_rigid_freedoms& fixed,
                             KLN3_transform_3d* out);
    void jiggle(double factor, bool internal, bool translation_only, KLN3_dir_3d* preferred, bool reverse_rotation,
                bool reverse, KLN3_detect_potential_chirality_change* detector);
    bool jiggle_g_node(KLN3_jiggle_iterator* iterator);
    bool bounded_jiggled(int count, int* before, int* after);
    KLN3_dir_3d last_jiggle_translation_dir();
    void set_being_dragged(bool b) { being_dragged_ = b; }
    void set_dragged_app_node(bool b) { dragged_app_node_ = b; }
    bool being_dragged_or_dragged_app_node() const { return being_dragged_ || dragged_app_node_; }
    bool being_pinned() const { return being_pinned_; }
    void set_being_pinned(bool b) { being_pinned_ = b; }
    void mark_pinned() { being_pinned_ = true; }
    KLN3_di_node* di_node() const { return di_node_; }
    void set_di_node(KLN3_di_node* n) { di_node_ = n; }
    void set_pointer_to_drag_node(KLN3_di_node* n) { di_node_ = n; }
    virtual KLN3_basic_g_node* drag_node() const;
    KLN3_basic_g_node* my_drag_node() const;

    // Bond store.
    void store_bonds(int c, KLN3_h_node_stack* active, KLN3_h_node_stack* redundant, KLN3_g_node_stack* family);
    void store_bonds(int c, KLN3_h_node_stack* active, KLN3_h_node_stack* redundant, int t);
    void correct_store_bonds(int c, KLN3_h_node_stack* active, KLN3_h_node_stack* redundant);
    void correct_store_bonds(int c, KLN3_h_node_stack* active, KLN3_h_node_stack* redundant, int t);
    void store_act_red_bonds(int c, KLN3_h_node_stack* out);
    void store_all_bonds(int c, KLN3_h_node_stack* out);
    void store_all_bonds(int c, KLN3_h_node_stack* out, int t);
    void store_all_bonds_which_apply_to(int c, KLN3_h_node_stack* active, KLN3_h_node_stack* inactive);
    void store_active_bonds_which_apply_to(int c, KLN3_h_node_stack* out);
    void store_active_bonds_which_apply_to(KLN3_h_node_stack* out);
    KLN3_g_node* store_active_and_fixed(int c, KLN3_h_node_stack* out, KLN3_d_node* excluded);
    void store_resolving_ladder_bonds(int c, KLN3_h_node_stack* out, KLN3_g_node_stack* family);
    bool stack_od_bonds(int c, KLN3_h_node_stack* plain, KLN3_h_node_stack* equivalent,
                        KLN3_flagged<KLN3_g_node*>* flagged, KLN3_d_node* excluded);
    void stack_touching_bonds(KLN3_h_node_stack* out);
    void stack_active_from_descendants(KLN3_h_node_stack* out);
    void store_bounded_angle_states(int* count, int* states);
    bool find_from_set_bond();
    bool any_constraints_excluding(KLN3_g_node* other);

    // Lifecycle and memberships.
    void clean_up_eff_list();
    void clean_up_snl_list();
    bool check_h_list(bool allow_passive);
    void on_erase(KLN3_v_node* v);
    bool active_in_set() const;
    bool resolved_in_set() const;
    virtual bool passive_in_set() const;
    virtual bool still_in_set() const;
    bool still_in_set(bool include_dormant) const;
    virtual KLN3_set_g_node* set() const;
    KLN3_set_g_node* set(bool include_dormant) const;
    KLN3_set_g_node* original_set(bool include_dormant) const;
    KLN3_set_g_node* original_set() const;
    KLN3_set_g_node* my_set() const;
    KLN3_set_g_node* my_set(bool include_dormant) const;
    bool effectively_passive_in_set();
    bool passive();
    bool still_in_instance_set();
    bool still_in_pattern();
    KLN3_si_node* si_node() const { return cached_si_node_; }
    // The membership, also when it is dormant (include_dormant), else the
    // cached one.
    KLN3_si_node* si_node(bool include_dormant) const { return include_dormant ? set_membership_ : cached_si_node_; }
    KLN3_si_node* set_membership() const { return set_membership_; }
    void set_pointer_to_set(KLN3_si_node* s) { set_membership_ = s; }
    void set_cached_si_node(KLN3_si_node* s) { cached_si_node_ = s; }
    void set_si_node(KLN3_si_node* s) { set_membership_ = cached_si_node_ = s; }
    virtual bool pure_direction_node() const { return pure_direction_node_; }
    // The rigid set that owns the node's direction list (a pure direction
    // node), or null.
    KLN3_set_g_node* direction_list_set() const;

    // The optional lists, made on first need.
    KLN3_ag_node_list* verify_ag_list();
    KLN3_eff_node_list* verify_eff_list();
    KLN3_snl_node_list* verify_snl_list();
    KLN3_link_node_list* verify_pp_list();
    KLN3_link_node_list* verify_tic_list();
    KLN3_lci_wrapper_node_list* verify_lc_list();
    void verify_hrnv_list();
    KLN3_gi_node* verify_gi_node(KLN3_gi_node_list* list);
    KLN3_gi_node* gi_node(KLN3_gi_node_list* list) { return verify_gi_node(list); }
    KLN3_ag_node_list* ag_list() const { return ag_list_; }
    KLN3_eff_node_list* eff_list() const { return eff_list_; }
    KLN3_snl_node_list* snl_list() const { return snl_list_; }
    KLN3_link_node_list* pp_list() const { return pp_list_; }
    KLN3_link_node_list* tic_list() const { return tic_list_; }
    bool any_tangent_instance_chains() const;
    KLN3_lci_wrapper_node_list* ladder_class_list() const { return lc_list_; }
    KLN3_coplanar_node_wrapper_list* coplanar_nodes() const { return coplanar_nodes_; }
    KLN3_coplanar_node_wrapper_list* local_coplanar_nodes() const { return local_coplanar_nodes_; }
    KLN3_pattern_class_wrapper_list* pattern_nodes() const { return pattern_nodes_; }
    KLN3_assoc_spline_node_list* assoc_spline_node_list() const { return assoc_splines_; }
    void set_pointer_to_angular_node(KLN3_ag_node* n) { angular_node_ = n; }
    KLN3_ag_node* angular_node() const { return angular_node_; }
    void set_pointer_to_graph_include_node(KLN3_gi_node* n) { gi_node_ = n; }
    KLN3_gi_node* graph_include_node() const { return gi_node_; }

    // Children and partners.
    void add_child(KLN3_g_node* child);
    void remove_children();
    KLN3_g_node* const* children() const { return children_; }
    KLN3_g_node* radial_partner() const { return radial_partner_; }
    void set_radial_partner(KLN3_g_node* g) { radial_partner_ = g; }
    KLN3_g_node* alias_partner() const { return alias_partner_; }
    void set_alias_partner(KLN3_g_node* g) { alias_partner_ = g; }
    KLN3_g_node* alias_replace_parent() const { return alias_replace_parent_; }
    void set_alias_replace_parent(KLN3_g_node* g) { alias_replace_parent_ = g; }
    KLN3_g_node* alias_replace_child() const { return alias_replace_child_; }
    void set_alias_replace_child(KLN3_g_node* g) { alias_replace_child_ = g; }
    KLN3_bounded_g_node* my_bounded_g_node() const { return bounded_node_; }
    void set_bounded_g_node(KLN3_bounded_g_node* b) { bounded_node_ = b; }
    KLN3_split_vertex* split_vertex() const { return split_vertex_; }
    void set_split_vertex(KLN3_split_vertex* v) { split_vertex_ = v; }

    // Resolving records.
    KLN3_resolvable_type& resolved_status() { return resolved_status_; }
    const KLN3_resolvable_type& resolved_status() const { return resolved_status_; }
    bool pre_resolved() const { return resolved_status_.pre_resolvable(); }
    KLN3_pre_resolve_data* pre_resolve_data() const { return pre_resolve_data_; }
    void set_pre_resolve_data(KLN3_pre_resolve_data* d) { pre_resolve_data_ = d; }
    bool has_local_sub() const { return local_subdiagram_ != nullptr; }
    KLN3_subdiagram* local_subdiagram() const { return local_subdiagram_; }
    void update_from_set_bond() { updated_from_set_bond_ = true; }
    int chirality_answer() const { return chirality_; }
    void set_chirality_answer(int a) { chirality_ = a; }
    int n_radial_constraints() const { return n_active_r(); }

    // Implied classes.
    KLN3_parallel_node* parallel_node() const { return parallel_node_; }
    void set_parallel_node(KLN3_parallel_node* n) { parallel_node_ = n; }
    KLN3_fixed_parallel_node* fixed_parallel_node() const { return fixed_parallel_node_; }
    void set_fixed_parallel_node(KLN3_fixed_parallel_node* n) { fixed_parallel_node_ = n; }
    KLN3_parallel_node* local_parallel_node() const { return local_parallel_node_; }
    void set_local_parallel_node(KLN3_parallel_node* n) { local_parallel_node_ = n; }
    KLN3_same_centre_node* same_centre_node() const { return same_centre_node_; }
    void set_same_centre_node(KLN3_same_centre_node* n) { same_centre_node_ = n; }
    KLN3_same_centre_node* local_same_centre_node() const { return local_same_centre_node_; }
    void set_local_same_centre_node(KLN3_same_centre_node* n) { local_same_centre_node_ = n; }
    KLN3_identity_node* identity_node() const { return identity_node_; }
    void set_identity_node(KLN3_identity_node* n) { identity_node_ = n; }
    KLN3_fixed_identity_node* fixed_identity_node() const { return fixed_identity_node_; }
    void set_fixed_identity_node(KLN3_fixed_identity_node* n) { fixed_identity_node_ = n; }
    KLN3_identity_node* local_identity_node() const { return local_identity_node_; }
    void set_local_identity_node(KLN3_identity_node* n) { local_identity_node_ = n; }
    KLN3_distanced_node* distanced_node() const { return distanced_node_; }
    void set_distanced_node(KLN3_distanced_node* n) { distanced_node_ = n; }
    int distanced_class_number() const;
    KLN3_identity_class* identity_class() const;
    KLN3_identity_class* local_identity_class() const;
    KLN3_parallel_class* parallel_class() const;
    KLN3_parallel_class* local_parallel_class() const;
    KLN3_same_centre_class* same_centre_class() const;
    KLN3_same_centre_class* local_same_centre_class() const;

    // Assembly hooks.
    KLN3_rnv_data* rnv_data();
    void erase_assembly_data();
    bool has_ylt_data() const { return ylt_data_ != nullptr; }
    KLN3_ylt_g_data* ylt_data();
    void erase_ylt_data();

    // Type classes (bodies with the type classes).
    KLN3_type_nodes* verify_type_nodes(int family);
    using KLN3_basic_g_node::type_class;
    using KLN3_basic_g_node::type_node;
    using KLN3_basic_g_node::set_type_node;
    KLN3_type_class* local_type_class(int code) { return type_class(code, 5); }
    KLN3_type_class* fixed_type_class(int code) { return type_class(code, 6); }
    void set_equivalence_class_number(int number, int code, int family);
    int equivalence_class_number(int code, int family);
    int parallel_class_number();
    void set_parallel_class_number(int n);
    int centre_class_number();
    void set_centre_class_number(int n);
    KLN3_direction_alignment_node* direction_alignment_node(int family);
    KLN3_direction_alignment_node* direction_alignment_node();
    KLN3_direction_alignment_class* direction_alignment_class(int family);
    KLN3_direction_alignment_class* direction_alignment_class();
    void set_direction_alignment_node(KLN3_direction_alignment_node* n);
    void set_direction_alignment_node(int family, KLN3_direction_alignment_node* n);
    KLN3_direction_alignment_node* local_direction_alignment_node();
    KLN3_direction_alignment_class* local_direction_alignment_class();
    void set_local_direction_alignment_node(KLN3_direction_alignment_node* n);
    void merge_direction_alignment_classes(KLN3_g_node* other, bool aligned);
    void merge_local_direction_alignment_classes(KLN3_g_node* other, bool aligned);
    KLN3_direction_alignment_node* make_new_direction_alignment_class();
    KLN3_direction_alignment_node* make_new_local_direction_alignment_class(KLN3_set_g_node* s);
    KLN3_type_class* direction_class(int family);
    KLN3_type_class* direction_class();
    KLN3_type_class* point_class(int family);
    KLN3_type_class* point_class();
    KLN3_type_class* line_class(int family);
    KLN3_type_class* line_class();
    KLN3_type_class* plane_class(int family);
    KLN3_type_class* plane_class();
    KLN3_type_class* circle_class(int family);
    KLN3_type_class* circle_class();
    KLN3_type_class* ellipse_class(int family);
    KLN3_type_class* ellipse_class();
    KLN3_type_class* parametric_curve_class(int family);
    KLN3_type_class* parametric_curve_class();
    KLN3_type_class* sphere_class(int family);
    KLN3_type_class* sphere_class();
    KLN3_type_class* cylinder_class(int family);
    KLN3_type_class* cylinder_class();
    KLN3_type_class* cone_class(int family);
    KLN3_type_class* cone_class();
    KLN3_type_class* torus_class(int family);
    KLN3_type_class* torus_class();
    KLN3_type_class* linear_pattern_class(int family);
    KLN3_type_class* linear_pattern_class();
    KLN3_type_class* circular_pattern_class(int family);
    KLN3_type_class* circular_pattern_class();
    KLN3_type_class* relative_transform_class(int family);
    KLN3_type_class* relative_transform_class();
    KLN3_type_node* direction_class_node(int family);
    KLN3_type_node* direction_class_node();
    KLN3_type_node* point_class_node(int family);
    KLN3_type_node* point_class_node();
    KLN3_type_node* line_class_node(int family);
    KLN3_type_node* line_class_node();
    KLN3_type_node* plane_class_node(int family);
    KLN3_type_node* plane_class_node();
    KLN3_type_node* circle_class_node(int family);
    KLN3_type_node* circle_class_node();
    KLN3_type_node* ellipse_class_node(int family);
    KLN3_type_node* ellipse_class_node();
    KLN3_type_node* parametric_curve_class_node(int family);
    KLN3_type_node* parametric_curve_class_node();
    KLN3_type_node* sphere_class_node(int family);
    KLN3_type_node* sphere_class_node();
    KLN3_type_node* cylinder_class_node(int family);
    KLN3_type_node* cylinder_class_node();
    KLN3_type_node* cone_class_node(int family);
    KLN3_type_node* cone_class_node();
    KLN3_type_node* torus_class_node(int family);
    KLN3_type_node* torus_class_node();
    KLN3_type_node* linear_pattern_node(int family);
    KLN3_type_node* linear_pattern_node();
    KLN3_type_node* circular_pattern_node(int family);
    KLN3_type_node* circular_pattern_node();
    KLN3_type_node* relative_transform_node(int family);
    KLN3_type_node* relative_transform_node();
    int n_sub_classes();
    int sub_class(int i);
    int n_equiv_sub_classes();
    int equiv_sub_class(int i);
    int which_sub_class(int code);
    void transform_fixed_type_classes(const KLN3_transform_3d& t);
    bool same_direction_class(KLN3_g_node* other);
    KLN3_type_node* make_new_type_class(int code);
    KLN3_type_node* make_new_local_type_class(int code);
    void create_new_type_classes(int family);
    void create_new_type_classes();
    void create_classes();
    void add_to_type_classes(int family);
    bool can_be_added_to_rigid_type_classes(int family);
    void merge_type_classes(int code, KLN3_g_node* other);
    void merge_type_classes(int code, KLN3_g_node* other, int family);
    void update_type_classes(KLN3_g_node* other);
    void update_type_classes_from_child(bool skip_direction);
    void merge_all_type_classes(KLN3_g_node* other);
    void merge_type_classes_of_descendents();
    KLN3_type_class* move_to_new_type_class(int code);
    void update_ladder_third_node_info(KLN3_type_class* c);
    void store_bonds_tc(int code, KLN3_h_node_stack* active, KLN3_h_node_stack* passive, KLN3_g_node_stack* members);
    void stack_active_connections(int code, bool through_fixed, KLN3_flagged<KLN3_g_node*>& visited,
                                  KLN3_g_node_stack* out_g, KLN3_d_node_stack* out_d, KLN3_h_node* excluded);
    bool relation_holds(int code, KLN3_g_node* other, int other_code, int type);
    void collect_path_to_fixed_member(int code, Orvane::kln3::zq_stl::v1::X1::stack<KLN3_v_node*, 128>* out);
    KLN3_type_class* constrain_equivalent(KLN3_types_table* table);
    void constrain_fixed_symmetries();

    // Measurements after a solve (bodies with the node data).
    // Services of the graph walks. The base answers as an unsplit geometry
    // with no parent, no angular or radial node, never dragged.
    //
    // The geometry a split piece was split from, or null; the node this
    // one stands for after splits (itself when unsplit).
    KLN3_g_node* original() const override
    {
        KLN3_basic_g_node* o = KLN3_basic_g_node::original();
        return o->gnode() ? o->gnode() : const_cast<KLN3_g_node*>(this);
    }
    // The current angular and radial nodes of the geometry, and, asked of
    // an angular or radial node, the geometry it belongs to.
    virtual KLN3_g_node* angular_node() { return nullptr; }
    virtual KLN3_g_node* radial_node() { return nullptr; }
    // Kinds the walks tell apart.
    bool a_relative_transform_node() const { return type() == static_cast<KLN3_geometry_type>(19); }
    bool a_linear_pattern() const { return type() == static_cast<KLN3_geometry_type>(20); }
    bool a_circular_pattern() const { return type() == static_cast<KLN3_geometry_type>(21); }
    // The spline curve a generated surface is generated from, or null.
    // The node undoes drags through its own dynamic-undo record.
    virtual bool dynamic_undo() { return false; }
    // The alias under which the node's geometry is aligned.
    // The node's data object, to which the type-specific questions below
    // are forwarded: an ordinary geometry's (made on first use) unless a
    // kind of data was given to the node, which then owns it.
    // Re-initialises the data and resets its spline data.

    // Services that the base node data reads. The base answers as an
    // ordinary geometry with nothing to resolve, regenerate or replicate.
    //
    // The status told to the host, as it was last set.
    // The solved-status step of the node.
    // The regeneration object of a regenerated geometry, or null.
    // The active and redundant bonds of the node that apply to any bit of
    // the component (all of them for component 0), in list order.
    // Symmetry of node in this plane, and the symmetries it implies.
    // The direction classes of the two nodes have a common third node.
    // Resolvability of the node.
    // Whether the case resolves every component of the geometry.
    // Moves the node's redundant supports and then its supports to a list.
    void set_resolution_kind(int k) { resolution_kind_ = k; }
    int resolution_kind() const { return resolution_kind_; }
    void set_resolved_components(int c) { resolved_components_ = c; }
    int resolved_components() const { return resolved_components_; }
    // Measurements after a solve. Whether the relation between component
    // comp_a of this geometry and comp_b of the other could be measured in
    // both solutions (regular and jiggled), and whether it changed; whether
    // two bonds at this geometry close a rigid triangle (1 rigid, 0 not, -1
    // undecided); whether the geometry may flip to its mirror solution
    // (cached: 0 not yet known, 1 not allowed, 2 allowed).
    bool measured_degrees_of_freedom(int comp_a, KLN3_g_node* other, int comp_b, bool* changed);
    int rigid_triangle(KLN3_h_node* h1, KLN3_h_node* h2);
    bool allowed_chirality_change();
    bool fits_curve_length_subdiagram(KLN3_g_node* curve, const KLN3_flag& taken, bool budget);
    void set_resolved_components(const KLN3_resolvable_component& c) { resolved_status_.res_comp() = c; }

public:

    // Services of the graph splitting (split children, split vertices,
    // splitting equivalence, cut tests) and of the other subsystems that
    // the splitting reads. Where a subsystem that owns a service is not
    // built yet, the base answers neutrally: not perpendicular, not
    // connected beyond the node itself, no freedoms, nothing resolvable
    // once split; the node kinds override them.
    using g_node_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_g_node*, 128>;
    using d_node_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_d_node*, 128>;

    // The split children: the newest comes first.
    void remove_child(KLN3_g_node* c);
    // A new split child of the node in the node list (the radius list is
    // not used).
    // The node that a split child stands for, or null.
    virtual void simple_unsplit(KLN3_g_node* into) { (void)into; }
    virtual KLN3_pb* pb() { return nullptr; }
    virtual void set_pb(KLN3_pb* p) { (void)p; }
    // The node as a geometry node of the split marker kinds.
    virtual bool a_marker() { return false; }
    // A split marker's set, and whether a node is one of its pieces.
    virtual bool is_a_member(KLN3_g_node* node)
    {
        (void)node;
        return false;
    }
    // The vertex of the node in the split graph being decomposed, or null.
    // The original node as a geometry node.
    KLN3_g_node* original_g() { return original()->gnode(); }

    // Angular nodes made from this node.
    void add_angular(KLN3_g_node* node);
    void remove_angular(KLN3_g_node* node);
    void remove_all_angular();
    KLN3_g_node* current_angular() const;
    // The node's entry in the angular list of the node it was made from.
    KLN3_ag_node* angular_entry() const { return angular_node_; }

    // A renormalised bond of the dimension type between this node and
    // another, made in the list; the second form names the aliases.
    KLN3_d_node* add_renormalised_bond(KLN3_g_node* other, KLN3_d_node_list* list, int type);
    KLN3_d_node* add_renormalised_bond(KLN3_g_node* other, KLN3_d_node_list* list, int type, int this_alias,
                                       int other_alias);

    // Splitting equivalence and the repair of classes after a split.
    bool splitting_equivalent(KLN3_g_node* node);
    void get_splitting_equivalent(KLN3_flag& flag, g_node_stack* out);
    void get_splitting_equivalent(g_node_stack* out);
    void collect_splitting_equivalent(KLN3_flag& flag, int level, g_node_stack* out);
    bool flood_equivalence_angles(KLN3_flag& flag, bool clear, KLN3_h_node* from);
    int add_parallels_between_equivalents(KLN3_d_node_list* list, d_node_stack* out);
    int collect_split_parallels(d_node_stack* found, g_node_stack* visited, KLN3_flag& flag, KLN3_h_node* from);
    void check_graph_parallels(d_node_stack* out, bool after_split);
    void check_split_equivalents(bool ignored, KLN3_split_marker_g_node* marker, d_node_stack* out);
    void assign_parallel_class_after_split();
    void assign_split_parallel_class(KLN3_parallel_class* pc, bool perpendiculars, KLN3_flagged<KLN3_g_node*>* visited,
                                     KLN3_d_node* from);
    KLN3_parallel_class* parallel_class_reached(KLN3_flagged<KLN3_g_node*>* visited, KLN3_d_node* from);
    void return_splitting_equivalents_to_list(KLN3_g_node_list* list);
    // The two nodes may be cut as a separation pair.
    bool pair_splittable(KLN3_g_node* other);
    // 4 when the geometry of other, moved by the transform, leaves nothing
    // of this node's geometry under-defined; 2 otherwise.
    int accuracy_after_move(KLN3_g_node* other, const KLN3_transform_3d& t);

    // Read by the splitting from the other node subsystems.
    // A coincidence bond to the other node (between circles), and a circle
    // that behaves as a line.
    virtual bool circle_is_effective_line() { return false; }
    virtual bool correct_connected(int code, KLN3_g_node* other, bool flag)
    {
        (void)code, (void)other, (void)flag;
        return false;
    }
    // The components that resolving the node determines, and those of them
    // seen from outside (component masks of the resolvability analysis).
    // The alias of the node's own kind: 4 without geometry, 2 for a plane,
    // 3 for a rigid component, 1 for a centre component, else 4.
    // The node's signed freedom count (stored negated while the node is
    // fixed), set from its geometry when the node is set up; its degrees of
    // freedom are that count when positive, else 0.
    int freedom_count() const { return degrees_of_freedom_; }
    // Sets the signed freedom count (negative while the node is fixed).
    void set_degrees_of_freedom(int n) { degrees_of_freedom_ = n; }
    virtual bool resolvable_if_split(KLN3_g_node* other)
    {
        (void)other;
        return false;
    }
    virtual KLN3_set_g_node* original_set() { return set(); }
    // Ladder classes, unknown-list upkeep and resolving equivalents.
    virtual void add_to_ladder_classes(g_node_stack* out) { (void)out; }
    virtual void stack_resolving_equivalents(bool flag, KLN3_g_node* node, g_node_stack* out, KLN3_d_node* d)
    {
        (void)flag, (void)node, (void)out, (void)d;
    }
    // Statuses and upkeep that the markers pass between pieces and parents.
    virtual void set_worse_output_status(int status)
    {
        const auto s = static_cast<KLN3_g_node_status>(status);
        if (status_rank(s) < status_rank(kln_status()))
            set_output_status(s);
    }
    // The part of the geometry a component names to the host.
    // The edge that stands for a node that ties other geometry together
    // (rigid sets, patterns, splines), or null.
    // Fixed because its host set is fixed.
    // Computes the node's solution (a computation_status: 1 solved,
    // negative on failure); the base computes nothing.
    // Whether the node has been computed in this solve, and how accurately.
    virtual bool computed() { return status() == 17 || status() == 19; }
    // The node's geometry has run off beyond the wild box.
    // Frees the children array and the angular list, and leaves the
    // angular list of the node this one was made from (at the node's end).
    void release_split_data();

    // Parameter nodes. The help parameters of the node's geometry (1 on an
    // ellipse, torus, cone, parametric or spline curve, sweep, spin or
    // sweep spline surface; 2 on a parametric or spline surface; 0
    // otherwise); the parameter node of dimension d at this node, or null;
    // the parameter node made (or found) for d at this node, false when d
    // or the node takes none.
    int n_p_node_freedoms() const;
    KLN3_p_node* parameter_node(KLN3_d_node* d);
    bool make_parameter_node(void* application, KLN3_d_node* d, KLN3_p_node** out, bool system);
    // --- One-line queries over the node's geometry and assembly data -------
    // A linear or circular pattern with a pattern reference node.
    bool a_hwk_pattern();
    // Both nodes have the same geometry type.
    bool same_type(const KLN3_basic_g_node* other) const { return other && other->type() == type(); }
    // Answered by the geometry (0, no kind or nothing without one).
    KLN3_geometry_type alias_type() const;
    KLN3_geometry_type alias_type(KLN3_alias_type a) const;
    KLN3_geometry_type centre_alias() const;
    KLN3_geometry_type rigid_alias() const;
    int alignment_sign() const;
    void* frustum_pointer() { return application_pointer(); }
    // Angular and positional freedoms of the whole geometry.
    int angular_dof() const;
    int positional_dof() const;
    int internal_freedom_class_number(int dimension_type) const;
    void set_internal_freedom_class_number(int dimension_type, int n);
    void reset_internal_freedom_class(int dimension_type);
    void reset_internal_freedom_classes();
    void reset_centre_class();
    int identity_class_number() const;
    void set_identity_class_number(int n);
    void reset_parallel_class();
    int direction_alignment_class_number() const;
    int direction_alignment_class_number(KLN3_tt_type t) const;
    void set_direction_alignment_class(KLN3_tt_type t, int n);
    // Class numbers of one kind in the class-number record of a family.
    int point_class_number(KLN3_tt_type t) const;
    int line_class_number(KLN3_tt_type t) const;
    int circle_class_number(KLN3_tt_type t) const;
    int ellipse_class_number(KLN3_tt_type t) const;
    int plane_class_number(KLN3_tt_type t) const;
    int cylinder_class_number(KLN3_tt_type t) const;
    int sphere_class_number(KLN3_tt_type t) const;
    int torus_class_number(KLN3_tt_type t) const;
    int cone_class_number(KLN3_tt_type t) const;
    int parametric_curve_class_number(KLN3_tt_type t) const;
    int direction_class_number(KLN3_tt_type t) const;
    void set_point_class_number(KLN3_tt_type t, int n);
    void set_line_class_number(KLN3_tt_type t, int n);
    void set_circle_class_number(KLN3_tt_type t, int n);
    void set_ellipse_class_number(KLN3_tt_type t, int n);
    void set_plane_class_number(KLN3_tt_type t, int n);
    void set_cylinder_class_number(KLN3_tt_type t, int n);
    void set_sphere_class_number(KLN3_tt_type t, int n);
    void set_torus_class_number(KLN3_tt_type t, int n);
    void set_cone_class_number(KLN3_tt_type t, int n);
    void set_parametric_curve_class_number(KLN3_tt_type t, int n);
    void set_direction_class_number(KLN3_tt_type t, int n);
    void set_relative_transform_class_number(KLN3_tt_type t, int n);
    void set_linear_pattern_class_number(KLN3_tt_type t, int n);
    void set_circular_pattern_class_number(KLN3_tt_type t, int n);
    // The geometry of the assembly-constraint data, and the assembly node
    // and half-bond list of the assembly data (each record made on demand).
    YLT_basic_geometry* ylt_geometry();
    void set_ylt_geometry(YLT_basic_geometry* g);
    void set_rnv_g_node(RNV_g_node* n);
    KLN3_hrnv_node_list* hrnv_list();

protected:
    // The steps shared by the constructors after the geometry is known.
    void init_g_node();
    // The node stands on another node's geometry object, which it does not
    // delete.
    void mark_geometry_shared() { shares_geometry_ = true; }
    // The node data object for the geometry type.
    void make_node_data();
    // Ends the node's memberships of the parallel, same-centre and identity
    // classes (which read its geometry): the destructor does it, and a kind
    // that owns its geometry does it first, while the geometry still lives.
    void end_class_memberships();

private:
    friend class KLN3_g_node_transforms;

    KLN3_geometry* geometry_ = nullptr;
    // A copy made on its original's geometry object does not delete it.
    bool shares_geometry_ = false;
    int resolution_kind_ = 0;
    int resolved_components_ = 0;
    KLN3_geometry* effectively_fixed_position_ = nullptr;
    KLN3_root* root_table_ = nullptr;
    int n_root_table_ = 0;
    KLN3_root root_;
    int degrees_of_freedom_ = 0;
    int previous_int_underdef_status_ = 0;
    int intermediate_int_underdef_status_ = 0;
    struct internal_geometry_deleter {
        void operator()(KLN3_internal_geometry* g) const;
    };
    // The internal geometry the node was made on, when the node owns it.
    std::unique_ptr<KLN3_internal_geometry, internal_geometry_deleter> owned_internal_;
    int int_underdef_status_ = 0;
    Orvane::kln3::zq_stl::v1::X1::stack<KLN3_saved_transform*, 128> saved_transforms_;
    int g_comp_constrained_ = 0;
    KLN3_rnv_data* rnv_data_ = nullptr;
    KLN3_ylt_g_data* ylt_data_ = nullptr;
    KLN3_ag_node_list* ag_list_ = nullptr;
    KLN3_eff_node_list* eff_list_ = nullptr;
    KLN3_snl_node_list* snl_list_ = nullptr;
    struct alignment_list_eraser {
        void operator()(KLN3_node_list* list) const;
    };
    std::unique_ptr<KLN3_node_list, alignment_list_eraser> alignment_list_;
    KLN3_g_node** children_ = nullptr;
    KLN3_res_itf_object* resolvability_object_ = nullptr;
    KLN3_s_index_data* s_index_data_ = nullptr;
    KLN3_resolvable_type resolved_status_;
    KLN3_g_node* radial_partner_ = nullptr;
    KLN3_g_node* alias_partner_ = nullptr;
    KLN3_bounded_g_node* bounded_node_ = nullptr;
    KLN3_si_node* set_membership_ = nullptr;
    KLN3_si_node* cached_si_node_ = nullptr;
    KLN3_di_node* di_node_ = nullptr;
    KLN3_ag_node* angular_node_ = nullptr;
    KLN3_gi_node* gi_node_ = nullptr;
    KLN3_link_node_list* pp_list_ = nullptr;
    KLN3_link_node_list* tic_list_ = nullptr;
    KLN3_split_vertex* split_vertex_ = nullptr;
    bool being_dragged_ = false;
    bool dragged_app_node_ = false;
    bool being_pinned_ = false;
    KLN3_identity_node* identity_node_ = nullptr;
    KLN3_fixed_identity_node* fixed_identity_node_ = nullptr;
    KLN3_identity_node* local_identity_node_ = nullptr;
    KLN3_coplanar_node_wrapper_list* coplanar_nodes_ = nullptr;
    KLN3_coplanar_node_wrapper_list* local_coplanar_nodes_ = nullptr;
    KLN3_same_centre_node* same_centre_node_ = nullptr;
    KLN3_same_centre_node* local_same_centre_node_ = nullptr;
    KLN3_pattern_class_wrapper_list* pattern_nodes_ = nullptr;
    KLN3_parallel_node* parallel_node_ = nullptr;
    KLN3_fixed_parallel_node* fixed_parallel_node_ = nullptr;
    KLN3_parallel_node* local_parallel_node_ = nullptr;
    KLN3_distanced_node* distanced_node_ = nullptr;
    KLN3_res_bias_comp* bias_data_ = nullptr;
    KLN3_pre_resolve_data* pre_resolve_data_ = nullptr;
    std::unique_ptr<KLN3_cl_dependee_data, KLN3_cl_dependee_data_deleter> dependee_data_;
    KLN3_g_node_data* node_data_ = nullptr;
    KLN3_subdiagram* local_subdiagram_ = nullptr;
    KLN3_move_transform* move_ = nullptr;
    int chirality_ = 0;
    KLN3_assoc_spline_node_list* assoc_splines_ = nullptr;
    int num_pos_fix_status_ = 0;
    KLN3_fixed_type fixed_status_ = 0;
    KLN3_fixed_type saved_fixed_status_ = 0;
    KLN3_g_node* alias_replace_parent_ = nullptr;
    KLN3_g_node* alias_replace_child_ = nullptr;
    KLN3_lci_wrapper_node_list* lc_list_ = nullptr;
    bool updated_from_set_bond_ = false;
    bool pure_direction_node_ = false;
    KLN3_node_status not_resolvable_ = 0;
};

// The alias of one end of a constraint the solver adds: the direction (0)
// for an angular type, the centre (1) for a concentricity and for a node
// whose whole component is its centre, else the asked alias.
KLN3_API int KLN3_constraint_end_alias(int type, int asked, KLN3_g_node* node);

// Walks the geometry nodes of a list: nodes of a geometry kind, nodes
// without geometry that are geometry nodes, and relative transform nodes.
class KLN3_API KLN3_g_node_iter {
public:
    explicit KLN3_g_node_iter(const KLN3_node_list* list) : list_(list) { first(); }

    void first();
    KLN3_g_node_iter& next();
    KLN3_g_node_iter& operator++() { return next(); }
    KLN3_g_node* cur() const { return current_; }
    operator KLN3_g_node*() const { return current_; }
    KLN3_g_node* operator->() const { return current_; }
    // The iterator has a list, and its current node is held by that list.
    bool check() const;

private:
    // From node on (null: the walk is over), the first node that counts.
    void settle(KLN3_node* node);

    const KLN3_node_list* list_;
    KLN3_node* position_ = nullptr;
    KLN3_g_node* current_ = nullptr;
};

#endif
