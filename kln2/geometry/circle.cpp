#include "kln2/geometry/circle.h"

KLN2_circle::KLN2_circle(const QTW_vec2& centre, double radius, KLN2_g2_globals* g2, KLN2_manager_globals* manager)
    : KLN2_geometry(2, g2, manager), held_centre(centre), held_radius(radius) {}

KLN2_circle::KLN2_circle(void* application, KLN2_g2_globals* g2, KLN2_manager_globals* manager)
    : KLN2_geometry(application, 2, g2, manager, false) {}

void KLN2_circle::fit_transform(KLN2_transform_2d& t, bool held) const {
    if (held)
        t.absorb_scale_into_radius(held_centre, held_radius, zero_distance());
    else
        t.absorb_scale_into_radius(circle_centre(true), circle_radius(true), zero_distance());
}

void KLN2_circle::store_transformed_definition() {
    const QTW_vec2 c = circle_centre(true);
    const double r = circle_radius(true);
    held_centre = c;
    held_radius = r;
}

void KLN2_circle::reset_caches() {
    set_circle(circle_centre(true), circle_radius(true));
    KLN2_geometry::reset_caches();
}

QTW_vec2 KLN2_circle::circle_centre(bool transformed) const {
    if (reads_from_outside())
        return KLN2_geometry::circle_centre(transformed);
    return moved_point(held_centre, transformed);
}

double KLN2_circle::circle_radius(bool transformed) const {
    if (reads_from_outside())
        return KLN2_geometry::circle_radius(transformed);
    return offset_size(held_radius, transformed);
}

void KLN2_circle::update_from_host() {
    if ((source_flags & (SOURCE_HOST | SOURCE_PROFILE)) == 0)
        return;
    held_centre = KLN2_geometry::circle_centre(false);
    held_radius = KLN2_geometry::circle_radius(false);
}

void KLN2_circle::move_circle_to(const QTW_vec2& centre, double radius, bool cache_in_status_4) {
    translate_by(centre - circle_centre(true), cache_in_status_4);
    add_to_first_offset(radius - circle_radius(true), cache_in_status_4);
}

bool KLN2_circle::may_invert(KLN2_geometry* g) {
    return g != nullptr && (g->type == 2 || g->type == 10) && g->allow_inversion() == 0;
}
