#include "kln3/nodes/e_node.h"

#include "kln3/api/base_frustum.h"
#include "kln3/geometry/equation_data.h"
#include "kln3/nodes/node_support.h"
#include "kln3/nodes/variable_g_node.h"
#include "kln3/solve/dimension_jiggler.h"

#include <algorithm>
#include <cmath>

KLN3_cf_node::KLN3_cf_node(KLN3_kln_globals& g, KLN3_node_list* owner, KLN3_variable_g_node* variable,
                           KLN3_e_node* equation, void* coefficient)
    : KLN3_node(g, owner, nullptr), variable_(variable), vnode_(equation), coefficient_(coefficient)
{
}

KLN3_cf_node::KLN3_cf_node(KLN3_kln_globals& g, KLN3_node_list* owner, KLN3_variable_g_node* variable,
                           KLN3_e_node* equation, double value)
    : KLN3_node(g, owner, nullptr), variable_(variable), vnode_(equation), value_(value), has_value_(true)
{
}

KLN3_e_node* KLN3_cf_node::equation() const
{
    return dynamic_cast<KLN3_e_node*>(vnode_);
}

void KLN3_cf_node::erase()
{
    if (KLN3_e_node* e = equation())
        e->remove_reference(this);
    vnode_ = nullptr;
    KLN3_node::erase();
}

KLN3_e_node::~KLN3_e_node()
{
    delete equation_data_;
    if (auto* e = dynamic_cast<KLN3_e_node_edge*>(edge()); e && e->node() == this) {
        set_edge(nullptr);
        delete e;
    }
}

void KLN3_e_node::erase()
{
    KLN3_cf_node* term = nullptr;
    while (!terms_.empty()) {
        term = terms_.top();
        term->erase();
    }
    if (application_ && !system())
        if (KLN3_base_frustum* f = KLN3_frustum_or_system(frustum(), globals()))
            f->erased_node(KLN3_E_NODE, this, application_);
    delete equation_data_;
    equation_data_ = nullptr;
    KLN3_v_node::erase();
}

// --- Terms, residuals and satisfaction ------------------------------------

namespace {

constexpr double ten_epsilons = 2.220446049250313e-15;

// The term stack is walked from the top: the newest term first.
template <class F>
void for_each_term(const KLN3_e_node::term_stack& terms, F f)
{
    for (KLN3_cf_node* t : terms)
        f(t);
}

bool variable_is_angle(const KLN3_variable_g_node* v)
{
    return const_cast<KLN3_variable_g_node*>(v)->variable_type() == 1;
}

}  // namespace

double KLN3_cf_node::variable_value() const
{
    return variable_ ? variable_->value() : 0.0;
}

bool KLN3_cf_node::between_rigid() const
{
    if (!number_given())
        return false;
    if (!variable_)
        return false;
    if (variable_->fixed_type(false) > 2)
        return true;
    KLN3_v_node* own = variable_->variable_v();
    return own ? own->between_rigid() : false;
}

void KLN3_e_node::set_equation_data(KLN3_equation_data* data)
{
    if (equation_data_ != data)
        delete equation_data_;
    equation_data_ = data;
}

double KLN3_e_node::constant_k() const
{
    return equation_data_ ? equation_data_->value() : constant_;
}

bool KLN3_e_node::constant_fixed() const
{
    return equation_data_ ? equation_data_->fixed_constant() : has_constant_;
}

double KLN3_e_node::sum_coefficients() const
{
    const bool strict = strict_signs();
    double sum = 0.0;
    for_each_term(terms_, [&](KLN3_cf_node* t) {
        double x = t->variable_value();
        if (strict && t->variable_g()) {
            // Values of dimensions are magnitudes; with strict signs a
            // negative working value of one counts by its size.
            KLN3_v_node* own = t->variable_g()->variable_v();
            if (own && own->dnode())
                x = std::fabs(x);
        }
        sum += t->coefficient_value() * x;
    });
    return sum;
}

double KLN3_e_node::maximum_term_value() const
{
    double m = std::fabs(constant_k());
    for_each_term(terms_, [&](KLN3_cf_node* t) {
        m = std::max(m, std::fabs(t->coefficient_value() * t->variable_value()));
    });
    return m;
}

bool KLN3_e_node::residual(double* r)
{
    *r = sum_coefficients() + constant_k();
    return true;
}

double KLN3_e_node::residual()
{
    double r = 0.0;
    residual(&r);
    return r;
}

bool KLN3_e_node::satisfied(bool flag)
{
    (void)flag;
    const double r = residual();
    double tolerance = globals().resabs();
    if (angle_expression())
        tolerance = std::max(globals().resnor(), maximum_term_value() * ten_epsilons * 10.0);
    return tolerance > std::fabs(r);
}

bool KLN3_e_node::solve_for(const KLN3_cf_node* term, double v, double* x) const
{
    const double c = term->coefficient_value();
    if (std::fabs(c) < globals().resnor())
        return false;
    double others = 0.0;
    for_each_term(terms_, [&](KLN3_cf_node* t) {
        if (t != term)
            others += t->coefficient_value() * t->variable_value();
    });
    *x = (v - others) / c;
    return true;
}

bool KLN3_e_node::required_value(const KLN3_cf_node* term, double* x)
{
    return solve_for(term, -constant_k(), x);
}

bool KLN3_e_node::angle_expression() const
{
    if (terms_.empty())
        return false;
    bool all = true;
    for_each_term(terms_, [&](KLN3_cf_node* t) {
        if (!t->variable_g() || !variable_is_angle(t->variable_g()))
            all = false;
    });
    return all;
}

bool KLN3_e_node::mixed_expression() const
{
    bool angle = false, other = false;
    for_each_term(terms_, [&](KLN3_cf_node* t) {
        (t->variable_g() && variable_is_angle(t->variable_g()) ? angle : other) = true;
    });
    return angle && other;
}

bool KLN3_e_node::equivalence()
{
    if (!rigid() || terms_.size() != 2)
        return false;
    if (std::fabs(constant_k()) > ten_epsilons)
        return false;
    KLN3_cf_node* a = terms_[0];
    KLN3_cf_node* b = terms_[1];
    if (std::fabs(a->coefficient_value() + b->coefficient_value()) > ten_epsilons)
        return false;
    if (!a->variable_g() || !b->variable_g())
        return false;
    return a->variable_g()->variable_type() == b->variable_g()->variable_type();
}

bool KLN3_e_node::rigid()
{
    if (!constant_fixed())
        return false;
    bool given = true;
    for_each_term(terms_, [&](KLN3_cf_node* t) { given = given && t->number_given(); });
    return given;
}

bool KLN3_e_node::between_rigid()
{
    if (!rigid())
        return false;
    bool ok = true;
    for_each_term(terms_, [&](KLN3_cf_node* t) { ok = ok && t->between_rigid(); });
    return ok;
}

bool KLN3_e_node::all_active() const
{
    bool all = true;
    for_each_term(terms_, [&](KLN3_cf_node* t) { all = all && t->active(); });
    return all;
}

bool KLN3_e_node::not_active() const
{
    bool none = true;
    for_each_term(terms_, [&](KLN3_cf_node* t) { none = none && !t->active(); });
    return none;
}

KLN3_variable_g_node* KLN3_e_node::other_variable(const KLN3_variable_g_node* v) const
{
    if (terms_.size() != 2)
        return nullptr;
    if (terms_[0]->variable_g() == v)
        return terms_[1]->variable_g();
    if (terms_[1]->variable_g() == v)
        return terms_[0]->variable_g();
    return nullptr;
}

int KLN3_e_node::get_assoc_v_nodes(int n, KLN3_variable_g_node** variables, void** host_variables) const
{
    int k = 0;
    for_each_term(terms_, [&](KLN3_cf_node* t) {
        if (k < n) {
            if (variables)
                variables[k] = t->variable_g();
            if (host_variables)
                host_variables[k] = t->variable_g() ? t->variable_g()->application_pointer() : nullptr;
        }
        ++k;
    });
    return terms_.size();
}

KLN3_cf_node* KLN3_e_node::term_of(const KLN3_variable_g_node* v) const
{
    KLN3_cf_node* found = nullptr;
    for_each_term(terms_, [&](KLN3_cf_node* t) {
        if (!found && t->variable_g() == v)
            found = t;
    });
    return found;
}

bool KLN3_e_node::remove_term(KLN3_cf_node* term)
{
    return terms_.remove(term);
}

// --- Numeric derivatives of a term ------------------------------------------

double KLN3_cf_node::step_in_variable() const
{
    KLN3_v_node* own = variable_ ? variable_->variable_v() : nullptr;
    const double res = !own || own->an_angle() ? globals().resnor() : globals().resabs();
    const double s = std::sqrt(res);
    return std::max(s, std::fabs(variable_value()) * s);
}

void KLN3_cf_node::take_step_in_variable(double h) const
{
    if (variable_)
        variable_->set_value(variable_->value() + h);
}

bool KLN3_cf_node::derivative_value(double* d) const
{
    KLN3_e_node* e = vnode_ ? vnode_->enode() : nullptr;
    if (!e || !variable_)
        return false;
    const double x = variable_->value();
    double step = step_in_variable();
    double r0 = 0.0, r1 = 0.0;
    const bool ok0 = e->residual(&r0);
    variable_->set_value(x + step);
    if (!e->residual(&r1)) {
        variable_->set_value(x - step);
        step = -step;
        const bool ok1 = e->residual(&r1);
        variable_->set_value(x);
        *d = (r1 - r0) / step;
        return ok0 && ok1;
    }
    variable_->set_value(x);
    *d = (r1 - r0) / step;
    return ok0;
}

double KLN3_cf_node::derivative_value() const
{
    double d = 0.0;
    derivative_value(&d);
    return d;
}

bool KLN3_cf_node::second_derivative(const KLN3_cf_node* other, double* d) const
{
    if (other == this) {
        const double h = 2.0 * step_in_variable();
        double d0 = 0.0, d1 = 0.0;
        const bool ok0 = derivative_value(&d0);
        take_step_in_variable(h);
        const bool ok1 = derivative_value(&d1);
        take_step_in_variable(-h);
        *d = (d1 - d0) / h;
        return ok0 && ok1;
    }
    if (!other || !other->variable_g() || !variable_)
        return false;
    // Each term's derivative stepped in the other's variable; the mean of
    // the two mixed differences.
    const double x_other = other->variable_g()->value();
    const double h1 = other->step_in_variable();
    double a0 = 0.0, a1 = 0.0;
    other->take_step_in_variable(h1);
    bool ok = derivative_value(&a1);
    other->variable_g()->set_value(x_other);
    ok = derivative_value(&a0) && ok;
    const double g1 = (a1 - a0) / h1;

    const double x = variable_->value();
    const double h2 = step_in_variable();
    double b0 = 0.0, b1 = 0.0;
    ok = other->derivative_value(&b0) && ok;
    take_step_in_variable(h2);
    ok = other->derivative_value(&b1) && ok;
    variable_->set_value(x);
    const double g2 = (b1 - b0) / h2;
    *d = (g1 + g2) * 0.5;
    return ok;
}

double KLN3_cf_node::second_derivative(const KLN3_cf_node* other) const
{
    double d = 0.0;
    second_derivative(other, &d);
    return d;
}

// --- States of the equation ----------------------------------------------------

void KLN3_e_node::initialise()
{
    KLN3_v_node::initialise();
    if (terms_.empty() && constant_fixed() && std::fabs(constant_k()) < ten_epsilons)
        set_status(16);
}

bool KLN3_e_node::can_be_made_satisfied()
{
    if (!equation_data_ || equation_data_->fixed_constant())
        return false;
    bool given = true;
    for_each_term(terms_, [&](KLN3_cf_node* t) { given = given && t->number_given(); });
    return given;
}

bool KLN3_e_node::set_at_satisfied_value()
{
    if (!can_be_made_satisfied())
        return false;
    equation_data_->set_satisfied_value(-sum_coefficients());
    const bool ok = satisfied(false);
    if (!ok)
        equation_data_->reset_satisfied_value();
    return ok;
}

void KLN3_e_node::reset_satisfied_value()
{
    if (equation_data_)
        equation_data_->reset_satisfied_value();
}

bool KLN3_e_node::already_made_satisfied() const
{
    return equation_data_ && equation_data_->already_made_satisfied();
}

void KLN3_e_node::sack()
{
    if (!rigid() || !between_rigid() || !satisfied(false))
        return;
    set_status(16);
    for_each_term(terms_, [](KLN3_cf_node* t) { t->set_state(2); });
}

bool KLN3_e_node::make_redundant(int reason, bool flag)
{
    (void)reason, (void)flag;
    for_each_term(terms_, [](KLN3_cf_node* t) {
        if (t->active())
            t->set_state(1);
    });
    return true;
}

void KLN3_e_node::set_not_resolvable()
{
    set_status(3);
    for_each_term(terms_, [](KLN3_cf_node* t) {
        if (t->variable_g())
            t->variable_g()->set_status(3);
        t->set_state(0);
    });
}

bool KLN3_e_node::jiggle(KLN3_dimension_jiggler* jiggler)
{
    if (!can_jiggle())
        return false;
    if (equation_data_)
        equation_data_->jiggle(jiggler, angle_expression());
    for_each_term(terms_, [&](KLN3_cf_node* t) { t->jiggle(jiggler); });
    return true;
}

void KLN3_cf_node::jiggle(KLN3_dimension_jiggler* jiggler)
{
    if (number_given())
        return;
    jiggle_offset_ = jiggler ? jiggler->next_angle_offset() : 0.0;
}
