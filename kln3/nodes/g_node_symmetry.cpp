// Symmetry relations of a geometry node.

#include "kln3/nodes/relation_support.h"

bool KLN3_g_node::an_active_symmetry_axis()
{
    return false;
}
