#include "kln3/geometry/help_point.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kln3/base/cir_3d.h"
#include "kln3/base/tolerances.h"
#include "kln3/geometry/copy_geometry.h"
#include "kln3/geometry/dimension_geometry.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/internal_geometry.h"

namespace {

// The parameter tolerance of the kinds without a parameter.
constexpr double exact_parameter_tolerance = 2.220446049250313e-15;

// A new kind object for geometry g under alias a, or null for the kinds of
// geometry that take none.
KLN3_help_point* new_kind(KLN3_g3_globals& globals, KLN3_geometry* g, KLN3_alias_type a)
{
    if (!g)
        return nullptr;
    switch (g->alias_type(a)) {
    case KLN3_GT_POINT:
    case KLN3_GT_LINE:
    case KLN3_GT_PLANE:
    case KLN3_GT_CYLINDER:
    case KLN3_GT_SPHERE:
    case KLN3_GT_CIRCULAR_PATTERN:
        return new KLN3_help_vector(globals);
    case KLN3_GT_CIRCLE:
        return new KLN3_circle_help_point(globals, g, 0.0);
    case KLN3_GT_ELLIPSE:
        return new KLN3_parameter_vector_help(globals, g, 0.0);
    case KLN3_GT_PARAMETRIC_CURVE:
    case KLN3_GT_SPLINE_CURVE:
        if (g->has_a_plane())
            return new KLN3_parameter_vector_help(globals, g, 0.0);
        return new KLN3_help_parameter(globals, g, 0.0);
    case KLN3_GT_TORUS:
    case KLN3_GT_CONE:
    case KLN3_GT_SPIN_SURFACE:
        return new KLN3_uv_vector_help(globals, g, 0.0, 0.0);
    case KLN3_GT_SWEEP_SURFACE:
    case KLN3_GT_SWEEP_SPLINE_SURFACE:
        return new KLN3_sweep_help_point(globals, g, 0.0);
    case KLN3_GT_PARAMETRIC_SURFACE:
    case KLN3_GT_SPLINE_SURFACE:
        return new KLN3_uv_help(globals, g, 0.0, 0.0);
    default:
        return nullptr;
    }
}

KLN3_vec_3d nan_point()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return KLN3_vec_3d(nan, nan, nan);
}

// The host geometry that a help point's parameters belong to.
KLN3_application_geometry* host_of(const KLN3_help_point* h)
{
    const KLN3_geometry* g = h ? h->parametric() : nullptr;
    return g ? g->external() : nullptr;
}

bool allows_first(KLN3_which_params which) { return which == 0 || which == 1 || which == 3; }
bool allows_second(KLN3_which_params which) { return which == 0 || which == 2 || which == 3; }

// A solver-made snapshot of a circle geometry, owned by the caller.
KLN3_geometry* circle_snapshot(KLN3_geometry* g)
{
    KLN3_g3_globals& globals = g->g3_globals();
    auto* circle = new KLN3_internal_circle(globals, g->value(), g->direction(), g->radius());
    return new KLN3_geometry(globals, nullptr, circle, KLN3_GT_UNKNOWN, nullptr);
}

void delete_owned(KLN3_geometry* g)
{
    if (!g)
        return;
    g->erase_internal();
    delete g;
}

}  // namespace

KLN3_help_point::KLN3_help_point(KLN3_g3_globals& g) : KLN3_G3_GLOBALS_ACCESSOR(g) {}

KLN3_help_point::KLN3_help_point(KLN3_g3_globals& g, KLN3_geometry* geometry, KLN3_alias_type a)
    : KLN3_G3_GLOBALS_ACCESSOR(g), m_kind(new_kind(g, geometry, a))
{
}

KLN3_help_point::KLN3_help_point(const KLN3_help_point& other)
    : KLN3_G3_GLOBALS_ACCESSOR(other), m_kind(other.m_kind ? other.m_kind->clone() : nullptr),
      m_copy_geometry(other.m_copy_geometry ? new KLN3_copy_geometry(other.m_copy_geometry) : nullptr),
      m_lock(other.m_lock), m_compute_lock(other.m_compute_lock),
      m_curve_length_refs(other.m_curve_length_refs)
{
}

KLN3_help_point::~KLN3_help_point()
{
    delete m_kind;
    delete m_copy_geometry;
}

// The envelope passes every question on to its kind; without one it answers
// as a help point that holds nothing.

KLN3_help_point* KLN3_help_point::clone() const { return nullptr; }

KLN3_geometry* KLN3_help_point::parametric() const { return m_kind ? m_kind->parametric() : nullptr; }

KLN3_vec_3d KLN3_help_point::vector() { return m_kind ? m_kind->vector() : KLN3_vec_3d(); }

double KLN3_help_point::parameter() const { return m_kind ? m_kind->parameter() : 0.0; }

double KLN3_help_point::parameter_tol(bool tight) const
{
    return m_kind ? m_kind->parameter_tol(tight) : exact_parameter_tolerance;
}

void KLN3_help_point::uv_parameters(double* u, double* v) const
{
    if (m_kind)
        m_kind->uv_parameters(u, v);
}

bool KLN3_help_point::has_parameter() const { return m_kind && m_kind->has_parameter(); }

bool KLN3_help_point::has_uv_parameters() const { return m_kind && m_kind->has_uv_parameters(); }

bool KLN3_help_point::has_vector() const { return m_kind && m_kind->has_vector(); }

void KLN3_help_point::set_value(double t)
{
    if (m_kind)
        m_kind->set_value(t);
}

void KLN3_help_point::set_value(const KLN3_vec_3d& p)
{
    if (m_kind)
        m_kind->set_value(p);
}

void KLN3_help_point::set_value(KLN3_help_point* other)
{
    if (m_kind)
        m_kind->set_value(other);
}

void KLN3_help_point::set_uv_values(double u, double v)
{
    if (m_kind)
        m_kind->set_uv_values(u, v);
}

bool KLN3_help_point::equal(KLN3_help_point* other, bool tight, KLN3_which_params which)
{
    return m_kind && m_kind->equal(other, tight, which);
}

bool KLN3_help_point::equal_parameter(KLN3_help_point* other, bool tight, KLN3_which_params which)
{
    return m_kind && m_kind->equal_parameter(other, tight, which);
}

KLN3_help_point::type KLN3_help_point::identify() const { return m_kind ? m_kind->identify() : HELP_VECTOR; }

void KLN3_help_point::find_parameters_of_vector(const KLN3_vec_3d& p)
{
    if (m_kind)
        m_kind->find_parameters_of_vector(p);
}

KLN3_help_vector* KLN3_help_point::help_vector() { return m_kind ? m_kind->help_vector() : nullptr; }

KLN3_help_parameter* KLN3_help_point::help_parameter() { return m_kind ? m_kind->help_parameter() : nullptr; }

KLN3_sweep_help_point* KLN3_help_point::sweep_help() { return m_kind ? m_kind->sweep_help() : nullptr; }

KLN3_circle_help_point* KLN3_help_point::circle_help() { return m_kind ? m_kind->circle_help() : nullptr; }

KLN3_parameter_vector_help* KLN3_help_point::parameter_vector()
{
    return m_kind ? m_kind->parameter_vector() : nullptr;
}

KLN3_uv_help* KLN3_help_point::uv_help() { return m_kind ? m_kind->uv_help() : nullptr; }

KLN3_uv_vector_help* KLN3_help_point::uv_vector_help() { return m_kind ? m_kind->uv_vector_help() : nullptr; }

KLN3_help_iso_parameter* KLN3_help_point::help_iso_parameter()
{
    return m_kind ? m_kind->help_iso_parameter() : nullptr;
}

void KLN3_help_point::add_curve_length_ref()
{
    for (KLN3_help_point* h = this; h; h = h->m_kind)
        ++h->m_curve_length_refs;
}

void KLN3_help_point::remove_curve_length_ref()
{
    for (KLN3_help_point* h = this; h; h = h->m_kind)
        --h->m_curve_length_refs;
}

void KLN3_help_point::set_kind(KLN3_help_point* kind)
{
    if (kind != m_kind)
        delete m_kind;
    m_kind = kind;
}

double KLN3_help_point::position_tolerance(bool tight) const
{
    return tight ? KLN3_tolerance::linear_accuracy(g3_globals()) : KLN3_tolerance::linear(g3_globals());
}

double KLN3_null_help::parameter_tol(bool) const { return exact_parameter_tolerance; }

KLN3_help_vector::KLN3_help_vector(KLN3_g3_globals& g)
    : KLN3_null_help(g), m_vector(0.0, 0.0, 0.0)
{
}

KLN3_help_vector::KLN3_help_vector(KLN3_g3_globals& g, const KLN3_vec_3d& p) : KLN3_null_help(g), m_vector(p) {}

KLN3_help_vector::KLN3_help_vector(const KLN3_help_vector& other) : KLN3_null_help(other), m_vector(other.m_vector)
{
}

KLN3_help_vector::KLN3_help_vector(KLN3_help_vector&& other) : KLN3_null_help(other), m_vector(other.m_vector) {}

void KLN3_help_vector::set_value(KLN3_help_point* other)
{
    if (other)
        m_vector = other->vector();
}

bool KLN3_help_vector::equal(KLN3_help_point* other, bool tight, KLN3_which_params)
{
    return equal_vector(other, tight);
}

bool KLN3_help_vector::equal_vector(KLN3_help_point* other, bool tight)
{
    if (!other || !other->has_vector())
        return false;
    return (other->vector() - m_vector).length() < position_tolerance(tight);
}

// Shared tests.

bool KLN3_help_point::equal_parameters_helper(KLN3_g3_globals& g, double a, double b, const KLN3_vec_3d& d1,
                                              const KLN3_vec_3d& d2, bool tight)
{
    const double l1 = d1.length(), l2 = d2.length();
    if (l1 == 0.0 && l2 == 0.0)
        return true;
    const double tolerance = tight ? KLN3_tolerance::linear_accuracy(g) : KLN3_tolerance::linear(g);
    return tolerance / ((l1 + l2) / 2.0) > std::fabs(a - b);
}

bool KLN3_help_point::equal_first_derivatives_helper(KLN3_g3_globals& g, const KLN3_vec_3d& d1,
                                                     const KLN3_vec_3d& d2, const KLN3_vec_3d& s1,
                                                     const KLN3_vec_3d& s2, bool tight)
{
    const double l1 = d1.length(), l2 = d2.length();
    const double f = std::max(l1, l2);
    if (f == 0.0)
        return true;
    const double tolerance = tight ? KLN3_tolerance::linear_accuracy(g) : KLN3_tolerance::linear(g);
    const double allowed =
        std::max(std::fabs(f) * exact_parameter_tolerance, ((s1.length() + s2.length()) / 2.0) * tolerance / ((l1 + l2) / 2.0));
    return allowed > (d1 * d2).length() / (l1 * l2);
}

// The parameter kind.

KLN3_help_parameter::KLN3_help_parameter(KLN3_g3_globals& g, KLN3_geometry* geometry, double t)
    : KLN3_null_help(g), m_parameter(t), m_geometry(geometry)
{
}

KLN3_help_parameter::KLN3_help_parameter(const KLN3_help_parameter& other)
    : KLN3_null_help(other), m_owns_geometry(other.m_owns_geometry), m_parameter(other.m_parameter),
      m_geometry(other.m_owns_geometry && other.m_geometry ? circle_snapshot(other.m_geometry) : other.m_geometry)
{
}

KLN3_help_parameter::~KLN3_help_parameter()
{
    if (m_owns_geometry)
        delete_owned(m_geometry);
}

void KLN3_help_parameter::own_geometry(KLN3_geometry* g)
{
    if (m_owns_geometry)
        delete_owned(m_geometry);
    m_geometry = g;
    m_owns_geometry = true;
}

double KLN3_help_parameter::mapped(double t) const
{
    if (!m_geometry)
        return t;
    double low = 0.0, high = 0.0;
    if (!unmapped() || m_geometry->parametric_limits(&low, &high) == KLN3_PARAMETRIC_BOUNDED)
        return m_geometry->parameter_map_into_range(t);
    return t;
}

KLN3_vec_3d KLN3_help_parameter::vector()
{
    KLN3_vec_3d p = nan_point();
    if (m_geometry)
        m_geometry->curve_evaluator(m_parameter, &p, nullptr, nullptr, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY);
    return p;
}

double KLN3_help_parameter::parameter_tol(bool tight) const
{
    KLN3_geometry* g = parametric();
    if (!g)
        return exact_parameter_tolerance;
    KLN3_vec_3d d1(0.0, 0.0, 0.0);
    g->parametric_curve_evaluator(parameter(), nullptr, &d1, nullptr, KLN3_DS_NO_DISCONTINUITY, true, true);
    const double s = d1.length();
    if (s == 0.0 || !(s == s))
        return exact_parameter_tolerance;
    return std::max(position_tolerance(tight) / s, exact_parameter_tolerance);
}

void KLN3_help_parameter::set_value(double t) { m_parameter = mapped(t); }

void KLN3_help_parameter::set_value(KLN3_help_point* other)
{
    if (other)
        m_parameter = mapped(other->parameter());
}

bool KLN3_help_parameter::equal_parameter_value(KLN3_help_point* other, bool tight)
{
    if (!other || !other->has_parameter() || !parametric() || !other->parametric())
        return false;
    if (host_of(this) != host_of(other))
        return false;
    double p1 = parameter(), p2 = other->parameter();
    if (!unmapped()) {
        p1 = parametric()->parameter_map_into_range(p1);
        p2 = parametric()->parameter_map_into_range(p2);
    }
    return std::fabs(p1 - p2) < std::min(parameter_tol(tight), other->parameter_tol(tight));
}

bool KLN3_help_parameter::equal(KLN3_help_point* other, bool tight, KLN3_which_params)
{
    return equal_parameter_value(other, tight);
}

bool KLN3_help_parameter::equal_parameter(KLN3_help_point* other, bool tight, KLN3_which_params)
{
    return equal_parameter_value(other, tight);
}

double KLN3_help_parameter::angle_of(const KLN3_vec_3d& p) const
{
    KLN3_geometry* g = parametric();
    KLN3_vec_3d a = nan_point(), b = nan_point(), c = nan_point();
    g->curve_evaluator(0.0, &a, nullptr, nullptr, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY);
    g->curve_evaluator(3.141592653589793, &b, nullptr, nullptr, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY);
    g->curve_evaluator(3.141592653589793 / 2.0, &c, nullptr, nullptr, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY);
    const KLN3_vec_3d m = 0.5 * (a + b);
    KLN3_vec_3d n = (a - m) * (c - m);
    const double length = n.length();
    if (length > 0.0)
        n = (1.0 / length) * n;
    return std::atan2(n % ((a - m) * (p - m)), (a - m) % (p - m));
}

void KLN3_help_parameter::find_parameters_of_vector(const KLN3_vec_3d& p)
{
    if (parametric())
        m_parameter = angle_of(p);
}

// The circle kind.

KLN3_circle_help_point::KLN3_circle_help_point(KLN3_g3_globals& g, KLN3_geometry* geometry, double t)
    : KLN3_null_help(g), KLN3_help_vector(g), KLN3_help_parameter(g, geometry, t)
{
}

KLN3_circle_help_point::KLN3_circle_help_point(KLN3_g3_globals& g, const KLN3_cir_3d& circle, double t)
    : KLN3_null_help(g), KLN3_help_vector(g), KLN3_help_parameter(g, nullptr, t)
{
    own_geometry(new KLN3_geometry(g, nullptr, new KLN3_internal_circle(g, circle), KLN3_GT_UNKNOWN, nullptr));
}

void KLN3_circle_help_point::uv_parameters(double* u, double* v) const
{
    if (u)
        *u = 0.0;
    if (v)
        *v = m_parameter;
}

void KLN3_circle_help_point::set_value(double t)
{
    m_parameter = mapped(t);
    if (m_geometry)
        m_geometry->curve_evaluator(m_parameter, &m_vector, nullptr, nullptr, nullptr, nullptr,
                                    KLN3_DS_NO_DISCONTINUITY);
}

void KLN3_circle_help_point::set_value(const KLN3_vec_3d& p)
{
    m_vector = p;
    if (m_geometry)
        m_parameter = mapped(KLN3_cir_3d(m_geometry).parameter_point(g3_globals(), p));
}

void KLN3_circle_help_point::set_value(KLN3_help_point* other)
{
    if (!other)
        return;
    m_parameter = mapped(other->parameter());
    m_vector = other->vector();
}

bool KLN3_circle_help_point::equal(KLN3_help_point* other, bool tight, KLN3_which_params)
{
    return equal_vector(other, tight);
}

bool KLN3_circle_help_point::equal_parameter(KLN3_help_point* other, bool tight, KLN3_which_params)
{
    return equal_parameter_value(other, tight);
}

// The sweep kind.

KLN3_sweep_help_point::KLN3_sweep_help_point(KLN3_g3_globals& g, KLN3_geometry* geometry, double t)
    : KLN3_null_help(g), KLN3_help_vector(g), KLN3_help_parameter(g, geometry, t)
{
}

KLN3_vec_3d KLN3_sweep_help_point::on_sweep_line(double t, const KLN3_vec_3d& p)
{
    if (!m_geometry)
        return p;
    KLN3_vec_3d base = nan_point();
    m_geometry->sweep_evaluator(t, &base, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY, true);
    const KLN3_vec_3d d = m_geometry->sweep_direction().vec_3d();
    return base + ((p - base) % d) * d;
}

void KLN3_sweep_help_point::set_value(double t)
{
    m_parameter = mapped(t);
    m_vector = on_sweep_line(m_parameter, m_vector);
}

void KLN3_sweep_help_point::set_value(KLN3_help_point* other)
{
    if (!other)
        return;
    m_parameter = mapped(other->parameter());
    m_vector = on_sweep_line(m_parameter, other->vector());
}

bool KLN3_sweep_help_point::equal(KLN3_help_point* other, bool tight, KLN3_which_params which)
{
    if (!other || !parametric() || !other->parametric() || host_of(this) != host_of(other))
        return false;
    if (which == 0 || which == 1 || which == 3) {
        KLN3_vec_3d p1 = nan_point(), p2 = nan_point();
        KLN3_vec_3d d1(0.0, 0.0, 0.0), d2(0.0, 0.0, 0.0), s1(0.0, 0.0, 0.0), s2(0.0, 0.0, 0.0);
        const double t1 = parameter(), t2 = other->parameter();
        parametric()->sweep_evaluator(t1, &p1, &d1, &s1, KLN3_DS_NO_DISCONTINUITY, true);
        other->parametric()->sweep_evaluator(t2, &p2, &d2, &s2, KLN3_DS_NO_DISCONTINUITY, true);
        if (!equal_parameters_helper(g3_globals(), t1, t2, d1, d2, tight))
            return false;
        if (!d1.zero_length(g3_globals()) && !d2.zero_length(g3_globals())) {
            if (!equal_first_derivatives_helper(g3_globals(), d1, d2, s1, s2, tight))
                return false;
            if (!(d1 % d2 > 0.0))
                return false;
        }
    }
    if (which == 2 || which == 3) {
        if ((other->vector() - m_vector).length() >= position_tolerance(tight))
            return false;
    }
    return true;
}

bool KLN3_sweep_help_point::equal_parameter(KLN3_help_point* other, bool tight, KLN3_which_params)
{
    return equal_parameter_value(other, tight);
}

// The parameter-vector kind.

KLN3_parameter_vector_help::KLN3_parameter_vector_help(KLN3_g3_globals& g, KLN3_geometry* geometry, double t)
    : KLN3_null_help(g), KLN3_help_parameter(g, geometry, t), KLN3_help_vector(g)
{
}

KLN3_vec_3d KLN3_parameter_vector_help::vector()
{
    return m_vector_set ? m_vector : KLN3_help_parameter::vector();
}

void KLN3_parameter_vector_help::set_value(double t)
{
    m_parameter = mapped(t);
    m_parameter_set = true;
}

void KLN3_parameter_vector_help::set_value(const KLN3_vec_3d& p)
{
    m_vector = p;
    m_vector_set = true;
}

void KLN3_parameter_vector_help::set_value(KLN3_help_point* other)
{
    if (!other)
        return;
    m_parameter = mapped(other->parameter());
    m_parameter_set = true;
}

bool KLN3_parameter_vector_help::equal(KLN3_help_point* other, bool tight, KLN3_which_params)
{
    if (m_parameter_set && !equal_parameter_value(other, tight))
        return false;
    if (m_vector_set && !equal_vector(other, tight))
        return false;
    return true;
}

bool KLN3_parameter_vector_help::equal_parameter(KLN3_help_point* other, bool tight, KLN3_which_params)
{
    return m_parameter_set && equal_parameter_value(other, tight);
}

// The surface kinds.

KLN3_uv_help::KLN3_uv_help(KLN3_g3_globals& g, KLN3_geometry* geometry, double u, double v)
    : KLN3_null_help(g), m_u(u), m_v(v), m_geometry(geometry)
{
}

KLN3_vec_3d KLN3_uv_help::vector()
{
    KLN3_vec_3d p = nan_point();
    if (m_geometry)
        m_geometry->uv_evaluator(m_u, m_v, &p, nullptr, nullptr, nullptr, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY,
                                 KLN3_DS_NO_DISCONTINUITY, true, true);
    return p;
}

void KLN3_uv_help::uv_parameters(double* u, double* v) const
{
    if (u)
        *u = m_u;
    if (v)
        *v = m_v;
}

void KLN3_uv_help::set_value(KLN3_help_point* other)
{
    if (other)
        other->uv_parameters(&m_u, &m_v);
}

void KLN3_uv_help::set_uv_values(double u, double v)
{
    m_u = u;
    m_v = v;
}

void KLN3_uv_help::find_parameters_of_vector(const KLN3_vec_3d& p)
{
    if (m_geometry)
        KLN3_dimension_parameters_of_point(m_geometry, p, &m_u, &m_v);
}

namespace {

struct surface_sample {
    KLN3_vec_3d p, du, dv, duu, duv, dvv;
};

surface_sample sample(KLN3_geometry* g, double u, double v)
{
    const KLN3_vec_3d zero(0.0, 0.0, 0.0);
    surface_sample s{nan_point(), zero, zero, zero, zero, zero};
    g->uv_evaluator(u, v, &s.p, &s.du, &s.dv, &s.duu, &s.duv, &s.dvv, KLN3_DS_NO_DISCONTINUITY,
                    KLN3_DS_NO_DISCONTINUITY, true, true);
    return s;
}

KLN3_vec_3d unit(const KLN3_vec_3d& v)
{
    const double l = v.length();
    return l > 0.0 ? (1.0 / l) * v : v;
}

}  // namespace

bool KLN3_uv_help::equal(KLN3_help_point* other, bool tight, KLN3_which_params which)
{
    if (!other || !other->has_uv_parameters() || !m_geometry || !other->parametric() ||
        host_of(this) != host_of(other))
        return false;
    KLN3_g3_globals& g = g3_globals();
    double u2 = 0.0, v2 = 0.0;
    other->uv_parameters(&u2, &v2);
    const surface_sample a = sample(m_geometry, m_u, m_v);
    const surface_sample b = sample(other->parametric(), u2, v2);
    const bool compare_u = allows_first(which), compare_v = allows_second(which);
    if (compare_u) {
        if (!equal_parameters_helper(g, m_u, u2, a.du, b.du, tight))
            return false;
        if (!a.du.zero_length(g) && !b.du.zero_length(g) && a.du % b.du < 0.0)
            return false;
    }
    if (compare_v) {
        if (!equal_parameters_helper(g, m_v, v2, a.dv, b.dv, tight))
            return false;
        if (!a.dv.zero_length(g) && !b.dv.zero_length(g) && a.dv % b.dv < 0.0)
            return false;
    }
    if (!(compare_u && compare_v))
        return true;
    const double tolerance = position_tolerance(tight);
    if ((a.p - b.p).length() > tolerance)
        return false;
    if ((a.du.length() == 0.0 && b.du.length() == 0.0) || (a.dv.length() == 0.0 && b.dv.length() == 0.0))
        return true;
    // Equal when the two normals differ by no more than the normal turns
    // over one parameter tolerance. The bound is inclusive so that a help
    // point on a flat surface, where the normal does not turn at all, still
    // equals itself.
    const KLN3_vec_3d mean_u = 0.5 * (a.du + b.du);
    const KLN3_vec_3d mean_v = 0.5 * (a.dv + b.dv);
    const KLN3_vec_3d mean_uu = 0.5 * (a.duu + b.duu);
    const KLN3_vec_3d mean_vv = 0.5 * (a.dvv + b.dvv);
    const KLN3_vec_3d mean_uv = 0.5 * (a.duv + b.duv);
    const double hu = tolerance / ((a.du.length() + b.du.length()) / 2.0);
    const double hv = tolerance / ((a.dv.length() + b.dv.length()) / 2.0);
    const KLN3_vec_3d mean_normal = unit(mean_u * mean_v);
    const KLN3_vec_3d moved_u = mean_u + hu * mean_uu + hv * mean_uv;
    const KLN3_vec_3d moved_v = mean_v + hv * mean_vv + hu * mean_uv;
    const KLN3_vec_3d moved_normal = unit(moved_u * moved_v);
    const KLN3_vec_3d n1 = unit(a.du * a.dv);
    const KLN3_vec_3d n2 = unit(b.du * b.dv);
    return (n1 * n2).length() <= (moved_normal * mean_normal).length();
}

KLN3_uv_vector_help::KLN3_uv_vector_help(KLN3_g3_globals& g, KLN3_geometry* geometry, double u, double v)
    : KLN3_null_help(g), KLN3_uv_help(g, geometry, u, v)
{
}

void KLN3_uv_vector_help::set_value(const KLN3_vec_3d& p)
{
    if (!m_geometry)
        return;
    double u = m_u, v = m_v;
    const bool found = KLN3_dimension_parameters_of_point(m_geometry, p, &u, &v);
    m_u = u;
    if (found)
        m_v = v;
}

void KLN3_uv_vector_help::set_value(KLN3_help_point* other)
{
    if (!other)
        return;
    double u = 0.0, v = 0.0;
    other->uv_parameters(&u, &v);
    m_u = u;
    KLN3_geometry* o = other->parametric();
    m_v = m_geometry && o ? KLN3_dimension_convert_axis_parameter(m_geometry, v, o->x_axis(), o->y_axis()) : v;
}

bool KLN3_uv_vector_help::equal(KLN3_help_point* other, bool tight, KLN3_which_params which)
{
    if (!other || other->identify() != UV_VECTOR_HELP || !m_geometry || !other->parametric())
        return false;
    KLN3_g3_globals& g = g3_globals();
    KLN3_geometry* o = other->parametric();
    double u1 = m_u, v1 = m_v;
    if (host_of(this) != host_of(other)) {
        // Turn this v into the other surface's frame.
        const KLN3_vec_3d x1 = m_geometry->x_axis().vec_3d();
        v1 += std::atan2(x1 % o->y_axis().vec_3d(), x1 % o->x_axis().vec_3d());
    }
    double u2 = 0.0, v2 = 0.0;
    other->uv_parameters(&u2, &v2);
    if (which == 1)
        v2 = v1;
    else if (which == 2)
        u2 = u1;
    const surface_sample a = sample(m_geometry, u1, v1);
    const surface_sample b = sample(m_geometry, u2, v2);
    if ((a.p - b.p).length() > position_tolerance(tight))
        return false;
    if (allows_first(which) && !equal_parameters_helper(g, u1, u2, a.du, b.du, tight))
        return false;
    if (allows_second(which) && !equal_parameters_helper(g, v1, v2, a.dv, b.dv, tight))
        return false;
    return true;
}

// Kind objects on their own.

KLN3_help_point* KLN3_new_help_point(KLN3_geometry* g, KLN3_alias_type a)
{
    return g ? new_kind(g->g3_globals(), g, a) : nullptr;
}

KLN3_help_point* KLN3_new_help_point(KLN3_help_point* h)
{
    if (!h)
        return nullptr;
    KLN3_help_point* copy = nullptr;
    switch (h->identify()) {
    case KLN3_help_point::HELP_VECTOR:
        if (KLN3_help_vector* k = h->help_vector())
            copy = new KLN3_help_vector(*k);
        break;
    case KLN3_help_point::HELP_PARAMETER:
        if (KLN3_help_parameter* k = h->help_parameter())
            copy = new KLN3_help_parameter(*k);
        break;
    case KLN3_help_point::CIRCLE_HELP_POINT:
        if (KLN3_circle_help_point* k = h->circle_help())
            copy = new KLN3_circle_help_point(*k);
        break;
    case KLN3_help_point::SWEEP_HELP_POINT:
        if (KLN3_sweep_help_point* k = h->sweep_help())
            copy = new KLN3_sweep_help_point(*k);
        break;
    case KLN3_help_point::PARAMETER_VECTOR_HELP:
        if (KLN3_parameter_vector_help* k = h->parameter_vector())
            copy = new KLN3_parameter_vector_help(*k);
        break;
    case KLN3_help_point::UV_HELP:
        if (KLN3_uv_help* k = h->uv_help())
            copy = new KLN3_uv_help(*k);
        break;
    case KLN3_help_point::UV_VECTOR_HELP:
        if (KLN3_uv_vector_help* k = h->uv_vector_help())
            copy = new KLN3_uv_vector_help(*k);
        break;
    default:
        break;
    }
    if (copy && h->unmapped() && !copy->unmapped())
        copy->add_curve_length_ref();
    return copy;
}
