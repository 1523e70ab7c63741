// The decision of one zero diamond: lines L1 and L2 each joined to X1 and
// X2. Either the lines are one (KLN_ZD_LINES) or the points are one
// (KLN_ZD_POINTS). Line evidence c tells whether the lines are known
// parallel (one line) or known to cross (one point); point evidence u
// whether the points are known apart. Contradicting evidence gives no state
// but hands back the chain of constraints that produced it.

#include "kln2/nodes/diamonds.h"

#include "kln2/api/manager_globals.h"
#include "kln2/evaluate/idimension_system.h"
#include "kln2/evaluate/search_state.h"
#include "kln2/geometry/geometry.h"
#include "kln2/geometry/line.h"
#include "kln2/geometry/point_queries.h"
#include "kln2/nodes/d_node.h"
#include "kln2/nodes/path_searches.h"
#include "kln2/profile/txb_itf.h"
#include "kln2_types.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMemberBond = 37;

bool is_point(const KLN2_g_node* n) { return n != nullptr && n->geometry_type() == 0; }
bool is_line(const KLN2_g_node* n) { return n != nullptr && n->geometry_type() == 1; }
bool circle_like(const KLN2_g_node* n) { return n != nullptr && (n->geometry_type() == 2 || n->geometry_type() == 10); }
KLN2_g_node* carrier(KLN2_g_node* n) { return n != nullptr ? n->fixed_node_through_sets(nullptr, nullptr) : nullptr; }
QTW_vec2 pos(const KLN2_g_node* n) { return n->full_geometry() != nullptr ? n->full_geometry()->position() : QTW_vec2(0, 0); }
double lin_of(const KLN2_g_node* n) { return n->manager_globals != nullptr ? n->manager_globals->res_linear : 0.0; }
double ang_of(const KLN2_g_node* n) { return n->manager_globals != nullptr ? n->manager_globals->res_angular : 0.0; }
QTW_vec2 unit(const QTW_vec2& v) {
    QTW_vec2 u = v;
    if (!u.normalise())
        u = QTW_vec2(1.0, 0.0);
    return u;
}
bool coincident(KLN2_g_node* a, KLN2_g_node* b) { return a->is_coincident_with(b, nullptr, nullptr); }

template <class F>
bool any_bond(KLN2_g_node* n, int type, F&& f) {
    KLN2_h_node_stack s;
    n->collect_bonds_of_type(type, &s, nullptr);
    for (int i = s.size() - 1; i >= 0; --i)
        if (f(s[static_cast<std::uint64_t>(i)]))
            return true;
    return false;
}

// The nine crossing patterns, asked in one order.
bool any_pattern(KLN2_g_node* a, KLN2_g_node* b, KLN2_g_node* p, KLN2_g_node* q) {
    return a->mirrored_distance_ladder(b, p, q) || a->fixed_direction_offset_points(b, p, q) ||
           KLN2_mirrored_distance_pair(a, b, p, q) || a->parallel_offset_point(b, p, q) || a->point_distance_to(b) ||
           a->perpendicular_frame(b, p, q) || a->parallel_perpendicular_chain(b, p, q) ||
           a->tangent_circle_centre_on(b) || a->equal_family_offset(b);
}

// Fixed points on a line: the first, and the first later one apart from it.
int fixed_points_on(KLN2_g_node* line, KLN2_g_node** first, KLN2_g_node** second) {
    *first = nullptr;
    *second = nullptr;
    any_bond(line, KLN_COINCIDENT, [&](KLN2_h_node* h) {
        KLN2_g_node* p = h->far_node();
        if (!is_point(p) || p->fixed_state != 0)
            return false;
        if (*first == nullptr) {
            *first = p;
            return false;
        }
        const QTW_vec2 d = pos(p) - pos(*first);
        if (d.length() > lin_of(line)) {
            *second = p;
            return true;
        }
        return false;
    });
    return *second != nullptr ? 2 : (*first != nullptr ? 1 : 0);
}

} // namespace

// --- Helpers -----------------------------------------------------------------------------------

bool KLN2_g_node::touches_not_resolvable() {
    if (status == NOT_RESOLVABLE)
        return true;
    KLN2_g_node_stack nodes;
    collect_connected_nodes(&nodes, nullptr, false);
    for (int i = nodes.size() - 1; i >= 0; --i)
        if (nodes[static_cast<std::uint64_t>(i)]->status == NOT_RESOLVABLE)
            return true;
    return false;
}

bool KLN2_g_node::fixed_point_off_fixed_line(KLN2_g_node* other_line) {
    KLN2_g_node* f1 = carrier(this);
    KLN2_g_node* f2 = carrier(other_line);
    if (f1 == nullptr && f2 == nullptr)
        return false;
    if (f1 != nullptr && f2 != nullptr)
        return true;
    KLN2_g_node* fixed_line = f1 != nullptr ? f1 : f2;
    KLN2_g_node* free_line = f1 != nullptr ? other_line : this;
    bool answer = false;
    any_bond(free_line, KLN_COINCIDENT, [&](KLN2_h_node* h) {
        KLN2_g_node* p = h->far_node();
        if (!is_point(p))
            return false;
        KLN2_g_node* fp = carrier(p);
        if (fp == nullptr)
            return false;
        // During a move-and-evaluate both show where the evaluation moves
        // them.
        KLN2_search_state search(manager_globals != nullptr ? &manager_globals->flag_pool() : nullptr);
        search.touches_any(fixed_line, fp, nullptr, nullptr);
        answer = !fixed_line->has_point_on(fp);
        return true;
    });
    return answer;
}

bool KLN2_g_node::shares_concentric_tangent_circle(KLN2_g_node* other_line) {
    auto referenced_circle = [](KLN2_g_node* c) {
        return circle_like(c) && c->references != nullptr && !c->references->empty() && c->references->active_count > 0;
    };
    return any_bond(this, KLN_TANGENT, [&](KLN2_h_node* t1) {
        KLN2_g_node* c1 = t1->far_node();
        if (!referenced_circle(c1))
            return false;
        return any_bond(other_line, KLN_TANGENT, [&](KLN2_h_node* t2) {
            KLN2_g_node* c2 = t2->far_node();
            return referenced_circle(c2) && !c1->shares_coincidence_class(c2) && c1->is_concentric_class_with(c2);
        });
    });
}

bool KLN2_g_node::on_tangent_of_circle_centred_at(KLN2_g_node* other_point) {
    if (!is_point(this) || !is_point(other_point))
        return false;
    return any_bond(this, KLN_COINCIDENT, [&](KLN2_h_node* h) {
        KLN2_g_node* line = h->far_node();
        if (!is_line(line))
            return false;
        return any_bond(line, KLN_TANGENT, [&](KLN2_h_node* t) {
            KLN2_g_node* c = t->far_node();
            if (!circle_like(c) || !c->has_nonzero_radius())
                return false;
            KLN2_g_node* k = c->find_connected_point(false);
            return k != nullptr && k->shares_coincidence_class(other_point);
        });
    });
}

bool KLN2_g_node::point_on_offset_line_to(KLN2_g_node* other_line) {
    KLN2_g_node* self = this;
    return any_bond(this, KLN_COINCIDENT, [&](KLN2_h_node* h) {
        KLN2_g_node* p = h->far_node();
        if (!is_point(p))
            return false;
        return any_bond(p, KLN_COINCIDENT, [&](KLN2_h_node* h2) {
            KLN2_g_node* l3 = h2->far_node();
            if (!is_line(l3) || l3 == self || l3 == other_line || l3->shares_coincidence_class(self) ||
                l3->shares_coincidence_class(other_line))
                return false;
            KLN2_d_node_stack distances;
            return l3->line_reaches_through_offsets(other_line, &distances) && distances.size() > 0;
        });
    });
}

bool KLN2_mirrored_onto_line_same_side(const KLN2_h_node_stack& member_bonds, KLN2_g_node* line, KLN2_g_node* point) {
    for (int i = member_bonds.size() - 1; i >= 0; --i) {
        KLN2_h_node* q = member_bonds[static_cast<std::uint64_t>(i)];
        KLN2_g_node* partner = nullptr;
        KLN2_g_node* axis = nullptr;
        if (!KLN2_symmetry_of_member_bond(q, &partner, &axis) || partner == nullptr || axis == nullptr)
            continue;
        if (!partner->is_coincident_with(line, nullptr, nullptr) || !axis->is_perpendicular_class_with(line))
            continue;
        const KLN2_geometry* ag = axis->full_geometry();
        if (ag == nullptr || point->full_geometry() == nullptr || partner->full_geometry() == nullptr)
            continue;
        const QTW_vec2 a = ag->line_point(true);
        const QTW_vec2 d = ag->line_direction(true, true);
        const double s1 = (point->full_geometry()->point_position(true) - a) * d;
        const double s2 = (partner->full_geometry()->point_position(true) - a) * d;
        if (s1 * s2 > 0.0)
            return true;
    }
    return false;
}

// --- The decision ------------------------------------------------------------------------------

bool KLN2_zero_diamond_workspace::line_diamond_state(KLN2_g_node* l1, KLN2_g_node* x1, KLN2_g_node* l2,
                                                     KLN2_g_node* x2, int* state, KLN2_h_node_stack* path) {
    // 1.
    KLN2_h_node_stack l2_bonds;
    l2->collect_all_bonds(&l2_bonds, nullptr);
    // 2. The profile library decides for geometries it manages.
    {
        KLN2_g_node* reps[4] = {nullptr, nullptr, nullptr, nullptr};
        KLN2_g_node* nodes[4] = {l1, x1, l2, x2};
        bool all = true;
        void* data[4] = {nullptr, nullptr, nullptr, nullptr};
        for (int i = 0; i < 4 && all; ++i) {
            all = nodes[i]->find_defined_representative(&reps[i]) && reps[i] != nullptr &&
                  reps[i]->full_geometry() != nullptr && reps[i]->full_geometry()->profile_handle() != nullptr;
            if (all)
                data[i] = reps[i]->full_geometry()->profile_handle();
        }
        KLN2_txb_itf* itf = globals != nullptr ? globals->profile_library() : nullptr;
        if (all && itf != nullptr) {
            const int answer = itf->request_resolve_zero_diamond_state(data[0], data[1], data[2], data[3], 0);
            if (answer == 0 || answer == 1) {
                *state = answer == 0 ? KLN_ZD_LINES : KLN_ZD_POINTS;
                return true;
            }
        }
    }
    // 3.
    const bool blocked = l1->touches_not_resolvable() || x1->touches_not_resolvable() ||
                         l2->touches_not_resolvable() || x2->touches_not_resolvable();
    // 4. The relation between L2 and L1's class.
    KLN2_d_node* relation = nullptr;
    for (int i = l2_bonds.size() - 1; i >= 0; --i) {
        KLN2_h_node* h = l2_bonds[static_cast<std::uint64_t>(i)];
        if (!h->far_node()->shares_coincidence_class(l1))
            continue;
        KLN2_d_node* d = h->d_node();
        switch (d->type) {
        case KLN_DISTANCE: return false;
        case KLN_ANGLE:
            if (d->value_node == nullptr ||
                (d->value_node->cf_nodes != nullptr && d->value_node->cf_nodes->active_count > 1)) {
                if (relation != nullptr)
                    return false;
                relation = d;
            }
            break;
        case KLN_PARALLEL:
        case KLN_PERPENDICULAR:
            if (relation != nullptr && relation->type != d->type)
                return false;
            relation = d;
            break;
        case KLN_SYMMETRIC:
            if (relation != nullptr)
                return false;
            relation = d;
            break;
        default: break;
        }
    }
    // 5. Crossing evidence.
    bool crossing = false;
    bool valued_path = false;
    int c = 0;
    KLN2_h_node_stack angle_path;
    const double lin = lin_of(l1);
    const double ang = ang_of(l1);
    if (!l1->is_parallel_class_with(l2) && !l1->is_perpendicular_class_with(l2)) {
        do {
            // a.
            if (KLN2_find_implied_angle_path(l1, l2, &angle_path, &valued_path)) {
                crossing = true;
                break;
            }
            // b.
            const int m = l1->implied_angle_through_symmetry(l2, &angle_path, &valued_path);
            if (m == 1) {
                crossing = true;
                break;
            }
            if (m == 2)
                c = KLN_ZD_LINES;
            // c.
            if (carrier(x1) != nullptr && carrier(x2) != nullptr) {
                KLN2_g_node* o = l1->find_related_node(nullptr, false);
                if (o != nullptr && (o->is_parallel_class_with(l1) || o->is_perpendicular_class_with(l1))) {
                    KLN2_g_node* w = l2->find_related_node(nullptr, false);
                    if (w != nullptr && (w->is_parallel_class_with(l2) || w->is_perpendicular_class_with(l2)) &&
                        o->full_geometry() != nullptr && w->full_geometry() != nullptr) {
                        const bool same_kind = o->is_parallel_class_with(l1) == w->is_parallel_class_with(l2);
                        const double oang = o->full_geometry()->res_angular();
                        if (same_kind)
                            crossing = !o->full_geometry()->is_parallel_to(w->full_geometry(), lin, oang);
                        else
                            crossing = !o->full_geometry()->is_perpendicular_to(w->full_geometry(), lin, oang);
                        if (crossing)
                            break;
                    }
                }
            }
            // d.
            KLN2_g_node* a1 = nullptr;
            KLN2_g_node* a2 = nullptr;
            KLN2_g_node* b1 = nullptr;
            KLN2_g_node* b2 = nullptr;
            const int na = fixed_points_on(l1, &a1, &a2);
            const int nb = fixed_points_on(l2, &b1, &b2);
            // e.
            if (na == 2) {
                if (nb == 2) {
                    const QTW_vec2 da = unit(pos(a1) - pos(a2));
                    const QTW_vec2 db = unit(pos(b1) - pos(b2));
                    if (std::fabs(da * db) >= ang &&
                        (std::fabs((pos(b1) - pos(a1)) * da) >= lin || std::fabs((pos(b2) - pos(a1)) * da) >= lin)) {
                        crossing = true;
                        break;
                    }
                }
                if (l2->fixed_state == 0 && (!coincident(a1, l2) || !coincident(a2, l2))) {
                    crossing = true;
                    break;
                }
            }
            // f.
            if (nb != 2 || l1->fixed_state != 0 || (coincident(b1, l1) && coincident(b2, l1))) {
                QTW_vec2 d1(0.0, 0.0);
                QTW_vec2 d2(0.0, 0.0);
                double t1 = 0.0;
                double t2 = 0.0;
                const int i_src = l1->find_direction_source(&d1, &t1);
                const int j_src = i_src != 0 ? l2->find_direction_source(&d2, &t2) : 0;
                if (i_src != 0 && j_src != 0 &&
                    (i_src == 2 || (i_src == 1 && j_src == 2) ||
                     (i_src == 1 && j_src == 1 && std::fabs(d1 * d2) > std::max(t1, t2)))) {
                    crossing = true;
                    break;
                }
                if (is_point(x1) && is_point(x2) && (any_pattern(l1, l2, x1, x2) || any_pattern(l2, l1, x2, x1)))
                    crossing = true;
                break;
            }
            // g.
            crossing = true;
        } while (false);
    }
    // 6. Line evidence.
    KLN2_g_node* m1 = carrier(l1);
    KLN2_g_node* m2 = carrier(l2);
    KLN2_g_node* p1 = carrier(x1);
    KLN2_g_node* p2 = carrier(x2);
    bool collect = true;
    bool no_collect = false;
    bool angle_collector = false;
    bool point_collector = false;
    KLN2_h_node_stack s;
    if (c == 0) {
        if (m1 != nullptr && m2 != nullptr) {
            if ((p1 != nullptr && p2 != nullptr) || l1->is_parallel_class_with(l2))
                return false;
            QTW_vec2 meet(0.0, 0.0);
            if (m1->full_geometry() == nullptr || m2->full_geometry() == nullptr ||
                !m1->full_geometry()->line_intersection(m2->full_geometry(), &meet))
                return false;
            if (p1 != nullptr && (pos(p1) - meet).length() > lin)
                return false;
            if (p2 != nullptr && (pos(p2) - meet).length() > lin)
                return false;
            c = KLN_ZD_POINTS;
        } else if (l1->shares_concentric_tangent_circle(l2) || l1->fixed_point_off_fixed_line(l2)) {
            c = KLN_ZD_POINTS;
        } else if (l1->is_parallel_class_with(l2)) {
            c = KLN_ZD_LINES;
        } else {
            bool fixed_parallel = false;
            if (is_line(l1) && is_line(l2) && l1->full_geometry() != nullptr && l2->full_geometry() != nullptr) {
                KLN2_line copy1(*static_cast<const KLN2_line*>(l1->full_geometry()));
                KLN2_line copy2(*static_cast<const KLN2_line*>(l2->full_geometry()));
                fixed_parallel = l1->fixed_geometry_source(&copy1, nullptr, nullptr) &&
                                 l2->fixed_geometry_source(&copy2, nullptr, nullptr) &&
                                 copy1.is_parallel_to(&copy2, lin, ang);
            }
            if (fixed_parallel) {
                c = KLN_ZD_LINES;
            } else if (l1->is_perpendicular_class_with(l2)) {
                angle_collector = true;
                c = KLN_ZD_POINTS;
            } else if (crossing) {
                if (!valued_path) {
                    KLN2_h_node* h = nullptr;
                    KLN2_h_node_stack reversed;
                    while (angle_path.pop(&h))
                        reversed.push(h);
                    while (reversed.pop(&h))
                        s.push(h);
                    c = KLN_ZD_POINTS;
                } else if (KLN2_points_apart_state(x1, x2, l1, l2, nullptr) == 0) {
                    collect = false;
                    c = KLN_ZD_POINTS;
                }
            } else if (relation != nullptr) {
                if (relation->type == KLN_ANGLE || relation->type == KLN_PERPENDICULAR) {
                    angle_collector = true;
                    c = KLN_ZD_POINTS;
                } else if (relation->type == KLN_PARALLEL) {
                    c = KLN_ZD_LINES;
                }
            } else {
                KLN2_model_counts* counts = l1->global_data;
                if (counts != nullptr && counts->symmetrics > 0 && (is_point(x1) || is_point(x2))) {
                    KLN2_h_node_stack q1;
                    KLN2_h_node_stack q2;
                    x1->collect_bonds_of_type(kMemberBond, &q1, nullptr);
                    x2->collect_bonds_of_type(kMemberBond, &q2, nullptr);
                    if (KLN2_mirrored_onto_line_same_side(q1, l1, x2) || KLN2_mirrored_onto_line_same_side(q1, l2, x2) ||
                        KLN2_mirrored_onto_line_same_side(q2, l1, x1) || KLN2_mirrored_onto_line_same_side(q2, l2, x1))
                        c = KLN_ZD_LINES;
                }
            }
        }
    }
    // 7. Point evidence.
    int u = 0;
    if (circle_like(x1)) {
        u = 2;
    } else if (p1 != nullptr && p2 != nullptr) {
        if (x1->is_concentric_class_with(x2))
            return false;
        KLN2_search_state search(globals != nullptr ? &globals->flag_pool() : nullptr);
        search.touches_any(m1, p1, m2, p2);
        const QTW_vec2 g = unit(pos(p1) - pos(p2));
        if (m1 != nullptr && m1->full_geometry() != nullptr &&
            std::fabs(g * m1->full_geometry()->direction(true, true)) > ang)
            return false;
        if (m2 != nullptr && m2->full_geometry() != nullptr &&
            std::fabs(g * m2->full_geometry()->direction(true, true)) > ang)
            return false;
        u = 2;
    } else {
        u = 2;
        if (!x1->on_tangent_of_circle_centred_at(x2) && !x2->on_tangent_of_circle_centred_at(x1)) {
            const int v = KLN2_points_apart_state(x1, x2, l1, l2, nullptr);
            if (v == 0) {
                u = 0;
            } else {
                point_collector = true;
                no_collect = v == 2;
            }
        }
    }
    // 8. Decision.
    if (c == 0 || u == 0) {
        if (blocked)
            return false;
        if (c == KLN_ZD_LINES)
            *state = KLN_ZD_LINES;
        else if (c == KLN_ZD_POINTS)
            *state = KLN_ZD_POINTS;
        else
            *state = u == 2 ? KLN_ZD_LINES : KLN_ZD_DEFAULT;
        return true;
    }
    if (c == KLN_ZD_LINES) {
        if (blocked)
            return false;
        *state = KLN_ZD_LINES;
        return true;
    }
    // Contradiction: hand back the chain that produced it.
    if (collect && !no_collect) {
        if (angle_collector)
            KLN2_find_implied_angle_path(l1, l2, &s, nullptr);
        if (point_collector)
            KLN2_points_apart_state(x1, x2, l1, l2, &s);
        if (path != nullptr) {
            KLN2_h_node_stack reversed;
            KLN2_h_node* h = nullptr;
            while (s.pop(&h))
                reversed.push(h);
            while (reversed.pop(&h))
                path->push(h);
        }
    }
    return false;
}
