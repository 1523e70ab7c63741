#include "v6n/geometry/freeform/freeform_surface.h"

#include <cmath>

#include "v6n/core/core_memory.h"
#include "v6n/core/frustum_manager.h"
#include "v6n/geometry/points/svec.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/geometry/world.h"
#include "v6n/model/face.h"

VZ_freeform_surface::VZ_freeform_surface(V6N_AG* host_object, VZ_world* w) : VZ_surface(host_object, w), host_(host_object)
{
}

VZ_freeform_surface::~VZ_freeform_surface()
{
    V6N_core_delete_array(u_discontinuities_);
    V6N_core_delete_array(v_discontinuities_);
}

VZ_geometry_type VZ_freeform_surface::identify() const
{
    return VZ_GEOMETRY_FREEFORM_SURFACE;
}

bool VZ_freeform_surface::am_i_a(VZ_geometry_type type) const
{
    return VZ_geometry_kind_is_a(VZ_GEOMETRY_FREEFORM_SURFACE, type);
}

V6N_AG* VZ_freeform_surface::host_object() const
{
    return face() ? face()->get_ap() : host_;
}

bool VZ_freeform_surface::cache_parameter_property()
{
    VZ_FVZ_manager* manager = world ? world->fvz_manager() : nullptr;
    if (!manager)
        return false;
    double us = 0.0, ue = 0.0, vs = 0.0, ve = 0.0;
    int up = 0, vp = 0, d1 = 0, d2 = 0, d3 = 0, d4 = 0;
    if (manager->call_generic_surface_parameter_property(world->application(), host_object(), &us, &ue, &vs, &ve,
                                                         &up, &vp, &d1, &d2, &d3, &d4) != V6N_F_OUTCOME_OK)
        return false;
    u_start_ = us;
    u_end_ = ue;
    v_start_ = vs;
    v_end_ = ve;
    u_kind_ = up ? VZ_PARAMETER_PERIODIC : VZ_PARAMETER_BOUNDED;
    v_kind_ = vp ? VZ_PARAMETER_PERIODIC : VZ_PARAMETER_BOUNDED;
    degeneracy_ = (d1 ? 1 : 0) | (d2 ? 2 : 0) | (d3 ? 4 : 0) | (d4 ? 8 : 0);
    return true;
}

bool VZ_freeform_surface::parameter_property(parameter_property_type* ut, double* ul, double* uh, double* up,
                                             parameter_property_type* vt, double* vl, double* vh, double* vp,
                                             int* ends)
{
    if (u_kind_ == not_cached && !cache_parameter_property())
        return false;
    *ut = static_cast<parameter_property_type>(u_kind_);
    *ul = u_start_;
    *uh = u_end_;
    *up = u_kind_ == VZ_PARAMETER_PERIODIC ? u_end_ - u_start_ : 0.0;
    *vt = static_cast<parameter_property_type>(v_kind_);
    *vl = v_start_;
    *vh = v_end_;
    *vp = v_kind_ == VZ_PARAMETER_PERIODIC ? v_end_ - v_start_ : 0.0;
    *ends = degeneracy_;
    return true;
}

namespace {

// One parameter's periodicity from the kinds and ranges of both.
bool check_periodic(VZ_freeform_surface* s, bool u_direction, bool* periodic, double* start, double* period)
{
    VZ_geometry::parameter_property_type kind[2];
    double low[2];
    double high[2];
    double step[2];
    int ends = 0;
    if (!s->parameter_property(&kind[0], &low[0], &high[0], &step[0], &kind[1], &low[1], &high[1], &step[1], &ends))
        return false;
    const int i = u_direction ? 0 : 1;
    if (kind[i] == VZ_geometry::VZ_PARAMETER_PERIODIC) {
        *periodic = true;
        *start = low[i];
        *period = high[i] - low[i];
    } else {
        *periodic = false;
    }
    return true;
}

}  // namespace

bool VZ_freeform_surface::check_u_periodic(bool* periodic, double* start, double* period)
{
    return check_periodic(this, true, periodic, start, period);
}

bool VZ_freeform_surface::check_v_periodic(bool* periodic, double* start, double* period)
{
    return check_periodic(this, false, periodic, start, period);
}

bool VZ_freeform_surface::evaluate(double u, double v, int order, int* n_got, VZ_vec3* point, VZ_vec3* derivs)
{
    VZ_FVZ_manager* manager = world ? world->fvz_manager() : nullptr;
    if (!manager || order < 0)
        return false;
    // The point and every derivative up to the order: 3 values each.
    double values[3 * 10];
    int returned = 0;
    if (manager->call_generic_surface_point_of_parameters(world->application(), host_object(), u, v, order,
                                                          &returned, values) != V6N_F_OUTCOME_OK ||
        returned < 0)
        return false;
    if (returned > order)
        returned = order;
    const VZ_transform3* t = my_transform();
    const bool placed = placed_by(t);
    *point = VZ_vec3(values);
    if (placed)
        t->apply(point);
    const int count = (returned + 2) * (returned + 1) / 2 - 1;
    for (int i = 0; i < count; ++i) {
        derivs[i] = VZ_vec3(values + 3 * (i + 1));
        if (placed)
            t->apply_rotation(&derivs[i], false);
    }
    if (n_got)
        *n_got = returned;
    return true;
}

bool VZ_freeform_surface::parameters_of_point(VZ_vec3 const& point, double* u, double* v)
{
    VZ_FVZ_manager* manager = world ? world->fvz_manager() : nullptr;
    if (!manager)
        return false;
    VZ_vec3 p = point;
    const VZ_transform3* t = my_transform();
    if (placed_by(t))
        t->apply_inverse(&p);
    double coordinates[3];
    p.array_out(coordinates);
    return manager->call_generic_surface_parameters_of_point(world->application(), host_object(), coordinates, u, v) ==
           V6N_F_OUTCOME_OK;
}

VZ_freeform_surface::geometric_continuity_type VZ_freeform_surface::set_geometric_continuity()
{
    VZ_FVZ_manager* manager = world ? world->fvz_manager() : nullptr;
    int answer = 0;
    if (!manager ||
        manager->call_generic_surface_continuity(world->application(), host_object(), &answer) != V6N_F_OUTCOME_OK)
        continuity_ = continuity_unknown;
    else if (answer == 0)
        continuity_ = continuity_host_0;
    else if (answer == 1)
        continuity_ = continuity_host_1;
    else
        continuity_ = continuity_G2;
    return continuity_;
}

bool VZ_freeform_surface::is_G2()
{
    if (continuity_ == continuity_not_asked)
        set_geometric_continuity();
    return continuity_ == continuity_G2;
}

void VZ_freeform_surface::lock_surface_for_bispan()
{
    bispan_mutex_.lock();
}

void VZ_freeform_surface::release_surface_for_bispan()
{
    bispan_mutex_.unlock();
}

VZ_freeform_surface* VZ_freeform_surface::replicate_for(V6N_AG* host_object) const
{
    VZ_freeform_surface* copy = V6N_core_new<VZ_freeform_surface>(host_object, world);
    if (copy) {
        copy->u_kind_ = u_kind_;
        copy->v_kind_ = v_kind_;
        copy->u_start_ = u_start_;
        copy->u_end_ = u_end_;
        copy->v_start_ = v_start_;
        copy->v_end_ = v_end_;
        copy->degeneracy_ = degeneracy_;
        copy->continuity_ = continuity_;
        if (!copy->set_discontinuities(true, u_count_, u_discontinuities_) ||
            !copy->set_discontinuities(false, v_count_, v_discontinuities_)) {
            V6N_core_delete(copy);
            return nullptr;
        }
    }
    return copy;
}

void VZ_freeform_surface::set_data()
{
    u_kind_ = not_cached;
    v_kind_ = not_cached;
    shape_flags_ = 0;
}

bool VZ_freeform_surface::face_parameter_range_from_frustum(double* ul, double* uh, double* vl, double* vh)
{
    VZ_FVZ_manager* manager = world ? world->fvz_manager() : nullptr;
    return manager &&
           manager->call_generic_face_parameter_range(world->application(), host_object(), ul, uh, vl, vh) ==
               V6N_F_OUTCOME_OK;
}

bool VZ_freeform_surface::set_discontinuities(bool u_direction, int count, const double* values)
{
    double*& stored = u_direction ? u_discontinuities_ : v_discontinuities_;
    int& n = u_direction ? u_count_ : v_count_;
    V6N_core_delete_array(stored);
    stored = nullptr;
    n = 0;
    if (count <= 0)
        return true;
    stored = V6N_core_new_array<double>(static_cast<std::uint64_t>(count));
    if (!stored)
        return false;
    for (int i = 0; i < count; ++i)
        stored[i] = values[i];
    n = count;
    return true;
}

int VZ_freeform_surface::discontinuities_in_range(VZ_surface* surface, double** out, double a, double b,
                                                  double margin, bool u_direction)
{
    if (!surface->am_i_a(VZ_GEOMETRY_FREEFORM_SURFACE) || std::fabs(a - b) < surface->get_res()->resnor())
        return 0;
    const auto* freeform = static_cast<const VZ_freeform_surface*>(surface);
    const double low = a < b ? a : b;
    const double high = a < b ? b : a;
    const double* knots = u_direction ? freeform->u_discontinuities_ : freeform->v_discontinuities_;
    const int n = u_direction ? freeform->u_count_ : freeform->v_count_;
    int found = 0;
    for (int i = 0; i < n; ++i)
        if (low - margin < knots[i] && knots[i] < high + margin)
            ++found;
    if (found == 0 || !out)
        return found;
    double* array = V6N_core_new_array<double>(static_cast<std::uint64_t>(found));
    if (!array)
        return 0;
    int k = 0;
    for (int i = 0; i < n; ++i)
        if (low - margin < knots[i] && knots[i] < high + margin)
            array[k++] = knots[i];
    *out = array;
    return found;
}

// ------------------------------------------------------------ VZ_gensurface

VZ_gensurface::VZ_gensurface(V6N_AG* host_object, VZ_world* w) : VZ_freeform_surface(host_object, w) {}

VZ_gensurface::~VZ_gensurface() = default;

VZ_geometry_type VZ_gensurface::identify() const
{
    return VZ_GEOMETRY_GENSURFACE;
}

bool VZ_gensurface::am_i_a(VZ_geometry_type type) const
{
    return VZ_geometry_kind_is_a(VZ_GEOMETRY_GENSURFACE, type);
}

bool VZ_gensurface::DBG_check()
{
    return VZ_surface::DBG_check() && identify() == VZ_GEOMETRY_GENSURFACE;
}

bool VZ_gensurface::evaluate(double u, double v, int order, int* n_got, VZ_vec3* point, VZ_vec3* derivs)
{
    if (order > 2)
        return false;
    return VZ_freeform_surface::evaluate(u, v, order, n_got, point, derivs);
}

void VZ_gensurface::compute_scales()
{
    if (u_kind_ == not_cached)
        cache_parameter_property();
    VZ_svec s(this, 0.55 * u_start_ + 0.45 * u_end_, 0.55 * v_start_ + 0.45 * v_end_);
    if (s.prepare_derivs(1)) {
        u_scale_ = s.pu().length();
        v_scale_ = s.pv().length();
    } else {
        u_scale_ = 1.0;
        v_scale_ = 1.0;
    }
}

double VZ_gensurface::uparam_scale()
{
    if (u_scale_ < 0.0)
        compute_scales();
    return u_scale_;
}

double VZ_gensurface::vparam_scale()
{
    if (v_scale_ < 0.0)
        compute_scales();
    return v_scale_;
}

VZ_freeform_surface* VZ_gensurface::replicate_for(V6N_AG* host_object) const
{
    VZ_gensurface* copy = V6N_core_new<VZ_gensurface>(host_object, world);
    if (copy) {
        copy->u_kind_ = u_kind_;
        copy->v_kind_ = v_kind_;
        copy->u_start_ = u_start_;
        copy->u_end_ = u_end_;
        copy->v_start_ = v_start_;
        copy->v_end_ = v_end_;
        copy->degeneracy_ = degeneracy_;
        if (!copy->set_discontinuities(true, u_count_, u_discontinuities_) ||
            !copy->set_discontinuities(false, v_count_, v_discontinuities_)) {
            V6N_core_delete(copy);
            return nullptr;
        }
    }
    return copy;
}
