#ifndef V6N_GEOMETRY_WORLD_H
#define V6N_GEOMETRY_WORLD_H

// VZ_world: the object behind every engine operation. It owns the model
// (the lists of every set, group, reference set, instance, face, edge and
// vertex the host made, and the counter that hands out primitive tags), the
// record of what changed since the last computation, the settings of the
// hidden-line, clearance and collision computations, the current view, the
// host-callback registries, the journalling state, the timers and the
// progress accumulator, and the callback tables that the assembly libraries
// install.
//
// Result states (hidden line, silhouettes, collision): 0 not computed,
// 1 computing, 2 computed and current, 3 computed but the model changed in
// a way that allows an incremental recomputation, 4 to be recomputed in
// full. Two rules make them stale:
// - the model edit rule: hidden-line and silhouette states at 2 become 3,
//   a collision state at 2 becomes 4;
// - the settings rule: each of the named states that is not 0 becomes 4.

#include <cstdint>

#include "v6n/clearance/progress.h"
#include "v6n/core/keyed_table.h"
#include "v6n/core/mutex.h"
#include "v6n/core/stack.h"
#include "v6n/core/timer.h"
#include "v6n/geometry/view/box2.h"
#include "v6n/hidden/view.h"
#include "v6n/model/typed_stacks.h"
#include "v6n/motion/rnv_callbacks.h"
#include "v6n_enums.h"
#include "v6n_export.h"
#include "v6n_records.h"

class V6N_WORLD;
class V6N_JOU_DATA;
class V6N_journal_file;
class VZ_FVZ_manager;
class VZ_resolution;
class VZ_transform3;
class V6N_MDF_registry;
class V6N_VZF_registry;
class V6N_INF_registry;
class V6N_JXF_registry;
class V6N_MISCF_registry;
class V6N_GUF_registry;
class V6N_primitive;
class V6N_primitive_property;
class V6N_unload_candidates;
class V6N_face;
class V6N_edge;
class V6N_vertex;

// The settings that the journal header replays, each the world's current
// value; the setters of the hidden-line, clearance and collision operations
// change them. The values here are those of a new world.
struct VZ_world_settings {
    int added_entity_count = 0;      // model entities added so far
    int demand_unload_mode = 0;      // V6N_DEMAND_UNLOAD_MODE
    int curve_simplification = 0;    // V6N_CURVE_SIMPLIFICATION
    int surface_simplification = 0;  // V6N_SURFACE_SIMPLIFICATION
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

// What changed in the model since the last computation.
struct VZ_change_tally {
    bool changed = false;
    bool unload_lists_valid = true;  // a collision computation sets it
    int additions = 0;
    int erasures = 0;
    int instance_additions = 0;
    int instance_erasures = 0;
    int instance_transforms = 0;
    int set_additions = 0;
    int set_erasures = 0;
    int set_changes = 0;
    int reference_set_additions = 0;
    int reference_set_erasures = 0;
    int reference_set_changes = 0;

    // A finished hidden-line or collision computation consumed the changes.
    void consume() { *this = VZ_change_tally{false, unload_lists_valid}; }
};

// The counters of the world's hidden-line verification, each printed under
// its label.
struct V6N_API VZ_verification_report {
    int small_segments = 0;             // "Segments smaller than resabs"
    int non_contiguous_bounds = 0;      // "Segment bounds not contiguous"
    int bounds_off_curve = 0;           // "Segment bounds not on curve"
    int bounds_outside_edge = 0;        // "Segment bounds outside edge"
    int visible_failed = 0;             // "Visible segments failed"
    int visible_inconsistent = 0;       // "Visible segments inconsistent"
    int occluded_failed = 0;            // "Occluded segments failed"
    int occluded_inconsistent = 0;      // "Occluded segments inconsistent"
    int invisible_failed = 0;           // "Invisible segments failed"
    int invisible_inconsistent = 0;     // "Invisible segments inconsistent"
    int closed_sils_off_face = 0;       // "Closed sils off face"
    int sil_starts_off_boundaries = 0;  // "Sil starts off face boundaries"
    int sil_ends_off_boundaries = 0;    // "Sil ends off face boundaries"
};

// The view box of a primitive as the primitive selection builds it: a 2D
// box (unset, its validity flag set), a depth interval (-inf, +inf) and two
// cleared fields.
struct V6N_API VZ_primitive_view_box {
    explicit VZ_primitive_view_box(double infinity) : depth_min(-infinity), depth_max(infinity) { box.unset_box(); }
    VZ_box2 box;
    bool box_flag = true;
    double depth_min;
    double depth_max;
    int first = 0;
    int second = 0;
};

// Bits of the application data checking level.
constexpr int VZ_DATA_CHECKING_ON_ARRIVAL = 1;  // host data checked as it arrives
constexpr int VZ_DATA_CHECKING_SENSE = 2;       // edge-face sense checks of the automatic model check

class V6N_API VZ_world {
public:
    static constexpr int result_none = 0;
    static constexpr int result_computing = 1;
    static constexpr int result_complete = 2;
    static constexpr int result_changed = 3;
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

    // ---- Host callbacks and journal ---------------------------------------------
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

    V6N_JOU_DATA* jou_data() const { return jou_data_; }
    V6N_journal_file* jfile(const int& mask, bool force) const;
    bool journal_default_calls() const { return journal_default_calls_; }
    void set_journal_default_calls(bool on) { journal_default_calls_ = on; }
    // Writes an application error message into the journal when the data
    // checking level is above 0 and a journal file is attached.
    void report_application_error(const char* text);
    // The model checker's channel: to the journal (without the level test)
    // and to the host's debug-message callback.
    void report_application_data(const char* text, bool to_journal, bool to_host);

    // The level of checking of host data (bits VZ_DATA_CHECKING_*).
    int application_data_checking() const { return application_data_checking_; }
    void set_application_data_checking_level(int level) { application_data_checking_ = level; }

    // ---- Result states ---------------------------------------------------------------
    int hidden_line_state() const { return hidden_line_state_; }
    int silhouette_state() const { return silhouette_state_; }
    int collision_state() const { return collision_state_; }
    void set_hidden_line_state(int s) { hidden_line_state_ = s; }
    void set_silhouette_state(int s) { silhouette_state_ = s; }
    void set_collision_state(int s) { collision_state_ = s; }
    // The model edit rule.
    void mark_results_changed();
    // The settings rule on the states asked for.
    void mark_settings_changed(bool hidden_line, bool silhouette, bool collision);
    // Collision results no longer match the model.
    void mark_transform_changed();
    int collision_results_validity() const { return collision_results_validity_; }
    void set_collision_results_validity(int v) { collision_results_validity_ = v; }
    bool collision_reset_pending() const { return collision_reset_pending_; }
    void set_collision_reset_pending(bool on) { collision_reset_pending_ = on; }
    bool touching_results_kept() const { return touching_results_kept_; }
    void set_touching_results_kept(bool on) { touching_results_kept_ = on; }
    bool bisection_step_running() const { return bisection_step_running_; }
    void set_bisection_step_running(bool on) { bisection_step_running_ = on; }
    bool solve_to_touching_active() const { return solve_to_touching_active_; }
    void set_solve_to_touching_active(bool on) { solve_to_touching_active_ = on; }
    bool data_check_done() const { return data_check_done_; }
    void set_data_check_done(bool on) { data_check_done_ = on; }
    bool computing() const { return computing_; }
    void set_computing(bool on) { computing_ = on; }
    VZ_change_tally& change_tally() { return tally_; }
    // The number of collision computations run so far.
    int collision_counter() const { return collision_counter_; }
    void count_collision_computation() { ++collision_counter_; }

    // ---- Settings (the journal header reads them here) -------------------------------
    VZ_world_settings& settings() { return settings_; }
    const VZ_world_settings& settings() const { return settings_; }

    void get_silhouette_tolerance(double* first, double* second) const;
    void set_silhouette_tolerance(double first, double second);
    // 0 when the flag has (or now has) the asked value; 3, leaving it alone,
    // while a computation holds results.
    int set_tolerant_algorithm(bool on);
    bool tolerant_algorithm() const { return tolerant_algorithm_; }

    V6N_OUTCOME set_precision(double linear, double angular);
    V6N_OUTCOME get_precision(double* linear, double* angular) const;
    void set_sil_tol(double tolerance);
    void set_clap_option(int option);
    void set_cop_option(int option);
    void set_facet_clap_min_overlap(double value);
    void set_facet_tolerance(double value);
    void set_sheet_edge_stitching(bool on, double tolerance);
    void small_edge_removal(int mode);
    int small_edge_removal_mode() const { return small_edge_removal_; }
    void set_debug_vector_mode(int mode);
    void set_debug_vector(double x, double y, double z);
    bool debug_vector_on() const { return debug_vector_off_ == 0; }
    const double* debug_vector() const { return debug_vector_; }
    bool order_by_creation() const { return order_by_creation_; }
    bool order_by_creation_position() const { return order_by_creation_position_; }
    int curve_simplification() const { return settings_.curve_simplification; }
    int surface_simplification() const { return settings_.surface_simplification; }
    void set_curve_simplification_mode(int mode) { settings_.curve_simplification = mode; }
    void set_surface_simplification_mode(int mode) { settings_.surface_simplification = mode; }
    // The flags that ask for curves and surfaces to be simplified again.
    bool resimplify_curves() const { return resimplify_curves_; }
    void set_resimplify_curves(bool on) { resimplify_curves_ = on; }
    bool resimplify_surfaces() const { return resimplify_surfaces_; }
    void set_resimplify_surfaces(bool on) { resimplify_surfaces_ = on; }
    // 0 none made, 1 simplified, 2 made without simplification.
    int edge_simplification_state() const { return edge_simplification_state_; }
    void set_edge_simplification_state(int s) { edge_simplification_state_ = s; }
    int face_simplification_state() const { return face_simplification_state_; }
    void set_face_simplification_state(int s) { face_simplification_state_ = s; }
    int simplification_samples() const { return simplification_samples_; }
    unsigned bspline_discontinuity_enquiry() const { return settings_.bspline_discontinuity_enquiry; }
    void set_bspline_discontinuity_enquiry(unsigned mask) { settings_.bspline_discontinuity_enquiry = mask; }
    bool get_use_only_facets() const { return settings_.use_only_facets; }
    void set_use_only_facets(bool on) { settings_.use_only_facets = on; }
    int excluded_faces_mode() const { return excluded_faces_mode_; }
    void set_excluded_faces_mode(int mode) { excluded_faces_mode_ = mode; }
    int required_interpenetration() const { return required_interpenetration_; }
    void set_required_interpenetration(int r) { required_interpenetration_ = r; }
    bool interpenetration_active() const { return interpenetration_active_; }
    void set_interpenetration_active(bool on) { interpenetration_active_ = on; }
    // Whether the collision settings ask for exclusion changes to reach the
    // collision data.
    bool collision_settings_track_exclusions() const { return collision_state_ != 0; }
    bool create_vertices_on_load() const { return create_vertices_on_load_; }
    void set_create_vertices_on_load(bool on) { create_vertices_on_load_ = on; }
    // The geometry-cache switch: geometry refills its evaluation caches.
    bool keeps_geometry_caches() const { return keeps_geometry_caches_; }
    void set_keeps_geometry_caches(bool on) { keeps_geometry_caches_ = on; }

    // ---- Debug switches ------------------------------------------------------------------
    // False when the word is refused.
    bool control_switch(const char* word);
    bool allow_boxing() const { return allow_boxing_; }
    void set_allow_boxing(bool on) { allow_boxing_ = on; }
    bool transmit_all_boxes() const { return transmit_all_boxes_; }
    bool parallel_silhouettes() const { return parallel_silhouettes_; }
    bool parallel_hidden_line() const { return parallel_hidden_line_; }
    bool parallel_heuristics() const { return parallel_heuristics_; }
    bool parallel_face_face_collision() const { return parallel_face_face_collision_; }
    bool parallel_face_edge_collision() const { return parallel_face_edge_collision_; }
    bool parallel_set_set_clap() const { return parallel_set_set_clap_; }
    bool rolling_ball_silhouettes() const { return rolling_ball_silhouettes_; }
    bool old_corner_test() const { return old_corner_test_; }
    bool full_edge_region() const { return full_edge_region_; }
    bool tolerant_jpq_early_data() const { return tolerant_jpq_early_data_; }
    bool ray_through_face_positive_only() const { return ray_through_face_positive_only_; }
    bool rnv_high_accuracy() const { return rnv_high_accuracy_; }

    // ---- Progress and abort ---------------------------------------------------------------
    V6N_progress* progress() { return &progress_; }
    int report_frequency() const { return settings_.progress_report_frequency; }
    void set_report_frequency(int n) { settings_.progress_report_frequency = n; }
    bool abort_requested() const { return abort_requested_; }
    void clear_abort_requested() { abort_requested_ = false; }
    // Hidden-line stages: kind 0 resets and shares 30 per cent over `units`,
    // kind 1 shares 70 (100 when nothing was reported yet) over `units`.
    void begin_progress_stage(int kind, int units);
    void begin_silhouette_progress(int kind, int units);
    void begin_collision_progress(int slots, int kind, int units);
    void begin_clearance_progress(int kind, int units);
    int collision_report_step() const { return collision_report_step_; }
    bool possible_collisions_running() const { return possible_collisions_running_; }
    void set_possible_collisions_running(bool on) { possible_collisions_running_ = on; }
    // Adds one unit of the kind; reports to the host and asks for an abort
    // when due. True when the computation is to stop.
    bool report_progress(int kind);
    bool check_abort();

    // ---- Timing ------------------------------------------------------------------------------
    V6N_timer* timer() { return &timer_; }
    V6N_RN_timer* rn_timer() { return &rn_timer_; }
    V6N_basic_timer* current_timer() const { return current_timer_; }
    void set_current_timer(V6N_basic_timer* timer) { current_timer_ = timer; }
    V6N_basic_timer* saved_timer() const { return saved_timer_; }
    void set_saved_timer(V6N_basic_timer* timer) { saved_timer_ = timer; }

    // ---- The assembly libraries' tables --------------------------------------------------------
    V6N_RNV_callbacks* rnv_callbacks() { return &rnv_callbacks_; }
    const V6N_RNV_callbacks* rnv_callbacks() const { return &rnv_callbacks_; }
    V6N_YLT_callbacks* ylt_callbacks() { return &ylt_callbacks_; }
    const V6N_YLT_callbacks* ylt_callbacks() const { return &ylt_callbacks_; }
    bool motion_mode() const { return motion_mode_; }
    void set_motion_mode(bool on) { motion_mode_ = on; }

    // ---- Placement and evaluation ----------------------------------------------------------------
    // The all-identity flag: while set (a new or emptied world) no instance
    // has a transform other than the identity, and every geometry hands out
    // its stored data unplaced. The first non-identity transform clears it.
    bool untransformed() const { return untransformed_; }
    void set_untransformed(bool on) { untransformed_ = on; }
    bool all_transforms_identity() const { return untransformed_; }
    // Track interpolation of host curves: 0 none, 2 linear, 3 cubic Hermite.
    int track_interpolation() const { return track_interpolation_; }
    void set_track_interpolation(int mode) { track_interpolation_ = mode; }

    // ---- View -----------------------------------------------------------------------------------
    VZ_view* view() { return &view_; }
    // The region of the picture to recompute after model changes.
    VZ_box2* recompute_region() { return &recompute_region_; }
    int view_box_count() const { return view_box_count_; }
    // True when the world has no view boxes or the box meets one of them.
    bool box_meets_view_boxes(const VZ_box2* box) const;
    // Replaces the view boxes by boxes already in view coordinates.
    void set_view_boxes_2d(int count, const VZ_box2* boxes);

    // ---- Marks of graph walks ------------------------------------------------------------------
    unsigned& flag_booking() { return flag_booking_; }
    int visit_stamp() const { return visit_stamp_; }
    void next_visit_stamp() { ++visit_stamp_; }
    bool groups_changed() const { return groups_changed_; }
    void set_groups_changed(bool on) { groups_changed_ = on; }

    // ---- The model ------------------------------------------------------------------------------
    V6N_primitive_stack* get_all() { return &all_; }
    V6N_edge_stack* get_all_edges() { return &edges_; }
    V6N_face_stack* get_all_faces() { return &faces_; }
    V6N_vertex_stack* get_all_vertices() { return &vertices_; }
    V6N_set_stack* get_sets() { return &sets_; }
    V6N_set_stack* get_reference_sets() { return &reference_sets_; }
    V6N_set_stack* get_groups() { return &groups_; }
    V6N_instance_set_stack* get_instance_sets() { return &instance_sets_; }
    V6N_instance_set_stack* get_active_collision_sets() { return &active_collision_sets_; }
    V6N_edge_stack* get_interpenetration_edges() { return &interpenetration_edges_; }
    V6N_edge_stack* get_interpenetration_call_edges() { return &interpenetration_call_edges_; }
    V6N_primitive_stack* get_vbridges() { return &vbridges_; }
    V6N_primitive_stack* get_removed_fins() { return &removed_fins_; }
    int removed_fin_count() const { return removed_fins_.size(); }
    V6N_corrupt_data_table* corrupt_data_table() const { return corrupt_data_; }
    V6N_corrupt_data_table* second_corrupt_data_table() const { return corrupt_data_2_; }
    bool has_regional_faces() const { return regional_faces_; }
    void set_regional_faces_active(bool on) { regional_faces_ = on; }

    // The next primitive tag: counter + 1 under the tag mutex; 0 once the
    // counter has reached the largest int.
    int allocate_tag();
    int last_tag() const { return next_tag_; }
    // Moves the tag counter (the journal replay restores it this way).
    void set_last_tag(int tag) { next_tag_ = tag; }
    // Hands the last tag back (the counter goes down by one).
    void release_last_tag();

    // The model operations behind the model-definition interface.
    V6N_OUTCOME add_set(V6N_AG* ap, V6N_set** out);
    V6N_OUTCOME add_reference_set(V6N_AG* ap, V6N_set** out);
    V6N_OUTCOME add_group(V6N_AG* ap, V6N_set** out);
    V6N_OUTCOME add_instance_of_set(V6N_AG* ap, V6N_set* set, const double (*matrix)[4], V6N_instance_set** out);
    V6N_OUTCOME add_vertex(V6N_AG* ap, V6N_vertex** out);
    V6N_OUTCOME add_edge(V6N_AG* ap, V6N_edge** out, V6N_EDGE_TYPE type, bool simplify);
    V6N_OUTCOME add_face(V6N_AG* ap, V6N_face** out, V6N_FACE_TYPE type);
    V6N_OUTCOME add_edge_to_face(V6N_edge* edge, V6N_face* face, V6N_EDGE_FACE_SENSE sense, int loop, int position);
    V6N_OUTCOME move_to_set(V6N_primitive* primitive, V6N_set* set);
    V6N_OUTCOME add_face_to_set(V6N_face* face, V6N_set* set);
    // The edge loaders of add_edge: a new tag, the host's data, the curve
    // and the edge, pushed on the edges list.
    V6N_OUTCOME load_edge(V6N_AG* ap, V6N_EDGE_TYPE type, bool simplify, V6N_edge** out);
    // A load-time message: the primitive's description ("face " or "edge "
    // and its host object, node and corrupt mark) and the message, to the
    // journal when application data checking is on.
    void report_load_message(V6N_primitive* primitive, bool face, const char* message);
    // Takes the set's external vertices off the world's lists before the
    // set deletes them.
    void forget_external_vertices(V6N_set* set);
    V6N_OUTCOME move_to_group(V6N_primitive* instance, V6N_set* group);
    V6N_OUTCOME move_instance_to_group(V6N_instance_set* instance, V6N_set* group);
    V6N_OUTCOME set_transform(V6N_primitive* node, const double (*matrix)[4]);
    V6N_OUTCOME transform_instance_set(V6N_instance_set* instance, const double (*matrix)[4]);
    V6N_OUTCOME set_has_changed(V6N_set* set, const double (*matrix)[4]);
    V6N_OUTCOME get_transform(V6N_primitive* primitive, double (*matrix)[4]) const;
    V6N_OUTCOME get_application_object_pointer(V6N_primitive* primitive, V6N_AG** out) const;
    V6N_OUTCOME set_application_object_pointer(V6N_primitive* primitive, V6N_AG* ap);
    V6N_OUTCOME get_reference_set_of_instance(V6N_primitive* node, V6N_NODE** out) const;
    V6N_OUTCOME erase_group(V6N_set* group);
    V6N_OUTCOME erase_instance_of_set(V6N_instance_set* instance, bool keep_in_list);
    V6N_OUTCOME erase_set(V6N_set* set, bool erasing_all, V6N_instance_set_stack* instances);
    V6N_OUTCOME erase_all();
    bool load_instances(int count, V6N_instance_set** instances);
    V6N_OUTCOME load_set_data(V6N_set* set);
    V6N_OUTCOME unload_set_data(V6N_primitive* node);
    V6N_OUTCOME unload_set(V6N_set* set);
    V6N_OUTCOME get_unload_candidates(int max_sets, V6N_NODE** sets, int* n_sets, int max_instances,
                                      V6N_NODE** instances, int* n_instances);
    V6N_OUTCOME set_demand_unload_mode(int mode);
    int demand_unload_mode() const { return settings_.demand_unload_mode; }
    V6N_OUTCOME DBG_show_all_current_tags(int capacity, int** tags, int* count);
    // True when demand unloading may report and unload now.
    bool unloading_allowed() const;
    // The candidate record, made on first use.
    V6N_unload_candidates* unload_candidates();
    // Empties both candidate lists and resets the managers of the instance
    // sets that take part in collisions and of every reference set.
    void reset_unload_managers();
    void reset_unload_managers_unless_done();
    void reset_unload_managers_for_new_selection();
    // Hold of the candidate lists during a solve-to-touching bisection.
    void solve_to_touching_bisection_init();
    void solve_to_touching_bisection_end();

    // ---- Primitive properties -------------------------------------------------------------------
    V6N_primitive_property* find_primitive_property(int type) const;
    V6N_primitive_property* get_jpq_excluded_faces() const { return find_primitive_property(0); }
    V6N_primitive_property* get_active_interpenetration_faces() const { return find_primitive_property(2); }
    void add_primitive_property(V6N_primitive_property* property);
    void remove_primitive_property(V6N_primitive_property* property);
    void destroy_primitive_properties();
    void excluded_sets_changed(V6N_primitive_property* property);
    void update_properties_on_all_primitives(bool on);
    // The installers of the kinds (count 0 removes the kind).
    V6N_OUTCOME exclude_faces_from_collision(int count, V6N_NODE** faces, V6N_NODE** instance_sets, int option);
    V6N_OUTCOME set_active_interpenetration_faces(int count, V6N_NODE** faces, V6N_NODE** instance_sets,
                                                  V6N_REQUIRED_INTERPENETRATION required);
    bool exclude_faces_from_motion(int count, V6N_NODE** faces, V6N_NODE** instance_sets);

    // ---- Debug output ------------------------------------------------------------------------------
    // Writes the model's transmit file: not available while the engine has
    // no transmit writer.
    V6N_OUTCOME transmit(const char* file_name, int entry_number, bool rnv_mode, bool ylt_mode, int samples,
                         bool model_only);
    // Writes the PostScript picture of the current hidden-line result.
    V6N_OUTCOME postscript(const char* file_name, double x, double y);
    VZ_verification_report* verification_report() { return &verification_; }

private:
    void clear_model_lists();

    V6N_WORLD* owner_;
    VZ_resolution* resolution_;
    V6N_AP* application_;

    V6N_timer timer_;
    V6N_RN_timer rn_timer_;
    V6N_basic_timer* current_timer_;
    V6N_basic_timer* saved_timer_;

    // The model lists.
    V6N_primitive_stack all_;
    V6N_edge_stack edges_;
    V6N_face_stack faces_;
    V6N_vertex_stack vertices_;
    V6N_set_stack sets_;
    V6N_instance_set_stack instance_sets_;
    V6N_set_stack groups_;
    V6N_set_stack reference_sets_;
    V6N_instance_set_stack active_collision_sets_;
    V6N_edge_stack interpenetration_edges_;
    V6N_primitive_stack vbridges_;
    V6N_primitive_stack removed_fins_;
    V6N_edge_stack interpenetration_call_edges_;
    VZ_stack properties_;  // the world-level primitive properties

    VZ_view view_;
    VZ_box2 recompute_region_;
    int view_box_count_;
    VZ_box2* view_boxes_;
    VZ_verification_report verification_;

    V6N_mutex tag_mutex_;
    V6N_mutex progress_mutex_;

    V6N_RNV_callbacks rnv_callbacks_;
    V6N_YLT_callbacks ylt_callbacks_;

    VZ_FVZ_manager* fvz_manager_;
    V6N_MDF_registry* md_registry_;
    V6N_VZF_registry* vz_registry_;
    V6N_INF_registry* in_registry_;
    V6N_JXF_registry* jx_registry_;
    V6N_MISCF_registry* misc_registry_;
    V6N_GUF_registry* gu_registry_;

    VZ_change_tally tally_;
    V6N_JOU_DATA* jou_data_;
    V6N_corrupt_data_table* corrupt_data_;
    V6N_corrupt_data_table* corrupt_data_2_;
    V6N_unload_candidates* unload_candidates_;
    V6N_progress progress_;

    bool journal_default_calls_;
    int application_data_checking_;
    int hidden_line_state_;
    int silhouette_state_;
    int collision_state_;
    int interpenetration_state_;
    int collision_results_validity_;
    bool touching_results_kept_;
    bool bisection_step_running_;
    bool collision_reset_pending_;
    bool data_check_done_;
    bool solve_to_touching_active_;
    bool computing_;
    int collision_counter_;
    bool tolerant_algorithm_;
    VZ_world_settings settings_;

public:
    // Set while the collision-on-path solvers preprocess the sets of a path;
    // a net surface then hands out its net's alternative net.
    bool path_preprocessing() const { return path_preprocessing_; }
    void set_path_preprocessing(bool on) { path_preprocessing_ = on; }

private:
    bool path_preprocessing_ = false;

public:
    // The new algorithm of the arcs' parameter conversions (a debug switch),
    // and whether faces excluded from collision are ignored completely.
    bool new_algorithm() const { return new_algorithm_; }
    void set_new_algorithm(bool on) { new_algorithm_ = on; }
    bool excluded_faces_ignore_completely() const { return excluded_faces_ignore_completely_; }
    void set_excluded_faces_ignore_completely(bool on) { excluded_faces_ignore_completely_ = on; }

private:
    bool new_algorithm_ = false;
    bool excluded_faces_ignore_completely_ = false;

    // Clearance, collision and stitching settings.
    bool order_by_creation_;
    bool order_by_creation_position_;
    int small_edge_removal_;
    int debug_vector_off_;
    double debug_vector_[3];
    bool resimplify_curves_;
    bool resimplify_surfaces_;
    int edge_simplification_state_;
    int face_simplification_state_;
    int simplification_samples_;
    int excluded_faces_mode_;
    int required_interpenetration_;
    bool interpenetration_active_;
    bool create_vertices_on_load_;
    bool keeps_geometry_caches_;

    // Debug switches.
    bool allow_boxing_;
    bool transmit_all_boxes_;
    bool parallel_silhouettes_;
    bool parallel_hidden_line_;
    bool parallel_heuristics_;
    bool parallel_face_face_collision_;
    bool parallel_face_edge_collision_;
    bool parallel_set_set_clap_;
    bool rolling_ball_silhouettes_;
    bool old_corner_test_;
    bool full_edge_region_;
    bool tolerant_jpq_early_data_;
    bool ray_through_face_positive_only_;
    bool rnv_high_accuracy_;

    // Progress.
    bool abort_requested_;
    int collision_units_;
    int collision_report_step_;
    bool possible_collisions_running_;

    bool motion_mode_;
    bool untransformed_;
    int track_interpolation_;
    unsigned flag_booking_;
    int visit_stamp_;
    bool groups_changed_;
    bool regional_faces_;
    int next_tag_;
};

#endif
