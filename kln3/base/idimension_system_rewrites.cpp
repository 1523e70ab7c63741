// Rewriting services of the internal dimension system on the active
// partition: directed distances replaced by constructions of planes,
// over-defined statuses carried to type classes and to fixed geometry, and
// the test whether one subdiagram is the whole remaining problem.

#include "kln3/base/idimension_system.h"

#include "kln3/analysis/type_class.h"
#include "kln3/base/dir_3d.h"
#include "kln3/base/flag.h"
#include "kln3/base/globals.h"
#include "kln3/base/vec_3d.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/internal_geometry.h"
#include "kln3/graph/cached_data.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/node_lists.h"
#include "kln3/nodes/ref_node.h"
#include "kln3/nodes/star_node.h"
#include "kln3/numeric/subdiagram.h"
#include "kln3/solve/set_g_node.h"
#include "kln3/place/current_accuracy.h"

#include <cmath>
#include <vector>

namespace {

// Dimension and constraint types of the construction.
constexpr int type_parallel = 4;
constexpr int type_coincident = 6;
// Constraints act on each geometry as a whole.
constexpr int alias_whole = 4;
// The internal planes through an end along the direction.
constexpr int plane_through_along = 3;
// Initialisation of a node the system constructs.
constexpr int initialise_constructed = 3;
// Node status of a dimension solved by its replacement.
constexpr KLN3_node_status status_solved = 16;
// Effective types of the passive bonds that carry over-definedness.
constexpr int effective_distance = 0;
constexpr int effective_angle = 1;
constexpr int star_first = 120;
constexpr int star_second = 121;

// The direction of a line or the normal of a plane: from the node's
// geometry, or from the internal geometry it was made on.
bool node_direction(KLN3_g_node* g, KLN3_dir_3d* out)
{
    if (KLN3_geometry* geometry = g->geometry()) {
        *out = geometry->direction();
        return true;
    }
    if (auto* plane = dynamic_cast<KLN3_internal_plane*>((g->geometry() ? g->geometry()->internal() : nullptr))) {
        *out = plane->plane_normal();
        return true;
    }
    if (auto* line = dynamic_cast<KLN3_internal_line*>((g->geometry() ? g->geometry()->internal() : nullptr))) {
        *out = line->line_direction();
        return true;
    }
    return false;
}

// The kinds of an ordinary geometry (not a set, a pattern holder, a
// number, a star or another helper node).
constexpr KLN3_geometry_type_bp ordinary_geometry_mask = 0x180ff3ff;

bool a_geometry(KLN3_basic_g_node* n)
{
    return n->gnode() && (n->type_bp() & ordinary_geometry_mask) != 0;
}

// Every active member of the set that is not split from it keeps each of
// its bonds before its first passive one inside a set.
bool constraints_stay_inside(KLN3_set_g_node* set)
{
    for (KLN3_node_iter it(set->sinodes()); it.cur(); it.next()) {
        auto* member = static_cast<KLN3_si_node*>(it.cur());
        KLN3_g_node* g = member->gnode();
        if (member->passive() || member->dormant() || member->split_from_set() || !g)
            continue;
        for (KLN3_node_iter h(g->h_list()); h.cur(); h.next()) {
            auto* bond = static_cast<KLN3_h_node*>(h.cur());
            if (bond->passive())
                break;
            KLN3_d_node* d = bond->dimension_node();
            if (!d || !d->still_inside_set())
                return false;
        }
    }
    return true;
}

// What was made for one replacement, undone when it cannot be completed.
struct construction {
    std::vector<KLN3_d_node*> constraints;
    std::vector<KLN3_g_node*> nodes;

    void undo()
    {
        for (auto it = constraints.rbegin(); it != constraints.rend(); ++it)
            (*it)->erase();
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
            (*it)->erase();
        constraints.clear();
        nodes.clear();
    }
};

} // namespace

bool KLN3_idimension_system::process_directed_distance(KLN3_d_node* d, d_node_stack* made, bool reuse_direction)
{
    if (!d || !working_partition())
        return false;
    KLN3_dir_3d direction = KLN3_dir_3d::z_dir();
    KLN3_g_node* direction_node = nullptr;
    const KLN3_directed_type kind = d->directed_distance(&direction, &direction_node);
    if (kind == KLN3_FIXED_DIRECTION) {
        KLN3_g_node* found = reuse_direction ? find_existing_directed_distance_direction(direction) : nullptr;
        KLN3_g_node* node = found ? found : construct_directed_distance_geometry(direction);
        if (construct_directed_distance(d, &direction, node, made))
            return true;
        if (!found)
            node->erase();
        return false;
    }
    if (kind == KLN3_PARALLEL_TO_GEOM && direction_node)
        return construct_directed_distance(d, nullptr, direction_node, made) != nullptr;
    return false;
}

KLN3_g_node* KLN3_idimension_system::find_existing_directed_distance_direction(const KLN3_dir_3d& direction)
{
    KLN3_i_partition* p = working_partition();
    KLN3_cached_data* cached = p ? p->cached_data() : nullptr;
    if (!cached)
        return nullptr;
    for (int type : {static_cast<int>(KLN3_GT_PLANE), static_cast<int>(KLN3_GT_LINE)}) {
        KLN3_ref_bg_node_list* list = cached->g_node_ref_list(type);
        if (!list)
            continue;
        for (KLN3_node_iter it(list); it.cur(); it.next()) {
            auto* ref = static_cast<KLN3_ref_bg_node*>(it.cur());
            KLN3_g_node* g = ref->g_node();
            KLN3_dir_3d along;
            if (g && !ref->passive() && g->fixed() && node_direction(g, &along) &&
                along.parallel(*globals_, direction))
                return g;
        }
    }
    return nullptr;
}

KLN3_g_node* KLN3_idimension_system::construct_directed_distance_geometry(const KLN3_dir_3d& direction)
{
    KLN3_g_node* node = new_internal_g_node(new KLN3_internal_plane(*globals_, KLN3_vec_3d(0.0, 0.0, 0.0), direction));
    node->toggle_fix();
    return node;
}

KLN3_g_node* KLN3_idimension_system::new_internal_g_node(KLN3_internal_geometry* geometry)
{
    auto* node = new KLN3_g_node(*globals_, nullptr, working_partition()->unknown_list(), geometry->identify(),
                                 geometry, true, true, nullptr);
    node->adopt_internal_geometry();
    return node;
}

KLN3_d_node* KLN3_idimension_system::construct_directed_distance(KLN3_d_node* d, const KLN3_dir_3d* direction,
                                                                 KLN3_g_node* direction_node, d_node_stack* made)
{
    KLN3_i_partition* p = working_partition();
    KLN3_h_node* first = d->active();
    KLN3_h_node* second = first ? first->other() : nullptr;
    KLN3_g_node* g1 = first ? first->geometry_node() : nullptr;
    KLN3_g_node* g2 = second ? second->geometry_node() : nullptr;
    if (!p || !g1 || !g2 || !direction_node)
        return nullptr;

    construction made_here;
    KLN3_g_node* planes[2] = {};
    KLN3_g_node* ends[2] = {g1, g2};
    for (int i = 0; i < 2; ++i) {
        auto* plane = new KLN3_internal_plane(*globals_);
        plane->construct(ends[i]->geometry(), direction_node->geometry(), nullptr, plane_through_along);
        planes[i] = new_internal_g_node(plane);
        planes[i]->initialise(static_cast<KLN3_g_initialisation>(initialise_constructed));
        made_here.nodes.push_back(planes[i]);
    }

    KLN3_d_node_list* list = p->dimension_list();
    const auto keep = [&](KLN3_d_node* c) {
        if (c)
            made_here.constraints.push_back(c);
        return c != nullptr;
    };
    bool complete = keep(g1->add_constraint(planes[0], type_coincident, list, false, KLN3_ALIGNMENT_NOT_SPECIFIED,
                                            alias_whole, alias_whole)) &&
                    keep(g2->add_constraint(planes[1], type_coincident, list, false, KLN3_ALIGNMENT_NOT_SPECIFIED,
                                            alias_whole, alias_whole)) &&
                    keep(direction_node->add_constraint(planes[0], type_parallel, list, false, KLN3_ALIGNMENT_ALIGN,
                                                        alias_whole, alias_whole));
    if (complete) {
        double value = 0.0;
        if (d->fixed_value(&value) && std::fabs(value) < globals_->resabs()) {
            complete = keep(planes[0]->add_constraint(planes[1], type_coincident, list, false, KLN3_ALIGNMENT_ALIGN,
                                                      alias_whole, alias_whole));
        } else {
            // The half spaces follow the sense of the direction node against
            // the fixed direction.
            KLN3_dir_3d along;
            const bool same_sense = !direction ||
                                    (node_direction(direction_node, &along) &&
                                     along.aligned(*globals_, *direction, false, KLN3_current_accuracy()));
            const KLN3_half_space h1 = same_sense ? KLN3_HALF_SPACE_POSITIVE : KLN3_HALF_SPACE_NEGATIVE;
            const KLN3_half_space h2 = same_sense ? KLN3_HALF_SPACE_NEGATIVE : KLN3_HALF_SPACE_POSITIVE;
            complete = keep(planes[0]->add_dimension(planes[1], d, list, h1, h2, KLN3_ALIGNMENT_ALIGN));
        }
    }
    if (!complete) {
        // A node kind that cannot make one of the constraints leaves the
        // directed distance to be solved as it is.
        made_here.undo();
        return nullptr;
    }

    KLN3_d_node* carrier = made_here.constraints.back();
    carrier->will_imply_status_of(d, false);
    d->set_output_status(KLN3_D_SOLVED);
    d->prune(status_solved, true);
    for (KLN3_d_node* c : made_here.constraints) {
        c->make_rnv_ignore();
        if (made)
            made->push(c);
    }
    return carrier;
}

void KLN3_idimension_system::propagate_od_to_trees()
{
    KLN3_i_partition* p = working_partition();
    if (!p)
        return;
    for (KLN3_node_iter it(p->dimension_list()); it.cur(); it.next()) {
        auto* d = static_cast<KLN3_d_node*>(it.cur());
        const int code = d->equivalence_constraining();
        KLN3_h_node* first = code != 0 ? d->active() : nullptr;
        KLN3_g_node* g = first ? first->geometry_node() : nullptr;
        if (KLN3_type_class* c = g ? g->type_class(code) : nullptr)
            c->set_worse_status(d->output_status());
    }
}

void KLN3_idimension_system::propagate_overdefined_from_rule_fixed(g_node_stack* nodes)
{
    if (!nodes || nodes->size() == 0)
        return;
    KLN3_auto_flag rule(*globals_);
    for (KLN3_g_node* n : *nodes)
        n->set_flag(rule);
    for (KLN3_g_node* n : *nodes) {
        for (KLN3_node_iter it(n->h_list()); it.cur(); it.next()) {
            auto* h = static_cast<KLN3_h_node*>(it.cur());
            KLN3_h_node* partner = h->other();
            KLN3_d_node* d = h->dimension_node();
            if (!h->passive() || !partner || partner->passive() || !d)
                continue;
            KLN3_g_node* other = nullptr;
            bool angular_only = false;
            switch (d->effective_type()) {
            case effective_distance: other = partner->geometry_node(); break;
            case effective_angle:
                other = partner->geometry_node();
                angular_only = true;
                break;
            case star_first:
            case star_second:
                if (KLN3_star_node* star = d->star_node())
                    if (star->third_node() && star->third_node()->fixed_type(false) >= 3)
                        other = star->partner(n);
                break;
            default: break;
            }
            if (!other)
                continue;
            // Each walk clears its own marks when it ends.
            KLN3_flagged<KLN3_node*> walked(*globals_);
            if (other->propagate_overdefined_to_fixed(angular_only, rule, &walked))
                d->set_worse_output_status(KLN3_D_OVER_DEFINED);
        }
    }
    for (KLN3_g_node* n : *nodes)
        n->reset_flag(rule);
}

bool KLN3_idimension_system::single_sub_is_global_sub(KLN3_subdiagram* sd)
{
    KLN3_i_partition* p = working_partition();
    if (!sd || !p)
        return false;
    KLN3_flagged<KLN3_basic_g_node*> held(*globals_);
    for (KLN3_basic_g_node* n : sd->unknown_nodes())
        if (n)
            held.add(n);
    for (KLN3_node_list* list : {static_cast<KLN3_node_list*>(p->unresolved_list()),
                                 static_cast<KLN3_node_list*>(p->auxiliary_g_node_list())}) {
        if (!list)
            continue;
        for (KLN3_node_iter it(list); it.cur(); it.next()) {
            auto* n = static_cast<KLN3_basic_g_node*>(it.cur());
            if (held.contains(n) || n->fixed_type(false) > 2)
                continue;
            KLN3_set_g_node* own_set = n->set_gnode();
            if (own_set && constraints_stay_inside(own_set))
                continue;
            KLN3_g_node* g = n->gnode();
            KLN3_set_g_node* holder = g && g->still_in_set() ? g->set() : nullptr;
            if (!a_geometry(n) || !holder || !constraints_stay_inside(holder))
                return false;
        }
    }
    return true;
}
