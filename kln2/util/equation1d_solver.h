#ifndef KLN2_UTIL_EQUATION1D_SOLVER_H
#define KLN2_UTIL_EQUATION1D_SOLVER_H

class QTW_equation1d;

// Watches the residuals of an iteration and declares a stall when they stop
// shrinking: after 40 residuals, when the sum of the two newest is above 0.1,
// or the two before them are negligible, or the newest pair is more than 0.9
// of the pair before; and at the 80th residual in any case.
class QTW_convergence_monitor {
public:
    QTW_convergence_monitor();
    ~QTW_convergence_monitor();
    QTW_convergence_monitor(const QTW_convergence_monitor&) = delete;
    QTW_convergence_monitor& operator=(const QTW_convergence_monitor&) = delete;

    void add(double residual);
    int count() const { return count_; }
    int window() const { return window_; }
    bool stalled() const { return stalled_; }

private:
    int count_ = 0;
    int window_ = 40;
    int limit_ = 80;
    int ring_size_ = 4;  // a power of two
    double* ring_;       // owned
    double ratio_ = 0.9;
    bool stalled_ = false;
};

// Finds a root of an equation inside a bracket whose ends have opposite
// signs: by Brent's method when the equation offers no first derivative, by a
// safeguarded Newton iteration with bisection when it does.
class QTW_equation1d_solver {
public:
    enum result { STALLED = 0, ROOT = 1, NO_SIGN_CHANGE = 2, DISCONTINUITY = 3 };

    // The end values are given.
    QTW_equation1d_solver(QTW_equation1d* equation, double lower, double upper, double tolerance,
                          double lower_value, double upper_value);
    // The end values and derivatives are given.
    QTW_equation1d_solver(QTW_equation1d* equation, double lower, double upper, double tolerance,
                          double lower_value, double upper_value, double lower_derivative,
                          double upper_derivative);

    // 1: a root was found; 3: the bracket closed on a jump of sign (written);
    // 0: the iteration stalled; 2: no sign change, or an evaluation the
    // Newton iteration needed failed.
    int solve(double* root);

private:
    int brent(double* root);
    int newton(double* root);

    double lower_;
    double upper_;
    double tolerance_;
    double lower_value_;
    double upper_value_;
    double lower_derivative_;
    double upper_derivative_;
    int known_;
    QTW_equation1d* equation_;
};

#endif
