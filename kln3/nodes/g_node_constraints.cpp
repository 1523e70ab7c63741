// The constraints and dimensions a geometry node makes between itself and
// another node: each is a dimension node of the solver's own on an internal
// dimension that carries exactly what the relation needs.

#include "kln3/nodes/relation_support.h"

#include "kln3/analysis/directions_table.h"
#include "kln3/geometry/dimension_data.h"
#include "kln3/geometry/effective_type.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/internal_dimension.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/equal_radius_d_node.h"
#include "kln3/nodes/equivalence_bonds.h"
#include "kln3/nodes/node_lists.h"
#include "kln3/solve/set_g_node.h"

#include <cmath>
#include <vector>

namespace {

constexpr int type_angle = 1;
constexpr int type_concentric = 2;
constexpr int type_parallel = 4;
constexpr int type_perpendicular = 5;
constexpr int type_coincident = 6;
constexpr int type_tangent = 7;

dimension_type as_type(int t)
{
    return static_cast<dimension_type>(t);
}

KLN3_alias_type as_alias(int a)
{
    return static_cast<KLN3_alias_type>(a);
}

KLN3_node_list* dimension_list_of(KLN3_g_node* n)
{
    KLN3_i_partition* p = n->partition();
    return p ? p->dimension_list() : nullptr;
}

} // namespace

int KLN3_constraint_end_alias(int type, int asked, KLN3_g_node* node)
{
    if (KLN3_effective_type(as_type(type)) == as_type(type_angle))
        return 0;
    if (type == type_concentric)
        return 1;
    if (asked == 4 && node && node->g_comp() == node->g_comp_centre())
        return 1;
    return asked;
}

void KLN3_basic_g_node::join_graph_numbers(KLN3_basic_g_node* other)
{
    if (!other)
        return;
    KLN3_i_partition* p = partition();
    if (!p || !p->keeping_graph_numbers())
        return;
    const int mine = graph_num();
    const int theirs = other->graph_num();
    if (mine == theirs)
        return;
    if (mine > 0 && theirs < 1)
        other->set_graph_num(mine);
    else if (theirs != 0)
        set_graph_num(theirs);
    else if (mine < 0)
        other->set_graph_num(mine);
}

namespace {

// Finishes a node the solver made. The ladder implications that the
// ladder flag asks for belong to the implied classes, which do not make
// them yet.
KLN3_d_node* finish(KLN3_d_node* d, bool ladder)
{
    d->just_constructed(true);
    (void)ladder;
    return d;
}

} // namespace

KLN3_d_node* KLN3_g_node::add_constraint(KLN3_g_node* other, int type, KLN3_node_list* list, bool flag,
                                         int alignment, int alias, int other_alias)
{
    if (!other || !geometry() || !other->geometry())
        return nullptr;
    join_graph_numbers(other);
    const int a1 = KLN3_constraint_end_alias(type, alias, this);
    const int a2 = KLN3_constraint_end_alias(type, other_alias, other);
    KLN3_internal_dimension* d;
    const auto align = static_cast<KLN3_alignment>(alignment);
    if (a1 == 4 && a2 == 4) {
        if (alignment != 0)
            d = new KLN3_int_dim_tva(kln3_globals(), as_type(type), align);
        else
            d = new KLN3_int_dim_tv(kln3_globals(), as_type(type), 0.0);
    } else if (alignment != 0) {
        d = new KLN3_int_dim_tval(as_type(type), align, as_alias(a1), as_alias(a2), geometry(), other->geometry());
    } else {
        d = new KLN3_int_dim_tvl(as_type(type), 0.0, as_alias(a1), as_alias(a2), geometry(), other->geometry());
    }
    return finish(new KLN3_d_node(kln3_globals(), d, this, other, list), flag);
}

KLN3_d_node* KLN3_g_node::add_constraint(KLN3_g_node* other, int type, KLN3_node_list* list, bool ladder, int alias,
                                         int other_alias)
{
    if (!other || !geometry() || !other->geometry())
        return nullptr;
    join_graph_numbers(other);
    const int a1 = KLN3_constraint_end_alias(type, alias, this);
    const int a2 = KLN3_constraint_end_alias(type, other_alias, other);
    KLN3_internal_dimension* d;
    if (a1 == 4 && a2 == 4)
        d = new KLN3_int_dim_tv(kln3_globals(), as_type(type), 0.0);
    else
        d = new KLN3_int_dim_tvl(as_type(type), 0.0, as_alias(a1), as_alias(a2), geometry(), other->geometry());
    return finish(new KLN3_d_node(kln3_globals(), d, this, other, list), ladder);
}

KLN3_d_node* KLN3_g_node::add_constraint(KLN3_g_node* other, int type, KLN3_node_list* list, bool ladder,
                                         KLN3_surface_orientation orientation, int alias, int other_alias)
{
    if (!other || !geometry() || !other->geometry())
        return nullptr;
    join_graph_numbers(other);
    const int a1 = KLN3_constraint_end_alias(type, alias, this);
    const int a2 = KLN3_constraint_end_alias(type, other_alias, other);
    KLN3_internal_dimension* d;
    if (a1 == 4 && a2 == 4) {
        if (orientation != KLN3_SURFACE_ORIENTATION_NOT_SPECIFIED)
            d = new KLN3_int_dim_tvso(kln3_globals(), as_type(type), orientation);
        else
            d = new KLN3_int_dim_tv(kln3_globals(), as_type(type), 0.0);
    } else if (orientation != KLN3_SURFACE_ORIENTATION_NOT_SPECIFIED) {
        d = new KLN3_int_dim_tvsol(as_type(type), orientation, as_alias(a1), as_alias(a2), geometry(),
                                   other->geometry());
    } else {
        d = new KLN3_int_dim_tvl(as_type(type), 0.0, as_alias(a1), as_alias(a2), geometry(), other->geometry());
    }
    return finish(new KLN3_d_node(kln3_globals(), d, this, other, list), ladder);
}

KLN3_d_node* KLN3_g_node::add_constraint(KLN3_g_node* other, int type, KLN3_node_list* list, bool ladder,
                                         KLN3_help_point* help, KLN3_help_point* other_help)
{
    if (!other || !geometry() || !other->geometry())
        return nullptr;
    auto* d = new KLN3_int_dim_tvhp(kln3_globals(), as_type(type), 0.0, geometry(), other->geometry(), help,
                                    other_help);
    return finish(new KLN3_d_node(kln3_globals(), d, this, other, list), ladder);
}

KLN3_d_node* KLN3_g_node::add_constraint(KLN3_g_node* other, int type, KLN3_node_list* list, bool ladder,
                                         KLN3_h_node* h1, KLN3_h_node* h2, int alignment)
{
    (void)ladder;
    if (!other || !h1 || !h2 || !geometry() || !other->geometry())
        return nullptr;
    join_graph_numbers(other);
    KLN3_d_node* d1 = h1->dimension_node();
    KLN3_d_node* d2 = h2->dimension_node();
    if (!d1 || !d2)
        return nullptr;
    KLN3_internal_dimension* d;
    if (d1 == d2) {
        KLN3_dimension_data* data = d1->dimension_data();
        if (data && data->n_help_points() > 0)
            d = new KLN3_int_dim_tvp(as_type(type), 0.0, data);
        else
            d = new KLN3_int_dim_tva(kln3_globals(), as_type(type), static_cast<KLN3_alignment>(alignment));
    } else {
        // A node stands at a dimension's first end when it is the first end
        // node, or when it is not the second.
        auto at_first = [](KLN3_g_node* n, KLN3_d_node* dim) { return dim->gact() == n || dim->goth() != n; };
        d = new KLN3_int_dim_tvpp(as_type(type), 0.0, geometry(), other->geometry(), d1->dimension_data(),
                                  d2->dimension_data(), at_first(this, d1), at_first(other, d2));
    }
    auto* n = new KLN3_d_node(kln3_globals(), d, this, other, list);
    n->just_constructed(true);
    return n;
}

KLN3_d_node* KLN3_g_node::add_dimension(KLN3_g_node* other, int type, double value, KLN3_node_list* list, int alias,
                                        int other_alias)
{
    if (!other || !geometry() || !other->geometry())
        return nullptr;
    join_graph_numbers(other);
    auto* d = new KLN3_int_dim_tvl(as_type(type), value, as_alias(alias), as_alias(other_alias), geometry(),
                                   other->geometry());
    return finish(new KLN3_d_node(kln3_globals(), d, this, other, list), false);
}

KLN3_d_node* KLN3_g_node::add_dimension(KLN3_g_node* other, int type, double value, KLN3_node_list* list,
                                        int alignment, KLN3_ihalf_space half_space)
{
    if (!other || !geometry() || !other->geometry())
        return nullptr;
    join_graph_numbers(other);
    KLN3_internal_dimension* d;
    if (type == type_angle)
        d = new KLN3_int_dim_tv(kln3_globals(), as_type(type_angle), value);
    else
        d = new KLN3_int_dim_tvah(kln3_globals(), as_type(type), value, static_cast<KLN3_alignment>(alignment),
                                  half_space);
    return finish(new KLN3_d_node(kln3_globals(), d, this, other, list), false);
}

KLN3_d_node* KLN3_g_node::add_dimension(KLN3_g_node* other, int type, double value, KLN3_node_list* list,
                                        KLN3_d_rigidity rigidity)
{
    if (!other || !geometry() || !other->geometry())
        return nullptr;
    join_graph_numbers(other);
    auto* d = new KLN3_int_dim_tvr(kln3_globals(), as_type(type), value, rigidity);
    return finish(new KLN3_d_node(kln3_globals(), d, this, other, list), false);
}

KLN3_d_node* KLN3_g_node::add_planes_dimension(KLN3_g_node* other, int type, KLN3_node_list* list, double value)
{
    if (!other || !geometry() || !other->geometry())
        return nullptr;
    auto* d = new KLN3_int_dim_tvpl(kln3_globals(), as_type(type), value);
    return finish(new KLN3_d_node(kln3_globals(), d, this, other, list), false);
}

KLN3_d_node* KLN3_g_node::add_rigid_angle(KLN3_g_node* other, double value, KLN3_node_list* list)
{
    return add_dimension(other, type_angle, value, list, KLN3_DIMENSION_RIGID);
}

KLN3_d_node* KLN3_g_node::add_rigid_planar_angle(KLN3_g_node* other, KLN3_g_node* axis, double value,
                                                 KLN3_node_list* list)
{
    if (!other || !axis || !geometry() || !other->geometry())
        return nullptr;
    join_graph_numbers(other);
    auto* d = new KLN3_int_dim_tvrx(axis, as_type(type_angle), KLN3_DIMENSION_RIGID, value);
    auto* n = new KLN3_d_node(kln3_globals(), d, this, other, list);
    n->set_planar_angle_axis(axis);
    return finish(n, false);
}

int KLN3_g_node::measured_alignment(KLN3_g_node* other)
{
    if (!other || !KLN3_kinds::is(this, KLN3_kinds::directed) || !KLN3_kinds::is(other, KLN3_kinds::directed))
        return 0;
    if (!geometry() || !other->geometry())
        return 0;
    return geometry()->alignment(other->geometry()) != 0 ? 2 : 1;
}

int KLN3_g_node::get_alignment(KLN3_g_node* other, int type)
{
    (void)type;
    if (!other || !KLN3_kinds::is(this, KLN3_kinds::directed) || !KLN3_kinds::is(other, KLN3_kinds::directed))
        return 0;
    const int p = parallel_aligned(other);
    if (p < 0 || p > 3)
        return 0;
    if (p == 2)
        return 1;
    if (p == 3)
        return 2;
    return measured_alignment(other);
}

KLN3_d_node* KLN3_g_node::make_perpendicular(KLN3_g_node* other, bool ladder)
{
    return add_constraint(other, type_perpendicular, dimension_list_of(this), ladder, 0, 4, 4);
}

KLN3_d_node* KLN3_g_node::apply_parallel(KLN3_g_node* other, KLN3_node_list* list, bool ladder)
{
    KLN3_d_node* d = add_constraint(other, type_parallel, list, ladder, measured_alignment(other), 4, 4);
    if (d)
        d->set_no_progress_bond(true, false);
    return d;
}

bool KLN3_g_node::apply_same_centre(KLN3_g_node* other, KLN3_node_list* list, bool ladder)
{
    KLN3_d_node* d = add_constraint(other, type_concentric, list, ladder, measured_alignment(other), 4, 4);
    if (d)
        d->set_no_progress_bond(true, false);
    return true;
}

bool KLN3_g_node::apply_identity(KLN3_g_node* other, KLN3_node_list* list, bool equal_freedoms, bool ladder)
{
    if (KLN3_kinds::is(this, KLN3_kinds::centred))
        apply_same_centre(other, list, ladder);
    if (equal_freedoms)
        apply_equal_internal_freedom(other, ladder, -1, true);
    if (KLN3_kinds::is(this, KLN3_kinds::circle | KLN3_kinds::cylinder | KLN3_kinds::sphere | KLN3_kinds::torus |
                                  KLN3_kinds::cone)) {
        KLN3_d_node* d = add_constraint(other, type_coincident, list, ladder, measured_alignment(other), 4, 4);
        if (d)
            d->set_no_progress_bond(true, false);
    }
    return true;
}

bool KLN3_g_node::impose_tangent_with_aliases(KLN3_g_node* other, int alias, int other_alias, KLN3_node_list* list,
                                              bool ladder)
{
    if (!other || !geometry() || !other->geometry())
        return false;
    if (!geometry()->tangent(other->geometry(), as_alias(alias), as_alias(other_alias)))
        return false;
    KLN3_d_node* d = add_constraint(other, type_tangent, list, ladder, alias, other_alias);
    if (!d)
        return false;
    d->set_no_progress_bond(true, false);
    return true;
}

bool KLN3_g_node::impose_tangent(KLN3_g_node* other, KLN3_node_list* list, bool ladder)
{
    if (!other || !KLN3_kinds::is(this, KLN3_kinds::surface) || !KLN3_kinds::is(other, KLN3_kinds::surface))
        return false;
    const auto a = type();
    const auto b = other->type();
    struct pair {
        int alias, other_alias;
    };
    pair tries[3];
    int n = 0;
    if ((a == KLN3_GT_CYLINDER && b == KLN3_GT_TORUS) || (a == KLN3_GT_TORUS && b == KLN3_GT_CYLINDER)) {
        tries[n++] = {3, 3};
    } else if ((a == KLN3_GT_CYLINDER || a == KLN3_GT_TORUS) && b == KLN3_GT_SPIN_SURFACE) {
        tries[n++] = {3, 1};
    } else if (a == KLN3_GT_SPIN_SURFACE && b == KLN3_GT_TORUS) {
        tries[n++] = {1, 3};
    }
    if (a == KLN3_GT_TORUS && b == KLN3_GT_TORUS) {
        tries[n++] = {3, 1};
        tries[n++] = {1, 3};
        tries[n++] = {3, 3};
    }
    bool made = false;
    for (int i = 0; i < n; ++i)
        made = impose_tangent_with_aliases(other, tries[i].alias, tries[i].other_alias, list, ladder) || made;
    return made;
}

KLN3_d_node* KLN3_g_node::impose_perpendicular(KLN3_g_node* other, KLN3_node_list* list, bool ladder)
{
    if (!other || !geometry() || !other->geometry() || !geometry()->perpendicular(other->geometry()))
        return nullptr;
    if (should_promote_pure_direction_node(other))
        promote_pure_direction_node();
    if (other->should_promote_pure_direction_node(this))
        other->promote_pure_direction_node();
    KLN3_d_node* d = add_constraint(other, type_perpendicular, list, ladder, 4, 4);
    if (d)
        d->set_no_progress_bond(true, false);
    return d;
}

void KLN3_g_node::add_equivalence(KLN3_g_node* other, int components, int alignment, KLN3_d_node_stack* made,
                                  bool flag)
{
    if (!other || components == 0)
        return;
    KLN3_node_list* list = dimension_list_of(this);
    auto push = [&](KLN3_d_node* d) {
        if (d && made)
            made->push(d);
    };
    // Class merging while pre-processing, once the parallel classes are
    // tidied.
    KLN3_i_partition* p = partition();
    if (p && p->preprocessing() && p->parallel_classes_tidied()) {
        if (components == 1 && !parallel(other)) {
            push(merge_parallel(other, p->evaluate_state_bit_3(), flag, alignment));
            return;
        }
        int b = components;
        const int centre = g_comp_centre();
        if (KLN3_kinds::is(this, KLN3_kinds::separate_centre) && type() == other->type() &&
            ((g_comp() & ~centre) & ~b) == 0)
            b |= centre;
        const int c = KLN3_kinds::is(this, KLN3_kinds::directed) ? (b | 1) : b;
        if (c == centre && c == other->g_comp_centre() && same_centre_type(other) && !same_centre(other)) {
            merge_same_centre(other, p->evaluate_state_bit_5(), flag, made, alignment);
            return;
        }
    }
    // Sizes, each taken out of the components once tied.
    int rest = components;
    if (rest & 2) {
        push(make_equal_radius(other, internal_freedom_type(0), other->internal_freedom_type(0), true, true));
        rest &= ~2;
    }
    if (rest & 4) {
        push(make_equal_radius(other, internal_freedom_type(1), other->internal_freedom_type(1), true, true));
        rest &= ~4;
    }
    if (rest & 8) {
        push(make_equal_radius(other, 51, 51, true, true));
        rest &= ~8;
    }
    if (rest & 16) {
        push(make_equal_radius(other, 63, 63, true, true));
        rest &= ~16;
        if ((rest == 65 || rest == 1) && correct_equivalent(rest, other))
            return;
    }
    if (rest == 1 || rest == 32 || rest == 64 || rest == 128 || rest == 256) {
        int t = rest == 1 ? type_parallel : type_coincident;
        KLN3_internal_dimension* d;
        const auto align = static_cast<KLN3_alignment>(alignment);
        if (KLN3_equivalence_valid_between(this, rest, other, rest, &t)) {
            d = new KLN3_int_dim_tva(kln3_globals(), as_type(t), align);
        } else if (rest == 1) {
            d = new KLN3_int_dim_tva(kln3_globals(), as_type(type_parallel), align);
        } else {
            const int kind = rest == 64 ? type_concentric : type_coincident;
            d = new KLN3_int_dim_tval(as_type(kind), align, as_alias(g_comp_what_alias(rest)),
                                      as_alias(other->g_comp_what_alias(rest)), geometry(), other->geometry());
        }
        KLN3_d_node* n = finish(new KLN3_d_node(kln3_globals(), d, this, other, list), false);
        push(n);
        if (rest == 1 && KLN3_kinds::is(this, KLN3_kinds::directed)) {
            KLN3_parallel_class* mine = parallel_class();
            KLN3_parallel_class* theirs = other->parallel_class();
            if (mine && theirs && mine != theirs && geometry() && other->geometry()) {
                if (geometry()->parallel_class() < other->geometry()->parallel_class())
                    mine->include(theirs);
                else
                    theirs->include(mine);
            }
        }
        return;
    }
    for (int bit : {1, 64, 128, 256})
        if (rest & bit)
            add_equivalence(other, bit, alignment, made, flag);
}

KLN3_d_node* KLN3_g_node::add_equivalence(KLN3_g_node* other, int code, int alignment)
{
    KLN3_d_node_stack made;
    add_equivalence(other, code, alignment, &made, false);
    return made.size() > 0 ? made.bottom() : nullptr;
}

void KLN3_g_node::impose_equivalence(KLN3_g_node* other, int components, KLN3_d_node_stack* made, bool flag,
                                     bool measure)
{
    if (!other)
        return;
    const int alignment = measure && KLN3_kinds::is(this, KLN3_kinds::directed) &&
                                  KLN3_kinds::is(other, KLN3_kinds::directed)
                              ? measured_alignment(other)
                              : 0;
    add_equivalence(other, components, alignment, made, flag);
}

KLN3_d_node* KLN3_g_node::impose_equivalence(KLN3_g_node* other, int code, bool a, bool b)
{
    KLN3_d_node_stack made;
    impose_equivalence(other, code, &made, a, b);
    return made.size() > 0 ? made.bottom() : nullptr;
}

KLN3_d_node* KLN3_g_node::existing_equal_d_node(int a, int b, KLN3_g_node* other, int c, int d, int type)
{
    if (!other)
        return nullptr;
    auto on_path = [&](int component) -> KLN3_d_node* {
        KLN3_d_node_ptr_stack path;
        if (!find_path_of_equivalence_bonds(other, component, &path))
            return nullptr;
        for (int i = 0; i < path.size(); ++i)
            if (path[static_cast<std::uint64_t>(i)]->an_equal_dimension_d_node())
                return path[static_cast<std::uint64_t>(i)];
        return nullptr;
    };
    if (type == type_angle && a == 1 && c == 1 && same_direction_class(other))
        return on_path(1);
    if (type == 0) {
        if (a == g_comp_rigid() && c == other->g_comp_rigid() && correct_equivalent(a, other))
            return on_path(a);
        if (a == g_comp_centre() && c == other->g_comp_centre() && correct_equivalent(g_comp_centre(), other))
            return on_path(g_comp_centre());
    }
    KLN3_h_node_stack mine, theirs;
    store_bonds(a, &mine, nullptr, static_cast<KLN3_g_node_ptr_stack*>(nullptr));
    other->store_bonds(c, &theirs, nullptr, static_cast<KLN3_g_node_ptr_stack*>(nullptr));
    KLN3_flagged<KLN3_d_node*> marked(globals());
    for (int i = 0; i < mine.size(); ++i) {
        KLN3_h_node* h = mine[static_cast<std::uint64_t>(i)];
        KLN3_d_node* e = h->dimension_node();
        if (e && e->type() == type && (a == 1 || e->to_alias_type(h->geometry_node()) == b))
            marked.add(e);
    }
    for (int i = theirs.size() - 1; i >= 0; --i) {
        KLN3_h_node* h = theirs[static_cast<std::uint64_t>(i)];
        KLN3_d_node* e = h->dimension_node();
        if (e && e->type() == type && (c == 1 || e->to_alias_type(h->geometry_node()) == d) && marked.contains(e) &&
            e->hes_node())
            return e;
    }
    return nullptr;
}

// Promotion of pure direction nodes: each becomes an ordinary member of the
// set that owns its direction list, and the dimensions at its bonds move to
// the partition's dimension list, a pure direction node at a bond's far end
// promoted first. The walk keeps its own stack of frames, so a long chain of
// pure direction nodes cannot exhaust the call stack.
void KLN3_g_node::promote_pure_direction_node()
{
    struct frame {
        KLN3_g_node* node;
        KLN3_h_node* h;
    };
    std::vector<frame> frames;
    auto begin = [&](KLN3_g_node* n) {
        KLN3_set_g_node* s = n->direction_list_set();
        n->pure_direction_node_ = false;
        if (s) {
            auto* si = new KLN3_si_node(n->kln3_globals(), s->sinodes(), n, false);
            n->set_si_node(si);
            if (s->owner())
                n->move_to_list(s->owner(), nullptr);
            n->set_graph_num(s->graph_num());
        }
        KLN3_parallel_class* pc = n->parallel_class();
        if (pc && n->fixed_type(false) > 2 && !n->fixed_parallel_node())
            new KLN3_fixed_parallel_node(pc, n);
        frames.push_back({n, nullptr});
    };
    if (!pure_direction_node_)
        return;
    begin(this);
    while (!frames.empty()) {
        frame& f = frames.back();
        KLN3_h_node* h = f.h ? KLN3_next_bond(f.node, f.h) : KLN3_first_bond(f.node);
        if (!h) {
            frames.pop_back();
            continue;
        }
        KLN3_g_node* far = KLN3_far_node(h);
        if (far && far->pure_direction_node_) {
            // The far node first; this bond is looked at again afterwards.
            begin(far);
            continue;
        }
        f.h = h;
        KLN3_d_node* d = h->dimension_node();
        KLN3_i_partition* p = f.node->partition();
        if (d && p && p->dimension_list() && d->owner() != p->dimension_list())
            d->KLN3_node::move_to_list(p->dimension_list(), nullptr);
    }
}

namespace {

// The geometry kinds of the geometry-side analytic test: point, line,
// circle, plane, cylinder, sphere, torus, cone, linear and circular
// patterns.
constexpr KLN3_geometry_type_bp analytic_geometry = 0x1800603f;

// Makes the constraint, marked as making no progress, and remembers the
// first one made.
KLN3_d_node* no_progress(KLN3_d_node* d, KLN3_d_node** first)
{
    if (d) {
        d->set_no_progress_bond(true, false);
        if (first && !*first)
            *first = d;
    }
    return d;
}

// Sizes of the two nodes that are equal now are held equal: for each size
// freedom of self (not a pattern value) and each matching one of other
// (the same type for half angles, any other non-half-angle type else)
// within the resolution.
void equal_sizes(KLN3_g_node* self, KLN3_g_node* other)
{
    const int n1 = self->geometry()->n_internal_dof();
    const int n2 = other->geometry()->n_internal_dof();
    const auto* r = self->kln3_globals().resolutions();
    for (int i = 0; i < n1; ++i) {
        const int t = self->internal_freedom_type(i);
        if (t == 63)
            continue;
        const double tolerance = t == 51 ? r->angular_resolution : r->linear_resolution;
        for (int j = 0; j < n2; ++j) {
            const int u = other->internal_freedom_type(j);
            if (u == 63 || (t == 51 ? u != 51 : u == 51))
                continue;
            if (std::fabs(self->measured_internal_freedom(i) - other->measured_internal_freedom(j)) <= tolerance)
                self->make_equal_radius(other, t, u, false, true);
        }
    }
}

bool incidence(KLN3_g_node* self, KLN3_g_node* other, KLN3_node_list* list, bool equal_freedoms, bool ladder,
               KLN3_d_node** first)
{
    KLN3_geometry* g1 = self->geometry();
    KLN3_geometry* g2 = other->geometry();
    if (!g1 || !g2)
        return false;
    // The incidences of sweeps with lines and of curves with points are
    // found on parameters of the sweep or the curve, by the parameter nodes
    // of those kinds, which are not made here.
    const bool sweep_line = (self->a_sweep_or_sweep_spline_surface() && other->a_line()) ||
                            (other->a_sweep_or_sweep_spline_surface() && self->a_line());
    const bool curve_point = (KLN3_kinds::is(self, KLN3_kinds::curve) && other->a_point()) ||
                             (KLN3_kinds::is(other, KLN3_kinds::curve) && self->a_point());
    if (sweep_line || curve_point)
        return false;
    if (equal_freedoms)
        equal_sizes(self, other);
    const int alignment = self->measured_alignment(other);
    auto planes_coincide = [&]() {
        return self->has_a_plane(false) && other->has_a_plane(false) && !self->a_cone() && !other->a_cone() &&
               g1->coincident(KLN3_ALIAS_PLANE, g2, KLN3_ALIAS_PLANE);
    };
    // A cone with a point on its apex.
    if (((self->a_cone() && other->a_point()) || (self->a_point() && other->a_cone())) &&
        g1->coincident(KLN3_ALIAS_NONE, g2, KLN3_ALIAS_NONE))
        return no_progress(self->add_constraint(other, type_coincident, list, ladder, 0, 4, 4), first) != nullptr;
    if ((g1->type_bp() & analytic_geometry) && (g2->type_bp() & analytic_geometry) &&
        g1->coincident(KLN3_ALIAS_NONE, g2, KLN3_ALIAS_NONE))
        return no_progress(self->add_constraint(other, type_coincident, list, ladder, alignment, 4, 4), first) !=
               nullptr;
    if (KLN3_kinds::is(self, KLN3_kinds::centred) && KLN3_kinds::is(other, KLN3_kinds::centred) &&
        g1->coincident(KLN3_ALIAS_CENTRE, g2, KLN3_ALIAS_CENTRE)) {
        no_progress(self->add_constraint(other, type_concentric, list, ladder, alignment, 4, 4), first);
        if (planes_coincide())
            no_progress(self->add_constraint(other, type_coincident, list, ladder, alignment, 2, 2), first);
        return true;
    }
    if (g1->n_parameters(KLN3_ALIAS_NONE) == 0 && g2->n_parameters(KLN3_ALIAS_NONE) == 0 && g1->tangent(g2))
        return no_progress(self->add_constraint(other, type_tangent, list, ladder, 4, 4), first) != nullptr;
    if (self->impose_tangent(other, list, ladder))
        return true;
    if (planes_coincide())
        return no_progress(self->add_constraint(other, type_coincident, list, ladder, alignment, 2, 2), first) !=
               nullptr;
    return false;
}

} // namespace

bool KLN3_g_node::impose_incidence(KLN3_g_node* other, KLN3_node_list* list, bool equal_freedoms, bool ladder)
{
    return other && incidence(this, other, list, equal_freedoms, ladder, nullptr);
}

KLN3_d_node* KLN3_g_node::impose_incidence(KLN3_g_node* other, bool a, bool b)
{
    KLN3_d_node* first = nullptr;
    if (other)
        incidence(this, other, dimension_list_of(this), a, b, &first);
    return first;
}

// Equal size freedoms.

KLN3_d_node* KLN3_g_node::make_equal_radius(KLN3_g_node* other, int type, int other_type, bool direct, bool flag)
{
    (void)flag;
    // Without direct the two size groups are merged by the equal-size
    // classes, which do not join groups here yet.
    if (!other || !direct || !geometry() || !other->geometry())
        return nullptr;
    auto* d = new KLN3_int_dim_tv(kln3_globals(), as_type(12), 0.0);
    return finish(new KLN3_equal_radius_d_node(kln3_globals(), d, this, other, dimension_list_of(this), type,
                                               other_type),
                  false);
}

KLN3_d_node* KLN3_g_node::add_equal_internal_freedom_constraint(KLN3_g_node* other, int type, KLN3_node_list* list,
                                                                int freedom_type, int other_freedom_type)
{
    if (!other || !geometry() || !other->geometry())
        return nullptr;
    int t1 = freedom_type, t2 = other_freedom_type;
    if (type == 56) {
        t1 = t2 = 51;
    } else if (type == 126) {
        t1 = t2 = 63;
    } else if (type != 12) {
        return nullptr;
    }
    join_graph_numbers(other);
    auto* d = new KLN3_int_dim_tv(kln3_globals(), as_type(type), 0.0);
    return finish(new KLN3_equal_radius_d_node(kln3_globals(), d, this, other, list, t1, t2), false);
}

KLN3_d_node* KLN3_g_node::apply_equal_internal_freedom(KLN3_g_node* other, bool direct, int index, bool flag)
{
    if (!other)
        return nullptr;
    switch (type()) {
    case KLN3_GT_CIRCLE: case KLN3_GT_CYLINDER: case KLN3_GT_SPHERE:
        return make_equal_radius(other, 3, 3, direct, flag);
    case KLN3_GT_CONE:
        return make_equal_radius(other, 51, 51, direct, flag);
    case KLN3_GT_LINEAR_PATTERN: case KLN3_GT_CIRCULAR_PATTERN:
        return make_equal_radius(other, 63, 63, direct, flag);
    case KLN3_GT_TORUS: {
        KLN3_d_node* major = nullptr;
        KLN3_d_node* minor = nullptr;
        if (index == -1 || index == 0)
            major = make_equal_radius(other, 10, 10, direct, flag);
        if (index == -1 || index == 1)
            minor = make_equal_radius(other, 11, 11, direct, flag);
        return minor ? minor : major;
    }
    default:
        return nullptr;
    }
}

namespace {

// The freedom type a component names on a node; 0 for none.
int freedom_type_of(int component, KLN3_g_node* n)
{
    switch (component) {
    case 2: case 129: return n->type() == KLN3_GT_TORUS ? 10 : 3;
    case 4: return 11;
    case 8: case 329: return 51;
    case 16: return 63;
    case 34: case 67: case 195: return 3;
    case 199: return 10;
    default: return 0;
    }
}

} // namespace

KLN3_d_node* KLN3_g_node::apply_equal_internal_freedom(int component, KLN3_g_node* other, int other_component,
                                                       bool direct)
{
    if (!other)
        return nullptr;
    const int t1 = freedom_type_of(component, this);
    const int t2 = freedom_type_of(other_component, other);
    if (t1 == 0 || t2 == 0)
        return nullptr;
    KLN3_d_node* first = make_equal_radius(other, t1, t2, direct, true);
    if (component == 199 && other_component == 199)
        make_equal_radius(other, 11, 11, direct, true);
    return first;
}

KLN3_d_node* KLN3_g_node::add_constraint(KLN3_g_node* other, int type, KLN3_node_list* list, bool ladder, int alias,
                                         int other_alias, KLN3_help_point* help, KLN3_help_point* other_help,
                                         bool linked, bool other_linked, KLN3_dimension_data* data)
{
    if (!other || !geometry() || !other->geometry())
        return nullptr;
    auto* d = new KLN3_int_dim_tvhprl(as_type(type), 0.0, geometry(), as_alias(alias), linked, help,
                                      other->geometry(), as_alias(other_alias), other_linked, other_help, data);
    return finish(new KLN3_d_node(kln3_globals(), d, this, other, list), ladder);
}
