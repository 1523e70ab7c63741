// Equivalence classes and type-class upkeep: class numbers, the active
// type-class records of dimensions, the perpendicular and angle records of
// dimensions, and the sacking of the type classes (their equivalence bonds
// made a forest grown from the fixed members).

#include "kln3/analysis/directions_table.h"
#include "kln3/analysis/tc_h_node.h"
#include "kln3/analysis/type_class.h"
#include "kln3/analysis/type_node.h"
#include "kln3/analysis/types_table.h"
#include "kln3/base/idimension_system.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/set_tt_class.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/relation_support.h"
#include "kln3/place/perpendicular_table.h"
#include "kln3/solve/preproc.h"

#include <deque>
#include <vector>

// Class numbers.

int KLN3_g_node::equivalence_class_number(KLN3_g_comp c)
{
    return equivalence_class_number(c, KLN3_current_tt_type(kln3_globals()));
}

int KLN3_g_node::equivalence_class_number(dimension_type t)
{
    KLN3_geometry* g = geometry();
    if (!g)
        return 0;
    switch (static_cast<int>(t)) {
    case 2: return g->centre_class();
    case 4: return g->parallel_class();
    case 116: return g->identity_class();
    default: return 0;
    }
}

void KLN3_g_node::set_equivalence_class_number(KLN3_g_comp c, int n)
{
    // Only the components whose classes the geometry keeps a number for.
    switch (static_cast<int>(c)) {
    case 1: case 17: case 32: case 34: case 65: case 67: case 81: case 129: case 195: case 199: case 329:
    case 2048: case 4289: case 0xc000:
        set_equivalence_class_number(n, c, KLN3_current_tt_type(kln3_globals()));
        break;
    default:
        break;
    }
}

KLN3_type_class* KLN3_g_node::type_class(const KLN3_resolvable_component& r)
{
    switch (r.value()) {
    case 1: return direction_class();
    case 2: return type_class(g_comp_centre());
    case 4: return type_class(g_comp());
    case 64: return plane_class();
    default: return nullptr;
    }
}

// The type-class records of dimensions.

void KLN3_d_node::null_tc_active()
{
    auto* g3 = dynamic_cast<KLN3_g3_globals*>(&globals());
    null_tc_active(g3 ? KLN3_current_tt_type(*g3) : 0);
}

void KLN3_d_node::null_tc_active(int family)
{
    for (std::size_t i = tc_records_.size(); i-- > 0;)
        if (tc_records_[i].family == family)
            tc_records_.erase(tc_records_.begin() + static_cast<std::ptrdiff_t>(i));
}

namespace {

// The type-class records of the two ends for their original components.
bool tch_pair(KLN3_d_node* d, KLN3_tc_h_node** first, KLN3_tc_h_node** second)
{
    KLN3_h_node* h1 = d->active();
    KLN3_h_node* h2 = h1 ? h1->other() : nullptr;
    if (!h2 || !h1->original_geometry_node() || !h2->original_geometry_node())
        return false;
    *first = h1->tc_h_node(h1->original_applies_to());
    *second = h2->tc_h_node(h2->original_applies_to());
    return true;
}

} // namespace

void KLN3_d_node::activate_tch_nodes()
{
    KLN3_tc_h_node* a = nullptr;
    KLN3_tc_h_node* b = nullptr;
    if (!tch_pair(this, &a, &b))
        return;
    if (b && !b->active())
        b->activate();
    if (a && !a->active())
        a->activate();
}

void KLN3_d_node::passify_tch_nodes()
{
    KLN3_tc_h_node* a = nullptr;
    KLN3_tc_h_node* b = nullptr;
    if (!tch_pair(this, &a, &b))
        return;
    if (b && b->active())
        b->passify();
    if (a && a->active())
        a->passify();
}

void KLN3_d_node::update_old_relationship_data()
{
    KLN3_h_node* h1 = active();
    KLN3_h_node* h2 = h1 ? h1->other() : nullptr;
    KLN3_g_node* g1 = h1 ? h1->geometry_node() : nullptr;
    KLN3_g_node* g2 = h2 ? h2->geometry_node() : nullptr;
    if (!g1 || !g2 || !g1->geometry() || !g2->geometry())
        return;
    KLN3_i_partition* p = g1->partition();
    KLN3_perpendicular_table* table = p ? p->perpendicular_table() : nullptr;
    if (!table)
        return;
    const int b = g1->geometry()->parallel_class();
    const int c = g2->geometry()->parallel_class();
    if (type() == 5) {
        if (!table->perpendicular(b, c))
            table->set_perpendicular(b, c);
        KLN3_parallel_class* pa = g1->parallel_class();
        KLN3_parallel_class* pb = g2->parallel_class();
        if (pa && pb)
            new KLN3_perp_relation(pa, pb);
    } else if (type() == 1) {
        if (!table->angled(b, c))
            table->set_angled(b, c);
    }
}

bool KLN3_d_node::splitting_equivalence()
{
    if (!same_centre() || minimum() || type() == 15)
        return false;
    for (KLN3_h_node* h : {active(), active() ? active()->other() : nullptr}) {
        KLN3_g_node* g = h ? h->geometry_node() : nullptr;
        if (!g)
            continue;
        if (KLN3_kinds::is(g, 0xe004) || g->type() == KLN3_GT_SPIN_SURFACE ||
            g->type() == KLN3_GT_LINEAR_PATTERN || g->type() == KLN3_GT_CIRCULAR_PATTERN)
            return false;
    }
    return true;
}

// Sacking of the type classes.

namespace {

// A bond of the forest, or one that closes a cycle, changes its state.
void make_dimension_redundant(KLN3_d_node* d)
{
    for (KLN3_h_node* h : {d->active(), d->active() ? d->active()->other() : nullptr})
        if (h && h->status() == 0)
            h->make_redundant();
}

void make_dimension_non_redundant(KLN3_d_node* d)
{
    for (KLN3_h_node* h : {d->active(), d->active() ? d->active()->other() : nullptr})
        if (h && h->status() != 0)
            h->activate();
}

// Grows the forest of one class from the nodes in the queue.
void grow(std::deque<std::pair<KLN3_g_node*, KLN3_h_node*>>& queue, int c, const KLN3_flag& mark,
          KLN3_g_node_ptr_stack& marked)
{
    KLN3_h_node_stack splitting_active, splitting_inactive, other_active;
    while (!queue.empty() || !splitting_active.empty() || !splitting_inactive.empty() || !other_active.empty()) {
        // Take the whole queue.
        while (!queue.empty()) {
            auto [n, entry] = queue.front();
            queue.pop_front();
            if (n->flag(mark))
                continue;
            n->set_flag(mark);
            marked.push(n);
            for (KLN3_h_node* h = KLN3_first_bond(n); h; h = KLN3_next_bond(n, h)) {
                if (h == entry)
                    continue;
                KLN3_d_node* d = h->dimension_node();
                if (!d || d->resolved() || !d->correct_includes_equivalence(c) || d->between_rigid())
                    continue;
                if (d->splitting_equivalence())
                    (d->not_active() ? splitting_inactive : splitting_active).push(h);
                else if (!d->not_active())
                    other_active.push(h);
            }
        }
        KLN3_h_node_stack* chosen = !splitting_active.empty()     ? &splitting_active
                                    : !splitting_inactive.empty() ? &splitting_inactive
                                    : !other_active.empty()       ? &other_active
                                                                  : nullptr;
        if (!chosen)
            break;
        KLN3_h_node* h = nullptr;
        while (chosen->pop(&h)) {
            KLN3_d_node* d = h->dimension_node();
            KLN3_g_node* o = KLN3_far_node(h);
            if (!o)
                continue;
            if (o->fixed_not_dragged() || o->flag(mark)) {
                if (!d->not_active())
                    make_dimension_redundant(d);
            } else {
                if (d->not_active() || h->status() != 0)
                    make_dimension_non_redundant(d);
                queue.emplace_back(o, h->other());
            }
        }
    }
}

void sack_class(KLN3_g_node* member, int c)
{
    KLN3_kln3_globals& g = member->kln3_globals();
    if (KLN3_idimension_system* s = g.idimension_system())
        if (s->solving_for_rnv())
            return;
    KLN3_type_class* t = member->type_class(c);
    if (!t)
        return;
    KLN3_flag mark(member->globals());
    KLN3_g_node_ptr_stack marked;
    std::deque<std::pair<KLN3_g_node*, KLN3_h_node*>> queue;
    // The fixed members first, all at once.
    for (KLN3_node_iter it(t->members()); it.cur(); it.next()) {
        auto* tn = static_cast<KLN3_type_node*>(it.cur());
        if (!tn->active())
            break;
        KLN3_g_node* m = tn->gnode();
        if (m && m->fixed_not_dragged())
            queue.emplace_back(m, nullptr);
    }
    grow(queue, c, mark, marked);
    // Then every member not reached, one seed at a time.
    for (KLN3_node_iter it(t->members()); it.cur(); it.next()) {
        auto* tn = static_cast<KLN3_type_node*>(it.cur());
        if (!tn->active())
            break;
        KLN3_g_node* m = tn->gnode();
        if (m && !m->flag(mark)) {
            queue.emplace_back(m, nullptr);
            grow(queue, c, mark, marked);
        }
    }
    KLN3_g_node* n = nullptr;
    while (marked.pop(&n))
        n->reset_flag(mark);
    mark.release();
}

} // namespace

void KLN3_preproc::sack(KLN3_types_table* table)
{
    if (!table)
        return;
    const int c = table->g_comp();
    for (KLN3_node_iter it(table); it.cur(); it.next()) {
        auto* cls = static_cast<KLN3_type_class*>(it.cur());
        KLN3_type_node* first = cls->head_member();
        KLN3_g_node* member = first ? first->gnode() : nullptr;
        if (member)
            sack_class(member, c);
    }
}

void KLN3_preproc::sack_type_classes()
{
    KLN3_i_partition* p = partition();
    if (!p)
        return;
    // Dragged geometry would be held fixed for the pass by the drag data
    // of the dragging subsystem; this library's drag data holds nothing yet.
    debug_plot(2, "Before sack type classes");
    for (int c : {129, 65, 32, 1})
        sack(p->types_table(c));
}
