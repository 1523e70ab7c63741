// How well geometries of a rigid set define a frame.

#include <cmath>

#include "kln3/base/globals.h"
#include "kln3/base/ray_3d.h"
#include "kln3/base/tolerances.h"
#include "kln3/geometry/geometry.h"
#include "kln3/place/alignment.h"

namespace {

enum frame_kind { fk_point, fk_line, fk_plane, fk_other };

frame_kind frame_kind_of(const KLN3_geometry* g)
{
    switch (static_cast<int>(g->type())) {
    case 0: case 6: return fk_point;
    case 1: case 5: return fk_line;
    case 4: return fk_plane;
    default: return fk_other;
    }
}

// The distance of the point from the line against the model size.
double point_line_measure(KLN3_g3_globals& globals, KLN3_geometry* point, KLN3_geometry* line)
{
    const double L = KLN3_tolerance::linear(globals);
    const double model_size = L / KLN3_tolerance::angular(globals);
    const double delta = KLN3_ray_3d(line->value(), line->direction()).distance_to_vec(globals, point->value());
    if (delta < L)
        return -3.0;
    return std::fmin(2.0, delta * 1000.0 / model_size);
}

}  // namespace

double KLN3_geometry::pair_independence(KLN3_geometry* h)
{
    KLN3_g3_globals& globals = g3_globals();
    const frame_kind a = frame_kind_of(this);
    const frame_kind b = frame_kind_of(h);
    if (a == fk_other || b == fk_other)
        return 0.0;
    if (a == fk_point)
        return b == fk_line ? point_line_measure(globals, this, h) : -3.0;
    if (a == fk_plane)
        return b == fk_line ? KLN3_line_plane_measure(globals, h->direction(), direction()) : -3.0;
    switch (b) {
    case fk_point:
        return point_line_measure(globals, h, this);
    case fk_line: {
        const double s = (direction().vec_3d() * h->direction().vec_3d()).length();
        return s > KLN3_tolerance::angular(globals) ? s : -3.0;
    }
    case fk_plane:
        return KLN3_line_plane_measure(globals, direction(), h->direction());
    default:
        return -3.0;
    }
}

bool KLN3_geometry::triple_independence(KLN3_geometry* h, KLN3_geometry* k, int* code, double* measure)
{
    if (measure)
        *measure = 2.0;
    if (frame_kind_of(this) == fk_other || frame_kind_of(h) == fk_other || frame_kind_of(k) == fk_other)
        return false;
    return KLN3_three_geometry_test(g3_globals(), this, h, k, code, measure);
}

int KLN3_geometry::triple_independence_code(KLN3_geometry* h, KLN3_geometry* k, double* measure)
{
    int code = -1;
    triple_independence(h, k, &code, measure);
    return code;
}

double KLN3_geometry::triple_independence_measure(KLN3_geometry* h, KLN3_geometry* k)
{
    if (frame_kind_of(this) != fk_other) {
        if (frame_kind_of(h) == fk_other || frame_kind_of(k) == fk_other)
            return -1.0;
        return KLN3_three_geometry_measure(g3_globals(), this, h, k);
    }
    const int kind = type();
    return (kind == 11 || kind > 16) ? 0.0 : -1.0;
}
