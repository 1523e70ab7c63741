// What the variable node knows of the equations that use it: the active and
// redundant terms, the kinds of its equations, contradictions between rigid
// one-variable equations, equivalences, and the host's enquiries.

#include "kln3/nodes/variable_g_node.h"

#include <cmath>

#include "kln3/base/flag.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/temp_apply_transforms.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/e_node.h"
#include "kln3/nodes/node_lists.h"
#include "kln3/nodes/r_node.h"
#include "kln3/nodes/ref_node.h"
#include "kln3/nodes/v_node.h"

namespace {

constexpr double angular_coefficient_tolerance = 2.220446049250313e-15;

template <typename Stop, typename F>
void for_each_term(KLN3_node_list* list, Stop stop, F f)
{
    for (KLN3_node_iter it(list); KLN3_node* x = it.cur(); it.next()) {
        auto* cf = static_cast<KLN3_cf_node*>(x);
        if (stop(cf->state()))
            return;
        f(cf);
    }
}

bool stop_at_passive(int state)
{
    return state == 2;
}

bool stop_at_redundant(int state)
{
    return state == 1 || state == 2;
}

KLN3_e_node* equation_of(KLN3_cf_node* cf)
{
    KLN3_v_node* v = cf ? cf->vnode() : nullptr;
    return v ? v->enode() : nullptr;
}

bool rigid_inequality(KLN3_e_node* e)
{
    return e->an_inequality() && e->rigid();
}

} // namespace

// Terms.

KLN3_cf_node* KLN3_variable_g_node::cf_active_red()
{
    for (KLN3_node_iter it(&cf_list_); KLN3_node* x = it.cur(); it.next()) {
        auto* cf = static_cast<KLN3_cf_node*>(x);
        if (cf->state() == 1)
            return cf;
        if (cf->state() == 2)
            return nullptr;
    }
    return nullptr;
}

int KLN3_variable_g_node::n_cf_active()
{
    int n = 0;
    for_each_term(&cf_list_, [](int s) { return s != 0; }, [&](KLN3_cf_node*) { ++n; });
    return n;
}

// Kinds of the equations.

bool KLN3_variable_g_node::in_only_inequalities()
{
    bool any = false, other = false;
    for_each_term(&cf_list_, stop_at_redundant, [&](KLN3_cf_node* cf) {
        if (KLN3_e_node* e = equation_of(cf)) {
            if (e->an_inequality())
                any = true;
            else
                other = true;
        }
    });
    return !other && any;
}

bool KLN3_variable_g_node::in_only_non_rigid_inequalities()
{
    bool ok = true;
    for_each_term(&cf_list_, stop_at_redundant, [&](KLN3_cf_node* cf) {
        if (KLN3_e_node* e = equation_of(cf))
            if (e->rigid() || !e->an_inequality())
                ok = false;
    });
    return ok;
}

bool KLN3_variable_g_node::in_only_rigid_inequalities()
{
    bool ok = true;
    for_each_term(&cf_list_, stop_at_redundant, [&](KLN3_cf_node* cf) {
        if (KLN3_e_node* e = equation_of(cf))
            if (!rigid_inequality(e))
                ok = false;
    });
    return ok;
}

void KLN3_variable_g_node::collect_rigid_inequalities(equation_stack& out)
{
    for_each_term(&cf_list_, stop_at_redundant, [&](KLN3_cf_node* cf) {
        if (KLN3_e_node* e = equation_of(cf))
            if (rigid_inequality(e))
                out.push(e);
    });
}

bool KLN3_variable_g_node::attached_to_a_forcing_equation()
{
    int dimensions = 0;
    bool one_term = false;
    for (KLN3_node_iter it(&cf_list_); KLN3_node* x = it.cur(); it.next()) {
        auto* cf = static_cast<KLN3_cf_node*>(x);
        KLN3_v_node* v = cf->vnode();
        if (v && v->dnode() && dimensions < 2)
            ++dimensions;
        if (KLN3_e_node* e = equation_of(cf))
            if (e->terms().size() == 1)
                one_term = true;
    }
    return dimensions == 1 && one_term;
}

int KLN3_variable_g_node::n_effective_active_equations()
{
    const double tol = kln3_globals().g3_unshared()->linear_accuracy;
    int count = 0;
    // Per side (0 lower, 1 upper): rigid and non-rigid inequalities seen.
    int rigid[2] = {0, 0}, loose[2] = {0, 0};
    bool classed = false;
    for_each_term(&cf_list_, stop_at_redundant, [&](KLN3_cf_node* cf) {
        KLN3_e_node* e = equation_of(cf);
        if (e && e->inequality()) {
            double v = 0.0;
            if (!e->solve_for(cf, -e->constant_k(), &v))
                return;
            const double c = cf->coefficient_value();
            const int side = c > tol ? 0 : (c < -tol ? 1 : -1);
            if (side < 0)
                return;
            classed = true;
            if (e->rigid())
                ++rigid[side];
            else
                ++loose[side];
            return;
        }
        ++count;
        if (cf == cf_of_variable_v_)
            if (KLN3_d_node* d = cf->vnode() ? cf->vnode()->dnode() : nullptr)
                count += d->n_pnode_constraints(nullptr, nullptr);
    });
    for (int side = 0; side < 2; ++side) {
        if (loose[side] > 1)
            count += loose[side] - 1;
        if (rigid[side] > 0 && loose[side] > 0)
            ++count;
    }
    if (classed)
        ++count;
    return count;
}

bool KLN3_variable_g_node::has_equivalence()
{
    for (KLN3_node_iter it(&cf_list_); KLN3_node* x = it.cur(); it.next())
        if (KLN3_e_node* e = equation_of(static_cast<KLN3_cf_node*>(x)))
            if (e->equivalence())
                return true;
    return false;
}

namespace {

bool reaches(KLN3_variable_g_node* from, KLN3_variable_g_node* target, KLN3_flagged<KLN3_node*>& seen,
             KLN3_variable_g_node::equation_stack* path)
{
    if (!seen.add(from))
        return false;
    const int n = from->n_cf_active();
    int i = 0;
    for (KLN3_node_iter it(from->cf_list()); KLN3_node* x = it.cur(); it.next()) {
        if (i++ >= n)
            break;
        KLN3_e_node* e = equation_of(static_cast<KLN3_cf_node*>(x));
        if (!e || !e->equivalence())
            continue;
        KLN3_variable_g_node* other = e->other_variable(from);
        if (!other || seen.contains(other))
            continue;
        if (other == target || reaches(other, target, seen, path)) {
            if (path)
                path->push(e);
            return true;
        }
    }
    return false;
}

} // namespace

bool KLN3_variable_g_node::equivalent(KLN3_variable_g_node* other, equation_stack* path)
{
    if (other == this)
        return true;
    if (!other)
        return false;
    KLN3_flagged<KLN3_node*> seen(kln3_globals());
    return reaches(this, other, seen, path);
}

// Contradicting rigid equations of this variable alone.

void KLN3_variable_g_node::mark_over_defined()
{
    equation_stack kept;
    for_each_term(&cf_list_, stop_at_passive, [&](KLN3_cf_node* cf) {
        KLN3_e_node* e = equation_of(cf);
        if (!e || !e->rigid())
            return;
        for (KLN3_cf_node* t : e->terms())
            if (t != cf && !t->passive())
                return;
        kept.push(e);
    });
    bool has_upper = false, has_lower = false, has_equal = false;
    double U = 0.0, L = 0.0, E = 0.0;
    bool contradiction = false;
    for (int i = 0; i < static_cast<int>(kept.size()) && !contradiction; ++i) {
        // In the order the equations were kept (the stack's top is the last).
        KLN3_e_node* e = kept[kept.size() - 1 - i];
        KLN3_cf_node* cf = e->term_of(this);
        if (!cf)
            continue;
        const bool angles = e->angle_expression();
        const double t = angles ? kln3_globals().resnor() : kln3_globals().resabs();
        const double ctol = angles ? angular_coefficient_tolerance : kln3_globals().g3_unshared()->linear_accuracy;
        double v = 0.0;
        const bool found =
            e->inequality() ? e->solve_for(cf, -e->constant_k(), &v) : e->required_value(cf, &v);
        if (!found)
            continue;
        const double c = cf->coefficient_value();
        if (e->inequality()) {
            if (c < -ctol) {
                U = has_upper ? std::min(U, v) : v;
                has_upper = true;
            } else if (c > ctol) {
                L = has_lower ? std::max(L, v) : v;
                has_lower = true;
            } else {
                continue;
            }
            if ((has_lower && has_upper && L > U + t) || (has_lower && has_equal && L - t > E) ||
                (has_equal && has_upper && E > U + t))
                contradiction = true;
        } else {
            if (!has_equal) {
                E = v;
                has_equal = true;
            } else if (std::fabs(v - E) > t) {
                contradiction = true;
            }
            if ((has_upper && v > U + t) || (has_lower && L - t > v))
                contradiction = true;
        }
    }
    if (!contradiction)
        return;
    for (int i = 0; i < static_cast<int>(kept.size()); ++i)
        kept[i]->set_status(KLN3_NS_NOT_RESOLVABLE);
    set_status(KLN3_NS_NOT_RESOLVABLE);
}

// Host enquiries.

int KLN3_variable_g_node::get_assoc_d_nodes(KLN3_d_node** d, void** application)
{
    KLN3_v_node* v = variable_v();
    KLN3_d_node* dn = v ? v->dnode() : nullptr;
    if (!dn)
        return 0;
    if (d)
        *d = dn;
    if (application)
        *application = dn->frustum_pointer();
    return 1;
}

int KLN3_variable_g_node::get_assoc_r_nodes(KLN3_r_node** r, void** application)
{
    KLN3_v_node* v = variable_v();
    KLN3_r_node* rn = v ? v->rnode() : nullptr;
    if (!rn)
        return 0;
    if (r)
        *r = rn;
    if (application)
        *application = rn->frustum_pointer();
    return 1;
}

int KLN3_variable_g_node::get_assoc_e_nodes(int n, KLN3_e_node** e, void** applications)
{
    int i = 0;
    for (KLN3_node_iter it(&cf_list_); KLN3_node* x = it.cur(); it.next())
        if (KLN3_e_node* eq = equation_of(static_cast<KLN3_cf_node*>(x))) {
            if (i < n) {
                if (e)
                    e[i] = eq;
                if (applications)
                    applications[i] = eq->frustum_pointer();
            }
            ++i;
        }
    return i;
}

// Iterating over the variable nodes of a list.

KLN3_variable_g_node_iter::KLN3_variable_g_node_iter(KLN3_node_list* list) : list_(list)
{
    first_ = list ? from(list->head()) : nullptr;
    current_ = first_;
}

KLN3_variable_g_node* KLN3_variable_g_node_iter::from(KLN3_node* n)
{
    if (!n)
        return nullptr;
    KLN3_node* start = list_->head();
    do {
        auto* b = static_cast<KLN3_basic_g_node*>(n);
        if (b->type() == 22 && b->variable_gnode())
            return b->variable_gnode();
        n = n->next();
    } while (n && n != start);
    return nullptr;
}

KLN3_variable_g_node* KLN3_variable_g_node_iter::first()
{
    current_ = first_;
    return current_;
}

KLN3_variable_g_node* KLN3_variable_g_node_iter::next()
{
    if (!current_)
        return nullptr;
    KLN3_node* n = current_->next();
    current_ = (n && n != list_->head()) ? from(n) : nullptr;
    return current_;
}

// Terms and equations made by the variable.

KLN3_cf_node* KLN3_variable_g_node::add_reference(KLN3_v_node* v)
{
    if (!v)
        return nullptr;
    auto* cf = new KLN3_cf_node(globals(), &cf_list_, this);
    cf->set_vnode(v);
    return cf;
}

KLN3_cf_node* KLN3_variable_g_node::add_reference(KLN3_v_node* v, double coefficient)
{
    KLN3_e_node* e = v ? v->enode() : nullptr;
    return e ? add_reference(e, coefficient) : nullptr;
}

KLN3_e_node* KLN3_variable_g_node::make_equal(KLN3_variable_g_node* other, KLN3_node_list* equations)
{
    if (!other || !equations)
        return nullptr;
    if (type_class(0x10000) == other->type_class(0x10000) && type_class(0x10000))
        return nullptr;
    auto* e = new KLN3_e_node(globals(), nullptr, equations, false, 0.0);
    e->add_term(add_reference(e, 1.0));
    e->add_term(other->add_reference(e, -1.0));
    e->initialise();
    return e;
}

void KLN3_variable_g_node::make_dormant()
{
    if (dormant())
        return;
    if (KLN3_ref_bg_node* ref = ref_node()) {
        ref->erase();
        null_ref_node();
    }
    KLN3_basic_g_node::make_dormant();
}

void KLN3_variable_g_node::make_non_dormant()
{
    if (!dormant())
        return;
    set_ref_node(KLN3_ref_bg_node::make(this));
    KLN3_basic_g_node::make_non_dormant();
}

// The tie to the driven value node.

namespace {

KLN3_r_node* lone_tie(KLN3_variable_g_node* v)
{
    KLN3_cf_node* tie = v->cf_of_variable_v();
    if (!tie || v->n_cf_active() != 1 || v->cf_list()->head() != tie)
        return nullptr;
    return tie->vnode() ? tie->vnode()->rnode() : nullptr;
}

} // namespace

void KLN3_variable_g_node::passify_transient_bonds()
{
    if (KLN3_r_node* r = lone_tie(this))
        r->passify();
}

void KLN3_variable_g_node::activate_transient_bonds()
{
    if (KLN3_r_node* r = lone_tie(this))
        r->activate();
}

void KLN3_variable_g_node::sack()
{
    if (fixed_type_ <= 2 || variable_data_.simple_variable())
        return;
    KLN3_cf_node* tie = cf_of_variable_v_;
    KLN3_v_node* driven = tie ? tie->vnode() : nullptr;
    if (!tie || tie->passive() || !driven || !driven->between_rigid() || any_not_resolvable())
        return;
    KLN3_temp_apply_transforms none(kln3_globals(), KLN3_AT_NONE);
    const double m = driven->measured_value();
    if (std::fabs(m - value()) >= res())
        return;
    // The read-out of a radius node is its passive half-bond.
    if (KLN3_r_node* r = driven->rnode())
        r->passify();
    tie->set_state(2);
    tie->move_to_tail();
}
