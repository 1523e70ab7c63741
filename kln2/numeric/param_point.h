#ifndef KLN2_NUMERIC_PARAM_POINT_H
#define KLN2_NUMERIC_PARAM_POINT_H

// The parameter point of one end of a parametric row: the curve parameter at
// which the row evaluates that end. A point can be held at a corner of its
// curve (a discontinuity of kind 2): the corner is then its corner, its
// at-corner flag is set and it stands in the corner's stack of held points.
// `attach_to_corner` holds a point that has come within the curve's
// parameter resolution of a corner; `step_off_corner` lets it go to one side
// once the geometry at the row's other end has been refused there often
// enough. The geometry passed for an end is the geometry of that end's node.

#include "kln2/numeric/bound_action.h"
#include "kln2/util/vec2.h"

class KLN2_geometry;
class KLN2_discontinuity;
class KLN2_dimension_data;

class KLN2_param_point {
public:
    KLN2_param_point() = default;
    // Leaves the corner it stands at.
    ~KLN2_param_point();
    KLN2_param_point(const KLN2_param_point&) = delete;
    KLN2_param_point& operator=(const KLN2_param_point&) = delete;

    // Position and first derivative of the point's curve at its parameter,
    // transformed; each output optional.
    void evaluate(QTW_vec2* position, QTW_vec2* first) const;

    // The bound becomes the point's corner and the point joins its stack.
    void attach_to_bound(KLN2_discontinuity* bound);
    // Leaves the corner's stack; no corner, flags and side preference clear.
    void detach_from_bound();

    // Holds the point at a corner of the end geometry's bound handler when
    // its parameter lies within the curve's parameter resolution of one.
    void attach_to_corner(const KLN2_geometry* end_geometry);
    // Nonzero when the point is not at a corner or the other end's geometry
    // is admitted at its corner (mode 2); a refusal writes the side of the
    // other geometry (0 the end side, 1 the start side).
    unsigned char corner_admits(const KLN2_geometry* end_geometry, const KLN2_param_point* other,
                                const KLN2_geometry* other_geometry, const KLN2_dimension_data* data, bool end_flag,
                                int mode, bool two_stage, int* side) const;
    // After enough refusals moves the parameter five parameter resolutions
    // off the corner to one side and detaches the point.
    unsigned char step_off_corner(const KLN2_geometry* end_geometry, const KLN2_param_point* other,
                                  const KLN2_geometry* other_geometry, const KLN2_dimension_data* data,
                                  bool end_flag);

    double parameter = 0.0;
    unsigned char at_corner = 0;
    KLN2_discontinuity* corner = nullptr;
    // Whose parameter resolution sets the windows.
    const KLN2_geometry* curve = nullptr;
    unsigned char stepped_off = 0;
    int refusal_count = 0;
    int refusal_threshold = 2;
    // Negative: the end side; 0: none; positive: the start side.
    int side_preference = 0;
};

// The action that holds one parameter point at a corner whose window
// (end value - w, start value + w) contains the point's parameter; every
// other kind of bound is ignored.
class KLN2_check_dcon : public KLN2_bound_action {
public:
    KLN2_check_dcon(KLN2_param_point* point, double half_width) : point(point), half_width(half_width) {}

    bool plain_bound(KLN2_function_bound&, double, double) override { return false; }
    bool curve_limit(KLN2_curve_limit&, double, double) override { return false; }
    bool parametric_limit(KLN2_parametric_limit&, double, double) override { return false; }
    bool periodic_limit(KLN2_periodic_limit&, double, double) override { return false; }
    bool smooth_discontinuity(KLN2_discontinuity&, double, double) override { return false; }
    bool corner(KLN2_discontinuity& bound, double tol_1, double tol_2) override;
    bool ellipse_limit(KLN2_ellipse_limit&, double, double) override { return false; }

    KLN2_param_point* point;
    double half_width;
};

#endif
