// Resolution of zero diamonds and the rule of the over-constraint
// reduction loop that runs it. Every diamond collected is decided (lines
// one, or points one), turned into one internal identity and the two ring
// constraints it makes redundant are pruned; decisions taken for earlier
// diamonds change the classes seen by later ones.

#include "kln2/nodes/diamonds.h"

#include "kln2/api/manager_globals.h"
#include "kln2/geometry/geometry.h"
#include "kln2/geometry/point_queries.h"
#include "kln2/nodes/d_node.h"
#include "kln2/nodes/node_lists.h"
#include "kln2/nodes/path_searches.h"
#include "kln2/reduce/bond_placement.h"
#include "kln2_types.h"

#include <cmath>

namespace {

constexpr double kQuarterTurn = 0.7853981633974483;

bool fixed_ends(const KLN2_h_node* bond) {
    const KLN2_g_node* a = bond->owner();
    const KLN2_g_node* b = bond->far_node();
    return a != nullptr && b != nullptr && a->fixed_state == 0 && b->fixed_state == 0;
}

// One of the bond's end nodes has a non-zero fixed state, its d_node does
// not lie within one set, and the hold rule does not keep it.
bool prunable(const KLN2_h_node* bond, bool hold) {
    const KLN2_g_node* a = bond->owner();
    const KLN2_g_node* b = bond->far_node();
    const bool free_end = (a != nullptr && a->fixed_state != 0) || (b != nullptr && b->fixed_state != 0);
    return free_end && !bond->d_node()->within_one_set() && !hold;
}

void mark_not_resolvable(KLN2_node* n) {
    if (n != nullptr)
        n->set_status(KLN2_s_node::NOT_RESOLVABLE, 0);
}

} // namespace

bool KLN2_bond_is_plain(const KLN2_h_node* bond) {
    if (fixed_ends(bond))
        return true;
    return bond->d_node()->within_one_set();
}

int KLN2_bond_point_on_both_lines(const KLN2_h_node* bond, const KLN2_h_node* other_bond) {
    KLN2_g_node* holder = bond->owner();
    KLN2_g_node* p = bond->far_node();
    KLN2_g_node* q = other_bond->owner();
    KLN2_g_node* m = other_bond->far_node();
    if (p == nullptr || p->geometry_type() != 0 || holder == nullptr || holder->geometry_type() != 1 ||
        holder->fixed_state != 0 || m == nullptr || m->fixed_state != 0 || q == nullptr ||
        p->full_geometry() == nullptr || q->full_geometry() == nullptr || holder->full_geometry() == nullptr ||
        m->full_geometry() == nullptr)
        return 0;
    const double tol = p->manager_globals != nullptr ? p->manager_globals->res_linear : 0.0;
    const QTW_vec2 pp = p->full_geometry()->point_position(true);
    const QTW_vec2 qp = q->full_geometry()->point_position(true);
    if ((pp - qp).length() > tol)
        return 0;
    if (KLN2_geometry_distance_from_point(pp, holder->full_geometry()) <= tol &&
        KLN2_geometry_distance_from_point(qp, m->full_geometry()) <= tol)
        return 2;
    return 1;
}

KLN2_g_node* KLN2_g_node::representative_line(KLN2_g_node* other_line, KLN2_g_node* x1, KLN2_g_node* x2) {
    KLN2_g_node* line = this;
    // Counts, for a candidate, how many of its d_nodes to x1 and x2 lie in
    // the first d_node list of their system.
    auto in_first = [](const KLN2_d_node* d) { return d != nullptr && !d->outside_first_list() ? 1 : 0; };
    KLN2_d_node* own1 = line->find_bond_to(KLN_COINCIDENT, x1, true);
    KLN2_d_node* own2 = line->find_bond_to(KLN_COINCIDENT, x2, true);
    int best_count = in_first(own1) + in_first(own2);
    if (best_count == 2)
        return line;
    KLN2_h_node_stack x1_bonds;
    KLN2_h_node_stack x2_bonds;
    x1->collect_active_bonds_of_type(KLN_COINCIDENT, &x1_bonds, nullptr);
    x2->collect_active_bonds_of_type(KLN_COINCIDENT, &x2_bonds, nullptr);
    KLN2_auto_flag flag(manager_globals != nullptr ? &manager_globals->flag_pool() : nullptr);
    // The lines of line's class on the x1 side, with their d_node to x1.
    for (int i = x1_bonds.size() - 1; i >= 0; --i) {
        KLN2_g_node* cand = x1_bonds[static_cast<std::uint64_t>(i)]->far_node();
        if (cand != nullptr && cand != other_line && cand->geometry_type() == 1 && cand->shares_coincidence_class(line))
            flag.set_mark(cand);
    }
    KLN2_g_node* best = line;
    for (int i = x2_bonds.size() - 1; i >= 0; --i) {
        KLN2_h_node* h = x2_bonds[static_cast<std::uint64_t>(i)];
        KLN2_g_node* cand = h->far_node();
        if (cand == nullptr || cand == line || !flag.is_marked(cand))
            continue;
        const int count = in_first(cand->find_bond_to(KLN_COINCIDENT, x1, true)) + in_first(h->d_node());
        if (count == 2) {
            best = cand;
            break;
        }
        if (count > best_count) {
            best_count = count;
            best = cand;
        }
    }
    for (int i = x1_bonds.size() - 1; i >= 0; --i)
        if (KLN2_g_node* cand = x1_bonds[static_cast<std::uint64_t>(i)]->far_node())
            flag.clear_mark(cand);
    return best;
}

int KLN2_zero_diamond_workspace::state_by_current_angle(KLN2_g_node* l1, KLN2_g_node* l2) {
    const KLN2_geometry* g1 = l1->full_geometry();
    const KLN2_geometry* g2 = l2->full_geometry();
    if (g1 == nullptr || g2 == nullptr)
        return KLN_ZD_LINES;
    const double d = g1->line_direction(true, true) % g2->line_direction(true, true);
    return std::fabs(d) < std::cos(kQuarterTurn) ? KLN_ZD_POINTS : KLN_ZD_LINES;
}

int KLN2_zero_diamond_workspace::resolve_line_diamonds(KLN2_d_node_list* d_list) {
    int added = 0;
    for (int i = 0; i < bonds_a.size(); ++i) {
        const std::uint64_t k = static_cast<std::uint64_t>(i);
        KLN2_h_node* a = bonds_a[k];
        KLN2_h_node* b = bonds_b[k];
        KLN2_h_node* c = bonds_c[k];
        KLN2_h_node* d = bonds_d[k];
        KLN2_g_node* l1 = a->owner();
        KLN2_g_node* x1 = a->far_node();
        KLN2_g_node* l2 = b->far_node();
        KLN2_g_node* x2 = d->owner();
        // 1.
        if (!a->is_active() || !b->is_active() || !c->is_active() || !d->is_active() ||
            l1->shares_coincidence_class(l2) || x1->shares_coincidence_class(x2))
            continue;
        // 2. Diamonds of circles are decided by the placements their
        // tangencies imply.
        const int xt = x1->geometry_type();
        if (xt == 2 || xt == 10) {
            KLN2_dimension_pair pa;
            KLN2_dimension_pair pb;
            KLN2_dimension_pair pc;
            KLN2_dimension_pair pd;
            KLN2_bond_compute_placement(a, pa);
            KLN2_bond_compute_placement(b, pb);
            KLN2_bond_compute_placement(c, pc);
            KLN2_bond_compute_placement(d, pd);
            const int q = KLN2_dimension_pair::tangent_diamond_code(pa, pb, pc, pd);
            if (q == 0)
                continue;
            if (q == 2) {
                const int xt2 = x2->geometry_type();
                if ((xt2 == 2 || xt2 == 10) && x1->is_equal_radius_class_with(x2) && !l1->is_parallel_class_with(l2) &&
                    l1->not_both_fixed(l2)) {
                    KLN2_h_node_stack angle_path;
                    bool valued = false;
                    if (!KLN2_find_implied_angle_path(l1, l2, &angle_path, &valued) &&
                        l1->add_constraint(KLN_PARALLEL, l2, d_list, nullptr, nullptr) != nullptr)
                        ++added;
                }
                continue;
            }
        }
        // 3.
        l1 = l1->representative_line(l2, x1, x2);
        l2 = l2->representative_line(l1, x1, x2);
        // 4.
        int state = KLN_ZD_DEFAULT;
        KLN2_h_node_stack path;
        const bool decided = line_diamond_state(l1, x1, l2, x2, &state, &path);
        if (!decided) {
            // 7.
            if (path.size() == 0)
                continue;
            mark_not_resolvable(l1);
            mark_not_resolvable(a->d_node());
            mark_not_resolvable(x1);
            mark_not_resolvable(b->d_node());
            mark_not_resolvable(l2);
            mark_not_resolvable(c->d_node());
            mark_not_resolvable(x2);
            mark_not_resolvable(d->d_node());
            KLN2_h_node* h = nullptr;
            while (path.pop(&h)) {
                mark_not_resolvable(h->owner());
                mark_not_resolvable(h->far_node());
                mark_not_resolvable(h->d_node());
            }
            continue;
        }
        // 5.
        if (state != KLN_ZD_POINTS && ((is_anchored(l2) && l1->point_on_offset_line_to(l2)) ||
                                       (is_anchored(l1) && l2->point_on_offset_line_to(l1)))) {
            state = KLN_ZD_POINTS;
        } else if (state == KLN_ZD_DEFAULT) {
            KLN2_g_node* reps[4] = {nullptr, nullptr, nullptr, nullptr};
            KLN2_g_node* nodes[4] = {l1, l2, x1, x2};
            bool all = true;
            for (int r = 0; r < 4 && all; ++r)
                all = nodes[r]->find_defined_representative(&reps[r]) && reps[r] != nullptr &&
                      reps[r]->full_geometry() != nullptr;
            if (all) {
                const int e = state_by_current_angle(reps[0], reps[1]);
                const int f = reps[0]->full_geometry()->request_zero_diamond_state(
                    reps[1]->full_geometry(), reps[2]->full_geometry(), reps[3]->full_geometry(), e);
                state = f != 0 ? f : e;
            } else {
                state = state_by_current_angle(l1, l2);
            }
        }
        // 6.
        KLN2_g_node* first = nullptr;
        KLN2_g_node* second = nullptr;
        KLN2_h_node* prune_1 = nullptr;
        KLN2_h_node* prune_2 = nullptr;
        if (state == KLN_ZD_LINES) {
            first = l1;
            second = l2;
            prune_1 = KLN2_bond_is_plain(a) ? b : a;
            prune_2 = KLN2_bond_is_plain(d) ? c : d;
        } else {
            first = x1;
            second = x2;
            const bool hold = (x1->flags & 0x20u) != 0 && x1->fixed_state == 0 &&
                              !((x2->flags & 0x20u) != 0 && x2->fixed_state == 0);
            prune_1 = prunable(a, hold) ? a : d;
            prune_2 = prunable(b, hold) ? b : c;
            if (KLN2_bond_point_on_both_lines(c, d) == 1 && KLN2_bond_point_on_both_lines(a, b) == 2) {
                prune_1 = d;
                prune_2 = c;
            }
        }
        if (first->my_set(false) != nullptr && second->my_set(false) != nullptr)
            continue;
        if (!first->not_both_fixed(second))
            continue;
        KLN2_d_node* identity = first->add_constraint(KLN_IDENTICAL, second, d_list, nullptr, nullptr);
        if (identity != nullptr)
            identity->add_implied_parallel(d_list, true, nullptr);
        prune_1->d_node()->change_status(KLN2_s_node::PRUNED);
        prune_2->d_node()->change_status(KLN2_s_node::PRUNED);
        ++added;
    }
    return added;
}

bool KLN2_g_node_list::strip_zero_diamonds(KLN2_d_node_list* d_list) {
    // 1.
    if (empty())
        return false;
    KLN2_g_node* first_node = head()->as_g_node();
    KLN2_manager_globals* mg = first_node != nullptr ? first_node->manager_globals : nullptr;
    const double lin = mg != nullptr ? mg->res_linear : 0.0;
    const double ang = mg != nullptr ? mg->res_angular : 0.0;
    // 2. Temporary angles from one fixed reference line to every other
    // fixed line neither parallel nor perpendicular to it, so that the
    // searches see the directions that fixed lines imply.
    KLN2_g_node_list fixed_nodes;
    for_each([&](KLN2_node* n) {
        KLN2_g_node* g = n->as_g_node();
        const int t = g != nullptr ? g->geometry_type() : -1;
        if (g != nullptr && g->fixed_state == 0 && t != 7 && t != 8 && t != 9)
            g->move_to_list(&fixed_nodes, nullptr);
        return 0;
    });
    KLN2_temp_d_node_list angles;
    {
        KLN2_g_node* reference = nullptr;
        fixed_nodes.for_each([&](KLN2_node* n) {
            KLN2_g_node* g = n->as_g_node();
            if (g->geometry_type() != 1 || g->full_geometry() == nullptr)
                return 0;
            if (reference == nullptr) {
                if (g->bonds != nullptr && g->bonds->active_count > 0 && n != fixed_nodes.tail())
                    reference = g;
                return 0;
            }
            const KLN2_geometry* rg = reference->full_geometry();
            if (!rg->is_perpendicular_to(g->full_geometry(), lin, ang) &&
                !rg->is_parallel_to(g->full_geometry(), lin, ang))
                reference->create_d_node_to(g, KLN_ANGLE, &angles, nullptr, true, nullptr);
            return 0;
        });
    }
    fixed_nodes.move_all_to(this);
    int resolved = 0;
    int circles = 0;
    {
        // 3. to 7.
        KLN2_zero_diamond_workspace w(this);
        void* sort_context = nullptr;
        w.sort_pairs(true, mg != nullptr ? &mg->flag_pool() : nullptr, &sort_context);
        w.sort_pairs(false, mg != nullptr ? &mg->flag_pool() : nullptr, &sort_context);
        w.build_diamonds(true);
        w.build_diamonds(false);
        w.free_pairs();
        w.order_diamonds();
        // 8.
        if (!KLN2_poll_abort(true, mg, false))
            resolved = w.resolve_line_diamonds(d_list);
        // 9. The circle passes, each circle once; a circle visited (with
        // what its set bonds reach) is not taken as the second circle again.
        KLN2_auto_flag visited(mg != nullptr ? &mg->flag_pool() : nullptr);
        for_each([&](KLN2_node* n) {
            KLN2_g_node* g = n->as_g_node();
            const int t = g != nullptr ? g->geometry_type() : -1;
            if ((t != 2 && t != 10) || visited.is_marked(g))
                return 0;
            circles += g->resolve_point_circle_diamonds(d_list, &visited);
            circles += g->resolve_tangent_circle_diamonds(d_list, &visited);
            g->flag_through_sets(&visited, nullptr, nullptr);
            return 0;
        });
        // 10.
        clear_marks(visited);
        visited.release_bit();
        // 11. The temporary angles go.
        while (!angles.empty())
            angles.head()->as_d_node()->release();
        // 12. The workspace ends here.
    }
    return resolved + circles > 0;
}
