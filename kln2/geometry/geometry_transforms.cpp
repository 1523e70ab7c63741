// The transform copies of a geometry: reading the current transform that
// the status composes, writing the selected copy, the status-4 change cache,
// and the resets that run when a status begins.

#include "kln2/geometry/geometry.h"
#include "kln2/geometry/position_cache.h"
#include "kln2/profile/txb_itf.h"

#include <cmath>

namespace {

// B followed by A.
KLN2_transform_2d after(const KLN2_transform_2d& a, const KLN2_transform_2d& b, const KLN2_geometry* g) {
    return KLN2_transform_2d::composed(a, b, g->res_angular(), g->precision());
}

KLN2_transform_2d inverse(const KLN2_transform_2d& t, const KLN2_geometry* g) { return t.inverted(g->precision()); }

// The current transform of `status` when the selected copy is `selected`.
void current_with(const KLN2_geometry* g, int status, const KLN2_transform_2d& selected, KLN2_transform_2d& out) {
    const KLN2_transform_copy_set& c = g->transforms;
    switch (status) {
    case 3:
        out = selected;
        return;
    case 4:
    case 5:
    case 8:
        out = after(selected, c[1], g);
        return;
    case 6:
    case 9:
        out = after(selected, inverse(c[0], g), g);
        return;
    default:
        out = selected;
        return;
    }
}

} // namespace

const KLN2_transform_2d* KLN2_geometry::single_current() const {
    switch (transform_status()) {
    case 0:
    case 1:
        return &transforms[0];
    case 2:
        return &transforms[2];
    case 3:
        return &transforms[1];
    case 7:
        return &transforms[3];
    default:
        return nullptr;
    }
}

void KLN2_geometry::current_transform(KLN2_transform_2d& out) const {
    if (const KLN2_transform_2d* t = single_current()) {
        out = *t;
        return;
    }
    current_with(this, transform_status(), selected_copy(), out);
}

void KLN2_geometry::current_transform_with_selected(const KLN2_transform_2d& selected,
                                                    KLN2_transform_2d& out) const {
    const int s = transform_status();
    if (s == 0 || s == 1 || s == 2 || s == 3 || s == 7)
        out = selected;
    else
        current_with(this, s, selected, out);
}

void KLN2_geometry::apply_current_transform(QTW_vec2& p) const {
    if (const KLN2_transform_2d* t = single_current()) {
        t->apply(p, precision());
        return;
    }
    KLN2_transform_2d cur;
    current_transform(cur);
    cur.apply(p, precision());
}

void KLN2_geometry::rotate_direction(QTW_vec2& v) const {
    if (const KLN2_transform_2d* t = single_current()) {
        t->rotate_vector(v);
        return;
    }
    KLN2_transform_2d cur;
    current_transform(cur);
    cur.rotate_vector(v);
}

void KLN2_geometry::apply_first_offset(double& value) const {
    if (const KLN2_transform_2d* t = single_current()) {
        value += t->offset_1;
        return;
    }
    KLN2_transform_2d cur;
    current_transform(cur);
    value += cur.offset_1;
}

void KLN2_geometry::apply_second_offset(double& value) const {
    if (const KLN2_transform_2d* t = single_current()) {
        value += t->offset_2;
        return;
    }
    KLN2_transform_2d cur;
    current_transform(cur);
    value += cur.offset_2;
}

void KLN2_geometry::apply_scale(double& value) const {
    KLN2_transform_2d cur;
    current_transform(cur);
    if (cur.scale->kind != 0)
        value *= cur.scale->factor();
}

void KLN2_geometry::current_scale_factors(double* first, double* second) const {
    const auto factors = [](const KLN2_transform_2d& t, double* f1, double* f2) {
        if (t.scale->kind == 0) {
            *f1 = 1.0;
            *f2 = 0.0;
        } else {
            *f1 = t.scale->first_factor();
            *f2 = t.scale->second_factor();
        }
    };
    double f1 = 1.0;
    double f2 = 0.0;
    const int s = transform_status();
    if (const KLN2_transform_2d* t = single_current()) {
        factors(*t, &f1, &f2);
    } else if (KLN2_status_is_layered(s)) {
        const KLN2_transform_2d& sel = selected_copy();
        const double base = transforms[1].scale->kind == 0 ? 1.0 : transforms[1].scale->first_factor();
        if (sel.scale->kind == 0) {
            f1 = base;
            f2 = 0.0;
        } else {
            f1 = sel.scale->first_factor() * base;
            f2 = sel.scale->second_factor() * base;
        }
    } else {
        const KLN2_transform_2d& c0 = transforms[0];
        if (c0.scale->kind == 0 || c0.scale->is_identity(res_angular())) {
            f1 = 1.0;
            f2 = 0.0;
        } else {
            factors(selected_copy(), &f1, &f2);
            f1 /= c0.scale->factor();
        }
    }
    if (first != nullptr)
        *first = f1;
    if (second != nullptr)
        *second = f2;
}

// --- Writing ------------------------------------------------------------------------------

void KLN2_geometry::transform(const KLN2_transform_2d& t, bool cache_in_status_4) {
    if (cache_in_status_4 && transform_status() == 4)
        cache_transform(t);
    t.compose(selected_copy(), res_angular(), precision());
}

void KLN2_geometry::cache_transform(const KLN2_transform_2d& t) {
    if (transform_cache == nullptr)
        transform_cache = new KLN2_transform_2d;
    t.compose(*transform_cache, res_angular(), precision());
}

void KLN2_geometry::fit_transform(KLN2_transform_2d&, bool) const {}

void KLN2_geometry::set_reset_on_prepare(bool on) {
    if (on)
        state_flags |= RESET_ON_PREPARE;
    else
        state_flags &= ~RESET_ON_PREPARE;
}

void KLN2_geometry::reset_caches() {
    for (int i = 0; i < 4; ++i)
        reset_copy(transforms[i], nullptr);
    release_caches();
}

void KLN2_geometry::apply_transform_copy(const KLN2_transform_2d& t, bool cache_in_status_4) {
    KLN2_transform_2d copy(t);
    if (copy.scale->kind != 0 && !copy.scale->is_identity(precision()))
        fit_transform(copy, false);
    copy.drop_identity_scale(precision());
    transform(copy, cache_in_status_4);
}

void KLN2_geometry::set_current_transform(const KLN2_transform_2d& t, bool cache_in_status_4) {
    const int s = transform_status();
    if (cache_in_status_4 && s == 4) {
        KLN2_transform_2d cur;
        current_transform(cur);
        cache_transform(after(t, inverse(cur, this), this));
    }
    switch (s) {
    case 2:
    case 6:
        transforms[2] = t;
        break;
    case 4:
        transforms[0] = after(t, inverse(transforms[1], this), this);
        break;
    case 5:
        transforms[2] = after(t, inverse(transforms[1], this), this);
        break;
    case 7:
    case 8:
    case 9:
        transforms[3] = t;
        break;
    case 3:
        transforms[1] = t;
        break;
    default:
        transforms[0] = t;
        break;
    }
}

void KLN2_geometry::set_current_transform_fitted(const KLN2_transform_2d& t, bool cache_in_status_4) {
    KLN2_transform_2d copy(t);
    if (copy.scale->kind != 0 && !copy.scale->is_identity(precision()))
        fit_transform(copy, false);
    copy.drop_identity_scale(precision());
    set_current_transform(copy, cache_in_status_4);
}

namespace {

// The copy group of the status in force for the position caches.
int cache_group(int status) { return (status == 2 || status == 5 || status == 6) ? 2 : 0; }

} // namespace

void KLN2_geometry::set_transform(const KLN2_transform_2d& t, bool single) {
    if (!manager_globals->position_caching) {
        selected_copy() = t;
        return;
    }
    if (!single) {
        set_transform_through_position_cache(t);
        return;
    }
    if (position_cache == nullptr) {
        selected_copy() = t;
        return;
    }
    KLN2_transform_2d group;
    position_cache->transform_from_base(group, cache_group(transform_status()), nullptr, true);
    const KLN2_transform_2d inv = group.power(-1, res_angular(), precision(), res_linear());
    transform(after(t, inv, this), false);
}

void KLN2_geometry::transform_through_position_cache(const KLN2_transform_2d& t) {
    if (position_cache == nullptr)
        return;
    KLN2_transform_2d group;
    position_cache->transform_from_base(group, cache_group(transform_status()), nullptr, true);
    after(t, inverse(group, this), this).compose(selected_copy(), res_angular(), precision());
}

void KLN2_geometry::set_transform_through_position_cache(const KLN2_transform_2d& t) {
    if (position_cache == nullptr)
        return;
    KLN2_transform_2d group;
    KLN2_transform_2d group_1;
    position_cache->transform_from_base(group, cache_group(transform_status()), nullptr, true);
    position_cache->transform_from_base(group_1, 1, nullptr, true);
    const KLN2_transform_2d d = after(t, after(inverse(group_1, this), inverse(group, this), this), this);
    d.compose(selected_copy(), res_angular(), precision());
}

void KLN2_geometry::add_to_first_offset(double value, bool cache_in_status_4) {
    selected_copy().add_to_offset_1(value, precision());
    if (cache_in_status_4 && transform_status() == 4) {
        if (transform_cache == nullptr)
            transform_cache = new KLN2_transform_2d;
        transform_cache->add_to_offset_1(value, precision());
    }
}

void KLN2_geometry::add_to_second_offset(double value, bool cache_in_status_4) {
    selected_copy().add_to_offset_2(value, precision());
    if (cache_in_status_4 && transform_status() == 4) {
        if (transform_cache == nullptr)
            transform_cache = new KLN2_transform_2d;
        transform_cache->add_to_offset_2(value, precision());
    }
}

void KLN2_geometry::rotate_about(const QTW_vec2& centre, double sine, double cosine, bool cache_in_status_4) {
    selected_copy().rotate_about(centre, sine, cosine, res_linear(), res_angular(), precision());
    if (cache_in_status_4 && transform_status() == 4) {
        if (transform_cache == nullptr)
            transform_cache = new KLN2_transform_2d;
        transform_cache->rotate_about(centre, sine, cosine, res_linear(), res_angular(), precision());
    }
}

void KLN2_geometry::set_offset_distance_by_transform(double x, bool cache_in_status_4) {
    add_to_first_offset(x - offset_distance(true), cache_in_status_4);
}

void KLN2_geometry::translate_by(const QTW_vec2& v, bool cache_in_status_4) {
    selected_copy().translation += v;
    if (cache_in_status_4 && transform_status() == 4) {
        if (transform_cache == nullptr)
            transform_cache = new KLN2_transform_2d;
        transform_cache->translation += v;
    }
}

// --- Resets ------------------------------------------------------------------------------------

void KLN2_geometry::set_kind_identity(KLN2_transform_2d& t) const {
    if (type == 8) {
        t.set_identity_with_axis(scale_direction(false, true));
    } else {
        t.replace_scale(KLN2_identity_trf_instance());
        t.set_identity();
    }
}

void KLN2_geometry::reset_copy(KLN2_transform_2d& copy, const KLN2_transform_2d* rotation) const {
    if (type == 8) {
        QTW_vec2 axis = scale_direction(false, true);
        if (rotation != nullptr)
            rotation->rotate_vector(axis);
        copy.set_identity_with_axis(axis);
        return;
    }
    copy.replace_scale(KLN2_identity_trf_instance());
    copy.set_identity();
}

void KLN2_geometry::update_transform_copies() {
    for (int i = 0; i < 4; ++i)
        reset_copy(transforms[i], nullptr);
}

void KLN2_geometry::refresh_transform_copies() {
    update_transform_copies();
    if (transform_cache != nullptr)
        reset_copy(*transform_cache, nullptr);
    if (saved_transform_cache != nullptr)
        reset_copy(*saved_transform_cache, nullptr);
}

void KLN2_geometry::notify_position_cache() {
    if (manager_globals->position_caching && position_cache != nullptr) {
        position_cache->reset_to_base(nullptr, false);
        return;
    }
    reset_copy(selected_copy(), nullptr);
}

bool KLN2_geometry::position_cache_restore_first() {
    if (!manager_globals->position_caching || position_cache == nullptr)
        return true;
    if (!position_cache->save_state(manager_globals, g2_globals, nullptr))
        return false;
    return position_cache->reset_to_base(nullptr, false);
}

bool KLN2_geometry::position_cache_restore_second() {
    if (!manager_globals->position_caching || position_cache == nullptr)
        return true;
    if (!position_cache->save_state(manager_globals, g2_globals, nullptr))
        return false;
    return position_cache->reset_to_captured();
}

bool KLN2_geometry::position_cache_restore_third() {
    if (!manager_globals->position_caching || position_cache == nullptr)
        return false;
    return position_cache->restore_state(g2_globals);
}

void KLN2_geometry::current_transform_for_cache(KLN2_transform_2d& out) const {
    if (!manager_globals->position_caching) {
        out = selected_copy();
        return;
    }
    if (position_cache != nullptr) {
        position_cache->transform_from_base(out, cache_group(transform_status()), nullptr, true);
        return;
    }
    set_kind_identity(out);
}

void KLN2_geometry::prepare_selected_copy() {
    const int s = transform_status();
    KLN2_transform_2d& sel = selected_copy();
    const bool layered = g2_globals->layered != 0;
    bool step_6 = false;
    switch (s) {
    case 1:
        transforms[1] = layered ? inverse(transforms[0], this) : transforms[0];
        reset_copy(sel, &transforms[1]);
        break;
    case 2:
    case 7:
        reset_copy(sel, &transforms[1]);
        break;
    case 4:
        transforms[1] = inverse(sel, this);
        step_6 = true;
        break;
    case 5:
    case 8:
        sel = transforms[0];
        transforms[1] = inverse(sel, this);
        step_6 = true;
        break;
    case 6:
    case 9:
        sel = transforms[0];
        break;
    default:
        break;
    }
    if (step_6) {
        if ((state_flags & RESET_ON_PREPARE) != 0 || layered) {
            reset_copy(sel, &transforms[1]);
            inversion_flags &= ~0x4u;
        } else if (transform_cache != nullptr) {
            inverse(*transform_cache, this).compose(sel, res_angular(), precision());
        }
    }
    if (s == 4 && transform_cache != nullptr) {
        if (saved_transform_cache == nullptr)
            saved_transform_cache = new KLN2_transform_2d(*transform_cache);
        else
            *saved_transform_cache = *transform_cache;
        set_kind_identity(*transform_cache);
    }
}

void KLN2_geometry::restart_selected_copy(bool keep) {
    const int s = transform_status();
    if (s == 3 || s == 7)
        reset_copy(transforms[s == 3 ? 1 : 3], nullptr);
    KLN2_transform_2d& sel = selected_copy();
    if (!KLN2_status_is_layered(s) || g2_globals->layered != 0) {
        reset_copy(sel, nullptr);
        return;
    }
    if (keep || (state_flags & RESET_ON_PREPARE) == 0) {
        sel = inverse(transforms[1], this);
    } else {
        set_kind_identity(sel);
        inversion_flags &= ~0x4u;
    }
}

void KLN2_geometry::partner_transform(const KLN2_geometry* partner, KLN2_transform_2d& out) const {
    if (manager_globals->position_caching) {
        const KLN2_geometry* source = source_geometry();
        KLN2_txb_itf* itf = manager_globals->profile_library();
        if (source != nullptr && source->type == 4 && source->position_cache != nullptr &&
            source->position_cache->has_profile_handle() && itf != nullptr &&
            itf->get_current_evaluation_iteration() != 1) {
            set_kind_identity(out);
            return;
        }
    }
    const int s = transform_status();
    if (!KLN2_status_is_layered(s) || (partner->state_flags & RESET_ON_PREPARE) != 0 ||
        g2_globals->layered != 0) {
        out = selected_copy();
        return;
    }
    if (partner->saved_transform_cache != nullptr &&
        ellipse_line_transforms_agree(partner, saved_transform_cache, partner->saved_transform_cache))
        out = *partner->saved_transform_cache;
    else
        set_kind_identity(out);
    transforms[1].compose(out, res_angular(), precision());
    selected_copy().compose(out, res_angular(), precision());
}

bool KLN2_geometry::ellipse_line_transforms_agree(const KLN2_geometry* other, const KLN2_transform_2d* transform_a,
                                                  const KLN2_transform_2d* transform_b) const {
    if (transform_b == nullptr)
        return false;
    if (transform_a == nullptr || type != 3 || other == nullptr || other->type != 1 ||
        !transform_a->is_identity(precision(), zero_distance()))
        return true;
    // The ellipse and the line as they would stand with the two transforms
    // composed onto their selected copies.
    const int s = transform_status();
    KLN2_transform_2d ellipse_current;
    KLN2_transform_2d line_current;
    current_with(this, s, after(*transform_a, selected_copy(), this), ellipse_current);
    current_with(other, s, after(*transform_b, other->selected_copy(), this), line_current);
    const double r = ellipse_major_radius(true);
    if (!(r > precision()))
        return true;
    const double k = (ellipse_major_radius(false) + ellipse_current.offset_1) / r;
    const QTW_vec2 centre = ellipse_centre(true);
    const double h = (other->line_point(true) - centre) * other->line_direction(true, true);
    QTW_vec2 moved_point = other->line_point(false);
    line_current.apply(moved_point, precision());
    QTW_vec2 moved_dir = other->line_direction(false, true);
    line_current.rotate_vector(moved_dir);
    QTW_vec2 moved_centre = ellipse_centre(false);
    ellipse_current.apply(moved_centre, precision());
    const double l = (moved_point - moved_centre) * moved_dir.normalised();
    return !(std::fabs(l) > precision() && std::fabs(k - l / h) < res_angular());
}

void KLN2_geometry::invert_selected_copy() {
    KLN2_transform_2d& sel = selected_copy();
    sel = inverse(sel, this);
}

void KLN2_geometry::exchange_first_copies() {
    const KLN2_transform_2d old_0(transforms[0]);
    transforms[0] = inverse(transforms[1], this);
    transforms[1] = inverse(old_0, this);
    if (transform_cache != nullptr) {
        if (saved_transform_cache == nullptr)
            saved_transform_cache = new KLN2_transform_2d;
        std::swap(transform_cache, saved_transform_cache);
    }
}

void KLN2_geometry::copy_transform_copies(const KLN2_geometry& other) {
    for (int i = 0; i < 4; ++i)
        transforms[i] = other.transforms[i];
}

void KLN2_geometry::copy_transforms_from_source_geometry() {
    const KLN2_geometry* source = source_geometry();
    if (source != nullptr && source != this)
        copy_transform_copies(*source);
}

void KLN2_geometry::get_transform(KLN2_transform_2d& out, bool with_current) const {
    transform_value(out);
    if (with_current && transform_status() != 0) {
        KLN2_transform_2d cur;
        current_transform(cur);
        cur.compose(out, res_angular(), precision());
    }
    out.normalise_rotation();
}

void KLN2_geometry::register_in_position_cache() {
    if (!manager_globals->position_caching || manager_globals->position_caches == nullptr || position_cache != nullptr)
        return;
    KLN2_position_cache_add_geometry(manager_globals->position_caches, this);
}
