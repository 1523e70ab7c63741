#include "kln2/geometry/cc_curve.h"

#include "kln2/geometry/qc_bezier.h"
#include "kln2/util/trans2.h"

#include <cmath>
#include <initializer_list>

namespace {

// Newton steps of a projection onto the curve.
constexpr int max_projection_steps = 40;

// Projects q onto the curve by Newton steps on the angle between q - C(t)
// and the tangent, starting from t; answers the last point evaluated.
QTW_vec2 cc_project_from(const KLN2_qc_bezier& bez, const KLN2_cc_curve& owner, const QTW_vec2& q, double& t)
{
    const double abs_acc = owner.resabs();
    const double nor_acc = owner.resnor();
    QTW_vec2 c(0.0, 0.0);
    for (int step_count = 0; step_count < max_projection_steps; ++step_count) {
        QTW_vec2 d(0.0, 0.0);
        bez.evaluate(t, &c, &d, nullptr, nullptr);
        const QTW_vec2 diff = q - c;
        const double dist = diff.length();
        const double speed = d.length();
        if (dist < abs_acc || speed < abs_acc)
            break;
        const double cosine = (diff / dist) % (d / speed);
        if (std::fabs(cosine) < nor_acc)
            break;
        const double step = cosine * dist / speed;
        if (step >= 0.0 && std::fabs(t - 1.0) < nor_acc) {
            t = 1.0;
            bez.evaluate(t, &c, nullptr, nullptr, nullptr);
            break;
        }
        if (step < 0.0 && std::fabs(t) < nor_acc) {
            t = 0.0;
            bez.evaluate(t, &c, nullptr, nullptr, nullptr);
            break;
        }
        t += step;
        if (t < 0.0)
            t = 0.0;
        if (t > 1.0)
            t = 1.0;
    }
    return c;
}

}  // namespace

KLN2_cc_curve::KLN2_cc_curve()
    : mach_acc_(0.0), abs_acc_(0.0), nor_acc_(0.0), bezier_flag_(false), rho_val_(0.0), n_points_(0),
      points_(nullptr)
{
}

KLN2_cc_curve::KLN2_cc_curve(const KLN2_cc_curve& other)
    : mach_acc_(other.mach_acc_), abs_acc_(other.abs_acc_), nor_acc_(other.nor_acc_),
      bezier_flag_(other.bezier_flag_), rho_val_(other.rho_val_), n_points_(other.n_points_),
      points_(other.n_points_ > 0 ? new QTW_vec2[other.n_points_] : nullptr)
{
    for (int i = 0; i < n_points_; ++i)
        points_[i] = other.points_[i];
}

KLN2_cc_curve& KLN2_cc_curve::operator=(const KLN2_cc_curve& other)
{
    if (&other == this)
        return *this;
    QTW_vec2* points = other.n_points_ > 0 ? new QTW_vec2[other.n_points_] : nullptr;
    for (int i = 0; i < other.n_points_; ++i)
        points[i] = other.points_[i];
    delete[] points_;
    points_ = points;
    n_points_ = other.n_points_;
    mach_acc_ = other.mach_acc_;
    abs_acc_ = other.abs_acc_;
    nor_acc_ = other.nor_acc_;
    bezier_flag_ = other.bezier_flag_;
    rho_val_ = other.rho_val_;
    return *this;
}

KLN2_cc_curve::~KLN2_cc_curve() { delete[] points_; }

void KLN2_cc_curve::clear()
{
    delete[] points_;
    points_ = nullptr;
    n_points_ = 0;
}

void KLN2_cc_curve::set_accuracies(double mach, double abs, double nor)
{
    mach_acc_ = mach;
    abs_acc_ = abs;
    nor_acc_ = nor;
}

bool KLN2_cc_curve::create_bezier(double rho, int n, const QTW_vec2* const pts)
{
    if (n != 3 || !pts)
        return false;
    set_n_control_points(3);
    for (int i = 0; i < 3; ++i)
        points_[i] = pts[i];
    rho_val_ = rho;
    bezier_flag_ = true;
    return true;
}

void KLN2_cc_curve::set_n_control_points(int n)
{
    clear();
    if (n > 0) {
        points_ = new QTW_vec2[n];
        n_points_ = n;
    }
}

void KLN2_cc_curve::update_control_point_positions(const QTW_vec2* const pts)
{
    for (int i = 0; i < n_points_; ++i)
        points_[i] = pts[i];
}

QTW_vec2 KLN2_cc_curve::start() const
{
    QTW_vec2 p(0.0, 0.0);
    evaluate(0.0, &p, nullptr, nullptr, nullptr);
    return p;
}

QTW_vec2 KLN2_cc_curve::end() const
{
    QTW_vec2 p(0.0, 0.0);
    evaluate(1.0, &p, nullptr, nullptr, nullptr);
    return p;
}

void KLN2_cc_curve::evaluate(double t, QTW_vec2* pos, QTW_vec2* der1, QTW_vec2* der2, QTW_vec2* der3) const
{
    if (n_points_ < 3) {
        // No conic yet: zero outputs, as for an invalid shape.
        for (QTW_vec2* out : {pos, der1, der2, der3})
            if (out)
                *out = QTW_vec2(0.0, 0.0);
        return;
    }
    const KLN2_qc_bezier bez(points_, rho_val_, this);
    bez.evaluate(t, pos, der1, der2, der3);
}

void KLN2_cc_curve::parameter(const QTW_vec2& q, double* t) const
{
    if (n_points_ < 3) {
        *t = 0.0;
        return;
    }
    const KLN2_qc_bezier bez(points_, rho_val_, this);
    double t0 = 0.0;
    double t1 = 1.0;
    const QTW_vec2 q0 = cc_project_from(bez, *this, q, t0);
    const QTW_vec2 q1 = cc_project_from(bez, *this, q, t1);
    const double a = (q - q0).length();
    double b = (q - q1).length();
    // The start from 0 wins unless the other result is closer by the margin.
    if ((q0 - q1).length() >= abs_acc_)
        b += abs_acc_;
    *t = a < b ? t0 : t1;
}

bool KLN2_cc_curve::direction(QTW_vec2& dir) const
{
    if (n_points_ < 3)
        return false;
    KLN2_qc_bezier bez(points_, rho_val_, this);
    return bez.direction(dir);
}

bool KLN2_cc_curve::conic_information(const QTW_vec2& dir, QTW_vec2& vertex, QTW_vec2& focus, double& e)
{
    if (n_points_ < 3)
        return false;
    KLN2_qc_bezier bez(points_, rho_val_, this);
    return bez.conic_information(dir, vertex, focus, e);
}

void KLN2_cc_curve::scale(double s)
{
    for (int i = 0; i < n_points_; ++i)
        points_[i] *= s;
}

void KLN2_cc_curve::transform(const double (*const m)[3])
{
    const QTW_trans2 t(m, nullptr, nullptr, nullptr);
    for (int i = 0; i < n_points_; ++i)
        t.apply(&points_[i]);
}
