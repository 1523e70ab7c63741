// A curve point put onto a surface.

#include "v6n/geometry/curves/geometry.h"
#include "v6n/geometry/points/svec.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/hidden/cvec.h"

void VZ_cvec::project_to_surface(VZ_surface* surface, int n_seeds, VZ_svec* seeds, VZ_svec* out)
{
    if (surface && surface->am_i_a(VZ_GEOMETRY_FREEFORM_SURFACE)) {
        if (curve_ && curve_->svec_from_cvec(this, surface, out) && out->uv_are_set())
            return;
        const double limit = 100.0 * surface->get_res()->resabs();
        for (int i = 0; i < n_seeds; ++i) {
            *out = seeds[i];
            bool at_bound = false;
            if (out->relax(pvec_, false, false, 0.0, &at_bound) && (out->p() - pvec_).length() < limit &&
                out->uv_are_set())
                return;
        }
    }
    out->set(surface, pvec_);
}
