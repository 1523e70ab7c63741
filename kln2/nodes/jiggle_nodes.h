#ifndef KLN2_NODES_JIGGLE_NODES_H
#define KLN2_NODES_JIGGLE_NODES_H

// Small deterministic moves of geometry nodes, used when a numerical solve
// stalls at a degenerate configuration: a whole stack of nodes with sizes
// that cycle, and one node with limits that keep a point from jumping past
// its neighbours and a direction rule at kinks of parametric curves.

#include "kln2/geometry/jiggle.h"
#include "kln2/nodes/g_node.h"

class QTW_vec2;

// Jiggles every node of the stack (stopping at a null entry) with attempt
// values 0.1, 0.2 ... 1.0 and then again from 0.1; with keep_points_apart
// the moves of points are shrunk to keep them clear of their neighbours.
void KLN2_jiggle_nodes(const KLN2_g_node_stack& stack, bool keep_points_apart);

// The jiggle transform of a node about a centre for attempt value x, limited
// for points near circles and neighbours and turned along the kink of a
// curve the node sits on. The amounts of the jiggle go to the outs that are
// given.
KLN2_transform_2d KLN2_jiggle_node_transform(KLN2_jiggle& jiggle, KLN2_g_node* node, const QTW_vec2& centre, double x,
                                             double* out_first, double* out_second, double* out_scale);
KLN2_transform_2d KLN2_jiggle_node_transform_at_origin(KLN2_jiggle& jiggle, KLN2_g_node* node, double x,
                                                       double* out_first, double* out_second, double* out_scale);

#endif
