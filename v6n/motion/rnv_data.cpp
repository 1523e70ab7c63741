#include "v6n/motion/rnv_data.h"

#include "v6n/core/core_memory.h"
#include "v6n/model/primitive.h"

int V6N_edge_list::count() const
{
    int n = 0;
    const V6N_edge_list_node* node = head_;
    while (node) {
        ++n;
        node = node->next;
        if (node == head_)
            break;
    }
    return n;
}

void V6N_edge_list::add(V6N_edge* edge)
{
    V6N_edge_list_node* node = V6N_core_new<V6N_edge_list_node>(V6N_edge_list_node{edge, nullptr});
    if (!node)
        return;
    if (!head_)
        head_ = node;
    else
        tail_->next = node;
    tail_ = node;
    node->next = head_;
}

bool V6N_edge_list::contains(const V6N_edge* edge) const
{
    const V6N_edge_list_node* node = head_;
    while (node) {
        if (node->edge == edge)
            return true;
        node = node->next;
        if (node == head_)
            break;
    }
    return false;
}

void V6N_edge_list::clear()
{
    V6N_edge_list_node* node = head_;
    while (node) {
        V6N_edge_list_node* next = node->next;
        V6N_core_delete(node);
        node = next == head_ ? nullptr : next;
    }
    head_ = nullptr;
    tail_ = nullptr;
}

V6N_RNV_data::~V6N_RNV_data() = default;

void V6N_RNV_data::release()
{
    V6N_core_delete(this);
}

V6N_YLT_data::~V6N_YLT_data() = default;

void V6N_YLT_data::release()
{
    V6N_core_delete(this);
}

V6N_RNV_face_data::~V6N_RNV_face_data()
{
    V6N_loop_entry* entry = loops_;
    while (entry) {
        V6N_loop_entry* next = entry->next;
        V6N_core_delete(entry);
        entry = next == loops_ ? nullptr : next;
    }
}

void V6N_RNV_face_data::add_loop_entry(V6N_edge* edge, int loop, int position)
{
    V6N_loop_entry* entry = V6N_core_new<V6N_loop_entry>(V6N_loop_entry{edge, loop, position, nullptr});
    if (!entry)
        return;
    if (!loops_) {
        loops_ = entry;
        entry->next = entry;
        return;
    }
    V6N_loop_entry* last = loops_;
    while (last->next != loops_)
        last = last->next;
    last->next = entry;
    entry->next = loops_;
}

namespace {

template <class Vertex, class Edge, class Face, class Set, class Instance, class Base>
Base* make_for(V6N_primitive* p)
{
    if (p->am_i_a(V6N_PRIMITIVE_TYPE_VERTEX))
        return V6N_core_new<Vertex>(p);
    if (p->am_i_a(V6N_PRIMITIVE_TYPE_EDGE))
        return V6N_core_new<Edge>(p);
    if (p->am_i_a(V6N_PRIMITIVE_TYPE_FACE))
        return V6N_core_new<Face>(p);
    if (p->am_i_a(V6N_PRIMITIVE_TYPE_SET))
        return V6N_core_new<Set>(p);
    if (p->am_i_a(V6N_PRIMITIVE_TYPE_INSTANCE_SET))
        return V6N_core_new<Instance>(p);
    return nullptr;
}

} // namespace

V6N_RNV_data* V6N_make_rnv_data(V6N_primitive* primitive)
{
    return make_for<V6N_RNV_vertex_data, V6N_RNV_edge_data, V6N_RNV_face_data, V6N_RNV_set_data,
                    V6N_RNV_instance_set_data, V6N_RNV_data>(primitive);
}

V6N_YLT_data* V6N_make_ylt_data(V6N_primitive* primitive)
{
    return make_for<V6N_YLT_vertex_data, V6N_YLT_edge_data, V6N_YLT_face_data, V6N_YLT_set_data,
                    V6N_YLT_instance_set_data, V6N_YLT_data>(primitive);
}
