// How a dimension node moves between its states (active, redundant,
// passive, pruned, hidden, dormant), how its bond ends are relocated, and
// what it writes back to the host.

#include "kln3/api/base_frustum.h"
#include "kln3/geometry/dimension_data.h"
#include "kln3/graph/i_partition.h"
#include "kln3/graph/signatures.h"
#include "kln3/nodes/basic_g_node.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/hx_node.h"
#include "kln3/nodes/node_support.h"
#include "kln3/nodes/p_node.h"
#include "kln3/nodes/planar_angle_d_node.h"
#include "kln3/nodes/ref_node.h"
#include "kln3/nodes/renormalise_d_node.h"
#include "kln3/analysis/tc_h_node.h"
#include "kln3/nodes/variable_g_node.h"

namespace {

// Half-bond list states.
constexpr int active_state = 0;
constexpr int redundant_state = 1;
constexpr int passive_state = 2;
constexpr int removed_state = 3;
constexpr int dormant_state = 4;

int state_of(const KLN3_h_node* h)
{
    return h ? h->state() : -1;
}

// A half-bond leaves the graph for the pruned list of its node, and comes
// back, active, to its node's list.
void remove_from_graph(KLN3_h_node* h)
{
    if (h)
        h->remove_from_graph();
}

void restore_to_graph(KLN3_h_node* h)
{
    if (h)
        h->restore_to_graph();
}

void make_half_bond_dormant(KLN3_h_node* h)
{
    if (h)
        h->make_dormant();
}

void make_half_bond_non_dormant(KLN3_h_node* h)
{
    if (h)
        h->make_non_dormant();
}

// The coefficient node of a variable dimension becomes passive (passive
// terms stand at the tail of their variable's list).
void passify_term(KLN3_cf_node* cf)
{
    if (!cf || cf->passive())
        return;
    cf->set_state(passive_state);
    cf->move_to_tail();
}

} // namespace

// --- Predicates ---------------------------------------------------------

bool KLN3_d_node::double_passive()
{
    return state_of(active()) == passive_state && state_of(second()) == passive_state;
}

bool KLN3_d_node::pruned()
{
    return pruned_ || state_of(active()) == removed_state;
}

bool KLN3_d_node::dormant()
{
    if (!active())
        return KLN3_v_node::dormant();
    return state_of(active()) == dormant_state && state_of(second()) == dormant_state;
}

bool KLN3_d_node::moved()
{
    for (KLN3_h_node* h : {active(), second()})
        if (h && h->geometry_node() != h->original_geometry_node())
            return true;
    return false;
}

// --- The activation mark ------------------------------------------------

void KLN3_d_node::report_activation_mark(int mark)
{
    activation_mark_ = mark;
    if (KLN3_i_partition* p = KLN3_partition_of(this)) {
        if (mark == 1)
            p->d_node_deactivated();
        else
            p->d_node_activated();
    }
}

void KLN3_d_node::mark_activated()
{
    if (!no_progress_bond() && activation_mark_ != 0)
        report_activation_mark(0);
}

void KLN3_d_node::mark_deactivated()
{
    if (!no_progress_bond() && activation_mark_ != 1)
        report_activation_mark(1);
}

void KLN3_d_node::update_for_reset_bond_count()
{
    const KLN3_node_status s = status();
    if (s != 16 && (s < 7 || s > 13))
        report_activation_mark(0);
}

// --- State changes ------------------------------------------------------

void KLN3_d_node::activate()
{
    KLN3_h_node* first = active();
    KLN3_h_node* other = second();
    if (first)
        first->activate();
    if (other)
        other->activate();
    if (KLN3_ref_v_node* reference = ref_node())
        reference->activate();
    if (KLN3_dimension_data* data = dimension_data())
        for (KLN3_h_node* h : {first, other})
            if (KLN3_g_node* g = h ? h->geometry_node() : nullptr)
                if (KLN3_geometry* geometry = g->geometry())
                    data->reset_locked_help(geometry, 2);
}

void KLN3_d_node::make_passive()
{
    if (KLN3_h_node* first = active())
        first->passify();
    if (KLN3_h_node* other = second())
        other->passify();
    if (KLN3_ref_v_node* reference = ref_node())
        reference->passify();
    transfer_relationship_nodes(true);
}

void KLN3_d_node::passify()
{
    make_passive();
    split_type_class_on_equivalence_erase();
    KLN3_i_partition* p = KLN3_partition_of(this);
    KLN3_g_node_list* unknown = p ? p->unknown_list() : nullptr;
    if (KLN3_planar_angle_star* star = planar_angle_star()) {
        for (KLN3_d_node* d : {star->first_bond(), star->second_bond(), star->third_bond()})
            if (d) {
                d->set_status(16);
                d->make_passive();
            }
        if (unknown) {
            KLN3_d_node* third = star->third_bond();
            for (KLN3_basic_g_node* n : {static_cast<KLN3_basic_g_node*>(star->gact_node()),
                                         static_cast<KLN3_basic_g_node*>(star->goth_node()),
                                         static_cast<KLN3_basic_g_node*>(third ? third->gact() : nullptr),
                                         static_cast<KLN3_basic_g_node*>(star)})
                if (n)
                    n->update_unknown(unknown, true);
        }
    }
    // Parameter nodes at the ends that are still unresolved become unknown.
    if (p && unknown)
        for (KLN3_h_node* h : {active(), second()})
            if (KLN3_p_node* pn = h ? h->p_node() : nullptr)
                if (pn->owner() == p->unresolved_list())
                    pn->update_unknown(unknown, true);
}

void KLN3_d_node::make_readout()
{
    passify();
    set_status(16);
}

bool KLN3_d_node::make_redundant(int reason, bool with_ladder)
{
    // The ladder-implied constraints follow once the ladder classes hold
    // them; the dimension itself is made redundant here.
    (void)with_ladder;
    return make_redundant_without_ladder(reason);
}

bool KLN3_d_node::make_redundant_without_ladder(int reason)
{
    KLN3_h_node* first = active();
    KLN3_h_node* other = second();
    if (pruned() || (state_of(first) != active_state && state_of(other) != active_state))
        return false;
    if (KLN3_ref_v_node* reference = ref_node()) {
        KLN3_i_partition* p = KLN3_partition_of(this);
        if (!(p && p->preparing_new_graph() && !reference->active()))
            reference->make_redundant();
    }
    redundant_reason_ = reason;
    if (first)
        first->make_redundant();
    if (other)
        other->make_redundant();
    mark_deactivated();
    transfer_relationship_nodes(false);
    return true;
}

void KLN3_d_node::make_non_redundant()
{
    KLN3_h_node* first = active();
    KLN3_h_node* other = second();
    if (pruned() || state_of(first) == active_state || state_of(other) == active_state)
        return;
    if (first)
        first->activate();
    if (other)
        other->activate();
    if (KLN3_ref_v_node* reference = ref_node())
        reference->activate();
    if (status() == 16)
        set_status(6);
    mark_activated();
    transfer_relationship_nodes(false);
}

void KLN3_d_node::prune(KLN3_node_status status, bool without_ladder)
{
    // The constraints a ladder implies follow once the ladder classes hold
    // them.
    (void)without_ladder;
    if (pruned())
        return;
    prune_without_ladder(status);
}

void KLN3_d_node::prune_without_ladder(KLN3_node_status status)
{
    if (KLN3_ref_v_node* reference = ref_node())
        reference->passify();
    remove_from_graph(active());
    remove_from_graph(second());
    passify_term(cf_of_variable_g());
    mark_deactivated();
    set_status(status);
    transfer_relationship_nodes(true);
}

void KLN3_d_node::restore()
{
    if (!pruned())
        return;
    pruned_ = false;
    restore_to_graph(active());
    restore_to_graph(second());
    if (KLN3_ref_v_node* reference = ref_node()) {
        reference->restore_to_graph();
        reference->activate();
    }
    rnv_pruned_duplicate_ = false;
    // The type-class records of the first end become passive again, with
    // their partners.
    if (!star_node())
        if (KLN3_h_node* first = active())
            if (KLN3_tc_h_node* record = tc_active(first->applies_to())) {
                if (KLN3_tc_h_node* partner = record->partner())
                    if (partner->active())
                        partner->passify();
                if (record->active())
                    record->passify();
            }
}

void KLN3_d_node::hide()
{
    if (KLN3_ref_v_node* reference = ref_node())
        reference->remove_from_graph();
    remove_from_graph(active());
    remove_from_graph(second());
}

void KLN3_d_node::reveal()
{
    if (KLN3_ref_v_node* reference = ref_node())
        reference->restore_to_graph();
    restore_to_graph(active());
    restore_to_graph(second());
}

void KLN3_d_node::make_dormant()
{
    KLN3_i_partition* p = KLN3_partition_of(this);
    if (!p || owner() == p->dormant_d_list())
        return;
    make_half_bond_dormant(active());
    make_half_bond_dormant(second());
    move_to_list(p->dormant_d_list(), nullptr);
    if (KLN3_ref_v_node* reference = ref_node()) {
        set_ref_node(nullptr);
        reference->erase();
    }
    if (KLN3_hx_node* h3 = h3_node())
        if (KLN3_basic_g_node* n = h3->basic_gnode())
            h3->move_to_list(n->verify_dormant_h3_list(), nullptr);
    if (KLN3_hx_node* h4 = h4_node())
        if (KLN3_basic_g_node* n = h4->basic_gnode())
            h4->move_to_list(n->verify_dormant_h4_list(), nullptr);
}

void KLN3_d_node::make_non_dormant()
{
    KLN3_i_partition* p = KLN3_partition_of(this);
    if (!p || owner() != p->dormant_d_list())
        return;
    make_half_bond_non_dormant(active());
    make_half_bond_non_dormant(second());
    move_to_list(p->dimension_list(), nullptr);
    if (!ref_node())
        KLN3_ref_v_node::make(this);
    // The third- and fourth-node links return to their nodes' lists.
    if (KLN3_hx_node* h3 = h3_node())
        if (auto* list = dynamic_cast<KLN3_hx_node_list*>(h3->owner()))
            h3->move_to_list(list->owner_node()->verify_h3_list(), nullptr);
    if (KLN3_hx_node* h4 = h4_node())
        if (auto* list = dynamic_cast<KLN3_hx_node_list*>(h4->owner()))
            h4->move_to_list(list->owner_node()->verify_h4_list(), nullptr);
}

void KLN3_d_node::free_subgraph()
{
    mark_deactivated();
    KLN3_cf_node* cf = cf_of_variable_g();
    if (status() == 16 && cf && cf->active())
        passify_term(cf);
}

void KLN3_d_node::reassign()
{
    KLN3_ref_v_node* reference = ref_node();
    if (reference)
        reference->remove_from_graph();
    remove_from_graph(active());
    remove_from_graph(second());
    // Each half-bond is filed again under its current geometry node.
    for (KLN3_h_node* h : {active(), second()})
        if (h && h->geometry_node() && h->basic_gnode() != h->geometry_node())
            h->move_to_g_node(h->geometry_node(), true);
    if (reference)
        reference->restore_to_graph();
    restore_to_graph(active());
    restore_to_graph(second());
}

void KLN3_d_node::restore_reassigned()
{
    for (KLN3_h_node* h : {active(), second()})
        if (h && h->geometry_node_before_reassign() && h->geometry_node() != h->geometry_node_before_reassign())
            h->move_to_g_node(h->geometry_node_before_reassign(), true);
}

// --- Bond ends -----------------------------------------------------------

KLN3_d_node* KLN3_d_node::relocate_bond_end(KLN3_basic_g_node* from, KLN3_basic_g_node* to)
{
    KLN3_h_node* first = active();
    KLN3_h_node* other = second();
    KLN3_h_node* end = first && first->original_basic_gnode() == from  ? first
                       : other && other->original_basic_gnode() == from ? other
                                                                        : nullptr;
    if (!end || !to || !to->gnode())
        return this;
    if (system()) {
        end->move_to_g_node(to->gnode(), true);
        return this;
    }
    // A host dimension keeps its identity: it is pruned (status 16) and a
    // copy between the new ends stands for it.
    KLN3_g_node* a = end == first ? to->gnode() : gact();
    KLN3_g_node* b = end == first ? goth() : to->gnode();
    KLN3_i_partition* p = KLN3_partition_of(this);
    KLN3_d_node* copy = p ? copy_between(a, b, p->dimension_list()) : nullptr;
    if (!copy)
        return this;
    if (state_of(first) != active_state && state_of(other) != active_state)
        copy->make_redundant_without_ladder(0);
    // The parameter nodes stay at their ends.
    if (KLN3_h_node* c1 = copy->active()) {
        c1->set_p_node(first ? first->p_node() : nullptr);
        if (KLN3_h_node* c2 = c1->other())
            c2->set_p_node(other ? other->p_node() : nullptr);
    }
    if (!pruned())
        prune(16, true);
    rnv_pruned_duplicate_ = true;
    return copy;
}

KLN3_bond_end_relocator_ptr KLN3_d_node::find_bond_end_relocator_of(KLN3_basic_g_node* node)
{
    KLN3_h_node* first = active();
    KLN3_h_node* other = second();
    if (node) {
        if (first && first->original_basic_gnode() == node)
            return first->original_bond_end_relocator();
        if (other && other->original_basic_gnode() == node)
            return other->original_bond_end_relocator();
        if (KLN3_hx_node* h3 = h3_node())
            if (h3->basic_gnode() == node)
                return KLN3_bond_end_relocator_ptr(new KLN3_hx_node_original_bond_end_relocator(h3, false));
        if (KLN3_hx_node* h4 = h4_node())
            if (node == fourth_gnode())
                return KLN3_bond_end_relocator_ptr(new KLN3_hx_node_original_bond_end_relocator(h4, true));
    }
    return KLN3_bond_end_relocator_ptr();
}

void KLN3_d_node::relocate_original_bond_end(KLN3_basic_g_node* node, KLN3_basic_g_node* to)
{
    KLN3_bond_end_relocator_ptr relocator = find_bond_end_relocator_of(node);
    if (relocator && to)
        relocator->relocate(to);
}

void KLN3_d_node::reset_original_bond_end(KLN3_basic_g_node* node)
{
    KLN3_bond_end_relocator_ptr relocator = find_bond_end_relocator_of(node);
    if (relocator)
        relocator->reset();
}

KLN3_hx_node_original_bond_end_relocator::KLN3_hx_node_original_bond_end_relocator(KLN3_hx_node* h, bool fourth)
    : h_(h), fourth_(fourth), original_(h ? h->basic_gnode() : nullptr)
{
}

void KLN3_hx_node_original_bond_end_relocator::relocate(KLN3_basic_g_node* node)
{
    if (h_ && node)
        h_->move_to_list(fourth_ ? node->verify_h4_list() : node->verify_h3_list(), nullptr);
}

void KLN3_hx_node_original_bond_end_relocator::reset()
{
    if (h_ && original_)
        h_->move_to_list(fourth_ ? original_->verify_h4_list() : original_->verify_h3_list(), nullptr);
}

// --- Write-back and undo --------------------------------------------------

void KLN3_d_node::apply_satisfied_status(KLN3_satisfied_status status)
{
    KLN3_dimension_data* data = dimension_data();
    KLN3_base_frustum* frustum = data ? data->frustum() : nullptr;
    if (frustum)
        frustum->d_satisfied_status(status, data->external());
}

void KLN3_d_node::apply_transform(KLN3_transform_signature* signature)
{
    KLN3_dimension_data* data = dimension_data();
    if (!data)
        return;
    int count = 0;
    data->output(&count);
    if (signature)
        signature->add_help_point_changes_output(count);
}

void KLN3_d_node::reset_all_transforms()
{
    if (KLN3_dimension_data* data = dimension_data())
        data->reset_all_transforms();
}

void KLN3_d_node::toggle_with_start()
{
    if (KLN3_dimension_data* data = dimension_data())
        data->toggle_with_start();
}

void KLN3_d_node::toggle_with_inter()
{
    if (KLN3_dimension_data* data = dimension_data())
        data->toggle_with_inter();
    const KLN3_d_node_status current = current_output_status();
    set_current_output_status(inter_output_status_);
    inter_output_status_ = current;
}

void KLN3_d_node::set_inter_from_current()
{
    inter_output_status_ = current_output_status();
    if (KLN3_dimension_data* data = dimension_data())
        data->set_inter_from_current();
}

void KLN3_d_node::turn_off_locking_on_cache()
{
    if (KLN3_dimension_data* data = dimension_data())
        data->unlock_immutable_cache();
}

// --- Solving ----------------------------------------------------------------

void KLN3_d_node::move_supports(KLN3_g_node_list* list)
{
    if (!list)
        return;
    for (KLN3_h_node* h : {active(), second()})
        if (KLN3_g_node* g = h ? h->geometry_node() : nullptr)
            if (!g->resolved())
                g->update_unknown(list, true);
}

void KLN3_d_node::numerical_resolve()
{
    set_status(16);
    if (KLN3_cf_node* cf = cf_of_variable_g()) {
        KLN3_variable_g_node* v = cf->variable_g();
        if (v && v->fixed_type(false) > 2)
            passify_term(cf);
    } else {
        free_subgraph();
    }
    if (KLN3_ref_v_node* reference = ref_node())
        reference->passify();
}

void KLN3_d_node::move_dependent(KLN3_g_node_list* list)
{
    if (!list)
        return;
    for (KLN3_h_node* h : {active(), second()})
        if (KLN3_p_node* pn = h ? h->p_node() : nullptr)
            pn->update_unknown(list, true);
}

void KLN3_d_node::numerical_move_dependent(KLN3_g_node_list* list)
{
    if (KLN3_cf_node* cf = cf_of_variable_g())
        if (KLN3_variable_g_node* v = cf->variable_g(); v && v->fixed_type(false) < 3)
            return;
    move_dependent(list);
}

void KLN3_d_node::set_intra_pf_bond_status()
{
    KLN3_h_node* first = active();
    KLN3_h_node* other = second();
    if (type() == 15 || !first || !other || !first->basic_gnode() || !other->basic_gnode())
        return;
    KLN3_basic_g_node* n1 = first->basic_gnode()->graph_node();
    KLN3_basic_g_node* n2 = other->basic_gnode()->graph_node();
    if (!n1 || !n2 || !n1->pf() || !n2->pf() || !was_inside_set())
        return;
    set_output_status(satisfied(false) ? KLN3_D_BETWEEN_SET_MEMBERS : KLN3_D_OVER_DEFINED);
}

// --- The renormalised bonds -----------------------------------------------------

namespace {

bool is_primary(KLN3_d_node* d)
{
    KLN3_renormalise_d_node* r = d ? d->renormalise_d_node() : nullptr;
    return r && r->primary();
}

// The one member of the ring of d that is still primary, or null when none
// or more than one are.
KLN3_d_node* only_primary(KLN3_d_node* d)
{
    KLN3_d_node* found = nullptr;
    int count = 0;
    KLN3_d_node* m = d;
    do {
        if (is_primary(m)) {
            found = m;
            ++count;
        }
        m = m->renormalise_partner();
    } while (m && m != d);
    return count == 1 ? found : nullptr;
}

void passify_bond(KLN3_d_node* d)
{
    for (KLN3_h_node* h : {d->active(), d->second()})
        if (h)
            h->passify();
    if (KLN3_ref_v_node* reference = d->ref_node())
        reference->passify();
    d->transfer_relationship_nodes(true);
}

void activate_bond(KLN3_d_node* d)
{
    for (KLN3_h_node* h : {d->active(), d->second()})
        if (h)
            h->activate();
    if (KLN3_ref_v_node* reference = d->ref_node())
        reference->activate();
}

} // namespace

void KLN3_renormalise_d_node::free_subgraph()
{
    primary_ = false;
    if (KLN3_d_node* survivor = only_primary(this)) {
        passify_bond(survivor);
        survivor->set_status(16);
    }
}

void KLN3_renormalise_d_node::passify_transient_bonds()
{
    KLN3_d_node* partner = renormalise_partner();
    if (!partner || primary_ == is_primary(partner))
        return;
    passify_bond(primary_ ? this : partner);
}

void KLN3_renormalise_d_node::activate_transient_bonds()
{
    KLN3_d_node* partner = renormalise_partner();
    if (!partner || primary_ == is_primary(partner))
        return;
    activate_bond(primary_ ? this : partner);
}

void KLN3_renormalise_d_node::restore_subgraph()
{
    activate_transient_bonds();
}

void KLN3_renormalise_d_node::make_non_redundant()
{
    KLN3_d_node::make_non_redundant();
    KLN3_d_node* partner = renormalise_partner();
    if (partner && partner != this && !partner->active_active() && state_of(partner->active()) != active_state &&
        state_of(partner->second()) != active_state)
        partner->make_non_redundant();
}

void KLN3_renormalise_d_node::move_dependent(KLN3_g_node_list* list)
{
    if (!list)
        return;
    if (KLN3_d_node* primary = only_primary(this)) {
        for (KLN3_h_node* h : {primary->active(), primary->second()}) {
            if (!h)
                continue;
            if (KLN3_g_node* g = h->geometry_node())
                g->update_unknown(list, true);
            if (KLN3_p_node* pn = h->p_node())
                pn->update_unknown(list, true);
        }
    }
    KLN3_d_node::move_dependent(list);
}
