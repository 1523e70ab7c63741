#ifndef KLN3_BASE_PLA_3D_H
#define KLN3_BASE_PLA_3D_H

#include "kln3/include/kln3_export.h"
#include "kln3/base/dir_3d.h"
#include "kln3/base/vec_3d.h"

class KLN3_ray_3d;

// A plane: a base point and a unit normal.
class KLN3_API KLN3_pla_3d : public KLN3_geo_3d {
public:
    KLN3_pla_3d() = default;
    KLN3_pla_3d(const KLN3_vec_3d& point, const KLN3_dir_3d& normal)
        : m_point(point), m_normal(normal)
    {
    }
    // The plane of a plane geometry (its base point and normal) under its
    // current transform.
    explicit KLN3_pla_3d(KLN3_geometry* g);

    const KLN3_vec_3d& base_point() const { return m_point; }
    // The unit normal.
    const KLN3_dir_3d& direction() const { return m_normal; }

    void erase() override { delete this; }
    KLN3_geometry_type type() const override { return KLN3_GT_PLANE; }
    const KLN3_vec_3d* vec() const override { return &m_point; }
    KLN3_vec_3d* vec() override { return &m_point; }
    const KLN3_pla_3d* pla() const override { return this; }
    KLN3_pla_3d* pla() override { return this; }
    const KLN3_dir_3d* dir() const override { return &m_normal; }
    void set_direction(KLN3_g3_globals&, const KLN3_dir_3d& normal) override { m_normal = normal; }
    KLN3_vec_3d projected_vec(KLN3_g3_globals& globals, const KLN3_vec_3d& p) const override;

    // Unsigned distance of p from the plane.
    double distance_to_vec(KLN3_g3_globals& globals, const KLN3_vec_3d& p) const;

    using KLN3_geo_3d::coincident;
    // Whether the line lies in the plane (the line's own test).
    bool coincident(KLN3_g3_globals& globals, const KLN3_ray_3d& line,
                    KLN3_current_accuracy accuracy) const;
    // The line of two planes: 1 one line written to out, 2 coincident planes,
    // -1 parallel distinct planes (out unchanged on 2 and -1).
    int intersect_pla(KLN3_g3_globals& globals, KLN3_ray_3d* out, const KLN3_pla_3d& other,
                      KLN3_current_accuracy accuracy) const;
    // The point of a line on the plane: 0 one point written to out, 1 the
    // line lies in the plane, -1 the line runs parallel off the plane (out
    // unchanged on 1 and -1).
    int intersect_ray(KLN3_g3_globals& globals, KLN3_vec_3d* out, const KLN3_ray_3d& line,
                      KLN3_current_accuracy accuracy) const;

private:
    KLN3_vec_3d m_point;
    KLN3_dir_3d m_normal;
};

#endif
