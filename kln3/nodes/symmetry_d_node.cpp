#include "kln3/nodes/symmetry_d_node.h"
#include "kln3/nodes/d_node_end_helpers.h"

#include "kln3/analysis/ladder_class.h"
#include "kln3/base/dir_3d.h"
#include "kln3/geometry/geometry.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/node_lists.h"
#include "kln3/place/bond_data.h"

#include <cmath>

using namespace KLN3_d_node_ends;

namespace {

constexpr KLN3_alias_type whole_geometry = static_cast<KLN3_alias_type>(4);

// a's direction mirrored in the plane whose normal is t's direction.
KLN3_dir_3d mirrored(KLN3_geometry* a, KLN3_geometry* t)
{
    return a->direction().mirror(a->g3_globals(), t->direction());
}

KLN3_g_node* original_end(KLN3_d_node* bond)
{
    return bond && bond->active() ? bond->active()->original_geometry_node() : nullptr;
}

} // namespace

// The symmetric dimension.

KLN3_symmetric_d_node::KLN3_symmetric_d_node(KLN3_kln3_globals& g, void* application, KLN3_g_node* e1,
                                             KLN3_g_node* e2, KLN3_g_node* third, KLN3_node_list* list,
                                             KLN3_base_frustum* frustum)
    : KLN3_d_node(g, application, e1, e2, -1, -1, list, symmetric_type, frustum), third_node_(third)
{
    set_third_bgnode(third);
    if (e1)
        set_n_constraints(e1->total_dof());
}

KLN3_symmetric_d_node::KLN3_symmetric_d_node(KLN3_kln3_globals& g, KLN3_d_node* model, KLN3_g_node* e1,
                                             KLN3_g_node* e2, KLN3_g_node* third, KLN3_node_list* list)
    : KLN3_d_node(g, nullptr, e1, e2, -1, -1, list, symmetric_type, nullptr), third_node_(third),
      component_(e1 ? e1->g_comp() : 0)
{
    set_third_bgnode(third);
    if (e1)
        set_n_constraints(e1->total_dof());
    if (model)
        set_rigid(model->rigid());
}

KLN3_g_node* KLN3_symmetric_d_node::end(bool first) const
{
    KLN3_h_node* h = active();
    if (!h)
        return nullptr;
    if (!first)
        h = h->other();
    return h ? h->geometry_node() : nullptr;
}

KLN3_star_node* KLN3_symmetric_d_node::star_node()
{
    return symmetry_star_;
}

void KLN3_symmetric_d_node::initialise()
{
    KLN3_g_node* e1 = end(true);
    KLN3_g_node* e2 = end(false);
    if (!e1 || !e2 || !third_node_ || symmetry_star_)
        return;
    KLN3_i_partition* p = e1->partition();
    if (!p || !e1->owner())
        return;
    KLN3_kln3_globals& g = e1->kln3_globals();
    auto* star = new KLN3_symmetry_star(g, this, e1->owner());
    star->initialise(3);
    star->set_graph_num(e1->graph_num());
    KLN3_node_list* d_list = p->dimension_list();
    auto* a = new KLN3_symmetry_d_node(g, d_list, KLN3_symmetry_d_node::end_type, e1, star);
    auto* o = new KLN3_symmetry_d_node(g, d_list, KLN3_symmetry_d_node::end_type, e2, star);
    auto* t = new KLN3_symmetry_d_node(g, d_list, KLN3_symmetry_d_node::axis_type, third_node_, star);
    star->set_star(a, o, t);
    for (KLN3_d_node* b : {static_cast<KLN3_d_node*>(o), static_cast<KLN3_d_node*>(a), static_cast<KLN3_d_node*>(t)})
        b->just_constructed(true);
    a->will_imply_status_of(this, false);
    stars_ = new KLN3_symmetry_star*[1];
    stars_[0] = star;
    n_stars_ = 1;
    symmetry_star_ = star;
    // Two ends whose internal freedoms are both fixed and differ cannot be
    // mirror images.
    KLN3_geometry* g1 = e1->geometry();
    KLN3_geometry* g2 = e2->geometry();
    if (e1->internal_freedoms() && e2->internal_freedoms() && !e1->position_only_partner() &&
        !e2->position_only_partner() && e1->internal_dof() == 0 && e2->internal_dof() == 0 && g1 && g2 &&
        !g1->equal_internal_freedoms(g2)) {
        for (KLN3_g_node* n : {e1, e2, third_node_})
            n->set_not_resolvable(3);
    }
    // From here on the star's bonds stand for the dimension.
    prune(16, true);
    KLN3_ladder_class::ladder_bond_created(p, this);
}

void KLN3_symmetric_d_node::clean_up()
{
    if (symmetry_star_ && symmetry_star_->originating_bond() == this)
        symmetry_star_->clear();
    symmetry_star_ = nullptr;
    delete[] stars_;
    stars_ = nullptr;
    n_stars_ = 0;
}

void KLN3_symmetric_d_node::erase()
{
    clean_up();
    KLN3_d_node::erase();
}

bool KLN3_symmetric_d_node::alignable()
{
    KLN3_g_node* e1 = end(true);
    return e1 && e1->directed();
}

int KLN3_symmetric_d_node::alignment()
{
    KLN3_g_node* e1 = end(true);
    KLN3_g_node* e2 = end(false);
    if (!e1 || !e1->directed())
        return 0;
    KLN3_geometry* g1 = geometry_of(e1);
    KLN3_geometry* g2 = geometry_of(e2);
    if (g1 && g2 && g1->type() == KLN3_GT_CONE && g2->type() == KLN3_GT_CONE) {
        const double h1 = g1->cone_half_angle();
        const double h2 = g2->cone_half_angle();
        const double r = e1->kln3_globals().resnor();
        if (std::fabs(h1) > r && std::fabs(h2) > r)
            return h1 * h2 < 0.0 ? 2 : 1;
        return 0;
    }
    // The sense the dimension's data asks for; the data is not kept on the
    // node, so none is asked.
    return 0;
}

double KLN3_symmetric_d_node::measured_alignment()
{
    KLN3_geometry* g1 = geometry_of(end(true));
    KLN3_geometry* g2 = geometry_of(end(false));
    KLN3_geometry* gt = geometry_of(third_node_);
    if (!g1 || !g2 || !gt)
        return 0.0;
    return g2->direction().vec_3d() % mirrored(g1, gt).vec_3d();
}

bool KLN3_symmetric_d_node::satisfied(bool flag)
{
    (void)flag;
    KLN3_h_node* h = active();
    if (!h || !h->other())
        return false;
    KLN3_g_node* o1 = h->original_geometry_node();
    KLN3_g_node* o2 = h->other()->original_geometry_node();
    KLN3_geometry* g1 = geometry_of(o1);
    KLN3_geometry* g2 = geometry_of(o2);
    KLN3_geometry* gt = geometry_of(third_node_);
    if (!g1 || !g2 || !gt)
        return false;
    const bool s = g1->symmetric(g2, gt, whole_geometry, true);
    if (s && o1->directed() && alignment() != 0)
        return g1->direction().is_aligned(g1->g3_globals(), g2->direction().mirror(g1->g3_globals(), gt->direction()),
                                          aligned(), KLN3_current_accuracy());
    return s;
}

int KLN3_symmetric_d_node::check_computation(void* a, void* b, int mode, int flag)
{
    (void)a, (void)b, (void)mode, (void)flag;
    if (component_ == 0)
        return 0;
    KLN3_g_node* e1 = end(true);
    KLN3_geometry* g1 = geometry_of(e1);
    KLN3_geometry* g2 = geometry_of(end(false));
    KLN3_geometry* gt = geometry_of(third_node_);
    if (!g1 || !g2 || !gt)
        return 2;
    const auto alias = static_cast<KLN3_alias_type>(e1->g_comp_what_alias(component_));
    if ((component_ & 1) != 0 && alignment() != 0 &&
        !g1->direction().is_aligned(g1->g3_globals(), g2->direction().mirror(g1->g3_globals(), gt->direction()),
                                    aligned(), KLN3_current_accuracy()))
        return 2;
    if (component_ != 1 && !g1->symmetric(g2, gt, alias, true))
        return 2;
    return 0;
}

bool KLN3_symmetric_d_node::between_fixed()
{
    KLN3_g_node* e1 = end(true);
    KLN3_g_node* e2 = end(false);
    return e1 && e2 && third_node_ && e1->fixed_not_dragged() && e2->fixed_not_dragged() &&
           third_node_->fixed_not_dragged();
}

KLN3_set_g_node* KLN3_symmetric_d_node::inside_set(bool flag)
{
    (void)flag;
    KLN3_g_node* e1 = end(true);
    KLN3_g_node* e2 = end(false);
    if (!e1 || !e2 || !third_node_)
        return nullptr;
    KLN3_set_g_node* s = e1->set();
    return s && e2->set() == s && third_node_->set() == s ? s : nullptr;
}

// The star.

void KLN3_symmetry_star::erase()
{
    if (symmetric_d_node_ && symmetric_d_node_->symmetry_star() == this)
        symmetric_d_node_->forget_star();
    symmetric_d_node_ = nullptr;
    KLN3_rigid_star_node::erase();
}

bool KLN3_symmetry_star::resolve(const KLN3_resolve_case* c, KLN3_g_node_list* resolved,
                                 KLN3_g_node_list* unresolved, KLN3_d_node_list* dimensions, int* n, bool flag)
{
    (void)c, (void)dimensions, (void)n, (void)flag;
    set_status(16);
    passify_all_active(16, true);
    if (resolved)
        move_to_list(resolved, nullptr);
    move_supports(unresolved);
    notify_ladder_class();
    return true;
}

KLN3_int_vector KLN3_symmetry_star::effective_multiplier()
{
    KLN3_int_vector v(1);
    v.non_zero(1);
    return v;
}

std::vector<KLN3_g_node*> KLN3_symmetry_star::effective_third_nodes(KLN3_g_node* g)
{
    (void)g;
    return {third_node()};
}

int KLN3_symmetry_star::alignment_sign()
{
    const int a = symmetric_d_node_ ? symmetric_d_node_->alignment() : 0;
    return a == 1 ? 1 : a == 2 ? -1 : 0;
}

bool KLN3_symmetry_star::satisfied(int c)
{
    if (c == 0)
        c = g_comp();
    if (c == 0)
        return true;
    KLN3_g_node* a = original_end(first_bond());
    KLN3_g_node* o = original_end(second_bond());
    KLN3_g_node* t = original_end(third_bond());
    KLN3_geometry* ga = geometry_of(a);
    KLN3_geometry* go = geometry_of(o);
    KLN3_geometry* gt = geometry_of(t);
    if (!ga || !go || !gt)
        return false;
    KLN3_g3_globals& g3 = ga->g3_globals();
    if (c == 1) {
        const KLN3_dir_3d m = mirrored(ga, gt);
        if (!m.parallel(g3, go->direction()))
            return false;
        const int alignment = symmetric_d_node_ ? symmetric_d_node_->alignment() : 0;
        return alignment == 0 || m.is_aligned(g3, go->direction(), alignment == 1, KLN3_current_accuracy());
    }
    const auto alias = static_cast<KLN3_alias_type>(a->g_comp_what_alias(c));
    KLN3_geometry* image = ga->mirror(gt, alias);
    const bool holds = image && image->coincident(alias, go, alias);
    delete image;
    return holds;
}

// The bonds.

KLN3_symmetry_d_node::KLN3_symmetry_d_node(KLN3_kln3_globals& g, KLN3_node_list* owner, int type, KLN3_g_node* end,
                                           KLN3_symmetry_star* star)
    : KLN3_star_d_node(g, owner, type, star)
{
    join_end_to_star(g, end);
}

void KLN3_symmetry_d_node::erase()
{
    erase_star_join();
    KLN3_star_d_node::erase();
}

KLN3_symmetry_star* KLN3_symmetry_d_node::symmetry_star() const
{
    return static_cast<KLN3_symmetry_star*>(const_cast<KLN3_symmetry_d_node*>(this)->star_node());
}

bool KLN3_symmetry_d_node::alignable()
{
    KLN3_symmetry_star* s = symmetry_star();
    return s && s->gact_node() && s->gact_node()->directed();
}

int KLN3_symmetry_d_node::alignment()
{
    KLN3_symmetry_star* s = symmetry_star();
    return s && s->originating_bond() ? s->originating_bond()->alignment() : 0;
}

bool KLN3_symmetry_d_node::satisfied(bool flag)
{
    (void)flag;
    KLN3_symmetry_star* s = symmetry_star();
    return s && s->satisfied(s->g_comp());
}

int KLN3_symmetry_d_node::check_computation(void* a, void* b, int mode, int flag)
{
    (void)a, (void)b, (void)mode, (void)flag;
    KLN3_symmetry_star* s = symmetry_star();
    if (!s)
        return 0;
    const int g = s->g_comp();
    if (g == 0)
        return 0;
    KLN3_g_node* ea = s->gact_node();
    KLN3_g_node* eo = s->goth_node();
    KLN3_g_node* et = s->third_node();
    KLN3_geometry* ga = geometry_of(ea);
    KLN3_geometry* go = geometry_of(eo);
    KLN3_geometry* gt = geometry_of(et);
    if (!ga || !go || !gt)
        return 2;
    KLN3_g3_globals& g3 = ga->g3_globals();
    if (ea->directed()) {
        KLN3_dir_3d m = mirrored(ga, gt);
        KLN3_dir_3d d = go->direction();
        if (!m.parallel(g3, d))
            return 2;
        if (alignment() != 0) {
            if (ea->parallel_aligned(original_end(s->first_bond())) == 3)
                m = -m;
            if (eo->parallel_aligned(original_end(s->second_bond())) == 3)
                d = -d;
            if (m.aligned(g3, d, false, KLN3_current_accuracy()) != aligned())
                return 2;
        }
        if (purely_angular())
            return 0;
        // Only the direction is tied, and it holds.
        if (g == 1)
            return 0;
    } else if (g == 1) {
        return 2;
    }
    const auto alias = static_cast<KLN3_alias_type>(ea->g_comp_what_alias(g));
    return ga->symmetric(go, gt, alias, false) ? 0 : 2;
}

bool KLN3_symmetry_d_node::load_into_bond(KLN3_bond_data* data, KLN3_g_node* g, bool flag)
{
    const bool loaded = KLN3_star_d_node::load_into_bond(data, g, flag);
    KLN3_symmetry_star* s = symmetry_star();
    if (!s || !data)
        return loaded;
    data->load_components_code(s->components_code());
    const auto sign = [](KLN3_g_node* n) {
        KLN3_geometry* geometry = n ? n->geometry() : nullptr;
        return geometry ? geometry->direction_alignment_sign() : 0;
    };
    const bool a_same = sign(s->gact_node()) == sign(s->orig_a_node());
    const bool o_same = sign(s->goth_node()) == sign(s->orig_o_node());
    data->load_value(a_same == o_same ? 1.0 : -1.0);
    return loaded;
}
