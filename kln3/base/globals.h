#ifndef KLN3_BASE_GLOBALS_H
#define KLN3_BASE_GLOBALS_H

// Nothing in the 3D solver keeps per-problem state in static variables: every
// routine reaches its system's context through a globals object passed by
// reference. KLN3_kln_globals carries the user settings and the pointers to
// the system's unshared state; KLN3_g3_globals extends it for the geometry
// code and is passed to every geometry routine; KLN3_kln3_globals, the
// solver's globals, extends that. The globals objects are cheap values:
// copies share the unshared state they point to.

#include "kln3/base/flag.h"
#include "kln3/base/parametric_types.h"
#include "kln3/base/user_settings.h"
#include "kln3/include/kln3_export.h"

#include <cstdint>

class KLN3_behaviour_versioning;
class KLN3_idimension_system;
class KLN3_idimsys_g3_unshared_globals;
class KLN3_geometry_box;
class KLN3_i_g3_graph;
class KLN3_i_solver_globals;
class KLN3_idimsys_implementation;
class KLN3_implementation;
class KLN3_idimsys_kln3_unshared_globals;
class KLN3_rnv_callbacks;
class KLN3_ylt_callbacks;
class KLN3_geometry;
class KLN3_journal_file;
class KLN3_vec_3d;
class KLN3_journaller;
struct KLN3_g3_unshared_globals;
namespace Orvane::kln3::matrix::v1 {
class matrix;
}
namespace Orvane::kln3::utility::v1 {
template <typename T, int N>
class vector;
}

// Tolerance constants computed when the library is loaded (not to be read by
// other static initialisers).
extern const double KLN3_sqrt_double_epsilon;   // sqrt(2.220446049250313e-16) = 2^-26
extern const double KLN3_machine_epsilon;       // the double after 1.0, minus 1.0
extern const double KLN3_sqrt_machine_epsilon;  // from the previous one: again 2^-26

// The per-system state that the foundation owns. Made before any node of the
// system and destroyed with it.
class KLN3_API KLN3_kln_unshared_globals {
public:
    KLN3_kln_unshared_globals();
    ~KLN3_kln_unshared_globals();
    KLN3_kln_unshared_globals(const KLN3_kln_unshared_globals&) = delete;
    // Copies the state (tag counter, flag controller, ints marker, shuffle
    // state, behaviour versioning); each record keeps its own journaller and
    // its own shuffle-state storage, so nothing is ever freed twice.
    KLN3_kln_unshared_globals& operator=(const KLN3_kln_unshared_globals& other);

    KLN3_journaller* my_journaller() const { return journaller_; }
    // The journal file of the system, or null when it is not journalling;
    // for host-callback records, also null while their journalling is off.
    KLN3_journal_file* jfile(KLN3_idimension_system* system) const;
    KLN3_journal_file* jfrustfile(KLN3_idimension_system* system) const;

    // Next tag number of the debug transmit writer; starts at 1.
    int next_tag() const { return next_tag_; }
    void set_next_tag(int tag) { next_tag_ = tag; }

    KLN3_flag_controller* flag_controller() { return &flag_controller_; }

    // Whether a walk is using the nodes' int values.
    bool ints_reserved() const { return ints_reserved_ != 0; }
    void set_ints_reserved(bool reserved) { ints_reserved_ = reserved ? 1 : 0; }

    // Generator state of the list shuffles; all bits set when new (an
    // invalid state, so each system's shuffles repeat from its creation).
    std::uint32_t* shuffle_state() const { return shuffle_state_; }

    // Set by the dimension system after construction, destroyed by it.
    KLN3_behaviour_versioning* behaviour_versioning() const { return behaviour_versioning_; }
    void set_behaviour_versioning(KLN3_behaviour_versioning* v) { behaviour_versioning_ = v; }

private:
    KLN3_journaller* journaller_;
    int next_tag_ = 1;
    KLN3_flag_controller flag_controller_;
    int ints_reserved_ = 0;
    std::uint32_t* shuffle_state_;
    KLN3_behaviour_versioning* behaviour_versioning_ = nullptr;
};

// The solver-wide switches of a system. The nineteen flag bytes are read by
// the solver code and set by the debug entry points.
struct KLN3_API KLN3_kln3_unshared_globals {
    KLN3_idimension_system* system = nullptr;
    bool reserved_byte = false;
    bool backdoor_switch = true;  // the debug entry points act only while set
    std::uint64_t reserved_word = 0;
    bool allow_splitting = true;
    bool solving_for_rnv = false;
    bool allow_super_sets = true;
    bool allow_effectively_fixed = true;
    bool allow_numerics = true;
    bool resolve_singular_subsystems = true;
    bool order_d_nodes = true;
    bool order_g_nodes = true;
    bool order_h_nodes = true;
    bool order_p_nodes = true;
    bool order_si_nodes = true;
    bool correct_sorting = false;
    bool allow_drag_nodes = true;
    bool reserved_flag = false;
    bool splines_29 = false;
    bool check_level_n_heap_order = false;
    bool correct_level_n_heap_order = false;
    bool level_n_heap_order_ok = true;
    bool correct_implied_set_geometries = false;
};

class KLN3_API KLN3_kln_globals {
public:
    KLN3_kln_globals(KLN3_kln_unshared_globals* u, KLN3_idimension_system** slot);
    KLN3_kln_globals(const KLN3_kln_globals&) = default;
    KLN3_kln_globals& operator=(const KLN3_kln_globals&) = default;
    virtual ~KLN3_kln_globals();

    const KLN3_user_settings& settings() const { return settings_; }
    // A copy of the whole settings record.
    KLN3_user_settings user_settings() const { return settings_; }
    const KLN3_resolutions* resolutions() const { return settings_.resolutions(); }
    double resabs() const { return settings_.resabs(); }
    double resnor() const { return settings_.resnor(); }

    KLN3_set_option_return option_state(int key, int* value) const { return settings_.option_state(key, value); }
    KLN3_set_option_return option_default(int key, int* value) const
    {
        return settings_.option_default(key, value);
    }
    KLN3_set_option_return set_option2(int key, int value) { return settings_.set_option2(key, value); }
    void set_option(KLN3_option option) { settings_.set_option(option); }
    void set_p3_mode(bool on) { settings_.set_p3_mode(on); }
    void set_resolutions(const KLN3_resolutions& r) { settings_.set_resolutions(r); }
    void set_resolutions(double linear, double size) { settings_.set_resolutions(linear, size); }
    void set_apply_biases(int level) { settings_.set_apply_biases(level); }
    KLN3_outcome set_application_data_checking(int mode) { return settings_.set_application_data_checking(mode); }

    // A dimension, equation or radius status as the host is told it: the
    // finer statuses folded into older ones by the status version.
    KLN3_d_node_status public_d_status(KLN3_d_node_status status) const;

    KLN3_kln_unshared_globals* unshared_globals() const { return unshared_; }
    KLN3_idimension_system** system_slot() const { return system_slot_; }
    KLN3_idimension_system* idimension_system() const { return system_slot_ ? *system_slot_ : nullptr; }

    // Frees every bit of the system's flag controller, so that bits still
    // held by an abandoned walk become available again.
    void release_all_flags();

    // Writes a warning with the source "KLN3" to the system's journal file,
    // when the system has one.
    void journal_warning(const char* text);
    // Whether the host's data are checked in the given mode while the
    // system journals.
    bool journalling_and_application_data_checking_is_checking(KLN3_data_checking_mode mode) const;

    // Evaluation of host (or, for a geometry without host geometry,
    // internal) parametric geometry whose derivatives are compared with
    // finite-difference estimates and reported when suspicious; the values
    // are those of the evaluation, unchanged. Outputs may be null.
    // Discontinuity numbers count from 0 here and from 1 for the host.
    void checked_parametric_curve_evaluator(KLN3_vec_3d* position, KLN3_vec_3d* first, KLN3_vec_3d* second,
                                            KLN3_geometry* geometry, double t);
    void checked_sweep_evaluator(KLN3_vec_3d* position, KLN3_vec_3d* first, KLN3_vec_3d* second,
                                 KLN3_geometry* geometry, double t);
    void checked_para_surface_evaluator(KLN3_vec_3d* position, KLN3_vec_3d* qu, KLN3_vec_3d* qv, KLN3_vec_3d* quu,
                                        KLN3_vec_3d* quv, KLN3_vec_3d* qvv, KLN3_geometry* geometry, double u,
                                        double v);
    void checked_parametric_curve_discon_data(KLN3_vec_3d* position, KLN3_vec_3d* first, KLN3_vec_3d* second,
                                              KLN3_geometry* geometry, int discontinuity, double t,
                                              KLN3_discontinuity_side side);
    void checked_sweep_discon_data(KLN3_vec_3d* position, KLN3_vec_3d* first, KLN3_vec_3d* second,
                                   KLN3_geometry* geometry, int discontinuity, double t, KLN3_discontinuity_side side);
    void checked_para_surface_discon_data(KLN3_vec_3d* position, KLN3_vec_3d* qu, KLN3_vec_3d* qv, KLN3_vec_3d* quu,
                                          KLN3_vec_3d* quv, KLN3_vec_3d* qvv, KLN3_geometry* geometry,
                                          int u_discontinuity, int v_discontinuity, double u, double v,
                                          KLN3_discontinuity_side u_side, KLN3_discontinuity_side v_side);
    // Spin derivatives are not checked.
    void checked_spin_evaluator(KLN3_vec_3d* position, KLN3_vec_3d* first, KLN3_vec_3d* second,
                                KLN3_geometry* geometry, double t);

    // Least-squares correction x = -A^+ b through the singular value
    // decomposition, cutting singular values below the angular resolution
    // and at rank gaps; x needs at least max(rows, cols) entries. False for
    // a matrix below resolution or a failed decomposition. (Defined with the
    // general linear solve.)
    bool svd_pseudo_solve(const Orvane::kln3::matrix::v1::matrix& A,
                          const Orvane::kln3::utility::v1::vector<double, 16>& b,
                          Orvane::kln3::utility::v1::vector<double, 16>& x, bool strict) const;

private:
    KLN3_user_settings settings_;
    KLN3_kln_unshared_globals* unshared_;
    KLN3_idimension_system** system_slot_;
};

// The context passed to every geometry routine.
class KLN3_API KLN3_g3_globals : public KLN3_kln_globals {
public:
    KLN3_g3_globals(KLN3_kln_unshared_globals* u, KLN3_g3_unshared_globals* g,
                    KLN3_idimsys_g3_unshared_globals* i, KLN3_idimension_system** slot);
    KLN3_g3_globals(const KLN3_g3_globals&) = default;
    KLN3_g3_globals& operator=(const KLN3_g3_globals&) = default;
    ~KLN3_g3_globals() override;

    KLN3_g3_unshared_globals* g3_unshared() const { return g3_unshared_; }
    KLN3_idimsys_g3_unshared_globals* idimsys_g3_unshared() const { return idimsys_g3_unshared_; }
    KLN3_idimension_system** idimsys() const { return idimsys_; }

    // The linear accuracy of the shared geometry globals, from the current
    // resolutions (changes only the shared record, hence const).
    void set_linear_accuracy_from_resolutions() const;
    // The wild box of the shared geometry globals, from the current
    // resolutions, and its two sizes.
    void set_wild_box(const KLN3_geometry_box& box) const;
    void expand_wild_box(const KLN3_geometry_box& box) const;
    double wild_box_size() const;
    double near_wild_box_size() const;

protected:
    // Used when the solver switches between internal dimension systems.
    void reset_idimsys_data(KLN3_idimsys_g3_unshared_globals* i) { idimsys_g3_unshared_ = i; }

private:
    KLN3_g3_unshared_globals* g3_unshared_;
    KLN3_idimsys_g3_unshared_globals* idimsys_g3_unshared_;
    KLN3_idimension_system** idimsys_;
};

// The solver's globals. The system's implementation object builds them on
// its own records and they make and own the per-internal-system parts (the
// active geometry graph, the assembly hook tables, the solver globals).
// Copies share every record and own nothing.
class KLN3_API KLN3_kln3_globals : public KLN3_g3_globals {
public:
    explicit KLN3_kln3_globals(KLN3_implementation* implementation);
    // On records owned elsewhere, without per-internal-system parts.
    KLN3_kln3_globals(KLN3_kln_unshared_globals* u, KLN3_g3_unshared_globals* g,
                      KLN3_kln3_unshared_globals* shared, KLN3_idimension_system** slot);
    KLN3_kln3_globals(const KLN3_kln3_globals& other);
    // The owner of per-internal-system parts keeps its own.
    KLN3_kln3_globals& operator=(const KLN3_kln3_globals& other);
    ~KLN3_kln3_globals() override;

    KLN3_kln3_unshared_globals* shared_settings() const { return shared_; }
    KLN3_idimsys_kln3_unshared_globals* idimsys_kln3_unshared() const { return idimsys_kln3_; }
    KLN3_idimsys_implementation* idimsys_implementation() const { return idimsys_implementation_; }

    // The solver globals of the solve in progress (null outside a solve).
    KLN3_i_solver_globals* solver_globals() const;
    void set_solver_globals(KLN3_i_solver_globals* g);
    // The graph whose types and geometry the geometric routines use.
    void set_active_g3_graph(KLN3_i_g3_graph* graph);

    // The hook tables of the assembly libraries as registered (empty tables
    // until a library registers its own; globals without per-internal-system
    // parts answer with empty tables). Registering replaces the stored copy
    // as a whole; the caller keeps its record.
    KLN3_rnv_callbacks& rnv_callbacks() const;
    KLN3_ylt_callbacks& ylt_callbacks() const;
    void set_rnv_callbacks(const KLN3_rnv_callbacks& callbacks) const;
    void set_ylt_callbacks(const KLN3_ylt_callbacks& callbacks) const;

private:
    KLN3_kln3_unshared_globals* shared_;
    KLN3_idimsys_kln3_unshared_globals* idimsys_kln3_ = nullptr;
    KLN3_idimsys_implementation* idimsys_implementation_ = nullptr;
    bool owns_idimsys_ = false;
};

// Mix-ins holding one pointer to the globals. Assigning one accessor to
// another assigns the pointed-to globals (as far as the accessor's type
// reaches), not the pointer.
class KLN3_API KLN3_KLN_GLOBALS_ACCESSOR {
public:
    explicit KLN3_KLN_GLOBALS_ACCESSOR(KLN3_kln_globals& g) : kln_globals_(&g) {}
    KLN3_KLN_GLOBALS_ACCESSOR(const KLN3_KLN_GLOBALS_ACCESSOR&) = default;
    KLN3_KLN_GLOBALS_ACCESSOR& operator=(const KLN3_KLN_GLOBALS_ACCESSOR& other)
    {
        if (this != &other)
            *kln_globals_ = *other.kln_globals_;
        return *this;
    }
    ~KLN3_KLN_GLOBALS_ACCESSOR() {}

    KLN3_kln_globals& kln_globals() const { return *kln_globals_; }

private:
    KLN3_kln_globals* kln_globals_;
};

class KLN3_API KLN3_G3_GLOBALS_ACCESSOR {
public:
    explicit KLN3_G3_GLOBALS_ACCESSOR(KLN3_g3_globals& g) : g3_globals_(&g) {}
    KLN3_G3_GLOBALS_ACCESSOR(const KLN3_G3_GLOBALS_ACCESSOR&) = default;
    KLN3_G3_GLOBALS_ACCESSOR& operator=(const KLN3_G3_GLOBALS_ACCESSOR& other)
    {
        if (this != &other)
            *g3_globals_ = *other.g3_globals_;
        return *this;
    }
    ~KLN3_G3_GLOBALS_ACCESSOR() {}

    KLN3_g3_globals& g3_globals() const { return *g3_globals_; }

private:
    KLN3_g3_globals* g3_globals_;
};

class KLN3_API KLN3_GLOBALS_ACCESSOR {
public:
    explicit KLN3_GLOBALS_ACCESSOR(KLN3_kln3_globals& g) : kln3_globals_(&g) {}
    KLN3_GLOBALS_ACCESSOR(const KLN3_GLOBALS_ACCESSOR&) = default;
    KLN3_GLOBALS_ACCESSOR& operator=(const KLN3_GLOBALS_ACCESSOR& other)
    {
        if (this != &other)
            *kln3_globals_ = *other.kln3_globals_;
        return *this;
    }
    ~KLN3_GLOBALS_ACCESSOR() {}

    KLN3_kln3_globals& kln3_globals() const { return *kln3_globals_; }

private:
    KLN3_kln3_globals* kln3_globals_;
};

#endif
