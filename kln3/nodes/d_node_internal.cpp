// Dimensions that the solver makes itself from an internal dimension.

#include "kln3/nodes/d_node.h"

#include "kln3/geometry/dimension_data.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/internal_dimension.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"

KLN3_d_node::KLN3_d_node(KLN3_kln3_globals& g, KLN3_internal_dimension* internal, KLN3_g_node* g1,
                         KLN3_g_node* g2, KLN3_node_list* list)
    : KLN3_v_node(g, list), type_(internal ? static_cast<int>(internal->type()) : 0), kln3_globals_(&g)
{
    if (internal)
        data_.reset(new KLN3_dimension_data(g, internal, g1 ? g1->geometry() : nullptr,
                                            g2 ? g2->geometry() : nullptr));
    if (g1 && g2) {
        auto* h1 = new KLN3_h_node(g, g1->h_list(), this, g1);
        auto* h2 = new KLN3_h_node(g, g2->h_list(), this, g2);
        h1->set_gnode(g1);
        h2->set_gnode(g2);
        h1->set_other(h2);
        h2->set_other(h1);
        active_ = h1;
        owns_half_bonds_ = true;
    }
    if (system())
        move_to_tail();
}

void KLN3_d_node::data_deleter::operator()(KLN3_dimension_data* d) const
{
    delete d;
}

KLN3_internal_dimension* KLN3_d_node::internal_dimension() const
{
    return data_ ? data_->internal() : nullptr;
}

bool KLN3_d_node::system()
{
    KLN3_internal_dimension* d = internal_dimension();
    return d ? !d->persistent() : KLN3_v_node::system();
}

int KLN3_d_node::internal_alias_type(KLN3_g_node* g)
{
    KLN3_internal_dimension* d = internal_dimension();
    if (!d || !g)
        return 4;
    const bool first = active_ && active_->geometry_node() == g;
    return static_cast<int>(d->alias_type_of(first, g->geometry()));
}

int KLN3_d_node::internal_alignment()
{
    KLN3_internal_dimension* d = internal_dimension();
    return d && d->has_alignment() ? static_cast<int>(d->alignment()) : 0;
}
