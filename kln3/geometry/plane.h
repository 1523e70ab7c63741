#ifndef KLN3_GEOMETRY_PLANE_H
#define KLN3_GEOMETRY_PLANE_H

#include "kln3/base/pla_3d.h"
#include "kln3/geometry/geometry.h"

// A plane: its base point and normal, cached.
class KLN3_API KLN3_plane : public KLN3_geometry {
public:
    KLN3_plane(KLN3_g3_globals& g, KLN3_application_geometry* application, KLN3_internal_geometry* internal,
               KLN3_base_frustum* frustum);
    ~KLN3_plane() override;

    bool update_cache(bool check) override;
    KLN3_vec_3d plane_base_point() override;
    KLN3_dir_3d plane_normal() override;

private:
    KLN3_pla_3d m_plane;
};

#endif
