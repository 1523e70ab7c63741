#ifndef V6N_HIDDEN_VIEW_H
#define V6N_HIDDEN_VIEW_H

// The view of a hidden-line pass: the unit view vector (pointing from the
// scene towards the viewer), the screen axes, the eye distance and the
// perspective and spherical flags, on the world's tolerances.

#include <cstdint>

#include "v6n/model/vec3.h"
#include "v6n_export.h"

class VZ_resolution;
class VZ_ray3;
class VZ_box2;
class VZ_box3;
class VZ_xbox3;
class VZ_transform3;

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
    bool spherical() const { return spherical_; }
    const VZ_vec3& reference() const { return reference_; }

    // The depth of a point: its distance from the eye in a perspective
    // view, else minus its height along the view vector above the
    // reference point.
    double depth(const VZ_vec3& point) const;
    // The screen coordinates of a point; false when it has none (at or
    // behind the eye of a perspective view).
    bool project_point(const VZ_vec3& point, VZ_vec2* out) const;
    // The view box of one point (infinite when the point has no projection).
    void set_point_box(VZ_box2* box, const VZ_vec3& point) const;
    void invalidate_box(VZ_box2* box) const;
    // True when the point's projection lies in the box, or when the point
    // has no projection.
    bool is_point_in_view_box(VZ_box2* box, const VZ_vec3& point) const;
    // The depths of the corners of a box placed by a transform (null for
    // none) widen [low, high].
    void depth_range_of_box(const VZ_box3& box, const VZ_transform3* t, double* low, double* high) const;
    // The mask of the 32 view-plane direction sectors of a direction, the
    // neighbouring sector added within the angular resolution of a border;
    // 0 in a perspective view, for a vector shorter than resabs or along
    // the line of sight.
    std::uint32_t direction_sectors(const VZ_vec3& direction) const;
    // The sectors swept from one direction to the other the shorter way
    // round.
    std::uint32_t sectors_between(const VZ_vec3& from, const VZ_vec3& to) const;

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
