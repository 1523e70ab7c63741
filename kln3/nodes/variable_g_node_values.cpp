// The variable node's value, its bounds from the inequalities that use it,
// its computation from its equations and the statuses that follow from the
// transform copies of its value.

#include "kln3/nodes/variable_g_node.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "kln3/analysis/undoable_transform.h"
#include "kln3/analysis/type_class.h"
#include "kln3/base/idimension_system.h"
#include "kln3/base/jiggle_iterator.h"
#include "kln3/base/temp_resolutions.h"
#include "kln3/geometry/dimension_data.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/temp_apply_transforms.h"
#include "kln3/graph/i_partition.h"
#include "kln3/graph/signatures.h"
#include "kln3/nodes/compute_args.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/e_node.h"
#include "kln3/nodes/node_lists.h"
#include "kln3/nodes/r_node.h"
#include "kln3/nodes/v_node.h"

namespace {

constexpr double pi = std::numbers::pi;

// The terms of the variable from the head of its list, stopping at the
// first term in a state the predicate stops at.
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

KLN3_e_node* equation_of(KLN3_cf_node* cf)
{
    KLN3_v_node* v = cf->vnode();
    return v ? v->enode() : nullptr;
}

// The dimension data of a driven value node, or null.
KLN3_dimension_data* data_of(KLN3_v_node* v)
{
    if (!v)
        return nullptr;
    if (KLN3_d_node* d = v->dnode())
        return d->dimension_data();
    if (KLN3_r_node* r = v->rnode())
        return r->dimension_data();
    return nullptr;
}

// The limit value that the term's equation puts on the variable: for an
// inequality the value at which it holds with equality, for any other
// equation the value it asks for.
bool limit_value(KLN3_e_node* e, KLN3_cf_node* cf, double* v)
{
    if (e->inequality())
        return e->solve_for(cf, -e->constant_k(), v);
    return e->required_value(cf, v);
}

} // namespace

// Values.

double KLN3_variable_g_node::value() const
{
    return variable_data_.value(kln3_globals());
}

void KLN3_variable_g_node::set_value(double x)
{
    if (KLN3_transform_switch(kln3_globals()) == KLN3_AT_NONE)
        variable_data_.set_cached_value(kln3_globals(), x);
    else
        variable_data_.set_value(kln3_globals(), x);
    if (!variable_data_.simple_variable())
        if (KLN3_dimension_data* data = data_of(variable_v()))
            data->set_variable_value(x);
}

void KLN3_variable_g_node::reset_value(double x)
{
    set_value(x);
    if (KLN3_dimension_data* data = data_of(variable_v()))
        data->reset_variable_values(x);
}

double KLN3_variable_g_node::value_at(KLN3_at_status s) const
{
    KLN3_temp_apply_transforms scope(kln3_globals(), s);
    return value();
}

double KLN3_variable_g_node::res() const
{
    return kind_ == 1 ? kln3_globals().resnor() : kln3_globals().resabs();
}

bool KLN3_variable_g_node::drives_angle()
{
    KLN3_v_node* v = variable_v();
    return v && v->an_angle();
}

// Bounds.

bool KLN3_variable_g_node::bounds(double* upper, bool* has_upper, double* lower, bool* has_lower, bool only_own)
{
    *has_upper = *has_lower = false;
    const double tol = kln3_globals().g3_unshared()->linear_accuracy;
    for_each_term(&cf_list_, stop_at_passive, [&](KLN3_cf_node* cf) {
        KLN3_e_node* e = equation_of(cf);
        if (!e || !e->inequality() || e->ignorable_limit())
            return;
        if (only_own)
            for (KLN3_cf_node* t : e->terms())
                if (t->variable_g() != this)
                    return;
        const double c = cf->coefficient_value();
        double v = 0.0;
        if (!limit_value(e, cf, &v))
            return;
        if (c > tol) {
            if (!*has_lower || v > *lower)
                *lower = v;
            *has_lower = true;
        } else if (c < -tol) {
            if (!*has_upper || v < *upper)
                *upper = v;
            *has_upper = true;
        }
    });
    if (!(*has_upper && *has_lower))
        return true;
    if (std::fabs(*upper - *lower) < res())
        return true;
    return *upper > *lower;
}

double KLN3_variable_g_node::map_into_bound(double x)
{
    double upper = 0.0, lower = 0.0;
    bool has_upper = false, has_lower = false;
    if (!bounds(&upper, &has_upper, &lower, &has_lower, false))
        return x;
    if (has_upper && x > upper)
        return upper;
    if (has_lower && x < lower)
        return lower;
    return x;
}

bool KLN3_variable_g_node::nearest_bound(double* out, bool keep_inside)
{
    const double v = value();
    *out = v;
    double upper = 0.0, lower = 0.0;
    bool has_upper = false, has_lower = false;
    bounds(&upper, &has_upper, &lower, &has_lower, false);
    if (!has_upper && !has_lower)
        return false;
    if (has_lower && !has_upper) {
        if (!(keep_inside && v >= lower))
            *out = lower;
    } else if (has_upper && !has_lower) {
        if (!(keep_inside && v <= upper))
            *out = upper;
    } else if (!(keep_inside && lower < v && v < upper)) {
        *out = v < (upper + lower) * 0.5 ? lower : upper;
    }
    return true;
}

void KLN3_variable_g_node::on_bound(bool* on_lower, bool* on_upper)
{
    double upper = 0.0, lower = 0.0;
    bool has_upper = false, has_lower = false;
    bounds(&upper, &has_upper, &lower, &has_lower, false);
    const double v = value();
    *on_lower = has_lower && std::fabs(v - lower) < res();
    *on_upper = has_upper && std::fabs(v - upper) < res();
}

void KLN3_variable_g_node::set_within_bounds()
{
    double upper = 0.0, lower = 0.0;
    bool has_upper = false, has_lower = false;
    bounds(&upper, &has_upper, &lower, &has_lower, false);
    double v = value();
    if (has_lower && !has_upper)
        v = std::max(v, lower);
    else if (has_upper && !has_lower)
        v = std::min(v, upper);
    else if (has_upper && has_lower && !(lower < v && v < upper))
        v = v < (upper + lower) * 0.5 ? lower : upper;
    set_value(v);
}

bool KLN3_variable_g_node::offset_from_bounds()
{
    const double d = drives_angle() ? 1000.0 * kln3_globals().resnor() : 10.0 * kln3_globals().resabs();
    double upper = 0.0, lower = 0.0;
    bool has_upper = false, has_lower = false;
    const double start = value();
    double v = start;
    if (bounds(&upper, &has_upper, &lower, &has_lower, false)) {
        if (has_upper && v > upper - d)
            v = upper - d;
        if (has_lower && v < lower + d)
            v = lower + d;
    }
    set_value(v);
    return v != start;
}

void KLN3_variable_g_node::map_angular_variable_into_range(double* x)
{
    if (!drives_angle())
        return;
    const double c = value();
    if (*x - c > pi)
        *x -= 2.0 * pi * std::floor((*x - c) / (2.0 * pi) + 0.5);
    if (*x - c < -pi)
        *x += 2.0 * pi * std::floor((c - *x) / (2.0 * pi) + 0.5);
}

bool KLN3_variable_g_node::jiggle_variable(KLN3_jiggle_iterator* iterator)
{
    KLN3_v_node* v = variable_v();
    double s = 0.0;
    if (v && v->an_angle()) {
        s = 10.0 * kln3_globals().resnor();
    } else if (v && v->dnode() && v->dnode()->a_distance()) {
        s = 10.0 * kln3_globals().resabs();
    } else {
        const int n = iterator ? iterator->factor() : 0;
        s = kln3_globals().resabs() / std::sqrt(kln3_globals().resnor()) * ((n + 10.0) / 10.0) * 1.23456789;
    }
    set_value(value() + s);
    offset_from_bounds();
    return true;
}

void KLN3_variable_g_node::jiggle_from_bounds()
{
    set_value(value());
    offset_from_bounds();
}

// Computation.

bool KLN3_variable_g_node::compute_value(KLN3_cf_node* entry, double* v)
{
    KLN3_v_node* node = entry ? entry->vnode() : nullptr;
    if (!node)
        return false;
    if (KLN3_e_node* e = node->enode()) {
        if (!e->required_value(entry, v))
            return false;
    } else if (!node->value(v)) {
        return false;
    }
    if (kind_ == 1 && node->dnode())
        map_angular_variable_into_range(v);
    return true;
}

bool KLN3_variable_g_node::compute_from_inequalities(KLN3_compute_args* args, double* v)
{
    double upper = 0.0, lower = 0.0;
    bool has_upper = false, has_lower = false;
    if (!bounds(&upper, &has_upper, &lower, &has_lower, false))
        return false;
    if (!(args && args->flag()))
        if (KLN3_v_node* driven = variable_v()) {
            double m = driven->measured_value();
            if (kind_ == 1)
                map_angular_variable_into_range(&m);
            *v = m;
        }
    if (has_upper && *v > upper)
        *v = upper;
    else if (has_lower && *v < lower)
        *v = lower;
    return true;
}

bool KLN3_variable_g_node::check_active()
{
    bool ok = true;
    for_each_term(&cf_list_, [](int s) { return s != 0; }, [&](KLN3_cf_node* cf) {
        KLN3_e_node* e = equation_of(cf);
        double r = 0.0;
        if (e && e->residual(&r) && std::fabs(r) > res())
            ok = false;
    });
    return ok;
}

bool KLN3_variable_g_node::check_redundants()
{
    bool started = false, ok = true;
    KLN3_cf_node* first = cf_active_red();
    for_each_term(&cf_list_, stop_at_passive, [&](KLN3_cf_node* cf) {
        if (cf == first)
            started = true;
        if (!started || !ok)
            return;
        double r = 0.0;
        // A redundant term without a value to compare has nothing to say.
        if (!compute_value(cf, &r))
            return;
        double d = r - value();
        if (kind_ == 1)
            d = std::fmod(std::fmod(d + pi, 2.0 * pi) + 2.0 * pi, 2.0 * pi) - pi;
        if (std::fabs(d) > res())
            ok = false;
    });
    return ok;
}

int KLN3_variable_g_node::compute(KLN3_compute_args* args)
{
    if (kln3_globals().g3_unshared()->in_rigid_jiggle &&
        KLN3_transform_switch(kln3_globals()) == KLN3_AT_JIGGLED_DIMENSIONS && status() != KLN3_NS_SOLVED) {
        set_compute_accuracy(KLN3_COMPUTE_ACCURACY_NONE);
        return 1;
    }
    if (status() != KLN3_NS_SOLVED)
        return 1;
    if (numerically_resolved_)
        return 1;
    if (fixed_type_ > 2) {
        if (fixed_type_ == 6)
            compute_effectively_fixed();
        return 1;
    }
    double v = value();
    const int n = n_cf_active();
    if (n == 1) {
        auto* head = static_cast<KLN3_cf_node*>(cf_list_.head());
        KLN3_e_node* e = equation_of(head);
        if (e && e->inequality()) {
            if (!compute_from_inequalities(args, &v))
                return -1;
        } else if (!compute_value(head, &v)) {
            return -1;
        }
    } else if (n > 1) {
        if (!compute_from_inequalities(args, &v))
            return -1;
    }
    set_value(v);
    if (!check_redundants())
        return -2;
    restore_graph();
    if (!check_active())
        return -1;
    return 1;
}

void KLN3_variable_g_node::restore_graph()
{
    set_status(KLN3_NS_UNDER_DEFINED);
    activate_transient_bonds();
}

void KLN3_variable_g_node::set_to_measured()
{
    double m = 0.0;
    if (!variable_data_.simple_variable())
        if (KLN3_v_node* driven = variable_v()) {
            KLN3_temp_apply_transforms none(kln3_globals(), KLN3_AT_NONE);
            m = driven->measured_value();
        }
    variable_data_.set_initial_value(m);
}

void KLN3_variable_g_node::initialise_value()
{
    double m = 0.0;
    KLN3_v_node* driven = variable_data_.simple_variable() ? nullptr : variable_v();
    if (driven) {
        {
            KLN3_temp_apply_transforms none(kln3_globals(), KLN3_AT_NONE);
            m = driven->measured_value();
        }
        if (KLN3_dimension_data* data = data_of(driven))
            data->reset_variable_values(m);
        if (kind_ == 1)
            map_angular_variable_into_range(&m);
    }
    variable_data_.set_initial_value(m);
}

void KLN3_variable_g_node::initialise_variable()
{
    initialise_variable(false);
}

void KLN3_variable_g_node::initialise_variable(bool force)
{
    if (fixed_type_ > 2 || variable_data_.simple_variable())
        return;
    if (!force && KLN3_transform_switch(kln3_globals()) != KLN3_AT_NORMAL)
        return;
    KLN3_v_node* driven = variable_v();
    double m = driven ? driven->measured_value() : 0.0;
    if (kind_ == 1)
        map_angular_variable_into_range(&m);
    set_value(m);
}

void KLN3_variable_g_node::set_to_normal_computed()
{
    set_value(value_at(KLN3_AT_NORMAL));
}

void KLN3_variable_g_node::reset_geometry_transform()
{
    variable_data_.set_at_identity(kln3_globals());
    set_value(value());
}

// Statuses from the transform copies.

bool KLN3_variable_g_node::solutions_differ(KLN3_at_status a, KLN3_at_status b)
{
    return std::fabs(value_at(a) - value_at(b)) > res();
}

bool KLN3_variable_g_node::well_defined()
{
    return std::fabs(value_at(KLN3_AT_NORMAL) - value_at(KLN3_AT_JIGGLED)) < res();
}

bool KLN3_variable_g_node::rigid_to_fixed()
{
    return std::fabs(value_at(KLN3_AT_NORMAL) - value_at(KLN3_AT_JIGGLED_DIMENSIONS)) <= res();
}

void KLN3_variable_g_node::set_solved_status()
{
    double huge_box = kln3_globals().resabs();
    if (KLN3_idimension_system* system = kln3_globals().idimension_system())
        huge_box = system->get_tmp_resabs_for_huge_box();
    KLN3_temp_resolutions resolutions(kln3_globals(), huge_box, kln3_globals().resnor());
    set_status(solutions_differ(KLN3_AT_JIGGLED, KLN3_AT_NORMAL) ? KLN3_NS_UNDER_DEFINED : KLN3_NS_RIGID);
}

void KLN3_variable_g_node::set_within_bounds_status()
{
    if (status() == KLN3_NS_UNDER_DEFINED && !solutions_differ(KLN3_AT_JIGGLED_DIMENSIONS, KLN3_AT_NORMAL))
        set_status(KLN3_NS_WITHIN_BOUNDS);
}

bool KLN3_variable_g_node::verify_solved_status()
{
    const KLN3_node_status own = status();
    if ((own != KLN3_NS_RIGID && own != KLN3_NS_UNDER_DEFINED) || n_cf_active() != 1)
        return false;
    KLN3_e_node* e = equation_of(static_cast<KLN3_cf_node*>(cf_list_.head()));
    if (!e || e->terms().size() != 2)
        return false;
    KLN3_variable_g_node* other = e->other_variable(this);
    if (!other)
        return false;
    const KLN3_node_status s = other->status();
    if ((s == KLN3_NS_RIGID || s == KLN3_NS_UNDER_DEFINED) && s != own)
        set_status(s);
    return false;
}

bool KLN3_variable_g_node::moved_by_compute()
{
    return solutions_differ(KLN3_transform_switch(kln3_globals()), KLN3_AT_NONE);
}

int KLN3_variable_g_node::relative_rank(KLN3_basic_g_node* other)
{
    KLN3_variable_g_node* v = other ? other->variable_gnode() : nullptr;
    if (!v)
        return 1;
    const bool mine = kind_ == 1, theirs = v->variable_type() == 1;
    if (mine && !theirs)
        return 1;
    if (!mine && theirs)
        return -1;
    const double a = value(), b = v->value();
    if (std::fabs(a - b) < res())
        return 0;
    return a > b ? -1 : 1;
}

// Fixing.

void KLN3_variable_g_node::fix()
{
    fixed_type_ = 7;
    just_fixed(true);
}

void KLN3_variable_g_node::unfix()
{
    fixed_type_ = 0;
    just_unfixed();
}

void KLN3_variable_g_node::set_fixed_status(KLN3_fixed_type t)
{
    if (t == fixed_type_)
        return;
    fixed_type_ = t;
    if (t == 6)
        effectively_fixed_value_ = value();
}

bool KLN3_variable_g_node::save_transform()
{
    saved_value_ = value();
    return true;
}

void KLN3_variable_g_node::restore_transform()
{
    set_value(saved_value_);
}

void KLN3_variable_g_node::compute_effectively_fixed()
{
    set_value(effectively_fixed_value_);
}

void KLN3_variable_g_node::canonical_transform(const KLN3_transform_3d* t, double* const steps, KLN3_subdiagram* sd,
                                               bool numeric_only)
{
    (void)t, (void)sd, (void)numeric_only;
    if (drives_angle())
        steps[0] /= (kln3_globals().resabs() / kln3_globals().resnor()) / (2.0 * pi);
    set_value(value() + steps[0]);
}

void KLN3_variable_g_node::numerical_resolve(KLN3_subdiagram* sd, KLN3_basic_g_node_stack* stack)
{
    KLN3_basic_g_node::numerical_resolve(sd, stack);
    numerically_resolved_ = true;
}

int KLN3_variable_g_node::type_class_excitation(int* out, int family)
{
    out[0] = 0x10000;
    if (dormant()) {
        out[1] = 1;
    } else if (fixed_type_ > 2) {
        out[1] = 2;
    } else {
        KLN3_type_class* c = type_class(0x10000, family);
        switch (c ? c->fc_state() : 0) {
        case 1: out[1] = 5; break;
        case 2: out[1] = 4; break;
        case 3: out[1] = 2; break;
        case 5: out[1] = 6; break;
        default: out[1] = 1; break;
        }
    }
    return 2;
}

// Moving between lists.

bool KLN3_variable_g_node::move_unresolved(KLN3_g_node_list* list)
{
    if (resolved())
        return false;
    if (list)
        move_to_list(list, nullptr);
    return true;
}

KLN3_basic_g_node* KLN3_variable_g_node::move_now_resolvable_to_unknown_list(KLN3_g_node_list* list)
{
    if (!resolved() && list)
        move_to_list(list, nullptr);
    return this;
}

void KLN3_variable_g_node::update_unknown(KLN3_g_node_list* list, bool flag)
{
    (void)flag;
    if (!resolved() && list)
        move_to_list(list, nullptr);
}

// The evaluation bracket and the statuses told to the host.

void KLN3_variable_g_node::initialise(KLN3_g_initialisation kind)
{
    if (kind & 1) {
        for (KLN3_node_iter it(&cf_list_); KLN3_node* x = it.cur(); it.next())
            static_cast<KLN3_cf_node*>(x)->set_state(0);
        variable_data_.reset_for_resolve();
        numerically_resolved_ = false;
        KLN3_basic_g_node::initialise(static_cast<KLN3_g_initialisation>(3));
    }
    if (kind & 2)
        initialise_value();
}

void KLN3_variable_g_node::re_initialise()
{
    KLN3_basic_g_node::re_initialise();
    variable_data_.reset_for_compute(kln3_globals());
    variable_data_.initialise_angle_value();
}

bool KLN3_variable_g_node::update_cache(bool a, bool b)
{
    (void)a, (void)b;
    variable_data_.update_cache();
    return true;
}

void KLN3_variable_g_node::toggle_with_start()
{
    variable_data_.toggle_with_start(kln3_globals());
    reset_aborted_status();
}

void KLN3_variable_g_node::toggle_with_inter()
{
    variable_data_.toggle_with_inter(kln3_globals());
    KLN3_basic_g_node::toggle_with_inter();
}

void KLN3_variable_g_node::set_inter_from_current()
{
    variable_data_.set_inter_from_current(kln3_globals());
    KLN3_basic_g_node::set_inter_from_current();
}

void KLN3_variable_g_node::apply_output_status(KLN3_undo_mode mode)
{
    if (system())
        return;
    const KLN3_g_node_status previous =
        mode == KLN3_UNDO_TO_INITIAL ? previous_output_status() : intermediate_output_status();
    if (previous != current_output_status())
        variable_data_.apply_changed_status(previous, current_output_status());
}

void KLN3_variable_g_node::apply_transform(KLN3_transform_signature* signature)
{
    if (system()) {
        variable_data_.update_internal_cached_value();
        return;
    }
    bool changed = false;
    variable_data_.apply_transform(&changed);
    if (changed && signature)
        signature->add_to_word(5, 1);  // the variable changes
}

void KLN3_variable_g_node::not_consistent(bool during_drag)
{
    (void)during_drag;
    if (jiggled_computed()) {
        KLN3_node_status s = KLN3_NS_NOT_CONSISTENT_DIMENSIONS;
        auto* head = static_cast<KLN3_cf_node*>(cf_list_.head());
        KLN3_v_node* node = head ? head->vnode() : nullptr;
        if (KLN3_e_node* e = node ? node->enode() : nullptr)
            for (KLN3_cf_node* t : e->terms())
                if (t->variable_g() && t->variable_g() != this && !t->variable_g()->well_defined())
                    s = KLN3_NS_NOT_CONSISTENT_OTHER;
        set_worse_status(s);
    } else {
        set_worse_status(KLN3_NS_NOT_CONSISTENT_UNKNOWN);
    }
    if (!variable_data_.simple_variable())
        if (KLN3_v_node* driven = variable_v())
            driven->set_worse_status(KLN3_NS_NOT_SOLVED);
}

void KLN3_variable_g_node::set_not_changed()
{
    if (!variable_data_.simple_variable())
        if (KLN3_v_node* driven = variable_v())
            driven->set_worse_status(KLN3_NS_NOT_SOLVED);
    reset_geometry_transform();
    KLN3_basic_g_node::set_not_changed();
}

void KLN3_variable_g_node::set_not_consistent(KLN3_node_status s)
{
    set_worse_status(s);
    not_consistent_ = true;
    if (!variable_data_.simple_variable() && cf_of_variable_v_ && cf_of_variable_v_->active())
        if (KLN3_v_node* driven = variable_v())
            driven->set_worse_status(s);
    KLN3_basic_g_node::set_not_changed();
}

// Resolving.

namespace {

// The term of v in e makes e solved; the other terms become passive and
// their variables unknowns again.
void treat_terms(KLN3_variable_g_node* v, KLN3_e_node* e, KLN3_g_node_list* unknown)
{
    for (KLN3_cf_node* t : e->terms()) {
        if (t->variable_g() == v) {
            e->set_status(KLN3_NS_SOLVED);
            continue;
        }
        if (!t->passive()) {
            t->set_state(2);
            t->move_to_tail();
        }
        if (KLN3_variable_g_node* other = t->variable_g())
            other->move_now_resolvable_to_unknown_list(unknown);
    }
}

} // namespace

bool KLN3_variable_g_node::resolve(const KLN3_resolve_case* c, KLN3_g_node_list* resolved_list,
                                   KLN3_g_node_list* unknown, KLN3_d_node_list* dimensions, int* count, bool flag)
{
    if (drives_angle())
        use_dynamic_undo();
    std::vector<KLN3_e_node*> active, redundant;
    bool in_redundant = false;
    for (KLN3_node_iter it(&cf_list_); KLN3_node* x = it.cur(); it.next()) {
        auto* cf = static_cast<KLN3_cf_node*>(x);
        if (cf->state() == 2)
            break;
        if (cf->state() == 1)
            in_redundant = true;
        if (KLN3_e_node* e = equation_of(cf)) {
            active.push_back(e);
            if (in_redundant)
                redundant.push_back(e);
        }
    }
    if (fixed_type_ > 2) {
        if (count)
            *count = 0;
    } else if (cf_list_.empty() || n_cf_active() == 0) {
        if (count)
            *count = degrees_of_freedom();
    } else if (equation_of(static_cast<KLN3_cf_node*>(cf_list_.head()))) {
        bool all_rigid_inequalities = true;
        for (KLN3_e_node* e : active) {
            if (!(e->an_inequality() && e->rigid()))
                all_rigid_inequalities = false;
            treat_terms(this, e, unknown);
        }
        if (all_rigid_inequalities && count)
            *count = 1;
        for (KLN3_e_node* e : redundant)
            treat_terms(this, e, unknown);
    }
    return KLN3_basic_g_node::resolve(c, resolved_list, unknown, dimensions, count, flag);
}
