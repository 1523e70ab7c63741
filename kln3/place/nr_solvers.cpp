#include "kln3/place/nr_solvers.h"

#include <algorithm>
#include <cmath>

#include "kln3/analysis/at_status.h"
#include "kln3/base/tolerances.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"

namespace {

double scale_of(double upper, double lower)
{
    return std::max({std::fabs(upper), std::fabs(lower), upper - lower});
}

KLN3_discontinuity_side side_after(KLN3_discontinuity_side side, double step, double scale)
{
    if (step > KLN3_nr::tiny * scale)
        return KLN3_DS_UPPER;
    if (step < -KLN3_nr::tiny * scale)
        return KLN3_DS_LOWER;
    return side;
}

KLN3_discontinuity_side flipped(KLN3_discontinuity_side side)
{
    if (side == KLN3_DS_LOWER)
        return KLN3_DS_UPPER;
    if (side == KLN3_DS_UPPER)
        return KLN3_DS_LOWER;
    return side;
}

// The transform copy the globals select (0 outside an internal system).
int transform_switch_of(KLN3_g3_globals& g)
{
    const KLN3_idimsys_g3_unshared_globals* i = g.idimsys_g3_unshared();
    return i ? static_cast<int>(i->transform_switch) : 0;
}

}  // namespace

// ---- One variable ----

void KLN3_nr1_data::save_sides()
{
    if (!side_saved) {
        saved_side = side;
        side_saved = true;
    }
}

void KLN3_nr1_data::restore_sides()
{
    if (side_saved) {
        side = static_cast<KLN3_discontinuity_side>(saved_side);
        side_saved = false;
    }
}

bool KLN3_nr1_data::derivative_too_small(double r, double dr)
{
    return std::fabs(dr) < KLN3_nr::tiny || std::fabs(r / dr) > std::fabs(upper - lower);
}

double KLN3_nr1_data::bound_scale() const { return scale_of(upper, lower); }

void KLN3_nr1_data::update_sides(double dx) { side = side_after(side, dx, bound_scale()); }

bool KLN3_solve_nr1(double* result, KLN3_nr1_data& p, double start)
{
    const double S = p.bound_scale();
    // A start on a discontinuity evaluates on its upper side.
    if (p.step_factor(start - 0.5 * KLN3_nr::probe * S, KLN3_nr::probe * S) < 1.0)
        p.side = KLN3_DS_UPPER;
    double r = 0.0, dr = 0.0;
    if (!p.evaluate(&r, &dr, start)) {
        p.report(12);
        return false;
    }
    double x = start;
    *result = start;
    bool has_pos = false, has_neg = false;
    double pos = 0.0, neg = 0.0;
    if (r > 0.0) {
        has_pos = true;
        pos = start;
    } else {
        has_neg = true;
        neg = start;
    }
    const bool start_acceptable = p.acceptable_residual(r) || p.acceptable_solution(start);
    bool search_failed = false;
    bool flip_evaluated = false;
    bool prev_lower = false, prev_upper = false;
    int status = 0;
    bool ran_all = true;
    for (int pass = 0; pass < KLN3_nr::passes; ++pass) {
        if (p.converged(r) || p.exact_solution(x)) {
            p.report(1);
            *result = x;
            return true;
        }
        if (p.derivative_too_small(r, dr)) {
            if (search_failed && std::fabs(dr) < KLN3_nr::tiny) {
                status = 9;
                ran_all = false;
                break;
            }
            KLN3_nr1_small_derivs_in_single_parameter search(&p);
            double t = x;
            KLN3_discontinuity_side s = p.side;
            if (search.find_start(x, &t, &s)) {
                x = t;
                p.side = s;
                if (!p.evaluate(&r, &dr, x)) {
                    status = 12;
                    ran_all = false;
                    break;
                }
            } else if (std::fabs(dr) <= KLN3_nr::tiny) {
                status = 9;
                ran_all = false;
                break;
            } else {
                search_failed = true;
            }
        }
        // The Newton step, capped to a quarter of the range (a twelfth of
        // the three periods of an unbounded curve).
        double dx = -r / dr;
        const double cap = (p.upper - p.lower) / (p.bounded ? 4.0 : 12.0);
        if (std::fabs(dx) > cap)
            dx = std::copysign(cap, dx);
        const double f0 = p.step_factor(x, dx);
        if (f0 < 1.0)
            dx *= f0;
        bool lower_hit = false, upper_hit = false;
        if (p.bounded) {
            if (x + dx <= p.lower) {
                dx = p.lower - x;
                lower_hit = true;
            } else if (x + dx >= p.upper) {
                dx = p.upper - x;
                upper_hit = true;
            }
        }
        bool bisection = false;
        if (has_neg && has_pos) {
            if (neg == pos) {
                ran_all = false;
                break;
            }
            const double t = x + dx;
            if ((t - neg) * (t - pos) >= 0.0) {
                const double m = 0.5 * (neg + pos) - x;
                if (m != 0.0 && m != dx) {
                    dx = m;
                    bisection = true;
                    lower_hit = upper_hit = false;
                }
            }
        }
        if (p.at_discontinuity(x + dx)) {
            if (std::fabs(dx) < KLN3_nr::tiny) {
                p.side = flipped(p.side);
                if (!flip_evaluated) {
                    flip_evaluated = true;
                    p.evaluate(&r, &dr, x);
                    continue;
                }
            } else {
                p.update_sides(dx);
            }
        }
        if (std::fabs(dx) > KLN3_nr::tiny)
            flip_evaluated = false;
        if (lower_hit && prev_lower) {
            status = 4;
            ran_all = false;
            break;
        }
        prev_lower = lower_hit || prev_lower;
        if (upper_hit && prev_upper) {
            status = 5;
            ran_all = false;
            break;
        }
        prev_upper = upper_hit || prev_upper;

        const double L = KLN3_nr::sufficient_decrease * r * dr * dx;
        bool stop = false;
        bool moved = false;
        for (int halving = 0;; ++halving) {
            const double t = x + dx;
            if (p.exact_solution(t)) {
                x = t;
                moved = true;
                break;
            }
            double rt = 0.0;
            const bool ok = p.evaluate(&rt, &dr, t);
            if (bisection) {
                x = t;
                *result = t;
                if (ok)
                    r = rt;
                moved = true;
                break;
            }
            if (ok && r * r > rt * rt + std::fabs(L)) {
                const double f = p.step_factor(x, dx);
                p.update_sides(dx);
                if (f < 1.0) {
                    dx *= f;
                    p.evaluate(&rt, &dr, x + dx);
                }
                x += dx;
                *result = x;
                r = rt;
                moved = true;
                break;
            }
            if (ok && std::fabs(L) < KLN3_nr::tiny_decrease) {
                status = (prev_lower || prev_upper) ? 6 : 8;
                stop = true;
                break;
            }
            if (halving + 1 >= 20) {
                status = 8;
                stop = true;
                break;
            }
            dx *= 0.5;
            prev_lower = prev_upper = false;
            if (std::fabs(dx) < KLN3_nr::tiny)
                break;
        }
        if (stop) {
            ran_all = false;
            break;
        }
        if (!moved)
            continue;
        // Keep the bracket tight around the root.
        if (r > 0.0) {
            if (!has_pos || (has_neg && std::fabs(x - neg) < std::fabs(pos - neg))) {
                pos = x;
                has_pos = true;
            }
        } else {
            if (!has_neg || (has_pos && std::fabs(x - pos) < std::fabs(neg - pos))) {
                neg = x;
                has_neg = true;
            }
        }
    }
    if (status != 0)
        p.report(status);
    KLN3_nr_info* info = p.nr_info();
    if (info && info->limit_ok && (status == 4 || status == 5 || status == 6)) {
        const bool keep_start = transform_switch_of(p.g3_globals()) == KLN3_AT_JIGGLED;
        if (status == 4)
            *result = keep_start ? start : p.lower;
        else if (status == 5)
            *result = keep_start ? start : p.upper;
        else
            *result = x;
    }
    if (p.acceptable_residual(r) || p.acceptable_solution(x)) {
        p.report(3);
        return true;
    }
    if (start_acceptable) {
        *result = start;
        p.report(2);
        return true;
    }
    if (ran_all) {
        p.report(7);
        *result = x;
    }
    return false;
}

// ---- One residual in two variables ----

void KLN3_nr1x2_data::update_sides(double dx, double dy)
{
    side_x = side_after(side_x, dx, scale_of(upper_x, lower_x));
    side_y = side_after(side_y, dy, scale_of(upper_y, lower_y));
}

bool KLN3_solve_nr1x2(double* result_x, double* result_y, KLN3_nr1x2_data& p, double start_x, double start_y)
{
    double r = 0.0, rx = 0.0, ry = 0.0;
    if (!p.evaluate(&r, &rx, &ry, start_x, start_y)) {
        p.report(12);
        return false;
    }
    const bool start_acceptable = p.acceptable_residual(r);
    double x = start_x, y = start_y;
    int status = 0;
    for (int pass = 0; pass < KLN3_nr::passes; ++pass) {
        if (p.converged(r)) {
            *result_x = x;
            *result_y = y;
            p.report(1);
            return true;
        }
        const double n = rx * rx + ry * ry;
        if (std::fabs(n) < KLN3_nr::tiny)
            break;
        double dy = -r * ry / n;
        double dx = rx != 0.0 ? -(r + ry * dy) / rx : 0.0;
        const double mx = p.maximum_step_x();
        if (std::fabs(dx) > mx) {
            dy *= std::fabs(mx / dx);
            dx = std::copysign(mx, dx);
        }
        const double my = p.maximum_step_y();
        if (std::fabs(dy) > my) {
            dx *= std::fabs(my / dy);
            dy = std::copysign(my, dy);
        }
        if (x + dx < p.lower_x)
            dx = p.lower_x - x;
        else if (x + dx > p.upper_x)
            dx = p.upper_x - x;
        if (y + dy < p.lower_y)
            dy = p.lower_y - y;
        else if (y + dy > p.upper_y)
            dy = p.upper_y - y;
        double rt = 0.0;
        bool accepted = false, unchanged = false, stop = false;
        for (int halving = 0;; ++halving) {
            const bool ok = p.evaluate(&rt, &rx, &ry, x + dx, y + dy);
            if (ok && rt * rt < r * r) {
                accepted = true;
                break;
            }
            if (halving + 1 >= 10) {
                status = 8;
                stop = true;
                break;
            }
            dx *= 0.5;
            dy *= 0.5;
            if (std::fabs(dx) < p.minimum_step_x() && std::fabs(dy) < p.minimum_step_y()) {
                unchanged = true;
                break;
            }
        }
        if (stop)
            break;
        if (unchanged || !accepted)
            continue;
        const double f = p.step_factor(x, y, dx, dy);
        p.update_sides(dx, dy);
        if (f < 1.0) {
            dx *= f;
            dy *= f;
            p.evaluate(&rt, &rx, &ry, x + dx, y + dy);
        }
        x += dx;
        y += dy;
        r = rt;
        *result_x = x;
        *result_y = y;
    }
    if (status != 0)
        p.report(status);
    if (start_acceptable) {
        *result_x = start_x;
        *result_y = start_y;
        p.report(2);
        return true;
    }
    if (p.acceptable_residual(r)) {
        *result_x = x;
        *result_y = y;
        p.report(3);
        return true;
    }
    *result_x = x;
    *result_y = y;
    if (!p.limit_answer())
        p.report(7);
    return false;
}

// ---- One-variable adapter ----

bool KLN3_nr1_data_adapter::evaluate(KLN3_nr_residual& r, KLN3_nr_derivative& d, double t)
{
    KLN3_nr1_residual* r1 = r.as_nr1();
    KLN3_nr1_derivative* d1 = d.as_nr1();
    return r1 && d1 && m_problem->evaluate(&r1->r, &d1->dr, t);
}

void KLN3_nr1_data_adapter::limit_step(double& step, double t)
{
    const KLN3_nr1_data& p = *m_problem;
    const double cap = (p.upper - p.lower) / (p.bounded ? 4.0 : 12.0);
    if (std::fabs(step) > cap)
        step = std::copysign(cap, step);
    const double f = m_problem->step_factor(t, step);
    if (f < 1.0)
        step *= f;
    if (p.bounded) {
        if (t + step <= p.lower)
            step = p.lower - t;
        else if (t + step >= p.upper)
            step = p.upper - t;
    }
}

bool KLN3_nr1_data_adapter::derivative_too_small(KLN3_nr_residual& r, KLN3_nr_derivative& d)
{
    KLN3_nr1_residual* r1 = r.as_nr1();
    KLN3_nr1_derivative* d1 = d.as_nr1();
    return !r1 || !d1 || m_problem->derivative_too_small(r1->r, d1->dr);
}

bool KLN3_nr1_data_adapter::derivative_is_zero(KLN3_nr_derivative& d)
{
    KLN3_nr1_derivative* d1 = d.as_nr1();
    return !d1 || std::fabs(d1->dr) < KLN3_nr::tiny;
}

bool KLN3_nr1_data_adapter::newton_step_points(bool up, KLN3_nr_residual& r, KLN3_nr_derivative& d)
{
    KLN3_nr1_residual* r1 = r.as_nr1();
    KLN3_nr1_derivative* d1 = d.as_nr1();
    if (!r1 || !d1)
        return false;
    const double a = r1->r, b = d1->dr;
    if (up)
        return (a > 0.0 && b < 0.0) || (a < 0.0 && b > 0.0);
    return a != 0.0 && b != 0.0 && ((a > 0.0) == (b > 0.0));
}

bool KLN3_nr1_data_adapter::converged(KLN3_nr_residual& r)
{
    KLN3_nr1_residual* r1 = r.as_nr1();
    return r1 && m_problem->converged(r1->r);
}

// ---- Small-derivatives searches ----

KLN3_nr_base_small_derivs_in_single_parameter::~KLN3_nr_base_small_derivs_in_single_parameter()
{
    KLN3_nr_residual* r = nullptr;
    while (m_residuals.pop(&r))
        delete r;
    KLN3_nr_derivative* d = nullptr;
    while (m_derivatives.pop(&d))
        delete d;
    delete m_adapter;
}

KLN3_nr_residual* KLN3_nr_base_small_derivs_in_single_parameter::make_residual()
{
    KLN3_nr_residual* r = new_residual();
    m_residuals.push(r);
    return r;
}

KLN3_nr_derivative* KLN3_nr_base_small_derivs_in_single_parameter::make_derivative()
{
    return keep(new_derivative());
}

bool KLN3_nr_base_small_derivs_in_single_parameter::search(double t, bool up, double* t_out,
                                                           KLN3_discontinuity_side* side_out)
{
    KLN3_nr_data_base_adapter& a = *m_adapter;
    a.save_sides();
    struct restore_on_exit {
        KLN3_nr_data_base_adapter& a;
        ~restore_on_exit() { a.restore_sides(); }
    } restore{a};

    KLN3_nr_residual& r0 = *make_residual();
    KLN3_nr_derivative& d0 = *make_derivative();
    if (!a.evaluate(r0, d0, t))
        return false;
    const double lower = a.lower_bound(), upper = a.upper_bound();
    auto within = [&](double s) {
        return up ? upper - s >= KLN3_nr::tiny : s - lower >= KLN3_nr::tiny;
    };
    if (!within(t))
        return false;
    double h = std::fabs(upper - lower) / 100.0;
    if (!up)
        h = -h;
    if (!a.bounded())
        h /= 3.0;
    if (std::fabs(h) >= KLN3_nr::tiny) {
        KLN3_nr_residual& rh = *make_residual();
        KLN3_nr_derivative& dh = *make_derivative();
        if (a.evaluate(rh, dh, t + h)) {
            KLN3_nr_derivative& dd = *keep(derivative_difference(d0, dh, h));
            double to_bound = (up ? upper : lower) - t;
            // Flat all the way to a clear bound: nothing to find.
            if (a.derivative_is_zero(dd) && a.bounded() && a.step_factor(t, to_bound) >= 1.0)
                return false;
        }
    }
    for (int step = 0; step < 100; ++step) {
        const double f = a.step_factor(t, h);
        a.limit_step(h, t);
        if (f < 1.0) {
            if (std::fabs(h) < KLN3_nr::tiny)
                a.set_side(flipped(a.side()));
            else
                a.update_side(h);
        }
        t += h;
        if (!within(t))
            return false;
        KLN3_nr_residual& r = *make_residual();
        KLN3_nr_derivative& d = *make_derivative();
        if (a.evaluate(r, d, t)) {
            if (!a.derivative_too_small(r, d)) {
                if (!a.newton_step_points(up, r0, d))
                    return false;
                *t_out = t;
                *side_out = a.side();
                return true;
            }
            if (stalled(d, r, r0))
                return false;
        }
    }
    return false;
}

bool KLN3_nr_base_small_derivs_in_single_parameter::find_start(double t, double* t_out,
                                                               KLN3_discontinuity_side* side_out)
{
    double t_down = t, t_up = t;
    KLN3_discontinuity_side s_down = KLN3_DS_NO_DISCONTINUITY, s_up = KLN3_DS_NO_DISCONTINUITY;
    const bool down = search(t, false, &t_down, &s_down);
    const bool up = search(t, true, &t_up, &s_up);
    bool take_down = false;
    if (down && up) {
        KLN3_nr_residual& r = *make_residual();
        KLN3_nr_derivative& d = *make_derivative();
        if (!m_adapter->evaluate(r, d, t))
            return false;
        if (m_adapter->derivative_is_zero(d)) {
            KLN3_nr_residual& rd = *make_residual();
            KLN3_nr_residual& ru = *make_residual();
            KLN3_nr_derivative& scratch = *make_derivative();
            m_adapter->evaluate(rd, scratch, t_down);
            m_adapter->evaluate(ru, scratch, t_up);
            take_down = residual_larger(rd, ru) != 0.0;
        } else {
            take_down = m_adapter->newton_step_points(false, r, d);
        }
    } else if (down) {
        take_down = true;
    } else if (!up) {
        return false;
    }
    *t_out = take_down ? t_down : t_up;
    *side_out = take_down ? s_down : s_up;
    return true;
}

double KLN3_nr1_small_derivs_in_single_parameter::residual_larger(KLN3_nr_residual& a, KLN3_nr_residual& b)
{
    KLN3_nr1_residual* x = a.as_nr1();
    KLN3_nr1_residual* y = b.as_nr1();
    if (!x || !y)
        return 0.0;
    return std::fabs(y->r) > std::fabs(x->r) ? 1.0 : 0.0;
}

bool KLN3_nr1_small_derivs_in_single_parameter::stalled(KLN3_nr_derivative& d, KLN3_nr_residual& r,
                                                        KLN3_nr_residual& r0)
{
    if (!adapter()->derivative_is_zero(d))
        return false;
    KLN3_nr1_residual* a = r.as_nr1();
    KLN3_nr1_residual* b = r0.as_nr1();
    if (!a || !b)
        return false;
    KLN3_nr1_residual change;
    change.r = std::fabs(a->r - b->r) / 1000.0;
    return !adapter()->converged(change);
}

KLN3_nr_derivative* KLN3_nr1_small_derivs_in_single_parameter::derivative_difference(KLN3_nr_derivative& a,
                                                                                     KLN3_nr_derivative& b, double h)
{
    KLN3_nr1_derivative* out = new KLN3_nr1_derivative;
    KLN3_nr1_derivative* x = a.as_nr1();
    KLN3_nr1_derivative* y = b.as_nr1();
    if (x && y)
        out->dr = (x->dr - y->dr) / h;
    return out;
}

// ---- Two residuals in two variables ----

void KLN3_nr2_data::update_sides(double dx, double dy)
{
    side_x = side_after(side_x, dx, scale_of(upper_x, lower_x));
    side_y = side_after(side_y, dy, scale_of(upper_y, lower_y));
}

void KLN3_nr2_data::limit_step(double& dx, double& dy, double x, double y, bool& clamped)
{
    const double mx = maximum_step_x();
    if (std::fabs(dx) > mx) {
        dy *= std::fabs(mx / dx);
        dx = std::copysign(mx, dx);
    }
    const double my = maximum_step_y();
    if (std::fabs(dy) > my) {
        dx *= std::fabs(my / dy);
        dy = std::copysign(my, dy);
    }
    if (x + dx < lower_x) {
        dx = lower_x - x;
        clamped = true;
    } else if (x + dx > upper_x) {
        dx = upper_x - x;
        clamped = true;
    }
    if (y + dy < lower_y) {
        dy = lower_y - y;
        clamped = true;
    } else if (y + dy > upper_y) {
        dy = upper_y - y;
        clamped = true;
    }
}

bool KLN3_nr_single_parameter_step(double r1, double r2, double d1, double d2, double lower, double upper,
                                   double* step)
{
    const double range = std::fabs(upper - lower);
    const bool usable1 = !(std::fabs(d1) < KLN3_nr::tiny || std::fabs(r1 / d1) > range);
    const bool usable2 = !(std::fabs(d2) < KLN3_nr::tiny || std::fabs(r2 / d2) > range);
    if (usable1 == usable2)
        return false;
    *step = usable1 ? -r1 / d1 : -r2 / d2;
    return true;
}

bool KLN3_nr2_singular_step(KLN3_nr2_data* p, double x, double y, double r1, double r2, double a, double b,
                            double c, double d, double* dx, double* dy)
{
    const double range_x = p->upper_x - p->lower_x;
    const double range_y = p->upper_y - p->lower_y;
    auto moves = [](double r_a, double d_a, double r_b, double d_b, double range) {
        return (std::fabs(d_a) >= KLN3_nr::tiny && std::fabs(r_a / d_a) <= std::fabs(range)) ||
               (std::fabs(d_b) >= KLN3_nr::tiny && std::fabs(r_b / d_b) <= std::fabs(range));
    };
    const bool x_stuck = !moves(r1, a, r2, c, range_x);
    const bool y_stuck = !moves(r1, b, r2, d, range_y);
    if (x_stuck == y_stuck)
        return false;
    KLN3_nr2_small_derivs_in_single_parameter search(p, x, y);
    if (x_stuck)
        search.select_parameter_1();
    else
        search.select_parameter_2();
    const double t = x_stuck ? x : y;
    double found = t;
    KLN3_discontinuity_side side = KLN3_DS_NO_DISCONTINUITY;
    if (search.search(t, false, &found, &side) || search.search(t, true, &found, &side))
        return false;
    // Nothing usable along the stuck variable: it stays, the other moves.
    if (x_stuck) {
        *dx = 0.0;
        return KLN3_nr_single_parameter_step(r1, r2, b, d, p->lower_y, p->upper_y, dy);
    }
    *dy = 0.0;
    return KLN3_nr_single_parameter_step(r1, r2, a, c, p->lower_x, p->upper_x, dx);
}

bool KLN3_solve_nr2(double* result_x, double* result_y, KLN3_nr2_data& p, double start_x, double start_y,
                    KLN3_current_accuracy accuracy)
{
    double r1 = 0.0, r2 = 0.0, a = 0.0, b = 0.0, c = 0.0, d = 0.0;
    if (!p.evaluate(&r1, &r2, &a, &b, &c, &d, start_x, start_y)) {
        if (p.exact_solution(start_x, start_y)) {
            *result_x = start_x;
            *result_y = start_y;
            p.report(1);
            accuracy.reduce_to_approximate();
            return true;
        }
        p.report(12);
        return false;
    }
    const bool start_acceptable = p.acceptable_residual(r1, r2) || p.acceptable_solution(start_x, start_y);
    const double rho = KLN3_tolerance::angular(p.g3_globals());
    double x = start_x, y = start_y;
    bool previous_clamped = false;
    for (int pass = 0; pass < KLN3_nr::passes; ++pass) {
        if (p.converged(r1, r2) || p.exact_solution(x, y)) {
            *result_x = x;
            *result_y = y;
            p.report(1);
            accuracy.reduce_to_approximate();
            return true;
        }
        double dx = 0.0, dy = 0.0;
        const double det = a * d - b * c;
        if (std::fabs(det) < rho * rho) {
            if (!KLN3_nr2_singular_step(p.problem, x, y, r1, r2, a, b, c, d, &dx, &dy))
                break;
        } else {
            dx = (r2 * b - r1 * d) / det;
            dy = (r1 * c - r2 * a) / det;
        }
        bool clamped = false;
        p.limit_step(dx, dy, x, y, clamped);
        if (p.stop_at_repeated_clamp() && clamped && previous_clamped) {
            p.report(6);
            break;
        }
        previous_clamped = clamped;
        if (x + dx == x && y + dy == y)
            break;
        const double L = KLN3_nr::sufficient_decrease * ((r1 * a + r2 * b) * dx + (r1 * c + r2 * d) * dy);
        const double sum = r1 * r1 + r2 * r2;
        bool stop = false;
        for (int halving = 0;; ++halving) {
            if (p.exact_solution(x + dx, y + dy)) {
                x += dx;
                y += dy;
                break;
            }
            double t1 = 0.0, t2 = 0.0;
            const bool ok = p.evaluate(&t1, &t2, &a, &b, &c, &d, x + dx, y + dy);
            if (ok && sum > t1 * t1 + t2 * t2 + std::fabs(L)) {
                const double f = p.step_factor(x, y, dx, dy);
                p.update_sides(dx, dy);
                if (f < 1.0) {
                    dx *= f;
                    dy *= f;
                    p.evaluate(&t1, &t2, &a, &b, &c, &d, x + dx, y + dy);
                }
                x += dx;
                y += dy;
                r1 = t1;
                r2 = t2;
                *result_x = x;
                *result_y = y;
                break;
            }
            if ((ok && std::fabs(L) < KLN3_nr::tiny_decrease) || halving + 1 >= 10) {
                p.report(clamped ? 6 : 8);
                stop = true;
                break;
            }
            dx *= 0.5;
            dy *= 0.5;
            if (std::fabs(dx) < p.minimum_step_x() && std::fabs(dy) < p.minimum_step_y())
                break;
        }
        if (stop)
            break;
    }
    if (p.acceptable_residual(r1, r2) || p.acceptable_solution(x, y)) {
        *result_x = x;
        *result_y = y;
        p.report(3);
        accuracy.reduce_to_poor_if(true);
        return true;
    }
    if (start_acceptable) {
        *result_x = start_x;
        *result_y = start_y;
        p.report(2);
        accuracy.reduce_to_poor_if(true);
        return true;
    }
    if (!p.limit_answer())
        p.report(7);
    *result_x = x;
    *result_y = y;
    return false;
}

// ---- Single-parameter adapter of a two-variable problem ----

bool KLN3_nr2_data_single_parameter_adapter::evaluate(KLN3_nr_residual& r, KLN3_nr_derivative& d, double t)
{
    KLN3_nr2_residual* r2 = r.as_nr2();
    KLN3_nr2_derivative* d2 = d.as_nr2();
    if (!r2 || !d2 || m_selected == 0)
        return false;
    const double x = m_selected == 1 ? t : m_x;
    const double y = m_selected == 2 ? t : m_y;
    return m_problem->evaluate(&r2->r1, &r2->r2, &d2->dr1_dx, &d2->dr1_dy, &d2->dr2_dx, &d2->dr2_dy, x, y);
}

KLN3_discontinuity_side KLN3_nr2_data_single_parameter_adapter::side()
{
    if (m_selected == 1)
        return m_problem->side_x;
    if (m_selected == 2)
        return m_problem->side_y;
    return KLN3_DS_NO_DISCONTINUITY;
}

void KLN3_nr2_data_single_parameter_adapter::set_side(KLN3_discontinuity_side s)
{
    if (m_selected == 1)
        m_problem->side_x = s;
    else if (m_selected == 2)
        m_problem->side_y = s;
}

void KLN3_nr2_data_single_parameter_adapter::update_side(double step)
{
    m_problem->update_sides(m_selected == 1 ? step : 0.0, m_selected == 2 ? step : 0.0);
}

double KLN3_nr2_data_single_parameter_adapter::lower_bound()
{
    return m_selected == 1 ? m_problem->lower_x : (m_selected == 2 ? m_problem->lower_y : 0.0);
}

double KLN3_nr2_data_single_parameter_adapter::upper_bound()
{
    return m_selected == 1 ? m_problem->upper_x : (m_selected == 2 ? m_problem->upper_y : 0.0);
}

bool KLN3_nr2_data_single_parameter_adapter::bounded()
{
    return m_selected == 1 ? m_problem->bounded_x : (m_selected == 2 && m_problem->bounded_y);
}

void KLN3_nr2_data_single_parameter_adapter::limit_step(double& step, double t)
{
    double dx = m_selected == 1 ? step : 0.0;
    double dy = m_selected == 2 ? step : 0.0;
    bool clamped = false;
    if (m_selected == 1)
        m_problem->limit_step(dx, dy, t, m_y, clamped);
    else if (m_selected == 2)
        m_problem->limit_step(dx, dy, m_x, t, clamped);
    step = m_selected == 1 ? dx : (m_selected == 2 ? dy : step);
}

bool KLN3_nr2_data_single_parameter_adapter::single_step(KLN3_nr_residual& r, KLN3_nr_derivative& d,
                                                        double* step)
{
    KLN3_nr2_residual* r2 = r.as_nr2();
    KLN3_nr2_derivative* d2 = d.as_nr2();
    if (!r2 || !d2 || m_selected == 0)
        return false;
    const double d1 = m_selected == 1 ? d2->dr1_dx : d2->dr1_dy;
    const double e1 = m_selected == 1 ? d2->dr2_dx : d2->dr2_dy;
    return KLN3_nr_single_parameter_step(r2->r1, r2->r2, d1, e1, lower_bound(), upper_bound(), step);
}

bool KLN3_nr2_data_single_parameter_adapter::derivative_too_small(KLN3_nr_residual& r, KLN3_nr_derivative& d)
{
    if (derivative_is_zero(d))
        return true;
    double step = 0.0;
    if (m_selected == 0 || !single_step(r, d, &step))
        return false;
    return std::fabs(step) > std::fabs(upper_bound() - lower_bound());
}

bool KLN3_nr2_data_single_parameter_adapter::derivative_is_zero(KLN3_nr_derivative& d)
{
    KLN3_nr2_derivative* d2 = d.as_nr2();
    if (!d2 || m_selected == 0)
        return false;
    const double p = m_selected == 1 ? d2->dr1_dx : d2->dr1_dy;
    const double q = m_selected == 1 ? d2->dr2_dx : d2->dr2_dy;
    return std::fabs(p) < KLN3_nr::tiny && std::fabs(q) < KLN3_nr::tiny;
}

bool KLN3_nr2_data_single_parameter_adapter::newton_step_points(bool up, KLN3_nr_residual& r,
                                                               KLN3_nr_derivative& d)
{
    double step = 0.0;
    if (!single_step(r, d, &step))
        return false;
    return up ? step > 0.0 : step < 0.0;
}

bool KLN3_nr2_data_single_parameter_adapter::converged(KLN3_nr_residual& r)
{
    KLN3_nr2_residual* r2 = r.as_nr2();
    return r2 && m_problem->converged(r2->r1, r2->r2);
}

double KLN3_nr2_data_single_parameter_adapter::step_factor(double t, double& step)
{
    if (m_selected == 1)
        return m_problem->step_factor(t, m_y, step, 0.0);
    if (m_selected == 2)
        return m_problem->step_factor(m_x, t, 0.0, step);
    return -1.0;
}

double KLN3_nr2_small_derivs_in_single_parameter::residual_larger(KLN3_nr_residual& a, KLN3_nr_residual& b)
{
    KLN3_nr2_residual* x = a.as_nr2();
    KLN3_nr2_residual* y = b.as_nr2();
    if (!x || !y)
        return 0.0;
    return y->r1 * y->r1 + y->r2 * y->r2 > x->r1 * x->r1 + x->r2 * x->r2 ? 1.0 : 0.0;
}

bool KLN3_nr2_small_derivs_in_single_parameter::stalled(KLN3_nr_derivative& d, KLN3_nr_residual& r,
                                                        KLN3_nr_residual& r0)
{
    if (!adapter()->derivative_is_zero(d))
        return false;
    KLN3_nr2_residual* a = r.as_nr2();
    KLN3_nr2_residual* b = r0.as_nr2();
    if (!a || !b)
        return false;
    KLN3_nr2_residual change;
    change.r1 = std::fabs(a->r1 - b->r1) / 1000.0;
    change.r2 = std::fabs(a->r2 - b->r2) / 1000.0;
    return !adapter()->converged(change);
}

KLN3_nr_derivative* KLN3_nr2_small_derivs_in_single_parameter::derivative_difference(KLN3_nr_derivative& a,
                                                                                     KLN3_nr_derivative& b, double h)
{
    KLN3_nr2_derivative* out = new KLN3_nr2_derivative;
    KLN3_nr2_derivative* x = a.as_nr2();
    KLN3_nr2_derivative* y = b.as_nr2();
    if (x && y) {
        out->dr1_dx = (x->dr1_dx - y->dr1_dx) / h;
        out->dr1_dy = (x->dr1_dy - y->dr1_dy) / h;
        out->dr2_dx = (x->dr2_dx - y->dr2_dx) / h;
        out->dr2_dy = (x->dr2_dy - y->dr2_dy) / h;
    }
    return out;
}
