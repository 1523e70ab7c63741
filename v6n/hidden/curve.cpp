// Members of the curve base that work for every curve kind: the ends of a
// curve and of its edge, parameter intervals under the closing rule of
// periodic and closed curves, interior points, tangent and principal normal.

#include <cmath>

#include "v6n/geometry/curves/geometry.h"
#include "v6n/geometry/points/svec.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/hidden/cvec.h"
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

bool VZ_curve::calc_view_box_of_segment(VZ_view*, VZ_box2*, VZ_cvec*, VZ_cvec*)
{
    return false;
}

bool VZ_curve::calc_depth_box_of_segment(VZ_view*, VZ_interval*, VZ_cvec*, VZ_cvec*)
{
    return false;
}
