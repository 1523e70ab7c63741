#include "kln3/nodes/inequality_e_node.h"

#include "kln3/base/angle.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/nodes/variable_g_node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;
constexpr double two_pi = 2.0 * std::numbers::pi;
constexpr double ten_epsilons = 2.220446049250313e-15;

}  // namespace

// --- Linear inequality ------------------------------------------------------

bool KLN3_inequality_e_node::residual(double* r)
{
    *r = sum_coefficients() + constant_k();
    if (*r >= 0.0)
        *r = 0.0;
    return true;
}

bool KLN3_inequality_e_node::required_value(const KLN3_cf_node* term, double* x)
{
    const double c = term->coefficient_value();
    if (std::fabs(c) < globals().resnor())
        return false;
    double b = 0.0;
    if (!solve_for(term, -constant_k(), &b))
        return false;
    const double current = term->variable_value();
    *x = current;
    if ((c > 0.0 && current < b) || (c < 0.0 && b < current))
        *x = b;
    return true;
}

// --- Non-linear equation ----------------------------------------------------

bool KLN3_non_linear_e_node::residual(double* r)
{
    KLN3_equation_data* data = equation_data();
    return data ? data->residual(r) : false;
}

bool KLN3_non_linear_e_node::required_value(const KLN3_cf_node* term, double* x)
{
    (void)term, (void)x;
    return false;
}

bool KLN3_non_linear_e_node::jiggle(KLN3_dimension_jiggler* jiggler)
{
    if (!KLN3_e_node::jiggle(jiggler))
        return false;
    stored_sum_ = sum_coefficients();
    return true;
}

// --- Bounded-dimension inequality -------------------------------------------

KLN3_bd_inequality_e_node::KLN3_bd_inequality_e_node(KLN3_kln_globals& g, KLN3_node_list* owner,
                                                     KLN3_bounded_d_node* bounded, KLN3_internal_equation* internal)
    : KLN3_e_node(g, owner, true, true), bounded_(bounded)
{
    if (auto* g3 = dynamic_cast<KLN3_g3_globals*>(&g)) {
        auto* data = new KLN3_equation_data(*g3, internal);
        data->set_kind(KLN3_equation_data::bounded_dimension_kind);
        set_equation_data(data);
    } else {
        delete internal;
    }
}

KLN3_cf_node* KLN3_bd_inequality_e_node::value_term() const
{
    if (KLN3_cf_node* t = cf_of_variable_g())
        return t;
    return terms().empty() ? nullptr : terms().top();
}

bool KLN3_bd_inequality_e_node::angle_expression() const
{
    if (KLN3_cf_node* t = value_term())
        if (t->variable_g())
            if (KLN3_v_node* own = t->variable_g()->variable_v())
                return own->an_angle();
    return KLN3_e_node::angle_expression();
}

bool KLN3_bd_inequality_e_node::residual(double* r)
{
    KLN3_cf_node* t = value_term();
    if (!t) {
        *r = 0.0;
        return true;
    }
    const double x = t->variable_value();
    *r = x - nearest_bound_value(x, 0.0, two_pi);
    return true;
}

bool KLN3_bd_inequality_e_node::required_value(const KLN3_cf_node* term, double* x)
{
    *x = nearest_bound_value(term->variable_value(), 0.0, two_pi);
    return true;
}

double KLN3_bd_inequality_e_node::nearest_bound_value(double x, double low, double high, int* side) const
{
    int ignored = 0;
    int& s = side ? *side : ignored;
    s = 0;
    const bool unsigned_angles = high == pi;
    if (unsigned_angles)
        low = -pi;
    KLN3_equation_data* data = equation_data();
    if (!data)
        return x;
    const bool has_lower = data->has_lower();
    const bool has_upper = data->has_upper();
    double L = data->lower_limit();
    double U = data->upper_limit();

    if (!angle_expression()) {
        if (has_lower && x < L) {
            s = -1;
            return L;
        }
        if (has_upper && x > U) {
            s = 1;
            return U;
        }
        return x;
    }

    if (!has_lower || !has_upper)
        return x;
    const double period = high - low;
    if (!(period > 0.0) || period < std::fabs(U - L))
        return x;
    // Whole periods, first down then up, so that low <= L <= high.
    if (L > high) {
        const double k = std::ceil((L - high) / period);
        L -= k * period;
        U -= k * period;
    }
    while (L > high) {
        L -= period;
        U -= period;
    }
    if (L < low) {
        const double k = std::ceil((low - L) / period);
        L += k * period;
        U += k * period;
    }
    while (L < low) {
        L += period;
        U += period;
    }
    double m = KLN3_map_into_range(x, low, high);
    if (unsigned_angles) {
        m = std::fabs(m);
        if (L < 0.0) {
            if (U >= 0.0) {
                U = std::max(std::fabs(L), std::fabs(U));
                L = 0.0;
            } else {
                const double mirrored_lower = std::fabs(U);
                U = std::fabs(L);
                L = mirrored_lower;
            }
        }
    }

    const double a = globals().resnor();
    if (std::fabs(m - U) < a || std::fabs(m - L) < a)
        return x;

    if (U <= high) {
        if (m < L) {
            if (std::fabs(L - m) <= std::fabs(m - (U - period))) {
                s = -1;
                return L;
            }
            s = 1;
            return U;
        }
        if (m <= U)
            return x;
        if (std::fabs(L + period - m) <= std::fabs(m - U)) {
            s = -1;
            return L;
        }
        s = 1;
        return U;
    }

    // The allowed range wraps past high.
    const double U2 = U - period;
    if (std::fabs(m - U2) < a || (L <= m && m <= high) || (low <= m && m <= U2))
        return x;
    double dU = std::fabs(m - U2);
    double dL = std::fabs(L - m);
    if (unsigned_angles) {
        dU = std::min(dU, std::fabs(m + U2));
        dL = std::min(dL, std::fabs(m + L));
    }
    if (dL <= dU) {
        s = -1;
        return L;
    }
    s = 1;
    return U2;
}

bool KLN3_bd_inequality_e_node::within_bounds(double x, bool full_circle, bool strict) const
{
    const bool angle = angle_expression();
    double tolerance = 0.0;
    if (!angle) {
        auto* g3 = dynamic_cast<KLN3_g3_globals*>(&globals());
        tolerance = strict && g3 ? g3->g3_unshared()->linear_accuracy : globals().resabs();
    } else {
        tolerance = strict ? ten_epsilons : globals().resnor();
    }
    const double high = full_circle ? two_pi : pi;
    double f = nearest_bound_value(x, 0.0, high) - x;
    if (std::fabs(f) < tolerance)
        return true;
    if (!angle)
        return false;
    if (f > pi)
        x += two_pi;
    else if (f < -pi)
        x -= two_pi;
    else
        return false;
    f = nearest_bound_value(x, 0.0, high) - x;
    return std::fabs(f) < tolerance;
}

// --- Copies -------------------------------------------------------------------

KLN3_e_node* KLN3_copy_e_node(KLN3_kln_globals& g, KLN3_e_node* original, KLN3_node_list* owner)
{
    auto* g3 = dynamic_cast<KLN3_g3_globals*>(&g);
    KLN3_equation_data* source = original ? original->equation_data() : nullptr;
    if (!g3 || !source || !source->internal_equation())
        return nullptr;
    auto* copy = new KLN3_e_node(g, owner, original->linear_equation(), original->inequality());
    auto* data = new KLN3_equation_data(*g3, new KLN3_copy_internal_equation(source->internal_equation()));
    data->set_kind(source->kind());
    copy->set_equation_data(data);
    return copy;
}
