#ifndef V6N_MODEL_PRIMITIVE_RECORDS_H
#define V6N_MODEL_PRIMITIVE_RECORDS_H

// The analytic primitive records of the engine: lines, planes, circles,
// cylinders, cones, spheres, tori and ellipses as plain values. Directions,
// normals and axes are unit vectors. The geometry objects own one record each
// and hand it out in world space; the tolerance calculator computes with them.

#include "v6n/model/vec3.h"
#include "v6n_export.h"

class VZ_resolution;

// A line: a point of it and its unit direction. It stands for the whole
// infinite line; "along the ray" means towards increasing parameter.
class V6N_API VZ_ray3 {
public:
    VZ_ray3() = default;
    VZ_ray3(const VZ_vec3& point, const VZ_vec3& direction) : point_(point), direction_(direction) {}

    const VZ_vec3& point() const { return point_; }
    const VZ_vec3& direction() const { return direction_; }
    VZ_vec3& point() { return point_; }
    VZ_vec3& direction() { return direction_; }

private:
    VZ_vec3 point_;
    VZ_vec3 direction_;
};

// A plane: a point of it and its unit normal (the layout of a line).
class V6N_API VZ_pla3 {
public:
    VZ_pla3() = default;
    VZ_pla3(const VZ_vec3& point, const VZ_vec3& normal) : point_(point), normal_(normal) {}

    const VZ_vec3& point() const { return point_; }
    const VZ_vec3& normal() const { return normal_; }
    VZ_vec3& point() { return point_; }
    VZ_vec3& normal() { return normal_; }

private:
    VZ_vec3 point_;
    VZ_vec3 normal_;
};

// A circle: its plane (centre and unit normal, the axis direction) followed
// by its radius. plane() gives the circle's plane wherever a plane is wanted.
class V6N_API VZ_cir3 {
public:
    VZ_cir3() = default;
    VZ_cir3(const VZ_vec3& centre, const VZ_vec3& normal, double radius)
        : plane_(centre, normal), radius_(radius) {}

    const VZ_vec3& centre() const { return plane_.point(); }
    const VZ_vec3& axis() const { return plane_.normal(); }
    double radius() const { return radius_; }
    const VZ_pla3& plane() const { return plane_; }
    VZ_vec3& centre() { return plane_.point(); }
    VZ_vec3& axis() { return plane_.normal(); }
    double& radius() { return radius_; }

    // The axis of the circle as a line through its centre.
    VZ_ray3 axis_line() const { return VZ_ray3(plane_.point(), plane_.normal()); }

    // Sets kinds[i] to 1 for every point that lies at the centre (nearer
    // than resabs) or on the circle's axis (within resnor seen from the
    // centre); the other kinds are left as they are.
    void mark_axial_points(int n, const VZ_vec3* points, int* kinds, const VZ_resolution* res) const;

private:
    VZ_pla3 plane_;
    double radius_ = 0.0;
};

// A cylinder: its axis line followed by its radius (the layout of a circle).
class V6N_API VZ_cyl3 {
public:
    VZ_cyl3() = default;
    VZ_cyl3(const VZ_vec3& point, const VZ_vec3& direction, double radius)
        : axis_(point, direction), radius_(radius) {}
    VZ_cyl3(const VZ_ray3& axis, double radius) : axis_(axis), radius_(radius) {}

    const VZ_ray3& axis() const { return axis_; }
    double radius() const { return radius_; }
    VZ_ray3& axis() { return axis_; }
    double& radius() { return radius_; }

private:
    VZ_ray3 axis_;
    double radius_ = 0.0;
};

// A cone: a point P on the axis, the unit axis A pointing from the apex
// through P, the radius at P, then the sine and cosine of the half angle.
// The cone opens towards +A.
class V6N_API VZ_con3 {
public:
    VZ_con3() = default;
    VZ_con3(const VZ_vec3& point, double radius, const VZ_vec3& axis, double sine, double cosine)
        : point_(point), axis_(axis), radius_(radius), sine_(sine), cosine_(cosine) {}

    const VZ_vec3& point() const { return point_; }
    const VZ_vec3& axis() const { return axis_; }
    double radius() const { return radius_; }
    double sine() const { return sine_; }
    double cosine() const { return cosine_; }
    VZ_vec3& point() { return point_; }
    VZ_vec3& axis() { return axis_; }
    double& radius() { return radius_; }
    double& sine() { return sine_; }
    double& cosine() { return cosine_; }

    VZ_vec3 apex() const { return point_ - axis_ * (radius_ * cosine_ / sine_); }

private:
    VZ_vec3 point_;
    VZ_vec3 axis_;
    double radius_ = 0.0;
    double sine_ = 0.0;
    double cosine_ = 0.0;
};

class V6N_API VZ_sph3 {
public:
    VZ_sph3() = default;
    VZ_sph3(const VZ_vec3& centre, double radius) : centre_(centre), radius_(radius) {}

    const VZ_vec3& centre() const { return centre_; }
    double radius() const { return radius_; }
    VZ_vec3& centre() { return centre_; }
    double& radius() { return radius_; }

private:
    VZ_vec3 centre_;
    double radius_ = 0.0;
};

// A torus: its spine circle (centre, unit axis, major radius), its minor
// radius and its type. A torus whose radii are equal within resabs is a horn
// torus; one whose minor radius is the larger intersects itself, and the
// record then stands for its outer (apple) or inner (lemon) part.
class V6N_API VZ_tor3 {
public:
    enum torus_type : int {
        VZ_TORUS_DOUGHNUT = 0,
        VZ_TORUS_APPLE = 1,
        VZ_TORUS_LEMON = 2,
        VZ_TORUS_HORN = 3
    };
    // The silhouette finder that suits the torus in a view.
    enum silfinder_type : int {
        VZ_TORUS_SILFINDER_PERSPECTIVE = 1,
        VZ_TORUS_SILFINDER_PARALLEL = 2,
        VZ_TORUS_SILFINDER_ORTHO = 3,
        VZ_TORUS_SILFINDER_DOUGHNUT = 4,
        VZ_TORUS_SILFINDER_FRUITY = 5,
        VZ_TORUS_SILFINDER_GENERAL = 6
    };

    VZ_tor3() = default;
    // Classifies the torus under the resolution's resabs.
    VZ_tor3(const VZ_vec3& centre, const VZ_vec3& axis, double major, double minor, bool apple,
            const VZ_resolution* res);
    // A torus of a type already known, stored as given.
    VZ_tor3(const VZ_vec3& centre, const VZ_vec3& axis, double major, double minor, torus_type type)
        : spine_(centre, axis, major), minor_(minor), type_(type) {}

    const VZ_vec3& centre() const { return spine_.centre(); }
    const VZ_vec3& axis() const { return spine_.axis(); }
    double major_radius() const { return spine_.radius(); }
    double minor_radius() const { return minor_; }
    torus_type type() const { return type_; }
    VZ_vec3& centre() { return spine_.centre(); }
    VZ_vec3& axis() { return spine_.axis(); }
    double& major_radius() { return spine_.radius(); }
    double& minor_radius() { return minor_; }
    torus_type& type() { return type_; }
    // The spine circle, the circle of the tube's centres.
    const VZ_cir3& spine() const { return spine_; }

private:
    VZ_cir3 spine_;
    double minor_ = 0.0;
    torus_type type_ = VZ_TORUS_DOUGHNUT;
};

// An ellipse: centre, unit normal (its plane), unit major direction U, unit
// minor direction V = normal x U, the two semi-axes a and b, and the scale of
// its parameter. Its point at parameter t is centre + a cos t U + b sin t V.
class V6N_API VZ_ell3 {
public:
    VZ_ell3() = default;
    VZ_ell3(const VZ_vec3& centre, const VZ_vec3& normal, const VZ_vec3& major_dir,
            const VZ_vec3& minor_dir, double major_radius, double minor_radius,
            double param_scale = 1.0)
        : plane_(centre, normal), major_dir_(major_dir), minor_dir_(minor_dir),
          major_radius_(major_radius), minor_radius_(minor_radius), param_scale_(param_scale) {}

    const VZ_vec3& centre() const { return plane_.point(); }
    const VZ_vec3& normal() const { return plane_.normal(); }
    const VZ_vec3& major_dir() const { return major_dir_; }
    const VZ_vec3& minor_dir() const { return minor_dir_; }
    double major_radius() const { return major_radius_; }
    double minor_radius() const { return minor_radius_; }
    double param_scale() const { return param_scale_; }
    const VZ_pla3& plane() const { return plane_; }
    VZ_vec3& centre() { return plane_.point(); }
    VZ_vec3& normal() { return plane_.normal(); }
    VZ_vec3& major_dir() { return major_dir_; }
    VZ_vec3& minor_dir() { return minor_dir_; }
    double& major_radius() { return major_radius_; }
    double& minor_radius() { return minor_radius_; }
    double& param_scale() { return param_scale_; }

private:
    VZ_pla3 plane_;
    VZ_vec3 major_dir_;
    VZ_vec3 minor_dir_;
    double major_radius_ = 0.0;
    double minor_radius_ = 0.0;
    double param_scale_ = 1.0;
};

#endif
