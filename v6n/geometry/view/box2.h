#ifndef V6N_GEOMETRY_VIEW_BOX2_H
#define V6N_GEOMETRY_VIEW_BOX2_H

// A box in the 2D coordinates of a view. A rectangular box is the
// rectangle [umin, umax] x [vmin, vmax]. A spherical box, for views whose
// directions are angles, has a periodic u in [0, 2 pi) whose range runs from
// umin up to umax and wraps through 2 pi when umin > umax, and a v in
// [0, pi]; a v stored into a spherical box is clamped to a sentinel first
// (below 0 becomes -1, above pi becomes 4). A spherical box whose u range
// spans more than 2 pi - resnor covers every u ("full").

#include "v6n_export.h"

class VZ_resolution;

class V6N_API VZ_box2 {
public:
    // An unset box of the given kind.
    explicit VZ_box2(bool rectangular = true);
    // A set box from its two corners (note the order).
    VZ_box2(double umin, double vmin, double umax, double vmax, bool rectangular);
    VZ_box2(const VZ_box2&) = default;
    VZ_box2& operator=(const VZ_box2&) = default;

    double umin() const { return umin_; }
    double umax() const { return umax_; }
    double vmin() const { return vmin_; }
    double vmax() const { return vmax_; }
    bool is_rectangular() const { return rectangular_; }
    bool is_valid() const { return valid_; }
    void set_valid() { valid_ = true; }

    // The box from its two ranges (note the order); the kind is kept.
    void set_box(double umin, double umax, double vmin, double vmax);
    // A point box (u reduced and v clamped on a spherical box).
    void set_box(double u, double v);
    // A copy of all six words.
    void set_box(const VZ_box2* other);
    // Rectangular: [-inf, inf] x [-inf, inf]; spherical: u [0, 2 pi],
    // v [-1, 4]. Set.
    void set_infinite(double inf);
    // Rectangular: (+M, -M) in both ranges (M the largest finite double);
    // spherical: u 2 pi .. 0, v pi .. 0. Not set.
    void unset_box();
    // A change of kind leaves the box unset in the new kind.
    void set_rectangular(bool rectangular);
    // The u range [0, 2 pi].
    void set_all_u();

    // Growth; each leaves the box set unless it says otherwise. A box that
    // is not set is empty: adding a point or a box to it makes it that
    // point or box.
    void extend_box(double d);
    void extend_box(double u, double v, const VZ_resolution* res);
    // Spherical boxes only (nothing at all on a rectangular one): a point
    // reached moving forwards (towards increasing u) or backwards.
    void extend_box(double u, double v, bool forward, const VZ_resolution* res);
    // The union; a box that is not set adds nothing.
    void extend_box(const VZ_box2* other, const VZ_resolution* res);

    // Tests.
    bool intersect_point(double u, double v, const VZ_resolution* res) const;
    bool contains_box(const VZ_box2& other, const VZ_resolution* res) const;
    bool intersect_box(const VZ_box2* other) const;
    bool overlaps_box(const VZ_box2* other, double gap) const;
    // The spherical meeting test of two boxes, without tolerance.
    bool intersect_spherical_box(const VZ_box2* other) const;
    // This box becomes the intersection of a and b; false when it is empty.
    bool set_intersect_box(const VZ_box2& a, const VZ_box2& b);

    // The u range wraps through 2 pi.
    bool overlap() const { return umin_ > umax_; }
    // umax, plus 2 pi when the range wraps.
    double positioned_umax() const;
    // Spherical, set, and its u range wider than 2 pi - tol.
    bool is_all_u(double tol) const;
    // The length of the diagonal of a rectangular box; `fallback` for a
    // spherical one.
    double diagonal_length(double fallback) const;

private:
    // The arc merge of this box's u range with [low, high] (high >= low,
    // unwrapped): the shorter of the two covering arcs, or every u.
    void merge_arc(double low, double high, const VZ_resolution* res);
    static double reduce(double u);
    static double clamp_v(double v);

    double umin_;
    double umax_;
    double vmin_;
    double vmax_;
    bool rectangular_;
    bool valid_;
};

#endif
