#include "kln3/nodes/fixed_partitioned_copy_g_node.h"

#include "kln3/graph/g_node_vertex.h"

KLN3_fixed_partitioned_copy_g_node::KLN3_fixed_partitioned_copy_g_node(KLN3_kln3_globals& g, KLN3_g_node* original,
                                                                       KLN3_node_list* list)
    : KLN3_g_node(g, list, original->type(), original->type_bp(), original->geometry()), original_(original),
      own_vertex_(new KLN3_g_node_vertex(this))
{
    set_original(original->original());
    set_vertex(own_vertex_.get());
    mark_geometry_shared();
}

KLN3_fixed_partitioned_copy_g_node::~KLN3_fixed_partitioned_copy_g_node()
{
    set_vertex(nullptr);
}
