// The point, line and half-line tests of boxes: conservative filters that
// answer true for a near miss within the resolution and false only for a
// certain miss.

#include <cmath>

#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/transforms/transform3.h"

namespace {

double component(const VZ_vec3& v, int i)
{
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

// Brings a point and a direction into the frame of a box.
void into_frame(const VZ_xbox3& b, VZ_vec3* point, VZ_vec3* direction)
{
    if (b.transform_is_identity())
        return;
    if (point)
        b.transform()->apply_inverse(point);
    if (direction)
        b.transform()->apply_inverse_rotation(direction, false);
}

// Whether the point's two coordinates other than axis i lie strictly
// within the box widened by r.
bool others_within(const VZ_box3& b, const VZ_vec3& x, int i, double r)
{
    for (int k = 0; k < 3; ++k) {
        if (k == i)
            continue;
        const double c = component(x, k);
        if (!(component(b.low(), k) - r < c && c < component(b.high(), k) + r))
            return false;
    }
    return true;
}

}  // namespace

bool VZ_res_calculation::intersect(const VZ_box3& b, const VZ_vec3& p) const
{
    if (!b.is_valid())
        return false;
    const double r = res_->resabs();
    for (int i = 0; i < 3; ++i) {
        const double c = component(p, i);
        if (!(component(b.low(), i) - r < c && c < component(b.high(), i) + r))
            return false;
    }
    return true;
}

bool VZ_res_calculation::intersect(const VZ_xbox3& b, const VZ_vec3& p) const
{
    VZ_vec3 q = p;
    into_frame(b, &q, nullptr);
    return intersect(b.box(), q);
}

bool VZ_res_calculation::intersect_ray(const VZ_box3& b, const VZ_ray3& ray) const
{
    if (!b.is_valid())
        return false;
    const double r = res_->resabs();
    const VZ_vec3& p = ray.point();
    const VZ_vec3& d = ray.direction();
    for (int i = 0; i < 3; ++i) {
        const double di = component(d, i);
        if (!(std::fabs(di) > res_->resnor()))
            continue;
        for (int side = 0; side < 2; ++side) {
            const double face = component(side == 0 ? b.low() : b.high(), i);
            const double s = (face - component(p, i)) / di;
            if (others_within(b, p + d * s, i, r))
                return true;
        }
    }
    return false;
}

bool VZ_res_calculation::intersect_ray(const VZ_xbox3& b, const VZ_ray3& ray) const
{
    VZ_vec3 p = ray.point();
    VZ_vec3 d = ray.direction();
    into_frame(b, &p, &d);
    return intersect_ray(b.box(), VZ_ray3(p, d));
}

bool VZ_res_calculation::intersect_half_ray(const VZ_box3& b, const VZ_ray3& ray) const
{
    if (!b.is_valid())
        return false;
    const double r = res_->resabs();
    const VZ_vec3& p = ray.point();
    const VZ_vec3& d = ray.direction();
    for (int i = 0; i < 3; ++i) {
        const double di = component(d, i);
        if (!(std::fabs(di) > res_->resnor()))
            continue;
        for (int side = 0; side < 2; ++side) {
            const double e = component(side == 0 ? b.low() : b.high(), i) - component(p, i);
            const double s = (-r < e && e < r) ? 0.0 : e / di;
            if (s > -r && others_within(b, p + d * s, i, r))
                return true;
        }
    }
    return false;
}

bool VZ_res_calculation::intersect_half_ray(const VZ_xbox3& b, const VZ_ray3& ray) const
{
    VZ_vec3 p = ray.point();
    VZ_vec3 d = ray.direction();
    into_frame(b, &p, &d);
    return intersect_half_ray(b.box(), VZ_ray3(p, d));
}
