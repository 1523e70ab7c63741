#include "v6n/geometry/world.h"

#include <cmath>

#include "v6n/core/core_memory.h"
#include "v6n/core/frustum_manager.h"
#include "v6n/core/frustum_registry.h"
#include "v6n/debug/jou_data.h"
#include "v6n/debug/journal.h"

namespace {

// Registries are plain records of function pointers: made from core memory,
// released without running any destructor code.
template <class R>
R* make_registry()
{
    void* block = V6N_core_memory::singleton().allocate(sizeof(R));
    return block ? ::new (block) R() : nullptr;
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
      rnv_callbacks_{},
      fvz_manager_(nullptr),
      md_registry_(nullptr),
      vz_registry_(nullptr),
      in_registry_(nullptr),
      jx_registry_(nullptr),
      misc_registry_(nullptr),
      gu_registry_(nullptr),
      jou_data_(nullptr),
      journal_default_calls_(false),
      application_data_checking_(0),
      hidden_line_state_(0),
      silhouette_state_(0),
      collision_state_(0),
      interpenetration_state_(0),
      tolerant_algorithm_(true)
{
    // The default view direction of a new view, normalised.
    const double d[3] = {1.0, -2.0, 1.5};
    const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    for (int i = 0; i < 3; ++i)
        settings_.view_direction[i] = d[i] / length;

    fvz_manager_ = V6N_core_new<VZ_FVZ_manager>(this);
    md_registry_ = make_registry<V6N_MDF_registry>();
    vz_registry_ = make_registry<V6N_VZF_registry>();
    in_registry_ = make_registry<V6N_INF_registry>();
    jx_registry_ = make_registry<V6N_JXF_registry>();
    misc_registry_ = make_registry<V6N_MISCF_registry>();
    gu_registry_ = make_registry<V6N_GUF_registry>();
    if (md_registry_)
        md_registry_->set_defaults(false, nullptr);
    if (vz_registry_)
        vz_registry_->set_defaults(false, nullptr);
    if (in_registry_)
        in_registry_->set_defaults(false, nullptr);
    if (jx_registry_)
        jx_registry_->set_defaults(false, nullptr);
    if (misc_registry_)
        misc_registry_->set_defaults(false, nullptr);
    if (gu_registry_)
        gu_registry_->set_defaults(false, nullptr);

    jou_data_ = V6N_core_new<V6N_JOU_DATA>(owner_);
}

VZ_world::~VZ_world()
{
    // Destroying the journalling state stops a journal in progress.
    V6N_core_delete(jou_data_);
    release_registry(md_registry_);
    release_registry(vz_registry_);
    release_registry(in_registry_);
    release_registry(jx_registry_);
    release_registry(misc_registry_);
    release_registry(gu_registry_);
    V6N_core_delete(fvz_manager_);
}

V6N_journal_file* VZ_world::jfile(const int& mask, bool force) const
{
    return jou_data_ ? jou_data_->jfile(mask, force ? 1 : 0) : nullptr;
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

int VZ_world::set_tolerant_algorithm(bool on)
{
    if (tolerant_algorithm_ == on)
        return 0;
    if (hidden_line_state_ || silhouette_state_ || collision_state_ || interpenetration_state_)
        return 3;
    tolerant_algorithm_ = on;
    return 0;
}

int VZ_world::allocate_tag()
{
    V6N_lock_guard guard(&tag_lock_);
    if (tag_counter_ == 2147483647)
        return 0;
    return ++tag_counter_;
}

void VZ_world::report_message(const char* text)
{
    if (V6N_journal_file* file = jfile(1, false)) {
        VZ_JOURNAL j(file, nullptr, nullptr, false);
        j.application_error_message(file, text, 1);
    }
}
