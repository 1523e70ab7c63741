#ifndef V6N_HIDDEN_VIEW_H
#define V6N_HIDDEN_VIEW_H

// The view of a hidden-line pass: the unit view vector (pointing from the
// scene towards the viewer), the screen axes, the eye distance and the
// perspective and spherical flags, on the world's tolerances.

#include "v6n/model/vec3.h"
#include "v6n_export.h"

class VZ_resolution;
class VZ_ray3;
class VZ_box2;
class VZ_xbox3;

class V6N_API VZ_view {
public:
    // A parallel view along the unit vector of (1, -2, 1.5), reference point
    // at the origin, eye distance -1.
    explicit VZ_view(const VZ_resolution* resolution);

    const VZ_resolution* resolution() const { return resolution_; }
    const VZ_vec3& view_vector() const { return unit_view_; }
    const VZ_vec3& x_axis() const { return x_axis_; }
    const VZ_vec3& y_axis() const { return y_axis_; }
    double eye_distance() const { return eye_distance_; }
    bool perspective() const { return perspective_; }
    // Views whose directions are angles (their boxes are spherical).
    bool spherical() const { return spherical_; }

    // The 2D point of a 3D point in a parallel view: its coordinates along
    // the screen axes from the reference point.
    void project_point(const VZ_vec3& p, double* x, double* y) const;
    // The 2D line of a 3D ray: its point (x, y) and direction (dx, dy).
    // False in a perspective or spherical view, and for a ray along the
    // line of sight (its projected direction shorter than resnor).
    bool project_ray(const VZ_ray3& ray, double* x, double* y, double* dx, double* dy) const;
    // The 2D view box of a box in its frame: the box of its projected
    // corners widened by resabs; infinite when a corner has no projection
    // (in a perspective or spherical view).
    void set_box_from_xbox(VZ_box2* box2, const VZ_xbox3& xbox) const;

private:
    const VZ_resolution* resolution_;
    VZ_vec3 reference_;
    VZ_vec3 unit_view_;
    VZ_vec3 x_axis_;
    VZ_vec3 y_axis_;
    VZ_vec3 w_axis_;
    double eye_distance_;
    bool perspective_;
    bool spherical_;
    VZ_vec3 view_as_set_;
};

#endif
