#ifndef KLN2_GEOMETRY_JIGGLE_H
#define KLN2_GEOMETRY_JIGGLE_H

// Reproducible perturbations: the small transform that moves a geometry or
// a set off a position from which solving cannot proceed. It depends only
// on the resolutions, the zero distance and an attempt value x (0 to 1),
// never on a random source. With n = x + 1, L the linear resolution, P the
// numerical tolerance and Z the zero distance:
//   base length a = sqrt(L Z / P)
//   rotation    theta = n 1.192837465 / 21959.04834 * amount
//   translation t = amount a (1.23456789 n, 1.87654321 (3 - n))
//   scale       s = 1 + n 0.42379533 / (21959.04834 2 pi)

#include "kln2/geometry/transform_2d.h"

class KLN2_manager_globals;
class KLN2_g2_globals;
class KLN2_g_node;

struct KLN2_jiggle {
    bool rotate = false;
    // The jiggle scales only when this is 1.
    int scale_mode = 0;
    bool translate = false;
    KLN2_manager_globals* manager = nullptr;
    KLN2_g2_globals* g2_globals = nullptr;
    double amount = 1.0;

    double base_length() const;
    KLN2_transform_2d jiggle_transform(const QTW_vec2& centre, double x) const;
    KLN2_transform_2d jiggle_transform_about_origin(double x) const;
    // Writes the rotation, translation and scale amounts to the pointers
    // that are given.
    KLN2_transform_2d jiggle_transform_with_amounts(double x, double* rotation_amount, double* translation_amount,
                                                   double* scale_amount) const;
    KLN2_transform_2d jiggle_transform_with_amounts_about(const QTW_vec2& centre, double x, double* rotation_amount,
                                                         double* translation_amount, double* scale_amount) const;
    // A scaling by s along the axis only, the rotation about the centre and
    // the shift, whatever the switches.
    KLN2_transform_2d jiggle_position(const QTW_vec2& centre, double x, const QTW_vec2& axis) const;

    // For a point node: shrinks the transform to a pure translation that
    // takes the point at most halfway to any other point on a geometry it
    // lies on; answers whether it shrank.
    bool keep_point_clear(KLN2_g_node* node, KLN2_transform_2d& transform) const;
    // For a point node: lowers `amount` so that the jiggle moves the point
    // at most a tenth of the radius of a circle it lies on and at most
    // halfway to another point on that circle; answers whether it did.
    bool limit_point_jiggle(KLN2_g_node* node, const KLN2_transform_2d& transform);
};

#endif
