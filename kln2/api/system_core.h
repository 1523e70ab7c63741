#ifndef KLN2_API_SYSTEM_CORE_H
#define KLN2_API_SYSTEM_CORE_H

// The object behind a dimension_system handle: it owns the solver context,
// the ring of node-graph systems with its main system, the default option
// block, the evaluation checkers and the journal settings, and implements
// every public operation that the handle frames (one member function per
// operation, grouped by family below). It also offers small services to the
// other 2D subsystems and to the profile interface.

#include "kln2/api/option_block.h"
#include "kln2/api/pointer_stack.h"
#include "kln2/geometry/cycle_counter.h"
#include "kln2_dimension_system.h"
#include "kln2_types.h"

#include <cstdint>
#include <iosfwd>

class dimension_system;
class KLN2_manager_globals;
class KLN2_idimension_system;
class KLN2_idimension_system_list;
class KLN2_re_evaluate_checker;
class KLN2_dynamic_evaluate_checker;
class KLN2_changed_checker;
class KLN2_profile_itf_impl;
class KLN2_kln_itf;
class KLN2_txb_itf;
class KLN2_debug_xmt;
class KLN2_node;
class KLN2_g_node;
class KLN2_d_node;
class KLN2_e_node;
class KLN2_r_node;
class KLN2_p_node;
class KLN2_variable_g_node;
class KLN2_rigidity_analyser_internal;
class QTW_journal;
struct KLN_bs_data;
struct KLN_conic_data;


// The spline or conic whose host update callback is running, with the kind
// of the callback; empty (null, 0) otherwise.
struct KLN2_callback_state {
    KLN2_g_node* node = nullptr;
    int kind = 0;
};

class KLN2_system_core {
public:
    // Makes the core of `handle`: the context with the resolutions in use
    // (defaults when the requested ones are out of bounds), the default
    // option block and the main node-graph system.
    KLN2_system_core(dimension_system* handle, void* application, double res_linear, double res_size);
    ~KLN2_system_core();
    KLN2_system_core(const KLN2_system_core&) = delete;
    KLN2_system_core& operator=(const KLN2_system_core&) = delete;

    // Bounds of the resolutions a system accepts (all strict).
    static bool resolutions_valid(double res_linear, double res_size);
    // The angular resolution of an accepted pair: x = linear / size, or
    // sin(atan(x)) when x > 0.1.
    static double angular_resolution(double res_linear, double res_size);

    // --- Members -------------------------------------------------------------
    dimension_system* handle() const { return handle_; }
    KLN2_manager_globals* context() const { return context_; }
    KLN2_idimension_system* main_system() const { return main_system_; }
    KLN2_idimension_system_list* system_list() const { return system_list_; }
    const KLN2_option_block& default_options() const { return default_options_; }
    KLN2_option_block& options();
    const KLN2_option_block& options() const;
    bool split() const { return split_ != 0; }
    void set_split(bool on) { split_ = on ? 1 : 0; }
    bool failing_geometry_movement() const { return failing_movement_ != 0; }
    void set_failing_geometry_movement(bool on) { failing_movement_ = on ? 1 : 0; }
    KLN2_pointer_stack& work_stack() { return work_stack_; }
    KLN2_pointer_stack& pending_partitions() { return pending_partitions_; }
    bool pending_change() const { return pending_change_ != 0; }
    KLN_evaluation_type last_evaluation_type_value() const { return last_evaluation_type_; }
    void set_last_evaluation_type(KLN_evaluation_type type) { last_evaluation_type_ = type; }
    unsigned int journal_options() const { return journal_options_; }
    int journal_option_word() const { return journal_option_word_; }
    KLN2_debug_xmt* current_transmit_writer() const { return transmit_writer_; }
    void set_current_transmit_writer(KLN2_debug_xmt* writer) { transmit_writer_ = writer; }
    int transmit_counter() const { return transmit_counter_; }
    int combined_change_state() const { return change_state_; }
    int previous_combined_change_state() const { return previous_change_state_; }
    KLN_dos_status singularity_status() const { return singularity_status_; }
    void set_singularity_status(KLN_dos_status status) { singularity_status_ = status; }
    KLN_conic_status last_conic_update_status() const { return last_conic_status_; }
    void set_last_conic_update_status(KLN_conic_status status) { last_conic_status_ = status; }
    KLN2_callback_state& spline_in_callback() { return spline_in_callback_; }
    KLN2_callback_state& conic_in_callback() { return conic_in_callback_; }
    KLN2_re_evaluate_checker* re_evaluate_checker() const { return re_checker_; }
    KLN2_dynamic_evaluate_checker* dynamic_evaluate_checker() const { return dynamic_checker_; }
    KLN2_changed_checker* changed_checker() const { return changed_checker_; }
    KLN2_cycle_counter& cycle_counter() { return cycle_counter_; }
    KLN2_cycle_counter& cycle_counter_2();
    char* text_buffer() { return text_buffer_; }
    static constexpr int text_buffer_size = 20425;
    KLN2_rigidity_analyser_internal* rigidity_analyser() const { return rigidity_analyser_; }
    void set_rigidity_analyser(KLN2_rigidity_analyser_internal* analyser) { rigidity_analyser_ = analyser; }
    // The attached profile library when it reports that it evaluates.
    KLN2_txb_itf* evaluating_profile_library() const;

    // The core's profile interface, made on the first request.
    KLN2_kln_itf* profile_interface();

    // --- Evaluation checkers ---------------------------------------------------
    // Deletes the re-evaluation and the dynamic-evaluation checker.
    void discard_evaluation_checkers();
    // Deletes each evaluation checker whose kind differs from `kind`.
    void keep_evaluation_checkers(int kind);

    // --- Node-graph systems ------------------------------------------------------
    // The systems of the ring, from the first round to it again.
    int system_count() const;
    KLN2_idimension_system* first_system() const;
    KLN2_idimension_system* next_system(const KLN2_idimension_system* system) const;
    // Whether every system of the ring is empty.
    bool empty() const;
    // Prepares the graph for an evaluation: partitions are merged back into
    // the main system (the model is solved as one system).
    bool prepare_graph();
    // Folds the systems of up to four nodes' systems into one and answers
    // it; `merged` tells whether anything was folded.
    KLN2_idimension_system* merge_systems(KLN2_idimension_system* s1, KLN2_idimension_system* s2,
                                          KLN2_idimension_system* s3, KLN2_idimension_system* s4, bool* merged);
    // Folds every system into the main one.
    KLN2_idimension_system* merge_all_systems(bool* merged);
    void merge_all_partitions();
    // Merges every partition into the main system and deletes it.
    void remove_model();
    KLN2_idimension_system* system_for_new_node();
    void note_changed_system(KLN2_idimension_system* system);
    // Removes the system from the pending stack and the ring and deletes it.
    int delete_system(KLN2_idimension_system* system);
    // Resets the solving state of every system after discarding the checkers.
    void reset_systems(bool erase_flip_nodes, bool forget_changes);

    // --- Evaluation operations ---------------------------------------------------
    KLN_evaluation_type evaluate(int np, void** partitions, int n, g_node** g, KLN_solving_mode mode);
    KLN_evaluation_type re_evaluate(int np, void** partitions, int n, g_node** g, int flag, KLN_solving_mode mode);
    int old_re_evaluate(int n, g_node** g, int flag, KLN_solving_mode mode);
    KLN_evaluation_type next_re_evaluate_type(KLN_solving_mode mode);
    KLN_evaluation_type dynamic_evaluate(int np, void** partitions, int n, g_node** g, double (**t)[3], double* v,
                                         KLN_dragging_transformation* dt, KLN_dragging_result* r,
                                         KLN_dragging_option o, KLN_solving_mode mode);
    // Form 1 takes dragging transformations, form 2 a transform per geometry
    // and form 3 one transform for all.
    int old_transform_and_evaluate(int form, int n, g_node** g, double (**t)[3], double (*single)[3], double* v,
                                   KLN_dragging_transformation* dt, KLN_dragging_option o, KLN_dragging_result* r,
                                   KLN_solving_mode mode);
    KLN_m_and_e_outcome move_and_evaluate(int n, g_node** g, double (**t)[3], double* v, double* w,
                                          KLN_solving_mode mode);
    void undo_evaluation(int np, void** partitions, KLN_undo_mode mode);
    KLN_evaluated_outcome is_evaluated() const;
    KLN_evaluation_type last_evaluation_type(const void* node) const;
    static KLN_task_outcome run_single_task(void* tasks, int index);

    // --- Model building ------------------------------------------------------------
    g_node* add_g(void* application);
    d_node* add_d(void* application, g_node* g1, KLN2_node* g2);
    d_node* add_d3(void* application, g_node* g1, g_node* g2, g_node* g3);
    d_node* add_d4(void* application, g_node* g1, g_node* g2, g_node* g3, g_node* g4);
    d_node* add_dp(void* application, p_node* p1, p_node* p2);
    e_node* add_e(void* application);
    e_node* add_e_value(double value);
    e_node* add_e_pointer_value(void* application, double value);
    v_node* add_v(void* application);
    v_node* add_v_of(void* application, KLN2_node* node);
    r_node* add_r(void* application, g_node* g);
    g_node* add_copy_g(void* application, g_node* g);
    g_node* add_offset_g(void* application, g_node* g);
    g_node* add_pattern(void* application, g_node* g);
    g_node* add_pattern_2d(void* application, g_node* g1, g_node* g2);
    g_node* add_relative_transform(void* application);
    int add_to_e(void* application, e_node* e, KLN2_node* member);
    int add_v_to_e_value(double coefficient, e_node* e, v_node* v);
    int add_p_to_e(void* application, e_node* e, p_node* p);
    void erase(KLN2_node* node);
    void fix(KLN2_node* node);
    void freeze(g_node* g);
    int move_to_set(g_node* g, g_node* set);
    KLN_chirality_status change_chirality(d_node* d, g_node* g1, g_node* g2);
    void reset_node(KLN2_node* node);

    // --- Splines and conics ---------------------------------------------------------
    g_node* add_spline_g(void* application, KLN_bs_data* data, KLN_bs_status* status);
    KLN_bs_status replace_spline(g_node* g, KLN_bs_data* data);
    KLN_bs_status update_spline(g_node* g, KLN_bs_data* data);
    KLN_bs_status enquire_spline(g_node* g, KLN_bs_data* data);
    KLN_bs_status spline_query(g_node* g);
    g_node* add_conic_g(void* application, KLN_conic_data* data, KLN_conic_status* status);
    KLN_conic_status update_conic(g_node* g, KLN_conic_data* data);
    KLN_conic_status enquire_conic(g_node* g, KLN_conic_data* data);
    KLN_conic_status conic_query(g_node* g);
    unsigned int update_extensions(g_node* g);

    // --- Enquiries -----------------------------------------------------------------
    int list_d_nodes(int count, d_node** nodes, v_node** variables, void** pointers) const;
    int list_e_nodes(int count, e_node** nodes, void** pointers) const;
    int list_g_nodes(int count, g_node** nodes, void** pointers) const;
    int list_p_nodes(int count, p_node** nodes, void** pointers) const;
    int list_r_nodes(int count, r_node** nodes, v_node** variables, void** pointers) const;
    int list_v_nodes(int count, v_node** nodes, void** pointers) const;
    KLN_dos_status list_singular_nodes(int kind, int* found, int count, void** nodes, void** pointers) const;
    KLN_dos_status degree_of_singularity(int* singular);
    KLN_satisfied_status model_satisfied(bool check_help_points, double linear, double size);
    KLN_constraint_balance_result constraint_balance(int* freedoms, int* constraints, int* rigid_motions);

    // --- Options ---------------------------------------------------------------------
    KLN_set_option_return set_option_value(int key, int value);
    void set_option_enum(KLN_option option);
    KLN_set_option_return option_state(int key, int* value) const;
    static KLN_set_option_return option_default(int key, int* value);
    // Discards the checkers and resets every system for the keys that bear
    // on cached evaluation state.
    void invalidate_after_option(int key);
    int set_behaviour_version(const KLN_version_info& version);
    int get_behaviour_version(KLN_version_info* version) const;
    int get_all_behaviour_versions(int n, KLN_version_info* versions) const;

    // --- Journal control -------------------------------------------------------------
    int journal(const char* name);
    int journal_by_name(const char* name, unsigned int options, int sample_count);
    int journal_by_ptr(KLN2_file* file, unsigned int options, int sample_count);
    // Reports "invalid resolutions" through the host's debug-message
    // callback when the system runs on default resolutions.
    void report_invalid_resolutions();

    // --- Automatic constraining and dimensioning ----------------------------------
    KLN_autocon_result autoconstrain(const KLN_autocon_options& options);
    KLN_autodim_status autodimension(int block_singular);
    void add_autodimension_mask();
    int deduce_constraints(int count, g_node* const* nodes, KLN_d_type type);

    // --- Services to the other subsystems ----------------------------------------
    bool option_word1_on() const;
    bool option_word2_on() const;
    bool option_word19_on() const;
    bool option_word20_on() const;
    bool chain_solving_on() const;
    bool worst_partial_status_on() const;
    bool manage_soft_references_on() const;
    bool eval_resolve_on() const;
    bool drag_resolve_on() const;
    bool caching_active() const;
    bool journal_xmit_on() const;
    bool splines_450() const;
    KLN_set_option_return set_option_word(bool on);
    KLN_set_option_return set_option_word1(bool on);
    void record_last_chance(int geometries, int variables);
    void record_num_occ_used();
    void record_partition_statistics();
    void push_erased_node(KLN2_node* node) { work_stack_.push(node); }
    bool node_locked(const KLN2_node* node) const { return work_stack_.contains(node); }
    void note_incremental_state();
    void set_partition_mode(int mode, bool flag);
    void prepare_systems_for_profile(KLN2_idimension_system* const* systems, int count, int mode);
    void for_each_stamp_partition(KLN2_idimension_system* const* systems, int count);
    void for_each_refresh_dimensions(KLN2_idimension_system* const* systems, int count);
    void for_each_update_geometry_positions(KLN2_idimension_system* const* systems, int count);
    void for_each_reset_geometry(KLN2_idimension_system* const* systems, int count);
    void for_each_refresh_statuses(KLN2_idimension_system* const* systems, int count);
    void for_each_refresh_dimension_list(KLN2_idimension_system* const* systems, int count);
    void for_each_regenerate_conics(KLN2_idimension_system* const* systems, int count);
    void for_each_regenerate_dependent(KLN2_idimension_system* const* systems, int count);
    void for_each_refresh_status_behaviour(KLN2_idimension_system* const* systems, int count);
    void for_each_update_geometry_caches(KLN2_idimension_system* const* systems, int count);

    // --- Journal transmits and debug transmit files ---------------------------------
    // Embeds a transmit of the model in the journal for `reason`; nothing
    // without a journal file.
    void journal_xmt_frustum_calls(int reason);
    bool write_debug_xmit_file(const char* name, int sample_count, bool model_mode, bool profile_data, bool flush);
    bool write_debug_xmit(std::ostream& stream, int sample_count, bool model_mode, bool profile_data, bool flush);
    // The tags of the dump in progress: 0, -1 and false without one.
    int xmit_tag_of(const void* key) const;
    int xmit_tag_index_of(const void* key) const;
    bool set_xmit_tag(const void* key, int tag);

    // Numbering of the resolved geometries of all systems for the checks.
    bool numbering_assigned = false;

private:
    friend class KLN2_core_evaluation;


    dimension_system* handle_;
    KLN2_idimension_system* main_system_ = nullptr;
    KLN2_idimension_system_list* system_list_ = nullptr;
    unsigned char split_ = 1;
    KLN2_manager_globals* context_ = nullptr;
    KLN2_option_block default_options_;
    unsigned char failing_movement_ = 1;
    KLN2_pointer_stack work_stack_;
    KLN2_cycle_counter cycle_counter_{10};
    KLN2_cycle_counter* cycle_counter_2_ = nullptr;
    void* owned_array_ = nullptr;
    unsigned char first_byte_ = 0;
    unsigned char pending_change_ = 0;
    KLN_evaluation_type last_evaluation_type_ = KLN_NOT_EVAL;
    KLN2_pointer_stack pending_partitions_;
    KLN2_re_evaluate_checker* re_checker_ = nullptr;
    KLN2_dynamic_evaluate_checker* dynamic_checker_ = nullptr;
    KLN2_changed_checker* changed_checker_ = nullptr;
    unsigned int journal_options_ = 0;
    int journal_option_word_ = 0;
    KLN2_debug_xmt* transmit_writer_ = nullptr;
    KLN2_callback_state spline_in_callback_;
    KLN2_callback_state conic_in_callback_;
    int change_state_ = 0;
    int previous_change_state_ = 0;
    char* text_buffer_ = nullptr;
    KLN2_profile_itf_impl* profile_interface_ = nullptr;
    KLN2_rigidity_analyser_internal* rigidity_analyser_ = nullptr;
    int transmit_counter_ = 0;
    KLN_dos_status singularity_status_ = KLN_DOS_UNKNOWN;
    KLN_conic_status last_conic_status_ = KLN_CONIC_STATUS_OK;
};

#endif
