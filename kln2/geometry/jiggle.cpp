#include "kln2/geometry/jiggle.h"

#include "kln2/api/manager_globals.h"
#include "kln2/geometry/g2_globals.h"

#include <cmath>

namespace {

constexpr double two_pi = 6.283185307179586;
constexpr double divisor = 21959.04834;

double angle_of(double n, double amount) { return n * 1.192837465 / divisor * amount; }
double scale_of(double n) { return 1.0 + n * 0.42379533 / (divisor * two_pi); }

} // namespace

double KLN2_jiggle::base_length() const {
    return std::sqrt(manager->res_linear * g2_globals->size_tolerance / manager->precision);
}

KLN2_transform_2d KLN2_jiggle::jiggle_transform(const QTW_vec2& centre, double x) const {
    const double n = x + 1.0;
    KLN2_transform_2d out;
    out.set_identity();
    if (rotate) {
        const double theta = angle_of(n, amount);
        out.rotate_about(centre, std::sin(theta), std::cos(theta), manager->res_linear, manager->res_angular,
                         manager->precision);
    }
    if (translate) {
        const double a = base_length();
        out.translation += amount * a * QTW_vec2(1.23456789 * n, 1.87654321 * (3.0 - n));
    }
    if (scale_mode == 1)
        out.scale_by(scale_of(n));
    return out;
}

KLN2_transform_2d KLN2_jiggle::jiggle_transform_about_origin(double x) const {
    return jiggle_transform(QTW_vec2(0.0, 0.0), x);
}

KLN2_transform_2d KLN2_jiggle::jiggle_transform_with_amounts_about(const QTW_vec2& centre, double x,
                                                                   double* rotation_amount,
                                                                   double* translation_amount,
                                                                   double* scale_amount) const {
    const double n = x + 1.0;
    const double a = base_length();
    if (rotation_amount != nullptr)
        *rotation_amount = a * n * amount * 1.92837465;
    if (translation_amount != nullptr)
        *translation_amount = a * n * amount * 1.564378219;
    if (scale_amount != nullptr)
        *scale_amount = n * 0.42379533 / (divisor * two_pi);
    return jiggle_transform(centre, x);
}

KLN2_transform_2d KLN2_jiggle::jiggle_transform_with_amounts(double x, double* rotation_amount,
                                                             double* translation_amount,
                                                             double* scale_amount) const {
    return jiggle_transform_with_amounts_about(QTW_vec2(0.0, 0.0), x, rotation_amount, translation_amount,
                                               scale_amount);
}

KLN2_transform_2d KLN2_jiggle::jiggle_position(const QTW_vec2& centre, double x, const QTW_vec2& axis) const {
    const double n = x + 1.0;
    const double a = base_length();
    return KLN2_transform_2d(centre, axis, scale_of(n), angle_of(n, amount),
                             amount * a * QTW_vec2(1.23456789 * n, 1.87654321 * (3.0 - n)));
}
