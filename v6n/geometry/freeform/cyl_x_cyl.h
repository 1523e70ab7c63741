#ifndef V6N_GEOMETRY_FREEFORM_CYL_X_CYL_H
#define V6N_GEOMETRY_FREEFORM_CYL_X_CYL_H

// The curves where two circular cylinders, or a sphere and a cylinder, meet:
// marched curves made for one configuration (parallel, crossing, touching,
// passing through) and one branch of it. The factories classify a pair and
// make the curve of a branch when there is one; a companion makes the
// circle where two spheres meet.
//
// A cylinder is seven doubles (a point of its axis, its unit axis, its
// radius), a sphere four (centre, radius).

#include "v6n/geometry/curves/track.h"
#include "v6n/model/vec3.h"
#include "v6n_export.h"

class VZ_world;
class VZ_resolution;
class VZ_circle;

// Two cylinders and a branch: the one with the larger radius first (the
// first given when the radii are equal), the branch sign, and the common
// perpendicular of their axes (feet on the first and the second axis, the
// gap between them and its length).
struct V6N_API VZ_cylinder_pair {
    double first[7] = {};
    double second[7] = {};
    double sign = 1.0;
    VZ_vec3 cross;   // first axis x second axis
    double cos = 0.0;
    double sin = 0.0;
    VZ_vec3 offset;  // second point - first point
    VZ_vec3 foot1;
    VZ_vec3 foot2;
    VZ_vec3 gap;     // foot2 - foot1
    double distance = 0.0;
};

// Makes the record of a pair of cylinders; sign -1 when the flag is set,
// else +1. Parallel axes (sin below the sine of the angular resolution)
// take the first point as foot1.
V6N_API VZ_cylinder_pair VZ_make_cylinder_pair(const double a[7], const double b[7], bool branch_flag,
                                               const VZ_resolution* res);

// A sphere and a cylinder and a branch.
struct V6N_API VZ_sphere_cylinder_pair {
    double sphere[4] = {};
    double cylinder[7] = {};
    double sign = 1.0;
    VZ_vec3 offset;  // cylinder point - sphere centre
    VZ_vec3 foot;    // the foot of the centre on the axis
    VZ_vec3 centre_to_foot;
    double distance = 0.0;
};

V6N_API VZ_sphere_cylinder_pair VZ_make_sphere_cylinder_pair(const double sphere[4], const double cylinder[7],
                                                             bool branch_flag);

namespace Orvane::v6n::v1 {

class V6N_API VZ_cyl_x_cyl : public VZ_track {
public:
    // Copies the pair and the configuration and derives the curve's
    // constants and frame.
    VZ_cyl_x_cyl(VZ_world* world, const VZ_cylinder_pair& pair, int kind);
    ~VZ_cyl_x_cyl() override;

    const VZ_cylinder_pair& pair() const { return pair_; }
    int kind() const { return kind_; }
    double ratio() const { return ratio_; }
    double relative_distance() const { return relative_distance_; }
    double shifted_ratio() const { return shifted_ratio_; }
    double angle() const { return angle_; }
    const VZ_vec3& u() const { return u_; }
    const VZ_vec3& w() const { return w_; }

private:
    VZ_cylinder_pair pair_;
    int kind_;
    double ratio_;
    double relative_distance_;
    double shifted_ratio_;
    double angle_;
    VZ_vec3 u_;
    VZ_vec3 w_;
};

class V6N_API VZ_sph_x_cyl : public VZ_track {
public:
    VZ_sph_x_cyl(VZ_world* world, const VZ_sphere_cylinder_pair& pair, int kind);
    ~VZ_sph_x_cyl() override;

    const VZ_sphere_cylinder_pair& pair() const { return pair_; }
    int kind() const { return kind_; }
    double ratio() const { return ratio_; }
    double relative_distance() const { return relative_distance_; }
    double shifted_ratio() const { return shifted_ratio_; }
    double angle() const { return angle_; }
    const VZ_vec3& u() const { return u_; }
    const VZ_vec3& w() const { return w_; }

private:
    VZ_sphere_cylinder_pair pair_;
    int kind_;
    double ratio_;
    double relative_distance_;
    double shifted_ratio_;
    double angle_;
    VZ_vec3 u_;
    VZ_vec3 w_;
};

// The configuration of a cylinder pair (1 to 14) and of a sphere and a
// cylinder (0 no curve, else 1, 2, 6, 7, 8).
V6N_API int VZ_classify_cyl_x_cyl(const VZ_cylinder_pair& pair, const VZ_resolution* res);
V6N_API int VZ_classify_sph_x_cyl(const VZ_sphere_cylinder_pair& pair, const VZ_resolution* res);
// The curve of one branch of a pair, made in the core memory, or null when
// the configuration has no curve. Freed with V6N_core_delete.
V6N_API VZ_curve* VZ_make_cyl_x_cyl(VZ_world* world, const double a[7], const double b[7], bool branch_flag);
V6N_API VZ_curve* VZ_make_sph_x_cyl(VZ_world* world, const double sphere[4], const double cylinder[7],
                                    bool branch_flag);
// The circle where two spheres meet, or null.
V6N_API VZ_curve* VZ_sph_x_sph_circle(VZ_world* world, const double a[4], const double b[4]);

}  // namespace Orvane::v6n::v1

// Up to seven intersection curves of two cylinders: both branches of the
// cylinders against each other, of the sphere at the first cylinder's point
// (with its radius) against the second cylinder, of the sphere at the second
// cylinder's point against the first, and the circle of the two spheres.
// A second branch is made only when the first exists. The number written to
// curves[0 .. 6].
V6N_API int VZ_cylinder_pair_curves(VZ_world* world, const double a[7], const double b[7], VZ_curve* curves[7]);

#endif
