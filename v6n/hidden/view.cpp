#include "v6n/hidden/view.h"

#include <cmath>
#include <initializer_list>

#include "v6n/geometry/tolerance/box3.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/geometry/view/box2.h"
#include "v6n/geometry/curves/geometry.h"
#include "v6n/geometry/points/svec.h"
#include "v6n/hidden/cvec.h"
#include "v6n/model/primitive_records.h"

namespace {

VZ_vec3 unit(const VZ_vec3& v)
{
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > 0.0 ? VZ_vec3(v.x / length, v.y / length, v.z / length) : v;
}

VZ_vec3 cross(const VZ_vec3& a, const VZ_vec3& b)
{
    return VZ_vec3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

} // namespace

VZ_view::VZ_view(const VZ_resolution* resolution)
    : resolution_(resolution),
      reference_(0.0, 0.0, 0.0),
      unit_view_(unit(VZ_vec3(1.0, -2.0, 1.5))),
      eye_distance_(-1.0),
      perspective_(false),
      spherical_(false)
{
    // A right-handed screen frame: X horizontal (perpendicular to the z axis
    // and to the view), Y = view x X, so that X x Y is the view vector.
    x_axis_ = unit(cross(VZ_vec3(0.0, 0.0, 1.0), unit_view_));
    y_axis_ = cross(unit_view_, x_axis_);
    w_axis_ = unit_view_;
    view_as_set_ = unit_view_;
}

bool VZ_view::set_viewpoint(const VZ_vec3& v, bool perspective_view)
{
    reference_ = VZ_vec3(0.0, 0.0, 0.0);
    const bool flag_changed = perspective_view != perspective_;
    perspective_ = perspective_view;
    bool changed = true;
    if (perspective_view) {
        const VZ_vec3 moved(v.x - view_as_set_.x, v.y - view_as_set_.y, v.z - view_as_set_.z);
        if (!flag_changed && moved.sq() < resolution_->resabs_squared()) {
            changed = false;
        } else {
            view_as_set_ = v;
            eye_distance_ = v.length();
            unit_view_ = eye_distance_ > 1e-20 ? VZ_vec3(v.x / eye_distance_, v.y / eye_distance_, v.z / eye_distance_)
                                               : VZ_vec3(1.0, 0.0, 0.0);
        }
    } else {
        const double length = v.length();
        const VZ_vec3 w = length < 1e-20 ? VZ_vec3(1.0, 0.0, 0.0) : VZ_vec3(v.x / length, v.y / length, v.z / length);
        if (!flag_changed && cross(w, view_as_set_).sq() < resolution_->resnor_squared() &&
            v.dot(view_as_set_) >= 0.0) {
            changed = false;
        } else {
            view_as_set_ = w;
            unit_view_ = w;
            eye_distance_ = -1.0;
        }
    }
    set_axes();
    spherical_ = false;
    return changed;
}

void VZ_view::set_axes()
{
    const VZ_vec3 world_axes[3] = {VZ_vec3(1, 0, 0), VZ_vec3(0, 1, 0), VZ_vec3(0, 0, 1)};
    const VZ_vec3 crosses[3] = {cross(unit_view_, world_axes[0]), cross(world_axes[1], unit_view_),
                                cross(unit_view_, world_axes[2])};
    const double L[3] = {crosses[0].length(), crosses[1].length(), crosses[2].length()};
    const double tie = resolution_->resabs();
    int k = 2;
    if (L[0] > L[1] - tie && L[0] > L[2] - tie)
        k = 0;
    else if (L[1] > L[0] - tie && L[1] > L[2] - tie)
        k = 1;
    const VZ_vec3 f = unit(crosses[k]);
    const VZ_vec3 e = unit(cross(unit_view_, f));
    const double a = k == 0 ? e.x : (k == 1 ? e.y : e.z);
    const double b = k == 0 ? f.x : (k == 1 ? f.y : f.z);
    const double n = std::sqrt(a * a + b * b);
    x_axis_ = VZ_vec3((a * e.x + b * f.x) / n, (a * e.y + b * f.y) / n, (a * e.z + b * f.z) / n);
    y_axis_ = unit(cross(x_axis_, unit_view_));
}

bool VZ_view::unit_vector_to_eye(VZ_vec3* out, const VZ_vec3& p) const
{
    *out = VZ_vec3(view_as_set_.x - p.x, view_as_set_.y - p.y, view_as_set_.z - p.z);
    const double length = out->length();
    if (length < resolution_->resabs())
        return false;
    *out /= length;
    return true;
}


namespace {

constexpr double sector_angle = 6.283185307179586 / 32.0;

double dot(const VZ_vec3& a, const VZ_vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

} // namespace

double VZ_view::depth(const VZ_vec3& p) const
{
    if (perspective_) {
        const VZ_vec3 d = p - eye();
        return std::sqrt(dot(d, d));
    }
    return -dot(p - reference_, unit_view_);
}

bool VZ_view::project_point(double* x, double* y, const VZ_vec3& p) const
{
    const double resabs = resolution_->resabs();
    if (spherical_) {
        VZ_vec3 d = p - view_as_set_;
        const double length = d.length();
        if (length < resabs)
            return false;
        d /= length;
        double azimuth = std::atan2(dot(d, w_axis_), dot(d, y_axis_));
        if (azimuth < 0.0)
            azimuth += 6.283185307179586;
        const double c = dot(d, x_axis_);
        *x = azimuth;
        *y = c < -1.0 ? 3.141592653589793 : (c > 1.0 ? 0.0 : std::acos(c));
        return true;
    }
    const VZ_vec3 q = p - reference_;
    double px = dot(q, x_axis_);
    double py = dot(q, y_axis_);
    if (perspective_) {
        const double s = dot(unit_view_, p);
        if (s > eye_distance_ - resabs)
            return false;
        const double scale = eye_distance_ / (eye_distance_ - s);
        px *= scale;
        py *= scale;
        const double infinity = resolution_->infinity();
        if (std::fabs(px) > infinity || std::fabs(py) > infinity)
            return false;
    }
    *x = px;
    *y = py;
    return true;
}

bool VZ_view::project_point(const VZ_vec3& p, VZ_vec2* out) const
{
    double x = 0.0;
    double y = 0.0;
    if (!project_point(&x, &y, p))
        return false;
    *out = VZ_vec2(x, y);
    return true;
}

void VZ_view::set_point_box(VZ_box2* box, const VZ_vec3& p) const
{
    VZ_vec2 q;
    if (project_point(p, &q))
        box->set_box(q.x, q.y);
    else
        box->set_infinite(resolution_->infinity());
}

void VZ_view::invalidate_box(VZ_box2* box) const
{
    if (box->is_rectangular() == spherical_)
        box->set_rectangular(!spherical_);
}

void VZ_view::extend_box_by_point(VZ_box2* box, const VZ_vec3& p) const
{
    double x = 0.0;
    double y = 0.0;
    if (project_point(&x, &y, p))
        box->extend_box(x, y, resolution_);
    else
        box->set_infinite(resolution_->infinity());
}

void VZ_view::extend_box_by_margin(VZ_box2* box, double margin) const
{
    box->extend_box(margin);
}

int VZ_view::azimuth_sense(const VZ_vec3& p, const VZ_vec3& t) const
{
    const VZ_vec3 d = p - view_as_set_;
    const double s = dot(t, w_axis_) * dot(d, y_axis_) - dot(t, y_axis_) * dot(d, w_axis_);
    const double tol = resolution_->resabs_squared();
    if (s < -tol)
        return -1;
    if (s > tol)
        return 1;
    return 0;
}

void VZ_view::set_box_from_segment(VZ_box2* box, const VZ_vec3& a, const VZ_vec3& b) const
{
    double ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
    if (!project_point(&ax, &ay, a) || !project_point(&bx, &by, b)) {
        box->set_infinite(resolution_->infinity());
        return;
    }
    box->set_box(ax, ay);
    if (!spherical_) {
        box->extend_box(bx, by, resolution_);
        return;
    }
    const double length = (b - a).length();
    if (length < resolution_->resabs()) {
        box->extend_box(bx, by, resolution_);
        return;
    }
    const VZ_vec3 T = (b - a) / length;
    const double pmin = ay < by ? ay : by;
    const double pmax = ay < by ? by : ay;
    const int sense = azimuth_sense(a, T);
    if (sense < 0)
        box->set_box(bx, ax, pmin, pmax);
    else if (sense > 0)
        box->set_box(ax, bx, pmin, pmax);
    else
        box->extend_box(bx, by, resolution_);
    // The polar angle along the segment is extremal where the segment
    // passes closest to the pole direction.
    const VZ_vec3 d = a - view_as_set_;
    const double pole = dot(T, x_axis_);
    const double u = dot(T, d);
    const double o = dot(d, x_axis_);
    const double denominator = pole * u - o;
    if (std::fabs(denominator) < 1e-20)
        return;
    const double t = (u * o - dot(d, d) * pole) / denominator;
    if (!(0.0 < t && t < length))
        return;
    extend_box_by_point(box, a + T * t);
}

double VZ_view::projected_radius(const VZ_vec3& p, double* radius) const
{
    const double r = *radius;
    if (r == 0.0)
        return 0.0;
    const double infinity = resolution_->infinity();
    const VZ_vec3 to_eye = view_as_set_ - p;
    const double b = to_eye.length();
    if (b < resolution_->resabs())
        return infinity;
    double c = dot(to_eye / b, unit_view_);
    c = c < -1.0 ? -1.0 : (c > 1.0 ? 1.0 : c);
    const double A = std::acos(c);
    if (A > 3.141592653589793 / 2.0)
        return infinity;
    if (b > eye_distance_)
        return r;
    const double D = eye_distance_;
    double q = r / b;
    q = q < -1.0 ? -1.0 : (q > 1.0 ? 1.0 : q);
    const double angle = std::acos(q);
    const double w1 = D * std::tan(A) + D / std::tan(angle + A);
    const double w2 = D / std::tan(angle - A) - D * std::tan(A);
    return w1 > w2 ? w1 : w2;
}

void VZ_view::set_box_from_tube(VZ_box2* box, const VZ_vec3& a, const VZ_vec3& b, double* radius) const
{
    set_box_from_segment(box, a, b);
    const double r = *radius;
    if (r == 0.0)
        return;
    const double infinity = resolution_->infinity();
    double widening = r;
    if (spherical_) {
        widening = 0.0;
        for (const VZ_vec3* end : {&a, &b}) {
            const double d = (*end - view_as_set_).length();
            double angular = infinity;
            if (!(d - r < resolution_->resabs())) {
                double q = r / d;
                q = q < -1.0 ? -1.0 : (q > 1.0 ? 1.0 : q);
                angular = std::asin(q);
            }
            widening = angular > widening ? angular : widening;
        }
    } else if (perspective_) {
        const double da = (a - view_as_set_).length();
        const double db = (b - view_as_set_).length();
        if (r > da || r > db) {
            box->set_infinite(infinity);
            return;
        }
        const double dO = (reference_ - view_as_set_).length();
        if (dO > da || dO > db) {
            const double wa = projected_radius(a, radius);
            const double wb = projected_radius(b, radius);
            widening = wa > wb ? wa : wb;
        }
    }
    box->extend_box(widening);
}

bool VZ_view::points_coincide_in_view(const VZ_vec3& p, const VZ_vec3& q) const
{
    VZ_vec3 L = unit_view_;
    if (perspective_ && !unit_vector_to_eye(&L, p))
        return false;
    return cross(p - q, L).length() < resolution_->resabs();
}

bool VZ_view::point_behind_in_view(const VZ_vec3& p, const VZ_vec3& q) const
{
    VZ_vec3 L = unit_view_;
    if (perspective_ && !unit_vector_to_eye(&L, p))
        return false;
    const VZ_vec3 d = p - q;
    return cross(d, L).length() < resolution_->resabs() && dot(d, L) < resolution_->resabs();
}

bool VZ_view::view_plane_at_cvec(VZ_pla3*& plane, VZ_cvec* point, VZ_surface* surface) const
{
    const VZ_vec3 P = point->pvec();
    VZ_vec3 L = unit_view_;
    if (perspective_ && !unit_vector_to_eye(&L, P)) {
        plane = nullptr;
        return false;
    }
    if (surface) {
        VZ_svec on_surface(surface, P);
        bool ok = false;
        const VZ_vec3 N = on_surface.normal(&ok);
        *plane = VZ_pla3(P, cross(L, N));
        return true;
    }
    const VZ_vec3 T = point->deriv(1);
    const VZ_vec3 across = T - L * dot(T, L);
    const double length = across.length();
    if (length >= point->get_res()->resabs()) {
        *plane = VZ_pla3(P, across / length);
        return true;
    }
    bool planar = false;
    VZ_pla3 curve_plane;
    if (point->curve() && point->curve()->is_planar(&planar, &curve_plane) && planar) {
        const VZ_vec3& m = curve_plane.normal();
        if (cross(L, m).sq() >= resolution_->resnor_squared()) {
            *plane = VZ_pla3(P, cross(m, L));
            return true;
        }
    }
    plane = nullptr;
    return true;
}

bool VZ_view::is_point_in_view_box(VZ_box2* box, const VZ_vec3& p) const
{
    VZ_vec2 q;
    if (!project_point(p, &q))
        return true;
    if (!box->is_valid())
        return false;
    const double r = resolution_->resabs();
    return box->umin() - r <= q.x && q.x <= box->umax() + r && box->vmin() - r <= q.y && q.y <= box->vmax() + r;
}

void VZ_view::depth_range_of_box(const VZ_box3& box, const VZ_transform3* t, double* low, double* high) const
{
    if (!box.is_valid())
        return;
    VZ_res_calculation calc(resolution_);
    VZ_vec3 corners[8];
    calc.all_8_box_corners(box, corners);
    for (int i = 0; i < 8; ++i) {
        if (!VZ_transform3::is_identity(t))
            t->apply(&corners[i]);
        const double d = depth(corners[i]);
        if (d < *low)
            *low = d;
        if (d > *high)
            *high = d;
    }
}

std::uint32_t VZ_view::direction_sectors(const VZ_vec3& d) const
{
    if (perspective_)
        return 0;
    const double dx = dot(d, x_axis_);
    const double dy = dot(d, y_axis_);
    const double l = std::sqrt(dx * dx + dy * dy);
    if (l < resolution_->resabs())
        return 0;
    double angle = std::atan2(dy, dx);
    if (angle < 0.0)
        angle += 6.283185307179586;
    int sector = static_cast<int>(angle / sector_angle);
    if (sector > 31)
        sector = 31;
    std::uint32_t mask = 1u << sector;
    const double into = angle - sector * sector_angle;
    const double tol = resolution_->resnor();
    if (into < tol)
        mask |= 1u << ((sector + 31) % 32);
    if (sector_angle - into < tol)
        mask |= 1u << ((sector + 1) % 32);
    return mask;
}

std::uint32_t VZ_view::sectors_between(const VZ_vec3& from, const VZ_vec3& to) const
{
    const std::uint32_t a = direction_sectors(from);
    const std::uint32_t b = direction_sectors(to);
    if (!a || !b)
        return a | b;
    const double fa = std::atan2(dot(from, y_axis_), dot(from, x_axis_));
    const double fb = std::atan2(dot(to, y_axis_), dot(to, x_axis_));
    double sweep = fb - fa;
    while (sweep > 3.141592653589793)
        sweep -= 6.283185307179586;
    while (sweep < -3.141592653589793)
        sweep += 6.283185307179586;
    // Every sector met while turning from `from` to `to`.
    std::uint32_t mask = a | b;
    const int steps = static_cast<int>(std::fabs(sweep) / sector_angle) + 1;
    for (int k = 1; k < steps; ++k) {
        const double angle = fa + sweep * k / steps;
        const VZ_vec3 d = x_axis_ * std::cos(angle) + y_axis_ * std::sin(angle);
        mask |= direction_sectors(d);
    }
    return mask;
}

void VZ_view::project_point(const VZ_vec3& p, double* x, double* y) const
{
    const VZ_vec3 d = p - reference_;
    *x = d.dot(x_axis_);
    *y = d.dot(y_axis_);
}

bool VZ_view::project_ray(const VZ_ray3& ray, double* x, double* y, double* dx, double* dy) const
{
    if (perspective_ || spherical_)
        return false;
    const double ex = ray.direction().dot(x_axis_);
    const double ey = ray.direction().dot(y_axis_);
    const double resnor = resolution_ ? resolution_->resnor() : 0.0;
    if (std::sqrt(ex * ex + ey * ey) < resnor)
        return false;
    project_point(ray.point(), x, y);
    *dx = ex;
    *dy = ey;
    return true;
}

void VZ_view::set_box_from_xbox(VZ_box2* box2, const VZ_xbox3& xbox) const
{
    const double infinity = resolution_ ? resolution_->infinity() : 1e6;
    if (perspective_ || spherical_) {
        box2->set_infinite(infinity);
        return;
    }
    VZ_vec3 corners[8];
    VZ_res_calculation(resolution_).all_8_box_corners(xbox.box(), corners);
    box2->unset_box();
    for (int i = 0; i < 8; ++i) {
        if (!xbox.transform_is_identity())
            xbox.transform()->apply(&corners[i]);
        double x = 0.0, y = 0.0;
        project_point(corners[i], &x, &y);
        box2->extend_box(x, y, resolution_);
    }
    box2->extend_box(resolution_ ? resolution_->resabs() : 0.0);
}

bool VZ_view::circles_apart_in_view(const VZ_cir3& c1, const VZ_cir3& c2, double margin) const
{
    const VZ_vec3 d = c1.centre() - c2.centre();
    const double x = dot(d, x_axis_);
    const double y = dot(d, y_axis_);
    return std::sqrt(x * x + y * y) > margin + c1.radius() + c2.radius();
}

bool VZ_view::circles_coincide_in_view(const VZ_cir3& c1, const VZ_cir3& c2) const
{
    if (perspective_)
        return false;
    return std::fabs(c1.radius() - c2.radius()) < resolution_->resabs() &&
           points_coincide_in_view(c1.centre(), c2.centre()) && resolution_->parallel(c1.axis(), c2.axis());
}
