// Box predicates: boxes against points, boxes, lines, half lines, segments,
// planes and cylinders, clipping of a segment to a box, and bounds on the
// distance between boxes. They are the coarse filters of clearance,
// collision and hidden-line work: a false answer is a certain miss, a true
// one may be a near miss within the resolution, except for the strict forms
// that demand an overlap deeper than the resolution. A box in a frame is
// tested in its own frame: points are brought into it with the rigid
// inverse of the frame's transform, directions with its inverse rotation.

#include <algorithm>
#include <cmath>

#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/transforms/transform3.h"

namespace {

// Inflation of each side of the boxes of a strict test between a world box
// and an oriented box: a little less than the resolution, so that the
// rounding of the frame change cannot turn a touching pair into an overlap.
constexpr double strict_oriented_inflation = 0.85;

double coordinate(const VZ_vec3& v, int i)
{
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

VZ_vec3 local_point(const VZ_xbox3& b, const VZ_vec3& p)
{
    VZ_vec3 q = p;
    if (!b.transform_is_identity()) {
        b.transform()->apply_inverse(&q);
    }
    return q;
}

VZ_vec3 local_direction(const VZ_xbox3& b, const VZ_vec3& d)
{
    VZ_vec3 v = d;
    if (!b.transform_is_identity()) {
        b.transform()->apply_inverse_rotation(&v, false);
    }
    return v;
}

// The frame of a box for the separating-axis test: its axes (the columns of
// its rotation, or the world axes), its doubled centre and its sides, all
// in world coordinates.
struct oriented_frame {
    VZ_vec3 axis[3];
    VZ_vec3 centre2;
    double side[3];

    oriented_frame(const VZ_xbox3& b, bool own_frame)
    {
        const VZ_box3& box = b.box();
        centre2 = box.low() + box.high();
        const VZ_vec3 d = box.high() - box.low();
        side[0] = d.x;
        side[1] = d.y;
        side[2] = d.z;
        if (!own_frame || b.transform_is_identity()) {
            axis[0] = VZ_vec3(1, 0, 0);
            axis[1] = VZ_vec3(0, 1, 0);
            axis[2] = VZ_vec3(0, 0, 1);
            return;
        }
        const double* m = b.transform()->values();
        for (int j = 0; j < 3; ++j) {
            axis[j] = VZ_vec3(m[j], m[4 + j], m[8 + j]);
        }
        const VZ_vec3 t(m[3], m[7], m[11]);
        centre2 = axis[0] * centre2.x + axis[1] * centre2.y + axis[2] * centre2.z + t * 2.0;
    }
};

// The separating-axis test of two boxes, every half side inflated by g / 2.
bool separating_axis_test(const oriented_frame& A, const oriented_frame& B, double g, double resnor)
{
    double R[3][3];
    double absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            R[i][j] = A.axis[i].dot(B.axis[j]);
            absR[i][j] = std::fabs(R[i][j]);
        }
    }
    const double sa[3] = {A.side[0] + g, A.side[1] + g, A.side[2] + g};
    const double sb[3] = {B.side[0] + g, B.side[1] + g, B.side[2] + g};
    const VZ_vec3 D = B.centre2 - A.centre2;
    double Da[3];
    double Db[3];
    for (int i = 0; i < 3; ++i) {
        Da[i] = D.dot(A.axis[i]);
        Db[i] = D.dot(B.axis[i]);
    }
    // a_i parallel to b_j: the other entries of row i and column j vanish.
    auto parallel = [&](int i, int j) {
        double s = 0.0;
        for (int k = 0; k < 3; ++k) {
            if (k != j) {
                s += absR[i][k];
            }
            if (k != i) {
                s += absR[k][j];
            }
        }
        return s <= 2.0 * resnor;
    };
    auto b_parallel_to_some_a = [&](int j) { return parallel(0, j) || parallel(1, j) || parallel(2, j); };
    auto a_parallel_to_some_b = [&](int i) { return parallel(i, 0) || parallel(i, 1) || parallel(i, 2); };

    for (int i = 0; i < 3; ++i) {
        if (std::fabs(Da[i]) > sa[i] + sb[0] * absR[i][0] + sb[1] * absR[i][1] + sb[2] * absR[i][2]) {
            return false;
        }
    }
    bool tested[3] = {};
    for (int j = 0; j < 3; ++j) {
        if (j == 2 && b_parallel_to_some_a(2) && !tested[0] && !tested[1]) {
            return true;  // the three pairs of axes coincide
        }
        if (b_parallel_to_some_a(j)) {
            continue;
        }
        tested[j] = true;
        if (std::fabs(Db[j]) > sa[0] * absR[0][j] + sa[1] * absR[1][j] + sa[2] * absR[2][j] + sb[j]) {
            return false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (a_parallel_to_some_b(i)) {
            if (i == 2) {
                return true;
            }
            continue;
        }
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            if (parallel(i1, j) || parallel(i2, j)) {
                continue;
            }
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            // Along a_i x b_j: the centre difference and the projected sides.
            const double d = std::fabs(Da[i2] * R[i1][j] - Da[i1] * R[i2][j]);
            const double r = sa[i1] * absR[i2][j] + sa[i2] * absR[i1][j] + sb[j1] * absR[i][j2] + sb[j2] * absR[i][j1];
            if (d > r) {
                return false;
            }
        }
    }
    return true;
}

// The near and far contributions of one axis whose intervals are u and w
// apart (u = high of the moving interval - low of the other, w the reverse).
void add_axis(double u, double w, double* lo2, double* hi2)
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

// The squared bounds of the second box projected, through T (its frame to
// the first's), onto the axes of the first.
void projected_bounds(const VZ_box3& first, const VZ_box3& second, const VZ_transform3& T, double resabs,
                      double* lo2, double* hi2)
{
    const double* m = T.values();
    const VZ_vec3 centre = (second.low() + second.high()) / 2.0;
    const VZ_vec3 side = second.high() - second.low();
    *lo2 = 0.0;
    *hi2 = 0.0;
    for (int i = 0; i < 3; ++i) {
        const double* row = m + 4 * i;
        const double c = row[0] * centre.x + row[1] * centre.y + row[2] * centre.z + row[3];
        const double h =
            (std::fabs(row[0]) * side.x + std::fabs(row[1]) * side.y + std::fabs(row[2]) * side.z) / 2.0 + resabs;
        add_axis(c + h - coordinate(first.low(), i), coordinate(first.high(), i) - c + h, lo2, hi2);
    }
}

}  // namespace

// ---- Points ------------------------------------------------------------------

bool VZ_res_calculation::intersect(const VZ_box3& b, const VZ_vec3& p) const
{
    if (!b.is_valid()) {
        return false;
    }
    const double t = res_->resabs();
    for (int i = 0; i < 3; ++i) {
        const double x = coordinate(p, i);
        if (!(coordinate(b.low(), i) - t < x && x < coordinate(b.high(), i) + t)) {
            return false;
        }
    }
    return true;
}

bool VZ_res_calculation::intersect(const VZ_xbox3& b, const VZ_vec3& p) const
{
    return intersect(b.box(), local_point(b, p));
}

bool VZ_res_calculation::intersect_tolerant(const VZ_xbox3& b, const VZ_vec3& p, double tol) const
{
    if (!b.box().is_valid()) {
        return false;
    }
    const double t = std::max(res_->resabs(), tol);
    const VZ_vec3 q = local_point(b, p);
    for (int i = 0; i < 3; ++i) {
        const double x = coordinate(q, i);
        if (!(coordinate(b.box().low(), i) - t < x && x < coordinate(b.box().high(), i) + t)) {
            return false;
        }
    }
    return true;
}

// ---- Boxes ---------------------------------------------------------------------

bool VZ_res_calculation::intersect_box(const VZ_box3& a, const VZ_box3& b, bool strict) const
{
    const double t = strict ? -res_->resabs() : res_->resabs();
    for (int i = 0; i < 3; ++i) {
        if (!(coordinate(a.high(), i) > coordinate(b.low(), i) - t &&
              coordinate(b.high(), i) > coordinate(a.low(), i) - t)) {
            return false;
        }
    }
    return true;
}

bool VZ_res_calculation::intersect_box(const VZ_xbox3& a, const VZ_xbox3& b, bool strict) const
{
    if (a.in_one_frame(b)) {
        return intersect_box(a.box(), b.box(), strict);
    }
    if (a.transform_is_reflection() || b.transform_is_reflection()) {
        return intersect_box(aligned_box(a), aligned_box(b), strict);
    }
    if (!a.transform_is_identity() && !b.transform_is_identity()) {
        return intersect_two_oriented_boxes(a, b, strict);
    }
    // One box world-aligned, the other oriented: the world box first.
    const VZ_xbox3& world = a.transform_is_identity() ? a : b;
    const VZ_xbox3& oriented = a.transform_is_identity() ? b : a;
    const double g = strict ? -strict_oriented_inflation * res_->resabs() : res_->resabs();
    return separating_axis_test(oriented_frame(world, false), oriented_frame(oriented, true), g, res_->resnor());
}

bool VZ_res_calculation::intersect_two_oriented_boxes(const VZ_xbox3& a, const VZ_xbox3& b, bool strict) const
{
    const double g = strict ? -res_->resabs() : res_->resabs();
    if (a.transform_is_identity() && b.transform_is_identity()) {
        const VZ_box3& A = a.box();
        const VZ_box3& B = b.box();
        for (int i = 0; i < 3; ++i) {
            const double centres = (coordinate(B.low(), i) + coordinate(B.high(), i)) -
                                   (coordinate(A.low(), i) + coordinate(A.high(), i));
            const double sides = (coordinate(A.high(), i) - coordinate(A.low(), i) + g) +
                                 (coordinate(B.high(), i) - coordinate(B.low(), i) + g);
            if (!(std::fabs(centres) < sides)) {
                return false;
            }
        }
        return true;
    }
    return separating_axis_test(oriented_frame(a, true), oriented_frame(b, true), g, res_->resnor());
}

// ---- Lines, half lines, segments, planes, cylinders -------------------------------

bool VZ_res_calculation::intersect_ray(const VZ_box3& b, const VZ_ray3& r) const
{
    const double resabs = res_->resabs();
    const VZ_vec3& p = r.point();
    const VZ_vec3& d = r.direction();
    for (int i = 0; i < 3; ++i) {
        const double di = coordinate(d, i);
        if (!(std::fabs(di) > res_->resnor())) {
            continue;
        }
        for (const double face : {coordinate(b.low(), i), coordinate(b.high(), i)}) {
            const VZ_vec3 x = p + d * ((face - coordinate(p, i)) / di);
            bool hit = true;
            for (int k = 0; k < 3 && hit; ++k) {
                if (k != i) {
                    const double v = coordinate(x, k);
                    hit = coordinate(b.low(), k) - resabs < v && v < coordinate(b.high(), k) + resabs;
                }
            }
            if (hit) {
                return true;
            }
        }
    }
    return false;
}

bool VZ_res_calculation::intersect_half_ray(const VZ_box3& b, const VZ_ray3& r) const
{
    const double resabs = res_->resabs();
    const VZ_vec3& p = r.point();
    const VZ_vec3& d = r.direction();
    for (int i = 0; i < 3; ++i) {
        const double di = coordinate(d, i);
        if (!(std::fabs(di) > res_->resnor())) {
            continue;
        }
        for (const double face : {coordinate(b.low(), i), coordinate(b.high(), i)}) {
            const double e = face - coordinate(p, i);
            const double s = (-resabs < e && e < resabs) ? 0.0 : e / di;  // on the face plane
            if (!(s > -resabs)) {
                continue;
            }
            const VZ_vec3 x = p + d * s;
            bool hit = true;
            for (int k = 0; k < 3 && hit; ++k) {
                if (k != i) {
                    const double v = coordinate(x, k);
                    hit = coordinate(b.low(), k) - resabs < v && v < coordinate(b.high(), k) + resabs;
                }
            }
            if (hit) {
                return true;
            }
        }
    }
    return false;
}

bool VZ_res_calculation::intersect_segment(const VZ_box3& b, const VZ_vec3& p, const VZ_vec3& q, bool strict) const
{
    const double resabs = res_->resabs();
    double lo[3];
    double hi[3];
    for (int i = 0; i < 3; ++i) {
        lo[i] = coordinate(b.low(), i);
        hi[i] = coordinate(b.high(), i);
        if (!strict) {
            lo[i] -= resabs;
            hi[i] += resabs;
        } else if (hi[i] - lo[i] > 4.0 * resabs) {
            lo[i] += resabs;
            hi[i] -= resabs;
        }
    }
    auto outcode = [&](const VZ_vec3& v) {
        int code = 0;
        for (int i = 0; i < 3; ++i) {
            const double x = coordinate(v, i);
            if (x < lo[i]) {
                code |= 1 << (2 * i);
            }
            if (x > hi[i]) {
                code |= 2 << (2 * i);
            }
        }
        return code;
    };
    const int cp = outcode(p);
    const int cq = outcode(q);
    if ((cp & cq) != 0) {
        return false;
    }
    if (cp == 0 || cq == 0) {
        return true;
    }
    return clip_segment_to_box(p, q, cp, cq, VZ_box3(lo[0], lo[1], lo[2], hi[0], hi[1], hi[2]));
}

bool VZ_res_calculation::intersect_pla(const VZ_box3& b, const VZ_pla3& pl) const
{
    const VZ_vec3& L = b.low();
    const VZ_vec3& H = b.high();
    // The first corner, then the other seven in this order.
    const VZ_vec3 corners[8] = {
        VZ_vec3(L.x, L.y, L.z), VZ_vec3(L.x, L.y, H.z), VZ_vec3(L.x, H.y, L.z), VZ_vec3(L.x, H.y, H.z),
        VZ_vec3(H.x, L.y, L.z), VZ_vec3(H.x, L.y, H.z), VZ_vec3(H.x, H.y, L.z), VZ_vec3(H.x, H.y, H.z),
    };
    auto sign = [&](const VZ_vec3& c) { return res_->length_sign((c - pl.point()).dot(pl.normal())); };
    const int first = sign(corners[0]);
    for (int i = 1; i < 8; ++i) {
        if (sign(corners[i]) * first != 1) {
            return true;
        }
    }
    return false;
}

bool VZ_res_calculation::intersect_cyl(const VZ_box3& b, const VZ_cyl3& c) const
{
    VZ_box3 widened = b;
    widened.extend_box(c.radius());
    return intersect_ray(widened, c.axis());
}

bool VZ_res_calculation::intersect_ray(const VZ_xbox3& b, const VZ_ray3& r) const
{
    return intersect_ray(b.box(), VZ_ray3(local_point(b, r.point()), local_direction(b, r.direction())));
}

bool VZ_res_calculation::intersect_half_ray(const VZ_xbox3& b, const VZ_ray3& r) const
{
    return intersect_half_ray(b.box(), VZ_ray3(local_point(b, r.point()), local_direction(b, r.direction())));
}

bool VZ_res_calculation::intersect_segment(const VZ_xbox3& b, const VZ_vec3& p, const VZ_vec3& q, bool strict) const
{
    return intersect_segment(b.box(), local_point(b, p), local_point(b, q), strict);
}

bool VZ_res_calculation::intersect_pla(const VZ_xbox3& b, const VZ_pla3& pl) const
{
    return intersect_pla(b.box(), VZ_pla3(local_point(b, pl.point()), local_direction(b, pl.normal())));
}

bool VZ_res_calculation::intersect_cyl(const VZ_xbox3& b, const VZ_cyl3& c) const
{
    const VZ_ray3 axis(local_point(b, c.axis().point()), local_direction(b, c.axis().direction()));
    return intersect_cyl(b.box(), VZ_cyl3(axis, c.radius()));
}

// ---- Clipping -------------------------------------------------------------------------

bool VZ_res_calculation::clip(const VZ_box3& b, VZ_vec3* p, VZ_vec3* q) const
{
    // Faces in the order x low, x high, y low, y high, z low, z high.
    double face[6];
    double sense[6];
    int axis[6];
    int outside[6];
    bool any = false;
    for (int f = 0; f < 6; ++f) {
        axis[f] = f / 2;
        const bool high = f % 2 == 1;
        face[f] = coordinate(high ? b.high() : b.low(), axis[f]);
        sense[f] = high ? 1.0 : -1.0;
        auto out = [&](const VZ_vec3& v) { return (coordinate(v, axis[f]) - face[f]) * sense[f] > 0.0; };
        outside[f] = (out(*p) ? 1 : 0) + (out(*q) ? 1 : 0);
        if (outside[f] == 2) {
            return false;
        }
        any = any || outside[f] > 0;
    }
    if (!any) {
        return true;
    }
    for (int f = 0; f < 6; ++f) {
        if (outside[f] == 0) {
            continue;
        }
        const double d = (coordinate(*p, axis[f]) - face[f]) * sense[f];
        const double e = (coordinate(*q, axis[f]) - face[f]) * sense[f];
        if (d > 0.0 && e > 0.0) {
            return false;
        }
        if ((d <= 0.0) != (e <= 0.0)) {
            const VZ_vec3 crossing = *p + (*q - *p) * (d / (d - e));
            if (d <= 0.0) {
                *q = crossing;
            } else {
                *p = crossing;
            }
        }
    }
    return true;
}

bool VZ_res_calculation::clip(const VZ_xbox3& b, VZ_vec3* p, VZ_vec3* q) const
{
    if (b.transform_is_identity()) {
        return clip(b.box(), p, q);
    }
    const VZ_transform3* t = b.transform();
    t->apply_inverse(p);
    t->apply_inverse(q);
    const bool result = clip(b.box(), p, q);
    t->apply(p);
    t->apply(q);
    return result;
}

// ---- Distance bounds --------------------------------------------------------------------

void VZ_res_calculation::distance_extrema(double* lo, double* hi, const VZ_box3& a, const VZ_box3& b) const
{
    double lo2 = 0.0;
    double hi2 = 0.0;
    for (int i = 0; i < 3; ++i) {
        add_axis(coordinate(a.high(), i) - coordinate(b.low(), i), coordinate(b.high(), i) - coordinate(a.low(), i),
                 &lo2, &hi2);
    }
    *lo = lo2;
    *hi = hi2;
}

void VZ_res_calculation::distance_extrema(double* lo, double* hi, const VZ_box3& b, const VZ_vec3& p) const
{
    double near2 = 0.0;
    double far2 = 0.0;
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
    distance_extrema(lo, hi, b.box(), local_point(b, p));
}

void VZ_res_calculation::distance_extrema(double* lo, double* hi, const VZ_xbox3& a, const VZ_xbox3& b) const
{
    if (a.in_one_frame(b)) {
        double lo2 = 0.0;
        double hi2 = 0.0;
        distance_extrema(&lo2, &hi2, a.box(), b.box());
        *lo = std::sqrt(lo2);
        *hi = std::sqrt(hi2);
        return;
    }
    // T maps the second box's frame into the first's; with one frame
    // unplaced, that box is the first and T the other's placement.
    const bool a_placed = !a.transform_is_identity();
    const bool b_placed = !b.transform_is_identity();
    const VZ_xbox3& first = a_placed && !b_placed ? b : a;
    const VZ_xbox3& second = a_placed && !b_placed ? a : b;
    VZ_transform3 T;
    T.set_transform(second.transform());
    if (a_placed && b_placed) {
        first.transform()->apply_inverse(&T);
    }
    VZ_transform3 Tinv;
    Tinv.set_inverse(&T);
    const double resabs = res_->resabs();
    double lo_a = 0.0;
    double hi_a = 0.0;
    double lo_b = 0.0;
    double hi_b = 0.0;
    projected_bounds(first.box(), second.box(), T, resabs, &lo_a, &hi_a);
    projected_bounds(second.box(), first.box(), Tinv, resabs, &lo_b, &hi_b);
    *lo = std::sqrt(std::max(lo_a, lo_b));
    *hi = std::sqrt(std::min(hi_a, hi_b));
}
