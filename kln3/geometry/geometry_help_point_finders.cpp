// Starting help points on a parametric curve or surface for a dimension to
// a point, line or plane: the curve's ends, or a turning-point search from
// each sample of a fixed grid until one succeeds.

#include "kln3/geometry/geometry.h"

#include "kln3/base/globals.h"
#include "kln3/geometry/dimension_type.h"
#include "kln3/geometry/help_point.h"
#include "kln3/geometry/new_geo_3d.h"
#include "kln3/place/current_accuracy.h"
#include "kln3/place/geo_3d.h"

#include <algorithm>
#include <utility>

namespace {

bool parametric_type(KLN3_geometry_type t)
{
    const int n = static_cast<int>(t);
    return n == 9 || n == 10 || (n >= 12 && n <= 16);
}

// The stationary-distance pair between the parametric geometry (seen as
// itself) and q under alias b, searched by the parametric geometry's
// primitive from the two given starts. With both starts given no mirrored
// pair is considered.
bool search_from(KLN3_geometry* p, KLN3_help_point* start, KLN3_geometry* q, KLN3_alias_type b,
                 KLN3_help_point* q_start, KLN3_help_point* out)
{
    KLN3_geo_3d* mine = KLN3_new_geo_3d(p, KLN3_ALIAS_NONE);
    KLN3_geo_3d* theirs = KLN3_new_geo_3d(q, b);
    bool found = false;
    if (mine && theirs) {
        const bool coplanar = p->same_coplanar_class(KLN3_ALIAS_NONE, q, b);
        found = mine->turning_point(p->g3_globals(), start, theirs, q_start, out, q_start, nullptr, coplanar, nullptr);
    }
    if (mine)
        mine->erase();
    if (theirs)
        theirs->erase();
    return found;
}

KLN3_alias_type other_alias(KLN3_geometry* q, bool plane)
{
    (void)q;
    return plane ? KLN3_ALIAS_PLANE : KLN3_ALIAS_CENTRE;
}

// Eight samples lo + i (hi - lo) / 7, the last one exactly hi.
double curve_sample(double lo, double hi, int i) { return std::min(hi, lo + i * ((hi - lo) / 7.0)); }

}  // namespace

bool KLN3_geometry::find_parametric_help_point(KLN3_alias_type a1, KLN3_geometry* other, KLN3_alias_type a2,
                                               KLN3_help_point* hp1, KLN3_help_point* hp2)
{
    if (!other)
        return false;
    KLN3_geometry* p = this;
    KLN3_geometry* q = other;
    KLN3_geometry_type tp = alias_type(a1);
    KLN3_geometry_type tq = other->alias_type(a2);
    KLN3_help_point* hp = hp1;
    if (parametric_type(tp) && parametric_type(tq))
        return false;
    if (!parametric_type(tp)) {
        if (!parametric_type(tq))
            return false;
        std::swap(p, q);
        std::swap(tp, tq);
        hp = hp2;
    }
    const int pt = static_cast<int>(tp);
    const int qt = static_cast<int>(tq);
    const bool to_point = qt == 0 || qt == 6;
    const bool to_line = qt == 1 || qt == 5;
    const bool to_plane = qt == 4;
    if (pt == 9 || pt == 10) {
        if (to_point)
            return p->find_pcurve_point_help_point(q, hp);
        if (to_line)
            return p->find_pcurve_line_help_point(q, hp);
        if (to_plane)
            return p->find_pcurve_plane_help_point(q, hp);
        return false;
    }
    if (pt == 12 || pt == 16) {
        if (to_point || to_line)
            return p->find_sweep_line_help_point(q, hp);
        if (to_plane)
            return p->find_sweep_plane_help_point(q, hp);
        return false;
    }
    if (to_point || to_line)
        return p->find_psurf_line_help_point(q, hp);
    if (to_plane)
        return p->find_psurf_plane_help_point(q, hp);
    return false;
}

bool KLN3_geometry::find_pcurve_point_help_point(KLN3_geometry* other, KLN3_help_point* hp)
{
    if (!other || !hp)
        return false;
    double lo = 0.0, hi = 0.0;
    parametric_curve_limits(&lo, &hi);
    const KLN3_vec_3d target = other->value();
    const double resolution = g3_globals().resabs();
    for (double t : {lo, hi}) {
        KLN3_vec_3d p;
        parametric_curve_evaluator(t, &p, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY, true, true);
        if (p.distance_to_vec(target) < resolution) {
            hp->set_value(t);
            return true;
        }
    }
    return false;
}

namespace {

bool sampled_curve_search(KLN3_geometry* curve, KLN3_geometry* other, KLN3_help_point* hp, bool plane)
{
    if (!other || !hp)
        return false;
    KLN3_g3_globals& g = curve->g3_globals();
    double lo = 0.0, hi = 0.0;
    curve->parametric_curve_limits(&lo, &hi);
    const KLN3_alias_type b = other_alias(other, plane);
    KLN3_help_point start(g, curve, KLN3_ALIAS_NONE);
    KLN3_help_point other_start(g, other, b);
    for (int i = 0; i <= 7; ++i) {
        start.set_value(curve_sample(lo, hi, i));
        if (search_from(curve, &start, other, b, &other_start, hp))
            return true;
    }
    return false;
}

bool sampled_sweep_search(KLN3_geometry* sweep, KLN3_geometry* other, KLN3_help_point* hp, bool plane)
{
    if (!other || !hp)
        return false;
    KLN3_g3_globals& g = sweep->g3_globals();
    double lo = 0.0, hi = 0.0;
    sweep->sweep_limits(&lo, &hi);
    const KLN3_alias_type b = other_alias(other, plane);
    KLN3_help_point start(g, sweep, KLN3_ALIAS_NONE);
    KLN3_help_point other_start(g, other, b);
    for (int i = 0; i <= 7; ++i) {
        const double t = curve_sample(lo, hi, i);
        KLN3_vec_3d p;
        sweep->sweep_evaluator(t, &p, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY, true);
        start.set_value(t);
        start.set_value(p);
        if (search_from(sweep, &start, other, b, &other_start, hp))
            return true;
    }
    return false;
}

bool sampled_surface_search(KLN3_geometry* surface, KLN3_geometry* other, KLN3_help_point* hp, bool plane)
{
    if (!other || !hp)
        return false;
    KLN3_g3_globals& g = surface->g3_globals();
    KLN3_parametric_type ut = KLN3_PARAMETRIC_BOUNDED, vt = KLN3_PARAMETRIC_BOUNDED;
    double ul = 0.0, uh = 0.0, vl = 0.0, vh = 0.0;
    surface->uv_limits(&ut, &ul, &uh, &vt, &vl, &vh);
    const KLN3_alias_type b = other_alias(other, plane);
    KLN3_help_point start(g, surface, KLN3_ALIAS_NONE);
    KLN3_help_point other_start(g, other, b);
    for (int i = 0; i <= 7; ++i)
        for (int j = 0; j <= 7; ++j) {
            start.set_uv_values(curve_sample(ul, uh, i), curve_sample(vl, vh, j));
            if (search_from(surface, &start, other, b, &other_start, hp))
                return true;
        }
    return false;
}

}  // namespace

bool KLN3_geometry::find_pcurve_line_help_point(KLN3_geometry* other, KLN3_help_point* hp)
{
    return sampled_curve_search(this, other, hp, false);
}

bool KLN3_geometry::find_pcurve_plane_help_point(KLN3_geometry* other, KLN3_help_point* hp)
{
    return sampled_curve_search(this, other, hp, true);
}

bool KLN3_geometry::find_sweep_line_help_point(KLN3_geometry* other, KLN3_help_point* hp)
{
    return sampled_sweep_search(this, other, hp, false);
}

bool KLN3_geometry::find_sweep_plane_help_point(KLN3_geometry* other, KLN3_help_point* hp)
{
    return sampled_sweep_search(this, other, hp, true);
}

bool KLN3_geometry::find_psurf_line_help_point(KLN3_geometry* other, KLN3_help_point* hp)
{
    return sampled_surface_search(this, other, hp, false);
}

bool KLN3_geometry::find_psurf_plane_help_point(KLN3_geometry* other, KLN3_help_point* hp)
{
    return sampled_surface_search(this, other, hp, true);
}

bool KLN3_geometry::find_pcurve_parameter(::dimension_type type, KLN3_geometry* other, double* t)
{
    if (!other || !t || other->type() != KLN3_GT_POINT || static_cast<int>(type) != 6)
        return false;
    if (!(type_bp() & (0x80u | 0x200u | KLN3_cache_bits::planar_curve | KLN3_cache_bits::marked_spline)))
        return false;
    double lo = 0.0, hi = 0.0;
    parametric_curve_limits(&lo, &hi);
    const KLN3_vec_3d target = other->value();
    for (double limit : {lo, hi}) {
        KLN3_vec_3d p;
        parametric_curve_evaluator(limit, &p, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY, true, true);
        if (p.coincident(g3_globals(), target, KLN3_current_accuracy())) {
            *t = limit;
            return true;
        }
    }
    return false;
}
