// The world's construction and teardown, its callback registries, its
// journal reports and its view boxes.

#include "v6n/geometry/world.h"

#include <cmath>

#include "v6n/core/core_memory.h"
#include "v6n/core/frustum_manager.h"
#include "v6n/core/frustum_registry.h"
#include "v6n/core/journal_entry.h"
#include "v6n/debug/jou_data.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/model/base.h"
#include "v6n/model/demand_unload.h"
#include "v6n/model/misc.h"

namespace {

// Registries are plain records of function pointers: made from core memory,
// released without running any destructor code.
template <class R>
R* make_registry()
{
    void* block = V6N_core_memory::singleton().allocate(sizeof(R));
    R* registry = block ? ::new (block) R() : nullptr;
    if (registry)
        registry->set_defaults(false, nullptr);
    return registry;
}

template <class R>
void release_registry(R* registry)
{
    if (registry)
        V6N_core_memory::singleton().deallocate(registry);
}

} // namespace

VZ_world::VZ_world(V6N_WORLD* owner, VZ_resolution* resolution)
    : owner_(owner),
      resolution_(resolution),
      application_(nullptr),
      rn_timer_(this),
      current_timer_(nullptr),
      saved_timer_(nullptr),
      view_(resolution),
      recompute_region_(true),
      view_box_count_(0),
      view_boxes_(nullptr),
      rnv_callbacks_{},
      ylt_callbacks_{},
      fvz_manager_(nullptr),
      md_registry_(nullptr),
      vz_registry_(nullptr),
      in_registry_(nullptr),
      jx_registry_(nullptr),
      misc_registry_(nullptr),
      gu_registry_(nullptr),
      jou_data_(nullptr),
      corrupt_data_(nullptr),
      corrupt_data_2_(nullptr),
      unload_candidates_(nullptr),
      journal_default_calls_(false),
      application_data_checking_(1),
      hidden_line_state_(0),
      silhouette_state_(0),
      collision_state_(0),
      interpenetration_state_(0),
      collision_results_validity_(2),
      touching_results_kept_(false),
      bisection_step_running_(false),
      collision_reset_pending_(false),
      data_check_done_(false),
      solve_to_touching_active_(false),
      computing_(false),
      collision_counter_(0),
      tolerant_algorithm_(true),
      order_by_creation_(false),
      order_by_creation_position_(true),
      small_edge_removal_(0),
      debug_vector_off_(1),
      debug_vector_{0.0, 0.0, 0.0},
      resimplify_curves_(false),
      resimplify_surfaces_(false),
      edge_simplification_state_(0),
      face_simplification_state_(0),
      simplification_samples_(5),
      excluded_faces_mode_(0),
      required_interpenetration_(V6N_REQUIRED_INTERPENETRATION_ACTIVE_INACTIVE),
      interpenetration_active_(false),
      create_vertices_on_load_(false),
      keeps_geometry_caches_(true),
      allow_boxing_(true),
      transmit_all_boxes_(false),
      parallel_silhouettes_(true),
      parallel_hidden_line_(true),
      parallel_heuristics_(true),
      parallel_face_face_collision_(true),
      parallel_face_edge_collision_(true),
      parallel_set_set_clap_(true),
      rolling_ball_silhouettes_(true),
      old_corner_test_(false),
      full_edge_region_(false),
      tolerant_jpq_early_data_(false),
      ray_through_face_positive_only_(false),
      rnv_high_accuracy_(false),
      abort_requested_(false),
      collision_units_(-1),
      collision_report_step_(-1),
      possible_collisions_running_(false),
      motion_mode_(false),
      untransformed_(true),
      track_interpolation_(0),
      flag_booking_(0),
      visit_stamp_(0),
      groups_changed_(false),
      regional_faces_(false),
      next_tag_(0)
{
    // The default view direction of a new view, normalised.
    const double d[3] = {1.0, -2.0, 1.5};
    const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    for (int i = 0; i < 3; ++i)
        settings_.view_direction[i] = d[i] / length;
    recompute_region_.unset_box();

    fvz_manager_ = V6N_core_new<VZ_FVZ_manager>(this);
    md_registry_ = make_registry<V6N_MDF_registry>();
    vz_registry_ = make_registry<V6N_VZF_registry>();
    in_registry_ = make_registry<V6N_INF_registry>();
    jx_registry_ = make_registry<V6N_JXF_registry>();
    misc_registry_ = make_registry<V6N_MISCF_registry>();
    gu_registry_ = make_registry<V6N_GUF_registry>();

    jou_data_ = V6N_core_new<V6N_JOU_DATA>(owner_);
    corrupt_data_ = V6N_core_new<V6N_corrupt_data_table>();
    corrupt_data_2_ = V6N_core_new<V6N_corrupt_data_table>();
}

VZ_world::~VZ_world()
{
    // The model and what is attached to it go first: primitives reach the
    // world's tables as they are destroyed.
    erase_all();
    destroy_primitive_properties();
    V6N_core_delete(unload_candidates_);
    unload_candidates_ = nullptr;
    // Destroying the journalling state stops a journal in progress.
    V6N_core_delete(jou_data_);
    jou_data_ = nullptr;
    release_registry(md_registry_);
    release_registry(vz_registry_);
    release_registry(in_registry_);
    release_registry(jx_registry_);
    release_registry(misc_registry_);
    release_registry(gu_registry_);
    md_registry_ = nullptr;
    vz_registry_ = nullptr;
    in_registry_ = nullptr;
    jx_registry_ = nullptr;
    misc_registry_ = nullptr;
    gu_registry_ = nullptr;
    V6N_core_delete(fvz_manager_);
    fvz_manager_ = nullptr;
    V6N_core_delete(corrupt_data_);
    V6N_core_delete(corrupt_data_2_);
    corrupt_data_ = corrupt_data_2_ = nullptr;
    V6N_core_delete_array(view_boxes_);
    view_boxes_ = nullptr;
}

V6N_journal_file* VZ_world::jfile(const int& mask, bool force) const
{
    return jou_data_ ? jou_data_->jfile(mask, force ? 1 : 0) : nullptr;
}

void VZ_world::report_application_error(const char* text)
{
    if (application_data_checking_ <= 0)
        return;
    V6N_journal_file* file = jfile(0, true);
    if (!file)
        return;
    VZ_JOURNAL journal(file, nullptr, nullptr, false);
    journal.application_error_message(file, text, 1);
}

void VZ_world::report_application_data(const char* text, bool to_journal, bool to_host)
{
    if (to_journal) {
        if (V6N_journal_file* file = jfile(0, true)) {
            VZ_JOURNAL journal(file, nullptr, nullptr, false);
            journal.application_error_message(file, text, 1);
        }
    }
    if (to_host && fvz_manager_)
        fvz_manager_->call_debug_message(application_, V6N_DEBUG_MESSAGE_UNREGISTERED_FRUSTUM_FUNCTION,
                                         "Application data checking", text);
}

void VZ_world::synchro_frustums()
{
    if (!md_registry_ || !vz_registry_)
        return;
    V6N_MDF_register& md = md_registry_->registered_functions;
    const V6N_MDF_register& md_default = md_registry_->default_functions;
    const V6N_VZF_register& vz = vz_registry_->registered_functions;
    const V6N_VZF_register& vz_default = vz_registry_->default_functions;
#define V6N_SYNCHRO(field)                                                                    \
    if ((!md.field || md.field == md_default.field) && vz.field && vz.field != vz_default.field) \
        md.field = vz.field;
    V6N_SYNCHRO(face_is_pipe)
    V6N_SYNCHRO(face_is_pipelike)
    V6N_SYNCHRO(face_normal_cone)
#undef V6N_SYNCHRO
}

void VZ_world::get_silhouette_tolerance(double* first, double* second) const
{
    if (first)
        *first = settings_.silhouette_distance_tolerance;
    if (second)
        *second = settings_.silhouette_angular_tolerance;
}

void VZ_world::set_silhouette_tolerance(double first, double second)
{
    settings_.silhouette_distance_tolerance = first;
    settings_.silhouette_angular_tolerance = second;
}

int VZ_world::set_tolerant_algorithm(bool on)
{
    if (tolerant_algorithm_ == on)
        return 0;
    if (hidden_line_state_ || silhouette_state_ || collision_state_ || interpenetration_state_)
        return 3;
    tolerant_algorithm_ = on;
    return 0;
}

// ---- Result states -----------------------------------------------------------------------

void VZ_world::mark_results_changed()
{
    if (hidden_line_state_ == result_complete)
        hidden_line_state_ = result_changed;
    if (silhouette_state_ == result_complete)
        silhouette_state_ = result_changed;
    if (collision_state_ == result_complete)
        collision_state_ = result_out_of_date;
}

void VZ_world::mark_settings_changed(bool hidden_line, bool silhouette, bool collision)
{
    if (hidden_line && hidden_line_state_ != result_none)
        hidden_line_state_ = result_out_of_date;
    if (silhouette && silhouette_state_ != result_none)
        silhouette_state_ = result_out_of_date;
    if (collision && collision_state_ != result_none)
        collision_state_ = result_out_of_date;
}

void VZ_world::mark_transform_changed()
{
    collision_results_validity_ = 2;
    if (collision_state_ != result_none)
        collision_state_ = result_out_of_date;
}

// ---- View boxes --------------------------------------------------------------------------------

bool VZ_world::box_meets_view_boxes(const VZ_box2* box) const
{
    if (view_box_count_ <= 0 || !view_boxes_)
        return true;
    for (int i = 0; i < view_box_count_; ++i) {
        const VZ_box2& v = view_boxes_[i];
        if (v.is_rectangular() ? v.intersect_box(box) : v.intersect_spherical_box(box))
            return true;
    }
    return false;
}

void VZ_world::set_view_boxes_2d(int count, const VZ_box2* boxes)
{
    V6N_core_delete_array(view_boxes_);
    view_boxes_ = nullptr;
    view_box_count_ = 0;
    if (count <= 0 || !boxes)
        return;
    view_boxes_ = V6N_core_new_array<VZ_box2>(static_cast<std::uint64_t>(count));
    if (!view_boxes_)
        return;
    for (int i = 0; i < count; ++i)
        view_boxes_[i] = boxes[i];
    view_box_count_ = count;
}

// ---- Debug output ----------------------------------------------------------------------------------

V6N_OUTCOME VZ_world::transmit(const char*, int, bool, bool, int, bool)
{
    return V6N_OUTCOME_NOT_INSTALLED;
}

V6N_OUTCOME VZ_world::postscript(const char*, double, double)
{
    return V6N_OUTCOME_NOT_INSTALLED;
}
