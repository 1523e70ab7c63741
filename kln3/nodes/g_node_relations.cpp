// Relation queries of a geometry node: how two nodes stand to each other
// (parallel, perpendicular, concentric, identical, coplanar), which bonds
// join them, what geometry they share, and how they rank.

#include "kln3/analysis/directions_table.h"
#include "kln3/analysis/direction_alignment_table.h"
#include "kln3/analysis/identities_table.h"
#include "kln3/analysis/relationship_node.h"
#include "kln3/analysis/same_centres_table.h"
#include "kln3/analysis/tc_h_node.h"
#include "kln3/analysis/type_class.h"
#include "kln3/base/angle.h"
#include "kln3/geometry/dimension_data.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/set_tt_class.h"
#include "kln3/graph/cached_data.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/hr_node.h"
#include "kln3/nodes/node_lists.h"
#include "kln3/nodes/r_node.h"
#include "kln3/nodes/regeneration.h"
#include "kln3/nodes/relation_support.h"
#include "kln3/nodes/variable_g_node.h"
#include "kln3/place/perpendicular_table.h"
#include "kln3/solve/set_g_node.h"

#include <cmath>
#include <vector>

namespace {

// The rigid set of a node: its membership's set, or for a pure direction
// node the set it stands in.
KLN3_set_g_node* set_of(KLN3_g_node* n)
{
    return n ? n->set() : nullptr;
}

} // namespace

namespace {

bool any_dimension_nodes(const KLN3_cached_data* data)
{
    for (int t = 0; t < KLN3_cached_data::n_dimension_slots; ++t)
        if (data->number_of_d_nodes(t) > 0)
            return true;
    return false;
}

} // namespace

// Directions.

int KLN3_g_node::parallel_aligned(KLN3_g_node* other)
{
    if (!other || !directed() || !other->directed())
        return 1;
    if (other == this)
        return 2;
    KLN3_set_tt_class in_subdiagram(kln3_globals(), 3);
    KLN3_type_class* a = direction_class();
    if (!a || a != other->direction_class())
        return 1;
    KLN3_direction_alignment_node* na = direction_alignment_node();
    KLN3_direction_alignment_node* nb = other->direction_alignment_node();
    if (!na || !nb || na->direction_alignment_class() != nb->direction_alignment_class())
        return 0;
    return na->sign() == nb->sign() ? 2 : 3;
}

int KLN3_g_node::geometric_parallel_aligned(KLN3_g_node* other)
{
    const int pa = parallel_aligned(other);
    if (pa != 0)
        return pa;
    if (!directed() || !other->directed())
        return 1;
    KLN3_geometry* a = geometry();
    KLN3_geometry* b = other->geometry();
    if (!a || !b)
        return 2;
    const double dot = a->direction().vec_3d() % b->direction().vec_3d();
    return dot < -kln3_globals().resnor() ? 3 : 2;
}

int KLN3_g_node::parallel_alignment_sign(KLN3_g_node* other)
{
    switch (parallel_aligned(other)) {
    case 2: return 1;
    case 3: return -1;
    default: return 0;
    }
}

bool KLN3_g_node::locally_parallel(KLN3_g_node* other)
{
    if (!other || !directed() || !other->directed())
        return false;
    KLN3_parallel_class* c = local_parallel_class();
    return c && c == other->local_parallel_class();
}

bool KLN3_g_node::locally_perpendicular(KLN3_g_node* other)
{
    if (!other || !directed() || !other->directed())
        return false;
    KLN3_parallel_class* a = local_parallel_class();
    KLN3_parallel_class* b = other->local_parallel_class();
    return a && b && a->perpendicular(b);
}

bool KLN3_g_node::not_parallel(KLN3_g_node* other)
{
    KLN3_type_class* a = direction_class();
    KLN3_type_class* b = other ? other->direction_class() : nullptr;
    if (!a || !b)
        return true;
    return a->perpendicular(b, false) || a->angled(b) || a->rigidly_angled(b);
}

bool KLN3_g_node::perpendicular(KLN3_g_node* other)
{
    return perpendicular(other, false, false);
}

bool KLN3_g_node::perpendicular(KLN3_g_node* other, bool use_classes, bool prefer_classes)
{
    if (!other || !directed() || !other->directed())
        return false;
    KLN3_i_partition* p = partition();
    KLN3_perpendicular_table* table = p ? p->perpendicular_table() : nullptr;
    KLN3_type_class* a = direction_class();
    KLN3_type_class* b = other->direction_class();
    if ((use_classes || prefer_classes || !table) && a && b)
        return a->perpendicular(b, use_classes) != nullptr;
    const int na = parallel_class_number();
    const int nb = other->parallel_class_number();
    if (!table || na == 0 || nb == 0)
        return constrained_perpendicular(other) != nullptr;
    return table->perpendicular(na, nb);
}

bool KLN3_g_node::can_be_perpendicular(KLN3_g_node* other)
{
    KLN3_type_class* a = direction_class();
    KLN3_type_class* b = other ? other->direction_class() : nullptr;
    return a && b ? a->can_be_perpendicular(b) : true;
}

bool KLN3_g_node::angled(KLN3_g_node* other)
{
    if (!other || !directed() || !other->directed())
        return false;
    KLN3_i_partition* p = partition();
    KLN3_perpendicular_table* table = p ? p->perpendicular_table() : nullptr;
    if (!table)
        return false;
    const int na = parallel_class_number();
    const int nb = other->parallel_class_number();
    if (na == 0 || nb == 0)
        return na == nb;
    return table->angled(na, nb);
}

namespace {

// The bound tests: the target angle, brought into the range from the lower
// bound to the lower bound plus pi, lies below the upper bound.
bool angle_within_bounds(KLN3_kln3_globals& g, bool has_lower, double lower, bool has_upper, double upper,
                         double target)
{
    if (!has_lower || !has_upper)
        return true;
    const double tol = g.resnor();
    if (upper < lower - tol)
        return false;
    const double mapped = KLN3_map_into_range(target, lower, lower + M_PI);
    return mapped < upper + tol || std::fabs(mapped - (lower + M_PI)) <= tol;
}

bool parallel_test(KLN3_kln3_globals& g, bool has_lower, double lower, bool has_upper, double upper)
{
    return angle_within_bounds(g, has_lower, lower, has_upper, upper, 0.0);
}

bool perpendicular_test(KLN3_kln3_globals& g, bool has_lower, double lower, bool has_upper, double upper)
{
    return angle_within_bounds(g, has_lower, lower, has_upper, upper, M_PI / 2.0);
}

} // namespace

bool KLN3_g_node::angular_inequalities_allows_parallel(KLN3_g_node* other)
{
    return inequality_bounds_allows_angular_constraint(other, &parallel_test);
}

bool KLN3_g_node::angular_inequalities_allows_perpendicular(KLN3_g_node* other)
{
    return inequality_bounds_allows_angular_constraint(other, &perpendicular_test);
}

bool KLN3_g_node::inequality_bounds_allows_angular_constraint(KLN3_g_node* other, angular_bound_test test)
{
    KLN3_i_partition* p = partition();
    KLN3_cached_data* data = p ? p->cached_data() : nullptr;
    if (!data || data->number_of_inequalities() == 0 || !any_dimension_nodes(data))
        return false;
    KLN3_flagged<KLN3_d_node*> found(globals());
    collect_dnodes_with_rigid_angular_inequalities(other, &found);
    if (found.empty())
        return false;
    for (KLN3_d_node* d : found.nodes()) {
        KLN3_variable_g_node* v = d->variable_g();
        bool has_lower = false, has_upper = false;
        double lower = 0.0, upper = 0.0;
        if (!v || !v->bounds(&has_lower, &lower, &has_upper, &upper))
            return false;
        if (!test(kln3_globals(), has_lower, lower, has_upper, upper))
            return false;
    }
    return true;
}

void KLN3_g_node::collect_dnodes_with_rigid_angular_inequalities(KLN3_g_node* other, KLN3_flagged<KLN3_d_node*>* out)
{
    KLN3_type_class* a = direction_class();
    KLN3_type_class* b = other ? other->direction_class() : nullptr;
    if (!a || !b || !a->tch_nodes())
        return;
    for (KLN3_node_iter it(a->tch_nodes()); it.cur(); it.next()) {
        auto* entry = static_cast<KLN3_tc_h_node*>(it.cur());
        KLN3_h_node* h = entry->h_node();
        KLN3_d_node* d = h ? h->dimension_node() : nullptr;
        KLN3_tc_h_node* partner = entry->partner();
        if (!d || d->pruned() || !partner || !d->an_angle() || !d->has_only_rigid_inequality())
            continue;
        if (partner->type_class() != b || out->contains(d))
            continue;
        out->add(d);
    }
}

bool KLN3_g_node::same_direction_alignment_class(KLN3_g_node* other, int* sign)
{
    KLN3_direction_alignment_node* na = direction_alignment_node();
    KLN3_direction_alignment_node* nb = other ? other->direction_alignment_node() : nullptr;
    if (!na || !nb)
        return false;
    if (sign)
        *sign = na->sign() == nb->sign() ? 1 : -1;
    KLN3_direction_alignment_class* c = na->direction_alignment_class();
    return c && c == nb->direction_alignment_class() && !c->not_resolvable();
}

// Centres and identities.

bool KLN3_g_node::same_centre_type(KLN3_g_node* other)
{
    if (!other)
        return false;
    auto group = [](KLN3_geometry_type t) {
        switch (static_cast<int>(t)) {
        case KLN3_GT_POINT: case KLN3_GT_SPHERE: return 1;
        case KLN3_GT_LINE: case KLN3_GT_ELLIPSE: case KLN3_GT_CYLINDER: return 2;
        case KLN3_GT_CIRCLE: return 3;
        case KLN3_GT_PLANE: return 4;
        case KLN3_GT_TORUS: return 5;
        case KLN3_GT_CONE: return 6;
        default: return 0;
        }
    };
    const int a = group(type());
    return a != 0 && a == group(other->type());
}

bool KLN3_g_node::true_identical(KLN3_g_node* other)
{
    if (other == this)
        return true;
    KLN3_geometry* g = geometry();
    const int n = g ? g->identity_class() : 0;
    if (!other || n == 0)
        return false;
    if (other->geometry() && other->geometry()->identity_class() == n)
        return true;
    KLN3_i_partition* p = partition();
    KLN3_identity_class* a = identity_class();
    KLN3_identity_class* b = other->identity_class();
    return p && p->resolved() && a && b && a->common_positioned_ancestor(b);
}

bool KLN3_g_node::locally_same_centre(KLN3_g_node* other)
{
    if (!other || !KLN3_kinds::is(this, KLN3_kinds::centred) || !KLN3_kinds::is(other, KLN3_kinds::centred))
        return false;
    KLN3_same_centre_class* c = local_same_centre_class();
    return c && c == other->local_same_centre_class();
}

bool KLN3_g_node::not_concentric(KLN3_g_node* other)
{
    KLN3_type_class* a = type_class(g_comp_centre());
    KLN3_type_class* b = other ? other->type_class(other->g_comp_centre()) : nullptr;
    if (!a || !b)
        return true;
    if (a == b)
        return false;
    return a->coincident_relationship(b, false, nullptr) != nullptr;
}

bool KLN3_g_node::distanced(KLN3_g_node* other)
{
    // Distanced classes of planes are not kept by the partitions of this
    // library yet, so only a plane is distanced to itself.
    return other == this;
}

bool KLN3_g_node::common_parent(KLN3_g_node* other)
{
    return other && original() == other->original() && type() == other->type();
}

// Lookups over the bond list.

namespace {

template <typename Test>
KLN3_d_node* first_bond(KLN3_g_node* n, Test test)
{
    for (KLN3_h_node* h = KLN3_first_bond(n); h; h = KLN3_next_bond(n, h)) {
        KLN3_d_node* d = h->dimension_node();
        if (d && test(h, d))
            return d;
    }
    return nullptr;
}

} // namespace

KLN3_d_node* KLN3_g_node::constrained_to(KLN3_g_node* other)
{
    return first_bond(this, [&](KLN3_h_node* h, KLN3_d_node*) { return KLN3_far_node(h) == other; });
}

KLN3_d_node* KLN3_g_node::coincident_bond(KLN3_g_node* other)
{
    return first_bond(this, [&](KLN3_h_node* h, KLN3_d_node* d) { return d->coincident() && KLN3_far_node(h) == other; });
}

KLN3_d_node* KLN3_g_node::concentric_bond(KLN3_g_node* other)
{
    return first_bond(this, [&](KLN3_h_node* h, KLN3_d_node* d) {
        KLN3_g_node* far = KLN3_far_node(h);
        return d->concentric() && far && far->same_centre(other);
    });
}

KLN3_d_node* KLN3_g_node::tangent_bond(KLN3_g_node* other)
{
    return first_bond(this, [&](KLN3_h_node* h, KLN3_d_node* d) { return d->type() == 7 && KLN3_far_node(h) == other; });
}

KLN3_d_node* KLN3_g_node::angled_to(KLN3_g_node* other, bool allow_parallel, bool allow_perpendicular)
{
    return first_bond(this, [&](KLN3_h_node* h, KLN3_d_node* d) {
        return KLN3_far_node(h) == other && d->includes_angular() && (allow_parallel || d->type() != 4) &&
               (allow_perpendicular || d->type() != 5);
    });
}

bool KLN3_g_node::ylt_constrained_to(int type, KLN3_g_node* other)
{
    int t = type;
    if (type == 116) {
        if (!other || other->type() != this->type())
            return false;
        t = 6;
    }
    KLN3_h_node* h = KLN3_first_bond(this);
    for (int i = 0, n = h_list()->count(); h && i < n; ++i, h = static_cast<KLN3_h_node*>(h->next())) {
        KLN3_d_node* d = h->dimension_node();
        if (d && d->type() == t && KLN3_far_node(h) == other)
            return true;
    }
    return false;
}

bool KLN3_g_node::ylt_radius_constrained(int type)
{
    KLN3_hr_node_list* list = hr_list();
    if (!list)
        return false;
    for (KLN3_node_iter it(list); it.cur(); it.next()) {
        KLN3_v_node* v = static_cast<KLN3_hr_node*>(it.cur())->v_node();
        KLN3_r_node* r = v ? v->rnode() : nullptr;
        if (r && r->dimension_type() == type && !r->dormant())
            return true;
    }
    return false;
}

bool KLN3_g_node::is_dependent_on(KLN3_basic_g_node* node)
{
    return first_bond(this, [&](KLN3_h_node* h, KLN3_d_node* d) {
               return d->type() == 15 && h->other() && h->other()->basic_gnode() == node;
           }) != nullptr;
}

bool KLN3_g_node::only_centre_bonds()
{
    return first_bond(this, [&](KLN3_h_node*, KLN3_d_node* d) { return !d->to_centre(this); }) == nullptr;
}

bool KLN3_g_node::has_circumference_bond()
{
    if (set())
        return true;
    return first_bond(this, [&](KLN3_h_node*, KLN3_d_node* d) {
               return !d->between_rigid() && d->to_circumference(this);
           }) != nullptr;
}

bool KLN3_g_node::has_external_bonds()
{
    if (set()) {
        KLN3_si_node* m = si_node(true);
        return !(m && m->passive());
    }
    return !h_list()->empty();
}

bool KLN3_g_node::has_non_redundant_external_bonds()
{
    if (set())
        return has_external_bonds();
    for (KLN3_h_node* h = KLN3_first_bond(this); h; h = KLN3_next_bond(this, h)) {
        const int s = h->status();
        if (s == 1)
            continue;
        if (s == 2) {
            KLN3_basic_g_node* far = h->other() ? h->other()->basic_gnode() : nullptr;
            KLN3_v_node* d = h->dimension_node();
            if (far && d && d->rnode() && far->type() == KLN3_GT_LINE)
                continue;
            if (d && d->rnode())
                continue;
        }
        return true;
    }
    return false;
}

bool KLN3_g_node::has_bonds_outside_set()
{
    KLN3_set_g_node* mine = set();
    for (int i = 0; i < n_sub_classes(); ++i) {
        KLN3_type_class* c = type_class(sub_class(i));
        if (!c || !c->tch_nodes())
            continue;
        for (KLN3_node_iter it(c->tch_nodes()); it.cur(); it.next()) {
            KLN3_h_node* h = static_cast<KLN3_tc_h_node*>(it.cur())->h_node();
            KLN3_d_node* d = h ? h->dimension_node() : nullptr;
            if (!d || !h->other() || h->status() != 0 || h->other()->status() != 0)
                continue;
            KLN3_set_g_node* s = d->inside_set(false);
            if (s && s != mine)
                return true;
        }
    }
    return false;
}

bool KLN3_g_node::has_constrainable_components()
{
    return type() != KLN3_GT_POINT && type() != KLN3_GT_LINE && type() != KLN3_GT_PLANE;
}

bool KLN3_g_node::necessary_position_constraint()
{
    KLN3_set_g_node* s = set_of(this);
    if (s && fixed_type(false) > 2 && s->fixed_type(false) <= 2)
        return true;
    int i = 0;
    const int n = KLN3_count_active(this);
    for (KLN3_h_node* h = KLN3_first_bond(this); h && i < n; h = KLN3_next_bond(this, h), ++i) {
        KLN3_d_node* d = h->dimension_node();
        if (d && d->n_positional_constraints() > 0 && !d->between_rigid())
            return true;
    }
    return false;
}

bool KLN3_g_node::any_curve_lengths()
{
    // Direction lists of rigid sets are not kept by the sets of this
    // library yet, so no dimension belongs to one.
    return false;
}

bool KLN3_g_node::any_planar_pipes()
{
    // Planar pipes are not kept by the nodes of this library yet.
    return false;
}

bool KLN3_g_node::an_angle_axis_for(KLN3_g_node* other)
{
    KLN3_i_partition* p = partition();
    KLN3_cached_data* data = p ? p->cached_data() : nullptr;
    if (!other || !data || !any_dimension_nodes(data))
        return false;
    if (KLN3_perpendicular_table* table = p->perpendicular_table())
        if (!table->perpendicular(parallel_class_number(), other->parallel_class_number()))
            return false;
    if (p->type_classes_set() && !other->direction_class())
        return false;
    return first_bond(other, [&](KLN3_h_node*, KLN3_d_node* d) {
               KLN3_g_node* axis = d->type() == 1 ? d->angle_axis() : nullptr;
               return axis && axis->parallel(this);
           }) != nullptr;
}

bool KLN3_g_node::alias_distance_to(KLN3_g_node* other, KLN3_d_node** out)
{
    KLN3_h_node_stack bonds;
    store_all_active(&bonds);
    for (KLN3_h_node* h : bonds) {
        KLN3_d_node* d = h->dimension_node();
        KLN3_g_node* own = h->geometry_node();
        KLN3_g_node* far = KLN3_far_node(h);
        if (!d || !far || !own || !d->a_distance())
            continue;
        if (d->to_circumference(own) && !own->true_identical(this))
            continue;
        const bool reaches = d->to_circumference(far) ? far->true_identical(other) : far->same_centre(other);
        if (reaches) {
            if (out)
                *out = d;
            return true;
        }
    }
    return false;
}

bool KLN3_g_node::dimensioned_to(int type, KLN3_g_node* other, KLN3_d_node** out, bool scope, bool loose,
                                 bool rigid_only)
{
    KLN3_h_node_stack bonds;
    store_all_active(type, &bonds, scope);
    for (KLN3_h_node* h : bonds) {
        KLN3_d_node* d = h->dimension_node();
        KLN3_g_node* far = KLN3_far_node(h);
        if (!d || !far)
            continue;
        if (rigid_only && !d->rigid() && !d->constraint())
            continue;
        bool checked = false;
        if (loose && type == 0) {
            if (!d->a_distance())
                continue;
            checked = true;
        } else if (loose && type == 1) {
            if (!d->an_angle())
                continue;
            checked = true;
        }
        if (!checked) {
            if (type == 2 && !d->concentric())
                continue;
            if (type == 6 && !d->coincident())
                continue;
        }
        if (!loose) {
            if (type != 2 && type != 6 && d->type() != type)
                continue;
            KLN3_g_node* own = h->geometry_node();
            if (own && d->to_circumference(own) && !own->true_identical(this))
                continue;
            if (d->to_circumference(far)) {
                if (!far->true_identical(other))
                    continue;
                if (out)
                    *out = d;
                return true;
            }
        }
        if (!far->same_centre(other))
            continue;
        if (out)
            *out = d;
        return true;
    }
    return false;
}

namespace {

// A depth-first search over the bond lists from start: at each node, the
// first bond whose dimension hits answers; bonds whose dimension leads on
// are searched further in list order.
template <typename Hit, typename LeadsOn>
KLN3_d_node* bond_search(KLN3_g_node* start, KLN3_flagged<KLN3_g_node*>* visited, Hit hit, LeadsOn leads_on)
{
    struct frame {
        KLN3_g_node* node;
        KLN3_h_node* h;
    };
    std::vector<frame> frames;
    if (!visited->add(start))
        return nullptr;
    frames.push_back({start, nullptr});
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
        if (!d || !far)
            continue;
        if (hit(d, far))
            return d;
        if (leads_on(d) && visited->add(far))
            frames.push_back({far, nullptr});
    }
    return nullptr;
}

} // namespace

KLN3_d_node* KLN3_g_node::coincident_with(KLN3_flagged<KLN3_g_node*>* flagged, KLN3_g_node* other)
{
    return bond_search(
        this, flagged, [&](KLN3_d_node* d, KLN3_g_node* far) { return d->coincident() && far == other; },
        [](KLN3_d_node* d) { return d->same_centre(); });
}

KLN3_d_node* KLN3_g_node::constrained_coi(KLN3_g_node* other)
{
    KLN3_flagged<KLN3_g_node*> visited(globals());
    return coincident_with(&visited, other);
}

KLN3_d_node* KLN3_g_node::perpendicular_with(KLN3_flagged<KLN3_g_node*>* flagged, KLN3_g_node* other,
                                             KLN3_d_node* dimension)
{
    (void)dimension;
    return bond_search(
        this, flagged, [&](KLN3_d_node* d, KLN3_g_node* far) { return d->type() == 5 && far == other; },
        [](KLN3_d_node* d) { return d->type() == 4; });
}

KLN3_d_node* KLN3_g_node::constrained_perpendicular(KLN3_g_node* other)
{
    KLN3_flagged<KLN3_g_node*> visited(globals());
    return perpendicular_with(&visited, other, nullptr);
}

bool KLN3_g_node::coincident_geometry_data(int component, KLN3_g_node* other, int other_component, int accuracy)
{
    (void)accuracy;
    KLN3_geometry* a = geometry();
    KLN3_geometry* b = other ? other->geometry() : nullptr;
    if (!a || !b)
        return false;
    return a->coincident(static_cast<KLN3_alias_type>(g_comp_what_alias(component)), b,
                         static_cast<KLN3_alias_type>(other->g_comp_what_alias(other_component)));
}

// Geometry common to two nodes.

namespace {

// The topmost node of a that lies in b or shares an identity class with a
// node of b.
KLN3_g_node* common_node(KLN3_kln_globals& g, KLN3_g_node_ptr_stack& a, KLN3_g_node_ptr_stack& b)
{
    KLN3_flagged<KLN3_g_node*> in_b(g);
    KLN3_flagged<KLN3_identity_class*> classes(g);
    for (KLN3_g_node* n : b) {
        in_b.add(n);
        if (KLN3_identity_class* c = n->identity_class())
            classes.add(c);
    }
    for (KLN3_g_node* n : a) {
        if (in_b.contains(n))
            return n;
        if (KLN3_identity_class* c = n->identity_class(); c && classes.contains(c))
            return n;
    }
    return nullptr;
}

} // namespace

KLN3_g_node* KLN3_g_node::common_point(KLN3_g_node* other)
{
    if (!other)
        return nullptr;
    KLN3_g_node_ptr_stack mine, theirs;
    coincident_point(&mine);
    other->coincident_point(&theirs);
    if (mine.empty() || theirs.empty())
        return nullptr;
    return common_node(globals(), mine, theirs);
}

KLN3_g_node* KLN3_g_node::common_plane(KLN3_g_node* other)
{
    if (!other || !KLN3_kinds::is(this, KLN3_kinds::planar) || !KLN3_kinds::is(other, KLN3_kinds::planar))
        return nullptr;
    KLN3_g_node_ptr_stack mine, theirs;
    coincident_plane(&mine);
    other->coincident_plane(&theirs);
    if (mine.empty() || theirs.empty())
        return nullptr;
    return common_node(globals(), mine, theirs);
}

KLN3_g_node* KLN3_g_node::coplanar_gnodes(KLN3_g_node* a, KLN3_g_node* b)
{
    if (!a || !b || !KLN3_kinds::is(this, KLN3_kinds::planar) || !KLN3_kinds::is(a, KLN3_kinds::planar) ||
        !KLN3_kinds::is(b, KLN3_kinds::planar))
        return nullptr;
    KLN3_g_node_ptr_stack planes;
    coincident_plane(&planes);
    for (int i = planes.size() - 1; i >= 0; --i) {
        KLN3_g_node* p = planes[static_cast<std::uint64_t>(i)];
        if (a->constrained_coi(p) && b->constrained_coi(p))
            return p;
    }
    return nullptr;
}

KLN3_g_node* KLN3_g_node::tangent_to_common_plane(KLN3_g_node* other)
{
    if (!other)
        return nullptr;
    KLN3_h_node_stack bonds;
    store_bonds(g_comp(), &bonds);
    for (KLN3_h_node* h : bonds) {
        KLN3_d_node* d = h->dimension_node();
        KLN3_g_node* plane = KLN3_far_node(h);
        if (!d || d->type() != 7 || !plane || plane->type() != KLN3_GT_PLANE)
            continue;
        KLN3_h_node_stack plane_bonds;
        plane->store_bonds(129, &plane_bonds);
        for (KLN3_h_node* k : plane_bonds) {
            KLN3_d_node* e = k->dimension_node();
            KLN3_g_node* c = KLN3_far_node(k);
            if (!e || e == d || e->type() != 7 || !c || c->type() != KLN3_GT_CYLINDER)
                continue;
            if (e->surface_orientation(true) != d->surface_orientation(true))
                continue;
            if (c->equivalent(c->g_comp(), other) && c->connected(c->g_comp(), other, nullptr))
                return plane;
        }
    }
    return nullptr;
}

void KLN3_g_node::gather_lines_concentric_to_point(KLN3_g_node_ptr_stack* stack, KLN3_flagged<KLN3_node*>* flagged,
                                                   KLN3_flagged<KLN3_node*>* filter)
{
    KLN3_type_class* c = type_class(g_comp_centre());
    KLN3_coincidence_node_list* list = c ? c->cois_to_bigger(65) : nullptr;
    if (!list)
        return;
    for (KLN3_node_iter it(list); it.cur(); it.next()) {
        KLN3_type_class* related = static_cast<KLN3_relationship_node*>(it.cur())->my_other_class();
        KLN3_type_node* head = related ? related->head_member() : nullptr;
        KLN3_g_node* line = head ? head->gnode() : nullptr;
        if (!line || (line->type() != KLN3_GT_LINE && line->type() != KLN3_GT_CYLINDER))
            continue;
        KLN3_parallel_class* pc = line->parallel_class();
        if (filter && !(pc && filter->contains(pc)))
            continue;
        if (flagged && pc) {
            if (flagged->contains(pc))
                continue;
            flagged->add(pc);
        }
        if (stack)
            stack->push(line);
    }
}

void KLN3_g_node::gather_points_concentric_to_line(KLN3_g_node_ptr_stack* stack, KLN3_flagged<KLN3_node*>* flagged)
{
    KLN3_type_class* c = type_class(g_comp_centre());
    KLN3_coi_node_list* list = c ? c->cois_to_smaller(32) : nullptr;
    if (!list || !stack)
        return;
    for (KLN3_node_iter it(list); it.cur(); it.next()) {
        KLN3_type_class* related = static_cast<KLN3_relationship_node*>(it.cur())->my_other_class();
        KLN3_type_node* head = related ? related->head_member() : nullptr;
        KLN3_g_node* point = head ? head->gnode() : nullptr;
        if (!point)
            continue;
        if (flagged)
            if (KLN3_same_centre_class* sc = point->same_centre_class(); sc && !flagged->contains(sc))
                flagged->add(sc);
        stack->push(point);
    }
}

// Rigidity and ranking.

bool KLN3_g_node::simply_relatively_rigid(KLN3_g_node* other)
{
    if (!other)
        return false;
    if (fixed_not_dragged() && other->fixed_not_dragged())
        return true;
    KLN3_set_g_node* s = set_of(this);
    return s && s == set_of(other);
}

KLN3_node_status KLN3_g_node::rigid_supports(const KLN3_h_node_stack& bonds, bool force)
{
    KLN3_i_partition* p = partition();
    if (p && p->do_jiggled_compute() && !force)
        return 11;
    KLN3_node_status result = 8;
    for (int i = bonds.size() - 1; i >= 0; --i) {
        for (int j = i - 1; j >= 0; --j) {
            if (p && !p->drag_data() && compute_accuracy() == 5)
                return 7;
            const int r = rigid_triangle(bonds[static_cast<std::uint64_t>(i)], bonds[static_cast<std::uint64_t>(j)]);
            if (r == 0)
                return 7;
            if (r == -1)
                result = 9;
        }
    }
    return result;
}

int KLN3_g_node::relative_rank(KLN3_basic_g_node* other)
{
    if (!other)
        return 0;
    if (other->type() == static_cast<KLN3_geometry_type>(24))
        return -other->relative_rank(this);
    KLN3_g_node* g = other->gnode();
    if (g) {
        const bool axis_a = an_active_symmetry_axis();
        const bool axis_b = g->an_active_symmetry_axis();
        if (axis_a != axis_b)
            return axis_a ? -1 : 1;
        if (parallel_class() && g->parallel_class()) {
            const bool a_axis = an_angle_axis_for(g);
            const bool b_axis = g->an_angle_axis_for(this);
            if (a_axis != b_axis)
                return a_axis ? -1 : 1;
        }
        auto counts_fixed = [](KLN3_g_node* n) {
            KLN3_basic_g_node* o = n->original();
            if (o && o->fixed_type(false) > 2)
                return true;
            KLN3_set_g_node* s = n->original_application_set();
            return s && s->fixed_type(false) > 2;
        };
        const bool fa = counts_fixed(this);
        const bool fb = counts_fixed(g);
        if (fa != fb)
            return fa ? -1 : 1;
        if (updated_from_set_bond() != g->updated_from_set_bond())
            return updated_from_set_bond() ? -1 : 1;
        if (pg() != g->pg())
            return pg() ? -1 : 1;
    }
    if (other->variable_gnode())
        return -other->relative_rank(this);
    const bool drag_a = a_drag_node();
    const bool drag_b = other->a_drag_node();
    if (drag_a != drag_b)
        return drag_a ? 1 : -1;
    if (type() != KLN3_GT_SET || other->type() != KLN3_GT_SET) {
        // The geometries keep no ranking of their own yet.
        return 0;
    }
    const bool a_fixed = fixed_type(false) >= 3;
    const bool b_fixed = other->fixed_type(false) >= 3;
    if (a_fixed && !b_fixed)
        return -1;
    if (!a_fixed && b_fixed)
        return 1;
    // The unknown-list order of the solve driver decides the rest.
    return 0;
}

int KLN3_g_node::check_active_bonds(bool b, KLN3_d_node_ptr_stack* args, KLN3_flagged<KLN3_d_node*>* flagged)
{
    if (h_list()->empty())
        return 2;
    bool lower = false, failed = false, active_failed = false;
    for (KLN3_h_node* h = KLN3_first_bond(this); h && h->status() < 2; h = KLN3_next_bond(this, h)) {
        KLN3_d_node* d = h->dimension_node();
        if (!d || d->copy_origin() || d->type() == 15)
            continue;
        if (d->type() == 125)
            d->refresh_rigidity_data();
        // A node always has its unbounded node (itself or its bounded
        // companion's), so dimensions with an equation term are left out.
        if (d->cf_of_variable_g())
            continue;
        if (d->status() == 3)
            continue;
        KLN3_basic_g_node* far = h->other() ? h->other()->basic_gnode() : nullptr;
        if (far && (far->status() == 4 || far->status() == 5) && (d->an_angle() || (d->flag_word() & 0x4u) != 0))
            continue;
        if (flagged && flagged->contains(d)) {
            KLN3_g_node* fg = far ? far->gnode() : nullptr;
            if (fg && fg->a_split_marker() && !fg->positioned())
                continue;
        }
        const int r = d->check_computation(nullptr, nullptr, b ? 1 : 3, 0);
        if (r == 1) {
            lower = true;
        } else if (r == 2) {
            const bool active = h->status() == 0 && h->other() && h->other()->status() == 0;
            if (!active) {
                KLN3_dimension_data* data = d->dimension_data();
                if (args && !(data && data->tan_alignment() == 3))
                    args->push(d);
                failed = true;
            } else {
                active_failed = true;
            }
        }
    }
    if (failed)
        return -2;
    if (active_failed)
        return -1;
    return lower ? 3 : 2;
}

bool KLN3_g_node::splittable()
{
    if (KLN3_set_g_node* s = set_of(this); s && s->pf())
        return false;
    if (KLN3_kinds::is(this, 0xe004) || type() == static_cast<KLN3_geometry_type>(27))
        return false;
    if (KLN3_pb* r = pb())
        return !r->currently_regenerating() && r->splittable();
    if (an_internal_for_split_gnode())
        return false;
    const int n = KLN3_count_active(this);
    int i = 0;
    for (KLN3_h_node* h = KLN3_first_bond(this); h && i < n; h = KLN3_next_bond(this, h), ++i) {
        KLN3_d_node* d = h->dimension_node();
        if (d && d->type() == 15 && d->dependee() == this && d->dependent() && !d->dependent()->pg()) {
            if (an_equivalent_spline_control_point())
                break;
            return false;
        }
    }
    if (type() == KLN3_GT_SPLINE_CURVE || drag_node() || type() == KLN3_GT_LINEAR_PATTERN ||
        type() == KLN3_GT_CIRCULAR_PATTERN || array_pattern_gnode() || type() == KLN3_GT_SET ||
        type() == KLN3_GT_RELATIVE_TRANSFORM)
        return false;
    i = 0;
    for (KLN3_h_node* h = KLN3_first_bond(this); h && i < n; h = KLN3_next_bond(this, h), ++i)
        if (h->dimension_node() && h->dimension_node()->type() == 125)
            return false;
    return true;
}

bool KLN3_g_node::should_promote_pure_direction_node(KLN3_g_node* other)
{
    if (!other || !pure_direction_node() || other->pure_direction_node())
        return false;
    KLN3_set_g_node* mine = set_of(this);
    return !mine || mine != set_of(other);
}

int KLN3_basic_g_node::relative_rank(KLN3_basic_g_node* other)
{
    if (!other)
        return 0;
    const bool a = a_drag_node();
    const bool b = other->a_drag_node();
    if (a && !b)
        return 1;
    if (b && !a)
        return -1;
    return 0;
}
