#ifndef KLN3_PLACE_NR_SOLVERS_H
#define KLN3_PLACE_NR_SOLVERS_H

// Small Newton solvers for the non-linear systems in one or two variables
// that placement and the geometric queries end in, nearly always curve or
// surface parameters. A problem derives from a problem base, supplies its
// residual, derivatives and tests through the virtual operations, and is
// solved from a start by the base's free function: a damped Newton
// iteration with clamping at the variables' bounds and a backtracking line
// search. Nothing is thrown: a failed solve answers false and reports its
// status through the caller's KLN3_nr_info.

#include "common/stl/stack.h"
#include "kln3/base/globals.h"
#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"
#include "kln3/place/current_accuracy.h"
#include "kln3/place/nr_info.h"

#include <cmath>

// Literals of the solvers, none scaled by the model's resolutions.
namespace KLN3_nr {
// Ten times the machine epsilon: the smallest usable derivative and step.
constexpr double tiny = 2.220446049250313e-15;
// Fifty times the machine epsilon: the probe at the start of a one-variable
// solve (times the bound scale).
constexpr double probe = 1.1102230246251565e-14;
// 100 eps squared: a predicted decrease below it ends a line search.
constexpr double tiny_decrease = 4.930380657631324e-30;
constexpr double default_convergence = 1e-15;
constexpr double sufficient_decrease = -0.0002;
constexpr double default_bound = 1e10;
constexpr double default_step_factor = 2.0;
constexpr int passes = 40;
}  // namespace KLN3_nr

class KLN3_API KLN3_nr_data_base : public KLN3_G3_GLOBALS_ACCESSOR {
public:
    explicit KLN3_nr_data_base(KLN3_g3_globals& g) : KLN3_G3_GLOBALS_ACCESSOR(g) {}
    virtual ~KLN3_nr_data_base() = default;
    virtual void save_sides() {}
    virtual void restore_sides() {}

    // After a failed solve: the caller accepts the point at which a bound
    // stopped the solve.
    bool limit_answer() const
    {
        return m_nr_info && m_nr_info->limit_ok &&
               (m_nr_info->status == 4 || m_nr_info->status == 5 || m_nr_info->status == 6);
    }
    KLN3_nr_info* nr_info() const { return m_nr_info; }
    void set_nr_info(KLN3_nr_info* info) { m_nr_info = info; }
    // Writes a status when the caller gave a record.
    void report(int status) const
    {
        if (m_nr_info)
            m_nr_info->status = status;
    }

private:
    KLN3_nr_info* m_nr_info = nullptr;
};

// One residual in one variable.
class KLN3_API KLN3_nr1_data : public KLN3_nr_data_base {
public:
    explicit KLN3_nr1_data(KLN3_g3_globals& g) : KLN3_nr_data_base(g) {}
    ~KLN3_nr1_data() override = default;
    void save_sides() override;
    void restore_sides() override;
    // The residual and its derivative at x; false where undefined.
    virtual bool evaluate(double* r, double* dr, double x)
    {
        (void)r, (void)dr, (void)x;
        return false;
    }
    virtual bool converged(double r) { return r < KLN3_nr::default_convergence && r > -KLN3_nr::default_convergence; }
    virtual bool exact_solution(double) { return false; }
    virtual bool acceptable_solution(double) { return false; }
    virtual bool acceptable_residual(double) { return false; }
    // The fraction of the step dx from x that may be taken.
    virtual double step_factor(double, double) { return KLN3_nr::default_step_factor; }
    virtual bool at_discontinuity(double) { return false; }
    virtual bool derivative_too_small(double r, double dr);

    // The side after a step: upper after an increasing one, lower after a
    // decreasing one, unchanged inside the scale's tiny band.
    void update_sides(double dx);
    double bound_scale() const;

    int saved_side = 1;
    bool side_saved = false;
    bool bounded = true;
    double upper = KLN3_nr::default_bound;
    double lower = -KLN3_nr::default_bound;
    KLN3_discontinuity_side side = KLN3_DS_UPPER;
};

// One residual in two variables; the step is the minimum-norm one.
class KLN3_API KLN3_nr1x2_data : public KLN3_nr_data_base {
public:
    explicit KLN3_nr1x2_data(KLN3_g3_globals& g) : KLN3_nr_data_base(g) {}
    ~KLN3_nr1x2_data() override = default;
    virtual bool evaluate(double* r, double* dr_dx, double* dr_dy, double x, double y)
    {
        (void)r, (void)dr_dx, (void)dr_dy, (void)x, (void)y;
        return false;
    }
    virtual bool converged(double r) { return r < KLN3_nr::default_convergence && r > -KLN3_nr::default_convergence; }
    virtual bool acceptable_residual(double) { return false; }
    virtual double minimum_step_x() { return 0.0; }
    virtual double minimum_step_y() { return 0.0; }
    virtual double maximum_step_x() { return (upper_x - lower_x) / (bounded_x ? 10.0 : 30.0); }
    virtual double maximum_step_y() { return (upper_y - lower_y) / (bounded_y ? 10.0 : 30.0); }
    virtual double step_factor(double, double, double, double) { return KLN3_nr::default_step_factor; }

    void update_sides(double dx, double dy);

    bool bounded_x = true;
    bool bounded_y = true;
    double upper_x = KLN3_nr::default_bound;
    double lower_x = -KLN3_nr::default_bound;
    double upper_y = KLN3_nr::default_bound;
    double lower_y = -KLN3_nr::default_bound;
    KLN3_discontinuity_side side_x = KLN3_DS_UPPER;
    KLN3_discontinuity_side side_y = KLN3_DS_UPPER;
};

// Two residuals in two variables.
class KLN3_API KLN3_nr2_data : public KLN3_nr_data_base {
public:
    explicit KLN3_nr2_data(KLN3_g3_globals& g) : KLN3_nr_data_base(g), problem(this) {}
    ~KLN3_nr2_data() override = default;
    // Residuals and the Jacobian (a = dr1/dx, b = dr1/dy, c = dr2/dx,
    // d = dr2/dy) at (x, y); false where undefined.
    virtual bool evaluate(double* r1, double* r2, double* a, double* b, double* c, double* d, double x, double y)
    {
        (void)r1, (void)r2, (void)a, (void)b, (void)c, (void)d, (void)x, (void)y;
        return false;
    }
    virtual bool converged(double r1, double r2)
    {
        return std::fabs(r1) < KLN3_nr::default_convergence && std::fabs(r2) < KLN3_nr::default_convergence;
    }
    virtual bool exact_solution(double, double) { return false; }
    virtual bool acceptable_solution(double, double) { return false; }
    virtual bool acceptable_residual(double, double) { return false; }
    virtual double minimum_step_x() { return 0.0; }
    virtual double minimum_step_y() { return 0.0; }
    virtual double maximum_step_x() { return (upper_x - lower_x) / (bounded_x ? 10.0 : 30.0); }
    virtual double maximum_step_y() { return (upper_y - lower_y) / (bounded_y ? 10.0 : 30.0); }
    virtual double step_factor(double, double, double, double) { return KLN3_nr::default_step_factor; }
    // Two passes in a row clamped at a bound stop the solve.
    virtual bool stop_at_repeated_clamp() { return true; }

    void update_sides(double dx, double dy);
    // Caps each step at its variable's maximum (scaling the other with it),
    // then cuts it at the bounds whatever the bounded flags say; each cut
    // sets clamped.
    void limit_step(double& dx, double& dy, double x, double y, bool& clamped);

    // The problem on which the singular-Jacobian step works.
    KLN3_nr2_data* problem;
    bool bounded_x = true;
    bool bounded_y = true;
    double upper_x = KLN3_nr::default_bound;
    double lower_x = -KLN3_nr::default_bound;
    double upper_y = KLN3_nr::default_bound;
    double lower_y = -KLN3_nr::default_bound;
    KLN3_discontinuity_side side_x = KLN3_DS_UPPER;
    KLN3_discontinuity_side side_y = KLN3_DS_UPPER;
};

KLN3_API bool KLN3_solve_nr1(double* result, KLN3_nr1_data& problem, double start);
// The accuracy is lowered to approximate on convergence and to poor when
// only an acceptable point (or start) is returned.
KLN3_API bool KLN3_solve_nr2(double* result_x, double* result_y, KLN3_nr2_data& problem, double start_x,
                             double start_y, KLN3_current_accuracy accuracy);
// A step for a singular Jacobian: along the one variable that the residuals
// still move, when exactly one is stuck and no search along it finds a
// usable point.
KLN3_API bool KLN3_nr2_singular_step(KLN3_nr2_data* problem, double x, double y, double r1, double r2,
                                     double dr1_dx, double dr1_dy, double dr2_dx, double dr2_dy, double* dx,
                                     double* dy);
// The Newton step of whichever one of two equations in one variable is
// usable (its derivative not tiny, its step within the range); false when
// both or neither are.
KLN3_API bool KLN3_nr_single_parameter_step(double r1, double r2, double d1, double d2, double lower, double upper,
                                            double* step);
KLN3_API bool KLN3_solve_nr1x2(double* result_x, double* result_y, KLN3_nr1x2_data& problem, double start_x,
                               double start_y);

// Value holders of the searches.
class KLN3_nr1_residual;
class KLN3_nr2_residual;
class KLN3_nr1_derivative;
class KLN3_nr2_derivative;

class KLN3_API KLN3_nr_residual {
public:
    virtual ~KLN3_nr_residual() = default;
    virtual KLN3_nr1_residual* as_nr1() { return nullptr; }
    virtual KLN3_nr2_residual* as_nr2() { return nullptr; }
};
class KLN3_API KLN3_nr1_residual : public KLN3_nr_residual {
public:
    KLN3_nr1_residual* as_nr1() override { return this; }
    double r = 0.0;
};
class KLN3_API KLN3_nr2_residual : public KLN3_nr_residual {
public:
    KLN3_nr2_residual* as_nr2() override { return this; }
    double r1 = 0.0;
    double r2 = 0.0;
};
class KLN3_API KLN3_nr_derivative {
public:
    virtual ~KLN3_nr_derivative() = default;
    virtual KLN3_nr1_derivative* as_nr1() { return nullptr; }
    virtual KLN3_nr2_derivative* as_nr2() { return nullptr; }
};
class KLN3_API KLN3_nr1_derivative : public KLN3_nr_derivative {
public:
    KLN3_nr1_derivative* as_nr1() override { return this; }
    double dr = 0.0;
};
class KLN3_API KLN3_nr2_derivative : public KLN3_nr_derivative {
public:
    KLN3_nr2_derivative* as_nr2() override { return this; }
    double dr1_dx = 0.0;
    double dr1_dy = 0.0;
    double dr2_dx = 0.0;
    double dr2_dy = 0.0;
};

// A problem seen as a function of one free parameter, for the searches.
class KLN3_API KLN3_nr_data_base_adapter {
public:
    virtual ~KLN3_nr_data_base_adapter() = default;
    virtual void select_parameter_1() = 0;
    virtual void select_parameter_2() = 0;
    virtual bool evaluate(KLN3_nr_residual& r, KLN3_nr_derivative& d, double t) = 0;
    virtual KLN3_discontinuity_side side() = 0;
    virtual void set_side(KLN3_discontinuity_side s) = 0;
    virtual void update_side(double step) = 0;
    virtual void save_sides() = 0;
    virtual void restore_sides() = 0;
    virtual double lower_bound() = 0;
    virtual double upper_bound() = 0;
    virtual bool bounded() = 0;
    virtual void limit_step(double& step, double t) = 0;
    virtual bool derivative_too_small(KLN3_nr_residual& r, KLN3_nr_derivative& d) = 0;
    virtual bool derivative_is_zero(KLN3_nr_derivative& d) = 0;
    virtual bool newton_step_points(bool up, KLN3_nr_residual& r, KLN3_nr_derivative& d) = 0;
    virtual bool converged(KLN3_nr_residual& r) = 0;
    virtual double step_factor(double t, double& step) = 0;
};

// A one-variable problem as its own single parameter (not owned).
class KLN3_API KLN3_nr1_data_adapter : public KLN3_nr_data_base_adapter {
public:
    explicit KLN3_nr1_data_adapter(KLN3_nr1_data* problem) : m_problem(problem) {}
    void select_parameter_1() override {}
    void select_parameter_2() override {}
    bool evaluate(KLN3_nr_residual& r, KLN3_nr_derivative& d, double t) override;
    KLN3_discontinuity_side side() override { return m_problem->side; }
    void set_side(KLN3_discontinuity_side s) override { m_problem->side = s; }
    void update_side(double step) override { m_problem->update_sides(step); }
    void save_sides() override { m_problem->save_sides(); }
    void restore_sides() override { m_problem->restore_sides(); }
    double lower_bound() override { return m_problem->lower; }
    double upper_bound() override { return m_problem->upper; }
    bool bounded() override { return m_problem->bounded; }
    void limit_step(double& step, double t) override;
    bool derivative_too_small(KLN3_nr_residual& r, KLN3_nr_derivative& d) override;
    bool derivative_is_zero(KLN3_nr_derivative& d) override;
    bool newton_step_points(bool up, KLN3_nr_residual& r, KLN3_nr_derivative& d) override;
    bool converged(KLN3_nr_residual& r) override;
    double step_factor(double t, double& step) override { return m_problem->step_factor(t, step); }

private:
    KLN3_nr1_data* m_problem;
};

// One variable of a two-variable problem, the other held at its fixed
// value (not owned); no variable is selected at first.
class KLN3_API KLN3_nr2_data_single_parameter_adapter : public KLN3_nr_data_base_adapter {
public:
    KLN3_nr2_data_single_parameter_adapter(KLN3_nr2_data* problem, double x, double y)
        : m_problem(problem), m_x(x), m_y(y)
    {
    }
    void select_parameter_1() override { m_selected = 1; }
    void select_parameter_2() override { m_selected = 2; }
    bool evaluate(KLN3_nr_residual& r, KLN3_nr_derivative& d, double t) override;
    KLN3_discontinuity_side side() override;
    void set_side(KLN3_discontinuity_side s) override;
    void update_side(double step) override;
    void save_sides() override { m_problem->save_sides(); }
    void restore_sides() override { m_problem->restore_sides(); }
    double lower_bound() override;
    double upper_bound() override;
    bool bounded() override;
    void limit_step(double& step, double t) override;
    bool derivative_too_small(KLN3_nr_residual& r, KLN3_nr_derivative& d) override;
    bool derivative_is_zero(KLN3_nr_derivative& d) override;
    bool newton_step_points(bool up, KLN3_nr_residual& r, KLN3_nr_derivative& d) override;
    bool converged(KLN3_nr_residual& r) override;
    double step_factor(double t, double& step) override;

private:
    // The single-parameter step at the residuals and derivatives given.
    bool single_step(KLN3_nr_residual& r, KLN3_nr_derivative& d, double* step);

    KLN3_nr2_data* m_problem;
    double m_x;
    double m_y;
    int m_selected = 0;
};

// Walks along one parameter from a point where the derivative vanishes to
// one from which Newton can go on. Owns its adapter and every holder it made.
class KLN3_API KLN3_nr_base_small_derivs_in_single_parameter {
public:
    explicit KLN3_nr_base_small_derivs_in_single_parameter(KLN3_nr_data_base_adapter* adapter) : m_adapter(adapter)
    {
    }
    KLN3_nr_base_small_derivs_in_single_parameter(const KLN3_nr_base_small_derivs_in_single_parameter&) = delete;
    KLN3_nr_base_small_derivs_in_single_parameter& operator=(const KLN3_nr_base_small_derivs_in_single_parameter&) =
        delete;
    virtual KLN3_nr_derivative* new_derivative() = 0;
    virtual KLN3_nr_residual* new_residual() = 0;
    // 1.0 when b is larger than a in magnitude, else 0.0.
    virtual double residual_larger(KLN3_nr_residual& a, KLN3_nr_residual& b) = 0;
    virtual bool stalled(KLN3_nr_derivative& d, KLN3_nr_residual& r, KLN3_nr_residual& r0) = 0;
    virtual KLN3_nr_derivative* derivative_difference(KLN3_nr_derivative& a, KLN3_nr_derivative& b, double h) = 0;
    virtual ~KLN3_nr_base_small_derivs_in_single_parameter();

    bool search(double t, bool up, double* t_out, KLN3_discontinuity_side* side_out);
    bool find_start(double t, double* t_out, KLN3_discontinuity_side* side_out);

protected:
    KLN3_nr_data_base_adapter* adapter() const { return m_adapter; }
    // Holders made here live as long as the search object.
    KLN3_nr_residual* make_residual();
    KLN3_nr_derivative* make_derivative();
    KLN3_nr_derivative* keep(KLN3_nr_derivative* d)
    {
        m_derivatives.push(d);
        return d;
    }

private:
    KLN3_nr_data_base_adapter* m_adapter;  // owned
    Orvane::kln3::zq_stl::v1::X1::stack<KLN3_nr_residual*, 128> m_residuals;
    Orvane::kln3::zq_stl::v1::X1::stack<KLN3_nr_derivative*, 128> m_derivatives;
};

class KLN3_API KLN3_nr1_small_derivs_in_single_parameter : public KLN3_nr_base_small_derivs_in_single_parameter {
public:
    explicit KLN3_nr1_small_derivs_in_single_parameter(KLN3_nr1_data* problem)
        : KLN3_nr_base_small_derivs_in_single_parameter(new KLN3_nr1_data_adapter(problem))
    {
    }
    KLN3_nr_derivative* new_derivative() override { return new KLN3_nr1_derivative; }
    KLN3_nr_residual* new_residual() override { return new KLN3_nr1_residual; }
    double residual_larger(KLN3_nr_residual& a, KLN3_nr_residual& b) override;
    bool stalled(KLN3_nr_derivative& d, KLN3_nr_residual& r, KLN3_nr_residual& r0) override;
    KLN3_nr_derivative* derivative_difference(KLN3_nr_derivative& a, KLN3_nr_derivative& b, double h) override;
};

class KLN3_API KLN3_nr2_small_derivs_in_single_parameter : public KLN3_nr_base_small_derivs_in_single_parameter {
public:
    KLN3_nr2_small_derivs_in_single_parameter(KLN3_nr2_data* problem, double x, double y)
        : KLN3_nr_base_small_derivs_in_single_parameter(new KLN3_nr2_data_single_parameter_adapter(problem, x, y))
    {
    }
    void select_parameter_1() { adapter()->select_parameter_1(); }
    void select_parameter_2() { adapter()->select_parameter_2(); }
    KLN3_nr_derivative* new_derivative() override { return new KLN3_nr2_derivative; }
    KLN3_nr_residual* new_residual() override { return new KLN3_nr2_residual; }
    double residual_larger(KLN3_nr_residual& a, KLN3_nr_residual& b) override;
    bool stalled(KLN3_nr_derivative& d, KLN3_nr_residual& r, KLN3_nr_residual& r0) override;
    KLN3_nr_derivative* derivative_difference(KLN3_nr_derivative& a, KLN3_nr_derivative& b, double h) override;
};

#endif
