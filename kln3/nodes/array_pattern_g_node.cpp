#include "kln3/nodes/array_pattern_g_node.h"

#include "kln3/graph/g_node_data.h"
#include "kln3/geometry/geometry.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/pattern_inc_node.h"
#include "kln3/nodes/pattern_node_data.h"
#include "kln3/nodes/star_node.h"

KLN3_array_pattern_g_node::KLN3_array_pattern_g_node(KLN3_kln3_globals& g, KLN3_node_list* owner,
                                                     KLN3_geometry* geometry, KLN3_g_node* const* nodes, int n)
    : KLN3_g_node(g, owner, static_cast<KLN3_geometry_type>(29), 0x80000000u, geometry)
{
    n_members_ = n > 0 ? n : 0;
    members_ = new KLN3_g_node*[static_cast<std::size_t>(n_members_ > 0 ? n_members_ : 1)];
    member_list_ = new KLN3_pattern_inc_node_list(this);
    for (int i = 0; i < n_members_; ++i) {
        members_[i] = nodes[i];
        auto* inc = new KLN3_pattern_inc_node(g, member_list_, nodes[i]);
        inc->move_to_tail();
        KLN3_pattern_node_data* data = nodes[i] ? nodes[i]->g_node_data()->pattern_node_data() : nullptr;
        if (data) {
            auto* w = new KLN3_pattern_inc_node_wrapper(g, data->array_pattern_list(), inc, this);
            w->move_to_tail();
            inc->set_wrapper(w);
        }
    }
}

KLN3_array_pattern_g_node::~KLN3_array_pattern_g_node()
{
    // Links still standing (a node deleted without erase) are ended here.
    if (member_list_)
        while (KLN3_node* n = member_list_->head())
            static_cast<KLN3_pattern_inc_node*>(n)->erase();
    delete member_list_;
    delete[] members_;
}

void KLN3_array_pattern_g_node::erase()
{
    if (member_list_)
        while (KLN3_node* n = member_list_->head())
            static_cast<KLN3_pattern_inc_node*>(n)->erase();
    KLN3_g_node::erase();
}

KLN3_transform_3d KLN3_array_pattern_g_node::pattern_positioning_transform(const double_multipliers& m)
{
    KLN3_transform_3d t;
    for (int i = 0; i < n_members_ && i < m.size(); ++i) {
        KLN3_g_node_data* data = members_[i] ? members_[i]->g_node_data() : nullptr;
        if (!data)
            continue;
        double_multipliers one(1);
        one[0] = m[i];
        t = data->pattern_positioning_transform(one) * t;
    }
    return t;
}

KLN3_transform_3d KLN3_array_pattern_g_node::pattern_positioning_transform(const multipliers& m)
{
    double_multipliers d(m.size());
    for (int i = 0; i < m.size(); ++i)
        d[i] = static_cast<double>(m[i]);
    return pattern_positioning_transform(d);
}

bool KLN3_array_pattern_g_node::set_positioning_transform(const multipliers& m, const KLN3_transform_3d& t)
{
    bool taken = false;
    for (int i = 0; i < n_members_ && i < m.size(); ++i) {
        if (m[i] == 0 || !members_[i])
            continue;
        KLN3_g_node_data* data = members_[i]->g_node_data();
        multipliers one(1);
        one[0] = m[i];
        if (!taken && data && data->set_positioning_transform(one, t)) {
            taken = true;
            continue;
        }
        if (KLN3_geometry* geo = members_[i]->geometry())
            geo->set_pattern_value(0.0);
    }
    return taken;
}

KLN3_g_node* KLN3_array_pattern_g_node::last_traversed_ladder_node(KLN3_h_node* h)
{
    KLN3_d_node* d = h ? h->dimension_node() : nullptr;
    KLN3_star_node* s = d ? d->star_node() : nullptr;
    if (!s || n_members_ == 0)
        return nullptr;
    if (d == s->first_bond())
        return members_[0];
    if (d == s->second_bond())
        return members_[n_members_ - 1];
    return nullptr;
}

bool KLN3_array_pattern_g_node::self_laddering(KLN3_g_node* g, KLN3_g_comp c, int* out, bool flag)
{
    for (int i = 0; i < n_members_; ++i) {
        KLN3_g_node_data* data = members_[i] ? members_[i]->g_node_data() : nullptr;
        if (!data || !data->self_laddering(g, c, out, flag))
            return false;
    }
    return true;
}
