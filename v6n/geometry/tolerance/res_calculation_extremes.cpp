// The places where the distance between a line and a circle is stationary,
// as points of the line (circle_extremes) and as points of the circle
// (ray_extremes), and the refinement of a circle that should pass through
// three points. Between two consecutive extremes the distance is monotonic,
// which is what the line/torus intersection rests on.

#include <cmath>

#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/hidden/low_degree_roots.h"

namespace {

bool within(double d, double t)
{
    return -t < d && d < t;
}

// The circle fit: at most this many passes, each of at most this many
// halvings of its step.
constexpr int refine_passes = 10;
constexpr int refine_steps = 5;

}  // namespace

VZ_intersection_count VZ_res_calculation::circle_extremes(VZ_vec3* out, int* types, const VZ_ray3& l,
                                                          const VZ_cir3& c) const
{
    const double resabs = res_->resabs();
    const VZ_vec3& C = c.centre();
    const VZ_vec3& n = c.axis();
    const VZ_vec3& d = l.direction();
    const double R = c.radius();
    // Points of the line are f + t d, f the foot of the centre.
    const VZ_vec3 f = l.point() + d * (C - l.point()).dot(d);
    const VZ_vec3 m = n * d;
    const double S = m.sq();
    const double lm = std::sqrt(S);
    const VZ_vec3 w = f - C;
    const double rho = w.length();
    const VZ_vec3 q = n * w;

    double t[4];
    int count = 0;
    if (lm < res_->resnor()) {
        // Along the axis direction: the foot of the centre.
        t[0] = 0.0;
        types[0] = 2;
        count = 1;
    } else if (rho < resabs) {
        // Through the centre.
        t[0] = 0.0;
        types[0] = 2;
        t[1] = lm * R;
        types[1] = 1;
        t[2] = -lm * R;
        types[2] = 1;
        count = 3;
    } else if (within(d.dot(q) / lm, resabs)) {
        t[0] = lm * R;
        types[0] = 1;
        t[1] = -lm * R;
        types[1] = 1;
        count = 2;
        const double ql = q.length() / lm;
        if (lm * R > ql + resabs) {
            t[2] = -ql;
            types[2] = 2;
            count = 3;
        }
    } else {
        const double tau = resabs / (2.0 * R);
        if (std::fabs(d.dot(n)) >= tau && std::fabs((w / rho).dot(n)) >= tau) {
            const double e = q.dot(m);
            const double R2 = R * R;
            count = VZ_quartic_roots(t, 2.0 * e / S, (q.sq() - R2 * S * S) / S, -2.0 * e * R2, -e * e * R2 / S);
            // Ascending, then neighbours within resabs merged from the top down.
            for (int i = 1; i < count; ++i) {
                const double v = t[i];
                int j = i;
                while (j > 0 && t[j - 1] > v) {
                    t[j] = t[j - 1];
                    --j;
                }
                t[j] = v;
            }
            for (int i = 0; i < count; ++i) {
                types[i] = 1;
            }
            for (int i = count - 1; i > 0; --i) {
                if (within(t[i] - t[i - 1], resabs)) {
                    types[i - 1] += types[i];
                    t[i] = t[count - 1];
                    types[i] = types[count - 1];
                    --count;
                }
            }
        } else {
            // Nearly parallel to the circle's plane, or the foot's offset
            // nearly along it.
            t[0] = 0.0;
            types[0] = 2;
            count = 1;
            const double D = R * R * S - q.sq();
            if (D > 0.0 && std::fabs(q.length() - S * R) >= resabs) {
                const double s = std::sqrt(D / S);
                t[1] = s;
                types[1] = 1;
                t[2] = -s;
                types[2] = 1;
                count = 3;
            }
        }
    }
    for (int i = 0; i < count; ++i) {
        out[i] = f + d * t[i];
    }
    return count;
}

VZ_intersection_count VZ_res_calculation::ray_extremes(VZ_vec3* out, const VZ_cir3& c, const VZ_ray3& l) const
{
    const double resabs = res_->resabs();
    const VZ_vec3& d = l.direction();
    VZ_vec3 extremes[4];
    int types[4];
    const int ne = circle_extremes(extremes, types, l, c);

    VZ_vec3 found[8];
    int n = 0;
    for (int i = 0; i < ne; ++i) {
        const VZ_vec3& x = extremes[i];
        VZ_vec3 q;
        if (projected_vec(&q, c, x, false)) {
            const VZ_vec3 qf = c.centre() * 2.0 - q;
            const double near_offset = std::fabs((q - x).dot(d));
            const double far_offset = std::fabs((qf - x).dot(d));
            if (types[i] == 1) {
                const bool far = far_offset <= near_offset;
                if ((far ? far_offset : near_offset) < resabs) {
                    found[n++] = far ? qf : q;
                }
            } else {
                if (near_offset < resabs) {
                    found[n++] = q;
                }
                if (far_offset < resabs) {
                    found[n++] = qf;
                }
            }
            continue;
        }
        // On the circle's axis: the plane across the line through x.
        VZ_ray3 cut;
        const VZ_intersection_dim planes = intersect_pla(&cut, VZ_pla3(x, d), c.plane());
        if (planes == VZ_INTERSECTION_DIM_SURFACE) {
            return -1;
        }
        if (planes != VZ_INTERSECTION_DIM_CURVE) {
            continue;
        }
        VZ_vec3 p1;
        VZ_vec3 p2;
        const VZ_intersection_dim dim = intersect_coplanar_ray(&p1, &p2, c, cut);
        if (dim == VZ_INTERSECTION_DIM_POINT) {
            found[n++] = p1;
        } else if (dim == VZ_INTERSECTION_DIM_CURVE) {
            found[n++] = p1;
            found[n++] = p2;
        }
    }
    if (n > 4) {
        n = 4;
    }
    for (int i = 0; i < n; ++i) {
        out[i] = found[i];
    }
    return n;
}

void VZ_res_calculation::refine(const VZ_vec3& a, const VZ_vec3& b, const VZ_vec3& p3, VZ_cir3* c) const
{
    const VZ_vec3* points[3] = {&a, &b, &p3};
    auto squared_residuals = [&](const VZ_vec3& centre, double radius) {
        double s = 0.0;
        for (const VZ_vec3* p : points) {
            const double r = radius - (*p - centre).length();
            s += r * r;
        }
        return s;
    };
    auto mean_distance = [&](const VZ_vec3& centre) {
        return ((a - centre).length() + (b - centre).length() + (p3 - centre).length()) / 3.0;
    };

    double S0 = squared_residuals(c->centre(), c->radius());
    const double target = std::max(10.0 * res_->smallest_delta(), res_->resabs_squared());
    if (S0 < target) {
        return;
    }
    VZ_vec3 base = c->centre();
    double radius = c->radius();
    bool accepted = false;
    VZ_vec3 m;
    for (int pass = 0; pass < refine_passes && !accepted; ++pass) {
        // The gradient of the squared residuals: each point's direction from
        // the centre times its residual (radius minus distance). The centre
        // moves against it, towards the points that lie too far and away
        // from those that lie too near.
        VZ_vec3 g;
        for (const VZ_vec3* p : points) {
            g += VZ_unit_vector(*p - base) * (radius - (*p - base).length());
        }
        // One step along -g per pass, halved while it makes the fit worse,
        // five times at most; the steps of the passes accumulate.
        double step = 1.0;
        bool improved = false;
        for (int k = 0; k < refine_steps; ++k) {
            m = base - g * step;
            const double S = squared_residuals(m, mean_distance(m));
            if (S > S0) {
                if (k == refine_steps - 1) {
                    return;  // worse five times in a row: the circle stays
                }
                step /= 2.0;
                continue;
            }
            accepted = S < target;
            base = m;
            radius = mean_distance(m);
            S0 = S;
            improved = true;
            break;
        }
        if (!improved) {
            return;
        }
    }
    if (!accepted) {
        return;
    }

    // The normal of the three points' plane, from the two chords least
    // likely to be degenerate.
    const double resabs = res_->resabs();
    const double dA = (a - m).length();
    const double dB = (b - m).length();
    const double dC = (p3 - m).length();
    VZ_vec3 normal;
    if (dC - dA >= resabs && dB - dA >= resabs) {
        normal = (b - m) * (p3 - m);
    } else if (dC - dA >= resabs) {
        normal = (b - m) * (a - m);
    } else if (dC - dB >= resabs) {
        normal = (p3 - m) * (a - m);
    } else {
        normal = (b - m) * (a - m);
    }
    normal.normalise();
    const double height = (normal.dot(a - m) + normal.dot(b - m) + normal.dot(p3 - m)) / 3.0;
    const VZ_vec3 centre = m + normal * height;
    c->centre() = centre;
    c->axis() = normal;
    c->radius() = mean_distance(centre);
}
