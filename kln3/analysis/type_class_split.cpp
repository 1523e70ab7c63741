// Splitting type classes into their connected parts, and moving bond records
// and relationships to the classes that hold their ends afterwards.

#include "kln3/analysis/bond_walk.h"
#include "kln3/analysis/relationship_node.h"
#include "kln3/analysis/type_class.h"
#include "kln3/analysis/types_table.h"
#include "kln3/base/g_component.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/solve/set_g_node.h"

#include <vector>

// Bond record fix-up.

void KLN3_type_class::fix_up_tch_nodes(KLN3_tc_stack<KLN3_type_class*>* out_classes,
                                       KLN3_tc_stack<KLN3_h_node*>* out_h, KLN3_tc_stack<KLN3_type_class*>* out_other)
{
    KLN3_tc_stack<KLN3_tc_h_node*> snapshot;
    int n = 0;
    for (KLN3_node_iter it(m_tch_nodes); it.cur() && n < m_tch_nodes->n_ap_active(); it.next(), ++n)
        snapshot.push(static_cast<KLN3_tc_h_node*>(it.cur()));
    for (int i = snapshot.size() - 1; i >= 0; --i) {
        KLN3_tc_h_node* r = snapshot[static_cast<std::uint64_t>(i)];
        KLN3_h_node* h = r->h_node();
        KLN3_g_node* g = h ? h->gnode() : nullptr;
        KLN3_type_node* t = g ? g->type_node(g_comp(), tt_type()) : nullptr;
        if (!t)
            continue;
        KLN3_type_class* c = t->type_class();
        if (c != this) {
            r->move_to_list(c->tch_nodes(), nullptr);
            out_classes->push(c);
            out_h->push(h);
            out_other->push(r->partner() ? r->partner()->type_class() : nullptr);
        }
        if (r->type_node() != t)
            r->set_type_node(t);
    }
}

void KLN3_type_class::fix_up_bonds(KLN3_rel_node_list* const* lists, int n)
{
    KLN3_tc_stack<KLN3_type_class*> classes;
    KLN3_tc_stack<KLN3_h_node*> ends;
    KLN3_tc_stack<KLN3_type_class*> others;
    fix_up_tch_nodes(&classes, &ends, &others);
    for (int i = 0; i < n; ++i)
        lists[i]->fix_up_relationships();
    for (int i = classes.size() - 1; i >= 0; --i) {
        const auto k = static_cast<std::uint64_t>(i);
        KLN3_h_node* h = ends[k];
        if (others[k] && !h->relationship_node(classes[k]->tt_type()))
            classes[k]->add_constraint(others[k], h);
    }
}

// The component search.

void KLN3_g_node::stack_active_connections(int code, bool through_fixed, KLN3_flagged<KLN3_g_node*>& visited,
                                           KLN3_tc_stack<KLN3_g_node*>* out_g, KLN3_tc_stack<KLN3_d_node*>* out_d,
                                           KLN3_h_node* excluded)
{
    auto keep = [&](KLN3_g_node* g) {
        visited.add(g);
        if (out_g)
            out_g->push(g);
    };
    if ((code & 0x101e) != 0 && code != 329) {
        KLN3_flagged<KLN3_g_node*> own(kln3_globals());
        KLN3_tc_stack<KLN3_g_node*> found;
        KLN3_tc_stack<KLN3_d_node*> dims;
        stack_active_connections(code & ~0x101e, through_fixed, own, &found, &dims, excluded);
        for (int i = found.size() - 1; i >= 0; --i) {
            KLN3_g_node* o = found[static_cast<std::uint64_t>(i)];
            bool kept = o->type() == type() && equal_internal_freedom(o);
            if (!kept && code == 195) {
                if (type() == 7 && o->type() == 7)
                    kept = equal_internal_freedom(10, o, 10);
                else if (type() == 2 && o->type() == 7)
                    kept = equal_internal_freedom(3, o, 10);
                else if (type() == 7 && o->type() == 2)
                    kept = equal_internal_freedom(10, o, 3);
            }
            if (kept && !visited.contains(o))
                keep(o);
        }
        return;
    }
    if ((code & 64) && (code & 128) && code != 329) {
        KLN3_flagged<KLN3_g_node*> by_line(kln3_globals());
        KLN3_tc_stack<KLN3_g_node*> line_nodes;
        KLN3_tc_stack<KLN3_d_node*> dims;
        stack_active_connections(65, through_fixed, by_line, &line_nodes, &dims, excluded);
        KLN3_flagged<KLN3_g_node*> by_plane(kln3_globals());
        KLN3_tc_stack<KLN3_d_node*> plane_dims;
        stack_active_connections(129, through_fixed, by_plane, nullptr, &plane_dims, excluded);
        for (int i = line_nodes.size() - 1; i >= 0; --i) {
            KLN3_g_node* o = line_nodes[static_cast<std::uint64_t>(i)];
            if (by_plane.contains(o) && !visited.contains(o))
                keep(o);
        }
        return;
    }
    KLN3_flagged<KLN3_d_node*> seen_d(kln3_globals());
    KLN3_tc_stack<KLN3_g_node*> queue;
    std::size_t head = 0;
    std::vector<KLN3_g_node*> order;
    keep(this);
    order.push_back(this);
    while (head < order.size()) {
        KLN3_g_node* g = order[head++];
        if (!through_fixed && g->fixed_type(false) >= 3 && g != this)
            continue;
        for (KLN3_h_node* h = KLN3_first_bond(g); h; h = KLN3_next_bond(g, h)) {
            if (h->dormant_state())
                break;
            if (h == excluded)
                continue;
            KLN3_d_node* d = h->d_node();
            KLN3_h_node* across = h->other();
            KLN3_g_node* o = across ? across->gnode() : nullptr;
            if (!d || !o || !d->correct_includes_equivalence(code))
                continue;
            if (h->state() != 0) {
                const bool fixed_pair = g->fixed_type(false) > 2 && o->fixed_type(false) > 2;
                const bool splines = g->type() == 10 && o->type() == 10;
                if (!(fixed_pair || splines || d->inside_set(false)))
                    continue;
            }
            if (out_d && seen_d.add(d))
                out_d->push(d);
            if (!visited.contains(o)) {
                keep(o);
                order.push_back(o);
            }
        }
    }
}

// Splitting.

void KLN3_type_class::split(KLN3_g_node* g)
{
    if (!g) {
        split(nullptr, nullptr);
        return;
    }
    split(g->type_class(g_comp(), tt_type()), nullptr);
}

void KLN3_type_class::split(KLN3_type_class* other, KLN3_g_node* g)
{
    KLN3_tc_stack<KLN3_type_class*> results;
    if (other == this)
        other = nullptr;
    split_simple_class(other, g, &results);
    const int code = g_comp();
    if (code == 329 || code == 1)
        return;
    KLN3_flagged<KLN3_type_class*> visited(kln3_globals());
    KLN3_tc_stack<KLN3_g_node*> radial;
    for (KLN3_type_class* c : results) {
        int n = 0;
        for (KLN3_node_iter it(c->cmembers()); it.cur() && n < c->cmembers()->n_ap_active(); it.next(), ++n) {
            KLN3_g_node* m = static_cast<KLN3_type_node*>(it.cur())->gnode();
            if (m && (m->type_bp() & 0x18006034u))
                radial.push(m);
        }
    }
    for (KLN3_g_node* m : radial) {
        for (int i = 0; i < m->n_sub_classes(); ++i) {
            KLN3_type_class* s = m->type_class(m->sub_class(i), tt_type());
            if (s && !s->simple_class() && visited.add(s))
                s->split_super_class(code);
        }
    }
}

void KLN3_type_class::split_simple_class(KLN3_type_class* other, KLN3_g_node* g,
                                         KLN3_tc_stack<KLN3_type_class*>* out)
{
    if (!g) {
        split_direct(other, out);
        return;
    }
    const int code = g_comp();
    const int family = tt_type();
    KLN3_flagged<KLN3_g_node*> visited(kln3_globals());
    KLN3_tc_stack<KLN3_g_node*> found;
    KLN3_tc_stack<KLN3_d_node*> dims;
    g->stack_active_connections(code, true, visited, &found, &dims, nullptr);
    if (!other)
        other = table()->new_class(kln3_globals());
    KLN3_type_class* small = other->n_active_members() <= n_active_members() ? other : this;
    KLN3_type_class* big = small == this ? other : this;
    while (KLN3_type_node* n = small->m_members.head())
        n->move_to_list(&big->m_members, nullptr);
    while (auto* d = static_cast<KLN3_tc_def_node*>(small->m_defining_bonds.head()))
        d->move_to_list(&big->m_defining_bonds, nullptr);
    for (int i = found.size() - 1; i >= 0; --i) {
        KLN3_g_node* m = found[static_cast<std::uint64_t>(i)];
        if (KLN3_type_node* t = m->type_node(code, family))
            t->move_to_list(&small->m_members, nullptr);
    }
    for (int i = dims.size() - 1; i >= 0; --i)
        small->add_defining_bond(dims[static_cast<std::uint64_t>(i)]);
    other->fix_up_bonds_and_relationships();
    fix_up_bonds_and_relationships();
    remove_set_relationships(g->still_in_set() ? g->set() : nullptr);
    out->push(this);
    out->push(other);
    if (includes_contradiction())
        other->merge_states(5);
    else if (other->includes_contradiction())
        merge_states(5);
}

void KLN3_type_class::split_direct(KLN3_type_class* other, KLN3_tc_stack<KLN3_type_class*>* out)
{
    KLN3_type_node* first = m_members.head();
    if (!first || first->passive())
        return;
    const int code = g_comp();
    const int family = tt_type();
    KLN3_kln3_globals& g = kln3_globals();
    KLN3_reserve_ints(g);
    KLN3_flagged<KLN3_type_class*> marked(g);
    KLN3_tc_stack<KLN3_type_class*> work;
    KLN3_tc_stack<KLN3_type_class*> processed;
    marked.add(this);
    work.push(this);
    if (other && marked.add(other))
        work.push(other);
    bool contradiction = false;
    std::vector<KLN3_g_node*> geometries;
    std::vector<KLN3_d_node*> dims;
    KLN3_type_class* c;
    while (work.pop(&c)) {
        processed.push(c);
        if (c->includes_contradiction())
            contradiction = true;
        int n = 0;
        for (KLN3_node_iter it(c->cmembers()); it.cur() && n < c->cmembers()->n_ap_active(); it.next(), ++n) {
            KLN3_g_node* m = static_cast<KLN3_type_node*>(it.cur())->gnode();
            if (m && m->int_value() == 0) {
                geometries.push_back(m);
                m->set_int(static_cast<int>(geometries.size()));
            }
        }
        for (KLN3_node_iter it(&c->m_defining_bonds); it.cur(); it.next()) {
            KLN3_d_node* d = static_cast<KLN3_tc_def_node*>(it.cur())->d_node();
            KLN3_h_node* a = d ? d->active() : nullptr;
            KLN3_h_node* b = d ? d->second() : nullptr;
            if (!a || !b || !a->gnode() || !b->gnode() || d->pruned() || d->resolved())
                continue;
            if (a->dormant_state() || b->dormant_state())
                continue;
            KLN3_type_node* ta = a->gnode()->type_node(code, family);
            KLN3_type_node* tb = b->gnode()->type_node(code, family);
            if (!ta || !tb || !ta->active() || !tb->active())
                continue;
            for (KLN3_h_node* e : {a, b}) {
                if (e->gnode()->int_value() == 0) {
                    KLN3_type_class* ec = e->gnode()->type_class(code, family);
                    if (ec && marked.add(ec))
                        work.push(ec);
                }
            }
            dims.push_back(d);
        }
    }
    // Buckets by label; dimensions that hold join their ends' buckets.
    std::vector<std::vector<KLN3_g_node*>> buckets(geometries.size() + 1);
    for (KLN3_g_node* m : geometries)
        buckets[static_cast<std::size_t>(m->int_value())].push_back(m);
    for (KLN3_d_node* d : dims) {
        if (!(d->effectively_active() || d->between_fixed() || d->inside_set(false)))
            continue;
        KLN3_g_node* ga = d->active()->gnode();
        KLN3_g_node* gb = d->second()->gnode();
        const int la = ga->int_value();
        const int lb = gb->int_value();
        if (la == lb || la <= 0 || lb <= 0)
            continue;
        for (KLN3_g_node* m : buckets[static_cast<std::size_t>(la)]) {
            m->set_int(lb);
            buckets[static_cast<std::size_t>(lb)].push_back(m);
        }
        buckets[static_cast<std::size_t>(la)].clear();
    }
    std::vector<int> part_of_label(buckets.size(), 0);
    int parts = 0;
    for (std::size_t l = 1; l < buckets.size(); ++l)
        if (!buckets[l].empty())
            part_of_label[l] = ++parts;

    if (parts > 1) {
        std::vector<int> dim_part(dims.size(), -1);
        for (std::size_t i = 0; i < dims.size(); ++i) {
            const int la = dims[i]->active()->gnode()->int_value();
            const int lb = dims[i]->second()->gnode()->int_value();
            if (la == lb && la > 0)
                dim_part[i] = part_of_label[static_cast<std::size_t>(la)];
        }
        for (KLN3_type_class* pc : processed)
            marked.contains(pc) ? pc->reset_flag(marked.flag()) : void();
        std::vector<KLN3_type_class*> part_class(static_cast<std::size_t>(parts) + 1, nullptr);
        bool any_fixed = false;
        KLN3_flagged<KLN3_set_g_node*> set_marks(g);
        KLN3_tc_stack<KLN3_set_g_node*> sets;
        bool other_used = false;
        bool this_used = false;
        for (auto it = geometries.rbegin(); it != geometries.rend(); ++it) {
            KLN3_g_node* m = *it;
            const int part = part_of_label[static_cast<std::size_t>(m->int_value())];
            KLN3_type_class*& target = part_class[static_cast<std::size_t>(part)];
            if (!target) {
                if (!this_used) {
                    target = this;
                    this_used = true;
                } else if (other && !other_used) {
                    target = other;
                    other_used = true;
                } else {
                    target = table()->new_class(g);
                }
            }
            KLN3_type_node* t = m->type_node(code, family);
            if (t && t->type_class() != target)
                t->move_to_list(&target->m_members, nullptr);
            if (m->fixed_not_dragged())
                any_fixed = true;
            if (m->still_in_set() && m->set() && set_marks.add(m->set()))
                sets.push(m->set());
        }
        for (std::size_t i = 0; i < dims.size(); ++i)
            if (dim_part[i] > 0)
                part_class[static_cast<std::size_t>(dim_part[i])]->add_defining_bond(dims[i]);
        for (KLN3_g_node* m : geometries)
            m->set_int(0);
        KLN3_release_ints(g);
        for (KLN3_set_g_node* s : sets)
            remove_set_relationships(s);
        if (any_fixed)
            remove_fixed_relationships();
        for (int part = 1; part <= parts; ++part) {
            KLN3_type_class* pc = part_class[static_cast<std::size_t>(part)];
            if (contradiction)
                pc->merge_states(5);
            pc->fix_up_bonds_and_relationships();
            out->push(pc);
        }
        return;
    }
    for (KLN3_g_node* m : geometries)
        m->set_int(0);
    KLN3_release_ints(g);
    if (parts == 1) {
        for (KLN3_type_class* pc : processed)
            if (pc != this)
                include(pc);
        fix_up_bonds_and_relationships();
    }
}

void KLN3_type_class::split_super_class(int code)
{
    const int family = tt_type();
    std::vector<KLN3_type_class*> distinct;
    std::vector<KLN3_type_node*> members;
    std::vector<KLN3_type_class*> member_class;
    int n = 0;
    for (KLN3_node_iter it(cmembers()); it.cur() && n < cmembers()->n_ap_active(); it.next(), ++n) {
        auto* t = static_cast<KLN3_type_node*>(it.cur());
        KLN3_g_node* g = t->gnode();
        KLN3_type_class* c = g ? g->type_class(code, family) : nullptr;
        if (!c)
            continue;
        members.push_back(t);
        member_class.push_back(c);
        bool seen = false;
        for (KLN3_type_class* d : distinct)
            seen = seen || d == c;
        if (!seen)
            distinct.push_back(c);
    }
    if (distinct.size() <= 1) {
        fix_up_bonds_and_relationships();
        return;
    }
    const std::size_t k = distinct.size();
    // The class collected last is number 1 and stays with this super class.
    std::vector<KLN3_type_class*> super(k + 1, nullptr);
    super[1] = this;
    auto number_of = [&](KLN3_type_class* c) {
        for (std::size_t i = 0; i < k; ++i)
            if (distinct[i] == c)
                return static_cast<int>(k - i);
        return 1;
    };
    for (std::size_t i = members.size(); i-- > 0;) {
        const int number = number_of(member_class[i]);
        KLN3_type_class*& target = super[static_cast<std::size_t>(number)];
        if (!target)
            target = table()->new_class(kln3_globals());
        if (members[i]->type_class() != target)
            members[i]->move_to_list(&target->m_members, nullptr);
    }
    for (std::size_t i = 1; i <= k; ++i)
        if (super[i])
            super[i]->fix_up_bonds_and_relationships();
}

void KLN3_type_class::connect()
{
    const int code = g_comp();
    KLN3_flagged<KLN3_g_node*> visited(kln3_globals());
    std::vector<KLN3_g_node*> seeds;
    int n = 0;
    for (KLN3_node_iter it(cmembers()); it.cur() && n < cmembers()->n_ap_active(); it.next(), ++n) {
        KLN3_g_node* m = static_cast<KLN3_type_node*>(it.cur())->gnode();
        if (!m || visited.contains(m))
            continue;
        m->stack_active_connections(code, true, visited, nullptr, nullptr, nullptr);
        seeds.push_back(m);
    }
    if (seeds.size() < 2)
        return;
    const int component = code == 1 ? 1 : (code & ~1);
    for (std::size_t i = 1; i < seeds.size(); ++i) {
        KLN3_d_node* d = seeds[0]->add_equivalence(seeds[i], component, 0);
        if (!d)
            continue;
        KLN3_h_node* a = d->active();
        KLN3_h_node* b = d->second();
        const bool pg = (a && a->gnode() && a->gnode()->pg()) || (b && b->gnode() && b->gnode()->pg());
        if (d->between_fixed() || pg)
            d->make_redundant();
    }
}

// Connectivity checks of super classes.

namespace {

bool all_found(KLN3_type_class* c, KLN3_flagged<KLN3_g_node*>& expected)
{
    for (KLN3_node_iter it(c->cmembers()); it.cur(); it.next()) {
        KLN3_g_node* m = static_cast<KLN3_type_node*>(it.cur())->gnode();
        if (m && !expected.contains(m) && !m->position_only_partner())
            return false;
    }
    return true;
}

bool all_members(KLN3_type_class* c, KLN3_flagged<KLN3_g_node*>& expected)
{
    for (KLN3_g_node* g : expected.nodes()) {
        KLN3_type_node* t = g->type_node(c->g_comp(), c->tt_type());
        if (!t || t->type_class() != c)
            return false;
    }
    return true;
}

} // namespace

bool KLN3_type_class::check_circle_connectivity()
{
    KLN3_type_node* h = head_member();
    KLN3_g_node* first = h ? h->gnode() : nullptr;
    if (!first)
        return true;
    const int family = tt_type();
    KLN3_type_class* line = first->type_class(65, family);
    KLN3_type_class* plane = first->type_class(129, family);
    KLN3_flagged<KLN3_g_node*> expected(kln3_globals());
    const int own = first->type() == 7 ? 10 : 3;
    for (KLN3_type_class* through : {line, plane}) {
        if (!through)
            continue;
        KLN3_type_class* other = through == line ? plane : line;
        for (KLN3_node_iter it(through->cmembers()); it.cur(); it.next()) {
            KLN3_g_node* m = static_cast<KLN3_type_node*>(it.cur())->gnode();
            if (!m)
                continue;
            const int t = m->type();
            if (t != 2 && t != 7 && t != 8 && t != 13)
                continue;
            if (!first->equal_internal_freedom(own, m, t == 7 ? 10 : 3))
                continue;
            if (other && m->type_class(other->g_comp(), family) != other)
                continue;
            expected.add(m);
        }
    }
    return all_members(this, expected) && all_found(this, expected);
}

bool KLN3_type_class::check_simple_radial_connectivity()
{
    KLN3_type_node* h = head_member();
    KLN3_g_node* first = h ? h->gnode() : nullptr;
    if (!first)
        return true;
    KLN3_type_class* base = first->type_class(g_comp() & ~2, tt_type());
    if (!base)
        return true;
    KLN3_flagged<KLN3_g_node*> expected(kln3_globals());
    for (KLN3_node_iter it(base->cmembers()); it.cur(); it.next()) {
        KLN3_g_node* m = static_cast<KLN3_type_node*>(it.cur())->gnode();
        if (m && m->type() == first->type() && first->equal_internal_freedom(3, m, 3))
            expected.add(m);
    }
    return all_members(this, expected) && all_found(this, expected);
}

bool KLN3_type_class::check_torus_connectivity()
{
    KLN3_type_node* h = head_member();
    KLN3_g_node* first = h ? h->gnode() : nullptr;
    KLN3_type_class* circle = first ? first->type_class(195, tt_type()) : nullptr;
    if (!circle)
        return true;
    KLN3_flagged<KLN3_g_node*> expected(kln3_globals());
    for (KLN3_node_iter it(circle->cmembers()); it.cur(); it.next()) {
        KLN3_g_node* m = static_cast<KLN3_type_node*>(it.cur())->gnode();
        if (m && m->type() == 7 && first->equal_internal_freedom(11, m, 11))
            expected.add(m);
    }
    return all_members(this, expected) && all_found(this, expected);
}
