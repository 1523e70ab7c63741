#include "v6n/geometry/curves/segment_samples.h"

#include "v6n/collision/delete_cvec_array.h"
#include "v6n/geometry/curves/geometry.h"
#include "v6n/hidden/cvec.h"
#include "v6n/model/edge.h"

VZ_segment_samples::~VZ_segment_samples()
{
    if (points_)
        V6N_delete_cvec_array(points_);
}

bool VZ_segment_samples::sample(VZ_cvec* start, VZ_cvec* end)
{
    if (tried_)
        return points_ != nullptr;
    tried_ = true;
    double chordal = 0.0;
    if (!curve_ || !curve_->march_default(start, end, &count_, &points_, &chordal) || count_ < 1) {
        if (points_)
            V6N_delete_cvec_array(points_);
        points_ = nullptr;
        if (curve_ && curve_->edge())
            curve_->edge()->set_corrupt(4);
        return false;
    }
    chordal_ = chordal > 0.0 ? chordal : 0.0;
    return true;
}

bool VZ_segment_samples::segment_box(VZ_cvec* start, VZ_cvec* end, const VZ_vec3& axis, double* low,
                                     double* high)
{
    if (!sample(start, end))
        return false;
    double lo = points_[0].pvec().dot(axis);
    double hi = lo;
    for (int i = 1; i < count_; ++i) {
        const double d = points_[i].pvec().dot(axis);
        if (d < lo)
            lo = d;
        if (d > hi)
            hi = d;
    }
    *low = lo - chordal_;
    *high = hi + chordal_;
    return true;
}
