#ifndef KLN3_SOLVE_DIMENSION_JIGGLER_H
#define KLN3_SOLVE_DIMENSION_JIGGLER_H

// A deterministic source of small offsets for the values of dimensions and
// equations: two running counters, one for angles and one for distances, and
// per kind an amount for a counter value and a scale for each sequence.

#include "kln3/base/globals.h"
#include "kln3/include/kln3_export.h"

class KLN3_API KLN3_dimension_jiggler : public KLN3_G3_GLOBALS_ACCESSOR {
public:
    KLN3_dimension_jiggler(KLN3_g3_globals& g, bool positive, int angle_counter, int distance_counter)
        : KLN3_G3_GLOBALS_ACCESSOR(g), m_positive(positive), m_angle_counter(angle_counter),
          m_distance_counter(distance_counter)
    {
    }
    virtual ~KLN3_dimension_jiggler() = default;

    // The amount for counter value i, and the scales of the two sequences.
    virtual double amount(int i) const = 0;
    virtual double angle_scale() const = 0;
    virtual double distance_scale() const = 0;

    // Advances the angle (distance) counter, restarting at 100 once it passes
    // 1000, and answers the amount of the counter times the angle (distance)
    // scale.
    double next_angle_offset();
    double next_distance_offset();

    bool positive() const { return m_positive; }
    int angle_counter() const { return m_angle_counter; }
    int distance_counter() const { return m_distance_counter; }

private:
    bool m_positive;
    int m_angle_counter;
    int m_distance_counter;
};

#endif
