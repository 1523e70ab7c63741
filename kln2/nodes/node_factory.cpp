#include "kln2/nodes/node_factory.h"

// No node kind exists in this build: each maker refuses.

KLN2_g_node* KLN2_make_g_node(KLN2_idimension_system*, void*, KLN_g_type) { return nullptr; }

KLN2_e_node* KLN2_make_e_node(KLN2_idimension_system*, void*, KLN_e_type) { return nullptr; }

KLN2_e_node* KLN2_make_e_node_value(KLN2_idimension_system*, void*, double) { return nullptr; }

KLN2_variable_g_node* KLN2_make_variable_g_node(KLN2_idimension_system*, void*) { return nullptr; }

KLN2_g_node* KLN2_make_relative_transform_node(KLN2_idimension_system*, void*) { return nullptr; }

bool KLN2_node_kinds_available() { return false; }

int KLN2_geometry_number(const KLN2_g_node*) { return 0; }
