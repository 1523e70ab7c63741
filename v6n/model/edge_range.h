#ifndef V6N_MODEL_EDGE_RANGE_H
#define V6N_MODEL_EDGE_RANGE_H

// The range of an edge between two of its curve points, with a test point
// inside it: the collision code tests a piece of an edge through a point
// that lies in the piece and near neither end.

#include "v6n/hidden/cvec.h"
#include "v6n_export.h"

class V6N_edge;

class V6N_API V6N_edge_range {
public:
    // Copies both curve points and prepares their parameters.
    V6N_edge_range(V6N_edge* edge, const VZ_cvec& start, const VZ_cvec& end);
    ~V6N_edge_range();
    V6N_edge_range(const V6N_edge_range&) = delete;
    V6N_edge_range& operator=(const V6N_edge_range&) = delete;

    // Sets point on the edge's curve at t_start + 0.45 (t_end - t_start);
    // false when the curve point could not be set.
    bool inner_point(VZ_cvec& point);

    V6N_edge* edge() const { return edge_; }
    const VZ_cvec& start() const { return start_; }
    const VZ_cvec& end() const { return end_; }

private:
    V6N_edge* edge_;
    VZ_cvec start_;
    VZ_cvec end_;
};

#endif
