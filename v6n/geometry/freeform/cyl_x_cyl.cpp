#include "v6n/geometry/freeform/cyl_x_cyl.h"

#include <cmath>

#include "v6n/core/core_memory.h"
#include "v6n/geometry/curves/circle.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/geometry/world.h"

namespace {

constexpr double tiny = 1e-20;
const double pi = std::acos(-1.0);

VZ_vec3 point_of(const double c[7])
{
    return VZ_vec3(c[0], c[1], c[2]);
}
VZ_vec3 axis_of(const double c[7])
{
    return VZ_vec3(c[3], c[4], c[5]);
}

// acos of a value clamped as the curves read it: pi at or below -1, 0 at
// or above 1.
double clamped_angle(double x)
{
    if (x <= -1.0)
        return pi;
    if (x >= 1.0)
        return 0.0;
    return std::acos(x);
}

}  // namespace

VZ_cylinder_pair VZ_make_cylinder_pair(const double a[7], const double b[7], bool branch_flag,
                                       const VZ_resolution* res)
{
    VZ_cylinder_pair pair;
    const bool swap = b[6] > a[6];
    const double* first = swap ? b : a;
    const double* second = swap ? a : b;
    for (int i = 0; i < 7; ++i) {
        pair.first[i] = first[i];
        pair.second[i] = second[i];
    }
    pair.sign = branch_flag ? -1.0 : 1.0;
    const VZ_vec3 p1 = point_of(first);
    const VZ_vec3 a1 = axis_of(first);
    const VZ_vec3 p2 = point_of(second);
    const VZ_vec3 a2 = axis_of(second);
    pair.cross = a1 * a2;
    pair.cos = a1.dot(a2);
    pair.sin = pair.cross.length();
    pair.offset = p2 - p1;
    const bool parallel = pair.sin < res->sin_resnor();
    const double sin2 = pair.sin * pair.sin;
    if (!parallel)
        pair.foot1 = p1 + a1 * ((a1 - a2 * pair.cos).dot(pair.offset) / sin2);
    else
        pair.foot1 = p1;
    const double t2 = parallel ? a2.dot(pair.offset) : (a2 - a1 * pair.cos).dot(pair.offset) / sin2;
    pair.foot2 = p2 - a2 * t2;
    pair.gap = pair.foot2 - pair.foot1;
    pair.distance = pair.gap.length();
    return pair;
}

VZ_sphere_cylinder_pair VZ_make_sphere_cylinder_pair(const double sphere[4], const double cylinder[7],
                                                     bool branch_flag)
{
    VZ_sphere_cylinder_pair pair;
    for (int i = 0; i < 4; ++i)
        pair.sphere[i] = sphere[i];
    for (int i = 0; i < 7; ++i)
        pair.cylinder[i] = cylinder[i];
    pair.sign = branch_flag ? -1.0 : 1.0;
    const VZ_vec3 c(sphere[0], sphere[1], sphere[2]);
    const VZ_vec3 p = point_of(cylinder);
    const VZ_vec3 a = axis_of(cylinder);
    pair.offset = p - c;
    pair.foot = p - a * a.dot(pair.offset);
    pair.centre_to_foot = pair.foot - c;
    pair.distance = pair.centre_to_foot.length();
    return pair;
}

namespace Orvane::v6n::v1 {

VZ_cyl_x_cyl::VZ_cyl_x_cyl(VZ_world* world, const VZ_cylinder_pair& pair, int kind)
    : VZ_track(world), pair_(pair), kind_(kind)
{
    const VZ_resolution* res = get_res();
    const double r1 = pair_.first[6];
    const double r2 = pair_.second[6];
    ratio_ = r1 < tiny ? -1.0 : r2 / r1;
    relative_distance_ = r1 < tiny ? -1.0 : pair_.distance / r1;
    shifted_ratio_ = ratio_ < tiny ? -1.0 : (relative_distance_ - 1.0) / ratio_;
    angle_ = clamped_angle(shifted_ratio_);
    const VZ_vec3 a2 = axis_of(pair_.second);
    if (pair_.distance < res->resabs())
        u_ = pair_.sin < res->sin_resnor() ? !a2 : pair_.cross / pair_.sin;
    else
        u_ = -pair_.gap / pair_.distance;
    // The frame's sense follows the cross product of the axes.
    w_ = u_.dot(pair_.cross) < -res->sin_resnor() ? VZ_unit_vector(a2 * u_) : VZ_unit_vector(u_ * a2);
}

VZ_cyl_x_cyl::~VZ_cyl_x_cyl() = default;

VZ_sph_x_cyl::VZ_sph_x_cyl(VZ_world* world, const VZ_sphere_cylinder_pair& pair, int kind)
    : VZ_track(world), pair_(pair), kind_(kind)
{
    const VZ_resolution* res = get_res();
    const double R = pair_.sphere[3];
    const double r = pair_.cylinder[6];
    ratio_ = R < tiny ? -1.0 : r / R;
    relative_distance_ = R < tiny ? -1.0 : pair_.distance / R;
    const double product = ratio_ * relative_distance_;
    shifted_ratio_ = product < tiny
                         ? -1.0
                         : (relative_distance_ * relative_distance_ + ratio_ * ratio_ - 1.0) / (2.0 * product);
    angle_ = clamped_angle(shifted_ratio_);
    const VZ_vec3 a = axis_of(pair_.cylinder);
    u_ = pair_.distance >= res->resabs() ? -pair_.centre_to_foot / pair_.distance : !a;
    w_ = VZ_unit_vector(a * u_);
}

VZ_sph_x_cyl::~VZ_sph_x_cyl() = default;

int VZ_classify_cyl_x_cyl(const VZ_cylinder_pair& pair, const VZ_resolution* res)
{
    const double resabs = res->resabs();
    const double ra = pair.first[6];
    const double rb = pair.second[6];
    const double d = pair.distance;
    const bool near = d <= ra + rb + resabs;
    const bool cut = d <= ra + rb - resabs;
    const bool touch_in = d <= ra - rb + resabs;
    const bool inside = d <= ra - rb - resabs;
    if (pair.sin < res->sin_resnor()) {
        if (d < resabs)
            return rb > ra - resabs ? 1 : 2;
        if (near && cut && touch_in)
            return inside ? 7 : 6;
        if (near && cut)
            return 5;
        return near ? 4 : 3;
    }
    if (d < resabs)
        return rb > ra - resabs ? 8 : 9;
    if (near && cut && touch_in)
        return inside ? 14 : 13;
    if (near && cut)
        return 12;
    return near ? 11 : 10;
}

int VZ_classify_sph_x_cyl(const VZ_sphere_cylinder_pair& pair, const VZ_resolution* res)
{
    const double resabs = res->resabs();
    const double R = pair.sphere[3];
    const double r = pair.cylinder[6];
    const double D = pair.distance;
    if (R < resabs || r < resabs)
        return 0;
    if (D < resabs) {
        if (r > R + resabs)
            return 0;
        return r > R - resabs ? 2 : 1;
    }
    if (D < r - R - resabs || D < r - R + resabs || D > r + R + resabs || D > r + R - resabs)
        return 0;
    if (D > R - r + resabs)
        return 6;
    if (D > R - r - resabs)
        return 7;
    return 8;
}

VZ_curve* VZ_make_cyl_x_cyl(VZ_world* world, const double a[7], const double b[7], bool branch_flag)
{
    const VZ_resolution* res = world->resolution();
    if (a[6] < res->resabs() || b[6] < res->resabs())
        return nullptr;
    const VZ_cylinder_pair pair = VZ_make_cylinder_pair(a, b, branch_flag, res);
    const int kind = VZ_classify_cyl_x_cyl(pair, res);
    switch (kind) {
    case 4:
    case 5:
    case 6:
    case 8:
    case 9:
    case 12:
    case 13:
    case 14:
        return V6N_core_new<VZ_cyl_x_cyl>(world, pair, kind);
    default:
        return nullptr;
    }
}

VZ_curve* VZ_make_sph_x_cyl(VZ_world* world, const double sphere[4], const double cylinder[7], bool branch_flag)
{
    const VZ_sphere_cylinder_pair pair = VZ_make_sphere_cylinder_pair(sphere, cylinder, branch_flag);
    const int kind = VZ_classify_sph_x_cyl(pair, world->resolution());
    return kind ? V6N_core_new<VZ_sph_x_cyl>(world, pair, kind) : nullptr;
}

VZ_curve* VZ_sph_x_sph_circle(VZ_world* world, const double a[4], const double b[4])
{
    const VZ_sph3 first(VZ_vec3(a[0], a[1], a[2]), a[3]);
    const VZ_sph3 second(VZ_vec3(b[0], b[1], b[2]), b[3]);
    VZ_cir3 section;
    if (VZ_res_calculation(world->resolution()).intersect_sphere(first, second, section) != VZ_SPHERES_CIRCLE)
        return nullptr;
    return V6N_core_new<VZ_circle>(world, section, !section.axis());
}

}  // namespace Orvane::v6n::v1

int VZ_cylinder_pair_curves(VZ_world* world, const double a[7], const double b[7], VZ_curve* curves[7])
{
    using namespace Orvane::v6n::v1;
    int count = 0;
    auto add = [&](VZ_curve* curve) {
        if (!curve)
            return false;
        if (count < 7)
            curves[count++] = curve;
        else
            V6N_core_delete(curve);
        return true;
    };
    const double sa[4] = {a[0], a[1], a[2], a[6]};
    const double sb[4] = {b[0], b[1], b[2], b[6]};
    if (add(VZ_make_cyl_x_cyl(world, a, b, true)))
        add(VZ_make_cyl_x_cyl(world, a, b, false));
    if (add(VZ_make_sph_x_cyl(world, sa, b, true)))
        add(VZ_make_sph_x_cyl(world, sa, b, false));
    if (add(VZ_make_sph_x_cyl(world, sb, a, true)))
        add(VZ_make_sph_x_cyl(world, sb, a, false));
    add(VZ_sph_x_sph_circle(world, sa, sb));
    return count;
}
