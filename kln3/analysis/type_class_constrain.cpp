// Constraints imposed between type classes where fixed geometry or rigid
// sets make relations true that no dimension states, and the joining of a
// geometry to the classes of a rigid set or of the fixed family.

#include "kln3/analysis/dir_type_class.h"
#include "kln3/analysis/pos_type_class.h"
#include "kln3/analysis/type_class.h"
#include "kln3/analysis/types_table.h"
#include "kln3/base/g_component.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/set_tt_class.h"
#include "kln3/graph/cached_data.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/solve/set_g_node.h"

namespace {

using filter_fn = bool (*)(KLN3_type_class*, KLN3_type_class*);

bool surface_alias(int geometry_type)
{
    return (geometry_type >= 4 && geometry_type <= 8) || (geometry_type >= 12 && geometry_type <= 16);
}

bool curve_or_surface(int geometry_type)
{
    return geometry_type >= 9 && geometry_type <= 16 && geometry_type != 11;
}

} // namespace

KLN3_h_node* KLN3_i_partition::constrain_between(int type, KLN3_g_node* g1, int alias1, int code1, KLN3_g_node* g2,
                                                 int alias2, int code2)
{
    KLN3_geometry* a = g1 ? g1->geometry() : nullptr;
    KLN3_geometry* b = g2 ? g2->geometry() : nullptr;
    if (!a || !b)
        return nullptr;
    KLN3_node_list* list = dimension_list();
    const auto al1 = static_cast<KLN3_alias_type>(alias1);
    const auto al2 = static_cast<KLN3_alias_type>(alias2);
    KLN3_d_node* d = nullptr;
    switch (type) {
    case 5:
        if (a->perpendicular(b))
            d = g1->add_constraint(g2, 5, list, true, 0, 4, 4);
        break;
    case 6: {
        if (curve_or_surface(KLN3_g_component(code1).geometry_type()) ||
            curve_or_surface(KLN3_g_component(code2).geometry_type())) {
            g1->impose_incidence(g2, true, false);
            return nullptr;
        }
        if (!a->coincident(al1, b, al2))
            return nullptr;
        int t = 6;
        if (g1->whole_component_relation(code1, g2, code2, &t))
            d = g1->add_constraint(g2, t, list, true, g1->measured_alignment(g2), 4, 4);
        else if (alias1 == 2 || alias2 == 2)
            return nullptr;
        else
            d = g1->add_constraint(g2, 6, list, true, g1->measured_alignment(g2), alias1, alias2);
        break;
    }
    case 7: {
        const bool surfaces = surface_alias(a->alias_type(al1)) && surface_alias(b->alias_type(al2));
        const bool tangent = surfaces ? a->surfaces_tangent_at_curve(al1, b, al2) : a->tangent(b, al1, al2);
        if (!tangent)
            return nullptr;
        int t = 7;
        if (g1->whole_component_relation(code1, g2, code2, &t))
            d = g1->add_constraint(g2, t, list, true, 0, 4, 4);
        else if (alias1 == 2 || alias2 == 2)
            return nullptr;
        else
            d = g1->add_constraint(g2, 7, list, true, 0, alias1, alias2);
        break;
    }
    default:
        return nullptr;
    }
    if (!d)
        return nullptr;
    KLN3_h_node* h = d->active();
    const bool parallel_pass = evaluate_state_bit_3() && type == 5;
    const bool centre_pass = evaluate_state_bit_5() && type != 5;
    if (parallel_pass || centre_pass) {
        for (KLN3_h_node* e : {h, h ? h->other() : nullptr}) {
            KLN3_g_node* at = e ? e->gnode() : nullptr;
            KLN3_g_node* w = at ? (parallel_pass ? at->parallel_with_bonds() : at->same_centre_with_bonds()) : nullptr;
            if (w && w != at)
                e->move_to_g_node(w, true);
        }
    }
    return h;
}

void KLN3_types_table::constrain_to(int type, KLN3_type_class* c, filter_fn filter)
{
    KLN3_i_partition* p = c->partition();
    KLN3_g_node* member = c->preferred_member(p && p->preparing_new_graph());
    if (!member || !p)
        return;
    const int alias = member->g_comp_what_alias(c->g_comp());
    KLN3_tc_stack<KLN3_type_class*> candidates;
    for (KLN3_node_iter it(this); it.cur(); it.next())
        candidates.push(static_cast<KLN3_type_class*>(it.cur()));
    for (int i = candidates.size() - 1; i >= 0; --i) {
        KLN3_type_class* k = candidates[static_cast<std::uint64_t>(i)];
        KLN3_type_node* first = k->head_member();
        if (k == c || !first || !first->active())
            continue;
        KLN3_g_node* other = k->preferred_member(p->preparing_new_graph());
        if (!other || other->graph_num() != member->graph_num() || (filter && !filter(c, k)))
            continue;
        switch (type) {
        case 5:
            if (c->perpendicular(k, false) || c->record_direct_constraint(5, k))
                continue;
            break;
        case 6:
            if (c->coincident(k, false, nullptr) || c->record_direct_constraint(6, k))
                continue;
            break;
        case 7: {
            bool tangent = false;
            for (KLN3_node_iter jt(c->tch_nodes()); jt.cur() && !tangent; jt.next()) {
                auto* r = static_cast<KLN3_tc_h_node*>(jt.cur());
                tangent = r->partner() && r->partner()->type_class() == k && r->d_node() &&
                          r->d_node()->same_type(7) && r->h_node();
            }
            if (tangent || c->record_direct_constraint(7, k))
                continue;
            break;
        }
        default:
            break;
        }
        p->constrain_between(type, member, alias, c->g_comp(), other, other->g_comp_what_alias(g_comp()), g_comp());
    }
}

void KLN3_type_class::constrain_to(KLN3_types_tables* tables, int code, int type, filter_fn filter)
{
    KLN3_types_table* t = tables ? tables->table_of(code) : nullptr;
    if (t)
        t->constrain_to(type, this, filter);
}

KLN3_type_class* KLN3_g_node::constrain_equivalent(KLN3_types_table* table)
{
    if (!table)
        return nullptr;
    const int code = table->g_comp();
    verify_type_nodes(table->tt_type());
    KLN3_type_class* mine = code == 1 ? static_cast<KLN3_type_class*>(
                                            new KLN3_dir_type_class(kln3_globals(), table->partition(), table))
                                      : new KLN3_pos_type_class(kln3_globals(), table->partition(), table);
    new KLN3_type_node(mine, this);
    mine->just_constructed();
    KLN3_tc_stack<KLN3_type_class*> classes;
    for (KLN3_node_iter it(table); it.cur(); it.next())
        classes.push(static_cast<KLN3_type_class*>(it.cur()));
    for (int i = classes.size() - 1; i >= 0; --i) {
        KLN3_type_class* c = classes[static_cast<std::uint64_t>(i)];
        KLN3_type_node* h = c->head_member();
        KLN3_g_node* first = h ? h->gnode() : nullptr;
        if (c == mine || !first || first->graph_num() != graph_num() || !geometrically_equivalent(code, first))
            continue;
        c->include(mine);
        if (KLN3_type_node* t = type_node(code, table->tt_type()))
            t->move_to_tail();
        const bool joined = parallel_aligned(first) != 0 && c->path_between(this, first);
        if (code != 0xc000 && !joined)
            impose_equivalence(first, code, true, true);
        return c;
    }
    return mine;
}

void KLN3_g_node::add_to_type_classes(int family)
{
    if (!type_class(g_comp(), KLN3_current_tt_type(kln3_globals())))
        return;
    KLN3_i_partition* p = partition();
    if (!p)
        return;
    KLN3_types_tables* tables = nullptr;
    if (family == KLN3_TT_FIXED) {
        tables = p->types_tables(KLN3_TT_FIXED);
        if (!tables || tables->status() != KLN3_TT_STATUS_ACTIVE)
            return;
        create_fixed_type_nodes();
        verify_type_nodes(KLN3_TT_FIXED);
    } else if (family == KLN3_TT_LOCAL) {
        KLN3_set_g_node* s = set();
        if (!s || !s->constrained())
            return;
        tables = s->local_types_tables();
        if (!tables)
            return;
    } else {
        return;
    }
    for (int i = 0; i < n_sub_classes(); ++i) {
        const int code = sub_class(i);
        KLN3_type_class* c = family == KLN3_TT_LOCAL ? type_class(code, KLN3_TT_LOCAL)
                                                      : constrain_equivalent(tables->table_of(code));
        if (!c || c->cmembers()->count() > 1)
            continue;
        switch (code) {
        case 1:
            c->constrain_to(tables, 1, 5, nullptr);
            break;
        case 32:
            c->constrain_to(tables, 65, 6, nullptr);
            c->constrain_to(tables, 195, 6, nullptr);
            c->constrain_to(tables, 2048, 6, nullptr);
            c->constrain_to(tables, 129, 6, nullptr);
            break;
        case 34:
            c->constrain_to(tables, 67, 7, nullptr);
            c->constrain_to(tables, 329, 7, nullptr);
            c->constrain_to(tables, 199, 7, nullptr);
            break;
        case 65:
            c->constrain_to(tables, 32, 6, nullptr);
            c->constrain_to(tables, 129, 6, nullptr);
            c->constrain_to(tables, 67, 6, nullptr);
            c->constrain_to(tables, 329, 6, nullptr);
            c->constrain_to(tables, 195, 6, nullptr);
            break;
        case 67:
            c->constrain_to(tables, 329, 7, nullptr);
            c->constrain_to(tables, 199, 7, nullptr);
            break;
        case 129:
            c->constrain_to(tables, 32, 6, nullptr);
            c->constrain_to(tables, 65, 6, nullptr);
            c->constrain_to(tables, 67, 7, nullptr);
            c->constrain_to(tables, 329, 7, nullptr);
            c->constrain_to(tables, 199, 7, KLN3_same_direction_callback);
            break;
        case 199:
            c->constrain_to(tables, 129, 7, KLN3_same_direction_callback);
            c->constrain_to(tables, 34, 7, nullptr);
            c->constrain_to(tables, 67, 7, nullptr);
            c->constrain_to(tables, 329, 7, nullptr);
            break;
        case 329:
            c->constrain_to(tables, 65, 6, nullptr);
            c->constrain_to(tables, 34, 7, nullptr);
            c->constrain_to(tables, 67, 7, nullptr);
            c->constrain_to(tables, 199, 7, nullptr);
            break;
        case 2048:
            c->constrain_to(tables, 32, 6, nullptr);
            break;
        default:
            break;
        }
    }
    if (family == KLN3_TT_FIXED && (type_bp() & 0x1000603fu)) {
        KLN3_type_class* own = type_class(g_comp(), KLN3_TT_FIXED);
        if (own && own->cmembers()->count() == 1 && p->cached_data() &&
            p->cached_data()->any_d_nodes_exist(104))
            constrain_fixed_symmetries();
    }
}

void KLN3_g_node::constrain_fixed_symmetries()
{
    KLN3_i_partition* p = partition();
    KLN3_types_tables* fixed = p ? p->types_tables(KLN3_TT_FIXED) : nullptr;
    KLN3_type_class* mine = type_class(g_comp(), KLN3_TT_FIXED);
    if (!fixed || !mine || !geometry())
        return;
    KLN3_types_table* planes = fixed->table_of(129);
    KLN3_types_table* own_table = fixed->table_of(g_comp());
    if (!planes || !own_table)
        return;
    for (KLN3_node_iter it(planes); it.cur(); it.next()) {
        auto* pc = static_cast<KLN3_type_class*>(it.cur());
        KLN3_type_node* h = pc->head_member();
        KLN3_g_node* first = h ? h->gnode() : nullptr;
        if (!first || first->graph_num() != graph_num())
            continue;
        KLN3_g_node* plane = pc->symmetry_axis();
        bool through_plane_component = true;
        if (!plane) {
            KLN3_type_class* own_plane = first->type_class(129, KLN3_TT_FIXED);
            plane = own_plane ? own_plane->symmetry_axis() : nullptr;
            through_plane_component = false;
        }
        if (!plane || !plane->geometry())
            continue;
        if (geometry()->symmetric(geometry(), plane->geometry(), KLN3_ALIAS_NONE, true))
            continue;
        for (KLN3_node_iter jt(own_table); jt.cur(); jt.next()) {
            auto* c = static_cast<KLN3_type_class*>(jt.cur());
            KLN3_type_node* ch = c->head_member();
            KLN3_g_node* other = ch ? ch->gnode() : nullptr;
            if (c == mine || !other || other->graph_num() != graph_num())
                continue;
            if (through_plane_component || !mine->symmetric(c, pc, false))
                impose_symmetry(other, plane);
        }
    }
}
