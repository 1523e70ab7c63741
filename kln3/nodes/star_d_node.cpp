#include "kln3/analysis/class_wrapper_lists.h"
#include "kln3/analysis/ladder_class.h"
#include "kln3/analysis/tc_h_node.h"
#include "kln3/analysis/type_class.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/internal_dimension.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/variable_g_node.h"
#include "kln3/numeric/subdiagram.h"
#include "kln3/place/bond_data.h"
#include "kln3/nodes/star_node.h"
#include "kln3/solve/set_g_node.h"

namespace {

constexpr int n_families = 7;

bool pair_type(int t)
{
    return t == 103 || t == 113 || t == 118 || t == 120 || t == 122 || t == 129 || t == 132;
}

bool third_type(int t)
{
    return t == 104 || t == 114 || t == 119 || t == 121 || t == 123 || t == 130 || t == 131;
}

} // namespace

void KLN3_star_d_node::erase()
{
    if (star_ && !star_->erasing()) {
        // The star erases its three bonds, this one among them.
        star_->erase();
        return;
    }
    star_ = nullptr;
    erase_star_join();
    KLN3_d_node::erase();
}

KLN3_star_node* KLN3_star_d_node::star_node()
{
    KLN3_h_node* h = active();
    KLN3_h_node* other = h ? h->other() : nullptr;
    KLN3_g_node* g = other ? other->geometry_node() : nullptr;
    if (g)
        return g->star_node();
    // A bond not joined to a geometry answers the star it was made for.
    return h ? nullptr : star_;
}

KLN3_rigid_star_node* KLN3_star_d_node::rigid_star_node()
{
    KLN3_star_node* s = star_node();
    return s ? s->rigid_star_node() : nullptr;
}

bool KLN3_star_d_node::third() const
{
    KLN3_star_node* s = const_cast<KLN3_star_d_node*>(this)->star_node();
    return s && s->third_bond() == this;
}

KLN3_g_node* KLN3_star_d_node::bond_original_node() const
{
    return active() ? active()->original_geometry_node() : nullptr;
}

void KLN3_star_d_node::other_two_bonds(KLN3_d_node** b1, KLN3_d_node** b2)
{
    *b1 = *b2 = nullptr;
    KLN3_star_node* s = star_node();
    if (!s)
        return;
    KLN3_g_node* g = active() ? active()->geometry_node() : nullptr;
    if (g && g == s->third_node()) {
        *b1 = s->act_bond();
        *b2 = s->oth_bond();
    } else {
        *b1 = s->partner_bond(this);
        *b2 = s->third_bond();
    }
}

void KLN3_star_d_node::other_two_nodes(KLN3_g_node** g1, KLN3_g_node** g2, bool original)
{
    *g1 = *g2 = nullptr;
    KLN3_star_node* s = star_node();
    if (!s || !active())
        return;
    KLN3_g_node* g = original ? active()->original_geometry_node() : active()->geometry_node();
    KLN3_g_node* t = original ? s->orig_third_node() : s->third_node();
    KLN3_g_node* a = original ? s->orig_a_node() : s->gact_node();
    KLN3_g_node* o = original ? s->orig_o_node() : s->goth_node();
    if (g == t) {
        *g1 = a;
        *g2 = o;
    } else {
        *g1 = original ? (g == a ? o : a) : s->partner(g);
        *g2 = t;
    }
}

// Applies-to component and counts.

int KLN3_star_d_node::active_applies_to()
{
    KLN3_star_node* s = star_node();
    if (!s)
        return 0;
    if (KLN3_rigid_star_node* r = s->rigid_star_node())
        return third() ? r->g_comp_third() : r->g_comp();
    KLN3_g_node* g = third() ? s->third_node() : s->gact_node();
    return g ? g->g_comp() : 0;
}

int KLN3_star_d_node::n_constraints()
{
    KLN3_rigid_star_node* r = rigid_star_node();
    if (!r)
        return 1;
    if (pair_type(type()))
        return r->n_constraints();
    if (third_type(type()))
        return r->n_third_constraints();
    return 1;
}

int KLN3_star_d_node::n_angular_constraints()
{
    KLN3_rigid_star_node* r = rigid_star_node();
    if (!r)
        return 0;
    if (pair_type(type()))
        return r->n_angular_constraints();
    if (third_type(type()))
        return r->n_third_angular_constraints();
    return 0;
}

int KLN3_star_d_node::n_positional_constraints()
{
    KLN3_rigid_star_node* r = rigid_star_node();
    if (!r)
        return 1;
    if (pair_type(type()))
        return r->n_positional_constraints();
    if (third_type(type()))
        return r->n_third_positional_constraints();
    return 1;
}

int KLN3_star_d_node::n_centre_constraints(KLN3_g_node* g)
{
    (void)g;
    KLN3_rigid_star_node* r = rigid_star_node();
    if (!r)
        return n_positional_constraints();
    if (pair_type(type()))
        return r->n_centre_constraints();
    if (third_type(type()))
        return r->n_third_centre_constraints();
    return 1;
}

int KLN3_star_d_node::n_planar_constraints(KLN3_g_node* g)
{
    KLN3_rigid_star_node* r = rigid_star_node();
    if (!r)
        return g && g->has_a_plane(false) ? 1 : 0;
    if (pair_type(type()))
        return r->n_planar_constraints();
    if (third_type(type()))
        return r->n_third_planar_constraints();
    return 1;
}

int KLN3_star_d_node::n_intf_constraints()
{
    KLN3_rigid_star_node* r = rigid_star_node();
    return r && third_type(type()) ? r->n_third_intf_constraints() : 0;
}

void KLN3_star_d_node::initialise()
{
    KLN3_star_node* s = star_node();
    if (!s)
        return;
    KLN3_g_node* g = active() ? active()->geometry_node() : nullptr;
    if (g && g == s->third_node() && s->act_bond())
        KLN3_d_node::set_n_constraints(s->act_bond()->n_constraints());
    if (s->act_bond() == this)
        clean_up_tch_nodes();
}

// Queries.

bool KLN3_star_d_node::between_fixed()
{
    KLN3_star_node* s = star_node();
    return s && s->between_fixed();
}

bool KLN3_star_d_node::moved()
{
    KLN3_star_node* s = star_node();
    return s && s->moved();
}

bool KLN3_star_d_node::all_ends_external()
{
    KLN3_star_node* s = star_node();
    return s && s->all_ends_external();
}

bool KLN3_star_d_node::ends_match(KLN3_d_node* d)
{
    KLN3_star_node* s = star_node();
    KLN3_star_node* other = d ? d->star_node() : nullptr;
    return s && other && s->ends_match(other);
}

int KLN3_star_d_node::worst_support(KLN3_h_node* h, int accuracy)
{
    KLN3_star_node* s = star_node();
    return s && h ? s->worst_support(h->geometry_node(), accuracy) : accuracy;
}

bool KLN3_star_d_node::was_between_fixed()
{
    KLN3_star_node* s = star_node();
    if (!s)
        return false;
    for (KLN3_g_node* g : {s->orig_a_node(), s->orig_o_node(), s->orig_third_node()})
        if (!g || !g->fixed_not_dragged())
            return false;
    return true;
}

bool KLN3_star_d_node::was_between_rigid(bool strict)
{
    KLN3_star_node* s = star_node();
    if (!s)
        return false;
    KLN3_g_node* n[3] = {s->orig_a_node(), s->orig_o_node(), s->orig_third_node()};
    KLN3_set_g_node* sets[3] = {};
    for (int i = 0; i < 3; ++i) {
        if (!n[i])
            return false;
        sets[i] = n[i]->original_application_set();
    }
    const bool one_set = sets[0] && sets[0] == sets[1] && sets[1] == sets[2];
    if (!strict) {
        if (one_set)
            return true;
        for (KLN3_g_node* g : n)
            if (!g->fixed_not_dragged())
                return false;
        return true;
    }
    if (one_set)
        return true;
    for (int i = 0; i < 3; ++i)
        if (!n[i]->fixed_independent_of_set() && !(sets[i] && sets[i]->fixed_independent_of_set()))
            return false;
    return true;
}

KLN3_set_g_node* KLN3_star_d_node::inside_set(bool flag)
{
    KLN3_star_node* s = star_node();
    KLN3_g_node* a = s ? s->gact_node() : nullptr;
    KLN3_g_node* o = s ? s->goth_node() : nullptr;
    KLN3_g_node* t = s ? s->third_node() : nullptr;
    if (!a || !o || !t)
        return nullptr;
    KLN3_set_g_node* set = a->set(flag);
    return set && o->set(flag) == set && t->set(flag) == set ? set : nullptr;
}

KLN3_set_g_node* KLN3_star_d_node::still_inside_set()
{
    KLN3_star_node* s = star_node();
    KLN3_g_node* a = s ? s->gact_node() : nullptr;
    KLN3_g_node* o = s ? s->goth_node() : nullptr;
    KLN3_g_node* t = s ? s->third_node() : nullptr;
    if (!a || !o || !t || !a->still_in_set() || !o->still_in_set() || !t->still_in_set())
        return nullptr;
    KLN3_set_g_node* set = a->set();
    return set && o->set() == set && t->set() == set ? set : nullptr;
}

bool KLN3_star_d_node::original_ends_between_not_free()
{
    KLN3_rigid_star_node* r = rigid_star_node();
    if (!r)
        return false;
    for (KLN3_g_node* g : {r->orig_a_node(), r->orig_o_node(), r->orig_third_node()})
        if (!g || g->fixed_type(false) <= 2)
            return false;
    return true;
}

bool KLN3_star_d_node::angle()
{
    KLN3_g_node* g = active() ? active()->geometry_node() : nullptr;
    KLN3_rigid_star_node* r = rigid_star_node();
    return g && g->directed() && r && r->n_constraints() == r->n_angular_constraints();
}

bool KLN3_star_d_node::active_angle_component()
{
    KLN3_rigid_star_node* r = rigid_star_node();
    return r && r->active_angle();
}

bool KLN3_star_d_node::active_centre_component()
{
    KLN3_rigid_star_node* r = rigid_star_node();
    return r && r->active_centre();
}

void* KLN3_star_d_node::application_pointer()
{
    KLN3_star_node* s = star_node();
    KLN3_d_node* d = s ? s->originating_bond() : nullptr;
    return d ? d->frustum_pointer() : nullptr;
}

int KLN3_star_d_node::check_computation(void* a, void* b, int mode, int flag)
{
    (void)a, (void)b, (void)mode, (void)flag;
    return 2;
}

// Actions forwarded to the star.

void KLN3_star_d_node::prune(KLN3_node_status status, bool without_ladder)
{
    (void)without_ladder;
    if (KLN3_star_node* s = star_node())
        s->prune_whole(status);
    set_status(status);
}

bool KLN3_star_d_node::make_redundant(int reason, bool flag)
{
    (void)flag;
    KLN3_star_node* s = star_node();
    if (!s || s->not_active())
        return false;
    s->make_redundant(reason);
    return true;
}

void KLN3_star_d_node::make_non_redundant()
{
    if (KLN3_star_node* s = star_node())
        s->make_non_redundant();
}

void KLN3_star_d_node::free_subgraph()
{
    if (KLN3_star_node* s = star_node())
        s->free_subgraph();
}

void KLN3_star_d_node::move_dependent(KLN3_g_node_list* list)
{
    if (KLN3_star_node* s = star_node())
        s->move_dependent(list);
}

void KLN3_star_d_node::activate_tch_nodes()
{
    if (KLN3_star_node* s = star_node())
        s->activate_tch_nodes();
}

void KLN3_star_d_node::passify_tch_nodes()
{
    if (KLN3_star_node* s = star_node())
        s->passify_tch_nodes();
}

void KLN3_star_d_node::prune_angle_component()
{
    if (KLN3_rigid_star_node* r = rigid_star_node())
        r->prune_angle_component();
}

void KLN3_star_d_node::prune_centre_component()
{
    if (KLN3_rigid_star_node* r = rigid_star_node())
        r->prune_centre_component();
}

void KLN3_star_d_node::numerical_resolve()
{
    KLN3_star_node* s = star_node();
    if (!s)
        return;
    for (KLN3_node_iter it(s->h_list()); it.cur(); it.next()) {
        auto* h = static_cast<KLN3_h_node*>(it.cur());
        if (h->passive())
            break;
        if (KLN3_d_node* d = h->dimension_node())
            d->set_status(16);
    }
}

void KLN3_star_d_node::incremental_preproc_update_classes()
{
    KLN3_star_node* s = star_node();
    if (s && s->act_bond())
        s->act_bond()->update_type_classes();
}

void KLN3_star_d_node::set_worse_output_status(KLN3_d_node_status status, KLN3_d_node* bond)
{
    (void)bond;
    if (KLN3_star_node* s = star_node())
        s->set_worse_output_status(status);
}

void KLN3_star_d_node::numerical_move_supports(KLN3_subdiagram* sd, KLN3_g_node_list* list)
{
    if (KLN3_star_node* s = star_node())
        s->numerical_move_dependent(sd, list);
}

void KLN3_star_d_node::numerical_passify_all_active(KLN3_subdiagram* sd)
{
    KLN3_star_node* s = star_node();
    if (!s || !sd)
        return;
    KLN3_h_node_stack handled;
    for (KLN3_node_iter it(s->h_list()); it.cur(); it.next()) {
        auto* h = static_cast<KLN3_h_node*>(it.cur());
        if (h->passive())
            break;
        KLN3_h_node* other = h->other();
        KLN3_g_node* g = other ? other->geometry_node() : nullptr;
        if (g && sd->contains_node(g))
            handled.push(other);
    }
    for (KLN3_h_node* h : handled)
        h->passify();
    while (auto* first = static_cast<KLN3_h_node*>(s->h_list()->head())) {
        if (first->status() != 0)
            break;
        first->passify();
    }
    if (KLN3_cf_node* cf = cf_of_variable_g())
        if (cf->variable_g() && sd->contains_node(cf->variable_g()) && cf->active()) {
            cf->set_state(2);
            cf->move_to_tail();
        }
}

// Excitation of the type classes.

int KLN3_star_d_node::excitation_int(int tt)
{
    if (dormant())
        return 0;
    if (exciting())
        return 1;
    KLN3_star_node* s = star_node();
    if (!s)
        return 3;
    KLN3_star_d_node* bonds[3] = {s->act_bond(), s->oth_bond(), s->third_bond()};
    KLN3_g_node* nodes[3] = {s->gact_node(), s->goth_node(), s->third_node()};
    int t3 = 0;
    int tl = 0;
    for (int i = 0; i < 3; ++i) {
        KLN3_h_node* h = bonds[i] ? bonds[i]->active() : nullptr;
        if (!h || !nodes[i])
            return 3;
        KLN3_type_class* c = nodes[i]->type_class(h->applies_to(), tt);
        if (!c)
            return 3;
        const int state = c->fc_state();
        t3 += state == 3;
        tl += state == 1 || state == 2;
    }
    if (t3 == 3)
        return 4;
    if (t3 + tl == 3)
        return 6;
    if (tl == 2)
        return 5;
    if (tl == 1)
        return 0;
    return 3;
}

// Type-class records per sub class.

KLN3_tc_h_node* KLN3_star_d_node::tc_active(int code, int family) const
{
    if (code == 16 || third() || family < 0 || family >= n_families)
        return nullptr;
    KLN3_g_node* g = bond_original_node();
    if (!g)
        return nullptr;
    const int c = g->sub_class_g_comp(code);
    if ((c & ~g->g_comp()) != 0)
        return nullptr;
    const int k = g->which_sub_class(c);
    if (k < 0)
        return nullptr;
    if (k == 0)
        return KLN3_d_node::tc_active(c, family);
    return k <= 4 ? tch_table_[k - 1][family] : nullptr;
}

KLN3_tc_h_node* KLN3_star_d_node::tc_active(int code) const
{
    // The base reads the type-table type in force and asks the form above.
    return third() ? nullptr : KLN3_d_node::tc_active(code);
}

void KLN3_star_d_node::set_tc_active(int code, KLN3_tc_h_node* record, int family)
{
    KLN3_g_node* g = bond_original_node();
    if (!g || family < 0 || family >= n_families) {
        KLN3_d_node::set_tc_active(code, record, family);
        return;
    }
    const int k = g->which_sub_class(code);
    if (k < 0)
        return;
    if (k == 0)
        KLN3_d_node::set_tc_active(code, record, family);
    else if (k <= 4)
        tch_table_[k - 1][family] = record;
}

void KLN3_star_d_node::null_tc_active(int family)
{
    if (family >= 0 && family < n_families)
        for (auto& row : tch_table_)
            row[family] = nullptr;
    KLN3_d_node::null_tc_active(family);
}

void KLN3_star_d_node::clean_up_tch_nodes()
{
    for (auto& row : tch_table_)
        for (KLN3_tc_h_node*& entry : row)
            if (KLN3_tc_h_node* n = entry) {
                entry = nullptr;
                n->erase();
            }
}

// Placement.

bool KLN3_star_d_node::load_into_bond(KLN3_bond_data* data, KLN3_g_node* g, bool flag)
{
    (void)flag;
    KLN3_rigid_star_node* s = rigid_star_node();
    if (!s || !data || !g)
        return false;
    KLN3_g_node* a = s->gact_node();
    KLN3_g_node* o = s->goth_node();
    KLN3_g_node* t = s->third_node();
    KLN3_g_node* r = nullptr;
    KLN3_star_d_node* b = nullptr;
    KLN3_g_node* c = nullptr;
    if (g == t) {
        r = a, b = s->act_bond(), c = o;
    } else if (g == a) {
        r = o, b = s->oth_bond(), c = t;
    } else if (g == o) {
        r = a, b = s->act_bond(), c = t;
    }
    if (!r || !b || !c || !a || !b->active())
        return false;
    b->active()->applies_to();
    int e = a->g_comp_what_alias(s->g_comp());
    if (e == 3)
        e = 4;
    const int f = g == t ? 4 : e;
    KLN3_geometry* gg = g->geometry();
    KLN3_geometry* gr = r->geometry();
    if (!gg || !gr)
        return false;
    const auto alias_f = static_cast<KLN3_alias_type>(f);
    const auto alias_e = static_cast<KLN3_alias_type>(e);
    data->load_to(alias_f);
    data->load_to_f(alias_e);
    data->load_geometries(gg, gg->alias_type(alias_f), gr, gr->alias_type(alias_e), true);
    data->load_third(c->geometry());
    data->load_dtype(static_cast<::dimension_type>(type()));
    data->load_n_constraints(n_constraints());
    data->load_dim_data(dimension_data());
    double v = 0.0;
    if (value(&v))
        data->load_value(v);
    return true;
}

// Handing a component to another node.

KLN3_star_d_node* KLN3_star_d_node::take_component(KLN3_g_node* node, KLN3_g_node* from,
                                                   const KLN3_resolvable_component& rc)
{
    KLN3_rigid_star_node* s = rigid_star_node();
    if (!s || !node || !from)
        return nullptr;
    const int c = from->g_comp(rc);
    const int x = from->g_comp() & ~s->g_comp();
    if ((c & s->g_comp()) == 0)
        return nullptr;
    KLN3_kln3_globals& g = s->kln3_globals();
    {
        KLN3_restore_ladder_updates back_on(g);
        KLN3_set_ladder_maintenance(g, false);
        s->prune(c, true);
    }
    const int a = alignment();
    int kind = -1;
    KLN3_g_node* end1 = nullptr;
    KLN3_g_node* end2 = nullptr;
    KLN3_g_node* third = nullptr;
    if (from == s->third_node())
        kind = 0, end1 = s->gact_node(), end2 = s->goth_node(), third = node;
    else if (from == s->gact_node())
        kind = 1, end1 = node, end2 = s->goth_node(), third = s->third_node();
    else if (from == s->goth_node())
        kind = 2, end1 = s->gact_node(), end2 = node, third = s->third_node();
    if (kind < 0 || !end1 || !end2 || !third)
        return nullptr;
    node->set_graph_num(s->graph_num());
    KLN3_internal_dimension* dim = nullptr;
    switch (effective_type()) {
    case 16: dim = new KLN3_int_dim_pat(g, static_cast<::dimension_type>(16), s->effective_multiplier()); break;
    case 57: dim = new KLN3_int_dim_ert(g, static_cast<::dimension_type>(57), defines_relative_transform()); break;
    case 103: dim = new KLN3_int_dim_tva(g, static_cast<::dimension_type>(50), static_cast<KLN3_alignment>(a)); break;
    default: return nullptr;
    }
    KLN3_rigid_star_node* n = nullptr;
    KLN3_d_node* relation = nullptr;
    {
        KLN3_restore_ladder_updates back_on(g);
        KLN3_set_ladder_maintenance(g, false);
        relation = third->create_bond_from(dim, end1, end2);
        KLN3_star_node* star = relation ? relation->star_node() : nullptr;
        n = star ? star->rigid_star_node() : nullptr;
        if (!relation) {
            // Nothing took the dimension.
            delete dim;
            return nullptr;
        }
        if (!n)
            return nullptr;
        relation->will_imply_status_of(s->third_bond(), false);
        const int q = (end1->g_comp() | end2->g_comp()) & ~c;
        n->prune(x, true);
        n->prune(q, true);
    }
    const int c2 = from->g_comp(rc);
    if (!s->not_active()) {
        KLN3_g_node* h = kind == 0 ? s->gact_node() : from;
        for (KLN3_node_iter it(h ? h->ladder_class_list() : nullptr); it.cur(); it.next()) {
            KLN3_ladder_class* l = static_cast<KLN3_lci_wrapper_node*>(it.cur())->ladder_class();
            if (l && (l->g_comp() & ~c2) == 0)
                new KLN3_lci_wrapper_node(g, n->verify_lc_list(), l);
        }
    }
    if (n->act_bond())
        n->act_bond()->will_imply_status_of(this, false);
    n->update_original_gc();
    if (s->not_active())
        n->make_redundant(0);
    return kind == 0 ? n->third_bond() : kind == 1 ? n->act_bond() : n->oth_bond();
}
