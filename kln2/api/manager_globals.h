#ifndef KLN2_API_MANAGER_GLOBALS_H
#define KLN2_API_MANAGER_GLOBALS_H

// The solver context of one 2D system: what the whole system shares. The
// journaller, the resolutions, the option block, the registered host
// callback and maths tables, the solve statistics, the diagnostic switches,
// the abort cache, the marking-bit pool, the random generator and the
// integration record. Every node and geometry reaches it through its
// KLN2_MANAGER_GLOBALS_ACCESSOR base. One context serves one system and is
// used from the thread that calls that system; nothing here is locked.

#include "common/common/random_generator.h"
#include "kln2/api/option_block.h"
#include "kln2/nodes/flag.h"
#include "kln2_frustum.h"
#include "kln2_types.h"

#include <cstddef>

class QTW_journaller;
class QTW_journal;
class QTW_journal_file;
class QTW_string;
class QTW_timing_mgr;
class KLN2_solve_statuses;
class KLN2_gl_table;
class KLN2_curve_integrator;
class KLN2_txb_itf;
class QTW_new_list;
class KLN2_help_cache_array;
class dimension_system;
template <class K, class V>
class QTW_rbtree;

// Switches of the diagnostic entry points, which steer alternative solving
// strategies; the solving code reads them at its decision points.
struct KLN2_diagnostic_switches {
    bool check_constraints = false;
    bool num_occ_allowed = true;
    bool pre_resolve = true;
    bool preprocess_rigid_dimensions = true;
    bool verify_derivatives = false;
    bool all_numerical = false;
    bool curve_length_scaling = false;
    bool splitting = true;
    bool compute_singular = false;
    bool no_transform_propagation = false;
    bool partitioning = true;
    bool partition_solve_signatures = false;
    int graph_pictures_level = 0;
    bool order_kln = true;
    bool force_min_dist_drag = false;
    bool order_by_creation = false;
    bool maintain_dependee_constraints = true;
    bool movement_of_failing_geometries = true;
    bool splines_450 = false;
    bool reparameterisation_allowed = true;
    int max_partition_size = 50;
    bool prevent_low_s_index_resolves = false;
    bool simplex_for_inequalities = false;
    bool journal_replay = false;
};

class KLN2_manager_globals {
public:
    // Ten times the machine epsilon of a double: the fixed tolerance of the
    // numerical code, to which the quadrature table is computed.
    static constexpr double numerical_tolerance = 2.220446049250313e-15;

    // Makes the context of `system`: a new journaller, the callback table
    // with its defaults installed, the maths table empty, the option block
    // at its defaults, the statistics table, the behaviour versions, the
    // quadrature table and the integration record. A null application
    // pointer makes the system handle the application pointer.
    KLN2_manager_globals(dimension_system* system, void* application, double res_linear, double res_angular);
    ~KLN2_manager_globals();
    KLN2_manager_globals(const KLN2_manager_globals&) = delete;
    KLN2_manager_globals& operator=(const KLN2_manager_globals&) = delete;

    // --- Journal -----------------------------------------------------------
    QTW_journaller* journaller() const { return journaller_; }
    // The journal file of this system, or null when none is attached.
    QTW_journal_file* journal_file() const;
    // As journal_file, but null also while host callbacks are not journalled.
    QTW_journal_file* callback_journal_file() const;
    bool journal_host_callbacks() const { return journal_host_callbacks_; }
    void set_journal_host_callbacks(bool on) { journal_host_callbacks_ = on; }
    bool journal_maths_callbacks() const { return journal_maths_callbacks_; }
    void set_journal_maths_callbacks(bool on) { journal_maths_callbacks_ = on; }

    // --- Identity and resolutions ----------------------------------------
    dimension_system* system() const { return system_; }
    void* application_pointer() const { return application_; }
    double res_linear = 1e-8;
    double res_angular = 1e-11;
    // The fixed numerical tolerance (numerical_tolerance).
    double precision = numerical_tolerance;
    // The model size in use: the linear resolution over the angular one.
    double model_size() const { return res_linear / res_angular; }
    // Set, no geometry node takes a soft reference.
    std::uint8_t soft_reference_switch = 0;
    // Remembers the resolutions the host asked for when they were refused.
    void set_requested_resolutions(double linear, double size);
    // False when the requested resolutions were accepted. Otherwise true,
    // the requested pair through the non-null pointers and, when a buffer is
    // given, "Using default resolutions res_linear = <linear>, size = <size>"
    // of the resolutions in use, cut to the buffer's size.
    bool default_resolutions(double* requested_linear, double* requested_size, char* message,
                             std::size_t message_size) const;

    // --- Options -----------------------------------------------------------
    KLN2_option_block& options() { return *options_; }
    const KLN2_option_block& options() const { return *options_; }
    bool option_abort_polling() const { return options_->abort() == 1; }

    // --- Host callback tables ---------------------------------------------
    const KLN_frustum_functions& frustum() const { return *frustum_; }
    KLN_frustum_functions& frustum() { return *frustum_; }
    const KLN_maths_frustum_functions& maths_frustum() const { return maths_frustum_; }
    const KLN_maths_version_info& maths_version() const { return maths_version_; }
    void set_maths_version(const KLN_maths_version_info& info) { maths_version_ = info; }
    int lapack_cutoff() const { return lapack_cutoff_; }
    void set_lapack_cutoff(int cutoff) { lapack_cutoff_ = cutoff; }

    // Installs (install true) or strips (false) the built-in defaults of a
    // table and warns through the debug-message path when both functions of
    // a deprecated pair are registered; answers the number of null members
    // after installing, or before stripping.
    int check_frustum_functions(KLN_frustum_functions* table, bool install);
    // The work of the four registration and enquiry operations of the
    // public handle: `entry` is the handle's journal entry, opened by its
    // call frame; the operation writes its call line and its exit line. A
    // null record is refused with an invalid-argument message (0 for the
    // registrations), and nothing is changed.
    int register_frustum_functions(QTW_journal& entry, const KLN_frustum_functions* functions);
    void enquire_frustum_functions(QTW_journal& entry, KLN_frustum_functions* functions);
    int register_maths_frustum_functions(QTW_journal& entry, const KLN_maths_frustum_functions* functions);
    void enquire_maths_frustum_functions(QTW_journal& entry, KLN_maths_frustum_functions* functions);
    // True when the scale-direction slot holds its built-in default.
    bool scale_direction_is_default();

    // --- Solve statistics (counters numbered 1 to 31) ---------------------
    KLN2_solve_statuses* statistics() const { return statistics_; }
    void add_to_counter(int k, int n);
    void set_counter(int k, int n);
    void record_maximum(int k, int n);
    int get_counter(int k) const;
    void begin_statistics_run();
    void average_statistics();
    // The status text (signature) of the statistics; false when it has none.
    bool solve_statuses_output(QTW_string& text) const;
    int* statistics_table_count() { return &statistics_table_count_; }
    QTW_rbtree<QTW_string, int>** statistics_registry() { return &statistics_registry_; }

    // --- Behaviour versions -------------------------------------------------
    int behaviour_version_count() const { return behaviour_version_count_; }
    const KLN_version_info* behaviour_versions() const { return behaviour_versions_; }
    const KLN_version_info& current_behaviour_version() const { return behaviour_versions_[current_behaviour_]; }
    void set_current_behaviour_version(int index) { current_behaviour_ = index; }

    // --- Abort ---------------------------------------------------------------
    bool abort_cache = false;
    KLN2_abort_test_type forced_abort() const { return forced_abort_; }
    void set_forced_abort(KLN2_abort_test_type type) { forced_abort_ = type; }

    // --- Marking and work state --------------------------------------------
    KLN2_flag_pool& flag_pool() { return flag_pool_; }
    bool internal_update() const { return internal_update_; }
    void enter_internal_update() { internal_update_ = true; }
    void leave_internal_update() { internal_update_ = false; }
    // Returns every marking bit and leaves the internal-update state.
    void reset_marking();

    // Set by the transmit writer's passes: stored values are asked of the
    // host (or the profile library) again.
    bool host_enquiry = false;
    // Set by the profile interface and by position-cache scopes.
    bool temporary_switch = false;
    // While set, resets and erasures leave pending flip nodes in place.
    bool keep_flip_nodes = false;
    // Non-algebraic solving forced for one evaluation (automatic dimensioning).
    bool non_algebraic = false;
    // Factors of the spline rows: angle residuals to lengths, curvatures.
    double angle_scale = 1.0;
    double curvature_scale = 1.0;
    KLN2_diagnostic_switches diagnostics;

    Orvane::kln2::common::v1::random_generator& random() { return random_; }
    KLN2_gl_table* quadrature_table() const { return quadrature_; }
    KLN2_curve_integrator* integration() const { return integration_; }
    QTW_timing_mgr* timing_manager() const { return timing_; }
    void set_timing_manager(QTW_timing_mgr* manager) { timing_ = manager; }
    KLN2_txb_itf* profile_library() const { return profile_library_; }
    void set_profile_library(KLN2_txb_itf* itf) { profile_library_ = itf; }

    // --- Position caches (profile-driven solving) ---------------------------
    // The list of geometry position caches, null when there is none; the
    // switch that makes the geometries consult their caches; the array of
    // help point position caches, null when there is none. The context
    // deletes whatever list and array it holds when it ends.
    QTW_new_list* position_caches = nullptr;
    bool position_caching = false;
    KLN2_help_cache_array* help_caches = nullptr;

private:
    QTW_journaller* journaller_;
    KLN2_gl_table* quadrature_ = nullptr;
    bool internal_update_ = false;
    KLN2_solve_statuses* statistics_ = nullptr;
    KLN_version_info* behaviour_versions_ = nullptr;
    int behaviour_version_count_ = 0;
    int current_behaviour_ = 0;
    dimension_system* system_;
    void* application_;
    double* requested_resolutions_ = nullptr;
    int lapack_cutoff_ = -1;
    int statistics_table_count_ = 0;
    QTW_rbtree<QTW_string, int>* statistics_registry_ = nullptr;
    bool journal_host_callbacks_ = true;
    bool journal_maths_callbacks_ = false;
    KLN2_abort_test_type forced_abort_ = ABORT_OFF;
    KLN2_option_block* options_;
    KLN_frustum_functions* frustum_;
    KLN_maths_frustum_functions maths_frustum_{};
    KLN_maths_version_info maths_version_{};
    KLN2_flag_pool flag_pool_;
    Orvane::kln2::common::v1::random_generator random_{1};
    KLN2_curve_integrator* integration_ = nullptr;
    QTW_timing_mgr* timing_ = nullptr;
    KLN2_txb_itf* profile_library_ = nullptr;
};

// The base through which nodes and geometries reach their solver context.
struct KLN2_MANAGER_GLOBALS_ACCESSOR {
    KLN2_manager_globals* manager_globals = nullptr;
};

// The abort poll. `ask` is whether abort polling (option 10040) is on;
// `reset` clears the cached answer first. A positive answer is cached until
// the next resetting poll, so every later poll of the operation answers true
// without asking the host again.
bool KLN2_poll_abort(bool ask, KLN2_manager_globals* context, bool reset);

// Behaviour generations of the status codes, from the behaviour index of
// option 10060 (0 for 400, 1 for 410, 2 otherwise).
bool KLN2_behaviour_older_than_420(int index);
bool KLN2_behaviour_older_than_410(int index);

// A status code reported to the host, adjusted to older behaviour versions.
struct KLN2_status_result {
    int code;
    // The behaviour index of option 10060.
    int behaviour_index;

    // Under behaviour 400 or 410: 1, 2 and 9 become 10.
    void promote();
    // Under behaviour 400: 6, 7 and 8 become 5.
    void normalise();
};

// Saves a bool and stores a new value; `restore` writes the saved value
// back and answers it.
class KLN2_bool_restorer {
public:
    KLN2_bool_restorer(bool* target, bool value) : saved_(*target), target_(target) { *target = value; }
    // Stores `value` only when `list` is not null, false otherwise.
    KLN2_bool_restorer(bool* target, bool value, const void* list)
        : saved_(*target), target_(target) {
        *target = list != nullptr ? value : false;
    }
    bool restore() {
        *target_ = saved_;
        return saved_;
    }

private:
    bool saved_;
    bool* target_;
};

// Sets the context's temporary switch for a scope; `restore` (and the end of
// the scope) writes the saved value back.
class KLN2_switch_restorer {
public:
    explicit KLN2_switch_restorer(KLN2_manager_globals* context)
        : saved_(context->temporary_switch), context_(context) {
        context->temporary_switch = true;
    }
    ~KLN2_switch_restorer() { restore(); }
    KLN2_switch_restorer(const KLN2_switch_restorer&) = delete;
    KLN2_switch_restorer& operator=(const KLN2_switch_restorer&) = delete;
    void restore() { context_->temporary_switch = saved_; }

private:
    bool saved_;
    KLN2_manager_globals* context_;
};

// The name under which the position-cache Parts know the same scope.
using KLN2_byte_restorer = KLN2_switch_restorer;

// A scoped change of an int: saves the target, stores a new value and,
// while armed, writes the saved value back when the scope ends.
class KLN2_int_restorer {
public:
    KLN2_int_restorer(int value, int* target, bool armed) : saved_(*target), target_(target), armed_(armed) {
        *target = value;
    }
    ~KLN2_int_restorer() {
        if (armed_)
            *target_ = saved_;
    }
    KLN2_int_restorer(const KLN2_int_restorer&) = delete;
    KLN2_int_restorer& operator=(const KLN2_int_restorer&) = delete;
    void assign(int value) { *target_ = value; }
    void restore() { *target_ = saved_; }

private:
    int saved_;
    int* target_;
    bool armed_;
};

#endif
