#include "v6n/geometry/curves/polyline.h"

#include <cmath>

#include "v6n/clearance/approach/new_cvec_array.h"
#include "v6n/clearance/poly3.h"
#include "v6n/core/core_memory.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/world.h"
#include "v6n/collision/delete_cvec_array.h"
#include "v6n/geometry/tolerance/interval.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/geometry/view/box2.h"
#include "v6n/hidden/cvec.h"
#include "v6n/hidden/view.h"
#include "v6n/model/typed_stacks.h"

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
    if (!t)
        return V6N_core_new<VZ_polyline>(world, poly_->count(), poly_->points(), poly_->parameters());
    VZ_poly3 copy;
    if (!copy.set_transformed(*poly_, t))
        return nullptr;
    return V6N_core_new<VZ_polyline>(world, copy.count(), copy.points(), copy.parameters());
}


bool VZ_polyline::can_cache_sinx()
{
    return false;
}

bool VZ_polyline::off_interior_vertex(VZ_cvec* point)
{
    if (!point->prepare_t() || !has_points())
        return true;
    bool on_vertex = false;
    const int i = segment_index(point->t(), get_res()->resabs(), &on_vertex);
    return !(on_vertex && i > 0 && i < poly_->count() - 1);
}

VZ_vec3 VZ_polyline::geometric_perturbation_direction(VZ_cvec* q, VZ_view* view, bool* side, bool* found)
{
    if (found)
        *found = true;
    VZ_pla3 plane;
    if (view_plane(view, &plane))
        return plane.normal();
    VZ_vec3 v = view->eye();
    if (view->perspective())
        view->unit_vector_to_eye(&v, q->pvec());
    auto fail = [&]() {
        if (found)
            *found = false;
        return !v;
    };
    if (!has_points() || !q->prepare_t())
        return fail();
    VZ_transformed_poly3 scratch;
    const VZ_poly3* poly = positioned_poly(&scratch);
    if (!poly)
        return fail();
    const VZ_resolution* res = get_res();
    const int n = poly->count();
    bool on_vertex = false;
    const int a = segment_index(q->t(), res->resabs(), &on_vertex);
    VZ_vec3 out;
    if (side || !on_vertex || a == 0 || a == n - 1) {
        const bool forward = side ? *side : true;
        const int low = forward ? 0 : 1;
        const int high = forward ? n - 2 : n - 1;
        const int index = a < low ? low : (a > high ? high : a);
        if (poly->segment_side_direction(v, index, forward, res, &out))
            return out;
        return fail();
    }
    VZ_vec3 ahead;
    VZ_vec3 behind;
    if (poly->segment_side_direction(v, a, true, res, &ahead) && poly->segment_side_direction(v, a, false, res, &behind)) {
        const VZ_vec3 sum = ahead + behind;
        const double length = sum.length();
        if (length >= res->resabs())
            return sum / length;
    }
    return fail();
}

bool VZ_polyline::point_on_segment_in_view(VZ_cvec* start, VZ_cvec* end, VZ_cvec* point, VZ_pla3* plane,
                                           VZ_view* view, VZ_cvec_stack* out, bool)
{
    const VZ_resolution* res = get_res();
    const double resabs = res->resabs();
    const VZ_vec3 P = point->pvec();
    VZ_vec3 v = view->eye();
    if (view->perspective() && !view->unit_vector_to_eye(&v, P))
        return false;
    int n = 0;
    VZ_cvec* steps = nullptr;
    double chordal = 0.0;
    if (!march(start, end, 0.0, 0.0, &n, &steps, &chordal)) {
        if (steps)
            V6N_delete_cvec_array(steps);
        return false;
    }
    const VZ_pla3 cutting = plane ? *plane : VZ_pla3(P, !v);
    const VZ_vec3 K = cutting.normal() * v;
    const VZ_pla3 second(cutting.point(), K);
    const bool closed = (steps[0].pvec() - steps[n - 1].pvec()).sq() < res->resabs_squared();
    auto side_of = [&](const VZ_pla3& p, const VZ_vec3& x) {
        const double h = (x - p.point()).dot(p.normal());
        return h > resabs ? 1 : (h < -resabs ? -1 : 0);
    };
    auto examined = [&](const VZ_pla3& p, const VZ_vec3& A, const VZ_vec3& B, bool last) {
        const int sa = side_of(p, A);
        const int sb = side_of(p, B);
        return sa == 0 || sa * sb == -1 || (!closed && last && sb == 0);
    };
    VZ_res_calculation calc(res);
    for (int i = 0; i + 1 < n; ++i) {
        const VZ_vec3 A = steps[i].pvec();
        const VZ_vec3 B = steps[i + 1].pvec();
        const bool last = i + 1 == n - 1;
        if (!examined(cutting, A, B, last) || !examined(second, A, B, last))
            continue;
        const double L = (B - A).length();
        if (!(L > 1e-20))
            continue;
        const VZ_vec3 u = (B - A) / L;
        const VZ_vec3 uv = u * v;
        if (!(uv.length() > res->resnor()))
            continue;
        const VZ_vec3 e = VZ_unit_vector(uv);
        if (!calc.coincident(VZ_pla3(A, e), P))
            continue;
        const VZ_vec3 ev = e * v;
        const double s = (P - A).dot(ev) / ev.dot(u);
        const double top = (closed || !last) ? L - resabs : L + resabs;
        if (!(-resabs < s && s < top))
            continue;
        steps[i].prepare_t();
        steps[i + 1].prepare_t();
        const double t = steps[i].t() + (steps[i + 1].t() - steps[i].t()) * s / L;
        if (VZ_cvec* found = V6N_core_new<VZ_cvec>(this, A + u * s, t, 0, nullptr))
            out->push(found);
    }
    V6N_delete_cvec_array(steps);
    return true;
}

bool VZ_polyline::calc_depth_box_of_segment(VZ_view* view, VZ_interval* depth, VZ_cvec*, VZ_cvec*)
{
    const double infinity = get_res()->infinity();
    if (!has_points()) {
        depth->unset(infinity);
        return true;
    }
    double low = infinity;
    double high = -infinity;
    for (int i = 0; i < poly_->count(); ++i) {
        const double d = view->depth(transformed_point(i));
        low = d < low ? d : low;
        high = d > high ? d : high;
    }
    depth->set(low, high);
    return true;
}

bool VZ_polyline::calc_view_box_of_segment(VZ_view* view, VZ_box2* box, VZ_cvec*, VZ_cvec*)
{
    const VZ_resolution* res = get_res();
    if (!has_points()) {
        box->set_infinite(res->infinity());
        return false;
    }
    const int n = poly_->count();
    view->invalidate_box(box);
    box->unset_box();
    if (view->spherical()) {
        for (int i = 0; i + 1 < n; ++i) {
            VZ_box2 segment(false);
            view->set_box_from_segment(&segment, transformed_point(i), transformed_point(i + 1));
            box->extend_box(&segment, res);
        }
        view->extend_box_by_margin(box, 5.0 * res->resnor());
        return true;
    }
    for (int i = 0; i < n; ++i) {
        double x = 0.0;
        double y = 0.0;
        if (!view->project_point(&x, &y, transformed_point(i))) {
            box->set_infinite(res->infinity());
            return false;
        }
        box->extend_box(x, y, res);
    }
    view->extend_box_by_margin(box, 5.0 * res->resabs());
    return true;
}
