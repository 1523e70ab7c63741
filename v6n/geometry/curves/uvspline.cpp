#include "v6n/geometry/curves/uvspline.h"

#include <cmath>

#include "v6n/core/core_memory.h"
#include "v6n/geometry/curves/cubic_hermite.h"
#include "v6n/geometry/points/svec.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/hidden/cvec.h"

VZ_uvspline::VZ_uvspline(VZ_surface* surface, int n, const double* t, const double* u, const double* v,
                         const double* du, const double* dv)
    : VZ_track(surface ? surface->get_world() : nullptr), surface_(surface), n_(n > 0 ? n : 0), knots_(nullptr)
{
    if (n_ > 0)
        knots_ = static_cast<double*>(V6N_core_allocate_counted_array(5 * n_, sizeof(double)));
    if (!knots_) {
        n_ = 0;
        return;
    }
    for (int i = 0; i < n_; ++i) {
        knots_[5 * i] = t[i];
        knots_[5 * i + 1] = u[i];
        knots_[5 * i + 2] = v[i];
        knots_[5 * i + 3] = du[i];
        knots_[5 * i + 4] = dv[i];
    }
    set_bounds(t[0], t[n_ - 1]);
}

VZ_uvspline::VZ_uvspline(const VZ_uvspline& other)
    : VZ_track(other.world), surface_(other.surface_), n_(other.n_), knots_(nullptr)
{
    if (n_ > 0)
        knots_ = static_cast<double*>(V6N_core_allocate_counted_array(5 * n_, sizeof(double)));
    if (!knots_) {
        n_ = 0;
        return;
    }
    for (int i = 0; i < 5 * n_; ++i)
        knots_[i] = other.knots_[i];
    set_bounds(knots_[0], knots_[5 * (n_ - 1)]);
}

VZ_uvspline::~VZ_uvspline()
{
    V6N_free_pod_array(knots_);
}

VZ_geometry_type VZ_uvspline::identify() const
{
    return VZ_GEOMETRY_UVSPLINE;
}

bool VZ_uvspline::am_i_a(VZ_geometry_type type) const
{
    return VZ_geometry_kind_is_a(VZ_GEOMETRY_UVSPLINE, type);
}

bool VZ_uvspline::parameter_property(parameter_property_type* type, double* low, double* high, double* period)
{
    if (n_ < 1)
        return false;
    *type = VZ_PARAMETER_BOUNDED;
    *low = knots_[0];
    *high = knots_[5 * (n_ - 1)];
    *period = 0.0;
    return true;
}

bool VZ_uvspline::uv(double t, double* u, double* v, double* du, double* dv, double* ddu, double* ddv) const
{
    if (n_ < 1)
        return false;
    if (n_ == 1) {
        *u = knots_[1];
        *v = knots_[2];
        *du = knots_[3];
        *dv = knots_[4];
        *ddu = 0.0;
        *ddv = 0.0;
        return true;
    }
    int i = 0;
    while (i < n_ - 2 && t > knots_[5 * (i + 1)])
        ++i;
    const double* a = knots_ + 5 * i;
    const double* b = knots_ + 5 * (i + 1);
    const VZ_resolution* res = get_res();
    VZ_cubic_hermite hu(a[0], a[1], a[3], b[0], b[1], b[3], res);
    VZ_cubic_hermite hv(a[0], a[2], a[4], b[0], b[2], b[4], res);
    double ou[3];
    double ov[3];
    hu.evaluate(t, 2, ou);
    hv.evaluate(t, 2, ov);
    *u = ou[0];
    *du = ou[1];
    *ddu = ou[2];
    *v = ov[0];
    *dv = ov[1];
    *ddv = ov[2];
    return true;
}

bool VZ_uvspline::evaluate(double t, int n_derivs, int* n_got, VZ_vec3* point, VZ_vec3* derivs, bool)
{
    if (!surface_)
        return false;
    double u = 0.0, v = 0.0, du = 0.0, dv = 0.0, ddu = 0.0, ddv = 0.0;
    if (!uv(t, &u, &v, &du, &dv, &ddu, &ddv))
        return false;
    const int order = n_derivs > 2 ? 2 : (n_derivs < 0 ? 0 : n_derivs);
    VZ_svec s(surface_, u, v);
    if (!s.prepare_derivs(order))
        return false;
    *point = s.p();
    if (order >= 1)
        derivs[0] = s.pu() * du + s.pv() * dv;
    if (order >= 2)
        derivs[1] = s.puu() * (du * du) + s.puv() * (2.0 * du * dv) + s.pvv() * (dv * dv) + s.pu() * ddu +
                    s.pv() * ddv;
    if (n_got)
        *n_got = order;
    return true;
}

bool VZ_uvspline::nearest(const VZ_vec3& p, double* t, double* distance_sq)
{
    if (n_ < 1)
        return false;
    const double t0 = knots_[0];
    const double t1 = knots_[5 * (n_ - 1)];
    const int samples = 32 * (n_ > 1 ? n_ - 1 : 1);
    double best = -1.0;
    double best_t = t0;
    auto d2 = [&](double tt) {
        VZ_vec3 q;
        int got = 0;
        if (!evaluate(tt, 0, &got, &q, nullptr, false))
            return -1.0;
        return (q - p).sq();
    };
    for (int i = 0; i <= samples; ++i) {
        const double tt = t0 + (t1 - t0) * i / samples;
        const double d = d2(tt);
        if (d >= 0.0 && (best < 0.0 || d < best)) {
            best = d;
            best_t = tt;
        }
    }
    if (best < 0.0)
        return false;
    double step = (t1 - t0) / samples;
    for (int k = 0; k < 60; ++k) {
        step /= 2.0;
        const double lo = best_t - step < t0 ? t0 : best_t - step;
        const double hi = best_t + step > t1 ? t1 : best_t + step;
        const double dl = d2(lo);
        const double dh = d2(hi);
        if (dl >= 0.0 && dl < best) {
            best = dl;
            best_t = lo;
        } else if (dh >= 0.0 && dh < best) {
            best = dh;
            best_t = hi;
        }
    }
    *t = best_t;
    *distance_sq = best;
    return true;
}

bool VZ_uvspline::parameterise_cvec(VZ_cvec* c)
{
    if (c->t_is_set())
        return true;
    double t = 0.0;
    double d = 0.0;
    if (!nearest(c->pvec(), &t, &d))
        return false;
    c->t(t);
    return true;
}

bool VZ_uvspline::parameterise_positioned_cvec(VZ_cvec* c)
{
    return parameterise_cvec(c);
}

bool VZ_uvspline::coincident_point(VZ_vec3 const& p, VZ_cvec* start, VZ_cvec* end, VZ_cvec* result)
{
    double t = 0.0;
    double d = 0.0;
    if (!nearest(p, &t, &d) || d >= get_res()->resabs_squared())
        return false;
    VZ_cvec point;
    point.set(this, p, t, 0, nullptr);
    if (start && end && !cvec_in_seg(start, end, &point))
        return false;
    if (result)
        *result = point;
    return true;
}

bool VZ_uvspline::vec_in_seg(VZ_vec3 const& a, VZ_vec3 const& b, VZ_vec3 const& p)
{
    VZ_cvec ca(this, a);
    VZ_cvec cb(this, b);
    VZ_cvec cp(this, p);
    return cvec_in_seg(&ca, &cb, &cp);
}

bool VZ_uvspline::cvec_in_seg(VZ_cvec* a, VZ_cvec* b, VZ_cvec* p)
{
    const double rr = get_res()->resabs_squared();
    if ((p->pvec() - a->pvec()).sq() < rr || (p->pvec() - b->pvec()).sq() < rr)
        return true;
    VZ_cvec ca = *a;
    VZ_cvec cb = *b;
    VZ_cvec cp = *p;
    if (!parameterise_cvec(&ca) || !parameterise_cvec(&cb) || !parameterise_cvec(&cp))
        return false;
    const double lo = ca.t() < cb.t() ? ca.t() : cb.t();
    const double hi = ca.t() < cb.t() ? cb.t() : ca.t();
    return lo <= cp.t() && cp.t() <= hi;
}

bool VZ_uvspline::svec_from_cvec(VZ_cvec* c, VZ_surface* surface, VZ_svec* out)
{
    VZ_cvec q = *c;
    if (!parameterise_cvec(&q)) {
        out->set(surface, c->pvec());
        return true;
    }
    double u = 0.0, v = 0.0, du = 0.0, dv = 0.0, ddu = 0.0, ddv = 0.0;
    if (!uv(q.t(), &u, &v, &du, &dv, &ddu, &ddv)) {
        out->set(surface, c->pvec());
        return true;
    }
    out->set(surface, c->pvec(), u, v);
    return true;
}

VZ_track* VZ_uvspline::replicate_curve(VZ_transform3*)
{
    VZ_uvspline* copy = V6N_core_new<VZ_uvspline>(*this);
    if (copy)
        copy->replicate_march(this, nullptr);
    return copy;
}
