#ifndef V6N_GEOMETRY_CURVES_SEGMENT_SAMPLES_H
#define V6N_GEOMETRY_CURVES_SEGMENT_SAMPLES_H

// Sampled points of one curve segment, for the extent of the segment along
// a direction: the curve is marched between the two ends once and the
// extent of the march points, widened by the march's chordal error, bounds
// the segment.

#include "v6n/model/vec3.h"
#include "v6n_export.h"

class VZ_curve;
class VZ_cvec;

class V6N_API VZ_segment_samples {
public:
    explicit VZ_segment_samples(VZ_curve* curve) : curve_(curve) {}
    ~VZ_segment_samples();
    VZ_segment_samples(const VZ_segment_samples&) = delete;
    VZ_segment_samples& operator=(const VZ_segment_samples&) = delete;

    // The low and high extent of the segment from start to end along the
    // direction; false when the curve cannot be marched (the curve's edge
    // is then marked corrupt with code 4).
    bool segment_box(VZ_cvec* start, VZ_cvec* end, const VZ_vec3& axis, double* low, double* high);

private:
    bool sample(VZ_cvec* start, VZ_cvec* end);

    VZ_curve* curve_;
    int count_ = 0;
    VZ_cvec* points_ = nullptr;
    double chordal_ = 0.0;
    bool tried_ = false;
};

#endif
