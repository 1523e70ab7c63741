// Bounded dimensions: their range test and the nearest admissible value.

#include "kln3/analysis/bounded_d_node.h"

#include <cmath>

namespace {

constexpr double two_pi = 6.28318530717958647692;

// The angle a taken into [base, base + 2 pi).
double on_circle_from(double a, double base)
{
    double r = std::fmod(a - base, two_pi);
    if (r < 0.0)
        r += two_pi;
    return base + r;
}

// The distance between two angles along the circle.
double circle_distance(double a, double b)
{
    double d = std::fmod(std::fabs(a - b), two_pi);
    return d > two_pi - d ? two_pi - d : d;
}

} // namespace

KLN3_bounded_d_node::KLN3_bounded_d_node(KLN3_kln3_globals& g, KLN3_basic_g_node* g1, KLN3_basic_g_node* g2,
                                         KLN3_node_list* list, int type, bool has_first, double first,
                                         bool has_second, double second)
    : KLN3_d_node(g, nullptr, g1, g2, -1, -1, list, type, nullptr), has_first_(has_first),
      has_second_(has_second), first_(first), second_(second), an_angle_type_(type == 1)
{
}

bool KLN3_bounded_d_node::in_range(double v) const
{
    if (is_angle() && has_first_ && has_second_)
        return on_circle_from(v, first_) <= on_circle_from(second_, first_);
    if (has_first_ && v < first_)
        return false;
    if (has_second_ && v > second_)
        return false;
    return true;
}

double KLN3_bounded_d_node::nearest_value(double v) const
{
    if (in_range(v))
        return v;
    if (is_angle() && has_first_ && has_second_)
        return circle_distance(v, first_) <= circle_distance(v, second_) ? first_ : second_;
    if (has_first_ && v < first_)
        return first_;
    return second_;
}

double KLN3_bounded_d_node::set_nearest_value(double v)
{
    const double n = nearest_value(v);
    set_value(n);
    return n;
}

bool KLN3_bounded_d_node::measure(double* v)
{
    // Measuring the dimension needs its dimension data, which the
    // dimension kinds bring.
    (void)v;
    return false;
}
