#ifndef KLN2_NODES_NODE_FACTORY_H
#define KLN2_NODES_NODE_FACTORY_H

// The makers of the node kinds that the public interface creates, and the
// few facts about a node that the boundary layer reads without knowing its
// kind. Geometry nodes of points, lines and circles are made; the makers of
// the kinds not part of this build (equation, relation, parameter and
// variable nodes, and the other geometry kinds) answer null, which the
// operations report to the host as "nothing made".

#include "kln2_types.h"

class KLN2_idimension_system;
class KLN2_g_node;
class KLN2_e_node;
class KLN2_variable_g_node;

// A geometry node of the kind the host reported for `application`.
KLN2_g_node* KLN2_make_g_node(KLN2_idimension_system* system, void* application, KLN_g_type kind);
// An equation node (an inequality node for KLN_INEQUALITY).
KLN2_e_node* KLN2_make_e_node(KLN2_idimension_system* system, void* application, KLN_e_type kind);
// An equation node with a constant value, with or without an application
// pointer.
KLN2_e_node* KLN2_make_e_node_value(KLN2_idimension_system* system, void* application, double value);
KLN2_variable_g_node* KLN2_make_variable_g_node(KLN2_idimension_system* system, void* application);
KLN2_g_node* KLN2_make_relative_transform_node(KLN2_idimension_system* system, void* application);

// Whether any node kind can be made by this build.
bool KLN2_node_kinds_available();

// The serial number of a geometry node's geometry; 0 for none.
int KLN2_geometry_number(const KLN2_g_node* node);

#endif
