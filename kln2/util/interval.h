#ifndef KLN2_UTIL_INTERVAL_H
#define KLN2_UTIL_INTERVAL_H

#include "kln2_export.h"
#include "kln2/util/resolution.h"

// Result of QTW_interval::touching_box_test.
enum QTW_BOX_TEST {
    QTW_BOX_APART = 0,    // this interval starts beyond the other's end
    QTW_BOX_OVERLAP = 1,
    QTW_BOX_TOUCH = 2
};

// A one-dimensional interval. Unlike the unset box, the unset interval is
// the infinite one [-1e6, 1e6] with its flag false.
class KLN2_API QTW_interval {
public:
    QTW_interval();
    QTW_interval(double low, double high) { set(low, high); }

    void set(double low, double high);
    void set(const QTW_interval& other) { *this = other; }
    void set_infinite();
    // Takes minima and maxima; the flag is unchanged.
    void extend(double x);
    void extend(const QTW_interval& other);

    double length() const { return high_ - low_; }
    double get_min() const { return low_; }
    double get_max() const { return high_; }
    bool is_set() const { return set_; }
    // Compares only this interval's low end with the other's high end.
    QTW_BOX_TEST touching_box_test(const QTW_interval& other, const QTW_resolution& res) const;

private:
    double low_;
    double high_;
    bool set_;
};

#endif
