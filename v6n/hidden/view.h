#ifndef V6N_HIDDEN_VIEW_H
#define V6N_HIDDEN_VIEW_H

// The view of a hidden-line pass: the unit view vector (pointing from the
// scene towards the viewer), the screen axes, the eye distance and the
// perspective and spherical flags, on the world's tolerances.

#include "v6n/model/vec3.h"
#include "v6n_export.h"

class VZ_resolution;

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
    // The eye point in a perspective view; the unit view vector in a
    // parallel one.
    const VZ_vec3& eye() const { return view_as_set_; }

    // A parallel view along v (towards the viewer), or a perspective view
    // from the eye point v. False when the view did not change within the
    // resolution: the same flag with the eye moved by less than resabs, or
    // the direction turned by less than resnor and not reversed.
    bool set_viewpoint(const VZ_vec3& v, bool perspective_view);
    // The screen axes for the planar projection from the view direction:
    // the world axis most nearly perpendicular to it, projected into the
    // view plane, and its cross product with the direction.
    void set_axes();
    // out = eye - p, made a unit vector; false, with out left as the plain
    // difference, when it is shorter than resabs. Meaningful in perspective.
    bool unit_vector_to_eye(VZ_vec3* out, const VZ_vec3& p) const;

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
