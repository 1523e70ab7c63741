// A line against a torus: every point where the line meets the surface and
// whether it enters or leaves the solid there or only touches it. The places
// where the line's distance from the spine circle is stationary come first:
// between two of them the distance is monotonic, so the tube is crossed at
// most once, and a stationary distance equal to the minor radius is a touch.
// The crossings are then the roots of the torus equation along the line,
// found in closed form in the special positions (parallel to the axis,
// through the centre, in a meridian plane, symmetric about the equator) and
// from the depressed quartic otherwise, with the touching points' double
// roots taken out. For a self-intersecting torus the roots on the part that
// its type excludes are screened away.

#include <cmath>

#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/hidden/low_degree_roots.h"

namespace {

bool within(double d, double t)
{
    return -t < d && d < t;
}

// The real roots of x^2 + b x + c, with a zero tolerance on the discriminant.
int monic_quadratic_roots(double* roots, double b, double c)
{
    const double no_tolerance = 0.0;
    return VZ_quadratic_roots(roots, VZ_vec3(1.0, b, c), &no_tolerance);
}

}  // namespace

VZ_intersection_count VZ_res_calculation::intersect_ray(VZ_vec3* points, VZ_crossing_type* types, const VZ_tor3& t,
                                                        const VZ_ray3& l) const
{
    const double resabs = res_->resabs();
    const double resabs_sq = res_->resabs_squared();
    const VZ_vec3& Ct = t.centre();
    const VZ_vec3& At = t.axis();
    const double R = t.major_radius();
    const double r = t.minor_radius();
    const VZ_tor3::torus_type type = t.type();
    const bool spindle = type == VZ_tor3::VZ_TORUS_APPLE || type == VZ_tor3::VZ_TORUS_LEMON;
    const VZ_vec3& D = l.direction();
    const VZ_vec3 X0 = l.point() + D * (Ct - l.point()).dot(D);
    const VZ_vec3 w = X0 - Ct;
    const double J = w.length();
    const VZ_vec3 DxA = D * At;
    const double aq = DxA.length();
    auto parameter_of = [&](const VZ_vec3& p) { return (p - X0).dot(D); };
    auto foot = [&](const VZ_vec3& p) { return X0 + D * parameter_of(p); };
    auto on_axis = [&](const VZ_vec3& p) { return ((p - Ct) * At).length() < resabs; };

    // 1. The spine points at stationary distance from the line.
    VZ_vec3 extremes[4];
    const int ne = ray_extremes(extremes, t.spine(), l);
    if (ne < 0) {
        // The line is the torus's axis: only singular points lie on it.
        VZ_vec3 s[2];
        const int ns = singularities(t, s);
        if (ns == 1) {
            points[0] = foot(s[0]);
            types[0] = VZ_CROSSING_TOUCH_OUTSIDE;
            return 1;
        }
        if (ns == 2) {
            const bool in_order = parameter_of(s[0]) <= parameter_of(s[1]);
            points[0] = foot(in_order ? s[0] : s[1]);
            points[1] = foot(in_order ? s[1] : s[0]);
            types[0] = VZ_CROSSING_ENTER;
            types[1] = VZ_CROSSING_LEAVE;
            return 2;
        }
        return 0;
    }
    VZ_vec3 touch[2];
    int n = 0;
    bool inside = false;
    for (int i = 0; i < ne; ++i) {
        const VZ_vec3 F = foot(extremes[i]);
        const double o = (F - extremes[i]).length() - r;
        const bool axial = on_axis(F);
        if (within(o, resabs) && !axial && n < 2) {
            touch[n++] = F;
        }
        if (o < -resabs || (o < 0.0 && within(o, resabs) && axial)) {
            inside = true;
        }
    }
    if (n == 0 && !inside) {
        return 0;
    }

    double roots[4];
    int nr = 0;
    bool singular = false;
    VZ_vec3 singular_point;
    auto add_pm = [&](double value) {
        if (value > 0.0) {
            const double s = std::sqrt(value);
            roots[nr++] = s;
            roots[nr++] = -s;
        }
    };
    const double f = J * J + R * R - r * r;
    const VZ_vec3 wxA = w * At;
    const double X = 2.0 * f - 4.0 * R * R * aq * aq;
    const double W = f * f - 4.0 * R * R * wxA.sq();
    const double b = resabs / (2.0 * (R + r));

    if (aq < res_->resnor()) {
        // 2. Parallel to the axis: the line crosses the two tube circles of
        // its meridian, at axial offsets from the equator.
        const double v1 = r * r - (J + R) * (J + R);
        const double v2 = r * r - (R - J) * (R - J);
        if (n == 1) {
            if (inside) {
                add_pm(std::fabs(v1) > std::fabs(v2) ? v1 : v2);
            }
        } else {
            add_pm(v1);
            add_pm(v2);
        }
    } else if (J < resabs) {
        // 3. Through the centre.
        if (type == VZ_tor3::VZ_TORUS_HORN) {
            singular = true;
            singular_point = Ct;
            roots[nr++] = 2.0 * R * aq;
            roots[nr++] = -2.0 * R * aq;
            n = 0;
        } else if (spindle || n != 2) {
            double q[2];
            const int nq = monic_quadratic_roots(q, 2.0 * R * aq, R * R - r * r);
            for (int i = 0; i < nq; ++i) {
                roots[nr++] = q[i];
            }
            for (int i = 0; i < nq; ++i) {
                roots[nr++] = -q[i];
            }
            n = 0;
        }
    } else if (within(w.dot(DxA) / aq, resabs)) {
        // 4. In a meridian plane: the two tube circles of the section.
        bool computed = false;
        if (spindle) {
            VZ_vec3 s[2];
            singularities(t, s);
            for (const VZ_vec3& sp : s) {
                if ((sp - foot(sp)).sq() < resabs_sq) {
                    singular = true;
                    singular_point = sp;
                    n = 0;
                    break;
                }
            }
        }
        if (singular || !(n == 2 || (n == 1 && !inside))) {
            computed = true;
        }
        if (computed) {
            const double G = wxA.dot(DxA) * R / (J * aq);
            const double centres[2] = {R * aq, -R * aq};
            const double values[2] = {r * r - (J - G) * (J - G), r * r - (J + G) * (J + G)};
            int use[2] = {1, 1};
            if (n == 1) {
                use[std::fabs(values[0]) > std::fabs(values[1]) ? 1 : 0] = 0;
            }
            const double s_singular = singular ? parameter_of(singular_point) : 0.0;
            for (int k = 0; k < 2; ++k) {
                if (!use[k] || !(values[k] > 0.0)) {
                    continue;
                }
                const double h = std::sqrt(values[k]);
                const double a = centres[k] + h;
                const double c = centres[k] - h;
                if (singular) {
                    // The nearer root is the singular point itself.
                    roots[nr++] = std::fabs(a - s_singular) > std::fabs(c - s_singular) ? a : c;
                } else {
                    roots[nr++] = a;
                    roots[nr++] = c;
                }
            }
        }
    } else if (std::fabs(D.dot(At)) < b || std::fabs((w / J).dot(At)) < b) {
        // 5. Symmetric about the equatorial plane: a quadratic in s^2.
        if (n != 2 && (n != 1 || inside)) {
            double y[2];
            const int ny = monic_quadratic_roots(y, X, W);
            if (ny == 2) {
                if (n == 1) {
                    add_pm(std::fabs(y[0]) > std::fabs(y[1]) ? y[0] : y[1]);
                } else {
                    add_pm(y[0]);
                    add_pm(y[1]);
                }
            }
        }
    } else if (n == 0) {
        // 6. The general line: the depressed quartic.
        nr = VZ_quartic_roots(roots, 0.0, X, -8.0 * R * R * wxA.dot(DxA), W);
    } else if (n == 1 && inside) {
        // The touching point is a double root; the other two remain.
        const double L = parameter_of(touch[0]);
        double q[2];
        const int nq = monic_quadratic_roots(q, 2.0 * L, 3.0 * L * L + 2.0 * f - 4.0 * R * R * aq * aq);
        for (int i = 0; i < nq; ++i) {
            roots[nr++] = q[i];
            if ((X0 + D * q[i] - touch[0]).sq() < resabs_sq) {
                n = 0;
            }
        }
    }

    // 7. A self-intersecting torus keeps the points of the part its type
    // selects: each point is first moved onto the nearer of the two tube
    // surfaces of its meridian, to be measured without the error of the root.
    if (spindle) {
        auto on_part = [&](VZ_vec3 x) {
            const VZ_vec3 radial = (x - Ct) - At * (x - Ct).dot(At);
            const double rho = radial.length();
            if (rho > resabs) {
                const VZ_vec3 u = radial / rho;
                const VZ_vec3 c1 = Ct + u * R;
                const VZ_vec3 c2 = Ct - u * R;
                const double off1 = std::fabs((x - c1).length() - r);
                const double off2 = std::fabs((x - c2).length() - r);
                const VZ_vec3& c = off1 <= off2 ? c1 : c2;
                const double dist = (x - c).length();
                if (std::fabs(dist - r) > resabs && dist > 1e-20) {
                    x = c + (x - c) * (r / dist);
                }
            }
            return within(signed_distance_to_vec(t, x, nullptr), resabs);
        };
        for (int i = nr - 1; i >= 0; --i) {
            if (!on_part(X0 + D * roots[i])) {
                roots[i] = roots[nr - 1];
                --nr;
            }
        }
        for (int i = n - 1; i >= 0; --i) {
            if (!on_part(touch[i])) {
                touch[i] = touch[n - 1];
                --n;
            }
        }
    }

    // 8. An odd count of crossings passes through the singular point.
    bool singular_touch = false;
    if (nr % 2 == 1) {
        if (singular) {
            roots[nr++] = parameter_of(singular_point);
        }
    } else {
        singular_touch = singular;
    }

    // 9, 10. The crossings in order along the line, entering and leaving in
    // turn, then the touching points by the parity of the crossings before.
    for (int i = 1; i < nr; ++i) {
        const double v = roots[i];
        int j = i;
        while (j > 0 && roots[j - 1] > v) {
            roots[j] = roots[j - 1];
            --j;
        }
        roots[j] = v;
    }
    int count = 0;
    for (int i = 0; i < nr; ++i) {
        points[count] = X0 + D * roots[i];
        types[count++] = i % 2 == 0 ? VZ_CROSSING_ENTER : VZ_CROSSING_LEAVE;
    }
    auto touching_type = [&](const VZ_vec3& p) {
        const double s = parameter_of(p);
        int before = 0;
        for (int i = 0; i < nr; ++i) {
            before += roots[i] <= s ? 1 : 0;
        }
        return before % 2 == 0 ? VZ_CROSSING_TOUCH_OUTSIDE : VZ_CROSSING_TOUCH_INSIDE;
    };
    for (int i = 0; i < n; ++i) {
        points[count] = touch[i];
        types[count++] = touching_type(touch[i]);
    }
    if (singular_touch) {
        points[count] = foot(singular_point);
        types[count++] = touching_type(singular_point);
    }
    return count;
}
