#ifndef KLN3_BASE_DIR_3D_H
#define KLN3_BASE_DIR_3D_H

#include "kln3/include/kln3_export.h"
#include "kln3/base/vec_3d.h"

class KLN3_perpendicular_table;
class KLN3_dir_3d;
class KLN3_root1;

// Normalises v into out (when given) and returns its length. A vector of
// exactly zero length gives the z axis (by direction assignment, so out keeps
// its parallel class).
KLN3_API double normal(const KLN3_vec_3d& v, KLN3_dir_3d* out);
// out = unit(a x b); returns the sine of the angle between a and b.
KLN3_API double common_normal(KLN3_g3_globals& globals, const KLN3_dir_3d& a,
                              const KLN3_dir_3d& b, KLN3_dir_3d* out);

// A unit direction with the two class numbers of the geometry it came from:
// the parallel class and the direction class (-1 or 0 for none). The classes
// let the solver decide parallelism and perpendicularity from the graph
// before deciding them numerically.
//
// Copying keeps both classes. Assignment copies the coordinates and the
// direction class, but the parallel class only when the source has one
// (0 or more): a direction without one keeps the target's. A direction made
// by arithmetic carries both classes -1; an undefined one has three NaN
// coordinates.
class KLN3_API KLN3_dir_3d {
public:
    KLN3_dir_3d() = default;
    KLN3_dir_3d(const KLN3_dir_3d& other) = default;
    KLN3_dir_3d(const KLN3_dir_3d& d, int par, int dir)
        : m_vec(d.m_vec), m_par_class(par), m_dir_class(dir)
    {
    }
    // d's coordinates with the classes of geometry g.
    KLN3_dir_3d(const KLN3_dir_3d& d, KLN3_geometry* g);
    // g's direction with g's classes.
    explicit KLN3_dir_3d(KLN3_geometry* g);

    KLN3_dir_3d& operator=(const KLN3_dir_3d& other)
    {
        if (this != &other) {
            m_vec = other.m_vec;
            if (other.m_par_class >= 0)
                m_par_class = other.m_par_class;
            m_dir_class = other.m_dir_class;
        }
        return *this;
    }

    const KLN3_dir_3d& operator+() const { return *this; }
    KLN3_dir_3d operator-() const { return KLN3_dir_3d(-m_vec, m_par_class, m_dir_class); }
    KLN3_vec_3d operator+(const KLN3_vec_3d& v) const { return m_vec + v; }
    KLN3_vec_3d operator-(const KLN3_vec_3d& v) const { return m_vec - v; }

    const KLN3_vec_3d& vec_3d() const { return m_vec; }
    // Whether the direction belongs to a parallel class.
    bool defined() const { return m_par_class > 0; }
    int par_class() const { return m_par_class; }
    int dir_class() const { return m_dir_class; }
    double x() const { return m_vec.x(); }
    double y() const { return m_vec.y(); }
    double z() const { return m_vec.z(); }

    // The constant axes, both classes -1.
    static const KLN3_dir_3d& x_dir();
    static const KLN3_dir_3d& y_dir();
    static const KLN3_dir_3d& z_dir();

    // A unit direction perpendicular to this one, classes -1.
    KLN3_dir_3d orthogonal(KLN3_g3_globals& globals) const;
    // The reflection in a plane with normal n, classes -1.
    KLN3_dir_3d mirror(KLN3_g3_globals& globals, const KLN3_dir_3d& n) const;

    // Same direction and sense: within the fixed tolerance when strict, within
    // the angular resolution otherwise.
    bool aligned(KLN3_g3_globals& globals, const KLN3_dir_3d& d, bool strict,
                 KLN3_current_accuracy accuracy) const;
    // Parallel, with this . d positive exactly when same_sense is set.
    bool is_aligned(KLN3_g3_globals& globals, const KLN3_dir_3d& d, bool same_sense,
                    KLN3_current_accuracy accuracy) const;
    // Parallel in either sense; extra widens the sine tolerance.
    bool parallel(KLN3_g3_globals& globals, const KLN3_dir_3d& d,
                  KLN3_current_accuracy accuracy = KLN3_current_accuracy(),
                  double extra = 0.0) const;
    // Parallel to the line through p and q (false when they do not define one).
    bool parallel(KLN3_g3_globals& globals, const KLN3_vec_3d& p, const KLN3_vec_3d& q,
                  double extra = 0.0) const;
    // Perpendicular within tol; a tolerance of 0 or less selects the angular
    // resolution.
    bool perpendicular(KLN3_g3_globals& globals, const KLN3_dir_3d& d,
                       KLN3_current_accuracy accuracy = KLN3_current_accuracy(),
                       double tol = -1.0) const;
    // Whether this direction is parallel to a mirrored in the plane with normal n.
    bool symmetric(KLN3_g3_globals& globals, const KLN3_dir_3d& a, const KLN3_dir_3d& n) const;
    // The angle from this direction to d about ref in [0, 2 pi); the answer
    // is whether ref is perpendicular to both.
    bool measured_angle(KLN3_g3_globals& globals, const KLN3_dir_3d& d, double* angle,
                        const KLN3_dir_3d& ref) const;

    // Decisions from the class numbers alone, without a numeric test.
    bool logically_parallel(const KLN3_dir_3d& d) const;
    bool logically_perpendicular(const KLN3_perpendicular_table* table, const KLN3_dir_3d& d) const;

    // Placement of this direction from angle bonds. It holds its current
    // value on entry and receives the result; its classes are kept.
    //
    // The direction at the angle from a, in the half-plane of the current
    // direction (or, when that is undefined, in the plane perpendicular to
    // perp): 2 when the sine of the angle is below the angular resolution
    // (the angle near 0 or in the upper half turn), else 1.
    int from_one_angle(KLN3_g3_globals& globals, const KLN3_dir_3d& a, double angle,
                       const KLN3_dir_3d* perp, KLN3_current_accuracy accuracy);
    // The direction at angle1 from d1 and angle2 from d2, on the side of the
    // plane of d1 and d2 that root selects: 2, or -1 when the two cones do
    // not meet (or their angles disagree for parallel references).
    int from_two_angles(KLN3_g3_globals& globals, const KLN3_dir_3d& d1, const KLN3_dir_3d& d2,
                        double angle1, double angle2, KLN3_root1 root,
                        KLN3_current_accuracy accuracy);
    // The root of the side this direction lies on: 1 when it points against
    // d1 x d2, else 0.
    KLN3_root1 from_two_angles_root(KLN3_g3_globals& globals, const KLN3_dir_3d& d1,
                                    const KLN3_dir_3d& d2) const;

    // When this direction is the normalised form of a vector u of length s:
    // the derivative of the direction given the derivative w1 of u, and its
    // second derivative given also the second derivative w2 of u.
    KLN3_vec_3d perpendicular_part(double s, const KLN3_vec_3d& w1) const;
    KLN3_vec_3d perpendicular_part_derivative(double s, const KLN3_vec_3d& w1,
                                              const KLN3_vec_3d& w2) const;

private:
    // Coordinates taken as they are: callers pass unit coordinates.
    KLN3_dir_3d(double x, double y, double z) : m_vec(x, y, z) {}
    KLN3_dir_3d(double x, double y, double z, int par, int dir)
        : m_vec(x, y, z), m_par_class(par), m_dir_class(dir)
    {
    }
    KLN3_dir_3d(const KLN3_vec_3d& v, int par, int dir) : m_vec(v), m_par_class(par), m_dir_class(dir)
    {
    }

    friend double normal(const KLN3_vec_3d& v, KLN3_dir_3d* out);
    friend double common_normal(KLN3_g3_globals& globals, const KLN3_dir_3d& a,
                                const KLN3_dir_3d& b, KLN3_dir_3d* out);

    KLN3_vec_3d m_vec;
    int m_par_class = -1;
    int m_dir_class = -1;
};

// The vector s d.
inline KLN3_vec_3d operator*(double s, const KLN3_dir_3d& d)
{
    return KLN3_vec_3d(s * d.x(), s * d.y(), s * d.z());
}

// The cross product a x b, not normalised.
inline KLN3_vec_3d operator*(const KLN3_dir_3d& a, const KLN3_dir_3d& b)
{
    return KLN3_vec_3d(a.y() * b.z() - a.z() * b.y(), a.z() * b.x() - a.x() * b.z(),
                       a.x() * b.y() - a.y() * b.x());
}

// A new direction (classes -1) normalised from v.
KLN3_API KLN3_dir_3d normal(KLN3_g3_globals& globals, const KLN3_vec_3d& v);
KLN3_API KLN3_dir_3d small_normal(const KLN3_vec_3d& v);
KLN3_API KLN3_dir_3d rnv_normal(const KLN3_vec_3d& v);

// unit(a x b), or a direction perpendicular to a when a and b are parallel.
KLN3_API KLN3_dir_3d common_normal(KLN3_g3_globals& globals, const KLN3_dir_3d& a,
                                   const KLN3_dir_3d& b);
KLN3_API KLN3_dir_3d orthogonal(KLN3_g3_globals& globals, const KLN3_dir_3d& d);
// The dot product, neither normalised nor clamped.
KLN3_API double dir_cos(const KLN3_dir_3d& a, const KLN3_dir_3d& b);
KLN3_API bool KLN3_logically_parallel(const KLN3_dir_3d& a, const KLN3_dir_3d& b);
// o := a direction perpendicular to a, n := unit(a x o): a right-handed
// frame a, o, n. Returns the sine between a and o.
KLN3_API double KLN3_orthogonal_pair(KLN3_g3_globals& globals, const KLN3_dir_3d& a,
                                     KLN3_dir_3d* o, KLN3_dir_3d* n);

#endif
