#include "kln3/graph/split_g_node.h"

#include "kln3/analysis/direction_alignment_table.h"
#include "kln3/analysis/directions_table.h"
#include "kln3/analysis/identities_table.h"
#include "kln3/analysis/same_centres_table.h"
#include "kln3/analysis/type_class.h"
#include "kln3/analysis/types_table.h"
#include "kln3/base/user_settings.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/help_point.h"
#include "kln3/geometry/internal_dimension.h"
#include "kln3/geometry/set_tt_class.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/node_lists.h"
#include "kln3/nodes/renormalise_d_node.h"
#include "kln3/solve/set_g_node.h"
#include "kln3/spline/spline_g_node_data.h"

#include <cstring>

// The children of a geometry node: a null-terminated array, the newest
// child first.

void KLN3_g_node::remove_child(KLN3_g_node* c)
{
    if (!children_)
        return;
    int at = -1;
    int n = 0;
    for (; children_[n]; ++n)
        if (children_[n] == c && at < 0)
            at = n;
    if (at < 0)
        return;
    if (n == 1) {
        delete[] children_;
        children_ = nullptr;
        return;
    }
    for (int i = at; i < n; ++i)
        children_[i] = children_[i + 1];
}

// The angular entries.

void KLN3_ag_node::erase()
{
    if (node_ && node_->angular_entry() == this)
        node_->set_pointer_to_angular_node(nullptr);
    KLN3_node::erase();
}

void KLN3_g_node::add_angular(KLN3_g_node* node)
{
    if (!node)
        return;
    if (!ag_list_)
        ag_list_ = new KLN3_ag_node_list(this);
    KLN3_ag_node* entry = node->angular_entry();
    if (entry && entry->owner() == ag_list_)
        return;
    node->set_pointer_to_angular_node(new KLN3_ag_node(globals(), ag_list_, node));
}

void KLN3_g_node::remove_angular(KLN3_g_node* node)
{
    if (!node)
        return;
    if (KLN3_ag_node* entry = node->angular_entry())
        entry->erase();
}

void KLN3_g_node::remove_all_angular()
{
    if (!ag_list_)
        return;
    // Erasing an angular node takes its entry out of the list; a node that
    // outlives its entry is let go of.
    while (KLN3_node* head = ag_list_->head()) {
        auto* entry = static_cast<KLN3_ag_node*>(head);
        KLN3_g_node* node = entry->node();
        if (node)
            node->erase();
        if (ag_list_->head() == head)
            entry->erase();
    }
    delete ag_list_;
    ag_list_ = nullptr;
}

KLN3_g_node* KLN3_g_node::current_angular() const
{
    if (!ag_list_ || ag_list_->empty())
        return nullptr;
    return static_cast<KLN3_ag_node*>(ag_list_->head())->node();
}

void KLN3_g_node::release_split_data()
{
    remove_children();
    if (angular_node_) {
        KLN3_ag_node* entry = angular_node_;
        angular_node_ = nullptr;
        entry->erase();
    }
    if (ag_list_) {
        // The angular nodes are nodes of their own lists; only the entries
        // that name them go with this node.
        while (KLN3_node* head = ag_list_->head()) {
            auto* entry = static_cast<KLN3_ag_node*>(head);
            if (KLN3_g_node* node = entry->node())
                node->set_pointer_to_angular_node(nullptr);
            entry->KLN3_node::erase();
        }
        delete ag_list_;
        ag_list_ = nullptr;
    }
}

// Renormalised bonds.

namespace {

constexpr int type_distance = 0;
constexpr int type_angle = 1;
constexpr int type_parallel = 4;
constexpr int type_perpendicular = 5;

bool angular_type(int t)
{
    return t == type_angle || t == type_parallel || t == type_perpendicular;
}

// The internal dimensions of renormalised bonds that carry more than a
// type and a value: the alias of each end with both geometries, and the
// alignment and half spaces of a distance between two planes of one set.
class renormalised_sides : public KLN3_int_dim_tv, public KLN3_int_dim_l, public KLN3_int_dim_g {
public:
    renormalised_sides(KLN3_g3_globals& g, int type, int side1, int side2, KLN3_geometry* g1, KLN3_geometry* g2)
        : KLN3_internal_dimension(g), KLN3_int_dim_tv(g, static_cast<dimension_type>(type), 0.0),
          KLN3_int_dim_l(g, static_cast<KLN3_alias_type>(side1), static_cast<KLN3_alias_type>(side2)),
          KLN3_int_dim_g(g, g1, g2)
    {
    }
    renormalised_sides(const renormalised_sides& o)
        : KLN3_internal_dimension(o), KLN3_int_dim_tv(o), KLN3_int_dim_l(o), KLN3_int_dim_g(o)
    {
    }
    KLN3_internal_dimension* copy() const override { return new renormalised_sides(*this); }
};

class renormalised_planes : public KLN3_int_dim_tv, public KLN3_int_dim_a {
public:
    renormalised_planes(KLN3_g3_globals& g, KLN3_alignment alignment, KLN3_half_space first,
                        KLN3_half_space second, int alias1, int alias2, bool per_end)
        : KLN3_internal_dimension(g), KLN3_int_dim_tv(g, static_cast<dimension_type>(type_distance), 0.0),
          KLN3_int_dim_a(g, alignment), first_(first), second_(second), alias1_(alias1), alias2_(alias2),
          per_end_(per_end)
    {
    }
    renormalised_planes(const renormalised_planes& o) = default;
    KLN3_internal_dimension* copy() const override { return new renormalised_planes(*this); }
    // One half space for the pair, or one for each end.
    KLN3_ihalf_space half_space() const override
    {
        if (per_end_ || first_ == KLN3_HALF_SPACE_NOT_SPECIFIED)
            return KLN3_IHS_NONE;
        return first_ == KLN3_HALF_SPACE_POSITIVE ? KLN3_IHS_FIRST_POSITIVE : KLN3_IHS_FIRST_NEGATIVE;
    }
    KLN3_half_space raw_half_space(bool first) override { return first ? first_ : second_; }
    KLN3_alias_type alias_type_of(bool first, KLN3_geometry* g) override
    {
        if (!per_end_)
            return KLN3_internal_dimension::alias_type_of(first, g);
        return static_cast<KLN3_alias_type>(first ? alias1_ : alias2_);
    }

private:
    KLN3_half_space first_;
    KLN3_half_space second_;
    int alias1_;
    int alias2_;
    bool per_end_;
};

double dot(const KLN3_vec_3d& a, const KLN3_vec_3d& b)
{
    return a.x() * b.x() + a.y() * b.y() + a.z() * b.z();
}

KLN3_vec_3d as_vec(const KLN3_dir_3d& d)
{
    return KLN3_vec_3d(d.x(), d.y(), d.z());
}

KLN3_vec_3d minus(const KLN3_vec_3d& a, const KLN3_vec_3d& b)
{
    return KLN3_vec_3d(a.x() - b.x(), a.y() - b.y(), a.z() - b.z());
}

bool parametric_alias(KLN3_geometry* g, int alias)
{
    if (!g)
        return false;
    const int t = g->alias_type(static_cast<KLN3_alias_type>(alias));
    return t >= 9 && t <= 16 && t != 11;
}

} // namespace

KLN3_d_node* KLN3_g_node::add_renormalised_bond(KLN3_g_node* other, KLN3_d_node_list* list, int type)
{
    KLN3_kln3_globals& g = kln3_globals();
    KLN3_geometry* mine = geometry();
    KLN3_geometry* theirs = other->geometry();
    const int na = n_parameters(false);
    const int nb = other->n_parameters(false);
    KLN3_internal_dimension* dimension = nullptr;
    if ((na > 0 || nb > 0) && !angular_type(type)) {
        // Help points on the parametric sides (kind 4) and on the others
        // (kind 3).
        KLN3_help_point help_a(g, mine, static_cast<KLN3_alias_type>(na > 0 ? 4 : 3));
        KLN3_help_point help_b(g, theirs, static_cast<KLN3_alias_type>(nb > 0 ? 4 : 3));
        dimension = new KLN3_int_dim_tvhp(g, static_cast<dimension_type>(type), 0.0, mine, theirs,
                                          na > 0 ? &help_a : nullptr, nb > 0 ? &help_b : nullptr);
    } else if (a_plane() && other->a_plane() && type == type_distance && set() && set() == other->set() && mine &&
               theirs) {
        const KLN3_vec_3d p = mine->value();
        const KLN3_vec_3d n = as_vec(mine->direction());
        const KLN3_vec_3d q = theirs->value();
        const KLN3_vec_3d m = as_vec(theirs->direction());
        const KLN3_alignment alignment = dot(n, m) < 0.0 ? KLN3_ALIGNMENT_ANTI_ALIGN : KLN3_ALIGNMENT_ALIGN;
        const KLN3_half_space half =
            dot(minus(q, p), n) < g.settings().resabs() ? KLN3_HALF_SPACE_NEGATIVE : KLN3_HALF_SPACE_POSITIVE;
        dimension = new renormalised_planes(g, alignment, half, KLN3_HALF_SPACE_NOT_SPECIFIED, 4, 4, false);
    } else if ((!a_plane() && !other->a_plane()) || angular_type(type)) {
        dimension = new KLN3_int_dim_tv(g, static_cast<dimension_type>(type), 0.0);
    } else {
        dimension = new renormalised_sides(g, type, a_plane() ? 2 : 1, other->a_plane() ? 2 : 1, mine, theirs);
    }
    auto* bond = new KLN3_renormalise_d_node(g, dimension, this, other, list);
    bond->just_constructed(true);
    return bond;
}

KLN3_d_node* KLN3_g_node::add_renormalised_bond(KLN3_g_node* other, KLN3_d_node_list* list, int type, int this_alias,
                                                int other_alias)
{
    KLN3_kln3_globals& g = kln3_globals();
    KLN3_geometry* mine = geometry();
    KLN3_geometry* theirs = other->geometry();
    const bool pa = parametric_alias(mine, this_alias);
    const bool pb_side = parametric_alias(theirs, other_alias);
    KLN3_internal_dimension* dimension = nullptr;
    const bool parametric = (pa || pb_side) && !angular_type(type);
    if (!parametric) {
        const bool planes = mine && theirs && mine->alias_type(static_cast<KLN3_alias_type>(this_alias)) == 4 &&
                            theirs->alias_type(static_cast<KLN3_alias_type>(other_alias)) == 4;
        if (planes && type == type_distance && set() && set() == other->set()) {
            const double r = g.resabs();
            const KLN3_vec_3d p = mine->value();
            const KLN3_vec_3d n = as_vec(mine->direction());
            const KLN3_vec_3d q = theirs->value();
            const KLN3_vec_3d m = as_vec(theirs->direction());
            const auto side = [r](double h) {
                return h < -r ? KLN3_HALF_SPACE_NEGATIVE : h > r ? KLN3_HALF_SPACE_POSITIVE
                                                                 : KLN3_HALF_SPACE_NOT_SPECIFIED;
            };
            const KLN3_half_space half_a = side(dot(n, minus(q, p)));
            const KLN3_half_space half_b = side(dot(m, minus(p, q)));
            const KLN3_alignment alignment = dot(m, n) < 0.0 ? KLN3_ALIGNMENT_ANTI_ALIGN : KLN3_ALIGNMENT_ALIGN;
            dimension = new renormalised_planes(g, alignment, half_a, half_b, this_alias, other_alias, true);
        } else {
            dimension = new renormalised_sides(g, type, this_alias, other_alias, mine, theirs);
        }
    } else {
        KLN3_help_point help_a(g, mine, static_cast<KLN3_alias_type>(this_alias));
        KLN3_help_point help_b(g, theirs, static_cast<KLN3_alias_type>(other_alias));
        dimension = new KLN3_int_dim_tvhp(g, static_cast<dimension_type>(type), 0.0, mine, theirs,
                                          pa ? &help_a : nullptr, pb_side ? &help_b : nullptr);
    }
    auto* bond = new KLN3_renormalise_d_node(g, dimension, this, other, list);
    bond->just_constructed(true);
    // The parameter node of the parametric side belongs to the parameter
    // nodes of the node kinds; the bond records which side needs one.
    if (parametric)
        bond->set_parametric_side(pa ? this : other);
    bond->set_circle_root();
    return bond;
}

// Split children.

KLN3_g_node* KLN3_g_node::make_split_child(KLN3_r_node_list* radii, KLN3_g_node_list* list, bool position_only)
{
    (void)radii;
    // A generated-surface node makes a split generated surface; that kind
    // is not made by this library yet, so it is split as a plain geometry.
    auto* c = new KLN3_split_g_node(kln3_globals(), this, list);
    c->init_split_g_node(this, position_only);
    if (KLN3_pb* record = pb())
        c->set_pb(record->copy_for_child());
    add_child(c);
    return c;
}

namespace {

KLN3_geometry* copy_of_parent_geometry(KLN3_g_node* parent)
{
    KLN3_geometry* g = parent->geometry();
    return g ? KLN3_geometry::make_new_copy(g->original_geometry(), nullptr, KLN3_ALIAS_NONE) : nullptr;
}

} // namespace

KLN3_split_g_node::KLN3_split_g_node(KLN3_kln3_globals& g, KLN3_g_node* parent, KLN3_g_node_list* list)
    : KLN3_g_node(g, list, parent->type(), parent->type_bp(), copy_of_parent_geometry(parent)),
      own_geometry_(geometry())
{
}

KLN3_split_g_node::~KLN3_split_g_node()
{
    // Erase deletes the node's geometry itself: the child then holds a
    // pointer to nothing.
    if (geometry() != own_geometry_.get())
        static_cast<void>(own_geometry_.release());
    // The class memberships read the child's own geometry, which goes
    // before the geometry node's part of the child.
    end_class_memberships();
    delete pb_;
    pb_ = nullptr;
    // The membership made for the split child in its set goes with it.
    if (KLN3_si_node* si = si_node(true)) {
        set_si_node(nullptr);
        si->erase();
    }
}

void KLN3_split_g_node::set_pb(KLN3_pb* p)
{
    if (pb_ != p)
        delete pb_;
    pb_ = p;
}

void KLN3_split_g_node::set_worse_output_status(int status)
{
    if (parent_)
        parent_->set_worse_output_status(status);
}

int KLN3_split_g_node::canonical_alias_type()
{
    if (position_only_partner_)
        return 0;
    return parent_ ? parent_->canonical_alias_type() : KLN3_g_node::canonical_alias_type();
}

KLN3_resolvable_component KLN3_split_g_node::complete_resolve_components()
{
    return position_only_partner_ ? KLN3_resolvable_component(1) : KLN3_g_node::complete_resolve_components();
}

KLN3_resolvable_component KLN3_split_g_node::exterior_components()
{
    if (position_only_partner_)
        return KLN3_resolvable_component(0);
    switch (type()) {
    case KLN3_GT_POINT:
    case KLN3_GT_LINE: return KLN3_resolvable_component(2);
    case KLN3_GT_PLANE: return KLN3_resolvable_component(64);
    default: return KLN3_resolvable_component(complete_resolve_components().value() & ~3);
    }
}

void KLN3_split_g_node::set_parent(KLN3_g_node* node)
{
    parent_ = node;
    if (node)
        set_original(node->original());
}

void KLN3_split_g_node::init_split_g_node(KLN3_g_node* parent, bool position_only)
{
    // The parent's node data prepares the child's: the child's geometry is
    // a copy of the parent's, with the same freedoms.
    set_degrees_of_freedom(parent->freedom_count() < 0 ? -parent->freedom_count() : parent->freedom_count());
    parent_ = parent;
    position_only_partner_ = parent->position_only_partner();
    if (position_only && !position_only_partner_)
        position_only_partner_ = parent;
    initialise(static_cast<KLN3_g_initialisation>(3));
    set_original(parent->original());
    positioned_ = false;
    marker_ = nullptr;
    pb_ = nullptr;
    KLN3_geometry* mine = geometry();
    KLN3_geometry* theirs = parent->geometry();
    if (parent->drag_node() && mine)
        mine->use_dynamic_undo();
    set_move(parent->find_move());
    parallel_bond_ = nullptr;
    set_graph_num(parent->graph_num());
    KLN3_set_g_node* parent_set = parent->set();
    if (parent_set) {
        if (KLN3_set_g_node* original = parent->original_set())
            original->add_split_node(this);
        if (KLN3_si_node* si = si_node(true))
            si->set_split_from_set(true);
    }
    if (mine && theirs) {
        mine->set_transform(theirs->transform());
        if (const double* offset = theirs->intf_offset(0))
            mine->set_intf_offset(*offset, 0);
    }
    if (parent_set) {
        // The parent's local classes in its set take the child in.
        if (parent->directed())
            if (KLN3_parallel_class* c = parent->local_parallel_class())
                new KLN3_parallel_node(c, this);
        if (KLN3_same_centre_class* c = parent->local_same_centre_class())
            new KLN3_same_centre_node(c, this);
        if (directed())
            if (KLN3_direction_alignment_class* parent_class = parent->local_direction_alignment_class()) {
                make_new_local_direction_alignment_class(parent_set);
                if (KLN3_direction_alignment_class* mine_class = local_direction_alignment_class())
                    parent_class->include(mine_class, false);
            }
    }
    // Distanced, coplanar and pattern memberships and the internal-freedom
    // class numbers are kept by the classes of the implied-class and
    // geometry subsystems that hold them; a parent without them hands over
    // none.
    set_fdepth(parent->depth());
    set_depth_from_root(parent->depth_from_root());
    set_depth_distance(parent->depth_distance());
    if (parent->being_dragged())
        set_being_dragged(true);
    if (parent->any_not_resolvable())
        set_not_resolvable(parent->status());
    // The type classes of the child join the parent's: in the current
    // family, then in family 0, then in family 1 while its tables update.
    merge_all_type_classes(parent);
    {
        KLN3_set_tt_class scope(kln3_globals(), 0);
        merge_all_type_classes(parent);
    }
    KLN3_i_partition* p = parent->partition();
    KLN3_types_tables* tables = p ? p->types_tables(static_cast<KLN3_tt_type>(1)) : nullptr;
    if (tables && tables->status() == KLN3_TT_STATUS_ACTIVE) {
        KLN3_set_tt_class scope(kln3_globals(), 1);
        merge_all_type_classes(parent);
    }
}

void KLN3_split_g_node::simple_unsplit(KLN3_g_node* into)
{
    while (KLN3_node* head = h_list()->head()) {
        auto* h = static_cast<KLN3_h_node*>(head);
        KLN3_d_node* d = h->d_node();
        KLN3_g_node* far = h->other() ? h->other()->gnode() : nullptr;
        if (d && d->type() == 15 && far && far->type() == KLN3_GT_SPLINE_CURVE && type() == KLN3_GT_POINT)
            if (KLN3_spline_g_node_data* data = far->spline_g_node())
                data->replace_control_node(this, into);
        h->move_to_g_node(into, true);
        if (h_list()->head() == head) {
            // The half-bond could not leave (no node to take it): stop.
            break;
        }
    }
    if (parent_)
        parent_->remove_child(this);
    merge_all_type_classes(into);
    for (int i = 0; KLN3_g_node* c = child(i); ++i) {
        c->set_parent(into);
        into->add_child(c);
    }
    remove_children();
    if (KLN3_si_node* si = si_node(true))
        if (!si->split_from_set())
            if (KLN3_si_node* their = into->si_node(true))
                their->set_split_from_set(false);
    g_node_stack scratch;
    into->add_to_ladder_classes(&scratch);
    erase();
}
