#ifndef V6N_COLLISION_EDGE_SWEEP_H
#define V6N_COLLISION_EDGE_SWEEP_H

// Collision along a straight path at the level of edges: the parameters at
// which an edge is split by the edges of another set in the view along the
// path, and the touching tests of edge geometry that the contact search
// uses to refuse contacts that already exist.

#include <vector>

#include "v6n_export.h"

class V6N_edge;
class V6N_face_stack;
class VZ_geometry;
class VZ_resolution;

// The split parameters of one edge, in ascending order, without repeats
// closer than the resolution.
class V6N_API V6N_parameter_set_edge {
public:
    explicit V6N_parameter_set_edge(V6N_edge* edge) : edge_(edge) {}

    V6N_edge* edge() const { return edge_; }
    void add(double t, double tolerance);
    int count() const { return static_cast<int>(parameters_.size()); }
    double parameter(int i) const { return parameters_[i]; }
    bool empty() const { return parameters_.empty(); }

private:
    V6N_edge* edge_;
    std::vector<double> parameters_;
};

// Whether two analytic geometries touch: a pair of their distance extrema
// lies closer than the resolution. Kinds without extrema never touch.
V6N_API bool VZ_touches_geometry(VZ_geometry* a, VZ_geometry* b, const VZ_resolution* res);
// Whether the edge's geometry touches the surface of any of the faces.
V6N_API bool V6N_edge_touches_a_face(V6N_edge* edge, V6N_face_stack* faces);

#endif
