#ifndef KLN3_GRAPH_I_PARTITION_H
#define KLN3_GRAPH_I_PARTITION_H

// One independently solvable part of the 3D model graph. Every node of the
// model lives in exactly one list of one partition, and everything the
// solver, the pre-processor, the resolver and the class machinery need to
// know about the problem in hand is held by the partition: node lists, class
// tables, heaps and caches, the evaluation state and its diagnostic
// counters.
//
// The first 75 operations are those of the whole graph (KLN3_i_graph),
// answered for the partition's own nodes; then come the evaluation entries
// and the partition's own operations. Their order is an interface between
// subsystems and with the assembly library, which reaches partitions only
// through it. The second base is the view that the partitioner splits.

#include "kln3/base/i_graph.h"
#include "kln3/geometry/dimension_type.h"
#include "kln3/graph/proto_graph.h"
#include "kln3/nodes/node_lists.h"

class KLN3_angularly_rigid_class_list;
class KLN3_cached_data;
class KLN3_coplanar_table;
class KLN3_defining_object_list;
class KLN3_delayed_resolve_list;
class KLN3_direction_alignment_table;
class KLN3_directions_table;
class KLN3_distanceds_table;
class KLN3_dof_calculator;
class KLN3_drag_data;
class KLN3_fixed_master_set_g_node;
class KLN3_gi_node_list;
class KLN3_h_node;
class KLN3_i_graph_piece;
class KLN3_identities_table;
class KLN3_od_region_list;
class KLN3_pattern_table;
class KLN3_perpendicular_table;
class KLN3_res_bias_comp;
class KLN3_resolvable_node_sorter;
class KLN3_resolve_heap;
class KLN3_resolve_node_list;
class KLN3_same_centres_table;
class KLN3_simple_heap;
class KLN3_soft_ref_list;
class KLN3_spline_end_data;
class KLN3_spline_work_data;
class KLN3_types_table;
class KLN3_types_tables;

// The balance of constraints against freedoms recorded by the solve: the
// count, the total and the case of the record (-999 while none was
// recorded).
struct KLN3_constraint_balance_record {
    int count = 0;
    int total = 0;
    int balance_case = -999;
};

// The evaluation state of a partition.
enum KLN3_partition_state : int {
    KLN3_PS_RAW = 0,
    KLN3_PS_HALF_COCKED = 1,
    KLN3_PS_INITIALISED = 2,
    KLN3_PS_PREPARED = 3,
    KLN3_PS_PRE_PROCESSED = 4,
    KLN3_PS_RESOLVED = 5,
    KLN3_PS_COMPUTED = 6,
    KLN3_PS_DRAG_COMPUTED = 7,
    KLN3_PS_UNDONE = 8,
    KLN3_PS_DRAG_UNDONE = 9,
    KLN3_PS_AT_PREVIOUS = 10
};

// The kind of the last evaluation of a partition (set by the solver).
enum KLN3_evaluation_type : int {
    KLN3_ET_FULL_EVALUATE = 0,
    KLN3_ET_RE_EVALUATE = 1,
    KLN3_ET_PARTIAL_EVALUATE = 3,
    KLN3_ET_FULL_DRAG = 4,
    KLN3_ET_PARTIAL_DRAG = 5,
    KLN3_ET_MOVE_AND_EVALUATE = 6
};

class KLN3_API KLN3_i_partition : public KLN3_i_graph, public KLN3_i_proto_graph {
public:
    KLN3_i_partition() = default;
    KLN3_i_partition(const KLN3_i_partition& other) : KLN3_i_graph(other), KLN3_i_proto_graph(other) {}
    KLN3_i_partition& operator=(const KLN3_i_partition&) { return *this; }
    ~KLN3_i_partition() override {}

    // Evaluation entries: each runs one operation of a solver made for the
    // partition. The nodes are those of the call that lie in the partition.
    virtual void evaluate(KLN3_evaluate_mode mode, int n, KLN3_basic_g_node** nodes) = 0;
    virtual KLN3_solve_type re_evaluate(bool first, KLN3_evaluate_mode mode, int n, KLN3_basic_g_node** nodes) = 0;
    // Drag by one transform.
    virtual KLN3_solve_type dynamic_evaluate(int n, KLN3_g_node** nodes, double (*const transform)[4],
                                             KLN3_drag_result* result, KLN3_drag_transformation transformation,
                                             KLN3_drag_mode mode, KLN3_drag_option option) = 0;
    // Drag by a transform (and radius) per node.
    virtual KLN3_solve_type dynamic_evaluate(int n, KLN3_g_node** nodes, int m, KLN3_g_node** partners,
                                             double (**transforms)[4], double* radii, KLN3_drag_result* result,
                                             KLN3_drag_transformation* transformations, KLN3_drag_mode mode,
                                             KLN3_drag_option option) = 0;
    // Drag of rigid sets relative to reference nodes.
    virtual KLN3_solve_type dynamic_evaluate(int n, KLN3_g_node** sets, KLN3_g_node** references, double* values,
                                             KLN3_p_node** parameter_nodes, double* parameter_values,
                                             KLN3_drag_transformation* transformations, KLN3_drag_option* options,
                                             KLN3_drag_result* result, KLN3_drag_mode mode) = 0;
    // Drag of one node along a ray.
    virtual KLN3_solve_type dynamic_evaluate(KLN3_g_node* node, double* const point, double* const direction,
                                             KLN3_drag_result* result, KLN3_drag_mode mode,
                                             KLN3_drag_option option) = 0;
    // Drag of several nodes along rays.
    virtual KLN3_solve_type dynamic_evaluate(int n, KLN3_g_node** nodes, double* const points,
                                             double* const directions, KLN3_drag_result* result, KLN3_drag_mode mode,
                                             KLN3_drag_option option) = 0;
    // Moves one piece found by the partitioner into this partition.
    virtual void absorb_proto_graph(KLN3_i_proto_graph& piece, const KLN3_vertex_map_ptr& map) = 0;

    // The node lists.
    virtual KLN3_g_node_list* unknown_list() = 0;
    virtual KLN3_g_node_list* resolved_list() = 0;
    virtual KLN3_g_node_list* unresolved_list() = 0;
    virtual KLN3_g_node_list* unresolvable_list() = 0;
    virtual KLN3_g_node_list* ignore_list() = 0;
    virtual KLN3_g_node_list* dormant_list() = 0;
    virtual KLN3_d_node_list* dimension_list() = 0;
    virtual KLN3_d_node_list* info_dimension_list() = 0;
    virtual KLN3_d_node_list* ignore_dimension_list() = 0;
    virtual KLN3_d_node_list* pruned_dimension_list() = 0;
    virtual KLN3_d_node_list* dormant_d_list() = 0;
    virtual KLN3_e_node_list* equation_list() = 0;
    virtual KLN3_e_node_list* dormant_e_list() = 0;
    virtual KLN3_r_node_list* radius_list() = 0;
    virtual KLN3_r_node_list* dormant_r_list() = 0;
    // A further list of basic geometry nodes, or null.
    virtual KLN3_g_node_list* auxiliary_g_node_list() = 0;
    virtual void set_auxiliary_g_node_list(KLN3_g_node_list* list) = 0;
    virtual KLN3_fixed_master_set_g_node* fixed_master_set() = 0;
    virtual bool add_to_fixed_master_set(KLN3_g_node* node) = 0;
    virtual bool array_indices_consistent(int n, KLN3_g_node** nodes) = 0;
    virtual KLN3_soft_ref_list* soft_ref_list() = 0;
    virtual void clear_array_indices() = 0;
    virtual KLN3_g_node_list* level_res_list() = 0;
    virtual KLN3_resolve_node_list* level_0_list() = 0;
    virtual KLN3_resolve_node_list* level_1_list() = 0;
    virtual KLN3_resolve_node_list* level_2_list() = 0;
    virtual KLN3_resolve_node_list* level_biased_list() = 0;
    virtual KLN3_resolve_node_list* level_undes_list() = 0;
    virtual KLN3_resolve_heap* first_resolve_heap() = 0;
    virtual KLN3_resolve_heap* second_resolve_heap() = 0;
    virtual KLN3_resolve_heap* third_resolve_heap() = 0;
    virtual KLN3_resolve_heap* fourth_resolve_heap() = 0;
    virtual void set_resolve_heaps(KLN3_resolve_heap* first, KLN3_resolve_heap* second, KLN3_resolve_heap* third,
                                   KLN3_resolve_heap* fourth) = 0;
    virtual bool has_active_d_node_ref(dimension_type type) = 0;
    virtual bool ladder_candidates_present() = 0;
    virtual KLN3_drag_data* drag_data() = 0;
    virtual void set_drag_data(KLN3_drag_data* data) = 0;
    virtual KLN3_cache_update_status cache_update_status() = 0;
    virtual KLN3_res_bias_comp* bias_comparator() = 0;
    virtual KLN3_res_bias_comp* baseline_bias_comparator() = 0;
    virtual bool bias_below_baseline() = 0;
    virtual double current_unresolved_bias() = 0;
    virtual void forget_current_unresolved_bias() = 0;
    virtual void zero_node_ints() = 0;
    virtual KLN3_delayed_resolve_list* delayed_resolve_list() = 0;
    // The types tables of each context.
    virtual KLN3_types_tables* types_tables(KLN3_tt_type tt) = 0;
    virtual KLN3_types_tables* current_types_tables() = 0;
    virtual KLN3_tt_type set_types_tables(KLN3_tt_type tt, KLN3_types_tables* tables) = 0;
    virtual KLN3_types_tables* extra_types_tables() = 0;
    // The table of the current types tables for a component code.
    virtual KLN3_types_table* types_table(int component) = 0;
    virtual KLN3_types_table* extra_types_table_0() = 0;
    virtual KLN3_types_table* extra_types_table_1() = 0;
    virtual KLN3_types_table* extra_types_table_2() = 0;
    virtual KLN3_types_table* extra_types_table_3() = 0;
    virtual KLN3_types_table* extra_types_table_4() = 0;
    virtual KLN3_types_table* extra_types_table_5() = 0;
    virtual KLN3_types_table* extra_types_table_6() = 0;
    virtual KLN3_types_table* extra_types_table_7() = 0;
    virtual KLN3_types_table* extra_types_table_8() = 0;
    virtual KLN3_types_table* extra_types_table_9() = 0;
    virtual KLN3_types_table* extra_types_table_10() = 0;
    virtual KLN3_types_table* extra_types_table_11() = 0;
    virtual KLN3_types_table* extra_types_table_13() = 0;
    virtual KLN3_types_table* extra_types_table_14() = 0;
    virtual KLN3_types_table* extra_types_table_15() = 0;
    virtual KLN3_types_table* extra_types_table_16() = 0;
    virtual KLN3_angularly_rigid_class_list* angularly_rigid_class_list() = 0;
    virtual KLN3_defining_object_list* defining_object_list() = 0;
    virtual KLN3_gi_node_list* gi_node_list() = 0;
    virtual KLN3_cached_data* cached_data() = 0;
    virtual KLN3_constraint_balance_record* constraint_balance_record() = 0;
    virtual KLN3_od_region_list* od_region_list() = 0;
    virtual KLN3_od_region_list* renew_od_region_list() = 0;
    virtual KLN3_spline_work_data* spline_work_data() = 0;
    virtual KLN3_spline_work_data* renew_spline_work_data() = 0;
    virtual KLN3_spline_end_data* spline_end_data() = 0;
    virtual KLN3_spline_end_data* make_spline_end_data() = 0;
    virtual KLN3_simple_heap* unresolved_bias_heap() = 0;
    virtual KLN3_res_bias_comp* record_bias_comparator(const KLN3_res_bias_comp& comparator) = 0;
    virtual KLN3_res_bias_comp* record_baseline_bias_comparator(const KLN3_res_bias_comp& comparator) = 0;
    virtual KLN3_dof_calculator* dof_calculator() = 0;
    virtual void set_dof_calculator(KLN3_dof_calculator* calculator) = 0;
    virtual bool effective_fixed_constrained() = 0;
    virtual void set_effective_fixed_constrained(bool on) = 0;
    virtual void initialise_graph_nodes() = 0;
    virtual bool drag_resolving() = 0;
    virtual void set_drag_resolving(bool on) = 0;
    virtual void add_transform_substitute(KLN3_g_node* node) = 0;
    virtual void clear_transform_substitutes() = 0;
    virtual void create_type_classes() = 0;
    virtual bool types_tables_updating() = 0;
    virtual void delete_alignment_nodes() = 0;
    virtual KLN3_resolvable_node_sorter* resolvable_node_sorter() = 0;
    virtual KLN3_direction_alignment_table* direction_alignment_table(KLN3_tt_type tt) = 0;
    virtual KLN3_direction_alignment_table* current_direction_alignment_table() = 0;
    // The class tables.
    virtual KLN3_directions_table* directions_table() = 0;
    virtual KLN3_same_centres_table* same_centres_table() = 0;
    virtual KLN3_identities_table* identities_table() = 0;
    virtual KLN3_distanceds_table* distanceds_table() = 0;
    virtual KLN3_coplanar_table* coplanar_table() = 0;
    virtual KLN3_pattern_table* pattern_table() = 0;
    virtual KLN3_perpendicular_table* perpendicular_table() = 0;
    virtual KLN3_perpendicular_table* make_perpendicular_table(int n) = 0;
    virtual void delete_perpendicular_table() = 0;
    virtual bool marked() = 0;
    virtual void mark() = 0;
    virtual void unmark() = 0;
    virtual void set_ever_evaluated() = 0;
    // Store undone() (drag_undone()) as the was-undone mark and answer it.
    virtual bool note_undone() = 0;
    virtual bool note_drag_undone() = 0;
    virtual void set_evaluate_mode(KLN3_evaluate_mode mode) = 0;
    virtual void set_do_jiggled_compute(bool on) = 0;
    // The mode of the partition's last evaluation.
    virtual KLN3_evaluate_mode evaluate_mode() = 0;
    virtual KLN3_partition_state state() = 0;
    virtual void set_raw() = 0;
    virtual void set_half_cocked() = 0;
    virtual void set_prepared() = 0;
    virtual void set_pre_processed() = 0;
    virtual void set_resolved() = 0;
    virtual void set_computed() = 0;
    virtual void set_drag_computed() = 0;
    virtual int output_option() = 0;
    // The evaluate-state bits.
    virtual void clear_evaluate_states() = 0;
    virtual bool keeping_graph_numbers() = 0;
    virtual void stop_keeping_graph_numbers() = 0;
    virtual bool parallel_added_to_same_centre() = 0;
    virtual bool parallel_classes_tidied() = 0;
    virtual bool centre_classes_tidied() = 0;
    virtual bool identity_classes_tidied() = 0;
    virtual bool evaluate_state_bit_3() = 0;
    virtual bool evaluate_state_bit_5() = 0;
    virtual bool evaluate_state_bit_7() = 0;
    virtual bool perpendicular_table_made() = 0;
    virtual bool cone_tangency_implied() = 0;
    virtual bool stripped() = 0;
    virtual bool type_classes_set() = 0;
    virtual bool preprocessing() = 0;
    virtual bool resolving_geometries() = 0;
    virtual bool preparing_new_graph() = 0;
    virtual bool creating_first_order_representation() = 0;
    virtual bool evaluate_state_bit_17() = 0;
    virtual bool preparing_new_graph_with_bit_17() = 0;
    virtual bool constraint_balance_recorded() = 0;
    // Neither raw nor merely initialised.
    virtual bool beyond_initialised() = 0;
    // Diagnostic counters.
    virtual void count_not_resolvable_subdiagram() = 0;
    virtual void add_degree_of_singularity(int n) = 0;
    virtual void add_degree_of_unexcited_singularity(int n) = 0;
    virtual void decrement_positive_bond_count() = 0;
    virtual void increment_positive_bond_count() = 0;
    virtual void reset_bond_counts() = 0;
    virtual bool any_positive_bond_count() = 0;
    virtual bool any_positive_bond_count() const = 0;
    virtual void reset_internal_freedom_classes() = 0;
    virtual int next_internal_freedom_class() = 0;
    virtual int internal_freedom_class_count() = 0;
    virtual void set_evaluation_type(KLN3_evaluation_type type) = 0;
    virtual void set_reason_for_exit(KLN3_evaluation_exit_reason reason) = 0;
    virtual void set_internal_geometry_watermark(KLN3_internal_geometry_reason watermark) = 0;
    virtual void set_overdefined() = 0;
    virtual void set_transform_classes_calculated() = 0;
    virtual void clear_transform_classes_calculated() = 0;
    virtual void increment_bounded_dims() = 0;
    virtual void decrement_bounded_dims() = 0;
    // Geometry nodes created after the watermark (creation number above it).
    virtual int creation_watermark() = 0;
    virtual void set_creation_watermark(int watermark) = 0;
    virtual KLN3_solve_signature* fill_solve_signature() = 0;
    // Hands the host pointers of the partition's nodes to a host graph piece.
    virtual void fill_graph_piece(KLN3_i_graph_piece* piece) = 0;
    virtual void set_evaluate_state(unsigned int bits) = 0;
    virtual void clear_evaluate_state(unsigned int bits) = 0;
    // The count of deactivated dimension nodes: a node marked deactivated
    // raises it by one, a node marked activated again lowers it by one.
    virtual void d_node_activated() = 0;
    virtual void d_node_deactivated() = 0;
    virtual int n_deactivated_d_nodes() const = 0;

    // Not an operation of the table (the type classes make it): a dimension
    // of a type (5 perpendicular, 6 coincident, 7 tangent) between two
    // geometries, made in the dimension list when it holds geometrically;
    // its first bond end, or null.
    KLN3_h_node* constrain_between(int type, KLN3_g_node* g1, int alias1, int code1, KLN3_g_node* g2, int alias2,
                                   int code2);

    // Not an operation of the table either: the graph splitting that the
    // solve driver runs once when resolving is stuck. Splits the unresolved
    // graph at articulation vertices and separation pairs; answers the
    // total freedom count of the split markers it kept (0 when none was
    // kept, though a kept marker may count 0 or less).
    int split_reducible(KLN3_d_node_list* dimensions, KLN3_r_node_list* radii, KLN3_g_node_list* unresolved,
                        KLN3_g_node_list* unknown, KLN3_g_node_list* resolved);
};

#endif
