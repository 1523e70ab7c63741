#include "kln3/base/vec_3d.h"

#include <cmath>

#include "kln3/base/cir_3d.h"
#include "kln3/base/cyl_3d.h"
#include "kln3/base/dir_3d.h"
#include "kln3/geometry/help_point.h"
#include "kln3/base/pla_3d.h"
#include "kln3/base/ray_3d.h"
#include "kln3/base/reference_directions.h"
#include "kln3/base/sph_3d.h"
#include "kln3/base/tolerances.h"
#include "kln3/geometry/geometry.h"

namespace {

// The standard linear test: a measure passes below the linear resolution,
// and a pass above the linear accuracy is only a poor one.
bool linear_test(const KLN3_g3_globals& globals, double d, KLN3_current_accuracy accuracy)
{
    if (!(d < KLN3_tolerance::linear(globals)))
        return false;
    accuracy.reduce_to_poor_if(d > KLN3_tolerance::linear_accuracy(globals));
    return true;
}

KLN3_vec_3d normalised(const KLN3_vec_3d& v)
{
    const double l = v.length();
    return KLN3_vec_3d(v.x() / l, v.y() / l, v.z() / l);
}

}  // namespace

const KLN3_vec_3d& KLN3_orthogonal_reference_1()
{
    static const KLN3_vec_3d r1 =
        normalised(KLN3_vec_3d(1.1198765432198765, 0.22298765432198767, 0.33339876543219876));
    return r1;
}

const KLN3_vec_3d& KLN3_orthogonal_reference_2()
{
    static const KLN3_vec_3d r2 =
        normalised(KLN3_vec_3d(0.11987654321987655, -1.2229876543219877, -0.33339876543219876));
    return r2;
}

KLN3_vec_3d::KLN3_vec_3d(KLN3_geometry* g) : KLN3_vec_3d(g->value()) {}

KLN3_vec_3d::KLN3_vec_3d(KLN3_geometry* g, const KLN3_vec_3d& offset)
    : KLN3_vec_3d(g->value() + offset)
{
}

double KLN3_vec_3d::distance_to_vec(const KLN3_vec_3d& v) const { return (*this - v).length(); }

bool KLN3_vec_3d::zero_length(const KLN3_g3_globals& globals) const
{
    const double l = KLN3_tolerance::linear(globals);
    return length_squared() < l * l;
}

bool KLN3_vec_3d::unit_vector(const KLN3_g3_globals& globals) const
{
    return std::fabs(length() - 1.0) < KLN3_tolerance::angular(globals);
}

// Each squared component of a x b is bounded by the products of magnitudes
// that form it; forty machine epsilons of that bound cover the rounding of
// the cross product.
double KLN3_vec_3d::cross_tolerance_squared(const KLN3_vec_3d& v) const
{
    const double ax = std::fabs(m_x), ay = std::fabs(m_y), az = std::fabs(m_z);
    const double bx = std::fabs(v.m_x), by = std::fabs(v.m_y), bz = std::fabs(v.m_z);
    const double cx = ay * bz + az * by;
    const double cy = ax * by + ay * bx;
    const double cz = ax * bz + az * bx;
    return (cx * cx + cy * cy + cz * cz) * 8.881784197001252e-15;
}

const KLN3_vec_3d& KLN3_vec_3d::origin()
{
    static const KLN3_vec_3d o(0.0, 0.0, 0.0);
    return o;
}

void KLN3_vec_3d::erase() { delete this; }

bool KLN3_vec_3d::coincident(KLN3_g3_globals& globals, const KLN3_pla_3d& plane,
                             KLN3_current_accuracy accuracy) const
{
    return linear_test(globals, plane.distance_to_vec(globals, *this), accuracy);
}

bool KLN3_vec_3d::measured_distance(KLN3_g3_globals& globals, KLN3_geo_3d* other, double* out)
{
    if (other->type() != KLN3_GT_POINT)
        return other->measured_distance(globals, this, out);
    *out = distance_to_vec(*other->vec());
    return true;
}

KLN3_vec_3d KLN3_vec_3d::projected_vec(KLN3_g3_globals&, const KLN3_vec_3d&) const { return *this; }

bool KLN3_vec_3d::turning_point(KLN3_g3_globals& globals, KLN3_help_point* start,
                                KLN3_geo_3d* other, KLN3_help_point* other_start,
                                KLN3_help_point* result, KLN3_help_point* other_result,
                                KLN3_nr_info* nr_info, bool flag, KLN3_nr_data_manager*)
{
    if (other->type() != KLN3_GT_POINT)
        return other->turning_point(globals, other_start, this, start, other_result, result,
                                    nr_info, flag, nullptr);
    result->set_value(*this);
    other_result->set_value(*other->vec());
    return true;
}

bool KLN3_vec_3d::near_point(KLN3_g3_globals& globals, KLN3_vec_3d* mine, KLN3_vec_3d* theirs,
                             KLN3_geo_3d* other, bool flag)
{
    if (other->type() != KLN3_GT_POINT)
        return other->near_point(globals, theirs, mine, this, flag);
    *mine = *this;
    *theirs = *other->vec();
    return true;
}

bool KLN3_vec_3d::coincident(KLN3_g3_globals& globals, const KLN3_vec_3d& p,
                             KLN3_current_accuracy accuracy) const
{
    return linear_test(globals, distance_to_vec(p), accuracy);
}

bool KLN3_vec_3d::coincident(KLN3_g3_globals& globals, const KLN3_ray_3d& line,
                             KLN3_current_accuracy accuracy) const
{
    return linear_test(globals, line.distance_to_vec(globals, *this), accuracy);
}

bool KLN3_vec_3d::coincident(KLN3_g3_globals& globals, const KLN3_cyl_3d& cylinder,
                             KLN3_current_accuracy accuracy) const
{
    const double d = std::fabs(cylinder.radius() - cylinder.axis().distance_to_vec(globals, *this));
    return linear_test(globals, d, accuracy);
}

bool KLN3_vec_3d::coincident(KLN3_g3_globals& globals, const KLN3_sph_3d& sphere,
                             KLN3_current_accuracy accuracy) const
{
    const double d = std::fabs(distance_to_vec(sphere.centre()) - sphere.radius());
    return linear_test(globals, d, accuracy);
}

// On a circle: near its rim circle (e, measured from the axis line) and near
// its plane (f), and near both together.
bool KLN3_vec_3d::coincident(KLN3_g3_globals& globals, const KLN3_cir_3d& circle,
                             KLN3_current_accuracy accuracy) const
{
    const double l = KLN3_tolerance::linear(globals);
    const double e = std::fabs(circle.radius() - circle.axis().distance_to_vec(globals, *this));
    const double f = circle.plane().distance_to_vec(globals, *this);
    if (e > l || f > l)
        return false;
    const double q = e * e + f * f;
    if (q > l * l)
        return false;
    const double lambda = KLN3_tolerance::linear_accuracy(globals);
    accuracy.reduce_to_poor_if(q > lambda * lambda);
    return true;
}

bool KLN3_vec_3d::colinear(KLN3_g3_globals& globals, const KLN3_vec_3d& p,
                           const KLN3_vec_3d& q) const
{
    const KLN3_vec_3d u = *this - p;
    const KLN3_vec_3d w = *this - q;
    const double l = KLN3_tolerance::linear(globals);
    if (u.length() < l || w.length() < l)
        return false;
    return normal(globals, u).parallel(globals, normal(globals, w));
}

bool KLN3_vec_3d::midpoint(KLN3_g3_globals& globals, KLN3_geometry* g, const KLN3_vec_3d& p)
{
    if (!g->a_point_or_sphere())
        return false;
    const double mine = (p - *this).length();
    const double theirs = (p - g->value()).length();
    return std::fabs(mine - theirs) <= KLN3_tolerance::linear(globals);
}

KLN3_vec_3d KLN3_vec_3d::mirror(KLN3_g3_globals& globals, const KLN3_pla_3d& plane) const
{
    return 2.0 * plane.projected_vec(globals, *this) - *this;
}

bool KLN3_vec_3d::symmetric(KLN3_g3_globals& globals, const KLN3_vec_3d& p,
                            const KLN3_pla_3d& plane) const
{
    const KLN3_vec_3d miss = 2.0 * plane.projected_vec(globals, *this) - *this - p;
    return miss.length() < KLN3_tolerance::linear(globals);
}

bool KLN3_vec_3d::symmetric(KLN3_g3_globals& globals, KLN3_geometry* g, const KLN3_pla_3d& plane)
{
    return symmetric(globals, g->value(), plane);
}

KLN3_vec_3d KLN3_vec_3d::vec_to_line(const KLN3_vec_3d& p, const KLN3_dir_3d& d) const
{
    const KLN3_vec_3d foot = p + ((*this - p) % d.vec_3d()) * d;
    return foot - *this;
}

KLN3_vec_3d KLN3_vec_3d::vec_to_plane(const KLN3_vec_3d& p, const KLN3_dir_3d& n) const
{
    const KLN3_vec_3d foot = *this + ((p - *this) % n.vec_3d()) * n;
    return foot - *this;
}

// The nearest circle point lies on the centre's side opposite the point's
// projection into the circle's plane; a point on the axis is equally near
// every circle point, so any perpendicular will do.
KLN3_vec_3d KLN3_vec_3d::vec_to_circle(KLN3_g3_globals& globals, const KLN3_vec_3d& c,
                                       const KLN3_dir_3d& n, double r) const
{
    const KLN3_vec_3d w = c - *this;
    const KLN3_vec_3d& nv = n.vec_3d();
    const KLN3_vec_3d perp = nv * (w * nv);
    const double l = perp.length();
    KLN3_vec_3d unit;
    if (l < KLN3_tolerance::linear(globals))
        unit = orthogonal(globals, n).vec_3d();
    else
        unit = perp / l;
    return w - r * unit;
}

KLN3_vec_3d KLN3_vec_3d::vec_to_cylinder(KLN3_g3_globals& globals, const KLN3_vec_3d& p,
                                         const KLN3_dir_3d& d, double r) const
{
    return vec_to_circle(globals, p, d, r) - ((p - *this) % d.vec_3d()) * d;
}

KLN3_vec_3d KLN3_vec_3d::vec_to_sphere(KLN3_g3_globals& globals, const KLN3_vec_3d& c,
                                       double r) const
{
    const KLN3_vec_3d w = c - *this;
    const double l = w.length();
    if (l < KLN3_tolerance::linear(globals))
        return KLN3_vec_3d(l - r, 0.0, 0.0);
    return w * (l - r) / l;
}

double KLN3_cross_length(const KLN3_vec_3d& a, const KLN3_vec_3d& b) { return (a * b).length(); }

KLN3_vec_3d orthogonal(KLN3_g3_globals& globals, const KLN3_vec_3d& v)
{
    KLN3_vec_3d c = v * KLN3_orthogonal_reference_1();
    double l = c.length();
    if (l > KLN3_tolerance::angular(globals))
        return c / l;
    c = v * KLN3_orthogonal_reference_2();
    l = c.length();
    if (l == 0.0)
        return KLN3_vec_3d(0.0, 0.0, 1.0);
    return c / l;
}
