#include "v6n/model/edge_range.h"

#include "v6n/model/edge.h"

V6N_edge_range::V6N_edge_range(V6N_edge* edge, const VZ_cvec& start, const VZ_cvec& end)
    : edge_(edge), start_(start), end_(end)
{
    start_.prepare_t();
    end_.prepare_t();
}

V6N_edge_range::~V6N_edge_range() = default;

bool V6N_edge_range::inner_point(VZ_cvec& point)
{
    VZ_curve* curve = edge_ ? edge_->curve() : nullptr;
    if (!curve)
        return false;
    const double t0 = start_.t();
    const double t1 = end_.t();
    return point.set(curve, t0 + 0.45 * (t1 - t0), 0);
}
