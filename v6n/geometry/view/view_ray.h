#ifndef V6N_GEOMETRY_VIEW_VIEW_RAY_H
#define V6N_GEOMETRY_VIEW_VIEW_RAY_H

// A 3D ray as a view sees it: its 2D line in view coordinates, the compass
// kind of its projected direction, and three view boxes (the whole ray, the
// half ahead of its point and the half behind) that a view fills when the
// ray cannot be projected as a line.
//
// Kinds: -1 no 2D line (or a spherical view); 1 along +x, 5 along -x,
// 3 along +y, 7 along -y; 2 towards +x +y, 4 towards -x +y, 6 towards
// -x -y, 8 towards +x -y.

#include "v6n/geometry/view/box2.h"
#include "v6n_export.h"

class VZ_view;
class VZ_ray3;

class V6N_API VZ_view_ray {
public:
    VZ_view_ray(const VZ_view* view, const VZ_ray3& ray);

    void set_for_view(const VZ_view* view, const VZ_ray3& ray);

    int kind() const { return kind_; }
    double x() const { return x_; }
    double y() const { return y_; }
    double dx() const { return dx_; }
    double dy() const { return dy_; }
    // The line a X + b Y = c of the ray.
    double a() const { return line_[0]; }
    double b() const { return line_[1]; }
    double c() const { return line_[2]; }
    const VZ_box2& union_box() const { return union_box_; }
    const VZ_box2& forward_box() const { return forward_box_; }
    const VZ_box2& backward_box() const { return backward_box_; }

    // -1 when b misses the forward box; else 0 when it also meets the
    // backward box, 1 when not.
    int classify_box(const VZ_box2* b) const;
    // The whole ray's box meets b.
    bool overlaps(const VZ_box2* b) const;
    // How far the 2D ray runs towards the far sides of b; *ok false (and 0)
    // for a ray of kind -1.
    double extent_in_box(const VZ_box2& b, bool* ok) const;

private:
    double x_;
    double y_;
    double dx_;
    double dy_;
    int kind_;
    double line_[3];
    VZ_box2 union_box_;
    VZ_box2 forward_box_;
    VZ_box2 backward_box_;
};

#endif
