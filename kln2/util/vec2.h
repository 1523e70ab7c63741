#ifndef KLN2_UTIL_VEC2_H
#define KLN2_UTIL_VEC2_H

#include "kln2_export.h"
#include "kln2/util/resolution.h"

namespace Orvane::kln2::matrix::v1 {
class matrix;
}

class QTW_dir2;

// How the coordinates given to a direction are to be taken.
enum QTW_Normalisation {
    QTW_NORMALISE = 0,        // normalise them
    QTW_IS_NORMALISED = 1     // they already are: store them unchanged
};

// A 2D point or vector. The default constructor leaves the coordinates unset.
class KLN2_API QTW_vec2 {
public:
    double x;
    double y;

    QTW_vec2() = default;
    QTW_vec2(double xx, double yy) : x(xx), y(yy) {}
    explicit QTW_vec2(const double* c) : x(c[0]), y(c[1]) {}

    void set_coord(double xx, double yy) { x = xx; y = yy; }
    void coord(double* c) const { c[0] = x; c[1] = y; }

    QTW_vec2 operator+(const QTW_vec2& v) const { return QTW_vec2(x + v.x, y + v.y); }
    QTW_vec2 operator-(const QTW_vec2& v) const { return QTW_vec2(x - v.x, y - v.y); }
    QTW_vec2 operator*(double s) const { return QTW_vec2(x * s, y * s); }
    QTW_vec2 operator/(double s) const { return QTW_vec2(x / s, y / s); }
    QTW_vec2 operator-() const { return QTW_vec2(-x, -y); }
    QTW_vec2& operator+=(const QTW_vec2& v) { x += v.x; y += v.y; return *this; }
    QTW_vec2& operator-=(const QTW_vec2& v) { x -= v.x; y -= v.y; return *this; }
    QTW_vec2& operator*=(double s) { x *= s; y *= s; return *this; }
    QTW_vec2& operator/=(double s) { x /= s; y /= s; return *this; }

    // Scalar cross product u.x*v.y - u.y*v.x.
    double operator*(const QTW_vec2& v) const { return x * v.y - y * v.x; }
    double operator*(const QTW_dir2& d) const;
    // Dot product.
    double operator%(const QTW_vec2& v) const { return x * v.x + y * v.y; }
    double operator%(const QTW_dir2& d) const;

    // Quarter turns are exact: a swap and one change of sign.
    QTW_vec2 operator!() const { return QTW_vec2(y, -x); }
    QTW_vec2 rotated_minus_pi_by_2() const { return QTW_vec2(y, -x); }
    QTW_vec2 rotated_plus_pi_by_2() const { return QTW_vec2(-y, x); }
    void rotate_minus_pi_by_2() { *this = rotated_minus_pi_by_2(); }
    void rotate_plus_pi_by_2() { *this = rotated_plus_pi_by_2(); }

    // Counter-clockwise turn by the angle.
    void rotate(double angle);
    QTW_vec2 rotated(double angle) const;

    // Length by the scaled form that neither overflows nor underflows.
    double length() const;
    double length_squared() const { return x * x + y * y; }
    double length_sqrd() const { return x * x + y * y; }
    double distance_to_vec(const QTW_vec2& v) const;
    // atan2(y, x), 0 for the zero vector.
    double argument() const;

    // Makes the vector unit length; a zero or NaN vector becomes (1, 0) and
    // the answer is false.
    bool normalise();
    QTW_vec2 normalised() const;

    // u := centre + factor * (u - centre).
    void scale(double factor, const QTW_vec2& centre);
    // Mirror in the line through the origin with unit direction d.
    void reflect_dir(const QTW_dir2& d);
    // Mirror the point in the line through point with unit direction d.
    void reflect_pos(const QTW_vec2& point, const QTW_dir2& d);

    bool coincident(const QTW_vec2& v, const QTW_resolution& res, bool machine = false) const;
    bool zero_length(const QTW_resolution& res) const;
    bool unit_vector(const QTW_resolution& res) const;
};

inline QTW_vec2 operator*(double s, const QTW_vec2& u) { return QTW_vec2(s * u.x, s * u.y); }

// A 2D unit direction; whether it is unit length depends on how it was made.
// The default constructor gives (1, 0).
class KLN2_API QTW_dir2 {
public:
    QTW_dir2() : x_(1.0), y_(0.0) {}
    // u normalised by its plain length; the fallback when that is not positive.
    QTW_dir2(const QTW_vec2& u, const QTW_dir2& fallback);
    QTW_dir2(const QTW_vec2& u, QTW_Normalisation n);
    QTW_dir2(double x, double y, QTW_Normalisation n);

    void set_coord(double x, double y, QTW_Normalisation n);

    static QTW_dir2 xaxis() { return QTW_dir2(1.0, 0.0, QTW_IS_NORMALISED); }
    static QTW_dir2 yaxis() { return QTW_dir2(0.0, 1.0, QTW_IS_NORMALISED); }

    double x() const { return x_; }
    double y() const { return y_; }
    void coord(double& x, double& y) const { x = x_; y = y_; }
    void coord(double* c) const { c[0] = x_; c[1] = y_; }
    QTW_vec2 as_vec2() const { return QTW_vec2(x_, y_); }

    QTW_vec2 operator*(double s) const { return QTW_vec2(x_ * s, y_ * s); }
    QTW_vec2 operator/(double s) const { return QTW_vec2(x_ / s, y_ / s); }
    double operator*(const QTW_dir2& e) const { return x_ * e.y_ - y_ * e.x_; }
    double operator*(const QTW_vec2& u) const { return x_ * u.y - y_ * u.x; }
    double operator%(const QTW_dir2& e) const { return x_ * e.x_ + y_ * e.y_; }
    double operator%(const QTW_vec2& u) const { return x_ * u.x + y_ * u.y; }
    QTW_dir2 operator-() const { return QTW_dir2(-x_, -y_, QTW_IS_NORMALISED); }

    QTW_dir2 operator!() const { return QTW_dir2(y_, -x_, QTW_IS_NORMALISED); }
    QTW_dir2 rotated_minus_pi_by_2() const { return QTW_dir2(y_, -x_, QTW_IS_NORMALISED); }
    QTW_dir2 rotated_plus_pi_by_2() const { return QTW_dir2(-y_, x_, QTW_IS_NORMALISED); }
    void rotate_minus_pi_by_2() { *this = rotated_minus_pi_by_2(); }
    void rotate_plus_pi_by_2() { *this = rotated_plus_pi_by_2(); }

    // Counter-clockwise turns, by an angle or by its sine and cosine.
    void rotate(double angle);
    QTW_dir2 rotated(double angle) const;
    void rotate(double sin_angle, double cos_angle);

    // Mirror in the line with direction u (u normalised first).
    void reflect(const QTW_vec2& u);

    // Signed angle that turns this direction onto the argument.
    double angle(const QTW_dir2& e) const;
    double angle(const QTW_vec2& u) const;
    double argument() const;

    bool coincident(const QTW_dir2& e, const QTW_resolution& res, bool machine = false) const;
    bool is_parallel(const QTW_dir2& e, const QTW_resolution& res) const;
    bool is_opposite(const QTW_dir2& e, const QTW_resolution& res) const;
    bool is_normal(const QTW_dir2& e, const QTW_resolution& res) const;

private:
    // Divide by the plain length when it is positive, otherwise (1, 0).
    void normalise_plain();

    double x_;
    double y_;
};

inline QTW_vec2 operator*(double s, const QTW_dir2& d) { return QTW_vec2(s * d.x(), s * d.y()); }
inline double QTW_vec2::operator*(const QTW_dir2& d) const { return x * d.y() - y * d.x(); }
inline double QTW_vec2::operator%(const QTW_dir2& d) const { return x * d.x() + y * d.y(); }

// Unit vector of u, or (1, 0) when its scaled length is not positive.
KLN2_API QTW_vec2 QTW_normalise(const QTW_vec2& u);
// Plain length of u; when it is not zero, u divided by it is written to d.
KLN2_API double QTW_normalise(const QTW_vec2& u, QTW_dir2* d);
// atan2(a x b, a . b): the signed angle turning a onto b, in (-pi, pi].
KLN2_API double QTW_angle_between(const QTW_vec2& a, const QTW_vec2& b);
// The angle equivalent to a modulo 2 pi that lies near b; a positive c
// widens the window by c on the side toward which a lay.
KLN2_API double QTW_closest_equivalent_angle(const double& a, const double& b, const double& c);
// c plus the signed angle from u to v.
KLN2_API double QTW_closest_equivalent_angle(const QTW_vec2& u, const QTW_vec2& v, const double& c);
// Square root of a^2 + b^2 by the scaled form.
KLN2_API double QTW_root_of_sum_squares(double a, double b);
// The upper-left 2x2 block of a dense matrix times the vector.
KLN2_API QTW_vec2 operator*(const Orvane::kln2::matrix::v1::matrix& m, const QTW_vec2& u);

// Pseudo-angles: the distance travelled counter-clockwise along the boundary
// of the square with corners (+-1, +-1) from (1, 0) to where the direction's
// ray leaves it. Runs over [0, 8), grows with the polar angle and is 0, 1,
// ..., 7 at 0, 45, ..., 315 degrees: a cheap order of directions.
// Note the argument order: x first. The zero vector is not a valid input.
KLN2_API double QTW_pseudo_angle_atan2(double x, double y);
KLN2_API double QTW_pseudo_angle_of_vec2(const QTW_vec2& v);
KLN2_API double QTW_pseudo_angle_of_dir2(const QTW_dir2& d);
// The boundary point of the square at pseudo-angle p (not normalised).
KLN2_API void QTW_pseudo_angle_tan(double& x, double& y, double p);
// The unit direction at pseudo-angle p.
KLN2_API void QTW_pseudo_angle_cos_sin(double& cos_p, double& sin_p, double p);
// Shifts p by whole turns of 8 into [reference - 4, reference + 4).
KLN2_API void QTW_pseudo_angle_pull_into_range(double reference, double& p);

#endif
