#ifndef KLN3_BASE_IDIMENSION_SYSTEM_H
#define KLN3_BASE_IDIMENSION_SYSTEM_H

// The internal object behind one 3D dimension system: it holds the entire
// graph and the partition being worked on, the journal interface and the
// transmit record, the abort control of the solve in progress, the solving
// mode and the switches that the evaluation strategies and solver stages
// consult. It owns its first-order processors, its current solver stage, its
// event timer, its abort controller and the factories of abort controllers
// and solvers; it is therefore never copied.
//
// This is the record and its accessors; the evaluation services join it as
// the model graph grows.

#include "kln3/base/transmit.h"
#include "kln3/base/ylt_information.h"
#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"
#include "kln3/journal/jou_interface.h"

#include <string>

class KLN3_abort_controller_factory;
class KLN3_base_frustum;
class KLN3_basic_g_node;
class KLN3_event_timer;
class KLN3_foa_processor;
class KLN3_i_current_solver_stage;
class KLN3_i_entire_graph;
class KLN3_i_idimsys_abort_controller;
class KLN3_i_partition;
class KLN3_i_solver_factory;
class KLN3_jiggled_parametric;
class KLN3_kln3_globals;
class KLN3_rnv_rigid_set;
class KLN3_transform_3d;
struct KLN3_resolutions;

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

class KLN3_API KLN3_idimension_system : public KLN3_i_ylt_information {
public:
    // The system of the given graph and resolutions; product is the
    // dimension system written as the object of every journal record.
    KLN3_idimension_system(KLN3_kln3_globals& globals, KLN3_i_entire_graph* graph, double linear_resolution,
                           double model_size, void* product);
    KLN3_idimension_system(const KLN3_idimension_system&) = delete;
    KLN3_idimension_system& operator=(const KLN3_idimension_system&) = delete;

    // Solving for the assembly-constraint manager (1 classic, 2 the other
    // kind).
    KLN3_i_abort_frustum* ylt_kln_abort_frustum() override;
    bool solving_for_ylt() const override { return ylt_solving_ != 0; }
    bool solving_for_ylt_classic() const override { return ylt_solving_ == 1; }
    void set_ylt_abort_numerics(bool on) override { ylt_abort_numerics_ = on; }

private:
    virtual KLN3_jou_interface& get_jou_interface() { return jou_interface_; }

public:
    virtual KLN3_transmit& transmit() { return transmit_; }
    virtual KLN3_i_solver_factory* solver_factory() { return solver_factory_; }
    // Destroys and frees what the system owns.
    virtual ~KLN3_idimension_system();
    virtual const char* product_name() const { return "KLN3"; }
    virtual void* product_pointer() const { return product_pointer_; }

    // The graph and the partition being worked on.
    KLN3_i_entire_graph* entire_graph() { return entire_graph_; }
    const KLN3_i_entire_graph* entire_graph() const { return entire_graph_; }
    KLN3_i_partition* active_partition() const { return active_partition_; }
    void set_active_partition_pointer(KLN3_i_partition* p) { active_partition_ = p; }
    bool partitioning_blocked_by_active_process() const { return active_partition_ != nullptr; }

    KLN3_jou_interface& jou_interface() { return get_jou_interface(); }

    // Abort statistics of the last solve.
    bool last_solve_was_aborted() const { return last_solve_aborted_; }
    KLN3_backdoor_user_aborted_call_log last_solve_aborted_call_log() const { return aborted_call_log_; }
    // The internal-system abort controller, made by the factory on first use.
    KLN3_i_idimsys_abort_controller* abort_controller();
    KLN3_abort_controller_factory& abort_controller_factory() { return *abort_controller_factory_; }

    bool unambiguous_decision_watermark() const { return unambiguous_decision_watermark_; }
    void set_unambiguous_decision_watermark(bool b) { unambiguous_decision_watermark_ = b; }

    KLN3_solving_mode solving_mode() const { return solving_mode_; }
    void set_solving_mode(KLN3_solving_mode m) { solving_mode_ = m; }
    bool minimum_move() const { return solving_mode_ == KLN3_SOLVING_MODE_MINIMUM_MOVE; }
    bool maximum_move() const { return solving_mode_ == KLN3_SOLVING_MODE_MAXIMUM_MOVE; }
    bool relaxation_solving() const { return solving_mode_ == KLN3_SOLVING_MODE_RELAXATION; }
    bool no_propagation_mode() const { return solving_mode_ == KLN3_SOLVING_MODE_NO_PROPAGATION; }

    KLN3_i_current_solver_stage* current_solver_stage() const { return current_solver_stage_; }
    KLN3_kln3_globals& globals() const { return *globals_; }
    const KLN3_resolutions* resolutions() const;

    void unmark_as_initialised() { initialised_ = false; }
    bool initialised_mark() const { return initialised_; }

    void (*solve_signature_output_function() const)(int, int, int, int, int, int, int, int, int, int, int, int, int,
                                                     int, int, int, int, int, int)
    {
        return solve_signature_output_;
    }
    void (*transform_signature_output_function() const)(int*) { return transform_signature_output_; }

    bool allow_reset() const { return allow_reset_; }
    int last_creation_number() const { return last_creation_number_; }

    // The name of the public operation in progress: at most 49 characters
    // are kept, and the text is always terminated.
    const char* entry_function() const { return entry_function_; }
    void set_entry_function(const char* name);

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
    // 3 when the model is satisfied.
    int is_model_satisfied() const { return model_satisfied_; }
    void set_model_satisfied(int s) { model_satisfied_ = s; }

    bool no_available_stack_left() const { return available_stack_ < 0; }
    void set_available_stack(int n) { available_stack_ = n; }
    bool stack_overflow() const { return stack_overflow_; }
    void set_stack_overflow(bool b) { stack_overflow_ = b; }
    KLN3_basic_g_node* incremental_already_computed() const { return incremental_already_computed_; }

    void set_ylt_solving(int kind) { ylt_solving_ = kind; }
    bool solving_for_ylt_vtk() const { return ylt_solving_ == 2; }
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

    // The basic geometry nodes of a partition (0: of every partition): their
    // number, and up to n of them written to out when it is given.
    int list_basic_g_nodes(int n, KLN3_basic_g_node** out, bool with_host_geometry, int partition);
    // Computes the checksum of the model as the graph's checksum line.
    void calculate_checksum(const char* label, bool print);
    // Diagnostic plots are not drawn: the text is always empty.
    std::string debug_plot(int level, const char* title) const
    {
        (void)level, (void)title;
        return std::string();
    }

private:
    static constexpr int entry_function_size = 50;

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
    int model_satisfied_ = 0;
    bool stack_overflow_ = false;
    KLN3_basic_g_node* incremental_already_computed_ = nullptr;
    int ylt_solving_ = 0;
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

// Makes a partition the system's active one while it lives; when it made
// the change (release set), its end clears the active partition again.
class KLN3_API KLN3_active_partition_holder {
public:
    KLN3_active_partition_holder(KLN3_idimension_system* system, bool release) : system_(system), release_(release) {}
    KLN3_active_partition_holder(const KLN3_active_partition_holder&) = default;
    KLN3_active_partition_holder& operator=(const KLN3_active_partition_holder&) = default;
    virtual ~KLN3_active_partition_holder();

private:
    KLN3_idimension_system* system_;
    bool release_;
};

#endif
