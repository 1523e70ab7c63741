// Members of the curve base that work for every curve kind: the ends of a
// curve and of its edge, parameter intervals under the closing rule of
// periodic and closed curves, interior points, tangent and principal normal.

#include <cmath>
#include <utility>

#include "v6n/geometry/curves/geometry.h"
#include "v6n/geometry/points/svec.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/collision/delete_cvec_array.h"
#include "v6n/geometry/curves/segment_samples.h"
#include "v6n/geometry/tolerance/interval.h"
#include "v6n/geometry/view/box2.h"
#include "v6n/core/core_memory.h"
#include "v6n/hidden/cvec.h"
#include "v6n/model/typed_stacks.h"
#include "v6n/hidden/view.h"
#include "v6n/model/edge.h"

VZ_cvec VZ_curve::start_cvec()
{
    if (edge_ && edge_->curve() == this)
        return edge_->start_cvec();
    VZ_cvec start;
    VZ_cvec end;
    bounds(&start, &end);
    return start;
}

VZ_cvec VZ_curve::end_cvec()
{
    if (edge_ && edge_->curve() == this)
        return edge_->end_cvec();
    VZ_cvec start;
    VZ_cvec end;
    bounds(&start, &end);
    return end;
}

double VZ_curve::start_t()
{
    if (edge_ && edge_->curve() == this)
        return edge_->start_t();
    VZ_cvec start = start_cvec();
    parameterise_cvec(&start);
    return start.t();
}

double VZ_curve::end_t()
{
    if (edge_ && edge_->curve() == this)
        return edge_->end_t();
    VZ_cvec end = end_cvec();
    parameterise_cvec(&end);
    return end.t();
}

bool VZ_curve::parameter_in_range(double previous, double t, double speed, parameter_property_type type,
                                  double low, double high, double* out) const
{
    const double resabs = get_res()->resabs();
    if (speed <= 1e-20)
        speed = resabs;
    const double eps = resabs / speed;
    double closing = t;
    if (type == VZ_PARAMETER_PERIODIC) {
        const double period = high - low;
        if (period > 0.0) {
            if (std::fabs(t - previous) > 5.0 * period)
                VZ_pull_into_range(&closing, previous, period);
            while (closing - previous < eps)
                closing += period;
            while (closing - previous - period > eps)
                closing -= period;
        }
    } else if (type == VZ_PARAMETER_CLOSED) {
        if (std::fabs(t - low) < eps)
            closing = high;
    }
    *out = closing;
    return true;
}

bool VZ_curve::parameter_interval(VZ_cvec* a, VZ_cvec* b, double* low, double* high)
{
    VZ_cvec start_default;
    VZ_cvec end_default;
    if (!a) {
        start_default = start_cvec();
        a = &start_default;
    }
    if (!b) {
        end_default = end_cvec();
        b = &end_default;
    }
    if (!parameterise_cvec(a) || !parameterise_cvec(b))
        return false;
    parameter_property_type type = VZ_PARAMETER_UNBOUNDED;
    double lo = 0.0;
    double hi = 0.0;
    double period = 0.0;
    if (!parameter_property(&type, &lo, &hi, &period))
        return false;
    const double speed = a->deriv(1).length();
    double closing = 0.0;
    parameter_in_range(a->t(), b->t(), speed, type, lo, hi, &closing);
    *low = a->t();
    *high = closing;
    return true;
}

bool VZ_curve::interior_point(VZ_cvec* a, VZ_cvec* b, double fraction, VZ_cvec* out, int n)
{
    double low = -get_res()->infinity();
    double high = get_res()->infinity();
    if (!parameter_interval(a, b, &low, &high))
        return false;
    out->set(this, (1.0 - fraction) * low + fraction * high, n);
    return true;
}

bool VZ_curve::localise_cvec(VZ_cvec const* in, VZ_cvec* out, double tolerance)
{
    if (in->curve() == this) {
        *out = *in;
        return true;
    }
    VZ_curve* other = in->curve();
    if (identify() == VZ_GEOMETRY_POLYLINE || (other && other->identify() == VZ_GEOMETRY_POLYLINE)) {
        VZ_cvec copy = *in;
        if (!copy.prepare_t())
            return false;
        return out->set(this, copy.t(), 0);
    }
    return projected_vec(in->pvec(), out, tolerance);
}

bool VZ_curve::order_cvec_stack(VZ_cvec* from, VZ_cvec_stack* points)
{
    // Ascending R-parameter from `from`, pushed in that order: the first
    // pushed is the nearest along the curve.
    const int n = points->size();
    if (n < 2)
        return true;
    VZ_cvec** items = V6N_core_new_array<VZ_cvec*>(static_cast<std::uint64_t>(n));
    double* keys = V6N_core_new_array<double>(static_cast<std::uint64_t>(n));
    if (!items || !keys) {
        V6N_core_delete_array(items);
        V6N_core_delete_array(keys);
        return false;
    }
    for (int i = 0; i < n; ++i) {
        points->examine(&items[i], n - 1 - i);
        keys[i] = Rparameter(from, items[i]);
    }
    for (int i = 1; i < n; ++i) {
        for (int j = i; j > 0 && keys[j] < keys[j - 1]; --j) {
            std::swap(keys[j], keys[j - 1]);
            std::swap(items[j], items[j - 1]);
        }
    }
    points->clear();
    for (int i = 0; i < n; ++i)
        points->push(items[i]);
    V6N_core_delete_array(items);
    V6N_core_delete_array(keys);
    return true;
}

// The cusp tangents, the hiding of a point by another part of a segment and
// the tangent points to the eye relative to a surface rest on the split
// finders of the hidden-line curves, which the engine does not have yet:
// until then these answer as failed searches.

bool VZ_curve::tangent_in_view_at_cusp(VZ_cvec*, VZ_view*, bool, VZ_vec3*)
{
    return false;
}

bool VZ_curve::point_behind_segment_in_view(VZ_cvec*, VZ_cvec*, VZ_cvec*, VZ_view*, int*, VZ_cvec*)
{
    return false;
}

bool VZ_curve::xsilsu(VZ_cvec*, VZ_cvec*, VZ_surface*, VZ_view*, VZ_cvec_stack*)
{
    return false;
}

VZ_vec3 VZ_curve::tangent(VZ_cvec* point)
{
    return VZ_unit_vector(point->deriv(1));
}

VZ_vec3 VZ_curve::principal_normal(VZ_cvec* point)
{
    const VZ_vec3 d1 = point->deriv(1);
    const VZ_vec3 d2 = point->deriv(2);
    const double s2 = d1.sq();
    return ((d1 * d2) * d1) / (s2 * s2);
}

double VZ_curve::Rparameter_from_vec(VZ_vec3 const&, VZ_vec3 const&)
{
    return 0.0;
}

double VZ_curve::Rparameter(VZ_cvec* a, VZ_cvec* b)
{
    if (!a && !b)
        return edge_ ? edge_->end_t() - edge_->start_t() : 0.0;
    double low = 0.0;
    double high = 0.0;
    if (!b || !parameter_interval(a, b, &low, &high))
        return 0.0;
    return high - low;
}

VZ_vec3 VZ_curve::vec_from_Rparameter(VZ_vec3 const&, double)
{
    return VZ_vec3();
}

bool VZ_curve::is_linear(bool* linear, VZ_vec3*)
{
    *linear = false;
    return true;
}

bool VZ_curve::is_planar(bool* planar, VZ_pla3*)
{
    *planar = false;
    return true;
}

bool VZ_curve::get_segment_rayfire_point(double r0, double r1, VZ_cvec* start, VZ_cvec* out, int n_derivs,
                                         double fraction)
{
    return cvec_from_Rparameter(start, r0 + (r1 - r0) * fraction, out, n_derivs);
}

bool VZ_curve::any_interior_point(VZ_cvec* start, VZ_cvec* end, VZ_cvec* out)
{
    return interior_point(start, end, 0.5, out, 0);
}

bool VZ_curve::quick_interior_point(VZ_cvec* start, VZ_cvec* end, double fraction, VZ_cvec* out, int n_derivs)
{
    return interior_point(start, end, fraction, out, n_derivs);
}

bool VZ_curve::svec_from_cvec(VZ_cvec* point, VZ_surface* surface, VZ_svec* out)
{
    out->set(surface, point->pvec());
    return true;
}

VZ_vec3 VZ_curve::geometric_perturbation_direction(VZ_cvec* point, VZ_view*, bool*, bool*)
{
    return point->pvec();
}

double VZ_curve::tolerance(VZ_cvec* point)
{
    return edge_ ? edge_->tolerance(nullptr, point) : get_res()->resabs();
}

// The segmentations against planes and quadrics, the view operations and
// the self-intersection search rest on the split finders and the view of
// the hidden-line pass, which the engine does not have yet: until then
// these answer as a failed search.

VZ_intersection_count VZ_curve::fuzzy_plane_intersection(VZ_vec3*, VZ_vec3 const&, VZ_vec3 const&, VZ_pla3*, bool)
{
    return 0;
}

bool VZ_curve::segment_against_plane(VZ_enter_leave*, VZ_cvec*, VZ_cvec*, VZ_pla3*, VZ_svec_crossing*,
                                     VZ_svec_crossing*, VZ_svec_stack*, VZ_surface*, bool)
{
    return false;
}

bool VZ_curve::segment_against_quadric_surface(VZ_enter_leave*, VZ_cvec*, VZ_cvec*, VZ_surface*,
                                               VZ_svec_crossing*, VZ_svec_crossing*, VZ_svec_stack*)
{
    return false;
}

int VZ_curve::self_intersections_in_view(VZ_cvec*, VZ_cvec*, VZ_view*, VZ_cvec_stack*, VZ_cvec_stack*)
{
    return -1;
}

bool VZ_curve::point_on_segment_in_view(VZ_cvec*, VZ_cvec*, VZ_cvec*, VZ_pla3*, VZ_view*, VZ_cvec_stack*, bool)
{
    return false;
}

bool VZ_curve::find_cusps_in_view(VZ_cvec*, VZ_cvec*, VZ_surface*, VZ_view*, VZ_cvec_stack*, int*)
{
    return false;
}

bool VZ_curve::calc_view_box_of_segment(VZ_view* view, VZ_box2* box, VZ_cvec* start, VZ_cvec* end)
{
    const VZ_vec3 a = start ? start->pvec() : start_cvec().pvec();
    const VZ_vec3 b = end ? end->pvec() : end_cvec().pvec();
    view->invalidate_box(box);
    view->set_point_box(box, a);
    view->extend_box_by_point(box, b);
    const VZ_resolution* res = get_res();
    view->extend_box_by_margin(box, view->spherical() ? 5.0 * res->resnor() : 5.0 * res->resabs());
    return true;
}

bool VZ_curve::calc_depth_box_of_segment(VZ_view* view, VZ_interval* depth, VZ_cvec* start, VZ_cvec* end)
{
    const VZ_resolution* res = get_res();
    const double infinity = res->infinity();
    if (view->perspective()) {
        int n = 0;
        VZ_cvec* points = nullptr;
        double chordal = 0.0;
        if (!march_default(start, end, &n, &points, &chordal) || n < 1) {
            if (points)
                V6N_delete_cvec_array(points);
            depth->unset(infinity);
            return false;
        }
        const VZ_vec3 eye = view->eye();
        double low = infinity;
        double high = -infinity;
        for (int i = 0; i < n; ++i) {
            const double d = view->depth(points[i].pvec());
            low = d < low ? d : low;
            high = d > high ? d : high;
            if (i + 1 < n) {
                // The chord's point nearest the eye, when inside the chord.
                const VZ_vec3 a = points[i].pvec();
                const VZ_vec3 chord = points[i + 1].pvec() - a;
                const double length_sq = chord.sq();
                if (length_sq > 0.0) {
                    const double f = (eye - a).dot(chord) / length_sq;
                    if (0.0 < f && f < 1.0) {
                        const double dn = view->depth(a + chord * f);
                        low = dn < low ? dn : low;
                    }
                }
            }
        }
        V6N_delete_cvec_array(points);
        depth->set(low - chordal, high + chordal);
        return true;
    }
    VZ_cvec a = start ? *start : start_cvec();
    VZ_cvec b = end ? *end : end_cvec();
    VZ_segment_samples samples(this);
    double lo = 0.0;
    double hi = 0.0;
    if (!samples.segment_box(&a, &b, view->view_vector(), &lo, &hi)) {
        depth->unset(infinity);
        return false;
    }
    // Depth is minus the height along the view vector above the origin.
    const double base = view->reference().dot(view->view_vector());
    depth->set(base - hi - res->resabs(), base - lo + res->resabs());
    return true;
}
