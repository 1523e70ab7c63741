#ifndef KLN3_GEOMETRY_CYLINDER_H
#define KLN3_GEOMETRY_CYLINDER_H

#include "kln3/base/cyl_3d.h"
#include "kln3/geometry/geometry.h"

// A cylinder: its axis line and radius, cached.
class KLN3_API KLN3_cylinder : public KLN3_geometry {
public:
    KLN3_cylinder(KLN3_g3_globals& g, KLN3_application_geometry* application, KLN3_internal_geometry* internal,
                  KLN3_base_frustum* frustum);
    // A bare cylinder with the transform copies of other, caching other's
    // cylinder where other stands untransformed.
    explicit KLN3_cylinder(KLN3_geometry* other);
    ~KLN3_cylinder() override;

    bool update_cache(bool check) override;
    KLN3_vec_3d cylinder_centre() override;
    KLN3_dir_3d cylinder_axis_dir() override;
    double cylinder_radius() override;

    // The cached cylinder.
    KLN3_cyl_3d cyl() const { return m_cylinder; }

private:
    KLN3_cyl_3d m_cylinder;
};

#endif
