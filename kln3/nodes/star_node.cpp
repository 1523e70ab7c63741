#include "kln3/nodes/star_node.h"

#include "kln3/analysis/tc_h_node.h"
#include "kln3/geometry/geometry.h"
#include "kln3/analysis/tc_h_node.h"
#include "kln3/geometry/geometry.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/node_link_lists.h"
#include "kln3/nodes/node_lists.h"
#include "kln3/nodes/ref_node.h"
#include "kln3/numeric/subdiagram.h"
#include "kln3/solve/set_g_node.h"

namespace {

constexpr KLN3_geometry_type star_type = static_cast<KLN3_geometry_type>(27);

KLN3_h_node* h_of(const KLN3_star_d_node* b)
{
    return b ? b->active() : nullptr;
}

KLN3_h_node* star_side(const KLN3_star_d_node* b)
{
    KLN3_h_node* h = h_of(b);
    return h ? h->other() : nullptr;
}

KLN3_geometry* new_star_geometry(KLN3_kln3_globals& g)
{
    KLN3_geometry* geometry = KLN3_new_geometry(g, nullptr, nullptr, star_type, nullptr);
    if (geometry)
        geometry->set_type(star_type);
    return geometry;
}

KLN3_g_node_list* unknown_list_of(KLN3_basic_g_node* n)
{
    KLN3_i_partition* p = n->partition();
    return p ? p->unknown_list() : nullptr;
}

} // namespace

KLN3_star_node::KLN3_star_node(KLN3_kln3_globals& g, KLN3_node_list* list)
    : KLN3_g_node(g, list, star_type, 0u, new_star_geometry(g)), KLN3_simple_resolve_case(this)
{
    if (KLN3_geometry* geometry = KLN3_g_node::geometry()) {
        geometry->set_my_gnode(this);
        set_type_bp(geometry->type_bp());
    }
    set_ref_node(KLN3_ref_bg_node::make(this));
}

KLN3_star_node::~KLN3_star_node()
{
    // The star's own geometry (erase has deleted it already).
    delete KLN3_g_node::geometry();
}

void KLN3_star_node::erase()
{
    erasing_ = true;
    if (act_bond_)
        act_bond_->clean_up_tch_nodes();
    if (oth_bond_)
        oth_bond_->clean_up_tch_nodes();
    for (KLN3_star_d_node** b : {&act_bond_, &oth_bond_, &third_bond_})
        if (KLN3_star_d_node* bond = *b) {
            *b = nullptr;
            bond->erase();
        }
    if (KLN3_snl_node* n = snl_node_) {
        snl_node_ = nullptr;
        n->erase();
    }
    KLN3_g_node::erase();
}

void KLN3_star_node::set_bonds(KLN3_d_node* act, KLN3_d_node* oth, KLN3_d_node* third)
{
    act_bond_ = act ? act->star_d_node() : nullptr;
    oth_bond_ = oth ? oth->star_d_node() : nullptr;
    third_bond_ = third ? third->star_d_node() : nullptr;
}

// The nodes.

KLN3_g_node* KLN3_star_node::node_of(const KLN3_star_d_node* b, int i, bool original) const
{
    if (!act_bond_ && !oth_bond_ && !third_bond_)
        return nodes_[i];
    KLN3_h_node* h = h_of(b);
    if (!h)
        return nullptr;
    return original ? h->original_geometry_node() : h->geometry_node();
}

KLN3_g_node* KLN3_star_node::gact_node() const
{
    return node_of(act_bond_, 0, false);
}

KLN3_g_node* KLN3_star_node::goth_node() const
{
    return node_of(oth_bond_, 1, false);
}

KLN3_g_node* KLN3_star_node::third_node() const
{
    return node_of(third_bond_, 2, false);
}

KLN3_g_node* KLN3_star_node::orig_a_node() const
{
    return node_of(act_bond_, 0, true);
}

KLN3_g_node* KLN3_star_node::orig_o_node() const
{
    return node_of(oth_bond_, 1, true);
}

KLN3_g_node* KLN3_star_node::orig_third_node() const
{
    return node_of(third_bond_, 2, true);
}

KLN3_basic_g_node* KLN3_star_node::bgact_node() const
{
    KLN3_h_node* h = h_of(act_bond_);
    return h ? h->basic_gnode() : nullptr;
}

KLN3_basic_g_node* KLN3_star_node::bgoth_node() const
{
    KLN3_h_node* h = h_of(oth_bond_);
    return h ? h->basic_gnode() : nullptr;
}

KLN3_basic_g_node* KLN3_star_node::third_bgnode() const
{
    KLN3_h_node* h = h_of(third_bond_);
    return h ? h->basic_gnode() : nullptr;
}

KLN3_basic_g_node* KLN3_star_node::orig_a_bgnode() const
{
    KLN3_h_node* h = h_of(act_bond_);
    return h ? h->original_basic_gnode() : nullptr;
}

KLN3_basic_g_node* KLN3_star_node::orig_o_bgnode() const
{
    KLN3_h_node* h = h_of(oth_bond_);
    return h ? h->original_basic_gnode() : nullptr;
}

KLN3_basic_g_node* KLN3_star_node::orig_third_bgnode() const
{
    KLN3_h_node* h = h_of(third_bond_);
    return h ? h->original_basic_gnode() : nullptr;
}

KLN3_g_node* KLN3_star_node::partner(const KLN3_g_node* g) const
{
    if (!g)
        return nullptr;
    KLN3_g_node* a = gact_node();
    KLN3_g_node* o = goth_node();
    return g == a ? o : g == o ? a : nullptr;
}

KLN3_g_node* KLN3_star_node::original_partner(const KLN3_g_node* g) const
{
    if (!g)
        return nullptr;
    if (g == orig_a_node() || g == gact_node())
        return orig_o_node();
    if (g == orig_o_node() || g == goth_node())
        return orig_a_node();
    return nullptr;
}

KLN3_d_node* KLN3_star_node::partner_bond(const KLN3_d_node* d) const
{
    if (!d)
        return nullptr;
    return d == act_bond_ ? oth_bond_ : d == oth_bond_ ? act_bond_ : nullptr;
}

void KLN3_star_node::update_snl_node()
{
    KLN3_g_node* t = third_node();
    if (snl_node_ && t && t->snl_list() && snl_node_->owner() == t->snl_list())
        return;
    if (KLN3_snl_node* n = snl_node_) {
        snl_node_ = nullptr;
        n->erase();
    }
    if (t)
        new KLN3_snl_node(this, t->verify_snl_list());
}

KLN3_d_node_status KLN3_star_node::d_node_status() const
{
    switch (status()) {
    case 0: return KLN3_D_BETWEEN_FIXED;
    case 1: return KLN3_D_BETWEEN_SET_MEMBERS;
    case 2:
    case 3:
    case 6:
    case 14:
    case 15: return KLN3_D_OVER_DEFINED;
    case 7: return KLN3_D_NOT_CONSISTENT_OTHER;
    case 8: return KLN3_D_NOT_CONSISTENT_DIMENSIONS;
    case 9: return KLN3_D_NOT_CONSISTENT_UNKNOWN;
    case 12:
    case 13: return KLN3_D_NOT_SOLVED;
    case 16:
    case 17:
    case 19: return KLN3_D_SOLVED;
    default: return KLN3_D_UNKNOWN;
    }
}

// Queries.

bool KLN3_star_node::between_fixed() const
{
    KLN3_g_node* n[3] = {gact_node(), goth_node(), third_node()};
    for (KLN3_g_node* g : n)
        if (!g || !g->fixed_not_dragged())
            return false;
    return true;
}

bool KLN3_star_node::was_between_fixed() const
{
    KLN3_g_node* n[3] = {orig_a_node(), orig_o_node(), third_node()};
    for (KLN3_g_node* g : n)
        if (!g || !g->fixed_not_dragged())
            return false;
    return true;
}

bool KLN3_star_node::between_rigid() const
{
    return inside_set() != nullptr;
}

KLN3_set_g_node* KLN3_star_node::inside_set() const
{
    KLN3_g_node* a = gact_node();
    KLN3_g_node* o = goth_node();
    KLN3_g_node* t = third_node();
    if (!a || !o || !t)
        return nullptr;
    KLN3_set_g_node* s = a->set();
    return s && o->set() == s && t->set() == s ? s : nullptr;
}

bool KLN3_star_node::was_between_rigid(bool strict) const
{
    KLN3_g_node* n[3] = {orig_a_node(), orig_o_node(), orig_third_node()};
    KLN3_set_g_node* s[3] = {};
    for (int i = 0; i < 3; ++i) {
        s[i] = n[i] ? n[i]->set() : nullptr;
        if (!s[i])
            return false;
    }
    if (s[0] == s[1] && s[1] == s[2])
        return true;
    if (!strict)
        return was_between_fixed();
    for (int i = 0; i < 3; ++i)
        if (!n[i]->fixed_independent_of_set() && !s[i]->fixed_independent_of_set())
            return false;
    return true;
}

bool KLN3_star_node::moved() const
{
    for (const KLN3_star_d_node* b : {act_bond_, oth_bond_, third_bond_}) {
        KLN3_h_node* h = h_of(b);
        if (h && h->geometry_node() != h->original_geometry_node())
            return true;
    }
    return false;
}

bool KLN3_star_node::active_star() const
{
    for (const KLN3_star_d_node* b : {act_bond_, oth_bond_, third_bond_}) {
        KLN3_h_node* h = h_of(b);
        if (!h || !h->other() || h->status() != 0 || h->other()->status() != 0)
            return false;
    }
    return true;
}

bool KLN3_star_node::not_active() const
{
    if (!active_star())
        return true;
    for (KLN3_star_d_node* b : {act_bond_, oth_bond_, third_bond_})
        if (!b->not_active())
            return false;
    return true;
}

bool KLN3_star_node::pruned() const
{
    for (KLN3_star_d_node* b : {act_bond_, oth_bond_, third_bond_})
        if (!b || !b->pruned())
            return false;
    return true;
}

bool KLN3_star_node::all_ends_external() const
{
    for (KLN3_g_node* g : {orig_a_node(), orig_o_node(), orig_third_node()})
        if (!g || g->system())
            return false;
    return true;
}

bool KLN3_star_node::an_end_matches(const KLN3_g_node* g) const
{
    if (!g)
        return false;
    KLN3_basic_g_node* o = g->original();
    KLN3_g_node* a = gact_node();
    KLN3_g_node* b = goth_node();
    return (a && a->original() == o) || (b && b->original() == o);
}

bool KLN3_star_node::ends_match(const KLN3_star_node* other) const
{
    if (!other)
        return false;
    KLN3_g_node* mine[2] = {gact_node(), goth_node()};
    KLN3_g_node* theirs[2] = {other->gact_node(), other->goth_node()};
    for (KLN3_g_node* m : mine) {
        if (!m)
            return false;
        bool found = false;
        for (KLN3_g_node* t : theirs)
            if (t && t->original() == m->original())
                found = true;
        if (!found)
            return false;
    }
    KLN3_g_node* t1 = third_node();
    KLN3_g_node* t2 = other->third_node();
    return t1 && t2 && t1->original() == t2->original();
}

int KLN3_star_node::worst_support(KLN3_g_node* g, int accuracy) const
{
    KLN3_g_node* a = gact_node();
    KLN3_g_node* o = goth_node();
    KLN3_g_node* t = third_node();
    KLN3_g_node* others[2] = {};
    if (g == t)
        others[0] = a, others[1] = o;
    else if (g == a)
        others[0] = o, others[1] = t;
    else if (g == o)
        others[0] = a, others[1] = t;
    int worst = accuracy;
    for (KLN3_g_node* n : others)
        if (n && n->compute_accuracy() < worst)
            worst = n->compute_accuracy();
    return worst;
}

// Resolving and computing.

bool KLN3_star_node::resolvable(bool flag)
{
    (void)flag;
    for (KLN3_node_iter it(h_list()); it.cur(); it.next()) {
        const int s = static_cast<KLN3_h_node*>(it.cur())->status();
        if (s == 0 || s == 1)
            return false;
    }
    return true;
}

bool KLN3_star_node::anything_resolvable(bool flag)
{
    (void)flag;
    KLN3_simple_resolve_case::init();
    if (!resolvable(false))
        return false;
    set_resolve_level(0);
    KLN3_resolvable_type type;
    type.set_g_comp(KLN3_g_component(0));
    type.res_comp() = KLN3_resolvable_component(119);
    type.set_tree_component(KLN3_TC_TREE);
    set_resolve_type(type);
    return true;
}

bool KLN3_star_node::resolve(const KLN3_resolve_case* c, KLN3_g_node_list* resolved, KLN3_g_node_list* unresolved,
                             KLN3_d_node_list* dimensions, int* n, bool flag)
{
    (void)c, (void)unresolved, (void)dimensions, (void)flag;
    if (resolved)
        move_to_list(resolved, nullptr);
    set_status(16);
    if (n)
        *n = 0;
    return true;
}

int KLN3_star_node::compute(KLN3_compute_args* args)
{
    (void)args;
    restore_graph();
    int left = n_active();
    for (KLN3_node_iter it(h_list()); it.cur() && left > 0; it.next(), --left) {
        KLN3_h_node* other = static_cast<KLN3_h_node*>(it.cur())->other();
        KLN3_g_node* g = other ? other->geometry_node() : nullptr;
        if (g)
            set_worse_status(g->status());
    }
    return 1;
}

void KLN3_star_node::free_subgraph()
{
    for (KLN3_node_iter it(h_list()); it.cur(); it.next()) {
        auto* h = static_cast<KLN3_h_node*>(it.cur());
        if (h->passive())
            break;
        KLN3_h_node* other = h->other();
        if (KLN3_d_node* d = h->dimension_node())
            d->set_status(16);
        if (other)
            other->passify();
    }
}

void KLN3_star_node::move_dependent(KLN3_g_node_list* list)
{
    int active = 0;
    int redundant = 0;
    for (KLN3_node_iter it(h_list()); it.cur(); it.next()) {
        const int s = static_cast<KLN3_h_node*>(it.cur())->status();
        active += s == 0;
        redundant += s == 1;
    }
    if ((active == 0 && redundant == 0) || active > 2)
        return;
    if (KLN3_ref_bg_node* r = ref_node())
        r->passify();
    set_status(16);
    if (KLN3_i_partition* p = partition())
        move_to_list(p->resolved_list(), nullptr);
    // The geometry nodes at the bonds learn that the star is done. The
    // half-bonds are gathered first: an update may reorder the list.
    KLN3_h_node_stack ends;
    for (KLN3_node_iter it(h_list()); it.cur(); it.next()) {
        auto* h = static_cast<KLN3_h_node*>(it.cur());
        if (h->passive())
            break;
        ends.push(h);
    }
    for (KLN3_h_node* h : ends)
        if (KLN3_g_node* g = h->other() ? h->other()->geometry_node() : nullptr)
            g->update_unknown(list, true);
}

void KLN3_star_node::numerical_move_dependent(KLN3_subdiagram* sd, KLN3_g_node_list* list)
{
    if (!sd)
        return;
    if (sd->contains_node(this)) {
        set_status(16);
        if (KLN3_i_partition* p = partition())
            move_to_list(p->resolved_list(), nullptr);
    }
    KLN3_g_node_stack handled;
    for (KLN3_node_iter it(h_list()); it.cur(); it.next()) {
        KLN3_h_node* other = static_cast<KLN3_h_node*>(it.cur())->other();
        KLN3_g_node* g = other ? other->geometry_node() : nullptr;
        if (g && sd->contains_node(g))
            handled.push(g);
    }
    if (list)
        for (KLN3_g_node* g : handled)
            g->move_to_list(list, nullptr);
}

// Pruning and redundancy.

void KLN3_star_node::prune_whole(KLN3_node_status status)
{
    if (pruned())
        return;
    for (KLN3_star_d_node* b : {act_bond_, oth_bond_, third_bond_})
        if (b)
            b->KLN3_d_node::prune(status, true);
    if (KLN3_ref_bg_node* r = ref_node())
        r->passify();
    update_unknown(unknown_list_of(this), true);
}

void KLN3_star_node::make_redundant(int reason)
{
    (void)reason;
    for (KLN3_star_d_node* b : {act_bond_, oth_bond_, third_bond_})
        if (b)
            b->KLN3_d_node::make_redundant();
    update_unknown(unknown_list_of(this), true);
}

void KLN3_star_node::make_non_redundant()
{
    for (KLN3_star_d_node* b : {act_bond_, oth_bond_, third_bond_})
        if (b)
            b->KLN3_d_node::make_non_redundant();
}

// Type-class records of the end bonds.

bool KLN3_star_node::end_tch_pair(KLN3_tc_h_node** a, KLN3_tc_h_node** o) const
{
    KLN3_g_node* g = orig_a_node();
    if (!g || !act_bond_ || !oth_bond_)
        return false;
    const int c = g->g_comp();
    *a = act_bond_->tc_active(c);
    *o = oth_bond_->tc_active(c);
    return *a && *o;
}

namespace {

void activate_if_passive(KLN3_tc_h_node* n)
{
    if (!n->active())
        n->activate();
}

void passify_if_active(KLN3_tc_h_node* n)
{
    if (n->active())
        n->passify();
}

} // namespace

void KLN3_star_node::activate_tch_nodes()
{
    KLN3_tc_h_node* a = nullptr;
    KLN3_tc_h_node* o = nullptr;
    if (!end_tch_pair(&a, &o))
        return;
    activate_if_passive(o);
    activate_if_passive(a);
}

void KLN3_star_node::passify_tch_nodes()
{
    KLN3_tc_h_node* a = nullptr;
    KLN3_tc_h_node* o = nullptr;
    if (!end_tch_pair(&a, &o))
        return;
    passify_if_active(o);
    passify_if_active(a);
}

void KLN3_star_node::update_tc_h_nodes()
{
    KLN3_tc_h_node* a = nullptr;
    KLN3_tc_h_node* o = nullptr;
    if (!end_tch_pair(&a, &o))
        return;
    KLN3_h_node* sa = star_side(act_bond_);
    KLN3_h_node* so = star_side(oth_bond_);
    const int pa = sa ? sa->status() : 2;
    const int po = so ? so->status() : 2;
    if (pa == 2)
        passify_if_active(a);
    else
        activate_if_passive(a);
    if (po == 2)
        passify_if_active(o);
    else
        activate_if_passive(o);
    if (pruned()) {
        passify_if_active(o);
        passify_if_active(a);
        return;
    }
    if (po != 2)
        activate_if_passive(o);
    if (pa != 2)
        activate_if_passive(a);
}

// Statuses and over-definition.

void KLN3_star_node::set_worse_output_status(KLN3_g_node_status s)
{
    KLN3_g_node::set_worse_output_status(s);
    if (KLN3_d_node* d = originating_bond())
        d->set_worse_output_status(d_node_status());
}

void KLN3_star_node::set_worse_output_status(KLN3_d_node_status s)
{
    for (KLN3_star_d_node* b : {act_bond_, oth_bond_, third_bond_}) {
        if (!b)
            continue;
        b->KLN3_v_node::set_worse_output_status(s);
        KLN3_h_node* h = b->active();
        for (KLN3_h_node* e : {h, h ? h->other() : nullptr})
            if (e && e->original_basic_gnode())
                e->original_basic_gnode()->KLN3_basic_g_node::set_worse_output_status(s);
    }
    if (KLN3_d_node* d = originating_bond())
        d->set_worse_output_status(s);
}

void KLN3_star_node::propagate_overdefined(KLN3_flagged<KLN3_node*>* flagged)
{
    if (!flagged || !flagged->add(this))
        return;
    set_worse_output_status(KLN3_G_OVER_DEFINED);
    KLN3_h_node_stack gathered;
    for (KLN3_node_list* list : {h_list(), pruned_list()})
        for (KLN3_node_iter it(list); it.cur(); it.next()) {
            auto* h = static_cast<KLN3_h_node*>(it.cur());
            KLN3_h_node* other = h->other();
            if (other && other->geometry_node() && h->effective_fixed_state() == 1 &&
                other->effective_fixed_state() == 2)
                gathered.push(h);
        }
    // The stack's walk goes from the last gathered to the first.
    for (KLN3_h_node* h : gathered)
        if (KLN3_d_node* d = h->dimension_node())
            d->set_worse_output_status(KLN3_D_OVER_DEFINED);
    for (KLN3_h_node* h : gathered)
        h->other()->geometry_node()->propagate_overdefined(flagged);
}

int KLN3_star_node::type_class_excitation(int* out, int family)
{
    const int e = third_bond_ ? third_bond_->excitation_int(family) : 0;
    const int v = e == 1 || e == 5 || e == 6 ? 4 : e == 4 ? 2 : 0;
    if (out) {
        out[0] = 0;
        out[1] = v;
    }
    return 2;
}
