#include "kln3/analysis/ladder_class.h"
#include "kln3/analysis/tc_h_node.h"
#include "kln3/analysis/class_wrapper_lists.h"
#include "kln3/base/g_component.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/star_node.h"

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

int star_side_status(KLN3_star_d_node* b)
{
    KLN3_h_node* h = b && b->active() ? b->active()->other() : nullptr;
    return h ? h->status() : 2;
}

} // namespace

// Ladder classes.

namespace {

using ladder_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_ladder_class*, 128>;

template <typename Take>
void gather_ladder_classes(KLN3_g_node* star, ladder_stack* out, Take take)
{
    for (KLN3_node_iter it(star->ladder_class_list()); it.cur(); it.next())
        if (KLN3_ladder_class* l = static_cast<KLN3_lci_wrapper_node*>(it.cur())->ladder_class())
            if (take(l))
                out->push(l);
}

// The stack's walk goes from the last gathered to the first.
void tell(ladder_stack& classes, KLN3_rigid_star_node* star)
{
    for (KLN3_ladder_class* l : classes)
        l->star_changed(star);
}

} // namespace

void KLN3_rigid_star_node::update_ladder_class()
{
    KLN3_node_list* list = ladder_class_list();
    if (!list || !list->head() || !KLN3_ladder_maintenance(kln3_globals()))
        return;
    const int g = g_comp_;
    ladder_stack classes;
    gather_ladder_classes(this, &classes, [g](KLN3_ladder_class* l) { return g == 0 || (l->g_comp() & g) != g; });
    tell(classes, this);
}

void KLN3_rigid_star_node::notify_ladder_class()
{
    ladder_stack classes;
    gather_ladder_classes(this, &classes, [](KLN3_ladder_class* l) { return !l->resolved(); });
    tell(classes, this);
}

void KLN3_rigid_star_node::erase()
{
    ladder_stack classes;
    gather_ladder_classes(this, &classes, [](KLN3_ladder_class*) { return true; });
    tell(classes, this);
    KLN3_star_node::erase();
}

void KLN3_rigid_star_node::move_dependent(KLN3_g_node_list* list)
{
    KLN3_star_node::move_dependent(list);
    notify_ladder_class();
}

void KLN3_rigid_star_node::numerical_move_dependent(KLN3_subdiagram* sd, KLN3_g_node_list* list)
{
    KLN3_star_node::numerical_move_dependent(sd, list);
    notify_ladder_class();
}

void KLN3_rigid_star_node::numerical_resolve(KLN3_subdiagram* sd, KLN3_basic_g_node_stack* stack)
{
    KLN3_g_node::numerical_resolve(sd, stack);
    notify_ladder_class();
}

void KLN3_rigid_star_node::set_star(KLN3_d_node* act, KLN3_d_node* oth, KLN3_d_node* third)
{
    set_bonds(act, oth, third);
    KLN3_g_node* a = gact_node();
    KLN3_g_node* o = goth_node();
    KLN3_g_node* t = third_node();
    g_comp_ = a && o ? o->g_comp_rigid() & a->g_comp_rigid() : 0;
    g_comp_third_ = t ? t->g_comp() : 0;
    original_g_comp_ = g_comp_;
    original_g_comp_third_ = g_comp_third_;
    update_snl_node();
}

// The sets.

int KLN3_rigid_star_node::components_code(const KLN3_g_component& c)
{
    const int g = c.value();
    int code = 0;
    if ((g & 1) != 0)
        code |= 0x1;
    if ((g & 32) != 0)
        code |= 0x4;
    if ((g & 64) != 0)
        code |= 0x10;
    if ((g & 128) != 0)
        code |= 0x20;
    if ((g & 256) != 0)
        code |= 0x40;
    if ((g & 16) != 0)
        code |= 0x100;
    return code;
}

int KLN3_rigid_star_node::n_pos_con(int g)
{
    int n = 0;
    if ((g & 32) != 0)
        n += 3;
    if ((g & 64) != 0)
        n += 2;
    if ((g & 128) != 0)
        n += 1;
    if ((g & 256) != 0)
        n += 1;
    return n;
}

bool KLN3_rigid_star_node::active_centre() const
{
    KLN3_g_node* a = gact_node();
    return a && (g_comp_ & a->g_comp_centre() & ~1) != 0;
}

bool KLN3_rigid_star_node::sub_class_active(int c) const
{
    KLN3_g_node* a = orig_a_node();
    return a && (c & g_comp_) != 0 && (c & ~a->sub_class_g_comp(g_comp_)) == 0;
}

bool KLN3_rigid_star_node::active_or_equiv_not_self_laddering(int c) const
{
    if (c == 129 && g_comp_ == 256)
        return false;
    KLN3_g_node* a = gact_node();
    KLN3_g_node* o = goth_node();
    if (!a || !o || o->correct_equivalent(c, a))
        return false;
    c &= ~g_comp_;
    if (c == 0)
        return true;
    KLN3_type_class* ta = a->KLN3_basic_g_node::type_class(c);
    KLN3_type_class* to = o->KLN3_basic_g_node::type_class(c);
    return ta && to && ta == to;
}

int KLN3_rigid_star_node::currently_dimensioned_to() const
{
    KLN3_g_node* a = gact_node();
    if (!a)
        return KLN3_g_component(g_comp_).geometry_type();
    const int own = a->type();
    const int r = a->g_comp_rigid();
    const int g = g_comp_;
    if (g == r || (g & 1) == r || g == 16)
        return own;
    if (g == 1)
        return 4;
    if (!a->symmetries_of_circle())
        return KLN3_g_component(g).geometry_type();
    if (((g & 64) != 0 && (g & 128) != 0) || (g & 256) != 0)
        return own;
    if ((g & 64) != 0)
        return 1;
    if ((g & 128) != 0)
        return 4;
    return own;
}

// Counts.

int KLN3_rigid_star_node::n_centre_constraints()
{
    KLN3_g_node* a = gact_node();
    return a && a->symmetries_of_circle() ? 2 : n_positional_constraints();
}

int KLN3_rigid_star_node::n_third_angular_constraints()
{
    const int g = g_comp_;
    if ((g & 1) != 0)
        return 2;
    if (g_comp_third_ == 17)
        return g == 32 ? 2 : g == 64 || g == 128 ? 0 : 1;
    if (g_comp_third_ == 81)
        return g == 32 ? 1 : g == 64 || g == 128 ? 0 : 1;
    return 0;
}

int KLN3_rigid_star_node::n_third_positional_constraints()
{
    const int g = g_comp_;
    if (g_comp_third_ == 17)
        return g == 32 ? 2 : g == 64 || g == 128 ? 0 : 1;
    return n_pos_con(g);
}

int KLN3_rigid_star_node::n_third_constraints()
{
    // Every bond of a rigid star carries the same number of equations.
    return act_bond() ? act_bond()->n_constraints() : n_constraints();
}

// Component changes.

void KLN3_rigid_star_node::update_gc_third()
{
    int& t = g_comp_third_;
    const int g = g_comp_;
    if (g == 0)
        t = 0;
    if (t == 129) {
        if (g == 1)
            t = 1;
        if (t == 129 && g == 128)
            t = 128;
    }
    if (t == 1 && (g == 129 || g == 65))
        t = 129;
    if (g == 1 && t == 0)
        t = 1;
}

void KLN3_rigid_star_node::after_pair_shrank()
{
    if (g_comp_ == 0)
        prune_whole(16);
}

void KLN3_rigid_star_node::reset_applies_to()
{
    for (KLN3_star_d_node* b : {act_bond(), oth_bond(), third_bond()})
        if (b && b->active())
            b->active()->reset_applies_to();
}

void KLN3_rigid_star_node::prune(int c, bool update_tc)
{
    if (c == 0)
        return;
    g_comp_ &= ~c;
    update_gc_third();
    update_ladder_class();
    if (update_tc)
        update_tc_h_nodes();
    else
        reset_applies_to();
    after_pair_shrank();
}

void KLN3_rigid_star_node::unprune(int c, bool update_tc)
{
    g_comp_ |= c;
    update_gc_third();
    if (update_tc)
        update_tc_h_nodes();
    else
        reset_applies_to();
    update_ladder_class();
}

void KLN3_rigid_star_node::set_g_comp(int c)
{
    if (c == 0 && act_bond() && act_bond()->pruned())
        return;
    if (const int added = c & ~g_comp_)
        unprune(added, false);
    if (const int removed = g_comp_ & ~c)
        prune(removed, false);
}

void KLN3_rigid_star_node::prune_angle_component()
{
    KLN3_g_node* a = gact_node();
    if (!a || !a->directed())
        return;
    g_comp_ &= ~1;
    update_gc_third();
    update_ladder_class();
    update_tc_h_nodes();
    after_pair_shrank();
}

void KLN3_rigid_star_node::prune_centre_component()
{
    KLN3_g_node* a = gact_node();
    if (!a)
        return;
    g_comp_ &= ~a->g_comp_centre_equiv();
    update_gc_third();
    update_tc_h_nodes();
    update_ladder_class();
    after_pair_shrank();
}

void KLN3_rigid_star_node::prune_positional_components()
{
    KLN3_g_node* a = gact_node();
    if (!a)
        return;
    g_comp_ &= ~(a->g_comp() & ~1);
    update_gc_third();
    update_tc_h_nodes();
    update_ladder_class();
    after_pair_shrank();
}

void KLN3_rigid_star_node::make_components_redundant(int c)
{
    g_comp_ &= ~c;
    update_gc_third();
    reset_applies_to();
    after_pair_shrank();
}

void KLN3_rigid_star_node::prune_whole(KLN3_node_status status)
{
    (void)status;
    KLN3_star_node::prune_whole(16);
    g_comp_ = 0;
    g_comp_third_ = 0;
}

// Type-class records, one pair per sub class of end A.

template <typename F>
void KLN3_rigid_star_node::for_each_tch_pair(F f, bool simple_only)
{
    KLN3_g_node* a0 = orig_a_node();
    KLN3_g_node* o0 = orig_o_node();
    KLN3_star_d_node* act = act_bond();
    KLN3_star_d_node* oth = oth_bond();
    if (!a0 || !o0 || !act || !oth)
        return;
    const int full = o0->g_comp();
    const bool planar_angle = act->type() == 129;
    const int n = a0->n_sub_classes();
    for (int i = 0; i < n; ++i) {
        const int d = a0->sub_class(i);
        if (simple_only && !KLN3_g_component(d).simple())
            continue;
        if ((d & ~full) != 0 || (planar_angle && d != 1))
            continue;
        KLN3_tc_h_node* ta = act->tc_active(d);
        KLN3_tc_h_node* to = oth->tc_active(d);
        if (ta && to)
            f(d, ta, to);
    }
}

void KLN3_rigid_star_node::activate_tch_nodes()
{
    for_each_tch_pair(
        [](int, KLN3_tc_h_node* a, KLN3_tc_h_node* o) {
            activate_if_passive(o);
            activate_if_passive(a);
        },
        false);
}

void KLN3_rigid_star_node::passify_tch_nodes()
{
    for_each_tch_pair(
        [](int, KLN3_tc_h_node* a, KLN3_tc_h_node* o) {
            passify_if_active(o);
            passify_if_active(a);
        },
        false);
}

void KLN3_rigid_star_node::update_tc_h_nodes()
{
    reset_applies_to();
    const int pa = star_side_status(act_bond());
    const int po = star_side_status(oth_bond());
    KLN3_g_node* a0 = orig_a_node();
    const int s = a0 ? a0->sub_class_g_comp(g_comp_) : 0;
    const int g = g_comp_;
    for_each_tch_pair(
        [&](int d, KLN3_tc_h_node* a, KLN3_tc_h_node* o) {
            if (pa == 2)
                passify_if_active(a);
            else
                activate_if_passive(a);
            if (po == 2)
                passify_if_active(o);
            else
                activate_if_passive(o);
            if ((d & g) != 0 && (d & ~s) == 0) {
                if (po != 2)
                    activate_if_passive(o);
                if (pa != 2)
                    activate_if_passive(a);
            } else {
                passify_if_active(o);
                passify_if_active(a);
            }
        },
        true);
}
