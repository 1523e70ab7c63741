#ifndef KLN3_BASE_VEC_3D_H
#define KLN3_BASE_VEC_3D_H

#include <cmath>
#include <limits>

#include "kln3/include/kln3_export.h"
#include "kln3/place/geo_3d.h"

class KLN3_root1;

// A point or free vector of the 3D solver, and the simplest analytic
// primitive. A default-made vector is undefined: three quiet NaNs.
//
// Tolerances of the tests: L the linear resolution and A the angular
// resolution of the system, lambda its linear accuracy (below which a
// distance counts as exact). The standard linear test of a measure d passes
// when d < L, and then reports poor accuracy when d > lambda.
class KLN3_API KLN3_vec_3d : public KLN3_geo_3d {
public:
    KLN3_vec_3d()
        : m_x(std::numeric_limits<double>::quiet_NaN()),
          m_y(std::numeric_limits<double>::quiet_NaN()),
          m_z(std::numeric_limits<double>::quiet_NaN())
    {
    }
    KLN3_vec_3d(double x, double y, double z) : m_x(x), m_y(y), m_z(z) {}
    // All three coordinates equal to n.
    explicit KLN3_vec_3d(const int& n)
        : m_x(static_cast<double>(n)), m_y(static_cast<double>(n)), m_z(static_cast<double>(n))
    {
    }
    explicit KLN3_vec_3d(double* const v) : m_x(v[0]), m_y(v[1]), m_z(v[2]) {}
    KLN3_vec_3d(const KLN3_vec_3d& other) = default;
    // The position of a solver geometry, optionally moved by an offset.
    explicit KLN3_vec_3d(KLN3_geometry* g);
    KLN3_vec_3d(KLN3_geometry* g, const KLN3_vec_3d& offset);

    KLN3_vec_3d& operator=(const KLN3_vec_3d& other)
    {
        if (this != &other) {
            m_x = other.m_x;
            m_y = other.m_y;
            m_z = other.m_z;
        }
        return *this;
    }

    double x() const { return m_x; }
    double y() const { return m_y; }
    double z() const { return m_z; }

    const KLN3_vec_3d& operator+() const { return *this; }
    KLN3_vec_3d operator-() const { return KLN3_vec_3d(-m_x, -m_y, -m_z); }
    // z for 2, y for 1, x for any other index.
    double operator()(int i) const { return i == 2 ? m_z : (i == 1 ? m_y : m_x); }

    KLN3_vec_3d& operator+=(const KLN3_vec_3d& v)
    {
        m_x += v.m_x;
        m_y += v.m_y;
        m_z += v.m_z;
        return *this;
    }
    KLN3_vec_3d& operator-=(const KLN3_vec_3d& v)
    {
        m_x -= v.m_x;
        m_y -= v.m_y;
        m_z -= v.m_z;
        return *this;
    }
    KLN3_vec_3d& operator*=(double s)
    {
        m_x *= s;
        m_y *= s;
        m_z *= s;
        return *this;
    }
    KLN3_vec_3d& operator/=(double s)
    {
        m_x /= s;
        m_y /= s;
        m_z /= s;
        return *this;
    }

    double length_squared() const { return m_x * m_x + m_y * m_y + m_z * m_z; }
    double length() const { return std::sqrt(length_squared()); }
    double distance_to_vec(const KLN3_vec_3d& v) const;
    // Shorter than the linear resolution (false for an undefined vector).
    bool zero_length(const KLN3_g3_globals& globals) const;
    // Of unit length within the angular resolution.
    bool unit_vector(const KLN3_g3_globals& globals) const;
    // A tolerance for the squared length of this x v that scales with the
    // magnitudes of the operands.
    double cross_tolerance_squared(const KLN3_vec_3d& v) const;
    static const KLN3_vec_3d& origin();

    // The primitive interface of a point.
    void erase() override;
    KLN3_geometry_type type() const override { return KLN3_GT_POINT; }
    const KLN3_vec_3d* vec() const override { return this; }
    KLN3_vec_3d* vec() override { return this; }
    bool coincident(KLN3_g3_globals& globals, const KLN3_pla_3d& plane,
                    KLN3_current_accuracy accuracy) const override;
    bool measured_distance(KLN3_g3_globals& globals, KLN3_geo_3d* other, double* out) override;
    KLN3_vec_3d projected_vec(KLN3_g3_globals& globals, const KLN3_vec_3d& p) const override;
    bool turning_point(KLN3_g3_globals& globals, KLN3_help_point* start, KLN3_geo_3d* other,
                       KLN3_help_point* other_start, KLN3_help_point* result,
                       KLN3_help_point* other_result, KLN3_nr_info* nr_info, bool flag,
                       KLN3_nr_data_manager* manager) override;
    using KLN3_geo_3d::near_point;
    bool near_point(KLN3_g3_globals& globals, KLN3_vec_3d* mine, KLN3_vec_3d* theirs,
                    KLN3_geo_3d* other, bool flag) override;
    // This point and its foot on the other primitive.
    bool minimum_approach(KLN3_g3_globals& globals, KLN3_help_point* mine, KLN3_help_point* theirs,
                          KLN3_geo_3d* other, bool use_start, bool flag) override;

    // Coincidence with other primitives: the standard linear test on the
    // distance between the two.
    bool coincident(KLN3_g3_globals& globals, const KLN3_vec_3d& p,
                    KLN3_current_accuracy accuracy) const;
    bool coincident(KLN3_g3_globals& globals, const KLN3_ray_3d& line,
                    KLN3_current_accuracy accuracy) const;
    bool coincident(KLN3_g3_globals& globals, const KLN3_cyl_3d& cylinder,
                    KLN3_current_accuracy accuracy) const;
    bool coincident(KLN3_g3_globals& globals, const KLN3_sph_3d& sphere,
                    KLN3_current_accuracy accuracy) const;
    bool coincident(KLN3_g3_globals& globals, const KLN3_cir_3d& circle,
                    KLN3_current_accuracy accuracy) const;

    // Whether this point, p and q lie on one line; false when this point
    // coincides with either.
    bool colinear(KLN3_g3_globals& globals, const KLN3_vec_3d& p, const KLN3_vec_3d& q) const;
    // Whether this point and g's position are equally far from p.
    bool midpoint(KLN3_g3_globals& globals, KLN3_geometry* g, const KLN3_vec_3d& p);
    KLN3_vec_3d mirror(KLN3_g3_globals& globals, const KLN3_pla_3d& plane) const;
    bool symmetric(KLN3_g3_globals& globals, const KLN3_vec_3d& p, const KLN3_pla_3d& plane) const;
    bool symmetric(KLN3_g3_globals& globals, KLN3_geometry* g, const KLN3_pla_3d& plane);

    // Vectors from this point to its nearest point of a line, plane, circle,
    // cylinder or sphere.
    KLN3_vec_3d vec_to_line(const KLN3_vec_3d& p, const KLN3_dir_3d& d) const;
    KLN3_vec_3d vec_to_plane(const KLN3_vec_3d& p, const KLN3_dir_3d& n) const;
    KLN3_vec_3d vec_to_circle(KLN3_g3_globals& globals, const KLN3_vec_3d& c, const KLN3_dir_3d& n,
                              double r) const;
    KLN3_vec_3d vec_to_cylinder(KLN3_g3_globals& globals, const KLN3_vec_3d& p,
                                const KLN3_dir_3d& d, double r) const;
    KLN3_vec_3d vec_to_sphere(KLN3_g3_globals& globals, const KLN3_vec_3d& c, double r) const;

    // Placement of this point. It holds its current position on entry and
    // receives the result, which is at most approximate.
    //
    // p + d u, u the unit direction from p to the current point, or x when
    // the two are less than the linear resolution apart.
    void from_one_point(KLN3_g3_globals& globals, const KLN3_vec_3d& p, double d,
                        KLN3_current_accuracy accuracy);
    // The foot of the current point on q, moved d along q's normal.
    void from_one_plane(KLN3_g3_globals& globals, const KLN3_pla_3d& q, double d,
                        KLN3_current_accuracy accuracy);
    // A point at distance d from the line: away from the line through the
    // current point, or along hint when the hint does not point along the line.
    void from_one_ray(KLN3_g3_globals& globals, const KLN3_ray_3d& r, double d, KLN3_dir_3d* hint,
                      KLN3_current_accuracy accuracy);
    // A point of the plane q moved by offset along its normal, at distance
    // |d| from p: 2 on the circle where the sphere about p cuts the plane,
    // 3 the foot of p when the sphere touches it, -1 when it misses.
    int from_plane_and_point(KLN3_g3_globals& globals, const KLN3_pla_3d& q, const KLN3_vec_3d& p,
                             double offset, double d, KLN3_dir_3d* hint,
                             KLN3_current_accuracy accuracy);
    // A crossing of the line r with the circle c in the circle's plane, the
    // one root selects; false when the line is not in the plane or misses.
    bool from_coplanar_circle_and_ray(KLN3_g3_globals& globals, const KLN3_cir_3d& c,
                                      const KLN3_ray_3d& r, const KLN3_root1& root,
                                      KLN3_current_accuracy accuracy);
    // Which crossing the current point is nearer to: 1 the one behind the
    // foot of the centre along the line, 0 the other (and on a tie).
    int from_coplanar_circle_and_ray_root(KLN3_g3_globals& globals, const KLN3_cir_3d& c,
                                          const KLN3_ray_3d& r) const;

private:
    double m_x;
    double m_y;
    double m_z;
};

inline KLN3_vec_3d operator+(const KLN3_vec_3d& a, const KLN3_vec_3d& b)
{
    return KLN3_vec_3d(a.x() + b.x(), a.y() + b.y(), a.z() + b.z());
}

inline KLN3_vec_3d operator-(const KLN3_vec_3d& a, const KLN3_vec_3d& b)
{
    return KLN3_vec_3d(a.x() - b.x(), a.y() - b.y(), a.z() - b.z());
}

inline KLN3_vec_3d operator*(double s, const KLN3_vec_3d& v)
{
    return KLN3_vec_3d(s * v.x(), s * v.y(), s * v.z());
}

inline KLN3_vec_3d operator*(const KLN3_vec_3d& v, double s)
{
    return KLN3_vec_3d(v.x() * s, v.y() * s, v.z() * s);
}

inline KLN3_vec_3d operator/(const KLN3_vec_3d& v, double s)
{
    return KLN3_vec_3d(v.x() / s, v.y() / s, v.z() / s);
}

// Dot product.
inline double operator%(const KLN3_vec_3d& a, const KLN3_vec_3d& b)
{
    return a.x() * b.x() + a.y() * b.y() + a.z() * b.z();
}

// Cross product.
inline KLN3_vec_3d operator*(const KLN3_vec_3d& a, const KLN3_vec_3d& b)
{
    return KLN3_vec_3d(a.y() * b.z() - a.z() * b.y(), a.z() * b.x() - a.x() * b.z(),
                       a.x() * b.y() - a.y() * b.x());
}

// Length of the cross product a x b.
KLN3_API double KLN3_cross_length(const KLN3_vec_3d& a, const KLN3_vec_3d& b);

// A unit vector perpendicular to v; (0, 0, 1) for the zero vector.
KLN3_API KLN3_vec_3d orthogonal(KLN3_g3_globals& globals, const KLN3_vec_3d& v);

#endif
