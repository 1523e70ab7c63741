#include "kln2/util/vec2.h"

#include "common/matrix/matrix.h"

#include <cmath>
#include <limits>

namespace {

constexpr double two_pi = 6.283185307179586476925286766559;

// max(|a|, |b|) * sqrt((min/max)^2 + 1): the length of (a, b) without
// overflow or underflow of the squares. NaN in, NaN out.
double scaled_length(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::numeric_limits<double>::quiet_NaN();
    const double fa = std::fabs(a);
    const double fb = std::fabs(b);
    const double m = fa > fb ? fa : fb;
    if (m == 0.0)
        return 0.0;
    if (std::isinf(m))
        return m;
    const double r = (fa > fb ? fb : fa) / m;
    return m * std::sqrt(r * r + 1.0);
}

}  // namespace

// ---------------------------------------------------------------- QTW_vec2

void QTW_vec2::rotate(double angle)
{
    *this = rotated(angle);
}

QTW_vec2 QTW_vec2::rotated(double angle) const
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return QTW_vec2(x * c - y * s, x * s + y * c);
}

double QTW_vec2::length() const { return scaled_length(x, y); }

double QTW_vec2::distance_to_vec(const QTW_vec2& v) const
{
    return scaled_length(x - v.x, y - v.y);
}

double QTW_vec2::argument() const
{
    if (x == 0.0 && y == 0.0)
        return 0.0;
    return std::atan2(y, x);
}

bool QTW_vec2::normalise()
{
    const double l = length();
    if (l > 0.0) {
        x /= l;
        y /= l;
        return true;
    }
    x = 1.0;
    y = 0.0;
    return false;
}

QTW_vec2 QTW_vec2::normalised() const { return QTW_normalise(*this); }

void QTW_vec2::scale(double factor, const QTW_vec2& centre)
{
    *this = centre + factor * (*this - centre);
}

void QTW_vec2::reflect_dir(const QTW_dir2& d)
{
    // Keep the part along d, reverse the part along the normal (d.y, -d.x).
    const double along = *this % d;
    const double across = *this * d;
    *this = QTW_vec2(along * d.x() - across * d.y(), along * d.y() + across * d.x());
}

void QTW_vec2::reflect_pos(const QTW_vec2& point, const QTW_dir2& d)
{
    const QTW_vec2 n(d.y(), -d.x());
    *this += (2.0 * ((point - *this) % n)) * n;
}

bool QTW_vec2::coincident(const QTW_vec2& v, const QTW_resolution& res, bool machine) const
{
    if (machine)
        return distance_to_vec(v) < res.resmachine();
    return (*this - v).length_squared() < res.resabs_squared();
}

bool QTW_vec2::zero_length(const QTW_resolution& res) const
{
    return length_squared() < res.resabs_squared();
}

bool QTW_vec2::unit_vector(const QTW_resolution& res) const
{
    return std::fabs(length() - 1.0) < res.resabs();
}

// ---------------------------------------------------------------- QTW_dir2

QTW_dir2::QTW_dir2(const QTW_vec2& u, const QTW_dir2& fallback)
{
    const double l = std::sqrt(u.x * u.x + u.y * u.y);
    if (l > 0.0) {
        x_ = u.x / l;
        y_ = u.y / l;
    } else {
        *this = fallback;
    }
}

QTW_dir2::QTW_dir2(const QTW_vec2& u, QTW_Normalisation n) : x_(u.x), y_(u.y)
{
    if (n == QTW_NORMALISE)
        normalise_plain();
}

QTW_dir2::QTW_dir2(double x, double y, QTW_Normalisation n) : x_(x), y_(y)
{
    if (n == QTW_NORMALISE)
        normalise_plain();
}

void QTW_dir2::set_coord(double x, double y, QTW_Normalisation n)
{
    x_ = x;
    y_ = y;
    if (n == QTW_NORMALISE)
        normalise_plain();
}

void QTW_dir2::normalise_plain()
{
    const double l = std::sqrt(x_ * x_ + y_ * y_);
    if (l > 0.0) {
        x_ /= l;
        y_ /= l;
    } else {
        x_ = 1.0;
        y_ = 0.0;
    }
}

void QTW_dir2::rotate(double angle)
{
    rotate(std::sin(angle), std::cos(angle));
}

QTW_dir2 QTW_dir2::rotated(double angle) const
{
    QTW_dir2 d(*this);
    d.rotate(angle);
    return d;
}

void QTW_dir2::rotate(double sin_angle, double cos_angle)
{
    const double x = x_ * cos_angle - y_ * sin_angle;
    const double y = x_ * sin_angle + y_ * cos_angle;
    x_ = x;
    y_ = y;
}

void QTW_dir2::reflect(const QTW_vec2& u)
{
    const QTW_dir2 m(u, QTW_NORMALISE);
    QTW_vec2 v(x_, y_);
    v.reflect_dir(m);
    x_ = v.x;
    y_ = v.y;
}

double QTW_dir2::angle(const QTW_dir2& e) const
{
    return QTW_angle_between(as_vec2(), e.as_vec2());
}

double QTW_dir2::angle(const QTW_vec2& u) const
{
    return QTW_angle_between(as_vec2(), u);
}

double QTW_dir2::argument() const { return std::atan2(y_, x_); }

bool QTW_dir2::coincident(const QTW_dir2& e, const QTW_resolution& res, bool machine) const
{
    const double dx = x_ - e.x_;
    const double dy = y_ - e.y_;
    if (machine)
        return scaled_length(dx, dy) < res.resmachine();
    return dx * dx + dy * dy < res.resnor_squared();
}

bool QTW_dir2::is_parallel(const QTW_dir2& e, const QTW_resolution& res) const
{
    const double c = *this * e;
    return c * c <= res.resnor_squared();
}

bool QTW_dir2::is_opposite(const QTW_dir2& e, const QTW_resolution& res) const
{
    return is_parallel(e, res) && !(*this % e > 0.0);
}

bool QTW_dir2::is_normal(const QTW_dir2& e, const QTW_resolution& res) const
{
    const double d = *this % e;
    return d * d <= res.resnor_squared();
}

// ---------------------------------------------------------------- free functions

QTW_vec2 QTW_normalise(const QTW_vec2& u)
{
    QTW_vec2 v(u);
    v.normalise();
    return v;
}

double QTW_normalise(const QTW_vec2& u, QTW_dir2* d)
{
    const double l = std::sqrt(u.x * u.x + u.y * u.y);
    if (l != 0.0)
        *d = QTW_dir2(u.x / l, u.y / l, QTW_IS_NORMALISED);
    return l;
}

double QTW_angle_between(const QTW_vec2& a, const QTW_vec2& b)
{
    return std::atan2(a * b, a % b);
}

double QTW_closest_equivalent_angle(const double& a, const double& b, const double& c)
{
    const double delta = a - b;
    const double s = delta > 0.0 ? 1.0 : -1.0;
    // Whole turns to take off, truncated toward zero. The count is a 32-bit
    // integer; a count beyond its range is truncated in double instead of
    // overflowing the conversion.
    const double turns = (delta - s * c) / two_pi + s / 2.0;
    double k;
    if (std::fabs(turns) < 2147483647.0)
        k = static_cast<double>(static_cast<int>(turns));
    else
        k = std::trunc(turns);
    return b + delta - two_pi * k;
}

double QTW_closest_equivalent_angle(const QTW_vec2& u, const QTW_vec2& v, const double& c)
{
    return c + std::atan2(u * v, u % v);
}

double QTW_root_of_sum_squares(double a, double b) { return scaled_length(a, b); }

QTW_vec2 operator*(const Orvane::kln2::matrix::v1::matrix& m, const QTW_vec2& u)
{
    return QTW_vec2(m(0, 0) * u.x + m(0, 1) * u.y, m(1, 0) * u.x + m(1, 1) * u.y);
}

// ---------------------------------------------------------------- pseudo-angles

double QTW_pseudo_angle_atan2(double x, double y)
{
    if (y > x) {
        if (y > -x)
            return 2.0 - x / y;
        return 4.0 + y / x;
    }
    if (y > -x) {
        const double p = y / x;
        return y < 0.0 ? p + 8.0 : p;
    }
    return 6.0 - x / y;
}

double QTW_pseudo_angle_of_vec2(const QTW_vec2& v) { return QTW_pseudo_angle_atan2(v.x, v.y); }

double QTW_pseudo_angle_of_dir2(const QTW_dir2& d) { return QTW_pseudo_angle_atan2(d.x(), d.y()); }

void QTW_pseudo_angle_tan(double& x, double& y, double p)
{
    // Whole turns of 8 are removed one at a time; a value so large that
    // stepping would not end is reduced by fmod first.
    if (std::fabs(p) > 1e6)
        p = std::fmod(p, 8.0);
    while (p < 0.0)
        p += 8.0;
    while (p >= 8.0)
        p -= 8.0;
    if (p < 1.0) {
        x = 1.0;
        y = p;
    } else if (p < 3.0) {
        x = 2.0 - p;
        y = 1.0;
    } else if (p < 5.0) {
        x = -1.0;
        y = 4.0 - p;
    } else if (p < 7.0) {
        x = p - 6.0;
        y = -1.0;
    } else {
        x = 1.0;
        y = p - 8.0;
    }
}

void QTW_pseudo_angle_cos_sin(double& cos_p, double& sin_p, double p)
{
    double x = 1.0;
    double y = 0.0;
    QTW_pseudo_angle_tan(x, y, p);
    const double l = std::sqrt(x * x + y * y);
    cos_p = x / l;
    sin_p = y / l;
}

void QTW_pseudo_angle_pull_into_range(double reference, double& p)
{
    if (std::fabs(p - reference) > 1e6)
        p = reference + std::fmod(p - reference, 8.0);
    while (p < reference - 4.0)
        p += 8.0;
    while (p >= reference + 4.0)
        p -= 8.0;
}
