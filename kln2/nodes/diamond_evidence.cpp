// Evidence that the two lines of a zero diamond cross: small, fixed
// configurations of points, lines, distances and symmetries around them,
// recognised on the graph alone (classes and bond kinds; a distance value is
// only compared with the linear resolution). Each test is a nest of scans
// over bond lists in collection order, answering true at the first complete
// match; minimum bond counts and class exclusions are tested before a list
// is scanned deeper.

#include "kln2/nodes/g_node.h"

#include "kln2/geometry/dimension_data.h"
#include "kln2/geometry/geometry.h"
#include "kln2/nodes/d_node.h"
#include "kln2/nodes/flag.h"
#include "kln2/nodes/path_searches.h"
#include "kln2/nodes/r_node.h"
#include "kln2_types.h"

#include <cmath>

namespace {

constexpr int kMemberBond = 37;

// In the class of: both classes positive and equal.
bool in_cls(const KLN2_g_node* a, const KLN2_g_node* b) {
    return a != nullptr && b != nullptr && a->shares_coincidence_class(b);
}
bool is_point(const KLN2_g_node* n) { return n != nullptr && n->geometry_type() == 0; }
bool is_line(const KLN2_g_node* n) { return n != nullptr && n->geometry_type() == 1; }
bool par(const KLN2_g_node* a, const KLN2_g_node* b) { return a != nullptr && b != nullptr && a->is_parallel_class_with(b); }
bool perp(const KLN2_g_node* a, const KLN2_g_node* b) {
    return a != nullptr && b != nullptr && a->is_perpendicular_class_with(b);
}
double lin_of(const KLN2_g_node* n) { return n->manager_globals != nullptr ? n->manager_globals->res_linear : 0.0; }

// The bonds of a type, collected through sets, in collection order.
struct bond_list {
    bond_list(KLN2_g_node* n, int type) { n->collect_bonds_of_type(type, &stack, nullptr); }
    int size() const { return stack.size(); }
    // i-th in collection order.
    KLN2_h_node* at(int i) const { return stack[static_cast<std::uint64_t>(stack.size() - 1 - i)]; }
    template <class F>
    bool any(F&& f) const {
        for (int i = 0; i < size(); ++i)
            if (f(at(i)))
                return true;
        return false;
    }
    KLN2_h_node_stack stack;
};

bool usable_distance(const KLN2_d_node* d) {
    return d->type == KLN_DISTANCE && !d->is_equal_d_node() && d->value_node == nullptr;
}

// A pattern-value distance whose current value is below the resolution.
bool zero_pattern_value(const KLN2_d_node* d, double lin) {
    return (d->flags & KLN2_d_node::PATTERN_VALUE) != 0 && std::fabs(d->current_value()) < lin;
}

bool not_in_either(const KLN2_g_node* n, const KLN2_g_node* p, const KLN2_g_node* q) {
    return !in_cls(n, p) && !in_cls(n, q);
}

// A distance bond of n, not of the equal family, to a line that shares a
// coincident point with e.
bool distance_to_line_sharing_point(KLN2_g_node* n, KLN2_g_node* e) {
    return bond_list(n, KLN_DISTANCE).any([&](KLN2_h_node* h) {
        KLN2_g_node* far = h->far_node();
        return !h->d_node()->is_equal_d_node() && is_line(far) && far->common_coincident_point(e) != nullptr;
    });
}

} // namespace

// --- Helpers -----------------------------------------------------------------------------------

bool KLN2_g_node::has_distance_to_line_along(const QTW_vec2& direction) {
    const double ang = manager_globals != nullptr ? manager_globals->res_angular : 0.0;
    return bond_list(this, KLN_DISTANCE).any([&](KLN2_h_node* h) {
        if (h->d_node()->outside_first_list())
            return false;
        KLN2_g_node* far = h->far_node();
        if (!is_line(far))
            return false;
        KLN2_g_node* carrier = far->fixed_node_through_sets(nullptr, nullptr);
        if (carrier == nullptr || carrier->full_geometry() == nullptr)
            return false;
        const QTW_vec2 d = carrier->full_geometry()->line_direction(true, true);
        return std::fabs(d * direction) <= ang;
    });
}

KLN2_d_node* KLN2_g_node::distance_d_node_to_class(KLN2_g_node* other) {
    KLN2_d_node* found = nullptr;
    bond_list(this, KLN_DISTANCE).any([&](KLN2_h_node* h) {
        KLN2_d_node* d = h->d_node();
        if (in_cls(h->far_node(), other) && !d->is_equal_d_node() && !d->is_renormalise_d_node() &&
            (d->flags & KLN2_d_node::PATTERN_VALUE) == 0 && d->value_node == nullptr)
            found = d;
        return found != nullptr;
    });
    return found;
}

bool KLN2_g_node::mirrored_point_offset(KLN2_g_node* axis) {
    KLN2_g_node* o = this;
    return bond_list(o, KLN_COINCIDENT).any([&](KLN2_h_node* c) {
        KLN2_g_node* n = c->far_node();
        if (!is_point(n))
            return false;
        return bond_list(n, kMemberBond).any([&](KLN2_h_node* q) {
            KLN2_g_node* r = nullptr;
            KLN2_g_node* x = nullptr;
            if (!KLN2_symmetry_of_member_bond(q, &r, &x) || !in_cls(x, axis) || r == nullptr)
                return false;
            return bond_list(r, KLN_COINCIDENT).any([&](KLN2_h_node* c2) {
                KLN2_g_node* s = c2->far_node();
                if (!is_line(s) || !par(s, o))
                    return false;
                return bond_list(s, KLN_DISTANCE).any([&](KLN2_h_node* e) {
                    KLN2_g_node* far = e->far_node();
                    return is_line(far) && n->is_coincident_with(far, nullptr, nullptr);
                });
            });
        });
    });
}

void KLN2_g_node::collect_equal_linked_lines(KLN2_g_node_stack* out) {
    KLN2_auto_reset_flag flag(this);
    KLN2_g_node_stack pending;
    pending.push(this);
    KLN2_g_node* n = nullptr;
    while (pending.pop(&n)) {
        if (flag.is_marked(n))
            continue;
        flag.set_mark(n);
        out->push(n);
        KLN2_h_node_stack equal;
        n->collect_selected_bonds(&equal, nullptr);
        for (int i = 0; i < equal.size(); ++i) {
            KLN2_g_node* far = equal[static_cast<std::uint64_t>(i)]->far_node();
            if (is_line(far) && !flag.is_marked(far))
                pending.push(far);
        }
    }
}

// --- The patterns ------------------------------------------------------------------------------

bool KLN2_g_node::mirrored_distance_ladder(KLN2_g_node* b, KLN2_g_node* p, KLN2_g_node* q) {
    KLN2_g_node* a = this;
    const bond_list b_distances(b, KLN_DISTANCE);
    const bond_list a_coincident(a, KLN_COINCIDENT);
    if (b_distances.size() == 0 || a_coincident.size() < 2)
        return false;
    return bond_list(a, kMemberBond).any([&](KLN2_h_node* sym) {
        KLN2_g_node* e = nullptr;
        KLN2_g_node* x = nullptr;
        if (!KLN2_symmetry_of_member_bond(sym, &e, &x) || e == nullptr || !par(x, b))
            return false;
        return b_distances.any([&](KLN2_h_node* dh) {
            KLN2_g_node* h = dh->far_node();
            if (dh->d_node()->is_equal_d_node() || !is_line(h) || h->common_coincident_point(e) == nullptr)
                return false;
            return a_coincident.any([&](KLN2_h_node* c) {
                KLN2_g_node* o = c->far_node();
                if (!is_point(o) || !not_in_either(o, p, q))
                    return false;
                return bond_list(o, KLN_COINCIDENT).any([&](KLN2_h_node* c2) {
                    KLN2_g_node* u = c2->far_node();
                    return is_line(u) && u != a && !in_cls(u, a) && !in_cls(u, b) && !in_cls(u, h) &&
                           !in_cls(u, x) && par(u, x) && distance_to_line_sharing_point(u, e);
                });
            });
        });
    });
}

bool KLN2_g_node::fixed_direction_offset_points(KLN2_g_node* b, KLN2_g_node*, KLN2_g_node*) {
    QTW_vec2 d(0.0, 0.0);
    if (!find_fixed_direction(&d))
        return false;
    const bond_list coincident(b, KLN_COINCIDENT);
    if (coincident.size() < 2)
        return false;
    for (int i = 0; i < coincident.size(); ++i) {
        KLN2_g_node* first = coincident.at(i)->far_node();
        if (!is_point(first) || !first->has_distance_to_line_along(d))
            continue;
        for (int j = i + 1; j < coincident.size(); ++j) {
            KLN2_g_node* second = coincident.at(j)->far_node();
            if (is_point(second) && second != first && second->has_distance_to_line_along(d))
                return true;
        }
    }
    return false;
}

bool KLN2_mirrored_distance_pair(KLN2_g_node* a, KLN2_g_node* b, KLN2_g_node* p, KLN2_g_node* q) {
    const bond_list members(p, kMemberBond);
    bool ended = false;
    const bool found = members.any([&](KLN2_h_node* sym) {
        KLN2_g_node* e = nullptr;
        KLN2_g_node* x = nullptr;
        if (!KLN2_symmetry_of_member_bond(sym, &e, &x) || e == nullptr)
            return false;
        KLN2_g_node* f = par(a, x) ? a : (par(b, x) ? b : nullptr);
        if (f == nullptr)
            return false;
        KLN2_g_node* g = f == a ? b : a;
        KLN2_d_node* d0 = f->distance_d_node_to_class(e);
        if (d0 == nullptr)
            return false;
        const bond_list g_coincident(g, KLN_COINCIDENT);
        if (g_coincident.size() == 0) {
            ended = true;
            return true;
        }
        return g_coincident.any([&](KLN2_h_node* c) {
            KLN2_g_node* h = c->far_node();
            if (!not_in_either(h, p, q))
                return false;
            const bond_list h_coincident(h, KLN_COINCIDENT);
            if (h_coincident.size() < 2)
                return false;
            return h_coincident.any([&](KLN2_h_node* c2) {
                KLN2_g_node* o = c2->far_node();
                if (!is_line(o) || in_cls(o, f) || !par(o, x))
                    return false;
                if (o->mirrored_point_offset(x))
                    return true;
                return bond_list(o, kMemberBond).any([&](KLN2_h_node* q2) {
                    KLN2_g_node* r = nullptr;
                    KLN2_g_node* x2 = nullptr;
                    if (!KLN2_symmetry_of_member_bond(q2, &r, &x2) || !in_cls(x2, x) || r == nullptr)
                        return false;
                    KLN2_d_node* d = o->distance_d_node_to_class(r);
                    return d != nullptr && d != d0;
                });
            });
        });
    });
    return found && !ended;
}

bool KLN2_g_node::parallel_offset_point(KLN2_g_node* b, KLN2_g_node* p, KLN2_g_node* q) {
    KLN2_g_node* a = this;
    return bond_list(b, KLN_COINCIDENT).any([&](KLN2_h_node* c) {
        KLN2_g_node* y = c->far_node();
        if (!is_point(y) || !not_in_either(y, p, q))
            return false;
        return bond_list(y, KLN_COINCIDENT).any([&](KLN2_h_node* c2) {
            KLN2_g_node* d = c2->far_node();
            if (!is_line(d) || d == a || d == b || in_cls(d, a) || in_cls(d, b) || !par(d, a))
                return false;
            return bond_list(d, KLN_COINCIDENT).any([&](KLN2_h_node* c3) {
                KLN2_g_node* z = c3->far_node();
                if (!is_point(z) || z == y || in_cls(z, y))
                    return false;
                return bond_list(z, KLN_DISTANCE).any([&](KLN2_h_node* e) { return in_cls(e->far_node(), a); });
            });
        });
    });
}

bool KLN2_g_node::point_distance_to(KLN2_g_node* b) {
    KLN2_g_node* a = this;
    return bond_list(b, KLN_COINCIDENT).any([&](KLN2_h_node* c) {
        KLN2_g_node* pt = c->far_node();
        if (!is_point(pt))
            return false;
        return bond_list(pt, KLN_DISTANCE).any([&](KLN2_h_node* e) {
            KLN2_d_node* d = e->d_node();
            return usable_distance(d) && !zero_pattern_value(d, lin_of(pt)) && in_cls(e->far_node(), a);
        });
    });
}

bool KLN2_g_node::perpendicular_frame(KLN2_g_node* b, KLN2_g_node* p, KLN2_g_node* q) {
    KLN2_g_node* a = this;
    const bond_list a_coincident(a, KLN_COINCIDENT);
    if (a_coincident.size() < 3)
        return false;
    return a_coincident.any([&](KLN2_h_node* c) {
        KLN2_g_node* n = c->far_node();
        if (!is_point(n) || !not_in_either(n, p, q))
            return false;
        return bond_list(n, KLN_DISTANCE).any([&](KLN2_h_node* dh) {
            KLN2_d_node* d = dh->d_node();
            if (!usable_distance(d) || d->is_renormalise_d_node())
                return false;
            const double value = d->data != nullptr ? d->data->effective_value(n->manager_globals) : d->value();
            if ((d->flags & KLN2_d_node::PATTERN_VALUE) != 0 && std::fabs(value) < lin_of(n))
                return false;
            KLN2_g_node* e = dh->far_node();
            if (!is_point(e) || !not_in_either(e, p, q))
                return false;
            KLN2_g_node* g = n->common_coincident_line(e, nullptr, nullptr);
            if (g == nullptr || !perp(g, a))
                return false;
            const bond_list e_coincident(e, KLN_COINCIDENT);
            if (e_coincident.size() < 2)
                return false;
            return e_coincident.any([&](KLN2_h_node* c2) {
                KLN2_g_node* l = c2->far_node();
                if (!is_line(l) || !par(l, a) || in_cls(l, a) || in_cls(l, b) || in_cls(l, g))
                    return false;
                const bond_list l_coincident(l, KLN_COINCIDENT);
                if (l_coincident.size() < 2)
                    return false;
                return l_coincident.any([&](KLN2_h_node* c3) {
                    KLN2_g_node* o = c3->far_node();
                    return is_point(o) && o != n && o != e && not_in_either(o, p, q) && !in_cls(o, n) &&
                           !in_cls(o, e) && o->is_coincident_with(b, nullptr, nullptr);
                });
            });
        });
    });
}

bool KLN2_g_node::parallel_perpendicular_chain(KLN2_g_node* b, KLN2_g_node* p, KLN2_g_node* q) {
    KLN2_g_node* a = this;
    const bond_list b_coincident(b, KLN_COINCIDENT);
    if (b_coincident.size() <= 3)
        return false;
    return b_coincident.any([&](KLN2_h_node* c) {
        KLN2_g_node* n = c->far_node();
        if (!is_point(n) || !not_in_either(n, p, q))
            return false;
        const bond_list n_coincident(n, KLN_COINCIDENT);
        if (n_coincident.size() < 2)
            return false;
        return n_coincident.any([&](KLN2_h_node* c2) {
            KLN2_g_node* d = c2->far_node();
            if (!is_line(d) || !par(d, a) || d == a || d == b || in_cls(d, a) || in_cls(d, b))
                return false;
            const bond_list d_coincident(d, KLN_COINCIDENT);
            if (d_coincident.size() < 2)
                return false;
            return d_coincident.any([&](KLN2_h_node* c3) {
                KLN2_g_node* h = c3->far_node();
                if (!is_point(h) || h == n || !not_in_either(h, p, q) || in_cls(h, n))
                    return false;
                const bond_list h_coincident(h, KLN_COINCIDENT);
                if (h_coincident.size() < 2)
                    return false;
                return h_coincident.any([&](KLN2_h_node* c4) {
                    KLN2_g_node* t = c4->far_node();
                    if (!is_line(t) || !perp(t, a) || in_cls(t, a) || in_cls(t, b) || in_cls(t, d) || t == d)
                        return false;
                    const bond_list t_coincident(t, KLN_COINCIDENT);
                    if (t_coincident.size() < 2)
                        return false;
                    return t_coincident.any([&](KLN2_h_node* c5) {
                        KLN2_g_node* v = c5->far_node();
                        return is_point(v) && v != h && not_in_either(v, p, q) && !in_cls(v, d) &&
                               !in_cls(v, h) && v->is_coincident_with(b, nullptr, nullptr) &&
                               v->linked_through_lines(h);
                    });
                });
            });
        });
    });
}

bool KLN2_g_node::tangent_circle_centre_on(KLN2_g_node* b) {
    if (!is_line(this) || !is_line(b))
        return false;
    return bond_list(this, KLN_TANGENT).any([&](KLN2_h_node* t) {
        KLN2_g_node* c = t->far_node();
        if (c == nullptr || (c->geometry_type() != 2 && c->geometry_type() != 10) || !c->has_nonzero_radius())
            return false;
        KLN2_g_node* k = c->find_connected_point(false);
        if (k == nullptr)
            return false;
        if (k->is_coincident_with(b, nullptr, nullptr))
            return true;
        KLN2_d_node* d = k->find_bond_to(KLN_DISTANCE, b, false);
        if (d == nullptr)
            return false;
        if ((d->flags & KLN2_d_node::PATTERN_VALUE) == 0)
            return true;
        if (c->references == nullptr)
            return false;
        const int limit = c->reference_count();
        int seen = 0;
        bool differs = false;
        c->references->for_each([&](KLN2_node* e) {
            if (differs || seen >= limit)
                return 0;
            ++seen;
            auto* r = static_cast<KLN2_r_node*>(static_cast<KLN2_hr_node*>(e)->target);
            if (r != nullptr &&
                ((r->flags & 4u) == 0 || std::fabs(r->reference_value() - d->current_value()) > lin_of(this)))
                differs = true;
            return 0;
        });
        return differs;
    });
}

bool KLN2_g_node::equal_family_offset(KLN2_g_node* b) {
    KLN2_g_node* a = this;
    KLN2_g_node_stack lines;
    a->collect_equal_linked_lines(&lines);
    if (lines.size() < 2)
        return false;
    for (int i = lines.size() - 1; i >= 0; --i) {
        KLN2_g_node* n = lines[static_cast<std::uint64_t>(i)];
        if (in_cls(n, a) || in_cls(n, b) || n == a)
            continue;
        const bond_list n_coincident(n, KLN_COINCIDENT);
        if (n_coincident.size() < 2)
            continue;
        const bool found = n_coincident.any([&](KLN2_h_node* c) {
            KLN2_g_node* m3 = c->far_node();
            if (!is_point(m3))
                return false;
            return bond_list(m3, KLN_DISTANCE).any([&](KLN2_h_node* dh) {
                KLN2_g_node* m4 = dh->far_node();
                if (!usable_distance(dh->d_node()) || !is_point(m4))
                    return false;
                KLN2_g_node* e = m3->common_coincident_line(m4, nullptr, nullptr);
                if (e == nullptr)
                    return false;
                const bond_list e_distances(e, KLN_DISTANCE);
                if (e_distances.size() == 0)
                    return false;
                return bond_list(m4, KLN_COINCIDENT).any([&](KLN2_h_node* c2) {
                    KLN2_g_node* f = c2->far_node();
                    if (!is_line(f) || !par(f, b))
                        return false;
                    KLN2_g_node* w = KLN2_common_coincident_with_two(n, f, nullptr, nullptr, nullptr);
                    if (w == nullptr)
                        return false;
                    return e_distances.any([&](KLN2_h_node* ed) {
                        return usable_distance(ed->d_node()) && in_cls(ed->far_node(), w);
                    });
                });
            });
        });
        if (found)
            return true;
    }
    return false;
}
