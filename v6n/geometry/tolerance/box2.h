#ifndef V6N_GEOMETRY_TOLERANCE_BOX2_H
#define V6N_GEOMETRY_TOLERANCE_BOX2_H

// A box in the view plane: a set flag, the low and high corners and the
// kind of box (rectangular in screen coordinates, or spherical: two angles
// of a perspective view). An unset box extends to the box or point it is
// extended by.

#include "v6n/model/vec3.h"
#include "v6n_export.h"

class VZ_resolution;

class V6N_API VZ_box2 {
public:
    VZ_box2() { unset_box(); }

    bool is_set() const { return set_; }
    bool is_spherical() const { return spherical_; }
    void set_spherical(bool on) { spherical_ = on; }
    const VZ_vec2& low() const { return low_; }
    const VZ_vec2& high() const { return high_; }

    void unset_box();
    void set_box(const VZ_vec2& p);
    void set_box(const VZ_vec2& low, const VZ_vec2& high);
    void set_infinite(double inf);
    void extend_box(const VZ_vec2& p);
    // Widened by d on every side (nothing for an unset box).
    void extend_box(double d);
    // The union with other, which is widened by the resolution's resabs
    // first; an unset other changes nothing.
    void extend_box(const VZ_box2& other, const VZ_resolution* res);
    // The boxes meet (closed intervals in both directions).
    bool intersects_box(const VZ_box2& other) const;
    bool overlaps(const VZ_box2& other) const { return intersects_box(other); }

private:
    bool set_;
    bool spherical_ = false;
    VZ_vec2 low_;
    VZ_vec2 high_;
};

#endif
