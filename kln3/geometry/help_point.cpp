#include "kln3/geometry/help_point.h"

#include "kln3/base/tolerances.h"
#include "kln3/geometry/geometry.h"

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
    default:
        // The parameter and surface kinds come with the parametric
        // evaluation of the geometry model.
        return nullptr;
    }
}

}  // namespace

KLN3_help_point::KLN3_help_point(KLN3_g3_globals& g) : KLN3_G3_GLOBALS_ACCESSOR(g) {}

KLN3_help_point::KLN3_help_point(KLN3_g3_globals& g, KLN3_geometry* geometry, KLN3_alias_type a)
    : KLN3_G3_GLOBALS_ACCESSOR(g), m_kind(new_kind(g, geometry, a))
{
}

KLN3_help_point::KLN3_help_point(const KLN3_help_point& other)
    : KLN3_G3_GLOBALS_ACCESSOR(other), m_kind(other.m_kind ? other.m_kind->clone() : nullptr),
      m_lock(other.m_lock), m_compute_lock(other.m_compute_lock),
      m_curve_length_refs(other.m_curve_length_refs)
{
}

KLN3_help_point::~KLN3_help_point() { delete m_kind; }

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
    if (!other || !other->has_vector())
        return false;
    return (other->vector() - m_vector).length() < position_tolerance(tight);
}
