// Equivalent geometry nodes and connectivity: whether two nodes share a
// component, by their relations, by their type classes or through a chain
// of equivalence bonds; the fixed and like members of an equivalence
// family; coincident points and planes; and the dimensions that join two
// families.

#include "kln3/analysis/identities_table.h"
#include "kln3/analysis/search.h"
#include "kln3/analysis/type_class.h"
#include "kln3/analysis/type_node.h"
#include "kln3/geometry/geometry.h"
#include "kln3/graph/g_node_data.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/relation_support.h"
#include "kln3/solve/set_g_node.h"

#include <cmath>
#include <vector>

namespace {

bool within(int c, int component)
{
    return c != 0 && (c & ~component) == 0;
}

bool flag_is_set(KLN3_g_node* n, const KLN3_flag& f)
{
    return n->flag(f);
}

} // namespace

// Relations between two nodes.

bool KLN3_g_node::equivalent(KLN3_g_node* other)
{
    if (!other)
        return false;
    switch (static_cast<int>(type())) {
    case KLN3_GT_POINT:
    case KLN3_GT_LINE:
    case KLN3_GT_CYLINDER:
    case KLN3_GT_SPHERE:
    case KLN3_GT_CIRCULAR_PATTERN:
        return same_centre(other);
    case KLN3_GT_CIRCLE:
    case KLN3_GT_PLANE:
    case KLN3_GT_TORUS:
    case KLN3_GT_CONE:
    case KLN3_GT_SWEEP_SURFACE:
    case KLN3_GT_SPIN_SURFACE:
        return true_identical(other);
    case KLN3_GT_ELLIPSE:
    case KLN3_GT_PARAMETRIC_CURVE:
    case KLN3_GT_SPLINE_CURVE:
    case KLN3_GT_PARAMETRIC_SURFACE:
    case KLN3_GT_SPLINE_SURFACE:
    case KLN3_GT_SWEEP_SPLINE_SURFACE:
    case KLN3_GT_LINEAR_PATTERN:
        return other == this;
    default:
        return false;
    }
}

bool KLN3_g_node::equivalent(int c, KLN3_g_node* other)
{
    if (!other)
        return false;
    if (c != 0 && other == this)
        return true;
    switch (c) {
    case 1:
        return parallel(other);
    case 2:
        return equal_radius(other);
    case 17:
        return same_direction_class(other) && equal_internal_freedom(63, other, 63);
    case 32:
        return same_centre(other);
    case 34: case 66: case 67: case 198: case 199: case 256: case 320: case 321: case 328: case 329: case 513:
    case 1089: case 2048: case 2176: case 2177: case 4096: case 4289: case 8192: case 8193:
        return true_identical(other);
    case 64: case 65:
        return same_centre(other) || (KLN3_kinds::is(this, KLN3_kinds::axial) &&
                                      KLN3_kinds::is(other, KLN3_kinds::axial) && connected_concentric(other, true));
    case 81:
        return same_line_class(other) && equal_internal_freedom(63, other, 63);
    case 128: case 129:
        return has_a_plane(false) && other->has_a_plane(false) &&
               (true_identical(other) || (geometry() && other->geometry() &&
                                          geometry()->same_coplanar_class(KLN3_ALIAS_PLANE, other->geometry(), KLN3_ALIAS_PLANE)));
    case 192: case 193:
        return has_a_plane(false) && other->has_a_plane(false) && same_centre(other) && geometry() &&
               other->geometry() && geometry()->same_coplanar_class(KLN3_ALIAS_PLANE, other->geometry(), KLN3_ALIAS_PLANE);
    case 194: case 195:
        return true_identical(other);
    case 0xc000:
        return other == this;
    default:
        return false;
    }
}

bool KLN3_g_node::correct_equivalent(int c, KLN3_g_node* other)
{
    if (other == this)
        return true;
    if (!other || !within(c, g_comp()) || !within(c, other->g_comp()))
        return false;
    switch (c) {
    case 1: return same_direction_class(other);
    case 2: return equal_radius(other);
    case 17: return equal_internal_freedom(63, other, 63) && same_direction_class(other);
    case 32: return same_point_class(other);
    case 34: return same_sphere_class(other);
    case 64: case 65: return same_line_class(other);
    case 66: case 67:
        return type() == KLN3_GT_CYLINDER && other->type() == KLN3_GT_CYLINDER && same_cylinder_class(other);
    case 81: return equal_internal_freedom(63, other, 63) && same_line_class(other);
    case 128: case 129: return same_plane_class(other);
    case 192: case 193: return same_line_class(other) && same_plane_class(other);
    case 194: case 195: return same_circle_class(other);
    case 198: case 199: return same_torus_class(other);
    case 256: case 257: case 320: case 321: case 328: case 329: return same_cone_class(other);
    case 513: case 1089: case 2048: case 2176: case 2177: case 4096: case 4289: case 8192: case 8193:
    case 0xc000: {
        KLN3_type_class* a = type_class(c);
        return a && a == other->type_class(c);
    }
    case 0x20000: {
        // Groups: member by member, in order.
        if (type() != static_cast<KLN3_geometry_type>(29) || other->type() != static_cast<KLN3_geometry_type>(29))
            return false;
        const int n = get_assoc_g_nodes(0, nullptr, nullptr, false);
        if (n != other->get_assoc_g_nodes(0, nullptr, nullptr, false))
            return false;
        std::vector<KLN3_g_node*> mine(static_cast<std::size_t>(n)), theirs(static_cast<std::size_t>(n));
        get_assoc_g_nodes(n, mine.data(), nullptr, false);
        other->get_assoc_g_nodes(n, theirs.data(), nullptr, false);
        for (int i = 0; i < n; ++i) {
            KLN3_g_node* m = mine[static_cast<std::size_t>(i)];
            if (!m || !m->correct_equivalent(m->g_comp(), theirs[static_cast<std::size_t>(i)]))
                return false;
        }
        return true;
    }
    default:
        return false;
    }
}

bool KLN3_g_node::rnv_equivalent(int c, KLN3_g_node* other)
{
    if (c != 129)
        return correct_equivalent(c, other);
    if (!other)
        return false;
    if (type() == KLN3_GT_PLANE && other->type() == KLN3_GT_PLANE)
        return parallel(other);
    if (type() == KLN3_GT_CIRCLE || other->type() == KLN3_GT_CIRCLE)
        return geometry() && other->geometry() && geometry()->same_coplanar_class(KLN3_ALIAS_PLANE, other->geometry(), KLN3_ALIAS_PLANE);
    return true_identical(other);
}

bool KLN3_g_node::geometrically_equivalent(int c, KLN3_g_node* other)
{
    if (!other || !within(c, g_comp()) || !within(c, other->g_comp()))
        return false;
    KLN3_geometry* a = geometry();
    KLN3_geometry* b = other->geometry();
    if (!a || !b)
        return false;
    const double linear = kln3_globals().resabs();
    const double angular = kln3_globals().resnor();
    switch (c) {
    case 1:
        return a->direction().parallel(kln3_globals(), b->direction());
    case 2:
        return std::fabs(a->measured_internal_freedom(3) - b->measured_internal_freedom(3)) < linear;
    case 4:
        return std::fabs(a->measured_internal_freedom(11) - b->measured_internal_freedom(11)) < linear;
    case 8:
        return std::fabs(a->measured_internal_freedom(51) - b->measured_internal_freedom(51)) < angular;
    case 16:
        return std::fabs(a->measured_internal_freedom(63) - b->measured_internal_freedom(63)) <
               (type() == KLN3_GT_CIRCULAR_PATTERN ? angular : linear);
    default:
        return a->coincident(static_cast<KLN3_alias_type>(g_comp_what_alias(c)), b,
                             static_cast<KLN3_alias_type>(other->g_comp_what_alias(c)));
    }
}

int KLN3_g_node::equivalence_g_comp(KLN3_g_node* other)
{
    int out = 0;
    if (!other)
        return 0;
    for (int i = n_sub_classes() - 1; i >= 0; --i) {
        const int s = sub_class(i);
        KLN3_type_class* c = type_class(s);
        if (c && c == other->type_class(s))
            out |= s;
    }
    return out;
}

bool KLN3_g_node::coplanar(int a1, KLN3_g_node* other, int a2, bool check_classes)
{
    if (!other || !geometry() || !other->geometry())
        return false;
    if (!geometry()->same_coplanar_class(static_cast<KLN3_alias_type>(a1), other->geometry(),
                                           static_cast<KLN3_alias_type>(a2)))
        return false;
    if (!check_classes)
        return true;
    const int c1 = a1 == 0 ? 1 : g_comp(static_cast<KLN3_alias_type>(a1));
    const int c2 = a2 == 0 ? 1 : other->g_comp(static_cast<KLN3_alias_type>(a2));
    KLN3_type_class* t1 = type_class(c1);
    KLN3_type_class* t2 = other->type_class(c2);
    return t1 && t2 && t1->coincident(t2, true, nullptr);
}

int KLN3_g_node::underdefined(int component)
{
    const int bits = int_underdef_status();
    if (component == 0)
        return 0;
    if (component == 1)
        return bits & 0x11;
    if (component == g_comp())
        return bits;
    if (component == g_comp_centre())
        return bits & 0x2;
    int mask = 0;
    if (component & (32 | 64))
        mask |= 0x2;
    if (component & (128 | 256))
        mask |= 0x4;
    if (component & 2)
        mask |= 0x60;
    if (component & 4)
        mask |= 0x80;
    if (component & 8)
        mask |= 0x100;
    return bits & mask;
}

// Connectivity through equivalence bonds.

namespace {

// The depth-first search of connected: over the active half-bonds whose
// dimension crosses, then, out of a node that qualifies, over the run of
// redundant half-bonds that follows them to far nodes that qualify too;
// the split relatives follow when asked. Answers whether target is
// reached.
struct connect_rules {
    bool (*crosses)(KLN3_d_node* d, int c, bool allow_renormalised);
    bool (*redundant_out)(KLN3_g_node* n);
    bool split_relatives;
    bool allow_renormalised;
};

bool crosses_old(KLN3_d_node* d, int c, bool)
{
    return d->includes_equivalence(c);
}

bool crosses_correct(KLN3_d_node* d, int c, bool allow_renormalised)
{
    return (allow_renormalised || !d->renormalised()) && d->correct_includes_equivalence(c);
}

bool fixed_above_2(KLN3_g_node* n)
{
    return n->fixed_type(false) > 2;
}

bool fixed_not_moving(KLN3_g_node* n)
{
    return n->fixed_not_dragged();
}

// A depth-first search whose frames hold the candidates of their node:
// pairs of the node to enter and the dimension entered by (null for none).
struct candidate {
    KLN3_g_node* node;
    KLN3_d_node* via;
};

template <typename Expand>
bool reaches(KLN3_g_node* start, KLN3_g_node* target, KLN3_d_node* excluded, Expand expand)
{
    struct frame {
        std::vector<candidate> next;
        std::size_t i;
    };
    KLN3_flagged<KLN3_g_node*> visited(start->globals());
    std::vector<frame> frames;
    if (!visited.add(start))
        return false;
    if (start == target)
        return true;
    frames.push_back({expand(start, excluded), 0});
    while (!frames.empty()) {
        frame& f = frames.back();
        if (f.i >= f.next.size()) {
            frames.pop_back();
            continue;
        }
        const candidate c = f.next[f.i++];
        if (c.node == target)
            return true;
        if (!visited.add(c.node))
            continue;
        frames.push_back({expand(c.node, c.via), 0});
    }
    return false;
}

bool connect_search(KLN3_g_node* start, int c, KLN3_g_node* target, KLN3_d_node* excluded, const connect_rules& r)
{
    if (!target || (c & target->g_comp()) == 0)
        return false;
    auto expand = [&](KLN3_g_node* n, KLN3_d_node* ex) {
        std::vector<candidate> out;
        KLN3_h_node* h = KLN3_first_bond(n);
        for (; h && h->status() == 0; h = KLN3_next_bond(n, h)) {
            KLN3_d_node* d = h->dimension_node();
            KLN3_g_node* far = KLN3_far_node(h);
            if (d && far && d != ex && r.crosses(d, c, r.allow_renormalised))
                out.push_back({far, d});
        }
        // Out of a fixed node, the redundant run after the active bonds, to
        // fixed nodes only.
        if (h && h->status() == 1 && r.redundant_out(n)) {
            for (; h && h->status() == 1; h = KLN3_next_bond(n, h)) {
                KLN3_d_node* d = h->dimension_node();
                KLN3_g_node* far = KLN3_far_node(h);
                if (d && far && d != ex && r.redundant_out(far) && r.crosses(d, c, r.allow_renormalised))
                    out.push_back({far, d});
            }
        }
        // Once the partition is resolved, the split relatives.
        KLN3_i_partition* p = n->partition();
        if (r.split_relatives && p && p->resolved()) {
            if (n->parent() && n->positioned())
                out.push_back({n->parent(), nullptr});
            for (int i = 0; KLN3_g_node* ch = n->child(i); ++i)
                if (ch->positioned())
                    out.push_back({ch, nullptr});
        }
        return out;
    };
    return reaches(start, target, excluded, expand);
}

} // namespace

bool KLN3_g_node::connected(int c, KLN3_g_node* target, KLN3_d_node* excluded)
{
    return connect_search(this, c, target, excluded, {&crosses_old, &fixed_above_2, false, false});
}

bool KLN3_g_node::correct_connected(int c, KLN3_g_node* target, KLN3_d_node* excluded, bool allow_renormalised)
{
    if (!correct_equivalent(c, target))
        return false;
    return connect_search(this, c, target, excluded,
                          {&crosses_correct, &fixed_not_moving, true, allow_renormalised});
}

namespace {

// The concentric chains: over concentric dimensions (or equivalences of the
// node's centre) between axial and centred geometry, changing kind at most
// once. stop tells whether a node ends the search successfully.
template <typename Goal>
bool concentric_search(KLN3_g_node* start, bool only_active, bool skip_contacts, Goal goal)
{
    struct frame {
        KLN3_g_node* node;
        KLN3_h_node* h;
        int changes;
    };
    KLN3_flagged<KLN3_g_node*> visited(start->globals());
    std::vector<frame> frames;
    visited.add(start);
    if (goal(start))
        return true;
    frames.push_back({start, nullptr, 0});
    while (!frames.empty()) {
        frame& f = frames.back();
        KLN3_h_node* h = f.h ? KLN3_next_bond(f.node, f.h) : KLN3_first_bond(f.node);
        f.h = h;
        if (!h) {
            frames.pop_back();
            continue;
        }
        KLN3_d_node* d = h->dimension_node();
        if (!d)
            continue;
        if (only_active) {
            if (h->status() != 0 && !d->effectively_active()) {
                frames.pop_back();
                continue;
            }
        } else if (h->status() == 2 && h->other() && h->other()->status() == 2) {
            continue;
        }
        if (skip_contacts && d->an_rnv_contact_d_node())
            continue;
        if (!d->concentric() && !d->includes_equivalence(f.node->g_comp_centre()))
            continue;
        KLN3_g_node* far = KLN3_far_node(h);
        if (!far)
            continue;
        const bool far_axial = KLN3_kinds::is(far, KLN3_kinds::axial);
        const bool far_centred = KLN3_kinds::is(far, KLN3_kinds::centred_pair);
        if (!far_axial && !far_centred)
            continue;
        const bool here_axial = KLN3_kinds::is(f.node, KLN3_kinds::axial);
        int changes = f.changes;
        if (far_axial != here_axial) {
            if (changes == 1)
                continue;
            ++changes;
        }
        if (!visited.add(far))
            continue;
        if (goal(far))
            return true;
        frames.push_back({far, nullptr, changes});
    }
    return false;
}

} // namespace

bool KLN3_g_node::connected_concentric(KLN3_g_node* target, bool only_active)
{
    return concentric_search(this, only_active, false, [&](KLN3_g_node* n) { return n == target; });
}

bool KLN3_g_node::permanent_concentric(const KLN3_g_node_ptr_stack& targets, bool only_active)
{
    return concentric_search(this, only_active, true, [&](KLN3_g_node* n) { return targets.contains(n); });
}

namespace {

bool old_style_search(KLN3_g_node* start, KLN3_g_node* target, bool only_active, bool (*crosses)(KLN3_d_node*))
{
    struct frame {
        KLN3_g_node* node;
        KLN3_d_node* from;
        KLN3_h_node* h;
    };
    KLN3_flagged<KLN3_g_node*> visited(start->globals());
    std::vector<frame> frames;
    visited.add(start);
    if (start == target)
        return true;
    frames.push_back({start, nullptr, nullptr});
    while (!frames.empty()) {
        frame& f = frames.back();
        KLN3_h_node* h = f.h ? KLN3_next_bond(f.node, f.h) : KLN3_first_bond(f.node);
        f.h = h;
        if (!h) {
            frames.pop_back();
            continue;
        }
        if (only_active && h->status() != 0) {
            frames.pop_back();
            continue;
        }
        if (!only_active && h->status() == 2 && h->other() && h->other()->status() == 2)
            continue;
        KLN3_d_node* d = h->dimension_node();
        KLN3_g_node* far = KLN3_far_node(h);
        if (!d || d == f.from || !far || !crosses(d) || !visited.add(far))
            continue;
        if (far == target)
            return true;
        frames.push_back({far, d, nullptr});
    }
    return false;
}

bool identity_dimension(KLN3_d_node* d)
{
    return d->identity();
}

bool same_centre_dimension(KLN3_d_node* d)
{
    return d->same_centre();
}

} // namespace

bool KLN3_g_node::connected_identical_old_style(KLN3_g_node* target, bool only_active)
{
    return old_style_search(this, target, only_active, &identity_dimension);
}

bool KLN3_g_node::connected_same_centre_old_style(KLN3_g_node* target, bool only_active)
{
    return old_style_search(this, target, only_active, &same_centre_dimension);
}

bool KLN3_g_node::connected_same_centre(KLN3_g_node* target)
{
    if (target == this)
        return true;
    if (!same_centre(target))
        return false;
    // Same-centre dimensions whose far end is active, depth first.
    struct identical_connected_data {
        KLN3_g_node* target;
        bool found = false;
    } data{target};
    struct frame {
        KLN3_g_node* node;
        KLN3_h_node* h;
    };
    KLN3_flagged<KLN3_g_node*> visited(globals());
    std::vector<frame> frames;
    visited.add(this);
    frames.push_back({this, nullptr});
    while (!frames.empty()) {
        frame& f = frames.back();
        KLN3_h_node* h = f.h ? KLN3_next_bond(f.node, f.h) : KLN3_first_bond(f.node);
        f.h = h;
        if (!h) {
            frames.pop_back();
            continue;
        }
        KLN3_d_node* d = h->dimension_node();
        KLN3_g_node* far = KLN3_far_node(h);
        if (!d || !far || !h->other() || h->other()->status() != 0 || !d->same_centre() || !visited.add(far))
            continue;
        if (far == data.target)
            data.found = true;
        frames.push_back({far, nullptr});
    }
    return data.found;
}

bool KLN3_g_node::not_connected_via_free_subdiag_members(int c, KLN3_g_node* target, const KLN3_flag& flag)
{
    if (!target || (c & target->g_comp()) == 0 || flag_is_set(this, flag) || resolved())
        return false;
    auto expand = [&](KLN3_g_node* n, KLN3_d_node* ex) {
        std::vector<candidate> out;
        KLN3_set_g_node* s = n->set();
        const bool whole = n->fixed_not_dragged() || (s && s->fixed_not_dragged());
        int left = whole ? -1 : KLN3_count_active(n);
        for (KLN3_h_node* h = KLN3_first_bond(n); h && left != 0; h = KLN3_next_bond(n, h)) {
            if (left > 0)
                --left;
            KLN3_d_node* d = h->dimension_node();
            KLN3_g_node* far = KLN3_far_node(h);
            if (d && far && d != ex && d->includes_equivalence(c) && !flag_is_set(far, flag) && !far->resolved())
                out.push_back({far, d});
        }
        if (n->still_in_set() && s) {
            for (KLN3_node_iter it(s->sinodes()); it.cur(); it.next()) {
                auto* si = static_cast<KLN3_si_node*>(it.cur());
                KLN3_g_node* g = si->gnode();
                if (g && !si->passive() && g->still_in_set() && n->equivalent(c, g) && !flag_is_set(g, flag) &&
                    !g->resolved())
                    out.push_back({g, nullptr});
            }
        }
        return out;
    };
    return reaches(this, target, nullptr, expand);
}

// Fixed and like members of an equivalence family.

namespace {

KLN3_g_node* first_in_family(KLN3_g_node* start, bool (*crosses)(KLN3_d_node*, int, bool), int c,
                             bool (*wanted)(KLN3_g_node*, KLN3_g_node*), KLN3_g_node* model)
{
    struct frame {
        KLN3_g_node* node;
        KLN3_h_node* h;
        int left;
    };
    KLN3_flagged<KLN3_g_node*> visited(start->globals());
    std::vector<frame> frames;
    visited.add(start);
    if (wanted(start, model))
        return start;
    frames.push_back({start, nullptr, KLN3_count_active(start)});
    while (!frames.empty()) {
        frame& f = frames.back();
        KLN3_h_node* h = f.left > 0 ? (f.h ? KLN3_next_bond(f.node, f.h) : KLN3_first_bond(f.node)) : nullptr;
        f.h = h;
        if (!h) {
            frames.pop_back();
            continue;
        }
        --f.left;
        KLN3_d_node* d = h->dimension_node();
        KLN3_g_node* far = KLN3_far_node(h);
        if (!d || !far || !crosses(d, c, false) || !visited.add(far))
            continue;
        if (wanted(far, model))
            return far;
        frames.push_back({far, nullptr, KLN3_count_active(far)});
    }
    return nullptr;
}

bool is_fixed_not_dragged(KLN3_g_node* n, KLN3_g_node*)
{
    return n->fixed_not_dragged();
}

bool like_model(KLN3_g_node* n, KLN3_g_node* model)
{
    if (n->type() != model->type())
        return false;
    if (KLN3_kinds::is(n, KLN3_kinds::with_internal_freedoms) ||
        KLN3_kinds::is(model, KLN3_kinds::with_internal_freedoms))
        return n->equal_internal_freedom(model);
    return true;
}

} // namespace

KLN3_g_node* KLN3_g_node::fixed_component(int c)
{
    return first_in_family(this, &crosses_old, c, &is_fixed_not_dragged, nullptr);
}

KLN3_g_node* KLN3_g_node::correct_fixed_component(int c)
{
    return first_in_family(this, &crosses_correct, c, &is_fixed_not_dragged, nullptr);
}

KLN3_g_node* KLN3_g_node::find_equivalent(int c, KLN3_g_node* model)
{
    if (!model)
        return nullptr;
    return first_in_family(this, &crosses_old, c, &like_model, model);
}

// Coincident points and planes.

namespace {

// Seeds a local stack with the node's identity class members (or the node
// alone), then follows coincidences from each node taken: pushes on out the
// far nodes that want says to push and searches those that it says to
// search.
template <typename Want>
void coincident_gather(KLN3_g_node* start, KLN3_g_node_ptr_stack* out, Want want)
{
    KLN3_flagged<KLN3_g_node*> marked(start->globals());
    KLN3_g_node_ptr_stack todo;
    KLN3_identity_class* c = start->geometry() && start->geometry()->identity_class() != 0 ? start->identity_class()
                                                                                            : nullptr;
    if (c) {
        for (KLN3_node_iter it(c->members()); it.cur(); it.next())
            if (KLN3_g_node* m = static_cast<KLN3_identity_node*>(it.cur())->gnode(); m && marked.add(m))
                todo.push(m);
    } else {
        marked.add(start);
        todo.push(start);
    }
    // The search is depth first: a node found is searched before the rest
    // of the node it was found from.
    struct frame {
        KLN3_g_node* node;
        KLN3_h_node* h;
    };
    std::vector<frame> frames;
    KLN3_g_node* seed = nullptr;
    std::vector<KLN3_g_node*> seeds;
    while (todo.pop(&seed))
        seeds.push_back(seed);
    for (KLN3_g_node* s : seeds) {
        frames.push_back({s, nullptr});
        while (!frames.empty()) {
            frame& f = frames.back();
            KLN3_h_node* h = f.h ? KLN3_next_bond(f.node, f.h) : KLN3_first_bond(f.node);
            f.h = h;
            if (!h) {
                frames.pop_back();
                continue;
            }
            KLN3_d_node* d = h->dimension_node();
            KLN3_g_node* far = KLN3_far_node(h);
            if (!d || !far || !d->coincident())
                continue;
            bool push = false, search = false;
            want(f.node, far, &push, &search);
            if (push)
                out->push(far);
            if (search && marked.add(far))
                frames.push_back({far, nullptr});
        }
    }
}

} // namespace

void KLN3_g_node::coincident_point(KLN3_g_node_ptr_stack* out)
{
    if (!out)
        return;
    if (type() == KLN3_GT_POINT)
        out->push(this);
    coincident_gather(this, out, [](KLN3_g_node*, KLN3_g_node* far, bool* push, bool* search) {
        *push = *search = far->type() == KLN3_GT_POINT;
    });
}

void KLN3_g_node::coincident_plane(KLN3_g_node_ptr_stack* out)
{
    if (!out)
        return;
    switch (static_cast<int>(type())) {
    case KLN3_GT_POINT: case KLN3_GT_LINE: case KLN3_GT_CIRCLE: case KLN3_GT_ELLIPSE: case KLN3_GT_PLANE: break;
    default: return;
    }
    if (type() == KLN3_GT_PLANE)
        out->push(this);
    coincident_gather(this, out, [](KLN3_g_node* here, KLN3_g_node* far, bool* push, bool* search) {
        if (!far->has_a_plane(false))
            return;
        if (far->type() == KLN3_GT_PLANE)
            *push = *search = true;
        else if (far->type() == KLN3_GT_CIRCLE && here->has_a_plane(false))
            *search = true;
    });
}

KLN3_g_node* KLN3_g_node::coincident_point()
{
    if (type() == KLN3_GT_POINT)
        return this;
    KLN3_h_node_stack bonds;
    store_bonds(g_comp(), &bonds, &bonds, nullptr);
    for (KLN3_h_node* h : bonds) {
        KLN3_d_node* d = h->dimension_node();
        KLN3_g_node* far = KLN3_far_node(h);
        if (d && far && d->coincident() && far->type() == KLN3_GT_POINT)
            return far;
    }
    return nullptr;
}

KLN3_g_node* KLN3_g_node::coincident_plane()
{
    KLN3_g_node_data* data = this->data();
    return data ? data->coincident_plane() : nullptr;
}

bool KLN3_g_node::self_laddering_equivalent(KLN3_g_node* g1, KLN3_g_node* g2, int c)
{
    KLN3_g_node_data* data = this->data();
    return data && data->self_laddering_equivalent(g1, g2, static_cast<KLN3_g_comp>(c));
}

// Dimensions between two families.

KLN3_d_node* KLN3_g_node::constrained(KLN3_g_node* other, int a, int b)
{
    if (!other)
        return nullptr;
    KLN3_h_node_stack bonds;
    store_bonds(a, &bonds, nullptr, nullptr);
    for (KLN3_h_node* h : bonds) {
        KLN3_d_node* d = h->dimension_node();
        KLN3_g_node* far = KLN3_far_node(h);
        if (!d || !far || h->applies_to() != a || h->other()->applies_to() != b)
            continue;
        if (other->equivalent(b, far) && d->fixed_value(nullptr) && other->connected(b, far))
            return d;
    }
    return nullptr;
}

KLN3_d_node* KLN3_g_node::correct_constrained(int a, int t, KLN3_g_node* other, int c)
{
    if (!other)
        return nullptr;
    KLN3_h_node_stack bonds;
    correct_store_bonds(a, &bonds, &bonds, t);
    for (KLN3_h_node* h : bonds) {
        KLN3_d_node* d = h->dimension_node();
        KLN3_g_node* far = KLN3_far_node(h);
        if (!d || !far || h->applies_to() != a || h->other()->applies_to() != c)
            continue;
        if (other->correct_equivalent(c, far) && other->correct_connected(c, far, nullptr, true))
            return d;
    }
    return nullptr;
}

KLN3_d_node* KLN3_g_node::constrained_concentric(KLN3_g_node* other)
{
    KLN3_h_node_stack bonds;
    store_active_and_fixed(g_comp_centre(), &bonds, nullptr);
    for (KLN3_h_node* h : bonds) {
        KLN3_d_node* d = h->dimension_node();
        KLN3_g_node* far = KLN3_far_node(h);
        if (d && far && d->concentric() && far->same_centre(other))
            return d;
    }
    return nullptr;
}

KLN3_d_node* KLN3_g_node::constrained_tangent(KLN3_g_node* other)
{
    KLN3_h_node_stack bonds;
    store_active_and_fixed(g_comp(), &bonds, nullptr);
    for (KLN3_h_node* h : bonds) {
        KLN3_d_node* d = h->dimension_node();
        KLN3_g_node* far = KLN3_far_node(h);
        if (d && far && d->type() == 7 && far->true_identical(other))
            return d;
    }
    return nullptr;
}

bool KLN3_g_node::constrained_to(int t, KLN3_g_node* other, KLN3_d_node_ptr_stack* out)
{
    if (!other)
        return false;
    KLN3_h_node_stack bonds;
    store_all_bonds(g_comp(), &bonds);
    bool found = false;
    for (KLN3_h_node* h : bonds) {
        KLN3_d_node* d = h->dimension_node();
        KLN3_g_node* far = KLN3_far_node(h);
        if (!d || !far || d->type() != t || !other->equivalent(other->g_comp(), far))
            continue;
        found = true;
        if (!out)
            return true;
        out->push(d);
    }
    return found;
}
