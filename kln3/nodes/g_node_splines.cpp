// Spline associations of a geometry node.

#include "kln3/nodes/relation_support.h"

bool KLN3_g_node::an_equivalent_spline_control_point()
{
    return false;
}

bool KLN3_g_node::an_internal_for_split_gnode()
{
    return false;
}
