// Collection and ordering of zero diamonds.

#include "kln2/nodes/diamonds.h"

#include "kln2/api/manager_globals.h"
#include "kln2/nodes/d_node.h"
#include "kln2/nodes/node_lists.h"
#include "kln2/nodes/path_searches.h"
#include "kln2_types.h"

namespace {

KLN2_manager_globals* globals_of(KLN2_node_list* list) {
    KLN2_g_node* first = list != nullptr && list->head() != nullptr ? list->head()->as_g_node() : nullptr;
    return first != nullptr ? first->manager_globals : nullptr;
}

KLN2_flag_pool* pool_of(KLN2_manager_globals* mg) { return mg != nullptr ? &mg->flag_pool() : nullptr; }

bool is_set_type(int t) { return t == 7 || t == 8 || t == 9; }
bool pair_end_type(int t) { return t == 0 || t == 2 || t == 10; }

bool share_class(const KLN2_g_node* a, const KLN2_g_node* b) { return a->shares_coincidence_class(b); }

// Calls f on every member of the set's member ring.
template <class F>
void for_each_member(KLN2_g_node* set, F&& f) {
    if (KLN2_g_node_list* members = KLN2_member_list_of(set))
        members->for_each([&f](KLN2_node* n) {
            if (KLN2_g_node* g = n->as_g_node())
                f(g);
            return 0;
        });
}

KLN2_bond_pair* new_pairs(int capacity) { return new KLN2_bond_pair[static_cast<std::size_t>(capacity) + 1]; }

} // namespace

bool KLN2_compare_bond_pairs(KLN2_heap_object* a, KLN2_heap_object* b) {
    const KLN2_bond_pair* pa = static_cast<KLN2_triple_heap_object*>(a)->pair;
    const KLN2_bond_pair* pb = static_cast<KLN2_triple_heap_object*>(b)->pair;
    const int ka[3] = {pa->first->far_node()->coincidence_class, pa->second->far_node()->coincidence_class,
                       pa->first->owner()->coincidence_class};
    const int kb[3] = {pb->first->far_node()->coincidence_class, pb->second->far_node()->coincidence_class,
                       pb->first->owner()->coincidence_class};
    for (int i = 0; i < 3; ++i)
        if (ka[i] != kb[i])
            return kb[i] < ka[i];
    return false;
}

KLN2_zero_diamond_workspace::KLN2_zero_diamond_workspace(KLN2_node_list* list)
    : globals(globals_of(list)), visited(pool_of(globals_of(list))), anchored(pool_of(globals_of(list))) {
    if (list == nullptr || list->empty())
        return;
    KLN2_auto_flag flag(pool_of(globals));
    auto counts_of = [](KLN2_g_node* line, int* c, int* t) {
        KLN2_h_node_stack coincident;
        KLN2_h_node_stack tangent;
        line->collect_bonds_of_type(KLN_COINCIDENT, &coincident, nullptr);
        line->collect_bonds_of_type(KLN_TANGENT, &tangent, nullptr);
        *c += coincident.size();
        *t += tangent.size();
    };
    // 1. Upper bounds on the pair counts.
    list->for_each([&](KLN2_node* n) {
        KLN2_g_node* g = n->as_g_node();
        if (g == nullptr)
            return 0;
        int c = 0;
        int t = 0;
        if (is_set_type(g->geometry_type())) {
            for_each_member(g, [&](KLN2_g_node* m) {
                if (m->geometry_type() != 1 || flag.is_marked(m))
                    return;
                m->flag_through_sets(&flag, nullptr, nullptr);
                counts_of(m, &c, &t);
            });
        } else if (g->geometry_type() == 1 && !flag.is_marked(g)) {
            g->flag_through_sets(&flag, nullptr, nullptr);
            counts_of(g, &c, &t);
        }
        coincident_capacity += c * (c - 1) / 2;
        tangent_capacity += t * (t - 1) / 2;
        return 0;
    });
    // 2.
    list->clear_marks(flag);
    coincident_pairs = new_pairs(coincident_capacity);
    tangent_pairs = new_pairs(tangent_capacity);
    // 3. The pairs.
    list->for_each([&](KLN2_node* n) {
        KLN2_g_node* g = n->as_g_node();
        if (g == nullptr)
            return 0;
        if (is_set_type(g->geometry_type()))
            for_each_member(g, [&](KLN2_g_node* m) { collect_line_pairs(m, &flag); });
        else
            collect_line_pairs(g, &flag);
        return 0;
    });
    // 4.
    list->clear_marks(flag);
}

KLN2_zero_diamond_workspace::~KLN2_zero_diamond_workspace() { free_pairs(); }

void KLN2_zero_diamond_workspace::free_pairs() {
    delete[] coincident_pairs;
    delete[] tangent_pairs;
    coincident_pairs = nullptr;
    tangent_pairs = nullptr;
    coincident_pair_count = 0;
    tangent_pair_count = 0;
}

void KLN2_zero_diamond_workspace::collect_line_pairs(KLN2_g_node* line, KLN2_flag* flag) {
    if (line == nullptr || line->geometry_type() != 1 || flag->is_marked(line))
        return;
    line->flag_through_sets(flag, nullptr, nullptr);
    KLN2_h_node_stack coincident;
    KLN2_h_node_stack tangent;
    line->collect_bonds_of_type(KLN_COINCIDENT, &coincident, nullptr);
    line->collect_bonds_of_type(KLN_TANGENT, &tangent, nullptr);
    add_bond_pairs(line, coincident, coincident_pairs, &coincident_pair_count, coincident_capacity);
    add_bond_pairs(line, tangent, tangent_pairs, &tangent_pair_count, tangent_capacity);
}

void KLN2_zero_diamond_workspace::add_bond_pairs(KLN2_g_node*, const KLN2_h_node_stack& bonds,
                                                 KLN2_bond_pair* pairs, int* count, int capacity) {
    if (capacity == 0 || pairs == nullptr)
        return;
    // Collected order: the oldest entry is the last index.
    const int n = bonds.size();
    for (int i = n - 1; i >= 0; --i) {
        KLN2_h_node* bi = bonds[static_cast<std::uint64_t>(i)];
        KLN2_g_node* xi = bi->far_node();
        if (xi == nullptr || !pair_end_type(xi->geometry_type()))
            continue;
        for (int j = i - 1; j >= 0; --j) {
            KLN2_h_node* bj = bonds[static_cast<std::uint64_t>(j)];
            KLN2_g_node* xj = bj->far_node();
            if (xj == nullptr || !pair_end_type(xj->geometry_type()))
                continue;
            if (share_class(xi, xj) || xi->geometry_type() != xj->geometry_type())
                continue;
            if (*count == capacity)
                break;
            // The smaller far class first; on equal classes the later bond.
            const bool i_first = xi->coincidence_class < xj->coincidence_class;
            pairs[*count] = i_first ? KLN2_bond_pair{bi, bj} : KLN2_bond_pair{bj, bi};
            ++*count;
        }
    }
}

void KLN2_zero_diamond_workspace::sort_pairs(bool coincident, KLN2_flag_pool*, void** sort_context) {
    KLN2_bond_pair*& pairs = coincident ? coincident_pairs : tangent_pairs;
    const int count = coincident ? coincident_pair_count : tangent_pair_count;
    if (count == 0 || pairs == nullptr)
        return;
    if (sort_context != nullptr)
        *sort_context = this;
    KLN2_triple_heap heap;
    for (int i = 0; i < count; ++i)
        heap.insert(new KLN2_triple_heap_object(&pairs[i], sort_context != nullptr ? *sort_context : this), globals);
    KLN2_bond_pair* sorted = new_pairs(count);
    int k = 0;
    while (KLN2_heap_object* top = heap.pop_top()) {
        sorted[k++] = *static_cast<KLN2_triple_heap_object*>(top)->pair;
        delete top;
    }
    delete[] pairs;
    pairs = sorted;
}

int KLN2_zero_diamond_workspace::build_diamonds(bool coincident) {
    const KLN2_bond_pair* pairs = coincident ? coincident_pairs : tangent_pairs;
    const int count = coincident ? coincident_pair_count : tangent_pair_count;
    int pushed = 0;
    for (int i = 0; i + 1 < count; ++i) {
        KLN2_h_node* s = pairs[i].first;
        KLN2_h_node* r = pairs[i].second;
        KLN2_g_node* x1 = s->far_node();
        KLN2_g_node* x2 = r->far_node();
        KLN2_g_node* l1 = s->owner();
        if (share_class(x1, x2))
            continue;
        for (int j = i + 1; j < count; ++j) {
            KLN2_g_node* y1 = pairs[j].first->far_node();
            KLN2_g_node* y2 = pairs[j].second->far_node();
            if (!share_class(y1, x1) || !share_class(y2, x2))
                break;
            KLN2_g_node* l2 = pairs[j].first->owner();
            if (share_class(l1, l2) || x1->coincidence_class == x2->coincidence_class)
                continue;
            KLN2_g_node* set = l1->my_set(false);
            if (set != nullptr && l2->my_set(false) == set && x1->my_set(false) == set && x2->my_set(false) == set)
                continue;
            bonds_a.push(s);
            bonds_b.push(pairs[j].first->partner);
            bonds_c.push(pairs[j].second);
            bonds_d.push(r->partner);
            ++pushed;
        }
    }
    return pushed;
}

bool KLN2_zero_diamond_workspace::is_anchored(KLN2_g_node* node) {
    if (visited.is_marked(node))
        return anchored.is_marked(node);
    if (node->fixed_node_through_sets(nullptr, nullptr) != nullptr) {
        node->flag_through_sets(&anchored, nullptr, nullptr);
    } else {
        KLN2_h_node_stack bonds;
        node->collect_bonds_of_two_types(KLN_COINCIDENT, KLN_DISTANCE, &bonds, nullptr);
        bool found = false;
        for (int i = bonds.size() - 1; i >= 0 && !found; --i) {
            KLN2_h_node* e = bonds[static_cast<std::uint64_t>(i)];
            KLN2_d_node* d = e->d_node();
            KLN2_g_node* far = e->far_node();
            if (d->type == KLN_DISTANCE) {
                found = !d->is_equal_d_node();
            } else if (far != nullptr) {
                const int t = far->geometry_type();
                if (t == 2 || t == 3 || t == 10) {
                    found = true;
                } else if (t == 1) {
                    KLN2_h_node_stack distances;
                    far->collect_bonds_of_type(KLN_DISTANCE, &distances, nullptr);
                    for (int k = 0; k < distances.size() && !found; ++k)
                        found = !distances[static_cast<std::uint64_t>(k)]->d_node()->is_equal_d_node();
                }
            }
        }
        if (found && !anchored.is_marked(node))
            anchored.set_mark(node);
    }
    if (!visited.is_marked(node))
        visited.set_mark(node);
    return anchored.is_marked(node);
}

void KLN2_zero_diamond_workspace::order_diamonds() {
    KLN2_h_node_stack a;
    KLN2_h_node_stack b;
    KLN2_h_node_stack c;
    KLN2_h_node_stack d;
    // Taken from index 0 onward; anchored ones first.
    struct taken {
        KLN2_h_node* a;
        KLN2_h_node* b;
        KLN2_h_node* c;
        KLN2_h_node* d;
    };
    Orvane::kln2::zq_stl::v1::X1::stack<taken, 128> first_group;
    Orvane::kln2::zq_stl::v1::X1::stack<taken, 128> second_group;
    const int n = bonds_a.size();
    int i = 0;
    bool aborted = false;
    for (; i < n; ++i) {
        const std::uint64_t k = static_cast<std::uint64_t>(i);
        const taken t{bonds_a[k], bonds_b[k], bonds_c[k], bonds_d[k]};
        KLN2_g_node* x1 = t.a->far_node();
        KLN2_g_node* x2 = t.d->owner();
        KLN2_g_node* l1 = t.a->owner();
        KLN2_g_node* l2 = t.b->far_node();
        bool is_first = false;
        if (!share_class(l1, l2) && !share_class(x1, x2)) {
            if (is_anchored(l1) && is_anchored(l2))
                is_first = true;
            else if ((is_anchored(x1) || is_anchored(x2)) &&
                     KLN2_points_apart_state(x1, x2, l1, l2, nullptr) == 1)
                is_first = true;
        }
        (is_first ? first_group : second_group).push(t);
        if (globals != nullptr && KLN2_poll_abort(true, globals, false)) {
            aborted = true;
            ++i;
            break;
        }
    }
    if (aborted) {
        // Stopped: the diamonds not yet taken stay, those taken are dropped.
        for (int k = n - 1; k >= i; --k) {
            const std::uint64_t u = static_cast<std::uint64_t>(k);
            a.push(bonds_a[u]);
            b.push(bonds_b[u]);
            c.push(bonds_c[u]);
            d.push(bonds_d[u]);
        }
    } else {
        // Rebuilt so that index 0 holds the first anchored diamond taken:
        // push the others last first, then the anchored ones last first.
        for (auto* group : {&second_group, &first_group})
            for (int k = 0; k < group->size(); ++k) {
                const taken& t = (*group)[static_cast<std::uint64_t>(k)];
                a.push(t.a);
                b.push(t.b);
                c.push(t.c);
                d.push(t.d);
            }
    }
    bonds_a.clear();
    bonds_b.clear();
    bonds_c.clear();
    bonds_d.clear();
    for (int k = a.size() - 1; k >= 0; --k) {
        const std::uint64_t u = static_cast<std::uint64_t>(k);
        bonds_a.push(a[u]);
        bonds_b.push(b[u]);
        bonds_c.push(c[u]);
        bonds_d.push(d[u]);
    }
}
