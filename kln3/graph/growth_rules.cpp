#include "kln3/nodes/d_node.h"
#include "kln3/nodes/e_node.h"
#include "kln3/nodes/r_node.h"

bool KLN3_d_node::grow_from(KLN3_growable_subdiagram*, KLN3_flagged<KLN3_basic_g_node*>*) { return false; }
bool KLN3_e_node::grow_from(KLN3_growable_subdiagram*, KLN3_flagged<KLN3_basic_g_node*>*) { return false; }
bool KLN3_r_node::grow_from(KLN3_growable_subdiagram*, KLN3_flagged<KLN3_basic_g_node*>*) { return false; }
