#ifndef KLN3_BASE_RAY_3D_H
#define KLN3_BASE_RAY_3D_H

#include "kln3/include/kln3_export.h"
#include "kln3/base/dir_3d.h"
#include "kln3/base/vec_3d.h"

// An infinite line: a base point and a unit direction.
class KLN3_API KLN3_ray_3d : public KLN3_geo_3d {
public:
    KLN3_ray_3d() = default;
    KLN3_ray_3d(const KLN3_vec_3d& point, const KLN3_dir_3d& direction)
        : m_point(point), m_direction(direction)
    {
    }
    // The line of a line-like geometry (a line, or the axis of a cylinder,
    // cone, circle or spin surface) under its current transform.
    explicit KLN3_ray_3d(KLN3_geometry* g);

    const KLN3_vec_3d& base_point() const { return m_point; }
    const KLN3_dir_3d& direction() const { return m_direction; }

    void erase() override { delete this; }
    KLN3_geometry_type type() const override { return KLN3_GT_LINE; }
    const KLN3_vec_3d* vec() const override { return &m_point; }
    KLN3_vec_3d* vec() override { return &m_point; }
    const KLN3_ray_3d* ray() const override { return this; }
    KLN3_ray_3d* ray() override { return this; }
    const KLN3_dir_3d* dir() const override { return &m_direction; }
    // Whether the line lies in the plane: its direction perpendicular to the
    // normal (within the angular resolution) and its base point on the plane.
    bool coincident(KLN3_g3_globals& globals, const KLN3_pla_3d& plane,
                    KLN3_current_accuracy accuracy) const override;
    void set_direction(KLN3_g3_globals&, const KLN3_dir_3d& direction) override
    {
        m_direction = direction;
    }
    KLN3_vec_3d projected_vec(KLN3_g3_globals& globals, const KLN3_vec_3d& p) const override;
    bool curve_tangent_dir(KLN3_g3_globals&, KLN3_dir_3d* out, KLN3_help_point*) override
    {
        *out = m_direction;
        return true;
    }

    // Distance of p from the line.
    double distance_to_vec(KLN3_g3_globals& globals, const KLN3_vec_3d& p) const;
    // The unit direction perpendicular to the line from the line towards p;
    // any direction orthogonal to the line when p lies on it.
    KLN3_dir_3d orthogonal_vec(KLN3_g3_globals& globals, const KLN3_vec_3d& p) const;
    // The unit common normal u x v of this line and the other; for lines
    // parallel within the angular resolution, the unit direction from the
    // other line towards this base point.
    KLN3_dir_3d canonical_direction(KLN3_g3_globals& globals, const KLN3_ray_3d& other) const;
    // (this base point - other base point) . r, with r the given reference
    // direction, or the canonical direction of the pair when none is given.
    double signed_distance_to_ray(KLN3_g3_globals& globals, const KLN3_ray_3d& other,
                                  const KLN3_dir_3d* reference) const;
    // The mutually nearest points of this line and the other; for lines
    // parallel within the angular resolution, this base point and its foot
    // on the other line, and false.
    bool nearest_vec_to_ray(KLN3_g3_globals& globals, KLN3_vec_3d* out_this, KLN3_vec_3d* out_other,
                            const KLN3_ray_3d& other, KLN3_current_accuracy accuracy) const;


    // Nearest points and stationary-distance pairs against another primitive.
    using KLN3_geo_3d::near_point;
    bool near_point(KLN3_g3_globals& globals, KLN3_vec_3d* mine, KLN3_vec_3d* theirs, KLN3_geo_3d* other,
                    bool flag) override;
    bool turning_point(KLN3_g3_globals& globals, KLN3_help_point* start, KLN3_geo_3d* other,
                       KLN3_help_point* other_start, KLN3_help_point* result, KLN3_help_point* other_result,
                       KLN3_nr_info* nr_info, bool flag, KLN3_nr_data_manager* manager) override;
    bool minimum_approach(KLN3_g3_globals& globals, KLN3_help_point* mine, KLN3_help_point* theirs,
                          KLN3_geo_3d* other, bool use_start, bool flag) override;

private:
    KLN3_vec_3d m_point;
    KLN3_dir_3d m_direction;
};

#endif
