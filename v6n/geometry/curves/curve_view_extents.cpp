// The extents of line and circle segments in a view: the box of the
// segment's projection and the interval of its depths. In a parallel view a
// segment's extreme points along a screen axis or the view direction are
// found exactly (the ends, and for a circle the points where its tangent is
// perpendicular to the direction). In a perspective view a circle is taken
// by the box of its extreme points along the world axes: its corners,
// projected, enclose the circle's projection. Views of angles (spherical
// views) give no extent.

#include <cmath>
#include <initializer_list>

#include "v6n/geometry/curves/circle.h"
#include "v6n/geometry/curves/line.h"
#include "v6n/geometry/tolerance/box3.h"
#include "v6n/geometry/tolerance/interval.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/view/box2.h"
#include "v6n/hidden/cvec.h"
#include "v6n/hidden/view.h"

namespace {

// The rectangular box of the projections of the points; infinite when one
// of them has no projection.
template <class Points>
void box_of_projections(const VZ_view* view, VZ_box2* box, const Points& points, int n, const VZ_resolution* res)
{
    box->set_rectangular(true);
    box->unset_box();
    for (int i = 0; i < n; ++i) {
        VZ_vec2 q;
        if (!view->project_point(points[i], &q)) {
            box->set_infinite(res->infinity());
            return;
        }
        box->extend_box(q.x, q.y, res);
    }
}

// The distance from p to the nearest point of the box.
double distance_to_box(const VZ_box3& box, const VZ_vec3& p)
{
    const double dx = std::fmax(0.0, std::fmax(box.low().x - p.x, p.x - box.high().x));
    const double dy = std::fmax(0.0, std::fmax(box.low().y - p.y, p.y - box.high().y));
    const double dz = std::fmax(0.0, std::fmax(box.low().z - p.z, p.z - box.high().z));
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void corners_of(const VZ_box3& box, VZ_vec3 corners[8])
{
    for (int k = 0; k < 8; ++k)
        corners[k] = VZ_vec3(k & 1 ? box.high().x : box.low().x, k & 2 ? box.high().y : box.low().y,
                             k & 4 ? box.high().z : box.low().z);
}

// The points of a circular arc from a to b that are extreme along the
// direction e, with the ends; n receives their count.
void circle_extremes(VZ_circle* circle, const VZ_cir3& c, const VZ_vec3& a, const VZ_vec3& b, const VZ_vec3& e,
                     bool closed, const VZ_resolution* res, VZ_vec3 out[2], int* n)
{
    *n = 0;
    const VZ_vec3 w = e - c.axis() * e.dot(c.axis());
    const double length = w.length();
    if (!(length * c.radius() > res->resabs()))
        return;
    for (int sign = 1; sign >= -1; sign -= 2) {
        const VZ_vec3 p = c.centre() + w * (sign * c.radius() / length);
        if (closed || circle->vec_in_seg(a, b, p))
            out[(*n)++] = p;
    }
}

// The ends of the arc and its extremes along the world axes, in a box.
VZ_box3 arc_box(VZ_circle* circle, const VZ_cir3& c, const VZ_vec3& a, const VZ_vec3& b, bool closed,
                const VZ_resolution* res)
{
    VZ_box3 box;
    box.set_box(a);
    box.extend_box(b);
    for (const VZ_vec3& e : {VZ_vec3(1, 0, 0), VZ_vec3(0, 1, 0), VZ_vec3(0, 0, 1)}) {
        VZ_vec3 p[2];
        int n = 0;
        circle_extremes(circle, c, a, b, e, closed, res, p, &n);
        for (int i = 0; i < n; ++i)
            box.extend_box(p[i]);
    }
    return box;
}

}  // namespace

bool VZ_line::calc_view_box_of_segment(VZ_view* view, VZ_box2* box, VZ_cvec* start, VZ_cvec* end)
{
    if (!view || !box || !start || !end || view->spherical())
        return false;
    const VZ_vec3 points[2] = {start->pvec(), end->pvec()};
    box_of_projections(view, box, points, 2, get_res());
    return true;
}

bool VZ_line::calc_depth_box_of_segment(VZ_view* view, VZ_interval* depth, VZ_cvec* start, VZ_cvec* end)
{
    if (!view || !depth || !start || !end || view->spherical())
        return false;
    const VZ_vec3 a = start->pvec();
    const VZ_vec3 b = end->pvec();
    const double da = view->depth(a);
    const double db = view->depth(b);
    double low = std::fmin(da, db);
    const double high = std::fmax(da, db);
    if (view->perspective()) {
        // The distance from the eye is least at the segment's point nearest
        // to the eye.
        const VZ_vec3 d = b - a;
        const double dd = d.sq();
        double t = dd > 0.0 ? (view->eye() - a).dot(d) / dd : 0.0;
        t = std::fmin(1.0, std::fmax(0.0, t));
        low = view->depth(a + d * t);
    }
    depth->set(low, high);
    return true;
}

bool VZ_circle::calc_view_box_of_segment(VZ_view* view, VZ_box2* box, VZ_cvec* start, VZ_cvec* end)
{
    if (!view || !box || !start || !end || view->spherical() || !has_record())
        return false;
    const VZ_resolution* res = get_res();
    const VZ_cir3 c = cir();
    const VZ_vec3 a = start->pvec();
    const VZ_vec3 b = end->pvec();
    const bool closed = (a - b).sq() < res->resabs_squared();
    if (view->perspective()) {
        VZ_vec3 corners[8];
        corners_of(arc_box(this, c, a, b, closed, res), corners);
        box_of_projections(view, box, corners, 8, res);
        return true;
    }
    VZ_vec3 points[6] = {a, b};
    int n = 2;
    for (const VZ_vec3& e : {view->x_axis(), view->y_axis()}) {
        int k = 0;
        circle_extremes(this, c, a, b, e, closed, res, points + n, &k);
        n += k;
    }
    box_of_projections(view, box, points, n, res);
    return true;
}

bool VZ_circle::calc_depth_box_of_segment(VZ_view* view, VZ_interval* depth, VZ_cvec* start, VZ_cvec* end)
{
    if (!view || !depth || !start || !end || view->spherical() || !has_record())
        return false;
    const VZ_resolution* res = get_res();
    const VZ_cir3 c = cir();
    const VZ_vec3 a = start->pvec();
    const VZ_vec3 b = end->pvec();
    const bool closed = (a - b).sq() < res->resabs_squared();
    if (view->perspective()) {
        const VZ_box3 box = arc_box(this, c, a, b, closed, res);
        VZ_vec3 corners[8];
        corners_of(box, corners);
        double high = 0.0;
        for (const VZ_vec3& p : corners)
            high = std::fmax(high, view->depth(p));
        depth->set(distance_to_box(box, view->eye()), high);
        return true;
    }
    VZ_vec3 points[4] = {a, b};
    int n = 2;
    int k = 0;
    circle_extremes(this, c, a, b, view->view_vector(), closed, res, points + n, &k);
    n += k;
    double low = view->depth(points[0]);
    double high = low;
    for (int i = 1; i < n; ++i) {
        low = std::fmin(low, view->depth(points[i]));
        high = std::fmax(high, view->depth(points[i]));
    }
    depth->set(low, high);
    return true;
}
