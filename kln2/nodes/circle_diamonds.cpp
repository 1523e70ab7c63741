// Circle diamonds: two circles that pass through the same points, or that
// are tangent and share two points. Two distinct circles meet in at most
// two points and tangent circles in one, so such rings have solutions only
// where points or circles fall together; the passes add the identity or
// coincidence that says which, and prune the ring constraints it makes
// redundant.

#include "kln2/nodes/diamonds.h"

#include "kln2/api/manager_globals.h"
#include "kln2/geometry/geometry.h"
#include "kln2/nodes/d_node.h"
#include "kln2/nodes/flag.h"
#include "kln2/nodes/node_lists.h"
#include "kln2/reduce/bond_placement.h"
#include "kln2_types.h"

#include <cmath>

namespace {

bool circle_like(const KLN2_g_node* node) {
    const int t = node != nullptr ? node->geometry_type() : -1;
    return t == 2 || t == 10;
}

// The node itself or a node of its (positive) coincidence class.
bool in_class(const KLN2_g_node* a, const KLN2_g_node* b) { return a == b || a->shares_coincidence_class(b); }

bool carries(const KLN2_flag* flag, const KLN2_node* node) { return flag != nullptr && flag->is_marked(node); }

// Not both ends fixed and not within one set.
bool usable(const KLN2_h_node* bond) {
    const KLN2_g_node* a = bond->owner();
    const KLN2_g_node* b = bond->far_node();
    const bool not_both_fixed = (a != nullptr && a->fixed_state != 0) || (b != nullptr && b->fixed_state != 0);
    return not_both_fixed && !bond->d_node()->within_one_set();
}

// The entries of a stack, oldest first.
template <class F>
void each_oldest_first(const KLN2_h_node_stack& stack, int from, F&& function) {
    for (int i = from; i >= 0; --i)
        if (function(stack[static_cast<std::uint64_t>(i)], i))
            return;
}

void prune(KLN2_h_node* bond) { bond->d_node()->change_status(KLN2_s_node::PRUNED); }
void prune(KLN2_d_node* d) { d->change_status(KLN2_s_node::PRUNED); }

QTW_vec2 centre_of(KLN2_g_node* circle) {
    if (KLN2_g_node* point = circle->find_connected_point(false))
        if (const KLN2_geometry* g = point->full_geometry())
            return g->position();
    const KLN2_geometry* g = circle->full_geometry();
    return g != nullptr ? g->circle_centre(true) : QTW_vec2(0.0, 0.0);
}

QTW_vec2 position_of(const KLN2_g_node* node) {
    const KLN2_geometry* g = node->full_geometry();
    return g != nullptr ? g->position() : QTW_vec2(0.0, 0.0);
}

} // namespace

KLN2_bond_view::KLN2_bond_view(KLN2_h_node* bond)
    : holder(bond->owner()), far_node(bond->far_node()), bond(bond), partner(bond->partner) {
    KLN2_bond_compute_placement(bond, placement);
}

int KLN2_touch_test::points_beyond_centres() const {
    const QTW_vec2 cc = centre_of(c);
    const QTW_vec2 dc = centre_of(d);
    const QTW_vec2 v = dc - cc;
    const double x = v.length();
    const double tol = c->manager_globals != nullptr ? c->manager_globals->res_linear : 0.0;
    if (x < tol)
        return 1;
    const double x2 = x * x;
    const QTW_vec2 a = v * (((position_of(p) - cc) % v) / x2);
    const QTW_vec2 b = v * (((position_of(q) - cc) % v) / x2);
    const double av = a % v;
    const double bv = b % v;
    if (av < 0.0 && bv < 0.0)
        return 0;
    if (av > 0.0 && bv > 0.0 && a.length() > x && b.length() > x)
        return 0;
    if ((a - b).length() < x)
        return 0;
    return 1;
}

bool KLN2_g_node::in_same_set_as(const KLN2_g_node* other) const {
    if (other == nullptr)
        return false;
    const KLN2_g_node* mine = my_set(false);
    return mine != nullptr && mine == other->my_set(false);
}

int KLN2_g_node::resolve_point_circle_diamonds(KLN2_d_node_list* d_list, KLN2_flag* flag) {
    KLN2_h_node_stack b_bonds;
    collect_bonds_of_type(KLN_COINCIDENT, &b_bonds, nullptr);
    const bool own_carrier = fixed_node_through_sets(nullptr, nullptr) != nullptr;
    int added = 0;
    each_oldest_first(b_bonds, b_bonds.size() - 1, [&](KLN2_h_node* s1, int i) {
        KLN2_g_node* p1 = s1->far_node();
        if (!s1->is_active() || p1 == nullptr)
            return false;
        const KLN2_bond_view v1(s1);
        KLN2_h_node_stack p1_bonds;
        p1->collect_bonds_of_type(KLN_COINCIDENT, &p1_bonds, nullptr);
        bool identity = false;
        each_oldest_first(b_bonds, i - 1, [&](KLN2_h_node* s2, int j) {
            KLN2_g_node* p2 = s2->far_node();
            if (!s2->is_active() || p2 == nullptr || in_class(p2, p1))
                return false;
            const KLN2_bond_view v2(s2);
            KLN2_h_node_stack p2_bonds;
            p2->collect_bonds_of_type(KLN_COINCIDENT, &p2_bonds, nullptr);
            bool done = false;
            each_oldest_first(p1_bonds, p1_bonds.size() - 1, [&](KLN2_h_node* e, int) {
                KLN2_h_node* g = e->partner;
                KLN2_g_node* x = g != nullptr ? g->owner() : nullptr;
                if (x == nullptr || !circle_like(x) || carries(flag, x) || in_class(x, this) || !usable(g) ||
                    !not_both_fixed(x))
                    return false;
                const KLN2_bond_view v3(g);
                each_oldest_first(p2_bonds, p2_bonds.size() - 1, [&](KLN2_h_node* f, int) {
                    KLN2_h_node* u = f->partner;
                    KLN2_g_node* y = u != nullptr ? u->owner() : nullptr;
                    if (y == nullptr || !in_class(y, x) || !usable(u))
                        return false;
                    const KLN2_bond_view v4(u);
                    // One common point.
                    if (KLN2_dimension_pair::circle_pair_test(v1.placement, v2.placement, v3.placement,
                                                              v4.placement) &&
                        usable(s1) && usable(s2) && usable(g) && usable(u) && p1->can_join_centres(p2, this, x)) {
                        p1->add_constraint(KLN_IDENTICAL, p2, d_list, nullptr, nullptr);
                        prune(u);
                        prune(s2);
                        ++added;
                        identity = true;
                        done = true;
                        return true;
                    }
                    // A third common point.
                    each_oldest_first(b_bonds, j - 1, [&](KLN2_h_node* s3, int) {
                        KLN2_g_node* p3 = s3->far_node();
                        if (p3 == nullptr || in_class(p3, p1) || in_class(p3, p2))
                            return false;
                        const KLN2_bond_view v5(s3);
                        KLN2_h_node_stack p3_bonds;
                        p3->collect_bonds_of_type(KLN_COINCIDENT, &p3_bonds, nullptr);
                        each_oldest_first(p3_bonds, p3_bonds.size() - 1, [&](KLN2_h_node* m_entry, int) {
                            KLN2_h_node* k = m_entry->partner;
                            KLN2_g_node* m = k != nullptr ? k->owner() : nullptr;
                            if (m == nullptr || !in_class(m, x) || !usable(k))
                                return false;
                            const KLN2_bond_view v6(k);
                            if (!KLN2_dimension_pair::circle_triple_test(v1.placement, v3.placement, v2.placement,
                                                                         v4.placement, v5.placement, v6.placement))
                                return false;
                            if (!usable(g) || !usable(u) || !usable(k) || in_same_set_as(x) || !not_both_fixed(x) ||
                                (own_carrier && x->fixed_node_through_sets(nullptr, nullptr) != nullptr))
                                return false;
                            create_d_node_to(x, KLN_COINCIDENT, d_list, nullptr, true, nullptr);
                            prune(g);
                            prune(u);
                            prune(k);
                            ++added;
                            done = true;
                            return true;
                        });
                        return done;
                    });
                    return done;
                });
                return done;
            });
            return identity;
        });
        return false;
    });
    return added;
}

int KLN2_g_node::resolve_tangent_circle_diamonds(KLN2_d_node_list* d_list, KLN2_flag* flag) {
    KLN2_h_node_stack tangents;
    collect_bonds_of_type(KLN_TANGENT, &tangents, nullptr);
    int added = 0;
    each_oldest_first(tangents, tangents.size() - 1, [&](KLN2_h_node* t, int) {
        KLN2_g_node* d = t->far_node();
        if (d == nullptr || !circle_like(d) || in_class(d, this) || carries(flag, d))
            return false;
        KLN2_d_node* td = t->d_node();
        KLN2_h_node_stack s;
        collect_bonds_of_type(KLN_COINCIDENT, &s, nullptr);
        each_oldest_first(s, s.size() - 1, [&](KLN2_h_node* si, int i) {
            KLN2_g_node* p = si->far_node();
            KLN2_d_node* e1 = nullptr;
            if (p == nullptr || p->geometry_type() != 0 || si->d_node()->is_disabled() ||
                !p->is_coincident_with(d, &e1, nullptr) || e1 == nullptr || e1->is_disabled())
                return false;
            each_oldest_first(s, i - 1, [&](KLN2_h_node* sk, int) {
                KLN2_g_node* q = sk->far_node();
                KLN2_d_node* e2 = sk->d_node();
                KLN2_d_node* e3 = nullptr;
                if (q == nullptr || q->geometry_type() != 0 || in_class(q, p) || e2->is_disabled() ||
                    !q->is_coincident_with(d, &e3, nullptr) || e3 == nullptr || e3->is_disabled())
                    return false;
                const bool merge = p->not_both_fixed(q) && p->can_join_centres(q, this, d);
                enum { next_k, merge_points, merge_circles } action = merge ? merge_points : next_k;
                if (!td->is_disabled() && not_both_fixed(d) && !in_same_set_as(d)) {
                    const bool both_carried = fixed_node_through_sets(nullptr, nullptr) != nullptr &&
                                              d->fixed_node_through_sets(nullptr, nullptr) != nullptr;
                    if (!both_carried && can_merge_classes(d)) {
                        const int beyond = KLN2_touch_test{p, q, this, d}.points_beyond_centres();
                        if (merge && beyond == 0)
                            action = merge_points;
                        else if (merge && beyond == 1 &&
                                 ((!has_no_references() && d->fixed_state == 0) ||
                                  (!d->has_no_references() && fixed_state == 0)))
                            action = next_k;
                        else
                            action = merge_circles;
                    }
                }
                if (action == next_k)
                    return false;
                if (action == merge_points) {
                    p->add_constraint(KLN_IDENTICAL, q, d_list, nullptr, nullptr);
                    prune(e3);
                    prune(e2);
                } else {
                    add_constraint(KLN_IDENTICAL, d, d_list, nullptr, nullptr);
                    prune(td);
                    prune(e1);
                    prune(e3);
                }
                ++added;
                return true;
            });
            return shares_coincidence_class(d);
        });
        return false;
    });
    return added;
}
