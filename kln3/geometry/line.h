#ifndef KLN3_GEOMETRY_LINE_H
#define KLN3_GEOMETRY_LINE_H

#include "kln3/base/ray_3d.h"
#include "kln3/geometry/geometry.h"

// A line: its base point and direction, cached.
class KLN3_API KLN3_line : public KLN3_geometry {
public:
    KLN3_line(KLN3_g3_globals& g, KLN3_application_geometry* application, KLN3_internal_geometry* internal,
              KLN3_base_frustum* frustum);
    // A bare line on a ray.
    KLN3_line(KLN3_g3_globals& g, const KLN3_ray_3d& ray);
    ~KLN3_line() override;

    bool update_cache(bool check) override;
    void apply_transform_internal() override;
    KLN3_vec_3d line_base_point() override;
    KLN3_dir_3d line_direction() override;

    // The cached line.
    KLN3_ray_3d ray() const { return m_ray; }

private:
    KLN3_ray_3d m_ray;
};

#endif
