#include "kln3/graph/all_connected_data.h"

#include "kln3/nodes/hr_node.h"

KLN3_all_connected_data::KLN3_all_connected_data(KLN3_kln3_globals& g) : KLN3_GLOBALS_ACCESSOR(g), visited_(g) {}

// The visited stack clears its marks and returns its bit as it ends.
KLN3_all_connected_data::~KLN3_all_connected_data() {}

bool KLN3_all_connected_data::visit_g_node(KLN3_g_node*) { return true; }
bool KLN3_all_connected_data::visit_p_node(KLN3_p_node*) { return true; }
bool KLN3_all_connected_data::visit_variable(KLN3_variable_g_node*) { return true; }
bool KLN3_all_connected_data::cross_bond(KLN3_h_node*) { return true; }
bool KLN3_all_connected_data::visit_e_node(KLN3_e_node*) { return true; }
bool KLN3_all_connected_data::follow_to_variable(KLN3_cf_node*) { return false; }
bool KLN3_all_connected_data::follow_variable_use(KLN3_cf_node*) { return false; }
bool KLN3_all_connected_data::follow_radius_bond(KLN3_hr_node* hr) { return hr->active(); }
void KLN3_all_connected_data::meet_r_node(KLN3_r_node*) {}
bool KLN3_all_connected_data::enter_set(KLN3_set_g_node*) { return false; }
bool KLN3_all_connected_data::follow_mate(KLN3_set_g_node*) { return false; }
bool KLN3_all_connected_data::walk_inside_sets() { return false; }
bool KLN3_all_connected_data::follow_parent(KLN3_g_node*) { return true; }
bool KLN3_all_connected_data::follow_child(KLN3_g_node*) { return true; }
KLN3_g_node* KLN3_all_connected_data::renormalised_target(KLN3_h_node*) { return nullptr; }
bool KLN3_all_connected_data::follow_angular_base(KLN3_g_node*) { return false; }
bool KLN3_all_connected_data::follow_angular(KLN3_g_node*) { return false; }
bool KLN3_all_connected_data::spare_query_1() { return false; }
bool KLN3_all_connected_data::follow_radial(KLN3_g_node*) { return false; }
bool KLN3_all_connected_data::spare_query_2() { return false; }
bool KLN3_all_connected_data::spare_query_3() { return false; }
bool KLN3_all_connected_data::enter_equal_size_class(KLN3_hes_node*) { return false; }
bool KLN3_all_connected_data::visit_equal_size(KLN3_equal_size*) { return false; }
bool KLN3_all_connected_data::follow_equal_size_member(KLN3_hes_node*) { return false; }
bool KLN3_all_connected_data::cross_bond_to_variable(KLN3_h_node*) { return false; }
bool KLN3_all_connected_data::cross_bond_from_variable(KLN3_h_node*) { return false; }
bool KLN3_all_connected_data::follow_bond_p_node(KLN3_h_node*) { return true; }
bool KLN3_all_connected_data::follow_p_node_geometry(KLN3_p_node*) { return true; }
bool KLN3_all_connected_data::follow_p_node_partner(KLN3_p_node*) { return true; }
bool KLN3_all_connected_data::follow_third_node(KLN3_d_node*) { return false; }
bool KLN3_all_connected_data::follow_third_node_bond(KLN3_hx_node*) { return false; }
bool KLN3_all_connected_data::follow_set_member(KLN3_si_node*) { return true; }
bool KLN3_all_connected_data::finished() { return false; }
bool KLN3_all_connected_data::cross_removed_bonds() { return false; }
