#ifndef KLN3_GEOMETRY_DISCONTINUITY_DATA_H
#define KLN3_GEOMETRY_DISCONTINUITY_DATA_H

#include "kln3/include/kln3_export.h"
#include "kln3/base/parametric_types.h"

class KLN3_geometry;

// The parameters at which a curve, or one direction of a surface, is not
// smooth, in the order the host gave them, mapped into the parameter range;
// and the same list extended with the matching parameter limit when a
// periodic range has a discontinuity at only one of its ends. The record owns
// both arrays: copies and assignments duplicate them.
class KLN3_API KLN3_discontinuity_data {
public:
    // No discontinuities.
    KLN3_discontinuity_data() = default;
    // A record of n discontinuities of geometry g; two parameters closer than
    // accuracy are the same. A negative accuracy on a geometry that can have
    // discontinuities takes the geometry's parametric accuracy.
    KLN3_discontinuity_data(KLN3_geometry* g, KLN3_parametric_type type, int n, const double* values,
                            double high, double low, double accuracy);
    KLN3_discontinuity_data(const KLN3_discontinuity_data& other);
    KLN3_discontinuity_data& operator=(const KLN3_discontinuity_data& other);
    ~KLN3_discontinuity_data();

    // The i-th parameter; the caller keeps i below the count.
    double discon_parameter(int i) const { return m_values[i]; }
    bool has_discontinuities() const { return m_count > 0; }
    int num_discons() const { return m_count; }

    KLN3_geometry* geometry() const { return m_geometry; }
    KLN3_parametric_type parametric_type() const { return m_parametric_type; }
    double high() const { return m_high; }
    double low() const { return m_low; }
    double parametric_accuracy() const { return m_accuracy; }
    int extended_count() const { return m_extended_count; }
    double extended_parameter(int i) const { return m_extended_values[i]; }

    // True when t is within the accuracy of a discontinuity, whose index is
    // written (the count when none); a periodic t is first mapped into range.
    bool discontinuity_at_parameter(double t, int& index) const;
    // The same without mapping t.
    bool parameter_value_match_at_discontinuity(double t, int& index) const;
    // Whether a step from t to t + step reaches a discontinuity: both ends
    // are mapped into the range and located among the extended values, with
    // the accuracy as tolerance (negated for side 1, and for side 2 on a
    // step that is not negative). Without discontinuities 2 and the index
    // untouched; both ends in one interval 2 and index -1; else for a step
    // downwards 0 and the discontinuity below t, for a step upwards 1 and
    // the one above.
    KLN3_discontinuity_side find_discontinuity(double t, double step, int& index,
                                               KLN3_discontinuity_side side = KLN3_DS_NO_DISCONTINUITY) const;
    // The interval of t among the extended values: upwards (direction > 0)
    // the last value that t lies above, -1 for none (a periodic range turns
    // the last into 0); downwards the first value that t lies below, the
    // count for none (a periodic range turns 0 into the last); 0 for
    // direction 0.
    int find_interval(const double& t, const double& tolerance, const int& direction) const;
    // Whether a periodic range has its first discontinuity at the lower and
    // its last at the upper limit; both false for a bounded range.
    void check_missing_periodic_data(bool& low_found, bool& high_found) const;

private:
    void copy_arrays_from(const KLN3_discontinuity_data& other);

    KLN3_geometry* m_geometry = nullptr;
    int m_count = 0;
    double* m_values = nullptr;
    int m_extended_count = 0;
    double* m_extended_values = nullptr;
    KLN3_parametric_type m_parametric_type = KLN3_PARAMETRIC_BOUNDED;
    double m_high = 0.0;
    double m_low = 0.0;
    double m_accuracy = 0.0;
};

#endif
