#include "kln2/geometry/copy_geometry.h"

#include "kln2/geometry/curve_extension.h"
#include "kln2/geometry/position_cache.h"

#include <initializer_list>

// --- Construction ----------------------------------------------------------------------------

KLN2_copy_geometry::KLN2_copy_geometry(KLN2_geometry* geometry) : KLN2_geometry(*geometry) {
    source = geometry->source_geometry();
    if (position_cache != nullptr) {
        KLN2_delete_position_cache(position_cache);
        position_cache = nullptr;
    }
    register_in_position_cache();
    source_flags = 0;
    start_handler_copy = KLN2_curve_extension::copy_for(this, geometry->start_limit_handler());
    end_handler_copy = KLN2_curve_extension::copy_for(this, geometry->end_limit_handler());
    register_in_position_cache();
}

KLN2_copy_geometry::KLN2_copy_geometry() : KLN2_geometry(19, nullptr, nullptr) {
    state_flags = 0;
    inversion_flags = 0;
}

KLN2_copy_geometry::~KLN2_copy_geometry() {
    delete extra;
    delete start_handler_copy;
    delete end_handler_copy;
}

KLN2_exact_copy_geometry::KLN2_exact_copy_geometry(KLN2_geometry* geometry) : KLN2_copy_geometry(geometry) {}

namespace {

void take_source(KLN2_copy_geometry* copy, KLN2_geometry* geometry, KLN2_geometry* source) {
    copy->copy_from(*geometry, nullptr);
    if (copy->position_cache != nullptr) {
        KLN2_delete_position_cache(copy->position_cache);
        copy->position_cache = nullptr;
    }
    copy->source = source;
    copy->register_in_position_cache();
    copy->source_flags = 0;
}

} // namespace

void KLN2_copy_geometry_set_source(KLN2_copy_geometry* copy, KLN2_geometry* geometry) {
    take_source(copy, geometry, geometry->source_geometry());
}

void KLN2_copy_geometry_set_exact_source(KLN2_copy_geometry* copy, KLN2_geometry* geometry) {
    take_source(copy, geometry, geometry);
}

// --- Own data ---------------------------------------------------------------------------------

int KLN2_copy_geometry::geometry_class() const {
    return has_source() ? source->geometry_class() : KLN2_geometry::geometry_class();
}

bool KLN2_copy_geometry::is_internal() const { return has_source() ? source->is_internal() : true; }

bool KLN2_copy_geometry::copy_transforms_from_source() {
    if (!has_source())
        return false;
    for (int i = 0; i < 3; ++i)
        transforms[i] = source->transforms[i];
    return true;
}

void KLN2_copy_geometry::reset_caches() {
    copy_transforms_from_source();
    release_caches();
}

void KLN2_copy_geometry::set_start_limit_handler(KLN2_curve_extension* h) {
    if (h != start_handler_copy)
        delete start_handler_copy;
    start_handler_copy = h;
}

void KLN2_copy_geometry::set_end_limit_handler(KLN2_curve_extension* h) {
    if (h != end_handler_copy)
        delete end_handler_copy;
    end_handler_copy = h;
}

KLN2_geometry* KLN2_copy_geometry::base_curve() const {
    if (has_source() && (source->type_code() == 16 || source->type_code() == 17))
        return source->base_curve();
    return const_cast<KLN2_copy_geometry*>(this);
}

KLN2_geometry* KLN2_copy_geometry::offset_source() const {
    if (has_source() && (source->type_code() == 16 || source->type_code() == 17))
        return source->offset_source();
    return const_cast<KLN2_copy_geometry*>(this);
}

KLN2_geometry* KLN2_copy_geometry::copied_origin() const {
    return has_source() ? source->copied_origin() : const_cast<KLN2_copy_geometry*>(this);
}

KLN2_geometry* KLN2_copy_geometry::copied_origin_curve() const {
    return has_source() ? source->copied_origin_curve() : const_cast<KLN2_copy_geometry*>(this);
}

// --- Positions and sizes: the source's, then the copy's transform ---------------------------

void KLN2_copy_geometry::map(QTW_vec2* position, QTW_vec2* first, QTW_vec2* second, QTW_vec2* third,
                             bool transformed) const {
    if (!transformed || transform_status() == 0)
        return;
    if (position != nullptr)
        apply_current_transform(*position);
    for (QTW_vec2* d : {first, second, third})
        if (d != nullptr)
            rotate_direction(*d);
}

QTW_vec2 KLN2_copy_geometry::point_position(bool transformed) const {
    return has_source() ? moved(source->point_position(false), transformed) : QTW_vec2(0.0, 0.0);
}

QTW_vec2 KLN2_copy_geometry::line_point(bool transformed) const {
    return has_source() ? moved(source->line_point(false), transformed) : QTW_vec2(0.0, 0.0);
}

QTW_vec2 KLN2_copy_geometry::circle_centre(bool transformed) const {
    return has_source() ? moved(source->circle_centre(false), transformed) : QTW_vec2(0.0, 0.0);
}

double KLN2_copy_geometry::circle_radius(bool transformed) const {
    return has_source() ? offset_size(source->circle_radius(false), transformed) : 0.0;
}

QTW_vec2 KLN2_copy_geometry::ellipse_centre(bool transformed) const {
    return has_source() ? moved(source->ellipse_centre(false), transformed) : QTW_vec2(0.0, 0.0);
}

double KLN2_copy_geometry::ellipse_major_radius(bool transformed) const {
    return has_source() ? offset_size(source->ellipse_major_radius(false), transformed) : 0.0;
}

double KLN2_copy_geometry::ellipse_minor_radius(bool transformed) const {
    return has_source() ? offset_second_size(source->ellipse_minor_radius(false), transformed) : 0.0;
}

bool KLN2_copy_geometry::allow_zero_radius() const {
    return has_source() ? source->allow_zero_radius() : KLN2_geometry::allow_zero_radius();
}

double KLN2_copy_geometry::pattern_value(bool transformed) const {
    return has_source() ? offset_size(source->pattern_value(false), transformed) : 0.0;
}

void KLN2_copy_geometry::pattern_2d_values(double* first, double* second, bool transformed) const {
    double a = 0.0;
    double b = 0.0;
    if (has_source())
        source->pattern_2d_values(&a, &b, false);
    if (first != nullptr)
        *first = offset_size(a, transformed);
    if (second != nullptr)
        *second = offset_second_size(b, transformed);
}

double KLN2_copy_geometry::pattern_2d_value_1(bool transformed) const {
    return has_source() ? offset_size(source->pattern_2d_value_1(false), transformed) : 0.0;
}

double KLN2_copy_geometry::pattern_2d_value_2(bool transformed) const {
    return has_source() ? offset_second_size(source->pattern_2d_value_2(false), transformed) : 0.0;
}

QTW_vec2 KLN2_copy_geometry::pattern_centre(bool transformed) const {
    return has_source() ? moved(source->pattern_centre(false), transformed) : QTW_vec2(0.0, 0.0);
}

int KLN2_copy_geometry::pattern_count() const { return has_source() ? source->pattern_count() : 0; }

int KLN2_copy_geometry::pattern_orientation() const { return has_source() ? source->pattern_orientation() : 1; }

double KLN2_copy_geometry::pattern_instance_angle(double value, int index) const {
    return has_source() ? source->pattern_instance_angle(value, index) : 0.0;
}

QTW_vec2 KLN2_copy_geometry::position_at(bool transformed) const {
    if (!has_source())
        return QTW_vec2(0.0, 0.0);
    if (source->type_code() == 16) {
        // An offset parametric curve stands at its lower parameter limit.
        double upper = 0.0;
        double lower = 0.0;
        parametric_limits(&upper, &lower);
        QTW_vec2 p(0.0, 0.0);
        evaluate_parametric(lower, &p, nullptr, nullptr, nullptr, transformed);
        return p;
    }
    return moved(source->position_at(false), transformed);
}

void KLN2_copy_geometry::transform_value(KLN2_transform_2d& out) const {
    if (has_source())
        source->transform_value(out);
    else
        out.set_identity();
}

void KLN2_copy_geometry::move_point_to(const QTW_vec2& target, bool cache_in_status_4) {
    if (has_source() && (source->type_code() == 16 || source->type_code() == 17)) {
        source->move_point_to(target, cache_in_status_4);
        return;
    }
    translate_by(target - point_position(true), cache_in_status_4);
}

void KLN2_copy_geometry::move_line_to(const QTW_vec2& point, const QTW_vec2& direction, bool cache_in_status_4) {
    if (has_source() && (source->type_code() == 16 || source->type_code() == 17)) {
        source->move_line_to(point, direction, cache_in_status_4);
        return;
    }
    const QTW_vec2 from = line_point(true);
    const QTW_vec2 v = line_direction(true, true);
    const QTW_vec2 u = direction.normalised();
    // The sine of a turn from v onto u is u x v in the transforms' sense.
    rotate_about(from, u * v, v % u, cache_in_status_4);
    translate_by(point - from, cache_in_status_4);
}

// --- Directions ------------------------------------------------------------------------------

QTW_vec2 KLN2_copy_geometry::line_direction(bool transformed, bool normalised) const {
    if (!has_source())
        return QTW_vec2(1.0, 0.0);
    if (exact())
        return turned_direction(source->line_direction(false, false), transformed, normalised);
    return turned_direction(source->line_direction(false, true), transformed, true);
}

QTW_vec2 KLN2_copy_geometry::scale_direction(bool transformed, bool normalised) const {
    if (!has_source())
        return QTW_vec2(1.0, 0.0);
    if (exact())
        return turned_direction(source->scale_direction(false, false), transformed, normalised);
    return turned_direction(source->scale_direction(false, true), transformed, true);
}

QTW_vec2 KLN2_copy_geometry::pattern_direction(bool transformed, bool normalised) const {
    if (!has_source())
        return QTW_vec2(0.0, 0.0);
    if (exact())
        return turned_direction(source->pattern_direction(false, false), transformed, normalised);
    return turned_direction(source->pattern_direction(false, true), transformed, transformed || normalised);
}

QTW_vec2 KLN2_copy_geometry::direction(bool transformed, bool normalised) const {
    if (!has_source())
        return QTW_vec2(0.0, 0.0);
    return turned_direction(source->direction(false, !exact()), transformed, normalised);
}

QTW_vec2 KLN2_copy_geometry::ellipse_direction(bool transformed, bool normalised) const {
    if (!has_source())
        return QTW_vec2(1.0, 0.0);
    return turned_direction(source->ellipse_direction(false, !exact()), transformed, normalised);
}

QTW_vec2 KLN2_copy_geometry::parametric_direction(bool transformed, bool normalised) const {
    if (!has_source())
        return QTW_vec2(1.0, 0.0);
    return turned_direction(source->parametric_direction(false, !exact()), transformed, normalised);
}

void KLN2_copy_geometry::set_scale_direction_from(const QTW_vec2& v, bool flag) {
    if (has_source())
        source->set_scale_direction_from(v, flag);
}

// --- Curves ---------------------------------------------------------------------------------------

bool KLN2_copy_geometry::evaluate_parametric(double t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second,
                                             QTW_vec2* third, bool transformed, int mode) const {
    if (!has_source())
        return false;
    const bool ok = source->evaluate_parametric(t, position, first, second, third, false, mode);
    map(position, first, second, third, transformed);
    return ok;
}

bool KLN2_copy_geometry::evaluate_curve(double t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second,
                                        QTW_vec2* third, bool transformed) const {
    if (!has_source())
        return false;
    const bool ok = source->evaluate_curve(t, position, first, second, third, false);
    map(position, first, second, third, transformed);
    return ok;
}

bool KLN2_copy_geometry::third_derivative_at(double t, QTW_vec2* out, int side, bool transformed) const {
    if (!has_source() || out == nullptr)
        return false;
    const bool ok = source->third_derivative_at(t, out, side, false);
    map(nullptr, out, nullptr, nullptr, transformed);
    return ok;
}

bool KLN2_copy_geometry::parametric_limits(double* upper, double* lower) const {
    return has_source() && source->parametric_limits(upper, lower);
}

bool KLN2_copy_geometry::host_parametric_limits(double* upper, double* lower) const {
    return has_source() && source->host_parametric_limits(upper, lower);
}

bool KLN2_copy_geometry::effective_limits(double* upper, double* lower) const {
    return has_source() && source->effective_limits(upper, lower);
}

bool KLN2_copy_geometry::is_bounded() const { return has_source() && source->is_bounded(); }

double KLN2_copy_geometry::parametric_period() const { return has_source() ? source->parametric_period() : 0.0; }

int KLN2_copy_geometry::parametric_n_discons() const { return has_source() ? source->parametric_n_discons() : 0; }

bool KLN2_copy_geometry::discontinuity_data(int index, int side, double* t, QTW_vec2* position, QTW_vec2* first,
                                            QTW_vec2* second, bool transformed) const {
    if (!has_source() || !source->discontinuity_data(index, side, t, position, first, second, false))
        return false;
    map(position, first, second, nullptr, transformed);
    return true;
}

bool KLN2_copy_geometry::curve_length_between(double a, double b, double* out, bool use_integration,
                                              bool transformed) const {
    if (!has_source() || !source->curve_length_between(a, b, out, use_integration, false))
        return false;
    if (transformed && transform_status() != 0)
        apply_scale(*out);
    return true;
}

bool KLN2_copy_geometry::parameters_equivalent(double a, double b) const {
    return has_source() ? source->parameters_equivalent(a, b) : KLN2_geometry::parameters_equivalent(a, b);
}

double KLN2_copy_geometry::parameter_resolution() const {
    return has_source() ? source->parameter_resolution() : KLN2_geometry::parameter_resolution();
}

void KLN2_copy_geometry::refresh_parameter_tolerance() {
    if (has_source())
        source->refresh_parameter_tolerance();
}

void KLN2_copy_geometry::refresh_extension() {
    if (has_source())
        source->refresh_extension();
}

KLN2_SI_bound_handler* KLN2_copy_geometry::limits_object(bool* present) const {
    if (!has_source())
        return KLN2_geometry::limits_object(present);
    return source->limits_object(present);
}

void KLN2_copy_geometry::refresh_limits() {
    if (has_source())
        source->refresh_limits();
}

double KLN2_copy_geometry::to_continuous_parameter(double t) const {
    return has_source() ? source->to_continuous_parameter(t) : t;
}

double KLN2_copy_geometry::from_continuous_parameter(double t) const {
    return has_source() ? source->from_continuous_parameter(t) : t;
}

double KLN2_copy_geometry::snap_parameter(double t) const { return has_source() ? source->snap_parameter(t) : t; }

bool KLN2_copy_geometry::discontinuity_segment_of(double t, double* lower, double* upper, QTW_vec2* point) const {
    if (!has_source() || !source->discontinuity_segment_of(t, lower, upper, point))
        return false;
    map(point, nullptr, nullptr, nullptr, true);
    return true;
}

// --- Offsets ----------------------------------------------------------------------------------------

bool KLN2_copy_geometry::offset_side_check(int a, bool flag) const {
    return has_source() && source->offset_side_check(a, flag);
}

int KLN2_copy_geometry::offset_orientation() const { return has_source() ? source->offset_orientation() : 1; }

int KLN2_copy_geometry::offset_sign() const { return has_source() ? source->offset_sign() : 1; }

double KLN2_copy_geometry::offset_distance(bool transformed) const {
    return has_source() ? offset_size(source->offset_distance(false), transformed) : 0.0;
}

QTW_vec2 KLN2_copy_geometry::offset_direction_at(double t, bool transformed) const {
    if (!has_source())
        return QTW_vec2(1.0, 0.0);
    QTW_vec2 d = source->offset_direction_at(t, false);
    map(nullptr, &d, nullptr, nullptr, transformed);
    return d;
}

// --- Splines ------------------------------------------------------------------------------------------

bool KLN2_copy_geometry::spline_flag() const { return has_source() && source->spline_flag(); }

int KLN2_copy_geometry::spline_order() const { return has_source() ? source->spline_order() : 0; }

int KLN2_copy_geometry::spline_n_control_points() const {
    return has_source() ? source->spline_n_control_points() : 0;
}

QTW_vec2 KLN2_copy_geometry::spline_control_point(int i, bool transformed) const {
    return has_source() ? moved(source->spline_control_point(i, false), transformed) : QTW_vec2(0.0, 0.0);
}

double KLN2_copy_geometry::spline_weight(int i) const { return has_source() ? source->spline_weight(i) : 0.0; }

double KLN2_copy_geometry::spline_knot(int i) const { return has_source() ? source->spline_knot(i) : 0.0; }

void KLN2_copy_geometry::set_spline_control_point(int i, const QTW_vec2& point) {
    if (has_source())
        source->set_spline_control_point(i, point);
}

void KLN2_copy_geometry::set_spline_weights(const double* weights) {
    if (has_source())
        source->set_spline_weights(weights);
}

void KLN2_copy_geometry::set_spline_knot(int i, double value) {
    if (has_source())
        source->set_spline_knot(i, value);
}

int KLN2_copy_geometry::spline_matches(const KLN2_geometry* other, bool compare_knots) const {
    return has_source() ? source->spline_matches(other, compare_knots) : 0;
}

// --- Conics -------------------------------------------------------------------------------------------

int KLN2_copy_geometry::conic_kind() const { return has_source() ? source->conic_kind() : 0; }

bool KLN2_copy_geometry::conic_kind_valid() const { return has_source() && source->conic_kind_valid(); }

int KLN2_copy_geometry::conic_class() const { return has_source() ? source->conic_class() : 0; }

void KLN2_copy_geometry::set_conic_rho(double x) {
    if (has_source())
        source->set_conic_rho(x);
}

double KLN2_copy_geometry::conic_rho() const { return has_source() ? source->conic_rho() : 0.0; }

void KLN2_copy_geometry::conic_rho_bounds(double* lower, double* upper) const {
    if (has_source())
        source->conic_rho_bounds(lower, upper);
}

int KLN2_copy_geometry::conic_n_control_points() const {
    return has_source() ? source->conic_n_control_points() : 0;
}

QTW_vec2 KLN2_copy_geometry::conic_control_point(int i, bool transformed) const {
    return has_source() ? moved(source->conic_control_point(i, false), transformed) : QTW_vec2(0.0, 0.0);
}

void KLN2_copy_geometry::set_conic_control_point(int i, const QTW_vec2& point) {
    if (has_source())
        source->set_conic_control_point(i, point);
}

bool KLN2_copy_geometry::update_conic_information() { return has_source() && source->update_conic_information(); }

double KLN2_copy_geometry::conic_parameter() const { return has_source() ? source->conic_parameter() : 0.0; }

QTW_vec2 KLN2_copy_geometry::conic_point_a(bool transformed) const {
    return has_source() ? moved(source->conic_point_a(false), transformed) : QTW_vec2(0.0, 0.0);
}

QTW_vec2 KLN2_copy_geometry::conic_point_b(bool transformed) const {
    return has_source() ? moved(source->conic_point_b(false), transformed) : QTW_vec2(0.0, 0.0);
}
