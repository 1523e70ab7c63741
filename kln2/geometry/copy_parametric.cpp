#include "kln2/geometry/copy_parametric.h"

#include "kln2/api/frustum_callers.h"
#include "kln2/api/manager_globals.h"

KLN2_copy_parametric::KLN2_copy_parametric(KLN2_geometry* src, const KLN2_transform_2d& t, KLN2_g2_globals* g2,
                                           KLN2_manager_globals* manager)
    : KLN2_parametric(nullptr, g2, manager, 4), source(src), copy_transform(t) {
    source_flags = 0;
}

KLN2_copy_parametric::KLN2_copy_parametric(void* application, KLN2_g2_globals* g2, KLN2_manager_globals* manager)
    : KLN2_parametric(application, g2, manager, 4) {}

KLN2_geometry* KLN2_copy_parametric::copied_origin() const {
    return source != nullptr ? source->copied_origin() : const_cast<KLN2_copy_parametric*>(this);
}

KLN2_geometry* KLN2_copy_parametric::copied_origin_curve() const {
    return source != nullptr ? source : const_cast<KLN2_copy_parametric*>(this);
}

int KLN2_copy_parametric::type_code() const {
    const KLN2_geometry* origin = copied_origin();
    return origin != this ? origin->type_code() : type;
}

int KLN2_copy_parametric::copy_parametric_transform(KLN2_transform_2d* out, bool include_current) const {
    if (out == nullptr)
        return 0;
    if (fixed != 0) {
        *out = copy_transform;
        return 1;
    }
    out->set_identity();
    if (source != nullptr) {
        // Carry the source's present frame onto the reference frame.
        const KLN2_geometry* b = source->base_curve();
        const QTW_vec2 p = b->position();
        const QTW_vec2 d = b->direction(true, true);
        out->set_translation(frame_position - p);
        out->rotate_about(frame_position, frame_direction * d, frame_direction % d, res_linear(), res_angular(),
                          precision());
    }
    if (include_current && transform_status() != 0) {
        KLN2_transform_2d c;
        current_transform(c);
        c.compose(*out, res_angular(), precision());
    }
    return 2;
}

KLN2_transform_2d KLN2_copy_parametric::t_of(bool include_current) const {
    KLN2_transform_2d t;
    copy_parametric_transform(&t, include_current);
    return t;
}

void KLN2_copy_parametric::map(const KLN2_transform_2d& t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second,
                               QTW_vec2* third) const {
    if (position != nullptr)
        t.apply(*position, precision());
    for (QTW_vec2* d : {first, second, third})
        if (d != nullptr)
            t.rotate_vector(*d);
}

void KLN2_copy_parametric::refresh_reference() {
    if (source == nullptr)
        return;
    const KLN2_geometry* b = source->base_curve();
    frame_position = b->position_at(false);
    copy_transform.apply(frame_position, precision());
    frame_direction = b->direction(false, true);
    copy_transform.rotate_vector(frame_direction);
}

void KLN2_copy_parametric::placement_in_copy(KLN2_placement& out, int i) const {
    if (source == nullptr)
        return;
    source->placement_in_copy(out, i);
    const int status = i <= 1 ? 1 : i == 2 ? 2 : 7;
    KLN2_int_restorer restore(status, &g2_globals->transform_status, true);
    const KLN2_transform_2d t = t_of(true);
    t.apply(out.position, precision());
    t.rotate_vector(out.direction);
}

bool KLN2_copy_parametric::evaluate_parametric(double t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second,
                                               QTW_vec2* third, bool transformed, int mode) const {
    if (source == nullptr)
        return KLN2_parametric::evaluate_parametric(t, position, first, second, third, transformed, mode);
    source->evaluate_parametric(t, position, first, second, third, true, mode);
    map(t_of(transformed), position, first, second, third);
    return true;
}

bool KLN2_copy_parametric::evaluate_curve(double t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second,
                                          QTW_vec2* third, bool transformed) const {
    if (source == nullptr)
        return KLN2_parametric::evaluate_curve(t, position, first, second, third, transformed);
    source->evaluate_curve(t, position, first, second, third, true);
    map(t_of(transformed), position, first, second, third);
    return true;
}

bool KLN2_copy_parametric::third_derivative_at(double t, QTW_vec2* out, int side, bool transformed) const {
    if (source == nullptr || out == nullptr)
        return false;
    if (!copied_origin_curve()->third_derivative_at(t, out, side, true))
        return false;
    t_of(transformed).rotate_vector(*out);
    return true;
}

QTW_vec2 KLN2_copy_parametric::parametric_direction(bool transformed, bool normalised) const {
    if (source == nullptr)
        return KLN2_parametric::parametric_direction(transformed, normalised);
    QTW_vec2 d = copied_origin_curve()->parametric_direction(false, false);
    t_of(transformed).rotate_vector(d);
    if (normalised)
        d.normalise();
    return d;
}

bool KLN2_copy_parametric::parametric_limits(double* upper, double* lower) const {
    if (source == nullptr)
        return KLN2_parametric::parametric_limits(upper, lower);
    return source->parametric_limits(upper, lower);
}

bool KLN2_copy_parametric::host_parametric_limits(double* upper, double* lower) const {
    const KLN2_geometry* origin = copied_origin();
    if (origin == this)
        return KLN2_parametric::host_parametric_limits(upper, lower);
    return origin->host_parametric_limits(upper, lower);
}

bool KLN2_copy_parametric::is_bounded() const {
    const KLN2_geometry* origin = copied_origin();
    return origin == this ? KLN2_parametric::is_bounded() : origin->is_bounded();
}

double KLN2_copy_parametric::parametric_period() const {
    return source != nullptr ? source->parametric_period() : KLN2_parametric::parametric_period();
}

int KLN2_copy_parametric::parametric_n_discons() const {
    return source != nullptr ? source->parametric_n_discons() : 0;
}

bool KLN2_copy_parametric::discontinuity_data(int index, int side, double* t, QTW_vec2* position, QTW_vec2* first,
                                              QTW_vec2* second, bool transformed) const {
    if (source == nullptr)
        return false;
    if (!copied_origin_curve()->discontinuity_data(index, side, t, position, first, second, true))
        return false;
    map(t_of(transformed), position, first, second, nullptr);
    return true;
}

double KLN2_copy_parametric::parameter_resolution() const {
    const KLN2_geometry* origin = copied_origin();
    return origin == this ? parameter_tolerance : origin->parameter_resolution();
}

QTW_vec2 KLN2_copy_parametric::tangent_at_help_point(const KLN2_help_point* help_point) const {
    if (source == nullptr)
        return KLN2_parametric::tangent_at_help_point(help_point);
    QTW_vec2 d = copied_origin_curve()->tangent_at_help_point(help_point);
    t_of(true).rotate_vector(d);
    return d;
}

bool KLN2_copy_parametric::has_extension() const {
    return source != nullptr && source->base_curve()->has_extension();
}

QTW_vec2 KLN2_copy_parametric::position_at(bool transformed) const {
    if (source == nullptr)
        return KLN2_parametric::position_at(transformed);
    QTW_vec2 p = source->position();
    t_of(transformed).apply(p, precision());
    return p;
}

void KLN2_copy_parametric::update_from_host() {
    if (!is_host_defined() && !is_profile_defined()) {
        refresh_reference();
        return;
    }
    fixed = 0;
    if (is_host_defined()) {
        double m[3][3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};
        KLN2_fru_copy_transform(application, copied_origin_curve()->application_pointer(), m, manager_globals);
        // A matrix that is no rigid motion is kept as it is.
        if (!copy_transform.set_from_rigid_matrix(m, res_angular(), precision(), nullptr, nullptr))
            fixed = 1;
    }
    refresh_reference();
    refresh_limits();
}

void KLN2_copy_parametric::report_copy_transform(const KLN2_geometry* source_curve, const KLN2_transform_2d& t,
                                                 int) const {
    KLN2_fru_update_copy_transform(application, source_curve != nullptr ? source_curve->application_pointer() : nullptr,
                                   t, res_angular(), res_linear(), manager_globals);
}

void KLN2_copy_parametric::update_copy_parametric(int flag) {
    const KLN2_transform_2d t = t_of(true);
    const KLN2_transform_2d q = copy_transform.inverted(precision());
    const KLN2_transform_2d d = KLN2_transform_2d::composed(t, q, res_angular(), precision());
    if (!d.is_identity(precision(), g2_globals->linear_tolerance))
        report_copy_transform(source, t, flag);
}
