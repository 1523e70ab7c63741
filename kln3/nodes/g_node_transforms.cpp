// Transforms of geometry nodes: saved transforms, the output of the final
// transform to the host, zeroing, the pending move of move-and-evaluate,
// canonical transforms, transforms that make two geometries coincide, the
// transform propagated onto another node, help points after a rigid move,
// and the wild-transform test.

#include "kln3/nodes/g_node.h"

#include "kln3/base/dir_3d.h"
#include "kln3/base/idimension_system.h"
#include "kln3/base/transform_3d.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/geometry_box.h"
#include "kln3/geometry/temp_apply_transforms.h"
#include "kln3/analysis/class_wrapper_lists.h"
#include "kln3/graph/g_node_data.h"
#include "kln3/graph/signatures.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/node_link_lists.h"
#include "kln3/nodes/star_node.h"
#include "kln3/place/rigid_freedoms.h"
#include "kln3/solve/move_transform.h"
#include "kln3/solve/set_g_node.h"

#include <cmath>
#include <cstdlib>
#include <utility>
#include <limits>

namespace {

constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();

// The number of internal freedoms a saved transform keeps for the geometry.
int kept_internal_freedoms(KLN3_geometry* g)
{
    const int n = g ? g->n_internal_dof() : 0;
    return n > 2 ? 2 : n;
}

} // namespace

// Saved transforms.

bool KLN3_g_node::save_transform()
{
    auto* record = new KLN3_saved_transform;
    record->partition = partition();
    record->internal[0] = record->internal[1] = not_a_number;
    if (geometry_) {
        if (const KLN3_transform_3d* t = geometry_->transform())
            record->transform = *t;
        const int n = kept_internal_freedoms(geometry_);
        for (int i = 0; i < n; ++i)
            record->internal[i] = measured_internal_freedom(i);
    }
    saved_transforms_.push(record);
    return true;
}

void KLN3_g_node::restore_transform()
{
    KLN3_saved_transform* record = nullptr;
    if (!saved_transforms_.pop(&record))
        return;
    if (geometry_) {
        geometry_->set_transform(&record->transform);
        const int n = kept_internal_freedoms(geometry_);
        for (int i = 0; i < n; ++i)
            if (!std::isnan(record->internal[i]))
                set_internal_freedom(i, record->internal[i]);
    }
    delete record;
}

void KLN3_g_node::delete_saved_transform()
{
    KLN3_saved_transform* record = nullptr;
    if (saved_transforms_.pop(&record))
        delete record;
}

// Output to the host.

void KLN3_g_node::apply_transform(KLN3_transform_signature* signature)
{
    if ((system() && !responsible_for_geometry(true)) || static_cast<int>(type()) == 27)
        return;
    if (!geometry_)
        return;
    bool sent = false;
    int changes = 0;
    geometry_->apply_transform(&sent, &changes);
    if (signature) {
        if (sent) {
            if (set_gnode())
                signature->add_set_transform_output();
            else
                signature->add_transform_output();
        }
        signature->add_intf_changes_output(changes);
    }
}

// The geometry's own transform operations.

void KLN3_g_node::set_at_identity()
{
    if (geometry_)
        geometry_->set_at_identity();
}

void KLN3_g_node::reset_all_transforms()
{
    if (geometry_)
        geometry_->reset_all_transforms();
}

void KLN3_g_node::reset_for_resolve()
{
    if (geometry_)
        geometry_->reset_for_resolve();
}

void KLN3_g_node::apply_computation_undo()
{
    if (geometry_)
        geometry_->apply_computation_undo();
}

// Zeroing.

void KLN3_g_node::zero_transform(bool family)
{
    if (family) {
        if (KLN3_g_node* o = original_g())
            o->zero_family_transforms();
        return;
    }
    if (geometry_)
        geometry_->set_at_identity();
}

void KLN3_g_node::zero_translation(bool family)
{
    if (family) {
        if (KLN3_g_node* o = original_g())
            o->zero_family_translation();
        return;
    }
    if (geometry_)
        geometry_->set_at_zero_translation();
}

namespace {

// The family of a node (its angular nodes, its split children and theirs),
// each member once, with an explicit stack.
template <typename Visit>
void walk_family(KLN3_g_node* start, Visit visit)
{
    KLN3_g_node_stack todo;
    todo.push(start);
    KLN3_g_node* g = nullptr;
    int guard = 0;
    while (todo.pop(&g) && ++guard < 1000000) {
        visit(g);
        for (KLN3_node_iter it(g->ag_list()); it.cur(); it.next())
            if (KLN3_g_node* a = static_cast<KLN3_ag_node*>(it.cur())->gnode())
                todo.push(a);
        for (int i = 0; g->child(i); ++i)
            todo.push(g->child(i));
    }
}

} // namespace

void KLN3_g_node::zero_family_transforms()
{
    walk_family(this, [](KLN3_g_node* g) {
        if (g->geometry())
            g->geometry()->set_at_identity();
    });
}

void KLN3_g_node::zero_family_translation()
{
    walk_family(this, [](KLN3_g_node* g) {
        if (g->geometry())
            g->geometry()->set_at_zero_translation();
    });
}

// The pending move.

void KLN3_g_node::concatenate_to_move(double increment, int index)
{
    if (move_ && (index == 0 || index == 1))
        move_->increment[index] += increment;
}

void KLN3_g_node::concatenate_to_move(const KLN3_transform_3d* t)
{
    if (move_ && t)
        move_->transform = *t * move_->transform;
}

void KLN3_g_node::concatenate_move_to_transform()
{
    if (!move_ || !geometry_)
        return;
    geometry_->concatenate_transform(&move_->transform, KLN3_TRANSFORM_REASON_PLACED);
    const int n = kept_internal_freedoms(geometry_);
    for (int i = 0; i < n; ++i)
        set_internal_freedom(i, measured_internal_freedom(i) + move_->increment[i]);
}

void KLN3_g_node::set_transform_to_move()
{
    if (!move_ || !geometry_)
        return;
    geometry_->set_at_identity();
    KLN3_transform_3d t = move_->transform;
    KLN3_i_partition* p = partition();
    const bool resolved_or_computed = p && (p->state() == KLN3_PS_RESOLVED || p->state() == KLN3_PS_COMPUTED);
    if (resolved_or_computed && status_index() != 0)
        if (KLN3_set_g_node* s = set())
            if (KLN3_geometry* sg = s->geometry())
                if (const KLN3_transform_3d* st = sg->transform())
                    t = t * *st;
    geometry_->set_transform(&t);
    const int n = kept_internal_freedoms(geometry_);
    for (int i = 0; i < n; ++i) {
        double start = 0.0;
        {
            KLN3_temp_apply_transforms none(kln3_globals(), KLN3_AT_NONE);
            start = measured_internal_freedom(i);
        }
        set_internal_freedom(i, start + move_->increment[i]);
    }
}

// Canonical transforms for numerical solving.

void KLN3_g_node::canonical_transform(const KLN3_transform_3d* t, double* const internal, KLN3_subdiagram* sd,
                                      bool numeric_only)
{
    (void)sd;
    if (!geometry_ || !t)
        return;
    // The numeric states of numerical solving live with the numerical
    // solvers; without one the geometry itself moves.
    if (numeric_only)
        return;
    geometry_->concatenate_transform(t, static_cast<KLN3_transform_reason>(4096));
    if (internal) {
        const int n = kept_internal_freedoms(geometry_);
        for (int i = 0; i < n; ++i)
            geometry_->concatenate_offset(internal[i], i);
    }
}

// The node whose transform moves this one.

KLN3_g_node* KLN3_g_node::transform_object()
{
    if (cached_si_node_ && !cached_si_node_->removed() && !cached_si_node_->split_from_set())
        if (KLN3_set_g_node* s = original_set())
            return s;
    if (pure_direction_node_)
        if (KLN3_set_g_node* s = direction_list_set())
            return s;
    return this;
}

// Coincidence transforms.

bool KLN3_g_node::transform_to_coincide(KLN3_g_node* other, const KLN3_g_component& component, bool any_alignment)
{
    if (other == this)
        return true;
    if (currently_regenerating() || !other)
        return false;
    int mode = 1;
    if (component.value() & 1) {
        switch (parallel_aligned(other)) {
        case 2:
            mode = 1;
            break;
        case 3:
            mode = 2;
            break;
        case 0:
            if (!any_alignment)
                return false;
            mode = 3;
            break;
        default:
            return false;
        }
    }
    return transform_to_coincide(other->geometry(), component, mode, nullptr);
}

bool KLN3_g_node::transform_to_coincide(KLN3_geometry* other, const KLN3_g_component& component, int mode,
                                        KLN3_transform_3d* out)
{
    if (!geometry_ || !other)
        return false;
    const int code = component.value();
    bool flip = false;
    if (code & 1) {
        switch (mode) {
        case 0: {
            const int a = geometry_->direction_alignment_class(0);
            const int b = other->direction_alignment_class(0);
            if (a == 0 || b == 0 || std::abs(a) != std::abs(b))
                return false;
            flip = (a > 0) != (b > 0);
            break;
        }
        case 2:
            flip = true;
            break;
        case 3: {
            const KLN3_dir_3d d1 = geometry_->direction();
            const KLN3_dir_3d d2 = other->direction();
            flip = d1.x() * d2.x() + d1.y() * d2.y() + d1.z() * d2.z() < 0.0;
            break;
        }
        default:
            break;
        }
    }
    KLN3_g3_globals& g3 = kln3_globals();
    KLN3_transform_3d t;
    KLN3_alias_type level = KLN3_ALIAS_NONE;
    if (geometry_->degrees_of_freedom() == 6 && other->degrees_of_freedom() == 6) {
        const KLN3_transform_3d* mine = geometry_->transform();
        const KLN3_transform_3d* theirs = other->transform();
        // Mated as rigid bodies: this geometry's transform undone, then the
        // other's applied.
        t = (theirs ? *theirs : KLN3_transform_3d()) * (mine ? mine->inverse() : KLN3_transform_3d());
        level = KLN3_ALIAS_NONE;
    } else {
        // Mating a geometry that is not a rigid body needs the under-defined
        // mating transform of its rigid freedoms, which is not built yet: no
        // transform is made, and the caller sees that none could be.
        (void)g3, (void)flip;
        return false;
    }
    if (out) {
        *out = t;
        return true;
    }
    geometry_->concatenate_transform(&t, static_cast<KLN3_transform_reason>(0x40000));
    if (code & 2)
        set_internal_freedom(0, other->measured_internal_freedom(3));
    return geometry_->coincident(level, other, level);
}

// The transform propagated onto another node.

KLN3_transform_3d KLN3_g_node::transform_for_propagation_onto(KLN3_g_node* other, bool with_stationary_point)
{
    KLN3_transform_3d t;
    if (!geometry_ || !other || !other->geometry())
        return t;
    KLN3_idimension_system* system = kln3_globals().idimension_system();
    const bool rnv = system && system->solving_for_rnv();
    if (!cached_si_node_ || rnv) {
        geometry_->no_set_transform_for_propagation_onto(other->geometry(), &t);
        if (!position_only_partner())
            return t;
    } else {
        geometry_->transform_for_propagation_onto_set(other->geometry(), &t);
    }
    if (!with_stationary_point)
        return t;
    KLN3_vec_3d point;
    KLN3_dir_3d axis;
    double angle = 0.0;
    KLN3_vec_3d shift;
    if (!other->position_only_partner() &&
        t.decompose_transform(kln3_globals(), &point, &axis, &angle, &shift)) {
        t.set_stationary_point(other->geometry()->value());
    } else {
        t.set_identity_translation();
    }
    return t;
}

// Help points after a rigid move: the help points of tori, cones and spin
// surfaces are surface parameters that belong to the dimension data.

void KLN3_g_node::adjust_help_points_for_rigid_transform(const KLN3_transform_3d* t)
{
    (void)t;
}

void KLN3_g_node::adjust_help_points_for_set_transform(const KLN3_transform_3d* t)
{
    (void)t;
}

// The wild-transform test.

bool KLN3_g_node::has_wild_transform()
{
    const int t = type();
    if (t == 19 || t == 11 || t == 18 || t == 20 || t >= 22 || !geometry_)
        return false;
    if (!((a_geometry() && !position_only_partner()) || !angular_node_))
        return false;
    KLN3_vec_3d p;
    {
        KLN3_temp_apply_transforms none(kln3_globals(), KLN3_AT_NONE);
        p = geometry_->value();
    }
    const KLN3_transform_3d* tr = geometry_->transform();
    if (!tr || std::isnan(p.x()))
        return false;
    const KLN3_vec_3d tt = tr->translation();
    const double size = 2.0 * (std::fabs(p.x()) + std::fabs(p.y()) + std::fabs(p.z()) + std::fabs(tt.x()) +
                                std::fabs(tt.y()) + std::fabs(tt.z()));
    const KLN3_g3_unshared_globals* box = kln3_globals().g3_unshared();
    if (!box || size < box->near_wild_box_size())
        return false;
    KLN3_vec_3d q = p;
    tr->apply(&q);
    return (q - p).length() > box->wild_box_size();
}

// Other queries.

KLN3_g_node* KLN3_g_node::invariant_space()
{
    if (static_cast<int>(type()) != 19 || !fixed_not_dragged())
        return nullptr;
    for (KLN3_node_iter it(h_list()); it.cur(); it.next()) {
        auto* h = static_cast<KLN3_h_node*>(it.cur());
        if (h->status() == 2)
            break;
        KLN3_d_node* d = h->dimension_node();
        KLN3_star_node* star = d ? d->star_node() : nullptr;
        if (!star)
            continue;
        KLN3_g_node* line = star->gact_node();
        if (line && line->a_line() && line->fixed_not_dragged() && star->goth_node() == line)
            return line;
    }
    return nullptr;
}

bool KLN3_g_node::relative_transform_defining()
{
    for (KLN3_node_iter it(h_list()); it.cur(); it.next()) {
        auto* h = static_cast<KLN3_h_node*>(it.cur());
        if (h->status() != 0)
            break;
        KLN3_d_node* d = h->dimension_node();
        if (d && d->defines_instance() && d->defines_relative_transform())
            return true;
    }
    return false;
}

bool KLN3_g_node::same_relative_transform_class(const KLN3_g_node* other)
{
    if (!other)
        return false;
    KLN3_type_class* a = type_class(g_comp());
    KLN3_type_class* b = const_cast<KLN3_g_node*>(other)->type_class(const_cast<KLN3_g_node*>(other)->g_comp());
    return a && a == b && static_cast<int>(type()) == 19 && static_cast<int>(other->type()) == 19;
}

void KLN3_g_node::reset_identity_class()
{
    if (geometry_)
        geometry_->set_identity_class(0);
}

void KLN3_g_node::reset_pattern_class()
{
    if (!pattern_nodes_)
        return;
    pattern_nodes_->erase_list_members();
    delete pattern_nodes_;
    pattern_nodes_ = nullptr;
}

void KLN3_g_node::restore_graph()
{
    set_status(19);
}

void KLN3_g_node::restore_subgraphs()
{
    int left = n_active();
    for (KLN3_node_iter it(h_list()); it.cur() && left > 0; it.next(), --left)
        if (KLN3_d_node* d = static_cast<KLN3_h_node*>(it.cur())->dimension_node())
            d->restore_subgraph();
}

void KLN3_g_node::unresolve(KLN3_g_node_list* list)
{
    KLN3_h_node_stack passive;
    for (KLN3_node_iter it(h_list()); it.cur(); it.next()) {
        auto* h = static_cast<KLN3_h_node*>(it.cur());
        if (h->status() == 2)
            passive.push(h);
    }
    KLN3_h_node* h = nullptr;
    while (passive.pop(&h))
        h->activate();
    if (cached_si_node_ && cached_si_node_->state() == 1)
        cached_si_node_->activate();
    KLN3_basic_g_node::unresolve(list);
}

bool KLN3_g_node::moved_by_compute()
{
    if (!geometry_)
        return false;
    KLN3_vec_3d now = geometry_->value();
    KLN3_dir_3d dir_now = geometry_->direction();
    KLN3_vec_3d before;
    KLN3_dir_3d dir_before;
    {
        KLN3_temp_apply_transforms none(kln3_globals(), KLN3_AT_NONE);
        before = geometry_->value();
        dir_before = geometry_->direction();
    }
    if (geometry_->degrees_of_freedom() > 0 && !std::isnan(now.x()) && !now.coincident(kln3_globals(), before, KLN3_current_accuracy()))
        return true;
    if (directed() && !std::isnan(dir_now.x()) && !dir_now.parallel(kln3_globals(), dir_before))
        return true;
    return false;
}

void KLN3_g_node::use_own_transform(bool own)
{
    // A member geometry reads the transform it holds whether or not its set
    // is rigid: the geometry keeps no link to its set's transform that
    // would have to be switched.
    (void)own;
}

// Transform-state toggles.

void KLN3_g_node::toggle_with_inter()
{
    if (geometry_)
        geometry_->toggle_with_inter();
    data()->toggle_with_inter();
    std::swap(int_underdef_status_, intermediate_int_underdef_status_);
    KLN3_basic_g_node::toggle_with_inter();
}

void KLN3_g_node::toggle_with_start()
{
    if (geometry_)
        geometry_->toggle_with_start();
    data()->toggle_with_start();
    KLN3_basic_g_node::toggle_with_start();
}

void KLN3_g_node::set_inter_from_current()
{
    if (geometry_)
        geometry_->set_inter_from_current();
    data()->set_inter_from_current();
    intermediate_int_underdef_status_ = int_underdef_status_;
    KLN3_basic_g_node::set_inter_from_current();
}

// Dragging.

void KLN3_g_node::set_drag_transform_and_expand_wild_box_if_required(const KLN3_transform_3d* t1,
                                                                      const KLN3_transform_3d* t2, int reason)
{
    // A node fixed by the user stays where it is. The node keeps no extent
    // box of its own yet, so only the transform moves.
    if (fixed_status_ == 7)
        return;
    if (geometry_)
        geometry_->set_drag_transform(t1, t2, static_cast<KLN3_transform_reason>(reason));
}

void KLN3_g_node::adjust_transform_to_fixed(KLN3_transform_3d* t)
{
    // Snapping a moved node onto the fixed geometry of its classes needs the
    // mating of rigid freedoms, which is not built yet: the transform is
    // left as it was given and no mating mark is set.
    (void)t;
}

void KLN3_g_node::reset_transform_to_fixed()
{
    if (!resolved())
        reset_num_pos_fix_status();
}

KLN3_drag_result KLN3_g_node::drag_result()
{
    const KLN3_g_node_status s = current_output_status();
    if (s < KLN3_G_WELL_DEFINED && s != KLN3_G_FIXED)
        return KLN3_DRAG_FAILED;
    for (KLN3_node_iter it(h_list()); it.cur(); it.next())
        if (KLN3_d_node* d = static_cast<KLN3_h_node*>(it.cur())->dimension_node()) {
            const KLN3_d_node_status ds = d->current_output_status();
            if ((ds >= KLN3_D_OVER_DEFINED && ds <= KLN3_D_NOT_CHANGED) || ds == KLN3_D_NOT_SOLVED)
                return KLN3_DRAG_FAILED;
        }
    return KLN3_DRAG_SUCCEEDED;
}

void KLN3_g_node::unfix_for_dragging()
{
    if (fixed_status_ == 4)
        set_fixed_status(2);
    degrees_of_freedom_ = std::abs(degrees_of_freedom_);
}

// Depths.

bool KLN3_g_node::set_depth(int depth, KLN3_basic_g_node* root, KLN3_flagged<KLN3_node*>* marks)
{
    if (!KLN3_basic_g_node::set_depth(depth, root, marks))
        return false;
    if (still_in_set())
        if (KLN3_set_g_node* s = set(); s && (s->depth() == -1 || s->depth() > depth)) {
            s->set_depth_from_root(depth);
            s->set_fdepth(depth);
        }
    return true;
}

void KLN3_g_node::set_curve_length_depth(int depth, KLN3_g_node* root, KLN3_curve_length_depth_checker& checker)
{
    // The depth table of curve-length stars comes with those stars.
    KLN3_basic_g_node::set_curve_length_depth(depth, root, checker);
}

// Resolving.

void KLN3_g_node::process_unresolved()
{
    KLN3_basic_g_node::process_unresolved();
}

bool KLN3_g_node::resolve(const KLN3_resolve_case* c, KLN3_g_node_list* list, KLN3_g_node_list* list2,
                          KLN3_d_node_list* dimensions, int* counter, bool flag)
{
    // Resolving by a resolve case comes with the resolver; without a case
    // the node is resolved as a basic node is.
    if (c)
        return false;
    return KLN3_basic_g_node::resolve(c, list, list2, dimensions, counter, flag);
}
