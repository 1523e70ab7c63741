#include "kln2/geometry/ellipse.h"

#include <cmath>

namespace {

constexpr double two_pi = 6.283185307179586;

} // namespace

KLN2_ellipse::KLN2_ellipse(void* application, const QTW_vec2& c, const QTW_vec2& direction, double major,
                           double minor, KLN2_g2_globals* g2, KLN2_manager_globals* manager)
    : KLN2_parametric(application, g2, manager, 3), centre(c), major_direction(direction.normalised()),
      major_radius(major), minor_radius(minor) {
    if (application == nullptr)
        source_flags = 0;
    reference_direction = major_direction;
    upper_limit = two_pi;
    lower_limit = 0.0;
    bounded = 0;
    period = two_pi;
    refresh_parameter_tolerance();
}

KLN2_ellipse::KLN2_ellipse(void* application, KLN2_g2_globals* g2, KLN2_manager_globals* manager)
    : KLN2_ellipse(application, QTW_vec2(0.0, 0.0), QTW_vec2(1.0, 0.0), 1.0, 1.0, g2, manager) {}

void KLN2_ellipse::fit_transform(KLN2_transform_2d& t, bool held) const {
    if (held)
        t.absorb_scale_into_radii(centre, major_radius, minor_radius, zero_distance());
    else
        t.absorb_scale_into_radii(ellipse_centre(true), ellipse_major_radius(true), ellipse_minor_radius(true),
                                  zero_distance());
}

void KLN2_ellipse::store_transformed_definition() {
    const QTW_vec2 c = ellipse_centre(true);
    const QTW_vec2 u = ellipse_direction(true, true);
    const double a = ellipse_major_radius(true);
    const double b = ellipse_minor_radius(true);
    centre = c;
    major_direction = u;
    reference_direction = u;
    major_radius = a;
    minor_radius = b;
}

void KLN2_ellipse::reset_caches() {
    set_ellipse(ellipse_direction(true, true), ellipse_major_radius(true), ellipse_minor_radius(true),
                ellipse_centre(true));
    KLN2_geometry::reset_caches();
}

QTW_vec2 KLN2_ellipse::ellipse_centre(bool transformed) const {
    if (reads_from_outside() && !is_internal())
        return KLN2_geometry::ellipse_centre(transformed);
    return moved_point(centre, transformed);
}

QTW_vec2 KLN2_ellipse::ellipse_direction(bool transformed, bool normalised) const {
    if (reads_from_outside() && !is_internal())
        return KLN2_geometry::ellipse_direction(transformed, normalised);
    return turned_direction(major_direction, transformed, normalised);
}

double KLN2_ellipse::ellipse_major_radius(bool transformed) const {
    if (reads_from_outside() && !is_internal())
        return KLN2_geometry::ellipse_major_radius(transformed);
    return offset_size(major_radius, transformed);
}

double KLN2_ellipse::ellipse_minor_radius(bool transformed) const {
    if (reads_from_outside() && !is_internal())
        return KLN2_geometry::ellipse_minor_radius(transformed);
    return offset_second_size(minor_radius, transformed);
}

bool KLN2_ellipse::evaluate_curve(double t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second,
                                  QTW_vec2* third, bool transformed) const {
    const QTW_vec2 u = ellipse_direction(transformed, true);
    const QTW_vec2 a = ellipse_major_radius(transformed) * u;
    const QTW_vec2 b = ellipse_minor_radius(transformed) * u.rotated_plus_pi_by_2();
    const double c = std::cos(t);
    const double s = std::sin(t);
    if (position != nullptr)
        *position = ellipse_centre(transformed) + c * a + s * b;
    if (first != nullptr)
        *first = c * b - s * a;
    if (second != nullptr)
        *second = -(c * a + s * b);
    if (third != nullptr)
        *third = s * a - c * b;
    return true;
}

bool KLN2_ellipse::parametric_limits(double* upper, double* lower) const {
    extended_limits(two_pi, 0.0, upper, lower);
    return false;
}

double KLN2_ellipse::parametric_period() const { return two_pi; }

void KLN2_ellipse::update_from_host() {
    if ((source_flags & (SOURCE_HOST | SOURCE_PROFILE)) == 0)
        return;
    centre = KLN2_geometry::ellipse_centre(false);
    major_direction = KLN2_geometry::ellipse_direction(false, true);
    reference_direction = major_direction;
    major_radius = KLN2_geometry::ellipse_major_radius(false);
    minor_radius = KLN2_geometry::ellipse_minor_radius(false);
    refresh_parameter_tolerance();
    refresh_limits();
}

void KLN2_ellipse::set_ellipse(const QTW_vec2& direction, double major, double minor, const QTW_vec2& c) {
    major_direction = direction.normalised();
    reference_direction = major_direction;
    // A radius below the linear resolution leaves the held one.
    if (major >= res_linear())
        major_radius = major;
    if (minor >= res_linear())
        minor_radius = minor;
    centre = c;
}

void KLN2_ellipse::move_ellipse_to(const QTW_vec2& c, const QTW_vec2& direction, double major, double minor,
                                   bool cache_in_status_4) {
    const QTW_vec2 from = ellipse_centre(true);
    const QTW_vec2 v = ellipse_direction(true, true);
    const QTW_vec2 u = direction.normalised();
    // The sine of a turn from v onto u is u x v in the transforms' sense.
    rotate_about(from, u * v, v % u, cache_in_status_4);
    translate_by(c - from, cache_in_status_4);
    add_to_first_offset(major - ellipse_major_radius(true), cache_in_status_4);
    add_to_second_offset(minor - ellipse_minor_radius(true), cache_in_status_4);
}
