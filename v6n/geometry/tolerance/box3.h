#ifndef V6N_GEOMETRY_TOLERANCE_BOX3_H
#define V6N_GEOMETRY_TOLERANCE_BOX3_H

// Axis-aligned boxes, the engine's first test between any two objects, and
// boxes kept in an object's own frame paired with its placement, so that a
// placed instance never recomputes its box.

#include "v6n/model/vec3.h"
#include "v6n_export.h"

class VZ_resolution;
class VZ_transform3;
class V6N_path;

// A set flag and the low and high corners. An unset box holds the largest
// finite double M as (+M, +M, +M) low and (-M, -M, -M) high, so that
// extending it by a box or a point by componentwise minimum and maximum
// gives that box or point.
class V6N_API VZ_box3 {
public:
    // Zero corners, then unset.
    VZ_box3();
    // Set boxes from two corners or from six values (low x, y, z, high x, y, z).
    VZ_box3(const VZ_vec3& low, const VZ_vec3& high) : valid_(true), low_(low), high_(high) {}
    VZ_box3(double lx, double ly, double lz, double hx, double hy, double hz)
        : valid_(true), low_(lx, ly, lz), high_(hx, hy, hz) {}
    explicit VZ_box3(const double values[6])
        : valid_(true), low_(values[0], values[1], values[2]), high_(values[3], values[4], values[5]) {}
    VZ_box3(const VZ_box3&) = default;
    VZ_box3& operator=(const VZ_box3&) = default;

    bool is_valid() const { return valid_; }
    void set_valid() { valid_ = true; }
    const VZ_vec3& low() const { return low_; }
    const VZ_vec3& high() const { return high_; }

    // The midpoint, or the origin when unset.
    VZ_vec3 centre() const { return valid_ ? (low_ + high_) / 2.0 : VZ_vec3(); }
    // Of high - low, whatever the set flag.
    double diagonal_length() const { return (high_ - low_).length(); }
    double diagonal_length_square() const { return (high_ - low_).sq(); }
    // The diagonal length, or 0 when unset.
    double size() const { return valid_ ? diagonal_length() : 0.0; }

    void set_box(const VZ_box3& b) { *this = b; }
    void set_box(const VZ_vec3& p);
    void unset_box();
    void set_infinite(double inf);
    // Componentwise extension; the box becomes set whatever the other's flag.
    void extend_box(const VZ_box3& b);
    void extend_box(const VZ_vec3& p);
    // Widened by d on every side; set.
    void extend_box(double d);
    // Each axis longer than 2 (amount + margin) loses amount at both ends.
    void shrink_box(double amount, double margin);
    double max_side() const;
    // The smallest side; axis (when given) receives 1, 2 or 3 for x, y, z.
    double min_side(int* axis) const;

private:
    bool valid_;
    VZ_vec3 low_;
    VZ_vec3 high_;
};

// The hull of two boxes: the set one when only one is set.
V6N_API VZ_box3 operator+(const VZ_box3& a, const VZ_box3& b);

// A box in the local coordinates of an object, with the object's placement
// (local to world; null or a logical identity counts as the identity).
class V6N_API VZ_xbox3 {
public:
    VZ_xbox3(VZ_box3& box, const VZ_transform3* t) : box_(box), transform_(t) {}

    VZ_box3& box() const { return box_; }
    const VZ_transform3* transform() const { return transform_; }

    bool transform_is_identity() const;
    bool transform_is_reflection() const;
    // Two boxes are in one frame when their transforms are the same object
    // or both count as the identity.
    bool in_one_frame(const VZ_xbox3& other) const;

    // This box becomes the hull of other as seen in this frame.
    void set_box(const VZ_xbox3& other, const VZ_resolution* res);
    // This box is extended by other as seen in this frame.
    void extend_box(const VZ_xbox3& other, const VZ_resolution* res);
    // Extended to cover the box after the world motion.
    void extend_moving_box(const VZ_transform3* motion, const VZ_resolution* res);

private:
    // The corners of other in this frame, one by one.
    template <typename Use>
    void for_each_corner_of(const VZ_xbox3& other, const VZ_resolution* res, Use use) const;

    VZ_box3& box_;
    const VZ_transform3* transform_;
};

// Whether the segment from s to e meets the box b, by successive clipping of
// a copy of s; cs and ce are the outcodes of the two ends (bits 1 and 2 x
// below and above, 4 and 8 y, 16 and 32 z).
V6N_API bool clip_segment_to_box(const VZ_vec3& s, const VZ_vec3& e, int cs, int ce, const VZ_box3& b);

#endif
