// The sample points that a geometry adds to the box of a model.

#include "kln3/geometry/geometry.h"

#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/geometry_box.h"
#include "kln3/geometry/temp_apply_transforms.h"

namespace {

// Thirds of a parameter range: 0, 1/3 and 2/3, and the upper end as well
// when the range is bounded.
int n_samples(KLN3_parametric_type type) { return type == KLN3_PARAMETRIC_BOUNDED ? 4 : 3; }

double sample(double low, double high, int i) { return low + (high - low) * i / 3.0; }

}  // namespace

void KLN3_geometry::add_to_box(KLN3_geometry_box* box)
{
    if (!box)
        return;
    const int t = static_cast<int>(m_type);
    if (t > KLN3_GT_CIRCULAR_PATTERN)
        return;
    switch (t) {
    case KLN3_GT_POINT:
    case KLN3_GT_LINE:
    case KLN3_GT_LINEAR_PATTERN:
    case KLN3_GT_CIRCULAR_PATTERN:
    case KLN3_GT_PLANE:
    case KLN3_GT_CONE: box->add(value()); return;
    case KLN3_GT_CIRCLE:
    case KLN3_GT_CYLINDER:
    case KLN3_GT_SPHERE: {
        const KLN3_vec_3d v = value();
        const double r = radius();
        const KLN3_vec_3d d(r, r, r);
        box->add(v + d);
        box->add(v - d);
        return;
    }
    case KLN3_GT_TORUS:
    case KLN3_GT_SPIN_SURFACE:
    case KLN3_GT_PARAMETRIC_SURFACE:
    case KLN3_GT_SPLINE_SURFACE: {
        KLN3_parametric_type ut = KLN3_PARAMETRIC_PERIODIC, vt = KLN3_PARAMETRIC_PERIODIC;
        double ul = 0.0, uh = 0.0, vl = 0.0, vh = 0.0;
        uv_limits(&ut, &ul, &uh, &vt, &vl, &vh);
        for (int i = 0; i < n_samples(ut); ++i)
            for (int j = 0; j < n_samples(vt); ++j) {
                KLN3_vec_3d p;
                uv_evaluator(sample(ul, uh, i), sample(vl, vh, j), &p, nullptr, nullptr, nullptr, nullptr, nullptr,
                             KLN3_DS_NO_DISCONTINUITY, KLN3_DS_NO_DISCONTINUITY, true, true);
                box->add(p);
            }
        return;
    }
    case 11:
    case KLN3_GT_SET:
    case 18:
    case KLN3_GT_RELATIVE_TRANSFORM: return;
    default: break;
    }
    // Curves and sweep profiles. While the rigid-to-fixed jiggled solution
    // is computed under switch 3, the points are those of copy 1.
    double low = 0.0, high = 0.0;
    const KLN3_parametric_type type = parametric_limits(&low, &high);
    KLN3_g3_globals& g = g3_globals();
    for (int i = 0; i < n_samples(type); ++i) {
        KLN3_vec_3d p;
        {
            KLN3_temp_apply_transforms scope(g, false);
            if (g.g3_unshared() && g.g3_unshared()->in_rigid_jiggle &&
                KLN3_transform_switch(g) == KLN3_AT_JIGGLED_DIMENSIONS)
                KLN3_set_transform_switch(g, KLN3_AT_NORMAL);
            curve_evaluator(sample(low, high, i), &p, nullptr, nullptr, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY);
        }
        box->add(p);
    }
}
