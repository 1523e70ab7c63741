#include "kln3/geometry/dd_help_point.h"

#include <cmath>
#include <limits>

#include "kln3/base/con_3d.h"
#include "kln3/base/tolerances.h"
#include "kln3/base/tor_3d.h"
#include "kln3/base/transform_3d.h"
#include "kln3/geometry/dimension_geometry.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/help_point.h"
#include "kln3/geometry/temp_apply_transforms.h"

namespace {

KLN3_vec_3d nan_point()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return KLN3_vec_3d(nan, nan, nan);
}

double sum(double base, const double* offset) { return offset ? base + *offset : base; }

// A jiggle candidate: a step away from c that stays within bounded limits,
// else the middle of the range's width.
double jiggled(double c, double h, KLN3_parametric_type kind, double low, double high)
{
    double x = c + h;
    if (kind == KLN3_PARAMETRIC_BOUNDED && (x < low || x > high)) {
        x = c - h;
        if (x < low || x > high)
            x = (high - low) * 0.5;
    }
    return x;
}

// Whether two circles, or two cones or tori, are one shape.
bool same_circle(KLN3_g3_globals& g, const KLN3_cir_3d& a, const KLN3_cir_3d& b)
{
    const double L = KLN3_tolerance::linear(g);
    return a.centre().distance_to_vec(b.centre()) < L && a.direction().parallel(g, b.direction()) &&
           std::fabs(a.radius() - b.radius()) < L;
}

bool same_surface(KLN3_g3_globals& g, KLN3_geo_3d* a, KLN3_geo_3d* b)
{
    if (!a || !b || a->type() != b->type())
        return false;
    const double L = KLN3_tolerance::linear(g);
    if (a->type() == KLN3_GT_TORUS) {
        const auto* s = static_cast<KLN3_tor_3d*>(a);
        const auto* t = static_cast<KLN3_tor_3d*>(b);
        return s->centre().distance_to_vec(t->centre()) < L && s->direction().parallel(g, t->direction()) &&
               std::fabs(s->major_radius() - t->major_radius()) < L &&
               std::fabs(s->minor_radius() - t->minor_radius()) < L;
    }
    const auto* s = static_cast<KLN3_con_3d*>(a);
    const auto* t = static_cast<KLN3_con_3d*>(b);
    return s->centre().distance_to_vec(t->centre()) < L && s->direction().parallel(g, t->direction()) &&
           std::fabs(s->radius() - t->radius()) < L &&
           std::fabs(s->half_angle() - t->half_angle()) < KLN3_tolerance::angular(g);
}

// Whether a point lies on a cone or torus.
bool on_surface(KLN3_g3_globals& g, KLN3_geo_3d* s, KLN3_geometry* geometry, const KLN3_vec_3d& p)
{
    double u = 0.0, v = 0.0;
    if (!KLN3_dimension_parameters_of_point(geometry, p, &u, &v))
        return false;
    KLN3_vec_3d q = nan_point();
    if (s->type() == KLN3_GT_TORUS)
        static_cast<KLN3_tor_3d*>(s)->uv_evaluator(g, u, v, &q, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                   KLN3_DS_NO_DISCONTINUITY, KLN3_DS_NO_DISCONTINUITY);
    else
        static_cast<KLN3_con_3d*>(s)->uv_evaluator(g, u, v, &q, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                   KLN3_DS_NO_DISCONTINUITY, KLN3_DS_NO_DISCONTINUITY);
    return q.distance_to_vec(p) < KLN3_tolerance::linear(g);
}

}  // namespace

KLN3_dd_help_point* KLN3_new_dd_help_point(KLN3_geometry* g, KLN3_geometry_type t)
{
    if (!g || static_cast<int>(t) > 16 || static_cast<int>(t) < 0)
        return nullptr;
    KLN3_g3_globals& globals = g->g3_globals();
    switch (t) {
    case KLN3_GT_CIRCLE: return new KLN3_dd_circle_help(globals, g);
    case KLN3_GT_ELLIPSE: return new KLN3_dd_help_parameter_vector(globals, g);
    case KLN3_GT_TORUS:
    case KLN3_GT_CONE: return new KLN3_dd_help_uv_vector(globals, g);
    case KLN3_GT_PARAMETRIC_CURVE:
    case KLN3_GT_SPLINE_CURVE: return new KLN3_dd_help_parameter(globals, g);
    case KLN3_GT_ISO_PARAMETRIC_CURVE: return nullptr;
    case KLN3_GT_SWEEP_SURFACE:
    case KLN3_GT_SWEEP_SPLINE_SURFACE: return new KLN3_dd_sweep_help(globals, g);
    case KLN3_GT_SPIN_SURFACE: return new KLN3_dd_spin_help(globals, g);
    case KLN3_GT_PARAMETRIC_SURFACE:
    case KLN3_GT_SPLINE_SURFACE: return new KLN3_dd_uv_help(globals, g);
    default: return new KLN3_dd_help_vector(globals);
    }
}

double KLN3_dd_help_point::mapped(KLN3_geometry* g, double t) const
{
    if (!g)
        return t;
    double low = 0.0, high = 0.0;
    if (m_curve_length_refs > 0 && g->parametric_limits(&low, &high) != KLN3_PARAMETRIC_BOUNDED)
        return t;
    return g->parameter_map_into_range(t);
}

bool KLN3_dd_help_point::help_point_moved(KLN3_geometry* g, bool tight, KLN3_which_params which)
{
    KLN3_help_point now(g3_globals(), g, KLN3_ALIAS_NONE);
    KLN3_help_point base(g3_globals(), g, KLN3_ALIAS_NONE);
    if (m_curve_length_refs > 0) {
        now.add_curve_length_ref();
        base.add_curve_length_ref();
    }
    write_current(&now);
    write_original(&base);
    return !base.equal(&now, tight, which);
}

KLN3_vec_3d KLN3_dd_help_vector::offset_vector() const
{
    const KLN3_vec_3d* offset = m_vector_offsets.offset(g3_globals());
    return offset ? m_original_vector + *offset : m_original_vector;
}

KLN3_vec_3d KLN3_dd_help_vector::vector() { return offset_vector(); }

void KLN3_dd_help_vector::initialise_from(KLN3_help_point* h)
{
    if (h)
        m_original_vector = h->vector();
}

void KLN3_dd_help_vector::set_help_vector(const KLN3_vec_3d& p, KLN3_geometry* frame)
{
    KLN3_vec_3d target = p;
    if (frame) {
        if (const KLN3_transform_3d* t = frame->transform())
            t->inverse().apply(&target);
    }
    m_vector_offsets.concatenate_offset(g3_globals(), target - vector());
}

void KLN3_dd_help_vector::set_help_point(KLN3_help_point* h, KLN3_geometry* frame)
{
    if (!h)
        return;
    if (frame)
        set_help_vector(h->vector(), frame);
    else
        m_vector_offsets.concatenate_offset(g3_globals(), h->vector() - vector());
}

void KLN3_dd_help_vector::write_current(KLN3_help_point* h)
{
    if (h)
        h->set_value(vector());
}

void KLN3_dd_help_vector::reset_for_compute()
{
    if (!locked())
        m_vector_offsets.set_at_identity(g3_globals());
}

// The parameter kind.

KLN3_dd_help_parameter::KLN3_dd_help_parameter(KLN3_g3_globals& g, KLN3_geometry* geometry, double t)
    : KLN3_dd_help_point(g), m_original_parameter(t), m_geometry(geometry)
{
}

double KLN3_dd_help_parameter::current_parameter() const
{
    return sum(m_original_parameter, m_parameter_offsets.offset(g3_globals()));
}

double KLN3_dd_help_parameter::parameter() { return current_parameter(); }

KLN3_vec_3d KLN3_dd_help_parameter::vector()
{
    KLN3_vec_3d p = nan_point();
    if (m_geometry)
        m_geometry->curve_evaluator(current_parameter(), &p, nullptr, nullptr, nullptr, nullptr,
                                    KLN3_DS_NO_DISCONTINUITY);
    return p;
}

void KLN3_dd_help_parameter::set_original_parameter(double t) { m_original_parameter = mapped(m_geometry, t); }

void KLN3_dd_help_parameter::initialise_from(KLN3_help_point* h)
{
    if (h)
        m_original_parameter = h->parameter();
}

void KLN3_dd_help_parameter::set_help_parameter(double t)
{
    if (first_locked())
        return;
    const double target = mapped(m_geometry, t);
    m_parameter_offsets.concatenate_offset(g3_globals(), target - current_parameter());
}

void KLN3_dd_help_parameter::set_help_point(KLN3_help_point* h, KLN3_geometry*)
{
    if (h)
        KLN3_dd_help_parameter::set_help_parameter(h->parameter());
}

void KLN3_dd_help_parameter::commit_current() { m_original_parameter = current_parameter(); }

bool KLN3_dd_help_parameter::jiggle(double amount)
{
    if (first_locked() || !m_geometry)
        return false;
    double low = 0.0, high = 0.0;
    const KLN3_parametric_type kind = m_geometry->parametric_limits(&low, &high);
    const double c = current_parameter();
    const double h = std::sqrt(KLN3_tolerance::angular(g3_globals())) * std::fabs(high - low) * 1.23456789 * amount;
    set_help_parameter(jiggled(c, h, kind, low, high));
    return true;
}

void KLN3_dd_help_parameter::write_current(KLN3_help_point* h)
{
    if (h)
        h->set_value(current_parameter());
}

void KLN3_dd_help_parameter::write_original(KLN3_help_point* h)
{
    if (h)
        h->set_value(m_original_parameter);
}

void KLN3_dd_help_parameter::use_dynamic_undo() { m_parameter_offsets.use_dynamic_undo(g3_globals()); }
void KLN3_dd_help_parameter::reset_for_resolve() { m_parameter_offsets.reset_for_resolve(); }
void KLN3_dd_help_parameter::reset_for_compute()
{
    if (!first_locked())
        m_parameter_offsets.reset_for_compute(g3_globals());
}
void KLN3_dd_help_parameter::toggle_with_start() { m_parameter_offsets.toggle_with_start(g3_globals()); }
void KLN3_dd_help_parameter::toggle_with_inter() { m_parameter_offsets.toggle_with_inter(g3_globals()); }
void KLN3_dd_help_parameter::set_at_identity() { m_parameter_offsets.set_at_identity(g3_globals()); }
void KLN3_dd_help_parameter::set_inter_from_current() { m_parameter_offsets.set_inter_from_current(g3_globals()); }
void KLN3_dd_help_parameter::reset_all_transforms() { m_parameter_offsets.reset_all_transforms(); }

// The circle kind.

KLN3_dd_circle_help::KLN3_dd_circle_help(KLN3_g3_globals& g, KLN3_geometry* geometry)
    : KLN3_dd_help_point(g), KLN3_dd_help_parameter(g, geometry),
      m_committed_circle(g, KLN3_vec_3d(0.0, 0.0, 0.0), KLN3_dir_3d::z_dir(), 1.0)
{
    m_original_vector = vector();
    m_committed_vector = m_original_vector;
}

KLN3_cir_3d KLN3_dd_circle_help::circle() const
{
    const KLN3_dir_3d x = m_geometry->x_axis();
    const KLN3_dir_3d y = m_geometry->y_axis();
    return KLN3_cir_3d(m_geometry, &x, &y);
}

double KLN3_dd_circle_help::angle_of(const KLN3_vec_3d& p) const
{
    return mapped(m_geometry, circle().parameter_point(g3_globals(), p));
}

KLN3_vec_3d KLN3_dd_circle_help::vector()
{
    KLN3_vec_3d p = nan_point();
    if (m_geometry)
        circle().curve_evaluator(g3_globals(), current_parameter(), &p, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY);
    return p;
}

void KLN3_dd_circle_help::set_original_vector(const KLN3_vec_3d& p)
{
    m_original_vector = p;
    if (m_geometry)
        m_original_parameter = angle_of(p);
}

void KLN3_dd_circle_help::set_original_vector_unapplied(const KLN3_vec_3d& p)
{
    KLN3_temp_apply_transforms scope(g3_globals(), KLN3_AT_NONE);
    set_original_vector(p);
}

void KLN3_dd_circle_help::resnap_original()
{
    if (!m_geometry)
        return;
    const KLN3_cir_3d now(m_geometry);
    if (same_circle(g3_globals(), now, m_committed_circle)) {
        set_original_vector_unapplied(m_committed_vector);
        return;
    }
    KLN3_current_accuracy acc;
    if (m_original_vector.coincident(g3_globals(), now, acc))
        set_original_vector_unapplied(m_original_vector);
    else
        set_original_vector_unapplied(m_committed_vector);
}

void KLN3_dd_circle_help::initialise_from(KLN3_help_point* h)
{
    if (!h || !m_geometry)
        return;
    KLN3_temp_apply_transforms scope(g3_globals(), KLN3_AT_NONE);
    m_original_vector = h->vector();
    m_original_parameter = angle_of(m_original_vector);
}

void KLN3_dd_circle_help::set_help_vector(const KLN3_vec_3d& p, KLN3_geometry*)
{
    if (!m_geometry)
        return;
    const double t = KLN3_cir_3d(m_geometry).parameter_point(g3_globals(), p);
    set_help_parameter(m_geometry->parameter_map_into_range(t));
}

void KLN3_dd_circle_help::set_help_point(KLN3_help_point* h, KLN3_geometry*)
{
    if (h && m_geometry)
        set_help_parameter(angle_of(h->vector()));
}

void KLN3_dd_circle_help::commit_current()
{
    m_committed_vector = vector();
    if (m_geometry)
        m_committed_circle = KLN3_cir_3d(m_geometry);
    m_original_parameter = current_parameter();
}

void KLN3_dd_circle_help::write_current(KLN3_help_point* h)
{
    if (h)
        h->set_value(vector());
}

void KLN3_dd_circle_help::write_original(KLN3_help_point* h)
{
    if (h)
        h->set_value(original_vector());
}

// The parameter-vector kind.

KLN3_dd_help_parameter_vector::KLN3_dd_help_parameter_vector(KLN3_g3_globals& g, KLN3_geometry* geometry)
    : KLN3_dd_help_point(g), KLN3_dd_help_parameter(g, geometry), KLN3_dd_help_vector(g)
{
}

KLN3_vec_3d KLN3_dd_help_parameter_vector::vector()
{
    KLN3_vec_3d p = nan_point();
    if (m_geometry)
        m_geometry->parametric_curve_evaluator(current_parameter(), &p, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY,
                                               true, true);
    return p;
}

void KLN3_dd_help_parameter_vector::set_original_vector(const KLN3_vec_3d& p)
{
    m_original_vector = p;
    if (m_geometry)
        m_original_parameter = mapped(m_geometry, KLN3_dimension_parameter_of_point(m_geometry, p));
}

void KLN3_dd_help_parameter_vector::set_original_vector_unapplied(const KLN3_vec_3d& p)
{
    KLN3_temp_apply_transforms scope(g3_globals(), KLN3_AT_NONE);
    set_original_vector(p);
}

void KLN3_dd_help_parameter_vector::initialise_from(KLN3_help_point* h)
{
    if (!h)
        return;
    m_original_vector = h->vector();
    m_original_parameter = h->parameter();
}

void KLN3_dd_help_parameter_vector::set_help_vector(const KLN3_vec_3d& p, KLN3_geometry* frame)
{
    KLN3_dd_help_vector::set_help_vector(p, frame);
    KLN3_geometry* g = frame ? frame : m_geometry;
    if (g)
        set_help_parameter(KLN3_dimension_parameter_of_point(g, p));
}

void KLN3_dd_help_parameter_vector::set_help_point(KLN3_help_point* h, KLN3_geometry* frame)
{
    KLN3_dd_help_vector::set_help_point(h, frame);
    KLN3_dd_help_parameter::set_help_point(h, frame);
}

void KLN3_dd_help_parameter_vector::commit_current()
{
    m_original_vector = offset_vector();
    m_original_parameter = current_parameter();
}

void KLN3_dd_help_parameter_vector::write_current(KLN3_help_point* h)
{
    if (!h)
        return;
    h->set_value(offset_vector());
    if (h->has_parameter())
        h->set_value(current_parameter());
    h->set_value(offset_vector());
    if (h->has_vector())
        h->set_value(vector());
}

void KLN3_dd_help_parameter_vector::write_original(KLN3_help_point* h)
{
    if (!h)
        return;
    h->set_value(original_vector());
    h->set_value(m_original_parameter);
}

void KLN3_dd_help_parameter_vector::use_dynamic_undo()
{
    KLN3_dd_help_parameter::use_dynamic_undo();
    KLN3_dd_help_vector::use_dynamic_undo();
}
void KLN3_dd_help_parameter_vector::reset_for_resolve()
{
    KLN3_dd_help_parameter::reset_for_resolve();
    KLN3_dd_help_vector::reset_for_resolve();
}
void KLN3_dd_help_parameter_vector::reset_for_compute()
{
    KLN3_dd_help_parameter::reset_for_compute();
    if (!locked())
        m_vector_offsets.set_at_identity(g3_globals());
}
void KLN3_dd_help_parameter_vector::toggle_with_start()
{
    KLN3_dd_help_parameter::toggle_with_start();
    KLN3_dd_help_vector::toggle_with_start();
}
void KLN3_dd_help_parameter_vector::toggle_with_inter()
{
    KLN3_dd_help_parameter::toggle_with_inter();
    KLN3_dd_help_vector::toggle_with_inter();
}
void KLN3_dd_help_parameter_vector::set_at_identity()
{
    KLN3_dd_help_parameter::set_at_identity();
    KLN3_dd_help_vector::set_at_identity();
}
void KLN3_dd_help_parameter_vector::set_inter_from_current()
{
    KLN3_dd_help_parameter::set_inter_from_current();
    KLN3_dd_help_vector::set_inter_from_current();
}
void KLN3_dd_help_parameter_vector::reset_all_transforms()
{
    KLN3_dd_help_parameter::reset_all_transforms();
    KLN3_dd_help_vector::reset_all_transforms();
}

// The sweep kind.

KLN3_dd_sweep_help::KLN3_dd_sweep_help(KLN3_g3_globals& g, KLN3_geometry* geometry)
    : KLN3_dd_help_point(g), KLN3_dd_help_vector(g), KLN3_dd_help_parameter(g, geometry)
{
}

void KLN3_dd_sweep_help::initialise_from(KLN3_help_point* h)
{
    if (!h)
        return;
    m_original_vector = h->vector();
    m_original_parameter = h->parameter();
}

void KLN3_dd_sweep_help::set_help_point(KLN3_help_point* h, KLN3_geometry* frame)
{
    if (!h)
        return;
    m_vector_offsets.concatenate_offset(g3_globals(), h->vector() - offset_vector());
    KLN3_dd_help_parameter::set_help_point(h, frame);
}

void KLN3_dd_sweep_help::commit_current()
{
    m_original_vector = offset_vector();
    m_original_parameter = current_parameter();
}

void KLN3_dd_sweep_help::write_current(KLN3_help_point* h)
{
    if (!h)
        return;
    h->set_value(offset_vector());
    h->set_value(current_parameter());
}

void KLN3_dd_sweep_help::write_original(KLN3_help_point* h)
{
    if (!h)
        return;
    h->set_value(m_original_vector);
    h->set_value(m_original_parameter);
}

void KLN3_dd_sweep_help::use_dynamic_undo()
{
    KLN3_dd_help_parameter::use_dynamic_undo();
    KLN3_dd_help_vector::use_dynamic_undo();
}
void KLN3_dd_sweep_help::reset_for_resolve()
{
    KLN3_dd_help_parameter::reset_for_resolve();
    KLN3_dd_help_vector::reset_for_resolve();
}
void KLN3_dd_sweep_help::reset_for_compute()
{
    KLN3_dd_help_parameter::reset_for_compute();
    if (!locked())
        m_vector_offsets.set_at_identity(g3_globals());
}
void KLN3_dd_sweep_help::toggle_with_start()
{
    KLN3_dd_help_parameter::toggle_with_start();
    KLN3_dd_help_vector::toggle_with_start();
}
void KLN3_dd_sweep_help::toggle_with_inter()
{
    KLN3_dd_help_parameter::toggle_with_inter();
    KLN3_dd_help_vector::toggle_with_inter();
}
void KLN3_dd_sweep_help::set_at_identity()
{
    KLN3_dd_help_parameter::set_at_identity();
    KLN3_dd_help_vector::set_at_identity();
}
void KLN3_dd_sweep_help::set_inter_from_current()
{
    KLN3_dd_help_parameter::set_inter_from_current();
    KLN3_dd_help_vector::set_inter_from_current();
}
void KLN3_dd_sweep_help::reset_all_transforms()
{
    KLN3_dd_help_parameter::reset_all_transforms();
    KLN3_dd_help_vector::reset_all_transforms();
}

// The surface kinds.

KLN3_dd_uv_help::KLN3_dd_uv_help(KLN3_g3_globals& g, KLN3_geometry* geometry, double u, double v)
    : KLN3_dd_help_point(g), m_original_u(u), m_original_v(v), m_geometry(geometry)
{
}

void KLN3_dd_uv_help::current_uv(double* u, double* v) const
{
    *u = sum(m_original_u, m_u_offsets.offset(g3_globals()));
    *v = sum(m_original_v, m_v_offsets.offset(g3_globals()));
}

void KLN3_dd_uv_help::map_uv(double* u, double* v) const
{
    if (m_geometry)
        m_geometry->uv_map_into_range(u, v);
}

KLN3_vec_3d KLN3_dd_uv_help::vector()
{
    KLN3_vec_3d p = nan_point();
    if (!m_geometry)
        return p;
    double u = 0.0, v = 0.0;
    current_uv(&u, &v);
    m_geometry->uv_evaluator(u, v, &p, nullptr, nullptr, nullptr, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY,
                             KLN3_DS_NO_DISCONTINUITY, true, true);
    return p;
}

void KLN3_dd_uv_help::uv_parameters(double* u, double* v, KLN3_geometry*)
{
    double cu = 0.0, cv = 0.0;
    current_uv(&cu, &cv);
    if (u)
        *u = cu;
    if (v)
        *v = cv;
}

void KLN3_dd_uv_help::set_original_uv(double u, double v, KLN3_geometry*)
{
    map_uv(&u, &v);
    m_original_u = u;
    m_original_v = v;
}

void KLN3_dd_uv_help::initialise_from(KLN3_help_point* h)
{
    if (h)
        h->uv_parameters(&m_original_u, &m_original_v);
}

void KLN3_dd_uv_help::set_help_point(KLN3_help_point* h, KLN3_geometry*)
{
    if (!h)
        return;
    double u = 0.0, v = 0.0;
    h->uv_parameters(&u, &v);
    double cu = 0.0, cv = 0.0;
    uv_parameters(&cu, &cv, h->parametric());
    if (first_locked())
        u = cu;
    if (second_locked())
        v = cv;
    map_uv(&u, &v);
    set_help_uv_parameters(u, v, h->parametric());
}

void KLN3_dd_uv_help::set_help_uv_parameters(double u, double v, KLN3_geometry*)
{
    double cu = 0.0, cv = 0.0;
    current_uv(&cu, &cv);
    if (first_locked())
        u = cu;
    if (second_locked())
        v = cv;
    map_uv(&u, &v);
    m_u_offsets.concatenate_offset(g3_globals(), u - cu);
    m_v_offsets.concatenate_offset(g3_globals(), v - cv);
}

void KLN3_dd_uv_help::commit_current() { current_uv(&m_original_u, &m_original_v); }

bool KLN3_dd_uv_help::jiggle(double amount)
{
    if (locked() || !m_geometry)
        return false;
    KLN3_parametric_type u_kind = KLN3_PARAMETRIC_BOUNDED, v_kind = KLN3_PARAMETRIC_BOUNDED;
    double u_low = 0.0, u_high = 0.0, v_low = 0.0, v_high = 0.0;
    m_geometry->uv_limits(&u_kind, &u_low, &u_high, &v_kind, &v_low, &v_high);
    double cu = 0.0, cv = 0.0;
    current_uv(&cu, &cv);
    const double root = std::sqrt(KLN3_tolerance::angular(g3_globals()));
    const double hu = root * std::fabs(u_high - u_low) * 1.23456789 * (amount * 1.472738431739);
    const double hv = root * std::fabs(v_high - v_low) * 1.23456789 * (amount * 0.936513454254);
    set_help_uv_parameters(jiggled(cu, hu, u_kind, u_low, u_high), jiggled(cv, hv, v_kind, v_low, v_high),
                           m_geometry);
    return true;
}

void KLN3_dd_uv_help::write_current(KLN3_help_point* h)
{
    if (!h)
        return;
    double u = 0.0, v = 0.0;
    uv_parameters(&u, &v, h->parametric());
    h->set_uv_values(u, v);
}

void KLN3_dd_uv_help::write_original(KLN3_help_point* h)
{
    if (h)
        h->set_uv_values(m_original_u, m_original_v);
}

void KLN3_dd_uv_help::original_uv(double* u, double* v)
{
    if (u)
        *u = m_original_u;
    if (v)
        *v = m_original_v;
}

void KLN3_dd_uv_help::use_dynamic_undo()
{
    m_u_offsets.use_dynamic_undo(g3_globals());
    m_v_offsets.use_dynamic_undo(g3_globals());
}
void KLN3_dd_uv_help::reset_for_resolve()
{
    m_u_offsets.reset_for_resolve();
    m_v_offsets.reset_for_resolve();
}
void KLN3_dd_uv_help::reset_for_compute()
{
    if (!first_locked())
        m_u_offsets.reset_for_compute(g3_globals());
    if (!second_locked())
        m_v_offsets.reset_for_compute(g3_globals());
}
void KLN3_dd_uv_help::toggle_with_start()
{
    m_u_offsets.toggle_with_start(g3_globals());
    m_v_offsets.toggle_with_start(g3_globals());
}
void KLN3_dd_uv_help::toggle_with_inter()
{
    m_u_offsets.toggle_with_inter(g3_globals());
    m_v_offsets.toggle_with_inter(g3_globals());
}
void KLN3_dd_uv_help::set_at_identity()
{
    m_u_offsets.set_at_identity(g3_globals());
    m_v_offsets.set_at_identity(g3_globals());
}
void KLN3_dd_uv_help::set_inter_from_current()
{
    m_u_offsets.set_inter_from_current(g3_globals());
    m_v_offsets.set_inter_from_current(g3_globals());
}
void KLN3_dd_uv_help::reset_all_transforms()
{
    m_u_offsets.reset_all_transforms();
    m_v_offsets.reset_all_transforms();
}

// The cone and torus kind.

KLN3_dd_help_uv_vector::KLN3_dd_help_uv_vector(KLN3_g3_globals& g, KLN3_geometry* geometry)
    : KLN3_dd_help_point(g), KLN3_dd_uv_help(g, geometry)
{
    m_original_vector = vector();
    m_committed_vector = m_original_vector;
}

KLN3_dd_help_uv_vector::KLN3_dd_help_uv_vector(const KLN3_dd_help_uv_vector& other)
    : KLN3_dd_help_point(other), KLN3_dd_uv_help(other), m_original_vector(other.m_original_vector),
      m_committed_vector(other.m_committed_vector)
{
    if (other.m_committed_surface) {
        if (other.m_committed_surface->type() == KLN3_GT_TORUS)
            m_committed_surface = new KLN3_tor_3d(*static_cast<KLN3_tor_3d*>(other.m_committed_surface));
        else
            m_committed_surface = new KLN3_con_3d(*static_cast<KLN3_con_3d*>(other.m_committed_surface));
    }
}

KLN3_dd_help_uv_vector::~KLN3_dd_help_uv_vector()
{
    if (m_committed_surface)
        m_committed_surface->erase();
}

double KLN3_dd_help_uv_vector::v_from(double v, KLN3_geometry* frame) const
{
    if (!frame || !m_geometry || frame == m_geometry)
        return v;
    return KLN3_dimension_convert_axis_parameter(m_geometry, v, frame);
}

KLN3_geo_3d* KLN3_dd_help_uv_vector::surface_now() const
{
    if (!m_geometry)
        return nullptr;
    if (m_geometry->type() == KLN3_GT_TORUS)
        return new KLN3_tor_3d(m_geometry);
    if (m_geometry->type() == KLN3_GT_CONE)
        return new KLN3_con_3d(m_geometry);
    return nullptr;
}

void KLN3_dd_help_uv_vector::uv_parameters(double* u, double* v, KLN3_geometry* frame)
{
    double cu = 0.0, cv = 0.0;
    current_uv(&cu, &cv);
    if (frame && m_geometry && frame != m_geometry)
        cv = KLN3_dimension_inverse_convert_axis_parameter(m_geometry, cv, frame);
    if (u)
        *u = cu;
    if (v)
        *v = cv;
}

void KLN3_dd_help_uv_vector::set_original_vector(const KLN3_vec_3d& p)
{
    m_original_vector = p;
    if (!m_geometry)
        return;
    double u = 0.0, v = 0.0;
    current_uv(&u, &v);
    double found_u = u, found_v = v;
    if (KLN3_dimension_parameters_of_point(m_geometry, p, &found_u, &found_v)) {
        u = found_u;
        v = found_v;
    }
    map_uv(&u, &v);
    m_original_u = u;
    m_original_v = v;
}

void KLN3_dd_help_uv_vector::set_original_vector_unapplied(const KLN3_vec_3d& p)
{
    KLN3_temp_apply_transforms scope(g3_globals(), KLN3_AT_NONE);
    set_original_vector(p);
}

void KLN3_dd_help_uv_vector::resnap_original()
{
    if (!m_committed_surface)
        return;
    KLN3_geo_3d* now = nullptr;
    {
        KLN3_temp_apply_transforms scope(g3_globals(), KLN3_AT_ENQUIRY);
        now = surface_now();
    }
    if (!now)
        return;
    if (same_surface(g3_globals(), now, m_committed_surface))
        set_original_vector(m_committed_vector);
    else if (on_surface(g3_globals(), now, m_geometry, m_original_vector))
        set_original_vector(m_original_vector);
    else
        set_original_vector(m_committed_vector);
    now->erase();
}

void KLN3_dd_help_uv_vector::set_original_uv(double u, double v, KLN3_geometry* frame)
{
    KLN3_dd_uv_help::set_original_uv(u, v_from(v, frame), nullptr);
}

void KLN3_dd_help_uv_vector::set_help_vector(const KLN3_vec_3d& p, KLN3_geometry* frame)
{
    if (!m_geometry)
        return;
    KLN3_vec_3d target = p;
    if (frame && frame != m_geometry && !frame->coincident(KLN3_ALIAS_NONE, m_geometry, KLN3_ALIAS_NONE)) {
        KLN3_transform_3d t;
        KLN3_find_transform(g3_globals(), &t, frame->value(), frame->direction(), m_geometry->value(),
                            m_geometry->direction(), nullptr);
        t.apply(&target);
    }
    double u = 0.0, v = 0.0;
    current_uv(&u, &v);
    double found_u = u, found_v = v;
    if (KLN3_dimension_parameters_of_point(m_geometry, target, &found_u, &found_v)) {
        u = found_u;
        v = found_v;
    }
    KLN3_dd_uv_help::set_help_uv_parameters(u, v, nullptr);
}

void KLN3_dd_help_uv_vector::set_help_point(KLN3_help_point* h, KLN3_geometry*)
{
    if (!h)
        return;
    set_help_vector(h->vector(), nullptr);
    if (h->has_uv_parameters()) {
        double u = 0.0, v = 0.0;
        h->uv_parameters(&u, &v);
        set_help_uv_parameters(u, v, h->parametric());
    }
}

void KLN3_dd_help_uv_vector::set_help_uv_parameters(double u, double v, KLN3_geometry* frame)
{
    KLN3_dd_uv_help::set_help_uv_parameters(u, v_from(v, frame), nullptr);
}

void KLN3_dd_help_uv_vector::commit_current()
{
    m_committed_vector = vector();
    if (KLN3_geo_3d* s = surface_now()) {
        if (m_committed_surface)
            m_committed_surface->erase();
        m_committed_surface = s;
    }
    current_uv(&m_original_u, &m_original_v);
}

// The spin surface kind.

KLN3_dd_spin_help::KLN3_dd_spin_help(KLN3_g3_globals& g, KLN3_geometry* geometry)
    : KLN3_dd_help_point(g), KLN3_dd_help_vector(g), KLN3_dd_uv_help(g, geometry)
{
}

double KLN3_dd_spin_help::parameter()
{
    double u = 0.0, v = 0.0;
    current_uv(&u, &v);
    return u;
}

void KLN3_dd_spin_help::set_original_vector(const KLN3_vec_3d& p)
{
    m_original_vector = p;
    if (!m_geometry)
        return;
    // The angle of the position about the spin axis.
    const KLN3_vec_3d centre = m_geometry->spin_centre();
    const KLN3_vec_3d axis = m_geometry->spin_direction().vec_3d();
    const KLN3_vec_3d foot = centre + ((p - centre) % axis) * axis;
    const KLN3_vec_3d radial = p - foot;
    double v = 0.0;
    const double distance = radial.length();
    if (!(distance < KLN3_tolerance::linear(g3_globals()))) {
        const KLN3_vec_3d r = (1.0 / distance) * radial;
        v = std::atan2(r % m_geometry->y_axis().vec_3d(), r % m_geometry->x_axis().vec_3d());
    }
    double u = parameter();
    map_uv(&u, &v);
    m_original_u = u;
    m_original_v = v;
}

void KLN3_dd_spin_help::set_original_parameter(double x)
{
    double u = 0.0, v = 0.0;
    current_uv(&u, &v);
    u = x;
    map_uv(&u, &v);
    m_original_u = u;
    m_original_v = v;
}

void KLN3_dd_spin_help::initialise_from(KLN3_help_point* h)
{
    if (!h)
        return;
    m_original_vector = h->vector();
    h->uv_parameters(&m_original_u, &m_original_v);
}

void KLN3_dd_spin_help::use_dynamic_undo()
{
    KLN3_dd_uv_help::use_dynamic_undo();
    KLN3_dd_help_vector::use_dynamic_undo();
}
void KLN3_dd_spin_help::reset_for_compute()
{
    KLN3_dd_uv_help::reset_for_compute();
    if (!locked())
        m_vector_offsets.set_at_identity(g3_globals());
}
void KLN3_dd_spin_help::toggle_with_start()
{
    KLN3_dd_uv_help::toggle_with_start();
    KLN3_dd_help_vector::toggle_with_start();
}
void KLN3_dd_spin_help::toggle_with_inter()
{
    KLN3_dd_uv_help::toggle_with_inter();
    KLN3_dd_help_vector::toggle_with_inter();
}
void KLN3_dd_spin_help::set_at_identity()
{
    KLN3_dd_uv_help::set_at_identity();
    KLN3_dd_help_vector::set_at_identity();
}
void KLN3_dd_spin_help::set_inter_from_current()
{
    KLN3_dd_uv_help::set_inter_from_current();
    KLN3_dd_help_vector::set_inter_from_current();
}
void KLN3_dd_spin_help::reset_all_transforms()
{
    KLN3_dd_uv_help::reset_all_transforms();
    KLN3_dd_help_vector::reset_all_transforms();
}
