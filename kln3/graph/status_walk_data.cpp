#include "kln3/graph/status_walk_data.h"

#include "kln3/analysis/equal_size.h"
#include "kln3/geometry/geometry.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/e_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/hx_node.h"
#include "kln3/nodes/p_node.h"
#include "kln3/nodes/variable_g_node.h"
#include "kln3/place/current_accuracy.h"
#include "kln3/solve/set_g_node.h"

namespace {

constexpr KLN3_node_status well_defined = 16;
constexpr KLN3_node_status not_changed_status = 12;
constexpr KLN3_node_status under_defined = 19;

// The geometry's current transform (the identity when it has none).
KLN3_transform_3d current_transform(KLN3_g_node* g)
{
    const KLN3_transform_3d* t = g && g->geometry() ? g->geometry()->transform() : nullptr;
    return t ? *t : KLN3_transform_3d();
}

// Whether the far geometry of a bond was moved: for a purely angular
// dimension, by a rotation; otherwise at all (tolerant identity tests).
bool far_moved(KLN3_kln3_globals& globals, KLN3_d_node* d, KLN3_g_node* far)
{
    const KLN3_transform_3d t = current_transform(far);
    if (d->purely_angular())
        return !t.rotation().am_i_identity_rotation(globals, false, KLN3_current_accuracy());
    return !t.am_i_identity(globals, false, KLN3_current_accuracy());
}

KLN3_g_node* far_geometry(KLN3_h_node* h)
{
    return h->other() ? h->other()->geometry_node() : nullptr;
}

// The geometry at the first end of a renormalised partner that cannot be
// resolved on its own, else null.
KLN3_g_node* unresolvable_partner_target(KLN3_h_node* h)
{
    KLN3_d_node* partner = h->dimension_node() ? h->dimension_node()->renormalise_partner() : nullptr;
    if (partner && partner->unresolvable_renormalised_bond() && partner->active())
        return partner->active()->geometry_node();
    return nullptr;
}

// The real geometry kinds: point, line, circle, ellipse, plane, cylinder,
// sphere, torus, cone, parametric and spline curves, sweep, spin,
// parametric, spline and sweep-spline surfaces, linear and circular
// patterns.
bool real_geometry(const KLN3_basic_g_node* g)
{
    const int t = g->type();
    return (t >= 0 && t <= 10) || (t >= 12 && t <= 16) || t == 20 || t == 21;
}

bool a_star(const KLN3_basic_g_node* g)
{
    return g->type() == 27;
}

} // namespace

// Accuracy.

KLN3_accuracy_data::KLN3_accuracy_data(KLN3_kln3_globals& g, int failed_ancestor, int threshold)
    : KLN3_all_connected_data(g), failed_ancestor_(failed_ancestor), failed_ancestor_set_(failed_ancestor != 0),
      threshold_(threshold)
{
}

bool KLN3_accuracy_data::visit_g_node(KLN3_g_node* g)
{
    if (g->resolve_number() < threshold_ || g->fixed_not_dragged() || g->compute_accuracy() == 1)
        return false;
    g->set_compute_accuracy(KLN3_COMPUTATION_FROM_FAILED_ANCESTOR);
    return true;
}

bool KLN3_accuracy_data::visit_variable(KLN3_variable_g_node* v)
{
    if (v->resolve_number() < threshold_ || v->compute_accuracy() == 1)
        return false;
    v->set_compute_accuracy(KLN3_COMPUTATION_FROM_FAILED_ANCESTOR);
    return true;
}

bool KLN3_accuracy_data::cross_bond(KLN3_h_node* h)
{
    KLN3_g_node* far = far_geometry(h);
    if (!far || far->resolve_number() < threshold_)
        return false;
    KLN3_d_node* d = h->dimension_node();
    if (KLN3_set_g_node* s = d->inside_set(false))
        s->set_compute_accuracy(KLN3_COMPUTATION_FROM_FAILED_ANCESTOR);
    if (!h->other()->passive())
        return true;
    if (far->fixed())
        return false;
    return far_moved(kln3_globals(), d, far);
}

bool KLN3_accuracy_data::enter_set(KLN3_set_g_node* s)
{
    s->set_compute_accuracy(KLN3_COMPUTATION_FROM_FAILED_ANCESTOR);
    return true;
}

KLN3_g_node* KLN3_accuracy_data::renormalised_target(KLN3_h_node* h)
{
    return unresolvable_partner_target(h);
}

bool KLN3_accuracy_data::enter_equal_size_class(KLN3_hes_node* hes)
{
    hes->equal_size()->set_compute_accuracy(KLN3_COMPUTATION_FROM_FAILED_ANCESTOR);
    return true;
}

// Resolutions.

bool KLN3_resolution_data::visit_g_node(KLN3_g_node* g)
{
    if (g->compute_accuracy() == 2)
        return false;
    g->set_compute_accuracy(KLN3_COMPUTE_ACCURACY_REQUESTED);
    return true;
}

bool KLN3_resolution_data::cross_bond(KLN3_h_node* h)
{
    const int here = h->status();
    return (here == 0 || here == 2) && h->other() && h->other()->status() == 0;
}

bool KLN3_resolution_data::enter_set(KLN3_set_g_node* s)
{
    s->set_compute_accuracy(KLN3_COMPUTE_ACCURACY_REQUESTED);
    return false;
}

// Not changed.

bool KLN3_not_changed_data::visit_g_node(KLN3_g_node* g)
{
    if (g->status() == well_defined || g->fixed_not_dragged())
        return false;
    g->set_not_changed();
    g->set_compute_accuracy(KLN3_COMPUTATION_NOT_CHANGED);
    return true;
}

bool KLN3_not_changed_data::visit_variable(KLN3_variable_g_node* v)
{
    if (v->status() == well_defined)
        return false;
    v->set_not_changed();
    return true;
}

bool KLN3_not_changed_data::cross_bond(KLN3_h_node* h)
{
    KLN3_g_node* far = far_geometry(h);
    if (!far || far->status() == well_defined)
        return false;
    KLN3_d_node* d = h->dimension_node();
    d->set_not_changed();
    if (KLN3_set_g_node* s = d->inside_set(false))
        s->set_not_changed();
    if (mark_only_)
        return false;
    if (!h->other()->passive())
        return true;
    if (far->fixed())
        return false;
    return far_moved(kln3_globals(), d, far);
}

bool KLN3_not_changed_data::visit_e_node(KLN3_e_node* e)
{
    e->set_worse_status(not_changed_status);
    return true;
}

bool KLN3_not_changed_data::enter_set(KLN3_set_g_node* s)
{
    s->set_not_changed();
    return true;
}

bool KLN3_not_changed_data::follow_parent(KLN3_g_node* g)
{
    return g->positioned();
}

KLN3_g_node* KLN3_not_changed_data::renormalised_target(KLN3_h_node* h)
{
    return unresolvable_partner_target(h);
}

bool KLN3_not_changed_data::enter_equal_size_class(KLN3_hes_node* hes)
{
    hes->equal_size()->set_worse_status(not_changed_status);
    return true;
}

// Not consistent.

bool KLN3_not_consistent_data::visit_g_node(KLN3_g_node* g)
{
    if (KLN3_variable_g_node* v = g->variable_gnode())
        v->set_not_consistent(status_);
    return true;
}

bool KLN3_not_consistent_data::visit_variable(KLN3_variable_g_node* v)
{
    v->set_not_consistent(status_);
    return true;
}

bool KLN3_not_consistent_data::cross_bond(KLN3_h_node* h)
{
    KLN3_d_node* d = h->dimension_node();
    if (h->status() == 0 && h->other() && h->other()->passive()) {
        d->set_worse_status(status_);
        for (KLN3_h_node* end : {h, h->other()}) {
            KLN3_g_node* g = end->original_geometry_node();
            if (g && d->to_circumference(g))
                g->set_not_consistent_radius(status_);
        }
        return true;
    }
    return d->renormalised() && d->primary();
}

bool KLN3_not_consistent_data::visit_e_node(KLN3_e_node* e)
{
    e->set_worse_status(status_);
    return true;
}

bool KLN3_not_consistent_data::follow_to_variable(KLN3_cf_node* term)
{
    return !term->active();
}

bool KLN3_not_consistent_data::follow_variable_use(KLN3_cf_node* use)
{
    return use->active();
}

KLN3_g_node* KLN3_not_consistent_data::renormalised_target(KLN3_h_node* h)
{
    KLN3_d_node* d = h->dimension_node();
    if (d->primary())
        return nullptr;
    KLN3_d_node* partner = d->renormalise_partner();
    if (partner && partner->primary() && partner->active())
        return partner->active()->geometry_node();
    return nullptr;
}

bool KLN3_not_consistent_data::enter_equal_size_class(KLN3_hes_node* hes)
{
    KLN3_equal_size* e = hes->equal_size();
    KLN3_hes_node* defining = e->defining();
    if (!defining || defining == hes)
        return false;
    e->set_worse_status(status_);
    return true;
}

bool KLN3_not_consistent_data::follow_equal_size_member(KLN3_hes_node* hes)
{
    return hes->defining();
}

// Reset of the scratch integers.

bool KLN3_reset_int_data::visit_g_node(KLN3_g_node* g)
{
    g->set_int(0);
    return true;
}

// Soft references.

KLN3_soft_reference_data::KLN3_soft_reference_data(KLN3_kln3_globals& g, bool include_angles, int group)
    : KLN3_all_connected_data(g), skip_angles_(!include_angles), group_(group),
      reached_(std::make_unique<KLN3_g_node_stack>())
{
}

void KLN3_soft_reference_data::restart(int group)
{
    group_ = group;
    reached_ = std::make_unique<KLN3_g_node_stack>();
}

bool KLN3_soft_reference_data::visit_g_node(KLN3_g_node* g)
{
    g->set_int(group_);
    if (!g->fixed())
        return true;
    reached_->push(g);
    return false;
}

bool KLN3_soft_reference_data::go_to(KLN3_g_node* far)
{
    if (!far)
        return false;
    if (!far->fixed())
        return true;
    KLN3_set_g_node* s = far->still_in_set() ? far->set() : nullptr;
    if (s && s->fixed_type(false) > 2) {
        if (s->symmetry_break()) {
            reached_->push(s);
            return false;
        }
        reached_->push(far);
        return true;
    }
    reached_->push(far);
    return false;
}

bool KLN3_soft_reference_data::cross_bond(KLN3_h_node* h)
{
    KLN3_d_node* d = h->dimension_node();
    if (d->type() == KLN3_equal_radius_dimension_type || (skip_angles_ && d->an_angle()))
        return false;
    return go_to(far_geometry(h));
}

bool KLN3_soft_reference_data::follow_parent(KLN3_g_node* g)
{
    return go_to(g->parent());
}

// The fixed conflict of a rigid set.

KLN3_seek_fixed_data::KLN3_seek_fixed_data(KLN3_kln3_globals& g, KLN3_set_g_node* set, bool skip_angular,
                                           KLN3_g_node* reference, int bias)
    : KLN3_all_connected_data(g), set_(set), skip_angular_(skip_angular), reference_(reference), bias_(bias)
{
}

bool KLN3_seek_fixed_data::visit_g_node(KLN3_g_node* g)
{
    if (found_ || g->resolved())
        return false;
    const bool member = g->still_in_set() && g->set() == set_;
    if ((!g->set_gnode() && g->fixed() && !member) || (bias_ && g->any_strong_resolve_bias(119))) {
        found_ = g;
        return false;
    }
    if (g->set_gnode())
        return true;
    if (reference_) {
        const int t = g->type();
        if ((t == 1 || t == 5) && g->parallel(reference_))
            return false;
        if (t == 4 && g->perpendicular(reference_))
            return false;
    }
    return true;
}

bool KLN3_seek_fixed_data::cross_bond(KLN3_h_node* h)
{
    if (h->passive())
        return false;
    if (!h->dimension_node()->purely_angular())
        return true;
    return !skip_angular_;
}

bool KLN3_set_g_node::fixed_conflict(bool skip_angular, KLN3_g_node* reference)
{
    if (!fixed())
        return false;
    KLN3_seek_fixed_data data(kln3_globals(), this, skip_angular, reference, 1);
    for (KLN3_node_iter it(sinodes()); it.cur(); it.next()) {
        KLN3_g_node* member = static_cast<KLN3_si_node*>(it.cur())->gnode();
        if (!member || !member->still_in_set() || member->status() == well_defined)
            continue;
        member->all_connected(&data, nullptr, false);
        if (data.found())
            return true;
    }
    return false;
}

// Constraints to fixed geometry.

KLN3_constraints_to_fixed_data::KLN3_constraints_to_fixed_data(KLN3_kln3_globals& g, KLN3_g_node_stack* fixed,
                                                               KLN3_g_node_stack* free,
                                                               KLN3_d_node_stack* constraints, KLN3_g_node* centre)
    : KLN3_all_connected_data(g), fixed_(fixed), free_(free), constraints_(constraints), centre_(centre)
{
}

bool KLN3_constraints_to_fixed_data::shares_centre(KLN3_g_node* g)
{
    return centre_ && !a_star(g) && g->same_centre(centre_);
}

bool KLN3_constraints_to_fixed_data::visit_g_node(KLN3_g_node* g)
{
    if (g->fixed_not_dragged()) {
        if (fixed_)
            fixed_->push(g);
        return false;
    }
    if (shares_centre(g))
        return false;
    if (real_geometry(g) && free_)
        free_->push(g);
    return true;
}

bool KLN3_constraints_to_fixed_data::cross_bond(KLN3_h_node* h)
{
    if (!constraints_)
        return true;
    KLN3_d_node* d = h->dimension_node();
    if (h->status() != 0 || !h->other() || h->other()->status() != 0 || !d->constraint())
        return false;
    KLN3_g_node* far = far_geometry(h);
    if (far && shares_centre(far))
        return false;
    // A constraint between two free geometries that the walk reaches from
    // both sides is pushed from its first end. A breadth-first walk marks a
    // geometry only when its layer is visited, so it can cross a constraint
    // from its second end before the far end is marked: the constraint is
    // marked when pushed, and never pushed twice.
    const bool reached_free = far && !far->fixed() && marked(far);
    if ((!reached_free || h->first_half_bond()) && mark(d))
        constraints_->push(d);
    return true;
}

// Graph numbers.

bool KLN3_set_graph_numbers_data::number_node(KLN3_basic_g_node* n)
{
    n->initialise_graph_num(number_, true);
    return true;
}

bool KLN3_set_graph_numbers_data::visit_g_node(KLN3_g_node* g) { return number_node(g); }
bool KLN3_set_graph_numbers_data::visit_p_node(KLN3_p_node* p) { return number_node(p); }
bool KLN3_set_graph_numbers_data::visit_variable(KLN3_variable_g_node* v) { return number_node(v); }
bool KLN3_set_graph_numbers_data::visit_equal_size(KLN3_equal_size* e) { return number_node(e); }
bool KLN3_set_graph_numbers_data::enter_set(KLN3_set_g_node* s) { return number_node(s); }

bool KLN3_set_graph_numbers_data::follow_third_node(KLN3_d_node* d)
{
    return !d->pruned();
}

bool KLN3_set_graph_numbers_data::follow_third_node_bond(KLN3_hx_node* hx)
{
    return hx->dimension_node() && !hx->dimension_node()->pruned();
}

// Transforms of soft references.

bool KLN3_transform_all_data::visit_g_node(KLN3_g_node* g)
{
    if (g->fixed_not_dragged())
        return false;
    const bool set_in_super_set = g->set_gnode() && g->set_gnode()->inside_super_set();
    if (!set_in_super_set && g->geometry() && transform_)
        g->geometry()->concatenate_transform(transform_, static_cast<KLN3_transform_reason>(1));
    return true;
}

bool KLN3_transform_all_data::cross_bond(KLN3_h_node* h)
{
    KLN3_d_node* d = h->dimension_node();
    if (d->type() == KLN3_equal_radius_dimension_type || (skip_angles_ && d->an_angle()))
        return false;
    KLN3_g_node* far = far_geometry(h);
    return far && !far->fixed();
}

bool KLN3_transform_all_data::follow_parent(KLN3_g_node* g)
{
    return g->parent() && !g->parent()->fixed();
}

// The walks started from a geometry or a variable.

void KLN3_variable_g_node::not_changed(bool flag)
{
    set_worse_status(not_changed_status);
    if (resolved())
        set_status(under_defined);
    KLN3_not_changed_data data(kln3_globals(), flag);
    all_connected(&data, nullptr, false);
}

