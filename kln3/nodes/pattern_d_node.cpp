#include "kln3/nodes/pattern_d_node.h"

#include "kln3/nodes/array_pattern_d_node.h"
#include "kln3/analysis/tree_path.h"
#include "kln3/geometry/internal_dimension.h"
#include "kln3/nodes/array_pattern_g_node.h"

#include "kln3/geometry/geometry.h"
#include "kln3/graph/g_node_data.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/equivalence_bonds.h"
#include "kln3/nodes/node_lists.h"
#include "kln3/nodes/node_status.h"

#include <algorithm>

namespace {

KLN3_g_node* end_of(KLN3_d_node* d)
{
    return d && d->active() ? d->active()->geometry_node() : nullptr;
}

// The geometry's freedom count plus its internal freedom count.
int total_dof(KLN3_g_node* g)
{
    KLN3_geometry* geo = g ? g->geometry() : nullptr;
    if (!geo)
        return 0;
    return geo->n_positional_dofs(KLN3_ALIAS_NONE) + geo->n_angular_dofs(KLN3_ALIAS_NONE) + geo->n_internal_dof();
}

bool has_direction(KLN3_g_node* g)
{
    switch (g ? static_cast<int>(g->type()) : -1) {
    case KLN3_GT_LINE: case KLN3_GT_CIRCLE: case KLN3_GT_ELLIPSE: case KLN3_GT_PLANE: case KLN3_GT_CYLINDER:
    case KLN3_GT_TORUS: case KLN3_GT_CONE: case KLN3_GT_SWEEP_SURFACE: case KLN3_GT_SPIN_SURFACE:
    case KLN3_GT_LINEAR_PATTERN: case KLN3_GT_CIRCULAR_PATTERN:
        return true;
    default:
        return false;
    }
}

// The alias in which a ladder between a and b is tested: the intersection
// of the aliases that a and b give for the components they share.
KLN3_alias_type ladder_alias(KLN3_g_node* a, KLN3_g_node* b)
{
    const int c = a->g_comp() & b->g_comp();
    return KLN3_alias_intersection(static_cast<KLN3_alias_type>(a->g_comp_what_alias(c)),
                                   static_cast<KLN3_alias_type>(b->g_comp_what_alias(c)));
}

KLN3_g_node* original_at(KLN3_h_node* h)
{
    return h ? h->original_geometry_node() : nullptr;
}

// Kinds that carry sizes of their own.
bool has_internal_freedoms(KLN3_g_node* g)
{
    switch (static_cast<int>(g->type())) {
    case KLN3_GT_CIRCLE: case KLN3_GT_CYLINDER: case KLN3_GT_SPHERE: case KLN3_GT_TORUS: case KLN3_GT_CONE:
    case KLN3_GT_LINEAR_PATTERN: case KLN3_GT_CIRCULAR_PATTERN:
        return true;
    default:
        return false;
    }
}

} // namespace

// The dimension.

KLN3_patterned_d_node::KLN3_patterned_d_node(KLN3_kln3_globals& g, void* application, KLN3_g_node* a, KLN3_g_node* b,
                                             KLN3_g_node* p, KLN3_node_list* list, KLN3_base_frustum* frustum,
                                             const KLN3_pattern_multipliers& m)
    : KLN3_d_node(g, application, a, b, 0, 0, list, patterned_type, frustum), pattern_node_(p), multipliers_(m)
{
    set_third_bgnode(p);
    set_n_constraints();
}

KLN3_g_node* KLN3_patterned_d_node::end_a() const
{
    return active() ? active()->geometry_node() : nullptr;
}

KLN3_g_node* KLN3_patterned_d_node::end_b() const
{
    return active() && active()->other() ? active()->other()->geometry_node() : nullptr;
}

KLN3_star_node* KLN3_patterned_d_node::star_node()
{
    return pattern_star_;
}

void KLN3_patterned_d_node::clean_up()
{
    if (pattern_star_ && pattern_star_->originating_bond() == this)
        pattern_star_->set_originating_bond(nullptr);
}

void KLN3_patterned_d_node::erase()
{
    clean_up();
    pattern_star_ = nullptr;
    KLN3_d_node::erase();
}

void KLN3_patterned_d_node::initialise()
{
    KLN3_g_node* a = end_a();
    KLN3_g_node* b = end_b();
    KLN3_g_node* p = pattern_node_;
    if (!a || !b || !p || pattern_star_)
        return;
    KLN3_i_partition* part = a->partition();
    if (!part || !a->owner())
        return;
    KLN3_kln3_globals& g = a->kln3_globals();
    auto* star = new KLN3_pattern_star(g, a->owner(), this);
    pattern_star_ = star;
    star->initialise(3);
    star->set_graph_num(a->graph_num());
    KLN3_node_list* d_list = part->dimension_list();
    auto* first = new KLN3_pattern_d_node(g, d_list, KLN3_pattern_d_node::end_type, a, star, multipliers_);
    auto* second = new KLN3_pattern_d_node(g, d_list, KLN3_pattern_d_node::end_type, b, star, multipliers_);
    auto* third = new KLN3_pattern_d_node(g, d_list, KLN3_pattern_d_node::centre_type, p, star, multipliers_);
    if (p->graph_num() != 0)
        star->set_graph_num(p->graph_num());
    star->set_star(first, second, third);
    for (KLN3_d_node* bond : {static_cast<KLN3_d_node*>(first), static_cast<KLN3_d_node*>(second),
                              static_cast<KLN3_d_node*>(third)})
        bond->just_constructed(true);
    first->will_imply_status_of(this, false);
    // From now on the star carries the relation.
    prune(KLN3_NS_SOLVED, true);
    initialise_equal_internal_freedom();
}

void KLN3_patterned_d_node::initialise_equal_internal_freedom()
{
    KLN3_g_node* a = end_a();
    KLN3_g_node* b = end_b();
    if (!a || !b || !has_internal_freedoms(a) || !has_internal_freedoms(b) || a->an_angular_g_node() ||
        b->an_angular_g_node())
        return;
    KLN3_geometry* ga = a->geometry();
    KLN3_geometry* gb = b->geometry();
    if (a->internal_dof() != 0 || b->internal_dof() != 0 || (ga && gb && ga->equal_internal_freedoms(gb))) {
        a->apply_equal_internal_freedom(b, false, -1, true);
        const int t = a->internal_freedom_type(0);
        for (int type : {t, t == 10 ? 11 : -1}) {
            if (type < 0)
                continue;
            for (KLN3_g_node* n : {a, b})
                if (KLN3_v_node* equal = n->find_equal_radius(type, false))
                    will_imply_status_of(equal, false);
        }
        return;
    }
    a->set_not_resolvable(KLN3_NS_NOT_RESOLVABLE);
    b->set_not_resolvable(KLN3_NS_NOT_RESOLVABLE);
    if (pattern_node_)
        pattern_node_->set_not_resolvable(KLN3_NS_NOT_RESOLVABLE);
}

bool KLN3_patterned_d_node::ladder_holds(KLN3_g_node* a, KLN3_g_node* b, bool copy_freedoms)
{
    KLN3_g_node* orig_a = original_at(active());
    KLN3_g_node* orig_b = original_at(active() ? active()->other() : nullptr);
    KLN3_g_node_data* data = pattern_node_ ? pattern_node_->g_node_data() : nullptr;
    if (!a || !b || !orig_a || !orig_b || !data)
        return false;
    Orvane::kln3::utility::v1::vector<double, 16> m(multipliers_.size());
    for (int i = 0; i < multipliers_.size(); ++i)
        m[i] = static_cast<double>(multipliers_[i]);
    const KLN3_transform_3d t = data->pattern_positioning_transform(m);
    return ladder_constraint_satisfied(a, b, orig_a, orig_b, ladder_alias(a, b), t, copy_freedoms);
}

bool KLN3_patterned_d_node::satisfied(bool flag)
{
    (void)flag;
    return ladder_holds(original_at(active()), original_at(active() ? active()->other() : nullptr), true);
}

int KLN3_patterned_d_node::check_computation(void* a, void* b, int mode, int flag)
{
    (void)mode, (void)flag;
    KLN3_g_node* g1 = a ? static_cast<KLN3_g_node*>(a) : end_a();
    KLN3_g_node* g2 = b ? static_cast<KLN3_g_node*>(b) : end_b();
    return ladder_holds(g1, g2, false) ? 0 : 2;
}

bool KLN3_patterned_d_node::between_fixed()
{
    KLN3_g_node* a = end_a();
    KLN3_g_node* b = end_b();
    KLN3_g_node* p = pattern_node_;
    return a && b && p && a->fixed_not_dragged() && b->fixed_not_dragged() && p->fixed_not_dragged();
}

void KLN3_patterned_d_node::set_n_constraints()
{
    KLN3_d_node::set_n_constraints(total_dof(end_a()));
}

int KLN3_patterned_d_node::n_angular_constraints()
{
    return has_direction(end_a()) ? 2 : 0;
}

int KLN3_patterned_d_node::n_radial_constraints()
{
    KLN3_g_node* a = end_a();
    return a && a->geometry() ? a->geometry()->n_internal_dof() : 0;
}

int KLN3_patterned_d_node::n_positional_constraints()
{
    return n_constraints() - n_radial_constraints() - n_angular_constraints();
}

// The star.

void KLN3_pattern_star::erase()
{
    if (auto* d = dynamic_cast<KLN3_patterned_d_node*>(originating_bond_)) {
        if (d->pattern_star() == this)
            d->null_star_node();
    } else if (auto* ad = dynamic_cast<KLN3_array_pattern_d_node*>(originating_bond_)) {
        if (ad->pattern_star() == this)
            ad->null_star_node();
    }
    originating_bond_ = nullptr;
    KLN3_rigid_star_node::erase();
}

void KLN3_pattern_star::set_star(KLN3_d_node* act, KLN3_d_node* oth, KLN3_d_node* third)
{
    // The rigid star's: bonds, component sets and star-list entry.
    KLN3_rigid_star_node::set_star(act, oth, third);
    set_nodes(end_of(act), end_of(oth), end_of(third));
    if (!orig_a_)
        orig_a_ = gact_node();
    if (!orig_o_)
        orig_o_ = goth_node();
    // The components both ends keep as rigid bodies, and the third node's.
    KLN3_g_node* a = gact_node();
    KLN3_g_node* o = goth_node();
    KLN3_g_node* t = third_node();
    set_components(a && o ? (a->g_comp_rigid() & o->g_comp_rigid()) : 0, t ? t->g_comp() : 0);
}

void KLN3_pattern_star::set_pattern_value_only()
{
    set_components(g_comp(), 16);
    reset_applies_to();
}

int KLN3_pattern_star::n_angular_constraints()
{
    KLN3_g_node* t = third_node();
    if (pattern_value_only())
        return t && t->type() == KLN3_GT_CIRCULAR_PATTERN ? 1 : 0;
    return (g_comp() & 1) ? 2 : 0;
}

int KLN3_pattern_star::n_positional_constraints()
{
    KLN3_g_node* t = third_node();
    if (pattern_value_only())
        return t && t->type() == KLN3_GT_LINEAR_PATTERN ? 1 : 0;
    return n_pos_con(g_comp());
}

int KLN3_pattern_star::n_third_angular_constraints()
{
    if (pattern_value_only())
        return 0;
    KLN3_g_node* t = third_node();
    if (t && t->type() == KLN3_GT_LINEAR_PATTERN)
        return std::min(n_pos_con(g_comp()) - 1, 2);
    return KLN3_rigid_star_node::n_third_angular_constraints();
}

int KLN3_pattern_star::n_third_positional_constraints()
{
    if (pattern_value_only())
        return 1;
    KLN3_g_node* t = third_node();
    if (t && t->type() == KLN3_GT_LINEAR_PATTERN)
        return n_pos_con(g_comp()) - n_third_angular_constraints() - n_third_intf_constraints();
    return KLN3_rigid_star_node::n_third_positional_constraints();
}

bool KLN3_pattern_star::satisfied(int c)
{
    KLN3_g_node* a = orig_a_;
    KLN3_g_node* o = orig_o_;
    KLN3_d_node* act = first_bond();
    if (!a || !o || !act)
        return false;
    const auto alias = static_cast<KLN3_alias_type>(a->g_comp_what_alias(c));
    return act->ladder_constraint_satisfied(a, o, a, o, alias, positioning_transform(), true);
}

KLN3_pattern_multipliers KLN3_pattern_star::effective_multiplier(KLN3_g_node* g) const
{
    KLN3_pattern_multipliers m;
    if (auto* d = dynamic_cast<KLN3_patterned_d_node*>(originating_bond_))
        m = d->pattern_multipliers();
    else if (auto* ad = dynamic_cast<KLN3_array_pattern_d_node*>(originating_bond_))
        m = ad->pattern_multipliers();
    else if (auto* b = dynamic_cast<KLN3_pattern_d_node*>(third_bond()))
        m = b->multipliers();
    if (!is_end_o(g))
        return m;
    const int n = m.size();
    KLN3_pattern_multipliers r(n);
    for (int i = 0; i < n; ++i)
        r[i] = -m[n - 1 - i];
    return r;
}

Orvane::kln3::utility::v1::vector<KLN3_g_node*, 16> KLN3_pattern_star::effective_third_nodes(KLN3_g_node* g) const
{
    Orvane::kln3::utility::v1::vector<KLN3_g_node*, 16> out;
    KLN3_g_node* t = third_node();
    KLN3_array_pattern_g_node* array = t ? t->array_pattern_gnode() : nullptr;
    if (!array) {
        out.resize(1);
        out[0] = t;
        return out;
    }
    const int n = array->n_instances();
    out.resize(n);
    for (int i = 0; i < n; ++i) {
        if (!g || is_end_a(g))
            out[i] = array->instance(i);
        else if (is_end_o(g))
            out[i] = array->instance(n - 1 - i);
        else
            out[i] = nullptr;
    }
    return out;
}

KLN3_transform_3d KLN3_pattern_star::positioning_transform() const
{
    KLN3_g_node* t = third_node();
    const KLN3_pattern_multipliers m = effective_multiplier(nullptr);
    if (KLN3_array_pattern_g_node* array = t ? t->array_pattern_gnode() : nullptr)
        return array->pattern_positioning_transform(m);
    KLN3_g_node_data* data = t ? t->g_node_data() : nullptr;
    if (!data)
        return KLN3_transform_3d();
    Orvane::kln3::utility::v1::vector<double, 16> d(m.size());
    for (int i = 0; i < m.size(); ++i)
        d[i] = static_cast<double>(m[i]);
    return data->pattern_positioning_transform(d);
}

// The bonds.

KLN3_pattern_d_node::KLN3_pattern_d_node(KLN3_kln3_globals& g, KLN3_node_list* owner, int type, KLN3_g_node* end,
                                         KLN3_pattern_star* star, const KLN3_pattern_multipliers& m)
    : KLN3_star_d_node(g, owner, type, star), multipliers_(m)
{
    join_end_to_star(g, end);
}

void KLN3_pattern_d_node::erase()
{
    erase_star_join();
    KLN3_star_d_node::erase();
}

KLN3_pattern_star* KLN3_pattern_d_node::pattern_star() const
{
    return static_cast<KLN3_pattern_star*>(const_cast<KLN3_pattern_d_node*>(this)->star_node());
}

bool KLN3_pattern_d_node::purely_angular()
{
    KLN3_pattern_star* s = pattern_star();
    if (s && s->third_bond() == this)
        return false;
    return KLN3_star_d_node::purely_angular();
}

void KLN3_pattern_d_node::apply_positioning_transform(KLN3_h_node* h, KLN3_transform_3d* t)
{
    KLN3_pattern_star* s = pattern_star();
    if (!s || !t)
        return;
    KLN3_transform_3d x = s->positioning_transform();
    if (s->second_bond() && h == s->second_bond()->active())
        x = x.inverse();
    *t = x * *t;
}

bool KLN3_pattern_d_node::ladder_holds(KLN3_g_node* a, KLN3_g_node* b, bool copy_freedoms)
{
    KLN3_pattern_star* s = pattern_star();
    KLN3_g_node* orig_a = s ? s->orig_a() : nullptr;
    KLN3_g_node* orig_o = s ? s->orig_o() : nullptr;
    if (!a || !b || !orig_a || !orig_o)
        return false;
    const int c = s->g_comp();
    const KLN3_alias_type alias = KLN3_alias_intersection(static_cast<KLN3_alias_type>(orig_a->g_comp_what_alias(c)),
                                                          static_cast<KLN3_alias_type>(orig_o->g_comp_what_alias(c)));
    return ladder_constraint_satisfied(a, b, orig_a, orig_o, alias, s->positioning_transform(), copy_freedoms);
}

int KLN3_pattern_d_node::check_computation(void* a, void* b, int mode, int flag)
{
    (void)mode, (void)flag;
    KLN3_pattern_star* s = pattern_star();
    if (!s)
        return 2;
    if (s->g_comp() == 0)
        return 0;
    KLN3_g_node* g1 = a ? static_cast<KLN3_g_node*>(a) : s->gact_node();
    KLN3_g_node* g2 = a ? static_cast<KLN3_g_node*>(b) : s->goth_node();
    return ladder_holds(g1, g2, false) ? 0 : 2;
}

bool KLN3_pattern_d_node::check_satisfied(bool flag)
{
    (void)flag;
    KLN3_pattern_star* s = pattern_star();
    if (!s)
        return false;
    return s->g_comp() == 0 || ladder_holds(s->gact_node(), s->goth_node(), true);
}

bool KLN3_pattern_d_node::satisfied(bool flag)
{
    (void)flag;
    KLN3_pattern_star* s = pattern_star();
    if (!s)
        return false;
    return s->g_comp() == 0 || ladder_holds(s->orig_a(), s->orig_o(), true);
}

bool KLN3_pattern_star::incremental_impose_implied_equivalences()
{
    KLN3_g_node* t = third_node();
    if (!t || t->type() != KLN3_GT_LINEAR_PATTERN || (g_comp() & 1) == 0 || !orig_a_ || !orig_o_)
        return false;
    prune(1, true);
    const int alignment = orig_a_->parallel_aligned(orig_o_);
    if (orig_a_->same_direction_class(orig_o_) && alignment == 2)
        return false;
    if (alignment != 0 && alignment != 1)
        return false;
    KLN3_d_node* made = orig_a_->add_equivalence(orig_o_, KLN3_GC_DIRECTION, 1);
    if (!made)
        return false;
    if (KLN3_d_node* act = first_bond())
        made->will_imply_status_of(act, false);
    return true;
}

bool KLN3_pattern_d_node::update_type_classes_of_pre_resolved()
{
    KLN3_pattern_star* s = pattern_star();
    KLN3_g_node* t = s ? s->third_node() : nullptr;
    KLN3_g_node* a = s ? s->orig_a() : nullptr;
    KLN3_g_node* o = s ? s->orig_o() : nullptr;
    if (!t || t->type() != KLN3_GT_LINEAR_PATTERN || !a || !o || !has_direction(a))
        return false;
    if (!a->same_direction_class(o))
        a->merge_type_classes(KLN3_GC_DIRECTION, o);
    a->merge_direction_alignment_classes(o, true);
    return true;
}

void KLN3_pattern_star::tree_path(KLN3_g_node* g, KLN3_tree_path* path) const
{
    if (!path)
        return;
    const KLN3_pattern_multipliers m = effective_multiplier(g);
    KLN3_g_node* t = third_node();
    KLN3_array_pattern_g_node* array = t ? t->array_pattern_gnode() : nullptr;
    if (!array) {
        if (m.size() > 0)
            path->add(t, m[0], false);
        return;
    }
    const int n = array->n_instances();
    const bool from_a = !g || is_end_a(g);
    for (int i = 0; i < n && i < m.size(); ++i)
        path->add(array->instance(from_a ? i : n - 1 - i), m[i], false);
}

KLN3_patterned_d_node* KLN3_pattern_d_node::make_three_ended_node(KLN3_g_node* g1, KLN3_g_node* g2, KLN3_g_node* g3,
                                                                 KLN3_internal_dimension* dim)
{
    if (!g1 || !g2 || !g3)
        return nullptr;
    KLN3_pattern_multipliers m;
    if (dim)
        m = dim->multiplier_vec();
    auto* d = new KLN3_patterned_d_node(g1->kln3_globals(), nullptr, g1, g2, g3, owner(), nullptr, m);
    KLN3_pattern_star* s = pattern_star();
    if (auto* origin = s ? dynamic_cast<KLN3_patterned_d_node*>(s->originating_bond()) : nullptr)
        d->will_imply_status_of(origin, false);
    d->initialise();
    return d;
}
