#include "v6n/motion/rnv_data.h"

#include "v6n/core/core_memory.h"
#include "v6n/model/primitive.h"

V6N_edge_list::~V6N_edge_list()
{
    clear();
}

void V6N_edge_list::add(V6N_edge* edge)
{
    void* block = V6N_core_memory::singleton().allocate(sizeof(V6N_edge_list_node));
    if (block)
        ::new (block) V6N_edge_list_node(this, edge);
}

bool V6N_edge_list::contains(const V6N_edge* edge) const
{
    if (!head)
        return false;
    const VZ_listnode* n = head;
    do {
        if (static_cast<const V6N_edge_list_node*>(n)->edge == edge)
            return true;
        n = n->next;
    } while (n != head);
    return false;
}

void V6N_edge_list::clear()
{
    while (head)
        head->unlink();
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

V6N_RNV_edge_data::~V6N_RNV_edge_data()
{
    // The start and end vertex may be one vertex (a closed edge).
    if (owns_start_vertex)
        V6N_core_delete(start_vertex);
    if (owns_end_vertex && !(owns_start_vertex && end_vertex == start_vertex))
        V6N_core_delete(end_vertex);
}

void V6N_RNV_edge_data::clear_vertices()
{
    start_vertex = end_vertex = nullptr;
    owns_start_vertex = owns_end_vertex = false;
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
