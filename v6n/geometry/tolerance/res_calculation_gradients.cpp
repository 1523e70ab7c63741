// The distance from a query point to an analytic primitive with its
// gradient and its second-derivative tensor, for the engine's Newton
// relaxers and nearest-point searches. Each gives the nearest point, the
// unit gradient and the Hessian of the distance at the query point; where
// the gradient would be taken from a point within resabs of the query point
// (the geometry's nearest point, an axis foot, a centre) or the query point
// lies on an axis, the answer is the degenerate one: nearest = p, zero
// gradient and tensor, false.

#include <cmath>

#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/transforms/vector_helpers.h"

namespace {

bool within(double d, double t)
{
    return -t < d && d < t;
}

VZ_vec3x3 identity()
{
    VZ_vec3x3 m;
    m.xx = m.yy = m.zz = 1.0;
    return m;
}

// a + f b, entry by entry.
VZ_vec3x3 add(const VZ_vec3x3& a, double f, const VZ_vec3x3& b)
{
    VZ_vec3x3 m;
    m.xx = a.xx + f * b.xx;
    m.xy = a.xy + f * b.xy;
    m.xz = a.xz + f * b.xz;
    m.yy = a.yy + f * b.yy;
    m.yz = a.yz + f * b.yz;
    m.zz = a.zz + f * b.zz;
    return m;
}

VZ_vec3x3 outer(const VZ_vec3& a)
{
    VZ_vec3x3 m;
    m.xx = a.x * a.x;
    m.xy = a.x * a.y;
    m.xz = a.x * a.z;
    m.yy = a.y * a.y;
    m.yz = a.y * a.z;
    m.zz = a.z * a.z;
    return m;
}

VZ_vec3x3 scaled(const VZ_vec3x3& a, double f)
{
    return add(VZ_vec3x3(), f, a);
}

// The degenerate answer.
bool degenerate(VZ_vec3* nearest, VZ_vec3* grad, VZ_vec3x3* hess, const VZ_vec3& p)
{
    *nearest = p;
    if (grad)
        *grad = VZ_vec3();
    if (hess)
        *hess = VZ_vec3x3();
    return false;
}

// The tensor of a circle-like distance: (I - g g^T - (R / r)(I - n n^T - e e^T)) / D.
VZ_vec3x3 circle_tensor(const VZ_vec3& g, const VZ_vec3& n, const VZ_vec3& e, double R, double r, double D)
{
    const VZ_vec3x3 in_plane = add(add(identity(), -1.0, outer(n)), -1.0, outer(e));
    return scaled(add(add(identity(), -1.0, outer(g)), -R / r, in_plane), 1.0 / D);
}

}  // namespace

bool VZ_res_calculation::distance_gradient_tensor(VZ_vec3* nearest, VZ_vec3* grad, VZ_vec3x3* hess,
                                                  const VZ_vec3& q, const VZ_vec3& p) const
{
    *nearest = q;
    if (!grad)
        return true;
    const double D = (p - q).length();
    if (within(D, res_->resabs()))
        return degenerate(nearest, grad, hess, p);
    *grad = (p - q) / D;
    if (hess)
        *hess = scaled(add(identity(), -1.0, outer(*grad)), 1.0 / D);
    return true;
}

bool VZ_res_calculation::distance2_gradient_tensor(VZ_vec3* nearest, VZ_vec3* grad, VZ_vec3x3* hess,
                                                   const VZ_vec3& q, const VZ_vec3& p) const
{
    *nearest = q;
    if (!grad)
        return true;
    *grad = p - q;
    if (hess)
        *hess = identity();
    return true;
}

bool VZ_res_calculation::distance_gradient_tensor(VZ_vec3* nearest, VZ_vec3* grad, VZ_vec3x3* hess,
                                                  const VZ_ray3& l, const VZ_vec3& p) const
{
    const VZ_vec3& d = l.direction();
    const VZ_vec3 foot = l.point() + d * (p - l.point()).dot(d);
    *nearest = foot;
    if (!grad)
        return true;
    const double D = (p - foot).length();
    if (within(D, res_->resabs()))
        return degenerate(nearest, grad, hess, p);
    *grad = (p - foot) / D;
    if (hess)
        *hess = scaled(add(add(identity(), -1.0, outer(d)), -1.0, outer(*grad)), 1.0 / D);
    return true;
}

bool VZ_res_calculation::distance_gradient_tensor(VZ_vec3* nearest, VZ_vec3* grad, VZ_vec3x3* hess,
                                                  const VZ_pla3& s, const VZ_vec3& p) const
{
    const VZ_vec3& n = s.normal();
    *nearest = p - n * (p - s.point()).dot(n);
    if (!grad)
        return true;
    *grad = n;
    if (hess)
        *hess = VZ_vec3x3();
    return true;
}

bool VZ_res_calculation::distance_gradient_tensor(VZ_vec3* nearest, VZ_vec3* grad, VZ_vec3x3* hess,
                                                  const VZ_cir3& c, const VZ_vec3& p) const
{
    const VZ_vec3& n = c.axis();
    const VZ_vec3 w = p - c.centre();
    const VZ_vec3 radial = w - n * w.dot(n);
    const double r = radial.length();
    if (within(r, res_->resabs()))
        return degenerate(nearest, grad, hess, p);
    const VZ_vec3 e = radial / r;
    *nearest = c.centre() + e * c.radius();
    if (!grad)
        return true;
    const double D = (p - *nearest).length();
    if (within(D, res_->resabs()))
        return degenerate(nearest, grad, hess, p);
    *grad = (p - *nearest) / D;
    if (hess)
        *hess = circle_tensor(*grad, n, e, c.radius(), r, D);
    return true;
}

bool VZ_res_calculation::distance_gradient_tensor(VZ_vec3* nearest, VZ_vec3* grad, VZ_vec3x3* hess,
                                                  const VZ_cyl3& y, const VZ_vec3& p) const
{
    const VZ_vec3& d = y.axis().direction();
    const VZ_vec3 foot = y.axis().point() + d * (p - y.axis().point()).dot(d);
    const double D = (p - foot).length();
    if (within(D, res_->resabs()))
        return degenerate(nearest, grad, hess, p);
    const VZ_vec3 g = (p - foot) / D;
    *nearest = foot + g * y.radius();
    if (!grad)
        return true;
    *grad = g;
    if (hess)
        *hess = scaled(add(add(identity(), -1.0, outer(d)), -1.0, outer(g)), 1.0 / D);
    return true;
}

bool VZ_res_calculation::distance_gradient_tensor(VZ_vec3* nearest, VZ_vec3* grad, VZ_vec3x3* hess,
                                                  const VZ_sph3& s, const VZ_vec3& p) const
{
    const double D = (p - s.centre()).length();
    if (within(D, res_->resabs()))
        return degenerate(nearest, grad, hess, p);
    const VZ_vec3 g = (p - s.centre()) / D;
    *nearest = s.centre() + g * s.radius();
    if (!grad)
        return true;
    *grad = g;
    if (hess)
        *hess = scaled(add(identity(), -1.0, outer(g)), 1.0 / D);
    return true;
}

bool VZ_res_calculation::distance_gradient_tensor(VZ_vec3* nearest, VZ_vec3* grad, VZ_vec3x3* hess,
                                                  const VZ_con3& k, const VZ_vec3& p) const
{
    const VZ_vec3& u = k.axis();
    const double s = k.sine();
    const double co = k.cosine();
    const VZ_vec3 apex = k.apex();
    const double z = (p - k.point()).dot(u);
    const VZ_vec3 foot = k.point() + u * z;
    const double rho = (p - foot).length();
    // Beyond the normal cone at the apex the nearest point is the apex.
    if ((foot + u * (rho * s / co) - apex).dot(u) < res_->resabs())
        return distance_gradient_tensor(nearest, grad, hess, apex, p);
    if (within(rho, res_->resabs()))
        return degenerate(nearest, grad, hess, p);
    const VZ_vec3 e = (p - foot) / rho;
    const double m = ((rho - k.radius()) * s + z * co) * co;
    *nearest = k.point() + u * m + e * (k.radius() + m * s / co);
    if (!grad)
        return true;
    *grad = e * co - u * s;
    if (hess)
        *hess = scaled(add(add(identity(), -1.0, outer(u)), -1.0, outer(e)), co / rho);
    return true;
}

bool VZ_res_calculation::distance_gradient_tensor(VZ_vec3* nearest, VZ_vec3* grad, VZ_vec3x3* hess,
                                                  const VZ_tor3& t, const VZ_vec3& p) const
{
    const double m = t.minor_radius();
    switch (t.type()) {
    case VZ_tor3::VZ_TORUS_DOUGHNUT:
    case VZ_tor3::VZ_TORUS_APPLE:
    case VZ_tor3::VZ_TORUS_HORN: {
        // The spine circle's answer, with the nearest point moved out to the
        // tube.
        if (!distance_gradient_tensor(nearest, grad, hess, t.spine(), p))
            return degenerate(nearest, grad, hess, p);
        const VZ_vec3 spine_point = *nearest;
        const double D = (p - spine_point).length();
        if (within(D, res_->resabs()))
            return degenerate(nearest, grad, hess, p);
        *nearest = spine_point + (p - spine_point) * (m / D);
        return true;
    }
    case VZ_tor3::VZ_TORUS_LEMON: {
        // The lemon is the inner part: its tube centres lie across the axis.
        const VZ_vec3& u = t.axis();
        const VZ_vec3 w = p - t.centre();
        const VZ_vec3 radial = w - u * w.dot(u);
        const double r = radial.length();
        if (within(r, res_->resabs()))
            return degenerate(nearest, grad, hess, p);
        const VZ_vec3 e = radial / r;
        const VZ_vec3 far_point = t.centre() - e * t.major_radius();
        const double D = (p - far_point).length();
        if (within(D, res_->resabs()))
            return degenerate(nearest, grad, hess, p);
        *nearest = far_point + (p - far_point) * (m / D);
        if (!grad)
            return true;
        *grad = (p - far_point) / D;
        // The far spine point moves against the radial direction, so the
        // in-plane term enters with the opposite sign to the circle's.
        if (hess)
            *hess = circle_tensor(*grad, u, e, -t.major_radius(), r, D);
        return true;
    }
    }
    return false;
}
