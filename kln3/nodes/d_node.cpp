#include "kln3/nodes/d_node.h"

#include "kln3/api/base_frustum.h"
#include "kln3/api/graph_d_node.h"
#include "kln3/api/rnv_callbacks.h"
#include "kln3/graph/i_partition.h"
#include "kln3/graph/node_edges.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/node_support.h"
#include "kln3/nodes/p_node.h"
#include "kln3/nodes/planar_angle_d_node.h"
#include "kln3/nodes/variable_g_node.h"

KLN3_d_node::KLN3_d_node(KLN3_kln3_globals& g, void* application, KLN3_basic_g_node* g1, KLN3_basic_g_node* g2,
                         int c1, int c2, KLN3_node_list* list, int type, KLN3_base_frustum* frustum)
    : KLN3_v_node(g, list), type_(type), kln3_globals_(&g), application_(application), component1_(c1),
      component2_(c2)
{
    set_frustum(frustum);
    auto* h1 = new KLN3_h_node(g, g1->h_list(), this, g1);
    auto* h2 = new KLN3_h_node(g, g2->h_list(), this, g2);
    h1->set_gnode(g1->gnode());
    h2->set_gnode(g2->gnode());
    h1->set_other(h2);
    h2->set_other(h1);
    active_ = h1;
    owns_half_bonds_ = true;
    // The dimension's own edge for the partitioner.
    set_edge(new KLN3_d_node_edge(this));
}

KLN3_basic_g_node* KLN3_d_node::end(int i) const
{
    if (!active_)
        return nullptr;
    return i == 0 ? active_->basic_gnode() : active_->other()->basic_gnode();
}

void KLN3_d_node::erase()
{
    // The planar-angle star made for the dimension goes first.
    if (KLN3_planar_angle_star* star = planar_angle_star()) {
        set_planar_angle_star(nullptr);
        star->erase();
    }
    // The partition counts the dimension as deactivated from now on.
    if (!is_deactivated())
        report_activation_mark(1);
    // The geometry at each end (and the node the end was made on) hears of
    // the erase; the half-bonds are the node's own.
    KLN3_h_node* own_first = owns_half_bonds_ ? active_ : nullptr;
    for (KLN3_h_node* h : {own_first, own_first ? own_first->other() : nullptr}) {
        KLN3_g_node* g = h ? h->geometry_node() : nullptr;
        KLN3_g_node* o = h ? h->original_geometry_node() : nullptr;
        if (g)
            g->on_erase(this);
        if (o && o != g)
            o->on_erase(this);
    }
    // A variable that drives the dimension goes with it.
    if (KLN3_variable_g_node* v = variable_g()) {
        set_cf_of_variable_g(nullptr);
        v->set_variable_v(nullptr);
        v->erase();
    }
    // Parameter nodes of the dimension's ends.
    if (active_ && owns_half_bonds_) {
        if (KLN3_i_partition* p = KLN3_partition_of(this)) {
            for (KLN3_node_list* list : {static_cast<KLN3_node_list*>(p->unknown_list()),
                                         static_cast<KLN3_node_list*>(p->dormant_list())}) {
                for (bool again = true; again;) {
                    again = false;
                    for (KLN3_node_iter it(list); it.cur(); it.next()) {
                        KLN3_p_node* pn = static_cast<KLN3_basic_g_node*>(it.cur())->pnode();
                        if (pn && (pn->h_node() == active_ || pn->h_node() == active_->other())) {
                            if (pn->h_node()->p_node() == pn)
                                pn->h_node()->set_p_node(nullptr);
                            pn->erase();
                            again = true;
                            break;
                        }
                    }
                }
            }
        }
    }
    if (application_ && !system())
        if (KLN3_base_frustum* f = KLN3_frustum_or_system(frustum(), globals()))
            f->erased_node(KLN3_D_NODE, this, application_);
    if (graph_d_node_)
        graph_d_node_->erase();
    if (active_ && owns_half_bonds_) {
        KLN3_h_node* first = active_;
        KLN3_h_node* second = first->other();
        active_ = nullptr;
        if (second)
            second->erase();
        first->erase();
    }
    erase_h3_node();
    erase_h4_node();
    if (kln3_globals_ && kln3_globals_->idimension_system())
        kln3_globals_->rnv_callbacks().erase_d(this);
    erase_h3_node();
    // The graph-edge view goes with the node that owns it.
    if (auto* e = dynamic_cast<KLN3_d_node_edge*>(edge()); e && e->node() == this) {
        set_edge(nullptr);
        delete e;
    }
    KLN3_v_node::erase();
}
