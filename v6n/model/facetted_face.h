#ifndef V6N_MODEL_FACETTED_FACE_H
#define V6N_MODEL_FACETTED_FACE_H

// A face whose geometry is a net of facets that the host supplies: a face
// given only as facets, or the single face that stands for a whole set at
// its first level of detail. The net is built on first use; the curves of
// its edges become polylines through net points.

#include <cstdint>

#include "v6n/core/mutex.h"
#include "v6n/core/stack.h"
#include "v6n/model/face.h"
#include "v6n_export.h"

class VZ_netsurface;
class VZ_net;

// The net point indices along one edge of a facetted face.
struct V6N_edge_facet_record {
    std::int32_t count;
    std::int32_t* indices;  // counted core-memory array
    V6N_edge* edge;
};

class V6N_API V6N_facetted_face : public V6N_face {
public:
    V6N_facetted_face(V6N_AG* ag, int tag, VZ_netsurface* surface, VZ_world* world, V6N_primitive* master);

    ~V6N_facetted_face() override;
    void redefine_geometry() override;
    V6N_primitive_type identify() const override;
    bool am_i_a(V6N_primitive_type type) const override;
    VZ_geometry* geometry() const override;
    void determine_hierarchical_analytic_status() override;
    void actually_set_box() override;
    VZ_surface* surface() const override;
    bool on_solid() override;
    V6N_face* replicate_face_geometry() override;

    VZ_netsurface* net_surface() const { return net_surface_; }
    // Builds the net from the host's facet data once; false when the host
    // gives none.
    bool make_facet_net();
    bool load_edge_facets();
    bool make_and_check_facet_net();
    int edge_facet_count() const { return records_ ? records_->size() : 0; }
    // The box of the net's points, and the transform that places it; null
    // without a net.
    VZ_box3* facet_net_box();
    VZ_transform3* facet_net_transform();
    bool point_in_facet_net(bool* on_net, const VZ_vec3& point, int flag);
    bool point_on_facet_net_boundary(bool* on_boundary, const VZ_vec3& point);
    // The hit of the ray with the net nearest along it; false without one.
    bool ray_through_facet_net(const VZ_ray3& ray, VZ_vec3* hit);

private:
    VZ_net* net() const;
    // The facet that holds a point of the net's frame, or -1.
    int facet_of(const VZ_vec3& p) const;
    // Whether p lies within resabs of a net edge that one facet uses only,
    // or at a boundary net point.
    bool on_net_boundary(const VZ_vec3& p) const;
    VZ_vec3 into_net_frame(const VZ_vec3& p) const;

    VZ_netsurface* net_surface_;
    VZ_stack* records_;
    V6N_mutex net_lock_;
    VZ_box3 net_box_;
};

#endif
