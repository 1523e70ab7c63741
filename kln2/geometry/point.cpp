#include "kln2/geometry/point.h"

KLN2_point::KLN2_point(const QTW_vec2& position, KLN2_g2_globals* g2, KLN2_manager_globals* manager)
    : KLN2_geometry(0, g2, manager), held_position(position) {}

KLN2_point::KLN2_point(void* application, KLN2_g2_globals* g2, KLN2_manager_globals* manager)
    : KLN2_geometry(application, 0, g2, manager, false) {}

void KLN2_point::fit_transform(KLN2_transform_2d& t, bool held) const {
    t.remove_scale_about(held ? held_position : point_position(true), true, precision());
}

void KLN2_point::store_transformed_definition() { held_position = point_position(true); }

void KLN2_point::reset_caches() {
    set_point_position(point_position(true));
    KLN2_geometry::reset_caches();
}

QTW_vec2 KLN2_point::point_position(bool transformed) const {
    if (reads_from_outside())
        return KLN2_geometry::point_position(transformed);
    return moved_point(held_position, transformed);
}

void KLN2_point::update_from_host() {
    if ((source_flags & (SOURCE_HOST | SOURCE_PROFILE)) == 0)
        return;
    held_position = KLN2_geometry::point_position(false);
}

void KLN2_point::copy_definition_from(const KLN2_geometry* other) {
    if (other != nullptr)
        held_position = other->point_position(false);
}

void KLN2_point::set_base_translation_to(const QTW_vec2& target) {
    transforms[1].replace_scale(KLN2_identity_trf_instance());
    transforms[1].set_translation(target - held_position);
}

void KLN2_point::move_point_to(const QTW_vec2& target, bool cache_in_status_4) {
    translate_by(target - point_position(true), cache_in_status_4);
}
