#ifndef KLN3_BASE_CIR_3D_H
#define KLN3_BASE_CIR_3D_H

#include <limits>

#include "kln3/include/kln3_export.h"
#include "kln3/base/par_3d.h"
#include "kln3/base/ray_3d.h"
#include "kln3/place/root1.h"

class KLN3_rotation_3d;

// A circle: its axis (centre and the unit normal of its plane), two
// reference directions in the plane (parameters 0 and pi/2) and its radius.
class KLN3_API KLN3_cir_3d : public KLN3_par_3d {
public:
    // A placeholder to be assigned before use: centre at the origin, normal
    // and both reference directions along the x axis, radius not set.
    KLN3_cir_3d();
    // Radius |r| about the plane's base point, in the plane; the reference
    // directions are derived from the normal.
    KLN3_cir_3d(KLN3_g3_globals& globals, const KLN3_pla_3d& plane, double r);
    // Radius |r| about centre, normal to axis.
    KLN3_cir_3d(KLN3_g3_globals& globals, const KLN3_vec_3d& centre, const KLN3_dir_3d& axis, double r);
    // The circle of a circle geometry, the central circle of a torus or the
    // base circle of a cone, under its current transform. The reference
    // directions are the geometry's own in-plane axes where it has them
    // (or x and y when given), else an orthogonal pair.
    explicit KLN3_cir_3d(KLN3_geometry* g);
    KLN3_cir_3d(KLN3_geometry* g, const KLN3_dir_3d* x, const KLN3_dir_3d* y);

    KLN3_ray_3d axis() const { return m_axis; }
    KLN3_vec_3d centre() const { return m_axis.base_point(); }
    KLN3_dir_3d direction() const { return m_axis.direction(); }
    KLN3_dir_3d x_axis() const { return m_x_axis; }
    KLN3_dir_3d y_axis() const { return m_y_axis; }
    double radius() const { return m_radius; }
    // The plane of the circle: through the centre, normal to the axis.
    KLN3_pla_3d plane() const;

    void erase() override { delete this; }
    KLN3_geometry_type type() const override { return KLN3_GT_CIRCLE; }
    // A circle answers as its centre, its axis and its normal.
    const KLN3_vec_3d* vec() const override { return m_axis.vec(); }
    KLN3_vec_3d* vec() override { return m_axis.vec(); }
    const KLN3_ray_3d* ray() const override { return &m_axis; }
    KLN3_ray_3d* ray() override { return &m_axis; }
    const KLN3_cir_3d* cir() const override { return this; }
    KLN3_cir_3d* cir() override { return this; }
    const KLN3_dir_3d* dir() const override { return m_axis.dir(); }
    // New normal; the reference directions are derived from it.
    void set_direction(KLN3_g3_globals& globals, const KLN3_dir_3d& normal) override;

    // The point and derivatives at the angle t from the first reference
    // direction towards the second.
    void curve_evaluator(KLN3_g3_globals& globals, double t, KLN3_vec_3d* position, KLN3_vec_3d* first,
                         KLN3_vec_3d* second, KLN3_discontinuity_side side) override;
    // The angle of p about the axis from the first reference direction
    // towards the second, in [0, 2 pi).
    double parameter_point(KLN3_g3_globals& globals, const KLN3_vec_3d& p) const;
    // [0, 2 pi], periodic.
    KLN3_parametric_type parametric_limits(double* low, double* high) override;
    double parametric_accuracy() override;

    // Moves the centre only.
    void set_centre(const KLN3_vec_3d& centre);
    // Stores the radius as given.
    void set_radius(double r) { m_radius = r; }
    // Rotates the normal and both reference directions about the centre.
    void rotate(KLN3_g3_globals& globals, const KLN3_rotation_3d& rotation);

    // A crossing point of this circle with another circle in its plane:
    // -1 the circles do not meet, 1 they coincide (p is projected onto this
    // circle), 0 the crossing on the side that root selects (or, without a
    // root, the side p lies on) written to p.
    int intersect_coplanar_cir(KLN3_g3_globals& globals, KLN3_vec_3d* p, const KLN3_cir_3d& other,
                               const KLN3_root1* root, KLN3_current_accuracy accuracy) const;
    // The one-bit root of the crossing on p's side: 1 when p lies to the
    // left of the line of centres seen from the other centre along this
    // circle's normal, else 0 (also for concentric circles).
    KLN3_root1 intersect_coplanar_cir_root(KLN3_g3_globals& globals, const KLN3_vec_3d& p,
                                           const KLN3_cir_3d& other) const;

private:
    // Re-derives the reference directions when they are badly non-orthogonal.
    void verify_dirs(KLN3_g3_globals& globals);

    KLN3_ray_3d m_axis;
    KLN3_dir_3d m_x_axis;
    KLN3_dir_3d m_y_axis;
    double m_radius = std::numeric_limits<double>::quiet_NaN();
};

#endif
