#ifndef V6N_GEOMETRY_VIEW_DIRECTION_CON2_H
#define V6N_GEOMETRY_VIEW_DIRECTION_CON2_H

// A cone of 2D directions in a view: an axis direction (x, y) and a half
// angle in radians. A half angle of exactly pi is the cone of every
// direction. The clash tests widen the cones by s = resabs / scale, the
// linear resolution seen at the distance `scale`.

#include "v6n_export.h"

class VZ_resolution;

class V6N_API VZ_direction_con2 {
public:
    // The full cone.
    VZ_direction_con2() { set_full(); }
    VZ_direction_con2(double x, double y, double half_angle) : x_(x), y_(y), half_angle_(half_angle) {}

    void set(double x, double y, double half_angle)
    {
        x_ = x;
        y_ = y;
        half_angle_ = half_angle;
    }
    // (1, 0) with half angle pi.
    void set_full();

    double x() const { return x_; }
    double y() const { return y_; }
    double half_angle() const { return half_angle_; }

    // The two cones share a direction.
    bool clash(const VZ_direction_con2& other, const VZ_resolution* res, double scale) const;
    // The direction (x, y) lies in the cone.
    bool clash(double x, double y, const VZ_resolution* res, double scale) const;
    // As clash, each cone taken with its opposite.
    bool clash_double(const VZ_direction_con2& other, const VZ_resolution* res, double scale) const;

private:
    double x_;
    double y_;
    double half_angle_;
};

#endif
