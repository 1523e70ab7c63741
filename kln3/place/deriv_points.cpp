#include "kln3/place/deriv_points.h"

#include <cmath>
#include <limits>

#include "kln3/base/dir_3d.h"
#include "kln3/base/tolerances.h"
#include "kln3/base/vec_3d.h"
#include "kln3/geometry/discontinuity_data.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/help_point.h"
#include "kln3/place/nr_info.h"
#include "kln3/place/nr_solvers.h"

// Matching the derivatives of two curves at a point. Each kind is a Newton
// problem in the parameter of one curve (the other curve's point held) or in
// the parameters of both.

namespace {

constexpr double tangent_converged = 4.930380657631324e-30;

bool parametric(const KLN3_geometry* g) { return g && g->a_pcurve_or_ellipse(); }

// The first and second derivatives of a curve at t on a side; false where
// the tangent is undefined.
bool derivatives(KLN3_geometry* g, double t, KLN3_discontinuity_side side, KLN3_vec_3d* c1, KLN3_vec_3d* c2)
{
    *c1 = KLN3_vec_3d(0.0, 0.0, 0.0);
    *c2 = KLN3_vec_3d(0.0, 0.0, 0.0);
    g->parametric_curve_evaluator(t, nullptr, c1, c2, side, true, true);
    return c1->length() > 0.0;
}

// What the residuals read of a curve at one parameter.
struct curve_point {
    KLN3_vec_3d c1, c2, c3, t, dt;
    bool ok = false;

    curve_point(KLN3_geometry* g, double u, KLN3_discontinuity_side side, bool third)
    {
        ok = derivatives(g, u, side, &c1, &c2);
        if (!ok)
            return;
        const double s = c1.length();
        t = (1.0 / s) * c1;
        dt = (1.0 / s) * (c2 - (t % c2) * t);
        c3 = third ? KLN3_curve_third_derivative(g, u, side) : KLN3_vec_3d(0.0, 0.0, 0.0);
    }

    // Principal normal and its derivative (zero where the curve is straight).
    void normal(KLN3_vec_3d* n, KLN3_vec_3d* dn) const
    {
        const KLN3_vec_3d b = c1 * c2;
        const KLN3_vec_3d v = b * c1;
        const double len = v.length();
        if (len == 0.0) {
            *n = *dn = KLN3_vec_3d(0.0, 0.0, 0.0);
            return;
        }
        const KLN3_vec_3d dv = b * c2 + (c1 * c3) * c1;
        *n = (1.0 / len) * v;
        *dn = (1.0 / len) * (dv - (*n % dv) * *n);
    }
    // Curvature vector K and its derivative.
    void curvature_vector(KLN3_vec_3d* k, KLN3_vec_3d* dk) const
    {
        const KLN3_vec_3d b = c1 * c2;
        const KLN3_vec_3d v = b * c1;
        const KLN3_vec_3d dv = b * c2 + (c1 * c3) * c1;
        const double s2 = c1 % c1;
        const double s4 = s2 * s2;
        *k = (1.0 / s4) * v;
        *dk = (1.0 / s4) * dv - (4.0 * (c1 % c2) / (s4 * s2)) * v;
    }
    // Binormal curvature vector B and its derivative.
    void binormal_vector(KLN3_vec_3d* bv, KLN3_vec_3d* dbv) const
    {
        const KLN3_vec_3d b = c1 * c2;
        const double s = c1.length();
        const double s3 = s * s * s;
        *bv = (1.0 / s3) * b;
        *dbv = (1.0 / s3) * (c1 * c3) - (3.0 * (c1 % c2) / (s3 * s * s)) * b;
    }
    // Tangent-scaled binormal W = T x C2 and its derivative.
    void tangent_binormal(KLN3_vec_3d* w, KLN3_vec_3d* dw) const
    {
        *w = t * c2;
        *dw = dt * c2 + t * c3;
    }
};

// Bounds of a curve's parameter: its limits on a bounded curve, one period
// beyond each end on a periodic one.
void set_bounds(KLN3_geometry* g, double* lower, double* upper, bool* bounded)
{
    if (!parametric(g))
        return;
    double lo = 0.0, hi = 0.0;
    const KLN3_parametric_type k = g->parametric_limits(&lo, &hi);
    if (k == KLN3_PARAMETRIC_BOUNDED) {
        *lower = lo;
        *upper = hi;
        *bounded = true;
    } else if (k == KLN3_PARAMETRIC_PERIODIC) {
        *lower = 2.0 * lo - hi;
        *upper = 2.0 * hi - lo;
        *bounded = false;
    }
}

// ---- One point: the parameter of `geometry` moves ----

class deriv_point_data : public KLN3_nr1_data {
public:
    deriv_point_data(KLN3_geometry* g, KLN3_nr_info* info) : KLN3_nr1_data(g->g3_globals()), geometry(g)
    {
        set_nr_info(info);
        set_bounds(g, &lower, &upper, &bounded);
    }
    bool converged(double r) override { return std::fabs(r) <= KLN3_tolerance::linear_accuracy(g3_globals()); }
    bool acceptable_residual(double r) override { return std::fabs(r) <= KLN3_tolerance::linear(g3_globals()); }
    double step_factor(double t, double dt) override
    {
        int index = 0;
        return parametric(geometry) ? geometry->parametric_step_factor(t, dt, side, &index) : 2.0;
    }
    bool at_discontinuity(double t) override
    {
        if (!parametric(geometry) || !geometry->can_have_discontinuity())
            return false;
        KLN3_discontinuity_data* d = geometry->discons();
        int index = 0;
        return d && d->discontinuity_at_parameter(t, index);
    }

    KLN3_geometry* geometry;
};

class tangent_point : public deriv_point_data {
public:
    using deriv_point_data::deriv_point_data;
    bool converged(double r) override { return r < tangent_converged; }
    bool acceptable_residual(double r) override
    {
        const double a = KLN3_tolerance::angular(g3_globals());
        return r < a * a;
    }
    bool evaluate(double* r, double* dr, double t) override
    {
        const curve_point c(geometry, t, side, false);
        if (!c.ok)
            return false;
        if (D % c.t > 0.0) {
            const KLN3_vec_3d e = D - c.t;
            *r = e % e;
            *dr = -2.0 * (e % c.dt);
        } else {
            const KLN3_vec_3d e = D + c.t;
            *r = e % e;
            *dr = 2.0 * (e % c.dt);
        }
        return true;
    }
    KLN3_vec_3d D;
};

class curvature_point : public deriv_point_data {
public:
    using deriv_point_data::deriv_point_data;
    bool evaluate(double* r, double* dr, double t) override
    {
        *r = geometry->curvature(t, KLN3_DS_NO_DISCONTINUITY) - target;
        *dr = KLN3_curvature_derivative(g3_globals(), geometry, t, side);
        return true;
    }
    double target = 0.0;
};

// First (second) derivative: |D - C1| (|D - C2|).
class derivative_point : public deriv_point_data {
public:
    derivative_point(KLN3_geometry* g, KLN3_nr_info* info, bool second)
        : deriv_point_data(g, info), second(second)
    {
    }
    bool evaluate(double* r, double* dr, double t) override
    {
        const curve_point c(geometry, t, side, second);
        if (!c.ok)
            return false;
        const KLN3_vec_3d e = D - (second ? c.c2 : c.c1);
        *r = e.length();
        const KLN3_vec_3d& slope = second ? c.c3 : c.c2;
        *dr = *r > KLN3_tolerance::linear_accuracy(g3_globals()) ? -(slope % e) / *r : 1.0;
        return true;
    }
    KLN3_vec_3d D;
    bool second;
};

class curvature_vector_point : public deriv_point_data {
public:
    curvature_vector_point(KLN3_geometry* g, KLN3_nr_info* info, KLN3_geometry* other)
        : deriv_point_data(g, info), other(other)
    {
    }
    bool evaluate(double* r, double* dr, double t) override
    {
        const curve_point c(geometry, t, side, true);
        if (!c.ok)
            return false;
        KLN3_vec_3d q, dq;
        if (other->type() == KLN3_GT_LINE)
            c.tangent_binormal(&q, &dq);
        else if (other->type() == KLN3_GT_CIRCLE)
            c.binormal_vector(&q, &dq);
        else
            c.curvature_vector(&q, &dq);
        const KLN3_vec_3d e = target - q;
        *r = e % e;
        *dr = -2.0 * (e % dq);
        return true;
    }
    KLN3_vec_3d target;
    KLN3_geometry* other;
};

class curvature_direction_point : public deriv_point_data {
public:
    using deriv_point_data::deriv_point_data;
    bool evaluate(double* r, double* dr, double t) override
    {
        const curve_point c(geometry, t, side, true);
        if (!c.ok)
            return false;
        KLN3_vec_3d n, dn;
        c.normal(&n, &dn);
        *r = n % D - 1.0;
        *dr = dn % D;
        return true;
    }
    KLN3_vec_3d D;
};

// ---- Two points: both parameters move ----

class deriv_points_data : public KLN3_nr1x2_data {
public:
    deriv_points_data(KLN3_g3_globals& g, bool aligned, KLN3_geometry* geometry, KLN3_geometry* other,
                      KLN3_nr_info* info)
        : KLN3_nr1x2_data(g), aligned(aligned), geometry(geometry), other(other)
    {
        set_nr_info(info);
        set_bounds(geometry, &lower_x, &upper_x, &bounded_x);
        set_bounds(other, &lower_y, &upper_y, &bounded_y);
    }
    bool converged(double r) override { return std::fabs(r) <= KLN3_tolerance::linear_accuracy(g3_globals()); }
    bool acceptable_residual(double r) override { return std::fabs(r) <= KLN3_tolerance::linear(g3_globals()); }
    double step_factor(double t, double u, double dt, double du) override
    {
        int index = 0;
        const double a = parametric(geometry) ? geometry->parametric_step_factor(t, dt, side_x, &index) : 2.0;
        const double b = parametric(other) ? other->parametric_step_factor(u, du, side_y, &index) : 2.0;
        return std::min(a, b);
    }
    // -1 when the quantities are to agree, +1 when opposite.
    double s() const { return aligned ? -1.0 : 1.0; }

    bool aligned;
    KLN3_geometry* geometry;
    KLN3_geometry* other;
};

class tangent_points : public deriv_points_data {
public:
    using deriv_points_data::deriv_points_data;
    bool evaluate(double* r, double* rt, double* ru, double t, double u) override
    {
        const curve_point a(geometry, t, side_x, false), b(other, u, side_y, false);
        if (!a.ok || !b.ok)
            return false;
        *r = a.t % b.t + s();
        *rt = b.t % a.dt;
        *ru = a.t % b.dt;
        return true;
    }
};

class curvature_points : public deriv_points_data {
public:
    using deriv_points_data::deriv_points_data;
    bool evaluate(double* r, double* rt, double* ru, double t, double u) override
    {
        KLN3_g3_globals& g = g3_globals();
        *r = geometry->curvature(t, KLN3_DS_NO_DISCONTINUITY) - other->curvature(u, KLN3_DS_NO_DISCONTINUITY);
        *rt = KLN3_curvature_derivative(g, geometry, t, side_x);
        *ru = -KLN3_curvature_derivative(g, other, u, side_y);
        return true;
    }
};

class deriv1_points : public deriv_points_data {
public:
    using deriv_points_data::deriv_points_data;
    bool evaluate(double* r, double* rt, double* ru, double t, double u) override
    {
        const curve_point a(geometry, t, side_x, false), b(other, u, side_y, false);
        if (!a.ok || !b.ok)
            return false;
        const KLN3_vec_3d v = a.c1 + s() * b.c1;
        *r = v % v;
        *rt = 2.0 * (v % a.c2);
        *ru = 2.0 * s() * (v % b.c2);
        return true;
    }
};

class deriv2_points : public deriv_points_data {
public:
    using deriv_points_data::deriv_points_data;
    bool evaluate(double* r, double* rt, double* ru, double t, double u) override
    {
        const curve_point a(geometry, t, side_x, true), b(other, u, side_y, true);
        if (!a.ok || !b.ok)
            return false;
        const KLN3_vec_3d v = a.c2 + s() * b.c2;
        *r = v.length();
        const bool divide = *r > KLN3_tolerance::linear_accuracy(g3_globals());
        *rt = divide ? (a.c3 % v) / *r : 1.0;
        *ru = divide ? s() * (b.c3 % v) / *r : 1.0;
        return true;
    }
};

class curvature_vector_points : public deriv_points_data {
public:
    using deriv_points_data::deriv_points_data;
    bool evaluate(double* r, double* rt, double* ru, double t, double u) override
    {
        const curve_point a(geometry, t, side_x, true), b(other, u, side_y, true);
        if (!a.ok || !b.ok)
            return false;
        KLN3_vec_3d k1, dk1, k2, dk2;
        a.curvature_vector(&k1, &dk1);
        b.curvature_vector(&k2, &dk2);
        const KLN3_vec_3d v = k1 + s() * k2;
        *r = v % v;
        *rt = 2.0 * (v % dk1);
        *ru = 2.0 * s() * (v % dk2);
        return true;
    }
};

class curvature_direction_points : public deriv_points_data {
public:
    using deriv_points_data::deriv_points_data;
    bool evaluate(double* r, double* rt, double* ru, double t, double u) override
    {
        const curve_point a(geometry, t, side_x, true), b(other, u, side_y, true);
        if (!a.ok || !b.ok)
            return false;
        KLN3_vec_3d n1, dn1, n2, dn2;
        a.normal(&n1, &dn1);
        b.normal(&n2, &dn2);
        *r = n1 % n2 + s();
        *rt = n2 % dn1;
        *ru = n1 % dn2;
        return true;
    }
};

// ---- Solves ----

// The local report record: a copy of the caller's, written back at the end.
KLN3_nr_info local_info(const KLN3_nr_info* info) { return info ? *info : KLN3_nr_info(); }

// Runs a one-point problem from the start parameter and hands the results
// out; other_u goes to other_result when given.
bool run_one(KLN3_nr1_data& p, KLN3_help_point* start, KLN3_help_point* result, KLN3_help_point* other_result,
             const double* other_u, KLN3_nr_info& local, KLN3_nr_info* info)
{
    const double t0 = start->parameter();
    double t = t0;
    const bool ok = KLN3_solve_nr1(&t, p, t0);
    if (!ok)
        t = t0;
    result->set_value(t);
    if (other_u && other_result)
        other_result->set_value(*other_u);
    if (info)
        *info = local;
    return ok;
}

bool run_two(KLN3_nr1x2_data& p, KLN3_help_point* start, KLN3_help_point* other_point, KLN3_help_point* result,
             KLN3_help_point* other_result, KLN3_nr_info& local, KLN3_nr_info* info)
{
    const double t0 = start->parameter(), u0 = other_point->parameter();
    double t = t0, u = u0;
    const bool ok = KLN3_solve_nr1x2(&t, &u, p, t0, u0);
    if (!ok) {
        t = t0;
        u = u0;
    }
    result->set_value(t);
    other_result->set_value(u);
    if (info)
        *info = local;
    return ok;
}

// The unit tangent of the other geometry at u, or its direction.
KLN3_vec_3d other_tangent(KLN3_geometry* other, double u)
{
    if (parametric(other)) {
        const curve_point c(other, u, KLN3_DS_NO_DISCONTINUITY, false);
        return c.ok ? c.t : KLN3_vec_3d(0.0, 0.0, 0.0);
    }
    return other->direction().vec_3d();
}

KLN3_vec_3d reversed_unless(bool aligned, const KLN3_vec_3d& v) { return aligned ? v : -v; }

}  // namespace

KLN3_vec_3d KLN3_curve_third_derivative(KLN3_geometry* curve, double t, KLN3_discontinuity_side side)
{
    double h = 100.0 * curve->parametric_accuracy();
    int index = 0;
    if (curve->parametric_step_factor(t, h, side, &index) < 1.0)
        h = -h;
    KLN3_vec_3d a(0.0, 0.0, 0.0), b(0.0, 0.0, 0.0);
    curve->parametric_curve_evaluator(t + h, nullptr, nullptr, &a, KLN3_DS_NO_DISCONTINUITY, true, true);
    curve->parametric_curve_evaluator(t, nullptr, nullptr, &b, KLN3_DS_NO_DISCONTINUITY, true, true);
    return (1.0 / h) * (a - b);
}

double KLN3_curvature_derivative(KLN3_g3_globals& globals, KLN3_geometry* curve, double t,
                                 KLN3_discontinuity_side side)
{
    if (!parametric(curve))
        return 0.0;
    const double alpha = KLN3_tolerance::linear_accuracy(globals);
    KLN3_vec_3d c1(0.0, 0.0, 0.0), c2(0.0, 0.0, 0.0);
    curve->parametric_curve_evaluator(t, nullptr, &c1, &c2, side, true, true);
    const KLN3_vec_3d c3 = KLN3_curve_third_derivative(curve, t, side);
    const KLN3_vec_3d x = c1 * c2;
    const double A = x.length();
    const double s = c1.length();
    const double B = s * s * s;
    const double dA = A > alpha ? ((c1 * c3) % x) / A : 0.0;
    const double dB = s * s > alpha ? 3.0 * s * (c1 % c2) : 0.0;
    return B > alpha ? (dA * B - dB * A) / (B * B) : 0.0;
}

bool KLN3_solve_tangent_point(bool aligned, KLN3_geometry* geometry, KLN3_help_point* start, KLN3_geometry* other,
                              KLN3_help_point* other_point, KLN3_help_point* result, KLN3_help_point*,
                              KLN3_nr_info* info)
{
    KLN3_nr_info local = local_info(info);
    tangent_point p(geometry, &local);
    p.D = reversed_unless(aligned, other_tangent(other, other_point->parameter()));
    return run_one(p, start, result, nullptr, nullptr, local, info);
}

bool KLN3_solve_curvature_point(bool, KLN3_geometry* geometry, KLN3_help_point* start, KLN3_geometry* other,
                                KLN3_help_point* other_point, KLN3_help_point* result,
                                KLN3_help_point* other_result, KLN3_nr_info* info)
{
    const bool other_parametric = parametric(other);
    if (!other_parametric && other->type() != KLN3_GT_CIRCLE) {
        result->set_value(start->vector());
        if (other_result)
            other_result->set_value(other_point->vector());
        return false;
    }
    KLN3_nr_info local = local_info(info);
    curvature_point p(geometry, &local);
    const double u = other_point->parameter();
    p.target = other->curvature(other_parametric ? u : 0.0, KLN3_DS_NO_DISCONTINUITY);
    return run_one(p, start, result, other_result, other_parametric ? &u : nullptr, local, info);
}

namespace {

bool derivative_point_solve(bool second, bool aligned, KLN3_geometry* geometry, KLN3_help_point* start,
                            KLN3_geometry* other, KLN3_help_point* other_point, KLN3_help_point* result,
                            KLN3_help_point* other_result, KLN3_nr_info* info)
{
    KLN3_nr_info local = local_info(info);
    derivative_point p(geometry, &local, second);
    const double u = other_point->parameter();
    KLN3_vec_3d c1(0.0, 0.0, 0.0), c2(0.0, 0.0, 0.0);
    other->parametric_curve_evaluator(u, nullptr, &c1, &c2, KLN3_DS_NO_DISCONTINUITY, true, true);
    p.D = reversed_unless(aligned, second ? c2 : c1);
    return run_one(p, start, result, other_result, &u, local, info);
}

}  // namespace

bool KLN3_solve_deriv1_point(bool aligned, KLN3_geometry* geometry, KLN3_help_point* start, KLN3_geometry* other,
                             KLN3_help_point* other_point, KLN3_help_point* result, KLN3_help_point* other_result,
                             KLN3_nr_info* info)
{
    return derivative_point_solve(false, aligned, geometry, start, other, other_point, result, other_result, info);
}

bool KLN3_solve_deriv2_point(bool aligned, KLN3_geometry* geometry, KLN3_help_point* start, KLN3_geometry* other,
                             KLN3_help_point* other_point, KLN3_help_point* result, KLN3_help_point* other_result,
                             KLN3_nr_info* info)
{
    return derivative_point_solve(true, aligned, geometry, start, other, other_point, result, other_result, info);
}

bool KLN3_solve_curvature_vector_point(bool aligned, KLN3_geometry* geometry, KLN3_help_point* start,
                                       KLN3_geometry* other, KLN3_help_point* other_point, KLN3_help_point* result,
                                       KLN3_help_point*, KLN3_nr_info* info)
{
    KLN3_nr_info local = local_info(info);
    curvature_vector_point p(geometry, &local, other);
    const double u = other_point->parameter();
    KLN3_vec_3d target;
    if (other->type() == KLN3_GT_LINE) {
        target = KLN3_vec_3d(0.0, 0.0, 0.0);
    } else if (other->type() == KLN3_GT_CIRCLE) {
        target = other->curvature(0.0, KLN3_DS_NO_DISCONTINUITY) * other->direction().vec_3d();
    } else if (parametric(other)) {
        const curve_point c(other, u, KLN3_DS_NO_DISCONTINUITY, false);
        KLN3_vec_3d dk;
        if (c.ok)
            c.curvature_vector(&target, &dk);
    } else {
        // No curvature vector to match: no residual passes a test.
        const double nan = std::numeric_limits<double>::quiet_NaN();
        target = KLN3_vec_3d(nan, nan, nan);
    }
    p.target = reversed_unless(aligned, target);
    return run_one(p, start, result, nullptr, nullptr, local, info);
}

bool KLN3_solve_curvature_direction_point(bool aligned, KLN3_geometry* geometry, KLN3_help_point* start,
                                          KLN3_geometry* other, KLN3_help_point* other_point,
                                          KLN3_help_point* result, KLN3_help_point*, KLN3_nr_info* info)
{
    KLN3_nr_info local = local_info(info);
    curvature_direction_point p(geometry, &local);
    KLN3_vec_3d d = other->direction().vec_3d();
    if (parametric(other)) {
        const curve_point c(other, other_point->parameter(), KLN3_DS_NO_DISCONTINUITY, true);
        KLN3_vec_3d dn;
        if (c.ok)
            c.normal(&d, &dn);
    }
    p.D = reversed_unless(aligned, d);
    return run_one(p, start, result, nullptr, nullptr, local, info);
}

#define KLN3_TWO_POINT_SOLVE(name, problem, always_aligned)                                                     \
    bool name(bool aligned, KLN3_geometry* geometry, KLN3_help_point* start, KLN3_geometry* other,              \
              KLN3_help_point* other_point, KLN3_help_point* result, KLN3_help_point* other_result,             \
              KLN3_nr_info* info)                                                                              \
    {                                                                                                          \
        KLN3_nr_info local = local_info(info);                                                                 \
        problem p(start->g3_globals(), (always_aligned) || aligned, geometry, other, &local);                  \
        return run_two(p, start, other_point, result, other_result, local, info);                              \
    }

KLN3_TWO_POINT_SOLVE(KLN3_solve_tangent_points, tangent_points, false)
KLN3_TWO_POINT_SOLVE(KLN3_solve_curvature_points, curvature_points, true)
KLN3_TWO_POINT_SOLVE(KLN3_solve_deriv1_points, deriv1_points, false)
KLN3_TWO_POINT_SOLVE(KLN3_solve_deriv2_points, deriv2_points, false)
KLN3_TWO_POINT_SOLVE(KLN3_solve_curvature_vector_points, curvature_vector_points, false)
KLN3_TWO_POINT_SOLVE(KLN3_solve_curvature_direction_points, curvature_direction_points, false)

#undef KLN3_TWO_POINT_SOLVE
