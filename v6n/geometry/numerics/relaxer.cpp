#include "v6n/geometry/numerics/relaxer.h"

#include <cmath>

#include "v6n/geometry/tolerance/resolution.h"

namespace {

// Iteration limits of the Newton loop.
constexpr int max_iterations = 20;
constexpr int max_halvings = 10;
// Below this size a pivot or determinant makes the system singular.
constexpr double singular_pivot = 1e-20;

}  // namespace

VZ_linear_system::~VZ_linear_system() = default;

VZ_linear_system_1x1::~VZ_linear_system_1x1() = default;

bool VZ_linear_system_1x1::solve(const VZ_resolution*)
{
    if (std::fabs(A[0]) < singular_pivot)
        return false;
    x[0] = -b[0] / A[0];
    return true;
}

VZ_linear_system_2x2::~VZ_linear_system_2x2() = default;

bool VZ_linear_system_2x2::solve(const VZ_resolution*)
{
    const double det = A[0] * A[3] - A[1] * A[2];
    if (std::fabs(det) < singular_pivot)
        return false;
    x[0] = (b[1] * A[1] - b[0] * A[3]) / det;
    x[1] = (b[0] * A[2] - b[1] * A[0]) / det;
    return true;
}

int VZ_clip_step_to_bounds(int count, double* old_point, double* new_point, const bool* bounded,
                           const double* lower, const double* upper)
{
    // Codes per bound: 1 when exactly one end of the step lies beyond it, 2
    // when both do. A code 2 counts as two crossings.
    int lower_code[2] = {0, 0};
    int upper_code[2] = {0, 0};
    int crossings = 0;
    bool both_beyond = false;
    for (int i = 0; i < count; ++i) {
        if (!bounded[i])
            continue;
        lower_code[i] = (old_point[i] < lower[i]) + (new_point[i] < lower[i]);
        upper_code[i] = (old_point[i] > upper[i]) + (new_point[i] > upper[i]);
        crossings += lower_code[i] + upper_code[i];
        both_beyond = both_beyond || lower_code[i] == 2 || upper_code[i] == 2;
    }
    if (crossings == 0)
        return 1;
    if (crossings > 1 && both_beyond)
        return -1;
    for (int i = 0; i < count; ++i) {
        for (int side = 0; side < 2; ++side) {
            const int code = side == 0 ? lower_code[i] : upper_code[i];
            if (code == 0)
                continue;
            const double bound = side == 0 ? lower[i] : upper[i];
            const double direction = side == 0 ? -1.0 : 1.0;
            // Positive distances lie beyond the bound.
            const double a = (old_point[i] - bound) * direction;
            const double c = (new_point[i] - bound) * direction;
            if (a <= 0.0 && c <= 0.0)
                continue;
            if (a > 0.0 && c > 0.0)
                return -1;
            const double s = a / (a - c);
            if (c > 0.0) {
                // The end leaves the range: shorten the whole step.
                for (int j = 0; j < count; ++j)
                    new_point[j] = old_point[j] * (1.0 - s) + new_point[j] * s;
                new_point[i] = bound;
            } else {
                // The start lies beyond: move it onto the bound.
                for (int j = 0; j < count; ++j)
                    old_point[j] = old_point[j] * (1.0 - s) + new_point[j] * s;
                old_point[i] = bound;
            }
        }
    }
    return 0;
}

VZ_relaxer::VZ_relaxer(int n, VZ_linear_system* s, const VZ_resolution* res)
    : resolution(res),
      count(n),
      values{0.0, 0.0},
      tolerances{res->resabs_confactor(), res->resabs_confactor()},
      residual{0.0, 0.0},
      jacobian{{0.0, 0.0}, {0.0, 0.0}},
      step{0.0, 0.0},
      previous_values{0.0, 0.0},
      residual_norm(0.0),
      bounded(false),
      bounded_variable{false, false},
      lower{0.0, 0.0},
      upper{0.0, 0.0},
      at_bound(false),
      system(s)
{
}

VZ_relaxer::~VZ_relaxer() = default;

void VZ_relaxer::set_bounds(int i, double low, double high)
{
    bounded = true;
    bounded_variable[i] = true;
    lower[i] = low;
    upper[i] = high;
}

bool VZ_relaxer::at_bound_now() const
{
    const double tol = resolution->resabs_confactor();
    for (int i = 0; i < count; ++i)
        if (std::fabs(values[i] - lower[i]) < tol || std::fabs(values[i] - upper[i]) < tol)
            return true;
    return false;
}

bool VZ_relaxer::limit_step()
{
    double old_point[2] = {values[0], values[1]};
    double new_point[2] = {values[0] + step[0], values[1] + step[1]};
    const int clipped = VZ_clip_step_to_bounds(count, old_point, new_point, bounded_variable, lower, upper);
    if (clipped < 0)
        return false;
    if (clipped == 0)
        for (int i = 0; i < count; ++i)
            step[i] = new_point[i] - values[i];
    return true;
}

double VZ_relaxer::measure() const
{
    double r = 0.0;
    for (int i = 0; i < count; ++i)
        r += std::fabs(residual[i]);
    return r;
}

void VZ_relaxer::restore()
{
    for (int i = 0; i < count; ++i)
        values[i] = previous_values[i];
}

bool VZ_relaxer::doit()
{
    system->A = &jacobian[0][0];
    system->b = residual;
    system->x = step;
    const double tiny = resolution->resabs_squared();
    for (int iteration = 0; iteration < max_iterations; ++iteration) {
        if (evaluate(1) != 1) {
            restore();
            return false;
        }
        double r = measure();
        if (iteration > 0) {
            // A rising residual: go half way back towards the last values.
            int halvings = 0;
            while (r > residual_norm && !(r < tiny)) {
                if (halvings == max_halvings) {
                    restore();
                    return false;
                }
                ++halvings;
                for (int i = 0; i < count; ++i)
                    values[i] = (previous_values[i] + values[i]) / 2.0;
                if (evaluate(0) != 0) {
                    restore();
                    return false;
                }
                r = measure();
            }
        }
        residual_norm = r;
        if (!system->solve(resolution) || (bounded && !limit_step())) {
            restore();
            return false;
        }
        bool converged = true;
        for (int i = 0; i < count; ++i) {
            previous_values[i] = values[i];
            values[i] += step[i];
            converged = converged && std::fabs(step[i]) <= tolerances[i];
        }
        if (converged) {
            // Keep the last step only when it did not make matters worse.
            if (residual_norm < tiny || evaluate(0) != 0 || measure() > residual_norm)
                restore();
            if (bounded)
                at_bound = at_bound_now();
            return true;
        }
    }
    if (evaluate(0) != 0 || measure() > residual_norm)
        restore();
    return false;
}
