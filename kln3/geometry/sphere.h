#ifndef KLN3_GEOMETRY_SPHERE_H
#define KLN3_GEOMETRY_SPHERE_H

#include "kln3/base/sph_3d.h"
#include "kln3/geometry/geometry.h"

// A sphere: its centre and radius, cached.
class KLN3_API KLN3_sphere : public KLN3_geometry {
public:
    KLN3_sphere(KLN3_g3_globals& g, KLN3_application_geometry* application, KLN3_internal_geometry* internal,
                KLN3_base_frustum* frustum);
    ~KLN3_sphere() override;

    bool update_cache(bool check) override;
    KLN3_vec_3d sphere_centre() override;
    double sphere_radius() override;

private:
    KLN3_sph_3d m_sphere;
};

#endif
