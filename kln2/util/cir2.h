#ifndef KLN2_UTIL_CIR2_H
#define KLN2_UTIL_CIR2_H

#include "kln2_export.h"
#include "kln2/util/ray2.h"
#include "kln2/util/resolution.h"
#include "kln2/util/vec2.h"

// A circle: centre and radius. Parameters are angles in radians, counter-
// clockwise. The default constructor leaves both fields unset.
class KLN2_API QTW_cir2 {
public:
    QTW_vec2 centre;
    double radius;

    QTW_cir2() = default;
    QTW_cir2(const QTW_vec2& c, const double& r) : centre(c), radius(r) {}

    // The point at angle t counter-clockwise from the direction of ref - centre,
    // with the first and second derivatives when n asks.
    QTW_vec2 vec_from_parameter(const QTW_vec2& ref, double t, int n, QTW_vec2* derivs) const;
    // The angle from d0 to d, in (-c, 2 pi - c] with c the parameter
    // resolution: directions just below d0 keep a small negative value.
    double parameter(const QTW_dir2& d0, const QTW_dir2& d, const QTW_resolution& res) const;
    double parameter(const QTW_dir2& d0, const QTW_vec2& p, const QTW_resolution& res) const;
    double parameter(const QTW_vec2& a, const QTW_vec2& p, const QTW_resolution& res) const;
    double parameter_resolution(const QTW_resolution& res) const;
    bool coincident(const QTW_vec2& p, const QTW_resolution& res, bool machine = false) const;
    // Intersections with another circle: 2 points, 1 tangent point, 0 none,
    // -1 the same circle. Null outputs are skipped.
    int intersect_cir2(QTW_vec2* p1, QTW_vec2* p2, const QTW_cir2& other,
                       const QTW_resolution& res) const;
    // Intersections with a line: 2 points (the first earlier along the ray),
    // 1 tangent point, 0 none.
    int intersect_ray(QTW_vec2* p1, QTW_vec2* p2, const QTW_ray2& ray,
                      const QTW_resolution& res) const;
    // Whether p lies on the arc from start to end: counter-clockwise when
    // sense is 1, clockwise for any other sense; with start and end
    // coincident the arc is the whole circle for sense -1 and empty otherwise.
    bool vec_in_seg(const QTW_vec2& start, const QTW_vec2& end, const QTW_vec2& p,
                    const QTW_resolution& res, int sense) const;
};

#endif
