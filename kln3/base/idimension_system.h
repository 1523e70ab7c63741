#ifndef KLN3_BASE_IDIMENSION_SYSTEM_H
#define KLN3_BASE_IDIMENSION_SYSTEM_H

// The evaluation context of one 3D dimension system: the object that the
// solver stages, the strategies, the abort controllers and the assembly
// library consult while a model is evaluated. It knows the entire graph and
// the partition that is active at the moment, the journal interface and the
// transmit record, the abort controller of the current evaluation and the
// factories that make abort controllers and solvers, the solving mode, the
// optional output functions of the signatures, and the counters and
// switches that the solver reads. It carries out the final output of an
// evaluation to the host, and offers the graph services that other parts of
// the solver run on the active partition.
//
// It owns its first-order processors, its current solver stage, its event
// timer, its abort controller and the factories of abort controllers and
// solvers; it is therefore never copied.

#include "common/stl/stack.h"
#include "common/utility/managed_ptr.h"
#include "kln3/base/i_graph.h"
#include "kln3/base/transmit.h"
#include "kln3/base/ylt_information.h"
#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"
#include "kln3/journal/jou_interface.h"

#include <string>

class KLN3_abort_controller_factory;
class KLN3_assoc_spline_node;
class KLN3_base_frustum;
class KLN3_basic_g_node;
class KLN3_d_node;
class KLN3_dir_3d;
class KLN3_dimension_system;
class KLN3_equal_size;
class KLN3_event_timer;
class KLN3_foa_processor;
class KLN3_g_node;
class KLN3_geometry_box;
class KLN3_i_current_solver_stage;
class KLN3_i_entire_graph;
class KLN3_i_idimsys_abort_controller;
class KLN3_i_partition;
class KLN3_i_solver_factory;
class KLN3_internal_geometry;
class KLN3_jiggled_parametric;
class KLN3_kln3_globals;
class KLN3_node_list;
class KLN3_rnv_rigid_set;
class KLN3_set_g_node;
class KLN3_solve_signature;
class KLN3_subdiagram;
class KLN3_task;
class KLN3_transform_3d;
class KLN3_v_node;
struct KLN3_register;
struct KLN3_resolutions;

class KLN3_active_partition_holder;
using KLN3_active_partition_holder_ptr = Orvane::kln3::utility::v1::managed_ptr<KLN3_active_partition_holder>;

// How the solver moves geometry: 0 standard, 1 minimum move, 2 maximum
// move, 3 relaxation, 4 no propagation, 5 solving for the assembly library.
enum KLN3_solving_mode : int {
    KLN3_SOLVING_MODE_STANDARD = 0,
    KLN3_SOLVING_MODE_MINIMUM_MOVE = 1,
    KLN3_SOLVING_MODE_MAXIMUM_MOVE = 2,
    KLN3_SOLVING_MODE_RELAXATION = 3,
    KLN3_SOLVING_MODE_NO_PROPAGATION = 4,
    KLN3_SOLVING_MODE_FOR_RNV = 5
};

// Whether the system solves for the assembly-constraint manager: 1 the
// classic solve, 2 the other kind.
enum KLN3_solving_for_YLT : int {
    KLN3_NOT_SOLVING_FOR_YLT = 0,
    KLN3_SOLVING_FOR_YLT_CLASSIC = 1,
    KLN3_SOLVING_FOR_YLT_VTK = 2
};

class KLN3_API KLN3_idimension_system : public KLN3_i_ylt_information {
public:
    using g_node_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_g_node*, 128>;
    using d_node_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_d_node*, 128>;
    using v_node_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_v_node*, 128>;

    // The system of the given graph and resolutions; product is the
    // dimension system written as the object of every journal record.
    KLN3_idimension_system(KLN3_kln3_globals& globals, KLN3_i_entire_graph* graph, double linear_resolution,
                           double model_size, void* product);
    KLN3_idimension_system(const KLN3_idimension_system&) = delete;
    KLN3_idimension_system& operator=(const KLN3_idimension_system&) = delete;

    // Solving for the assembly-constraint manager.
    KLN3_i_abort_frustum* ylt_kln_abort_frustum() override;
    bool solving_for_ylt() const override { return ylt_solving_ != 0; }
    bool solving_for_ylt_classic() const override { return ylt_solving_ == KLN3_SOLVING_FOR_YLT_CLASSIC; }
    void set_ylt_abort_numerics(bool on) override { ylt_abort_numerics_ = on; }

private:
    virtual KLN3_jou_interface& get_jou_interface() { return jou_interface_; }

public:
    virtual KLN3_transmit& transmit() { return transmit_; }
    virtual KLN3_i_solver_factory* solver_factory() { return solver_factory_; }

protected:
    // Whether a reset can be skipped: not forced, the system marked
    // initialised and the active graph initialised too.
    virtual bool initialised(bool unused, bool force);

public:
    // Destroys and frees what the system owns.
    virtual ~KLN3_idimension_system();
    virtual void add_to_set(KLN3_g_node*, KLN3_set_g_node*) {}
    // Resets the evaluation context and initialises the active graph, unless
    // it is initialised already and no reset is forced.
    virtual void initialise(bool unused, bool force);
    virtual KLN3_satisfied_status is_model_satisfied() { return KLN3_SS_NOT_CHECKED; }
    // The G, D and SOLVE signature lines of the graph, under the label.
    virtual void calculate_signatures(const char* label);
    // The numerics level: the assembly-constraint manager's while solving
    // for it, else 2.
    virtual int numerics_level() { return 2; }
    virtual const char* product_name() const { return "KLN3"; }
    virtual void* product_pointer() const { return product_pointer_; }
    virtual void remove_from_set(KLN3_g_node*, KLN3_set_g_node*) {}
    virtual bool will_make_dormant_in_set(KLN3_g_node*, KLN3_set_g_node*) { return false; }
    virtual void delete_incremental_foa_data() {}
    virtual void connect_freedom(KLN3_basic_g_node*) {}
    virtual void connect_freedom(KLN3_basic_g_node*, KLN3_d_node*) {}
    virtual void disconnect_freedom(KLN3_basic_g_node*) {}
    // The statuses output before an evaluation are kept for the host,
    // except while solving for the assembly-constraint manager.
    virtual bool retain_previous_output_statuses() { return !solving_for_ylt(); }
    virtual void disconnect_freedom(KLN3_basic_g_node*, KLN3_d_node*) {}
    virtual bool any_preferences() { return false; }
    virtual bool autodefining_model() { return false; }
    virtual bool configuring_model() { return false; }
    // Output to the host is suppressed while the model is being configured
    // or autodefined.
    virtual bool configuring_or_autodefining_model() { return false; }
    virtual bool make_equal_radius_flip(KLN3_equal_size*, KLN3_equal_size*) { return false; }
    virtual bool printf_signatures() { return false; }
    virtual bool require_unambiguous_classes() { return false; }
    virtual bool sufficient_evaluation_completed(KLN3_evaluation_exit_reason) { return false; }
    virtual bool sufficient_evaluation_completed(KLN3_evaluation_exit_reason, g_node_stack*) { return false; }
    virtual void constraint_added(KLN3_assoc_spline_node*) {}
    virtual void constraint_added(KLN3_set_g_node*) {}
    virtual void constraint_added(KLN3_v_node*, bool) {}
    virtual void freedom_added(KLN3_basic_g_node*) {}
    virtual void internal_dependence_constraint_added(KLN3_d_node*) {}
    virtual void get_additional_vnode_frustum_data(KLN3_v_node*) {}
    virtual void set_autodefining_model(bool) {}
    virtual void printf_error_warning(const char*) {}

    // The parts of a dimension system (null for a null system).
    static KLN3_idimension_system* idim_sys_of(const KLN3_dimension_system* ds);
    static KLN3_kln3_globals* globals_of(const KLN3_dimension_system* ds);
    static KLN3_i_entire_graph* entire_graph_of(const KLN3_dimension_system* ds);
    static KLN3_i_partition* unique_partition_of(const KLN3_dimension_system* ds);

    // The graph and the partition being worked on.
    KLN3_i_entire_graph* entire_graph() { return entire_graph_; }
    const KLN3_i_entire_graph* entire_graph() const { return entire_graph_; }
    // Makes g the graph of the system (nothing when it is the graph already).
    void set_entire_graph(KLN3_i_entire_graph* g);
    KLN3_i_partition* active_partition() const { return active_partition_; }
    // The active partition, or the graph's unique partition when none is.
    KLN3_i_partition* working_partition() const;

    void initialise() { initialise(false, false); }
    void unmark_as_initialised() { initialised_ = false; }
    bool initialised_mark() const { return initialised_; }

    // Makes p the active partition while the returned holder has owners;
    // the holder's end clears the active partition again when this call
    // changed it.
    KLN3_active_partition_holder_ptr set_active_partition(KLN3_i_partition* p);
    void unset_active_partition();
    bool partitioning_blocked_by_active_process() const { return active_partition_ != nullptr; }

    // Solving modes, set from the public drag, evaluation and move modes.
    void set_solving_mode(KLN3_drag_mode mode);
    void set_solving_mode(KLN3_evaluate_mode mode);
    void set_solving_mode(KLN3_move_eval_mode mode);
    void set_solving_mode(KLN3_solving_mode m) { solving_mode_ = m; }
    KLN3_solving_mode solving_mode() const { return solving_mode_; }
    KLN3_evaluate_mode evaluate_mode() const;
    bool minimum_move() const { return solving_mode_ == KLN3_SOLVING_MODE_MINIMUM_MOVE; }
    bool maximum_move() const { return solving_mode_ == KLN3_SOLVING_MODE_MAXIMUM_MOVE; }
    bool relaxation_solving() const { return solving_mode_ == KLN3_SOLVING_MODE_RELAXATION; }
    bool no_propagation_mode() const { return solving_mode_ == KLN3_SOLVING_MODE_NO_PROPAGATION; }
    bool rigid_positioning_mode() const;
    bool solving_for_rnv() const;
    // A change into or out of the classic solve replaces the abort
    // controller, whose kind depends on it.
    void set_solving_for_ylt(KLN3_solving_for_YLT v);
    void set_ylt_solving(int kind) { set_solving_for_ylt(static_cast<KLN3_solving_for_YLT>(kind)); }
    bool solving_for_ylt_vtk() const { return ylt_solving_ == KLN3_SOLVING_FOR_YLT_VTK; }
    bool ylt_blocks_output() const { return false; }
    // Output to the host is suppressed (see configuring_or_autodefining_model).
    bool output_suppressed() { return configuring_or_autodefining_model(); }

    // Abort control: the controller of the whole solve, made on first use.
    KLN3_i_idimsys_abort_controller* abort_controller();
    void update_abort_controller();
    void reset_abort_statistics();
    // Adds the controller's counts to the system's and records whether the
    // solve was aborted.
    void update_abort_statistics(KLN3_i_idimsys_abort_controller& c);
    KLN3_abort_controller_factory& abort_controller_factory() { return *abort_controller_factory_; }
    bool last_solve_was_aborted() const { return last_solve_aborted_; }
    KLN3_backdoor_user_aborted_call_log last_solve_aborted_call_log() const { return aborted_call_log_; }

    // Options and resolutions.
    void set_option(KLN3_option option);
    KLN3_set_option_return set_option2(int key, int value);
    KLN3_set_option_return option_state(int key, int* value) const;
    KLN3_set_option_return option_default(int key, int* value) const;
    KLN3_outcome set_application_data_checking(int mode);
    // The linear resolution and the model size; either pointer may be null.
    void get_resolution(double* linear, double* size) const;
    void set_resolution(double linear, double size);
    const KLN3_resolutions* resolutions() const;
    // The absolute resolution to use for a model whose box is huge against
    // the model size (the linear resolution when the model cannot be
    // measured).
    double get_tmp_resabs_for_huge_box();

    // Journal.
    KLN3_jou_interface& jou_interface() { return get_jou_interface(); }
    bool open_journal_by_name(const char* name) { return jou_interface().open_journal_by_name(name); }
    bool open_journal_by_ptr(KLN3_file* file) { return jou_interface().open_journal_by_ptr(file); }
    bool close_journal() { return jou_interface().close_journal(); }
    void journal_header() { jou_interface().journal_header(); }
    void set_jou_opts(unsigned int options, int level) { jou_interface().set_jou_opts(options, level); }
    void set_frust_journalling(bool on) { jou_interface().set_frust_journalling(on); }
    void xmit_into_journal(KLN3_xmit_in_jou event, bool start, bool incremental, bool journal_start)
    {
        jou_interface().xmit_into_journal(event, start, incremental, journal_start);
    }
    // The name of the public operation in progress: at most 49 characters
    // are kept, and the text is always terminated.
    const char* entry_function() const { return entry_function_; }
    void set_entry_function(const char* name);

    // Output to the host at the end of a solve: signatures, then the
    // statuses of the active partition's nodes.
    void output(KLN3_undo_mode mode);
    void record_previous_output_statuses(KLN3_i_partition* p);
    void restore_previous_output_statuses(KLN3_i_partition* p);
    // Stores the optional output functions of the signatures.
    void register_optional(const KLN3_register* r);
    void (*solve_signature_output_function() const)(int, int, int, int, int, int, int, int, int, int, int, int, int,
                                                     int, int, int, int, int, int)
    {
        return solve_signature_output_;
    }
    void (*transform_signature_output_function() const)(int*) { return transform_signature_output_; }
    // Computes the checksum of the model as the graph's checksum line.
    void calculate_checksum(const char* label, bool print);

    // Graph upkeep.
    // True when nothing is left to place: the unknown list is empty and
    // every unresolved node belongs to a ladder class.
    bool all_nodes_resolved();
    bool resolve_singular_subsystems() const;

    // Host objects.
    void change_app_pointer(KLN3_v_node* node, void* pointer, KLN3_base_frustum* frustum);
    // Whether the host (or, while solving for the assembly-constraint
    // manager, the manager) lets its object be made dormant in its set.
    bool make_dormant_in_set(void* application);
    // Runs item index of a batch of tasks the host was offered (the task
    // manager of the batch); may be called from the host's own threads.
    KLN3_task_outcome run_single_task(void* task, int index);

    // Graph services on the active partition.
    bool model_satisfied(v_node_stack* unsatisfied, v_node_stack* rigid, v_node_stack* third);
    void model_satisfied_update_cache(bool flag);
    // The basic geometry nodes of the partitions that the host can see
    // (partition 0: of every partition): their number, and up to n of them
    // written to out when it is given.
    int list_basic_g_nodes(int n, KLN3_basic_g_node** out, bool with_host_geometry, int partition);
    // Replaces a directed distance by two planes through its ends that
    // share its direction, kept coincident with the ends and parallel to
    // the direction, and a coincidence or a dimension that carries d
    // between the planes; d is then pruned as solved. With reuse, a fixed
    // plane or line of the partition along a fixed direction serves as the
    // direction. The constraints made are pushed on made, when given.
    // True when d was directed and has been replaced; otherwise nothing
    // changes.
    bool process_directed_distance(KLN3_d_node* d, d_node_stack* made, bool reuse_direction);
    // Every equivalence dimension passes its status, when worse, to the
    // type class of its kind at its first end.
    void propagate_od_to_trees();
    // Over-definedness found by a rule at the given nodes reaches the fixed
    // geometry behind their passive bonds.
    void propagate_overdefined_from_rule_fixed(g_node_stack* nodes);
    // Whether the subdiagram is the whole remaining problem: every
    // unresolved geometry it does not hold is fixed, or a rigid set (or in
    // one) whose members' constraints all stay inside it.
    bool single_sub_is_global_sub(KLN3_subdiagram* sd);
    // Restores the list order and creation numbers of a model read back from
    // a transmit file of the given version.
    void process_debug_receive(int version, bool flag);
    // Shuffles the node lists, to test that the solve does not depend on
    // their order.
    void shuffle_lists(bool renumber);

    // Diagnostic plots are not drawn: the text is always empty.
    std::string debug_plot(int level, const char* title) const
    {
        (void)level, (void)title;
        return std::string();
    }

    // The records and switches that the solver reads.
    int next_creation_number() { return ++last_creation_number_; }
    int last_creation_number() const { return last_creation_number_; }
    void set_last_creation_number(int n) { last_creation_number_ = n; }
    bool unambiguous_decision_watermark() const { return unambiguous_decision_watermark_; }
    void set_unambiguous_decision_watermark(bool b) { unambiguous_decision_watermark_ = b; }
    KLN3_i_current_solver_stage* current_solver_stage() const { return current_solver_stage_; }
    KLN3_kln3_globals& globals() const { return *globals_; }
    bool allow_reset() const { return allow_reset_; }
    void set_allow_reset(bool b) { allow_reset_ = b; }
    void set_modifier_transform(KLN3_transform_3d* t) { modifier_transform_ = t; }
    KLN3_transform_3d* modifier_transform() const { return modifier_transform_; }

    bool try_harder_solving_biases() const { return try_harder_solving_biases_; }
    void set_try_harder_solving_biases(bool b) { try_harder_solving_biases_ = b; }
    bool super_strong_biases() const { return super_strong_biases_; }
    void set_super_strong_biases(bool b) { super_strong_biases_ = b; }
    bool dragging_beats_biases() const { return dragging_beats_biases_; }
    void set_dragging_beats_biases(bool b) { dragging_beats_biases_ = b; }
    bool dragging_biases() const { return dragging_biases_; }
    void set_dragging_biases(bool b) { dragging_biases_ = b; }
    bool always_lcs_dragging() const { return always_lcs_dragging_; }
    void set_always_lcs_dragging(bool b) { always_lcs_dragging_ = b; }
    bool drag_try_harder() const { return drag_try_harder_; }
    void set_drag_try_harder(bool b) { drag_try_harder_ = b; }

    // The first-order processor of the current mode (the next one when
    // second is set).
    KLN3_foa_processor* foa_processor(bool second) const { return foa_processors_[foa_mode_index_ + (second ? 1 : 0)]; }

    bool making_dormant() const { return making_dormant_; }
    void set_making_dormant(bool b) { making_dormant_ = b; }
    bool ylt_abort_numerics() const { return ylt_abort_numerics_; }
    bool resolve_singular_subsystems_switch() const { return resolve_singular_subsystems_; }
    void set_resolve_singular_subsystems(bool b) { resolve_singular_subsystems_ = b; }
    bool imply_planar_angle_perpendiculars() const { return imply_planar_angle_perpendiculars_; }
    void set_imply_planar_angle_perpendiculars(bool b) { imply_planar_angle_perpendiculars_ = b; }
    bool disable_initial_subdiagram_jiggling() const { return disable_initial_subdiagram_jiggling_; }
    void set_disable_initial_subdiagram_jiggling(bool b) { disable_initial_subdiagram_jiggling_ = b; }
    bool allow_prototype_numerical_code() const { return allow_prototype_numerical_code_; }
    void set_allow_prototype_numerical_code(bool b) { allow_prototype_numerical_code_ = b; }
    bool system_update_cache_disabled() const { return system_update_cache_disabled_; }
    void set_system_update_cache_disabled(bool b) { system_update_cache_disabled_ = b; }
    void disable_system_update_cache() { system_update_cache_disabled_ = true; }
    void enable_system_update_cache() { system_update_cache_disabled_ = false; }

    KLN3_jiggled_parametric* jig_para_act() const { return jig_para_act_; }
    void set_jig_para_act(KLN3_jiggled_parametric* p) { jig_para_act_ = p; }
    KLN3_jiggled_parametric* jig_para_oth() const { return jig_para_oth_; }
    void set_jig_para_oth(KLN3_jiggled_parametric* p) { jig_para_oth_ = p; }

    // Builds the type classes of the partition's resolved dimensions while a
    // new graph is prepared; true when a pattern or equal-relative-transform
    // dimension merged classes.
    bool update_type_classes_of_pre_resolved(KLN3_i_partition* partition);

    // The stack still available to deep recursions; negative sums set the
    // stack-overflow switch.
    void increment_available_stack(int n);
    bool no_available_stack_left() const { return available_stack_ < 0; }
    void set_available_stack(int n) { available_stack_ = n; }
    bool stack_overflow() const { return stack_overflow_; }
    void set_stack_overflow(bool b) { stack_overflow_ = b; }
    KLN3_basic_g_node* incremental_already_computed() const { return incremental_already_computed_; }

    bool solving_for_foa() const { return solving_for_foa_; }
    void set_solving_for_foa(bool b) { solving_for_foa_ = b; }
    bool use_ylt_bonds_in_supersets() const { return use_ylt_bonds_in_supersets_; }
    void set_use_ylt_bonds_in_supersets(bool b) { use_ylt_bonds_in_supersets_ = b; }
    KLN3_base_frustum* ylt_kln_frustum() const { return ylt_frustum_; }
    void set_ylt_kln_frustum(KLN3_base_frustum* f) { ylt_frustum_ = f; }
    bool ylt_do_detail_od() const { return ylt_detail_od_; }
    void set_ylt_detail_od(bool b) { ylt_detail_od_ = b; }

    KLN3_rnv_rigid_set* unaffected_rigid_set() const { return unaffected_rigid_set_; }
    KLN3_rnv_rigid_set* fixed_rigid_set() const { return fixed_rigid_set_; }
    KLN3_event_timer* event_timer() const { return event_timer_; }

protected:
    // The construction that replaces the directed distance d: direction is
    // the fixed direction (null when the direction is that of a geometry),
    // direction_node the node that carries it. Answers the constraint that
    // carries d, or null (nothing made) when a node kind could not make one
    // of the constraints.
    KLN3_d_node* construct_directed_distance(KLN3_d_node* d, const KLN3_dir_3d* direction,
                                             KLN3_g_node* direction_node, d_node_stack* made);
    // A fixed plane through the origin normal to the direction, in the
    // unknown list.
    KLN3_g_node* construct_directed_distance_geometry(const KLN3_dir_3d& direction);
    // The first fixed, not passive plane (then line) of the partition whose
    // normal (direction) is parallel to the direction, or null.
    KLN3_g_node* find_existing_directed_distance_direction(const KLN3_dir_3d& direction);
    // A node of the system on an internal geometry, in the working
    // partition's unknown list, owning the geometry.
    virtual KLN3_g_node* new_internal_g_node(KLN3_internal_geometry* geometry);

    // Sends only the transform signature to its output function.
    void output_transforms();
    void output_solve_signature(const KLN3_solve_signature* signature);
    void order_lists_from_100(int version);
    void order_lists_from_132(int version);
    void order_lists_from_139(int version, bool flag);
    void set_creation_numbers_from_100();
    void set_creation_numbers_from_171();
    void shuffle_h_lists();
    void shuffle_si_lists();

private:
    friend class KLN3_active_partition_holder;
    static constexpr int entry_function_size = 50;

    // Stores p and makes it (or the graph when p is null) the active graph.
    void new_active_partition(KLN3_i_partition* p);

    KLN3_i_entire_graph* entire_graph_;
    KLN3_i_partition* active_partition_ = nullptr;
    KLN3_jou_interface jou_interface_;
    KLN3_transmit transmit_;
    bool last_solve_aborted_ = false;
    KLN3_backdoor_user_aborted_call_log aborted_call_log_{};
    KLN3_i_idimsys_abort_controller* abort_controller_ = nullptr;
    bool unambiguous_decision_watermark_ = false;
    KLN3_solving_mode solving_mode_ = KLN3_SOLVING_MODE_STANDARD;
    KLN3_i_current_solver_stage* current_solver_stage_ = nullptr;
    KLN3_kln3_globals* globals_;
    bool initialised_ = false;
    void (*solve_signature_output_)(int, int, int, int, int, int, int, int, int, int, int, int, int, int, int, int,
                                    int, int, int) = nullptr;
    void (*transform_signature_output_)(int*) = nullptr;
    bool allow_reset_ = true;
    int last_creation_number_ = 0;
    KLN3_i_solver_factory* solver_factory_ = nullptr;
    KLN3_abort_controller_factory* abort_controller_factory_ = nullptr;
    char entry_function_[entry_function_size] = {};
    KLN3_transform_3d* modifier_transform_ = nullptr;
    bool try_harder_solving_biases_ = false;
    bool super_strong_biases_ = false;
    bool dragging_beats_biases_ = false;
    bool dragging_biases_ = false;
    bool always_lcs_dragging_ = false;
    bool drag_try_harder_ = false;
    KLN3_foa_processor* foa_processors_[3] = {};
    bool making_dormant_ = false;
    bool ylt_abort_numerics_ = false;
    bool resolve_singular_subsystems_ = true;
    bool imply_planar_angle_perpendiculars_ = false;
    bool disable_initial_subdiagram_jiggling_ = false;
    bool allow_prototype_numerical_code_ = true;
    bool system_update_cache_disabled_ = false;
    KLN3_jiggled_parametric* jig_para_act_ = nullptr;
    KLN3_jiggled_parametric* jig_para_oth_ = nullptr;
    int available_stack_ = 1000000;
    bool stack_overflow_ = false;
    KLN3_basic_g_node* incremental_already_computed_ = nullptr;
    KLN3_solving_for_YLT ylt_solving_ = KLN3_NOT_SOLVING_FOR_YLT;
    bool solving_for_foa_ = false;
    bool use_ylt_bonds_in_supersets_ = false;
    KLN3_base_frustum* ylt_frustum_ = nullptr;
    bool ylt_detail_od_ = true;
    KLN3_rnv_rigid_set* unaffected_rigid_set_ = nullptr;
    KLN3_rnv_rigid_set* fixed_rigid_set_ = nullptr;
    void* product_pointer_;
    KLN3_event_timer* event_timer_ = nullptr;
    // The first-order mode index of the solver globals; only mode 0 exists.
    int foa_mode_index_ = 0;
};

// Keeps a partition active: when it made the change (release set), its end
// clears the active partition, makes the entire graph the active graph
// again and keeps the system's initialised mark only if the graph is
// initialised.
class KLN3_API KLN3_active_partition_holder {
public:
    KLN3_active_partition_holder(KLN3_idimension_system* system, bool release) : system_(system), release_(release) {}
    KLN3_active_partition_holder(const KLN3_active_partition_holder&) = default;
    KLN3_active_partition_holder& operator=(const KLN3_active_partition_holder&) = default;
    virtual ~KLN3_active_partition_holder();

    bool changed_active_partition() const { return release_; }

private:
    KLN3_idimension_system* system_;
    bool release_;
};

#endif
