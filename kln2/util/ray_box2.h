#ifndef KLN2_UTIL_RAY_BOX2_H
#define KLN2_UTIL_RAY_BOX2_H

#include "kln2_export.h"
#include "kln2/util/box2.h"
#include "kln2/util/ray2.h"
#include "kln2/util/resolution.h"
#include "kln2/util/vec2.h"

// A ray prepared for fast box tests: its direction is classed into one of
// eight cases counter-clockwise from +x (1) to +x-y (8), the axis cases
// taken within the angular resolution, and its line is kept as p . n = c
// with n the left normal. Case 999 (the default) answers every box.
class KLN2_API QTW_ray_box2 {
public:
    QTW_ray_box2();
    QTW_ray_box2(const QTW_ray2& ray, const QTW_resolution& res) { set(ray, res); }

    void set(const QTW_ray2& ray, const QTW_resolution& res);
    // True when the ray's whole line passes through the interior of b.
    bool intersect_box(const QTW_box2* b) const;
    // -1 when b lies behind the origin, 1 ahead of it, 0 level with it, in
    // the coordinates in which the ray advances.
    int intersect_sign(const QTW_box2* b) const;
    int ray_case() const { return case_; }

private:
    QTW_vec2 origin_;
    QTW_dir2 dir_;
    int case_;
    QTW_dir2 normal_;
    double distance_;
};

#endif
