#include "kln3/nodes/array_pattern_d_node.h"

#include "kln3/graph/i_partition.h"
#include "kln3/nodes/array_pattern_g_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"

KLN3_array_pattern_d_node::KLN3_array_pattern_d_node(KLN3_kln3_globals& g, void* application, KLN3_g_node* a,
                                                     KLN3_g_node* b, KLN3_array_pattern_g_node* array,
                                                     KLN3_node_list* list, KLN3_base_frustum* frustum,
                                                     const KLN3_pattern_multipliers& m)
    : KLN3_d_node(g, application, a, b, 0, 0, list, array_pattern_type, frustum), array_(array), multipliers_(m)
{
    set_third_bgnode(array);
}

KLN3_g_node* KLN3_array_pattern_d_node::end_a() const
{
    return active() ? active()->geometry_node() : nullptr;
}

KLN3_g_node* KLN3_array_pattern_d_node::end_b() const
{
    return active() && active()->other() ? active()->other()->geometry_node() : nullptr;
}

KLN3_g_node* KLN3_array_pattern_d_node::third_node() const
{
    return array_;
}

KLN3_star_node* KLN3_array_pattern_d_node::star_node()
{
    return pattern_star_;
}

void KLN3_array_pattern_d_node::clean_up()
{
    if (pattern_star_ && pattern_star_->originating_bond() == this)
        pattern_star_->set_originating_bond(nullptr);
}

void KLN3_array_pattern_d_node::erase()
{
    clean_up();
    pattern_star_ = nullptr;
    KLN3_d_node::erase();
}

void KLN3_array_pattern_d_node::initialise()
{
    KLN3_g_node* a = end_a();
    KLN3_g_node* b = end_b();
    if (!a || !b || !array_ || pattern_star_)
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
    auto* first = new KLN3_pattern_d_node(g, d_list, KLN3_pattern_d_node::array_end_type, a, star, multipliers_);
    auto* second = new KLN3_pattern_d_node(g, d_list, KLN3_pattern_d_node::array_end_type, b, star, multipliers_);
    auto* third =
        new KLN3_pattern_d_node(g, d_list, KLN3_pattern_d_node::array_centre_type, array_, star, multipliers_);
    if (array_->graph_num() != 0)
        star->set_graph_num(array_->graph_num());
    star->set_star(first, second, third);
    // From now on the star carries the relation.
    set_pruned(true);
    set_status(16);
}

void KLN3_array_pattern_d_node::apply_positioning_transform(KLN3_h_node* h, KLN3_transform_3d* t)
{
    if (!t || !array_)
        return;
    KLN3_pattern_multipliers m = multipliers_;
    if (h != active())
        for (int i = 0; i < m.size(); ++i)
            m[i] = -m[i];
    *t = array_->pattern_positioning_transform(m) * *t;
}
