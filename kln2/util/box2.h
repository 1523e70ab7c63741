#ifndef KLN2_UTIL_BOX2_H
#define KLN2_UTIL_BOX2_H

#include "kln2_export.h"
#include "kln2/util/resolution.h"
#include "kln2/util/vec2.h"

class QTW_cir2;

// An axis-aligned box. 1e6 stands for infinity in model units: the unset box
// is inverted ([1e6, -1e6] in both axes, flag false) so that taking minima
// and maxima with any point gives that point. Operations that take minima
// and maxima set the flag; the queries never look at it. h below is half the
// linear resolution.
class KLN2_API QTW_box2 {
public:
    QTW_box2() { reset(); }
    QTW_box2(const QTW_vec2& a, const QTW_vec2& b);
    // [x1 - h, x2 + h] x [y1 - h, y2 + h]; the first corner is the lower left.
    QTW_box2(double x1, double y1, double x2, double y2, const QTW_resolution& res);

    void set_box(double x1, double y1, double x2, double y2, const QTW_resolution& res);
    void set_box(double x, double y, const QTW_resolution& res);
    void reset();
    void unset_box() { reset(); }
    void set_infinite();

    void add(const QTW_vec2& p);
    void extend_box(const QTW_vec2& p, const QTW_resolution& res);
    void extend_box(double x, double y, const QTW_resolution& res);
    void extend_box(const QTW_cir2& c, const QTW_resolution& res);
    void extend_box(const QTW_box2& b);
    // Grow every side outward; the flag is unchanged.
    void extend_box(double d);
    void extend_box(const QTW_resolution& res);
    QTW_box2& operator+=(const QTW_box2& b);
    // Scales a set box's half sides about its centre.
    QTW_box2& operator*=(double f);
    bool set_intersect_box(const QTW_box2& a, const QTW_box2& b);
    void square_box();

    bool contains(const QTW_vec2& p, const QTW_resolution& res) const;
    bool contains_exact(const QTW_vec2& p) const;
    bool contains_box(const QTW_box2& b, const QTW_resolution& res) const;
    bool almost_contains_box(const QTW_box2& b, const QTW_resolution& res) const;
    // The interiors overlap.
    bool intersect_box(const QTW_box2& b) const;
    bool intersect_point(double x, double y) const;
    bool intersect_vec(const QTW_vec2& p) const;

    double x_min() const { return x_min_; }
    double x_max() const { return x_max_; }
    double y_min() const { return y_min_; }
    double y_max() const { return y_max_; }
    QTW_vec2 bottom_left() const { return QTW_vec2(x_min_, y_min_); }
    QTW_vec2 bottom_right() const { return QTW_vec2(x_max_, y_min_); }
    QTW_vec2 top_left() const { return QTW_vec2(x_min_, y_max_); }
    QTW_vec2 top_right() const { return QTW_vec2(x_max_, y_max_); }
    QTW_vec2 centre() const;
    double width() const { return x_max_ - x_min_; }
    double height() const { return y_max_ - y_min_; }
    double max_side() const;
    double min_side() const;
    double diagonal_length() const;
    bool valid() const { return valid_; }

private:
    void take_min_max(double x1, double y1, double x2, double y2);

    double x_min_;
    double x_max_;
    double y_min_;
    double y_max_;
    bool valid_;
};

// The union: the set box when only one is set, the unset box when neither.
KLN2_API QTW_box2 operator+(const QTW_box2& a, const QTW_box2& b);

#endif
