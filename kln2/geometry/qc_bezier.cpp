#include "kln2/geometry/qc_bezier.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

QTW_vec2 unit(const QTW_vec2& v) { return v / v.length(); }

// Q(p, q, r) of the implicit coefficients.
double implicit_q(double p, double q, double r, double f, double u)
{
    return (4.0 * p * q - r * r) * f + (p * q + r * r / 4.0) + (4.0 * p * q + r * r) * u;
}

// How far Q misses the focal-sum property of the ellipse with centre Z,
// semi-axes a >= b and major axis along d.
double qc_focal_error(const QTW_vec2& q, const QTW_vec2& z, const QTW_vec2& d, double a, double b)
{
    const double c = a * std::sqrt(1.0 - b * b / (a * a));
    return std::fabs((q - (z + c * d)).length() + (q - (z - c * d)).length() - 2.0 * a);
}

}  // namespace

// ---------------------------------------------------------------- implicit base

KLN2_qc_base::KLN2_qc_base(const KLN2_cc_curve* owner)
    : owner_(owner), unit_length_(1.0), origin_(0.0, 0.0), coeffs_{0.0, 0.0, 0.0, 0.0, 0.0, 0.0}
{
}

double KLN2_qc_base::machine_accuracy() const { return owner_ ? owner_->machine_accuracy() : 0.0; }
double KLN2_qc_base::resabs() const { return owner_ ? owner_->resabs() : 0.0; }
double KLN2_qc_base::resnor() const { return owner_ ? owner_->resnor() : 0.0; }

bool KLN2_qc_base::direction(double tol, QTW_vec2& dir) const
{
    const double a = coeffs_[0];
    const double b = coeffs_[1];
    const double c = coeffs_[2];
    if (std::fabs(a - c) >= tol) {
        const double phi = std::atan(2.0 * b / (a - c));
        dir = QTW_vec2(std::cos(phi / 2.0), std::sin(phi / 2.0));
        return true;
    }
    if (std::fabs(2.0 * b) >= tol) {
        dir = QTW_vec2(0.7071067811865476, 0.7071067811865476);
        return true;
    }
    if (std::fabs(a) <= tol) {
        dir = QTW_vec2(1.0, 0.0);
        return false;
    }
    return true;  // a circle: every direction is an axis
}

void KLN2_qc_base::principal_terms(const QTW_vec2& d, double& ap, double& cp, double& dp, double& ep) const
{
    const double a = coeffs_[0], b = coeffs_[1], c = coeffs_[2], dd = coeffs_[3], e = coeffs_[4];
    ap = a * d.x * d.x + 2.0 * b * d.x * d.y + c * d.y * d.y;
    cp = a * d.y * d.y - 2.0 * b * d.x * d.y + c * d.x * d.x;
    dp = dd * d.x + e * d.y;
    ep = e * d.x - dd * d.y;
}

bool KLN2_qc_base::get_ellipse(const QTW_vec2& dir, QTW_vec2& centre, double& a, double& b, double& e,
                               QTW_vec2& vertex, QTW_vec2& focus) const
{
    const double mach = machine_accuracy();
    double ap, cp, dp, ep;
    principal_terms(dir, ap, cp, dp, ep);
    if (std::fabs(ap) < mach || std::fabs(cp) < mach)
        return false;
    const QTW_vec2 n(-dir.y, dir.x);
    const QTW_vec2 z = (-dp / ap) * dir + (-ep / cp) * n;
    const double k = dp * dp / ap - coeffs_[5] + ep * ep / cp;
    if (k / ap < mach || k / cp < mach)
        return false;
    double la, lb;
    if (ap > cp) {
        la = std::sqrt(k / cp);
        lb = std::sqrt(k / ap);
        e = std::sqrt(1.0 - cp / ap);
    } else {
        la = std::sqrt(k / ap);
        lb = std::sqrt(k / cp);
        e = std::sqrt(1.0 - ap / cp);
    }
    const QTW_vec2 v = z - la * dir;
    const QTW_vec2 f = z - la * e * dir;
    centre = origin_ + unit_length_ * z;
    vertex = origin_ + unit_length_ * v;
    focus = origin_ + unit_length_ * f;
    a = la * unit_length_;
    b = lb * unit_length_;
    return true;
}

bool KLN2_qc_base::get_hyperbola(const QTW_vec2& dir, QTW_vec2& centre, double& a, double& b, double& e,
                                 QTW_vec2& vertex, QTW_vec2& focus) const
{
    const double mach = machine_accuracy();
    double ap, cp, dp, ep;
    principal_terms(dir, ap, cp, dp, ep);
    if (std::fabs(ap) < mach || std::fabs(cp) < mach)
        return false;
    const QTW_vec2 n(-dir.y, dir.x);
    const QTW_vec2 z = (-dp / ap) * dir + (-ep / cp) * n;
    const double p = ap * cp;
    if (!(p < -mach))
        return false;
    const double kp = p * coeffs_[5] - ep * ep * ap - dp * dp * cp;
    if (std::fabs(kp) < mach)
        return false;
    const double a2 = -kp / (p * ap);
    const double b2 = kp / (p * cp);
    if (a2 < 0.0 || b2 < 0.0)
        return false;
    const double la = std::sqrt(a2);
    const double lb = std::sqrt(b2);
    e = std::sqrt(1.0 - ap / cp);
    const QTW_vec2 v = z + la * dir;
    const QTW_vec2 f = z + la * e * dir;
    centre = origin_ + unit_length_ * z;
    vertex = origin_ + unit_length_ * v;
    focus = origin_ + unit_length_ * f;
    a = la * unit_length_;
    b = lb * unit_length_;
    return true;
}

// ---------------------------------------------------------------- Bezier form

KLN2_qc_bezier::KLN2_qc_bezier(const QTW_vec2* points, double rho, const KLN2_cc_curve* owner)
    : KLN2_qc_base(owner), is_implicitized_(false), points_{points[0], points[1], points[2]}, rho_val_(rho)
{
}

QTW_vec2 KLN2_qc_bezier::shoulder() const
{
    const QTW_vec2 m = (points_[0] + points_[2]) / 2.0;
    return m + rho_val_ * (points_[1] - m);
}

bool KLN2_qc_bezier::evaluate(double t, QTW_vec2* pos, QTW_vec2* der1, QTW_vec2* der2, QTW_vec2* der3) const
{
    return evaluator(t, pos, der1, der2, der3);
}

bool KLN2_qc_bezier::evaluator(double t, QTW_vec2* pos, QTW_vec2* der1, QTW_vec2* der2, QTW_vec2* der3) const
{
    const double eps = machine_accuracy();
    if (rho_val_ < eps || 1.0 - rho_val_ < eps) {
        for (QTW_vec2* out : {pos, der1, der2, der3})
            if (out)
                *out = QTW_vec2(0.0, 0.0);
        return false;
    }
    const QTW_vec2& p0 = points_[0];
    const QTW_vec2& p1 = points_[1];
    const QTW_vec2& p2 = points_[2];
    const double w = rho_val_ / (1.0 - rho_val_);
    const double s = 1.0 - t;
    // Numerator N and denominator D of C = N / D, with their derivatives.
    const QTW_vec2 n = (s * s) * p0 + (2.0 * w * t * s) * p1 + (t * t) * p2;
    const double d = s * s + 2.0 * w * t * s + t * t;
    const double d1 = (2.0 * t - 1.0) * (2.0 - 2.0 * w);
    const double d2 = 4.0 * (1.0 - w);
    if (pos)
        *pos = n / d;
    if (!der1 && !der2 && !der3)
        return true;
    const QTW_vec2 n1 = (2.0 * (t - 1.0)) * p0 + (2.0 * w * (1.0 - 2.0 * t)) * p1 + (2.0 * t) * p2;
    const double dd = d * d;
    const double ddd = dd * d;
    if (der1)
        *der1 = n1 / d - (d1 / dd) * n;
    if (!der2 && !der3)
        return true;
    const QTW_vec2 n2 = 2.0 * (p0 - (2.0 * w) * p1 + p2);
    if (der2)
        *der2 = n2 / d - (2.0 * d1 / dd) * n1 - (d2 / dd) * n + (2.0 * d1 * d1 / ddd) * n;
    if (der3)
        *der3 = (-3.0 * d1 / dd) * n2 - (3.0 * d2 / dd) * n1 + (6.0 * d1 * d1 / ddd) * n1 +
                (6.0 * d1 * d2 / ddd) * n - (6.0 * d1 * d1 * d1 / (ddd * d)) * n;
    return true;
}

KLN2_qc_type KLN2_qc_bezier::type() const
{
    const double eps = machine_accuracy();
    const double rho = rho_val_;
    if (rho < 0.5 - eps)
        return rho < eps ? KLN2_QC_LINE : KLN2_QC_ELLIPSE;
    if (rho > 0.5 + eps)
        return rho > 1.0 - eps ? KLN2_QC_LINE_PAIR : KLN2_QC_HYPERBOLA;
    return KLN2_QC_PARABOLA;
}

KLN2_qc_degenerate_type KLN2_qc_bezier::degenerate_type() const
{
    const double delta = resabs();
    const QTW_vec2& p0 = points_[0];
    const QTW_vec2& p1 = points_[1];
    const QTW_vec2& p2 = points_[2];
    const double l01 = (p1 - p0).length();
    const double l12 = (p2 - p1).length();
    const double l02 = (p2 - p0).length();
    if (l01 < delta && l12 < delta && l02 < delta)
        return KLN2_QC_DEGENERATE_POINT;
    if (l02 < delta)
        return KLN2_QC_DEGENERATE_CLOSED;
    if (std::fabs((p1 - p0) * unit(p2 - p0)) < delta)
        return KLN2_QC_DEGENERATE_COLLINEAR;
    const QTW_vec2 s = shoulder();
    const KLN2_qc_type kind = type();
    if (kind == KLN2_QC_LINE_PAIR || (p1 - s).length() < delta)
        return KLN2_QC_DEGENERATE_CORNER;
    const QTW_vec2 m = (p0 + p2) / 2.0;
    if (kind == KLN2_QC_LINE || (s - m).length() < delta)
        return KLN2_QC_DEGENERATE_CHORD;
    return KLN2_QC_NOT_DEGENERATE;
}

bool KLN2_qc_bezier::symmetric(double tol) const
{
    const double a = (points_[1] - points_[0]).length();
    const double b = (points_[2] - points_[1]).length();
    return a >= tol && b >= tol && std::fabs(a - b) < tol;
}

bool KLN2_qc_bezier::centre(QTW_vec2& z) const
{
    if (type() == KLN2_QC_PARABOLA)
        return false;
    const QTW_vec2 m = (points_[0] + points_[2]) / 2.0;
    const double rho = rho_val_;
    if (rho <= 0.5)
        z = points_[1] + ((1.0 - rho) * (1.0 - rho) / (1.0 - 2.0 * rho)) * (m - points_[1]);
    else
        z = m + (rho * rho / (2.0 * rho - 1.0)) * (points_[1] - m);
    return true;
}

KLN2_qc_ellipse_type KLN2_qc_bezier::ellipse_type(double tol) const
{
    QTW_vec2 z;
    if (type() == KLN2_QC_PARABOLA || rho_val_ > 0.5 || !centre(z))
        return KLN2_QC_ELLIPSE_NONE;
    if (!symmetric(tol))
        return KLN2_QC_ELLIPSE_GENERAL;
    if (type() == KLN2_QC_LINE)
        return KLN2_QC_ELLIPSE_MINOR_ON_AXIS;
    const double r0 = (points_[0] - z).length();
    const double r2 = (points_[2] - z).length();
    const double rs = (shoulder() - z).length();
    if (std::fabs(r0 - r2) > tol)
        return KLN2_QC_ELLIPSE_GENERAL;
    if (std::fabs(r0 - rs) < tol && std::fabs(r2 - rs) < tol)
        return KLN2_QC_ELLIPSE_CIRCLE;
    if (rs >= r0 - tol)
        return KLN2_QC_ELLIPSE_MAJOR_ON_AXIS;
    return KLN2_QC_ELLIPSE_MINOR_ON_AXIS;
}

void KLN2_qc_bezier::implicitize()
{
    const QTW_vec2& p0 = points_[0];
    const QTW_vec2& p1 = points_[1];
    const QTW_vec2& p2 = points_[2];
    origin_ = p0;
    double l = std::max((p1 - p0).length(), std::max((p2 - p1).length(), (p2 - p0).length()));
    if (!(l > 0.0))
        l = 1.0;  // all three points coincide: keep the unit scale
    unit_length_ = l;
    const double x0 = 0.0, y0 = 0.0;
    const double x1 = (p1.x - p0.x) / l, y1 = (p1.y - p0.y) / l;
    const double x2 = (p2.x - p0.x) / l, y2 = (p2.y - p0.y) / l;
    const double f = rho_val_ - 0.5;
    const double u = f * f;

    const double a = implicit_q(y2 - y1, y0 - y1, y2 - y0, f, u);
    const double c = implicit_q(x0 - x1, x2 - x1, x2 - x0, f, u);
    const double s = (y2 - y0) * (x2 - x0);
    const double w = (x0 - x1) * (y2 - y1) + (y0 - y1) * (x2 - x1);
    const double b = (s - 2.0 * w) * f - (w / 2.0 + s / 4.0) - (2.0 * w + s) * u;
    const double k0 = y1 * x0 - x1 * y0;
    const double k1 = x2 * y1 - y2 * x1;
    const double k2 = x2 * y0 - y2 * x0;
    const double t = k0 * (y2 - y1) + k1 * (y0 - y1);
    const double v = k0 * (x2 - x1) + k1 * (x0 - x1);
    const double ky = k2 * (y2 - y0);
    const double kx = k2 * (x2 - x0);
    const double d = t / 2.0 + ky / 4.0 + (2.0 * t - ky) * f + (2.0 * t + ky) * u;
    const double e = (kx - 2.0 * v) * f - (v / 2.0 + kx / 4.0) - (2.0 * v + kx) * u;
    const double ff = implicit_q(k0, k1, k2, f, u);
    coeffs_[0] = a;
    coeffs_[1] = b;
    coeffs_[2] = c;
    coeffs_[3] = d;
    coeffs_[4] = e;
    coeffs_[5] = ff;
    set_implicitized();
}

bool KLN2_qc_bezier::simple_direction(QTW_vec2& dir) const
{
    const QTW_vec2 m = (points_[0] + points_[2]) / 2.0;
    // The median of the control triangle is parallel to a parabola's axis,
    // and is an axis of a symmetric conic.
    if (type() == KLN2_QC_PARABOLA) {
        dir = unit(m - points_[1]);
        return true;
    }
    const double abs_acc = resabs();
    if (!symmetric(abs_acc))
        return false;
    if (rho_val_ > 0.5) {
        dir = unit(m - points_[1]);
        return true;
    }
    switch (ellipse_type(abs_acc)) {
    case KLN2_QC_ELLIPSE_MAJOR_ON_AXIS:
    case KLN2_QC_ELLIPSE_CIRCLE:
        dir = unit(m - points_[1]);
        return true;
    case KLN2_QC_ELLIPSE_MINOR_ON_AXIS:
        dir = unit(points_[2] - points_[0]);
        return true;
    default:
        return false;
    }
}

bool KLN2_qc_bezier::direction(QTW_vec2& dir)
{
    const QTW_vec2& p0 = points_[0];
    const QTW_vec2& p1 = points_[1];
    const QTW_vec2& p2 = points_[2];
    const double abs_acc = resabs();
    const QTW_vec2 m = (p0 + p2) / 2.0;
    dir = QTW_vec2(1.0, 0.0);
    if ((p1 - p0).length() < abs_acc && (p2 - p1).length() < abs_acc && (p2 - p0).length() < abs_acc)
        return false;
    if ((p2 - p0).length() < abs_acc) {
        dir = unit(m - p1);
        return true;
    }
    const KLN2_qc_type kind = type();
    if (kind == KLN2_QC_LINE_PAIR) {
        dir = unit(unit(p0 - p1) + unit(p2 - p1));  // the bisector at P1
        return true;
    }
    const QTW_vec2 t = unit(p2 - p0);
    const QTW_vec2 nt = !t;
    const QTW_vec2 g = p1 - ((p1 - p0) % nt) * nt;  // foot of P1 on the chord line
    if (kind == KLN2_QC_LINE) {
        dir = (g - m).length() < abs_acc ? t : unit(m - g);
        return true;
    }
    if (std::fabs((p1 - p0) * t) < abs_acc) {
        if ((g - m).length() < abs_acc)
            dir = (kind == KLN2_QC_PARABOLA || kind == KLN2_QC_HYPERBOLA) ? nt : t;
        else
            dir = unit(m - g);
        return true;
    }
    if (simple_direction(dir))
        return true;

    if (!implicitized())
        implicitize();
    dir = unit(m - p1);
    const double rho = rho_val_;
    const double tol = abs_acc * abs_acc * std::max(4.0 * rho * rho, (1.0 - rho) * (1.0 - rho));
    if (!KLN2_qc_base::direction(tol, dir))
        return false;
    // The two candidates are dir and !dir.
    if (rho > 0.5) {
        const QTW_vec2 r = unit(unit(m - p1) + unit(unit(p0 - p1) + unit(p2 - p1)));
        if (std::fabs(!dir * r) < std::fabs(dir * r))
            dir = !dir;
        if (dir % r < 0.0)
            dir = -dir;
        return true;
    }
    QTW_vec2 z, vertex, focus;
    double a = 0.0, b = 0.0, e = 0.0;
    if (get_ellipse(dir, z, a, b, e, vertex, focus)) {
        if (std::fabs(a - b) < abs_acc) {
            dir = unit(m - p1);  // nearly a circle
            return true;
        }
        if (qc_focal_error(p0, z, dir, a, b) > qc_focal_error(p0, z, !dir, a, b))
            dir = !dir;
    } else if (std::fabs(dir * t) > std::fabs(!dir * t)) {
        dir = !dir;  // the candidate more nearly along the chord
    }
    // Orientation: across the chord away from P1's side, or along the chord.
    const double h = (p1 - p0) % nt;
    const QTW_vec2 across = h > 0.0 ? -nt : nt;
    const QTW_vec2 along = (m - g).length() > abs_acc ? unit(m - g) : t;
    const QTW_vec2 reference = std::fabs(dir * along) < std::fabs(dir * across) ? along : across;
    if (dir % reference < 0.0)
        dir = -dir;
    return true;
}

bool KLN2_qc_bezier::conic_information(const QTW_vec2& dir, QTW_vec2& vertex, QTW_vec2& focus, double& e)
{
    const QTW_vec2& p0 = points_[0];
    const QTW_vec2& p1 = points_[1];
    const QTW_vec2& p2 = points_[2];
    switch (degenerate_type()) {
    case KLN2_QC_DEGENERATE_POINT:
    case KLN2_QC_DEGENERATE_COLLINEAR:
        vertex = focus = p1;
        e = 1.0;
        return false;
    case KLN2_QC_DEGENERATE_CLOSED:
        vertex = focus = shoulder();
        e = 1.0;
        return true;
    case KLN2_QC_DEGENERATE_CORNER:
        vertex = focus = p1;
        e = 1.0;
        return true;
    case KLN2_QC_DEGENERATE_CHORD:
        vertex = focus = dir % (p2 - p0) > 0.0 ? p0 : p2;
        e = 1.0;
        return true;
    case KLN2_QC_NOT_DEGENERATE:
        break;
    }
    const double abs_acc = resabs();
    const double nor_acc = resnor();
    if (std::fabs(rho_val_ - 0.5) <= nor_acc) {
        // A parabola: rays along the axis reflect in the end tangents
        // through the focus.
        e = 1.0;
        const QTW_vec2 g = unit(p1 - p0);
        const QTW_vec2 m = unit(p2 - p1);
        const QTW_vec2 t = (dir % g) * g - (dir * g) * !g;
        const QTW_vec2 q = (dir % m) * m - (dir * m) * !m;
        const double w = t * q;
        QTW_vec2 f;
        if (std::fabs(w) < nor_acc) {
            if (!(std::fabs((p2 - p0) * t) < abs_acc))
                return false;
            f = (p0 + p2) / 2.0;
        } else {
            f = p0 + (((p2 - p0) * q) / w) * t;
        }
        const QTW_vec2 c = p0 - (p0 - f).length() * dir;  // a point of the directrix
        vertex = f - (std::fabs((f - c) % dir) / 2.0) * dir;
        focus = f;
        return true;
    }
    QTW_vec2 z;
    if (!centre(z))
        return false;
    if (!implicitized())
        implicitize();
    QTW_vec2 centre_found;
    double a = 0.0, b = 0.0;
    if (rho_val_ > 0.5) {
        if (!get_hyperbola(dir, centre_found, a, b, e, vertex, focus)) {
            e = 1.0;
            vertex = focus = shoulder();
        }
    } else if (!get_ellipse(dir, centre_found, a, b, e, vertex, focus)) {
        e = 1.0;
        vertex = focus = dir % (p2 - p0) > 0.0 ? p0 : p2;
    }
    return consistent_info(dir, vertex, focus, e);
}

bool KLN2_qc_bezier::consistent_info(const QTW_vec2& dir, const QTW_vec2& v, const QTW_vec2& f, double e) const
{
    const double abs_acc = resabs();
    const double nor_acc = resnor();
    const double mach = machine_accuracy();
    if (e < nor_acc)
        return true;  // a circle
    const double a = (v - f).length();
    if (std::fabs(1.0 - e) < nor_acc && a < abs_acc)
        return true;
    if (a > abs_acc && dir % unit(f - v) < 0.0)
        return false;
    // G: a point of the directrix, the line through G perpendicular to dir.
    const QTW_vec2 gp = v - (a / e) * dir;
    const double g = (f - gp).length();
    if (g < abs_acc)
        return true;
    // Samples of the curve must keep focal distance = e * directrix distance.
    for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        QTW_vec2 l, d;
        evaluate(t, &l, &d, nullptr, nullptr);
        const QTW_vec2 tangent = unit(d);
        if (std::fabs(dir * tangent) < 10.0 * nor_acc)
            continue;
        const QTW_vec2 h = l - ((l - gp) % dir) * dir;
        const double c = (h - gp).length();
        const double aa = 1.0 - e * e;
        QTW_vec2 best;
        if (std::fabs(aa) < mach) {
            best = h + ((c * c + g * g) / (2.0 * g)) * dir;
        } else {
            const double root = std::sqrt(std::max(0.0, 4.0 * (e * e * g * g - (1.0 - e * e) * c * c)));
            const QTW_vec2 s1 = h + ((2.0 * g + root) / (2.0 * aa)) * dir;
            const QTW_vec2 s2 = h + ((2.0 * g - root) / (2.0 * aa)) * dir;
            best = (s1 - l).length() < (s2 - l).length() ? s1 : s2;
        }
        if ((best - l).length() > abs_acc)
            return false;
    }
    return true;
}
