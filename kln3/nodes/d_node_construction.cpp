// Construction of dimension nodes: the constructors from two ends, from an
// internal dimension and from a model node, the making of the half-bonds
// and of the third end, and the plain fields the solver's passes set.

#include "kln3/nodes/d_node.h"
#include "kln3/nodes/d_node_end_helpers.h"

#include "kln3/api/rnv_callbacks.h"
#include "kln3/base/globals.h"
#include "kln3/base/dir_3d.h"
#include "kln3/geometry/dimension_data.h"
#include "kln3/geometry/internal_dimension.h"
#include "kln3/nodes/basic_g_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/hx_node.h"
#include "kln3/nodes/variable_g_node.h"

using namespace KLN3_d_node_ends;

namespace {

// The data of a node made like the model between g1 and g2: a copy of the
// host dimension of the model (or of the model's original), else a copy of
// the model's internal dimension; null when the model has no data.
KLN3_dimension_data* data_like(KLN3_kln3_globals& g, KLN3_d_node* model, KLN3_g_node* g1, KLN3_g_node* g2)
{
    KLN3_dimension_data* data = model ? model->dimension_data() : nullptr;
    if (!data)
        return nullptr;
    KLN3_dimension_data* host = data->external() ? data : nullptr;
    if (!host) {
        KLN3_d_node* original = model->original();
        KLN3_dimension_data* od = original && original != model ? original->dimension_data() : nullptr;
        host = od && od->external() ? od : nullptr;
    }
    if (host)
        return new KLN3_dimension_data(
            g, new KLN3_copy_dimension(host, geometry_of(g1), geometry_of(g2)), geometry_of(g1), geometry_of(g2));
    if (data->internal())
        return new KLN3_dimension_data(g, data->internal()->copy(), geometry_of(g1), geometry_of(g2));
    return nullptr;
}

int model_type(KLN3_d_node* model)
{
    return model ? model->type() : 0;
}

} // namespace

KLN3_d_node::KLN3_d_node(KLN3_kln3_globals& g, KLN3_basic_g_node* end1, KLN3_basic_g_node* end2,
                         KLN3_node_list* list, int type)
    : KLN3_v_node(g, list), type_(type), kln3_globals_(&g)
{
    init_d_node(end1, end2);
}

KLN3_d_node::KLN3_d_node(KLN3_kln3_globals& g, KLN3_basic_g_node* end1, KLN3_variable_g_node* end2,
                         KLN3_node_list* list)
    : KLN3_v_node(g, list), type_(KLN3_dimension_types::dependence), kln3_globals_(&g)
{
    init_d_node(end1, end2);
}

KLN3_d_node::KLN3_d_node(KLN3_kln3_globals& g, KLN3_internal_dimension* dimension, KLN3_g_node* end1,
                         KLN3_g_node* end2, KLN3_node_list* list)
    : KLN3_v_node(g, list), type_(dimension ? static_cast<int>(dimension->type()) : 0), kln3_globals_(&g)
{
    // The data's end aliases and the flags computed from them give the
    // node's attribute word (and may rewrite its type).
    if (dimension)
        make_dimension_data(dimension, end1, end2);
    init_d_node(end1, end2);
}

KLN3_d_node::KLN3_d_node(KLN3_kln3_globals& g, KLN3_d_node* model, KLN3_g_node* end1, KLN3_g_node* end2,
                         KLN3_node_list* list)
    : KLN3_v_node(g, list), type_(model_type(model)), kln3_globals_(&g)
{
    set_dimension_data(data_like(g, model, end1, end2));
    init_d_node(end1, end2);
}

void KLN3_d_node::init_d_node(KLN3_basic_g_node* end1, KLN3_basic_g_node* end2)
{
    tc_records_.clear();
    for (KLN3_tc_def_node*& n : tc_def_nodes_)
        n = nullptr;
    active_ = nullptr;
    rnv_constraint_ = nullptr;
    dir_distance_ = nullptr;
    flag_word_ = 0;
    rnv_d_node_ = nullptr;
    planar_angle_star_ = nullptr;
    graph_d_node_ = nullptr;
    redundant_reason_ = 0;
    rnv_pruned_duplicate_ = false;
    n_constraints_ = -1;
    effective_depth_ = -1;
    // The attribute word was zeroed with the node and may already hold what
    // the dimension data made of it; it is not cleared here.
    rope_ = nullptr;
    motor_ = nullptr;
    h3_node_ = nullptr;
    if (!end1 || !end2)
        return;
    create_h_nodes(end1, end2);
    if (system())
        move_to_tail();
    activation_mark_ = 0;
}

void KLN3_d_node::create_h_nodes(KLN3_basic_g_node* end1, KLN3_basic_g_node* end2)
{
    KLN3_node_list* l1 = end1->h_list();
    KLN3_node_list* l2 = end2->h_list();
    auto* h1 = new KLN3_h_node(globals(), l1, this, end1);
    auto* h2 = new KLN3_h_node(globals(), l2, this, end2);
    h1->set_gnode(end1->gnode());
    h2->set_gnode(end2->gnode());
    h1->set_other(h2);
    h2->set_other(h1);
    active_ = h1;
    owns_half_bonds_ = true;
}

void KLN3_d_node::create_h3_node(KLN3_basic_g_node* g)
{
    erase_h3_node();
    if (g)
        h3_node_ = new KLN3_hx_node(this, g);
}

KLN3_basic_g_node* KLN3_d_node::third_bgnode() const
{
    return h3_node_ ? h3_node_->basic_gnode() : third_bgnode_;
}

KLN3_g_node* KLN3_d_node::third_gnode() const
{
    KLN3_basic_g_node* b = third_bgnode();
    return b ? b->gnode() : nullptr;
}

void KLN3_d_node::verify_h3_node()
{
    KLN3_dimension_data* data = dimension_data();
    if (!data)
        return;
    KLN3_g_node* wanted = nullptr;
    if (type_ == 1 && !ignore())
        wanted = data->angle_axis();
    else if (type_ == KLN3_dimension_types::distance && data->directed_distance() == KLN3_PARALLEL_TO_GEOM) {
        KLN3_dir_3d direction;
        KLN3_g_node* node = nullptr;
        data->directed_distance(&direction, &node);
        wanted = node;
    } else
        return;
    KLN3_g_node* current = h3_node_ ? h3_node_->geometry_node() : nullptr;
    if (wanted == current)
        return;
    erase_h3_node();
    if (wanted)
        create_h3_node(wanted);
}

void KLN3_d_node::copy_attributes(KLN3_d_node* other)
{
    if (!other)
        return;
    attributes_ = other->attributes_;
    type_ = other->type_;
}

int KLN3_d_node::sorter_type()
{
    KLN3_dimension_data* data = dimension_data();
    return data ? static_cast<int>(data->type()) : type_;
}

bool KLN3_d_node::second_visit(const KLN3_flag& flag)
{
    const bool was = KLN3_node::flag(flag);
    if (was)
        reset_flag(flag);
    else
        set_flag(flag);
    return was;
}

void KLN3_d_node::rnv_callbacks_erase_d()
{
    if (kln3_globals_ && kln3_globals_->idimension_system())
        kln3_globals_->rnv_callbacks().erase_d(this);
}

KLN3_internal_dimension* KLN3_d_node::internal_dimension()
{
    KLN3_dimension_data* data = dimension_data();
    return data ? data->internal() : nullptr;
}

KLN3_d_node* KLN3_d_node::duplicate(KLN3_g_node* end1, KLN3_g_node* end2)
{
    if (!kln3_globals_ || !end1 || !end2)
        return nullptr;
    auto* d = new KLN3_d_node(*kln3_globals_, this, end1, end2, owner());
    d->just_constructed(true);
    d->verify_h3_node();
    d->will_imply_status_of(this, false);
    if (rnv_contact())
        contact_replaced_by(d);
    if (KLN3_variable_g_node* v = variable_g()) {
        auto* cf = new KLN3_cf_node(globals(), v->cf_list(), v);
        cf->set_vnode(d);
        d->set_cf_of_variable_g(cf);
        d->make_variable();
    }
    return d;
}

void KLN3_d_node::set_external_pointer(void* pointer)
{
    KLN3_dimension_data* data = dimension_data();
    if (data && data->external()) {
        data->set_external_pointer(pointer);
        return;
    }
    if (!kln3_globals_)
        return;
    KLN3_h_node* first = active_;
    KLN3_h_node* second = first ? first->other() : nullptr;
    KLN3_g_node* g1 = first ? first->original_geometry_node() : nullptr;
    KLN3_g_node* g2 = second ? second->original_geometry_node() : nullptr;
    set_dimension_data(new KLN3_dimension_data(*kln3_globals_, static_cast<KLN3_application_dimension*>(pointer),
                                               geometry_of(g1), geometry_of(g2), static_cast<::dimension_type>(type_),
                                               frustum()));
}
