#include "kln3/graph/split_variants.h"

#include "kln3/base/idimension_system.h"
#include "kln3/base/timer.h"
#include "kln3/geometry/geometry.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/solve/set_g_node.h"

#include <map>

namespace {

using namespace KLN3_split_types;

// The resolvable components that a strong bias marks as anchoring: 71 for
// the splitters that consider angles, 70 for those that ignore them.
constexpr int biased_component_with_angles = 71;
constexpr int biased_component_without_angles = 70;

bool solving_for_foa(KLN3_kln_globals& g)
{
    KLN3_idimension_system* system = g.idimension_system();
    return system && system->solving_for_foa();
}

bool fixed_type_4(KLN3_g_node* n)
{
    return n->fixed_type(false) == 4;
}

KLN3_g_node* end_of(KLN3_d_node* d, bool first)
{
    KLN3_h_node* h = d->active();
    if (h && !first)
        h = h->other();
    return h ? h->gnode() : nullptr;
}

bool point_or_sphere(KLN3_g_node* n)
{
    return n->type() == KLN3_GT_POINT || n->type() == KLN3_GT_SPHERE;
}

bool line_or_cylinder(KLN3_g_node* n)
{
    return n->type() == KLN3_GT_LINE || n->type() == KLN3_GT_CYLINDER;
}

} // namespace

// With angles.

bool KLN3_split_with_angles::anchored(KLN3_basic_g_node* node)
{
    return KLN3_split::anchored(node) || node->any_strong_resolve_bias(biased_component_with_angles);
}

bool KLN3_split_with_angles::separation_pair_dimensioned(KLN3_split_component* p, KLN3_split_component* s,
                                                         KLN3_g_node* a, KLN3_g_node* b)
{
    int k = measure_kinds(p);
    if (k == 0)
        k = measure_kinds(s);
    if (fixed_type_4(a) || fixed_type_4(b))
        return false;
    if (pair_angle_locked(a, b) || (a->fixed_not_dragged() && b->fixed_not_dragged()))
        return true;
    if (solving_for_foa(kln3_globals()))
        return false;
    if (a->a_alias_line() && b->a_alias_line() && !a->perpendicular(b) && !a->parallel(b))
        return k != 0;
    return true;
}

// Without angles.

bool KLN3_split_without_angles::bond_is_edge(KLN3_d_node* d)
{
    if (!KLN3_split::bond_is_edge(d))
        return false;
    return !(d->purely_angular() && !d->still_inside_set());
}

bool KLN3_split_without_angles::anchored(KLN3_basic_g_node* node)
{
    return KLN3_split::anchored(node) || node->any_strong_resolve_bias(biased_component_without_angles);
}

bool KLN3_split_without_angles::separation_pair_dimensioned(KLN3_split_component* p, KLN3_split_component* s,
                                                            KLN3_g_node* a, KLN3_g_node* b)
{
    int k = measure_kinds(p);
    if (k == 0)
        k = measure_kinds(s);
    if (fixed_type_4(a) || fixed_type_4(b) || pair_angle_free(a, b))
        return false;
    if (pair_angle_locked(a, b) || (a->fixed_not_dragged() && b->fixed_not_dragged()))
        return true;
    if (solving_for_foa(kln3_globals()))
        return false;
    return k == 1 || k == 3;
}

bool KLN3_split_without_angles::pair_angle_locked(KLN3_g_node* a, KLN3_g_node* b)
{
    if ((a->a_alias_line() && b->a_plane() && !a->perpendicular(b)) ||
        (b->a_alias_line() && a->a_plane() && !b->perpendicular(a)))
        return true;
    return a->a_plane() && b->a_plane() && !a->parallel(b);
}

bool KLN3_split_without_angles::pair_angle_free(KLN3_g_node* a, KLN3_g_node* b)
{
    if (a->a_plane() || b->a_plane())
        return false;
    if (a->a_alias_line() && b->a_alias_line())
        return a->parallel(b);
    return true;
}

bool KLN3_split_without_angles::one_point_splittable(KLN3_g_node* n)
{
    KLN3_split_vertex* v = n->split_vertex();
    if ((v && !v->splittable) || n->position_only_partner())
        return false;
    switch (n->type()) {
    case KLN3_GT_POINT:
    case KLN3_GT_LINE:
    case KLN3_GT_CIRCLE:
    case KLN3_GT_PLANE:
    case KLN3_GT_CYLINDER:
    case KLN3_GT_SPHERE:
    case KLN3_GT_TORUS:
    case KLN3_GT_CONE: return true;
    default: return false;
    }
}

bool KLN3_split_without_angles::two_point_splittable(KLN3_g_node* a, KLN3_g_node* b)
{
    if (!a->pair_splittable(b))
        return false;
    if (a->position_only_partner() && b->position_only_partner())
        return false;
    const bool foa = !solving_for_foa(kln3_globals());
    const bool par_perp = a->parallel(b) || a->perpendicular(b);
    const bool pa = point_or_sphere(a);
    const bool pb = point_or_sphere(b);
    const bool la = line_or_cylinder(a);
    const bool lb = line_or_cylinder(b);
    if ((pa || la) && (pb || lb))
        return foa;
    if (pa && b->a_plane())
        return true;
    if (la && b->a_plane())
        return par_perp;
    if (a->a_plane() && pb)
        return true;
    if (a->a_plane() && lb)
        return par_perp;
    return false;
}

int KLN3_split_without_angles::split_off_node(KLN3_g_node* n)
{
    split_node_with_classes(n, true);
    KLN3_g_node* c = n->child(0);
    int f = c ? c->degrees_of_freedom() : 0;
    if (n->directed())
        f -= 2;
    return f;
}

bool KLN3_split_without_angles::child_keeps_direction(KLN3_g_node* n)
{
    (void)n;
    return true;
}

// Direction set.

bool KLN3_split_direction_set::reference_test(KLN3_g_node* n)
{
    return n && reference_node_ && n->directed() && n->correct_equivalent(1, reference_node_);
}

bool KLN3_split_direction_set::bond_is_edge(KLN3_d_node* d)
{
    if (!KLN3_split::bond_is_edge(d))
        return false;
    if (!d->purely_angular() || d->still_inside_set() || !reference_node_)
        return true;
    for (bool first : {true, false}) {
        KLN3_g_node* e = end_of(d, first);
        if (e && e->correct_equivalent(1, reference_node_))
            return false;
    }
    return true;
}

bool KLN3_split_direction_set::one_point_splittable(KLN3_g_node* n)
{
    KLN3_split_vertex* v = n->split_vertex();
    if ((v && !v->splittable) || n->position_only_partner())
        return false;
    return reference_test(n);
}

bool KLN3_split_direction_set::two_point_splittable(KLN3_g_node* a, KLN3_g_node* b)
{
    if (!a->pair_splittable(b))
        return false;
    if (!reference_test(a) && !reference_test(b))
        return false;
    return !a->directed() || !b->directed() || !a->parallel(b) || (a->a_alias_line() && b->a_alias_line());
}

int KLN3_split_direction_set::split_off_node(KLN3_g_node* n)
{
    const bool keep = reference_test(n);
    split_node_with_classes(n, keep);
    KLN3_g_node* c = n->child(0);
    int f = c ? c->degrees_of_freedom() : 0;
    if (keep)
        f -= 2;
    return f;
}

bool KLN3_split_direction_set::child_keeps_direction(KLN3_g_node* n)
{
    return reference_test(n);
}

int KLN3_split_direction_set::group_class(KLN3_g_node* n)
{
    KLN3_geometry* g = n->geometry();
    return n->directed() && g ? g->parallel_class() : 0;
}

std::vector<KLN3_g_node*> KLN3_split_direction_set::walk_piece(KLN3_g_node* start, marks& reached)
{
    // Depth first; a node goes on the output once its neighbours are done.
    struct frame {
        KLN3_g_node* node;
        std::vector<KLN3_g_node*> next;
        std::size_t at = 0;
    };
    const auto neighbours = [this](KLN3_g_node* n) {
        std::vector<KLN3_g_node*> out;
        for (KLN3_node_iter it(n->h_list()); it.cur(); it.next()) {
            auto* h = static_cast<KLN3_h_node*>(it.cur());
            if (h->state() > 1)
                break;
            KLN3_d_node* d = h->d_node();
            if ((d->between_fixed() && d->not_active()) || d->spline_constraint() || d->status() == 14)
                continue;
            if (KLN3_g_node* far = h->other() ? h->other()->gnode() : nullptr)
                out.push_back(far);
        }
        KLN3_set_g_node* set = n->set();
        if (set && n->still_in_set())
            for (KLN3_node_iter m(set->sinodes()); m.cur(); m.next()) {
                auto* si = static_cast<KLN3_si_node*>(m.cur());
                if (!si->dormant() && si->gnode() && !si->gnode()->resolved())
                    out.push_back(si->gnode());
            }
        (void)this;
        return out;
    };
    std::vector<KLN3_g_node*> finished;
    std::vector<frame> stack;
    reached.add(start);
    stack.push_back({start, neighbours(start)});
    while (!stack.empty()) {
        frame& f = stack.back();
        if (f.at >= f.next.size()) {
            finished.push_back(f.node);
            stack.pop_back();
            continue;
        }
        KLN3_g_node* n = f.next[f.at++];
        if (reached.contains(n))
            continue;
        reached.add(n);
        stack.push_back({n, neighbours(n)});
    }
    return finished;
}

void KLN3_split_direction_set::split_connected_component(KLN3_basic_g_node* node, marks& pass_marks)
{
    KLN3_experiment experiment("KLN3_split_direction_set::split_connected_component");
    KLN3_g_node* start = node->gnode();
    KLN3_node* first = node->h_list()->head();
    if (!start || !first || static_cast<KLN3_h_node*>(first)->state() == 2) {
        pass_marks.add(node);
        return;
    }
    const std::vector<KLN3_g_node*> piece = walk_piece(start, pass_marks);
    int highest = 0;
    for (KLN3_g_node* n : piece)
        highest = std::max(highest, group_class(n));
    if (highest <= 0)
        return;
    // The anchored nodes come first, then the others; each class counts
    // its members and keeps the last one met as its representative.
    std::vector<KLN3_g_node*> order;
    std::vector<KLN3_g_node*> anchored_nodes;
    std::map<int, int> counts;
    std::map<int, KLN3_g_node*> representatives;
    {
        marks own(globals());
        for (KLN3_g_node* n : walk_piece(start, own)) {
            (anchored(n) ? anchored_nodes : order).push_back(n);
            const int c = group_class(n);
            if (c > 0) {
                ++counts[c];
                representatives[c] = n;
            }
        }
    }
    order.insert(order.end(), anchored_nodes.begin(), anchored_nodes.end());
    for (int i = 1; i <= highest; ++i) {
        if (counts[i] < 2)
            continue;
        reference_node_ = representatives[i];
        marks step(globals());
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            if (!step.contains(*it) && (*it)->owner() == unresolved_list())
                split_connected_component_base(*it, step);
    }
    reference_node_ = nullptr;
}

// Axial set.

void KLN3_split_axial_set::split_connected_component(KLN3_basic_g_node* node, marks& pass_marks)
{
    KLN3_experiment experiment("KLN3_split_axial_set::split_connected_component");
    if (KLN3_g_node* start = node->gnode())
        walk_piece(start, pass_marks);
    else
        pass_marks.add(node);
}

// Line set.

void KLN3_split_line_set::split_connected_component(KLN3_basic_g_node* node, marks& pass_marks)
{
    KLN3_experiment experiment("KLN3_split_line_set::split_connected_component");
    pass_marks.add(node);
}

void KLN3_split_line_set::make_virtual_pair(KLN3_split_vertex* v, KLN3_split_vertex* w, bool reversed)
{
    auto* first = new KLN3_split_edge(globals(), v, w, &virtual_arcs());
    auto* second = reversed ? new KLN3_split_edge(globals(), w, v, &virtual_arcs())
                            : new KLN3_split_edge(globals(), v, w, &virtual_arcs());
    KLN3_split_edge::make_twins(first, second);
}

void KLN3_split_line_set::make_reverse_twin(KLN3_split_edge* arc)
{
    auto* reverse = new KLN3_split_edge(globals(), arc->target, arc->source, &virtual_arcs());
    KLN3_split_edge::make_twins(arc, reverse);
}
