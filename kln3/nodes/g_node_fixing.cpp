// Fixing of geometry nodes: the fixed type, fix and unfix, the type
// classes after a fix, searches for fixed geometry near a node, the
// effectively-fixed reasons, and the internal freedoms.

#include "kln3/nodes/g_node.h"

#include "kln3/analysis/directions_table.h"
#include "kln3/analysis/identities_table.h"
#include "kln3/analysis/type_class.h"
#include "kln3/analysis/type_node.h"
#include "kln3/base/dir_3d.h"
#include "kln3/geometry/geometry.h"
#include "kln3/graph/g_node_data.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/hr_node.h"
#include "kln3/nodes/hwk_freedom.h"
#include "kln3/nodes/node_link_lists.h"
#include "kln3/nodes/r_node.h"
#include "kln3/solve/set_g_node.h"
#include "kln3/analysis/equal_size.h"

#include <cmath>
#include <cstdlib>

// The fixed type.

KLN3_fixed_type KLN3_g_node::fixed_type(bool own_only)
{
    if (own_only)
        return fixed_status_;
    // A rigid member of a set takes at least its set's own fixed type.
    if (cached_si_node_ && !cached_si_node_->removed() && !cached_si_node_->split_from_set())
        if (KLN3_set_g_node* s = cached_si_node_->set_gnode())
            if (s != this)
                return std::max(fixed_status_, s->fixed_type(true));
    return fixed_status_;
}

KLN3_fixed_type KLN3_g_node::fixed_type_in_original_set(KLN3_set_g_node* s)
{
    if (!s)
        s = original_set(true);
    if (!s || s == this)
        return fixed_status_;
    return std::max(fixed_status_, s->fixed_type(true));
}

bool KLN3_g_node::fixed_by_set()
{
    if (!cached_si_node_ || cached_si_node_->removed())
        return false;
    KLN3_set_g_node* s = cached_si_node_->set_gnode();
    return s && s != this && s->fixed();
}

bool KLN3_g_node::fixed_dragged()
{
    const KLN3_fixed_type t = fixed_type(false);
    return t == 4 || t == 5;
}

bool KLN3_g_node::contains_fixed(bool not_moving_only)
{
    const KLN3_fixed_type t = fixed_type(false);
    return not_moving_only ? (t == 6 || t == 7) : t > 2;
}

void KLN3_g_node::set_fixed_status(KLN3_fixed_type t)
{
    if (t == fixed_status_)
        return;
    fixed_status_ = t;
    if (KLN3_parallel_class* c = parallel_class(); c && !pure_direction_node()) {
        if (KLN3_fixed_parallel_node* f = fixed_parallel_node_) {
            fixed_parallel_node_ = nullptr;
            f->erase();
        }
        if (fixed_type(false) > 2)
            fixed_parallel_node_ = new KLN3_fixed_parallel_node(c, this);
    }
    if (KLN3_identity_class* c = identity_class()) {
        if (KLN3_fixed_identity_node* f = fixed_identity_node_) {
            fixed_identity_node_ = nullptr;
            f->erase();
        }
        if (fixed_type(false) > 2)
            fixed_identity_node_ = new KLN3_fixed_identity_node(c, this);
    }
    if (t == 6)
        store_effectively_fixed_position();
}

// Fix and unfix.

void KLN3_g_node::fix()
{
    if (fixed_status_ == 0)
        set_fixed_status(7);
    else if (fixed_status_ == 4)
        set_fixed_status(5);
    degrees_of_freedom_ = -std::abs(degrees_of_freedom_);
}

void KLN3_g_node::unfix()
{
    if (fixed_status_ == 3 || fixed_status_ == 7)
        set_fixed_status(0);
    else if (fixed_status_ == 5)
        set_fixed_status(4);
    degrees_of_freedom_ = std::abs(degrees_of_freedom_);
    just_unfixed();
}

void KLN3_g_node::fix_by_ylt()
{
    if (KLN3_hwk_freedom* f = hwk_freedom()) {
        f->fix();
        return;
    }
    fix();
}

bool KLN3_g_node::toggle_fix()
{
    if (a_pattern_node() && data()->pattern_node_data())
        // A locked pattern value is not toggled.
        if (data()->rigid())
            return false;
    if (KLN3_hwk_freedom* f = hwk_freedom())
        return f->toggle_fix();
    switch (fixed_status_) {
    case 3:
    case 5:
    case 7:
        unfix();
        if (!system())
            set_all_statuses(21);
        return true;
    case 0:
    case 4:
        fix();
        return true;
    default:
        return false;
    }
}

bool KLN3_g_node::can_be_fixed()
{
    return can_be_added_to_rigid_type_classes(6);
}

void KLN3_g_node::just_fixed(bool add)
{
    const int n = n_sub_classes();
    for (int i = 0; i < n; ++i) {
        const int code = sub_class(i);
        for (int family : {5, -1}) {
            KLN3_type_node* t = family < 0 ? type_node(code) : type_node(code, family);
            if (!t)
                continue;
            t->move_to_correct_position();
            if (KLN3_type_class* c = t->type_class())
                c->set_actually_fixed(this);
        }
    }
    KLN3_i_partition* p = partition();
    if (p && p->preprocessing()) {
        if (add)
            add_to_type_classes(6);
        if (KLN3_parallel_class* c = parallel_class(); c && !fixed_parallel_node_)
            fixed_parallel_node_ = new KLN3_fixed_parallel_node(c, this);
    }
}

void KLN3_g_node::just_unfixed()
{
    const int n = n_sub_classes();
    for (int i = 0; i < n; ++i) {
        if (KLN3_type_node* t = type_node(sub_class(i))) {
            t->move_to_correct_position();
            if (KLN3_type_class* c = t->type_class()) {
                // The class regenerates its fixed geometry; its own
                // re-initialisation comes with the type-class solving.
                c->regenerate_fixed_geometry();
            }
        }
    }
    KLN3_i_partition* p = partition();
    if (p && p->preprocessing()) {
        if (KLN3_fixed_parallel_node* f = fixed_parallel_node_) {
            fixed_parallel_node_ = nullptr;
            f->erase();
        }
        delete_fixed_type_nodes();
    }
}

void KLN3_g_node::delete_fixed_type_nodes()
{
    set_type_nodes(6, nullptr);
}

// Searches for fixed geometry.

KLN3_g_node* KLN3_g_node::fixed_set(bool not_moving_only, KLN3_g_node* exclude)
{
    // Depth first over active equivalences that the rigid-set splitting may
    // split; an explicit stack keeps deep chains off the call stack.
    KLN3_flagged<KLN3_g_node*> visited(kln3_globals());
    struct frame {
        KLN3_g_node* node;
        KLN3_h_node* from;
    };
    Orvane::kln3::zq_stl::v1::X1::stack<frame, 128> todo;
    todo.push(frame{this, nullptr});
    frame f{};
    while (todo.pop(&f)) {
        KLN3_g_node* g = f.node;
        if (g->contains_fixed(not_moving_only))
            return g;
        if (!visited.add(g))
            continue;
        // Pushed in reverse so that the first bond of the list is searched first.
        KLN3_h_node_stack next;
        int left = g->n_active();
        for (KLN3_node_iter it(g->h_list()); it.cur() && left > 0; it.next(), --left) {
            auto* h = static_cast<KLN3_h_node*>(it.cur());
            if (h == f.from)
                continue;
            KLN3_d_node* d = h->dimension_node();
            KLN3_h_node* far_h = h->other();
            KLN3_g_node* far = far_h ? far_h->geometry_node() : nullptr;
            if (!d || !far || far == exclude || !d->active_active() || d->minimum() || !d->splitting_equivalence())
                continue;
            next.push(h);
        }
        KLN3_h_node* h = nullptr;
        while (next.pop(&h))
            todo.push(frame{h->other()->geometry_node(), h->other()});
    }
    return nullptr;
}

namespace {

// The other fixed nodes reached from a node through its connections (the
// sets, nodes of fixed type at most 2 and the node itself are passed over):
// the first one, and whether there is more than one.
KLN3_g_node* other_connected_fixed(KLN3_g_node* start, bool* several)
{
    *several = false;
    KLN3_g_node* found = nullptr;
    KLN3_flagged<KLN3_g_node*> visited(start->kln3_globals());
    KLN3_g_node_stack todo;
    todo.push(start);
    visited.add(start);
    KLN3_g_node* g = nullptr;
    while (todo.pop(&g)) {
        if (g != start && !g->a_set() && g->fixed_type(false) > 2) {
            if (found) {
                *several = true;
                return nullptr;
            }
            found = g;
        }
        for (KLN3_node_iter it(g->h_list()); it.cur(); it.next()) {
            auto* h = static_cast<KLN3_h_node*>(it.cur());
            KLN3_g_node* far = h->other() ? h->other()->geometry_node() : nullptr;
            if (far && visited.add(far))
                todo.push(far);
        }
        if (KLN3_set_g_node* s = g->set())
            if (visited.add(s))
                todo.push(s);
    }
    return found;
}

} // namespace

bool KLN3_g_node::any_connected_fixed()
{
    if (fixed_type(false) <= 2)
        return false;
    bool several = false;
    KLN3_g_node* found = other_connected_fixed(this, &several);
    return found || several;
}

bool KLN3_g_node::one_other_connected_fixed(KLN3_g_node** out)
{
    bool several = false;
    KLN3_g_node* found = other_connected_fixed(this, &several);
    if (out)
        *out = several ? nullptr : found;
    return found != nullptr && !several;
}

bool KLN3_g_node::parallel_to_fixed(KLN3_g_node_stack* stack, KLN3_g_node** out)
{
    if (out)
        *out = nullptr;
    if (!stack || !geometry_)
        return false;
    const KLN3_dir_3d d = geometry_->direction();
    for (KLN3_g_node* g : *stack) {
        if (g && g->geometry() && d.parallel(kln3_globals(), g->geometry()->direction())) {
            if (out)
                *out = g;
            return true;
        }
    }
    return false;
}

bool KLN3_g_node::same_as_fixed(KLN3_g_node_stack* stack, KLN3_g_node** out)
{
    if (out)
        *out = nullptr;
    if (!stack || !geometry_)
        return false;
    for (KLN3_g_node* g : *stack) {
        if (!g || !g->geometry() || g->a_circle() != a_circle())
            continue;
        if (a_circle() && !geometry_->coincident(KLN3_ALIAS_CENTRE, g->geometry(), KLN3_ALIAS_CENTRE))
            continue;
        if (!a_circle() && g->geometry()->centre_alias() != geometry_->centre_alias())
            continue;
        if (geometry_->coincident(KLN3_ALIAS_CENTRE, g->geometry(), KLN3_ALIAS_CENTRE)) {
            if (out)
                *out = g;
            return true;
        }
    }
    return false;
}

bool KLN3_g_node::same_identical_as_fixed(KLN3_g_node_stack* stack, KLN3_g_node** out)
{
    if (out)
        *out = nullptr;
    if (!stack || !geometry_)
        return false;
    for (KLN3_g_node* g : *stack) {
        if (g && g->geometry() && g->type() == type() &&
            geometry_->coincident(KLN3_ALIAS_NONE, g->geometry(), KLN3_ALIAS_NONE)) {
            if (out)
                *out = g;
            return true;
        }
    }
    return false;
}

// Effectively-fixed reasons.

bool KLN3_g_node::add_effectively_fixed_reason(KLN3_g_node* p)
{
    if (!p)
        return false;
    verify_eff_list();
    for (KLN3_node_iter it(eff_list_); it.cur(); it.next()) {
        auto* e = static_cast<KLN3_eff_node*>(it.cur());
        if (e->other() && e->other()->geometry_node() == p->geom_gn())
            return false;
    }
    auto* mine = new KLN3_eff_node(this);
    auto* theirs = new KLN3_eff_node(p);
    mine->set_other(theirs);
    theirs->set_other(mine);
    mine->set_effectively_fixed_active();
    return true;
}

bool KLN3_g_node::add_effectively_fixed_reason(const KLN3_g_node_stack& stack)
{
    bool any = false;
    for (KLN3_g_node* g : stack)
        any = add_effectively_fixed_reason(g) || any;
    return any;
}

void KLN3_g_node::store_effectively_fixed_position()
{
    if (!geometry_ || !KLN3_geometry::can_make_new_copy(geometry_, type()))
        return;
    delete effectively_fixed_position_;
    effectively_fixed_position_ = KLN3_geometry::make_new_copy(geometry_, geometry_->transform(), KLN3_ALIAS_NONE);
}

bool KLN3_g_node::fixed_value_radius(double* out, int type)
{
    for (KLN3_node_iter it(hr_list()); it.cur(); it.next()) {
        KLN3_v_node* v = static_cast<KLN3_hr_node*>(it.cur())->v_node();
        KLN3_r_node* r = v ? v->rnode() : nullptr;
        if (!r || r->dimension_type() != type)
            continue;
        if (r->status() == 3)
            return false;
        if (KLN3_equal_size* e = r->equal_size()) {
            double value = 0.0;
            if (e->fixed_value(&value)) {
                if (out)
                    *out = value;
                return true;
            }
        }
        double value = 0.0;
        if (r->rigid() && r->fixed_value(&value)) {
            if (out)
                *out = value;
            return true;
        }
    }
    return false;
}

// Internal freedoms.

int KLN3_g_node::internal_freedom_type(int i)
{
    return geometry_ ? geometry_->internal_freedom_type(i) : -1;
}

double KLN3_g_node::measured_internal_freedom(int i)
{
    const int t = internal_freedom_type(i);
    return geometry_ && t >= 0 ? geometry_->measured_internal_freedom(t) : -1.0;
}

void KLN3_g_node::set_internal_freedom(int i, double value)
{
    if (!geometry_ || internal_freedom_type(i) < 0)
        return;
    const double current = measured_internal_freedom(i);
    geometry_->concatenate_offset(value - current, i);
}

void KLN3_g_node::set_internal_freedom_value(bool second, double v)
{
    switch (static_cast<int>(type())) {
    case 2:
    case 5:
    case 6:
    case 8:
    case 20:
    case 21:
        set_internal_freedom(0, v);
        break;
    case 3:
    case 7:
        set_internal_freedom(second ? 1 : 0, v);
        break;
    default:
        break;
    }
}

namespace {

int class_number_of(KLN3_geometry* g, int index)
{
    if (!g)
        return 0;
    return index == 0 ? g->internal_freedom_1_class() : g->internal_freedom_2_class();
}

// The index of the internal freedom of the type on the geometry (the
// second for a minor radius), or -1.
int freedom_index(const KLN3_g_node* node, int type)
{
    KLN3_geometry* g = node->geometry();
    if (!g)
        return -1;
    for (int i = 0; i < 2; ++i)
        if (g->internal_freedom_type(i) == type)
            return i;
    return -1;
}

} // namespace

bool KLN3_g_node::equal_internal_freedom(KLN3_g_node* other)
{
    if (!other || !geometry_ || !other->geometry())
        return false;
    const int n = geometry_->n_internal_dof();
    if (n != other->geometry()->n_internal_dof())
        return false;
    if (other == this)
        return true;
    for (int i = 0; i < n; ++i) {
        const int a = class_number_of(geometry_, i);
        const int b = class_number_of(other->geometry(), i);
        if (a == 0 || b == 0 || a != b)
            return false;
    }
    return true;
}

bool KLN3_g_node::equal_internal_freedom(int type, const KLN3_g_node* other, int other_type)
{
    if (other == this)
        return true;
    if (!other)
        return false;
    const int i = freedom_index(this, type);
    const int j = freedom_index(other, other_type);
    if (i < 0 || j < 0)
        return false;
    const int a = class_number_of(geometry_, i);
    const int b = class_number_of(other->geometry(), j);
    return a != 0 && a == b;
}

bool KLN3_g_node::can_be_equal_internal_freedom(KLN3_g_node* other, int type, int other_type)
{
    // The fixed-constraint state (and value) of each freedom in the class
    // of each node's whole component; a node without a class counts as
    // free (state 0).
    double a_value = 0.0;
    double b_value = 0.0;
    KLN3_type_class* ca = type_class(g_comp());
    KLN3_type_class* cb = other ? other->type_class(other->g_comp()) : nullptr;
    const int a = ca ? ca->internal_fc_state(type, &a_value) : 0;
    const int b = cb ? cb->internal_fc_state(other_type, &b_value) : 0;
    if (a == 5 || b == 5)
        return false;
    const bool a_defined = a == 2 || a == 4;
    const bool b_defined = b == 2 || b == 4;
    if (!a_defined && b_defined)
        return a != 3;
    if (a_defined && (b == 2 || b == 3 || b == 4))
        return false;
    if (a == 3 && b == 3) {
        const bool angular = type == 51 || (type == 63 && a_circular_pattern());
        const double tolerance = angular ? kln3_globals().resnor() : kln3_globals().resabs();
        return std::fabs(a_value - b_value) <= tolerance;
    }
    return true;
}

bool KLN3_g_node::invalid_internal_freedoms()
{
    if (!fixed_not_dragged() && !(still_in_set() && set()))
        return false;
    const double r = kln3_globals().resabs();
    switch (static_cast<int>(type())) {
    case 2:
    case 5:
    case 6:
        return measured_internal_freedom(0) < r;
    case 7:
        return measured_internal_freedom(0) < r || measured_internal_freedom(1) < r;
    default:
        return false;
    }
}

bool KLN3_g_node::internal_freedoms_can_be_dragged()
{
    if (cached_si_node_)
        return false;
    const int t = type();
    return t == 2 || t == 5 || t == 6 || t == 7 || t == 8;
}
