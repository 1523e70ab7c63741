#include "kln3/nodes/g_node.h"

#include "kln3/api/hrnv_node_list.h"
#include "kln3/api/rnv_data.h"
#include "kln3/nodes/node_lists.h"
#include "kln3/nodes/ref_node.h"
#include "kln3/solve/set_g_node.h"

#include <algorithm>

KLN3_i_partition* KLN3_basic_g_node::partition() const
{
    auto* list = dynamic_cast<KLN3_basic_g_node_list*>(owner());
    KLN3_g_node_list* graph_list = list ? list->graph_list() : nullptr;
    return graph_list ? graph_list->owner() : nullptr;
}

bool KLN3_basic_g_node::remove_resolve_bias(int type)
{
    const auto t = static_cast<KLN3_res_bias_type>(type);
    if (t != KLN3_RES_BIAS_STRONG && t != KLN3_RES_BIAS_WEAK)
        return false;
    const bool had = resolve_bias_.user_bias(t) != 0.0;
    resolve_bias_.set_user_bias(t, 0.0);
    return had;
}

KLN3_g_node::KLN3_g_node(KLN3_kln3_globals& g, KLN3_application_geometry* application, KLN3_basic_g_node_list* list,
                         KLN3_geometry_type type, KLN3_internal_geometry* internal, bool refresh_cache,
                         bool make_reference, KLN3_base_frustum* frustum)
    : KLN3_basic_g_node(g, list, type, KLN3_geometry_type_bit(type)), application_(application), frustum_(frustum),
      internal_(internal)
{
    // The cached host data comes with the geometry model of the node
    // kinds; the reference node registers the node in its partition's
    // cached data (when it is in a partition's list).
    (void)refresh_cache;
    if (make_reference)
        KLN3_ref_bg_node::make(this);
}

bool KLN3_g_node::add_user_bias(KLN3_res_bias_type type, double weight, int component)
{
    // Biases on a single component need the component records of the
    // geometry; a bias on the whole geometry goes to the node's record.
    if (component != 0)
        return false;
    resolve_bias().set_user_bias(type, weight);
    return true;
}

void KLN3_g_node::erase_assembly_data()
{
    KLN3_rnv_data* data = rnv_data_;
    rnv_data_ = nullptr;
    KLN3_rnv_data::erase(data);
}

KLN3_set_g_node* KLN3_g_node::set()
{
    KLN3_si_node* membership = si_node();
    return membership && !membership->dormant() ? membership->set_gnode() : nullptr;
}

KLN3_rnv_data* KLN3_g_node::rnv_data()
{
    if (!rnv_data_) {
        if (set_gnode())
            rnv_data_ = new KLN3_rnv_set_g_node_data(kln3_globals());
        else
            rnv_data_ = new KLN3_rnv_g_node_data;
    }
    return rnv_data_;
}

void KLN3_g_node::verify_hrnv_list()
{
    KLN3_rnv_g_data* data = rnv_data()->g_data();
    if (!data->hrnv_node_list())
        data->set_hrnv_node_list(new KLN3_hrnv_node_list(this));
}

RNV_ds_node* KLN3_set_g_node::ds_node()
{
    return rnv_data()->set_g_node_data()->ds_node();
}

void KLN3_set_g_node::set_ds_node(RNV_ds_node* node)
{
    rnv_data()->set_g_node_data()->set_ds_node(node);
}

// The lifecycle of a geometry node as far as the graph API needs it.

#include "kln3/api/base_frustum.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/node_support.h"
#include "kln3/nodes/p_node.h"
#include "kln3/nodes/r_node.h"

namespace {

// Erases every node of the list for which pick answers true.
template <typename Pick>
void erase_picked(KLN3_node_list* list, Pick pick)
{
    if (!list)
        return;
    bool again = true;
    while (again) {
        again = false;
        for (KLN3_node_iter it(list); it.cur(); it.next()) {
            if (pick(it.cur())) {
                it.cur()->erase();
                again = true;
                break;
            }
        }
    }
}

} // namespace

void KLN3_g_node::erase()
{
    // The set membership.
    if (KLN3_si_node* membership = si_node(true)) {
        set_si_node(nullptr);
        membership->erase();
    }
    // The dimensions at the node, also those pruned from solving (each
    // erases both its half-bonds).
    for (KLN3_node_list* bonds : {h_list(), pruned_list()})
        while (KLN3_node* h = bonds->head())
            static_cast<KLN3_h_node*>(h)->dimension_node()->erase();
    // Radius and parameter nodes on the node.
    if (KLN3_i_partition* p = partition()) {
        const auto on_this = [this](KLN3_node* n) { return static_cast<KLN3_r_node*>(n)->bgnode() == this; };
        erase_picked(p->radius_list(), on_this);
        erase_picked(p->dormant_r_list(), on_this);
        const auto p_on_this = [this](KLN3_node* n) {
            KLN3_p_node* pn = static_cast<KLN3_basic_g_node*>(n)->pnode();
            return pn && pn->geometry_node() == this;
        };
        erase_picked(p->unknown_list(), p_on_this);
        erase_picked(p->dormant_list(), p_on_this);
    }
    if (application_ && !system() && !created_in_partitioning())
        if (KLN3_base_frustum* f = KLN3_frustum_or_system(frustum_, globals()))
            f->erased_node(KLN3_G_NODE, static_cast<KLN3_basic_g_node*>(this), application_);
    KLN3_basic_g_node::erase();
}

bool KLN3_g_node::toggle_fix()
{
    fixed_ = !fixed_;
    return true;
}

int KLN3_g_node::fixed_type(bool own_only)
{
    int t = fixed_ ? 7 : 0;
    if (!own_only)
        if (KLN3_set_g_node* s = set())
            t = std::max(t, s->fixed_type(true));
    return t;
}

void KLN3_g_node::output_instant_status()
{
    const bool shown_fixed = current_output_status() == KLN3_G_FIXED;
    if (shown_fixed == fixed_)
        return;
    const KLN3_g_node_status old_status = current_output_status();
    const KLN3_g_node_status new_status = fixed_ ? KLN3_G_FIXED : KLN3_G_UNKNOWN;
    set_current_output_status(new_status);
    if (application_)
        if (KLN3_base_frustum* f = KLN3_frustum_or_system(frustum_, globals()))
            f->g_status(old_status, new_status, application_);
}

void KLN3_set_g_node::erase()
{
    // Each member that knows its membership is left outside the set.
    for (KLN3_si_node_list* list : {sinodes(), dormant_sinodes()}) {
        while (KLN3_node* n = list->head()) {
            auto* membership = static_cast<KLN3_si_node*>(n);
            if (KLN3_g_node* member = membership->gnode())
                if (member->si_node(true) == membership || member->si_node() == membership)
                    member->set_si_node(nullptr);
            membership->erase();
        }
    }
    KLN3_g_node::erase();
}
