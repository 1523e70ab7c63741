// The view operations of lines and circles: their boxes in the picture and
// their intervals of depth, in closed form from the ends of the segment and
// the points of a circular arc that are extreme along each screen axis or
// along the line of sight.

#include <cmath>
#include <initializer_list>

#include "v6n/collision/delete_cvec_array.h"
#include "v6n/geometry/curves/circle.h"
#include "v6n/geometry/curves/line.h"
#include "v6n/geometry/tolerance/interval.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/geometry/view/box2.h"
#include "v6n/hidden/cvec.h"
#include "v6n/hidden/view.h"

namespace {

VZ_vec3 segment_start(VZ_curve* curve, VZ_cvec* start)
{
    return start ? start->pvec() : curve->start_cvec().pvec();
}

VZ_vec3 segment_end(VZ_curve* curve, VZ_cvec* end)
{
    return end ? end->pvec() : curve->end_cvec().pvec();
}

void fold(double* low, double* high, double d)
{
    if (d < *low)
        *low = d;
    if (d > *high)
        *high = d;
}

}  // namespace

// ------------------------------------------------------------------ the line

bool VZ_line::calc_view_box_of_segment(VZ_view* view, VZ_box2* box, VZ_cvec* start, VZ_cvec* end)
{
    if (!view->spherical()) {
        box->set_rectangular(true);
        return VZ_curve::calc_view_box_of_segment(view, box, start, end);
    }
    const VZ_resolution* res = get_res();
    view->invalidate_box(box);
    const VZ_vec3 p1 = segment_start(this, start);
    const VZ_vec3 p2 = segment_end(this, end);
    view->set_box_from_segment(box, p1, p2);
    // The point of the line where the polar angle of the picture is extremal.
    const VZ_ray3 r = ray();
    const VZ_vec3& d = r.direction();
    const VZ_vec3 q = r.point() - view->eye();
    const double m = view->x_axis().dot(d);
    const double o = q.dot(d);
    const double k = view->x_axis().dot(q);
    const double D = m * o - k;
    if (std::fabs(D) > 1e-20) {
        const double t = (o * k - q.sq() * m) / D;
        if (start_t() < t && t < end_t())
            view->extend_box_by_point(box, r.point() + d * t);
    }
    view->extend_box_by_margin(box, 5.0 * res->resnor());
    return true;
}

bool VZ_line::calc_depth_box_of_segment(VZ_view* view, VZ_interval* depth, VZ_cvec* start, VZ_cvec* end)
{
    const VZ_resolution* res = get_res();
    double low = res->infinity();
    double high = -res->infinity();
    const VZ_vec3 p1 = segment_start(this, start);
    const VZ_vec3 p2 = segment_end(this, end);
    if (!view->perspective()) {
        fold(&low, &high, view->depth(p1));
        fold(&low, &high, view->depth(p2));
    } else {
        const VZ_vec3 eye = view->eye();
        fold(&low, &high, view->depth(p1));
        const double d2 = view->depth(p2);
        if (d2 > high)
            high = d2;
        // The normal of the segment in the plane through the eye, towards it.
        const VZ_vec3 s = p2 - p1;
        const VZ_vec3 w = s * ((eye - p1) * s);
        if (((eye - p1) * w).dot((eye - p2) * w) < 0.0) {
            VZ_vec3 foot;
            VZ_res_calculation calc(res);
            if (calc.intersect_ray(&foot, VZ_ray3(p1, VZ_unit_vector(s)), VZ_ray3(eye, VZ_unit_vector(w))) ==
                VZ_INTERSECTION_DIM_POINT) {
                const double df = view->depth(foot);
                if (df < low)
                    low = df;
            }
        } else if (d2 < low) {
            low = d2;
        }
    }
    depth->set(low, high);
    return true;
}

// ---------------------------------------------------------------- the circle

bool VZ_circle::calc_view_box_of_segment(VZ_view* view, VZ_box2* box, VZ_cvec* start, VZ_cvec* end)
{
    const VZ_resolution* res = get_res();
    if (view->spherical()) {
        int n = 0;
        VZ_cvec* points = nullptr;
        double chordal = 0.0;
        const bool marched = march_default(start, end, &n, &points, &chordal);
        if (!marched || n < 2) {
            if (points)
                V6N_delete_cvec_array(points);
            box->set_infinite(res->infinity());
            return false;
        }
        view->invalidate_box(box);
        view->set_box_from_tube(box, points[0].pvec(), points[1].pvec(), &chordal);
        for (int i = 1; i + 1 < n; ++i) {
            VZ_box2 chord(false);
            view->set_box_from_tube(&chord, points[i].pvec(), points[i + 1].pvec(), &chordal);
            box->extend_box(&chord, res);
        }
        view->extend_box_by_margin(box, 5.0 * res->resnor());
        V6N_delete_cvec_array(points);
        return true;
    }
    const VZ_vec3 p1 = segment_start(this, start);
    const VZ_vec3 p2 = segment_end(this, end);
    const bool closed = (p1 - p2).sq() < res->resabs_squared();
    if (!VZ_curve::calc_view_box_of_segment(view, box, start, end))
        return false;
    const VZ_cir3 c = cir();
    const VZ_vec3& C = c.centre();
    const VZ_vec3& N = c.axis();
    const double R = c.radius();
    for (const VZ_vec3& A : {view->x_axis(), view->y_axis()}) {
        VZ_vec3 extremes[2];
        int count = 0;
        if (!view->perspective()) {
            const VZ_vec3 k = N * (N * A);
            const double length = k.length();
            if (length > res->resabs()) {
                extremes[count++] = C + k * (R / length);
                extremes[count++] = C - k * (R / length);
            }
        } else {
            const VZ_vec3& D = view->view_vector();
            const double f = view->eye_distance();
            const VZ_vec3 q = C - view->reference();
            const VZ_vec3 W = A * D;
            const VZ_vec3 a = A + (W * q) / f;
            const VZ_vec3 b = N * a;
            const VZ_vec3 k = N * b;
            const double length = k.length();
            if (length > res->resabs()) {
                double s = W.dot(N) * R / (f * length);
                double cc = 0.0;
                if (std::fabs(s) >= 1.0)
                    s = s < 0.0 ? -1.0 : 1.0;
                else
                    cc = std::sqrt(1.0 - s * s);
                extremes[count++] = C + (b * s + k * cc) * (R / length);
                extremes[count++] = C + (b * s - k * cc) * (R / length);
            }
        }
        for (int i = 0; i < count; ++i)
            if (closed || vec_in_seg(p1, p2, extremes[i]))
                view->extend_box_by_point(box, extremes[i]);
    }
    view->extend_box_by_margin(box, 5.0 * res->resabs());
    return true;
}

bool VZ_circle::calc_depth_box_of_segment(VZ_view* view, VZ_interval* depth, VZ_cvec* start, VZ_cvec* end)
{
    if (view->perspective())
        return VZ_curve::calc_depth_box_of_segment(view, depth, start, end);
    const VZ_resolution* res = get_res();
    double low = res->infinity();
    double high = -res->infinity();
    const VZ_vec3 p1 = segment_start(this, start);
    const VZ_vec3 p2 = segment_end(this, end);
    fold(&low, &high, view->depth(p1));
    fold(&low, &high, view->depth(p2));
    const bool closed = (p1 - p2).sq() < res->resabs_squared();
    const VZ_cir3 c = cir();
    const VZ_vec3 k = (c.axis() * view->view_vector()) * c.axis();
    const double length = k.length();
    if (length > res->resabs()) {
        for (const double sign : {-1.0, 1.0}) {
            const VZ_vec3 p = c.centre() + k * (sign * c.radius() / length);
            if (closed || vec_in_seg(p1, p2, p))
                fold(&low, &high, view->depth(p));
        }
    }
    depth->set(low, high);
    return true;
}
