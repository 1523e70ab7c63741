// Symmetry relations of a geometry node: self-symmetry about a plane node,
// symmetry between two nodes, the components a symmetry leaves identical,
// and the constraints a self-symmetry implies.

#include "kln3/nodes/relation_support.h"

#include "kln3/analysis/directions_table.h"
#include "kln3/analysis/same_centres_table.h"
#include "kln3/analysis/type_class.h"
#include "kln3/geometry/geometry.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/node_lists.h"
#include "kln3/nodes/node_link_lists.h"
#include "kln3/nodes/star_node.h"
#include "kln3/place/perpendicular_table.h"

#include <cmath>

namespace {

constexpr int type_concentric = 2;
constexpr int type_parallel = 4;
constexpr int type_perpendicular = 5;
constexpr int type_coincident = 6;
constexpr int type_symmetry = 103;
constexpr int type_axis_symmetry = 104;

// The geometry kind of a component of the node (its alias type).
int component_kind(KLN3_g_node* n, int component)
{
    KLN3_geometry* g = n->geometry();
    if (!g)
        return -1;
    return static_cast<int>(g->alias_type(static_cast<KLN3_alias_type>(n->g_comp_what_alias(component))));
}

// A symmetry bond: the half-bond's dimension is a symmetry dimension node
// other than an axis bond, with a star. Writes the node on the star's other
// side of the half-bond's geometry and the star's plane.
bool symmetry_bond(KLN3_h_node* h, KLN3_g_node** partner, KLN3_g_node** plane)
{
    KLN3_d_node* d = h ? h->dimension_node() : nullptr;
    if (!d || !d->symmetry_d_node() || d->type() == type_axis_symmetry)
        return false;
    KLN3_star_node* star = d->star_node();
    if (!star)
        return false;
    *partner = star->partner(h->geometry_node());
    *plane = d->centre() ? d->centre() : star->third_node();
    return *partner != nullptr && *plane != nullptr;
}

// The symmetry bonds of the node's same-centre group.
void symmetry_bonds(KLN3_g_node* n, KLN3_h_node_stack* out)
{
    n->store_all_active(type_symmetry, out, false);
}

// The node is near parallel to the plane node: parallel, or not
// perpendicular with the absolute cosine of the two directions above 0.5
// by more than the linear resolution.
bool near_parallel(KLN3_g_node* n, KLN3_g_node* plane)
{
    if (n->parallel(plane))
        return true;
    if (n->perpendicular(plane))
        return false;
    if (!n->geometry() || !plane->geometry())
        return false;
    const KLN3_dir_3d a = n->geometry()->direction();
    const KLN3_dir_3d b = plane->geometry()->direction();
    const double c = std::fabs(a.x() * b.x() + a.y() * b.y() + a.z() * b.z());
    return c - 0.5 > n->kln3_globals().resolutions()->linear_resolution;
}

// The first active dimension from n to other that the test accepts.
template <class Test>
KLN3_d_node* bond_to(KLN3_g_node* n, KLN3_g_node* other, Test test)
{
    const int n_active = KLN3_count_active(n);
    int i = 0;
    for (KLN3_h_node* h = KLN3_first_bond(n); h && i < n_active; h = KLN3_next_bond(n, h), ++i) {
        KLN3_d_node* e = h->dimension_node();
        if (e && KLN3_far_node(h) == other && test(e))
            return e;
    }
    return nullptr;
}

KLN3_node_list* dimensions_of(KLN3_g_node* n, KLN3_node_list* list)
{
    if (list)
        return list;
    KLN3_i_partition* p = n->partition();
    return p ? p->dimension_list() : nullptr;
}

} // namespace

bool KLN3_g_node::an_active_symmetry_axis()
{
    KLN3_snl_node_list* list = snl_list();
    if (!list)
        return false;
    for (KLN3_node_iter it(list); it.cur(); it.next()) {
        KLN3_star_node* star = static_cast<KLN3_snl_node*>(it.cur())->star_node();
        if (!star)
            continue;
        // The node is the plane (the third node) of a symmetry star.
        KLN3_d_node* d = star->first_bond();
        if (d && d->symmetry_d_node() && star->third_node() == this)
            return true;
    }
    return false;
}

bool KLN3_g_node::angularly_self_symmetric(KLN3_g_node* plane, int* sign, bool use_classes)
{
    if (!KLN3_kinds::is(this, KLN3_kinds::directed) || !plane)
        return false;
    if (sign)
        *sign = 1;
    if (parallel(plane)) {
        if (sign)
            *sign = -1;
        return true;
    }
    return perpendicular(plane, use_classes, false);
}

bool KLN3_g_node::self_symmetric(KLN3_g_node* plane, int component, int* sign, bool use_classes)
{
    if (!plane)
        return false;
    if (component == 1)
        return angularly_self_symmetric(plane, sign, use_classes);
    int s = 1;
    bool answer = false;
    switch (component_kind(this, component)) {
    case KLN3_GT_POINT:
    case KLN3_GT_SPHERE:
        answer = coplanar(1, plane, 2, use_classes);
        break;
    case KLN3_GT_LINE:
    case KLN3_GT_CYLINDER:
        if (same_direction_class(plane)) {
            s = -1;
            answer = true;
        } else {
            const bool c = coplanar(1, plane, 2, use_classes);
            answer = use_classes && c ? perpendicular(plane, use_classes, false) : c;
        }
        break;
    case KLN3_GT_CIRCLE:
    case KLN3_GT_TORUS:
        if (coplanar(2, plane, 2, use_classes)) {
            s = -1;
            answer = true;
        } else {
            answer = coplanar(1, plane, 2, use_classes);
        }
        break;
    case KLN3_GT_CONE:
        answer = coplanar(1, plane, 2, use_classes);
        break;
    case KLN3_GT_PLANE:
        if (perpendicular(plane, use_classes, true)) {
            answer = true;
        } else if (same_plane_class(plane)) {
            s = -1;
            answer = true;
        }
        break;
    default:
        break;
    }
    if (sign)
        *sign = s;
    return answer;
}

bool KLN3_g_node::self_symmetric(KLN3_g_node* plane, bool use_classes)
{
    return self_symmetric(plane, g_comp(), nullptr, use_classes);
}

bool KLN3_g_node::symmetric_to(KLN3_g_node* other, KLN3_g_node* plane)
{
    if (!other || !plane || other->type() != type())
        return false;
    if (same_centre(other) && self_symmetric(plane, true))
        return true;
    KLN3_h_node_stack bonds;
    symmetry_bonds(this, &bonds);
    for (int i = 0; i < bonds.size(); ++i) {
        KLN3_g_node* partner = nullptr;
        KLN3_g_node* axis = nullptr;
        if (symmetry_bond(bonds[static_cast<std::uint64_t>(i)], &partner, &axis) && partner->true_identical(other) &&
            axis->same_centre(plane))
            return true;
    }
    return false;
}

bool KLN3_g_node::symmetric_to(KLN3_g_node* other)
{
    if (!other || other->type() != type())
        return false;
    if (same_centre(other) && other->geometry() &&
        (other->geometry()->n_parameters(KLN3_ALIAS_NONE) == 0 || other->type() == KLN3_GT_TORUS ||
         other->type() == KLN3_GT_CONE))
        return true;
    KLN3_h_node_stack bonds;
    symmetry_bonds(this, &bonds);
    for (int i = 0; i < bonds.size(); ++i) {
        KLN3_g_node* partner = nullptr;
        KLN3_g_node* axis = nullptr;
        if (symmetry_bond(bonds[static_cast<std::uint64_t>(i)], &partner, &axis) && partner->true_identical(other))
            return true;
    }
    return false;
}

bool KLN3_g_node::symmetric_to(int component, KLN3_g_node* other, KLN3_g_node* plane)
{
    if (!other || !plane)
        return false;
    if (component == 1)
        return angularly_symmetric_to(other, plane);
    if (same_centre(other) && self_symmetric(plane, component, nullptr, true))
        return true;
    KLN3_h_node_stack bonds;
    symmetry_bonds(this, &bonds);
    for (int i = 0; i < bonds.size(); ++i) {
        KLN3_g_node* partner = nullptr;
        KLN3_g_node* axis = nullptr;
        if (symmetry_bond(bonds[static_cast<std::uint64_t>(i)], &partner, &axis) &&
            partner->equivalent(component, other) && axis->same_centre(plane))
            return true;
    }
    return false;
}

bool KLN3_g_node::symmetric_to(int component, KLN3_g_node* other, int other_component, KLN3_g_node_stack* planes)
{
    if (!other || !planes)
        return false;
    KLN3_h_node_stack bonds;
    KLN3_i_partition* p = partition();
    if (p && p->preprocessing()) {
        KLN3_type_class* tc = type_class(component);
        KLN3_tc_h_node_list* list = tc ? tc->tch_nodes() : nullptr;
        if (list) {
            for (KLN3_node_iter it(list); it.cur(); it.next()) {
                KLN3_h_node* h = static_cast<KLN3_tc_h_node*>(it.cur())->h_node();
                KLN3_d_node* d = h ? h->dimension_node() : nullptr;
                if (!d || !d->symmetry() || d->resolved() || d->pruned() || d->not_active())
                    continue;
                auto* star = d->star_node() ? d->star_node()->rigid_star_node() : nullptr;
                if (star && star->active(component))
                    bonds.push(h);
            }
        }
    } else {
        store_bonds(component, &bonds, nullptr, type_symmetry);
    }
    for (int i = bonds.size() - 1; i >= 0; --i) {
        KLN3_h_node* h = bonds[static_cast<std::uint64_t>(i)];
        KLN3_star_node* star = h->dimension_node() ? h->dimension_node()->star_node() : nullptr;
        if (!star)
            continue;
        KLN3_g_node* partner = star->partner(h->geometry_node());
        if (partner && partner->equivalent(other_component, other) && star->third_node())
            planes->push(star->third_node());
    }
    return planes->size() > 0;
}

bool KLN3_g_node::angularly_symmetric_to(KLN3_g_node* other, KLN3_g_node* plane)
{
    if (!other || !plane || !KLN3_kinds::is(this, KLN3_kinds::directed) ||
        !KLN3_kinds::is(other, KLN3_kinds::directed))
        return false;
    if (parallel(other) && (parallel(plane) || perpendicular(plane)))
        return true;
    KLN3_h_node_stack bonds;
    store_bonds(1, &bonds, nullptr, type_symmetry);
    for (int i = 0; i < bonds.size(); ++i) {
        KLN3_g_node* partner = nullptr;
        KLN3_g_node* axis = nullptr;
        if (symmetry_bond(bonds[static_cast<std::uint64_t>(i)], &partner, &axis) && partner->parallel(other) &&
            axis->parallel(plane))
            return true;
    }
    return false;
}

bool KLN3_g_node::rigid_alias_symmetric_to(KLN3_g_node* other, KLN3_g_node* plane)
{
    if (!other || !plane || !geometry() || !other->geometry() ||
        geometry()->rigid_alias() != other->geometry()->rigid_alias())
        return false;
    const int c = g_comp_rigid();
    KLN3_type_class* tc = type_class(c);
    if (!tc)
        return false;
    if (other->type_class(c) == tc && self_symmetric(plane, c, nullptr, true))
        return true;
    KLN3_tc_h_node_list* list = tc->tch_nodes();
    if (!list)
        return false;
    for (KLN3_node_iter it(list); it.cur(); it.next()) {
        KLN3_g_node* partner = nullptr;
        KLN3_g_node* axis = nullptr;
        KLN3_h_node* h = static_cast<KLN3_tc_h_node*>(it.cur())->h_node();
        if (symmetry_bond(h, &partner, &axis) && axis->same_centre(plane) && partner->correct_equivalent(c, other))
            return true;
    }
    return false;
}

KLN3_g_node* KLN3_g_node::symmetric_about(KLN3_g_node* plane)
{
    if (!plane)
        return nullptr;
    if (self_symmetric(plane, true))
        return this;
    KLN3_h_node_stack bonds;
    correct_store_bonds(g_comp(), &bonds, nullptr, type_symmetry);
    for (int i = bonds.size() - 1; i >= 0; --i) {
        KLN3_g_node* partner = nullptr;
        KLN3_g_node* axis = nullptr;
        if (symmetry_bond(bonds[static_cast<std::uint64_t>(i)], &partner, &axis) && axis->true_identical(plane))
            return partner;
    }
    return nullptr;
}

bool KLN3_g_node::correct_self_symmetric(KLN3_g_node* plane, int* component)
{
    int kept = 0;
    if (plane) {
        if (KLN3_kinds::is(this, KLN3_kinds::directed)) {
            if (parallel(plane))
                kept = coplanar(2, plane, 2, false) ? 193 : 65;
            else if (perpendicular(plane))
                kept = coplanar(1, plane, 2, false) ? 449 : 129;
        } else {
            kept = coplanar(1, plane, 2, false) ? 32 : 0;
        }
    }
    if (!component)
        return false;
    const int before = *component;
    *component = before & kept;
    return *component == before;
}

bool KLN3_g_node::correct_symmetric_to(KLN3_g_node* other, KLN3_g_node* plane, int* component)
{
    if (!other || !plane)
        return false;
    const int a = component && *component != 0 ? *component : g_comp_rigid();
    int b = equivalence_g_comp(other);
    correct_self_symmetric(plane, &b);
    if ((a & ~b) == 0)
        return true;
    KLN3_type_class* tc = type_class(sub_class(0));
    KLN3_tc_h_node_list* list = tc ? tc->tch_nodes() : nullptr;
    if (list) {
        for (KLN3_node_iter it(list); it.cur(); it.next()) {
            auto* record = static_cast<KLN3_tc_h_node*>(it.cur());
            if (record->passive())
                continue;
            KLN3_h_node* h = record->h_node();
            KLN3_d_node* d = h ? h->dimension_node() : nullptr;
            KLN3_star_node* star = d ? d->star_node() : nullptr;
            KLN3_g_node* end = h ? h->geometry_node() : nullptr;
            if (!star || !end)
                continue;
            int c = equivalence_g_comp(end);
            KLN3_g_node* partner = star->partner(end);
            if (c != 0)
                c &= partner ? partner->equivalence_g_comp(other) : 0;
            KLN3_g_node* axis = star->third_node();
            if (c != 0 && !(axis && axis->correct_equivalent(129, plane)))
                c = axis && axis->correct_equivalent(1, plane) ? (c & 1) : 0;
            KLN3_rigid_star_node* rigid = star->rigid_star_node();
            if (rigid) {
                // The components the star still ties.
                int tied = 0;
                for (int bit = 1; bit <= 256; bit <<= 1)
                    if (rigid->active(bit))
                        tied |= bit;
                c &= tied;
            }
            b |= c;
            if ((a & ~b) == 0)
                return true;
        }
    }
    if (component)
        *component = b;
    return false;
}

KLN3_d_node* KLN3_g_node::imply_self_symmetry(KLN3_g_node* plane, KLN3_node_list* list, KLN3_d_node** second,
                                              int component)
{
    if (!plane)
        return nullptr;
    list = dimensions_of(this, list);
    KLN3_d_node* dummy = nullptr;
    KLN3_d_node*& out = second ? *second : dummy;
    auto constrain = [&](int type) { return add_constraint(plane, type, list, true, 0, 4, 4); };
    auto tell_perpendicular = [&]() {
        KLN3_i_partition* p = partition();
        KLN3_perpendicular_table* table = p ? p->perpendicular_table() : nullptr;
        if (table && geometry() && plane->geometry())
            table->set_perpendicular(geometry()->parallel_class(), plane->geometry()->parallel_class());
    };
    if (component == 1) {
        if (near_parallel(this, plane)) {
            out = merge_parallel(plane, true, true, 0);
            return out;
        }
        if (perpendicular(plane))
            return out;
        out = constrain(type_perpendicular);
        return out;
    }
    switch (component_kind(this, component)) {
    case KLN3_GT_POINT:
    case KLN3_GT_SPHERE:
        return constrain(type_concentric);
    case KLN3_GT_LINE:
    case KLN3_GT_CYLINDER: {
        if (near_parallel(this, plane)) {
            out = merge_parallel(plane, true, true, 0);
            return nullptr;
        }
        KLN3_d_node* d = constrain(type_concentric);
        out = constrain(type_perpendicular);
        tell_perpendicular();
        return d;
    }
    case KLN3_GT_CIRCLE: {
        if (near_parallel(this, plane)) {
            KLN3_d_node* d = constrain(type_coincident);
            out = merge_parallel(plane, true, true, 0);
            return d;
        }
        KLN3_d_node* d = constrain(type_concentric);
        if (!perpendicular(plane))
            out = constrain(type_perpendicular);
        return d;
    }
    case KLN3_GT_PLANE:
        if (near_parallel(this, plane)) {
            if (!geometry() || geometry()->centre_class() == 0)
                return constrain(type_coincident);
            KLN3_d_node_stack made;
            merge_same_centre(plane, true, true, &made, 0);
            return made.size() > 0 ? made.bottom() : nullptr;
        }
        out = constrain(type_perpendicular);
        tell_perpendicular();
        return nullptr;
    default:
        return nullptr;
    }
}

void KLN3_g_node::merge_same_centre(KLN3_g_node* other, bool a, bool b, KLN3_d_node_stack* out, int alignment)
{
    (void)a, (void)b;
    if (!other)
        return;
    KLN3_d_node* d = bond_to(this, other, [](KLN3_d_node* e) { return e->same_centre(); });
    if (!d) {
        d = add_constraint(other, type_concentric, dimensions_of(this, nullptr), true, alignment, 4, 4);
        if (d) {
            d->set_no_progress_bond(true, false);
            if (out)
                out->push(d);
        }
    }
    KLN3_same_centre_class* mine = same_centre_class();
    KLN3_same_centre_class* theirs = other->same_centre_class();
    if (mine && theirs && mine != theirs) {
        if (other->centre_class_number() <= centre_class_number())
            theirs->include(mine);
        else
            mine->include(theirs);
    }
}
