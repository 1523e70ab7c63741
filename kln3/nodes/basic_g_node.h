#ifndef KLN3_NODES_BASIC_G_NODE_H
#define KLN3_NODES_BASIC_G_NODE_H

// The common base of every node of the 3D graph that stands for unknowns:
// geometry nodes and their kinds, parameter nodes, variable nodes, drag
// nodes, equal-size nodes, ladder classes, bounded nodes, sub-graphs and
// resolved sets. It keeps what the solver needs of every unknown whatever
// its geometry: three solve statuses (one per status mode) and the status
// reported to the host with its two saved copies, the geometry type and its
// type bit, depths, graph numbers, creation and resolve numbers, compute
// accuracies, the lists of half-bonds and help nodes that tie it to value
// nodes, its resolve bias and its references into the partition.
//
// The virtual operations are declared in their fixed order: the geometry
// node and the rigid set continue this table, and the assembly library
// derives its own kinds from these classes.

#include "common/stl/stack.h"
#include "kln3/analysis/at_status.h"
#include "kln3/base/abort_controller_factory.h"
#include "kln3/base/flag.h"
#include "kln3/base/geometry_type.h"
#include "kln3/base/globals.h"
#include "kln3/analysis/apr_node.h"
#include "kln3/base/node.h"
#include "kln3/base/resolvable_component.h"
#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"
#include "kln3/nodes/node_status.h"
#include "kln3/solve/res_bias.h"

class KLN3_all_connected_data;
class KLN3_array_pattern_g_node;
class KLN3_base_frustum;
class KLN3_basic_g_node;
class KLN3_bias_heap;
class KLN3_bounded_g_node;
class KLN3_checksum_data;
class KLN3_compute_args;
class KLN3_curve_length_depth_checker;
class KLN3_d_node;
class KLN3_d_node_list;
class KLN3_delayed_resolve;
class KLN3_equal_dimension_value;
class KLN3_equal_radius;
class KLN3_equal_size;
class KLN3_foa_g_data;
class KLN3_foa_processor;
class KLN3_g_node;
class KLN3_g_node_list;
class KLN3_generated_surface_g_node;
class KLN3_geometry_box;
class KLN3_gg_data_dependence_node_list;
class KLN3_graph_h_node_list;
class KLN3_growable_subdiagram;
class KLN3_h_node;
class KLN3_hr_node_list;
class KLN3_hwk_freedom;
class KLN3_hx_node;
class KLN3_hx_node_list;
class KLN3_i_partition;
class KLN3_i_vertex;
class KLN3_interp_var_g_node;
class KLN3_jiggle_iterator;
class KLN3_ladder_class;
class KLN3_lc_entry_info;
class KLN3_lc_support_stacking_info;
class KLN3_numeric_g;
class KLN3_p_node;
class KLN3_pb;
class KLN3_r_node;
class KLN3_ref_bg_node;
class KLN3_ref_bg_node_list;
class KLN3_res_itf_object;
class KLN3_resolve_case;
class KLN3_resolve_type_class;
class KLN3_set_g_node;
class KLN3_sgi_node;
class KLN3_spline_curve;
class KLN3_spline_g_node_data;
class KLN3_spline_surface;
class KLN3_spline_surface_g_node_data;
class KLN3_star_node;
class KLN3_sub_graph;
class KLN3_sub_set;
class KLN3_subdiagram;
class KLN3_super_set;
class KLN3_transform_3d;
class KLN3_transform_signature;
class KLN3_type_class;
class KLN3_type_node;
class KLN3_type_nodes;
class KLN3_variable_g_node;

using KLN3_basic_g_node_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_basic_g_node*, 128>;

// The host status of an internal node status under a status version (0,
// KLN3_OP_STATUS_240, folds the three finer not-consistent statuses).
KLN3_API KLN3_g_node_status KLN3_public_node_status(KLN3_node_status status, int status_version);

// The order of the host statuses from worst (fixed, 0) to best (well
// defined, 9); 15 for unknown.
KLN3_API int KLN3_rank(KLN3_g_node_status status);

// The lists of half-bonds of one basic node: the main list, whose members
// stand in three runs (active, then active-redundant, then passive), and the
// lists of the pruned and of the dormant half-bonds, each made on first
// need. The counts are those of the main list.
class KLN3_API KLN3_h_list_container : public KLN3_apr_node_list {
public:
    explicit KLN3_h_list_container(KLN3_basic_g_node* owner) : owner_(owner) {}
    KLN3_h_list_container(const KLN3_h_list_container&) = delete;
    KLN3_h_list_container& operator=(const KLN3_h_list_container&) = delete;
    // Restores the dimension nodes of the pruned ends, then erases the
    // dimension nodes of the active and of the dormant ends (an end whose
    // dimension node did not make it is erased alone).
    ~KLN3_h_list_container() override;

    KLN3_basic_g_node* owner() const { return owner_; }
    void verify_list() override;
    void verify_pruned_list() override;
    void verify_dormant_list() override;
    KLN3_node_list* h_list() const { return list(); }
    KLN3_node_list* pruned_list() const { return KLN3_apr_node_list::pruned_list(); }
    KLN3_node_list* dormant_h_list() const { return dormant_list(); }

    // The first active-redundant member, or null.
    KLN3_h_node* h_active_red() const;

private:
    KLN3_basic_g_node* owner_;
};

class KLN3_API KLN3_basic_g_node : public KLN3_node, public KLN3_GLOBALS_ACCESSOR, public KLN3_spare_pointer {
public:
    // A node in the list (which it joins at its head), of no geometry (type
    // 26) until its kind sets its type, with every status 21 (never
    // evaluated) and a creation number from the active dimension system.
    KLN3_basic_g_node(KLN3_kln3_globals& g, KLN3_node_list* list);
    KLN3_basic_g_node(const KLN3_basic_g_node&) = delete;
    KLN3_basic_g_node& operator=(const KLN3_basic_g_node&) = delete;

    // The virtual operations, in their fixed order (after the list node's
    // move, destructor, erase and creation number).

    ~KLN3_basic_g_node() override;
    // Releases what the node owns, takes it out of the graph, then unlinks
    // and deletes it.
    void erase() override;
    int creation_number() const override { return creation_number_; }
    void set_creation_number(int n) override { creation_number_ = n; }
    virtual KLN3_bounded_g_node* bounded_g_node() { return nullptr; }
    virtual bool anything_resolvable(bool flag) = 0;
    virtual int n_resolves() const = 0;
    virtual const KLN3_resolve_case* resolve_case(int i) const = 0;
    virtual KLN3_res_itf_object* resolvability_object() const { return nullptr; }
    virtual void set_resolvability_object(KLN3_res_itf_object* object) { (void)object; }
    // The status becomes s when s is worse than the current one.
    virtual void set_not_resolvable(KLN3_node_status s);
    // The start of an evaluation (bit 0 of kind set): statuses 6,
    // accuracies 5, numbers and depths -1, flags cleared.
    virtual void initialise(KLN3_g_initialisation kind);
    // Back to status 6 in the list given, the reference node active again.
    virtual void unresolve(KLN3_g_node_list* list);
    // Keeps an aborted status of 0 or 1, any other only in compute stages.
    virtual void re_initialise();
    virtual void apply_computation_undo() {}
    virtual void reset_for_resolve() {}
    virtual void set_at_identity() {}
    virtual KLN3_g_node* gnode() { return nullptr; }
    virtual KLN3_g_node* dynamic_cast_gnode() { return nullptr; }
    virtual KLN3_g_node* my_original_g_node() { return nullptr; }
    virtual KLN3_spline_curve* my_spline() { return nullptr; }
    virtual KLN3_ladder_class* ladder_class() { return nullptr; }
    virtual KLN3_resolve_type_class* resolve_type_class() { return nullptr; }
    // The original node as a geometry node (null when it is none).
    virtual KLN3_g_node* original_g();
    virtual bool update_cache(bool a, bool b)
    {
        (void)a, (void)b;
        return false;
    }
    virtual void turn_off_locking_on_cache() {}
    virtual KLN3_g_node* geom_gn() { return nullptr; }
    virtual const KLN3_variable_g_node* variable_gnode() const { return nullptr; }
    virtual KLN3_variable_g_node* variable_gnode() { return nullptr; }
    virtual KLN3_interp_var_g_node* interp_var_gnode() { return nullptr; }
    virtual KLN3_set_g_node* set_gnode() { return nullptr; }
    virtual const KLN3_super_set* super_set() const { return nullptr; }
    virtual KLN3_super_set* super_set() { return nullptr; }
    virtual KLN3_sub_set* sub_set() { return nullptr; }
    virtual KLN3_array_pattern_g_node* array_pattern_gnode() { return nullptr; }
    virtual KLN3_equal_dimension_value* equal_dimension_value() { return nullptr; }
    virtual KLN3_star_node* symmetry_star() { return nullptr; }
    virtual KLN3_p_node* pnode() { return nullptr; }
    virtual KLN3_sub_graph* sub_graph() { return nullptr; }
    // The partition's list of reference nodes for the node's kind, or null.
    virtual KLN3_ref_bg_node_list* my_ref_node_list() { return nullptr; }
    // Moves the node to its partition's dormant list (nothing when it is
    // dormant already), and back to the unknown list.
    virtual void make_dormant();
    virtual void make_non_dormant();
    // The node that stands for this one in graph walks.
    virtual KLN3_basic_g_node* graph_node() { return this; }
    virtual bool has_wild_transform() { return false; }
    virtual int graph_num() const { return graph_num_; }
    // Only while the partition keeps graph numbers; the first number given
    // in an evaluation is also kept as the initial one.
    virtual void set_graph_num(int n);
    virtual void reset_spline_data() {}
    virtual void update_unknown(KLN3_g_node_list* list, bool flag)
    {
        (void)list, (void)flag;
    }
    // The connected-node walk: visits the node (through second_visit) and
    // every node connected to it that the walk data admits; false when the
    // node was not entered. One iterative walk serves every kind of node.
    virtual bool all_connected(KLN3_all_connected_data* data, KLN3_h_node* from, bool flag);
    // True when the walk must not enter the node: the walk is finished, the
    // node was visited already, or the walk data refuses it.
    virtual bool second_visit(KLN3_all_connected_data* data);
    // Pushes the neighbours that the walk data admits (each once).
    virtual void collect_connected_nodes(KLN3_all_connected_data* data, KLN3_flagged<KLN3_basic_g_node*>* out);
    // Visits the node's neighbours level by level until the walk data is
    // finished (nothing when the node was visited already).
    void breadth_first(KLN3_all_connected_data* data);
    virtual KLN3_dimension_to dim_to(int component)
    {
        (void)component;
        return KLN3_DIMENSION_TO_NOT_SPECIFIED;
    }
    virtual void* application_pointer() { return nullptr; }
    virtual void set_application_pointer(void* pointer) { (void)pointer; }
    virtual void set_frustum(KLN3_base_frustum* frustum) { (void)frustum; }
    // The resolve biases (the effective ones of a resolve, the node's own).
    virtual KLN3_res_bias_comp resolve_time_bias(const KLN3_resolve_case* c);
    virtual bool split_biased_out(KLN3_g_node_list* list)
    {
        (void)list;
        return false;
    }
    virtual bool biased_subcomponent() { return false; }
    virtual void add_to_bias_heap(KLN3_bias_heap* heap, int level, KLN3_res_bias_comp* bias);
    virtual const KLN3_res_bias_comp& effective_res_bias() const { return resolve_bias_; }
    virtual KLN3_res_bias_comp& effective_res_bias() { return resolve_bias_; }
    virtual const KLN3_res_bias_comp& real_res_bias() const { return resolve_bias_; }
    virtual KLN3_res_bias_comp& real_res_bias() { return resolve_bias_; }
    // Clears the user bias of the type (0 strong, 1 weak); true when there
    // was one.
    virtual bool remove_resolve_bias(int type);
    virtual bool any_strong_resolve_bias(const KLN3_resolvable_component& c);
    virtual bool any_bias(const KLN3_resolvable_component& c) const;
    virtual bool bias_overcome() const { return false; }
    virtual void set_bias_to_user_values();
    virtual bool any_user_bias_set(int type) const;
    virtual void use_pinned_biases();
    virtual void use_user_biases();
    virtual bool a_symmetry_star() { return false; }
    virtual bool a_midpt_star() { return false; }
    virtual bool a_curve_length_star() { return false; }
    virtual bool an_equal_relative_transform_star() { return false; }
    virtual bool a_pattern_star() { return false; }
    virtual KLN3_star_node* curve_length_star_node() { return nullptr; }
    // Circle, cylinder, sphere, ellipse or torus.
    virtual bool radial() const { return (type_bp_ & 0x2134u) != 0; }
    virtual bool has_type_node() { return false; }
    virtual void set_type_node(int code, KLN3_type_node* node, int family)
    {
        (void)code, (void)node, (void)family;
    }
    virtual KLN3_type_node* type_node(int code, int family)
    {
        (void)code, (void)family;
        return nullptr;
    }
    virtual KLN3_type_class* type_class(int code, int family)
    {
        (void)code, (void)family;
        return nullptr;
    }
    virtual bool a_drag_node() { return false; }
    virtual KLN3_equal_size* equal_size() { return nullptr; }
    virtual KLN3_equal_radius* pequal_radius() { return nullptr; }
    virtual bool has_spline_constraints() { return false; }
    virtual bool a_spline_control_point() { return false; }
    virtual bool a_spline_interpolation_vector_point() { return false; }
    virtual bool a_repeated_spline_cp() { return false; }
    virtual bool an_equivalent_spline_control_point(KLN3_d_node* d)
    {
        (void)d;
        return false;
    }
    virtual bool a_split_marker() { return false; }
    virtual bool a_marker() { return false; }
    // The array index is 0 or more.
    virtual bool a_soft_reference() const { return array_index_ >= 0; }
    virtual KLN3_g_node* marker() { return nullptr; }
    virtual void set_marker(KLN3_g_node* m) { (void)m; }
    virtual bool a_numerical_g_node() { return false; }
    virtual bool apply_shape_change(KLN3_regen_state regen, KLN3_undo_state undo)
    {
        (void)regen, (void)undo;
        return false;
    }
    virtual bool a_resolved_set() { return false; }
    virtual bool internal_freedoms_can_be_dragged() { return false; }
    virtual KLN3_star_node* star_node() { return nullptr; }
    virtual bool rigid() { return false; }
    virtual bool effectively_rigid() { return false; }
    virtual bool toggle_fix() { return false; }
    virtual void output_instant_status() {}
    virtual void fix() {}
    virtual void unfix() {}
    // Gives the node and what it reaches its smallest distance in bonds from
    // the root of a drag; false when the node was not given a new depth.
    virtual bool set_depth(int depth, KLN3_basic_g_node* root, KLN3_flagged<KLN3_node*>* marks);
    virtual int depth() const { return depth_; }
    virtual void set_depth_from_root(int d);
    // A positive depth unless the solver's depth manager ignores the node.
    virtual int effective_depth();
    virtual void set_fdepth(int d) { depth_ = d; }
    virtual void set_curve_length_depth(int depth, KLN3_g_node* root, KLN3_curve_length_depth_checker& checker)
    {
        (void)depth, (void)root, (void)checker;
    }
    virtual void set_numeric_g(KLN3_numeric_g* g) { numeric_g_ = g; }
    virtual double measured_internal_freedom(int i)
    {
        (void)i;
        return -1.0;
    }
    virtual void set_internal_freedom(int i, double value) { (void)i, (void)value; }
    virtual void generate_foa_data(KLN3_foa_processor* processor) { (void)processor; }
    virtual void generate_foa_data_no_supports(KLN3_foa_processor* processor) { (void)processor; }
    // Writes the status word of the current status mode (with the side
    // effects on the partition, the abort controller, the reference node
    // and the set membership).
    virtual void set_status(KLN3_node_status s);
    // Undo of the output status: mode 0 to the initial, mode 1 to the
    // previous evaluation.
    virtual void toggle_status(KLN3_undo_mode mode);
    virtual void set_output_status(KLN3_g_node_status s) { output_status_ = s; }
    // Sets s when it ranks worse than the current output status.
    virtual void set_worse_output_status(KLN3_g_node_status s);
    virtual void record_previous_output_status();
    virtual void restore_previous_output_status();
    // The host status of the current status word.
    virtual KLN3_g_node_status kln_status();
    virtual void update_not_consistent(bool flag) { (void)flag; }
    // Keeps the worse of the stored and the given aborted status (1 worst,
    // then 2, then 3, then 0).
    virtual void set_worst_aborted_status(int stage, int status);
    virtual bool solutions_differ(KLN3_at_status a, KLN3_at_status b)
    {
        (void)a, (void)b;
        return false;
    }
    virtual void set_solved_status() = 0;
    virtual bool rigid_to_fixed() = 0;
    virtual void set_within_bounds_status() {}
    virtual bool verify_solved_status() { return false; }
    virtual void use_dynamic_undo() = 0;
    // Not made by the system.
    virtual bool user_node() { return !system(); }
    virtual bool system() { return false; }
    virtual bool created_in_partitioning() { return false; }
    virtual bool can_be_fixed() { return true; }
    virtual void just_fixed(bool add) { (void)add; }
    virtual void just_unfixed() {}
    virtual void set_fixed_status(KLN3_fixed_type t) { (void)t; }
    // Fixed by the user: fixed type 7.
    virtual bool fixed() { return fixed_type(false) == 7; }
    // How the node is fixed; with own_only false, a member of a rigid set
    // also takes its set's.
    virtual KLN3_fixed_type fixed_type(bool own_only)
    {
        (void)own_only;
        return 0;
    }
    // (sub-class code, excitation) pairs into out; the number of ints written.
    virtual int type_class_excitation(int* out, int family)
    {
        (void)out, (void)family;
        return 0;
    }
    virtual bool save_transform() { return false; }
    virtual void restore_transform() {}
    virtual void delete_saved_transform() {}
    virtual int g_comp() { return 0x10000; }
    virtual int g_comp_active() { return 0x10000; }
    virtual void compute_effectively_fixed() {}
    virtual void null_system_pointers() {}
    virtual KLN3_spline_surface_g_node_data* spline_surface_g_node() { return nullptr; }
    virtual KLN3_spline_g_node_data* spline_g_node() { return nullptr; }
    virtual KLN3_spline_surface* my_spline_surface() { return nullptr; }
    virtual KLN3_generated_surface_g_node* generated_surface_g_node() { return nullptr; }
    virtual bool a_generated_surface_g_node() { return false; }
    // After an evaluation: a system node is erased; others lose their graph
    // numbers and the fixed types of the evaluation.
    virtual void clean_up();
    // The status becomes 6 when it is better.
    virtual void process_unresolved();
    virtual void post_process_statuses(KLN3_flagged<KLN3_node*>* marks) { (void)marks; }
    // The node is resolved by the case: status 16, in the list given.
    virtual bool resolve(const KLN3_resolve_case* c, KLN3_g_node_list* list, KLN3_g_node_list* list2,
                         KLN3_d_node_list* dimensions, int* counter, bool flag);
    // The solver's request to compute the node: 1 on success, a negative
    // computation status on failure.
    virtual int compute(KLN3_compute_args* args) = 0;
    virtual void set_failed_ancestor(bool flag) = 0;
    virtual void not_changed(bool flag) = 0;
    virtual void not_consistent(bool during_drag) = 0;
    // Status 12 when the current status is above 12.
    virtual void set_not_changed();
    virtual void set_not_consistent(KLN3_node_status s);
    virtual void apply_output_status(KLN3_undo_mode mode) = 0;
    virtual void apply_transform(KLN3_transform_signature* signature) = 0;
    virtual void toggle_with_start();
    virtual void toggle_with_inter();
    virtual void set_inter_from_current();
    virtual void reset_all_transforms() {}
    virtual void invert_transform() {}
    virtual void set_compute_accuracy(KLN3_compute_accuracy a);
    // 3 for status 1, 4 for 2, 2 for 3, 1 for 4 and 0 for anything else.
    virtual void set_compute_accuracy(computation_status c);
    virtual bool moved_by_compute() { return false; }
    // 1 when this node is a drag node and the other is not, -1 the other
    // way round, else 0.
    virtual int relative_rank(KLN3_basic_g_node* other);
    virtual void numerical_resolve(KLN3_subdiagram* sd, KLN3_basic_g_node_stack* stack);
    virtual void initialise_variable() {}
    virtual void canonical_transform(const KLN3_transform_3d* t, double* const internal, KLN3_subdiagram* sd,
                                     bool numeric_only)
    {
        (void)t, (void)internal, (void)sd, (void)numeric_only;
    }
    virtual bool jiggle_object(KLN3_jiggle_iterator* iterator)
    {
        (void)iterator;
        return false;
    }
    virtual bool being_dragged() { return false; }
    virtual void passify_transient_bonds() {}
    virtual void activate_transient_bonds() {}
    virtual int degrees_of_freedom() { return 0; }
    virtual int total_dof() { return 0; }
    virtual int internal_dof() { return 0; }
    virtual bool include_in_dof_count() { return !system(); }
    virtual bool include_in_rigid_body_count() { return true; }
    virtual void set_transform_class_number(int n) { (void)n; }
    virtual void reset_transform_class_number() {}
    virtual int transform_class_number() { return -1; }
    // An owned copy of the text; null or empty leaves no label.
    virtual void set_text_label(const char* text);
    virtual const char* text_label() const { return text_label_; }
    virtual KLN3_g_node* numerical_g_node() { return nullptr; }
    virtual KLN3_basic_g_node* my_unbounded_g_node() { return this; }
    virtual bool lc_enter(const KLN3_lc_entry_info& info)
    {
        (void)info;
        return false;
    }
    virtual bool lc_stack_as_support(const KLN3_lc_support_stacking_info& info)
    {
        (void)info;
        return false;
    }
    // Fixed for the last-chance solve: a fixed type above 2.
    virtual bool lc_fixed(bool flag) const;
    virtual bool lc_free_but_dragged() const { return false; }
    virtual bool lc_stack_immediate_supports(const KLN3_lc_support_stacking_info& info)
    {
        (void)info;
        return false;
    }
    virtual bool pg();
    virtual bool pcg() { return false; }
    virtual KLN3_node* opg() { return nullptr; }
    virtual int psolve_type() { return 0; }
    virtual bool pf() { return false; }
    virtual KLN3_pb* pb() { return nullptr; }
    virtual void set_pb(KLN3_pb* record) { (void)record; }
    virtual bool numerically_solvable();
    // The node's share of a model checksum.
    virtual void add_to_checksum(KLN3_checksum_data* data) const;
    // Growing a subdiagram: close takes the node's neighbourhood into the
    // subdiagram along the path; stack_supports makes the node a member
    // with its supports.
    virtual bool stack_supports(KLN3_growable_subdiagram* sd, KLN3_flagged<KLN3_basic_g_node*>* visited);
    virtual void close(KLN3_growable_subdiagram* sd, KLN3_basic_g_node_stack* path,
                       KLN3_flagged<KLN3_basic_g_node*>* visited);
    // Types above 21 and the kinds without an extent add nothing; every
    // other node adds its geometry.
    virtual void add_to_box(KLN3_geometry_box* box);

    // Operations that other parts of the solver answer for their node kinds
    // (they stand after the table of the basic node's operations): the
    // subdiagram that a numerical geometry node stands for.
    virtual KLN3_subdiagram* numerical_subdiagram() { return nullptr; }

    // Statuses: every operation reads or writes the word of the current
    // status mode (2 jiggled, 3 jiggled dimensions, any other normal).
    //
    // The index of the current word (0 normal, 1 jiggled, 2 jiggled
    // dimensions).
    int status_index() const;
    KLN3_node_status status() const { return status_[status_index()]; }
    KLN3_node_status status(int i) const { return status_[i]; }
    KLN3_node_status jiggled_status() const { return status_[1]; }
    // set_status(s) and true when s is worse than the current status.
    bool set_worse_status(KLN3_node_status s);
    // Status 16 unless the node was never evaluated or is not resolved in
    // its normal or jiggled word.
    void reset_status();
    virtual bool resolved() const;
    bool computed() const { return computed(status_index()); }
    bool computed(int i) const { return status_[i] == 17 || status_[i] == 19; }
    bool jiggled_dimensions_computed() const { return computed(2); }
    bool status_not_consistent() const;
    bool any_not_resolvable() const;
    bool position_not_resolvable() const { return status() == 3; }
    void copy_normal_status_to_jiggled();
    void copy_jiggled_status_to_normal();
    // Lowers the normal word to the word of the state given (1, 2 or 3).
    void use_this_status(KLN3_at_status w);
    // Writes every word at once (construction and the solver's own resets).
    void set_all_statuses(KLN3_node_status s);

    // Output status.
    KLN3_g_node_status output_status() const { return output_status_; }
    KLN3_g_node_status current_output_status() const { return output_status_; }
    void set_current_output_status(KLN3_g_node_status s) { output_status_ = s; }
    KLN3_g_node_status previous_output_status() const { return previous_output_status_; }
    KLN3_g_node_status intermediate_output_status() const { return intermediate_output_status_; }
    void set_previous_output_status(KLN3_g_node_status s) { previous_output_status_ = s; }
    void set_intermediate_output_status(KLN3_g_node_status s) { intermediate_output_status_ = s; }
    // A dimension status made a node status: over-defined stays, the
    // not-consistent, not-changed and not-solved statuses become not changed.
    void set_worse_output_status(KLN3_d_node_status d);
    // Neither unknown nor over-defined.
    bool ylt_resolved() const;

    // Aborted status.
    int aborted_status() const { return aborted_status_; }
    void reset_aborted_status() { aborted_status_ = 0; }

    // Compute accuracy of the current status word; a passive member of a
    // rigid set answers its set's.
    int compute_accuracy();
    int compute_accuracy(int i);
    int own_compute_accuracy(int i) const { return compute_accuracy_[i]; }

    // Graph number.
    bool graph_num_initialised() const { return graph_num_initialised_; }
    int initial_graph_num() const { return initial_graph_num_; }
    // Shares this node's or the other's graph number while the partition
    // keeps graph numbers and they differ.
    void join_graph_numbers(KLN3_basic_g_node* other);
    void reset_graph_num();
    void initialise_graph_num(int n, bool force);
    void reinit_graph_num(bool flag);

    // One-line queries of the node's kind (the type mask).
    KLN3_geometry_type type() const { return type_; }
    KLN3_geometry_type_bp type_bp() const { return type_bp_; }
    void set_geometry_type(KLN3_geometry_type t);
    // Sets the type mask as a geometry reports it (with the planar-curve
    // bits).
    void set_type_bp(KLN3_geometry_type_bp bp) { type_bp_ = bp; }
    bool a_alias_line() const { return meets(0x10000016u); }
    bool an_alias_line() const { return meets(0x10000016u); }
    bool a_alias_point() const { return meets(0x21u); }
    bool a_point_or_sphere() const { return meets(0x21u); }
    bool centre_a_point() const { return meets(0x21u); }
    bool a_circle() const { return type_ == 2; }
    bool a_variable_circle() const { return type_ == 2; }
    bool a_circle_or_ellipse() const { return meets(0x104u); }
    bool a_circular_pattern() const { return type_ == 21; }
    bool a_cone() const { return type_ == 8; }
    bool a_curve() const { return meets(0x30386u); }
    bool a_curved_surface() const { return meets(0x8f070u); }
    bool a_cylinder() const { return type_ == 5; }
    bool a_geometry() const { return meets(0x180ff3ffu); }
    bool a_help_point_geometry() const { return meets(0xff3f4u); }
    bool a_ladder_class() const { return type_ == 24; }
    bool a_line() const { return type_ == 1; }
    bool a_line_or_cylinder() const { return meets(0x12u); }
    bool a_linear_pattern() const { return type_ == 20; }
    bool a_number() const { return type_ == 22; }
    bool a_para_surface() const { return type_ == 14; }
    bool a_parametric() const { return meets(0xff3c4u); }
    bool a_parametric_curve() const { return type_ == 9; }
    bool a_pcurve() const { return meets(0x30280u); }
    bool a_pcurve_or_ellipse() const { return meets(0x30380u); }
    bool a_planar_curve() const { return meets(0x30106u); }
    bool a_planar_parametric() const { return meets(0x30100u); }
    bool a_plane() const { return type_ == 4; }
    bool a_point() const { return type_ == 0; }
    bool a_relative_transform_node() const { return type_ == 19; }
    bool a_set() const { return type_ == 17; }
    bool a_sphere() const { return type_ == 6; }
    bool a_spin_surface() const { return type_ == 13; }
    bool a_spline_curve() const { return type_ == 10; }
    bool a_spline_g_node() const { return type_ == 10; }
    bool a_spline_surface() const { return type_ == 15; }
    bool a_spline_surface_g_node() const { return type_ == 15; }
    bool a_star_node() const { return type_ == 27; }
    bool a_surface() const { return meets(0xcf078u); }
    bool a_sweep_spline_surface() const { return type_ == 16; }
    bool a_sweep_surface() const { return type_ == 12; }
    bool a_torus() const { return type_ == 7; }
    bool a_vector() const { return type_ == 23; }
    bool an_analytic() const { return meets(0x1800603fu); }
    bool an_ellipse() const { return type_ == 3; }
    bool can_be_coi_to_plane() const { return meets(0x3010fu); }
    bool can_have_circle_root() const { return meets(0x34u); }
    bool curved_analytic() const { return meets(0x34u); }
    bool can_have_symmetric_constraint() const { return meets(0x1000603fu); }
    bool centre_a_line() const { return meets(0x1000e116u); }
    bool centred() const { return meets(0x1000e13fu); }
    bool curved() const { return meets(0xbf174u); }
    bool directed() const { return meets(0x180be15eu); }
    bool equivalent_same_centre() const { return meets(0x3bu); }
    bool externally_has_a_plane() const { return meets(0x3010cu); }
    bool has_a_circle() const { return meets(0x2004u); }
    bool internal_freedoms() const { return meets(0x18006034u); }
    bool line_like() const { return meets(0x10000052u); }
    bool no_geometry() const { return type_ == 26; }
    bool not_geometry() const { return meets(0xa7300000u); }
    bool separate_centre_component() const { return meets(0x1800e034u); }
    bool symmetries_of_circle() const { return meets(0xe004u); }
    bool a_pattern_node() const { return type_ == 20 || type_ == 21; }
    bool a_sweep_or_sweep_spline_surface() const { return type_ == 12 || type_ == 16; }
    bool a_parametric_surface() const { return meets(0xff3c4u) && meets(0xcf078u); }
    bool a_planar_spline_curve() const { return type_ == 10 && has_a_plane(false); }
    bool a_g_node() { return gnode() != nullptr; }
    bool a_variable_g() { return variable_gnode() != nullptr; }
    bool a_variable_g_node() { return variable_gnode() != nullptr; }
    bool an_equal_size() { return equal_size() != nullptr; }
    // A cone or spin surface (strict), or a kind with a plane of its own.
    virtual bool has_a_plane(bool strict) const;

    // Fixed-type predicates (on fixed_type(false)).
    bool temporarily_free() { return fixed_type(false) == 1; }
    bool was_fixed_for_drag() { return fixed_type(false) == 2; }
    bool free() { return fixed_type(false) <= 2; }
    bool not_free() { return fixed_type(false) > 2; }
    bool fixed_for_local_solve() { return fixed_type(false) == 3; }
    bool effectively_fixed() { return fixed_type(false) == 6; }
    bool p_fixed() { return fixed_type(false) == 8; }
    bool fixed_not_dragged()
    {
        const KLN3_fixed_type t = fixed_type(false);
        return t == 6 || t == 7;
    }
    bool not_moving() { return fixed_not_dragged(); }
    bool fixed_geom() { return type_ != 26 && fixed_not_dragged(); }
    // The freedom object's preference when the node is fixed by the user.
    virtual bool preference_fixed();

    // Fields.
    int resolve_number() const { return resolve_number_; }
    void set_resolve_number(int n) { resolve_number_ = n; }
    int spline_depth() const { return spline_depth_; }
    void set_spline_depth(int d) { spline_depth_ = d; }
    int depth_from_root() const { return depth_from_root_; }
    double depth_distance() const { return depth_distance_; }
    void set_depth_distance(double d) { depth_distance_ = d; }
    KLN3_numeric_g* numeric_g() const { return numeric_g_; }
    KLN3_foa_g_data* foa_data(int i) const { return foa_data_[i]; }
    void set_foa_data(int i, KLN3_foa_g_data* d) { foa_data_[i] = d; }
    int array_index() const { return array_index_; }
    void set_array_index(int i) { array_index_ = i; }
    KLN3_h_list_container* apr_list() const { return h_container_; }
    // Ends the half-bond container and the bonds it still holds; a derived
    // node calls it first thing when it is destroyed, so that no end ever
    // reaches a node that is half gone.
    void release_apr_list()
    {
        delete h_container_;
        h_container_ = nullptr;
    }
    // The main, pruned and dormant half-bond lists (each made on first use).
    KLN3_node_list* h_list();
    KLN3_node_list* pruned_list();
    KLN3_node_list* dormant_h_list();
    KLN3_h_node* h_active_red() const;
    int n_active() const;
    int n_active_r() const;
    KLN3_hr_node_list* hr_list() const { return hr_list_; }
    KLN3_hr_node_list* dormant_hr_list() const { return dormant_hr_list_; }
    KLN3_hx_node_list* h3_list() const { return h3_list_; }
    KLN3_hx_node_list* dormant_h3_list() const { return dormant_h3_list_; }
    KLN3_hx_node_list* h4_list() const { return h4_list_; }
    KLN3_hx_node_list* dormant_h4_list() const { return dormant_h4_list_; }
    KLN3_graph_h_node_list* graph_h_list() const { return graph_h_list_; }
    KLN3_gg_data_dependence_node_list* gg_data_dependence_list() const { return dependences_; }
    // The optional lists, made on first need; each knows this node.
    KLN3_hr_node_list* verify_hr_list();
    KLN3_hr_node_list* verify_dormant_hr_list();
    KLN3_hx_node_list* verify_h3_list();
    KLN3_hx_node_list* verify_dormant_h3_list();
    KLN3_hx_node_list* verify_h4_list();
    KLN3_hx_node_list* verify_dormant_h4_list();
    KLN3_graph_h_node_list* verify_graph_h_list();
    KLN3_gg_data_dependence_node_list* verify_gg_data_dependence_list();
    KLN3_sgi_node* sgi_node() const { return sgi_node_; }
    void set_sgi_node(KLN3_sgi_node* n) { sgi_node_ = n; }
    bool has_delayed_resolve() const { return delayed_resolve_ != nullptr; }
    void set_delayed_resolve(KLN3_delayed_resolve* r) { delayed_resolve_ = r; }
    KLN3_subdiagram* resolved_in_subdiagram() const { return resolved_in_subdiagram_; }
    double jiggle_factor() const { return jiggle_factor_; }
    void set_jiggle_factor(double f) { jiggle_factor_ = f; }
    int extra_int() const { return extra_int_; }
    void set_extra_int(int i) { extra_int_ = i; }
    int partition_number() const { return partition_number_; }
    void set_partition_number(int p) { partition_number_ = p; }
    bool external_copy() const { return external_copy_; }
    void set_external_copy(bool b) { external_copy_ = b; }
    KLN3_hwk_freedom* hwk_freedom() const { return freedom_; }
    void set_hwk_freedom(KLN3_hwk_freedom* f) { freedom_ = f; }
    // The node this one stands for (itself unless it is a copy or a split
    // child).
    virtual KLN3_basic_g_node* original() const
    {
        return original_ ? original_ : const_cast<KLN3_basic_g_node*>(this);
    }
    const KLN3_basic_g_node* coriginal() const { return original_; }
    void set_original(KLN3_basic_g_node* o) { original_ = o; }
    int rigidity_group() const { return rigidity_group_; }
    void set_rigidity_group(int g) { rigidity_group_ = g; }
    KLN3_ref_bg_node* ref_node() const { return ref_node_; }
    void set_ref_node(KLN3_ref_bg_node* r) { ref_node_ = r; }
    // Clears the reference pointer without erasing the reference.
    void null_ref_node() { ref_node_ = nullptr; }
    // The vertex that stands for the node in the graph algorithms.
    KLN3_i_vertex* vertex() const { return vertex_; }
    operator KLN3_i_vertex*() const { return vertex_; }
    void set_vertex(KLN3_i_vertex* v) { vertex_ = v; }
    KLN3_type_nodes* type_nodes(int family) const { return type_nodes_[family]; }
    // Hands the holder of a family to the node, deleting the one before.
    void set_type_nodes(int family, KLN3_type_nodes* holder);

    // Flag bits.
    bool jiggled_computed() const { return (flags_ & 0x1) != 0; }
    void set_jiggled_computed(bool b) { flags_ = b ? (flags_ | 0x1) : (flags_ & ~0x1); }
    bool lc_recomp_root() const { return (flags_ & 0x2) != 0; }
    void set_lc_recomp_root() { flags_ |= 0x2; }
    void unset_lc_recomp_root() { flags_ &= ~0x2; }
    bool resolved_numerically() const { return (flags_ & 0x4) != 0; }
    void set_resolved_numerically() { flags_ |= 0x4; }
    void unset_resolved_numerically() { flags_ &= ~0x4; }
    bool was_pre_resolved() const { return (flags_ & 0x8) != 0; }
    void set_was_pre_resolved() { flags_ |= 0x8; }
    void unset_was_pre_resolved() { flags_ &= ~0x8; }
    unsigned int flags_word() const { return flags_; }

    // The node's partition (through the graph list of its list), or null.
    KLN3_i_partition* partition() const;
    // The node's list is its partition's dormant list.
    virtual bool dormant() const;
    // Moves the node to another list inside a timing scope.
    void move_to_list(KLN3_node_list* list, KLN3_node* before);

    // The parameters of the node's kind (a circle's only with_circle).
    int n_parameters(bool with_circle) const;
    int application_n_parameters() const;
    // Whether a radius-like dimension of the kind (a public dimension type)
    // suits the node.
    bool radius_type_valid(int kind) const;
    // A three-ended dimension with this node as its third node of the kinds
    // that need one (only both ends active with active_only).
    bool a_third_node(bool active_only);
    bool a_fourth_node(bool active_only);
    // The equal-radius node of the hr list that belongs to the equal-radius
    // group given, or null.
    KLN3_r_node* equal_r_node(KLN3_equal_radius* equal);
    // The partition's radius nodes made by the host whose original node is
    // this node: their number; up to max written out.
    int get_assoc_r_nodes(int max, KLN3_r_node** nodes, void** application_pointers);
    // Whether the node's internal freedom is fixed by its radius-like
    // dimensions of the type, other than r; the value written out.
    bool fixed_value_internal_freedom(int type, KLN3_r_node* r, double* value);

    // The biases of the node.
    KLN3_res_bias_comp& resolve_bias() { return resolve_bias_; }

    // The node's membership, and its class, for a component code in the
    // table family that is current in the globals (bodies with the type
    // classes).
    KLN3_type_node* type_node(int code);
    void set_type_node(int code, KLN3_type_node* node);
    KLN3_type_class* type_class(int code);

    // Prepares the node for a solve (the kinds of KLN3_g_initialisation).
    virtual void initialise(int kind) { (void)kind; }
protected:
    // The freedom object's release, then the pointer cleared.
    void release_freedom();
    // Erases the help node; its dimension too when the dimension cannot
    // live without it.
    void erase_hx_node(KLN3_hx_node* hx);
    // The steps of the basic erase after the kind's own steps.
    void basic_erase();
    void set_resolved_in_subdiagram(KLN3_subdiagram* sd) { resolved_in_subdiagram_ = sd; }
    void set_aborted_status(int s) { aborted_status_ = s; }
    void delete_type_nodes();

    // The status the host is told, kept at its worst within one stage (the
    // rank decides: fixed, over-defined, not consistent, not changed,
    // under-defined, within bounds, well-defined, unknown).
    static int status_rank(KLN3_g_node_status s);

private:
    bool meets(unsigned int mask) const { return (type_bp_ & mask) != 0; }
    void init_basic_g_node();

    unsigned int flags_ = 0;
    KLN3_node_status status_[3] = {21, 21, 21};
    int aborted_status_ = 0;
    int creation_number_ = 0;
    int resolve_number_ = 0;
    double depth_distance_ = 0.0;
    int depth_ = -1;
    int spline_depth_ = -1;
    int depth_from_root_ = -1;
    KLN3_numeric_g* numeric_g_ = nullptr;
    KLN3_foa_g_data* foa_data_[3] = {};
    int array_index_ = -1;
    int compute_accuracy_[3] = {5, 5, 5};
    char* text_label_ = nullptr;
    KLN3_h_list_container* h_container_ = nullptr;
    KLN3_sgi_node* sgi_node_ = nullptr;
    KLN3_delayed_resolve* delayed_resolve_ = nullptr;
    KLN3_hr_node_list* hr_list_ = nullptr;
    KLN3_hr_node_list* dormant_hr_list_ = nullptr;
    KLN3_hx_node_list* h3_list_ = nullptr;
    KLN3_hx_node_list* dormant_h3_list_ = nullptr;
    KLN3_hx_node_list* h4_list_ = nullptr;
    KLN3_hx_node_list* dormant_h4_list_ = nullptr;
    KLN3_res_bias_comp resolve_bias_;
    KLN3_graph_h_node_list* graph_h_list_ = nullptr;
    KLN3_subdiagram* resolved_in_subdiagram_ = nullptr;
    double jiggle_factor_ = 0.0;
    int extra_int_ = 0;
    int partition_number_ = 0;
    bool graph_num_initialised_ = false;
    int graph_num_ = 0;
    int initial_graph_num_ = 0;
    bool external_copy_ = false;
    KLN3_hwk_freedom* freedom_ = nullptr;
    KLN3_basic_g_node* original_ = nullptr;
    KLN3_geometry_type type_ = static_cast<KLN3_geometry_type>(26);
    KLN3_geometry_type_bp type_bp_ = 0x1000000u;
    KLN3_g_node_status previous_output_status_ = KLN3_G_UNKNOWN;
    KLN3_g_node_status intermediate_output_status_ = KLN3_G_UNKNOWN;
    KLN3_g_node_status output_status_ = KLN3_G_UNKNOWN;
    int rigidity_group_ = 0;
    KLN3_ref_bg_node* ref_node_ = nullptr;
    KLN3_gg_data_dependence_node_list* dependences_ = nullptr;
    KLN3_i_vertex* vertex_ = nullptr;
    KLN3_type_nodes* type_nodes_[7] = {};
};

#endif
