#include "kln3/graph/split_graph.h"

KLN3_split_vertex::KLN3_split_vertex(KLN3_kln_globals& g, KLN3_split_vertex_list* list, KLN3_basic_g_node* n,
                                     int num, bool can_split)
    : KLN3_node(g, list, nullptr), splittable(can_split), node(n), number(num), lowpt1(this), lowpt2(this),
      first_child(this), last_child(this)
{
}

KLN3_split_vertex::~KLN3_split_vertex()
{
    arcs.erase_list_members();
}

KLN3_split_vertex* KLN3_split_vertex::parent()
{
    return parent_arc ? parent_arc->source : this;
}

KLN3_split_edge::KLN3_split_edge(KLN3_kln_globals& g, KLN3_split_vertex* s, KLN3_split_vertex* t,
                                 KLN3_split_edge_list* list)
    : KLN3_node(g, list, nullptr), source(s), target(t)
{
}

KLN3_split_edge::KLN3_split_edge(KLN3_split_edge* arc, KLN3_split_edge_list* list)
    : KLN3_node(arc->globals(), list, nullptr), bond(arc->bond), bond2(arc->bond2), bond3(arc->bond3),
      starts_path(arc->starts_path), set(arc->set), member_a(arc->member_a), member_b(arc->member_b),
      source(arc->source), target(arc->target), twin(arc->twin), dependence_link(arc->dependence_link)
{
    if (twin) {
        twin->twin = this;
        arc->twin = nullptr;
    } else {
        arc->replaced_by = this;
    }
}

KLN3_split_edge::~KLN3_split_edge()
{
    if (wrapper) {
        KLN3_split_edge_wrapper_node* w = wrapper;
        wrapper = nullptr;
        w->edge = nullptr;
        w->erase();
    }
    // A twin that outlives this half no longer has one.
    if (twin && twin->twin == this)
        twin->twin = nullptr;
}

KLN3_split_edge* KLN3_split_edge::current()
{
    KLN3_split_edge* e = this;
    while (e->replaced_by)
        e = e->replaced_by;
    return e;
}

bool KLN3_split_edge::is_tree_arc() const
{
    return source->number < target->number;
}

KLN3_split_edge_wrapper_node::KLN3_split_edge_wrapper_node(KLN3_kln_globals& g,
                                                           KLN3_split_edge_wrapper_node_list* list,
                                                           KLN3_split_edge* e, KLN3_node* before)
    : KLN3_node(g, list, before), edge(e)
{
}

KLN3_split_edge_wrapper_node::~KLN3_split_edge_wrapper_node()
{
    if (edge && edge->wrapper == this) {
        edge->wrapper = nullptr;
        edge->component = nullptr;
    }
}

KLN3_split_component::KLN3_split_component(KLN3_kln_globals& g, KLN3_split_component_list* list, int t, int c)
    : KLN3_node(g, list, nullptr), type(t), cut(c)
{
}

KLN3_split_component::~KLN3_split_component()
{
    edges.erase_list_members();
}

void KLN3_split_component::add(KLN3_split_edge* arc)
{
    arc->wrapper = new KLN3_split_edge_wrapper_node(globals(), &edges, arc);
    arc->component = this;
    if (type == KLN3_SPLIT_POLYGON && edges.count() > 3)
        type = KLN3_SPLIT_TRICONNECTED;
}

KLN3_split_edge* KLN3_split_component::first_arc() const
{
    return edges.head() ? static_cast<KLN3_split_edge_wrapper_node*>(edges.head())->edge : nullptr;
}

KLN3_split_component* KLN3_split_component::parent() const
{
    if (cut == KLN3_SPLIT_ROOT)
        return nullptr;
    if (cut == KLN3_SPLIT_TWO_POINT) {
        KLN3_split_edge* first = first_arc();
        return first && first->twin ? first->twin->component : nullptr;
    }
    return parent_arc ? parent_arc->component : nullptr;
}
