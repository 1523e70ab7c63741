// Line and circle segments classified against the plane or the quadric of a
// possibly hiding face: the interval set of the segment receives its value
// at the start (true on the positive side of a plane, outside a quadric) and
// the relative arc lengths from the start at which the value toggles. Lines
// and circles answer in closed form from the calculator's intersections;
// other surfaces go to the curve base's split-finder method.

#include <cmath>

#include "v6n/core/core_memory.h"
#include "v6n/geometry/curves/circle.h"
#include "v6n/geometry/curves/line.h"
#include "v6n/geometry/points/svec.h"
#include "v6n/geometry/surfaces/analytic_surface.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/hidden/cvec.h"
#include "v6n/hidden/enter_leave.h"
#include "v6n/hidden/svec_crossing.h"
#include "v6n/model/edge.h"
#include "v6n/model/typed_stacks.h"

namespace {

constexpr double pi = 3.141592653589793;

// The position of a segment end: the point's, or the edge's end point when
// the point is null (the curve's own end without an edge).
VZ_vec3 start_position(VZ_curve* curve, VZ_cvec* start)
{
    if (start)
        return start->pvec();
    if (curve->edge())
        return curve->edge()->start_pvec();
    return curve->start_cvec().pvec();
}

VZ_vec3 end_position(VZ_curve* curve, VZ_cvec* end)
{
    if (end)
        return end->pvec();
    if (curve->edge())
        return curve->edge()->end_pvec();
    return curve->end_cvec().pvec();
}

double height(const VZ_pla3& plane, const VZ_vec3& p)
{
    return (p - plane.point()).dot(plane.normal());
}

bool within(double x, double r)
{
    return -r < x && x < r;
}

// Marks an end record as lying on the surface at p with the given side.
void place_on_surface(VZ_svec_crossing* record, const VZ_vec3& p, bool side)
{
    record->on_surface = true;
    record->set(record->surface(), p);
    record->side = side;
}

// A touching point pushed as a new surface point of the stack's owner.
void push_touch(VZ_svec_stack* touches, VZ_surface* surface, const VZ_vec3& p)
{
    if (VZ_svec* s = V6N_core_new<VZ_svec>(surface, p))
        touches->push(s);
}

// The side class of a point against a surface: 1 outside beyond resabs, -1
// inside beyond it, 0 in the band.
int side_class(VZ_surface* surface, const VZ_vec3& p, double resabs)
{
    VZ_vec3 gradient;
    const double d = surface->distance_to_quadric(p, &gradient);
    if (d > resabs)
        return 1;
    if (d < -resabs)
        return -1;
    return 0;
}

// The two points where a circle meets a plane that it crosses, from the
// line of the two planes; false when the planes do not meet in a line or
// the circle misses it.
bool circle_plane_candidates(const VZ_res_calculation& calc, const VZ_cir3& c, const VZ_pla3& plane, double hC,
                             double e, const VZ_vec3& w, VZ_vec3* x1, VZ_vec3* x2)
{
    VZ_ray3 line;
    if (calc.intersect_pla(&line, plane, c.plane()) != VZ_INTERSECTION_DIM_CURVE)
        return false;
    const double s = calc.parameter(line, c.centre());
    const double q = e * e - hC * hC;
    if (q < 0.0)
        return false;
    const double half = std::sqrt(q) / w.length();
    *x1 = line.point() + line.direction() * (s - half);
    *x2 = line.point() + line.direction() * (s + half);
    return true;
}

// The signed angle from a to b about the circle, in (-pi, pi].
double signed_angle(const VZ_res_calculation& calc, const VZ_cir3& c, const VZ_vec3& a, const VZ_vec3& b)
{
    double angle = calc.parameter(c, a, b);
    while (angle > pi)
        angle -= 2.0 * pi;
    while (angle <= -pi)
        angle += 2.0 * pi;
    return angle;
}

}  // namespace

// ------------------------------------------------------------------ the line

bool VZ_line::segment_against_plane(VZ_enter_leave* set, VZ_cvec* start, VZ_cvec* end, VZ_pla3* plane,
                                    VZ_svec_crossing* at_start, VZ_svec_crossing* at_end, VZ_svec_stack*,
                                    VZ_surface*, bool)
{
    const double r = get_res()->resabs();
    const VZ_vec3 p1 = start_position(this, start);
    const VZ_vec3 p2 = end_position(this, end);
    const double h1 = height(*plane, p1);
    const double h2 = height(*plane, p2);
    if (at_start) {
        if (within(h1, r))
            place_on_surface(at_start, p1, h2 > r);
        else
            at_start->on_surface = false;
    }
    if (at_end) {
        if (within(h2, r))
            place_on_surface(at_end, p2, h1 > r);
        else
            at_end->on_surface = false;
    }
    const double crossing = (p2 - p1).length() * h1 / (h1 - h2);
    if (h1 > r) {
        set->set_start_logical(true, 0);
        if (h2 <= -r)
            set->add_crossing_point(crossing);
        return false;
    }
    if (h1 > -r) {
        // The start lies in the band of the plane.
        if (h2 > -r) {
            set->set_start_logical(true, 0);
            return h2 < r;
        }
        set->set_start_logical(false, 0);
        return false;
    }
    set->set_start_logical(false, 0);
    if (h2 >= r)
        set->add_crossing_point(crossing);
    return false;
}

bool VZ_line::segment_against_quadric_surface(VZ_enter_leave* set, VZ_cvec* start, VZ_cvec* end,
                                              VZ_surface* surface, VZ_svec_crossing* at_start,
                                              VZ_svec_crossing* at_end, VZ_svec_stack* touches)
{
    const VZ_geometry_type kind = surface->identify();
    if (kind != VZ_GEOMETRY_CYLINDER && kind != VZ_GEOMETRY_SPHERE && kind != VZ_GEOMETRY_CONE)
        return VZ_curve::segment_against_quadric_surface(set, start, end, surface, at_start, at_end, touches);
    const double r = get_res()->resabs();
    const VZ_ray3 l = ray();
    VZ_res_calculation calc(get_res());
    const VZ_vec3 p1 = start_position(this, start);
    const VZ_vec3 p2 = end_position(this, end);
    VZ_vec3 P[2] = {p1, p2};
    VZ_intersection_dim code = VZ_INTERSECTION_DIM_NONE;
    if (kind == VZ_GEOMETRY_CYLINDER)
        code = calc.intersect_ray(P, static_cast<VZ_cylinder*>(surface)->cyl(), l);
    else if (kind == VZ_GEOMETRY_SPHERE)
        code = calc.intersect_ray(P, static_cast<VZ_sphere*>(surface)->sph(), l);
    else
        code = calc.intersect_ray(P, static_cast<VZ_cone*>(surface)->con(), l);
    if (code == VZ_INTERSECTION_DIM_POINT && touches)
        push_touch(touches, surface, P[0]);

    const int g = side_class(surface, p1, r);
    const int m = side_class(surface, p2, r);
    VZ_vec3 crossings[2];
    int n = 0;
    bool start_value = true;
    if (g <= 0 && m <= 0) {
        // No end outside.
        if (code == VZ_INTERSECTION_DIM_POINT || code == VZ_INTERSECTION_DIM_CURVE) {
            set->set_start_logical(true, 0);
            return true;
        }
        if (g == 0 && m == 0 && side_class(surface, (p1 + p2) * 0.5, r) == 0) {
            set->set_start_logical(true, 0);
            return true;
        }
        start_value = false;
    } else if (code == VZ_INTERSECTION_DIM_CROSSING) {
        if (g == 1) {
            start_value = true;
            if (m == -1)
                crossings[n++] = P[0];
        } else if (g == -1) {
            start_value = false;
            if (m == 1)
                crossings[n++] = P[0];
        } else {
            start_value = m == 1;
        }
    } else if (code == VZ_INTERSECTION_DIM_SURFACE) {
        if (g == 1) {
            start_value = true;
            if (m == 1) {
                if ((P[0] - p2).dot(P[0] - p1) < 0.0) {
                    crossings[n++] = P[0];
                    crossings[n++] = P[1];
                }
            } else if (m == -1) {
                crossings[n++] = P[0];
            } else if (!((p2 - P[0]).length() <= (p2 - P[1]).length())) {
                crossings[n++] = P[0];
            }
        } else if (g == -1) {
            start_value = false;
            crossings[n++] = P[1];
        } else {
            start_value = (p1 - P[1]).length() <= (p1 - P[0]).length();
            if ((p1 - P[0]).length() < (p1 - P[1]).length())
                crossings[n++] = P[1];
        }
    } else {
        start_value = true;
    }
    set->set_start_logical(start_value, 0);
    for (int i = 0; i < n; ++i)
        set->add_crossing_point(calc.parameter(l, p1, crossings[i]));
    if (at_start && g == 0)
        place_on_surface(at_start, p1, start_value);
    if (at_end && m == 0)
        place_on_surface(at_end, p2, (n & 1) ? !start_value : start_value);
    return false;
}

// ---------------------------------------------------------------- the circle

bool VZ_circle::segment_against_plane(VZ_enter_leave* set, VZ_cvec* start, VZ_cvec* end, VZ_pla3* plane,
                                      VZ_svec_crossing* at_start, VZ_svec_crossing* at_end,
                                      VZ_svec_stack* touches, VZ_surface* surface, bool touching_goes_on)
{
    const VZ_resolution* res = get_res();
    const double r = res->resabs();
    VZ_res_calculation calc(res);
    const VZ_cir3 c = cir();
    const VZ_vec3& N = c.axis();
    const VZ_vec3& n = plane->normal();
    const double R = c.radius();
    const double hC = height(*plane, c.centre());
    const VZ_vec3 w = N * n;
    const double e = R * w.length();
    const VZ_vec3 p1 = start_position(this, start);
    const VZ_vec3 p2 = end_position(this, end);
    const double h1 = height(*plane, p1);
    const double h2 = height(*plane, p2);

    bool start_value = hC > -r;
    set->set_start_logical(start_value, 0);
    bool touched = false;
    VZ_vec3 touch;
    if (std::fabs(hC) > e - r) {
        // The circle does not cross the plane beyond the tolerance.
        const bool in_plane = std::fabs(hC) + e < r;
        const bool touching = std::fabs(hC) < e + r;
        if (touching) {
            if (at_start && within(h1, r))
                place_on_surface(at_start, p1, start_value);
            if (at_end && within(h2, r))
                place_on_surface(at_end, p2, start_value);
            const VZ_vec3 t = VZ_unit_vector(N * w);
            touch = c.centre() + t * R;
            if (!within(height(*plane, touch), r))
                touch = c.centre() - t * R;
            if (touches && surface) {
                push_touch(touches, surface, touch);
                touched = true;
            }
        }
        if (in_plane)
            return true;
        if (!(touched && touching_goes_on))
            return false;
    }

    VZ_vec3 X[2];
    if (!circle_plane_candidates(calc, c, *plane, hC, e, w, &X[0], &X[1]))
        return false;
    start_value = h1 > 0.0;
    set->set_start_logical(start_value, 0);
    bool taken[2] = {true, true};
    const bool open = (p1 - p2).sq() >= res->resabs_squared();
    if (open) {
        for (int i = 0; i < 2; ++i)
            taken[i] = calc.vec_in_seg(c, p1, p2, X[i]);
    }
    const bool p1_in_band = within(h1, r);
    if (p1_in_band) {
        start_value = ((p1 - c.centre()) * N).dot(n) > 0.0;
        set->set_start_logical(start_value, 0);
        taken[(p1 - X[0]).sq() < (p1 - X[1]).sq() ? 0 : 1] = false;
    }
    const bool end_in_band = within(h2, r) || (!open && p1_in_band);
    if (end_in_band && open)
        taken[(p2 - X[0]).sq() < (p2 - X[1]).sq() ? 0 : 1] = false;
    const bool both_at_touch =
        touched && (X[0] - touch).sq() < res->resabs_squared() && (X[1] - touch).sq() < res->resabs_squared();
    if (!both_at_touch) {
        for (int i = 0; i < 2; ++i)
            if (taken[i])
                set->add_crossing_point(Rparameter_from_vec(p1, X[i]));
    }
    if (at_start && p1_in_band)
        place_on_surface(at_start, p1, start_value);
    if (at_end && end_in_band)
        place_on_surface(at_end, p2, set->count() > 0 ? !start_value : start_value);
    return false;
}

bool VZ_circle::segment_against_quadric_surface(VZ_enter_leave* set, VZ_cvec* start, VZ_cvec* end,
                                                VZ_surface* surface, VZ_svec_crossing* at_start,
                                                VZ_svec_crossing* at_end, VZ_svec_stack* touches)
{
    const VZ_geometry_type kind = surface->identify();
    if (kind != VZ_GEOMETRY_CYLINDER && kind != VZ_GEOMETRY_SPHERE && kind != VZ_GEOMETRY_CONE)
        return VZ_curve::segment_against_quadric_surface(set, start, end, surface, at_start, at_end, touches);
    const double r = get_res()->resabs();
    VZ_res_calculation calc(get_res());
    const VZ_cir3 c = cir();
    VZ_vec3 points[4];
    bool touching[4] = {false, false, false, false};
    int count = 0;
    bool on_surface = false;
    if (kind == VZ_GEOMETRY_SPHERE) {
        switch (calc.intersect_circle(points, static_cast<VZ_sphere*>(surface)->sph(), c)) {
        case VZ_INTERSECTION_DIM_POINT:
            count = 1;
            touching[0] = true;
            break;
        case VZ_INTERSECTION_DIM_SURFACE:
            count = 2;
            break;
        case VZ_INTERSECTION_DIM_CURVE:
            on_surface = true;
            break;
        default:
            break;
        }
    } else {
        count = kind == VZ_GEOMETRY_CYLINDER
                    ? calc.intersect_circle(points, touching, static_cast<VZ_cylinder*>(surface)->cyl(), c)
                    : calc.intersect_circle(points, touching, static_cast<VZ_cone*>(surface)->con(), c);
        if (count < 0) {
            on_surface = true;
            count = 0;
        }
    }
    if (on_surface) {
        set->set_start_logical(true, 0);
        return true;
    }
    const VZ_vec3 p1 = start_position(this, start);
    const VZ_vec3 p2 = end_position(this, end);
    const int g = side_class(surface, p1, r);
    const int m = side_class(surface, p2, r);
    // The crossing at an end in the band of the surface is that end itself:
    // the point nearest to it by angle is not counted.
    bool marked[4] = {false, false, false, false};
    const VZ_vec3* ends[2] = {&p1, &p2};
    const bool in_band[2] = {g == 0, m == 0};
    for (int k = 0; k < 2; ++k) {
        if (!in_band[k] || count == 0)
            continue;
        int best = 0;
        double best_size = 0.0;
        for (int i = 0; i < count; ++i) {
            const double size = std::fabs(c.radius() * signed_angle(calc, c, *ends[k], points[i]));
            if (i == 0 || size < best_size) {
                best = i;
                best_size = size;
            }
        }
        marked[best] = true;
    }
    const double span = Rparameter_from_vec(p1, p2);
    int added = 0;
    for (int i = 0; i < count; ++i) {
        if (touching[i]) {
            if (touches)
                push_touch(touches, surface, points[i]);
            continue;
        }
        if (marked[i])
            continue;
        const double u = Rparameter_from_vec(p1, points[i]);
        if (0.0 < u && u < span) {
            set->add_crossing_point(u);
            ++added;
        }
    }
    bool start_value = true;
    if (g == 1) {
        start_value = true;
    } else if (g == -1) {
        start_value = false;
    } else if (m == 1) {
        start_value = (added & 1) == 0;
    } else if (m == -1) {
        start_value = (added & 1) == 1;
    } else {
        const double u0 = added > 0 && set->count() > 0 ? set->toggle(0) : span;
        VZ_vec3 gradient;
        start_value = surface->distance_to_quadric(vec_from_Rparameter(p1, 0.45 * u0), &gradient) > r;
    }
    set->set_start_logical(start_value, 0);
    if (at_start && g == 0)
        place_on_surface(at_start, p1, start_value);
    if (at_end && m == 0)
        place_on_surface(at_end, p2, (added & 1) ? !start_value : start_value);
    return false;
}

VZ_intersection_count VZ_circle::fuzzy_plane_intersection(VZ_vec3* points, VZ_vec3 const& a, VZ_vec3 const& b,
                                                          VZ_pla3* plane, bool)
{
    const VZ_resolution* res = get_res();
    const double r = res->resabs();
    VZ_res_calculation calc(res);
    const VZ_cir3 c = cir();
    const VZ_vec3& N = c.axis();
    const VZ_vec3& n = plane->normal();
    const double hC = height(*plane, c.centre());
    const VZ_vec3 w = N * n;
    const double e = c.radius() * w.length();
    if (within(e, r))
        return within(hC, r) ? -1 : 0;
    if (std::fabs(hC) > e + r)
        return 0;
    const bool closed = (a - b).sq() < res->resabs_squared();
    const double ha = height(*plane, a);
    const double hb = height(*plane, b);
    if (std::fabs(hC) <= e - r) {
        VZ_vec3 X[2];
        if (!circle_plane_candidates(calc, c, *plane, hC, e, w, &X[0], &X[1]))
            return 0;
        points[0] = X[0];
        points[1] = X[1];
        if (closed)
            return 2;
        const VZ_vec3 v = (a - b) * N;
        bool counts[2];
        for (int i = 0; i < 2; ++i)
            counts[i] = (X[i] - a).dot(v) > 0.0;
        if (within(ha, r))
            counts[(a - X[0]).sq() < (a - X[1]).sq() ? 0 : 1] = ((a - c.centre()) * N).dot(n) > 0.0;
        if (within(hb, r))
            counts[(b - X[0]).sq() < (b - X[1]).sq() ? 0 : 1] = ((b - c.centre()) * N).dot(n) < 0.0;
        int k = 0;
        for (int i = 0; i < 2; ++i)
            if (counts[i])
                points[k++] = X[i];
        return k;
    }
    // The circle only touches the plane.
    if (closed)
        return 0;
    if (!within(ha, r) && within(hb, r) && hC > 0.0) {
        points[0] = b;
        return 1;
    }
    if (within(ha, r) && hC > 0.0) {
        points[0] = a;
        return 1;
    }
    return 0;
}
