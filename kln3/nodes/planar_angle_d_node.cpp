#include "kln3/nodes/planar_angle_d_node.h"

#include "kln3/base/angle.h"
#include "kln3/base/globals.h"
#include "kln3/base/user_settings.h"
#include "kln3/geometry/geometry.h"
#include "kln3/graph/i_partition.h"
#include "kln3/analysis/type_class.h"
#include "kln3/nodes/bounded_g_node.h"
#include "kln3/nodes/node_status.h"
#include "kln3/place/current_accuracy.h"

#include <cmath>
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/node_lists.h"

namespace {

constexpr double pi = 3.14159265358979323846;

// The direction component of a geometry.
constexpr int direction_component = 1;

} // namespace

void KLN3_planar_angle_star::erase()
{
    if (originating_ && originating_->planar_angle_star() == this)
        originating_->set_planar_angle_star(nullptr);
    originating_ = nullptr;
    KLN3_rigid_star_node::erase();
}

void KLN3_planar_angle_star::set_star(KLN3_d_node* act, KLN3_d_node* oth, KLN3_d_node* third)
{
    set_bonds(act, oth, third);
    auto end_of = [](KLN3_d_node* d) -> KLN3_g_node* {
        return d && d->active() ? d->active()->geometry_node() : nullptr;
    };
    set_nodes(end_of(act), end_of(oth), end_of(third));
    pair_component_ = direction_component;
    third_component_ = direction_component;
    // The rigid star's current sets (its recorded ones stay as made).
    set_components(direction_component, direction_component);
    update_snl_node();
}

bool KLN3_planar_angle_star::satisfied(int g_comp)
{
    (void)g_comp;
    return originating_ && originating_->satisfied(false);
}

KLN3_planar_angle_d_node::KLN3_planar_angle_d_node(KLN3_kln3_globals& g, KLN3_node_list* owner, int type,
                                                   KLN3_g_node* end, KLN3_planar_angle_star* star, bool rigid)
    : KLN3_star_d_node(g, owner, type, star)
{
    // An internal dimension of value 0: the bond's value is read through
    // the star from the originating dimension.
    join_end_to_star(g, end);
    set_fixed_value(0.0);
    set_rigid(rigid);
}

void KLN3_planar_angle_d_node::erase()
{
    erase_star_join();
    KLN3_star_d_node::erase();
}

KLN3_planar_angle_star* KLN3_planar_angle_d_node::planar_star() const
{
    return static_cast<KLN3_planar_angle_star*>(const_cast<KLN3_planar_angle_d_node*>(this)->star_node());
}

bool KLN3_planar_angle_d_node::fixed_value(double* out)
{
    KLN3_planar_angle_star* star = planar_star();
    KLN3_d_node* o = star ? star->originating_bond() : nullptr;
    return o && o->fixed_value(out);
}

bool KLN3_planar_angle_d_node::value(double* v)
{
    KLN3_planar_angle_star* star = planar_star();
    KLN3_d_node* o = star ? star->originating_bond() : nullptr;
    double a = 0.0;
    if (!o || !o->active() || !o->value(&a))
        return false;
    // The star's ends may point against the originating dimension's ends:
    // the angle between them then differs by a half turn for each.
    KLN3_g_node* o1 = o->active()->geometry_node();
    KLN3_g_node* o2 = o->active()->other() ? o->active()->other()->geometry_node() : nullptr;
    if (o1 && o1->parallel_aligned(star->gact_node()) == 3)
        a += pi;
    if (o2 && o2->parallel_aligned(star->goth_node()) == 3)
        a += pi;
    // Measured about an axis that points the other way, the angle turns the
    // other way.
    KLN3_g_node* axis = o->angle_axis();
    if (axis && axis->parallel_aligned(star->third_node()) == 3)
        a = -a;
    if (v)
        *v = a;
    return true;
}

KLN3_planar_angle_star* KLN3_d_node::create_planar_angle_star(KLN3_g_node* axis)
{
    if (!axis)
        axis = angle_axis();
    if (!axis)
        return nullptr;
    if (axis->resolved() || planar_angle_star_ || inequality_d_node())
        return nullptr;
    KLN3_h_node* h1 = active();
    KLN3_h_node* h2 = h1 ? h1->other() : nullptr;
    KLN3_g_node* e1 = h1 ? h1->geometry_node() : nullptr;
    KLN3_g_node* e2 = h2 ? h2->geometry_node() : nullptr;
    if (!e1 || !e2)
        return nullptr;
    if (!e1->perpendicular(axis, false, false) || !e2->perpendicular(axis, false, false))
        return nullptr;
    // The star and its bonds live in the lists of the first end's
    // partition: the star beside the end's own node, the bonds with the
    // partition's dimensions.
    KLN3_i_partition* p = e1->partition();
    KLN3_node_list* star_list = e1->owner();
    if (!p || !star_list)
        return nullptr;
    KLN3_kln3_globals& g = e1->kln3_globals();
    auto* star = new KLN3_planar_angle_star(g, star_list, this);
    planar_angle_star_ = star;
    star->initialise(3);
    star->set_graph_num(e1->graph_num());

    KLN3_node_list* d_list = p->dimension_list();
    const bool rigid_value = rigid();
    auto* b1 = new KLN3_planar_angle_d_node(g, d_list, KLN3_planar_angle_d_node::pair_type, e1, star, rigid_value);
    auto* b2 = new KLN3_planar_angle_d_node(g, d_list, KLN3_planar_angle_d_node::pair_type, e2, star, rigid_value);
    auto* b3 = new KLN3_planar_angle_d_node(g, d_list, KLN3_planar_angle_d_node::axis_type, axis, star, rigid_value);
    star->set_star(b1, b2, b3);
    for (KLN3_d_node* b : {static_cast<KLN3_d_node*>(b1), static_cast<KLN3_d_node*>(b2), static_cast<KLN3_d_node*>(b3)})
        b->just_constructed(true);
    // The star starts redundant: the originating dimension keeps
    // constraining, and the star only gives the resolving its shape.
    for (KLN3_d_node* b : {static_cast<KLN3_d_node*>(b1), static_cast<KLN3_d_node*>(b2), static_cast<KLN3_d_node*>(b3)})
        b->make_redundant();
    return star;
}

// The planar angle added by the host.

KLN3_angle_with_axis_d_node::KLN3_angle_with_axis_d_node(KLN3_kln3_globals& g, void* application, KLN3_g_node* end1,
                                                         KLN3_g_node* end2, KLN3_g_node* axis, KLN3_node_list* list,
                                                         KLN3_base_frustum* frustum)
    : KLN3_d_node(g, application, end1, end2, -1, -1, list, 1, frustum)
{
    set_third_node(axis);
}

void KLN3_angle_with_axis_d_node::set_third_node(KLN3_g_node* g)
{
    axis_ = g;
    set_third_bgnode(g);
}

KLN3_g_node* KLN3_angle_with_axis_d_node::end(bool first) const
{
    KLN3_h_node* h = first ? active() : (active() ? active()->other() : nullptr);
    return h ? h->geometry_node() : nullptr;
}

namespace {

// Both fixed, or both in one rigid set.
bool rigidly_related(KLN3_g_node* a, KLN3_g_node* b)
{
    if (a->not_free() && b->not_free())
        return true;
    KLN3_set_g_node* s = a->set();
    return s && s == b->set();
}

bool directions_perpendicular(KLN3_g_node* a, KLN3_g_node* b)
{
    KLN3_geometry* ga = a->geometry();
    KLN3_geometry* gb = b->geometry();
    return ga && gb && ga->direction().perpendicular(ga->g3_globals(), gb->direction(), KLN3_current_accuracy(), -1.0);
}

// Whether status s ranks below status t: an unknown status ranks with
// none, and a lower status is worse.
bool ranks_below(KLN3_d_node_status s, KLN3_d_node_status t)
{
    return s != KLN3_D_UNKNOWN && (t == KLN3_D_UNKNOWN || s < t);
}

} // namespace

void KLN3_angle_with_axis_d_node::initialise()
{
    KLN3_g_node* e1 = end(true);
    KLN3_g_node* e2 = end(false);
    if (!e1 || !e2 || !axis_)
        return;
    first_perpendicular_ = e1->make_perpendicular(axis_, false);
    KLN3_d_node* second = e2->make_perpendicular(axis_, false);
    second_perpendicular_ = second;
    const bool bad = (rigidly_related(axis_, e1) && !directions_perpendicular(axis_, e1)) ||
                     (rigidly_related(axis_, e2) && !directions_perpendicular(axis_, e2));
    if (!bad)
        return;
    set_status(KLN3_NS_NOT_RESOLVABLE);
    if (first_perpendicular_)
        first_perpendicular_->set_status(KLN3_NS_NOT_RESOLVABLE);
    if (second_perpendicular_)
        second_perpendicular_->set_status(KLN3_NS_NOT_RESOLVABLE);
}

bool KLN3_angle_with_axis_d_node::satisfied(bool flag)
{
    (void)flag;
    KLN3_h_node* h = active();
    KLN3_g_node* g1 = h ? h->original_geometry_node() : nullptr;
    KLN3_g_node* g2 = h && h->other() ? h->other()->original_geometry_node() : nullptr;
    KLN3_geometry* a1 = g1 ? g1->geometry() : nullptr;
    KLN3_geometry* a2 = g2 ? g2->geometry() : nullptr;
    KLN3_geometry* ax = axis_ ? axis_->geometry() : nullptr;
    double desired = 0.0;
    if (!a1 || !a2 || !ax || !value(&desired))
        return false;
    double a = 0.0;
    if (!a1->measured_angle(a2, &a, ax))
        return false;
    const double two_pi = 2.0 * M_PI;
    const double d = KLN3_map_into_range(desired, 0.0, two_pi);
    const double e = KLN3_map_into_range(d - a, -M_PI, M_PI);
    return std::fabs(e) <= a1->g3_globals().resolutions()->angular_resolution;
}

void KLN3_angle_with_axis_d_node::set_worse_output_status(KLN3_d_node_status s, KLN3_d_node* bond)
{
    (void)bond;
    KLN3_d_node_status t = s;
    for (KLN3_v_node* p : {static_cast<KLN3_v_node*>(first_perpendicular_), second_perpendicular_})
        if (p && ranks_below(p->current_output_status(), t))
            t = p->current_output_status();
    KLN3_v_node::set_worse_output_status(t);
    if (axis_)
        axis_->set_worse_output_status(s);
    for (KLN3_v_node* p : {static_cast<KLN3_v_node*>(first_perpendicular_), second_perpendicular_})
        if (p)
            p->set_worse_output_status(s);
}

// Dependent moving and between-rigid tests of the star.

namespace {

// Turns the geometry of g about the origin so that its direction d becomes
// to.
void turn_direction(KLN3_g_node* g, const KLN3_dir_3d& d, const KLN3_dir_3d& to)
{
    KLN3_geometry* geo = g->geometry();
    KLN3_transform_3d t;
    const KLN3_vec_3d origin(0, 0, 0);
    KLN3_find_transform(geo->g3_globals(), &t, origin, d, origin, to, nullptr);
    geo->concatenate_transform(&t, KLN3_TRANSFORM_REASON_NONE);
}

KLN3_g_node* fixed_direction_member(KLN3_g_node* g)
{
    KLN3_type_class* c = g ? g->type_class(1) : nullptr;
    return c ? c->fixed_member(false, true) : nullptr;
}

} // namespace

bool KLN3_planar_angle_star::move_dependent()
{
    KLN3_g_node* a = gact_node();
    KLN3_g_node* o = goth_node();
    KLN3_g_node* axis = third_node();
    KLN3_d_node* orig = originating_;
    KLN3_d_node* third = third_bond();
    KLN3_h_node* at_star = third && third->active() ? third->active()->other() : nullptr;
    if (!a || !o || !axis || !orig || !at_star || at_star->status() != 2 || !orig->rigid() || !axis->geometry())
        return false;
    KLN3_g_node* ma = fixed_direction_member(a);
    KLN3_g_node* mo = fixed_direction_member(o);
    if (!ma || !mo || !ma->geometry() || !mo->geometry())
        return false;
    bool holds = false;
    {
        KLN3_temp_break_node_rigidity guard(a, o, axis);
        for (KLN3_g_node* n : {a, o, axis})
            n->save_transform();
        if (a->transform_to_coincide(ma, KLN3_g_component(1), false) &&
            o->transform_to_coincide(mo, KLN3_g_component(1), false)) {
            KLN3_dir_3d n;
            const KLN3_vec_3d cross = ma->geometry()->direction().vec_3d() * mo->geometry()->direction().vec_3d();
            if (normal(cross, &n) > 0.0) {
                turn_direction(axis, axis->geometry()->direction(), n);
                holds = orig->satisfied(false);
                if (!holds) {
                    turn_direction(axis, n, -n);
                    holds = orig->satisfied(false);
                }
            }
        }
        for (KLN3_g_node* n : {axis, o, a})
            n->restore_transform();
    }
    if (!holds)
        return false;
    if (a->fixed_type(false) < 3 || o->fixed_type(false) < 3)
        orig->prune(KLN3_NS_SOLVED, true);
    else if (!orig->active_redundant())
        orig->make_redundant();
    return true;
}

void KLN3_planar_angle_star::sack_between_rigid(int mode)
{
    KLN3_g_node* a = gact_node();
    KLN3_g_node* o = goth_node();
    KLN3_g_node* axis = third_node();
    KLN3_d_node* orig = originating_;
    if (!a || !o || !axis || !orig || status() == KLN3_NS_NOT_RESOLVABLE || !orig->fixed_value(nullptr))
        return;
    KLN3_type_class* classes[3] = {a->type_class(1), o->type_class(1), axis->type_class(1)};
    for (KLN3_type_class* c : classes)
        if (!c || c->includes_contradiction())
            return;
    KLN3_g_node* members[3] = {classes[0]->fixed_member(false, true), classes[1]->fixed_member(false, true),
                               classes[2]->fixed_member(false, true)};
    // Members found through a common rigid set are not looked for here:
    // without a fixed member in every class nothing is decided.
    if (!members[0] || !members[1] || !members[2])
        return;
    KLN3_g_node* nodes[3] = {a, o, axis};
    {
        KLN3_temp_break_node_rigidity guard(a, o, axis);
        for (KLN3_g_node* n : nodes)
            n->save_transform();
        bool moved = true;
        for (int i = 0; i < 3 && moved; ++i)
            moved = nodes[i]->transform_to_coincide(members[i], KLN3_g_component(1), false);
        if (moved) {
            if (!satisfied(1)) {
                if (mode != 3) {
                    set_status(KLN3_NS_NOT_RESOLVABLE);
                    a->set_not_resolvable(KLN3_NS_NOT_RESOLVABLE);
                    o->set_not_resolvable(KLN3_NS_NOT_RESOLVABLE);
                }
            } else if (a->fixed_type(false) < 3 || o->fixed_type(false) < 3 || axis->fixed_type(false) < 3) {
                prune(1, false);
            } else if (first_bond() && !first_bond()->active_redundant()) {
                for (KLN3_d_node* b : {first_bond(), second_bond(), third_bond()})
                    if (b)
                        b->make_redundant();
            }
        }
        for (int i = 2; i >= 0; --i)
            nodes[i]->restore_transform();
    }
}
