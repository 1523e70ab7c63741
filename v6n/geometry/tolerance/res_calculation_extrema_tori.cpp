// Distance extrema with a torus: against a point, a line, a plane, a sphere,
// a cylinder, a circle and another torus. Each reduces the torus to its
// spine circle: the stationary pairs of the spine with the other primitive
// come from the circle extrema, and every such pair is moved out along the
// common normal by the minor radius, to the near and far sides of the tube.
// A primitive on the torus's axis, a spine crossed or touched, and the
// singular points of self-intersecting tori are handled on top.

#include <cmath>

#include "v6n/geometry/tolerance/extrema_local_record.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/transforms/vector_helpers.h"

namespace {

bool within(double d, double t)
{
    return -t < d && d < t;
}

// The family case of a spine sub-result: one entry standing for a circle of
// the spine, the other primitive being on the torus's axis.
bool axial_family(const VZ_extrema& sub)
{
    return sub.count == 1 && sub.kinds1[0] == 1 && sub.kinds2[0] == 0;
}

bool self_intersecting(const VZ_tor3& t)
{
    return t.type() == VZ_tor3::VZ_TORUS_APPLE || t.type() == VZ_tor3::VZ_TORUS_LEMON;
}

}  // namespace

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_tor3& t, const VZ_vec3& x) const
{
    record.may_intersect = false;
    const double resabs = res_->resabs();
    const double r = t.minor_radius();
    VZ_local_extrema<4> sub(true);
    extrema(sub.record, t.spine(), x);  // (spine point, x)

    if (axial_family(sub.record)) {
        const VZ_vec3& c = sub.p1[0];
        auto doughnut_pair = [&]() {
            const VZ_vec3 n = VZ_unit_vector(c - x);
            record.add(c - n * r, x, 1, 0);
            record.add(c + n * r, x, 1, 0);
        };
        VZ_vec3 s[2];
        switch (t.type()) {
        case VZ_tor3::VZ_TORUS_DOUGHNUT:
            doughnut_pair();
            break;
        case VZ_tor3::VZ_TORUS_HORN:
            singularities(t, s);
            if ((s[0] - x).sq() < res_->resabs_squared()) {
                if (record.want_all) {
                    record.add(s[0], x, 0, 0);
                }
            } else {
                doughnut_pair();
            }
            break;
        default: {
            singularities(t, s);
            const double G = (s[0] - x).length();
            const double I = (s[1] - x).length();
            const double F = (s[0] - s[1]).length();
            int first = -1;
            if (within(G, resabs)) {
                first = 0;
            } else if (within(I, resabs)) {
                first = 1;
            } else {
                const bool between = within(I + G - F, resabs);
                const bool apple = t.type() == VZ_tor3::VZ_TORUS_APPLE;
                if ((apple && between) || (!apple && !between)) {
                    first = G < I ? 0 : 1;
                }
            }
            if (first < 0) {
                record.add(c - VZ_unit_vector(c - x) * r, x, 1, 0);
            } else if (record.want_all) {
                record.add(s[first], x, 0, 0);
                record.add(s[1 - first], x, 0, 0);
            }
            break;
        }
        }
        return record.count;
    }

    for (int i = 0; i < sub.count(); ++i) {
        const VZ_vec3& c = sub.p1[i];
        const double D = (c - x).length();
        if (within(D, resabs)) {
            // x on the spine: a circle of the tube around it.
            record.add(c + (c - t.centre()) * (r / t.major_radius()), x, 1, 0);
        } else {
            record.add(c + (c - x) * (r / D), x, 0, 0);
            record.add(c - (c - x) * (r / D), x, 0, 0);
        }
    }
    record.sort_by_distance();
    return record.count;
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_tor3& t, const VZ_ray3& l) const
{
    record.may_intersect = true;
    const double resabs = res_->resabs();
    const double r = t.minor_radius();
    VZ_local_extrema<4> sub(true);
    extrema(sub.record, l, t.spine());  // (line point, spine point)
    if (sub.count() > 0 && (sub.p1[0] - sub.p2[0]).length() > r - resabs) {
        record.may_intersect = false;
    }

    if (sub.count() == 1 && sub.k1[0] == 0 && sub.k2[0] == 1) {
        // The line is the axis.
        const VZ_vec3& q = sub.p1[0];
        const VZ_vec3& c = sub.p2[0];
        const VZ_vec3 n = VZ_unit_vector(c - q);
        record.add(c - n * r, q, 1, 0);
        record.add(c + n * r, q, 1, 0);
        return record.count;
    }

    const VZ_vec3& d = l.direction();
    for (int i = 0; i < sub.count(); ++i) {
        const VZ_vec3& q = sub.p1[i];
        const VZ_vec3& c = sub.p2[i];
        const double B = (c - q).length();
        VZ_vec3 k;
        if (within(B, resabs)) {
            // The line crosses the spine.
            const VZ_vec3 u = (c - t.centre()) / t.major_radius();
            const VZ_vec3 w = (u * t.axis()) * d;
            const double lw = w.length();
            if (lw < res_->resnor()) {
                record.add(c + u * r, q, 1, 1);  // tangent to the spine
                continue;
            }
            k = w / lw;
        } else {
            k = (c - q) / B;
        }
        record.add(c - k * r, q, 0, 0);
        record.add(c + k * r, q, 0, 0);
    }
    record.sort_by_distance();
    return record.count;
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_pla3& s, const VZ_tor3& t) const
{
    record.may_intersect = true;
    const double r = t.minor_radius();
    const VZ_vec3& np = s.normal();
    VZ_local_extrema<2> sub(true);
    extrema(sub.record, s, t.spine());  // (plane point, spine point), the near one first
    if (!sub.record.may_intersect && sub.count() > 0 && (sub.p1[0] - sub.p2[0]).length() > r - res_->resabs()) {
        record.may_intersect = false;
    }
    const VZ_vec3 o = np * r;
    if (sub.count() == 1 && sub.k1[0] == 1 && sub.k2[0] == 1) {
        // The spine is parallel to the plane.
        record.add(sub.p1[0], sub.p2[0] + o, 1, 1);
        record.add(sub.p1[0], sub.p2[0] - o, 1, 1);
    } else {
        for (int i = 0; i < sub.count(); ++i) {
            record.add(sub.p1[i], sub.p2[i] + o, 0, 0);
            record.add(sub.p1[i], sub.p2[i] - o, 0, 0);
        }
    }
    if (record.want_all) {
        VZ_vec3 sing[2];
        if (self_intersecting(t)) {
            const double R = t.major_radius();
            if (std::fabs(np.dot(t.axis())) > std::sqrt(r * r - R * R) / r - res_->resnor()) {
                singularities(t, sing);
                record.add(projected_vec(s, sing[0]), sing[0], 0, 0);
                record.add(projected_vec(s, sing[1]), sing[1], 0, 0);
            }
        } else if (t.type() == VZ_tor3::VZ_TORUS_HORN) {
            record.add(projected_vec(s, t.centre()), t.centre(), 0, 0);
        }
    }
    record.sort_by_distance();
    return record.count;
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_sph3& s, const VZ_tor3& t) const
{
    record.may_intersect = true;
    const double resabs = res_->resabs();
    const VZ_vec3& Y = s.centre();
    const double Rs = s.radius();
    const double r = t.minor_radius();
    VZ_local_extrema<2> sub(true);
    extrema(sub.record, Y, t.spine());  // (Y, spine point)

    if (sub.count() == 1 && sub.k1[0] == 0 && sub.k2[0] == 1) {
        // The centre on the torus's axis: circles of equal distances. The
        // sphere reaches the tube only when its radius lies within the
        // minor radius of the centre's distance from the spine circle.
        const VZ_vec3& c = sub.p2[0];
        const double spine_distance = (Y - c).length();
        if (Rs < spine_distance - r + resabs || Rs > spine_distance + r - resabs) {
            record.may_intersect = false;
        }
        VZ_vec3 n = Y - c;
        n.normalise();
        record.add_offset_pairs(Y, c, Rs, r, n, 1);
        record.sort_by_distance();
        return record.count;
    }

    for (int i = 0; i < sub.count(); ++i) {
        const VZ_vec3& c = sub.p2[i];
        const double m = (Y - c).length();
        if (within(m, resabs)) {
            // The centre is on the spine.
            const VZ_vec3 u = (c - t.centre()) / t.major_radius();
            record.add(Y + u * Rs, Y + u * r, 1, 1);
        } else {
            record.add_offset_pairs(Y, c, Rs, r, (Y - c) / m, 0);
        }
    }
    record.sort_by_distance();
    return record.count;
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_cyl3& y, const VZ_tor3& t) const
{
    record.may_intersect = true;
    const double resabs = res_->resabs();
    const double a = y.radius();
    const double r = t.minor_radius();
    const double R = t.major_radius();
    const VZ_vec3& d = y.axis().direction();
    VZ_local_extrema<4> sub(true);
    extrema(sub.record, y.axis(), t.spine());  // (axis point, spine point)
    if (sub.count() > 0 && (sub.p1[0] - sub.p2[0]).length() > r + a - resabs) {
        record.may_intersect = false;
    }

    if (sub.count() == 1 && sub.k1[0] == 0 && sub.k2[0] == 1) {
        // Coaxial: circles of equal distances.
        const VZ_vec3& q = sub.p1[0];
        const VZ_vec3& c = sub.p2[0];
        const VZ_vec3 u = (c - t.centre()) / R;
        const VZ_vec3 on_cylinder = q + u * a;
        if (R <= a) {
            record.add(on_cylinder, c + u * r, 1, 1);
            record.add(on_cylinder, c - u * r, 1, 1);
        } else {
            record.add(on_cylinder, c - u * r, 1, 1);
            record.add(on_cylinder, c + u * r, 1, 1);
        }
        return record.count;
    }

    for (int i = 0; i < sub.count(); ++i) {
        const VZ_vec3& q = sub.p1[i];
        const VZ_vec3& c = sub.p2[i];
        VZ_vec3 k = q - c;
        double A = k.length();
        if (A <= resabs) {
            // The axis crosses the spine: across both tangents.
            k = d * ((c - t.centre()) * t.axis());
            A = k.length();
        }
        if (A > resabs) {
            record.add_offset_pairs(q, c, a, r, k / A, 0);
        } else {
            const VZ_vec3 e = !d;
            record.add(q + e * a, c + e * r, 1, 0);
        }
    }
    record.sort_by_distance();
    return record.count;
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_tor3& t, const VZ_cir3& c) const
{
    record.may_intersect = true;
    const double resabs = res_->resabs();
    const double r = t.minor_radius();
    const double R = t.major_radius();
    const VZ_vec3& C = t.centre();
    const int start = record.count;
    VZ_local_extrema<8> sub(true);
    extrema(sub.record, t.spine(), c);  // (spine point, circle point)

    if (sub.count() == 1 && sub.k1[0] == 1 && sub.k2[0] == 1) {
        // Coaxial circles.
        record.may_intersect = false;
        const VZ_vec3& c1 = sub.p1[0];
        const VZ_vec3& c2 = sub.p2[0];
        const double e = (c1 - c2).length();
        if (within(e, resabs)) {
            record.add(c1 + (c1 - C) * (r / R), c2, 2, 2);  // the circle is the spine
        } else {
            record.add(c1 - (c1 - c2) * (r / e), c2, 1, 1);
            record.add(c1 + (c1 - c2) * (r / e), c2, 1, 1);
        }
        return record.count;
    }
    if (sub.count() == 0) {
        record.may_intersect = false;
    }

    bool inside = false;
    bool outside = false;
    for (int i = 0; i < sub.count(); ++i) {
        const VZ_vec3& c1 = sub.p1[i];
        const VZ_vec3& c2 = sub.p2[i];
        const double E = (c1 - c2).length();
        if (r - resabs > E) {
            inside = true;
        } else if (E > r + resabs) {
            outside = true;
        }
        VZ_vec3 k;
        if (within(E, resabs)) {
            // The circle crosses the spine.
            const VZ_vec3 w = ((c1 - C) * t.axis()) * ((c2 - c.centre()) * c.axis());
            const double lw = w.length();
            if (lw < resabs) {
                record.add(c1 + (c1 - C) * (r / R), c2, 1, 1);
                continue;
            }
            k = w / lw;
        } else {
            k = (c1 - c2) / E;
        }
        record.add(c1 - k * r, c2, 0, 0);
        record.add(c1 + k * r, c2, 0, 0);
    }
    record.may_intersect = inside && outside;
    record.sort_by_distance();
    const int n = record.count - start;
    t.spine().mark_axial_points(n, record.points2 + start, record.kinds1 + start, res_);
    return record.count;
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_tor3& t1, const VZ_tor3& t2) const
{
    record.may_intersect = true;
    const double resabs = res_->resabs();
    const double r1 = t1.minor_radius();
    const double r2 = t2.minor_radius();
    const double R1 = t1.major_radius();
    const double R2 = t2.major_radius();
    const VZ_vec3& C1 = t1.centre();
    const VZ_vec3& C2 = t2.centre();
    VZ_local_extrema<8> sub(true);
    extrema(sub.record, t1.spine(), t2.spine());

    if (sub.count() == 1 && sub.k1[0] == 1 && sub.k2[0] == 1) {
        // Coaxial spines.
        VZ_vec3 c1 = sub.p1[0];
        const VZ_vec3& c2 = sub.p2[0];
        const bool lemon = t1.type() == VZ_tor3::VZ_TORUS_LEMON || t2.type() == VZ_tor3::VZ_TORUS_LEMON;
        const bool mixed = lemon && t1.type() != t2.type();
        const double W = (c1 - c2).length();
        if (within(W, resabs)) {
            // The spines coincide: the near and far tube points of the
            // second torus on both sides of its axis.
            const VZ_vec3 d1 = (c1 - C1) * (r1 / R1);
            const VZ_vec3 P1 = lemon ? c1 - d1 : c1 + d1;
            const int kind = mixed ? 1 : 2;
            const VZ_vec3 u2 = (c2 - C2) / R2;
            record.add(P1, c2 + u2 * r2, kind, kind);
            record.add(P1, c2 - u2 * r2, kind, kind);
            record.add(P1, c2 - u2 * (2.0 * R2 - r2), kind, kind);
            record.add(P1, c2 - u2 * (2.0 * R2 + r2), kind, kind);
        } else {
            if (mixed) {
                c1 = C1 * 2.0 - c1;
            }
            const VZ_vec3 n = (c1 - c2) / (c1 - c2).length();
            record.add(c1 + n * r1, c2 + n * r2, 1, 1);
            record.add(c1 - n * r1, c2 + n * r2, 1, 1);
            record.add(c1 + n * r1, c2 - n * r2, 1, 1);
            record.add(c1 - n * r1, c2 - n * r2, 1, 1);
        }
        record.sort_by_distance();
        return record.count;
    }

    const bool facing = t1.axis().dot(t2.axis()) < res_->resnor();
    for (int i = 0; i < sub.count(); ++i) {
        const VZ_vec3& c1 = sub.p1[i];
        const VZ_vec3& c2 = sub.p2[i];
        const double H = (c1 - c2).length();
        VZ_vec3 k;
        if (within(H, resabs)) {
            // The spines meet.
            const VZ_vec3 w = ((c1 - C1) * t1.axis()) * ((c2 - C2) * t2.axis());
            const double lw = w.length();
            if (lw < res_->resnor()) {
                // They touch: the tubes touch along a circle.
                record.add(c1 + (c1 - C1) * (r1 / R1), c2 + (c2 - C2) * (r2 / R2), 1, 1);
                continue;
            }
            k = w / lw;
        } else {
            k = (c1 - c2) / H;
        }
        const double resabs_sq = res_->resabs_squared();
        const int kind = facing && ((c1 - C2).sq() < resabs_sq || (c2 - C1).sq() < resabs_sq) ? 1 : 0;
        record.add(c1 - k * r1, c2 - k * r2, kind, kind);
        record.add(c1 + k * r1, c2 - k * r2, kind, kind);
        record.add(c1 - k * r1, c2 + k * r2, kind, kind);
        record.add(c1 + k * r1, c2 + k * r2, kind, kind);
    }
    record.sort_by_distance();
    return record.count;
}
