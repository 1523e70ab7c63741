#include "v6n/geometry/curves/polyline.h"

#include <cmath>

#include "v6n/clearance/approach/new_cvec_array.h"
#include "v6n/clearance/poly3.h"
#include "v6n/core/core_memory.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/world.h"
#include "v6n/hidden/cvec.h"

VZ_polyline::VZ_polyline(VZ_world* w, int n, const VZ_vec3* points, const double* parameters)
    : VZ_track(w), poly_(n > 0 ? V6N_core_new<VZ_poly3>(n, points, parameters) : nullptr)
{
}

VZ_polyline::~VZ_polyline()
{
    V6N_core_delete(poly_);
}

VZ_geometry_type VZ_polyline::identify() const
{
    return VZ_GEOMETRY_POLYLINE;
}

bool VZ_polyline::am_i_a(VZ_geometry_type type) const
{
    return VZ_geometry_kind_is_a(VZ_GEOMETRY_POLYLINE, type);
}

void VZ_polyline::set_poly(VZ_poly3* poly)
{
    if (poly == poly_)
        return;
    V6N_core_delete(poly_);
    poly_ = poly;
    set_data();
}

bool VZ_polyline::has_points() const
{
    return poly_ && poly_->count() > 0;
}

VZ_vec3 VZ_polyline::transformed_point(int i) const
{
    return place_point(poly_->point(i), my_transform());
}

VZ_poly3* VZ_polyline::positioned_poly(VZ_poly3* scratch) const
{
    if (!scratch || !poly_)
        return nullptr;
    const VZ_transform3* t = my_transform();
    if (!placed_by(t))
        return poly_;
    scratch->set_transformed(*poly_, t);
    return scratch;
}

bool VZ_polyline::parameter_property(parameter_property_type* type, double* low, double* high, double* period)
{
    if (!has_points())
        return false;
    const int n = poly_->count();
    *low = poly_->parameter(0);
    *high = poly_->parameter(n - 1);
    *period = 0.0;
    VZ_res_calculation calc(get_res());
    *type = calc.coincident(poly_->point(0), poly_->point(n - 1)) ? VZ_PARAMETER_CLOSED : VZ_PARAMETER_BOUNDED;
    return true;
}

bool VZ_polyline::bounds(VZ_cvec* start, VZ_cvec* end)
{
    if (!has_points())
        return false;
    const int n = poly_->count();
    if (start)
        start->set(this, transformed_point(0), poly_->parameter(0), 0, nullptr);
    if (end)
        end->set(this, transformed_point(n - 1), poly_->parameter(n - 1), 0, nullptr);
    return true;
}

int VZ_polyline::segment_index(double t, double tol, bool* on_vertex) const
{
    if (on_vertex)
        *on_vertex = false;
    if (!has_points())
        return -1;
    const int n = poly_->count();
    const double t0 = poly_->parameter(0);
    const double tn = poly_->parameter(n - 1);
    if (t < t0 + tol) {
        if (std::fabs(t0 - t) < tol) {
            if (on_vertex)
                *on_vertex = true;
            return 0;
        }
        return -1;
    }
    if (t > tn + tol)
        return n;
    for (int i = 1; i < n; ++i) {
        const double ti = poly_->parameter(i);
        if (t < ti + tol) {
            if (std::fabs(ti - t) < tol) {
                if (on_vertex)
                    *on_vertex = true;
                return i;
            }
            return i - 1;
        }
    }
    return -1;
}

bool VZ_polyline::evaluate(double t, int n_derivs, int* n_got, VZ_vec3* point, VZ_vec3* derivs, bool)
{
    if (!has_points())
        return false;
    const int n = poly_->count();
    int i = segment_index(t, get_res()->resabs(), nullptr);
    if (i < 0)
        i = 0;
    if (i > n - 2)
        i = n - 2;
    if (i < 0) {
        // A single point.
        *point = transformed_point(0);
        for (int k = 0; k < n_derivs; ++k)
            derivs[k] = VZ_vec3();
        if (n_got)
            *n_got = n_derivs;
        return true;
    }
    const VZ_vec3 a = transformed_point(i);
    const VZ_vec3 b = transformed_point(i + 1);
    double dt = poly_->parameter(i + 1) - poly_->parameter(i);
    if (std::fabs(dt) < 1e-20)
        dt = 1.0;
    *point = a + (b - a) * ((t - poly_->parameter(i)) / dt);
    if (n_derivs >= 1)
        derivs[0] = (b - a) / dt;
    if (n_derivs >= 2)
        derivs[1] = VZ_vec3();
    if (n_got)
        *n_got = n_derivs;
    return true;
}

bool VZ_polyline::march_default(VZ_cvec* start, VZ_cvec* end, int* count, VZ_cvec** points,
                                double* chordal_error)
{
    return march(start, end, 0.0, 0.0, count, points, chordal_error);
}

bool VZ_polyline::march(VZ_cvec* start, VZ_cvec* end, double, double, int* count, VZ_cvec** points,
                        double* chordal_error)
{
    if (!has_points())
        return false;
    VZ_cvec first;
    VZ_cvec last;
    if (start) {
        first = *start;
    } else {
        VZ_cvec scratch;
        bounds(&first, &scratch);
    }
    if (end) {
        last = *end;
    } else {
        VZ_cvec scratch;
        bounds(&scratch, &last);
    }
    if (!parameterise_cvec(&first) || !parameterise_cvec(&last))
        return false;
    const double resabs = get_res()->resabs();
    bool start_on = false;
    bool end_on = false;
    const int i0 = segment_index(first.t(), resabs, &start_on);
    const int i1 = segment_index(last.t(), resabs, &end_on);
    const int d = i1 + (end_on ? 0 : 1) - i0 - 1;
    if (d < 0)
        return false;
    VZ_cvec* out = V6N_new_cvec_array(d + 2);
    if (!out)
        return false;
    out[0] = first;
    for (int k = 1; k <= d; ++k)
        out[k].set(this, transformed_point(i0 + k), poly_->parameter(i0 + k), 0, nullptr);
    out[d + 1] = last;
    *count = d + 2;
    *points = out;
    if (chordal_error)
        *chordal_error = 0.0;
    return true;
}

VZ_track* VZ_polyline::replicate_curve(VZ_transform3* t)
{
    if (!poly_)
        return V6N_core_new<VZ_polyline>(world, 0, nullptr, nullptr);
    VZ_poly3 copy;
    if (!copy.set_transformed(*poly_, t))
        return nullptr;
    return V6N_core_new<VZ_polyline>(world, copy.count(), copy.points(),
                                     poly_->has_parameters() ? copy.parameters() : nullptr);
}

bool VZ_polyline::nearest(const VZ_vec3& p, double* t, double* distance_sq) const
{
    if (!has_points())
        return false;
    const int n = poly_->count();
    double best = (transformed_point(0) - p).sq();
    double best_t = poly_->parameter(0);
    for (int i = 0; i + 1 < n; ++i) {
        const VZ_vec3 a = transformed_point(i);
        const VZ_vec3 b = transformed_point(i + 1);
        const VZ_vec3 ab = b - a;
        const double l2 = ab.sq();
        double f = l2 > 1e-40 ? (p - a).dot(ab) / l2 : 0.0;
        if (f < 0.0)
            f = 0.0;
        if (f > 1.0)
            f = 1.0;
        const double d = (a + ab * f - p).sq();
        if (d < best) {
            best = d;
            best_t = poly_->parameter(i) + f * (poly_->parameter(i + 1) - poly_->parameter(i));
        }
    }
    *t = best_t;
    *distance_sq = best;
    return true;
}

bool VZ_polyline::parameterise_cvec(VZ_cvec* c)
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

bool VZ_polyline::parameterise_positioned_cvec(VZ_cvec* c)
{
    if (c->t_is_set())
        return true;
    VZ_vec3 p = c->pvec();
    const VZ_transform3* tr = my_transform();
    if (!VZ_transform3::is_identity(tr))
        tr->apply(&p);
    double t = 0.0;
    double d = 0.0;
    if (!nearest(p, &t, &d))
        return false;
    c->t(t);
    return true;
}

bool VZ_polyline::coincident_point(VZ_vec3 const& p, VZ_cvec* start, VZ_cvec* end, VZ_cvec* result)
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

bool VZ_polyline::vec_in_seg(VZ_vec3 const& a, VZ_vec3 const& b, VZ_vec3 const& p)
{
    VZ_cvec ca(this, a);
    VZ_cvec cb(this, b);
    VZ_cvec cp(this, p);
    return cvec_in_seg(&ca, &cb, &cp);
}

bool VZ_polyline::cvec_in_seg(VZ_cvec* a, VZ_cvec* b, VZ_cvec* p)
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
