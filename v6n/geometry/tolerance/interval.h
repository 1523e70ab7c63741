#ifndef V6N_GEOMETRY_TOLERANCE_INTERVAL_H
#define V6N_GEOMETRY_TOLERANCE_INTERVAL_H

// A closed interval [low, high] with a valid flag: the depth range of a
// primitive in a view, a parameter range.

#include "v6n_export.h"

// How two ranges lie against each other within a tolerance.
enum V6N_BOX_TEST : int { V6N_BOX_TEST_APART = 0, V6N_BOX_TEST_OVERLAPPING = 1, V6N_BOX_TEST_TOUCHING = 2 };

class V6N_API VZ_interval {
public:
    // [-d, d], not valid.
    explicit VZ_interval(double d = 0.0) : low_(-d), high_(d), valid_(false) {}
    // [a, b], valid.
    VZ_interval(double a, double b) : low_(a), high_(b), valid_(true) {}

    void set(double a, double b)
    {
        low_ = a;
        high_ = b;
        valid_ = true;
    }
    void set(const VZ_interval& other) { *this = other; }
    void unset(double d)
    {
        low_ = -d;
        high_ = d;
        valid_ = false;
    }
    void set_valid(bool valid) { valid_ = valid; }

    // Takes in d; valid afterwards.
    void extend(double d)
    {
        if (d < low_)
            low_ = d;
        if (d > high_)
            high_ = d;
        valid_ = true;
    }
    // Takes in the other's range; the valid flag is unchanged.
    void extend(const VZ_interval& other)
    {
        if (other.low_ < low_)
            low_ = other.low_;
        if (other.high_ > high_)
            high_ = other.high_;
    }

    double get_min() const { return low_; }
    double get_max() const { return high_; }
    bool is_valid() const { return valid_; }
    double length() const { return high_ - low_; }

    bool contains(double x, double tol) const { return x - low_ > -tol && high_ - x > -tol; }
    bool overlaps(const VZ_interval& other, double tol) const
    {
        return other.high_ - low_ > -tol && high_ - other.low_ > -tol;
    }
    bool min_exceeds_max_of(const VZ_interval& other, double tol) const { return low_ - other.high_ > tol; }
    // With g = low - other.high: apart when g > tol, touching when
    // -tol < g <= tol, overlapping otherwise.
    V6N_BOX_TEST touching_box_test(const VZ_interval& other, double tol) const
    {
        const double g = low_ - other.high_;
        if (g > tol)
            return V6N_BOX_TEST_APART;
        if (g > -tol)
            return V6N_BOX_TEST_TOUCHING;
        return V6N_BOX_TEST_OVERLAPPING;
    }

private:
    double low_;
    double high_;
    bool valid_;
};

#endif
