// Questions about the coincidence structure around geometry nodes, asked
// before an implied relation is derived or a geometry is placed from its
// fixed neighbours, and the placement of a geometry from fixed sources.

#include "kln2/geometry/geometry.h"
#include "kln2/geometry/help_point.h"
#include "kln2/geometry/dimension_data.h"
#include "kln2/geometry/line.h"
#include "kln2/geometry/point_queries.h"
#include "kln2/geometry/transform_matching.h"
#include "kln2/evaluate/idimension_system.h"
#include "kln2/nodes/d_node.h"
#include "kln2/nodes/flag.h"
#include "kln2/nodes/g_node.h"
#include "kln2/nodes/g_node_walk.h"
#include "kln2/nodes/path_searches.h"
#include "kln2/nodes/r_node.h"
#include "kln2_types.h"

#include <cmath>

using namespace kln2_g_node_walk;

namespace {

constexpr double pi = 3.14159265358979323846;

bool circle_like(const KLN2_g_node* n) {
    const int t = n->geometry_type();
    return t == 2 || t == 10;
}

QTW_vec2 position_of(const KLN2_g_node* n) {
    const KLN2_geometry* g = n->full_geometry();
    return g != nullptr ? g->position() : QTW_vec2(0.0, 0.0);
}

// The entries of a collection, oldest first.
template <class F>
void each_collected(const KLN2_h_node_stack& s, F&& f) {
    for (int i = s.size() - 1; i >= 0; --i)
        if (f(s[static_cast<std::uint64_t>(i)]))
            return;
}

// Far nodes of the node's coincident bonds (through sets) of a type code.
template <class F>
void each_coincident_of_type(KLN2_g_node* node, int type, F&& f) {
    KLN2_h_node_stack bonds;
    node->collect_bonds_of_type(KLN_COINCIDENT, &bonds, nullptr);
    each_collected(bonds, [&](KLN2_h_node* e) {
        KLN2_g_node* far = e->far_node();
        return far != nullptr && far->geometry_type() == type && f(far, e);
    });
}

// The first active reference of the node whose relation is not done.
KLN2_r_node* first_pending_reference(const KLN2_g_node* node) {
    if (node->references == nullptr)
        return nullptr;
    for (int i = 0; i < node->references->active_count; ++i) {
        auto* entry = static_cast<KLN2_hr_node*>(node->references->entry(i));
        KLN2_r_node* r = entry != nullptr ? entry->r_node() : nullptr;
        if (r != nullptr && !r->is_done())
            return r;
    }
    return nullptr;
}

bool plain_distance(const KLN2_d_node* d) {
    return !d->is_equal_d_node() && !d->is_renormalise_d_node() && d->value_node == nullptr;
}

// The two nodes coincide: a coincident bond joins them or their classes
// say so.
bool coincide(KLN2_g_node* a, KLN2_g_node* b) {
    return a->shares_coincidence_class(b) || a->find_bond_to(KLN_COINCIDENT, b, false) != nullptr ||
           a->is_coincident_with(b, nullptr, nullptr);
}

} // namespace

// --- Coincident neighbours -------------------------------------------------------------------------

KLN2_g_node* KLN2_common_coincident_with_two(KLN2_g_node* node, KLN2_g_node* other, KLN2_g_node* excluded,
                                             KLN2_d_node** out_bond, KLN2_d_node** out_other_bond) {
    if (out_bond != nullptr)
        *out_bond = nullptr;
    if (out_other_bond != nullptr)
        *out_other_bond = nullptr;
    if (node == nullptr || other == nullptr)
        return nullptr;
    KLN2_h_node_stack theirs;
    other->collect_bonds_of_type(KLN_COINCIDENT, &theirs, nullptr);
    if (theirs.size() == 0)
        return nullptr;
    KLN2_h_node_stack mine;
    node->collect_bonds_of_type(KLN_COINCIDENT, &mine, nullptr);
    KLN2_g_node* found = nullptr;
    each_collected(mine, [&](KLN2_h_node* e) {
        KLN2_g_node* p = e->far_node();
        if (p == nullptr || p->geometry_type() != 0)
            return false;
        if (excluded != nullptr && excluded->shares_coincidence_class(p))
            return false;
        KLN2_d_node* theirs_d = nullptr;
        if (!other->is_coincident_with(p, &theirs_d, &theirs))
            return false;
        found = p;
        if (out_bond != nullptr)
            *out_bond = e->d_node();
        if (out_other_bond != nullptr)
            *out_other_bond = theirs_d;
        return true;
    });
    return found;
}

KLN2_d_node* KLN2_g_node::find_coincident_d_node(KLN2_g_node* node) {
    KLN2_d_node* found = nullptr;
    each_entry(bonds, true, [&](KLN2_h_node* e) {
        if (both_halves_passive(e) || e->d_node() == nullptr || e->d_node()->type != KLN_COINCIDENT ||
            e->far_node() != node)
            return false;
        found = e->d_node();
        return true;
    });
    return found;
}

KLN2_d_node* KLN2_g_node::find_bond_of_type_to(KLN2_g_node* node, int type, int kind) {
    if (node == nullptr)
        return nullptr;
    KLN2_h_node_stack collected;
    collect_bonds_of_type(type, &collected, nullptr);
    // From the end of the collection.
    for (int i = 0; i < collected.size(); ++i) {
        KLN2_h_node* e = collected[static_cast<std::uint64_t>(i)];
        KLN2_g_node* far = e->far_node();
        if (e->d_node()->kind_code() == kind && far != nullptr && far->shares_coincidence_class(node))
            return e->d_node();
    }
    return nullptr;
}

KLN2_g_node* KLN2_g_node::coincident_point_at_parameter(double t, KLN2_d_node** out_bond) {
    const int type = geometry_type();
    const KLN2_geometry* g = full_geometry();
    if (type < 4 || type > 6 || bonds == nullptr || g == nullptr)
        return nullptr;
    const double res = g->parameter_resolution();
    KLN2_g_node* found = nullptr;
    each_coincident_of_type(this, 0, [&](KLN2_g_node* p, KLN2_h_node* e) {
        KLN2_d_node* d = e->d_node();
        KLN2_help_point* help = d->data != nullptr ? d->data->help_point_on(g) : nullptr;
        if (help == nullptr || std::fabs(help->parameter(g->g2_globals, true) - t) > res)
            return false;
        found = p;
        if (out_bond != nullptr)
            *out_bond = d;
        return true;
    });
    return found;
}

bool KLN2_g_node::fixed_centre_position(QTW_vec2* out) {
    if (KLN2_g_node* n = fixed_node_through_sets(nullptr, nullptr)) {
        *out = position_of(n);
        return true;
    }
    KLN2_h_node_stack concentric;
    collect_bonds_of_type(KLN_CONCENTRIC, &concentric, nullptr);
    bool found = false;
    each_collected(concentric, [&](KLN2_h_node* e) {
        KLN2_g_node* far = e->far_node();
        KLN2_g_node* n = far != nullptr ? far->fixed_node_through_sets(nullptr, nullptr) : nullptr;
        if (n == nullptr)
            return false;
        *out = position_of(n);
        found = true;
        return true;
    });
    return found;
}

bool KLN2_g_node::has_point_on(KLN2_g_node* node) {
    const KLN2_geometry* g = full_geometry();
    if (node == nullptr || node->geometry_type() != 0 || g == nullptr)
        return false;
    return KLN2_geometry_distance_from_point(position_of(node), g) < manager_globals->res_linear;
}

bool KLN2_g_node::fixed_lines_meet_at(KLN2_g_node* line_node, const KLN2_geometry* candidate) {
    if (line_node == nullptr || line_node->geometry_type() != 1 || candidate == nullptr)
        return true;
    const QTW_vec2 p = position_of(this);
    const double lin = manager_globals->res_linear;
    bool meet = true;
    each_coincident_of_type(this, 1, [&](KLN2_g_node* l, KLN2_h_node*) {
        if (!l->is_fixed() || l->shares_coincidence_class(line_node) || l->full_geometry() == nullptr)
            return false;
        QTW_vec2 q(0.0, 0.0);
        if (l->full_geometry()->line_intersection(candidate, &q) && (q - p).length() > lin) {
            meet = false;
            return true;
        }
        return false;
    });
    return meet;
}

bool KLN2_g_node::held_by_two_points() {
    if (geometry_type() != 1)
        return false;
    KLN2_g_node_stack anchored;
    bool held = false;
    each_coincident_of_type(this, 0, [&](KLN2_g_node* p, KLN2_h_node*) {
        if (!p->can_reach_fixed_node())
            return false;
        for (int i = 0; i < anchored.size(); ++i)
            if (!anchored[static_cast<std::uint64_t>(i)]->shares_coincidence_class(p)) {
                held = true;
                return true;
            }
        anchored.push(p);
        return false;
    });
    return held;
}

KLN2_g_node* KLN2_g_node::node_in_set(KLN2_g_node* node, KLN2_g_node** out_set) {
    if (out_set != nullptr)
        *out_set = nullptr;
    if (node == nullptr)
        return nullptr;
    KLN2_g_node* candidate = node;
    for (int i = -1; candidate != nullptr; candidate = node->member_g_node(++i)) {
        if (KLN2_g_node* set = candidate->my_set(false)) {
            if (out_set != nullptr)
                *out_set = set;
            return candidate;
        }
    }
    return nullptr;
}

KLN2_g_node* KLN2_g_node::find_item_in_set(KLN2_g_node* set) {
    if (set == nullptr)
        return nullptr;
    if (my_set(false) == set)
        return this;
    for (int i = 0; KLN2_g_node* m = member_g_node(i); ++i)
        if (m->my_set(false) == set)
            return m;
    return nullptr;
}

// --- Size and radius questions -------------------------------------------------------------------

bool KLN2_g_node::pending_reference_value(double* out) const {
    KLN2_r_node* r = first_pending_reference(this);
    if (r == nullptr)
        return false;
    if (out != nullptr)
        *out = r->reference_value();
    return true;
}

bool KLN2_g_node::has_pending_size_link(bool include_equal_radius) {
    if (first_pending_reference(this) != nullptr)
        return true;
    KLN2_h_node_stack collected;
    collect_bonds_of_two_types(KLN_DISTANCE, KLN_EQUAL_RADIUS, &collected, nullptr);
    bool pending = false;
    each_collected(collected, [&](KLN2_h_node* e) {
        KLN2_d_node* d = e->d_node();
        KLN2_g_node* far = e->far_node();
        if (far == nullptr)
            return false;
        bool counted = false;
        if (d->type == KLN_EQUAL_RADIUS)
            counted = include_equal_radius;
        else
            counted = plain_distance(d) && circle_like(far) && far->is_concentric_class_with(this);
        if (counted && first_pending_reference(far) != nullptr) {
            pending = true;
            return true;
        }
        return false;
    });
    return pending;
}

bool KLN2_g_node::radius_agrees_with_reference(KLN2_g_node* other) const {
    if (!is_fixed() || other == nullptr || full_geometry() == nullptr)
        return true;
    KLN2_r_node* r = first_pending_reference(other);
    if (r == nullptr)
        return true;
    return std::fabs(r->reference_value() - full_geometry()->circle_radius(true)) <= manager_globals->res_linear;
}

bool KLN2_g_node::find_known_radius(double* out) {
    KLN2_g_node_stack visited;
    bool found = false;
    depth_first(
        this, false,
        [&](KLN2_g_node* n) {
            if (found || !circle_like(n) || visited.contains(n))
                return false;
            visited.push(n);
            const KLN2_geometry* g = n->full_geometry();
            if (n->in_rigid_set() && g != nullptr) {
                *out = g->circle_radius(true);
                found = true;
                return false;
            }
            if (n->references != nullptr)
                for (int i = 0; i < n->references->active_count; ++i) {
                    auto* entry = static_cast<KLN2_hr_node*>(n->references->entry(i));
                    KLN2_r_node* r = entry != nullptr ? entry->r_node() : nullptr;
                    if (r != nullptr && (r->flags & 0x4u) != 0) {
                        *out = r->reference_value();
                        found = true;
                        return false;
                    }
                }
            return true;
        },
        [&](KLN2_g_node*, KLN2_h_node* e) -> KLN2_g_node* {
            KLN2_d_node* d = e->d_node();
            if (found || d == nullptr || (!d->is_set_membership() && d->type != KLN_EQUAL_RADIUS))
                return nullptr;
            return e->far_node();
        });
    return found;
}

// --- Checks before joining two circles' centres ------------------------------------------------------

bool KLN2_g_node::linked_through_lines(KLN2_g_node* other) {
    if (other == nullptr || (geometry_type() != 0 && other->geometry_type() != 0) || shares_coincidence_class(other))
        return false;
    if (find_bond_to(KLN_DISTANCE, other, false) != nullptr)
        return true;
    bool linked = false;
    each_coincident_of_type(this, 1, [&](KLN2_g_node* a, KLN2_h_node*) {
        each_coincident_of_type(other, 1, [&](KLN2_g_node* b, KLN2_h_node*) {
            if (a->shares_coincidence_class(b))
                return false;
            KLN2_d_node_stack distances;
            linked = a->line_reaches_through_offsets(b, &distances);
            return linked;
        });
        return linked;
    });
    return linked;
}

bool KLN2_g_node::coincident_circles_consistent(KLN2_g_node* other) {
    KLN2_h_node_stack theirs;
    other->collect_bonds_of_type(KLN_COINCIDENT, &theirs, nullptr);
    if (theirs.size() == 0)
        return true;
    KLN2_h_node_stack mine;
    collect_bonds_of_type(KLN_COINCIDENT, &mine, nullptr);
    bool consistent = true;
    each_collected(mine, [&](KLN2_h_node* e) {
        KLN2_g_node* c1 = e->far_node();
        if (c1 == nullptr || !circle_like(c1) || !c1->has_pending_size_link(false))
            return false;
        // Only the first such circle is examined.
        each_collected(theirs, [&](KLN2_h_node* t) {
            KLN2_g_node* c2 = t->far_node();
            if (c2 == nullptr || !circle_like(c2) || !c2->is_concentric_class_with(c1))
                return false;
            if (!c1->shares_coincidence_class(c2) && c2->has_pending_size_link(false)) {
                consistent = false;
                return true;
            }
            return false;
        });
        return true;
    });
    return consistent;
}

bool KLN2_g_node::no_tangent_distance_clash(KLN2_g_node* other) {
    KLN2_h_node_stack named;
    collect_bonds_of_type(37, &named, nullptr);
    bool clash = false;
    each_collected(named, [&](KLN2_h_node* e) {
        KLN2_g_node* g = KLN2_bond_other_g_node(e);
        KLN2_g_node* l = e->d_node()->named_line_node();
        if (g == nullptr || !g->shares_coincidence_class(other) || l == nullptr || l->geometry_type() != 1)
            return false;
        each_coincident_of_type(l, 0, [&](KLN2_g_node* h, KLN2_h_node*) {
            if (h->shares_coincidence_class(this) || h->shares_coincidence_class(other))
                return false;
            // The concentric group of h.
            KLN2_g_node_stack group;
            group.push(h);
            for (int i = 0; i < group.size(); ++i) {
                KLN2_g_node* n = group[static_cast<std::uint64_t>(i)];
                each_entry(n->bonds, true, [&](KLN2_h_node* c) {
                    KLN2_g_node* far = c->far_node();
                    if (c->d_node()->type == KLN_CONCENTRIC && far != nullptr && !group.contains(far))
                        group.push(far);
                    return false;
                });
            }
            for (int i = 0; i < group.size() && !clash; ++i) {
                KLN2_g_node* k = group[static_cast<std::uint64_t>(i)];
                if (!circle_like(k) || first_pending_reference(k) == nullptr)
                    continue;
                KLN2_h_node_stack tangents;
                k->collect_bonds_of_type(KLN_TANGENT, &tangents, nullptr);
                each_collected(tangents, [&](KLN2_h_node* te) {
                    KLN2_g_node* v = te->far_node();
                    if (v == nullptr || v->geometry_type() != 1 || !v->is_parallel_class_with(l))
                        return false;
                    KLN2_h_node_stack distances;
                    v->collect_bonds_of_type(KLN_DISTANCE, &distances, nullptr);
                    each_collected(distances, [&](KLN2_h_node* de) {
                        KLN2_g_node* b = de->far_node();
                        if (!plain_distance(de->d_node()) || b == nullptr || b->geometry_type() != 1 ||
                            !b->is_parallel_class_with(l))
                            return false;
                        clash = coincide(this, b) || coincide(other, b);
                        return clash;
                    });
                    return clash;
                });
            }
            return clash;
        });
        return clash;
    });
    return !clash;
}

bool KLN2_g_node::no_parallel_fixed_lines(KLN2_g_node* other) {
    KLN2_auto_flag flag(&manager_globals->flag_pool());
    KLN2_g_node_stack first;
    KLN2_g_node_stack second;
    auto gather = [&](KLN2_g_node* from, KLN2_g_node_stack* kept) {
        KLN2_h_node_stack collected;
        from->collect_bonds_of_two_types(KLN_DISTANCE, KLN_COINCIDENT, &collected, nullptr);
        each_collected(collected, [&](KLN2_h_node* e) {
            KLN2_g_node* l = e->far_node();
            if (l != nullptr && l->geometry_type() == 1 && l->is_fixed() && !flag.is_marked(l)) {
                KLN2_g_node_stack marked;
                l->flag_through_sets(&flag, &marked, nullptr);
                flag.set_mark(l);
                kept->push(l);
            }
            return false;
        });
    };
    gather(this, &first);
    if (first.size() == 0)
        return true;
    gather(other, &second);
    for (KLN2_g_node_stack* s : {&first, &second})
        for (int i = 0; i < s->size(); ++i) {
            KLN2_g_node* l = (*s)[static_cast<std::uint64_t>(i)];
            l->unflag_through_sets(&flag, nullptr);
            flag.clear_mark(l);
        }
    for (int i = 0; i < first.size(); ++i)
        for (int j = 0; j < second.size(); ++j)
            if (first[static_cast<std::uint64_t>(i)]->is_parallel_class_with(second[static_cast<std::uint64_t>(j)]))
                return false;
    return true;
}

bool KLN2_g_node::can_join_centres(KLN2_g_node* other, KLN2_g_node* first, KLN2_g_node* second) {
    if (other == nullptr || !not_both_fixed(other) || linked_through_lines(other))
        return false;
    bool blocked = false;
    each_coincident_of_type(this, 1, [&](KLN2_g_node* a, KLN2_h_node*) {
        each_coincident_of_type(other, 1, [&](KLN2_g_node* b, KLN2_h_node*) {
            KLN2_h_node* entry = nullptr;
            if (b->is_parallel_class_with(a) || !b->find_bond_entry_to(a, &entry))
                return false;
            each_coincident_of_type(a, 0, [&](KLN2_g_node* p, KLN2_h_node*) {
                if (coincide(p, b) && ((first != nullptr && p->is_concentric_class_with(first)) ||
                                       (second != nullptr && p->is_concentric_class_with(second))))
                    blocked = true;
                return blocked;
            });
            return blocked;
        });
        return blocked;
    });
    if (blocked)
        return false;
    return coincident_circles_consistent(other) && no_tangent_distance_clash(other) && no_parallel_fixed_lines(other);
}

bool KLN2_g_node::perpendicular_through_angles(KLN2_g_node* other) {
    if (other == nullptr)
        return false;
    if (is_parallel_class_with(other))
        return true;
    const double ang = manager_globals->res_angular;
    const double tol = manager_globals->precision;
    auto right_angle = [&](const KLN2_d_node* d) {
        if ((d->flags & KLN2_d_node::PATTERN_VALUE) == 0)
            return false;
        const double v = KLN2_periodic_reduce(d->value(), tol, 2.0 * pi, 0.0);
        return std::fabs(std::fabs(v) - 0.5 * pi) < ang;
    };
    KLN2_h_node_stack angles;
    collect_bonds_of_type(KLN_ANGLE, &angles, nullptr);
    bool found = false;
    each_collected(angles, [&](KLN2_h_node* e) {
        KLN2_g_node* m = e->far_node();
        if (!right_angle(e->d_node()) || m == nullptr || m->geometry_type() != 1)
            return false;
        KLN2_h_node_stack next;
        m->collect_bonds_of_type(KLN_ANGLE, &next, nullptr);
        each_collected(next, [&](KLN2_h_node* f) {
            KLN2_g_node* q = f->far_node();
            if (!right_angle(f->d_node()) || q == nullptr || q->geometry_type() != 1 || q->coincidence_class <= 0 ||
                q->coincidence_class == coincidence_class)
                return false;
            found = q->shares_coincidence_class(other);
            return found;
        });
        return found;
    });
    return found;
}

bool KLN2_g_node::scale_direction_fits(KLN2_g_node* other) const {
    if (geometry_type() != 8)
        return true;
    if (other == nullptr || other->geometry_type() == 5)
        return false;
    const KLN2_geometry* g = full_geometry();
    const KLN2_geometry* o = other->full_geometry();
    if (g == nullptr || o == nullptr)
        return false;
    const QTW_vec2 s = g->scale_direction(true, true);
    const QTW_vec2 d = o->direction(true, true).normalised();
    const double ang = manager_globals->res_angular;
    return std::fabs(s * d) < ang || std::fabs(s % d) < ang;
}

// --- Side and clone checks --------------------------------------------------------------------------

bool KLN2_g_node::point_line_side_test(KLN2_g_node* point_node, KLN2_g_node* line_node, bool use_direction) {
    if (point_node == nullptr || line_node == nullptr || geometry_type() != 0 || point_node->geometry_type() != 0 ||
        line_node->geometry_type() != 1)
        return true;
    auto flagged = [](const KLN2_g_node* n) { return (n->flags & FLAG_20) != 0; };
    if (!flagged(this) && !flagged(point_node) && !flagged(line_node))
        return true;
    auto side = [&](bool stored) {
        const QTW_vec2 p = full_geometry()->point_position(!(stored && flagged(this)));
        const QTW_vec2 q = point_node->full_geometry()->point_position(!(stored && flagged(point_node)));
        QTW_vec2 n = line_node->full_geometry()->line_direction(!(stored && flagged(line_node)), true);
        if (!use_direction)
            n = n.rotated_minus_pi_by_2();
        return (p - q).normalised() % n;
    };
    const double s1 = side(false);
    const double s2 = side(true);
    return !(s1 * s2 < -manager_globals->res_angular);
}

bool KLN2_g_node::agrees_with_clone_target() const {
    KLN2_g_node* target = clone_target();
    if (target == nullptr)
        return true;
    const KLN2_geometry* g = full_geometry();
    const KLN2_geometry* t = target->full_geometry();
    if (g == nullptr || t == nullptr)
        return false;
    const double lin = manager_globals->res_linear;
    const double ang = manager_globals->res_angular;
    if (!is_angular_node() && !target->is_angular_node())
        return g->is_identical_to(t, lin, ang, false);
    return g->is_parallel_to(t, lin, ang);
}

// --- Placement from fixed sources ---------------------------------------------------------------------

bool KLN2_g_node::fixed_geometry_source(KLN2_geometry* target, KLN2_g_node** out_first, KLN2_g_node** out_second) {
    if (out_first != nullptr)
        *out_first = nullptr;
    if (out_second != nullptr)
        *out_second = nullptr;
    if (target == nullptr)
        return false;
    const int type = geometry_type();
    if (type == 0 || type == 2 || type == 3 || type == 10) {
        KLN2_g_node* n = fixed_node_through_sets(nullptr, nullptr);
        if (n == nullptr || n->is_fixed(false) || n->full_geometry() == nullptr)
            return false;
        target->move_onto(n->full_geometry());
        return true;
    }
    if (type != 1)
        return false;
    if (is_fixed() && !is_fixed(false)) {
        KLN2_geometry_move_to_coincide(target, full_geometry(), false);
        return true;
    }
    KLN2_g2_globals* g2 = global_data != nullptr ? global_data->g2_globals : nullptr;
    // First pass: a fixed point and a direction from a related node.
    bool placed = false;
    bool tried = false;
    each_coincident_of_type(this, 0, [&](KLN2_g_node* p, KLN2_h_node*) {
        KLN2_g_node* f = p->fixed_node_through_sets(nullptr, nullptr);
        if (f == nullptr || f->is_fixed(false))
            return false;
        tried = true;
        KLN2_g_node* r = find_related_node(nullptr, false);
        if (r != nullptr && !r->is_fixed(false) && r->full_geometry() != nullptr &&
            (r->is_parallel_class_with(this) || r->is_perpendicular_class_with(this))) {
            QTW_vec2 d = r->full_geometry()->direction(true, true).normalised();
            if (r->is_perpendicular_class_with(this))
                d = d.rotated_minus_pi_by_2();
            KLN2_line through(position_of(f), d, g2, manager_globals);
            KLN2_geometry_move_to_coincide(target, &through, false);
            placed = true;
        }
        return true;
    });
    if (placed)
        return true;
    (void)tried;
    // Second pass: the line through two fixed points.
    KLN2_g_node* f1 = nullptr;
    KLN2_g_node* f2 = nullptr;
    each_coincident_of_type(this, 0, [&](KLN2_g_node* p, KLN2_h_node*) {
        KLN2_g_node* f = p->fixed_node_through_sets(nullptr, nullptr);
        if (f == nullptr || f->is_fixed(false))
            return false;
        if (f1 == nullptr) {
            f1 = f;
            return false;
        }
        f2 = f;
        return true;
    });
    if (f1 == nullptr || f2 == nullptr)
        return false;
    const QTW_vec2 a = position_of(f1);
    const QTW_vec2 b = position_of(f2);
    if ((a - b).length() <= manager_globals->res_linear)
        return false;
    KLN2_line through(a, (a - b).normalised(), g2, manager_globals);
    KLN2_geometry_move_to_coincide(target, &through, false);
    if (out_first != nullptr)
        *out_first = f1;
    if (out_second != nullptr)
        *out_second = f2;
    return true;
}

bool KLN2_g_node::find_defined_representative(KLN2_g_node** out) {
    for (bool skip : {true, false}) {
        KLN2_g_node_stack nodes;
        collect_connected_nodes(&nodes, nullptr, skip);
        KLN2_g_node* best = nullptr;
        for (int i = nodes.size() - 1; i >= 0; --i) {
            KLN2_g_node* n = nodes[static_cast<std::uint64_t>(i)];
            const KLN2_geometry* g = n->full_geometry();
            if (g == nullptr)
                continue;
            const int t = n->geometry_type();
            const bool candidate =
                g->is_host_defined() ||
                (g->is_profile_defined() && !((t >= 11 && t <= 13) || t == 19 || t == 20));
            if (!candidate || n->priority() == 0)
                continue;
            if (best == nullptr || n->priority() < best->priority())
                best = n;
        }
        if (best != nullptr) {
            if (out != nullptr)
                *out = best;
            return true;
        }
    }
    return false;
}

bool KLN2_g_node::is_transform_kept() {
    if (is_held() || transform_bias(nullptr) == 2)
        return true;
    KLN2_g_node_stack closure;
    collect_dependence_nodes(&closure, false);
    for (int i = 0; i < closure.size(); ++i) {
        KLN2_g_node* n = closure[static_cast<std::uint64_t>(i)];
        if (n == this || n->is_fixed())
            continue;
        if (n->transform_bias(nullptr) != 2)
            return false;
    }
    return true;
}

bool KLN2_g_node::drives_copy_link() const {
    if (!is_copy_node())
        return false;
    bool drives = false;
    each_entry(bonds, false, [&](KLN2_h_node* e) {
        KLN2_d_node* d = e->d_node();
        drives = d != nullptr && d->type == 63 && d->dependence_g_node1() == this;
        return drives;
    });
    return drives;
}

int KLN2_compare_typed_values(int state1, double weight1, int state2, double weight2, double tolerance) {
    if (state1 != state2)
        return state1 < state2 ? 1 : -1;
    switch (state1) {
    case 0:
        if (weight1 < weight2 - tolerance)
            return -1;
        return weight1 > weight2 + tolerance ? 1 : 0;
    case 1: return 0;
    case 2:
        if (weight1 < weight2 - tolerance)
            return 1;
        return weight1 > weight2 + tolerance ? -1 : 0;
    default: return -1;
    }
}

int KLN2_g_node::compare_fixed_values(KLN2_g_node* other) {
    double w1 = 0.0;
    double w2 = 0.0;
    const int s1 = transform_bias(&w1);
    const int s2 = other->transform_bias(&w2);
    return KLN2_compare_typed_values(s1, w1, s2, w2, manager_globals->res_linear);
}

// --- Kind tests read by the soft references and the curve code ---------------------------------------

bool KLN2_g_node::has_flagged_bond() const {
    if (geometry_type() == 0)
        return false;
    bool found = false;
    each_entry(bonds, false, [&found](KLN2_h_node* entry) {
        found = entry->d_node() != nullptr && entry->d_node()->curve_code_kind();
        return found;
    });
    return found;
}

bool KLN2_g_node::takes_soft_reference() const {
    if (manager_globals->soft_reference_switch != 0)
        return false;
    KLN2_idimension_system* s = system();
    const int pass = s != nullptr ? s->soft_reference_pass_state : 0;
    if (pass < 1 || pass > 3)
        return false;
    return !is_fixed() && (flags & FLAG_20) == 0;
}

KLN2_g_node* KLN2_g_node::marked_connected_node() {
    KLN2_idimension_system* s = system();
    KLN2_flag* mark = s != nullptr ? s->selection_flag : nullptr;
    if (mark == nullptr)
        return nullptr;
    if (mark->is_marked(this))
        return this;
    KLN2_g_node_stack nodes;
    collect_connected_nodes(&nodes, nullptr, false);
    for (int i = nodes.size() - 1; i >= 0; --i)
        if (mark->is_marked(nodes[static_cast<std::uint64_t>(i)]))
            return nodes[static_cast<std::uint64_t>(i)];
    return nullptr;
}

bool KLN2_d_node::has_free_distance_to_class() const {
    KLN2_g_node* first = first_node;
    KLN2_g_node* second = second_node;
    auto point_or_line = [](const KLN2_g_node* n) {
        return n != nullptr && (n->geometry_type() == 0 || n->geometry_type() == 1);
    };
    if (!point_or_line(first) || !point_or_line(second))
        return false;
    KLN2_h_node_stack distances;
    first->collect_bonds_of_type(KLN_DISTANCE, &distances, nullptr);
    bool found = false;
    each_collected(distances, [&](KLN2_h_node* e) {
        KLN2_d_node* t = e->d_node();
        KLN2_g_node* far = e->far_node();
        if (far == nullptr || !far->shares_coincidence_class(second) || t->outside_main_list() || t->is_disabled() ||
            (t->flags & PATTERN_VALUE) != 0 || t->value_node != nullptr)
            return false;
        found = t->first_node->fixed_relation_of_two(t->second_node, false) == 3;
        return found;
    });
    return found;
}

// --- Merging classes and intersection points -------------------------------------------------------------

bool KLN2_g_node::can_merge_classes(KLN2_g_node* other) {
    if (other == nullptr || !not_both_fixed(other) || linked_through_lines(other))
        return false;
    KLN2_h_node_stack named;
    collect_bonds_of_type(37, &named, nullptr);
    bool blocked = false;
    each_collected(named, [&](KLN2_h_node* e) {
        KLN2_g_node* g = KLN2_bond_other_g_node(e);
        KLN2_g_node* l = e->d_node()->named_line_node();
        if (g == nullptr || l == nullptr || !g->shares_coincidence_class(other))
            return false;
        KLN2_g_node* mine = find_connected_point(false);
        KLN2_g_node* theirs = other->find_connected_point(false);
        blocked = linked_through_lines(l) || other->linked_through_lines(l) ||
                  (mine != nullptr && mine->linked_through_lines(l)) ||
                  (theirs != nullptr && theirs->linked_through_lines(l));
        return blocked;
    });
    if (blocked)
        return false;
    return radius_agrees_with_reference(other) && other->radius_agrees_with_reference(this);
}

KLN2_g_node* KLN2_g_node::find_intersection_point_with(KLN2_g_node* other, KLN2_g_node** out_axis,
                                                       KLN2_g_node** out_line, KLN2_d_node** out_d_node) {
    if (other == nullptr || shares_coincidence_class(other))
        return nullptr;
    KLN2_h_node_stack theirs;
    other->collect_active_bonds_of_type(KLN_COINCIDENT, &theirs, nullptr);
    KLN2_g_node* a = nullptr;
    each_entry(bonds, false, [&](KLN2_h_node* e) {
        KLN2_g_node* l = e->far_node();
        if (e->d_node() == nullptr || e->d_node()->type != KLN_COINCIDENT || l == nullptr || l->geometry_type() != 1)
            return false;
        KLN2_d_node* other_bond = nullptr;
        if (!other->is_coincident_with(l, &other_bond, &theirs))
            return false;
        const bool other_open = other_bond != nullptr && other_bond->first_h != nullptr &&
                                !both_halves_passive(other_bond->first_h);
        if (!both_halves_passive(e) || other_open) {
            a = l;
            return true;
        }
        return false;
    });
    if (a == nullptr)
        return nullptr;
    KLN2_h_node_stack named;
    collect_bonds_of_type(37, &named, nullptr);
    KLN2_g_node* found = nullptr;
    each_collected(named, [&](KLN2_h_node* e) {
        KLN2_g_node* far = e->far_node();
        KLN2_g_node* g = KLN2_bond_other_g_node(e);
        KLN2_g_node* d = e->d_node()->named_line_node();
        if (far == nullptr || far->shares_coincidence_class(this) || g == nullptr ||
            !g->shares_coincidence_class(other) || d == nullptr)
            return false;
        found = a->common_coincident_point(d);
        if (found == nullptr)
            return false;
        if (out_axis != nullptr)
            *out_axis = d;
        if (out_line != nullptr)
            *out_line = a;
        if (out_d_node != nullptr)
            *out_d_node = e->d_node();
        return true;
    });
    return found;
}

bool KLN2_offset_pair_mirror_consistent(KLN2_g_node* base1, KLN2_g_node* offset1, KLN2_g_node* base2,
                                        KLN2_g_node* offset2, KLN2_g_node* axis) {
    KLN2_g_node* nodes[4] = {base1, offset1, base2, offset2};
    QTW_vec2 at[4];
    for (int i = 0; i < 4; ++i) {
        const KLN2_geometry* g = nodes[i] != nullptr ? nodes[i]->full_geometry() : nullptr;
        if (g == nullptr)
            return false;
        double upper = 0.0;
        double lower = 0.0;
        g->parametric_limits(&upper, &lower);
        at[i] = QTW_vec2(0.0, 0.0);
        g->evaluate_parametric(upper, &at[i], nullptr, nullptr, nullptr, true);
    }
    const KLN2_geometry* a = axis != nullptr ? axis->full_geometry() : nullptr;
    if (a == nullptr)
        return false;
    const double lin = base1->manager_globals->res_linear;
    const QTW_vec2 c1 = at[1] - at[0];
    const QTW_vec2 c2 = at[3] - at[2];
    QTW_vec2 m(0.0, 0.0);
    KLN2_line_mirror_vector(m, c1, a);
    m = m.normalised();
    if (c2 % m < -lin)
        return false;
    const double d1 = offset1->full_geometry()->offset_distance(true);
    const double d2 = offset2->full_geometry()->offset_distance(true);
    if ((d1 < -lin && d2 < -lin) || (d1 > lin && d2 > lin))
        return false;
    return true;
}

bool KLN2_g_node::no_implied_angle_to(KLN2_g_node* other) {
    if (other == nullptr || is_parallel_class_with(other) || is_perpendicular_class_with(other))
        return false;
    if (fixed_node_through_sets(nullptr, nullptr) != nullptr && other->fixed_node_through_sets(nullptr, nullptr) != nullptr)
        return false;
    KLN2_find_implied_angle search(other, &manager_globals->flag_pool(), 0, nullptr, false);
    search_all_connected(&search, nullptr, true, true);
    if (search.found)
        return false;
    KLN2_g_node* set = my_set(false);
    if (set != nullptr && set == other->my_set(false)) {
        const int type = set->geometry_type();
        if (type == 7 || type == 9)
            return false;
    }
    return true;
}
