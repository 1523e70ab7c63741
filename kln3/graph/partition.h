#ifndef KLN3_GRAPH_PARTITION_H
#define KLN3_GRAPH_PARTITION_H

// The partition of the 3D model graph: its node lists, its evaluation state
// and counters, its signature records, its geometry box and its face as a
// graph to be split. Each evaluation entry hands the call to a solver that
// the internal dimension system's solver factory makes for the partition;
// when the factory makes none, the partition reports that it was not
// evaluated: it stays as it was, a drag reports failure, and the journal,
// when there is one, gets a warning.
//
// The partition owns its types tables (of the ordinary, second, resolving
// and fixed families), the direction-alignment tables of the first three
// families, the directions, same-centres and identities tables, the
// perpendicular table once made, the cached data and the defining objects.
// The other class tables, heaps, resolve lists and spline work objects
// belong to the subsystems that make them and are absent (null) here until
// those subsystems provide them.

#include "kln3/analysis/defining_object_list.h"
#include "kln3/base/globals.h"
#include "kln3/geometry/geometry_box.h"
#include "kln3/graph/i_partition.h"
#include "kln3/graph/od_region.h"
#include "kln3/graph/signatures.h"
#include "kln3/nodes/node_lists.h"
#include "kln3/solve/solver_factory.h"

#include <memory>
#include <vector>

class KLN3_graph;

class KLN3_API KLN3_partition : public KLN3_i_partition {
public:
    // A new partition of the graph (which may be null), initialised.
    explicit KLN3_partition(KLN3_kln3_globals& globals, KLN3_graph* graph = nullptr);
    // Erases every node still held.
    ~KLN3_partition() override;
    KLN3_partition(const KLN3_partition&) = delete;
    KLN3_partition& operator=(const KLN3_partition&) = delete;

    // The whole-graph operations, for this partition's nodes.
    KLN3_tt_type tt_type() const override { return tt_type_; }
    void set_tt_type(KLN3_tt_type t) override { tt_type_ = t; }
    KLN3_internal_geometry_reason internal_geometry_watermark() const override { return watermark_; }
    KLN3_solve_type next_re_evaluate_type(int n, KLN3_basic_g_node** nodes, KLN3_evaluate_mode mode) override;
    void undo_evaluation(KLN3_undo_mode mode) override;
    bool model_satisfied(KLN3_v_node_stack* unsatisfied, KLN3_v_node_stack* rigid, KLN3_v_node_stack* third) override;
    void remove_all_solving_biases(int kind) override;
    bool contains(const KLN3_v_node* node) override;
    bool contains(const KLN3_basic_g_node* node) override;
    bool equivalent_soft_references(int n, KLN3_g_node** nodes) override;
    bool update_cache(bool a, bool b, bool c) override;
    bool cache_locking_disabled() override { return initialised() || raw(); }
    void set_cache_update_status(KLN3_cache_update_status status) override { cache_update_status_ = status; }
    KLN3_geometry_box* geometry_box() override { return &box_; }
    KLN3_set_g_node* world_set() override;
    KLN3_consbal_status constraint_balance(int* first, int* second, int* third) override;
    KLN3_rnv_rigid_set_list* rnv_rigid_set_list() override { return nullptr; }
    KLN3_g_node* find_transform_substitute(KLN3_g_node* node) override;
    bool check_graph() override;
    void reset_flag(KLN3_flag&) override {}
    bool ever_evaluated() override { return ever_evaluated_; }
    void toggle_statuses(KLN3_undo_mode mode) override;
    void toggle_with_start() override;
    void toggle_with_inter() override;
    bool was_undone() override { return was_undone_; }
    bool undone() override { return state_ == KLN3_PS_UNDONE; }
    bool drag_undone() override { return state_ == KLN3_PS_DRAG_UNDONE; }
    bool drag_computed_or_undone() override
    {
        return state_ == KLN3_PS_DRAG_COMPUTED || state_ == KLN3_PS_DRAG_UNDONE;
    }
    bool at_previous() override { return state_ == KLN3_PS_AT_PREVIOUS; }
    bool raw() override { return state_ == KLN3_PS_RAW; }
    bool half_cocked() override { return state_ == KLN3_PS_HALF_COCKED; }
    bool initialised() override { return state_ == KLN3_PS_INITIALISED; }
    bool prepared() override { return state_ == KLN3_PS_PREPARED; }
    bool pre_processed() override { return state_ == KLN3_PS_PRE_PROCESSED; }
    bool resolved() override { return state_ == KLN3_PS_RESOLVED; }
    bool computed() override { return state_ == KLN3_PS_COMPUTED; }
    bool drag_computed() override { return state_ == KLN3_PS_DRAG_COMPUTED; }
    int list_g_nodes(int n, KLN3_basic_g_node** nodes, void** app) override;
    int list_d_nodes(int n, KLN3_d_node** nodes, void** app) override;
    int list_r_nodes(int n, KLN3_r_node** nodes, void** app) override;
    int list_v_nodes(int n, KLN3_variable_g_node** nodes, void** app) override;
    int list_e_nodes(int n, KLN3_e_node** nodes, void** app) override;
    int list_p_nodes(int n, KLN3_p_node** nodes, void** app) override;
    int list_passive_g_nodes(int n, KLN3_g_node** nodes, void** app) override;
    int list_biased_g_nodes(int kind, int n, KLN3_g_node** nodes, void** app) override;
    int list_biased_p_nodes(int kind, int n, KLN3_p_node** nodes, void** app) override;
    int list_biased_v_nodes(int kind, int n, KLN3_variable_g_node** nodes, void** app) override;
    bool do_jiggled_compute() override { return do_jiggled_compute_; }
    bool resolved_or_better() override { return state_ >= KLN3_PS_RESOLVED; }
    void initialise(bool force) override;
    void reset_transforms() override;
    KLN3_transform_signature* output_transforms() override;
    void output_statuses(KLN3_undo_mode mode) override;
    int n_not_resolvable_subdiagrams() override { return n_not_resolvable_subdiagrams_; }
    int degree_of_singularity() override { return degree_of_singularity_; }
    int degree_of_unexcited_singularity() override { return degree_of_unexcited_singularity_; }
    bool dragging() override
    {
        return evaluation_type_ == KLN3_ET_FULL_DRAG || evaluation_type_ == KLN3_ET_PARTIAL_DRAG;
    }
    bool move_and_eval_type() override { return evaluation_type_ == KLN3_ET_MOVE_AND_EVALUATE; }
    bool partial_or_re_evaluation() override
    {
        return evaluation_type_ == KLN3_ET_RE_EVALUATE || evaluation_type_ == KLN3_ET_PARTIAL_EVALUATE;
    }
    bool first_compute() override
    {
        return evaluation_type_ == KLN3_ET_FULL_EVALUATE || evaluation_type_ == KLN3_ET_FULL_DRAG;
    }
    bool full_drag_evaluate() override { return evaluation_type_ == KLN3_ET_FULL_DRAG; }
    bool full_evaluate() override { return evaluation_type_ == KLN3_ET_FULL_EVALUATE; }
    bool partial_evaluate() override { return evaluation_type_ == KLN3_ET_PARTIAL_EVALUATE; }
    KLN3_evaluation_exit_reason reason_for_exit() override { return reason_for_exit_; }
    bool early_kln_termination() override { return reason_for_exit() != 0; }
    bool overdefined() override { return overdefined_; }
    // The regions of the list; a partition that got as far as resolving
    // first finds its general and orphaned regions (once).
    int n_overdefined_regions() override;
    KLN3_od_region* overdefined_region(int index) override;
    bool transform_classes_calculated() override { return transform_classes_calculated_; }
    int number_of_bounded_dims() override { return number_of_bounded_dims_; }
    KLN3_solve_signature* solve_signature() override { return &solve_signature_; }
    KLN3_g_signature_data* g_signature() override { return new KLN3_g_signature_data; }
    KLN3_d_signature_data* d_signature() override { return new KLN3_d_signature_data; }
    KLN3_checksum_data* checksum() override;

    // The evaluation entries.
    void evaluate(KLN3_evaluate_mode mode, int n, KLN3_basic_g_node** nodes) override;
    KLN3_solve_type re_evaluate(bool first, KLN3_evaluate_mode mode, int n, KLN3_basic_g_node** nodes) override;
    KLN3_solve_type dynamic_evaluate(int n, KLN3_g_node** nodes, double (*const transform)[4],
                                     KLN3_drag_result* result, KLN3_drag_transformation transformation,
                                     KLN3_drag_mode mode, KLN3_drag_option option) override;
    KLN3_solve_type dynamic_evaluate(int n, KLN3_g_node** nodes, int m, KLN3_g_node** partners,
                                     double (**transforms)[4], double* radii, KLN3_drag_result* result,
                                     KLN3_drag_transformation* transformations, KLN3_drag_mode mode,
                                     KLN3_drag_option option) override;
    KLN3_solve_type dynamic_evaluate(int n, KLN3_g_node** sets, KLN3_g_node** references, double* values,
                                     KLN3_p_node** parameter_nodes, double* parameter_values,
                                     KLN3_drag_transformation* transformations, KLN3_drag_option* options,
                                     KLN3_drag_result* result, KLN3_drag_mode mode) override;
    KLN3_solve_type dynamic_evaluate(KLN3_g_node* node, double* const point, double* const direction,
                                     KLN3_drag_result* result, KLN3_drag_mode mode, KLN3_drag_option option) override;
    KLN3_solve_type dynamic_evaluate(int n, KLN3_g_node** nodes, double* const points, double* const directions,
                                     KLN3_drag_result* result, KLN3_drag_mode mode, KLN3_drag_option option) override;
    void absorb_proto_graph(KLN3_i_proto_graph& piece, const KLN3_vertex_map_ptr& map) override;

    // The lists.
    KLN3_g_node_list* unknown_list() override { return &unknown_list_; }
    KLN3_g_node_list* resolved_list() override { return &resolved_list_; }
    KLN3_g_node_list* unresolved_list() override { return &unresolved_list_; }
    KLN3_g_node_list* unresolvable_list() override { return &unresolvable_list_; }
    KLN3_g_node_list* ignore_list() override { return &ignore_list_; }
    KLN3_g_node_list* dormant_list() override { return &dormant_list_; }
    KLN3_d_node_list* dimension_list() override { return &dimension_list_; }
    KLN3_d_node_list* info_dimension_list() override { return &info_dimension_list_; }
    KLN3_d_node_list* ignore_dimension_list() override { return &ignore_dimension_list_; }
    KLN3_d_node_list* pruned_dimension_list() override { return &pruned_dimension_list_; }
    KLN3_d_node_list* dormant_d_list() override { return &dormant_d_list_; }
    KLN3_e_node_list* equation_list() override { return &equation_list_; }
    KLN3_e_node_list* dormant_e_list() override { return &dormant_e_list_; }
    KLN3_r_node_list* radius_list() override { return &radius_list_; }
    KLN3_r_node_list* dormant_r_list() override { return &dormant_r_list_; }
    KLN3_g_node_list* auxiliary_g_node_list() override { return auxiliary_g_node_list_; }
    void set_auxiliary_g_node_list(KLN3_g_node_list* list) override { auxiliary_g_node_list_ = list; }
    KLN3_fixed_master_set_g_node* fixed_master_set() override { return fixed_master_set_; }
    bool add_to_fixed_master_set(KLN3_g_node* node) override;
    bool array_indices_consistent(int n, KLN3_g_node** nodes) override;
    KLN3_soft_ref_list* soft_ref_list() override { return nullptr; }
    void clear_array_indices() override;
    KLN3_g_node_list* level_res_list() override { return &level_res_list_; }
    KLN3_resolve_node_list* level_0_list() override { return nullptr; }
    KLN3_resolve_node_list* level_1_list() override { return nullptr; }
    KLN3_resolve_node_list* level_2_list() override { return nullptr; }
    KLN3_resolve_node_list* level_biased_list() override { return nullptr; }
    KLN3_resolve_node_list* level_undes_list() override { return nullptr; }
    KLN3_resolve_heap* first_resolve_heap() override { return resolve_heaps_[0]; }
    KLN3_resolve_heap* second_resolve_heap() override { return resolve_heaps_[1]; }
    KLN3_resolve_heap* third_resolve_heap() override { return resolve_heaps_[2]; }
    KLN3_resolve_heap* fourth_resolve_heap() override { return resolve_heaps_[3]; }
    void set_resolve_heaps(KLN3_resolve_heap* first, KLN3_resolve_heap* second, KLN3_resolve_heap* third,
                           KLN3_resolve_heap* fourth) override;
    // The cached reference list of the dimension type has a first entry
    // that is not passive (the reference entries give their states with
    // the cached data; a list without them has none).
    bool has_active_d_node_ref(dimension_type) override { return false; }
    bool ladder_candidates_present() override;
    KLN3_drag_data* drag_data() override { return drag_data_; }
    // Releases the data held before when it differs from the new one.
    void set_drag_data(KLN3_drag_data* data) override;
    KLN3_cache_update_status cache_update_status() override { return cache_update_status_; }
    KLN3_res_bias_comp* bias_comparator() override { return nullptr; }
    KLN3_res_bias_comp* baseline_bias_comparator() override { return nullptr; }
    bool bias_below_baseline() override { return false; }
    double current_unresolved_bias() override { return 0.0; }
    void forget_current_unresolved_bias() override {}
    void zero_node_ints() override;
    KLN3_delayed_resolve_list* delayed_resolve_list() override { return nullptr; }
    // The tables of a family: entries 0 to 4 hold the families of the same
    // numbers, entry 5 the fixed family; the local family is a rigid set's.
    KLN3_types_tables* types_tables(KLN3_tt_type tt) override;
    KLN3_types_tables* current_types_tables() override { return types_tables(tt_type()); }
    KLN3_tt_type set_types_tables(KLN3_tt_type tt, KLN3_types_tables* tables) override;
    KLN3_types_tables* extra_types_tables() override { return types_tables_[5]; }
    KLN3_types_table* types_table(int component) override;
    KLN3_types_table* extra_types_table_0() override { return extra_types_table(0); }
    KLN3_types_table* extra_types_table_1() override { return extra_types_table(1); }
    KLN3_types_table* extra_types_table_2() override { return extra_types_table(2); }
    KLN3_types_table* extra_types_table_3() override { return extra_types_table(3); }
    KLN3_types_table* extra_types_table_4() override { return extra_types_table(4); }
    KLN3_types_table* extra_types_table_5() override { return extra_types_table(5); }
    KLN3_types_table* extra_types_table_6() override { return extra_types_table(6); }
    KLN3_types_table* extra_types_table_7() override { return extra_types_table(7); }
    KLN3_types_table* extra_types_table_8() override { return extra_types_table(8); }
    KLN3_types_table* extra_types_table_9() override { return extra_types_table(9); }
    KLN3_types_table* extra_types_table_10() override { return extra_types_table(10); }
    KLN3_types_table* extra_types_table_11() override { return extra_types_table(11); }
    KLN3_types_table* extra_types_table_13() override { return extra_types_table(13); }
    KLN3_types_table* extra_types_table_14() override { return extra_types_table(14); }
    KLN3_types_table* extra_types_table_15() override { return extra_types_table(15); }
    KLN3_types_table* extra_types_table_16() override { return extra_types_table(16); }
    KLN3_angularly_rigid_class_list* angularly_rigid_class_list() override { return nullptr; }
    KLN3_defining_object_list* defining_object_list() override { return &defining_object_list_; }
    KLN3_gi_node_list* gi_node_list() override { return nullptr; }
    KLN3_cached_data* cached_data() override { return cached_data_.get(); }
    KLN3_constraint_balance_record* constraint_balance_record() override { return &constraint_balance_record_; }
    KLN3_od_region_list* od_region_list() override { return od_region_list_.get(); }
    KLN3_od_region_list* renew_od_region_list() override;
    KLN3_spline_work_data* spline_work_data() override { return spline_work_data_; }
    KLN3_spline_work_data* renew_spline_work_data() override;
    KLN3_spline_end_data* spline_end_data() override { return spline_end_data_; }
    // A new end data object; the one made before is not destroyed here.
    KLN3_spline_end_data* make_spline_end_data() override;
    KLN3_simple_heap* unresolved_bias_heap() override { return nullptr; }
    KLN3_res_bias_comp* record_bias_comparator(const KLN3_res_bias_comp&) override { return nullptr; }
    KLN3_res_bias_comp* record_baseline_bias_comparator(const KLN3_res_bias_comp&) override { return nullptr; }
    KLN3_dof_calculator* dof_calculator() override { return nullptr; }
    void set_dof_calculator(KLN3_dof_calculator*) override {}
    bool effective_fixed_constrained() override { return effective_fixed_constrained_; }
    void set_effective_fixed_constrained(bool on) override { effective_fixed_constrained_ = on; }
    void initialise_graph_nodes() override;
    bool drag_resolving() override { return drag_resolving_; }
    void set_drag_resolving(bool on) override { drag_resolving_ = on; }
    void add_transform_substitute(KLN3_g_node* node) override;
    void clear_transform_substitutes() override { transform_substitutes_.reset(); }
    void create_type_classes() override {}
    bool types_tables_updating() override;
    void delete_alignment_nodes() override {}
    KLN3_resolvable_node_sorter* resolvable_node_sorter() override { return nullptr; }
    KLN3_direction_alignment_table* direction_alignment_table(KLN3_tt_type tt) override;
    KLN3_direction_alignment_table* current_direction_alignment_table() override
    {
        return direction_alignment_table(tt_type());
    }
    KLN3_directions_table* directions_table() override { return directions_table_.get(); }
    KLN3_same_centres_table* same_centres_table() override { return same_centres_table_.get(); }
    KLN3_identities_table* identities_table() override { return identities_table_.get(); }
    KLN3_distanceds_table* distanceds_table() override { return nullptr; }
    KLN3_coplanar_table* coplanar_table() override { return nullptr; }
    KLN3_pattern_table* pattern_table() override { return nullptr; }
    KLN3_perpendicular_table* perpendicular_table() override { return perpendicular_table_.get(); }
    KLN3_perpendicular_table* make_perpendicular_table(int n) override;
    void delete_perpendicular_table() override;
    bool marked() override { return marked_; }
    void mark() override { marked_ = true; }
    void unmark() override { marked_ = false; }
    void set_ever_evaluated() override { ever_evaluated_ = true; }
    bool note_undone() override { return was_undone_ = undone(); }
    bool note_drag_undone() override { return was_undone_ = drag_undone(); }
    void set_evaluate_mode(KLN3_evaluate_mode mode) override { evaluate_mode_ = mode; }
    void set_do_jiggled_compute(bool on) override { do_jiggled_compute_ = on; }
    KLN3_evaluate_mode evaluate_mode() override { return evaluate_mode_; }
    KLN3_partition_state state() override { return state_; }
    void set_raw() override { state_ = KLN3_PS_RAW; }
    void set_half_cocked() override { state_ = KLN3_PS_HALF_COCKED; }
    void set_prepared() override { state_ = KLN3_PS_PREPARED; }
    void set_pre_processed() override { state_ = KLN3_PS_PRE_PROCESSED; }
    void set_resolved() override { state_ = KLN3_PS_RESOLVED; }
    void set_computed() override { state_ = KLN3_PS_COMPUTED; }
    void set_drag_computed() override { state_ = KLN3_PS_DRAG_COMPUTED; }
    int output_option() override { return 0; }
    void clear_evaluate_states() override { evaluate_states_ = 0; }
    unsigned int evaluate_states() const { return evaluate_states_; }
    bool keeping_graph_numbers() override { return bit(0x2); }
    void stop_keeping_graph_numbers() override { clear_evaluate_state(0x2); }
    bool parallel_added_to_same_centre() override { return bit(0x8000); }
    bool parallel_classes_tidied() override { return bit(0x4); }
    bool centre_classes_tidied() override { return bit(0x10); }
    bool identity_classes_tidied() override { return bit(0x40); }
    bool evaluate_state_bit_3() override { return bit(0x8); }
    bool evaluate_state_bit_5() override { return bit(0x20); }
    bool evaluate_state_bit_7() override { return bit(0x80); }
    bool perpendicular_table_made() override { return bit(0x100); }
    bool cone_tangency_implied() override { return bit(0x200); }
    bool stripped() override { return bit(0x400); }
    bool type_classes_set() override { return bit(0x800); }
    bool preprocessing() override { return bit(0x1); }
    bool resolving_geometries() override { return bit(0x1000); }
    bool preparing_new_graph() override { return bit(0x2000); }
    bool creating_first_order_representation() override { return bit(0x10000); }
    bool evaluate_state_bit_17() override { return bit(0x20000); }
    bool preparing_new_graph_with_bit_17() override { return bit(0x2000) && bit(0x20000); }
    bool constraint_balance_recorded() override { return bit(0x4000); }
    bool beyond_initialised() override { return state_ != KLN3_PS_RAW && state_ != KLN3_PS_INITIALISED; }
    void count_not_resolvable_subdiagram() override { ++n_not_resolvable_subdiagrams_; }
    void add_degree_of_singularity(int n) override { degree_of_singularity_ += n; }
    void add_degree_of_unexcited_singularity(int n) override { degree_of_unexcited_singularity_ += n; }
    void decrement_positive_bond_count() override { --positive_bond_count_; }
    void increment_positive_bond_count() override { ++positive_bond_count_; }
    void reset_bond_counts() override { positive_bond_count_ = 0; }
    bool any_positive_bond_count() override { return positive_bond_count_ > 0; }
    bool any_positive_bond_count() const override { return positive_bond_count_ > 0; }
    void d_node_activated() override { --deactivated_d_nodes_; }
    void d_node_deactivated() override { ++deactivated_d_nodes_; }
    int n_deactivated_d_nodes() const override { return deactivated_d_nodes_; }
    void reset_internal_freedom_classes() override { internal_freedom_class_count_ = 0; }
    int next_internal_freedom_class() override { return ++internal_freedom_class_count_; }
    int internal_freedom_class_count() override { return internal_freedom_class_count_; }
    void set_evaluation_type(KLN3_evaluation_type type) override { evaluation_type_ = type; }
    void set_reason_for_exit(KLN3_evaluation_exit_reason reason) override { reason_for_exit_ = reason; }
    void set_internal_geometry_watermark(KLN3_internal_geometry_reason watermark) override { watermark_ = watermark; }
    void set_overdefined() override { overdefined_ = true; }
    void set_transform_classes_calculated() override { transform_classes_calculated_ = true; }
    void clear_transform_classes_calculated() override { transform_classes_calculated_ = false; }
    void increment_bounded_dims() override { ++number_of_bounded_dims_; }
    void decrement_bounded_dims() override { --number_of_bounded_dims_; }
    int creation_watermark() override { return creation_watermark_; }
    void set_creation_watermark(int watermark) override { creation_watermark_ = watermark; }
    KLN3_solve_signature* fill_solve_signature() override;
    void fill_graph_piece(KLN3_i_graph_piece* piece) override;
    void set_evaluate_state(unsigned int bits) override { evaluate_states_ |= bits; }
    void clear_evaluate_state(unsigned int bits) override { evaluate_states_ &= ~bits; }

    // The partition as a graph to be split.
    bool partitionable() override;
    int size() override { return unknown_list_.count(); }
    KLN3_vertex_iterator_ptr vertices() override;
    KLN3_edge_iterator_ptr edges() override;
    bool empty() override;

    KLN3_kln3_globals& globals() const { return *globals_; }
    KLN3_graph* graph() const { return graph_; }

protected:
    // The solver of one call, or an empty owner when the system has no
    // solver factory or its factory makes none; in that case the call is
    // reported as not evaluated.
    KLN3_solver_ptr make_solver(const char* operation);

private:
    bool bit(unsigned int b) const { return (evaluate_states_ & b) != 0; }
    // The table of an index in the fixed family's tables, or null.
    KLN3_types_table* extra_types_table(int index);
    // Cleans up and deletes the class tables (at the end of the partition).
    void clean_up_class_tables();
    void delete_class_tables();
    // The geometry lists an enquiry walks.
    std::vector<KLN3_g_node_list*> enquiry_g_lists();

    KLN3_kln3_globals* globals_;
    KLN3_graph* graph_;
    KLN3_g_node_list unknown_list_;
    KLN3_g_node_list resolved_list_;
    KLN3_g_node_list unresolved_list_;
    KLN3_g_node_list unresolvable_list_;
    KLN3_g_node_list ignore_list_;
    KLN3_g_node_list dormant_list_;
    KLN3_d_node_list dimension_list_;
    KLN3_d_node_list info_dimension_list_;
    KLN3_d_node_list ignore_dimension_list_;
    KLN3_d_node_list pruned_dimension_list_;
    KLN3_d_node_list dormant_d_list_;
    KLN3_g_node_list* auxiliary_g_node_list_ = nullptr;
    KLN3_tt_type tt_type_ = static_cast<KLN3_tt_type>(0);
    // Entries 0, 1, 2 and 5 are made with the partition; 3 and 4 are set
    // from outside.
    KLN3_types_tables* types_tables_[6] = {};
    KLN3_direction_alignment_table* direction_alignment_tables_[5] = {};
    std::unique_ptr<KLN3_directions_table> directions_table_;
    std::unique_ptr<KLN3_same_centres_table> same_centres_table_;
    std::unique_ptr<KLN3_identities_table> identities_table_;
    std::unique_ptr<KLN3_perpendicular_table> perpendicular_table_;
    KLN3_e_node_list equation_list_;
    KLN3_e_node_list dormant_e_list_;
    KLN3_r_node_list radius_list_;
    KLN3_r_node_list dormant_r_list_;
    KLN3_geometry_box box_;
    KLN3_g_node_list level_res_list_;
    KLN3_resolve_heap* resolve_heaps_[4] = {};
    KLN3_constraint_balance_record constraint_balance_record_;
    std::unique_ptr<KLN3_cached_data> cached_data_;
    KLN3_defining_object_list defining_object_list_;
    bool effective_fixed_constrained_ = false;
    bool drag_resolving_ = false;
    KLN3_evaluate_mode evaluate_mode_ = KLN3_EVALUATE_STANDARD;
    bool marked_ = false;
    KLN3_partition_state state_ = KLN3_PS_RAW;
    bool do_jiggled_compute_ = false;
    bool ever_evaluated_ = false;
    unsigned int evaluate_states_ = 0;
    bool was_undone_ = false;
    KLN3_evaluation_type evaluation_type_ = KLN3_ET_FULL_EVALUATE;
    int positive_bond_count_ = 0;
    int deactivated_d_nodes_ = 0;
    int internal_freedom_class_count_ = 0;
    bool transform_classes_calculated_ = false;
    bool overdefined_ = false;
    KLN3_evaluation_exit_reason reason_for_exit_ = 0;
    int degree_of_singularity_ = 0;
    int degree_of_unexcited_singularity_ = 0;
    int n_not_resolvable_subdiagrams_ = 0;
    int creation_watermark_ = -1;
    int number_of_bounded_dims_ = 0;
    KLN3_internal_geometry_reason watermark_ = static_cast<KLN3_internal_geometry_reason>(0);
    KLN3_cache_update_status cache_update_status_ = 0;
    KLN3_solve_signature solve_signature_;
    KLN3_transform_signature transform_signature_;
    std::unique_ptr<KLN3_od_region_list> od_region_list_;
    KLN3_fixed_master_set_g_node* fixed_master_set_ = nullptr;
    KLN3_drag_data* drag_data_ = nullptr;
    KLN3_spline_work_data* spline_work_data_ = nullptr;
    KLN3_spline_end_data* spline_end_data_ = nullptr;
    std::unique_ptr<Orvane::kln3::zq_stl::v1::X1::stack<KLN3_g_node*, 128>> transform_substitutes_;
};

#endif
