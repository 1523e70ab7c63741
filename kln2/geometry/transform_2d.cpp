#include "kln2/geometry/transform_2d.h"

#include "kln2/util/trans2.h"

#include <cmath>

namespace {

// The fixed tolerance of the axis and isotropy decisions of the orthogonal
// scale's combinations.
constexpr double axis_tolerance = 1e-10;

// Turns v by the rotation pair (c, s): (c vx + s vy, c vy - s vx).
QTW_vec2 turned(const QTW_vec2& v, double c, double s) {
    return QTW_vec2(c * v.x + s * v.y, c * v.y - s * v.x);
}

double factor_of(const KLN2_scale_trf_base* s) { return s == nullptr || s->kind == 0 ? 1.0 : s->factor(); }
double first_of(const KLN2_scale_trf_base* s) { return s == nullptr || s->kind == 0 ? 1.0 : s->first_factor(); }
double second_of(const KLN2_scale_trf_base* s) { return s == nullptr || s->kind == 0 ? 1.0 : s->second_factor(); }

bool degenerate(const KLN2_scale_trf_base* s, double t) { return s->kind != 0 && !s->is_non_degenerate(t); }
bool identity_within(const KLN2_scale_trf_base* s, double t) { return s->kind == 0 || s->is_identity(t); }
bool non_degenerate_within(const KLN2_scale_trf_base* s, double t) {
    return s->kind == 0 || s->is_non_degenerate(t);
}
// Kind 0, uniform, or orthogonal with exactly equal factors.
bool acts_uniformly(const KLN2_scale_trf_base* s) { return s->kind != 2 || s->is_exact_isotropic(); }
bool anisotropic_orth(const KLN2_scale_trf_base* s, double t) { return s->kind == 2 && !s->is_isotropic(t); }

// The rotation pair turning the unit vector `from` onto the unit vector `to`.
void rotation_onto(const QTW_vec2& from, const QTW_vec2& to, double& c, double& s) {
    c = from % to;
    s = to * from;
}

} // namespace

// --- Scale parts ------------------------------------------------------------

KLN2_scale_trf_base* KLN2_identity_trf_instance() {
    static KLN2_identity_trf identity;
    return &identity;
}

double KLN2_scale_trf_base::scale_bound(double res, double bound) const {
    double c = 1.0;
    if (kind == 1)
        c = factor();
    else if (kind == 2)
        c = max_factor();
    const double e = std::log10(res) + 1.0 + std::log10(c);
    return std::log10(bound) < e ? std::pow(10.0, e) : bound;
}

void KLN2_scale_trf_base::scale_matrix(double out[4]) const {
    const double x = kind == 0 ? 1.0 : factor();
    out[0] = x;
    out[1] = 0.0;
    out[2] = 0.0;
    out[3] = x;
}

KLN2_scale_trf_base* KLN2_scale_trf_base::clone() const {
    if (kind == 1)
        return new KLN2_iso_scale_transform_2d(factor());
    if (kind == 2)
        return new KLN2_orth_scale_transform_2d(first_factor(), second_factor(), first_axis());
    return KLN2_identity_trf_instance();
}

KLN2_scale_trf_base* KLN2_scale_trf_base::inverse_copy() const {
    if (kind == 1)
        return new KLN2_iso_scale_transform_2d(1.0 / factor());
    if (kind == 2)
        return new KLN2_orth_scale_transform_2d(1.0 / first_factor(), 1.0 / second_factor(), first_axis());
    return KLN2_identity_trf_instance();
}

bool KLN2_identity_trf::same_scale_as(const KLN2_scale_trf_base* other, double t) const {
    return other == nullptr || other->kind == 0 || other->is_identity(t);
}

void KLN2_iso_scale_transform_2d::set_from(const KLN2_scale_trf_base* other) {
    if (other == nullptr || other->kind == 0) {
        factor_value = 1.0;
        return;
    }
    if (other->kind == 2 && !other->is_exact_isotropic())
        return;
    factor_value = other->factor();
}

void KLN2_iso_scale_transform_2d::set_inverse_of(const KLN2_scale_trf_base* other, double t) {
    if (other == nullptr || degenerate(other, t) || anisotropic_orth(other, t)) {
        factor_value = 1.0;
        return;
    }
    factor_value = 1.0 / factor_of(other);
}

void KLN2_iso_scale_transform_2d::set_mean_of(const KLN2_scale_trf_base* a, const KLN2_scale_trf_base* b) {
    if (a != nullptr && b != nullptr && acts_uniformly(a) && acts_uniformly(b))
        factor_value = (factor_of(a) + factor_of(b)) / 2.0;
    else
        factor_value = 1.0;
}

void KLN2_iso_scale_transform_2d::multiply_by(const KLN2_scale_trf_base* other) { factor_value *= factor_of(other); }

bool KLN2_iso_scale_transform_2d::same_scale_as(const KLN2_scale_trf_base* other, double t) const {
    if (other != nullptr && anisotropic_orth(other, t))
        return false;
    return t >= std::fabs(factor_value - factor_of(other));
}

bool KLN2_iso_scale_transform_2d::keep_product_above(const KLN2_scale_trf_base* other, double t) {
    if (other != nullptr && other->kind == 2) {
        const double m = std::fmin(std::fabs(other->first_factor()), std::fabs(other->second_factor()));
        if (t > factor_value * m) {
            factor_value = factor_value < 0.0 ? -(t / m) : t / m;
            return true;
        }
        return false;
    }
    const double g = factor_of(other);
    if (t > factor_value * g) {
        factor_value = t / g;
        return true;
    }
    return false;
}

bool KLN2_iso_scale_transform_2d::is_identity(double t) const { return t > std::fabs(factor_value - 1.0); }
bool KLN2_iso_scale_transform_2d::is_non_degenerate(double t) const { return t <= std::fabs(factor_value); }

void KLN2_iso_scale_transform_2d::apply(double& x, double& y) const {
    x *= factor_value;
    y *= factor_value;
}

void KLN2_iso_scale_transform_2d::apply_inverse(double& x, double& y) const {
    x /= factor_value;
    y /= factor_value;
}

void KLN2_orth_scale_transform_2d::reset() {
    factor_1 = factor_2 = 1.0;
    axis_dir = QTW_vec2(1.0, 0.0);
}

void KLN2_orth_scale_transform_2d::reset_with_axis(const QTW_vec2& axis) {
    factor_1 = factor_2 = 1.0;
    axis_dir = axis;
}

void KLN2_orth_scale_transform_2d::set_from(const KLN2_scale_trf_base* other) {
    if (other == nullptr) {
        reset();
        return;
    }
    factor_1 = first_of(other);
    factor_2 = second_of(other);
    axis_dir = other->first_axis();
}

void KLN2_orth_scale_transform_2d::set_inverse_of(const KLN2_scale_trf_base* other, double t) {
    if (other == nullptr || degenerate(other, t)) {
        reset();
        return;
    }
    factor_1 = 1.0 / first_of(other);
    factor_2 = 1.0 / second_of(other);
    axis_dir = other->first_axis();
}

void KLN2_orth_scale_transform_2d::set_mean_of(const KLN2_scale_trf_base* a, const KLN2_scale_trf_base* b) {
    if (a == nullptr && b == nullptr) {
        reset();
        return;
    }
    if (a == nullptr || b == nullptr) {
        set_from(a != nullptr ? a : b);
        return;
    }
    if (anisotropic_orth(a, axis_tolerance) && anisotropic_orth(b, axis_tolerance) && !a->has_same_axis(b))
        return;
    factor_1 = (first_of(a) + first_of(b)) / 2.0;
    factor_2 = (second_of(a) + second_of(b)) / 2.0;
    const bool a_isotropic = a->kind != 2 || a->is_isotropic(axis_tolerance);
    if (a_isotropic && anisotropic_orth(b, axis_tolerance) && !b->has_same_axis(this))
        axis_dir = b->first_axis();
}

void KLN2_orth_scale_transform_2d::multiply_by(const KLN2_scale_trf_base* other) {
    const bool this_isotropic = is_isotropic(axis_tolerance);
    const bool other_anisotropic = other != nullptr && anisotropic_orth(other, axis_tolerance);
    const bool other_on_axis = other == nullptr || has_same_axis(other);
    factor_1 *= first_of(other);
    factor_2 *= second_of(other);
    if (!this_isotropic && other_anisotropic && !other_on_axis)
        return;
    if (this_isotropic && other_anisotropic && !other_on_axis)
        axis_dir = other->first_axis();
}

void KLN2_orth_scale_transform_2d::multiply_factor(double x) {
    factor_1 *= x;
    factor_2 *= x;
}

void KLN2_orth_scale_transform_2d::rotate_axis(double c, double s) {
    QTW_vec2 d = turned(axis_dir, c, s);
    const double l2 = d.x * d.x + d.y * d.y;
    if (l2 != 1.0) {
        const double l = std::sqrt(l2);
        d = QTW_vec2(d.x / l, d.y / l);
    }
    axis_dir = d;
}

bool KLN2_orth_scale_transform_2d::same_scale_as(const KLN2_scale_trf_base* other, double t) const {
    if (other != nullptr && other->kind == 2 && !is_isotropic(t) && !other->is_isotropic(t) && !has_same_axis(other))
        return false;
    return t >= std::fabs(factor_1 - first_of(other)) && t >= std::fabs(factor_2 - second_of(other));
}

bool KLN2_orth_scale_transform_2d::keep_product_above(const KLN2_scale_trf_base* other, double t) {
    const double g = first_of(other);
    if (t > std::fabs(factor_1 * g)) {
        factor_1 = t / g;
        return true;
    }
    return false;
}

bool KLN2_orth_scale_transform_2d::is_identity(double t) const {
    return t > std::fabs(factor_1 - 1.0) && t > std::fabs(factor_2 - 1.0);
}

bool KLN2_orth_scale_transform_2d::is_isotropic(double t) const { return t > std::fabs(factor_1 - factor_2); }

bool KLN2_orth_scale_transform_2d::is_non_degenerate(double t) const {
    return t <= std::fabs(factor_1) && t <= std::fabs(factor_2);
}

bool KLN2_orth_scale_transform_2d::has_same_axis(const KLN2_scale_trf_base* other) const {
    const QTW_vec2 d = axis_dir - other->first_axis();
    return d.x * d.x + d.y * d.y <= 1e-10;
}

void KLN2_orth_scale_transform_2d::scale_matrix(double out[4]) const {
    const double dx = axis_dir.x;
    const double dy = axis_dir.y;
    out[0] = factor_1 * dx * dx + factor_2 * dy * dy;
    out[1] = (factor_1 - factor_2) * dx * dy;
    out[2] = out[1];
    out[3] = factor_1 * dy * dy + factor_2 * dx * dx;
}

void KLN2_orth_scale_transform_2d::apply(double& x, double& y) const {
    const double dx = axis_dir.x;
    const double dy = axis_dir.y;
    const double a = factor_1 * (x * dx + y * dy);
    const double b = factor_2 * (y * dx - x * dy);
    x = dx * a - dy * b;
    y = dy * a + dx * b;
}

void KLN2_orth_scale_transform_2d::apply_inverse(double& x, double& y) const {
    const double dx = axis_dir.x;
    const double dy = axis_dir.y;
    const double a = (x * dx + y * dy) / factor_1;
    const double b = (y * dx - x * dy) / factor_2;
    x = dx * a - dy * b;
    y = dy * a + dx * b;
}

// --- Transform value ---------------------------------------------------------

KLN2_transform_2d::KLN2_transform_2d() : scale(KLN2_identity_trf_instance()) {}

KLN2_transform_2d::KLN2_transform_2d(const KLN2_transform_2d& other) : scale(KLN2_identity_trf_instance()) {
    *this = other;
}

KLN2_transform_2d& KLN2_transform_2d::operator=(const KLN2_transform_2d& other) {
    if (this == &other)
        return *this;
    offset_1 = other.offset_1;
    offset_2 = other.offset_2;
    cosang = other.cosang;
    sinang = other.sinang;
    translation = other.translation;
    if (scale != other.scale) {
        // A uniform target cannot hold an anisotropic orthogonal scale: it
        // takes a clone instead, so that the copy maps points as its source.
        const bool representable =
            scale->kind == 2 || other.scale->kind != 2 || other.scale->is_exact_isotropic();
        if (scale->kind != 0 && representable)
            scale->set_from(other.scale);
        else if (scale->kind != 0)
            replace_scale(other.scale->clone());
        else if (other.scale->kind != 0)
            scale = other.scale->clone();
    }
    return *this;
}

KLN2_transform_2d::~KLN2_transform_2d() {
    if (scale != nullptr && scale->kind != 0)
        delete scale;
}

KLN2_transform_2d::KLN2_transform_2d(const QTW_vec2& centre, const QTW_vec2& axis, double factor, double angle,
                                     const QTW_vec2& shift)
    : scale(new KLN2_orth_scale_transform_2d(factor, 1.0, axis)), cosang(std::cos(angle)), sinang(std::sin(angle)) {
    QTW_vec2 l = centre;
    scale->apply(l.x, l.y);
    l = turned(l, cosang, sinang);
    translation = shift + centre - l;
}

KLN2_transform_2d::KLN2_transform_2d(const double (*matrix)[3], double tolerance, const double* offset_1_in,
                                     const double* offset_2_in, const KLN2_scale_trf_base* scale_in)
    : scale(KLN2_identity_trf_instance()) {
    if (matrix != nullptr) {
        cosang = matrix[0][0];
        sinang = matrix[0][1];
        translation = QTW_vec2(matrix[0][2], matrix[1][2]);
        const double l = std::sqrt(cosang * cosang + sinang * sinang);
        if (tolerance < std::fabs(l) && tolerance < std::fabs(l - 1.0)) {
            cosang /= l;
            sinang /= l;
        }
    }
    offset_1 = offset_1_in != nullptr ? *offset_1_in : 0.0;
    offset_2 = offset_2_in != nullptr ? *offset_2_in : 0.0;
    if (scale_in != nullptr && scale_in->kind != 0)
        scale = scale_in->clone();
}

KLN2_transform_2d::KLN2_transform_2d(const QTW_vec2& t, double cosine, double sine, double factor)
    : scale(new KLN2_iso_scale_transform_2d(factor)), cosang(cosine), sinang(sine), translation(t) {}

KLN2_transform_2d::KLN2_transform_2d(const QTW_vec2& source_point, const QTW_vec2& source_dir,
                                     const QTW_vec2& target_point, const QTW_vec2& target_dir, double factor)
    : scale(new KLN2_iso_scale_transform_2d(factor)) {
    rotation_onto(source_dir, target_dir, cosang, sinang);
    translation = target_point - factor * turned(source_point, cosang, sinang);
}

KLN2_transform_2d KLN2_transform_2d::rigid(const QTW_vec2& point, const QTW_vec2& dir, const QTW_vec2& target_point,
                                           const QTW_vec2& target_dir, bool aligned) {
    KLN2_transform_2d r;
    QTW_vec2 to = target_dir;
    if (aligned && to % dir < 0.0)
        to = -to;
    rotation_onto(dir, to, r.cosang, r.sinang);
    r.translation = target_point - turned(point, r.cosang, r.sinang);
    return r;
}

KLN2_transform_2d KLN2_transform_2d::rigid_pair(const QTW_vec2& p1, const QTW_vec2& p2, const QTW_vec2& q1,
                                                const QTW_vec2& q2) {
    return rigid(p1, (p1 - p2).normalised(), q1, (q1 - q2).normalised());
}

KLN2_transform_2d KLN2_transform_2d::similarity(const QTW_vec2& a1, const QTW_vec2& a2, const QTW_vec2& b1,
                                                const QTW_vec2& b2) {
    const double f = std::sqrt((b1 - b2).length_squared() / (a1 - a2).length_squared());
    return KLN2_transform_2d(a1, (a1 - a2).normalised(), b1, (b1 - b2).normalised(), f);
}

bool KLN2_transform_2d::is_identity(double angular, double linear) const {
    return angular > std::fabs(sinang) && angular > std::fabs(cosang - 1.0) &&
           linear * linear > translation.x * translation.x + translation.y * translation.y &&
           identity_within(scale, angular);
}

bool KLN2_transform_2d::is_identity_for(double lin_a, double ang_a, double ang_b, double lin_b, bool use_b) const {
    return use_b ? is_identity(ang_b, lin_b) : is_identity(ang_a, lin_a);
}

bool KLN2_transform_2d::is_near_identity(double angular, double linear) const {
    return 0.2 * linear > std::fabs(offset_1) && 0.2 * linear > std::fabs(offset_2) && is_identity(angular, linear);
}

bool KLN2_transform_2d::is_zero_offset_1(double t) const { return 0.2 * t > std::fabs(offset_1); }
bool KLN2_transform_2d::is_zero_offset_2(double t) const { return 0.2 * t > std::fabs(offset_2); }

bool KLN2_transform_2d::within_rotation_tolerance(double t) const {
    return t > std::fabs(sinang) && identity_within(scale, t);
}

bool KLN2_transform_2d::is_pure_translation(double t, QTW_vec2* out) const {
    if (out != nullptr)
        *out = translation;
    return within_rotation_tolerance(t);
}

bool KLN2_transform_2d::is_pure_translation_for(double t_a, double t_b, QTW_vec2* out, bool use_b) const {
    return is_pure_translation(use_b ? t_b : t_a, out);
}

bool KLN2_transform_2d::has_degenerate_scale(double t) const { return degenerate(scale, t); }

bool KLN2_transform_2d::has_same_scale_as(const KLN2_transform_2d& other, double t) const {
    if (identity_within(scale, t))
        return identity_within(other.scale, t);
    if (identity_within(other.scale, t))
        return false;
    return scale->same_scale_as(other.scale, t);
}

double KLN2_transform_2d::rotation_angle(double t) const {
    if (t > std::fabs(sinang) && t > std::fabs(cosang))
        return 0.0;
    return std::atan2(sinang, cosang);
}

double KLN2_transform_2d::scaled_size_bound(double res, double bound) const {
    return scale->kind == 0 ? bound : scale->scale_bound(res, bound);
}

QTW_vec2 KLN2_transform_2d::displacement_of(const QTW_vec2& point) const {
    QTW_vec2 p = point;
    transform_point(p);
    return p - point;
}

int KLN2_transform_2d::to_matrix(double (*matrix)[3], double angular, double linear, double* offset_1_out,
                                 double* offset_2_out, double* factor_out) const {
    if (matrix != nullptr) {
        matrix[0][0] = cosang;
        matrix[0][1] = sinang;
        matrix[0][2] = translation.x;
        matrix[1][0] = -sinang;
        matrix[1][1] = cosang;
        matrix[1][2] = translation.y;
        matrix[2][0] = 0.0;
        matrix[2][1] = 0.0;
        matrix[2][2] = 1.0;
    }
    int flags = is_identity(angular, linear) ? 0 : 1;
    if (offset_1_out != nullptr) {
        *offset_1_out = offset_1;
        if (std::fabs(offset_1) >= 0.2 * linear)
            flags |= 2;
    }
    if (offset_2_out != nullptr) {
        *offset_2_out = offset_2;
        if (std::fabs(offset_2) >= 0.2 * linear)
            flags |= 4;
    }
    if (factor_out != nullptr) {
        *factor_out = scale->kind == 0 ? 1.0 : scale->first_factor();
        if (!identity_within(scale, angular))
            flags |= 8;
    }
    return flags;
}

void KLN2_transform_2d::transform_point(QTW_vec2& p) const {
    scale->apply(p.x, p.y);
    p = turned(p, cosang, sinang) + translation;
}

void KLN2_transform_2d::apply(QTW_vec2& p, double t) const {
    if (!identity_within(scale, t))
        scale->apply(p.x, p.y);
    p = turned(p, cosang, sinang) + translation;
}

void KLN2_transform_2d::rotate_vector(QTW_vec2& v) const { v = turned(v, cosang, sinang); }

void KLN2_transform_2d::compose(KLN2_transform_2d& b, double angular, double precision) const {
    // B's translation through A's linear part, then A's translation.
    QTW_vec2 t = b.translation;
    const bool scale_acts = !identity_within(scale, precision);
    if (scale->kind == 2) {
        if (scale_acts)
            scale->apply(t.x, t.y);
        t = turned(t, cosang, sinang);
    } else {
        t = turned(t, cosang, sinang);
        if (scale_acts)
            scale->apply(t.x, t.y);
    }
    b.translation = t + translation;

    // Scale parts: A's orthogonal axis is expressed in B's rotated frame.
    if (scale->kind != 0) {
        if (b.scale->kind == 2) {
            b.scale->rotate_axis(b.cosang, b.sinang);
            b.scale->multiply_by(scale);
            b.scale->rotate_axis(b.cosang, -b.sinang);
        } else if (scale->kind == 2) {
            KLN2_scale_trf_base* s = scale->clone();
            s->rotate_axis(b.cosang, -b.sinang);
            if (b.scale->kind == 1)
                s->multiply_factor(b.scale->factor());
            b.replace_scale(s);
        } else if (b.scale->kind == 1) {
            b.scale->multiply_by(scale);
        } else {
            b.scale = scale->clone();
        }
    }

    const double c = cosang * b.cosang - sinang * b.sinang;
    const double s = cosang * b.sinang + sinang * b.cosang;
    b.cosang = c;
    b.sinang = s;

    if (acts_uniformly(scale)) {
        if (std::fabs(b.cosang) > 1.0 + angular) {
            const double r = b.sinang / b.cosang;
            const double l = std::fabs(b.cosang) * std::sqrt(1.0 + r * r);
            b.cosang /= l;
            b.sinang /= l;
        }
        if (scale->kind != 0) {
            b.offset_1 *= scale->factor();
            b.offset_2 *= scale->factor();
        }
        b.offset_1 += offset_1;
        b.offset_2 += offset_2;
    } else {
        const double l = std::sqrt(b.cosang * b.cosang + b.sinang * b.sinang);
        if (l > precision && std::fabs(l - 1.0) > precision) {
            b.cosang /= l;
            b.sinang /= l;
        }
    }
}

KLN2_transform_2d KLN2_transform_2d::composed(const KLN2_transform_2d& a, const KLN2_transform_2d& b, double angular,
                                              double precision) {
    KLN2_transform_2d r(b);
    a.compose(r, angular, precision);
    return r;
}

KLN2_transform_2d KLN2_transform_2d::inverted(double t) const {
    KLN2_transform_2d r;
    const QTW_vec2 minus_t(-translation.x, -translation.y);
    if (scale->kind == 0) {
        r.cosang = cosang;
        r.sinang = -sinang;
        r.translation = turned(minus_t, cosang, -sinang);
        r.offset_1 = -offset_1;
        r.offset_2 = -offset_2;
        return r;
    }
    if (!scale->is_non_degenerate(t))
        return r;
    r.cosang = cosang;
    r.sinang = -sinang;
    if (scale->kind == 2) {
        r.scale = scale->inverse_copy();
        r.scale->rotate_axis(cosang, sinang);
        QTW_vec2 v = minus_t;
        r.scale->apply(v.x, v.y);
        r.translation = turned(v, cosang, -sinang);
        return r;
    }
    QTW_vec2 v = turned(minus_t, cosang, -sinang);
    if (!scale->is_identity(t)) {
        const double f = scale->factor();
        r.scale = scale->inverse_copy();
        v = v * (1.0 / f);
        r.offset_1 = -offset_1 / f;
        r.offset_2 = -offset_2 / f;
    } else {
        r.offset_1 = -offset_1;
        r.offset_2 = -offset_2;
    }
    r.translation = v;
    return r;
}

bool KLN2_transform_2d::set_inverse_of(const KLN2_transform_2d& tv, double t) {
    if (this == &tv) {
        const KLN2_transform_2d copy(tv);
        return set_inverse_of(copy, t);
    }
    cosang = tv.cosang;
    sinang = -tv.sinang;
    const QTW_vec2 minus_t(-tv.translation.x, -tv.translation.y);
    if (tv.scale->kind == 0) {
        translation = turned(minus_t, tv.cosang, -tv.sinang);
        scale->reset();
        offset_1 = -tv.offset_1;
        offset_2 = -tv.offset_2;
        return true;
    }
    if (!tv.scale->is_non_degenerate(t)) {
        scale->reset();
        offset_1 = 0.0;
        offset_2 = 0.0;
        return false;
    }
    if (scale->kind == 0)
        scale = tv.scale->clone();
    scale->set_inverse_of(tv.scale, t);
    if (scale->kind == 2) {
        scale->rotate_axis(tv.cosang, tv.sinang);
        QTW_vec2 v = minus_t;
        scale->apply(v.x, v.y);
        translation = turned(v, tv.cosang, -tv.sinang);
    } else {
        QTW_vec2 v = turned(minus_t, tv.cosang, -tv.sinang);
        if (!tv.scale->is_identity(t))
            scale->apply(v.x, v.y);
        else
            scale->reset();
        translation = v;
    }
    if (acts_uniformly(tv.scale)) {
        const double f = factor_of(scale);
        offset_1 = -tv.offset_1 * f;
        offset_2 = -tv.offset_2 * f;
    } else {
        offset_1 = 0.0;
        offset_2 = 0.0;
    }
    return true;
}

KLN2_transform_2d KLN2_transform_2d::composed_with_inverse(const KLN2_transform_2d& tv, const KLN2_transform_2d& a,
                                                           double angular, double precision) {
    KLN2_transform_2d r = tv.inverted(precision);
    a.compose(r, angular, precision);
    return r;
}

KLN2_transform_2d KLN2_transform_2d::power(int n, double angular, double precision, double linear) const {
    KLN2_transform_2d r;
    if (n == 0)
        return r;
    if (n == 1)
        return *this;
    if (n == -1) {
        r.set_inverse_of(*this, precision);
        return r;
    }
    if (n == 2) {
        r = *this;
        compose(r, angular, precision);
        return r;
    }
    if (is_identity(precision, linear)) {
        r.offset_1 = n * offset_1;
        r.offset_2 = n * offset_2;
    }
    return r;
}

void KLN2_transform_2d::set_mean_of(const KLN2_transform_2d& t1, const KLN2_transform_2d& t2, double length_tol,
                                    double angular, double linear) {
    if (t1.is_identity(angular, linear)) {
        if (this != &t2)
            *this = t2;
        return;
    }
    if (t2.is_identity(angular, linear)) {
        if (this != &t1)
            *this = t1;
        return;
    }
    const KLN2_transform_2d a(t1);
    const KLN2_transform_2d b(t2);
    const double c = (a.cosang + b.cosang) / 2.0;
    const double s = (a.sinang + b.sinang) / 2.0;
    const double l = std::sqrt(c * c + s * s);
    if (l > length_tol) {
        cosang = c / l;
        sinang = s / l;
    } else {
        cosang = a.sinang;
        sinang = -a.cosang;
    }
    translation = (a.translation + b.translation) * 0.5;
    if (scale->kind == 0 && !(a.scale->kind == 0 && b.scale->kind == 0)) {
        const unsigned ka = a.scale->kind;
        const unsigned kb = b.scale->kind;
        if (ka != 2 && kb != 2)
            scale = KLN2_iso_scale_transform_2d::new_unit();
        else if (ka == 2 && kb != 2)
            scale = new KLN2_orth_scale_transform_2d(1.0, 1.0, a.scale->first_axis());
        else
            scale = new KLN2_orth_scale_transform_2d(1.0, 1.0, b.scale->first_axis());
    }
    if (scale->kind != 0)
        scale->set_mean_of(a.scale, b.scale);
    offset_1 = 0.0;
    offset_2 = 0.0;
}

void KLN2_transform_2d::set_identity() {
    offset_1 = 0.0;
    offset_2 = 0.0;
    cosang = 1.0;
    sinang = 0.0;
    translation = QTW_vec2(0.0, 0.0);
    scale->reset();
}

void KLN2_transform_2d::set_identity_with_axis(const QTW_vec2& axis) {
    offset_1 = 0.0;
    offset_2 = 0.0;
    cosang = 1.0;
    sinang = 0.0;
    translation = QTW_vec2(0.0, 0.0);
    if (scale->kind != 0)
        scale->reset_with_axis(axis);
    else
        scale = new KLN2_orth_scale_transform_2d(1.0, 1.0, axis);
}

void KLN2_transform_2d::set_rotation(double angle) {
    cosang = std::cos(angle);
    sinang = std::sin(angle);
    translation = QTW_vec2(0.0, 0.0);
    offset_1 = 0.0;
    offset_2 = 0.0;
    scale->reset();
}

void KLN2_transform_2d::set_rotation_about(const QTW_vec2& centre, double a, double b, double t) {
    if (t * t > a * a + b * b) {
        cosang = 1.0;
        sinang = 0.0;
        translation = QTW_vec2(0.0, 0.0);
    } else {
        const double l = std::sqrt(a * a + b * b);
        const double c = b / l;
        const double s = a / l;
        cosang = c;
        sinang = s;
        translation = QTW_vec2((1.0 - c) * centre.x - s * centre.y, (1.0 - c) * centre.y + s * centre.x);
    }
    offset_1 = 0.0;
    offset_2 = 0.0;
    scale->reset();
}

void KLN2_transform_2d::set_translation(const QTW_vec2& v) {
    cosang = 1.0;
    sinang = 0.0;
    translation = v;
    offset_1 = 0.0;
    offset_2 = 0.0;
    scale->reset();
}

bool KLN2_transform_2d::set_from_rigid_matrix(const double (*matrix)[3], double t_a, double t_b,
                                              const double* offset_1_in, const double* offset_2_in,
                                              const double* factor) {
    bool rotation = true;
    if (matrix != nullptr) {
        cosang = matrix[0][0];
        sinang = matrix[0][1];
        translation = QTW_vec2(matrix[0][2], matrix[1][2]);
        rotation = std::fabs(matrix[1][1] - cosang) <= t_a && std::fabs(sinang + matrix[1][0]) <= t_a;
        const double length = std::sqrt(cosang * cosang + sinang * sinang);
        if (t_b < std::fabs(length) && t_b < std::fabs(length - 1.0)) {
            cosang /= length;
            sinang /= length;
        }
    }
    if (offset_1_in != nullptr)
        offset_1 = *offset_1_in;
    if (offset_2_in != nullptr)
        offset_2 = *offset_2_in;
    if (factor != nullptr)
        set_scale_factor(*factor);
    return rotation;
}

bool KLN2_transform_2d::set_from_trans2(const QTW_trans2* q) {
    if (q == nullptr)
        return false;
    offset_1 = q->offset_1();
    offset_2 = q->offset_2();
    cosang = q->my_cosang();
    sinang = q->my_sinang();
    translation = q->translation();
    const double x = q->my_scale();
    if (scale->kind == 0) {
        if (x != 1.0)
            scale = new KLN2_iso_scale_transform_2d(x);
    } else {
        set_scale_factor(x);
    }
    return true;
}

void KLN2_transform_2d::set_scale_factor(double x) {
    if (scale->kind == 1) {
        scale->set_factor(x);
    } else if (scale->kind == 2) {
        if (scale->is_exact_isotropic())
            scale->set_factor(x);
    } else if (x != 1.0) {
        scale = new KLN2_iso_scale_transform_2d(x);
    }
}

void KLN2_transform_2d::normalise_rotation() {
    const double l = std::sqrt(cosang * cosang + sinang * sinang);
    cosang /= l;
    sinang /= l;
}

void KLN2_transform_2d::drop_identity_scale(double t) {
    if (scale->kind == 2 && scale->is_identity(t))
        replace_scale(KLN2_identity_trf_instance());
}

void KLN2_transform_2d::keep_scale_product_above(double t_a, double t_b, KLN2_transform_2d& other) const {
    if (non_degenerate_within(scale, t_a))
        other.scale->keep_product_above(scale, t_b);
}

void KLN2_transform_2d::replace_scale(KLN2_scale_trf_base* s) {
    if (s == scale)
        return;
    if (scale != nullptr && scale->kind != 0)
        delete scale;
    scale = s != nullptr ? s : KLN2_identity_trf_instance();
}

void KLN2_transform_2d::rotate_about(const QTW_vec2& centre, double sine, double cosine, double length_tol,
                                     double angular, double precision) {
    KLN2_transform_2d r;
    r.set_rotation_about(centre, sine, cosine, length_tol);
    r.compose(*this, angular, precision);
}

void KLN2_transform_2d::rotate_by_angle(double angle, double length_tol, double angular, double precision) {
    rotate_about(QTW_vec2(0.0, 0.0), std::sin(angle), std::cos(angle), length_tol, angular, precision);
}

void KLN2_transform_2d::scale_by(double f) {
    translation = translation * f;
    if (scale->kind != 0)
        scale->multiply_factor(f);
    else if (f != 1.0)
        scale = new KLN2_iso_scale_transform_2d(f);
}

void KLN2_transform_2d::scale_about(const QTW_vec2& centre, double f) {
    translation = (1.0 - f) * centre + f * translation;
    if (scale->kind != 0)
        scale->multiply_factor(f);
    else if (f != 1.0)
        scale = new KLN2_iso_scale_transform_2d(f);
}

namespace {

void add_scaled_offset(double& offset, const KLN2_scale_trf_base* s, double d, double t) {
    if (s->kind != 0 && s->is_non_degenerate(t)) {
        if (s->kind == 2 && !s->is_exact_isotropic())
            return;
        offset += d / s->factor();
        return;
    }
    offset += d;
}

} // namespace

void KLN2_transform_2d::add_to_offset_1(double d, double t) { add_scaled_offset(offset_1, scale, d, t); }
void KLN2_transform_2d::add_to_offset_2(double d, double t) { add_scaled_offset(offset_2, scale, d, t); }

void KLN2_transform_2d::remove_scale_about(const QTW_vec2& p, bool keep_angle, double tol) {
    if (scale->kind == 0)
        return;
    const bool isotropic = scale->kind == 1 || scale->is_isotropic(tol);
    if (keep_angle && isotropic) {
        const double f = scale->factor();
        const double angle = (tol > std::fabs(sinang) && tol > std::fabs(cosang)) ? 0.0 : std::atan2(sinang, cosang);
        const QTW_vec2 v = (f - 1.0) * turned(p, cosang, sinang) + translation;
        cosang = std::cos(angle);
        sinang = std::sin(angle);
        translation = v;
    } else {
        QTW_vec2 image = p;
        transform_point(image);
        translation = image - turned(p, cosang, sinang);
    }
    offset_1 = 0.0;
    offset_2 = 0.0;
    scale->reset();
}

void KLN2_transform_2d::absorb_scale_into_radius(const QTW_vec2& centre, double radius, double tol) {
    if (scale->kind == 0)
        return;
    const double o1 = offset_1;
    const double f = scale->factor();
    const double r = std::fabs(o1) >= 0.2 * tol ? radius + o1 : radius;
    remove_scale_about(centre, false, 0.0);
    offset_1 = (f - 1.0) * r + o1;
}

void KLN2_transform_2d::absorb_scale_into_radii(const QTW_vec2& centre, double major, double minor, double tol) {
    if (scale->kind == 0)
        return;
    const double o1 = offset_1;
    const double o2 = offset_2;
    const double f = scale->factor();
    const double a = std::fabs(o1) >= 0.2 * tol ? major + o1 : major;
    const double b = std::fabs(o2) >= 0.2 * tol ? minor + o2 : minor;
    translation = translation + (f - 1.0) * turned(centre, cosang, sinang);
    scale->reset();
    offset_1 = o1 + (f - 1.0) * a;
    offset_2 = o2 + (f - 1.0) * b;
}

void KLN2_transform_2d::make_rigid_for_line(const QTW_vec2& p, const QTW_vec2& d, bool keep_angle, double res_linear,
                                            double res_angular, double precision) {
    if (scale->kind == 0)
        return;
    const KLN2_transform_2d copy(*this);
    remove_scale_about(p, keep_angle, precision);
    QTW_vec2 d1 = d;
    copy.scale->apply(d1.x, d1.y);
    d1 = turned(d1, copy.cosang, copy.sinang).normalised();
    const QTW_vec2 d2 = turned(d, cosang, sinang);
    QTW_vec2 q = p;
    copy.transform_point(q);
    const double a = d2 % d1;
    const double b = d2 * d1;
    KLN2_transform_2d r2;
    if (!(res_linear * res_linear > a * a + b * b)) {
        const double l = std::sqrt(a * a + b * b);
        const double c = a / l;
        const double s = -b / l;
        r2.cosang = c;
        r2.sinang = s;
        r2.translation = QTW_vec2((1.0 - c) * q.x - s * q.y, (1.0 - c) * q.y + s * q.x);
    }
    r2.compose(*this, res_angular, precision);
}

void KLN2_transform_2d::absorb_scale_into_spacing(double value, double tol, bool keep_angle, double precision) {
    if (scale->kind == 0)
        return;
    const double f = scale->factor();
    const double o1 = offset_1;
    const double d = std::fabs(o1) < 0.2 * tol ? (f - 1.0) * value : (f - 1.0) * value + f * o1;
    if (keep_angle) {
        const double angle =
            (precision > std::fabs(sinang) && precision > std::fabs(cosang)) ? 0.0 : std::atan2(sinang, cosang);
        cosang = std::cos(angle);
        sinang = std::sin(angle);
    }
    translation = QTW_vec2(0.0, 0.0);
    offset_2 = 0.0;
    scale->reset();
    offset_1 = d;
}

void KLN2_transform_2d::absorb_scale_into_size(double value, double tol) {
    if (scale->kind == 0)
        return;
    const double f = scale->factor();
    const double o1 = offset_1;
    const double d = std::fabs(o1) < 0.2 * tol ? (f - 1.0) * value : (f - 1.0) * value + f * o1;
    set_identity();
    offset_1 = d;
}
