// The statuses of a geometry node: the public status reported to the host,
// the output-status bookkeeping, the solved status from the jiggled and
// computed solutions, its verification, over-defined propagation, the
// not-consistent and not-changed walks, and the freedom counts.

#include "kln3/nodes/g_node.h"

#include "kln3/analysis/directions_table.h"
#include "kln3/analysis/equal_size.h"
#include "kln3/base/idimension_system.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/temp_apply_transforms.h"
#include "kln3/graph/g_node_data.h"
#include "kln3/graph/i_partition.h"
#include "kln3/graph/status_walk_data.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/hr_node.h"
#include "kln3/nodes/hwk_freedom.h"
#include "kln3/nodes/hx_node.h"
#include "kln3/nodes/node_link_lists.h"
#include "kln3/nodes/r_node.h"
#include "kln3/nodes/variable_g_node.h"
#include "kln3/solve/set_g_node.h"

#include <cmath>

namespace {

constexpr unsigned direction_kinds = 0x180be15eu;
constexpr unsigned position_kinds = 0x1000e13fu;
constexpr unsigned non_geometric_kinds = 0xa7300000u;

} // namespace

// The public status.

KLN3_g_node_status KLN3_g_node::kln_status()
{
    KLN3_fixed_type t = fixed_type(true);
    if (cached_si_node_ || pure_direction_node_) {
        KLN3_set_g_node* s = original_set();
        if (s) {
            KLN3_i_partition* p = partition();
            const bool world = p && s == p->world_set();
            if ((world || (!s->system() && !s->an_external_set_g_node())) && t < s->fixed_type(true))
                t = s->fixed_type(true);
        }
    }
    const bool preference_only = fixed() && hwk_freedom() && hwk_freedom()->prefers_fixed();
    if (!preference_only) {
        if (t == 1 || t == 5 || t == 7 || t == 8)
            return KLN3_G_FIXED;
        if (t == 6 && status() == 16)
            return KLN3_G_WELL_DEFINED;
    }
    return KLN3_basic_g_node::kln_status();
}

// Output statuses and masks.

void KLN3_g_node::set_output_status(KLN3_g_node_status s)
{
    KLN3_basic_g_node::set_output_status(s);
}

void KLN3_g_node::record_previous_output_status()
{
    KLN3_basic_g_node::record_previous_output_status();
    previous_int_underdef_status_ = intermediate_int_underdef_status_ = int_underdef_status_;
    data()->record_previous_output_status();
}

void KLN3_g_node::restore_previous_output_status()
{
    KLN3_basic_g_node::restore_previous_output_status();
    int_underdef_status_ = previous_int_underdef_status_;
    data()->restore_previous_output_status();
}

void KLN3_g_node::toggle_status(KLN3_undo_mode mode)
{
    if (mode == KLN3_UNDO_TO_PREVIOUS) {
        KLN3_basic_g_node::toggle_status(mode);
        std::swap(int_underdef_status_, intermediate_int_underdef_status_);
    } else if (mode == KLN3_UNDO_TO_INITIAL) {
        KLN3_idimension_system* system = kln3_globals().idimension_system();
        KLN3_basic_g_node::toggle_status(mode);
        if (!system || system->retain_previous_output_statuses())
            std::swap(int_underdef_status_, previous_int_underdef_status_);
        else
            int_underdef_status_ = previous_int_underdef_status_;
    }
    data()->toggle_status(mode);
}

void KLN3_g_node::apply_output_status(KLN3_undo_mode mode)
{
    if (system() || !geometry_)
        return;
    const bool initial = mode == KLN3_UNDO_TO_INITIAL;
    const KLN3_g_node_status old = initial ? previous_output_status() : intermediate_output_status();
    if (old != output_status())
        geometry_->apply_changed_status(old, output_status());
    int old_mask = initial ? previous_int_underdef_status_ : intermediate_int_underdef_status_;
    int new_mask = int_underdef_status_;
    const int old_bits = app_underdef_status(&old_mask);
    const int new_bits = app_underdef_status(&new_mask);
    if (old_bits != new_bits)
        geometry_->apply_changed_underdefined_status(old_bits, new_bits);
}

void KLN3_g_node::output_instant_status()
{
    if (external_copy())
        return;
    const KLN3_fixed_type t = fixed_type(false);
    const bool preference_only = fixed() && hwk_freedom() && hwk_freedom()->prefers_fixed();
    const bool counts_fixed = (t == 6 || t == 7 || t == 1 || t == 8) && !preference_only;
    if (counts_fixed != (output_status() == KLN3_G_FIXED)) {
        const KLN3_g_node_status old = output_status();
        const KLN3_g_node_status now = counts_fixed ? KLN3_G_FIXED : KLN3_G_UNKNOWN;
        if (geometry_) {
            geometry_->apply_changed_status(old, now);
            int mask = int_underdef_status_;
            geometry_->apply_changed_underdefined_status(app_underdef_status(&mask), 0);
        }
        set_output_status(now);
        int_underdef_status_ = 0;
        record_previous_output_status();
    }
    // The dimensions on the node tell the host their own instant statuses:
    // those of the half-bonds, the third-node links and the pruned bonds,
    // in reverse order of collection, then those of the radius bonds.
    KLN3_d_node_stack dimensions;
    for (KLN3_node_list* list : {h_list(), static_cast<KLN3_node_list*>(h3_list()), pruned_list()}) {
        for (KLN3_node_iter it(list); it.cur(); it.next()) {
            KLN3_d_node* d = list == static_cast<KLN3_node_list*>(h3_list())
                                 ? static_cast<KLN3_hx_node*>(it.cur())->dimension_node()
                                 : static_cast<KLN3_h_node*>(it.cur())->dimension_node();
            if (d)
                dimensions.push(d);
        }
    }
    KLN3_d_node* d = nullptr;
    while (dimensions.pop(&d))
        d->output_instant_status();
    for (KLN3_node_iter it(hr_list()); it.cur(); it.next())
        if (KLN3_v_node* r = static_cast<KLN3_hr_node*>(it.cur())->v_node())
            r->output_instant_status();
}

// Under-defined masks.

int KLN3_g_node::component_mask(const KLN3_g_component& c)
{
    const int code = c.value();
    if (code == 0)
        return 0;
    const bool three_angular = type() == 9 || type() == 10 || (type() >= 12 && type() <= 17) || type() == 19;
    if (code == 1)
        return three_angular ? 0x11 : 0x1;
    if (code == g_comp()) {
        int m = 0;
        if (type_bp() & direction_kinds)
            m |= 0x1;
        if (three_angular)
            m |= 0x18;
        if (type_bp() & position_kinds)
            m |= 0x2;
        if (has_a_plane(false))
            m |= 0x4;
        switch (static_cast<int>(type())) {
        case 2:
        case 5:
        case 6:
            m |= 0x20;
            break;
        case 3:
        case 7:
            m |= 0xC0;
            break;
        case 8:
            m |= 0x100;
            break;
        case 20:
        case 21:
            m |= 0x400;
            break;
        default:
            break;
        }
        return m;
    }
    if (code == g_comp_centre())
        return 0x2;
    switch (code) {
    case 2:
        return 0x60;
    case 4:
        return 0x80;
    case 8:
        return 0x100;
    case 64:
        return 0x2;
    case 128:
    case 129:
    case 256:
        return 0x4;
    case 192:
    case 195:
        return 0x6;
    case 328:
        return 0x106;
    default:
        return 0;
    }
}

int KLN3_g_node::app_underdef_status(int* mask)
{
    const int m = mask ? *mask : int_underdef_status_;
    const int A = (m & 0x1) ? 0x208 : 0;
    const int L = (m & (0x2 | 0x4)) == 0 ? A : ((m & 0x1) ? 0x218 : 0x10);
    const int O = L | ((m & 0x40) ? 0x2 : 0) | ((m & 0x80) ? 0x4 : 0);
    const int F = ((m & 0x8) ? 0x10 : 0) | ((m & (0x1 | 0x10)) ? 0x8 : 0);
    const int H = (m & 0x4) ? 0x100 : 0;
    const int N = (m & 0x2) ? 0x80 : 0;
    switch (static_cast<int>(type())) {
    case 0:
        return (m & 0x2) ? 0x10 : 0;
    case 1:
        return A | ((m & 0x2) ? 0x90 : 0);
    case 2:
        return H | N | L | ((m & 0x20) ? 0x1 : 0);
    case 3:
        return H | N | O | ((m & 0x200) ? 0x40 : 0);
    case 4:
        return A | ((m & 0x4) ? 0x110 : 0);
    case 5:
        return A | ((m & 0x2) ? 0x90 : 0) | ((m & 0x20) ? 0x1 : 0);
    case 6:
        return ((m & 0x2) ? 0x10 : 0) | ((m & 0x20) ? 0x1 : 0);
    case 7:
        return O | H | N;
    case 8:
        return H | N | L | ((m & 0x100) ? 0x20 : 0);
    case 9:
    case 10:
        return F | H | ((m & 0x1) ? 0x200 : 0);
    case 12:
    case 13:
    case 16:
        return F | ((m & 0x1) ? 0x200 : 0);
    case 14:
    case 15:
    case 17:
    case 19:
        return ((m & 0x10) ? 0x8 : 0) | ((m & 0x8) ? 0x10 : 0);
    case 20:
        if (!(m & 0x20))
            return A;
        return (m & 0x1) ? 0x608 : 0x400;
    case 21:
        if (m & 0x20)
            return 0x400;
        return A | ((m & 0x2) ? 0x90 : 0);
    default:
        return 0;
    }
}

// Solved statuses.

void KLN3_g_node::set_solved_status()
{
    data()->set_solved_status();
}

void KLN3_g_node::solved_status_step()
{
    const int t = type();
    if ((type_bp() & non_geometric_kinds) && t != 17 && t != 19)
        return;
    if (!no_geometry() && geometry_ && resolved()) {
        double linear = kln3_globals().resabs();
        double angular = kln3_globals().resnor();
        if (compute_accuracy(0) == compute_accuracy(1) && compute_accuracy(0) == KLN3_COMPUTE_ACCURACY_APPROXIMATE) {
            const KLN3_g3_unshared_globals* u = kln3_globals().g3_unshared();
            linear = 100.0 * (u ? u->linear_accuracy : linear);
            angular = 1000.0 * 2.220446049250313e-16;
        }
        int mask = data()->solutions_differ_res(KLN3_AT_JIGGLED, KLN3_AT_NORMAL, linear, angular);
        if (position_only_partner())
            mask &= 0x1;
        int_underdef_status_ = mask;
        set_status(mask != 0 ? 19 : 17);
        return;
    }
    switch (t) {
    case 1:
    case 2:
    case 4:
    case 5:
    case 7:
    case 8:
    case 20:
        int_underdef_status_ = 0x1;
        break;
    case 0:
    case 6:
    case 11:
    case 18:
        int_underdef_status_ = 0;
        break;
    default:
        int_underdef_status_ = t >= 3 && t <= 19 ? 0x11 : 0;
        break;
    }
}

void KLN3_g_node::set_within_bounds_status()
{
    if (status() != 19)
        return;
    if (!a_set() && (type_bp() & non_geometric_kinds))
        return;
    const double linear = kln3_globals().resabs();
    const double angular = kln3_globals().resnor();
    if (data()->solutions_differ_res(KLN3_AT_JIGGLED_DIMENSIONS, KLN3_AT_NORMAL, linear, angular) == 0)
        set_status(18);
}

bool KLN3_g_node::rigid_to_fixed()
{
    if (status() != 17)
        return false;
    for (int i = 0; i < 3; ++i)
        if (compute_accuracy(i) < 2)
            return false;
    return data()->solutions_differ_res(KLN3_AT_JIGGLED_DIMENSIONS, KLN3_AT_NORMAL, kln3_globals().resabs(),
                                        kln3_globals().resnor()) == 0;
}

bool KLN3_g_node::solutions_differ(KLN3_at_status a, KLN3_at_status b)
{
    return data()->solutions_differ_res(a, b, kln3_globals().resabs(), kln3_globals().resnor()) != 0;
}

bool KLN3_g_node::really_well_defined(KLN3_h_node_stack* bonds, int positional, int angular, int internal)
{
    // The placement check of the counted bonds belongs to analytic
    // placement; without it a node is not taken as really well defined.
    (void)bonds, (void)positional, (void)angular, (void)internal;
    return false;
}

void KLN3_g_node::set_pruned_statuses()
{
    for (KLN3_node_iter it(apr_list() ? apr_list()->pruned_list() : nullptr); it.cur(); it.next()) {
        auto* h = static_cast<KLN3_h_node*>(it.cur());
        KLN3_d_node* d = h->dimension_node();
        KLN3_g_node* far = h->other() ? h->other()->geometry_node() : nullptr;
        if (!d || d->ignore() || !far)
            continue;
        if (d->between_rigid() || d->status() == 3)
            continue;
        const bool here = resolved() || fixed_not_dragged();
        const bool there = far->resolved() || far->fixed_not_dragged();
        if (here && there) {
            d->set_status(16);
            if ((!computed() && !fixed_not_dragged()) || (!far->computed() && !far->fixed_not_dragged()))
                d->set_status(12);
        } else {
            d->set_status(resolved() || far->resolved() ? 12 : 3);
        }
    }
}

void KLN3_g_node::set_not_resolvable(KLN3_node_status s)
{
    if ((type_bp() & direction_kinds) != 0)
        if (KLN3_parallel_class* c = parallel_class())
            c->set_not_resolvable(true);
    set_worse_status(s);
}

// Over-definition.

void KLN3_g_node::post_process_statuses(KLN3_flagged<KLN3_node*>* marks)
{
    KLN3_basic_g_node* orig = original();
    if (orig && orig != this) {
        if (resolved()) {
            if (orig->status(0) == 6)
                set_worse_output_status(KLN3_G_OVER_DEFINED);
        } else {
            orig->set_worse_output_status(KLN3_G_OVER_DEFINED);
        }
    }
    if (fixed_type(false) != 6)
        return;
    bool propagate = !resolved() || output_status() == KLN3_G_OVER_DEFINED;
    if (!propagate) {
        for (KLN3_node_list* list : {h_list(), pruned_list()}) {
            for (KLN3_node_iter it(list); it.cur() && !propagate; it.next()) {
                KLN3_d_node* d = static_cast<KLN3_h_node*>(it.cur())->dimension_node();
                if (d && d->current_output_status() == KLN3_D_OVER_DEFINED)
                    propagate = true;
            }
        }
        for (KLN3_node_iter it(hr_list()); it.cur() && !propagate; it.next()) {
            KLN3_v_node* r = static_cast<KLN3_hr_node*>(it.cur())->v_node();
            if (r && r->current_output_status() == KLN3_D_OVER_DEFINED)
                propagate = true;
        }
    }
    if (propagate)
        propagate_overdefined(marks);
}

void KLN3_g_node::propagate_overdefined(KLN3_flagged<KLN3_node*>* marks)
{
    if (!marks || !marks->add(this))
        return;
    set_worse_output_status(KLN3_G_OVER_DEFINED);
    KLN3_h_node_stack plain;
    KLN3_h_node_stack equivalent;
    const int n = n_sub_classes();
    for (int i = 0; i < n; ++i) {
        KLN3_flagged<KLN3_g_node*> visited(kln3_globals());
        stack_od_bonds(sub_class(i), &plain, &equivalent, &visited, nullptr);
    }
    for (KLN3_h_node* h : equivalent)
        if (KLN3_d_node* d = h->dimension_node())
            d->set_worse_output_status(KLN3_D_OVER_DEFINED);
    for (KLN3_h_node* h : plain)
        if (h->other() && h->other()->geometry_node())
            if (KLN3_d_node* d = h->dimension_node())
                d->set_worse_output_status(KLN3_D_OVER_DEFINED);
    for (int i = 0; i < plain.size(); ++i) {
        KLN3_h_node* h = plain[plain.size() - 1 - i];
        if (KLN3_g_node* far = h->other() ? h->other()->geometry_node() : nullptr)
            far->propagate_overdefined(marks);
    }
    if (cached_si_node_ && eff_list_) {
        for (KLN3_node_iter it(eff_list_); it.cur(); it.next()) {
            auto* e = static_cast<KLN3_eff_node*>(it.cur());
            if (e->status() == KLN3_EF_ACTIVE && e->other())
                if (auto* list = dynamic_cast<KLN3_owned_node_list*>(e->other()->owner()))
                    list->owner_node()->set_worse_output_status(KLN3_G_OVER_DEFINED);
        }
    }
}

bool KLN3_g_node::propagate_overdefined_to_fixed(bool angular_only, KLN3_flag& flag, KLN3_flagged<KLN3_node*>* marks)
{
    const KLN3_fixed_type own = fixed_type(false);
    if (own >= 3 && own != 6 && !this->flag(flag))
        return true;
    if (!marks->add(this))
        return false;
    bool result = false;
    const bool effectively = own == 6;
    for (KLN3_node_iter it(h_list()); it.cur(); it.next()) {
        auto* h = static_cast<KLN3_h_node*>(it.cur());
        KLN3_h_node* far_h = h->other();
        if (!effectively && h->status() == 2)
            break;
        if (!far_h)
            continue;
        if (!effectively && far_h->status() != 2)
            continue;
        if (effectively && h->effective_fixed_state() != 1 && h->effective_fixed_state() != 2)
            continue;
        KLN3_d_node* d = h->dimension_node();
        if (angular_only && d && d->n_angular_constraints() == 0)
            continue;
        KLN3_g_node* far = far_h->geometry_node();
        if (far && far->propagate_overdefined_to_fixed(angular_only, flag, marks)) {
            if (d)
                d->set_worse_output_status(KLN3_D_OVER_DEFINED);
            result = true;
        }
    }
    if (KLN3_g_node* p = parent())
        result = p->propagate_overdefined_to_fixed(angular_only, flag, marks) || result;
    for (int i = 0; child(i); ++i)
        result = child(i)->propagate_overdefined_to_fixed(angular_only, flag, marks) || result;
    return result;
}

// Not consistent and not changed.

void KLN3_g_node::not_consistent(bool during_drag)
{
    (void)during_drag;
    KLN3_h_node_stack bonds;
    int left = n_active();
    for (KLN3_node_iter it(h_list()); it.cur() && left > 0; it.next(), --left)
        bonds.push(static_cast<KLN3_h_node*>(it.cur()));
    // 11 when found in a jiggled compute outside a drag, 7 when outside a
    // drag the node was never computed jiggled, else 8 (the dimensions).
    KLN3_node_status kind = 8;
    if (status_index() == 1 && !during_drag)
        kind = 11;
    else if (own_compute_accuracy(1) == KLN3_COMPUTE_ACCURACY_NOT_COMPUTED && !during_drag)
        kind = 7;
    set_not_consistent(kind);
    if (bonds.empty())
        return;
    KLN3_not_consistent_data walk(kln3_globals(), kind);
    for (KLN3_h_node* h : bonds) {
        (void)h;
        all_connected(&walk, nullptr, false);
    }
}

void KLN3_g_node::update_not_consistent(bool flag)
{
    if (status() == 11)
        not_consistent(flag);
}

void KLN3_g_node::not_consistent_propagation(const KLN3_h_node_stack& bonds, KLN3_node_status status)
{
    if (bonds.empty())
        return;
    KLN3_not_consistent_data walk(kln3_globals(), status);
    for (KLN3_h_node* h : bonds)
        if (KLN3_g_node* g = h->geometry_node())
            g->all_connected(&walk, nullptr, false);
}

void KLN3_g_node::not_changed(bool flag)
{
    if (resolved() && !status_not_consistent())
        set_status(19);
    KLN3_not_changed_data walk(kln3_globals(), flag);
    all_connected(&walk, nullptr, false);
}

void KLN3_g_node::propagate_resolutions(int accuracy_index)
{
    if (compute_accuracy(accuracy_index) == KLN3_COMPUTE_ACCURACY_REQUESTED)
        return;
    KLN3_resolution_data walk(kln3_globals(), accuracy_index);
    all_connected(&walk, nullptr, false);
}

void KLN3_g_node::set_failed_ancestor(bool flag)
{
    KLN3_accuracy_data walk(kln3_globals(), flag, resolve_number());
    all_connected(&walk, nullptr, false);
}

// The self-check of the statuses.

bool KLN3_g_node::check_status()
{
    int over = 0;
    int not_changed = 0;
    int solved = 0;
    int nc[4] = {0, 0, 0, 0};
    auto count = [&](KLN3_d_node_status s) {
        if (s == KLN3_D_OVER_DEFINED)
            ++over;
        else if (s == KLN3_D_NOT_CHANGED)
            ++not_changed;
        else if (s >= KLN3_D_NOT_CONSISTENT && s <= KLN3_D_NOT_CONSISTENT_UNKNOWN)
            ++nc[s - KLN3_D_NOT_CONSISTENT];
        else if (s <= 10)
            ++solved;
    };
    for (KLN3_node_iter it(h_list()); it.cur(); it.next())
        if (KLN3_d_node* d = static_cast<KLN3_h_node*>(it.cur())->dimension_node())
            count(d->current_output_status());
    for (KLN3_node_iter it(hr_list()); it.cur(); it.next())
        if (KLN3_v_node* r = static_cast<KLN3_hr_node*>(it.cur())->v_node())
            count(r->current_output_status());
    if (KLN3_set_g_node* s = set()) {
        const KLN3_g_node_status ss = s->output_status();
        if (ss == KLN3_G_OVER_DEFINED || ss == KLN3_G_NOT_CHANGED)
            ++not_changed;
        else if (ss >= KLN3_G_NOT_CONSISTENT && ss <= KLN3_G_NOT_CONSISTENT_UNKNOWN)
            ++nc[ss - KLN3_G_NOT_CONSISTENT];
        else if (ss <= 10)
            ++solved;
    }
    const bool any_nc3 = nc[0] + nc[1] + nc[2] > 0;
    switch (output_status()) {
    case KLN3_G_FIXED:
        return fixed_type(false) > 2;
    case KLN3_G_UNKNOWN:
    case KLN3_G_OVER_DEFINED:
        return true;
    case KLN3_G_NOT_CONSISTENT:
    case KLN3_G_NOT_CONSISTENT_DIMENSIONS:
    case KLN3_G_NOT_CONSISTENT_OTHER:
        return not_changed > 0 || nc[output_status() - KLN3_G_NOT_CONSISTENT] > 0;
    case KLN3_G_NOT_CONSISTENT_UNKNOWN:
        return not_changed > 0 || nc[3] > 0;
    case KLN3_G_NOT_CHANGED:
        return not_changed > 0 || (passive_in_set() && (any_nc3 || nc[3] > 0));
    case KLN3_G_WELL_DEFINED:
        return over == 0 && (solved > 0 || parent() || passive_in_set());
    case KLN3_G_UNDER_DEFINED:
    case KLN3_G_WITHIN_BOUNDS:
        return over == 0;
    default:
        return true;
    }
}

// Freedom counts.

int KLN3_g_node::degrees_of_freedom()
{
    return degrees_of_freedom_ > 0 ? degrees_of_freedom_ : 0;
}

int KLN3_g_node::total_dof()
{
    return geometry_ ? geometry_->degrees_of_freedom() + geometry_->n_internal_dof() : 0;
}

int KLN3_g_node::internal_dof()
{
    if (position_only_partner() || cached_si_node_ || pb() || pg() || pcg())
        return 0;
    KLN3_basic_g_node* orig = original();
    if (orig && orig != this && orig->fixed_not_dragged())
        return 0;
    switch (static_cast<int>(type())) {
    case 2:
    case 5:
    case 6:
    case 8:
    case 20:
    case 21:
        return 1;
    case 7:
        return 2;
    default:
        return 0;
    }
}

int KLN3_g_node::radial_dof()
{
    if (position_only_partner() || cached_si_node_ || internal_dof() == 0)
        return 0;
    KLN3_basic_g_node* orig = original();
    if (orig && orig != this && orig->fixed_not_dragged())
        return 0;
    switch (static_cast<int>(type())) {
    case 2:
    case 5:
    case 6:
        return 1;
    case 7:
        return 2;
    default:
        return 0;
    }
}

bool KLN3_g_node::include_in_dof_count()
{
    if (!system() || external_copy())
        return true;
    KLN3_g_node* p = alias_replace_parent_;
    return p && !p->system();
}

bool KLN3_g_node::include_in_rigid_body_count()
{
    return !(system() && !a_spline_interpolation_vector_point());
}

// Consistency marking.

void KLN3_g_node::set_not_consistent(KLN3_node_status s)
{
    // Each active bond of this node that acts on its circumference marks the
    // radius dimensions too.
    int left = n_active();
    for (KLN3_node_iter it(h_list()); it.cur() && left > 0; it.next(), --left) {
        auto* h = static_cast<KLN3_h_node*>(it.cur());
        KLN3_d_node* d = h->dimension_node();
        if (d && h->original_geometry_node() == this && d->to_circumference(this))
            set_not_consistent_radius(s);
    }
    KLN3_basic_g_node::set_not_consistent(s);
}

// Marks this node, and then other, not consistent with cause unknown, and
// walks what hangs off each with one walk data, so that a node reached from
// both is visited once.
void KLN3_g_node::not_consistent_between(KLN3_g_node* other)
{
    constexpr KLN3_node_status cause_unknown = 9;
    KLN3_not_consistent_data data(kln3_globals(), cause_unknown);
    set_not_consistent(cause_unknown);
    all_connected(&data, nullptr, false);
    if (other) {
        other->set_not_consistent(cause_unknown);
        other->all_connected(&data, nullptr, false);
    }
}

void KLN3_g_node::set_not_consistent_radius(KLN3_node_status s)
{
    KLN3_hr_node_list* list = hr_list();
    if (!list)
        return;
    int left = n_active_r();
    for (KLN3_node_iter it(list); it.cur() && left > 0; it.next(), --left)
        if (KLN3_v_node* r = static_cast<KLN3_hr_node*>(it.cur())->v_node())
            r->set_worse_status(s);
}

void KLN3_g_node::set_not_changed()
{
    // The geometry goes back to where it was, with its move folded in.
    set_at_identity();
    if (find_move())
        concatenate_move_to_transform();
    if (KLN3_hr_node_list* list = hr_list()) {
        int left = n_active_r();
        for (KLN3_node_iter it(list); it.cur() && left > 0; it.next(), --left)
            if (KLN3_v_node* r = static_cast<KLN3_hr_node*>(it.cur())->v_node())
                r->set_worse_status(12);
    }
    KLN3_basic_g_node::set_not_changed();
}

// Over-defined bonds.

bool KLN3_g_node::stack_od_bonds(int c, KLN3_h_node_stack* plain, KLN3_h_node_stack* equivalent,
                                 KLN3_flagged<KLN3_g_node*>* flagged, KLN3_d_node* excluded)
{
    if (!flagged || !flagged->add(this))
        return false;
    // The result cache of the excluded dimension's half-bond belongs to the
    // type classes' bond records, which keep none yet: every call walks.
    bool result = false;
    auto consider = [&](KLN3_h_node* h) {
        KLN3_d_node* d = h->dimension_node();
        KLN3_h_node* far_h = h->other();
        KLN3_g_node* far = far_h ? far_h->geometry_node() : nullptr;
        if (!far || !d || d == excluded)
            return;
        if (c == 1 && !d->an_angle())
            return;
        if ((h->applies_to() & c) != c)
            return;
        const int state = h->effective_fixed_state();
        if (state == 0)
            return;
        const bool active_passive = state == 1 || state == 2;
        if (d->correct_includes_equivalence(c)) {
            if ((far->fixed_type(false) == 7 && active_passive) ||
                far->stack_od_bonds(c, plain, equivalent, flagged, d)) {
                equivalent->push(h);
                result = true;
            }
        } else if (active_passive || state == 3) {
            plain->push(h);
            result = true;
        }
    };
    if (KLN3_node_list* pruned = pruned_list())
        for (KLN3_node_iter it(pruned); it.cur(); it.next())
            consider(static_cast<KLN3_h_node*>(it.cur()));
    for (KLN3_node_iter it(h_list()); it.cur(); it.next())
        consider(static_cast<KLN3_h_node*>(it.cur()));
    return result;
}
