// Concentric and implied-angle searches, and the questions built on them:
// whether two points are known apart or tied through concentric circles,
// distances and symmetries, and whether the angle between two lines is
// already implied.
//
// A symmetry is carried by a star node with internal star bonds: kind 37
// from each symmetric member, kind 38 from the axis. A midpoint likewise:
// kind 44 from each end, kind 45 from the middle geometry. The members,
// axis and middle are read from the star node's own bonds.

#include "kln2/nodes/path_searches.h"

#include "kln2/geometry/geometry.h"
#include "kln2/nodes/d_node.h"
#include "kln2/nodes/flag.h"
#include "kln2/nodes/node_lists.h"
#include "kln2_types.h"

#include <cmath>

namespace {

constexpr int kMemberBond = 37;
constexpr int kAxisBond = 38;
constexpr int kPatternBond = 39;
constexpr int kMidEndBond = 44;
constexpr int kMidMiddleBond = 45;

KLN2_flag_pool* pool_of(const KLN2_g_node* n) {
    return n->manager_globals != nullptr ? &n->manager_globals->flag_pool() : nullptr;
}

double lin_of(const KLN2_g_node* n) { return n->manager_globals != nullptr ? n->manager_globals->res_linear : 0.0; }
double ang_of(const KLN2_g_node* n) { return n->manager_globals != nullptr ? n->manager_globals->res_angular : 0.0; }

bool par(const KLN2_g_node* a, const KLN2_g_node* b) { return a != nullptr && b != nullptr && a->is_parallel_class_with(b); }
bool perp(const KLN2_g_node* a, const KLN2_g_node* b) {
    return a != nullptr && b != nullptr && a->is_perpendicular_class_with(b);
}
bool pp(const KLN2_g_node* a, const KLN2_g_node* b) { return par(a, b) || perp(a, b); }

// Same node, or both in one positive coincidence class.
bool in_class(const KLN2_g_node* a, const KLN2_g_node* b) {
    return a != nullptr && b != nullptr && (a == b || a->shares_coincidence_class(b));
}

// The bonds of the node of one type, ring order (oldest first in `out`
// popping order reversed: entry size-1 is the first).
void bonds_of(KLN2_g_node* n, int type, KLN2_h_node_stack* out) { n->collect_bonds_of_type(type, out, nullptr); }

template <class F>
void for_each_in_order(const KLN2_h_node_stack& s, F&& f) {
    for (int i = s.size() - 1; i >= 0; --i)
        if (f(s[static_cast<std::uint64_t>(i)]))
            return;
}

// A star node read from its bonds: the two members (ring order) and the
// centre geometry (axis of a symmetry, middle of a midpoint).
struct star_view {
    KLN2_g_node* star = nullptr;
    KLN2_g_node* m1 = nullptr;
    KLN2_g_node* m2 = nullptr;
    KLN2_g_node* centre = nullptr;
};

KLN2_g_node* star_of(const KLN2_h_node* entry) {
    KLN2_g_node* s = entry->d_node()->star_node();
    return s != nullptr ? s : entry->far_node();
}

star_view read_star(KLN2_g_node* star, int member_kind, int centre_kind) {
    star_view v;
    v.star = star;
    if (star == nullptr || star->bonds == nullptr)
        return v;
    star->bonds->for_each([&](KLN2_node* e) {
        auto* h = static_cast<KLN2_h_node*>(e);
        const int t = h->d_node()->type;
        if (t == member_kind) {
            if (v.m1 == nullptr)
                v.m1 = h->far_node();
            else if (v.m2 == nullptr)
                v.m2 = h->far_node();
        } else if (t == centre_kind && v.centre == nullptr) {
            v.centre = h->far_node();
        }
        return 0;
    });
    return v;
}

// For a kind-37 bond held by a member: the symmetry's star, partner and
// axis.
struct member_view {
    star_view star;
    KLN2_g_node* partner = nullptr;
};
member_view read_member_bond(const KLN2_h_node* q) {
    member_view v;
    v.star = read_star(star_of(q), kMemberBond, kAxisBond);
    KLN2_g_node* self = q->owner();
    v.partner = v.star.m1 == self ? v.star.m2 : v.star.m1;
    return v;
}

// The line that mirrors `line` about an axis in M's class through a
// symmetry of its own; null when none (or no line).
KLN2_g_node* mirror_partner(KLN2_g_node* line, KLN2_g_node* axis) {
    if (line == nullptr)
        return nullptr;
    KLN2_h_node_stack qs;
    bonds_of(line, kMemberBond, &qs);
    KLN2_g_node* found = nullptr;
    for_each_in_order(qs, [&](KLN2_h_node* q) {
        if (!q->is_active())
            return false;
        const member_view v = read_member_bond(q);
        if (in_class(v.star.centre, axis))
            found = v.partner;
        return found != nullptr;
    });
    return found;
}

// The node is its own mirror image about an axis in M's class: one of its
// symmetries about such an axis has a partner in its own class.
bool self_symmetric_about(KLN2_g_node* node, KLN2_g_node* axis) {
    KLN2_g_node* p = mirror_partner(node, axis);
    return p != nullptr && in_class(p, node);
}

KLN2_g_node* fixed_carrier(KLN2_g_node* n) { return n != nullptr ? n->fixed_node_through_sets(nullptr, nullptr) : nullptr; }

} // namespace

bool KLN2_symmetry_of_member_bond(const KLN2_h_node* bond, KLN2_g_node** partner, KLN2_g_node** axis) {
    const member_view v = read_member_bond(bond);
    if (partner != nullptr)
        *partner = v.partner;
    if (axis != nullptr)
        *axis = v.star.centre;
    return v.star.centre != nullptr;
}

// --- The two search kinds ---------------------------------------------------------------------

bool KLN2_find_concentric::accepts_bond(KLN2_h_node* entry) { return (entry->d_node()->kind_mask & 0x2u) != 0; }

bool KLN2_find_concentric::is_target(KLN2_g_node* node) {
    return node->coincidence_class > 0 && node->coincidence_class == target->coincidence_class;
}

bool KLN2_find_implied_angle::accepts_bond(KLN2_h_node* entry) {
    KLN2_d_node* d = entry->d_node();
    if (!d->is_directional_kind())
        return false;
    KLN2_g_node* variable = d->value_node;
    return variable == nullptr || (variable->cf_nodes != nullptr && variable->cf_nodes->active_count > 1);
}

bool KLN2_find_implied_angle::is_target(KLN2_g_node* node) {
    return node->is_parallel_class_with(target) || node->is_perpendicular_class_with(target);
}

bool KLN2_g_node::find_concentric_path(KLN2_g_node* target, KLN2_h_node_stack* path) {
    KLN2_find_concentric search(target, pool_of(this), 0, path, false);
    search_all_connected(&search, nullptr, true, true);
    return search.found;
}

bool KLN2_find_implied_angle_path(KLN2_g_node* start, KLN2_g_node* target, KLN2_h_node_stack* path, bool* valued) {
    if (start == nullptr || target == nullptr)
        return false;
    KLN2_find_implied_angle search(target, pool_of(start), 0, path, true);
    start->search_all_connected(&search, nullptr, true, true);
    if (search.found && valued != nullptr)
        *valued = search.valued;
    return search.found;
}

bool KLN2_g_node::is_same_kind_as(const KLN2_g_node* other) const {
    if (geometry == nullptr || other->geometry == nullptr || geometry->geometry_class() != other->geometry->geometry_class())
        return false;
    const int t = geometry_type();
    if (t == 0 || t == 2 || t == 10)
        return is_concentric_class_with(other);
    if (t == 1)
        return direction_class != 0 && direction_class == other->direction_class;
    return false;
}

// --- Symmetries ----------------------------------------------------------------------------------

bool KLN2_g_node::shares_symmetry_pair_with(KLN2_g_node* other_line) {
    KLN2_h_node_stack axis_bonds;
    bonds_of(this, kAxisBond, &axis_bonds);
    bool shared = false;
    for_each_in_order(axis_bonds, [&](KLN2_h_node* b) {
        const star_view s = read_star(star_of(b), kMemberBond, kAxisBond);
        if (s.m1 == nullptr || s.m2 == nullptr)
            return false;
        KLN2_h_node_stack member_bonds;
        bonds_of(s.m1, kMemberBond, &member_bonds);
        for_each_in_order(member_bonds, [&](KLN2_h_node* q) {
            const star_view t = read_star(star_of(q), kMemberBond, kAxisBond);
            if (t.centre == nullptr || t.m1 == nullptr || t.m2 == nullptr)
                return false;
            const bool axis_matches = t.centre->shares_coincidence_class(other_line);
            const bool members_match = (t.m1->shares_coincidence_class(s.m1) && t.m2->shares_coincidence_class(s.m2)) ||
                                       (t.m1->shares_coincidence_class(s.m2) && t.m2->shares_coincidence_class(s.m1));
            shared = axis_matches && members_match;
            return shared;
        });
        return shared;
    });
    return shared;
}

int KLN2_g_node::implied_angle_through_symmetry(KLN2_g_node* l2, KLN2_h_node_stack* path, bool* valued) {
    if (shares_symmetry_pair_with(l2))
        return 2;
    KLN2_g_node* l1 = this;
    KLN2_h_node_stack leaving;
    collect_kind_component_bonds(3, &leaving);
    int answer = 0;
    for_each_in_order(leaving, [&](KLN2_h_node* q) {
        KLN2_g_node* n = q->owner();
        const int kind = q->d_node()->type;
        KLN2_g_node* a = nullptr;
        KLN2_g_node* b = nullptr;
        if (kind == kMemberBond) {
            const member_view v = read_member_bond(q);
            KLN2_g_node* p = v.partner;
            KLN2_g_node* x = v.star.centre;
            if (pp(l2, p)) {
                if (pp(x, v.star.m1) || pp(x, v.star.m2)) {
                    if ((par(l1, n) && par(l2, p)) || (perp(l1, n) && perp(l2, p))) {
                        answer = 2;
                        return true;
                    }
                } else if (pp(l2, x) && pp(x, p)) {
                    if ((par(l1, n) && par(l2, x)) || (perp(l1, n) && perp(l2, x))) {
                        answer = 2;
                        return true;
                    }
                }
            }
            a = p;
            b = x;
        } else if (kind == kAxisBond) {
            const star_view s = read_star(star_of(q), kMemberBond, kAxisBond);
            a = s.m1;
            b = s.m2;
            bool decided = false;
            if (par(b, n))
                decided = (par(l2, a) && par(l1, n)) || (perp(l2, a) && perp(l1, n));
            else if (perp(b, n))
                decided = (par(l2, a) && perp(l1, n)) || (perp(l2, a) && par(l1, n));
            else if (par(a, n))
                decided = (par(l2, b) && par(l1, n)) || (perp(l2, b) && perp(l1, n));
            else if (perp(a, n))
                decided = (par(l2, b) && perp(l1, n)) || (perp(l2, b) && par(l1, n));
            if (decided) {
                answer = 2;
                return true;
            }
        } else {
            return false;
        }
        KLN2_g_node* target = nullptr;
        if (a != nullptr && a->is_same_kind_as(l2))
            target = b;
        else if (b != nullptr && b->is_same_kind_as(l2))
            target = a;
        if (target == nullptr)
            return false;
        if (path != nullptr)
            path->push(q);
        bool found = false;
        bool through_value = false;
        for (KLN2_g_node* start : {l1, l2}) {
            KLN2_find_implied_angle search(target, pool_of(start), 0, path, false);
            start->search_all_connected(&search, nullptr, true, true);
            if (search.found) {
                found = true;
                through_value = search.valued;
                break;
            }
        }
        if (found) {
            if (valued != nullptr)
                *valued = through_value;
            answer = 1;
            return true;
        }
        if (path != nullptr)
            path->pop(nullptr);
        return false;
    });
    return answer;
}

// --- Radii and known directions ------------------------------------------------------------------

bool KLN2_g_node::has_nonzero_radius() {
    const int t = geometry_type();
    if (t == 3)
        return true;
    if (t != 2 && t != 10)
        return false;
    KLN2_geometry* g = full_geometry();
    if ((g != nullptr && !g->allow_zero_radius()) || (references != nullptr && !references->empty()))
        return true;
    KLN2_g_node* carrier = fixed_carrier(this);
    if (carrier != nullptr && (carrier->geometry_type() == 2 || carrier->geometry_type() == 10)) {
        const KLN2_geometry* cg = carrier->full_geometry();
        return cg != nullptr && std::fabs(cg->circle_radius(true)) > lin_of(this);
    }
    KLN2_g_node* k = find_connected_point(false);
    const bool k_fixed = k != nullptr && fixed_carrier(k) != nullptr;
    KLN2_h_node_stack coincident;
    bonds_of(this, KLN_COINCIDENT, &coincident);
    KLN2_g_node* first_point = nullptr;
    bool answer = false;
    for_each_in_order(coincident, [&](KLN2_h_node* e) {
        KLN2_g_node* p = e->far_node();
        if (p == nullptr || p->geometry_type() != 0 || fixed_carrier(p) == nullptr)
            return false;
        if (k_fixed && !in_class(p, k)) {
            answer = true;
            return true;
        }
        if (first_point == nullptr) {
            first_point = p;
        } else if (!in_class(p, first_point)) {
            answer = true;
            return true;
        }
        return false;
    });
    return answer;
}

bool KLN2_g_node::known_parallel_to(KLN2_g_node* other) {
    if (shares_coincidence_class(other))
        return false;
    if (is_same_line_class_with(other))
        return true;
    if (geometry_type() == 1) {
        KLN2_g_node* fa = fixed_carrier(this);
        KLN2_g_node* fb = fixed_carrier(other);
        if (fa != nullptr && fb != nullptr && fa->full_geometry() != nullptr && fb->full_geometry() != nullptr) {
            const double lin = lin_of(this);
            const double ang = ang_of(this);
            if (fa->full_geometry()->is_parallel_to(fb->full_geometry(), lin, ang) &&
                !fa->full_geometry()->is_identical_to(fb->full_geometry(), lin, ang, false))
                return true;
        }
    }
    if (geometry_type() == 1 && other->geometry_type() == 1) {
        KLN2_h_node_stack pattern_bonds;
        bonds_of(this, kPatternBond, &pattern_bonds);
        bool found = false;
        for_each_in_order(pattern_bonds, [&](KLN2_h_node* e) {
            KLN2_g_node* pattern = e->d_node()->pattern_end_node();
            found = in_class(e->far_node(), other) && pattern != nullptr && pattern->geometry_type() == 14 &&
                    pattern->reference_count() > 0;
            return found;
        });
        if (found)
            return true;
    }
    return false;
}

// --- Concentric connections ----------------------------------------------------------------------

int KLN2_g_node::concentric_connection(KLN2_g_node* b, KLN2_g_node* line1, KLN2_g_node* line2,
                                       KLN2_g_node_stack* visited, KLN2_flag* flag, KLN2_h_node_stack* path) {
    KLN2_g_node* a = this;
    const double lin = lin_of(a);
    const double ang = ang_of(a);
    auto push = [path](KLN2_h_node* e) {
        if (path != nullptr)
            path->push(e);
    };
    auto circle_like = [](const KLN2_g_node* n) {
        const int t = n->geometry_type();
        return t == 2 || t == 3 || t == 10;
    };
    auto geometries_coincide = [&](KLN2_g_node* x, KLN2_g_node* y) {
        return x->full_geometry() != nullptr && y->full_geometry() != nullptr &&
               x->full_geometry()->coincides_with(y->full_geometry(), nullptr, lin, ang);
    };
    // 1.
    KLN2_h_node_stack p_bonds;
    a->collect_bonds_of_two_types(KLN_COINCIDENT, KLN_DISTANCE, &p_bonds, nullptr);
    KLN2_g_node* fa = fixed_carrier(a);
    KLN2_g_node* fb = fixed_carrier(b);
    int answer = 0;
    // 2.
    for_each_in_order(p_bonds, [&](KLN2_h_node* p) {
        if (p->d_node()->is_equal_d_node())
            return false;
        KLN2_g_node* f = p->far_node();
        if (f == nullptr)
            return false;
        if (in_class(f, b)) {
            push(p);
            answer = 1;
            return true;
        }
        if (p->d_node()->type != KLN_COINCIDENT)
            return false;
        if (circle_like(f) && f->is_concentric_class_with(b)) {
            if (path != nullptr) {
                push(p);
                b->find_concentric_path(f, path);
            }
            answer = f->has_nonzero_radius() ? 1 : 2;
            return true;
        }
        const int ft = f->geometry_type();
        if (ft == 4 || ft == 5 || ft == 6 || ft == 16)
            return false;
        KLN2_g_node* ff = fixed_carrier(f);
        if (fb != nullptr && ff != nullptr && (line1 == nullptr || !in_class(f, line1)) &&
            (line2 == nullptr || !in_class(f, line2)) && !geometries_coincide(ff, fb)) {
            answer = 1;
            return true;
        }
        return false;
    });
    if (answer != 0)
        return answer;
    // 3.
    KLN2_h_node_stack b_coincident;
    b->collect_bonds_of_type(KLN_COINCIDENT, &b_coincident, nullptr);
    KLN2_h_node_stack a_coincident;
    a->collect_bonds_of_type(KLN_COINCIDENT, &a_coincident, nullptr);
    for_each_in_order(b_coincident, [&](KLN2_h_node* r) {
        KLN2_g_node* g = r->far_node();
        if (g == nullptr)
            return false;
        if (g->geometry_type() == 1) {
            KLN2_h_node* via = nullptr;
            for_each_in_order(a_coincident, [&](KLN2_h_node* p) {
                KLN2_g_node* far = p->far_node();
                if (far != nullptr && far->known_parallel_to(g))
                    via = p;
                return via != nullptr;
            });
            if (via != nullptr) {
                push(r);
                push(via);
                answer = 1;
                return true;
            }
            KLN2_g_node* fg = fixed_carrier(g);
            if (fa != nullptr && fg != nullptr && line1 != nullptr && line2 != nullptr && !in_class(g, line1) &&
                !in_class(g, line2) && !geometries_coincide(fa, fg)) {
                answer = 1;
                return true;
            }
        } else if (circle_like(g) && g->is_concentric_class_with(a)) {
            if (path != nullptr) {
                push(r);
                KLN2_find_concentric search(g, pool_of(a), 0, path, false);
                a->search_all_connected(&search, nullptr, true, true);
            }
            answer = g->has_nonzero_radius() ? 1 : 2;
            return true;
        }
        return false;
    });
    if (answer != 0)
        return answer;
    // 4.
    a->flag_through_sets(flag, visited, nullptr);
    b->flag_through_sets(flag, visited, nullptr);
    // 5. Symmetries.
    KLN2_h_node_stack qa;
    KLN2_h_node_stack qb;
    bonds_of(a, kMemberBond, &qa);
    bonds_of(b, kMemberBond, &qb);
    for_each_in_order(qa, [&](KLN2_h_node* q) {
        const member_view v = read_member_bond(q);
        KLN2_g_node* m = v.star.centre;
        KLN2_g_node* o = v.partner;
        if (m == nullptr || o == nullptr || flag->is_marked(o))
            return false;
        KLN2_g_node* m1 = mirror_partner(line1, m);
        KLN2_g_node* m2 = mirror_partner(line2, m);
        if (self_symmetric_about(b, m)) {
            if (o->concentric_connection(b, m1, m2, visited, flag, path) != 0) {
                push(q);
                answer = 1;
                return true;
            }
            return false;
        }
        for_each_in_order(qb, [&](KLN2_h_node* r) {
            const member_view w = read_member_bond(r);
            if (!in_class(w.star.centre, m) || w.partner == nullptr || flag->is_marked(w.partner))
                return false;
            if (o->concentric_connection(w.partner, m1, m2, visited, flag, path) != 0) {
                push(q);
                push(r);
                answer = 1;
                return true;
            }
            return false;
        });
        return answer != 0;
    });
    if (answer != 0)
        return answer;
    for_each_in_order(qb, [&](KLN2_h_node* r) {
        const member_view w = read_member_bond(r);
        KLN2_g_node* m = w.star.centre;
        if (m == nullptr || w.partner == nullptr || flag->is_marked(w.partner) || !self_symmetric_about(a, m))
            return false;
        KLN2_g_node* m1 = mirror_partner(line1, m);
        KLN2_g_node* m2 = mirror_partner(line2, m);
        if (a->concentric_connection(w.partner, m1, m2, visited, flag, path) != 0) {
            push(r);
            answer = 1;
            return true;
        }
        return false;
    });
    if (answer != 0)
        return answer;
    // 6. Midpoints.
    KLN2_h_node_stack mids;
    a->collect_bonds_of_type(kMidEndBond, &mids, nullptr);
    b->collect_bonds_of_type(kMidEndBond, &mids, nullptr);
    for_each_in_order(mids, [&](KLN2_h_node* e) {
        const star_view s = read_star(star_of(e), kMidEndBond, kMidMiddleBond);
        if (s.centre != nullptr && (in_class(s.centre, a) || in_class(s.centre, b)) && s.m1 != nullptr &&
            s.m2 != nullptr && s.m1->linked_through_lines(s.m2)) {
            answer = 1;
            return true;
        }
        return false;
    });
    return answer;
}

int KLN2_points_apart_state(KLN2_g_node* x1, KLN2_g_node* x2, KLN2_g_node* line1, KLN2_g_node* line2,
                            KLN2_h_node_stack* path) {
    if (x1 == nullptr || x2 == nullptr)
        return 0;
    // 1. Two fixed carriers at different places.
    KLN2_g_node* f1 = fixed_carrier(x1);
    KLN2_g_node* f2 = fixed_carrier(x2);
    if (f1 != nullptr && f2 != nullptr && f1->full_geometry() != nullptr && f2->full_geometry() != nullptr &&
        !f1->full_geometry()->is_identical_to(f2->full_geometry(), lin_of(x1), ang_of(x1), false))
        return 1;
    // 2. Distances and coincidences that hold the points apart.
    KLN2_g_node* z = f2 != nullptr ? x1 : x2;
    KLN2_g_node* w = z == x1 ? x2 : x1;
    KLN2_h_node_stack bonds;
    z->collect_bonds_of_two_types(KLN_COINCIDENT, KLN_DISTANCE, &bonds, nullptr);
    int answer = 0;
    for_each_in_order(bonds, [&](KLN2_h_node* e) {
        KLN2_d_node* d = e->d_node();
        if (d->is_equal_member_d_node())
            return false;
        KLN2_g_node* far = e->far_node();
        if (far == nullptr)
            return false;
        const bool plain = d->type == KLN_DISTANCE && d->value_node == nullptr;
        if (far->geometry_type() == 1) {
            KLN2_d_node* to_w = far->find_bond_to(KLN_DISTANCE, w, false);
            if (to_w != nullptr &&
                ((to_w->flags & KLN2_d_node::PATTERN_VALUE) == 0 || std::fabs(to_w->current_value()) > lin_of(far))) {
                answer = 1;
                return true;
            }
            if (plain && (w->is_coincident_with(far, nullptr, nullptr) ||
                          ((f1 != nullptr || f2 != nullptr) && fixed_carrier(far) != nullptr))) {
                answer = 1;
                return true;
            }
        } else if (far->geometry_type() == 0 && plain) {
            KLN2_h_node_stack far_distances;
            far->collect_bonds_of_type(KLN_DISTANCE, &far_distances, nullptr);
            for_each_in_order(far_distances, [&](KLN2_h_node* g) {
                if (g->d_node() != d && !g->d_node()->is_equal_member_d_node() && in_class(g->far_node(), w))
                    answer = 1;
                return answer != 0;
            });
            if (answer != 0)
                return true;
        }
        return false;
    });
    if (answer != 0)
        return answer;
    // 3. The concentric connection, with marks cleared afterwards.
    KLN2_auto_flag flag(pool_of(x1));
    KLN2_g_node_stack visited;
    answer = x1->concentric_connection(x2, line1, line2, &visited, &flag, path);
    for (int i = 0; i < visited.size(); ++i)
        flag.clear_mark(visited[static_cast<std::uint64_t>(i)]);
    return answer;
}
