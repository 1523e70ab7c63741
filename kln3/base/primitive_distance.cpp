#include <cmath>
#include <vector>

#include "kln3/base/cir_3d.h"
#include "kln3/base/con_3d.h"
#include "kln3/base/cyl_3d.h"
#include "kln3/base/dir_3d.h"
#include "kln3/base/ell_3d.h"
#include "kln3/base/globals.h"
#include "kln3/base/pla_3d.h"
#include "kln3/base/ray_3d.h"
#include "kln3/base/sph_3d.h"
#include "kln3/base/tolerances.h"
#include "kln3/base/tor_3d.h"
#include "kln3/base/vec_3d.h"
#include "kln3/geometry/help_point.h"

// Feet of points on the analytic primitives, nearest point pairs of two
// primitives and the search for pairs at which their distance is stationary.
// Feet and the simple pairs (lines and planes) are closed forms; curved pairs
// are found by alternating feet, whose fixed points are exactly the pairs in
// which each point is the foot of the other.

namespace {

constexpr double pi = 3.141592653589793;

// The unit part of v across the unit direction n, or the fallback when v
// runs along n.
KLN3_vec_3d radial(const KLN3_vec_3d& v, const KLN3_vec_3d& n, const KLN3_vec_3d& fallback)
{
    const KLN3_vec_3d w = v - (v % n) * n;
    const double len = w.length();
    if (len <= 1e-300 || len <= 1e-15 * v.length())
        return fallback;
    return w / len;
}

// Nearest points of two lines; false when they are parallel (then the base
// point of the first and its foot on the second).
bool line_line(const KLN3_ray_3d& a, const KLN3_ray_3d& b, KLN3_vec_3d* pa, KLN3_vec_3d* pb)
{
    const KLN3_vec_3d& d1 = a.direction().vec_3d();
    const KLN3_vec_3d& d2 = b.direction().vec_3d();
    const KLN3_vec_3d w = a.base_point() - b.base_point();
    const double c = d1 % d2;
    const double den = 1.0 - c * c;
    if (den <= 1e-24) {
        *pa = a.base_point();
        *pb = b.base_point() + (w % d2) * d2;
        return false;
    }
    const double e1 = d1 % w, e2 = d2 % w;
    const double s = (c * e2 - e1) / den;
    const double t = (e2 - c * e1) / den;
    *pa = a.base_point() + s * d1;
    *pb = b.base_point() + t * d2;
    return true;
}

KLN3_vec_3d characteristic_point(const KLN3_geo_3d* p)
{
    if (const KLN3_vec_3d* v = p->vec())
        return *v;
    if (const KLN3_tor_3d* t = const_cast<KLN3_geo_3d*>(p)->tor())
        return t->centre();
    if (const KLN3_con_3d* c = const_cast<KLN3_geo_3d*>(p)->con())
        return c->centre();
    if (const KLN3_ell_3d* e = const_cast<KLN3_geo_3d*>(p)->ell())
        return e->centre();
    return KLN3_vec_3d(0.0, 0.0, 0.0);
}

// Start points spread over a primitive: its characteristic point and, for
// the round kinds, eight points around its circle.
std::vector<KLN3_vec_3d> spread(KLN3_g3_globals& g, KLN3_geo_3d* p)
{
    std::vector<KLN3_vec_3d> out{characteristic_point(p)};
    const KLN3_cir_3d* c = nullptr;
    double r = 0.0;
    if (KLN3_cir_3d* x = p->cir()) {
        c = x;
        r = x->radius();
    } else if (KLN3_tor_3d* t = p->tor()) {
        c = &t->cir_3d();
        r = t->major_radius();
    } else if (KLN3_con_3d* k = p->con()) {
        c = &k->cir_3d();
        r = k->radius();
    } else if (KLN3_cyl_3d* y = p->cyl()) {
        const KLN3_dir_3d o = orthogonal(g, y->axis().direction());
        const KLN3_vec_3d o2 = y->axis().direction().vec_3d() * o.vec_3d();
        for (int i = 0; i < 8; ++i) {
            const double a = i * pi / 4.0;
            out.push_back(y->axis().base_point() + y->radius() * (std::cos(a) * o.vec_3d() + std::sin(a) * o2));
        }
        return out;
    } else if (KLN3_ell_3d* e = p->ell()) {
        for (int i = 0; i < 8; ++i) {
            KLN3_vec_3d q;
            e->parametric_curve_evaluator(g, i * pi / 4.0, &q, nullptr, nullptr);
            out.push_back(q);
        }
        return out;
    }
    if (c) {
        for (int i = 0; i < 8; ++i) {
            const double a = i * pi / 4.0;
            out.push_back(c->centre() + r * (std::cos(a) * c->x_axis().vec_3d() + std::sin(a) * c->y_axis().vec_3d()));
        }
    }
    return out;
}

// Alternating feet from a start point on a: x_b = foot on b of x_a, then
// x_a = foot on a of x_b, until neither moves by more than a small part of
// the linear resolution. True when it settles.
bool alternate(KLN3_g3_globals& g, KLN3_geo_3d* a, KLN3_geo_3d* b, KLN3_vec_3d xa, KLN3_vec_3d* pa,
               KLN3_vec_3d* pb)
{
    const double tol = 1e-3 * KLN3_tolerance::linear(g);
    xa = a->projected_vec(g, xa);
    KLN3_vec_3d xb = b->projected_vec(g, xa);
    bool settled = false;
    for (int i = 0; i < 2000 && !settled; ++i) {
        const KLN3_vec_3d na = a->projected_vec(g, xb);
        const KLN3_vec_3d nb = b->projected_vec(g, na);
        settled = (na - xa).length() <= tol && (nb - xb).length() <= tol;
        xa = na;
        xb = nb;
        if (!std::isfinite(xa.x()) || !std::isfinite(xb.x()))
            return false;
    }
    *pa = xa;
    *pb = xb;
    return settled;
}

bool is_point(KLN3_geo_3d* p) { return p->type() == KLN3_GT_POINT; }

// Nearest points of a and b (a not a point).
bool nearest_pair(KLN3_g3_globals& g, KLN3_geo_3d* a, KLN3_geo_3d* b, KLN3_vec_3d* pa, KLN3_vec_3d* pb)
{
    if (is_point(b)) {
        *pb = *b->vec();
        *pa = a->projected_vec(g, *pb);
        return std::isfinite(pa->x());
    }
    const KLN3_geometry_type ta = a->type(), tb = b->type();
    if (ta == KLN3_GT_LINE && tb == KLN3_GT_LINE) {
        line_line(*a->ray(), *b->ray(), pa, pb);
        return true;
    }
    if (ta == KLN3_GT_PLANE || tb == KLN3_GT_PLANE) {
        const bool a_plane = ta == KLN3_GT_PLANE;
        KLN3_geo_3d* plane = a_plane ? a : b;
        KLN3_geo_3d* other = a_plane ? b : a;
        KLN3_vec_3d* on_plane = a_plane ? pa : pb;
        KLN3_vec_3d* on_other = a_plane ? pb : pa;
        const KLN3_pla_3d& pl = *plane->pla();
        const KLN3_vec_3d& n = pl.direction().vec_3d();
        if (other->type() == KLN3_GT_LINE || other->type() == KLN3_GT_PLANE) {
            const KLN3_vec_3d& d = other->dir()->vec_3d();
            const KLN3_vec_3d& q = *other->vec();
            const double dn = d % n;
            if (other->type() == KLN3_GT_LINE && std::fabs(dn) > 1e-12) {
                // The line crosses the plane: both points at the crossing.
                *on_other = q - (((q - pl.base_point()) % n) / dn) * d;
                *on_plane = *on_other;
                return true;
            }
            if (other->type() == KLN3_GT_PLANE && (d * n).length() > 1e-12) {
                // Crossing planes: a point on their common line.
                const double h1 = n % pl.base_point(), h2 = d % q;
                const double c = n % d;
                const double den = 1.0 - c * c;
                *on_plane = ((h1 - h2 * c) / den) * n + ((h2 - h1 * c) / den) * d;
                *on_other = *on_plane;
                return true;
            }
            *on_other = q;
            *on_plane = pl.projected_vec(g, q);
            return true;
        }
        if (other->type() == KLN3_GT_SPHERE &&
            pl.distance_to_vec(g, other->sph()->centre()) >= other->sph()->radius()) {
            *on_plane = pl.projected_vec(g, other->sph()->centre());
            *on_other = other->projected_vec(g, *on_plane);
            return true;
        }
    }
    if ((ta == KLN3_GT_SPHERE || tb == KLN3_GT_SPHERE) && ta != KLN3_GT_PLANE && tb != KLN3_GT_PLANE) {
        // The nearest point to a sphere is the nearest point to its centre.
        const bool a_sphere = ta == KLN3_GT_SPHERE;
        KLN3_geo_3d* sphere = a_sphere ? a : b;
        KLN3_geo_3d* other = a_sphere ? b : a;
        KLN3_vec_3d centre = sphere->sph()->centre();
        KLN3_vec_3d foot;
        bool found;
        if (other->type() == KLN3_GT_SPHERE) {
            foot = other->projected_vec(g, centre);
            found = true;
        } else {
            KLN3_vec_3d dummy;
            found = nearest_pair(g, other, &centre, &foot, &dummy);
        }
        // When the other reaches inside the sphere the two meet and the
        // nearest pair is a common point: left to the general search.
        if (!(found && (foot - centre).length() < sphere->sph()->radius())) {
            const KLN3_vec_3d on_sphere = sphere->projected_vec(g, foot);
            *(a_sphere ? pa : pb) = on_sphere;
            *(a_sphere ? pb : pa) = other->projected_vec(g, on_sphere);
            return found;
        }
    }
    // Curved pairs: alternating feet from starts spread over both, keeping
    // the settled pair of least distance.
    bool any = false;
    double best = 0.0;
    auto consider = [&](KLN3_geo_3d* x, KLN3_geo_3d* y, const KLN3_vec_3d& s, bool swapped) {
        KLN3_vec_3d px, py;
        if (!alternate(g, x, y, s, &px, &py))
            return;
        const double d = (px - py).length();
        if (!any || d < best) {
            any = true;
            best = d;
            *pa = swapped ? py : px;
            *pb = swapped ? px : py;
        }
    };
    for (const KLN3_vec_3d& s : spread(g, a))
        consider(a, b, s, false);
    for (const KLN3_vec_3d& s : spread(g, b))
        consider(b, a, s, true);
    return any;
}

bool near_point_of(KLN3_g3_globals& g, KLN3_geo_3d* self, KLN3_vec_3d* mine, KLN3_vec_3d* theirs,
                   KLN3_geo_3d* other)
{
    if (!other || !mine || !theirs)
        return false;
    return nearest_pair(g, self, other, mine, theirs);
}

// Stationary-distance pair from the start points: alternating feet, so the
// pair found is one where each point is the foot of the other.
bool turning_point_of(KLN3_g3_globals& g, KLN3_geo_3d* self, KLN3_help_point* start, KLN3_geo_3d* other,
                      KLN3_help_point* other_start, KLN3_help_point* result, KLN3_help_point* other_result)
{
    if (!other || !result || !other_result)
        return false;
    KLN3_vec_3d s;
    if (start && start->has_vector())
        s = start->vector();
    else if (other_start && other_start->has_vector())
        s = self->projected_vec(g, other_start->vector());
    else
        s = characteristic_point(self);
    KLN3_vec_3d pa, pb;
    bool found;
    if (is_point(other)) {
        pb = *other->vec();
        pa = self->projected_vec(g, pb);
        found = std::isfinite(pa.x());
    } else if (self->type() == KLN3_GT_LINE && other->type() == KLN3_GT_LINE) {
        found = line_line(*self->ray(), *other->ray(), &pa, &pb);
    } else {
        found = alternate(g, self, other, s, &pa, &pb);
    }
    if (!found)
        return false;
    result->set_value(pa);
    other_result->set_value(pb);
    return true;
}

// The points of least distance: from the start positions when asked (a
// local search), else the nearest pair over the whole primitives.
bool minimum_approach_of(KLN3_g3_globals& g, KLN3_geo_3d* self, KLN3_help_point* mine, KLN3_help_point* theirs,
                         KLN3_geo_3d* other, bool use_start)
{
    if (!other || !mine || !theirs)
        return false;
    KLN3_vec_3d pa, pb;
    bool found;
    if (use_start && mine->has_vector() && !is_point(other) &&
        !(self->type() == KLN3_GT_LINE && other->type() == KLN3_GT_LINE))
        found = alternate(g, self, other, mine->vector(), &pa, &pb);
    else
        found = nearest_pair(g, self, other, &pa, &pb);
    if (!found)
        return false;
    mine->set_value(pa);
    theirs->set_value(pb);
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Feet of points.

KLN3_vec_3d KLN3_cir_3d::projected_vec(KLN3_g3_globals&, const KLN3_vec_3d& p) const
{
    const KLN3_vec_3d n = direction().vec_3d();
    return centre() + m_radius * radial(p - centre(), n, m_x_axis.vec_3d());
}

KLN3_vec_3d KLN3_cyl_3d::projected_vec(KLN3_g3_globals& g, const KLN3_vec_3d& p) const
{
    const KLN3_vec_3d foot = m_axis.projected_vec(g, p);
    const KLN3_vec_3d& n = m_axis.direction().vec_3d();
    return foot + m_radius * radial(p - foot, n, orthogonal(g, m_axis.direction()).vec_3d());
}

KLN3_vec_3d KLN3_tor_3d::projected_vec(KLN3_g3_globals& g, const KLN3_vec_3d& p) const
{
    // Nearest point of the core circle, then out along the minor circle.
    const KLN3_vec_3d core = m_circle.projected_vec(g, p);
    const KLN3_vec_3d w = p - core;
    const double len = w.length();
    KLN3_vec_3d out;
    if (len <= 1e-300)
        out = core - m_circle.centre();
    else
        out = w;
    const double ol = out.length();
    if (ol <= 1e-300)
        return core + m_minor_radius * direction().vec_3d();
    return core + (m_minor_radius / ol) * out;
}

KLN3_vec_3d KLN3_con_3d::projected_vec(KLN3_g3_globals&, const KLN3_vec_3d& p) const
{
    // In the half plane through the axis and p, with coordinates (rho, h)
    // about the base circle's centre, the two generators are the lines
    // through (R, 0) along (-s, c) and through (-R, 0) along (s, c).
    const KLN3_vec_3d n = direction().vec_3d();
    const KLN3_vec_3d w = p - centre();
    const KLN3_vec_3d e = radial(w, n, x_axis().vec_3d());
    const double h = w % n;
    const double rho = w % e;
    const double s = m_sin_half_angle, c = m_cos_half_angle, r = radius();
    // Generator on the near side: point (r - u s, u c).
    const double u1 = (rho - r) * -s + h * c;
    const double r1 = r - u1 * s, h1 = u1 * c;
    // Generator on the far side: point (-(r - u s), u c).
    const double u2 = (rho + r) * s + h * c;
    const double r2 = -(r - u2 * s), h2 = u2 * c;
    const double d1 = (rho - r1) * (rho - r1) + (h - h1) * (h - h1);
    const double d2 = (rho - r2) * (rho - r2) + (h - h2) * (h - h2);
    if (d2 < d1)
        return centre() + r2 * e + h2 * n;
    return centre() + r1 * e + h1 * n;
}

double KLN3_ell_3d::parameter_of_point(KLN3_g3_globals& globals, const KLN3_vec_3d& p) const
{
    const KLN3_vec_3d w = p - centre();
    const double x = w % m_major.vec_3d();
    const double y = w % minor_axis_dir(globals).vec_3d();
    double t = std::atan2(y / m_minor_radius, x / m_major_radius);
    if (t < 0.0)
        t += 2.0 * pi;
    return t;
}

KLN3_vec_3d KLN3_ell_3d::projected_vec(KLN3_g3_globals& g, const KLN3_vec_3d& p) const
{
    // Newton on the stationarity of the squared distance, from the best of
    // sixteen samples round the ellipse.
    double best_t = 0.0, best_d = 0.0;
    for (int i = 0; i < 16; ++i) {
        const double t = i * pi / 8.0;
        KLN3_vec_3d q;
        parametric_curve_evaluator(g, t, &q, nullptr, nullptr);
        const double d = (q - p).length_squared();
        if (i == 0 || d < best_d) {
            best_d = d;
            best_t = t;
        }
    }
    double t = best_t;
    for (int i = 0; i < 50; ++i) {
        KLN3_vec_3d q, d1, d2;
        parametric_curve_evaluator(g, t, &q, &d1, &d2);
        const KLN3_vec_3d w = q - p;
        const double f = w % d1;
        const double df = d1 % d1 + w % d2;
        if (df <= 0.0)
            break;
        const double step = f / df;
        t -= step;
        if (std::fabs(step) < 1e-15)
            break;
    }
    KLN3_vec_3d q;
    parametric_curve_evaluator(g, t, &q, nullptr, nullptr);
    return q;
}

// ---------------------------------------------------------------------------
// Surface parameters of points.

bool KLN3_tor_3d::parameters_of_point(KLN3_g3_globals& g, const KLN3_vec_3d& p, double* u, double* v) const
{
    const KLN3_vec_3d w = p - centre();
    double major = std::atan2(w % y_axis().vec_3d(), w % x_axis().vec_3d());
    if (major < 0.0)
        major += 2.0 * pi;
    const KLN3_vec_3d core = m_circle.projected_vec(g, p);
    const KLN3_vec_3d rho = radial(core - centre(), direction().vec_3d(), x_axis().vec_3d());
    const KLN3_vec_3d n = direction().vec_3d();
    KLN3_vec_3d m = p - core;
    double minor = std::atan2(m % n, m % rho);
    // On a torus whose tube crosses the axis, a point near the axis may lie
    // on the meridian circle of the opposite spine point: take whichever of
    // the two meridian circles passes nearer.
    if (m_minor_radius > major_radius()) {
        auto meridian_distance = [&](const KLN3_vec_3d& w, const KLN3_vec_3d& radial_dir) {
            const KLN3_vec_3d normal = radial_dir * n;
            const double off = w % normal;
            const double in_plane = (w - off * normal).length();
            return std::hypot(in_plane - m_minor_radius, off);
        };
        const KLN3_vec_3d core2 = centre() - (core - centre());
        const KLN3_vec_3d rho2 = -1.0 * rho;
        const KLN3_vec_3d m2 = p - core2;
        if (meridian_distance(m, rho) > meridian_distance(m2, rho2)) {
            minor = std::atan2(m2 % n, m2 % rho2);
            major += pi;
            if (major >= 2.0 * pi)
                major -= 2.0 * pi;
        }
    }
    if (minor < 0.0)
        minor += 2.0 * pi;
    *u = minor;
    *v = major;
    return true;
}

bool KLN3_con_3d::parameters_of_point(KLN3_g3_globals& g, const KLN3_vec_3d& p, double* u, double* v) const
{
    const KLN3_vec_3d w = projected_vec(g, p) - centre();
    const KLN3_vec_3d n = direction().vec_3d();
    const double h = w % n;
    const KLN3_vec_3d side = w - h * n;
    double angle = std::atan2(side % y_axis().vec_3d(), side % x_axis().vec_3d());
    // A point of the far nappe (radius r - u s below zero) lies opposite its
    // own angle.
    const double c = m_cos_half_angle;
    const double along = c != 0.0 ? h / c : (radius() - side.length()) / m_sin_half_angle;
    if (radius() - along * m_sin_half_angle < 0.0)
        angle += pi;
    angle = std::fmod(angle, 2.0 * pi);
    if (angle < 0.0)
        angle += 2.0 * pi;
    *u = along;
    *v = angle;
    return true;
}

// ---------------------------------------------------------------------------
// Near points and turning points.

#define KLN3_DISTANCE_OPERATIONS(CLASS)                                                                          \
    bool CLASS::near_point(KLN3_g3_globals& globals, KLN3_vec_3d* mine, KLN3_vec_3d* theirs, KLN3_geo_3d* other, \
                           bool)                                                                                 \
    {                                                                                                            \
        return near_point_of(globals, this, mine, theirs, other);                                                \
    }                                                                                                            \
    bool CLASS::minimum_approach(KLN3_g3_globals& globals, KLN3_help_point* mine, KLN3_help_point* theirs,      \
                                 KLN3_geo_3d* other, bool use_start, bool)                                       \
    {                                                                                                            \
        return minimum_approach_of(globals, this, mine, theirs, other, use_start);                               \
    }                                                                                                            \
    bool CLASS::turning_point(KLN3_g3_globals& globals, KLN3_help_point* start, KLN3_geo_3d* other,             \
                              KLN3_help_point* other_start, KLN3_help_point* result,                            \
                              KLN3_help_point* other_result, KLN3_nr_info*, bool, KLN3_nr_data_manager*)        \
    {                                                                                                            \
        return turning_point_of(globals, this, start, other, other_start, result, other_result);                \
    }

KLN3_DISTANCE_OPERATIONS(KLN3_ray_3d)
KLN3_DISTANCE_OPERATIONS(KLN3_pla_3d)
KLN3_DISTANCE_OPERATIONS(KLN3_cir_3d)
KLN3_DISTANCE_OPERATIONS(KLN3_cyl_3d)
KLN3_DISTANCE_OPERATIONS(KLN3_sph_3d)
KLN3_DISTANCE_OPERATIONS(KLN3_tor_3d)
KLN3_DISTANCE_OPERATIONS(KLN3_con_3d)
KLN3_DISTANCE_OPERATIONS(KLN3_ell_3d)

#undef KLN3_DISTANCE_OPERATIONS

bool KLN3_vec_3d::minimum_approach(KLN3_g3_globals& globals, KLN3_help_point* mine, KLN3_help_point* theirs,
                                   KLN3_geo_3d* other, bool, bool)
{
    if (!other || !mine || !theirs)
        return false;
    const KLN3_vec_3d foot = other->projected_vec(globals, *this);
    if (!std::isfinite(foot.x()))
        return false;
    mine->set_value(*this);
    theirs->set_value(foot);
    return true;
}

// Tori and cones answer the help-point form directly from the point form.
bool KLN3_tor_3d::near_point(KLN3_g3_globals& globals, KLN3_help_point* mine, KLN3_help_point* theirs,
                             KLN3_geo_3d* other, bool flag)
{
    KLN3_vec_3d a, b;
    const bool found = near_point(globals, &a, &b, other, flag);
    mine->set_value(a);
    theirs->set_value(b);
    return found;
}

bool KLN3_con_3d::near_point(KLN3_g3_globals& globals, KLN3_help_point* mine, KLN3_help_point* theirs,
                             KLN3_geo_3d* other, bool flag)
{
    KLN3_vec_3d a, b;
    const bool found = near_point(globals, &a, &b, other, flag);
    mine->set_value(a);
    theirs->set_value(b);
    return found;
}
