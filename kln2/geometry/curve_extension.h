#ifndef KLN2_GEOMETRY_CURVE_EXTENSION_H
#define KLN2_GEOMETRY_CURVE_EXTENSION_H

// How a bounded curve continues beyond either end of its parameter range.
// The host describes a continuation through the extension callbacks (the
// profile library for its own curves), and the curve keeps one record per
// end: evaluated beyond the joint, the record answers instead of the curve,
// by the host's evaluator, as the tangent line at the joint, or as the
// curve's own B-spline carried on past its end. A record can be switched off
// for a while so that the bare curve is seen.

#include "kln2/util/vec2.h"

class KLN2_geometry;

class KLN2_curve_extension {
public:
    // Ends.
    static constexpr int start_end = 0;
    static constexpr int finish_end = 1;
    // Kinds.
    static constexpr int host_kind = 0;
    static constexpr int linear_kind = 1;
    static constexpr int spline_kind = 2;

    // Makes the record in the slot, or updates the one there: an existing
    // record keeps its joint and far sources and its profile flag.
    static void make_or_update(KLN2_curve_extension*& slot, const KLN2_geometry* curve, int end, int kind,
                               int joint_source, int far_source, int profile_argument, double joint, double far);
    // A record for another curve with every other member copied; null for
    // a null source.
    static KLN2_curve_extension* copy_for(const KLN2_geometry* curve, const KLN2_curve_extension* source);
    // Re-reads the extension of an end from the host; answers the fault bits
    // (4, 8 and 3 for the start, 32, 64 and 17 for the end; 0 when sound).
    // A faulty record is deleted unless `keep`.
    static int refresh(KLN2_curve_extension*& slot, const KLN2_geometry* curve, int end, int profile_argument,
                       bool keep);

    // Re-reads the joint and far parameters from their sources.
    void refresh_parameters();
    // Keeps the joint inside the curve's limits.
    void clamp_joint();
    // Handles t beyond the joint (mode 2: no near-joint rule); each output
    // optional.
    bool evaluate(double t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second, QTW_vec2* third,
                  bool transformed, int mode) const;
    // Whether t lies in the extension; at the joint the side decides.
    bool contains(double t, int side) const;

    const KLN2_geometry* curve = nullptr;
    int end = start_end;
    int kind = host_kind;
    // 0 the curve's own limit; 1 a fixed value; 2 asked of the host anew.
    int joint_source = 0;
    // 1 asked of the host anew; other values fixed.
    int far_source = 0;
    double joint = 0.0;
    double far = 0.0;
    unsigned char active = 1;
    unsigned char profile_flag = 0;

private:
    KLN2_curve_extension() = default;
    // The tolerance window beside the joint that the curve keeps.
    double joint_margin() const;
    // The extension itself at t (no near-joint rule).
    bool evaluate_kind(double t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second, QTW_vec2* third,
                       bool transformed) const;
};

// Switches a curve's active extensions off for a scope.
class KLN2_span_flag_guard {
public:
    explicit KLN2_span_flag_guard(const KLN2_geometry* curve);
    ~KLN2_span_flag_guard();
    KLN2_span_flag_guard(const KLN2_span_flag_guard&) = delete;
    KLN2_span_flag_guard& operator=(const KLN2_span_flag_guard&) = delete;

    const KLN2_geometry* curve;
    bool start_was_active = false;
    bool end_was_active = false;
};

// The host's (or the profile library's) extension queries of a curve end:
// whether there is one, with its kind and the sources of its joint and far
// parameters; the two parameters; the extension's point and derivatives.
bool KLN2_extension_data(const KLN2_geometry* curve, int end, bool profile, int* kind, int* joint_source,
                         int* far_source);
void KLN2_extension_parameters(const KLN2_geometry* curve, int end, bool profile, double* joint, double* far);
void KLN2_extension_evaluate_host(const KLN2_geometry* curve, int end, bool profile, double t, QTW_vec2* position,
                                  QTW_vec2* first, QTW_vec2* second);

#endif
