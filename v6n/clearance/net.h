#ifndef V6N_CLEARANCE_NET_H
#define V6N_CLEARANCE_NET_H

// The facet net of a facetted face: points in the face's model space and
// planar facets over them, each a cycle of point indices. A facetted
// face builds its net from the host's facet data on first use; the net
// surface hands it (or a copy placed by the face's transform) to the
// collision, containment and nearest-point code. While the world's
// path-preprocessing flag is set, the alternative net, when there is one,
// stands in for the net.

#include "v6n/model/vec3.h"
#include "v6n_export.h"

class VZ_resolution;
class VZ_transform3;

class V6N_API VZ_net {
public:
    // An empty net.
    VZ_net();
    // A net from host facet data: n_points points of three doubles each,
    // n_facets facets whose vertex counts are facet_sizes and whose vertex
    // indices follow one another in indices.
    VZ_net(int n_points, const double* points, int n_facets, const int* facet_sizes, const int* indices,
           const VZ_resolution* res);
    VZ_net(const VZ_net&) = delete;
    VZ_net& operator=(const VZ_net&) = delete;

    virtual ~VZ_net();

    // The unit normal of a facet from its vertex cycle (the sum of the
    // cross products of its consecutive vertices); (1, 0, 0) for a facet
    // without area.
    void facet_normal(VZ_vec3* normal, int facet) const;
    // The first vertex index of a facet in the index array.
    int facet_start(int facet) const { return facet_starts[facet]; }

    const VZ_resolution* resolution = nullptr;
    int point_count = 0;
    VZ_vec3* points = nullptr;      // counted core-memory array
    int facet_count = 0;
    int* facet_sizes = nullptr;     // counted, one per facet
    int* facet_starts = nullptr;    // counted, one per facet
    int* facet_indices = nullptr;   // counted, the facets' cycles one after another
    // Owned; handed out instead of this net during path preprocessing.
    VZ_net* alternative = nullptr;

protected:
    // Copies the facets of another net (not its points).
    bool copy_facets(const VZ_net& source);
    void free_arrays();
};

// A net whose points are another net's placed by a transform.
class V6N_API VZ_transformed_net : public VZ_net {
public:
    VZ_transformed_net() = default;
    ~VZ_transformed_net() override;

    // Copies the source's facets and its points placed by the transform
    // (copied unchanged without one); false when memory runs out.
    bool transform_from(VZ_transform3 const* transform, VZ_net const* source);
};

#endif
