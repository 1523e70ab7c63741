// The box predicates of the calculator: boxes against points, boxes, lines,
// half lines, segments, planes and cylinders, clipping of a segment to a
// box, and bounds of the distance between boxes.

#include <algorithm>
#include <cmath>

#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/transforms/transform3.h"

namespace {

double coordinate(const VZ_vec3& v, int i)
{
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
}

VZ_vec3 to_frame_point(const VZ_xbox3& b, const VZ_vec3& p)
{
    VZ_vec3 q = p;
    if (!b.transform_is_identity())
        b.transform()->apply_inverse(&q);
    return q;
}

VZ_vec3 to_frame_direction(const VZ_xbox3& b, const VZ_vec3& d)
{
    VZ_vec3 q = d;
    if (!b.transform_is_identity())
        b.transform()->apply_inverse_rotation(&q, false);
    return q;
}

VZ_ray3 to_frame(const VZ_xbox3& b, const VZ_ray3& r)
{
    return VZ_ray3(to_frame_point(b, r.point()), to_frame_direction(b, r.direction()));
}

// Column j of a transform's rotation (the image of axis j); the world axes
// without a transform.
VZ_vec3 frame_axis(const VZ_transform3* t, int j)
{
    if (VZ_transform3::is_identity(t))
        return VZ_vec3(j == 0 ? 1.0 : 0.0, j == 1 ? 1.0 : 0.0, j == 2 ? 1.0 : 0.0);
    const double* m = t->values();
    return VZ_vec3(m[0 * 4 + j], m[1 * 4 + j], m[2 * 4 + j]);
}

// The doubled centre of a box, in world coordinates.
VZ_vec3 doubled_centre(const VZ_box3& b, const VZ_transform3* t)
{
    VZ_vec3 c = b.low() + b.high();
    if (VZ_transform3::is_identity(t))
        return c;
    VZ_vec3 origin(0.0, 0.0, 0.0);
    t->apply(&origin);
    t->apply_rotation(&c, false);
    return c + 2.0 * origin;
}

// Per-axis sums of the distance bounds between intervals [al, ah] and
// [bl, bh]: the lower and upper squares gain as the box form says.
void accumulate(double u, double w, double* lo2, double* hi2)
{
    if (u < 0.0) {
        *lo2 += u * u;
        *hi2 += w * w;
    } else if (w < 0.0) {
        *lo2 += w * w;
        *hi2 += u * u;
    } else {
        *hi2 += std::max(u * u, w * w);
    }
}

} // namespace

bool VZ_res_calculation::intersect(const VZ_box3& b, const VZ_vec3& p) const
{
    if (!b.is_valid())
        return false;
    const double r = res_->resabs();
    for (int i = 0; i < 3; ++i) {
        const double x = coordinate(p, i);
        if (!(coordinate(b.low(), i) - r < x && x < coordinate(b.high(), i) + r))
            return false;
    }
    return true;
}

bool VZ_res_calculation::intersect(const VZ_xbox3& b, const VZ_vec3& p) const
{
    return intersect(b.box(), to_frame_point(b, p));
}

bool VZ_res_calculation::intersect_tolerant(const VZ_xbox3& b, const VZ_vec3& p, double tol) const
{
    const VZ_box3& box = b.box();
    if (!box.is_valid())
        return false;
    const VZ_vec3 q = to_frame_point(b, p);
    const double r = std::max(res_->resabs(), tol);
    for (int i = 0; i < 3; ++i) {
        const double x = coordinate(q, i);
        if (!(coordinate(box.low(), i) - r < x && x < coordinate(box.high(), i) + r))
            return false;
    }
    return true;
}

bool VZ_res_calculation::intersect_box(const VZ_box3& a, const VZ_box3& b, bool strict) const
{
    const double t = strict ? -res_->resabs() : res_->resabs();
    for (int i = 0; i < 3; ++i) {
        if (!(coordinate(a.high(), i) > coordinate(b.low(), i) - t &&
              coordinate(b.high(), i) > coordinate(a.low(), i) - t))
            return false;
    }
    return true;
}

bool VZ_res_calculation::intersect_box(const VZ_xbox3& a, const VZ_xbox3& b, bool strict) const
{
    if (a.in_one_frame(b))
        return intersect_box(a.box(), b.box(), strict);
    if (a.transform_is_reflection() || b.transform_is_reflection())
        return intersect_box(aligned_box(a), aligned_box(b), strict);
    if (!a.transform_is_identity() && !b.transform_is_identity())
        return intersect_two_oriented_boxes(a, b, strict);
    const double g = strict ? -0.85 * res_->resabs() : res_->resabs();
    if (a.transform_is_identity())
        return separating_axis_test(a.box(), nullptr, b.box(), b.transform(), g);
    return separating_axis_test(b.box(), nullptr, a.box(), a.transform(), g);
}

bool VZ_res_calculation::intersect_two_oriented_boxes(const VZ_xbox3& a, const VZ_xbox3& b, bool strict) const
{
    const double g = strict ? -res_->resabs() : res_->resabs();
    if (a.transform_is_identity() && b.transform_is_identity()) {
        for (int i = 0; i < 3; ++i) {
            const double ca = coordinate(a.box().low(), i) + coordinate(a.box().high(), i);
            const double cb = coordinate(b.box().low(), i) + coordinate(b.box().high(), i);
            const double sa = coordinate(a.box().high(), i) - coordinate(a.box().low(), i) + g;
            const double sb = coordinate(b.box().high(), i) - coordinate(b.box().low(), i) + g;
            if (!(std::fabs(cb - ca) < sa + sb))
                return false;
        }
        return true;
    }
    return separating_axis_test(a.box(), a.transform(), b.box(), b.transform(), g);
}

bool VZ_res_calculation::separating_axis_test(const VZ_box3& a, const VZ_transform3* ta, const VZ_box3& b,
                                              const VZ_transform3* tb, double g) const
{
    VZ_vec3 ax[3], bx[3];
    double sa[3], sb[3];
    for (int k = 0; k < 3; ++k) {
        ax[k] = frame_axis(ta, k);
        bx[k] = frame_axis(tb, k);
        sa[k] = coordinate(a.high(), k) - coordinate(a.low(), k) + g;
        sb[k] = coordinate(b.high(), k) - coordinate(b.low(), k) + g;
    }
    double R[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            R[i][j] = ax[i].dot(bx[j]);
    const VZ_vec3 d = doubled_centre(b, tb) - doubled_centre(a, ta);
    const double resnor = res_->resnor();

    auto parallel = [&](int i, int j) {
        double sum = 0.0;
        for (int k = 0; k < 3; ++k) {
            if (k != j)
                sum += std::fabs(R[i][k]);
            if (k != i)
                sum += std::fabs(R[k][j]);
        }
        return sum <= 2.0 * resnor;
    };
    auto separates = [&](const VZ_vec3& axis) {
        double extent = 0.0;
        for (int k = 0; k < 3; ++k)
            extent += sa[k] * std::fabs(ax[k].dot(axis)) + sb[k] * std::fabs(bx[k].dot(axis));
        return std::fabs(d.dot(axis)) > extent;
    };
    auto parallel_to_some_a = [&](int j) { return parallel(0, j) || parallel(1, j) || parallel(2, j); };
    auto parallel_to_some_b = [&](int i) { return parallel(i, 0) || parallel(i, 1) || parallel(i, 2); };

    for (int i = 0; i < 3; ++i)
        if (separates(ax[i]))
            return false;

    bool tested_b0 = false, tested_b1 = false;
    if (!parallel_to_some_a(0)) {
        tested_b0 = true;
        if (separates(bx[0]))
            return false;
    }
    if (!parallel_to_some_a(1)) {
        tested_b1 = true;
        if (separates(bx[1]))
            return false;
    }
    if (parallel_to_some_a(2)) {
        if (!tested_b0 && !tested_b1)
            return true;
    } else if (separates(bx[2])) {
        return false;
    }

    for (int i = 0; i < 3; ++i) {
        if (parallel_to_some_b(i)) {
            if (i == 2)
                return true;
            continue;
        }
        for (int j = 0; j < 3; ++j) {
            bool skip = false;
            for (int other = 0; other < 3; ++other)
                if (other != i && parallel(other, j))
                    skip = true;
            if (skip)
                continue;
            VZ_vec3 axis = ax[i];
            axis *= bx[j];
            if (separates(axis))
                return false;
        }
    }
    return true;
}

bool VZ_res_calculation::intersect_ray(const VZ_box3& b, const VZ_ray3& r) const
{
    const double resabs = res_->resabs();
    const VZ_vec3& p = r.point();
    const VZ_vec3& d = r.direction();
    for (int i = 0; i < 3; ++i) {
        const double di = coordinate(d, i);
        if (!(std::fabs(di) > res_->resnor()))
            continue;
        for (int side = 0; side < 2; ++side) {
            const double face = side == 0 ? coordinate(b.low(), i) : coordinate(b.high(), i);
            const double s = (face - coordinate(p, i)) / di;
            const VZ_vec3 at = p + s * d;
            bool inside = true;
            for (int k = 0; k < 3 && inside; ++k) {
                if (k == i)
                    continue;
                const double x = coordinate(at, k);
                inside = coordinate(b.low(), k) - resabs < x && x < coordinate(b.high(), k) + resabs;
            }
            if (inside)
                return true;
        }
    }
    return false;
}

bool VZ_res_calculation::intersect_ray(const VZ_xbox3& b, const VZ_ray3& r) const
{
    return intersect_ray(b.box(), to_frame(b, r));
}

bool VZ_res_calculation::intersect_half_ray(const VZ_box3& b, const VZ_ray3& r) const
{
    const double resabs = res_->resabs();
    const VZ_vec3& p = r.point();
    const VZ_vec3& d = r.direction();
    for (int i = 0; i < 3; ++i) {
        const double di = coordinate(d, i);
        if (!(std::fabs(di) > res_->resnor()))
            continue;
        for (int side = 0; side < 2; ++side) {
            const double face = side == 0 ? coordinate(b.low(), i) : coordinate(b.high(), i);
            const double e = face - coordinate(p, i);
            const double s = (-resabs < e && e < resabs) ? 0.0 : e / di;
            if (!(s > -resabs))
                continue;
            const VZ_vec3 at = p + s * d;
            bool inside = true;
            for (int k = 0; k < 3 && inside; ++k) {
                if (k == i)
                    continue;
                const double x = coordinate(at, k);
                inside = coordinate(b.low(), k) - resabs < x && x < coordinate(b.high(), k) + resabs;
            }
            if (inside)
                return true;
        }
    }
    return false;
}

bool VZ_res_calculation::intersect_half_ray(const VZ_xbox3& b, const VZ_ray3& r) const
{
    return intersect_half_ray(b.box(), to_frame(b, r));
}

bool VZ_res_calculation::intersect_segment(const VZ_box3& b, const VZ_vec3& p, const VZ_vec3& q, bool strict) const
{
    const double resabs = res_->resabs();
    VZ_vec3 low = b.low(), high = b.high();
    for (int i = 0; i < 3; ++i) {
        double* lo = i == 0 ? &low.x : i == 1 ? &low.y : &low.z;
        double* hi = i == 0 ? &high.x : i == 1 ? &high.y : &high.z;
        if (!strict) {
            *lo -= resabs;
            *hi += resabs;
        } else if (*hi - *lo > 4.0 * resabs) {
            *lo += resabs;
            *hi -= resabs;
        }
    }
    const VZ_box3 working(low, high);
    auto outcode = [&](const VZ_vec3& x) {
        int code = 0;
        for (int i = 0; i < 3; ++i) {
            if (coordinate(x, i) < coordinate(low, i))
                code |= 1 << (2 * i);
            if (coordinate(x, i) > coordinate(high, i))
                code |= 2 << (2 * i);
        }
        return code;
    };
    const int cp = outcode(p);
    const int cq = outcode(q);
    if (cp & cq)
        return false;
    if (cp == 0 || cq == 0)
        return true;
    return clip_segment_to_box(p, q, cp, cq, working);
}

bool VZ_res_calculation::intersect_segment(const VZ_xbox3& b, const VZ_vec3& p, const VZ_vec3& q,
                                           bool strict) const
{
    return intersect_segment(b.box(), to_frame_point(b, p), to_frame_point(b, q), strict);
}

bool VZ_res_calculation::intersect_pla(const VZ_box3& b, const VZ_pla3& pl) const
{
    const double resabs = res_->resabs();
    auto sign = [&](double x, double y, double z) {
        const double d = (VZ_vec3(x, y, z) - pl.point()).dot(pl.normal());
        return d > resabs ? 1 : (d < -resabs ? -1 : 0);
    };
    const VZ_vec3& l = b.low();
    const VZ_vec3& h = b.high();
    const int first = sign(l.x, l.y, l.z);
    const VZ_vec3 corners[7] = {VZ_vec3(l.x, l.y, h.z), VZ_vec3(l.x, h.y, l.z), VZ_vec3(l.x, h.y, h.z),
                                VZ_vec3(h.x, l.y, l.z), VZ_vec3(h.x, l.y, h.z), VZ_vec3(h.x, h.y, l.z),
                                VZ_vec3(h.x, h.y, h.z)};
    for (const VZ_vec3& c : corners)
        if (sign(c.x, c.y, c.z) * first != 1)
            return true;
    return false;
}

bool VZ_res_calculation::intersect_pla(const VZ_xbox3& b, const VZ_pla3& pl) const
{
    return intersect_pla(b.box(), VZ_pla3(to_frame_point(b, pl.point()), to_frame_direction(b, pl.normal())));
}

bool VZ_res_calculation::intersect_cyl(const VZ_box3& b, const VZ_cyl3& c) const
{
    const double r = c.radius();
    VZ_box3 wide(b.low() - VZ_vec3(r, r, r), b.high() + VZ_vec3(r, r, r));
    return intersect_ray(wide, c.axis());
}

bool VZ_res_calculation::intersect_cyl(const VZ_xbox3& b, const VZ_cyl3& c) const
{
    return intersect_cyl(b.box(), VZ_cyl3(to_frame(b, c.axis()), c.radius()));
}

bool VZ_res_calculation::clip(const VZ_box3& b, VZ_vec3* p, VZ_vec3* q) const
{
    // Faces in the order x low, x high, y low, y high, z low, z high.
    int outside[6];
    bool any = false;
    for (int f = 0; f < 6; ++f) {
        const int i = f / 2;
        const bool high = (f % 2) != 0;
        const double face = high ? coordinate(b.high(), i) : coordinate(b.low(), i);
        auto out = [&](const VZ_vec3& x) { return high ? coordinate(x, i) > face : coordinate(x, i) < face; };
        outside[f] = (out(*p) ? 1 : 0) + (out(*q) ? 1 : 0);
        if (outside[f] == 2)
            return false;
        any = any || outside[f] > 0;
    }
    if (!any)
        return true;
    for (int f = 0; f < 6; ++f) {
        if (outside[f] == 0)
            continue;
        const int i = f / 2;
        const bool high = (f % 2) != 0;
        const double face = high ? coordinate(b.high(), i) : coordinate(b.low(), i);
        const double s = high ? 1.0 : -1.0;
        const double d = (coordinate(*p, i) - face) * s;
        const double e = (coordinate(*q, i) - face) * s;
        if (d > 0.0 && e > 0.0)
            return false;
        if ((d <= 0.0) != (e <= 0.0)) {
            const double t = d / (d - e);
            const VZ_vec3 at = *p + t * (*q - *p);
            if (d <= 0.0)
                *q = at;
            else
                *p = at;
        }
    }
    return true;
}

bool VZ_res_calculation::clip(const VZ_xbox3& b, VZ_vec3* p, VZ_vec3* q) const
{
    if (b.transform_is_identity())
        return clip(b.box(), p, q);
    b.transform()->apply_inverse(p);
    b.transform()->apply_inverse(q);
    const bool left = clip(b.box(), p, q);
    b.transform()->apply(p);
    b.transform()->apply(q);
    return left;
}

void VZ_res_calculation::distance_extrema(double* lo, double* hi, const VZ_box3& a, const VZ_box3& b) const
{
    double lo2 = 0.0, hi2 = 0.0;
    for (int i = 0; i < 3; ++i)
        accumulate(coordinate(a.high(), i) - coordinate(b.low(), i), coordinate(b.high(), i) - coordinate(a.low(), i),
                   &lo2, &hi2);
    *lo = lo2;
    *hi = hi2;
}

void VZ_res_calculation::distance_extrema(double* lo, double* hi, const VZ_box3& b, const VZ_vec3& p) const
{
    double near2 = 0.0, far2 = 0.0;
    for (int i = 0; i < 3; ++i) {
        const double e = coordinate(b.low(), i) - coordinate(p, i);
        const double f = coordinate(b.high(), i) - coordinate(p, i);
        if (e > 0.0) {
            near2 += e * e;
            far2 += f * f;
        } else if (f < 0.0) {
            near2 += f * f;
            far2 += e * e;
        } else {
            far2 += std::max(e * e, f * f);
        }
    }
    *lo = std::sqrt(near2);
    *hi = std::sqrt(far2);
}

void VZ_res_calculation::distance_extrema(double* lo, double* hi, const VZ_xbox3& b, const VZ_vec3& p) const
{
    distance_extrema(lo, hi, b.box(), to_frame_point(b, p));
}

void VZ_res_calculation::distance_extrema(double* lo, double* hi, const VZ_xbox3& a, const VZ_xbox3& b) const
{
    if (a.in_one_frame(b)) {
        double lo2 = 0.0, hi2 = 0.0;
        distance_extrema(&lo2, &hi2, a.box(), b.box());
        *lo = std::sqrt(lo2);
        *hi = std::sqrt(hi2);
        return;
    }
    // The first box is the one whose frame the other is projected into:
    // with only one frame placed, the world box comes first.
    const VZ_xbox3* first = &a;
    const VZ_xbox3* second = &b;
    if (a.transform_is_identity() == false && b.transform_is_identity()) {
        first = &b;
        second = &a;
    }
    VZ_transform3 t;
    if (!first->transform_is_identity()) {
        t.set_transform(second->transform());
        first->transform()->apply_inverse(&t);
    } else {
        t.set_transform(second->transform());
    }
    const double resabs = res_->resabs();
    auto project = [&](const VZ_box3& onto, const VZ_box3& from, const VZ_transform3& map, double* lo2,
                       double* hi2) {
        const double* m = map.values();
        const VZ_vec3 c = 0.5 * (from.low() + from.high());
        const VZ_vec3 side = from.high() - from.low();
        for (int i = 0; i < 3; ++i) {
            const double ci = m[i * 4 + 0] * c.x + m[i * 4 + 1] * c.y + m[i * 4 + 2] * c.z + m[i * 4 + 3];
            const double hi_ext = (std::fabs(m[i * 4 + 0]) * side.x + std::fabs(m[i * 4 + 1]) * side.y +
                                   std::fabs(m[i * 4 + 2]) * side.z) /
                                      2.0 +
                                  resabs;
            accumulate(ci + hi_ext - coordinate(onto.low(), i), coordinate(onto.high(), i) - ci + hi_ext, lo2, hi2);
        }
    };
    double lo_a = 0.0, hi_a = 0.0, lo_b = 0.0, hi_b = 0.0;
    project(first->box(), second->box(), t, &lo_a, &hi_a);
    VZ_transform3 inverse;
    inverse.set_inverse(&t);
    project(second->box(), first->box(), inverse, &lo_b, &hi_b);
    *lo = std::sqrt(std::max(lo_a, lo_b));
    *hi = std::sqrt(std::min(hi_a, hi_b));
}
