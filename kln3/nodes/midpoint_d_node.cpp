#include "kln3/nodes/midpoint_d_node.h"

#include "kln3/analysis/relationship_node.h"
#include "kln3/analysis/type_class.h"
#include "kln3/analysis/type_node.h"
#include "kln3/base/flag.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/internal_dimension.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/node_lists.h"
#include "kln3/nodes/node_status.h"
#include "kln3/base/pla_3d.h"
#include "kln3/place/bond_data.h"

namespace {

// The midpoint test of three geometry nodes: m midway between a and o.
bool midway(KLN3_g_node* a, KLN3_g_node* o, KLN3_g_node* m)
{
    KLN3_geometry* ga = a ? a->geometry() : nullptr;
    KLN3_geometry* go = o ? o->geometry() : nullptr;
    KLN3_geometry* gm = m ? m->geometry() : nullptr;
    return ga && go && gm && ga->midpoint(go, gm);
}

KLN3_g_node* original_end(KLN3_d_node* bond)
{
    return bond && bond->active() ? bond->active()->original_geometry_node() : nullptr;
}

} // namespace

// The dimension.

KLN3_midpoint_d_node::KLN3_midpoint_d_node(KLN3_kln3_globals& g, void* application, KLN3_g_node* a, KLN3_g_node* o,
                                           KLN3_g_node* mid, KLN3_node_list* list, KLN3_base_frustum* frustum)
    : KLN3_d_node(g, application, a, o, -1, -1, list, midpoint_type, frustum), mid_(mid)
{
    set_third_bgnode(mid);
}

KLN3_g_node* KLN3_midpoint_d_node::end_a() const
{
    return active() ? active()->geometry_node() : nullptr;
}

KLN3_g_node* KLN3_midpoint_d_node::end_o() const
{
    return active() && active()->other() ? active()->other()->geometry_node() : nullptr;
}

KLN3_star_node* KLN3_midpoint_d_node::star_node()
{
    return mid_star_;
}

void KLN3_midpoint_d_node::erase()
{
    if (mid_star_)
        mid_star_->set_midpoint_d_node(nullptr);
    mid_star_ = nullptr;
    KLN3_d_node::erase();
}

void KLN3_midpoint_d_node::initialise()
{
    KLN3_g_node* a = end_a();
    KLN3_g_node* o = end_o();
    if (!a || !o || !mid_ || mid_star_)
        return;
    KLN3_i_partition* p = a->partition();
    if (!p || !a->owner())
        return;
    KLN3_kln3_globals& g = a->kln3_globals();
    auto* star = new KLN3_midpt_star(g, a->owner(), this);
    mid_star_ = star;
    star->initialise(3);
    star->set_graph_num(a->graph_num());
    KLN3_node_list* d_list = p->dimension_list();
    auto* first = new KLN3_midstar_d_node(g, d_list, KLN3_midstar_d_node::end_type, a, star);
    auto* second = new KLN3_midstar_d_node(g, d_list, KLN3_midstar_d_node::end_type, o, star);
    auto* third = new KLN3_midstar_d_node(g, d_list, KLN3_midstar_d_node::midpoint_type, mid_, star);
    star->set_star(first, second, third);
    first->will_imply_status_of(this, false);
    // From now on the star carries the relation.
    prune(KLN3_NS_SOLVED, true);
}

bool KLN3_midpoint_d_node::satisfied(bool flag)
{
    (void)flag;
    if (mid_star_)
        return mid_star_->satisfied();
    KLN3_h_node* h = active();
    if (!h || !h->other())
        return false;
    return midway(h->original_geometry_node(), h->other()->original_geometry_node(), mid_);
}

bool KLN3_midpoint_d_node::between_fixed()
{
    KLN3_g_node* a = end_a();
    KLN3_g_node* o = end_o();
    return a && o && mid_ && a->fixed_not_dragged() && o->fixed_not_dragged() && mid_->fixed_not_dragged();
}

KLN3_set_g_node* KLN3_midpoint_d_node::inside_set(bool flag)
{
    (void)flag;
    KLN3_g_node* a = end_a();
    KLN3_g_node* o = end_o();
    if (!a || !o || !mid_)
        return nullptr;
    KLN3_set_g_node* s = a->set();
    return s && o->set() == s && mid_->set() == s ? s : nullptr;
}

int KLN3_midpoint_d_node::check_computation(void* a, void* b, int mode, int flag)
{
    (void)a, (void)b, (void)mode, (void)flag;
    if (!mid_star_ || !mid_star_->first_bond())
        return 0;
    return mid_star_->first_bond()->check_computation(nullptr, nullptr, 1, 0);
}

// The star.

void KLN3_midpt_star::erase()
{
    if (midpoint_d_node_ && midpoint_d_node_->mid_star() == this)
        midpoint_d_node_->set_mid_star(nullptr);
    midpoint_d_node_ = nullptr;
    KLN3_star_node::erase();
}

void KLN3_midpt_star::set_star(KLN3_d_node* act, KLN3_d_node* oth, KLN3_d_node* third)
{
    set_bonds(act, oth, third);
    auto end_of = [](KLN3_d_node* d) -> KLN3_g_node* {
        return d && d->active() ? d->active()->geometry_node() : nullptr;
    };
    set_nodes(end_of(act), end_of(oth), end_of(third));
    common_line_ = nullptr;
    update_snl_node();
}

bool KLN3_midpt_star::satisfied()
{
    return midway(original_end(first_bond()), original_end(second_bond()), original_end(third_bond()));
}

// The bonds.

KLN3_midstar_d_node::KLN3_midstar_d_node(KLN3_kln3_globals& g, KLN3_node_list* owner, int type, KLN3_g_node* end,
                                         KLN3_midpt_star* star)
    : KLN3_star_d_node(g, owner, type, star)
{
    join_end_to_star(g, end);
}

void KLN3_midstar_d_node::erase()
{
    erase_star_join();
    KLN3_star_d_node::erase();
}

KLN3_midpt_star* KLN3_midstar_d_node::mid_star() const
{
    return static_cast<KLN3_midpt_star*>(const_cast<KLN3_midstar_d_node*>(this)->star_node());
}

int KLN3_midstar_d_node::check_computation(void* a, void* b, int mode, int flag)
{
    (void)a, (void)b, (void)mode, (void)flag;
    KLN3_midpt_star* s = mid_star();
    return s && midway(s->gact_node(), s->goth_node(), s->third_node()) ? 0 : 2;
}

bool KLN3_midstar_d_node::satisfied(bool flag)
{
    (void)flag;
    KLN3_midpt_star* s = mid_star();
    return s && s->satisfied();
}

namespace {

// Marks the line classes that pass through the point class of g.
void mark_lines_through(KLN3_g_node* g, KLN3_flagged<KLN3_node*>* marks)
{
    KLN3_type_class* c = g ? g->point_class() : nullptr;
    KLN3_coincidence_node_list* lines = c ? c->cois_to_bigger(65) : nullptr;
    for (KLN3_node_iter it(lines); it.cur(); it.next())
        if (KLN3_type_class* l = static_cast<KLN3_relationship_node*>(it.cur())->my_other_class())
            marks->add(l);
}

} // namespace

bool KLN3_midpt_star::find_common_line()
{
    common_line_ = nullptr;
    KLN3_g_node* a = gact_node();
    KLN3_g_node* o = goth_node();
    KLN3_g_node* m = third_node();
    if (!a || !o || !m)
        return false;
    KLN3_flagged<KLN3_node*> through_a(a->globals());
    KLN3_flagged<KLN3_node*> through_o(a->globals());
    mark_lines_through(a, &through_a);
    mark_lines_through(o, &through_o);
    KLN3_type_class* c = m->point_class();
    KLN3_coincidence_node_list* lines = c ? c->cois_to_bigger(65) : nullptr;
    for (KLN3_node_iter it(lines); !common_line_ && it.cur(); it.next()) {
        KLN3_type_class* l = static_cast<KLN3_relationship_node*>(it.cur())->my_other_class();
        if (!l || !through_a.contains(l) || !through_o.contains(l))
            continue;
        for (KLN3_type_node* t = l->head_member(); t; t = t->next()) {
            KLN3_g_node* g = t->gnode();
            if (g && !g->internal_geometry(true)) {
                common_line_ = g;
                break;
            }
        }
    }
    return common_line_ != nullptr;
}

// The minimum-distance dimension.

KLN3_minimum_d_node::KLN3_minimum_d_node(KLN3_kln3_globals& g, KLN3_internal_dimension* dimension, KLN3_g_node* g1,
                                         KLN3_g_node* g2, KLN3_node_list* list)
    : KLN3_d_node(g, nullptr, g1, g2, -1, -1, list,
                  dimension && dimension->has_type() ? static_cast<int>(dimension->type()) : 0, nullptr),
      dimension_(dimension)
{
    if (dimension && dimension->has_value())
        set_value(dimension->value());
}

KLN3_midpoint_d_node* KLN3_midstar_d_node::make_three_ended_node(KLN3_g_node* g1, KLN3_g_node* g2, KLN3_g_node* g3,
                                                                KLN3_internal_dimension* dim)
{
    (void)dim;
    if (!g1 || !g2 || !g3)
        return nullptr;
    auto* d = new KLN3_midpoint_d_node(g1->kln3_globals(), nullptr, g1, g2, g3, owner(), nullptr);
    d->just_constructed(true);
    KLN3_midpt_star* s = mid_star();
    if (KLN3_midpoint_d_node* origin = s ? s->midpoint_d_node() : nullptr)
        d->will_imply_status_of(origin, false);
    return d;
}

bool KLN3_midstar_d_node::load_into_bond(KLN3_bond_data* bond, KLN3_g_node* g, bool no_line)
{
    KLN3_midpt_star* s = mid_star();
    KLN3_g_node* a = s ? s->gact_node() : nullptr;
    KLN3_g_node* o = s ? s->goth_node() : nullptr;
    KLN3_g_node* m = s ? s->third_node() : nullptr;
    KLN3_geometry* ga = a ? a->geometry() : nullptr;
    KLN3_geometry* go = o ? o->geometry() : nullptr;
    KLN3_geometry* gm = m ? m->geometry() : nullptr;
    if (!bond || !g || !ga || !go || !gm || !active() || active()->geometry_node() != g)
        return false;
    KLN3_g_node* line = no_line ? nullptr : s->common_line();
    if (type() == end_type) {
        KLN3_geometry* own = g == a ? ga : go;
        KLN3_geometry* partner = g == a ? go : ga;
        if (line) {
            bond->load_geometries(own, KLN3_GT_POINT, partner, KLN3_GT_POINT, true);
            bond->load_third(gm);
            bond->load_dtype(static_cast<::dimension_type>(end_type));
        } else {
            double d = 0.0;
            partner->measured_distance(gm, &d, KLN3_ALIAS_CENTRE, KLN3_ALIAS_CENTRE, nullptr);
            bond->load_geometries(own, KLN3_GT_POINT, gm, KLN3_GT_POINT, true);
            bond->load_dtype(static_cast<::dimension_type>(0));
            bond->load_application_value(d);
            bond->load_value(d);
            bond->load_effective_value(d);
        }
        bond->load_n_constraints(n_constraints());
        bond->load_to(KLN3_ALIAS_CENTRE);
        bond->load_to_f(KLN3_ALIAS_CENTRE);
        bond->load_applies_to(KLN3_GT_POINT);
        bond->load_applies_to_f(KLN3_GT_POINT);
        return true;
    }
    // The midpoint lies on the plane through the middle of the two ends,
    // normal to the line between them.
    const KLN3_vec_3d pa = ga->value();
    const KLN3_vec_3d po = go->value();
    KLN3_dir_3d n;
    normal(pa - po, &n);
    const int par = line ? line->parallel_class_number() : -1;
    KLN3_type_class* dc = line ? line->direction_class() : nullptr;
    const int dir = dc ? dc->class_number() : -1;
    const KLN3_vec_3d mid((pa.x() + po.x()) / 2.0, (pa.y() + po.y()) / 2.0, (pa.z() + po.z()) / 2.0);
    const KLN3_pla_3d plane(mid, KLN3_dir_3d(n, par, dir));
    const KLN3_vec_3d at = gm->value();
    bond->load_geo(&at);
    bond->load_geo_f(&plane);
    bond->load_dtype(static_cast<::dimension_type>(6));
    bond->load_n_constraints(n_constraints());
    bond->load_to(KLN3_ALIAS_CENTRE);
    bond->load_to_f(KLN3_ALIAS_PLANE);
    bond->load_applies_to(KLN3_GT_POINT);
    bond->load_applies_to_f(KLN3_GT_PLANE);
    return true;
}
