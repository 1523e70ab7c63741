#include "kln3/graph/g_node_data.h"

#include "kln3/graph/i_partition.h"

#include "kln3/base/i_graph.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/temp_apply_transforms.h"
#include "kln3/graph/cached_data.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/regeneration.h"
#include "kln3/solve/set_g_node.h"

#include <memory>
#include <vector>

namespace {

constexpr int dependence = 15;
constexpr int coincidence = 6;
constexpr int symmetric = 50;
constexpr KLN3_node_status well_defined = 16;

} // namespace

KLN3_geometry* KLN3_g_node_data::geometry_data() const
{
    return gnode_ ? gnode_->geometry() : nullptr;
}

bool KLN3_g_node_data::currently_regenerating() const
{
    KLN3_g_node* g = gnode_;
    if (!g)
        return false;
    // The cached data saves the look at the bonds when the partition has
    // no dependence dimension; without it the bonds are looked at.
    KLN3_cached_data* cached = g->partition() ? g->partition()->cached_data() : nullptr;
    if (!cached || cached->any_d_nodes_exist(dependence)) {
        for (KLN3_node_iter it(g->h_list()); it.cur(); it.next()) {
            KLN3_d_node* d = static_cast<KLN3_h_node*>(it.cur())->dimension_node();
            if (d && d->type() == dependence && !d->resolving_dependence() && d->dependent() == g)
                return true;
        }
    }
    if (KLN3_pb* r = g->pb())
        return r->currently_regenerating();
    return false;
}

int KLN3_g_node_data::get_assoc_g_nodes(int, KLN3_g_node**, void**, bool)
{
    return 0;
}

void KLN3_g_node_data::set_output_status(KLN3_g_node_status status)
{
    gnode_->set_output_status(status);
}

void KLN3_g_node_data::set_solved_status()
{
    gnode_->solved_status_step();
}

KLN3_g_node* KLN3_g_node_data::coincident_plane()
{
    KLN3_g_node* g = gnode_;
    if (g->type() == KLN3_GT_PLANE)
        return g;
    KLN3_h_node_stack bonds;
    g->store_bonds(g->g_comp(), &bonds);
    for (auto it = bonds.rbegin(); it != bonds.rend(); ++it) {
        KLN3_h_node* h = *it;
        KLN3_d_node* d = h->dimension_node();
        const bool coincident = d->type() == coincidence || (d->attributes() & 0x80000000u) != 0;
        if (!coincident || d->minimum() || d->rnv_minimum())
            continue;
        KLN3_g_node* far = h->other() ? h->other()->geometry_node() : nullptr;
        if (far && far->type() == KLN3_GT_PLANE)
            return far;
    }
    return nullptr;
}

KLN3_transform_3d KLN3_g_node_data::pattern_positioning_transform(const Orvane::kln3::utility::v1::vector<double, 16>&)
{
    return KLN3_transform_3d();
}

bool KLN3_g_node_data::set_positioning_transform(const Orvane::kln3::utility::v1::vector<int, 16>&,
                                                 const KLN3_transform_3d&)
{
    return false;
}

bool KLN3_g_node_data::self_laddering(KLN3_g_node* node, KLN3_g_comp component, int* out, bool flag)
{
    if (out)
        *out = 1;
    if (gnode_->type() == KLN3_GT_PLANE)
        return gnode_->self_symmetric(node, gnode_, component, out, flag);
    return false;
}

bool KLN3_g_node_data::self_laddering_equivalent(KLN3_g_node* node, KLN3_g_node* node2, KLN3_g_comp component)
{
    KLN3_g_node* g = gnode_;
    if (component == KLN3_GC_DIRECTION)
        return g->same_direction_class(node2);
    switch (g->type()) {
    case KLN3_GT_LINE: case KLN3_GT_CYLINDER: case KLN3_GT_SWEEP_SURFACE: case KLN3_GT_SPIN_SURFACE:
    case KLN3_GT_SWEEP_SPLINE_SURFACE:
        if (g->same_direction_class(node))
            return g->same_direction_class(node2);
        break;
    case KLN3_GT_PLANE:
        if (g->direction_classes_share_third_node(node))
            return g->same_direction_class(node2);
        break;
    default:
        break;
    }
    return g->same_plane_class(node2);
}

bool KLN3_g_node_data::imply_self_ladder(KLN3_g_node* node, const KLN3_g_component& component,
                                         KLN3_d_node_ptr_stack* out)
{
    KLN3_i_partition* p = gnode_->partition();
    KLN3_d_node* second = nullptr;
    KLN3_d_node* symmetry =
        gnode_->imply_self_symmetry(node, gnode_, p ? p->dimension_list() : nullptr, &second, component.value());
    if (!symmetry)
        return false;
    if (out) {
        out->push(symmetry);
        if (second)
            out->push(second);
    }
    return true;
}

void KLN3_g_node_data::replicate_into_sets_more(const KLN3_g_node_ptr_stack& sets, bool flag)
{
    gnode_->replicate_into_sets_step(sets, flag);
}

bool KLN3_g_node_data::apply_shape_change(KLN3_regen_state regen, KLN3_undo_state undo)
{
    KLN3_g_node* g = gnode_;
    if (KLN3_pb* r = g->pb()) {
        const bool applied = r->apply_shape_change(regen, undo);
        if (applied && regen == KLN3_REGEN_STATE_1)
            g->zero_transform(true);
        return applied;
    }
    if (KLN3_geometry* geometry = g->geometry()) {
        geometry->apply_shape_change();
        g->update_cache(false, false);
        geometry->get_parametric_discontinuities();
    }
    if (regen == KLN3_REGEN_STATE_0 || regen == KLN3_REGEN_STATE_2)
        g->zero_transform(true);
    return true;
}

bool KLN3_g_node_data::collect_local_subdiagram(KLN3_local_data*, KLN3_bond_type, int, KLN3_d_node*)
{
    return false;
}

bool KLN3_g_node_data::anything_resolvable(bool flag)
{
    return gnode_->anything_resolvable_step(flag);
}

int KLN3_g_node_data::n_resolves() const
{
    return gnode_->n_resolves_step();
}

const KLN3_resolve_case* KLN3_g_node_data::resolve_case(int i) const
{
    return gnode_->resolve_case_step(i);
}

bool KLN3_g_node_data::resolve(const KLN3_resolve_case* c, KLN3_g_node_list* list, KLN3_g_node_list* list2,
                               KLN3_v_node_list* dimensions, int* out, bool flag)
{
    KLN3_g_node* g = gnode_;
    if (out)
        *out = 0;
    if (g->passive_in_set()) {
        g->set_root_number(-4);
        g->set_resolution_kind(7);
        g->set_resolved_components(g->complete_resolve_components());
        return g->basic_resolve_step(c, list, list2, dimensions, out, flag);
    }
    if (g->still_in_set() && g->set()) {
        if (!g->set()->resolve_in_set(g, c))
            return false;
        if (g->case_complete(c) && list2 && g->type() != KLN3_GT_POINT && g->type() != KLN3_GT_SPHERE)
            g->move_supports_to(list2);
        return true;
    }
    if (!g->object_resolvable(c) || !g->do_resolve(c))
        return false;
    g->store_s_index_data(c);
    return true;
}

bool KLN3_g_node_data::numerical_resolve(KLN3_subdiagram* sd, KLN3_basic_g_node_ptr_stack* unknowns)
{
    (void)unknowns;
    KLN3_g_node* g = gnode_;
    g->basic_numerical_resolve_step(sd);
    g->set_root_number(-2);
    // The active bonds, up to the first passive one, as they stand now
    // (passifying moves half-bonds within the lists).
    std::vector<KLN3_h_node*> active;
    for (KLN3_node_iter it(g->h_list()); it.cur(); it.next()) {
        auto* h = static_cast<KLN3_h_node*>(it.cur());
        if (h->status() == 2)
            break;
        if (h->status() == 0)
            active.push_back(h);
    }
    for (KLN3_h_node* h : active) {
        KLN3_d_node* d = h->dimension_node();
        d->numerical_passify_all_active();
        if (d->still_inside_set() || d->info()) {
            d->set_status(well_defined);
            if (d->info())
                h->passify();
        }
    }
    if (g->type() != static_cast<KLN3_geometry_type>(27))
        g->remove_from_ladder_classes();
    g->passify_type_nodes();
    return true;
}

int KLN3_g_node_data::degrees_of_freedom() const
{
    return gnode_->degrees_of_freedom();
}

int KLN3_g_node_data::solutions_differ_res(KLN3_at_status a, KLN3_at_status b, double tolerance1, double tolerance2)
{
    KLN3_geometry* geometry = gnode_->geometry();
    if (!geometry)
        return 0;
    std::unique_ptr<KLN3_geometry> copy;
    {
        // The copy takes the geometry's transform and interface offsets of
        // state a.
        KLN3_temp_apply_transforms in_a(geometry->g3_globals(), a);
        copy.reset(geometry->make_copy(KLN3_ALIAS_NONE));
        if (!copy)
            return 0;
        copy->set_transform(geometry->transform());
        for (int i = 0; i < 2; ++i)
            if (const double* offset = geometry->intf_offset(i))
                copy->set_intf_offset(*offset, i);
    }
    KLN3_temp_apply_transforms in_b(geometry->g3_globals(), b);
    const int differ = geometry->underdefined_components(copy.get(), tolerance1, tolerance2);
    return gnode_->position_only_partner() ? (differ & 1) : differ;
}

KLN3_d_node* KLN3_g_node_data::create_bond_from(KLN3_internal_dimension* d, KLN3_g_node* node, KLN3_g_node* node2)
{
    // Only a plane makes a bond, from a symmetric dimension; the symmetric
    // dimension node that it would make is a kind of the dimension
    // subsystem that is not built yet, so no bond is made.
    (void)d, (void)node, (void)node2;
    (void)symmetric;
    return nullptr;
}

bool KLN3_g_node_data::matches_type() const
{
    switch (gnode_->type()) {
    case KLN3_GT_SPLINE_CURVE: case KLN3_GT_SPLINE_SURFACE: case KLN3_GT_LINEAR_PATTERN:
    case KLN3_GT_CIRCULAR_PATTERN:
        return false;
    default:
        return true;
    }
}

// The node's forwarding to its data.

void KLN3_g_node_data_deleter::operator()(KLN3_g_node_data* data) const
{
    delete data;
}

bool KLN3_g_node::rigid() { return data()->rigid(); }
bool KLN3_g_node::patterned_across_equivalence(bool flag) { return data()->patterned_across_equivalence(flag); }
KLN3_spline_curve* KLN3_g_node::my_spline() { return data()->my_spline(); }
void KLN3_g_node::reset_spline_data() { data()->reset_spline_data(); }

void KLN3_g_node::store_bonds(int component, KLN3_h_node_stack* out)
{
    for (KLN3_node_iter it(h_list()); it.cur(); it.next()) {
        auto* h = static_cast<KLN3_h_node*>(it.cur());
        if (h->status() > 1)
            break;
        if (component == 0 || (h->applies_to() & component) != 0)
            out->push(h);
    }
}

// Data dependences.

KLN3_gg_data_dependence_node::KLN3_gg_data_dependence_node(KLN3_kln_globals& g, KLN3_basic_g_node* bgnode,
                                                           KLN3_gg_data_dependence_node_list* list, bool back)
    : KLN3_node(g, list, nullptr), bgnode_(bgnode), back_(back)
{
    move_to_tail();
    if (!back) {
        KLN3_gg_data_dependence_node_list* partner_list = bgnode->verify_gg_data_dependence_list();
        auto* partner = new KLN3_gg_data_dependence_node(g, list->owner(), partner_list, true);
        partner->set_other(this);
        other_ = partner;
    }
}

KLN3_gg_data_dependence_node::~KLN3_gg_data_dependence_node()
{
    if (other_ && other_->other_ == this)
        other_->other_ = nullptr;
}

KLN3_gg_data_dependence_node_list* KLN3_gg_data_dependence_node::owner() const
{
    return static_cast<KLN3_gg_data_dependence_node_list*>(KLN3_node::owner());
}

KLN3_gg_data_dependence_node_list::~KLN3_gg_data_dependence_node_list()
{
    std::vector<KLN3_basic_g_node*> dependents;
    while (auto* entry = static_cast<KLN3_gg_data_dependence_node*>(head())) {
        if (entry->back())
            dependents.push_back(entry->bgnode());
        if (KLN3_gg_data_dependence_node* partner = entry->other()) {
            entry->set_other(nullptr);
            partner->set_other(nullptr);
            partner->erase();
        }
        entry->erase();
    }
    for (auto it = dependents.rbegin(); it != dependents.rend(); ++it)
        (*it)->erase();
}

KLN3_gg_data_dependence_node_list* KLN3_basic_g_node::verify_gg_data_dependence_list()
{
    if (!dependences_)
        dependences_ = new KLN3_gg_data_dependence_node_list(this);
    return dependences_;
}
