#include <algorithm>
#include <cfloat>
#include <cmath>

#include "kln3/analysis/undoable_transform.h"
#include "kln3/base/tolerances.h"
#include "kln3/base/transform_3d.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/geometry_lines.h"
#include "kln3/geometry/internal_geometry.h"
#include "kln3/geometry/temp_apply_transforms.h"

// Where the solver's own points, lines, planes and circles lie, recomputed
// from the geometries that define them. Each construction writes a
// conditioning measure (1 well conditioned, down to 0 near degeneracy) and
// says whether it computed, found no construction, or met degenerate input.

namespace {

struct element {
    KLN3_geometry* g = nullptr;
    int kind = -1;  // the kind under the stored alias
    KLN3_vec_3d p;
    KLN3_dir_3d d;
};

element read(KLN3_geometry* g, KLN3_alias_type a)
{
    element e;
    if (!g)
        return e;
    e.g = g;
    e.kind = g->alias_type(a);
    e.p = g->value();
    e.d = g->direction();
    return e;
}

// 10 machine epsilons over the angular resolution: the smallest cross
// product length that still defines a direction.
double cross_threshold(KLN3_g3_globals& g) { return KLN3_tolerance::exact / KLN3_tolerance::angular(g); }

double model_size(KLN3_g3_globals& g) { return KLN3_tolerance::linear(g) / KLN3_tolerance::angular(g); }

// The inverse of t carries the computed shape into the frame in which t is
// applied to the wrapping geometry later.
template <typename kind>
void into_frame(kind* ig, const KLN3_transform_3d* t)
{
    if (t) {
        const KLN3_transform_3d inverse = t->inverse();
        ig->concatenate_transform(&inverse);
    }
}

bool is_plane(const element& e) { return e.kind == KLN3_GT_PLANE; }
bool is_line(const element& e) { return e.kind == KLN3_GT_LINE; }
bool is_point(const element& e) { return e.kind == KLN3_GT_POINT; }

}  // namespace

// ---- points ----

KLN3_internal_geometry_compute KLN3_internal_point::set_location(double* quality, const KLN3_transform_3d* t)
{
    if (!m_defining[0])
        return KLN3_IG_NO_CONSTRUCTION;  // nothing to place from: quality untouched
    KLN3_g3_globals& glob = g3_globals();
    *quality = 0.0;
    const element e1 = read(m_defining[0], m_alias[0]);
    const element e2 = read(m_defining[1], m_alias[1]);
    const element e3 = read(m_defining[2], m_alias[2]);
    if (!e1.g)
        return KLN3_IG_NO_CONSTRUCTION;
    const KLN3_current_accuracy none;
    if (e1.g->type() == KLN3_GT_CIRCLE) {
        m_point = e1.p;
        *quality = 1.0;
    } else if (e2.g && is_line(e1) && is_line(e2)) {
        KLN3_vec_3d a, b;
        KLN3_nearest_points_of_lines(e1.p, e1.d, e2.p, e2.d, KLN3_tolerance::angular(glob), &a, &b);
        m_point = a;
        *quality = (e1.d * e2.d).length();
    } else if (e2.g && ((is_plane(e1) && is_line(e2)) || (is_line(e1) && is_plane(e2)))) {
        const element& plane = is_plane(e1) ? e1 : e2;
        const element& line = is_plane(e1) ? e2 : e1;
        KLN3_vec_3d x;
        if (KLN3_pla_3d(plane.p, plane.d).intersect_ray(glob, &x, KLN3_ray_3d(line.p, line.d), none) != 0)
            return KLN3_IG_DEGENERATE;
        m_point = x;
        *quality = std::fabs(plane.d.vec_3d() % line.d.vec_3d());
    } else if (e2.g && e3.g && is_plane(e1) && is_plane(e2) && is_plane(e3)) {
        KLN3_ray_3d meet;
        if (KLN3_pla_3d(e1.p, e1.d).intersect_pla(glob, &meet, KLN3_pla_3d(e2.p, e2.d), none) != 1)
            return KLN3_IG_DEGENERATE;
        KLN3_vec_3d x;
        if (KLN3_pla_3d(e3.p, e3.d).intersect_ray(glob, &x, meet, none) != 0)
            return KLN3_IG_DEGENERATE;
        m_point = x;
        *quality = std::fabs((e1.d * e2.d) % e3.d.vec_3d());
    } else {
        m_point = e1.p;
        *quality = 1.0;
    }
    into_frame(this, t);
    return KLN3_IG_COMPUTED;
}

double KLN3_internal_point::construct(KLN3_geometry* g1, KLN3_geometry* g2, KLN3_geometry* g3)
{
    m_defining[0] = g1;
    m_defining[1] = g2;
    m_defining[2] = g3;
    m_location_mode = 1;
    double quality = 0.0;
    return set_location(&quality, nullptr) == KLN3_IG_COMPUTED ? quality : 0.0;
}

// ---- lines ----

KLN3_internal_geometry_compute KLN3_internal_line::set_location(double* quality, const KLN3_transform_3d* t)
{
    if (!m_defining[0])
        return KLN3_IG_NO_CONSTRUCTION;  // nothing to place from: quality untouched
    KLN3_g3_globals& glob = g3_globals();
    const double L = KLN3_tolerance::linear(glob);
    const double A = KLN3_tolerance::angular(glob);
    *quality = 0.0;
    const element e1 = read(m_defining[0], m_alias[0]);
    const element e2 = read(m_defining[1], m_alias[1]);
    const element e3 = read(m_defining[2], m_alias[2]);
    const KLN3_current_accuracy none;
    KLN3_vec_3d base;
    KLN3_dir_3d dir;

    if (m_location_mode == 2 && e1.g && e2.g) {
        base = e1.p;
        dir = e2.d.orthogonal(glob);
        *quality = 1.0;
    } else if (m_location_mode == 3 && e1.g && e2.g) {
        base = e1.p;
        const KLN3_dir_3d o = e2.d.orthogonal(glob);
        *quality = common_normal(glob, e2.d, o, &dir);
    } else if (e1.g && e2.g && e3.g) {
        const KLN3_vec_3d n = e2.d * e3.d;
        if (n.length() < cross_threshold(glob))
            return KLN3_IG_DEGENERATE;
        base = e1.p;
        dir = normal(glob, n);
        *quality = n.length();
    } else if (!e1.g) {
        return KLN3_IG_NO_CONSTRUCTION;
    } else if (!e2.g) {
        if (!is_line(e1))
            return KLN3_IG_NO_CONSTRUCTION;
        base = e1.p;
        dir = e1.d;
        *quality = 1.0;
    } else if (e1.kind == KLN3_GT_CYLINDER && is_plane(e2)) {
        if (!e1.g->perpendicular(e2.g, none))
            return KLN3_IG_DEGENERATE;
        base = e1.p;
        dir = e1.d;
        *quality = 1.0;
    } else if (is_point(e1) && is_point(e2)) {
        base = e1.p;
        const KLN3_vec_3d w = e1.p - e2.p;
        if (w.length() < L) {
            dir = KLN3_dir_3d::z_dir();
            *quality = 0.0;
        } else {
            dir = normal(glob, w);
            *quality = 1.0;
        }
    } else if (is_line(e1) && is_line(e2)) {
        const KLN3_vec_3d w = e1.p - e2.p;
        if ((e1.d * e2.d).length() < A) {
            const KLN3_vec_3d across = w - (w % e1.d.vec_3d()) * e1.d.vec_3d();
            if (across.length() < L)
                return KLN3_IG_DEGENERATE;
            base = e1.p;
            dir = normal(glob, across);
        } else {
            base = e1.p - (w % e1.d.vec_3d()) * e1.d.vec_3d();
            dir = normal(glob, e1.d * e2.d);
        }
        *quality = 1.0;
    } else if (is_point(e1)) {
        base = e1.p;
        dir = e2.d;
        *quality = 1.0;
    } else if (is_point(e2)) {
        base = e2.p;
        dir = e1.d;
        *quality = 1.0;
    } else if (is_plane(e1) && is_plane(e2)) {
        KLN3_ray_3d meet;
        if (KLN3_pla_3d(e1.p, e1.d).intersect_pla(glob, &meet, KLN3_pla_3d(e2.p, e2.d), none) != 1)
            return KLN3_IG_DEGENERATE;
        base = meet.base_point();
        dir = meet.direction();
        *quality = (e1.d * e2.d).length();
    } else {
        return KLN3_IG_NO_CONSTRUCTION;
    }
    m_ray = KLN3_ray_3d(base, m_ray.direction());
    m_ray.set_direction(glob, dir);
    into_frame(this, t);
    return KLN3_IG_COMPUTED;
}

double KLN3_internal_line::construct(KLN3_geometry* g1, KLN3_geometry* g2, KLN3_geometry* g3, int mode)
{
    m_defining[0] = g1;
    m_defining[1] = g2;
    m_defining[2] = g3;
    m_location_mode = mode;
    double quality = 0.0;
    return set_location(&quality, nullptr) == KLN3_IG_COMPUTED ? quality : 0.0;
}

double KLN3_internal_line::construct(KLN3_geometry* g1, KLN3_alias_type a1, KLN3_geometry* g2, KLN3_alias_type a2)
{
    m_defining[0] = g1;
    m_defining[1] = g2;
    m_defining[2] = nullptr;
    m_alias[0] = a1;
    m_alias[1] = a2;
    m_location_mode = 0;
    double quality = 0.0;
    return set_location(&quality, nullptr) == KLN3_IG_COMPUTED ? quality : 0.0;
}

// ---- planes ----

namespace {

// The plane through two lines: the midpoint of their points (or, for
// parallel lines in mode 1, the first point) and their common normal.
KLN3_internal_geometry_compute plane_of_two_lines(KLN3_g3_globals& glob, const element& e1, const element& e2,
                                                  int mode, KLN3_vec_3d* base, KLN3_dir_3d* normal_out,
                                                  double* quality)
{
    const bool both_placed = e1.g->source_of_transform(static_cast<KLN3_transform_reason>(8)) &&
                             e2.g->source_of_transform(static_cast<KLN3_transform_reason>(8));
    KLN3_temp_apply_transforms scope(glob, both_placed ? KLN3_AT_NONE : KLN3_transform_switch(glob));
    const KLN3_vec_3d p1 = e1.g->value();
    const KLN3_vec_3d p2 = e2.g->value();
    const KLN3_dir_3d d1 = e1.g->direction();
    const KLN3_dir_3d d2 = e2.g->direction();
    const KLN3_vec_3d n = d1 * d2;
    const double s = n.length();
    if (s >= KLN3_tolerance::angular(glob)) {
        *base = 0.5 * (p1 + p2);
        *normal_out = normal(glob, n);
        *quality = s < cross_threshold(glob) ? 0.0 : s;
        return KLN3_IG_COMPUTED;
    }
    *base = mode == 1 ? p1 : 0.5 * (p1 + p2);
    const KLN3_vec_3d w = p1 - p2;
    const KLN3_vec_3d m = w - (w % d2.vec_3d()) * d2.vec_3d();
    if (m.length() < KLN3_tolerance::linear(glob)) {
        *normal_out = d2.orthogonal(glob);
        *quality = 0.0;
    } else {
        *normal_out = mode == 2 ? normal(glob, m) : normal(glob, d2 * normal(glob, m));
        *quality = 1.0;
    }
    return KLN3_IG_COMPUTED;
}

}  // namespace

KLN3_internal_geometry_compute KLN3_internal_plane::set_location(double* quality, const KLN3_transform_3d* t)
{
    if (!m_defining[0])
        return KLN3_IG_NO_CONSTRUCTION;  // nothing to place from: quality untouched
    KLN3_g3_globals& glob = g3_globals();
    const double L = KLN3_tolerance::linear(glob);
    const double A = KLN3_tolerance::angular(glob);
    *quality = 0.0;
    if (m_root)
        return KLN3_IG_NO_CONSTRUCTION;  // placed by its bond, not from its defining geometries
    const element e1 = read(m_defining[0], m_alias[0]);
    const element e2 = read(m_defining[1], m_alias[1]);
    const element e3 = read(m_defining[2], m_alias[2]);
    const KLN3_current_accuracy none;
    KLN3_vec_3d base;
    KLN3_dir_3d n;
    auto directed = [](const element& e) { return e.g && e.g->directed(); };

    switch (m_location_mode) {
    case 3:
        if (!e1.g || !directed(e2))
            return KLN3_IG_NO_CONSTRUCTION;
        if (is_line(e1)) {
            if (std::fabs(e1.d.vec_3d() % e2.d.vec_3d()) > A)
                return KLN3_IG_DEGENERATE;
        } else if (!is_point(e1)) {
            return KLN3_IG_NO_CONSTRUCTION;
        }
        base = e1.p;
        n = e2.d;
        *quality = 1.0;
        break;
    case 4:
    case 6: {
        if (!e1.g || !e2.g || !directed(e1))
            return KLN3_IG_DEGENERATE;
        KLN3_dir_3d n1 = e1.d;
        if (m_location_mode == 6)
            n1 = -n1;
        const KLN3_pla_3d first(e1.p, n1);
        const KLN3_pla_3d second(e2.p, e2.d);
        if (n1.parallel(glob, e2.d, none) && first.distance_to_vec(glob, e2.p) < L)
            return KLN3_IG_DEGENERATE;  // the planes coincide
        if ((n1 * e2.d).length() < A) {
            if (n1.vec_3d() % e2.d.vec_3d() > 0.0)
                return KLN3_IG_DEGENERATE;
            base = 0.5 * (e1.p + second.projected_vec(glob, e1.p));
            n = n1;
        } else {
            KLN3_ray_3d meet;
            if (first.intersect_pla(glob, &meet, second, none) != 1)
                return KLN3_IG_DEGENERATE;
            base = meet.base_point();
            n = normal(glob, n1.vec_3d() - e2.d.vec_3d());
        }
        *quality = 1.0;
        break;
    }
    case 5:
        return KLN3_IG_DEGENERATE;
    case 7:
        if (!e1.g || !e2.g || e1.g->direction_class() != e2.g->direction_class())
            return KLN3_IG_DEGENERATE;
        base = 0.5 * (e1.p + KLN3_foot_on_plane(e2.p, e2.d, e1.p));
        n = e1.d;
        *quality = 1.0;
        break;
    case 8: {
        if (!e1.g || !e2.g)
            return KLN3_IG_NO_CONSTRUCTION;
        const KLN3_vec_3d c = e1.d * e2.d;
        if (c.length() < cross_threshold(glob))
            return KLN3_IG_DEGENERATE;
        n = normal(glob, c);
        base = e2.p;
        *quality = c.length();
        break;
    }
    default: {
        if (!e1.g)
            return KLN3_IG_NO_CONSTRUCTION;
        const double s = model_size(glob);
        const int c1 = e1.g->centre_alias();
        const int c2 = e2.g ? e2.g->centre_alias() : -1;
        if (e2.g && e3.g && is_point(e1) && is_point(e2) && is_point(e3)) {
            const KLN3_vec_3d w1 = e1.p - e2.p;
            const KLN3_vec_3d w2 = e3.p - e2.p;
            if (w1.length() < L || w2.length() < L)
                return KLN3_IG_DEGENERATE;
            base = e1.p;
            n = normal(glob, w1 * w2);
            const double sine = (small_normal(w1) * small_normal(w2)).length();
            *quality = std::min(2.0, w2.length() / s) * std::min(1.0, w1.length() / s) * sine;
        } else if (e2.g && e3.g && is_point(e1) && is_line(e2) && is_line(e3)) {
            n = normal(glob, e2.d * e3.d);
            base = e1.p;
            *quality = (e2.d * e3.d).length();
        } else if (e2.g && ((c1 == KLN3_GT_POINT && c2 == KLN3_GT_LINE) || (c1 == KLN3_GT_LINE && is_point(e2)))) {
            const element& point = c1 == KLN3_GT_POINT ? e1 : e2;
            const element& line = c1 == KLN3_GT_POINT ? e2 : e1;
            const KLN3_vec_3d w = (line.p - point.p) * line.d.vec_3d();
            if (w.length() < L)
                return KLN3_IG_DEGENERATE;
            base = line.p;
            n = normal(glob, w);
            *quality = std::min(1.0, w.length() / s);
        } else if (e2.g && c1 == KLN3_GT_LINE && c2 == KLN3_GT_LINE) {
            plane_of_two_lines(glob, e1, e2, m_location_mode, &base, &n, quality);
        } else if (directed(e1) && directed(e2)) {
            const KLN3_vec_3d c = e1.d * e2.d;
            if (c.length() < cross_threshold(glob))
                return KLN3_IG_DEGENERATE;
            n = normal(glob, c);
            base = 0.5 * (e1.p + e2.p);
            *quality = c.length();
        } else if (e1.g->has_a_plane()) {
            base = e1.p;
            n = e1.d;
            *quality = 1.0;
        } else {
            return KLN3_IG_NO_CONSTRUCTION;
        }
        break;
    }
    }
    m_plane = KLN3_pla_3d(base, m_plane.direction());
    m_plane.set_direction(glob, n);
    into_frame(this, t);
    return KLN3_IG_COMPUTED;
}

double KLN3_internal_plane::construct(KLN3_geometry* g1, KLN3_geometry* g2, KLN3_geometry* g3, int mode)
{
    m_defining[0] = g1;
    m_defining[1] = g2;
    m_defining[2] = g3;
    m_location_mode = mode;
    double quality = 0.0;
    return set_location(&quality, nullptr) == KLN3_IG_COMPUTED ? quality : 0.0;
}

// ---- circles ----

KLN3_internal_geometry_compute KLN3_internal_circle::set_location(double* quality, const KLN3_transform_3d* t)
{
    if (!m_defining[0])
        return KLN3_IG_NO_CONSTRUCTION;  // nothing to place from: quality untouched
    *quality = 0.0;
    KLN3_geometry* cone = m_defining[0];
    if (!cone || cone->type() != KLN3_GT_CONE || m_defining[1])
        return KLN3_IG_NO_CONSTRUCTION;
    KLN3_g3_globals& glob = g3_globals();
    m_circle = KLN3_cir_3d(glob, KLN3_pla_3d(cone->value(), cone->direction()), cone->cone_radius());
    m_circle.set_radius(cone->cone_radius());
    *quality = 1.0;
    into_frame(this, t);
    return KLN3_IG_COMPUTED;
}

double KLN3_internal_circle::construct(KLN3_geometry* g1, KLN3_geometry* g2)
{
    m_defining[0] = g1;
    m_defining[1] = g2;
    m_defining[2] = nullptr;
    double quality = 0.0;
    return set_location(&quality, nullptr) == KLN3_IG_COMPUTED ? quality : 0.0;
}

// ---- solver lines and planes of a geometry ----

namespace {

template <typename kind>
kind* kept_if_strong(kind& made, double quality)
{
    return quality >= KLN3_tolerance::angular(made.g3_globals()) ? new kind(made) : nullptr;
}

}  // namespace

KLN3_internal_line* KLN3_geometry::new_internal_axis_line()
{
    KLN3_internal_line line(g3_globals());
    const double q = line.construct(this, nullptr, nullptr, 1);
    return kept_if_strong(line, q);
}

KLN3_internal_line* KLN3_geometry::new_internal_line(KLN3_geometry* g)
{
    KLN3_internal_line line(g3_globals());
    const double q = line.construct(this, g, nullptr, 1);
    return kept_if_strong(line, q);
}

KLN3_internal_plane* KLN3_geometry::new_internal_plane(KLN3_geometry* g)
{
    KLN3_internal_plane plane(g3_globals());
    const double q = plane.construct(this, g, nullptr, 1);
    return kept_if_strong(plane, q);
}

KLN3_internal_plane* KLN3_geometry::new_internal_plane_across(KLN3_geometry* g)
{
    KLN3_internal_plane plane(g3_globals());
    const double q = plane.construct(this, g, nullptr, 2);
    return kept_if_strong(plane, q);
}

KLN3_internal_plane* KLN3_geometry::new_internal_plane3(KLN3_geometry* g, KLN3_geometry* k)
{
    KLN3_internal_plane plane(g3_globals());
    const double q = plane.construct(this, g, k, 1);
    return kept_if_strong(plane, q);
}
