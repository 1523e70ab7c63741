#ifndef KLN2_EVALUATE_RESTORERS_H
#define KLN2_EVALUATE_RESTORERS_H

// Scope records that put solver settings back when an operation that
// changed them for its own run ends, on every way out.

#include "kln2/api/manager_globals.h"

// Restores the linear and angular resolutions of the solver context.
class KLN2_resolution_restorer {
public:
    explicit KLN2_resolution_restorer(KLN2_manager_globals* context)
        : linear_(context->res_linear), angular_(context->res_angular), context_(context) {}
    ~KLN2_resolution_restorer() {
        context_->res_linear = linear_;
        context_->res_angular = angular_;
    }
    KLN2_resolution_restorer(const KLN2_resolution_restorer&) = delete;
    KLN2_resolution_restorer& operator=(const KLN2_resolution_restorer&) = delete;

private:
    double linear_;
    double angular_;
    KLN2_manager_globals* context_;
};

// Restores the context's non-algebraic switch and the option that solves
// non-algebraic configurations (key 10030, set to 1 or 0 from the saved
// setting).
class KLN2_non_algebraic_restorer {
public:
    explicit KLN2_non_algebraic_restorer(KLN2_manager_globals* context)
        : saved_switch_(context->non_algebraic), saved_option_(context->options().solve_non_algebraic() == 1),
          context_(context) {}
    ~KLN2_non_algebraic_restorer() {
        context_->non_algebraic = saved_switch_;
        context_->options().set_value_of_key(10030, saved_option_ ? 1 : 0);
    }
    KLN2_non_algebraic_restorer(const KLN2_non_algebraic_restorer&) = delete;
    KLN2_non_algebraic_restorer& operator=(const KLN2_non_algebraic_restorer&) = delete;

private:
    bool saved_switch_;
    bool saved_option_;
    KLN2_manager_globals* context_;
};

#endif
