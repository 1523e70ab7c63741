#ifndef KLN2_EVALUATE_IDIMENSION_SYSTEM_H
#define KLN2_EVALUATE_IDIMENSION_SYSTEM_H

// The node graph of one 2D model, or of one independently solvable
// partition of it, inside a system core. It owns every node made for that
// part of the model and keeps them in a fixed set of working lists; the
// evaluation stages work by moving nodes between the lists, setting node
// statuses and calling node operations, and the object carries what one
// evaluation leaves for the next.
//
// The evaluation stages and the node kinds that the graph solves are not
// part of this build. A system therefore holds no node, solves exactly when
// it is empty (there is nothing to place), and reports every request that
// would need a node it cannot have as a failure: the failing evaluation sets
// the context's abort state, as a failed stage does, so the core reports the
// evaluation as not done. The declarations grouped at the end are the rest
// of the system's interface, defined with the stages that implement them.

#include "kln2/nodes/node.h"
#include "kln2/nodes/node_lists.h"
#include "kln2_types.h"

#include <cstdint>

class KLN2_system_core;
class KLN2_manager_globals;
class KLN2_g_node;
class KLN2_d_node;
class KLN2_e_node;
class KLN2_r_node;
class KLN2_p_node;
class KLN2_v_node;
class KLN2_variable_g_node;
class KLN2_level_1_heap;
class KLN2_dof_record;
class KLN2_dimension;
class KLN2_balance_counts;
class KLN2_transform_2d;
class KLN2_auto_reset_flag;
class KLN2_node_stack;
class KLN2_dimension_record;
class KLN2_last_chance_result;
class KLN2_model_counts;
class KLN2_flag;
class KLN2_snapshot;
class KLN2_cycle_counter;

// The solving mode and the geometry nodes of the last evaluation request.
class KLN2_evaluation_request {
public:
    KLN2_evaluation_request() = default;
    ~KLN2_evaluation_request() { delete[] nodes_; }
    KLN2_evaluation_request(const KLN2_evaluation_request&) = delete;
    KLN2_evaluation_request& operator=(const KLN2_evaluation_request&) = delete;

    // Frees the old array and copies the given pointers.
    void store(int mode, int count, KLN2_g_node* const* nodes);
    // Frees the array, count 0; the mode stays.
    void forget();
    // Drops every entry equal to the node, keeping the others in order.
    void remove(const KLN2_g_node* node);
    // 1 when the mode differs, 2 when the count differs or a given node is
    // not among the stored ones, 0 otherwise.
    int compare(int mode, int count, KLN2_g_node* const* nodes) const;

    int mode() const { return mode_; }
    int count() const { return count_; }
    KLN2_g_node* const* nodes() const { return nodes_; }

private:
    int mode_ = 1;
    int count_ = 0;
    KLN2_g_node** nodes_ = nullptr;
};

class KLN2_idimension_system : public KLN2_node {
public:
    explicit KLN2_idimension_system(KLN2_system_core* core);
    ~KLN2_idimension_system() override;

    KLN2_system_core* core() const { return core_; }
    KLN2_manager_globals* globals() const;

    // --- Working lists ---------------------------------------------------
    KLN2_ds_g_node_list* unknown_list = nullptr;
    KLN2_ds_g_node_list* level_1_list = nullptr;
    KLN2_ds_g_node_list* resolved_list = nullptr;
    KLN2_ds_g_node_list* unresolved_list = nullptr;
    KLN2_ds_g_node_list* unresolvable_list = nullptr;
    KLN2_d_node_list* d_node_list = nullptr;
    KLN2_d_node_list* set_aside_d_node_list = nullptr;
    KLN2_d_node_list* set_aside_internal_d_node_list = nullptr;
    KLN2_d_node_list* extra_d_node_list = nullptr;  // not owned
    KLN2_d_node_list* internal_d_node_list = nullptr;
    KLN2_r_node_list* internal_r_node_list = nullptr;
    KLN2_r_node_list* r_node_list = nullptr;
    KLN2_e_node_list* e_node_list = nullptr;
    KLN2_e_node_list* internal_e_node_list = nullptr;
    KLN2_f_node_list* f_node_list = nullptr;
    KLN2_soft_ref_list* soft_reference_list = nullptr;
    KLN2_level_1_heap* level_1_heap = nullptr;
    KLN2_level_1_heap* undesirable_heap = nullptr;
    KLN2_ds_g_node_list* chain_list = nullptr;
    KLN2_high_level_txb_d_node_list* txb_d_node_list = nullptr;
    KLN2_d_node_list* automatic_d_node_list = nullptr;
    KLN2_r_node_list* automatic_r_node_list = nullptr;

    // --- Evaluation state ------------------------------------------------
    bool balance_valid = false;
    int solving_mode = 1;
    KLN2_evaluation_request* evaluation_request = nullptr;
    int balance_result = 0;
    int balance_freedoms = 0;
    int next_group_number = 0;
    int prune_counts[3] = {0, 0, 0};
    int next_numerical_id = 0;
    int graph_ready = 1;
    bool patterns_ordered = false;
    bool change_pass_idle = true;
    bool prepared_once = false;
    int move_node_count = 0;
    bool move_fixed_first = true;
    int iteration_limit = 400000;
    int partition_slot = 0;
    bool positions_computed = true;
    bool pruning_active = false;
    bool stepping_active = false;
    int step_count = 0;
    // Summary of the changed marks: 0 nothing marked, 1 only until-evaluate
    // marks, 2 only until-re-evaluate marks, 3 both, 4 undetermined.
    int changed_summary = 4;
    int saved_changed_summary = 4;
    bool partition_included = false;
    bool extent_checked = false;
    // 0 nothing initialised; 1 and 2 initialised by a re-evaluation (2: an
    // undo to the previous state is not possible); 3 to 5 by the automatic
    // tools and by dragging.
    int initialisation_state = 0;
    int previous_initialisation_state = 0;
    // 0 edited since the last set-up; 1 set up by an evaluation; 2 and 6 by
    // a re-evaluation; 3 old transform-and-evaluate; 4 move-and-evaluate;
    // 5 dynamic evaluation; 7 automatic dimensioning; 8 automatic
    // constraining; 9 constraint deduction.
    int last_operation = 0;
    bool notify_statuses = false;
    bool evaluation_pending = true;
    bool evaluation_done = true;
    int sequence_base = 1;
    bool use_second_counter = false;
    bool all_computed = true;
    // 0 nothing set up; 1 set up and all computed; 2 a value changed since;
    // 3 set up with a failed node; 4 full recompute asked.
    int incremental_state = 0;
    int changed_mode = 0;
    int dof_total = 0;
    bool singularity_marks = false;
    KLN2_auto_reset_flag* compute_flag = nullptr;  // not owned
    // Selects which transform copy the geometries use (0 after a failure,
    // 1 during set-up, 5 and 4 during the two compute passes).
    int transform_status = 1;
    // The number given to the system by the transmit writer; 0 otherwise.
    int partition_number = 0;

    // --- Global data of the geometry nodes ----------------------------------
    // The model counts and geometry globals of the system (owned): every
    // geometry node of the system reaches them as its global data.
    KLN2_model_counts* model_counts = nullptr;
    // The phase of the evaluation in progress (0 to 4; 0 when none).
    int evaluation_phase = 0;
    // The serial number given to the last geometry made in the system.
    int geometry_counter = 0;
    // Set while the system deletes its nodes as it ends: nodes deleted then
    // are not reported erased to the host.
    bool tearing_down = false;
    // Nodes per host fix mode, and the lowest index whose count ran out.
    int fix_counts[16] = {};
    int lowest_free_fix_index = 16;
    bool fix_counting = false;
    bool fix_counts_changed = false;
    // A node of the given fix mode was added, or its count drops.
    void add_fix_count(const KLN2_g_node* node);
    void drop_fix_count(const KLN2_g_node* node);
    // Removes every dimension node that names the node in a role other than
    // its two ends (the axis of a symmetry, the midpoint of a midpoint).
    void erase_d_nodes_naming(KLN2_g_node* node);

    // --- State read by the geometry-node algorithms ----------------------------
    // The budget of the recursive graph searches (400000 before solving):
    // each recursive step charges it on entry and refunds it on exit; a
    // charge that leaves it below zero raises the exhausted flag, which the
    // evaluation reads and clears.
    std::int32_t recursion_budget = 400000;
    bool budget_exhausted = false;
    // The selection mark: the flag whose bit marks the nodes that the
    // placement in progress selected; null when none.
    KLN2_flag* selection_flag = nullptr;
    // The snapshot that every node made while it is active joins.
    KLN2_snapshot* active_snapshot = nullptr;
    // The pass of the soft-reference handling in progress (1 to 3 while
    // soft references are taken; 0 otherwise).
    std::int32_t soft_reference_pass_state = 0;
    // The kind of the evaluation in progress: 3 a drag that moves single
    // copies, 4 a move-and-evaluate; 0 when none.
    int evaluation_kind = 0;
    // During a move-and-evaluate: the nodes moved and the transform given
    // for each (not owned).
    int moved_count = 0;
    KLN2_g_node* const* moved_nodes = nullptr;
    const KLN2_transform_2d* moved_transforms = nullptr;
    // The transform a move-and-evaluate gives for the node; null when the
    // evaluation does not move it.
    const KLN2_transform_2d* moved_transform_of(const KLN2_g_node* node) const;
    // The system's cycle counter (the core's).
    KLN2_cycle_counter& cycle_counter();

    // --- Life of the graph -------------------------------------------------
    void initialise();
    // Run by every editing operation before it changes the graph.
    void model_changed();
    // Returns the graph to its state before any evaluation.
    void clear_graph();
    // True when no node list holds a node.
    bool is_empty() const;
    // The partition view's name for the same test: true when the system
    // holds no node.
    bool has_pending_nodes() const { return is_empty(); }
    // The size the system reports for its geometry: the number of its
    // geometry nodes.
    int geometry_size() const;
    // Recomputes changed_summary when it is 4.
    void summarise_changes();
    // Moves every node into the matching list of `other`.
    void transfer_nodes_to(KLN2_idimension_system* other);
    void discard_initialisation();
    // The reset that editing and automatic operations run before they change
    // the graph.
    void reset_solving_state(bool delete_f_nodes, bool force_discard, bool clear_operation,
                             int resolved_mark_mode);
    void clear_resolved_marks(bool mode);
    void clear_evaluation_marks();
    void reset_after_failure();
    // Closes the change processing of an evaluation.
    void finish_levels(bool after_re_evaluation, bool reset_all);
    void clear_changed_marks(int mode);

    // --- One-step accessors ------------------------------------------------
    bool minimum_move_mode() const { return solving_mode == 0; }
    // False only for an undo to the previous state (1) after a set-up that
    // cannot be undone to it (2).
    bool may_start(int kind) const { return !(kind == 1 && initialisation_state == 2); }
    // The next re-evaluation in this mode would be incremental.
    bool request_matches(int mode) const;
    bool in_solving_transform_status() const;
    // Whether the system has not been evaluated since its solving state was
    // last reset.
    bool is_unevaluated() const { return last_operation == 0; }
    // A repeated identical re-evaluation may leave the system out.
    bool may_skip_repeated_re_evaluation() const;
    void set_pending_reset(int value) { initialisation_state = value; }
    void set_last_operation(int value) { last_operation = value; }
    void set_previous_initialisation(int value) { previous_initialisation_state = value; }
    void set_solving_mode(int mode) { solving_mode = mode; }
    int solving_mode_value() const { return solving_mode; }
    bool select_transform_copy(int status);

    // --- Requests of the core ----------------------------------------------
    // Each request answers as the evaluation stages would for an empty
    // system; a system that holds nodes fails (see the top of this file).
    void evaluate(int count, KLN2_g_node** nodes, int mode);
    bool re_evaluate(int count, KLN2_g_node** nodes, int flag, int mode);
    bool old_re_evaluate(int count, KLN2_g_node** nodes, int flag, int mode);
    bool dynamic_evaluate(int count, KLN2_g_node** nodes, double (**transforms)[3], double* values,
                          KLN_dragging_transformation* codes, KLN_dragging_result* result,
                          KLN_dragging_option option, int mode);
    bool old_transform_and_evaluate(int count, KLN2_g_node** nodes, double (**transforms)[3], double* values,
                                    KLN_dragging_transformation* codes, KLN_dragging_option option,
                                    KLN_dragging_result* result, int mode, bool one_transform);
    KLN_m_and_e_outcome move_and_evaluate(int count, KLN2_g_node** nodes, double (**transforms)[3],
                                          double* values, double* second_values, int mode);
    void undo_evaluation(int mode);

    // Preparation of the partitions for a request of kind `kind` (0 evaluate
    // and move, 1 older re-evaluation, 2 older transform-and-evaluate, 4
    // dynamic, 5 re-evaluation, 6 undo), and the mark step before (0) and
    // after (3) it.
    void mark_step(int kind);
    void prepare_for_request(int kind);
    void second_preparation();
    void third_preparation();

    // The finishing steps that the core runs over the partitions after a
    // request, each on every partition before the next.
    void refresh_circle_geometry();
    void refresh_dimension_lists();
    void reset_geometry_lists();
    void stamp_partition_number();
    void refresh_list_statuses(int status_index);
    void update_geometry_positions();
    void refresh_first_dimension_list();
    void refresh_status_behaviour(int status_index);
    void regenerate_conics();
    void regenerate_dependent_geometry();
    void update_geometry_caches();
    void set_partition_mode(int mode, bool flag);
    bool prepare_for_profile(int kind);

    // --- Enquiries ----------------------------------------------------------
    // Listings in the array convention: the total that qualifies is
    // returned, entry k of each given array written while k < count.
    int list_d_nodes(int count, KLN2_d_node** nodes, KLN2_variable_g_node** variables, void** pointers,
                     int include_internal) const;
    int list_e_nodes(int count, KLN2_e_node** nodes, void** pointers) const;
    int list_g_nodes(int count, KLN2_g_node** nodes, void** pointers, int include_flagged) const;
    int list_p_nodes(int count, KLN2_p_node** nodes, void** pointers) const;
    int list_r_nodes(int count, KLN2_r_node** nodes, KLN2_variable_g_node** variables, void** pointers) const;
    int list_v_nodes(int count, KLN2_variable_g_node** nodes, void** pointers) const;
    int list_singular_d_nodes(int count, KLN2_d_node** nodes, void** pointers, int first_index) const;
    int list_singular_e_nodes(int count, KLN2_e_node** nodes, void** pointers, int first_index) const;
    int list_singular_r_nodes(int count, KLN2_r_node** nodes, void** pointers, int first_index) const;
    // Node counts of the journal's initial state.
    int count_geometry_nodes() const;
    int count_dimension_nodes() const;
    int count_radius_nodes() const;
    int count_equation_nodes() const;

    // --- Model building -------------------------------------------------------
    // Asks the host what the application pointer is and makes the node of
    // that kind; null when the kind is refused or cannot be made.
    KLN2_g_node* add_g_node(void* application, int internal);
    KLN2_e_node* add_e_node(void* application, int internal);
    KLN2_e_node* add_e_node_value(double value);
    KLN2_e_node* add_e_node_pointer_value(void* application, double value);
    KLN2_variable_g_node* add_v_node(void* application);
    KLN2_g_node* add_relative_transform(void* application);

    // --- Analyses ---------------------------------------------------------------
    // The singularity pass of automatic dimensioning; answers whether it ran.
    bool autodim_evaluate(int singularity_only);
    // The number of singular dimensions the last singularity pass found.
    int count_total();
    // Freedoms, constraints and free rigid motions of the system, as the
    // core's constraint balance sums them; false when it cannot count.
    bool balance_counts_for_core(int* freedoms, int* constraints, int* rigid_motions);
    // The freedom test of the first-order freedom analysis: -1 when the
    // partition was not tested.
    int test_fo_generation();
    // The smallest length the system can resolve.
    double smallest_resolvable_length();

    // --- The rest of the interface -----------------------------------------------
    // Defined with the evaluation stages, the node kinds and the analyses.
    void distribute_to_systems(KLN2_idimension_system** systems, std::uint32_t flag);
    void note_copy_g_node(KLN2_g_node* node);
    void clear_copy_g_nodes();
    KLN2_g_node* representative_g_node(KLN2_g_node* node);
    void release_analysis_tables();
    bool model_flag() const;
    void report_erased_node(KLN2_node* node);
    void mark_f_nodes_stale();
    void delete_stale_f_nodes();
    void report_statuses(int kind, bool wider);
    bool start_evaluation(int kind, int* incremental, int extent_mode);
    double prepare_for_evaluation(int mode);
    void recompute_size_tolerance();
    void sort_lists();
    bool refresh_dimension_flags();
    bool begin_resolve_pass();
    bool reset_node_states();
    bool reset_node_states_numbered(int period);
    void jiggle_resolved(double amount, bool* flag);
    void jiggle_unresolved(double amount);
    bool prepare_graph(int count, KLN2_g_node** nodes, int prune_stage, bool drag);
    void prepare_graph_rules();
    void mark_rigid_dimensions();
    bool compute_resolved(int first_pass, int b, bool no_stepping);
    bool create_step_plans(bool make);
    bool compute_one(KLN2_g_node* node, int a, int b, bool mark_under_defined);
    void constraint_balance(void* balance, int* freedoms, KLN2_balance_counts* counts);
    void count_balance();
    int count_tangent_point_overlaps(KLN2_node_list* list, KLN2_manager_globals* globals);
    int tangent_point_overlaps(KLN2_g_node* node);
    bool empty_unknown_list(KLN2_ds_g_node_list* immediate, KLN2_ds_g_node_list* level_0,
                            KLN2_ds_g_node_list* level_1_pending, KLN2_ds_g_node_list* undesirable, bool flag);
    void queue_level_1(KLN2_g_node* node, KLN2_level_1_heap* heap);
    void queue_undesirable(KLN2_g_node* node, KLN2_level_1_heap* heap, KLN2_ds_g_node_list* list);
    void effective_transform_bias(KLN2_g_node* node, int* kind, double* value);
    bool level_1_after(KLN2_g_node* a, KLN2_g_node* b);
    bool release_scaling_d_nodes();
    void mark_loose_lines();
    void spread_over_definition();
    void spread_over_definition_if_needed();
    void settle_lock_relation_statuses();
    bool verify_constraints(int* code);
    void prune_overconstrained(bool stage_flag);
    void number_groups();
    bool resolve_geometries(int count, KLN2_g_node** nodes, int moved_count, int stage_flag, int drag_flag);
    bool resolve_more(bool whole);
    bool resolve_all_of_list(KLN2_ds_g_node_list* list);
    bool resolve_best_level_1(KLN2_ds_g_node_list* pending);
    bool resolve_node(KLN2_g_node* node);
    bool seek_or_split(bool whole, bool* abort, int flag);
    bool seek_numerical(bool whole);
    bool re_evaluate_graph(int count, KLN2_g_node** nodes, int complete, int mode, int kind_6);
    bool tidy_up(bool* changed, int incremental, int* code);
    bool check_partition_statuses();
    bool reset_lists(int mode);
    void mark_changed(KLN2_v_node* node, KLN_changed_longevity longevity);
    void mark_g_node_changed(KLN2_g_node* node, KLN_changed_longevity longevity);
    bool try_last_chance(KLN2_g_node* node, int first, int second, int third);
    bool try_last_chance_again(KLN2_g_node* node, int first, int second, int third,
                               KLN2_last_chance_result* result);
    KLN_check_result check_size(void* dimension, KLN2_dimension* type, KLN2_g_node* node);
    KLN_check_result check(KLN2_dimension* type, int kind, KLN2_g_node* node, void* dimension);
    KLN_check_result check(KLN2_dimension* type, int kind, KLN2_g_node* g1, KLN2_g_node* g2, KLN2_g_node* g3,
                           void* dimension);
    KLN_check_result check(KLN2_dimension* type, int kind, KLN2_g_node* g1, KLN2_g_node* g2, void* dimension);
    KLN_check_result check(KLN2_g_node* g1, KLN2_g_node* g2, KLN2_g_node* g3, KLN2_g_node* g4, void* dimension);
    KLN_check_result check_trial_d_node(KLN2_d_node* node);
    void compute_check_copy(bool refresh);
    bool refresh_parametric_geometry();
    bool refresh_list_parametrics(int mode);
    bool update_curve_shapes(int a, int b);
    void set_curve_flags();
    void update_list_positions();
    void restore_curve_shapes();
    void refresh_last_curve_copies();
    void refresh_third_curve_shapes();
    void refresh_spline_shapes();
    void refresh_geometry_caches();
    bool refresh_copy_geometry();
    bool push_variable_values();
    bool clear_output_statuses();
    bool clear_profile_marks();
    void clear_help_point_usage(KLN2_d_node_list* list);
    void reset_compute_state();
    bool read_host_values(int flag);
    bool read_all_host_values();
    bool refresh_satisfaction(int level);
    bool collect_partition_nodes(std::uint32_t flag, KLN2_node_stack* stack, int level);
    void run_consistency_checks();
    void undo_to_initial();
    unsigned int update_extensions(KLN2_g_node* node, int a);
    int output_status_of_v_node(KLN2_variable_g_node* node);
    int output_status_of_g_node(KLN2_g_node* node);
    double value_of_variable(KLN2_variable_g_node* node);
    void set_g_node_label(KLN2_g_node* node, const char* text);
    void set_d_node_label(KLN2_d_node* node, const char* text);
    void set_r_node_label(KLN2_r_node* node, const char* text);
    int transform(bool evaluated, KLN2_g_node* node, double (*matrix)[3], double* first, double* second,
                  double* scale);
    int transform_from_initial(bool evaluated, KLN2_g_node* node, double (*matrix)[3], double* first,
                               double* second, double* scale);
    int underdefined_dof(KLN2_g_node* node, KLN2_dof_record* record);
    int underdefined_status(KLN2_g_node* node);
    bool assign_move_levels(int count, KLN2_g_node** nodes, KLN2_node_stack* seeded);
    void seed_levels_from_constraints(KLN2_node_stack* stack);
    int count_extra_freedoms();
    void jiggle_drag_nodes(int count, bool apply);
    bool prepare_drag(int count, KLN2_g_node** nodes, int* codes, double (**matrices)[3], double* sizes,
                      int operation, bool d, bool* reuse);
    void redirect_offset_drags(int count, int* codes, int* extra_codes);
    bool refresh_for_drag(int count, bool flag);
    void undo_drag_step();
    void begin_parametric_caches();
    void save_node_states();
    void swap_saved_node_states();
    void swap_second_node_states();
    void clear_geometry_state_bits();
    void save_geometry_state_bit();
    void restore_geometry_state_bit();
    void swap_geometry_state_bits();
    void swap_first_geometry_state_bits();
    void snapshot_curve_shapes(bool force);
    void refresh_transform_copies(bool force, bool keep_status);
    void swap_curve_shapes();
    void resync_set_curves();
    void reapply_unresolved_statuses();
    void refresh_resolved_circle_flags();
    void run_statistics_hooks();
    void set_step_marks();
    void mark_list_nodes(bool on);
    void add_implied_midpoint_coincidences(KLN2_node_list* g_nodes, KLN2_d_node_list* in, KLN2_d_node_list* out);
    void remove_unsupported_fixed_constraints();

private:
    // Fails a request that the system cannot run: the graph goes back to its
    // state before the request and the context's abort state is set, so the
    // core stops and reports the request as not done.
    void fail_request();

    KLN2_system_core* core_;
};

// The ring of node-graph systems of one core; the first is the main system.
class KLN2_idimension_system_list : public KLN2_node_list {};

#endif
