#ifndef V6N_GEOMETRY_NUMERICS_RELAXER_H
#define V6N_GEOMETRY_NUMERICS_RELAXER_H

// The engine's Newton relaxer: damped Newton iteration on one or two
// variables (as a rule the parameters of a surface point) until the
// residuals that a derived relaxer supplies vanish, with the variables kept
// inside optional bounds. The derived relaxer owns the small linear system
// that gives each Newton step; the relaxer points the system at its own
// arrays for the length of one relaxation.

#include "v6n_export.h"

class VZ_resolution;

// The solver of one Newton step: the matrix A (row by row), the right-hand
// side b (the residuals) and the solution x (the step), A x = -b.
class V6N_API VZ_linear_system {
public:
    VZ_linear_system() = default;
    VZ_linear_system(const VZ_linear_system&) = delete;
    VZ_linear_system& operator=(const VZ_linear_system&) = delete;

    virtual ~VZ_linear_system();
    // False when the matrix is singular; the resolution is not read.
    virtual bool solve(const VZ_resolution* res) = 0;

    double* A = nullptr;
    double* b = nullptr;
    double* x = nullptr;
};

class V6N_API VZ_linear_system_1x1 : public VZ_linear_system {
public:
    ~VZ_linear_system_1x1() override;
    bool solve(const VZ_resolution* res) override;
};

class V6N_API VZ_linear_system_2x2 : public VZ_linear_system {
public:
    ~VZ_linear_system_2x2() override;
    bool solve(const VZ_resolution* res) override;
};

// Clips the Newton step from old_point to new_point (both of `count`
// variables) so that a crossed bound is met exactly: the whole step is
// shortened along its direction, and a start already beyond a bound is moved
// onto it. Answers 1 when no bound is crossed, 0 when the points were moved
// (new_point holds the clipped end), -1 when the bounds cannot be met.
V6N_API int VZ_clip_step_to_bounds(int count, double* old_point, double* new_point, const bool* bounded,
                                   const double* lower, const double* upper);

class V6N_API VZ_relaxer {
public:
    // A relaxer of `count` variables (1 or 2) stepping through `system`;
    // every convergence tolerance is the resolution's resabs_confactor.
    VZ_relaxer(int count, VZ_linear_system* system, const VZ_resolution* resolution);
    VZ_relaxer(const VZ_relaxer&) = delete;
    VZ_relaxer& operator=(const VZ_relaxer&) = delete;

    // Virtual operations, in order.
    // Puts `values` into the geometry and fills `residual` and, for order 1,
    // `jacobian`; answers the order it served (0 or 1), -1 on failure.
    virtual int evaluate(int order) = 0;
    virtual ~VZ_relaxer();
    // The Newton loop: true when the steps converged.
    virtual bool doit();

    // Sets variable i's value and its previous value.
    void set_est(int i, double v)
    {
        values[i] = v;
        previous_values[i] = v;
    }
    void set_confactor(int i, double v) { tolerances[i] = v; }
    // Bounds variable i to [low, high] and turns on clipping.
    void set_bounds(int i, double low, double high);
    // True when some variable lies strictly within resabs_confactor of its
    // lower or upper value (0 where no bound is set).
    bool at_bound_now() const;
    // Clips `step` to the bounds; false when they cannot be met.
    bool limit_step();

    const VZ_resolution* resolution;
    int count;
    double values[2];
    double tolerances[2];
    double residual[2];
    double jacobian[2][2];
    double step[2];
    double previous_values[2];
    double residual_norm;
    bool bounded;
    bool bounded_variable[2];
    double lower[2];
    double upper[2];
    bool at_bound;
    VZ_linear_system* system;

private:
    // The sum of the absolute residuals.
    double measure() const;
    void restore();
};

#endif
