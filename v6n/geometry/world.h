#ifndef V6N_GEOMETRY_WORLD_H
#define V6N_GEOMETRY_WORLD_H

// VZ_world: the object behind every engine operation. It holds the model,
// the settings of the hidden-line, clearance and collision computations, the
// host-callback registries, the journalling state and the timers. This is the
// part of the world that the engine's infrastructure relies on; the features
// that own the rest of it grow it here.

#include "v6n/core/timer.h"
#include "v6n/motion/rnv_callbacks.h"
#include "v6n_export.h"
#include "v6n_records.h"

class V6N_WORLD;
class V6N_JOU_DATA;
class V6N_journal_file;
class VZ_FVZ_manager;
class VZ_resolution;
class V6N_MDF_registry;
class V6N_VZF_registry;
class V6N_INF_registry;
class V6N_JXF_registry;
class V6N_MISCF_registry;
class V6N_GUF_registry;

// The settings that the journal header replays, each the world's current
// value. The setters of the hidden-line, clearance and collision operations
// change them; the values here are those of a new world.
struct VZ_world_settings {
    int added_entity_count = 0;      // model entities added so far
    int demand_unload_mode = 0;      // 1 manual
    int curve_simplification = 0;    // V6N_CURVE_SIMPLIFICATION
    int surface_simplification = 0;  // 1 on
    bool sheet_edge_stitching = false;
    double stitching_tolerance = 0.0;
    double facet_tolerance = 0.0;
    unsigned bspline_discontinuity_enquiry = 0;

    // The view: direction, its two in-plane axes, perspective.
    double view_direction[3] = {0.0, 0.0, 0.0};
    double view_x_axis[3] = {0.0, 0.0, 0.0};
    double view_y_axis[3] = {0.0, 0.0, 0.0};
    bool perspective = false;
    int view_box_count = 0;
    const double* view_boxes = nullptr;  // five doubles per box

    bool occlusion = false;
    bool local_outline = false;
    bool self_hidden = false;
    bool self_occlusion = false;
    bool periodic_segments = false;
    bool wires_can_hide = false;
    int coincident_occlusion_mode = 0;
    int global_outline_mode = 0;
    int crossing_wires = 0;
    double silhouette_distance_tolerance = 0.0;
    double silhouette_angular_tolerance = 0.4;

    int maximum_collisions_limit = 0;
    bool use_only_facets = false;
    bool contact_is_collision = false;
    bool find_contacts = false;
    bool identity_as_movement = false;
    bool consider_wire_wire = false;
    bool contact_is_collision_on_path = false;
    double cop_touching_tolerance = -1.0;  // -1 when not set
    bool clap_facet_dimensionality = false;
    bool clap_containment = false;
    bool clap_contact = false;
    double facet_clap_min_overlap = 0.0;
    bool cop_exact_ratio = true;
    bool cop_finite_path = true;

    int progress_report_frequency = 0;
};

class V6N_API VZ_world {
public:
    // Result states of the world's computations: 0 none, 1 being computed,
    // 2 complete, 3 changed since complete, 4 out of date.
    static constexpr int result_out_of_date = 4;

    VZ_world(V6N_WORLD* owner, VZ_resolution* resolution);
    ~VZ_world();
    VZ_world(const VZ_world&) = delete;
    VZ_world& operator=(const VZ_world&) = delete;

    V6N_WORLD* owner() const { return owner_; }
    VZ_resolution* resolution() const { return resolution_; }

    // The host's application pointer: the first argument of every callback.
    V6N_AP* application() const { return application_; }
    void set_application(V6N_AP* application) { application_ = application; }

    // The host-callback registries and the checked wrappers over them.
    V6N_MDF_registry* md_registry() const { return md_registry_; }
    V6N_VZF_registry* vz_registry() const { return vz_registry_; }
    V6N_INF_registry* in_registry() const { return in_registry_; }
    V6N_JXF_registry* jx_registry() const { return jx_registry_; }
    V6N_MISCF_registry* misc_registry() const { return misc_registry_; }
    V6N_GUF_registry* gu_registry() const { return gu_registry_; }
    VZ_FVZ_manager* fvz_manager() const { return fvz_manager_; }

    // Copies the hidden-line registration of face_is_pipe, face_is_pipelike
    // and face_normal_cone into the model-data table where that has none.
    void synchro_frustums();

    // Journalling.
    V6N_JOU_DATA* jou_data() const { return jou_data_; }
    V6N_journal_file* jfile(const int& mask, bool force) const;
    // Whether calls of default (unregistered) host callbacks are journalled.
    bool journal_default_calls() const { return journal_default_calls_; }
    void set_journal_default_calls(bool on) { journal_default_calls_ = on; }

    // The level of checking of host data; bit 1 turns on the journal
    // warnings about doubtful host answers.
    int application_data_checking() const { return application_data_checking_; }
    void set_application_data_checking_level(int level) { application_data_checking_ = level; }

    // Result states of hidden lines, silhouettes and collisions.
    int hidden_line_state() const { return hidden_line_state_; }
    int silhouette_state() const { return silhouette_state_; }
    int collision_state() const { return collision_state_; }
    void set_hidden_line_state(int s) { hidden_line_state_ = s; }
    void set_silhouette_state(int s) { silhouette_state_ = s; }
    void set_collision_state(int s) { collision_state_ = s; }

    VZ_world_settings& settings() { return settings_; }
    const VZ_world_settings& settings() const { return settings_; }

    void get_silhouette_tolerance(double* first, double* second) const;
    // 0 when the flag has (or now has) the asked value; 3, leaving it alone,
    // while a computation holds results.
    int set_tolerant_algorithm(bool on);
    bool tolerant_algorithm() const { return tolerant_algorithm_; }

    // Timing: a null current timer means timing is off.
    V6N_timer* timer() { return &timer_; }
    V6N_RN_timer* rn_timer() { return &rn_timer_; }
    V6N_basic_timer* current_timer() const { return current_timer_; }
    void set_current_timer(V6N_basic_timer* timer) { current_timer_ = timer; }
    V6N_basic_timer* saved_timer() const { return saved_timer_; }
    void set_saved_timer(V6N_basic_timer* timer) { saved_timer_ = timer; }

    // The callbacks of the assembly-motion library.
    V6N_RNV_callbacks* rnv_callbacks() { return &rnv_callbacks_; }
    const V6N_RNV_callbacks* rnv_callbacks() const { return &rnv_callbacks_; }

private:
    V6N_WORLD* owner_;
    VZ_resolution* resolution_;
    V6N_AP* application_;

    V6N_timer timer_;
    V6N_RN_timer rn_timer_;
    V6N_basic_timer* current_timer_;
    V6N_basic_timer* saved_timer_;
    V6N_RNV_callbacks rnv_callbacks_;

    VZ_FVZ_manager* fvz_manager_;
    V6N_MDF_registry* md_registry_;
    V6N_VZF_registry* vz_registry_;
    V6N_INF_registry* in_registry_;
    V6N_JXF_registry* jx_registry_;
    V6N_MISCF_registry* misc_registry_;
    V6N_GUF_registry* gu_registry_;

    V6N_JOU_DATA* jou_data_;
    bool journal_default_calls_;
    int application_data_checking_;
    int hidden_line_state_;
    int silhouette_state_;
    int collision_state_;
    int interpenetration_state_;
    bool tolerant_algorithm_;
    VZ_world_settings settings_;

public:
    // Geometry placement and host-curve evaluation. While the untransformed
    // flag is set (as in a new world) every geometry hands out its stored
    // model-space data unplaced. The track interpolation setting (0 none,
    // 2 linear, 3 cubic Hermite) tells host curves how to evaluate between
    // their march points.
    bool untransformed() const { return untransformed_; }
    void set_untransformed(bool on) { untransformed_ = on; }
    int track_interpolation() const { return track_interpolation_; }
    void set_track_interpolation(int mode) { track_interpolation_ = mode; }
    // Set while the collision-on-path solvers preprocess the sets of a path;
    // a net surface then hands out its net's alternative net.
    bool path_preprocessing() const { return path_preprocessing_; }
    void set_path_preprocessing(bool on) { path_preprocessing_ = on; }

private:
    bool untransformed_ = true;
    int track_interpolation_ = 0;
    bool path_preprocessing_ = false;
};

#endif
