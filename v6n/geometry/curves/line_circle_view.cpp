// The view operations of lines and circles: their boxes in the picture and
// their intervals of depth, in closed form from the ends of the segment and
// the points of a circular arc that are extreme along each screen axis or
// along the line of sight.

#include <cmath>
#include <initializer_list>

#include "v6n/collision/delete_cvec_array.h"
#include "v6n/core/core_memory.h"
#include "v6n/geometry/curves/circle.h"
#include "v6n/geometry/curves/line.h"
#include "v6n/geometry/tolerance/interval.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/geometry/surfaces/analytic_surface.h"
#include "v6n/geometry/view/box2.h"
#include "v6n/geometry/view/direction_con2.h"
#include "v6n/hidden/cvec.h"
#include "v6n/hidden/enter_leave.h"
#include "v6n/hidden/sil.h"
#include "v6n/hidden/view.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"
#include "v6n/model/typed_stacks.h"

namespace {

constexpr double pi = 3.141592653589793;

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

// ------------------------------------------------------------ view helpers

namespace {

// The sight direction at p: the view vector in a parallel view, towards
// the eye in perspective (false at the eye).
bool sight_at(const VZ_view* view, const VZ_vec3& p, VZ_vec3* out)
{
    if (!view->perspective()) {
        *out = view->view_vector();
        return true;
    }
    return view->unit_vector_to_eye(out, p);
}

// The point of the line (P, d) on the sight line through q; false when the
// sight line runs along the line or q is at the eye.
bool line_point_on_sight_line(const VZ_view* view, const VZ_ray3& line, const VZ_vec3& q, VZ_vec3* out)
{
    VZ_vec3 v;
    if (!sight_at(view, q, &v))
        return false;
    const VZ_vec3& P = line.point();
    const VZ_vec3& d = line.direction();
    const VZ_vec3 w = d * v;
    const double w2 = w.sq();
    const double resnor = view->resolution()->resnor();
    if (w2 < resnor * resnor)
        return false;
    const VZ_vec3 pq = P - q;
    const double t = (pq - v * v.dot(pq)).dot(d) / w2;
    *out = P - d * t;
    return true;
}

// The picture direction of a vector.
void picture(const VZ_view* view, const VZ_vec3& v, double* x, double* y)
{
    *x = v.dot(view->x_axis());
    *y = v.dot(view->y_axis());
}

bool edge_on(const VZ_view* view, const VZ_cir3& c, double resabs)
{
    return !view->perspective() && std::fabs(c.axis().dot(view->view_vector())) * 2.0 * c.radius() < resabs;
}

}  // namespace

VZ_vec3 VZ_silhouette_line_perturbation_direction(const VZ_line* line, VZ_cvec* point, VZ_view* view, bool* ok)
{
    if (ok)
        *ok = true;
    const VZ_ray3 L = line->ray();
    const VZ_vec3 q = point ? point->pvec() : L.point();
    VZ_vec3 v;
    if (!sight_at(view, q, &v)) {
        if (ok)
            *ok = false;
        return VZ_vec3(0, 0, 1);
    }
    V6N_edge* e = line->edge();
    VZ_sil* sil = e ? e->get_sil(nullptr) : nullptr;
    const double side = sil ? static_cast<double>(sil->surface_side()) : 1.0;
    const VZ_vec3 w = (L.direction() * v) * side;
    const double length = w.length();
    if (length < line->get_res()->resnor()) {
        if (ok)
            *ok = false;
        return !L.direction();
    }
    return w / length;
}

// ------------------------------------------------------ view operations: line

VZ_vec3 VZ_line::geometric_perturbation_direction(VZ_cvec* point, VZ_view* view, bool*, bool* ok)
{
    if (edge() && edge()->get_sil(nullptr))
        return VZ_silhouette_line_perturbation_direction(this, point, view, ok);
    if (ok)
        *ok = true;
    const VZ_ray3 r = ray();
    const VZ_resolution* res = get_res();
    VZ_vec3 w;
    double tolerance = 0.0;
    if (view->perspective()) {
        w = r.direction() * (view->eye() - r.point());
        tolerance = res->resabs();
    } else {
        w = r.direction() * view->view_vector();
        tolerance = res->resnor();
    }
    const double length = w.length();
    if (length < tolerance) {
        if (ok)
            *ok = false;
        return !r.direction();
    }
    return w / length;
}

bool VZ_line::view_plane(VZ_view* view, VZ_pla3* plane)
{
    bool ok = false;
    const VZ_vec3 normal = geometric_perturbation_direction(nullptr, view, nullptr, &ok);
    *plane = VZ_pla3(ray().point(), normal);
    return ok;
}

VZ_curve::coi_view_result VZ_line::coincident_in_view(VZ_vec3 const& point, VZ_view*, VZ_pla3* plane)
{
    return VZ_res_calculation(get_res()).coincident(*plane, point) ? VZ_COI_VIEW_YES : VZ_COI_VIEW_NO;
}

bool VZ_line::is_cusp(VZ_cvec* point, VZ_view const* view)
{
    VZ_vec3 v;
    if (!sight_at(view, point->pvec(), &v))
        return false;
    return (v * ray().direction()).sq() < get_res()->resnor_squared();
}

bool VZ_line::tangent_cone_in_view(VZ_cvec*, VZ_cvec*, VZ_view* view, VZ_direction_con2* cone)
{
    if (view->perspective())
        return false;
    double x = 0.0;
    double y = 0.0;
    picture(view, ray().direction(), &x, &y);
    const double l = std::sqrt(x * x + y * y);
    if (l < get_res()->resnor())
        cone->set_full();
    else
        cone->set(x / l, y / l, 0.0);
    return true;
}

int VZ_line::coincident_segment_in_view(bool* ok, VZ_vec3* on_this, VZ_vec3* on_other, VZ_curve* other,
                                        VZ_vec3 const& s, VZ_vec3 const& e, VZ_view* view, VZ_pla3* plane)
{
    *ok = true;
    const double resabs = get_res()->resabs();
    auto height = [&](const VZ_vec3& p) { return std::fabs((p - plane->point()).dot(plane->normal())); };
    if (height(s) > resabs || height(e) > resabs)
        return 0;
    if (other->identify() == VZ_GEOMETRY_CIRCLE) {
        const VZ_cir3 c = static_cast<VZ_circle*>(other)->cir();
        if (height(c.centre()) > resabs || (plane->normal() * c.axis()).length() * c.radius() > resabs)
            return 0;
    }
    on_other[0] = s;
    on_other[1] = e;
    const VZ_ray3 r = ray();
    for (int i = 0; i < 2; ++i)
        if (!line_point_on_sight_line(view, r, on_other[i], &on_this[i]))
            return 0;
    return -3;
}

int VZ_line::intersect_fuzzy_segment_in_view(bool* ok, VZ_vec3* on_this, VZ_vec3* on_other, VZ_curve* other,
                                             VZ_vec3 const& s, VZ_vec3 const& e, VZ_view* view, VZ_pla3* plane,
                                             bool strict)
{
    *ok = true;
    int n = other->fuzzy_plane_intersection(on_other, s, e, plane, strict);
    const bool lies_in = n == -1;
    if (lies_in) {
        on_other[0] = s;
        on_other[1] = e;
        n = 2;
    }
    const VZ_ray3 r = ray();
    for (int i = 0; i < n; ++i)
        if (!line_point_on_sight_line(view, r, on_other[i], &on_this[i]))
            return 0;
    return lies_in ? -3 : n;
}

void VZ_line::self_occluded_segmentation(VZ_cvec* start, VZ_cvec* end, VZ_view* view, VZ_enter_leave* set)
{
    const VZ_vec3 p1 = segment_start(this, start);
    const VZ_vec3 p2 = segment_end(this, end);
    VZ_vec3 v;
    if (!sight_at(view, p1, &v))
        return;
    if (((p1 - p2) * v).sq() < get_res()->resabs_squared())
        set->set_start_logical(false, 0);
}

// ---------------------------------------------------- view operations: circle

bool VZ_circle::reverse_perturbation_direction()
{
    V6N_edge* e = edge();
    VZ_sil* sil = e ? e->get_sil(nullptr) : nullptr;
    V6N_face* face = sil ? sil->face() : nullptr;
    if (!face || !face->am_i_a(V6N_PRIMITIVE_TYPE_TOROIDAL_FACE) || !face->surface() ||
        face->surface()->identify() != VZ_GEOMETRY_TORUS)
        return false;
    const VZ_tor3 T = static_cast<VZ_torus*>(face->surface())->tor();
    const VZ_cir3 c = cir();
    const VZ_resolution* res = get_res();
    const double Rt = T.major_radius();
    switch (T.type()) {
    case VZ_tor3::VZ_TORUS_DOUGHNUT:
        if ((c.centre() - T.centre()).sq() < res->resabs_squared() && Rt > c.radius())
            return false;
        break;
    case VZ_tor3::VZ_TORUS_LEMON:
        return true;
    case VZ_tor3::VZ_TORUS_APPLE:
    case VZ_tor3::VZ_TORUS_HORN:
        break;
    default:
        return false;
    }
    const VZ_vec3& A = T.axis();
    if ((c.axis() * A).sq() < res->resnor_squared())
        return true;
    auto axis_distance = [&](const VZ_vec3& p) { return ((p - T.centre()) * A).length(); };
    const double r = res->resabs();
    for (const VZ_vec3& p : {e->start_pvec(), e->end_pvec()}) {
        const double rho = axis_distance(p);
        if (rho < Rt - r)
            return false;
        if (rho > Rt + r)
            return true;
    }
    VZ_cvec middle;
    if (e->mid_point(&middle, false) && axis_distance(middle.pvec()) < Rt - r)
        return false;
    return true;
}

bool VZ_circle::view_cone_evaluate(double* value, VZ_vec3* gradient, VZ_vec3 const& point, bool perspective,
                                   VZ_vec3 const& e)
{
    VZ_res_calculation(get_res()).view_cone_evaluate(value, gradient, cir(), point, perspective, e);
    if (!reverse_perturbation_direction()) {
        if (value)
            *value = -*value;
        if (gradient)
            *gradient = -*gradient;
    }
    return true;
}

VZ_vec3 VZ_circle::geometric_perturbation_direction(VZ_cvec* point, VZ_view* view, bool*, bool* ok)
{
    if (ok)
        *ok = true;
    const bool rev = reverse_perturbation_direction();
    const VZ_cir3 c = cir();
    const VZ_vec3& C = c.centre();
    VZ_vec3 v;
    if (sight_at(view, C, &v) && std::fabs(c.axis().dot(v) * c.radius()) >= get_res()->resabs()) {
        const VZ_vec3 q = point ? point->pvec() : reference_point();
        const VZ_vec3 towards = C - q;
        const VZ_vec3 across = VZ_unit_vector(towards - v * towards.dot(v));
        return rev ? -across : across;
    }
    return rev ? -c.axis() : c.axis();
}

bool VZ_circle::view_plane(VZ_view* view, VZ_pla3* plane)
{
    if (view->perspective())
        return false;
    const VZ_cir3 c = cir();
    if (!(std::fabs(c.axis().dot(view->view_vector())) < get_res()->resnor()))
        return false;
    *plane = c.plane();
    return true;
}

VZ_curve::coi_view_result VZ_circle::coincident_in_view(VZ_vec3 const& point, VZ_view* view, VZ_pla3*)
{
    return VZ_res_calculation(get_res()).on_view_cone(cir(), point, view->perspective(), view->eye())
               ? VZ_COI_VIEW_YES
               : VZ_COI_VIEW_NO;
}

bool VZ_circle::is_cusp(VZ_cvec* point, VZ_view const* view)
{
    if (view->perspective())
        return false;
    const VZ_cir3 c = cir();
    const double resabs = get_res()->resabs();
    if (!edge_on(view, c, resabs))
        return false;
    const VZ_vec3 u = view->view_vector() * c.axis();
    const double h = (c.centre() - point->pvec()).dot(u);
    return std::fabs(c.radius() - std::fabs(h)) < resabs;
}

bool VZ_circle::tangent_cone_in_view(VZ_cvec* start, VZ_cvec* end, VZ_view* view, VZ_direction_con2* cone)
{
    if (view->perspective())
        return false;
    const VZ_resolution* res = get_res();
    const VZ_cir3 c = cir();
    const VZ_vec3& C = c.centre();
    const VZ_vec3& N = c.axis();
    const double R = c.radius();
    const VZ_vec3 p1 = segment_start(this, start);
    const VZ_vec3 p2 = segment_end(this, end);
    const VZ_vec3 u1 = (p1 - C) / R;
    const VZ_vec3 u2 = (p2 - C) / R;
    if ((p1 - p2).sq() < res->resabs_squared() || N.dot(u1 * u2) >= res->resnor()) {
        cone->set_full();
        return true;
    }
    VZ_res_calculation calc(res);
    VZ_vec3 touching[2];
    if (calc.tangent_points_to_eye(touching, c, false, view->eye()) == 2) {
        for (const VZ_vec3& T : touching) {
            if (calc.vec_in_seg(c, p1, p2, T) && (T - p1).sq() >= res->resabs_squared() &&
                (T - p2).sq() >= res->resabs_squared()) {
                cone->set_full();
                return true;
            }
        }
        double x = 0.0;
        double y = 0.0;
        picture(view, p2 - p1, &x, &y);
        const double l = std::sqrt(x * x + y * y);
        if (l < res->resnor())
            cone->set_full();
        else
            cone->set(x / l, y / l, 0.0);
        return true;
    }
    double angles[2];
    const VZ_vec3 ends[2] = {p1, p2};
    for (int k = 0; k < 2; ++k) {
        double x = 0.0;
        double y = 0.0;
        picture(view, VZ_unit_vector((ends[k] - C) * N), &x, &y);
        if (std::sqrt(x * x + y * y) < res->resnor())
            return false;
        angles[k] = std::atan2(y, x);
    }
    double delta = angles[1] - angles[0];
    double middle = (angles[0] + angles[1]) / 2.0;
    // Unwrapping the turn by a whole turn moves the middle by half of one,
    // so that it stays between the two end tangents.
    if (delta > pi) {
        delta -= 2.0 * pi;
        middle -= pi;
    } else if (delta < -pi) {
        delta += 2.0 * pi;
        middle += pi;
    }
    cone->set(std::cos(middle), std::sin(middle), std::fabs(delta) / 2.0);
    return true;
}

namespace {

// The coincidence step of the circle's view segment operations: the points
// of the circle on the sight lines through s and e; -(1 + the number
// written), or 0 at a perspective eye.
int circle_coincidence_step(VZ_circle* circle, const VZ_view* view, bool is_edge_on, VZ_vec3 const& s,
                            VZ_vec3 const& e, VZ_vec3* on_this, VZ_vec3* on_other)
{
    on_other[0] = s;
    on_other[1] = e;
    VZ_res_calculation calc(circle->get_res());
    const VZ_cir3 c = circle->cir();
    int written = 0;
    for (const VZ_vec3* q : {&s, &e}) {
        VZ_vec3 v;
        if (!sight_at(view, *q, &v))
            return 0;
        const VZ_ray3 sight(*q, v);
        if (!is_edge_on) {
            VZ_vec3 x = *q;
            if (calc.intersect_ray(&x, c, sight) == VZ_INTERSECTION_DIM_POINT)
                on_this[written++] = x;
        } else {
            VZ_vec3 x[2];
            if (calc.intersect_coplanar_ray(&x[0], &x[1], c, sight) != VZ_INTERSECTION_DIM_NONE) {
                on_this[written++] = x[0];
                on_this[written++] = x[1];
            }
        }
    }
    return -(1 + written);
}

}  // namespace

int VZ_circle::coincident_segment_in_view(bool* ok, VZ_vec3* on_this, VZ_vec3* on_other, VZ_curve* other,
                                          VZ_vec3 const& s, VZ_vec3 const& e, VZ_view* view, VZ_pla3*)
{
    *ok = true;
    const VZ_resolution* res = get_res();
    const double resabs = res->resabs();
    VZ_res_calculation calc(res);
    const VZ_cir3 c = cir();
    const bool this_edge_on = edge_on(view, c, resabs);
    if (other->identify() == VZ_GEOMETRY_LINE) {
        if (view->perspective() || !this_edge_on || !calc.coincident(c.plane(), s) || !calc.coincident(c.plane(), e))
            return 0;
        return circle_coincidence_step(this, view, true, s, e, on_this, on_other);
    }
    if (other->identify() != VZ_GEOMETRY_CIRCLE)
        return 0;
    if (other == this)
        return circle_coincidence_step(this, view, this_edge_on, s, e, on_this, on_other);
    const VZ_cir3 o = static_cast<VZ_circle*>(other)->cir();
    const bool other_edge_on = edge_on(view, o, resabs);
    if (this_edge_on != other_edge_on)
        return 0;
    if (!this_edge_on && view->circles_apart_in_view(c, o, resabs))
        return 0;
    if (view->circles_coincide_in_view(c, o))
        return circle_coincidence_step(this, view, this_edge_on, s, e, on_this, on_other);
    VZ_vec3 p1[4];
    VZ_vec3 p2[4];
    bool edge1 = false;
    bool edge2 = false;
    VZ_crossing_type t1[4];
    VZ_crossing_type t2[4];
    const int n = calc.intersect_circle_in_view(p1, p2, &edge1, t1, &edge2, t2, c, o, view->perspective(), view->eye());
    if (n == -999) {
        *ok = false;
        return 0;
    }
    if (n >= 0)
        return 0;
    return circle_coincidence_step(this, view, edge1, s, e, on_this, on_other);
}

void VZ_snap_view_intersections_to_point(VZ_circle* circle, VZ_view* view, const VZ_vec3& q, int count,
                                         const int* pairs, VZ_vec3* on_this, VZ_vec3* on_other)
{
    VZ_cvec at_q(circle, q);
    VZ_cvec start = circle->start_cvec();
    VZ_cvec end = circle->end_cvec();
    VZ_cvec_stack found;
    const bool ok = circle->point_on_segment_in_view(&start, &end, &at_q, nullptr, view, &found, false);
    if (ok && found.size() == count) {
        for (int k = 0; k < count; ++k) {
            VZ_cvec* point = nullptr;
            found.examine(&point, count - 1 - k);
            on_other[pairs[k]] = q;
            on_this[pairs[k]] = point->pvec();
        }
    }
    VZ_cvec* point = nullptr;
    while (found.pop(&point))
        V6N_core_delete(point);
}

void VZ_classify_view_intersections_at_end(VZ_circle* circle, VZ_view* view, const VZ_vec3& q, bool start, int n,
                                           VZ_vec3* on_this, VZ_vec3* on_other, const int* types, bool is_edge_on,
                                           int* status)
{
    VZ_res_calculation calc(circle->get_res());
    if (n <= 0 || !calc.on_view_cone(circle->cir(), q, view->perspective(), view->eye()))
        return;
    int i = 0;
    double best = (on_other[0] - q).length();
    for (int k = 1; k < n; ++k) {
        const double d = (on_other[k] - q).length();
        if (d < best) {
            best = d;
            i = k;
        }
    }
    const bool near = best <= circle->get_res()->resabs();
    const int t = types[i];
    const bool rev = circle->reverse_perturbation_direction();
    int f = 1;
    if (rev)
        f = (t == 2 || (t == 0 && !start) || (t == 1 && start)) ? -1 : 1;
    else
        f = (t == 3 || (t == 1 && !start) || (t == 0 && start)) ? -1 : 1;
    if (!is_edge_on) {
        status[i] = f;
        if (!near)
            VZ_snap_view_intersections_to_point(circle, view, q, 1, &i, on_this, on_other);
        return;
    }
    if (t == 4) {
        status[i] = -1;
        if (!near)
            VZ_snap_view_intersections_to_point(circle, view, q, 1, &i, on_this, on_other);
        return;
    }
    if (n == 3 && i != 0) {
        const int other = types[0] == 4 ? 2 : 0;
        status[1] = f;
        status[other] = f;
        if (!near) {
            const int pairs[2] = {i, other};
            VZ_snap_view_intersections_to_point(circle, view, q, 2, pairs, on_this, on_other);
        }
        return;
    }
    status[i] = f;
    for (int k = 0; k < n; ++k) {
        if (k != i && types[k] == t) {
            status[k] = f;
            break;
        }
    }
    if (!near) {
        const int pairs[2] = {2 * (i / 2), 2 * (i / 2) + 1};
        VZ_snap_view_intersections_to_point(circle, view, q, 2 * (i / 2) + 1 < n ? 2 : 1, pairs, on_this, on_other);
    }
}

int VZ_circle::intersect_fuzzy_segment_in_view(bool* ok, VZ_vec3* on_this, VZ_vec3* on_other, VZ_curve* other,
                                               VZ_vec3 const& s, VZ_vec3 const& e, VZ_view* view, VZ_pla3*,
                                               bool strict)
{
    *ok = true;
    const VZ_resolution* res = get_res();
    const double resabs = res->resabs();
    VZ_res_calculation calc(res);
    const VZ_cir3 c = cir();
    const bool perspective = view->perspective();
    int n = 0;
    bool this_edge_on = false;
    int types[4] = {0, 0, 0, 0};
    const bool other_is_line = other->identify() == VZ_GEOMETRY_LINE;
    if (other_is_line) {
        VZ_crossing_type t[2];
        n = calc.intersect_line_in_view(on_this, on_other, &this_edge_on, t, c, static_cast<VZ_line*>(other)->ray(),
                                        perspective, view->eye());
        for (int k = 0; k < 2; ++k)
            types[k] = t[k];
        if (n >= 0 && this_edge_on && calc.coincident(c.plane(), s) && calc.coincident(c.plane(), e))
            return circle_coincidence_step(this, view, true, s, e, on_this, on_other);
    } else if (other == this) {
        return circle_coincidence_step(this, view, edge_on(view, c, resabs), s, e, on_this, on_other);
    } else if (other->identify() == VZ_GEOMETRY_CIRCLE) {
        const VZ_cir3 o = static_cast<VZ_circle*>(other)->cir();
        if (!perspective && view->circles_apart_in_view(c, o, resabs))
            return 0;
        if (view->circles_coincide_in_view(c, o))
            return circle_coincidence_step(this, view, edge_on(view, c, resabs), s, e, on_this, on_other);
        bool edge2 = false;
        VZ_crossing_type t1[4];
        VZ_crossing_type t2[4];
        n = calc.intersect_circle_in_view(on_this, on_other, &this_edge_on, t1, &edge2, t2, c, o, perspective,
                                          view->eye());
        for (int k = 0; k < 4; ++k)
            types[k] = t1[k];
    } else {
        return 0;
    }
    if (n == -999) {
        *ok = false;
        return 0;
    }
    if (n == 0)
        return 0;
    if (n < 0)
        return circle_coincidence_step(this, view, this_edge_on, s, e, on_this, on_other);

    const bool closed = (s - e).sq() < res->resabs_squared();
    int from_start[4] = {0, 0, 0, 0};
    int from_end[4] = {0, 0, 0, 0};
    if (!closed) {
        VZ_classify_view_intersections_at_end(this, view, s, true, n, on_this, on_other, types, this_edge_on,
                                              from_start);
        VZ_classify_view_intersections_at_end(this, view, e, false, n, on_this, on_other, types, this_edge_on,
                                              from_end);
    }
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        int st = from_start[i];
        if (from_end[i] == -1 || st == 0)
            st = from_end[i];
        bool in_segment = closed;
        if (!in_segment) {
            if (other_is_line) {
                in_segment = calc.vec_in_seg(static_cast<VZ_line*>(other)->ray(), s, e, on_other[i]) ||
                             view->points_coincide_in_view(on_other[i], s) ||
                             view->points_coincide_in_view(on_other[i], e);
            } else {
                in_segment = calc.vec_in_seg(static_cast<VZ_circle*>(other)->cir(), s, e, on_other[i]);
            }
        }
        const int t = types[i];
        bool keep = false;
        if (st == 0)
            keep = !(strict && (t == 2 || t == 3)) && in_segment && !(strict && t == 4);
        else
            keep = in_segment && (!strict || st == 1);
        if (keep) {
            on_this[kept] = on_this[i];
            on_other[kept] = on_other[i];
            ++kept;
        }
    }
    return kept;
}

void VZ_circle::self_occluded_segmentation(VZ_cvec* start, VZ_cvec* end, VZ_view* view, VZ_enter_leave* set)
{
    const VZ_resolution* res = get_res();
    const double r = res->resabs();
    VZ_res_calculation calc(res);
    const VZ_cir3 c = cir();
    VZ_vec3 T[2];
    if (calc.tangent_points_to_eye(T, c, view->perspective(), view->eye()) != 2)
        return;
    const VZ_vec3 p1 = segment_start(this, start);
    const VZ_vec3 p2 = segment_end(this, end);
    const double cend = Rparameter_from_vec(p1, p2);
    const bool at_t0 = (p1 - T[0]).length() <= r;
    const double t0 = at_t0 ? 0.0 : Rparameter_from_vec(p1, T[0]);
    const double t1 = Rparameter_from_vec(p1, T[1]);
    auto behind = [&](const VZ_vec3& p, double* parameter) {
        VZ_vec3 b;
        if (!calc.next_point_in_view(&b, c, p, view->perspective(), view->eye()))
            return false;
        *parameter = Rparameter_from_vec(p1, b);
        return true;
    };
    if ((p1 - p2).sq() < res->resabs_squared()) {
        if (!at_t0)
            set->add_crossing_point(t0);
        if (t1 < cend - r)
            set->add_crossing_point(t1);
        set->set_start_logical(at_t0 || t1 <= t0, 0);
        return;
    }
    double b = 0.0;
    if (at_t0 || t1 <= t0) {
        if (!(t1 < cend - r))
            return;
        set->add_crossing_point(t1);
        if (at_t0)
            return;
        if (behind(p1, &b) && b < cend - r)
            set->add_crossing_point(b);
        if (t0 < cend - r) {
            set->add_crossing_point(t0);
            if (behind(p2, &b) && b < cend - r)
                set->add_crossing_point(b);
        }
        return;
    }
    if (!(t0 < cend - r))
        return;
    set->add_crossing_point(t0);
    if (t1 < cend - r) {
        set->add_crossing_point(t1);
        set->set_start_logical(false, 0);
    } else if (t1 > cend + r) {
        if (behind(p2, &b) && b < cend - r)
            set->add_crossing_point(b);
        else
            set->set_start_logical(false, 0);
    } else {
        set->set_start_logical(false, 0);
    }
}
