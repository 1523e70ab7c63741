#include "v6n/geometry/numerics/fval.h"

#include "v6n/geometry/curves/geometry.h"

VZ_cvec_fval::VZ_cvec_fval(const VZ_cvec& point, int mode) : point_(point), mode_(mode)
{
    if (!point_.t_is_set() && point_.curve())
        point_.curve()->parameterise_cvec(&point_);
    // Without a parameter the current parameter stays 0.
    if (point_.t_is_set())
        parameter = point_.t();
}

VZ_poe_fval::VZ_poe_fval(VZ_cvec* at, VZ_vec3 const& point, int mode) : VZ_cvec_fval(*at, mode), target_(point) {}
