#ifndef KLN2_UTIL_RAY2_H
#define KLN2_UTIL_RAY2_H

#include "kln2_export.h"
#include "kln2/util/resolution.h"
#include "kln2/util/vec2.h"

// A ray: an origin and a unit direction. It stands for its whole line wherever
// a parameter (a signed length along the direction) may be negative. The
// default constructor sets the direction to (1, 0) and leaves the origin unset.
class KLN2_API QTW_ray2 {
public:
    QTW_vec2 origin;
    QTW_dir2 dir;

    QTW_ray2() = default;
    QTW_ray2(const QTW_vec2& o, const QTW_dir2& d) : origin(o), dir(d) {}

    QTW_vec2 evaluate(double t) const { return origin + t * dir; }
    // ref + t * dir, with the first and second derivatives when n asks.
    QTW_vec2 vec_from_parameter(const QTW_vec2& ref, double t, int n, QTW_vec2* derivs) const;
    double parameter(const QTW_vec2& ref, const QTW_vec2& p) const { return (p - ref) % dir; }
    double parameter_resolution(const QTW_resolution& res) const { return res.resabs(); }
    // The foot of p on the line.
    QTW_vec2 closest_vec(const QTW_vec2& p) const;
    double distance_to_vec(const QTW_vec2& p) const;
    bool coincident(const QTW_vec2& p, const QTW_resolution& res, bool machine = false) const;
    // Intersection of the two lines: 1 and the point where they meet, 0 when
    // they miss (nearly parallel or the two foot points apart), -1 when they
    // are the same line. p receives the meeting point, or the midpoint of the
    // two origins for parallel lines; p must not be null.
    int intersect_ray(QTW_vec2* p, const QTW_ray2& other, const QTW_resolution& res) const;
    // Whether p lies, within tolerance, on the segment from a to b.
    bool vec_in_seg(const QTW_vec2& a, const QTW_vec2& b, const QTW_vec2& p,
                    const QTW_resolution& res) const;
};

#endif
