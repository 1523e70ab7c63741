#ifndef KLN3_NODES_RELATION_SUPPORT_H
#define KLN3_NODES_RELATION_SUPPORT_H

// Private helpers of the relation code of the geometry nodes: the groups of
// geometry kinds that the equivalence tests and the relation queries name,
// tested on a node's type bit, and the reading of a node's bond list in its
// order active, redundant, passive.
//
// Not for use outside kln3/nodes.

#include "kln3/base/geometry_type.h"
#include "kln3/nodes/basic_g_node.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"

namespace KLN3_kinds {

// Kinds by type bit.
constexpr KLN3_geometry_type_bp point = 0x1, line = 0x2, circle = 0x4, plane = 0x8, cylinder = 0x10, sphere = 0x20,
                                sweep = 0x40, pcurve = 0x80, ellipse = 0x100, spline = 0x200, psurface = 0x1000,
                                torus = 0x2000, cone = 0x4000, spin = 0x8000, spline_surface = 0x40000,
                                set = 0x100000, star = 0x2000000, rt = 0x4000000, lpattern = 0x8000000,
                                cpattern = 0x10000000;

// The groups of the equivalence tests.
constexpr KLN3_geometry_type_bp axial = 0x1000e116;     // line, circle, ellipse, cylinder, torus, cone, spin, c. pattern
constexpr KLN3_geometry_type_bp centred_pair = 0x21;    // point, sphere
constexpr KLN3_geometry_type_bp circular = 0x2004;      // circle, torus
constexpr KLN3_geometry_type_bp direction_bearing = 0x1800e15e;
constexpr KLN3_geometry_type_bp analytic = 0x1000e13f;

// The groups of the constraint makers and the relation queries.
constexpr KLN3_geometry_type_bp directed = 0x180be15e;
constexpr KLN3_geometry_type_bp separate_centre = 0x1800e034;
constexpr KLN3_geometry_type_bp centred = 0x1000e13f;
constexpr KLN3_geometry_type_bp surface = 0xcf078;
constexpr KLN3_geometry_type_bp curve = 0x30380;
constexpr KLN3_geometry_type_bp planar = 0x3010f;
// Kinds whose geometry has internal freedoms: circle, cylinder, sphere,
// torus, cone, linear and circular patterns.
constexpr KLN3_geometry_type_bp with_internal_freedoms = 0x18006034;

inline bool is(const KLN3_basic_g_node* n, KLN3_geometry_type_bp group)
{
    return n && (n->type_bp() & group) != 0;
}

} // namespace KLN3_kinds

// The class number of an internal freedom of the node's geometry (3 and 10
// the radius, 11 the minor radius, 51 the half angle) in the type-class
// context in force; 0 for none.
int KLN3_internal_freedom_class_number(KLN3_g_node* node, int type);

// The number of active half-bonds at the head of a node's bond list.
int KLN3_count_active(KLN3_basic_g_node* n);

// The geometry node at the far end of a half-bond, or null.
inline KLN3_g_node* KLN3_far_node(const KLN3_h_node* h)
{
    return h && h->other() ? h->other()->geometry_node() : nullptr;
}

// The half-bonds of a node's bond list, in list order.
inline KLN3_h_node* KLN3_first_bond(KLN3_basic_g_node* n)
{
    return n ? static_cast<KLN3_h_node*>(n->h_list()->head()) : nullptr;
}
inline KLN3_h_node* KLN3_next_bond(KLN3_basic_g_node* n, const KLN3_h_node* h)
{
    KLN3_node* next = h->next();
    return next == n->h_list()->head() ? nullptr : static_cast<KLN3_h_node*>(next);
}

#endif
