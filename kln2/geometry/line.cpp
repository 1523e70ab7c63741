#include "kln2/geometry/line.h"

KLN2_line::KLN2_line(const QTW_vec2& point, const QTW_vec2& direction, KLN2_g2_globals* g2,
                     KLN2_manager_globals* manager)
    : KLN2_geometry(1, g2, manager), held_point(point), held_direction(direction) {}

KLN2_line::KLN2_line(void* application, KLN2_g2_globals* g2, KLN2_manager_globals* manager)
    : KLN2_geometry(application, 1, g2, manager, false) {}

KLN2_line::KLN2_line(const KLN2_line& line)
    : KLN2_geometry(line), held_point(line.held_point), held_direction(line.held_direction) {}

KLN2_line::KLN2_line(const KLN2_geometry& line, const KLN2_geometry& axis, KLN2_g2_globals* g2,
                     KLN2_manager_globals* manager)
    : KLN2_geometry(1, g2, manager) {
    const QTW_vec2 p = line.line_point(true);
    const QTW_vec2 d = line.line_direction(true, true);
    const QTW_vec2 q = axis.line_point(true);
    const QTW_vec2 e = axis.line_direction(true, true);
    const QTW_vec2 n = e.rotated_minus_pi_by_2();
    held_point = p + (2.0 * ((q - p) % n)) * n;
    held_direction = (d % e) * e - (d * e) * n;
    application = this;
}

void KLN2_line::fit_transform(KLN2_transform_2d& t, bool held) const {
    const QTW_vec2 p = held ? held_point : line_point(true);
    const KLN2_scale_trf_base* s = t.scale;
    if (s->kind != 2 || s->is_isotropic(precision())) {
        t.remove_scale_about(p, true, precision());
        return;
    }
    const QTW_vec2 d = held ? held_direction : line_direction(true, true);
    t.make_rigid_for_line(p, d, true, res_linear(), res_angular(), precision());
}

void KLN2_line::store_transformed_definition() {
    const QTW_vec2 p = line_point(true);
    const QTW_vec2 d = line_direction(true, true);
    held_point = p;
    held_direction = d;
}

void KLN2_line::reset_caches() {
    set_line(line_point(true), line_direction(true, true));
    KLN2_geometry::reset_caches();
}

QTW_vec2 KLN2_line::line_point(bool transformed) const {
    if (reads_from_outside())
        return KLN2_geometry::line_point(transformed);
    return moved_point(held_point, transformed);
}

QTW_vec2 KLN2_line::line_direction(bool transformed, bool normalised) const {
    if (reads_from_outside())
        return KLN2_geometry::line_direction(transformed, normalised);
    return turned_direction(held_direction, transformed, normalised);
}

void KLN2_line::update_from_host() {
    if ((source_flags & (SOURCE_HOST | SOURCE_PROFILE)) == 0)
        return;
    held_point = KLN2_geometry::line_point(false);
    held_direction = KLN2_geometry::line_direction(false, true);
}

void KLN2_line::copy_definition_from(const KLN2_geometry* other) {
    if (other == nullptr)
        return;
    held_point = other->line_point(false);
    held_direction = other->line_direction(false, false).normalised();
}

void KLN2_line::move_line_to(const QTW_vec2& target_point, const QTW_vec2& target_direction,
                             bool cache_in_status_4) {
    const QTW_vec2 p = line_point(true);
    const QTW_vec2 d = line_direction(true, true);
    rotate_about(p, target_direction * d, target_direction % d, cache_in_status_4);
    translate_by(target_point - line_point(true), cache_in_status_4);
}
