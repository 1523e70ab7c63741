#ifndef KLN2_UTIL_RELAXER_H
#define KLN2_UTIL_RELAXER_H

#include "kln2_export.h"

// One- and two-variable linear systems and the damped Newton relaxer that
// solves its steps with them. Every solve gives x with a x = -b: the Newton
// step for residuals b and Jacobian a.

class KLN2_API QTW_linear_system {
public:
    QTW_linear_system() = default;
    QTW_linear_system(const QTW_linear_system&) = default;
    QTW_linear_system& operator=(const QTW_linear_system&) = default;
    virtual ~QTW_linear_system() = default;
    virtual bool solve() = 0;

    void set(double* a, double* b, double* x) {
        a_ = a;
        b_ = b;
        x_ = x;
    }
    double* a() const { return a_; }
    double* b() const { return b_; }
    double* x() const { return x_; }

protected:
    double* a_ = nullptr;  // the matrix, rows one after another; borrowed
    double* b_ = nullptr;  // the right-hand side; borrowed
    double* x_ = nullptr;  // the solution; borrowed
};

class KLN2_API QTW_linear_system_1x1 : public QTW_linear_system {
public:
    bool solve() override;
};

class KLN2_API QTW_linear_system_2x2 : public QTW_linear_system {
public:
    bool solve() override;
};

// A damped Newton iteration on one or two variables. The derived class
// supplies the equations through `evaluate`: it reads the estimates with `x`,
// writes the residuals with `set_f` and, when asked for the Jacobian, its
// entries (row by row) with `set_df`. `evaluate(1)` succeeds with the result 1,
// `evaluate(0)` with the result 0.
class KLN2_API QTW_relaxer {
public:
    // Outcome of one Newton step.
    enum step_type { NOT_CONVERGED = 0, CONVERGED = 1, SINGULAR = 2, OUT_OF_BOUNDS = 3 };

    QTW_relaxer(int neqn, QTW_linear_system* system, double confactor, double res_tolerance);

    virtual int evaluate(int with_jacobian) = 0;
    virtual ~QTW_relaxer() = default;
    // Relaxes the estimates onto a solution; true when it converged. On
    // failure the estimates are those before the last step.
    virtual bool doit();

    void set_est(int i, double v) { est_[i] = previous_[i] = v; }
    void set_confactor(int i, double v) { confactor_[i] = v; }
    void set_bounds(int i, double lo, double hi);
    void set_f(int i, double v) { f_[i] = v; }
    void set_df(int i, double v) { df_[i] = v; }
    void set_res_last(double v) { res_last_ = v; }

    double x(int i) const { return est_[i]; }
    double f(int i) const { return f_[i]; }
    double df(int i) const { return df_[i]; }
    int neqn() const { return neqn_; }
    double res_last() const { return res_last_; }

protected:
    double residual() const;
    void increment();
    void restore();
    void backtrack();
    bool is_tiny() const;

private:
    bool check_residual();
    step_type take_newton_step();
    bool clip();

    int neqn_;
    double est_[2] = {0.0, 0.0};
    double confactor_[2];
    double f_[2] = {0.0, 0.0};
    double df_[4] = {0.0, 0.0, 0.0, 0.0};
    double step_[2] = {0.0, 0.0};
    double previous_[2] = {0.0, 0.0};
    double res_last_ = 0.0;
    double res_tiny_;
    bool has_bounds_ = false;
    bool bounded_[2] = {false, false};
    double lower_[2] = {0.0, 0.0};
    double upper_[2] = {0.0, 0.0};
    QTW_linear_system* system_;  // borrowed; its size matches neqn
};

#endif
