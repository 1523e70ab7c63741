#ifndef KLN3_NODES_INEQUALITY_E_NODE_H
#define KLN3_NODES_INEQUALITY_E_NODE_H

// The kinds of equation node beyond the linear equation: the linear
// inequality, the non-linear equation that the host evaluates, and the
// inequality that carries the limits of a bounded dimension; and the
// internal equation that stands for another node's internal equation.

#include "kln3/geometry/equation_data.h"
#include "kln3/nodes/e_node.h"

// sum of c x + k >= 0.
class KLN3_API KLN3_inequality_e_node : public KLN3_e_node {
public:
    KLN3_inequality_e_node(KLN3_kln_globals& g, void* application, KLN3_node_list* owner)
        : KLN3_e_node(g, application, owner, true, true)
    {
    }
    KLN3_inequality_e_node(KLN3_kln_globals& g, void* application, KLN3_node_list* owner, double constant)
        : KLN3_e_node(g, application, owner, true, constant)
    {
    }

    // The one-sided residual: r when r < 0, else 0 (a NaN stays).
    bool residual(double* r) override;
    using KLN3_e_node::residual;
    // Moves the variable onto the limit only when it violates it.
    bool required_value(const KLN3_cf_node* term, double* x) override;
    bool ignorable_limit() const override { return ignorable_limit_; }
    void set_ignorable_limit(bool on) { ignorable_limit_ = on; }
    bool strict_signs() const override { return strict_signs_; }
    void set_strict_signs(bool on) { strict_signs_ = on; }
    bool an_inequality() const override { return true; }

private:
    bool ignorable_limit_ = false;
    bool strict_signs_ = false;
};

// An equation whose residual the host computes.
class KLN3_API KLN3_non_linear_e_node : public KLN3_e_node {
public:
    KLN3_non_linear_e_node(KLN3_kln_globals& g, void* application, KLN3_node_list* owner)
        : KLN3_e_node(g, application, owner, false, false)
    {
    }

    // The host's residual through the equation data; false without one or
    // when the host fails.
    bool residual(double* r) override;
    using KLN3_e_node::residual;
    // Solving the host's equation for one variable needs the one-unknown
    // Newton solver of the placement code, which this build lacks: false.
    bool required_value(const KLN3_cf_node* term, double* x) override;
    bool angle_expression() const override { return false; }
    // The equation node's jiggle, then the term sum at the jiggled values is
    // kept as the stored sum.
    bool jiggle(KLN3_dimension_jiggler* jiggler) override;
    double stored_sum() const { return stored_sum_; }

private:
    double stored_sum_ = 0.0;
};

// The limits of a bounded dimension, held by the internal equation that
// the dimension made.
class KLN3_API KLN3_bd_inequality_e_node : public KLN3_e_node {
public:
    // The internal equation is handed to the node's equation data, which
    // owns it.
    KLN3_bd_inequality_e_node(KLN3_kln_globals& g, KLN3_node_list* owner, KLN3_bounded_d_node* bounded,
                              KLN3_internal_equation* internal);

    KLN3_bounded_d_node* bounded_d() const override { return bounded_; }
    // An angle when the bounded dimension (the value node of the term's
    // variable) is one; otherwise the equation node's answer.
    bool angle_expression() const override;
    // x minus the nearest value within the limits, over [0, 2 pi).
    bool residual(double* r) override;
    using KLN3_e_node::residual;
    bool required_value(const KLN3_cf_node* term, double* x) override;

    // The value within the limits nearest to x; for angles measured around
    // the circle [low, high) (high pi: unsigned angles in [0, pi]). side is
    // -1 for the lower limit, +1 for the upper, 0 for x itself.
    double nearest_bound_value(double x, double low, double high, int* side = nullptr) const;
    // x within the limits to the (strict or ordinary) tolerance; full_circle
    // measures angles over [0, 2 pi), otherwise over [0, pi].
    bool within_bounds(double x, bool full_circle, bool strict) const;

private:
    // The term whose variable carries the dimension's value, or null.
    KLN3_cf_node* value_term() const;

    KLN3_bounded_d_node* bounded_;
};

// An internal equation that answers every question by asking the one it
// wraps (not owned): a copy of an equation node shares its equation.
class KLN3_API KLN3_copy_internal_equation : public KLN3_internal_equation {
public:
    explicit KLN3_copy_internal_equation(KLN3_internal_equation* wrapped) : wrapped_(wrapped) {}

    double upper_limit() const override { return wrapped_->upper_limit(); }
    double lower_limit() const override { return wrapped_->lower_limit(); }
    bool has_upper() const override { return wrapped_->has_upper(); }
    bool has_lower() const override { return wrapped_->has_lower(); }
    void set_upper_limit(double x) override { wrapped_->set_upper_limit(x); }
    void set_lower_limit(double x) override { wrapped_->set_lower_limit(x); }
    bool residual(double* out) override { return wrapped_->residual(out); }
    bool fixed_constant() const override { return wrapped_->fixed_constant(); }
    double constant_value() const override { return wrapped_->constant_value(); }
    void set_constant(double x) override { wrapped_->set_constant(x); }
    bool host_status() const override { return wrapped_->host_status(); }
    bool inequality() const override { return wrapped_->inequality(); }

    KLN3_internal_equation* wrapped() const { return wrapped_; }

private:
    KLN3_internal_equation* wrapped_;
};

// A copy of an equation node in the list: its plain equation data wraps the
// original's internal equation. Null when the original has none or the
// globals are not a 3D system's.
KLN3_API KLN3_e_node* KLN3_copy_e_node(KLN3_kln_globals& g, KLN3_e_node* original, KLN3_node_list* owner);

#endif
