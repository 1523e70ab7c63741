// Questions about what a viewer sees rather than about space: the
// silhouette finder that suits a torus, the bundle of sight lines through a
// circle (its view cone), the points of a circle seen edge-on that hide one
// another or whose sight lines touch it, and where a circle and a line cross
// in the picture. A view is a perspective flag and a vector e: the eye point
// in perspective, the unit view direction towards the viewer otherwise; the
// sight direction at x is e itself, or the vector from x to the eye.

#include <cmath>

#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/hidden/view.h"

VZ_tor3::silfinder_type VZ_res_calculation::choose_silfinder(const VZ_tor3& t, const VZ_view* view) const
{
    if (view->perspective()) {
        return VZ_tor3::VZ_TORUS_SILFINDER_PERSPECTIVE;
    }
    const VZ_vec3& d = view->eye();
    if ((t.axis() * d).sq() < view->resolution()->resnor_squared() || view_torus_nearly_parallel_safe(t, view)) {
        return VZ_tor3::VZ_TORUS_SILFINDER_PARALLEL;
    }
    bool nearly = false;
    if (sloppy_perp(t, d, &nearly)) {
        return VZ_tor3::VZ_TORUS_SILFINDER_ORTHO;
    }
    if (nearly) {
        return VZ_tor3::VZ_TORUS_SILFINDER_GENERAL;
    }
    return t.type() != VZ_tor3::VZ_TORUS_DOUGHNUT ? VZ_tor3::VZ_TORUS_SILFINDER_FRUITY
                                                  : VZ_tor3::VZ_TORUS_SILFINDER_DOUGHNUT;
}

bool VZ_res_calculation::view_torus_nearly_parallel_safe(const VZ_tor3& t, const VZ_view* view) const
{
    const double limit = res_->resabs() / (t.major_radius() + t.minor_radius());
    return (t.axis() * view->view_vector()).sq() < limit * limit;
}

bool VZ_res_calculation::next_point_in_view(VZ_vec3* out, const VZ_cir3& c, const VZ_vec3& p, bool perspective,
                                            const VZ_vec3& e) const
{
    const double resabs = res_->resabs();
    const VZ_vec3& n = c.axis();
    const double r = c.radius();
    VZ_vec3 s;
    if (perspective) {
        const VZ_vec3 w = e - p;
        const double L = w.length();
        if (resabs + r > L || std::fabs(w.dot(n)) * r > resabs * L) {
            return false;  // the eye too close, or the sight line off the plane
        }
        s = w / L;
    } else {
        if (std::fabs(e.dot(n)) * r > resabs) {
            return false;  // not seen edge-on
        }
        s = e;
    }
    const double h = (p - c.centre()).dot(s);
    if (h < resabs) {
        return false;  // p is not the front point of its chord
    }
    *out = p - s * (2.0 * h);
    return true;
}

bool VZ_res_calculation::on_view_cone(const VZ_cir3& c, const VZ_vec3& p, bool perspective, const VZ_vec3& e) const
{
    const double resabs = res_->resabs();
    const VZ_vec3& n = c.axis();
    const double r = c.radius();
    VZ_vec3 g;
    double b = resabs;
    if (perspective) {
        if ((p - e).sq() < res_->resabs_squared()) {
            return true;
        }
        g = e - c.centre();
    } else {
        g = e;
        b = resabs / (2.0 * r);
    }
    const double a = resabs;
    const VZ_vec3 pc = p - c.centre();
    const double t = n.dot(g);
    const double u = n.dot(pc);
    if (b > std::fabs(t)) {
        // Seen edge-on: the strip of the circle's plane within r.
        return -a < u && u < a && std::fabs((n * g).dot(pc)) - r < a;
    }
    const VZ_vec3 w = pc - g * (u / t);  // p carried along g into the plane
    const double scale = perspective ? 1.0 - u / t : 1.0;
    const double rp = r * scale;
    const double A = w.sq();
    const double F = (A - rp * rp) / 2.0;
    const double k = w.dot(g) - (perspective ? r * r * scale : 0.0);
    return F * F < res_->resabs_squared() * (A + (k / t) * (k / t));
}

bool VZ_res_calculation::view_cone_evaluate(double* value, VZ_vec3* grad, const VZ_cir3& c, const VZ_vec3& p,
                                            bool perspective, const VZ_vec3& e) const
{
    const VZ_vec3& n = c.axis();
    const double r = c.radius();
    const double tol = perspective ? res_->resabs() : res_->resnor();
    const VZ_vec3 g = perspective ? e - c.centre() : e;
    const VZ_vec3 pc = p - c.centre();
    const double t = n.dot(g);
    if (tol > std::fabs(t)) {
        // Seen edge-on: the circle's plane.
        if (value) {
            *value = pc.dot(n);
        }
        if (grad) {
            *grad = n;
        }
        return false;
    }
    const double u = n.dot(pc);
    const VZ_vec3 w = pc - g * (u / t);
    const double A = w.sq();
    const double scale = perspective ? 1.0 - u / t : 1.0;
    if (value) {
        *value = (A - r * r * scale * scale) / 2.0;
    }
    if (grad) {
        const double k = w.dot(g) - (perspective ? r * r * scale : 0.0);
        *grad = w - n * (k / t);
    }
    return true;
}

int VZ_res_calculation::tangent_points_to_eye(VZ_vec3* out, const VZ_cir3& c, bool perspective,
                                              const VZ_vec3& e) const
{
    const double resabs = res_->resabs();
    const VZ_vec3& n = c.axis();
    const VZ_vec3& C = c.centre();
    const double r = c.radius();
    if (perspective) {
        const VZ_vec3 w = e - C;
        const double L = w.length();
        if (resabs + r > L || std::fabs(n.dot(w)) * r > resabs * L) {
            return 0;
        }
        const VZ_vec3 k = VZ_unit_vector(n * w);
        const double q = (r / L) * (r / L);
        const double h = r * std::sqrt(1.0 - q);
        out[0] = C + w * q + k * h;
        out[1] = C + w * q - k * h;
        return 2;
    }
    if (std::fabs(n.dot(e)) * r > resabs) {
        return 0;
    }
    out[0] = C + (n * e) * r;
    out[1] = C - (n * e) * r;
    return 2;
}

VZ_view_intersection_count VZ_res_calculation::intersect_line_in_view(VZ_vec3* circle_points, VZ_vec3* line_points,
                                                                      bool* edge_on, VZ_crossing_type* types,
                                                                      const VZ_cir3& c, const VZ_ray3& l,
                                                                      bool perspective, const VZ_vec3& e) const
{
    const double resabs = res_->resabs();
    const double resnor = res_->resnor();
    const VZ_vec3& p = l.point();
    const VZ_vec3& d = l.direction();
    const VZ_vec3& n = c.axis();
    const double r = c.radius();
    const VZ_vec3 V = perspective ? e - p : e;
    const double L = perspective ? V.length() : 1.0;
    const double a = perspective ? resabs : resnor;

    // m is the normal of the plane that holds the line and its sight lines.
    const VZ_vec3 m = V * d;
    const double k = V.dot(n);
    *edge_on = std::fabs(k * 2.0 * r) < resabs * L;
    const double lm = m.length();
    if (lm < L * resnor) {
        return 0;  // the line is seen end-on
    }
    const VZ_vec3 q = n * m;  // along the line where that plane cuts the circle's plane
    const double s = (c.centre() - p).dot(m);
    const double Q = q.sq();
    if (*edge_on && Q < a * a) {
        // The line's sight plane is the circle's plane.
        return std::fabs(s) < lm * resabs ? -1 : 0;
    }
    const double D = r * r * Q - s * s;
    if (D < -2.0 * r * Q * resabs) {
        return 0;
    }
    const VZ_vec3 x0 = c.centre() + (n * q) * (s / Q);
    VZ_vec3 on_circle[2];
    VZ_crossing_type kinds[2];
    int count = 0;
    if (D >= 2.0 * r * Q * resabs) {
        const VZ_vec3 half = q * (std::sqrt(D) / Q);
        on_circle[0] = x0 + half;
        on_circle[1] = x0 - half;
        if (*edge_on) {
            kinds[0] = kinds[1] = d.dot(n) >= 0.0 ? VZ_CROSSING_ENTER : VZ_CROSSING_LEAVE;
        } else {
            kinds[0] = k >= 0.0 ? VZ_CROSSING_ENTER : VZ_CROSSING_LEAVE;
            kinds[1] = k >= 0.0 ? VZ_CROSSING_LEAVE : VZ_CROSSING_ENTER;
        }
        count = 2;
    } else {
        on_circle[0] = x0;
        kinds[0] = *edge_on ? VZ_CROSSING_TOUCH_EDGE_ON : VZ_CROSSING_TOUCH_OUTSIDE;
        count = 1;
    }

    // The line point on each circle point's sight line.
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const VZ_vec3& x = on_circle[i];
        VZ_vec3 on_line;
        if (perspective) {
            const VZ_vec3 W = e - x;
            const VZ_vec3 mp = W * d;
            const double mp2 = mp.sq();
            if (!(mp2 >= resnor * W.sq() && mp2 >= 1e-20)) {
                continue;  // the sight line runs along the line
            }
            on_line = p - d * ((x - p).dot(W * mp) / mp2);
        } else {
            on_line = p - d * ((x - p).dot(V * m) / m.sq());
        }
        circle_points[kept] = x;
        line_points[kept] = on_line;
        types[kept] = kinds[i];
        ++kept;
    }
    return kept;
}
