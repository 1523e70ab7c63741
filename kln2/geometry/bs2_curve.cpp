#include "kln2/geometry/bs2_curve.h"

int bs2_binomial(int n, int k)
{
    static const int table[8][8] = {
        {1, 0, 0, 0, 0, 0, 0, 0},     {1, 1, 0, 0, 0, 0, 0, 0},      {1, 2, 1, 0, 0, 0, 0, 0},
        {1, 3, 3, 1, 0, 0, 0, 0},     {1, 4, 6, 4, 1, 0, 0, 0},      {1, 5, 10, 10, 5, 1, 0, 0},
        {1, 6, 15, 20, 15, 6, 1, 0},  {1, 7, 21, 35, 35, 21, 7, 1},
    };
    if (n < 8)
        return n >= 0 && k >= 0 && k < 8 ? table[n][k] : 0;
    if (k == n)
        return 1;
    // n (n-1) ... (n-k+1) / k!: dividing in turn keeps every step whole.
    long long c = 1;
    for (int i = 1; i <= k; ++i)
        c = c * (n - k + i) / i;
    return static_cast<int>(c);
}

KLN2_bs2_curve::KLN2_bs2_curve() : rational_flag_(0) {}

KLN2_bs2_curve::KLN2_bs2_curve(const KLN2_bs2_curve& other)
    : basis_(other.basis_), control_points_(other.control_points_), rational_flag_(other.rational_flag_)
{
}

KLN2_bs2_curve& KLN2_bs2_curve::operator=(const KLN2_bs2_curve& other)
{
    if (&other == this)
        return *this;
    basis_ = other.basis_;
    control_points_ = other.control_points_;
    rational_flag_ = other.rational_flag_;
    return *this;
}

KLN2_bs2_curve::~KLN2_bs2_curve() = default;

void KLN2_bs2_curve::allocate_cp()
{
    const int n = basis_.ncp() > 0 ? basis_.ncp() : 0;
    if (control_points_.Size() != n)
        control_points_.resize(n, 0);
}

void KLN2_bs2_curve::set_cp(const KLN2_bs2_wvec* points)
{
    allocate_cp();
    for (int i = 0; i < control_points_.Size(); ++i)
        control_points_[i] = points[i];
    compute_rational();
}

void KLN2_bs2_curve::set_cp(const KLN2_bs2_ArrKLN2_bs2_wvec& points) { set_cp(points.Ptr()); }

void KLN2_bs2_curve::set_cp(const KLN2_bs2_evec* points)
{
    allocate_cp();
    for (int i = 0; i < control_points_.Size(); ++i)
        control_points_[i] = KLN2_bs2_wvec{points[i].x, points[i].y, 1.0};
    rational_flag_ = 0;
}

bool KLN2_bs2_curve::has_non_unit_weight() const
{
    for (int i = 0; i < control_points_.Size(); ++i)
        if (control_points_[i].w != 1.0)
            return true;
    return false;
}

void KLN2_bs2_curve::compute_rational() { rational_flag_ = has_non_unit_weight() ? 1 : 0; }

void KLN2_bs2_curve::rational(int flag, BS_NonRationalAction action)
{
    rational_flag_ = flag;
    if (flag == 0 && action == BS_RESET_WEIGHTS)
        for (int i = 0; i < control_points_.Size(); ++i)
            control_points_[i].w = 1.0;
}

int KLN2_bs2_curve::check() const
{
    if (!basis_.check())
        return 0;
    if (control_points_.Size() != basis_.ncp())
        return 0;
    if (!rational_flag_ && has_non_unit_weight())
        return 0;
    return 1;
}

void KLN2_bs2_curve::clear()
{
    basis_.clear();
    control_points_.clear();
    rational_flag_ = 0;
}

void KLN2_bs2_curve::clear_cp() { control_points_.clear(); }

KLN2_bs2_evec KLN2_bs2_curve::start() const
{
    KLN2_bs2_evec p;
    evaluate(KLN2_bs2_parameter(startU(), KLN2_bs2_parameter::SIDE_LOWER), 0, &p);
    return p;
}

KLN2_bs2_evec KLN2_bs2_curve::end() const
{
    KLN2_bs2_evec p;
    evaluate(KLN2_bs2_parameter(endU(), KLN2_bs2_parameter::SIDE_LOWER), 0, &p);
    return p;
}

void KLN2_bs2_curve::evaluate(const KLN2_bs2_parameter& parameter, int nder, KLN2_bs2_wvec* out) const
{
    const int p = basis_.degree();
    KLN2_bs2_bf_eval_array b(nder + 1, p + 1);
    const int span = basis_.evaluate(parameter, nder, b);
    const KLN2_bs2_wvec* c = control_points_.Ptr() + (span - p);
    for (int k = 0; k <= nder; ++k) {
        KLN2_bs2_wvec sum{0.0, 0.0, 0.0};
        for (int j = 0; j <= p; ++j) {
            const double f = b(k, j);
            sum.x += f * c[j].x;
            sum.y += f * c[j].y;
            sum.w += f * c[j].w;
        }
        out[k] = sum;
    }
}

void KLN2_bs2_curve::evaluate(const KLN2_bs2_parameter& parameter, int nder, KLN2_bs2_evec* out) const
{
    if (!rational_flag_) {
        const int p = basis_.degree();
        KLN2_bs2_bf_eval_array b(nder + 1, p + 1);
        const int span = basis_.evaluate(parameter, nder, b);
        const KLN2_bs2_wvec* c = control_points_.Ptr() + (span - p);
        for (int k = 0; k <= nder; ++k) {
            KLN2_bs2_evec sum{0.0, 0.0};
            for (int j = 0; j <= p; ++j) {
                sum.x += b(k, j) * c[j].x;
                sum.y += b(k, j) * c[j].y;
            }
            out[k] = sum;
        }
        return;
    }
    // Quotient rule on the homogeneous derivatives A(k) and w(k).
    KLN2_bs2_w3_curve_eval_array h(nder + 1);
    evaluate(parameter, nder, h.Ptr());
    KLN2_bs2_e3_curve_eval_array c(nder + 1);
    const double w0 = h[0].w;
    c[0] = KLN2_bs2_evec{h[0].x / w0, h[0].y / w0};
    if (nder <= 2) {
        if (nder >= 1)
            c[1] = KLN2_bs2_evec{(h[1].x - h[1].w * c[0].x) / w0, (h[1].y - h[1].w * c[0].y) / w0};
        if (nder >= 2)
            c[2] = KLN2_bs2_evec{(h[2].x - 2.0 * h[1].w * c[1].x - h[2].w * c[0].x) / w0,
                                 (h[2].y - 2.0 * h[1].w * c[1].y - h[2].w * c[0].y) / w0};
    } else {
        for (int k = 1; k <= nder; ++k) {
            double x = h[k].x;
            double y = h[k].y;
            for (int i = 1; i <= k; ++i) {
                const double f = bs2_binomial(k, i) * h[i].w;
                x -= f * c[k - i].x;
                y -= f * c[k - i].y;
            }
            c[k] = KLN2_bs2_evec{x / w0, y / w0};
        }
    }
    for (int k = 0; k <= nder; ++k)
        out[k] = c[k];
}

void KLN2_bs2_curve::scale(double s)
{
    for (int i = 0; i < control_points_.Size(); ++i) {
        control_points_[i].x *= s;
        control_points_[i].y *= s;
    }
}

void KLN2_bs2_curve::transform(const double (*const m)[3])
{
    for (int i = 0; i < control_points_.Size(); ++i) {
        const KLN2_bs2_wvec c = control_points_[i];
        control_points_[i] = KLN2_bs2_wvec{m[0][0] * c.x + m[0][1] * c.y + m[0][2] * c.w,
                                           m[1][0] * c.x + m[1][1] * c.y + m[1][2] * c.w,
                                           m[2][0] * c.x + m[2][1] * c.y + m[2][2] * c.w};
    }
}
