// Stars between fixed or rigid geometry: the relation is tested with the
// three nodes moved onto fixed members of their classes (or onto the
// members of one rigid set), and settled by redundancy or pruning; a
// relation that cannot hold marks its bonds.

#include "kln3/analysis/type_class.h"
#include "kln3/nodes/bounded_g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/star_node.h"
#include "kln3/solve/set_g_node.h"

namespace {

// The three nodes with their transforms saved while the object lives.
class saved_three {
public:
    saved_three(KLN3_g_node* a, KLN3_g_node* o, KLN3_g_node* t) : nodes_{a, o == a ? nullptr : o, t}
    {
        for (KLN3_g_node*& n : nodes_)
            if (n && !n->save_transform())
                n = nullptr;
    }
    saved_three(const saved_three&) = delete;
    saved_three& operator=(const saved_three&) = delete;
    ~saved_three()
    {
        for (KLN3_g_node* n : nodes_)
            if (n)
                n->restore_transform();
    }

private:
    KLN3_g_node* nodes_[3];
};

bool any_contradiction(KLN3_type_class* a, KLN3_type_class* o, KLN3_type_class* t)
{
    return a->includes_contradiction() || o->includes_contradiction() || t->includes_contradiction();
}

} // namespace

void KLN3_star_node::sack_between_rigid(int mode)
{
    if (mode != 2 || moved() || between_rigid())
        return;
    if (!act_bond_ || !oth_bond_ || !third_bond_ || !third_bond_->fixed_value(nullptr) ||
        !act_bond_->active_active())
        return;
    KLN3_g_node* a = gact_node();
    KLN3_g_node* o = goth_node();
    KLN3_g_node* t = third_node();
    if (!a || !o || !t)
        return;
    const int b = act_bond_->active_applies_to();
    const int c = third_bond_->active_applies_to();
    KLN3_type_class* ta = a->KLN3_basic_g_node::type_class(b);
    KLN3_type_class* to = o->KLN3_basic_g_node::type_class(b);
    KLN3_type_class* tt = t->KLN3_basic_g_node::type_class(c);
    if (!ta || !to || !tt || any_contradiction(ta, to, tt))
        return;
    KLN3_g_node* ma = ta->fixed_member(false, true);
    KLN3_g_node* mo = to->fixed_member(false, true);
    KLN3_g_node* mt = tt->fixed_member(false, true);
    if (!ma || !mo || !mt) {
        KLN3_set_g_node* s = ta->common_set(to, tt);
        if (!s || s->pf())
            return;
        ma = s->equivalent_in_set(a, b);
        mo = s->equivalent_in_set(o, b);
        mt = s->equivalent_in_set(t, c);
        if (!ma || !mo || !mt)
            return;
    }
    KLN3_temp_break_node_rigidity loose(a, o, t);
    saved_three saved(a, o, t);
    if (!a->transform_to_coincide(ma, KLN3_g_component(b), false) ||
        !o->transform_to_coincide(mo, KLN3_g_component(b), false) ||
        !t->transform_to_coincide(mt, KLN3_g_component(c), false))
        return;
    if (!satisfied(b)) {
        for (KLN3_star_d_node* bond : {act_bond_, oth_bond_, third_bond_})
            bond->set_status(3);
    } else if (!between_fixed() && ma->fixed_not_dragged() && mo->fixed_not_dragged() && mt->fixed_not_dragged()) {
        prune_whole(16);
    } else {
        make_redundant(0);
    }
}

void KLN3_rigid_star_node::sack_between_rigid(int mode)
{
    KLN3_star_d_node* act = act_bond();
    KLN3_star_d_node* oth = oth_bond();
    KLN3_star_d_node* third = third_bond();
    KLN3_g_node* t = third_node();
    if (!act || !oth || !third || !t || !third->fixed_value(nullptr) || act->status() == 3 ||
        t->array_pattern_gnode())
        return;
    const bool settled = !moved() && was_between_fixed();
    const int ca = act->active_applies_to();
    const int ct = third->active_applies_to();
    KLN3_g_node* a0 = orig_a_node();
    KLN3_g_node* o0 = orig_o_node();
    KLN3_g_node* t0 = orig_third_node();
    if (!a0 || !o0 || !t0)
        return;
    const int n = a0->n_equiv_sub_classes();
    for (int i = -1; i < n; ++i) {
        const bool whole = i < 0;
        int d = ca;
        int c = ct;
        if (!whole) {
            d = a0->equiv_sub_class(i);
            if ((d & ~ca) != 0)
                continue;
            if (ct == 129 && d == 1)
                c = 1;
        }
        KLN3_type_class* ta = a0->KLN3_basic_g_node::type_class(d);
        KLN3_type_class* to = o0->KLN3_basic_g_node::type_class(d);
        KLN3_type_class* tt = t0->KLN3_basic_g_node::type_class(c);
        if (!ta || !to || !tt || any_contradiction(ta, to, tt))
            continue;
        KLN3_g_node* ma = ta->fixed_member(false, true);
        KLN3_g_node* mo = to->fixed_member(false, true);
        KLN3_g_node* mt = tt->fixed_member(false, true);
        if (ma && mo && mt) {
            if (!settled && mode != 2)
                continue;
        } else {
            if (!act->active_active() || mode != 2)
                continue;
            KLN3_set_g_node* s = ta->common_set(to, tt);
            if (!s || s->pf())
                continue;
            ma = s->equivalent_in_set(a0, d);
            mo = s->equivalent_in_set(o0, d);
            mt = s->equivalent_in_set(t0, c);
            if (!ma || !mo || !mt)
                continue;
        }
        {
            KLN3_temp_break_node_rigidity loose(a0, o0, t0);
            saved_three saved(a0, o0, t0);
            if (!a0->transform_to_coincide(ma, KLN3_g_component(d), false) ||
                !o0->transform_to_coincide(mo, KLN3_g_component(d), false) ||
                !t0->transform_to_coincide(mt, KLN3_g_component(c), false))
                continue;
            if (!satisfied(d)) {
                set_gc_not_resolvable(d);
                for (KLN3_star_d_node* bond : {act, oth, third})
                    bond->set_status(3);
                for (KLN3_g_node* g : {a0, o0, t0})
                    g->set_not_resolvable(3);
            } else if (mode == 1) {
                if (whole && act->active_active())
                    make_redundant(0);
            } else if (mode == 2) {
                if (!settled)
                    prune(d, true);
                else if (whole && act->active_active())
                    make_redundant(0);
            }
        }
        if (whole)
            return;
    }
}

void KLN3_star_d_node::sack_between_rigid(int mode)
{
    if (KLN3_star_node* s = star_node())
        s->sack_between_rigid(mode);
}
