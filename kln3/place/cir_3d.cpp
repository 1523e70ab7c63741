#include "kln3/base/cir_3d.h"

#include <cmath>

#include "kln3/base/rotation_3d.h"
#include "kln3/base/tolerances.h"
#include "kln3/geometry/geometry.h"

KLN3_cir_3d::KLN3_cir_3d()
    : KLN3_par_3d(KLN3_pla_3d(KLN3_vec_3d(0.0, 0.0, 0.0), KLN3_dir_3d::x_dir())),
      m_axis(KLN3_vec_3d(0.0, 0.0, 0.0), KLN3_dir_3d::x_dir()), m_x_axis(KLN3_dir_3d::x_dir()),
      m_y_axis(KLN3_dir_3d::x_dir())
{
}

KLN3_cir_3d::KLN3_cir_3d(KLN3_g3_globals& globals, const KLN3_pla_3d& plane, double r)
    : KLN3_par_3d(plane), m_axis(plane.base_point(), plane.direction()),
      m_x_axis(orthogonal(globals, plane.direction())),
      m_y_axis(normal(globals, plane.direction() * m_x_axis)), m_radius(std::fabs(r))
{
    verify_dirs(globals);
}

KLN3_pla_3d KLN3_cir_3d::plane() const
{
    return KLN3_pla_3d(m_axis.base_point(), m_axis.direction());
}

void KLN3_cir_3d::set_direction(KLN3_g3_globals& globals, const KLN3_dir_3d& normal_dir)
{
    m_axis.set_direction(globals, normal_dir);
    m_x_axis = orthogonal(globals, normal_dir);
    m_y_axis = normal(globals, normal_dir * m_x_axis);
    verify_dirs(globals);
}

void KLN3_cir_3d::set_centre(const KLN3_vec_3d& centre)
{
    if (&centre != &m_axis.base_point())
        m_axis = KLN3_ray_3d(centre, m_axis.direction());
}

void KLN3_cir_3d::rotate(KLN3_g3_globals& globals, const KLN3_rotation_3d& rotation)
{
    KLN3_dir_3d n = m_axis.direction();
    rotation.apply(&n);
    m_axis.set_direction(globals, n);
    rotation.apply(&m_x_axis);
    rotation.apply(&m_y_axis);
    verify_dirs(globals);
}

// Only badly non-orthogonal reference directions are repaired.
void KLN3_cir_3d::verify_dirs(KLN3_g3_globals& globals)
{
    if (m_x_axis.vec_3d() % m_y_axis.vec_3d() > 0.5) {
        const KLN3_dir_3d n = m_axis.direction();
        m_x_axis = orthogonal(globals, n);
        m_y_axis = normal(globals, n * m_x_axis);
    }
}

// The crossings of two circles in one plane lie on the chord perpendicular to
// the line of centres, at a from this centre towards the other's: the two
// sides of that line are told apart by the sign of (u x (p - c)) . n, u the
// unit direction from the other centre to this one.
int KLN3_cir_3d::intersect_coplanar_cir(KLN3_g3_globals& globals, KLN3_vec_3d* p,
                                        const KLN3_cir_3d& other, const KLN3_root1* root,
                                        KLN3_current_accuracy accuracy) const
{
    accuracy.reduce_to_approximate();
    const double l = KLN3_tolerance::linear(globals);
    const KLN3_vec_3d c1 = centre();
    const KLN3_vec_3d c2 = other.centre();
    const double r1 = m_radius;
    const double r2 = other.m_radius;
    const double d = (c1 - c2).length();
    if (d < l) {
        if (std::fabs(r1 - r2) >= l)
            return -1;
        // The nearest point of this circle: p dropped into the plane and
        // pushed out to the rim.
        const KLN3_vec_3d in_plane = plane().projected_vec(globals, *p) - c1;
        const double m = in_plane.length();
        *p = c1 + r1 * (m > 0.0 ? in_plane / m : x_axis().vec_3d());
        return 1;
    }
    if (d > r1 + r2 + l || d < std::fabs(r1 - r2) - l)
        return -1;
    const int number =
        root ? root->number() : intersect_coplanar_cir_root(globals, *p, other).number();
    const KLN3_vec_3d u = (c1 - c2) / d;
    const KLN3_vec_3d side = direction().vec_3d() * u;
    const double a = (r1 * r1 - r2 * r2 + d * d) / (2.0 * d);
    const double h2 = r1 * r1 - a * a;
    const double h = h2 > 0.0 ? std::sqrt(h2) : 0.0;
    const KLN3_vec_3d foot = c1 - a * u;
    *p = number > 0 ? foot + h * side : foot - h * side;
    return 0;
}

KLN3_root1 KLN3_cir_3d::intersect_coplanar_cir_root(KLN3_g3_globals& globals, const KLN3_vec_3d& p,
                                                    const KLN3_cir_3d& other) const
{
    const double l = KLN3_tolerance::linear(globals);
    const KLN3_vec_3d c1 = centre();
    const KLN3_vec_3d c2 = other.centre();
    const double d = (c1 - c2).length();
    if (d < l)
        return KLN3_root1(0);
    const KLN3_vec_3d u = (c1 - c2) / d;
    const KLN3_vec_3d q = (p - c1).length() < l ? p - c2 : p - c1;
    return KLN3_root1((u * q) % direction().vec_3d() > l ? 1 : 0);
}

KLN3_cir_3d::KLN3_cir_3d(KLN3_g3_globals& globals, const KLN3_vec_3d& centre, const KLN3_dir_3d& axis, double r)
    : KLN3_cir_3d(globals, KLN3_pla_3d(centre, axis), r)
{
}

KLN3_cir_3d::KLN3_cir_3d(KLN3_geometry* g) : KLN3_cir_3d(g, nullptr, nullptr) {}

KLN3_cir_3d::KLN3_cir_3d(KLN3_geometry* g, const KLN3_dir_3d* x, const KLN3_dir_3d* y)
    : KLN3_par_3d(KLN3_pla_3d(g->value(), g->direction())), m_axis(g->value(), g->direction()),
      m_radius(g->radius())
{
    m_geometry = g;
    KLN3_g3_globals& globals = g->g3_globals();
    if (x && y) {
        m_x_axis = *x;
        m_y_axis = *y;
        return;
    }
    const bool has_axes = g->has_a_circle() || g->symmetries_of_circle();
    if (has_axes) {
        m_x_axis = g->x_axis();
        m_y_axis = g->y_axis();
    }
    if (!has_axes || std::isnan(m_x_axis.x()) || std::isnan(m_y_axis.x())) {
        m_x_axis = orthogonal(globals, m_axis.direction());
        m_y_axis = normal(globals, m_axis.direction() * m_x_axis);
    }
}

void KLN3_cir_3d::curve_evaluator(KLN3_g3_globals&, double t, KLN3_vec_3d* position, KLN3_vec_3d* first,
                                  KLN3_vec_3d* second, KLN3_discontinuity_side)
{
    const double c = std::cos(t);
    const double s = std::sin(t);
    const KLN3_vec_3d& x = m_x_axis.vec_3d();
    const KLN3_vec_3d& y = m_y_axis.vec_3d();
    const KLN3_vec_3d radial = c * x + s * y;
    if (position)
        *position = centre() + m_radius * radial;
    if (first)
        *first = m_radius * (-s * x + c * y);
    if (second)
        *second = -m_radius * radial;
}

double KLN3_cir_3d::parameter_point(KLN3_g3_globals&, const KLN3_vec_3d& p) const
{
    const KLN3_vec_3d w = p - centre();
    double a = std::atan2(w % m_y_axis.vec_3d(), w % m_x_axis.vec_3d());
    const double two_pi = 2.0 * M_PI;
    if (a < 0.0)
        a += two_pi;
    return a >= two_pi ? 0.0 : a;
}

KLN3_parametric_type KLN3_cir_3d::parametric_limits(double* low, double* high)
{
    if (low)
        *low = 0.0;
    if (high)
        *high = 2.0 * M_PI;
    return KLN3_PARAMETRIC_PERIODIC;
}

// Ten machine epsilons relative to the period.
double KLN3_cir_3d::parametric_accuracy() { return KLN3_tolerance::exact * (2.0 * M_PI); }
