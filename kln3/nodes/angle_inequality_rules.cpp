#include "kln3/nodes/angle_inequality_rules.h"

#include "kln3/base/angle.h"
#include "kln3/nodes/variable_g_node.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;

// Whether the angle a, moved by whole turns into [lower, lower + 2 pi), lies
// in the range up to upper or a turn away from lower, within res.
bool angle_in_range(double a, double lower, double upper, double res)
{
    const double top = lower + 2.0 * pi;
    const double m = KLN3_map_into_range(a, lower, top);
    return m < upper + res || std::fabs(m - top) < res;
}

// The same test over half turns.
bool direction_in_range(double a, double lower, double upper, double res)
{
    const double m = KLN3_map_into_range(a, lower, lower + pi);
    return m < upper + res || std::fabs(m - lower - pi) < res;
}

bool limits_allow(const KLN3_kln_globals& g, bool has_lower, double lower, bool has_upper, double upper, double at)
{
    if (!has_lower || !has_upper)
        return true;
    const double res = g.resnor();
    if (upper - lower < -res)
        return false;
    return direction_in_range(at, lower, upper, res);
}

} // namespace

bool KLN3_nearest_admissible_angle(const KLN3_kln_globals& g, bool has_lower, double lower, bool has_upper,
                                   double upper, int kind, double* value)
{
    const double res = g.resnor();
    if (!value || !has_lower || !has_upper || upper - lower < -res)
        return false;
    double period = 0.0;
    double offset = 0.0;
    switch (kind) {
    case KLN3_ADMISSIBLE_MULTIPLES_OF_PI: period = pi; break;
    case KLN3_ADMISSIBLE_MULTIPLES_OF_TWO_PI: period = 2.0 * pi; break;
    case KLN3_ADMISSIBLE_PI_PLUS_MULTIPLES_OF_TWO_PI:
        period = 2.0 * pi;
        offset = pi;
        break;
    default: return false;
    }
    const double o = std::floor((lower - offset) / period);
    const long long n = static_cast<long long>((upper - lower) / period);
    bool found = false;
    double best = 0.0;
    double best_distance = 0.0;
    for (long long j = 0; j <= n + 1; ++j) {
        const double candidate = (o + static_cast<double>(j)) * period + offset;
        if (candidate < lower - res || candidate > upper + res)
            continue;
        const double distance = std::fabs(candidate - *value);
        if (!found || distance < best_distance) {
            found = true;
            best = candidate;
            best_distance = distance;
        }
    }
    if (found)
        *value = best;
    return found;
}

bool KLN3_angle_limits_allow_parallel(const KLN3_kln_globals& g, bool has_lower, double lower, bool has_upper,
                                      double upper)
{
    return limits_allow(g, has_lower, lower, has_upper, upper, 0.0);
}

bool KLN3_angle_limits_allow_perpendicular(const KLN3_kln_globals& g, bool has_lower, double lower,
                                           bool has_upper, double upper)
{
    return limits_allow(g, has_lower, lower, has_upper, upper, pi / 2.0);
}

bool KLN3_angle_inequality_rules::classify_limits(const KLN3_kln_globals& g, bool has_lower, double lower,
                                                  bool has_upper, double upper, int* code)
{
    if (!has_lower || !has_upper) {
        *code = KLN3_ALLOWED_ANGLES_BOTH;
        return true;
    }
    const double res = g.resnor();
    if (upper - lower < -res)
        return false;
    const bool zero = angle_in_range(0.0, lower, upper, res);
    const bool half_turn = angle_in_range(pi, lower, upper, res);
    if (!zero && !half_turn)
        return false;
    *code = zero && half_turn ? KLN3_ALLOWED_ANGLES_BOTH : zero ? KLN3_ALLOWED_ANGLES_ZERO : KLN3_ALLOWED_ANGLES_PI;
    return true;
}

bool KLN3_angle_inequality_rules::allowed_angles(KLN3_variable_g_node* variable, int* code)
{
    bool has_lower = false;
    bool has_upper = false;
    double lower = 0.0;
    double upper = 0.0;
    if (!variable || !variable->bounds(&has_lower, &lower, &has_upper, &upper))
        return false;
    return classify_limits(kln3_globals(), has_lower, lower, has_upper, upper, code);
}
