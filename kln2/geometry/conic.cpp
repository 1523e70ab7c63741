#include "kln2/geometry/conic.h"

#include "kln2/geometry/cc_curve.h"
#include "kln2/geometry/curve_extension.h"

#include <cmath>
#include <initializer_list>
#include <utility>

// --- Records ----------------------------------------------------------------------------------

KLN2_conic_data::~KLN2_conic_data() { delete bezier; }

void KLN2_conic_data::set_point(const QTW_vec2& point, int i) {
    if (i < 0)
        return;
    if (i >= points.count())
        points.reserve(i + 1);
    points[i] = point;
}

void KLN2_conic_data::copy_points_from(const KLN2_conic_data& other) {
    points.reserve(other.points.count());
    for (int i = 0; i < other.points.count(); ++i)
        points[i] = other.points[i];
}

// --- Conic --------------------------------------------------------------------------------------

void KLN2_conic::set_accuracies(KLN2_cc_curve* c) const { c->set_accuracies(precision(), res_linear(), res_angular()); }

void KLN2_conic::make_records() {
    saved_record_a = new KLN2_conic_data(this);
    saved_record_b = new KLN2_conic_data(this);
    for (KLN2_conic_data*& r : copy_records)
        r = new KLN2_conic_data(this);
}

KLN2_conic::KLN2_conic(void* application, KLN2_g2_globals* g2, KLN2_manager_globals* manager)
    : KLN2_parametric(application, g2, manager, 6), rho_lower(manager->res_angular),
      rho_upper(1.0 - manager->res_angular), curve(new KLN2_cc_curve) {
    set_accuracies(curve);
    make_records();
}

KLN2_conic::KLN2_conic(const KLN2_conic& source, KLN2_g2_globals* g2)
    : KLN2_parametric(source, g2), conic_class_value(source.conic_class()), rho_lower(source.rho_lower),
      rho_upper(source.rho_upper), curve(new KLN2_cc_curve) {
    set_accuracies(curve);
    const int n = source.conic_n_control_points();
    curve->set_n_control_points(n);
    if (n > 0)
        curve->update_control_point_positions(source.curve_in_use()->cp_array());
    conic_kind_value = source.conic_kind();
    curve->set_bezier(conic_kind_valid());
    set_conic_rho(source.conic_rho());
    make_records();
}

KLN2_conic::~KLN2_conic() {
    delete saved_record_a;
    delete saved_record_b;
    for (KLN2_conic_data* r : copy_records)
        delete r;
    delete working_record;
    delete curve;
}

bool KLN2_conic::evaluate_parametric(double t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second,
                                     QTW_vec2* third, bool transformed, int mode) const {
    if (start_handler != nullptr && start_handler->evaluate(t, position, first, second, third, transformed, mode))
        return true;
    if (end_handler != nullptr && end_handler->evaluate(t, position, first, second, third, transformed, mode))
        return true;
    return evaluate_curve(t, position, first, second, third, transformed);
}

bool KLN2_conic::evaluate_curve(double t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second, QTW_vec2* third,
                                bool transformed) const {
    curve_in_use()->evaluate(t, position, first, second, third);
    if (!transformed || transform_status() == 0)
        return true;
    KLN2_transform_2d c;
    current_transform(c);
    if (c.is_identity(precision(), zero_distance()))
        return true;
    if (position != nullptr)
        c.apply(*position, precision());
    for (QTW_vec2* d : {first, second, third})
        if (d != nullptr)
            c.rotate_vector(*d);
    return true;
}

QTW_vec2 KLN2_conic::parametric_direction(bool transformed, bool normalised) const {
    return turned_direction(reference_direction, transformed, normalised);
}

bool KLN2_conic::parametric_limits(double* upper, double* lower) const {
    // The conic runs from 0 to 1; active extensions reach further.
    extended_limits(1.0, 0.0, upper, lower);
    return true;
}

QTW_vec2 KLN2_conic::position_at(bool transformed) const {
    QTW_vec2 p(0.0, 0.0);
    evaluate_parametric(0.5, &p, nullptr, nullptr, nullptr, transformed);
    return p;
}

void KLN2_conic::store_transformed_definition() {
    const int n = conic_n_control_points();
    for (int i = 0; i < n; ++i)
        curve_in_use()->conic_update_control_point(i, conic_control_point(i, true));
    reference_direction = parametric_direction(true, false);
}

void KLN2_conic::reset_caches() {
    store_transformed_definition();
    KLN2_geometry::reset_caches();
}

void KLN2_conic::set_conic_rho(double x) {
    const double rho = x > rho_upper ? rho_upper : (x > rho_lower ? x : rho_lower);
    curve_in_use()->set_bezier_rho(rho);
    if (conic_kind_value == 1)
        return;
    const double eps = precision();
    conic_class_value = rho < 0.5 - eps ? 0 : (rho > 0.5 + eps ? 2 : 1);
}

double KLN2_conic::conic_rho() const { return curve_in_use()->bezier_rho(); }

void KLN2_conic::conic_rho_bounds(double* lower, double* upper) const {
    if (lower != nullptr)
        *lower = rho_lower;
    if (upper != nullptr)
        *upper = rho_upper;
}

int KLN2_conic::conic_n_control_points() const { return curve_in_use()->conic_n_points(); }

QTW_vec2 KLN2_conic::conic_control_point(int i, bool transformed) const {
    if (i < 0 || i >= conic_n_control_points())
        return QTW_vec2(0.0, 0.0);
    return moved_point(curve_in_use()->conic_control_point(i), transformed);
}

void KLN2_conic::set_conic_control_point(int i, const QTW_vec2& point) {
    if (i >= 0 && i < conic_n_control_points())
        curve_in_use()->conic_update_control_point(i, point);
}

bool KLN2_conic::update_conic_information() {
    if (!conic_kind_valid())
        return false;
    conic_flags = 0;
    QTW_vec2 d(1.0, 0.0);
    if (!curve_in_use()->direction(d))
        return false;
    reference_direction = d;
    conic_flags |= DIRECTION_KNOWN;
    QTW_vec2 a(0.0, 0.0);
    QTW_vec2 b(0.0, 0.0);
    double e = 0.0;
    if (!curve_in_use()->conic_information(d, a, b, e))
        return false;
    point_a = a;
    point_b = b;
    conic_value = e;
    conic_flags |= INFORMATION_KNOWN;
    return true;
}

void KLN2_conic::transform_by(const KLN2_transform_2d& t) {
    // A point goes R(S(p)) + t: the scale factor first, then the rigid part.
    double m[3][3];
    t.to_matrix(m, res_angular(), res_linear(), nullptr, nullptr, nullptr);
    KLN2_cc_curve* c = curve_in_use();
    const double s = t.scale->factor();
    if (s != 1.0)
        c->scale(s);
    c->transform(m);
    t.rotate_vector(reference_direction);
}

void KLN2_conic::transform_conic_curve() {
    KLN2_transform_2d t;
    current_transform(t);
    transform_by(t);
}

void KLN2_conic::update_from_host() {
    if ((source_flags & (SOURCE_HOST | SOURCE_PROFILE)) == 0)
        return;
    refresh_parameter_tolerance();
    refresh_limits();
    refresh_limit_handlers();
}

void KLN2_conic::use_working_curve(bool off) {
    alternate_curve = off || working_record == nullptr ? nullptr : working_record->bezier;
    update_conic_information();
}

void KLN2_conic::set_rho_bounds(double lower, double upper) {
    rho_lower = lower;
    rho_upper = upper;
}

void KLN2_conic::set_rho_bounds_for_class(int conic_class, double x) {
    switch (conic_class) {
    case 0:
        set_rho_bounds(x, 0.5 - x);
        break;
    case 1:
        set_rho_bounds(0.5, 0.5);
        break;
    case 2:
        set_rho_bounds(x + 0.5, 1.0 - x);
        break;
    default:
        break;
    }
}

void KLN2_conic::set_conic_kind(int kind) {
    conic_kind_value = kind;
    curve_in_use()->set_bezier(conic_kind_valid());
}

void KLN2_conic::set_n_control_points(int n) { curve_in_use()->set_n_control_points(n); }

void KLN2_conic::set_control_points(const QTW_vec2* points) { curve_in_use()->update_control_point_positions(points); }

void KLN2_conic::store_into(KLN2_conic_data* record) const {
    if (record == nullptr)
        return;
    record->rho = conic_rho();
    const int n = conic_n_control_points();
    record->points.reserve(n);
    for (int i = 0; i < n; ++i)
        record->points[i] = conic_control_point(i, true);
}

void KLN2_conic::restore_from(const KLN2_conic_data* record) {
    if (record == nullptr)
        return;
    KLN2_cc_curve* c = curve_in_use();
    const int n = record->points.count();
    if (c->conic_n_points() != n)
        c->set_n_control_points(n);
    for (int i = 0; i < n; ++i)
        c->conic_update_control_point(i, record->points[i]);
    c->set_bezier_rho(record->rho);
    update_conic_information();
}

void KLN2_conic::exchange_with(KLN2_conic_data* record) {
    if (record == nullptr)
        return;
    KLN2_cc_curve* c = curve_in_use();
    const int n = c->conic_n_points();
    const int m = record->points.count();
    KLN2_small_vec2_array10 mine(n);
    for (int i = 0; i < n; ++i)
        mine[i] = c->conic_control_point(i);
    if (n != m)
        c->set_n_control_points(m);
    for (int i = 0; i < m; ++i)
        c->conic_update_control_point(i, record->points[i]);
    record->points.reserve(n);
    for (int i = 0; i < n; ++i)
        record->points[i] = mine[i];
    const double rho = c->bezier_rho();
    c->set_bezier_rho(record->rho);
    record->rho = rho;
    update_conic_information();
}

void KLN2_conic::refresh_record(KLN2_conic_data* record) const {
    if (record == nullptr)
        return;
    store_into(record);
    delete record->bezier;
    record->bezier = new KLN2_cc_curve;
    set_accuracies(record->bezier);
    record->bezier->create_bezier(record->rho, record->points.count(), record->points.data());
}

void KLN2_conic::exchange_saved_records() { std::swap(saved_record_a, saved_record_b); }

void KLN2_conic::refresh_all_records() {
    refresh_record(saved_record_a);
    refresh_record(saved_record_b);
    for (KLN2_conic_data* r : copy_records)
        refresh_record(r);
}

void KLN2_conic::make_working_record() {
    // The new record is taken from the curve in use; a working curve in use
    // stays in use, as the new record's curve.
    KLN2_conic_data* record = new KLN2_conic_data(this);
    refresh_record(record);
    const bool in_use = working_record != nullptr && alternate_curve != nullptr &&
                        alternate_curve == working_record->bezier;
    delete working_record;
    working_record = record;
    if (in_use)
        alternate_curve = working_record->bezier;
}

KLN2_conic_data* KLN2_conic::selected_record() const {
    switch (transform_status()) {
    case 2:
    case 5:
    case 6:
        return copy_records[1];
    case 7:
    case 8:
    case 9:
        return copy_records[2];
    default:
        return copy_records[0];
    }
}
