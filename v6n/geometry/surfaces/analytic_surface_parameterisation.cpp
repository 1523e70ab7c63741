// The parameterisations of the analytic surfaces: the point and its partial
// derivatives up to third order at (u, v), the inverse map from a point to
// its parameters, the parameter ranges with their collapsed ends, and the
// apices and singular points of the cone and the torus.
//
// Derivative arrays hold, by order: Su, Sv; Suu, Suv, Svv; Suuu, Suuv,
// Suvv, Svvv. Every body works on the world-placed record and local frame;
// no range is enforced and nothing is normalised.

#include <cmath>
#include <numbers>

#include "v6n/geometry/points/svec.h"
#include "v6n/geometry/surfaces/analytic_surface.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/vector_helpers.h"

namespace {

constexpr double two_pi = 2.0 * std::numbers::pi;

// The standard arc tangent, but 0 where both arguments are exactly 0.
double angle(double y, double x)
{
    if (y == 0.0 && x == 0.0)
        return 0.0;
    return std::atan2(y, x);
}

// An angle brought into [0, 2 pi) by adding one period when negative.
double positive_angle(double y, double x)
{
    const double a = angle(y, x);
    return a < 0.0 ? a + two_pi : a;
}

// Writes the derivatives of orders 1 .. k from a table of nine.
void write_derivatives(int order, const VZ_vec3 all[9], VZ_vec3* derivs)
{
    const int count = order >= 3 ? 9 : (order == 2 ? 5 : (order == 1 ? 2 : 0));
    for (int i = 0; i < count; ++i)
        derivs[i] = all[i];
}

// The answer of every analytic evaluation: the order asked, true.
bool evaluated(int order, int* n_got)
{
    *n_got = order;
    return true;
}

using ptype = VZ_geometry::parameter_property_type;

void set_range(ptype* type, double* low, double* high, double* period, ptype t, double l, double h, double p)
{
    *type = t;
    *low = l;
    *high = h;
    *period = p;
}

}  // namespace

// ====================================================================== plane

bool VZ_plane::parameter_property(parameter_property_type* u_type, double* u_low, double* u_high, double* u_period,
                                  parameter_property_type* v_type, double* v_low, double* v_high, double* v_period,
                                  int* singular_ends)
{
    const double inf = get_res()->infinity();
    set_range(u_type, u_low, u_high, u_period, VZ_PARAMETER_UNBOUNDED, -inf, inf, 0.0);
    set_range(v_type, v_low, v_high, v_period, VZ_PARAMETER_UNBOUNDED, -inf, inf, 0.0);
    *singular_ends = 0;
    return true;
}

bool VZ_plane::evaluate(double u, double v, int order, int* n_got, VZ_vec3* point, VZ_vec3* derivs)
{
    VZ_vec3 X;
    VZ_vec3 Y;
    VZ_vec3 Z;
    frame(&X, &Y, &Z);
    *point = pla().point() + X * u + Y * v;
    const VZ_vec3 all[9] = {X, Y};
    write_derivatives(order, all, derivs);
    return evaluated(order, n_got);
}

bool VZ_plane::parameters_of_point(VZ_vec3 const& p, double* u, double* v)
{
    VZ_vec3 X;
    VZ_vec3 Y;
    VZ_vec3 Z;
    frame(&X, &Y, &Z);
    const VZ_vec3 d = p - pla().point();
    *u = d.dot(X);
    *v = d.dot(Y);
    return true;
}

int VZ_plane::apices(VZ_svec* const, int* const)
{
    return 0;
}

int VZ_plane::apices(VZ_vec3*)
{
    return 0;
}

VZ_answer VZ_plane::is_singular()
{
    return VZ_ANSWER_NO;
}

bool VZ_plane::point_on_apex(VZ_vec3 const&)
{
    return false;
}

// =================================================================== cylinder

bool VZ_cylinder::parameter_property(parameter_property_type* u_type, double* u_low, double* u_high,
                                     double* u_period, parameter_property_type* v_type, double* v_low,
                                     double* v_high, double* v_period, int* singular_ends)
{
    const double inf = get_res()->infinity();
    set_range(u_type, u_low, u_high, u_period, VZ_PARAMETER_PERIODIC, 0.0, two_pi, two_pi);
    set_range(v_type, v_low, v_high, v_period, VZ_PARAMETER_UNBOUNDED, -inf, inf, 0.0);
    *singular_ends = 0;
    return true;
}

bool VZ_cylinder::evaluate(double u, double v, int order, int* n_got, VZ_vec3* point, VZ_vec3* derivs)
{
    VZ_vec3 X;
    VZ_vec3 Y;
    VZ_vec3 A;
    frame(&X, &Y, &A);
    const VZ_cyl3 y = cyl();
    const double R = y.radius();
    const double cu = std::cos(u);
    const double su = std::sin(u);
    const VZ_vec3 D = X * cu + Y * su;
    const VZ_vec3 E = X * -su + Y * cu;
    *point = y.axis().point() + D * R + A * v;
    const VZ_vec3 all[9] = {E * R, A, D * -R, VZ_vec3(), VZ_vec3(), E * -R};
    write_derivatives(order, all, derivs);
    return evaluated(order, n_got);
}

bool VZ_cylinder::parameters_of_point(VZ_vec3 const& p, double* u, double* v)
{
    VZ_vec3 X;
    VZ_vec3 Y;
    VZ_vec3 A;
    frame(&X, &Y, &A);
    const VZ_vec3 d = p - cyl().axis().point();
    *v = d.dot(A);
    const VZ_vec3 e = d - A * *v;
    *u = positive_angle(e.dot(Y), e.dot(X));
    return true;
}

int VZ_cylinder::apices(VZ_svec* const, int* const)
{
    return 0;
}

int VZ_cylinder::apices(VZ_vec3*)
{
    return 0;
}

VZ_answer VZ_cylinder::is_singular()
{
    return VZ_ANSWER_NO;
}

bool VZ_cylinder::point_on_apex(VZ_vec3 const&)
{
    return false;
}

// ======================================================================= cone

bool VZ_cone::parameter_property(parameter_property_type* u_type, double* u_low, double* u_high, double* u_period,
                                 parameter_property_type* v_type, double* v_low, double* v_high, double* v_period,
                                 int* singular_ends)
{
    const double inf = get_res()->infinity();
    const VZ_con3 k = con();
    set_range(u_type, u_low, u_high, u_period, VZ_PARAMETER_PERIODIC, 0.0, two_pi, two_pi);
    set_range(v_type, v_low, v_high, v_period, VZ_PARAMETER_BOUNDED_BELOW, -k.radius() / k.sine(), inf, 0.0);
    *singular_ends = VZ_SINGULAR_V_LOW;
    return true;
}

bool VZ_cone::evaluate(double u, double v, int order, int* n_got, VZ_vec3* point, VZ_vec3* derivs)
{
    VZ_vec3 X;
    VZ_vec3 Y;
    VZ_vec3 A;
    frame(&X, &Y, &A);
    const VZ_con3 k = con();
    const double s = k.sine();
    const double c = k.cosine();
    const double w = k.radius() + s * v;
    const double cu = std::cos(u);
    const double su = std::sin(u);
    const VZ_vec3 D = X * cu + Y * su;
    const VZ_vec3 E = X * -su + Y * cu;
    *point = k.point() + D * w + A * (c * v);
    const VZ_vec3 all[9] = {E * w, D * s + A * c, D * -w, E * s, VZ_vec3(), E * -w, D * -s};
    write_derivatives(order, all, derivs);
    return evaluated(order, n_got);
}

bool VZ_cone::parameters_of_point(VZ_vec3 const& p, double* u, double* v)
{
    VZ_vec3 X;
    VZ_vec3 Y;
    VZ_vec3 A;
    frame(&X, &Y, &A);
    const VZ_con3 k = con();
    const VZ_vec3 d = p - k.point();
    const double a = d.dot(A);
    const VZ_vec3 e = d - A * a;
    *u = positive_angle(e.dot(Y), e.dot(X));
    // The generator point at the axial level of p: its radial distance is
    // not used.
    *v = a / k.cosine();
    return true;
}

int VZ_cone::apices(VZ_svec* const out, int* const codes)
{
    out[0] = VZ_svec(this, con().apex());
    codes[0] = 1;
    return 1;
}

int VZ_cone::apices(VZ_vec3* out)
{
    out[0] = con().apex();
    return 1;
}

VZ_answer VZ_cone::is_singular()
{
    return VZ_ANSWER_YES;
}

bool VZ_cone::point_on_apex(VZ_vec3 const& p)
{
    return (p - con().apex()).sq() < get_res()->resabs_squared();
}

// ===================================================================== sphere

bool VZ_sphere::parameter_property(parameter_property_type* u_type, double* u_low, double* u_high,
                                   double* u_period, parameter_property_type* v_type, double* v_low,
                                   double* v_high, double* v_period, int* singular_ends)
{
    const double half_pi = std::numbers::pi / 2.0;
    set_range(u_type, u_low, u_high, u_period, VZ_PARAMETER_PERIODIC, 0.0, two_pi, two_pi);
    set_range(v_type, v_low, v_high, v_period, VZ_PARAMETER_BOUNDED, -half_pi, half_pi, 0.0);
    *singular_ends = VZ_SINGULAR_V_LOW | VZ_SINGULAR_V_HIGH;
    return true;
}

bool VZ_sphere::evaluate(double u, double v, int order, int* n_got, VZ_vec3* point, VZ_vec3* derivs)
{
    VZ_vec3 X;
    VZ_vec3 Y;
    VZ_vec3 Z;
    frame(&X, &Y, &Z);
    const VZ_sph3 s = sph();
    const double R = s.radius();
    const double cu = std::cos(u);
    const double su = std::sin(u);
    const double Rc = R * std::cos(v);
    const double Rs = R * std::sin(v);
    const VZ_vec3 D = X * cu + Y * su;
    const VZ_vec3 E = X * -su + Y * cu;
    *point = s.centre() + D * Rc + Z * Rs;
    const VZ_vec3 all[9] = {E * Rc,           D * -Rs + Z * Rc, D * -Rc, E * -Rs, D * -Rc - Z * Rs,
                            E * -Rc,          D * Rs,           E * -Rc, D * Rs - Z * Rc};
    write_derivatives(order, all, derivs);
    return evaluated(order, n_got);
}

bool VZ_sphere::parameters_of_point(VZ_vec3 const& p, double* u, double* v)
{
    VZ_vec3 X;
    VZ_vec3 Y;
    VZ_vec3 Z;
    frame(&X, &Y, &Z);
    const VZ_sph3 s = sph();
    const VZ_vec3 d = p - s.centre();
    *v = angle(d.dot(Z), (d * Z).length());
    // The equatorial offset of p at that latitude; none at a pole.
    const VZ_vec3 e = d - Z * (s.radius() * std::sin(*v));
    if (e.sq() < get_res()->resabs_squared())
        *u = 0.0;
    else
        *u = positive_angle(e.dot(Y), e.dot(X));
    return true;
}

int VZ_sphere::apices(VZ_svec* const, int* const)
{
    return 0;
}

int VZ_sphere::apices(VZ_vec3*)
{
    return 0;
}

VZ_answer VZ_sphere::is_singular()
{
    return VZ_ANSWER_NO;
}

bool VZ_sphere::point_on_apex(VZ_vec3 const&)
{
    return false;
}

// ====================================================================== torus

bool VZ_torus::parameter_property(parameter_property_type* u_type, double* u_low, double* u_high, double* u_period,
                                  parameter_property_type* v_type, double* v_low, double* v_high, double* v_period,
                                  int* singular_ends)
{
    const VZ_tor3 t = tor();
    const double R = t.major_radius();
    const double m = t.minor_radius();
    set_range(u_type, u_low, u_high, u_period, VZ_PARAMETER_PERIODIC, 0.0, two_pi, two_pi);
    *singular_ends = VZ_SINGULAR_V_LOW | VZ_SINGULAR_V_HIGH;
    switch (t.type()) {
    case VZ_tor3::VZ_TORUS_DOUGHNUT:
        set_range(v_type, v_low, v_high, v_period, VZ_PARAMETER_PERIODIC, 0.0, two_pi, two_pi);
        *singular_ends = 0;
        break;
    case VZ_tor3::VZ_TORUS_APPLE: {
        const double h = V6N_safe_acos(-R / m);
        set_range(v_type, v_low, v_high, v_period, VZ_PARAMETER_BOUNDED, -h, h, 0.0);
        break;
    }
    case VZ_tor3::VZ_TORUS_LEMON: {
        const double h = V6N_safe_acos(R / m);
        set_range(v_type, v_low, v_high, v_period, VZ_PARAMETER_BOUNDED, -h, h, 0.0);
        break;
    }
    case VZ_tor3::VZ_TORUS_HORN:
        set_range(v_type, v_low, v_high, v_period, VZ_PARAMETER_CLOSED, -std::numbers::pi, std::numbers::pi, 0.0);
        break;
    }
    return true;
}

bool VZ_torus::evaluate(double u, double v, int order, int* n_got, VZ_vec3* point, VZ_vec3* derivs)
{
    VZ_vec3 X;
    VZ_vec3 Y;
    VZ_vec3 A;
    frame(&X, &Y, &A);
    const VZ_tor3 t = tor();
    const double m = t.minor_radius();
    // A lemon torus is the inner part: its tube centres lie across the axis.
    const double R = t.type() == VZ_tor3::VZ_TORUS_LEMON ? -t.major_radius() : t.major_radius();
    const double cu = std::cos(u);
    const double su = std::sin(u);
    const double cv = std::cos(v);
    const double sv = std::sin(v);
    const double W = R + m * cv;
    const VZ_vec3 D = X * cu + Y * su;
    const VZ_vec3 E = X * -su + Y * cu;
    *point = t.centre() + D * W + A * (m * sv);
    const VZ_vec3 all[9] = {E * W,
                            (A * cv - D * sv) * m,
                            D * -W,
                            E * (-m * sv),
                            (D * cv + A * sv) * -m,
                            E * -W,
                            D * (m * sv),
                            E * (-m * cv),
                            (A * cv - D * sv) * -m};
    write_derivatives(order, all, derivs);
    return evaluated(order, n_got);
}

bool VZ_torus::parameters_of_point(VZ_vec3 const& p, double* u, double* v)
{
    VZ_vec3 X;
    VZ_vec3 Y;
    VZ_vec3 A;
    frame(&X, &Y, &A);
    const VZ_tor3 t = tor();
    const VZ_vec3 d = p - t.centre();
    *u = positive_angle(d.dot(Y), d.dot(X));
    const VZ_vec3 D = X * std::cos(*u) + Y * std::sin(*u);
    const double R = t.type() == VZ_tor3::VZ_TORUS_LEMON ? -t.major_radius() : t.major_radius();
    const double g = D.dot(d) - R;
    *v = angle(d.dot(A), g);
    // Only the doughnut's v is periodic on [0, 2 pi]; the others stay in
    // [-pi, pi].
    if (t.type() == VZ_tor3::VZ_TORUS_DOUGHNUT && *v < 0.0)
        *v += two_pi;
    return true;
}

int VZ_torus::apices(VZ_svec* const out, int* const codes)
{
    const VZ_tor3 t = tor();
    VZ_vec3 points[2];
    const int n = VZ_res_calculation(get_res()).singularities(t, points);
    const bool lemon = t.type() == VZ_tor3::VZ_TORUS_LEMON;
    if (n > 0) {
        out[0] = VZ_svec(this, points[0]);
        codes[0] = lemon ? VZ_SINGULAR_V_HIGH : VZ_SINGULAR_V_LOW;
    }
    if (n > 1) {
        out[1] = VZ_svec(this, points[1]);
        codes[1] = lemon ? VZ_SINGULAR_V_LOW : VZ_SINGULAR_V_HIGH;
    }
    return n;
}

int VZ_torus::apices(VZ_vec3* out)
{
    return VZ_res_calculation(get_res()).singularities(tor(), out);
}

VZ_answer VZ_torus::is_singular()
{
    return geom3->type() == VZ_tor3::VZ_TORUS_DOUGHNUT ? VZ_ANSWER_NO : VZ_ANSWER_YES;
}
