#ifndef V6N_GEOMETRY_CURVES_SEGMENT_SAMPLES_H
#define V6N_GEOMETRY_CURVES_SEGMENT_SAMPLES_H

// The march of one curve segment kept for repeated projections on
// different axes: the extent of the segment along an axis is that of its
// samples, with the apex of the tangent lines of the projection wherever an
// extreme lies between two samples, and widened by the march's chordal
// error when an extreme lies at an inner sample.

#include "v6n/hidden/cvec.h"
#include "v6n/model/vec3.h"
#include "v6n_export.h"

class VZ_curve;

// A curve point projected on an axis: its parameter, and its position,
// first and second derivative along the axis.
class V6N_API VZ_projected_sample {
public:
    explicit VZ_projected_sample(VZ_cvec* point) : point(point) {}

    // Parameterises the point and projects it; false when it cannot be
    // parameterised.
    bool set(const VZ_vec3& axis);

    VZ_cvec* point;
    double t = 0.0;
    double value = 0.0;
    double slope = 0.0;
    double curvature = 0.0;
};

class V6N_API VZ_segment_samples {
public:
    explicit VZ_segment_samples(VZ_curve* curve) : curve_(curve) {}
    ~VZ_segment_samples();
    VZ_segment_samples(const VZ_segment_samples&) = delete;
    VZ_segment_samples& operator=(const VZ_segment_samples&) = delete;

    // The low and high extent of the segment from start to end along the
    // axis. The segment is marched once for every axis asked; false when
    // the march fails (the curve's edge is then marked corrupt with code 4,
    // and every later request fails at once).
    bool segment_box(VZ_cvec* start, VZ_cvec* end, const VZ_vec3& axis, double* min, double* max);
    // The extreme of the projection between two samples whose projected
    // slopes have opposite signs, merged into [min, max]; false when they
    // do not.
    bool span_extent(double* min, double* max, const VZ_vec3& axis, VZ_projected_sample const& a,
                     VZ_projected_sample const& b, int depth);
    // The same from the knots of a B-spline curve between two points.
    bool bspline_span_extent(VZ_cvec* a, VZ_cvec* b, const VZ_vec3& axis, double* min, double* max);

    // State: 2 not sampled yet, 0 sampled, 1 the march failed.
    int state() const { return state_; }
    int count() const { return count_; }
    double chordal_error() const { return chordal_; }

private:
    VZ_curve* curve_;
    bool min_at_inner_ = false;
    bool max_at_inner_ = false;
    int state_ = 2;
    VZ_cvec start_;
    VZ_cvec end_;
    double chordal_ = 0.0;
    int count_ = 0;
    VZ_cvec* points_ = nullptr;
};

#endif
