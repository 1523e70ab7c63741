#ifndef KLN3_SPLINE_CURVE_LENGTH_INFO_H
#define KLN3_SPLINE_CURVE_LENGTH_INFO_H

#include "kln3/include/kln3_export.h"

// One parameter segment over which a curve length was integrated.
struct KLN3_curve_length_segment {
    double start;
    double end;
};

// How one curve length was split: whether its two parameters were exchanged
// so that the segments run upwards, the Gauss-Legendre order used, and the
// segments on which the integration converged. The record owns its segment
// array and is not copied.
class KLN3_API KLN3_curve_length_info {
public:
    KLN3_curve_length_info();
    KLN3_curve_length_info(const KLN3_curve_length_info&) = delete;
    KLN3_curve_length_info& operator=(const KLN3_curve_length_info&) = delete;
    ~KLN3_curve_length_info();

    bool swapped() const { return m_swapped; }
    void set_swapped(bool b) { m_swapped = b; }
    int order() const { return m_order; }
    void set_order(int order) { m_order = order; }
    int n_segment() const { return m_n_segment; }
    const KLN3_curve_length_segment& segment(int i) const { return m_segments[i]; }

    // Records one more segment; always takes it.
    bool add_segment(double start, double end);
    // Appends every segment of other, in order.
    KLN3_curve_length_info& operator+=(const KLN3_curve_length_info& other);

private:
    bool m_swapped = false;
    int m_order = 4;
    int m_n_segment = 0;
    int m_capacity = 0;
    KLN3_curve_length_segment* m_segments = nullptr;
};

#endif
