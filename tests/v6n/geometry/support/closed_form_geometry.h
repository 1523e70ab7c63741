#ifndef TESTS_V6N_GEOMETRY_SUPPORT_CLOSED_FORM_GEOMETRY_H
#define TESTS_V6N_GEOMETRY_SUPPORT_CLOSED_FORM_GEOMETRY_H

// Surfaces and tracks with closed forms, for testing the surface points, the
// tracks and their marching against known answers. Each counts the
// evaluations it performs, so that tests can see lazy evaluation and cache
// use.

#include <cmath>
#include <numbers>

#include "v6n/core/core_memory.h"
#include "v6n/geometry/curves/geometry.h"
#include "v6n/geometry/curves/track.h"
#include "v6n/geometry/points/svec.h"
#include "v6n/geometry/transforms/vector_helpers.h"

namespace v6n_test {

constexpr double pi = std::numbers::pi;

// The common frame of a test surface: parameter ranges, the order of
// derivatives it can supply, whether it is singular, and a call counter.
class closed_form_surface : public VZ_surface {
public:
    explicit closed_form_surface(VZ_world* world) : VZ_surface(nullptr, world) {}

    int evaluations = 0;
    int max_order = 3;
    bool fail_evaluation = false;
    VZ_answer singular = VZ_ANSWER_NO;
    parameter_property_type u_type = VZ_PARAMETER_UNBOUNDED;
    parameter_property_type v_type = VZ_PARAMETER_UNBOUNDED;
    double u_low = -1.0, u_high = 1.0, v_low = -1.0, v_high = 1.0;
    int singular_ends = 0;

    bool parameter_property(parameter_property_type* ut, double* ul, double* uh, double* up,
                            parameter_property_type* vt, double* vl, double* vh, double* vp, int* ends) override
    {
        *ut = u_type;
        *ul = u_low;
        *uh = u_high;
        *up = u_high - u_low;
        *vt = v_type;
        *vl = v_low;
        *vh = v_high;
        *vp = v_high - v_low;
        *ends = singular_ends;
        return true;
    }
    VZ_answer is_singular() override { return singular; }

    bool evaluate(double u, double v, int order, int* n_got, VZ_vec3* point, VZ_vec3* derivs) override
    {
        ++evaluations;
        if (fail_evaluation) {
            *n_got = 0;
            return false;
        }
        VZ_vec3 all[9];
        *point = position(u, v, all);
        const int got = order < max_order ? order : max_order;
        const int count = got <= 0 ? 0 : (got + 2) * (got + 1) / 2 - 1;
        for (int i = 0; i < count; ++i)
            derivs[i] = all[i];
        *n_got = got;
        return true;
    }

    // The position and the nine partial derivatives up to third order.
    virtual VZ_vec3 position(double u, double v, VZ_vec3* d) const = 0;
};

// A sphere: u the longitude, periodic on [0, 2 pi); v the latitude on
// [-pi/2, pi/2], whose ends collapse into the poles. pu x pv points out.
class sphere_surface : public closed_form_surface {
public:
    sphere_surface(VZ_world* world, VZ_vec3 c, double r) : closed_form_surface(world), centre(c), radius(r)
    {
        u_type = VZ_PARAMETER_PERIODIC;
        u_low = 0.0;
        u_high = 2.0 * pi;
        v_type = VZ_PARAMETER_BOUNDED;
        v_low = -pi / 2.0;
        v_high = pi / 2.0;
        singular_ends = VZ_SINGULAR_V_LOW | VZ_SINGULAR_V_HIGH;
    }
    VZ_geometry_type identify() const override { return VZ_GEOMETRY_SPHERE; }
    bool am_i_a(VZ_geometry_type type) const override { return VZ_geometry_kind_is_a(VZ_GEOMETRY_SPHERE, type); }

    VZ_vec3 position(double u, double v, VZ_vec3* d) const override
    {
        const double cu = std::cos(u), su = std::sin(u), cv = std::cos(v), sv = std::sin(v);
        const double R = radius;
        d[0] = R * VZ_vec3(-cv * su, cv * cu, 0);        // pu
        d[1] = R * VZ_vec3(-sv * cu, -sv * su, cv);      // pv
        d[2] = R * VZ_vec3(-cv * cu, -cv * su, 0);       // puu
        d[3] = R * VZ_vec3(sv * su, -sv * cu, 0);        // puv
        d[4] = R * VZ_vec3(-cv * cu, -cv * su, -sv);     // pvv
        d[5] = R * VZ_vec3(cv * su, -cv * cu, 0);        // puuu
        d[6] = R * VZ_vec3(sv * cu, sv * su, 0);         // puuv
        d[7] = R * VZ_vec3(cv * su, -cv * cu, 0);        // puvv
        d[8] = R * VZ_vec3(sv * cu, sv * su, -cv);       // pvvv
        return centre + R * VZ_vec3(cv * cu, cv * su, sv);
    }
    bool parameters_of_point(VZ_vec3 const& p, double* u, double* v) override
    {
        const VZ_vec3 q = p - centre;
        double a = std::atan2(q.y, q.x);
        if (a < 0.0)
            a += 2.0 * pi;
        *u = a;
        *v = std::asin(std::fmax(-1.0, std::fmin(1.0, q.z / q.length())));
        return true;
    }

    VZ_vec3 centre;
    double radius;
};

// A cylinder about z: u the angle, periodic; v the height, unbounded.
class cylinder_surface : public closed_form_surface {
public:
    cylinder_surface(VZ_world* world, double r) : closed_form_surface(world), radius(r)
    {
        u_type = VZ_PARAMETER_PERIODIC;
        u_low = 0.0;
        u_high = 2.0 * pi;
        v_type = VZ_PARAMETER_UNBOUNDED;
        v_low = -1e6;  // unbounded ranges are reported as the resolution's infinity
        v_high = 1e6;
    }
    VZ_geometry_type identify() const override { return VZ_GEOMETRY_CYLINDER; }

    VZ_vec3 position(double u, double v, VZ_vec3* d) const override
    {
        const double cu = std::cos(u), su = std::sin(u), R = radius;
        d[0] = VZ_vec3(-R * su, R * cu, 0);
        d[1] = VZ_vec3(0, 0, 1);
        d[2] = VZ_vec3(-R * cu, -R * su, 0);
        d[3] = d[4] = VZ_vec3();
        d[5] = VZ_vec3(R * su, -R * cu, 0);
        d[6] = d[7] = d[8] = VZ_vec3();
        return VZ_vec3(R * cu, R * su, v);
    }
    bool parameters_of_point(VZ_vec3 const& p, double* u, double* v) override
    {
        double a = std::atan2(p.y, p.x);
        if (a < 0.0)
            a += 2.0 * pi;
        *u = a;
        *v = p.z;
        return true;
    }

    double radius;
};

// A plane patch origin + u a + v b, its parameters bounded by default.
class plane_surface : public closed_form_surface {
public:
    plane_surface(VZ_world* world, VZ_vec3 o, VZ_vec3 aa, VZ_vec3 bb)
        : closed_form_surface(world), origin(o), a(aa), b(bb)
    {
        u_type = VZ_PARAMETER_BOUNDED;
        v_type = VZ_PARAMETER_BOUNDED;
        u_low = 0.0;
        u_high = 1.0;
        v_low = 0.0;
        v_high = 2.0;
    }
    VZ_geometry_type identify() const override { return VZ_GEOMETRY_NETSURFACE; }

    VZ_vec3 position(double u, double v, VZ_vec3* d) const override
    {
        d[0] = a;
        d[1] = b;
        for (int i = 2; i < 9; ++i)
            d[i] = VZ_vec3();
        return origin + u * a + v * b;
    }
    bool parameters_of_point(VZ_vec3 const& p, double* u, double* v) override
    {
        // Solve in the plane of a and b by the normal equations.
        const VZ_vec3 q = p - origin;
        const double aa = a.dot(a), ab = a.dot(b), bb = b.dot(b), qa = q.dot(a), qb = q.dot(b);
        const double det = aa * bb - ab * ab;
        *u = (qa * bb - qb * ab) / det;
        *v = (qb * aa - qa * ab) / det;
        return true;
    }

    VZ_vec3 origin;
    VZ_vec3 a;
    VZ_vec3 b;
};

// The graph of a cubic polynomial, (u, v, f(u, v)): every derivative up to
// third order is non-trivial, for checks against finite differences.
class cubic_graph_surface : public closed_form_surface {
public:
    explicit cubic_graph_surface(VZ_world* world) : closed_form_surface(world) {}
    VZ_geometry_type identify() const override { return VZ_GEOMETRY_FREEFORM_SURFACE; }

    VZ_vec3 position(double u, double v, VZ_vec3* d) const override
    {
        // f = 0.3u^2 - 0.2uv + 0.5v^2 + 0.1u^3 - 0.05u^2 v + 0.07u v^2 + 0.02v^3
        const double f = 0.3 * u * u - 0.2 * u * v + 0.5 * v * v + 0.1 * u * u * u - 0.05 * u * u * v +
                         0.07 * u * v * v + 0.02 * v * v * v;
        const double fu = 0.6 * u - 0.2 * v + 0.3 * u * u - 0.1 * u * v + 0.07 * v * v;
        const double fv = -0.2 * u + 1.0 * v - 0.05 * u * u + 0.14 * u * v + 0.06 * v * v;
        const double fuu = 0.6 + 0.6 * u - 0.1 * v;
        const double fuv = -0.2 - 0.1 * u + 0.14 * v;
        const double fvv = 1.0 + 0.14 * u + 0.12 * v;
        d[0] = VZ_vec3(1, 0, fu);
        d[1] = VZ_vec3(0, 1, fv);
        d[2] = VZ_vec3(0, 0, fuu);
        d[3] = VZ_vec3(0, 0, fuv);
        d[4] = VZ_vec3(0, 0, fvv);
        d[5] = VZ_vec3(0, 0, 0.6);
        d[6] = VZ_vec3(0, 0, -0.1);
        d[7] = VZ_vec3(0, 0, 0.14);
        d[8] = VZ_vec3(0, 0, 0.12);
        return VZ_vec3(u, v, f);
    }
    bool parameters_of_point(VZ_vec3 const& p, double* u, double* v) override
    {
        *u = p.x;
        *v = p.y;
        return true;
    }
};

// A cone opening along z with apex at the origin: (v cos u, v sin u, v),
// u periodic, v in [0, 1]; the v = 0 line collapses into the apex.
class cone_surface : public closed_form_surface {
public:
    explicit cone_surface(VZ_world* world) : closed_form_surface(world)
    {
        u_type = VZ_PARAMETER_PERIODIC;
        u_low = 0.0;
        u_high = 2.0 * pi;
        v_type = VZ_PARAMETER_BOUNDED;
        v_low = 0.0;
        v_high = 1.0;
        singular_ends = VZ_SINGULAR_V_LOW;
        singular = VZ_ANSWER_YES;
    }
    VZ_geometry_type identify() const override { return VZ_GEOMETRY_BSPLINE_SURFACE; }

    VZ_vec3 position(double u, double v, VZ_vec3* d) const override
    {
        const double cu = std::cos(u), su = std::sin(u);
        d[0] = VZ_vec3(-v * su, v * cu, 0);
        d[1] = VZ_vec3(cu, su, 1);
        d[2] = VZ_vec3(-v * cu, -v * su, 0);
        d[3] = VZ_vec3(-su, cu, 0);
        d[4] = VZ_vec3();
        d[5] = VZ_vec3(v * su, -v * cu, 0);
        d[6] = VZ_vec3(-cu, -su, 0);
        d[7] = d[8] = VZ_vec3();
        return VZ_vec3(v * cu, v * su, v);
    }
    bool parameters_of_point(VZ_vec3 const& p, double* u, double* v) override
    {
        double a = std::atan2(p.y, p.x);
        if (a < 0.0)
            a += 2.0 * pi;
        *u = a;
        *v = p.z;
        return true;
    }
};

// A track with a closed form: the subclass gives position and derivatives;
// the track's own services (cache, extension, interpolation) answer first,
// as every kind's evaluate does.
class closed_form_track : public VZ_track {
public:
    explicit closed_form_track(VZ_world* world) : VZ_track(world) {}

    int evaluations = 0;
    int property_queries = 0;
    parameter_property_type type = VZ_PARAMETER_BOUNDED;
    double low = 0.0;
    double high = 1.0;

    bool parameter_property(parameter_property_type* t, double* lo, double* hi, double* period) override
    {
        ++property_queries;
        *t = type;
        *lo = low;
        *hi = high;
        *period = type == VZ_PARAMETER_PERIODIC ? high - low : 0.0;
        return true;
    }
    bool evaluate(double t, int n_derivs, int* n_got, VZ_vec3* point, VZ_vec3* derivs, bool flag) override
    {
        if (preempt_evaluation(&t, n_derivs, n_got, point, derivs, nullptr, flag))
            return true;
        ++evaluations;
        VZ_vec3 d[3];
        *point = at(t, d);
        const int n = n_derivs > 3 ? 3 : n_derivs;
        for (int i = 0; i < n; ++i)
            derivs[i] = d[i];
        *n_got = n;
        return true;
    }

    // The exact curve: position and three derivatives.
    virtual VZ_vec3 at(double t, VZ_vec3* d) const = 0;

    // Test access to the simplification record.
    void set_simplification(int kind, const VZ_vec3& point, const VZ_vec3& direction, double radius)
    {
        simplification_kind_ = kind;
        if (!simplification_)
            simplification_ = static_cast<double*>(V6N_core_memory::singleton().allocate(7 * sizeof(double)));
        point.array_out(simplification_);
        direction.array_out(simplification_ + 3);
        simplification_[6] = radius;
    }
    VZ_vec3 simplification_point() const { return VZ_vec3(simplification_); }
    VZ_vec3 simplification_direction() const { return VZ_vec3(simplification_ + 3); }
    const VZ_track_cvec& record(int i) const { return steps_[i]; }
};

// A helix about z: (r cos t, r sin t, c t).
class helix_track : public closed_form_track {
public:
    helix_track(VZ_world* world, double r, double c) : closed_form_track(world), radius(r), climb(c) {}

    VZ_vec3 at(double t, VZ_vec3* d) const override
    {
        const double ct = std::cos(t), st = std::sin(t);
        d[0] = VZ_vec3(-radius * st, radius * ct, climb);
        d[1] = VZ_vec3(-radius * ct, -radius * st, 0);
        d[2] = VZ_vec3(radius * st, -radius * ct, 0);
        return VZ_vec3(radius * ct, radius * st, climb * t);
    }
    double curvature() const { return radius / (radius * radius + climb * climb); }

    double radius;
    double climb;
};

// A cubic polynomial curve, which a cubic Hermite interpolant reproduces.
class cubic_track : public closed_form_track {
public:
    explicit cubic_track(VZ_world* world) : closed_form_track(world) {}

    VZ_vec3 at(double t, VZ_vec3* d) const override
    {
        d[0] = VZ_vec3(1.0, 2.0 * 0.5 * t - 3.0 * 0.2 * t * t, 0.3 + 3.0 * t * t);
        d[1] = VZ_vec3(0.0, 1.0 - 6.0 * 0.2 * t, 6.0 * t);
        d[2] = VZ_vec3(0.0, -1.2, 6.0);
        return VZ_vec3(t, 0.5 * t * t - 0.2 * t * t * t, 0.3 * t + t * t * t);
    }
};

// A straight line: zero curvature everywhere.
class line_track : public closed_form_track {
public:
    line_track(VZ_world* world, VZ_vec3 p, VZ_vec3 d) : closed_form_track(world), origin(p), direction(d) {}

    VZ_vec3 at(double t, VZ_vec3* d) const override
    {
        d[0] = direction;
        d[1] = VZ_vec3();
        d[2] = VZ_vec3();
        return origin + t * direction;
    }

    VZ_vec3 origin;
    VZ_vec3 direction;
};

}  // namespace v6n_test

#endif
