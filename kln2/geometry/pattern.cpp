#include "kln2/geometry/pattern.h"

#include "kln2/geometry/point_queries.h"
#include "kln2/geometry/relations.h"

#include <cmath>

namespace {

constexpr double two_pi = 6.283185307179586;

// The polar angle in [0, 2 pi), 0 when both components are negligible.
double polar_angle(const QTW_vec2& v, double eps) {
    if (std::fabs(v.x) < eps && std::fabs(v.y) < eps)
        return 0.0;
    double a = std::atan2(v.y, v.x);
    if (a < 0.0)
        a += two_pi;
    return a;
}

// Into [0, 2 pi).
double wrapped(double a) {
    a = std::fmod(a, two_pi);
    if (a < 0.0)
        a += two_pi;
    return a;
}

bool line_or_ellipse(const KLN2_geometry* g) { return g->type == 1 || g->type == 3; }

} // namespace

KLN2_pattern::KLN2_pattern(void* application, int type_code, KLN2_g2_globals* g2, KLN2_manager_globals* manager)
    : KLN2_geometry(application, type_code, g2, manager, false) {}

void KLN2_pattern::set_pattern_value(double x) { value = x; }

// --- Linear patterns ----------------------------------------------------------------------------

KLN2_linear_pattern::KLN2_linear_pattern(void* application, const QTW_vec2& direction, KLN2_g2_globals* g2,
                                         KLN2_manager_globals* manager)
    : KLN2_pattern(application, 14, g2, manager), held_direction(direction) {}

void KLN2_linear_pattern::fit_transform(KLN2_transform_2d& t, bool held) const {
    t.absorb_scale_into_spacing(held ? value : pattern_value(true), zero_distance(), true, precision());
}

void KLN2_linear_pattern::store_transformed_definition() {
    const double v = pattern_value(true);
    const QTW_vec2 d = pattern_direction(true, true);
    value = v;
    held_direction = d;
}

void KLN2_linear_pattern::reset_caches() {
    set_linear_pattern(pattern_direction(true, true), pattern_value(true));
    KLN2_geometry::reset_caches();
}

QTW_vec2 KLN2_linear_pattern::pattern_direction(bool transformed, bool normalised) const {
    return turned_direction(held_direction, transformed, normalised);
}

void KLN2_linear_pattern::set_linear_pattern(const QTW_vec2& direction, double v) {
    held_direction = direction;
    set_pattern_value(v);
}

void KLN2_linear_pattern::move_linear_pattern_to(const QTW_vec2& target, double v, bool cache_in_status_4) {
    const QTW_vec2 d = pattern_direction(true, true);
    rotate_about(QTW_vec2(0.0, 0.0), target * d, target % d, cache_in_status_4);
    add_to_first_offset(v - pattern_value(true), cache_in_status_4);
}

bool KLN2_linear_pattern::pattern_maps_instance(const KLN2_geometry* a, const KLN2_geometry* b, int,
                                                double tol_distance, double tol_angle, bool* same_sense) const {
    if (same_sense != nullptr)
        *same_sense = true;
    if (line_or_ellipse(a)) {
        const bool parallel = a->is_parallel_to(b, tol_distance, tol_angle);
        if (same_sense != nullptr)
            *same_sense = (a->direction(true, true) % b->direction(true, true)) > res_angular();
        return parallel;
    }
    if (a->type == 0 || KLN2_geometry_is_circular(a)) {
        const QTW_vec2 n = pattern_direction(true, true).rotated_minus_pi_by_2();
        return std::fabs((a->position() - b->position()) % n) < tol_distance;
    }
    return false;
}

bool KLN2_linear_pattern::pattern_maps(const KLN2_geometry* a, const KLN2_geometry* b, int n, double tol,
                                       double) const {
    const double x = n * pattern_value(true);
    const QTW_vec2 d = pattern_direction(true, true);
    if (a->type == 1)
        return KLN2_geometry_distance_from_point(a->position() + x * d, b) < tol;
    return std::fabs(((b->position() - a->position()) % d) - x) < tol;
}

// --- Circular patterns --------------------------------------------------------------------------

KLN2_circular_pattern::KLN2_circular_pattern(void* application, const QTW_vec2& centre, KLN2_g2_globals* g2,
                                             KLN2_manager_globals* manager)
    : KLN2_pattern(application, 15, g2, manager), held_centre(centre) {}

void KLN2_circular_pattern::fit_transform(KLN2_transform_2d& t, bool) const {
    t.replace_scale(KLN2_identity_trf_instance());
    t.set_identity();
}

void KLN2_circular_pattern::store_transformed_definition() {
    const double v = pattern_value(true);
    const QTW_vec2 c = pattern_centre(true);
    value = v;
    held_centre = c;
}

void KLN2_circular_pattern::reset_caches() {
    set_circular_pattern(pattern_centre(true), pattern_value(true));
    KLN2_geometry::reset_caches();
}

double KLN2_circular_pattern::pattern_instance_angle(double x, int n) const {
    if (orientation == -1)
        x = -x;
    if (x < 0.0)
        x += two_pi;
    if (x >= two_pi)
        x -= two_pi;
    const double ang = res_angular();
    if (turn_value > ang)
        x += two_pi * std::trunc(n / (ang + turn_value));
    return x / n;
}

bool KLN2_circular_pattern::pattern_maps_instance(const KLN2_geometry* a, const KLN2_geometry* b, int n,
                                                  double tol_distance, double tol_angle, bool* same_sense) const {
    if (same_sense != nullptr)
        *same_sense = true;
    const double v = pattern_value(true);
    const double h = count >= 1 ? two_pi / count * (v > 0.0 ? 1.0 : -1.0) : v;
    const QTW_vec2 c = pattern_centre(true);
    const double ang = res_angular();
    if (line_or_ellipse(a)) {
        const double theta = orientation * h * (-n);
        QTW_vec2 d = a->direction(true, true);
        d = QTW_vec2(std::cos(theta) * d.x + std::sin(theta) * d.y, std::cos(theta) * d.y - std::sin(theta) * d.x);
        const QTW_vec2 e = b->direction(true, true);
        if (std::fabs(d * e) > ang)
            return false;
        if (same_sense != nullptr)
            *same_sense = (d % e) > ang;
        if (a->type == 1)
            return true;
    }
    const QTW_vec2 u = a->position() - c;
    const QTW_vec2 w = b->position() - c;
    if (u.length() < tol_distance && w.length() < tol_distance)
        return true;
    const double eps = precision();
    double t = polar_angle(w, eps) - polar_angle(u, eps);
    if (orientation == -1)
        t = -t;
    t = wrapped(t);
    const double s = wrapped(std::fmod(n * h, two_pi));
    const double diff = std::fabs(t - s);
    return diff < tol_angle || std::fabs(diff - two_pi) < tol_angle;
}

bool KLN2_circular_pattern::pattern_maps(const KLN2_geometry* a, const KLN2_geometry* b, int, double tol,
                                         double) const {
    const QTW_vec2 c = pattern_centre(true);
    QTW_vec2 pa = a->position();
    QTW_vec2 pb = b->position();
    if (a->type == 1) {
        KLN2_geometry_nearest_point(pa, c, a, nullptr);
        KLN2_geometry_nearest_point(pb, c, b, nullptr);
    }
    return std::fabs((pa - c).length() - (pb - c).length()) < tol;
}

void KLN2_circular_pattern::set_circular_pattern(const QTW_vec2& centre, double v) {
    held_centre = centre;
    set_pattern_value(v);
}

void KLN2_circular_pattern::move_circular_pattern_to(const QTW_vec2& centre, double v, bool cache_in_status_4) {
    translate_by(centre - pattern_centre(true), cache_in_status_4);
    add_to_first_offset(v - pattern_value(true), cache_in_status_4);
}

// --- 2D patterns ---------------------------------------------------------------------------------

KLN2_patt2d::KLN2_patt2d(void* application, KLN2_g2_globals* g2, KLN2_manager_globals* manager)
    : KLN2_geometry(application, 21, g2, manager, false) {}

void KLN2_patt2d::store_transformed_definition() {
    const double a = pattern_2d_value_1(true);
    const double b = pattern_2d_value_2(true);
    value_1 = a;
    value_2 = b;
}

void KLN2_patt2d::reset_caches() {
    set_pattern_2d_values(pattern_2d_value_1(true), pattern_2d_value_2(true));
    KLN2_geometry::reset_caches();
}

void KLN2_patt2d::pattern_2d_values(double* v1, double* v2, bool transformed) const {
    if (v1 != nullptr)
        *v1 = pattern_2d_value_1(transformed);
    if (v2 != nullptr)
        *v2 = pattern_2d_value_2(transformed);
}

void KLN2_patt2d::set_pattern_2d_values(double a, double b) {
    value_1 = a;
    value_2 = b;
}

void KLN2_patt2d::pattern_2d_directions(QTW_vec2* d1, QTW_vec2* d2, bool transformed) const {
    if (d1 != nullptr && source_1 != nullptr)
        *d1 = source_1->direction(transformed, true);
    if (d2 != nullptr && source_2 != nullptr)
        *d2 = source_2->direction(transformed, true);
}
