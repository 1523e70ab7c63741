#ifndef KLN3_GRAPH_IMPLEMENTATION_H
#define KLN3_GRAPH_IMPLEMENTATION_H

// The private side of a 3D dimension system. It owns the system's records
// (the foundation's per-system globals with the journaller, the geometry
// globals with the host's callback table and application pointer, the
// solver switches with the slot of the internal dimension system), the
// globals object every solver object holds a reference to, the model graph
// and the graph API behind the public operations.

#include "kln3/base/globals.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/include/kln3_export.h"

class KLN3_graph_api;
class KLN3_i_entire_graph;

class KLN3_API KLN3_implementation {
public:
    KLN3_implementation();
    ~KLN3_implementation();
    KLN3_implementation(const KLN3_implementation&) = delete;
    KLN3_implementation& operator=(const KLN3_implementation&) = delete;

    KLN3_i_entire_graph* entire_graph() const { return graph_; }
    KLN3_graph_api* graph_api() const { return graph_api_; }
    // Installs another graph API, which belongs to its caller; the current
    // one is deleted when this object owned it.
    void replace_graph_api(KLN3_graph_api* api);
    // Deletes the graph API (when owned) and the graph.
    void delete_graph();

    // The internal dimension system (null until the dimension system has
    // made it, and again once it has deleted it).
    KLN3_idimension_system* idimension_system() const { return shared_settings.system; }

    KLN3_kln_unshared_globals base_globals_data;
    KLN3_g3_unshared_globals geometry_data;
    KLN3_kln3_unshared_globals shared_settings;
    KLN3_kln3_globals globals;

private:
    KLN3_i_entire_graph* graph_;
    KLN3_graph_api* graph_api_;
    bool owns_graph_api_ = true;
};

#endif
