#ifndef V6N_GEOMETRY_SURFACES_NETSURFACE_H
#define V6N_GEOMETRY_SURFACES_NETSURFACE_H

// The surface of a facetted face: the face's facet net, which the face
// builds from the host's facet data on first use, and on demand a copy of
// it placed by the face's current transform, kept until the transform
// changes. It has no parameterisation; the collision, containment,
// nearest-point and face-intersection code work on the nets it hands out.

#include "v6n/core/mutex.h"
#include "v6n/geometry/curves/geometry.h"
#include "v6n_export.h"

class VZ_net;
class VZ_transformed_net;

class V6N_API VZ_netsurface : public VZ_surface {
public:
    VZ_netsurface(V6N_AG* host_object, VZ_world* world);

    ~VZ_netsurface() override;
    void detach_geom3() override;
    VZ_geometry_type identify() const override;
    bool am_i_a(VZ_geometry_type type) const override;
    bool DBG_check() override;

protected:
    VZ_vec3 surface_normal(VZ_svec* point, bool* ok) override;
    bool normal_curvature(VZ_svec* point, VZ_vec3 const& normal, VZ_vec3 const& direction, double* k) override;

public:
    bool mid_svec(VZ_svec* out, bool off_centre) override;
    bool is_swept(VZ_vec3* direction, bool* planar) override;
    bool is_in_silhouette(VZ_view* view) override;
    silhouette_plane_result silhouette_plane(VZ_view* view, VZ_pla3* plane) override;

    // A net surface sharing this surface's net, with its own lock and no
    // placed copy; null when memory runs out.
    VZ_netsurface* replicate_netsurface();
    // Asks the face to build the net unless it exists; false when the host
    // gives no facet data.
    bool ensure_net();
    // The net in model space, or (transformed set) placed by the face's
    // transform, built once per placement; the alternative net while the
    // world preprocesses a path. Null while no net is built.
    VZ_net* get_net(bool transformed);

    // The face stores the net it builds here.
    void set_net(VZ_net* n) { net = n; }
    VZ_net* model_net() const { return net; }

protected:
    VZ_net* net = nullptr;
    V6N_mutex net_mutex;
    VZ_transform3* net_transform = nullptr;
    VZ_transformed_net* transformed_net = nullptr;

private:
    // Drops the placed copy and its transform; under net_mutex.
    void drop_transformed_net();
};

#endif
