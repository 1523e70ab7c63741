#include "kln2/util/trans2.h"

#include "kln2/util/cir2.h"
#include "kln2/util/ell2.h"
#include "kln2/util/ray2.h"

#include <cmath>

namespace {

// Tight tolerance of the transform tests, and of skipping a unit scale.
constexpr double tight_eps = 1e-10;
// Loose tolerance of the transform tests.
constexpr double loose_eps = 1e-6;
// Squared translation length below which a transform does not translate.
constexpr double zero_translation_squared = 1e-12;
// Below this a rotation's sine-cosine pair has no direction.
constexpr double zero_rotation_pair = 1e-6;

}  // namespace

QTW_trans2::QTW_trans2(const double (*m)[3], const double* o1, const double* o2, const double* k)
{
    set_transform2(m, o1, o2, k);
}

void QTW_trans2::set_identity()
{
    offset_1_ = 0.0;
    offset_2_ = 0.0;
    scale_ = 1.0;
    cos_ = 1.0;
    sin_ = 0.0;
    tx_ = 0.0;
    ty_ = 0.0;
}

void QTW_trans2::set_translation(const QTW_vec2& v)
{
    set_identity();
    tx_ = v.x;
    ty_ = v.y;
}

void QTW_trans2::set_rotation(double angle)
{
    set_identity();
    cos_ = std::cos(angle);
    sin_ = std::sin(angle);
}

void QTW_trans2::set_rotation(const QTW_vec2& c, double a, double b)
{
    set_identity();
    const double n = std::sqrt(a * a + b * b);
    if (n < zero_rotation_pair)
        return;
    sin_ = a / n;
    cos_ = b / n;
    // The translation that keeps c fixed.
    tx_ = (1.0 - cos_) * c.x - sin_ * c.y;
    ty_ = sin_ * c.x + (1.0 - cos_) * c.y;
}

void QTW_trans2::set_transform(const QTW_trans2* other)
{
    *this = *other;
}

void QTW_trans2::set_pair(double c, double s)
{
    const double n = std::sqrt(c * c + s * s);
    if (n > tight_eps && std::fabs(n - 1.0) > tight_eps) {
        c /= n;
        s /= n;
    }
    cos_ = c;
    sin_ = s;
}

void QTW_trans2::set_transform(const double (*m)[3], const double* o1, const double* o2, const double* k)
{
    set_pair(m[0][0], m[0][1]);
    tx_ = m[0][2];
    ty_ = m[1][2];
    if (o1)
        offset_1_ = *o1;
    if (o2)
        offset_2_ = *o2;
    if (k)
        scale_ = *k;
}

void QTW_trans2::set_transform2(const double (*m)[3], const double* o1, const double* o2, const double* k)
{
    set_pair(m[0][0], m[0][1]);
    tx_ = m[0][2];
    ty_ = m[1][2];
    offset_1_ = o1 ? *o1 : 0.0;
    offset_2_ = o2 ? *o2 : 0.0;
    scale_ = k ? *k : 1.0;
}

void QTW_trans2::apply(QTW_vec2* p) const
{
    double x = cos_ * p->x + sin_ * p->y;
    double y = cos_ * p->y - sin_ * p->x;
    if (std::fabs(scale_ - 1.0) >= tight_eps) {
        x *= scale_;
        y *= scale_;
    }
    p->x = x + tx_;
    p->y = y + ty_;
}

void QTW_trans2::apply(QTW_trans2* other) const
{
    const double c = cos_ * other->cos_ - sin_ * other->sin_;
    const double s = sin_ * other->cos_ + cos_ * other->sin_;
    QTW_vec2 t(other->tx_, other->ty_);
    apply(&t);
    other->cos_ = c;
    other->sin_ = s;
    other->tx_ = t.x;
    other->ty_ = t.y;
    other->scale_ *= scale_;
    other->offset_1_ += offset_1_;
    other->offset_2_ += offset_2_;
}

void QTW_trans2::apply_rotation(QTW_vec2* p) const
{
    const double x = cos_ * p->x + sin_ * p->y;
    const double y = cos_ * p->y - sin_ * p->x;
    p->x = x;
    p->y = y;
}

void QTW_trans2::apply_rotation(QTW_dir2* d) const
{
    QTW_vec2 v = d->as_vec2();
    apply_rotation(&v);
    d->set_coord(v.x, v.y, QTW_NORMALISE);
}

void QTW_trans2::apply_translation(QTW_vec2* p) const
{
    p->x += tx_;
    p->y += ty_;
}

void QTW_trans2::apply_translation(QTW_trans2* other) const
{
    other->tx_ += tx_;
    other->ty_ += ty_;
}

QTW_vec2 QTW_trans2::translation(const QTW_vec2& p) const
{
    const QTW_vec2 r(cos_ * p.x + sin_ * p.y, cos_ * p.y - sin_ * p.x);
    return scale_ * r + QTW_vec2(tx_, ty_) - p;
}

double QTW_trans2::rotation() const
{
    if (std::fabs(sin_) < tight_eps && std::fabs(cos_) < tight_eps)
        return 0.0;
    return std::atan2(sin_, cos_);
}

void QTW_trans2::then_translate(const QTW_vec2& v)
{
    tx_ += v.x;
    ty_ += v.y;
}

void QTW_trans2::add_to_translation(const QTW_vec2& v) { then_translate(v); }

void QTW_trans2::then_rotate(const QTW_vec2& c, double a, double b)
{
    QTW_trans2 r;
    r.set_rotation(c, a, b);
    r.apply(this);
}

void QTW_trans2::then_rotate(double angle)
{
    then_rotate(QTW_vec2(0.0, 0.0), std::sin(angle), std::cos(angle));
}

void QTW_trans2::then_scale(const QTW_vec2& c, double f)
{
    tx_ = (1.0 - f) * c.x + f * tx_;
    ty_ = (1.0 - f) * c.y + f * ty_;
    scale_ *= f;
}

void QTW_trans2::then_scale(double f)
{
    tx_ *= f;
    ty_ *= f;
    scale_ *= f;
}

void QTW_trans2::then_offset_1(double x)
{
    if (std::fabs(scale_ - 1.0) >= tight_eps && std::fabs(scale_) >= tight_eps)
        x /= scale_;
    offset_1_ += x;
}

void QTW_trans2::then_offset_2(double x)
{
    if (std::fabs(scale_ - 1.0) >= tight_eps && std::fabs(scale_) >= tight_eps)
        x /= scale_;
    offset_2_ += x;
}

void QTW_trans2::add_to_rotation(double x)
{
    double angle = x;
    if (!(std::fabs(sin_) < tight_eps && std::fabs(cos_) < tight_eps))
        angle = std::atan2(sin_, cos_) + x;
    cos_ = std::cos(angle);
    sin_ = std::sin(angle);
}

bool QTW_trans2::set_inverse(const QTW_trans2* other)
{
    const QTW_trans2 o(*other);  // other may be this transform
    cos_ = o.cos_;
    sin_ = -o.sin_;
    const double ix = -o.cos_ * o.tx_ + o.sin_ * o.ty_;
    const double iy = -o.sin_ * o.tx_ - o.cos_ * o.ty_;
    if (std::fabs(o.scale_ - 1.0) < tight_eps) {
        tx_ = ix;
        ty_ = iy;
        scale_ = 1.0;
        offset_1_ = -o.offset_1_;
        offset_2_ = -o.offset_2_;
        return true;
    }
    if (std::fabs(o.scale_) < tight_eps) {
        tx_ = 0.0;
        ty_ = 0.0;
        scale_ = 1.0;
        offset_1_ = 0.0;
        offset_2_ = 0.0;
        return false;
    }
    const double q = 1.0 / o.scale_;
    scale_ = q;
    tx_ = q * ix;
    ty_ = q * iy;
    offset_1_ = -q * o.offset_1_;
    offset_2_ = -q * o.offset_2_;
    return true;
}

void QTW_trans2::set_average(const QTW_trans2* a, const QTW_trans2* b)
{
    if (a->am_i_offset_and_scale_only()) {
        *this = *b;
        return;
    }
    if (b->am_i_offset_and_scale_only()) {
        *this = *a;
        return;
    }
    const QTW_trans2 ca(*a);
    const QTW_trans2 cb(*b);
    double s = (ca.sin_ + cb.sin_) / 2.0;
    double c = (ca.cos_ + cb.cos_) / 2.0;
    const double n = std::sqrt(s * s + c * c);
    if (n > zero_rotation_pair) {
        s /= n;
        c /= n;
    } else {
        // Opposite rotations: take a's turned by -90 degrees.
        c = ca.sin_;
        s = -ca.cos_;
    }
    cos_ = c;
    sin_ = s;
    tx_ = (ca.tx_ + cb.tx_) / 2.0;
    ty_ = (ca.ty_ + cb.ty_) / 2.0;
    scale_ = (ca.scale_ + cb.scale_) / 2.0;
    offset_1_ = 0.0;
    offset_2_ = 0.0;
}

bool QTW_trans2::am_i_identity(bool tight) const
{
    const double eps = tight ? tight_eps : loose_eps;
    return std::fabs(sin_) < eps && std::fabs(cos_ - 1.0) < eps &&
           tx_ * tx_ + ty_ * ty_ < zero_translation_squared && std::fabs(scale_ - 1.0) < eps;
}

bool QTW_trans2::am_i_offset_and_scale_only() const { return am_i_identity(true); }

bool QTW_trans2::am_i_offset_identity() const
{
    return std::fabs(offset_1_) < tight_eps && std::fabs(offset_2_) < tight_eps && am_i_identity(true);
}

bool QTW_trans2::am_i_translation_only(QTW_vec2* t_out, bool tight) const
{
    if (t_out)
        *t_out = QTW_vec2(tx_, ty_);
    const double eps = tight ? tight_eps : loose_eps;
    return std::fabs(sin_) < eps && std::fabs(scale_ - 1.0) < eps;
}

bool QTW_trans2::am_i_unit_scale(bool tight) const
{
    return std::fabs(scale_ - 1.0) < (tight ? tight_eps : loose_eps);
}

bool QTW_trans2::am_i_zero_scale(bool tight) const
{
    return std::fabs(scale_) < (tight ? tight_eps : loose_eps);
}

bool QTW_trans2::am_i_zero_offset_1() const { return std::fabs(offset_1_) < tight_eps; }
bool QTW_trans2::am_i_zero_offset_2() const { return std::fabs(offset_2_) < tight_eps; }

int QTW_trans2::output(double (*m)[3], double* o1, double* o2, double* k) const
{
    if (m) {
        m[0][0] = cos_;
        m[0][1] = sin_;
        m[0][2] = tx_;
        m[1][0] = -sin_;
        m[1][1] = cos_;
        m[1][2] = ty_;
        m[2][0] = 0.0;
        m[2][1] = 0.0;
        m[2][2] = 1.0;
    }
    int bits = 0;
    if (!am_i_identity(true))
        bits |= 1;
    if (o1) {
        *o1 = offset_1_;
        if (std::fabs(offset_1_) >= tight_eps)
            bits |= 2;
    }
    if (o2) {
        *o2 = offset_2_;
        if (std::fabs(offset_2_) >= tight_eps)
            bits |= 4;
    }
    if (k) {
        *k = scale_;
        if (std::fabs(scale_ - 1.0) >= tight_eps)
            bits |= 8;
    }
    return bits;
}

bool QTW_trans2_between_points(const QTW_vec2& old_point, const QTW_vec2& new_point, QTW_trans2* t)
{
    t->set_translation(new_point - old_point);
    return true;
}

bool QTW_trans2_between_rays(const QTW_ray2& old_ray, const QTW_ray2& new_ray, QTW_trans2* t)
{
    t->set_translation(new_ray.origin - old_ray.origin);
    t->then_rotate(new_ray.origin, new_ray.dir * old_ray.dir, new_ray.dir % old_ray.dir);
    return true;
}

bool QTW_trans2_between_circles(const QTW_cir2& old_circle, const QTW_cir2& new_circle, QTW_trans2* t)
{
    t->set_translation(new_circle.centre - old_circle.centre);
    t->then_offset_1(new_circle.radius - old_circle.radius);
    return true;
}

bool QTW_trans2_between_ellipses(const QTW_ell2& old_ellipse, const QTW_ell2& new_ellipse, QTW_trans2* t)
{
    t->set_translation(new_ellipse.centre - old_ellipse.centre);
    t->then_rotate(new_ellipse.centre, new_ellipse.major_dir * old_ellipse.major_dir,
                   new_ellipse.major_dir % old_ellipse.major_dir);
    t->then_offset_1(new_ellipse.major - old_ellipse.major);
    t->then_offset_2(new_ellipse.minor - old_ellipse.minor);
    return true;
}
