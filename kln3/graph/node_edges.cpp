#include "kln3/graph/node_edges.h"

#include "kln3/graph/i_partition.h"
#include "kln3/nodes/array_pattern_g_node.h"
#include "kln3/nodes/basic_g_node.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/e_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/hx_node.h"
#include "kln3/nodes/node_support.h"
#include "kln3/nodes/p_node.h"
#include "kln3/nodes/pattern_node_data.h"
#include "kln3/nodes/r_node.h"
#include "kln3/nodes/ref_node.h"
#include "kln3/nodes/variable_g_node.h"
#include "kln3/solve/set_g_node.h"

namespace {

KLN3_i_vertex* vertex_of(KLN3_basic_g_node* node)
{
    return node ? node->vertex() : nullptr;
}

// A value node's reference follows the node into its (new) reference list.
void move_reference(KLN3_v_node* node)
{
    KLN3_ref_v_node* reference = node->ref_node();
    if (!reference)
        return;
    if (KLN3_ref_v_node_list* list = node->my_ref_node_list())
        if (reference->owner() != list)
            reference->move_to_list(list, nullptr);
}

// Re-attaches an end of the dimension that stands on fixed geometry: to
// the target's copy when the map holds one, else back to its original node.
void reattach_end(KLN3_d_node* d, KLN3_basic_g_node* n, const KLN3_vertex_map_ptr& map)
{
    if (!n)
        return;
    KLN3_i_vertex* v = n->vertex();
    if (!v || !v->fixed_for_partitioning())
        return;
    KLN3_g_node* g = n->gnode();
    KLN3_g_node* copy = g && map ? map->find(g) : nullptr;
    if (copy)
        d->relocate_original_bond_end(n, copy);
    else
        d->reset_original_bond_end(n);
}

} // namespace

// --- Edges ------------------------------------------------------------

void KLN3_d_node_edge::move_to_partition(KLN3_i_partition* partition, const KLN3_vertex_map_ptr& map)
{
    if (!partition)
        return;
    KLN3_i_partition* source = KLN3_partition_of(node_);
    const bool second_list = source && node_->owner() == source->info_dimension_list();
    node_->move_to_list(second_list ? partition->info_dimension_list() : partition->dimension_list(), nullptr);
    move_reference(node_);
    // The ends, in order: the first end's original node, the other end's,
    // the node holding the third end and the fourth node. Collected first:
    // re-attaching moves the half-bonds.
    KLN3_h_node* first = node_->active();
    KLN3_h_node* second = first ? first->other() : nullptr;
    KLN3_basic_g_node* ends[4] = {
        first ? first->original_basic_gnode() : nullptr,
        second ? second->original_basic_gnode() : nullptr,
        node_->h3_node() ? node_->h3_node()->basic_gnode() : nullptr,
        node_->fourth_gnode(),
    };
    for (KLN3_basic_g_node* n : ends)
        reattach_end(node_, n, map);
}

KLN3_vertex_iterator_ptr KLN3_d_node_edge::vertices()
{
    return KLN3_vertex_iterator_ptr(new KLN3_d_node_connected_vertex_iterator(node_));
}

void KLN3_e_node_edge::move_to_partition(KLN3_i_partition* partition, const KLN3_vertex_map_ptr& map)
{
    (void)map;
    if (!partition)
        return;
    node_->move_to_list(partition->equation_list(), nullptr);
    move_reference(node_);
}

KLN3_vertex_iterator_ptr KLN3_e_node_edge::vertices()
{
    return KLN3_vertex_iterator_ptr(new KLN3_e_node_vertex_iterator(node_));
}

void KLN3_r_node_edge::move_to_partition(KLN3_i_partition* partition, const KLN3_vertex_map_ptr& map)
{
    (void)map;
    if (!partition)
        return;
    node_->move_to_list(partition->radius_list(), nullptr);
    move_reference(node_);
}

KLN3_vertex_iterator_ptr KLN3_r_node_edge::vertices()
{
    return KLN3_vertex_iterator_ptr(new KLN3_r_node_vertex_iterator(node_));
}

bool KLN3_g_node_vertex_participates(KLN3_basic_g_node* node)
{
    KLN3_i_vertex* v = vertex_of(node);
    return v && v->may_partition();
}

void KLN3_g_node_vertex_move(KLN3_basic_g_node* node, KLN3_i_partition* partition)
{
    if (KLN3_i_vertex* v = vertex_of(node))
        v->move_to_partition(partition);
}

// --- Iterators ----------------------------------------------------------

KLN3_basic_g_node_edge_list_iterator::KLN3_basic_g_node_edge_list_iterator(const KLN3_node_list* list)
    : list_(list)
{
    first();
}

KLN3_i_edge* KLN3_basic_g_node_edge_list_iterator::edge_of(KLN3_basic_g_node* node)
{
    KLN3_g_node* g = node ? node->gnode() : nullptr;
    if (!g)
        return nullptr;
    switch (g->type()) {
    case 10:
    case 16:
    case 17:
    case 20:
    case 21:
    case 29: return g->edge();
    default: return nullptr;
    }
}

void KLN3_basic_g_node_edge_list_iterator::first()
{
    node_ = list_ ? list_->head() : nullptr;
    edge_ = node_ ? edge_of(static_cast<KLN3_basic_g_node*>(node_)) : nullptr;
    if (node_ && !edge_)
        next();
}

void KLN3_basic_g_node_edge_list_iterator::next()
{
    edge_ = nullptr;
    while (node_) {
        node_ = node_->next();
        if (node_ == list_->head())
            node_ = nullptr;
        if (!node_)
            break;
        if ((edge_ = edge_of(static_cast<KLN3_basic_g_node*>(node_))) != nullptr)
            break;
    }
}

KLN3_d_node_connected_vertex_iterator::KLN3_d_node_connected_vertex_iterator(KLN3_d_node* node) : node_(node)
{
    first();
}

void KLN3_d_node_connected_vertex_iterator::push(KLN3_basic_g_node* node)
{
    if (KLN3_i_vertex* v = vertex_of(node))
        stack_.push(v);
}

void KLN3_d_node_connected_vertex_iterator::first()
{
    stack_.clear();
    if (node_) {
        KLN3_h_node* a = node_->active();
        KLN3_h_node* o = a ? a->other() : nullptr;
        push(a ? a->basic_gnode() : nullptr);
        push(o ? o->basic_gnode() : nullptr);
        KLN3_basic_g_node* third = node_->third_bgnode();
        push(third ? third : node_->third_node());
        push(node_->fourth_gnode());
        push(node_->variable_g());
        KLN3_p_node* p1 = nullptr;
        KLN3_p_node* p2 = nullptr;
        node_->find_pnodes(&p1, &p2);
        push(p1);
        push(p2);
    }
    cursor_ = static_cast<long>(stack_.size()) - 1;
}

KLN3_e_node_vertex_iterator::KLN3_e_node_vertex_iterator(KLN3_e_node* node) : node_(node)
{
    first();
}

void KLN3_e_node_vertex_iterator::settle()
{
    vertex_ = cursor_ >= 0 ? vertex_of(stack_[static_cast<std::size_t>(cursor_)]) : nullptr;
}

void KLN3_e_node_vertex_iterator::first()
{
    stack_.clear();
    // The equation's supporting nodes: for each term in order, the basic
    // node that holds it (its variable).
    if (node_) {
        for (KLN3_cf_node* cf : node_->terms())
            if (KLN3_variable_g_node* v = cf ? cf->variable_g() : nullptr)
                stack_.push(v);
    }
    cursor_ = static_cast<long>(stack_.size()) - 1;
    settle();
}

void KLN3_e_node_vertex_iterator::next()
{
    if (cursor_ >= 0)
        --cursor_;
    settle();
}

KLN3_r_node_vertex_iterator::KLN3_r_node_vertex_iterator(KLN3_r_node* node) : node_(node)
{
    first();
}

void KLN3_r_node_vertex_iterator::first()
{
    vertex_ = node_ ? vertex_of(node_->bgnode()) : nullptr;
}

void KLN3_r_node_vertex_iterator::next()
{
    if (!vertex_)
        return;
    KLN3_variable_g_node* v = node_->variable_g();
    if (vertex_ == vertex_of(node_->bgnode()) && v)
        vertex_ = vertex_of(v);
    else
        vertex_ = nullptr;
}

KLN3_pattern_node_connects_iterator::KLN3_pattern_node_connects_iterator(KLN3_g_node* node) : node_(node)
{
    first();
}

void KLN3_pattern_node_connects_iterator::first()
{
    vertex_ = vertex_of(node_);
}

void KLN3_pattern_node_connects_iterator::next()
{
    if (!vertex_)
        return;
    KLN3_g_node* reference = node_->pattern_ref_node();
    KLN3_i_vertex* v = vertex_of(reference);
    vertex_ = v && v != vertex_ ? v : nullptr;
}

KLN3_array_pattern_g_node_connects_iterator::KLN3_array_pattern_g_node_connects_iterator(
    KLN3_array_pattern_g_node* node)
    : node_(node)
{
    first();
}

void KLN3_array_pattern_g_node_connects_iterator::first()
{
    vertex_ = vertex_of(node_);
    index_ = 0;
}

void KLN3_array_pattern_g_node_connects_iterator::next()
{
    if (!vertex_)
        return;
    if (index_ < node_->n_instances()) {
        vertex_ = vertex_of(node_->instance(index_));
        ++index_;
    } else {
        vertex_ = nullptr;
    }
}

KLN3_set_g_node_connects_iterator::KLN3_set_g_node_connects_iterator(KLN3_set_g_node* node) : node_(node)
{
    first();
}

void KLN3_set_g_node_connects_iterator::first()
{
    vertex_ = vertex_of(node_);
    link_ = node_ ? static_cast<KLN3_si_node*>(node_->sinodes()->head()) : nullptr;
}

void KLN3_set_g_node_connects_iterator::next()
{
    if (!vertex_)
        return;
    if (vertex_ != vertex_of(node_) && link_) {
        link_ = static_cast<KLN3_si_node*>(link_->next());
        if (link_ == node_->sinodes()->head())
            link_ = nullptr;
    }
    vertex_ = link_ ? vertex_of(link_->gnode()) : nullptr;
}

// --- The edges geometry nodes own -------------------------------------------

KLN3_i_edge* KLN3_pattern_node_data::edge() const
{
    if (!edge_ && gnode())
        edge_ = std::make_unique<KLN3_pattern_node_edge>(gnode());
    return edge_.get();
}

KLN3_i_edge* KLN3_array_pattern_g_node::edge()
{
    if (!edge_)
        edge_ = std::make_unique<KLN3_array_pattern_g_node_edge>(this);
    return edge_.get();
}

KLN3_i_edge* KLN3_set_g_node::edge()
{
    if (!edge_)
        edge_ = std::make_unique<KLN3_set_g_node_edge>(this);
    return edge_.get();
}
