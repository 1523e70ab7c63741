#ifndef KLN3_GRAPH_EVALUATION_HELPERS_H
#define KLN3_GRAPH_EVALUATION_HELPERS_H

// Small helpers of evaluation: the solver's depth manager and the snapshot
// of a geometry's transforms that the trial of a dimension puts back. (The
// scoped evaluate state of a partition is in evaluate_state.h.)

#include "kln3/analysis/at_status.h"
#include "kln3/base/transform_3d.h"
#include "kln3/include/kln3_export.h"

class KLN3_basic_g_node;
class KLN3_g3_globals;
class KLN3_g_node;
class KLN3_geometry;
class KLN3_node_list;

// For every graph number, how many placed geometry nodes sit at each depth
// from the root, and the first depth with none (beyond which nodes are
// ignored). One per solver.
class KLN3_API KLN3_depth_manager {
public:
    KLN3_depth_manager() = default;
    ~KLN3_depth_manager() { reset(); }
    KLN3_depth_manager(const KLN3_depth_manager&) = delete;
    KLN3_depth_manager& operator=(const KLN3_depth_manager&) = delete;

    // Counts the geometry nodes of the list; a list whose deepest node is
    // below depth 1 leaves the manager uninitialised (every node ignored).
    void initialise(KLN3_node_list* list);
    void add_depth(int depth, int graph);
    // True when the count dropped to 0 below the graph's limit (depth 1
    // excepted) and the limit came down to it.
    bool remove_depth(int depth, int graph);
    bool ignore_depth(const KLN3_basic_g_node* node) const;
    void reset();

    bool initialised() const { return initialised_; }
    int limit(int graph) const { return limits_[graph - 1]; }

private:
    int** counts_ = nullptr;  // [graph - 1][depth], depths 0..D
    int* limits_ = nullptr;   // [graph - 1]
    int n_graphs_ = 0;
    int max_depth_ = 0;
    bool initialised_ = false;
};

// The transform and the two transform-dependent values of a node's
// geometry (of its rigid set's geometry when it was put in one), read with
// the applied-transform states 1 and 2; put back when the snapshot ends.
class KLN3_API KLN3_transform_snapshot {
public:
    KLN3_transform_snapshot(KLN3_g3_globals& globals, KLN3_g_node* node);
    ~KLN3_transform_snapshot();
    KLN3_transform_snapshot(const KLN3_transform_snapshot&) = delete;
    KLN3_transform_snapshot& operator=(const KLN3_transform_snapshot&) = delete;

private:
    struct state {
        bool has_transform = false;
        KLN3_transform_3d transform;
        bool has_offset[2] = {false, false};
        double offset[2] = {0.0, 0.0};
    };
    void read(state& s, KLN3_at_status status);
    void write(const state& s, KLN3_at_status status);

    KLN3_g3_globals& globals_;
    KLN3_geometry* geometry_;
    state normal_;
    state jiggled_;
};

#endif
