#include "v6n/geometry/freeform/freeform_surface.h"

#include <cmath>

#include "v6n/core/core_memory.h"
#include "v6n/geometry/tolerance/resolution.h"

VZ_freeform_surface::VZ_freeform_surface(V6N_AG* host_object, VZ_world* w) : VZ_surface(host_object, w) {}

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
