#ifndef KLN3_GRAPH_I_G3_GRAPH_H
#define KLN3_GRAPH_I_G3_GRAPH_H

// What the geometry code asks of the graph (partition) being computed: the
// type-class context in force and the phase in which internal geometries are
// being made. The order of the operations is part of the interface.

#include "kln3/analysis/tt_type.h"
#include "kln3/include/kln3_export.h"

enum KLN3_internal_geometry_reason : int;

class KLN3_API KLN3_i_g3_graph {
public:
    KLN3_i_g3_graph() = default;
    KLN3_i_g3_graph(const KLN3_i_g3_graph&) {}
    KLN3_i_g3_graph& operator=(const KLN3_i_g3_graph&) { return *this; }

    virtual KLN3_tt_type tt_type() const = 0;
    virtual void set_tt_type(KLN3_tt_type t) = 0;
    virtual KLN3_internal_geometry_reason internal_geometry_watermark() const = 0;
    // After the three operations: the graphs' whole-graph operations
    // continue from here.
    virtual ~KLN3_i_g3_graph() {}
};

#endif
