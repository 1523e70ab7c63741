#include "kln3/graph/solve_walk_data.h"

#include "kln3/analysis/equal_size.h"
#include "kln3/base/idimension_system.h"
#include "kln3/geometry/geometry.h"
#include "kln3/nodes/array_pattern_g_node.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/e_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/hr_node.h"
#include "kln3/nodes/p_node.h"
#include "kln3/nodes/r_node.h"
#include "kln3/nodes/star_node.h"
#include "kln3/nodes/variable_g_node.h"
#include "kln3/place/current_accuracy.h"
#include "kln3/solve/set_g_node.h"

#include <limits>
#include <memory>

namespace {

constexpr KLN3_node_status well_defined = 16;
// The resolvable component of a whole geometry, on which drags and strong
// biases are tested.
constexpr int whole_geometry_component = 119;

KLN3_g_node* far_geometry(KLN3_h_node* h)
{
    return h->other() ? h->other()->geometry_node() : nullptr;
}

bool passive_end(KLN3_h_node* h)
{
    return h && h->status() == 2;
}

// Known to a subdiagram, for a geometry that is not an array pattern.
bool plain_known(KLN3_basic_g_node* g)
{
    const int fixed_type = g->fixed_type(false);
    if (!g->numerically_solvable())
        return fixed_type == 8;
    if (fixed_type == 8)
        return false;
    return g->fixed() || (g->gnode() && g->gnode()->contains_fixed(true)) || g->resolved();
}

} // namespace

// Subdiagrams.

bool KLN3_subdiagram_data::known(KLN3_basic_g_node* g)
{
    if (KLN3_array_pattern_g_node* ap = g->array_pattern_gnode()) {
        for (int i = 0; i < ap->n_instances(); ++i) {
            KLN3_g_node* instance = ap->instance(i);
            if (instance && !plain_known(instance))
                return false;
        }
        return true;
    }
    return plain_known(g);
}

bool KLN3_subdiagram_data::add_row(KLN3_v_node* v)
{
    if (!mark(v))
        return false;
    rows_.push(v);
    return true;
}

bool KLN3_subdiagram_data::visit_g_node(KLN3_g_node* g)
{
    if (g->status() == well_defined)
        return false;
    if (known(g)) {
        supports_.push(g);
        return g->array_pattern_gnode() != nullptr;
    }
    if (g->still_in_set() && g->set())
        return true;  // its set is the unknown
    unknowns_.push(g);
    return true;
}

bool KLN3_subdiagram_data::visit_p_node(KLN3_p_node* p)
{
    if (p->status() == well_defined)
        return false;
    if (!p->fixed_not_dragged()) {
        unknowns_.push(p);
        return true;
    }
    supports_.push(p);
    return false;
}

bool KLN3_subdiagram_data::visit_variable(KLN3_variable_g_node* v)
{
    if (v->status() == well_defined && !v->interp_var_gnode())
        return false;
    if (!v->fixed()) {
        unknowns_.push(v);
        return true;
    }
    supports_.push(v);
    return false;
}

bool KLN3_subdiagram_data::cross_bond(KLN3_h_node* h)
{
    KLN3_d_node* d = h->dimension_node();
    if (passive_end(h) || passive_end(h->other()) || marked(d) || d->pruned() || d->dormant())
        return false;
    KLN3_g_node* here = h->geometry_node();
    if (!here || here->status() == well_defined)
        return false;
    // A dimension between two unknowns is recorded once, from its first
    // half-bond; one to a known geometry from either side.
    KLN3_g_node* far = far_geometry(h);
    if (far && !known(far) && marked(far) && !h->first_half_bond())
        return true;
    add_row(d);
    return true;
}

bool KLN3_subdiagram_data::visit_e_node(KLN3_e_node* e)
{
    if (e->status() == well_defined)
        return false;
    rows_.push(e);
    return true;
}

bool KLN3_subdiagram_data::follow_to_variable(KLN3_cf_node* term)
{
    return term->active();
}

bool KLN3_subdiagram_data::usable(KLN3_cf_node* use)
{
    KLN3_v_node* v = use->vnode();
    if (!v || v->enode())
        return false;
    if (KLN3_d_node* d = v->dnode()) {
        KLN3_h_node* first = d->active();
        KLN3_h_node* second = first ? first->other() : nullptr;
        if (!first || !second)
            return false;
        if (KLN3_star_node* star = d->star_node()) {
            KLN3_g_node* acting = star->gact_node();
            KLN3_g_node* other = star->goth_node();
            return acting && other && known(acting) && known(other);
        }
        KLN3_g_node* g1 = first->geometry_node();
        KLN3_g_node* g2 = second->geometry_node();
        if (g1 && g2)
            return known(g1) && known(g2);
        // One end is a variable: the geometry end is known and the variable
        // fixed.
        KLN3_g_node* geometry_end = g1 ? g1 : g2;
        KLN3_variable_g_node* variable_end = g1 ? second->variable_gnode() : first->variable_gnode();
        return geometry_end && variable_end && known(geometry_end) && variable_end->fixed();
    }
    if (KLN3_r_node* r = v->rnode()) {
        if (KLN3_basic_g_node* g = r->bgnode())
            return known(g);
        KLN3_equal_size* e = r->equal_size();
        return e && known(e);
    }
    return false;
}

bool KLN3_subdiagram_data::follow_variable_use(KLN3_cf_node* use)
{
    if (use->passive())
        return false;
    if (usable(use))
        add_row(use->vnode());
    return true;
}

void KLN3_subdiagram_data::meet_r_node(KLN3_r_node* r)
{
    KLN3_hr_node* first = r->first_radius_bond();
    if ((!first || first->active()) && !marked(r))
        add_row(r);
}

bool KLN3_subdiagram_data::related(KLN3_g_node* g)
{
    if (!follow_related_)
        return false;
    if (sets_as_members_)
        return true;
    return !(g->still_in_set() && g->set());
}

bool KLN3_subdiagram_data::follow_parent(KLN3_g_node* g)
{
    return g->parent() && related(g->parent());
}

bool KLN3_subdiagram_data::follow_child(KLN3_g_node* child)
{
    return related(child);
}

KLN3_g_node* KLN3_subdiagram_data::renormalised_target(KLN3_h_node* h)
{
    if (!follow_related_)
        return nullptr;
    KLN3_d_node* partner = h->dimension_node()->renormalise_partner();
    if (!partner || !partner->active() || partner->status() == well_defined)
        return nullptr;
    if (!sets_as_members_ && partner->unresolvable_renormalised_bond())
        return nullptr;
    KLN3_h_node* end = h->first_half_bond() ? partner->active() : partner->active()->other();
    return end ? end->geometry_node() : nullptr;
}

bool KLN3_subdiagram_data::enter_equal_size_class(KLN3_hes_node* hes)
{
    KLN3_equal_size* e = hes->equal_size();
    if (e->resolved())
        return false;
    if (!e->fixed_value(nullptr)) {
        unknowns_.push(e);
        return true;
    }
    supports_.push(e);
    return false;
}

bool KLN3_subdiagram_data::cross_bond_to_variable(KLN3_h_node* h)
{
    add_row(h->dimension_node());
    return true;
}

bool KLN3_subdiagram_data::cross_bond_from_variable(KLN3_h_node* h)
{
    add_row(h->dimension_node());
    return true;
}

// Curve-length subdiagrams.

bool KLN3_curve_length_subdiagram_data::visit_g_node(KLN3_g_node* g)
{
    if (g->status() == well_defined || g->fixed() || (g->gnode() && g->gnode()->contains_fixed(true)) || !g->numerically_solvable())
        return false;
    if (!g->fits_curve_length_subdiagram(curve_, taken_, budget_))
        return false;
    if (!(g->still_in_set() && g->set()))
        collected_.push(g);
    return true;
}

bool KLN3_curve_length_subdiagram_data::cross_bond(KLN3_h_node* h)
{
    if (passive_end(h) || passive_end(h->other()))
        return false;
    KLN3_g_node* here = h->geometry_node();
    if (!here || here->status() == well_defined)
        return false;
    KLN3_d_node* d = h->dimension_node();
    constexpr int dependence = 15;
    if (d->type() == dependence && d->dependent() == curve_)
        return true;
    if (d->identity() && d->active() && d->active()->geometry_node() &&
        d->active()->geometry_node()->type() == KLN3_GT_POINT)
        return true;
    if ((d->clstar_end() || d->clstar_curve()) && d->curve_length_star() == star_)
        return true;
    return false;
}

bool KLN3_g_node::fits_curve_length_subdiagram(KLN3_g_node* curve, const KLN3_flag& taken, bool budget)
{
    if (a_curve_length_star())
        return true;
    constexpr int dependence = 15;
    int left = degrees_of_freedom();
    // The geometry itself, or a set's members up to the first passive one.
    auto fits = [&](KLN3_g_node* examined) {
        for (KLN3_node_iter it(examined->h_list()); it.cur(); it.next()) {
            auto* h = static_cast<KLN3_h_node*>(it.cur());
            if (h->status() != 0)
                break;
            KLN3_d_node* d = h->dimension_node();
            if (d->type() == dependence && d->dependent() != curve)
                return false;
            if (d->minimum())
                return false;
            KLN3_g_node* far = far_geometry(h);
            if (!budget || !far)
                continue;
            if (far->flag(taken) || far == examined)
                continue;
            left -= d->n_constraints();
            if (left <= 0)
                return false;
        }
        return true;
    };
    if (KLN3_set_g_node* s = set_gnode()) {
        for (KLN3_node_iter it(s->sinodes()); it.cur(); it.next()) {
            auto* si = static_cast<KLN3_si_node*>(it.cur());
            if (si->passive())
                break;
            if (si->gnode() && !fits(si->gnode()))
                return false;
        }
        return true;
    }
    return fits(this);
}

// Drags.

KLN3_transform_for_drag_data::KLN3_transform_for_drag_data(KLN3_kln3_globals& g, const KLN3_transform_3d* drag,
                                                           const KLN3_transform_3d* start, bool include_angles,
                                                           KLN3_basic_g_node* drag_node, const int* thresholds,
                                                           int n_thresholds, const KLN3_flag* already_moved,
                                                           KLN3_flagged<KLN3_g_node*>* moved)
    : KLN3_all_connected_data(g), drag_(drag), start_(start), skip_angular_(!include_angles), drag_node_(drag_node),
      thresholds_(thresholds), n_thresholds_(n_thresholds), already_moved_(already_moved), moved_(moved)
{
}

int KLN3_transform_for_drag_data::threshold(KLN3_basic_g_node* n) const
{
    const int graph = n->graph_num();
    if (!thresholds_ || graph <= 0 || graph > n_thresholds_)
        return 0;
    return thresholds_[graph - 1];
}

void KLN3_transform_for_drag_data::realign(KLN3_g_node* g, KLN3_transform_3d* t)
{
    // A single geometry whose aligned element is a point moves only as far
    // as its point's image: the transform becomes the translation from the
    // point to its image. Other elements keep the transform.
    if (g->set_gnode() || g->being_dragged() || !g->geometry())
        return;
    if (g->type() != KLN3_GT_POINT && g->type() != KLN3_GT_SPHERE)
        return;
    const KLN3_vec_3d p = g->geometry()->value();
    KLN3_vec_3d image = p;
    t->apply(&image);
    KLN3_transform_3d shift;
    double m[4][4];
    shift.get_transform(m);
    const KLN3_vec_3d d = image - p;
    m[0][3] = d.x();
    m[1][3] = d.y();
    m[2][3] = d.z();
    shift.set_transform(m);
    *t = shift;
}

bool KLN3_transform_for_drag_data::visit_g_node(KLN3_g_node* g)
{
    if (g->fixed_not_dragged() || g->fixed_type(false) == 3 || g->any_bias(whole_geometry_component) ||
        g->a_relative_transform_node())
        return false;
    if (drag_node_ && g->original() == drag_node_)
        return true;
    constexpr int spline_curve = 10;
    if (g->type() == spline_curve && !g->rigid())
        return false;
    if (KLN3_g_node* curve = g->generating_curve())
        if (!curve->rigid())
            return false;
    const int limit = threshold(g);
    if (limit == 0)
        return true;
    if (already_moved_ && g->flag(*already_moved_) && !g->being_dragged())
        return false;
    if (moved_ && moved_->contains(g))
        return true;
    KLN3_basic_g_node* ordered = g->drag_node() ? g->drag_node() : g;
    const bool moves = (g->being_dragged() && !(g->geometry() && g->geometry()->dynamic_undo() && drag_node_)) || ordered->resolve_number() >= limit;
    KLN3_set_g_node* s = g->set_gnode();
    if (moves && ((s && !s->inside_super_set()) || !(g->still_in_set() && g->set()))) {
        KLN3_transform_3d drag = *drag_;
        KLN3_transform_3d start = start_ ? *start_ : *drag_;
        if (!start_ && g->geometry())
            g->geometry()->get_transform_for_dynamic_undo(drag_, &start);
        KLN3_idimension_system* system = kln3_globals().idimension_system();
        if (system && system->no_propagation_mode()) {
            realign(g, &drag);
            realign(g, &start);
        }
        constexpr int drag_reason = 256;
        g->set_drag_transform_and_expand_wild_box_if_required(&drag, &start, drag_reason);
        if (moved_)
            moved_->add(g);
    }
    return g->fixed_type(false) != 5;
}

bool KLN3_transform_for_drag_data::cross_bond(KLN3_h_node* h)
{
    KLN3_g_node* far = far_geometry(h);
    if (!far || far->fixed())
        return false;
    if (passive_end(h) && (passive_end(h->other()) || (far->still_in_set() && far->set())))
        return false;
    KLN3_d_node* d = h->dimension_node();
    if (skip_angular_ && d->purely_angular())
        return false;
    return d->propagate_transform_along_drag_data(h);
}

bool KLN3_transform_for_drag_data::follow_parent(KLN3_g_node* g)
{
    return g->still_in_set() && g->set();
}

KLN3_g_node* KLN3_transform_for_drag_data::renormalised_target(KLN3_h_node* h)
{
    KLN3_d_node* partner = h->dimension_node()->renormalise_partner();
    KLN3_basic_g_node* partner_drag = partner ? partner->drag_node() : nullptr;
    if (!partner_drag || !partner->active() || partner_drag->resolve_number() < threshold(partner_drag))
        return nullptr;
    KLN3_g_node* first = partner->active()->geometry_node();
    if (first && !first->fixed())
        return first;
    KLN3_g_node* second = partner->active()->other() ? partner->active()->other()->geometry_node() : nullptr;
    return second && !second->fixed() ? second : nullptr;
}

// Markers.

KLN3_marker_walk_data::KLN3_marker_walk_data(KLN3_kln3_globals& g, const KLN3_transform_3d* transform,
                                             bool rotation_only, KLN3_g_node* axis, bool compute_translation,
                                             KLN3_g_node_stack* result)
    : KLN3_all_connected_data(g), transform_(transform), rotation_only_(rotation_only), axis_(axis),
      translation_(std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN(),
                   std::numeric_limits<double>::quiet_NaN()),
      result_(result)
{
    if (compute_translation && transform_ &&
        transform_->rotation().am_i_identity_rotation(g, false, KLN3_current_accuracy())) {
        pure_translation_ = true;
        translation_ = transform_->translation();
    }
}

bool KLN3_marker_walk_data::follow_parent(KLN3_g_node* g)
{
    return g->positioned();
}

bool KLN3_marker_walk_data::follow_child(KLN3_g_node* g)
{
    return g->positioned();
}

bool KLN3_marker_walk_data::moved_by_transform(KLN3_g_node* g)
{
    if (!transform_)
        return false;
    KLN3_geometry* geometry = g->geometry();
    std::unique_ptr<KLN3_geometry> copy(
        geometry ? KLN3_geometry::make_new_copy(geometry, transform_, KLN3_ALIAS_NONE) : nullptr);
    if (!copy)
        return !transform_->am_i_identity(kln3_globals(), false, KLN3_current_accuracy());
    return !geometry->coincident(KLN3_ALIAS_NONE, copy.get(), KLN3_ALIAS_NONE);
}

bool KLN3_marker_walk_data::directions_parallel(KLN3_g_node* a, KLN3_g_node* b)
{
    if (!a->geometry() || !b->geometry())
        return false;
    return a->geometry()->direction().parallel(kln3_globals(), b->geometry()->direction());
}

bool KLN3_marker_walk_data::directions_perpendicular(KLN3_g_node* a, KLN3_g_node* b)
{
    if (!a->geometry() || !b->geometry())
        return false;
    return a->geometry()->direction().perpendicular(kln3_globals(), b->geometry()->direction(),
                                                     KLN3_current_accuracy(), -1.0);
}

bool KLN3_marker_walk_data::fixed_stop(KLN3_g_node* g)
{
    if (g->set_gnode() || !g->fixed())
        return false;
    if (moved_by_transform(g))
        valid_ = false;
    return true;
}

bool KLN3_marker_walk_data::cross_bond(KLN3_h_node* h)
{
    KLN3_d_node* d = h->dimension_node();
    if ((passive_end(h) && passive_end(h->other())) || d->resolving_dependence())
        return false;
    KLN3_g_node* far = far_geometry(h);
    if (!far || far->status() == well_defined)
        return false;
    if (d->purely_angular()) {
        if (rotation_only_)
            return false;
        if (axis_) {
            KLN3_g_node* here = h->geometry_node();
            if (here && here->parallel(axis_)) {
                if (directions_parallel(here, axis_))
                    return false;
            } else if (far->parallel(axis_) && directions_parallel(far, axis_)) {
                return false;
            }
        }
    }
    if (stop_at(d))
        return false;
    if (d->positioned())
        return false;
    if (!pure_translation_)
        return true;
    return !d->translation_invariant(translation_);
}

bool KLN3_one_point_data::visit_g_node(KLN3_g_node* g)
{
    if (g->status() == well_defined || fixed_stop(g))
        return false;
    if (same_centre_ && g->same_centre(same_centre_)) {
        if (g->geometry() && same_centre_->geometry() &&
            !g->geometry()->coincident(KLN3_ALIAS_CENTRE, same_centre_->geometry(), KLN3_ALIAS_CENTRE))
            valid_ = false;
        return false;
    }
    if (result_)
        result_->push(g);
    return true;
}

namespace {

// Circles, tori, cones and spin surfaces.
bool circular(const KLN3_g_node* g)
{
    const int t = g->type();
    return t == 2 || t == 7 || t == 8 || t == 13;
}

} // namespace

bool KLN3_two_point_data::visit_g_node(KLN3_g_node* g)
{
    if (g->status() == well_defined || fixed_stop(g))
        return false;
    const int t = g->type();
    if (a_) {
        if (circular(g) && g->constrained_component() == 65) {
            KLN3_idimension_system* system = kln3_globals().idimension_system();
            const bool minimal = system && (system->no_propagation_mode() || system->minimum_move());
            if (minimal && directions_parallel(g, a_))
                return false;
        }
        if ((t == 1 || t == 5 || t == 12 || t == 16) && g->parallel(a_) && directions_parallel(g, a_))
            return false;
        if (t == 4 && g->perpendicular(a_) && directions_perpendicular(g, a_))
            return false;
    }
    if (b_) {
        const bool centred_kind = t == 0 || t == 1 || t == 2 || t == 5 || t == 6 || t == 21;
        if (centred_kind && g->geometry() && b_->geometry() &&
            g->geometry()->coincident(KLN3_ALIAS_CENTRE, b_->geometry(), KLN3_ALIAS_CENTRE)) {
            const bool g_circular = circular(g);
            const bool b_circular = circular(b_);
            if (g_circular && b_circular)
                return false;
            if (!g_circular && !b_circular &&
                (g->canonical_alias_type() == b_->canonical_alias_type() ||
                 (!moved_by_transform(g) && !moved_by_transform(b_))))
                return false;
        }
        if (t == 4 && g->parallel(b_) && directions_parallel(g, b_))
            return false;
    }
    if (result_)
        result_->push(g);
    return true;
}

bool KLN3_two_point_data::stop_at(KLN3_d_node* d)
{
    // The test of a coplanar dimension against the geometry common to the
    // direction classes of its ends waits for that query of the classes.
    (void)d;
    return false;
}
