#include "kln2/geometry/sets.h"

KLN2_uni_scalable_set::KLN2_uni_scalable_set(void* application, KLN2_g2_globals* g2, KLN2_manager_globals* manager,
                                             bool internal)
    : KLN2_geometry(application, 8, g2, manager, internal) {}

void KLN2_uni_scalable_set::store_transformed_definition() { held_scale_direction = scale_direction(true, false); }

void KLN2_uni_scalable_set::reset_caches() {
    set_scale_direction(scale_direction(true, true));
    KLN2_geometry::reset_caches();
}

double KLN2_uni_scalable_set::scale_factor(bool transformed) const {
    if (!transformed || transform_status() == 0)
        return 1.0;
    KLN2_transform_2d cur;
    current_transform(cur);
    return cur.scale->kind == 0 ? 1.0 : cur.scale->first_factor();
}

QTW_vec2 KLN2_uni_scalable_set::scale_direction(bool transformed, bool normalised) const {
    if (reads_from_outside())
        return KLN2_geometry::scale_direction(transformed, normalised);
    return turned_direction(held_scale_direction, transformed, normalised);
}

void KLN2_uni_scalable_set::set_scale_direction_from(const QTW_vec2& v, bool transformed) {
    QTW_vec2 w = v;
    if (transformed && transform_status() != 0) {
        rotate_direction(w);
        selected_copy().rotate_by_angle(v.argument() - w.argument(), res_linear(), res_angular(), precision());
    }
    held_scale_direction = w;
}

void KLN2_uni_scalable_set::update_from_host() {
    if (is_internal()) {
        held_scale_direction = held_scale_direction.normalised();
        return;
    }
    held_scale_direction = KLN2_geometry::scale_direction(false, true);
}
