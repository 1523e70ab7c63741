#include "kln2/geometry/geometry.h"

#include "kln2/api/frustum_callers.h"
#include "kln2/geometry/help_point.h"
#include "kln2/geometry/position_cache.h"
#include "kln2/profile/txb_itf.h"

#include <cmath>

namespace {

constexpr double two_pi = 6.283185307179586;

bool is_circle_code(int t) { return t == 2 || t == 10; }
bool is_curve_code(int t) { return t == 4 || t == 5 || t == 6 || t == 16 || t == 17; }

} // namespace

int KLN2_status_copy_index(int status) {
    switch (status) {
    case 3:
        return 1;
    case 2:
    case 5:
    case 6:
        return 2;
    case 7:
    case 8:
    case 9:
        return 3;
    default:
        return 0;
    }
}

void KLN2_transform_copy_set::refresh_all(const QTW_vec2* axis) {
    for (KLN2_transform_2d& c : copies) {
        if (axis != nullptr)
            c.set_identity_with_axis(*axis);
        else {
            c.replace_scale(KLN2_identity_trf_instance());
            c.set_identity();
        }
    }
}

// --- Base classes --------------------------------------------------------------

KLN2_geometry_base::KLN2_geometry_base(KLN2_g2_globals* g2, KLN2_manager_globals* manager, int type_code)
    : type(type_code) {
    g2_globals = g2;
    manager_globals = manager;
}

int KLN2_geometry_base::geometry_class() const {
    if (is_circle_code(type))
        return 0;
    if (is_curve_code(type))
        return 3;
    return type;
}

int KLN2_geometry_base::kind_group() const {
    switch (type) {
    case 0:
    case 1:
    case 2:
    case 10:
    case 12:
    case 15:
    case 21:
        return 2;
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
        return 3;
    case 11:
    case 14:
    case 22:
        return 1;
    default:
        return 0;
    }
}

bool KLN2_geometry_base::is_free_curve_type() const { return type == 4 || type == 5 || type == 16 || type == 17; }

KLN2_geometry_freedom::KLN2_geometry_freedom(int type_code, void* app, KLN2_g2_globals* g2,
                                             KLN2_manager_globals* manager, bool internal)
    : KLN2_geometry_base(g2, manager, type_code), application(app), source_flags(internal ? 0u : SOURCE_HOST) {}

// --- Construction -------------------------------------------------------------------

KLN2_geometry::KLN2_geometry(void* app, int type_code, KLN2_g2_globals* g2, KLN2_manager_globals* manager,
                             bool internal)
    : KLN2_geometry_freedom(type_code, app, g2, manager, internal) {}

KLN2_geometry::KLN2_geometry(int type_code, void* app, KLN2_g2_globals* g2, KLN2_manager_globals* manager,
                             bool internal)
    : KLN2_geometry_freedom(type_code, app, g2, manager, internal) {}

KLN2_geometry::KLN2_geometry(int type_code, KLN2_g2_globals* g2, KLN2_manager_globals* manager)
    : KLN2_geometry_freedom(type_code, nullptr, g2, manager, true) {}

KLN2_geometry::KLN2_geometry(const KLN2_geometry& source, KLN2_g2_globals* g2)
    : KLN2_geometry_freedom(19, nullptr, source.g2_globals, source.manager_globals, true) {
    copy_from(source, g2);
}

void KLN2_geometry::copy_from(const KLN2_geometry& source, KLN2_g2_globals* g2) {
    g2_globals = g2 != nullptr ? g2 : source.g2_globals;
    manager_globals = source.manager_globals;
    application = source.application_pointer();
    profile_geometry = source.profile_handle();
    type = source.type;
    source_flags = source.source_flags;
    for (int i = 0; i < 4; ++i)
        transforms[i] = source.transforms[i];
    state_flags = source.state_flags;
    inversion_flags = source.inversion_flags;
}

KLN2_geometry::~KLN2_geometry() {
    if (position_cache != nullptr)
        KLN2_delete_position_cache(position_cache);
    release_caches();
}

void KLN2_destroy_geometry_base(KLN2_geometry_base* geometry) { delete geometry; }

void KLN2_geometry::release_caches() {
    delete transform_cache;
    transform_cache = nullptr;
    delete saved_transform_cache;
    saved_transform_cache = nullptr;
}

int KLN2_geometry::geometry_class() const { return KLN2_geometry_base::geometry_class(); }

bool KLN2_geometry::size_change_agrees() const {
    const double lin = res_linear();
    if (is_circle_code(type))
        return std::fabs(transforms[0].offset_1 - transforms[2].offset_1) < lin;
    if (type == 3)
        return std::fabs(transforms[0].offset_1 - transforms[2].offset_1) < lin &&
               std::fabs(transforms[0].offset_2 - transforms[2].offset_2) < lin;
    if (type == 7 || type == 8 || type > 10)
        return false;
    return true;
}

void KLN2_geometry::placement_in_copy(KLN2_placement& out, int i) const {
    const KLN2_transform_2d& c = transforms[i];
    const double eps = precision();
    switch (type) {
    case 0:
        out.position = c.applied(point_position(false), eps);
        out.direction = QTW_vec2(0.0, 0.0);
        out.shape = 2;
        return;
    case 1: {
        out.position = c.applied(line_point(false), eps);
        QTW_vec2 d = line_direction(false, true);
        c.rotate_vector(d);
        out.direction = d;
        out.shape = 1;
        return;
    }
    case 2:
    case 10:
        out.position = c.applied(circle_centre(false), eps);
        out.direction = QTW_vec2(0.0, 0.0);
        out.shape = 2;
        return;
    case 3: {
        out.position = c.applied(ellipse_centre(false), eps);
        QTW_vec2 d = ellipse_direction(false, true);
        c.rotate_vector(d);
        out.direction = d;
        const double a = ellipse_major_radius(false) + c.offset_1;
        const double b = ellipse_minor_radius(false) + c.offset_2;
        out.shape = std::fabs(a - b) < res_linear() ? 2 : 0;
        return;
    }
    case 4:
    case 5:
    case 6: {
        const int status = i <= 1 ? 1 : i == 2 ? 2 : 7;
        KLN2_int_restorer restore(status, &g2_globals->transform_status, true);
        double upper = 0.0;
        double lower = 0.0;
        parametric_limits(&upper, &lower);
        QTW_vec2 p(0.0, 0.0);
        QTW_vec2 d(0.0, 0.0);
        evaluate_parametric(lower, &p, &d, nullptr, nullptr, true);
        out.position = p;
        out.direction = d;
        out.shape = 0;
        return;
    }
    default:
        return;
    }
}

// --- Typed getters of the base: read from outside, then transform -------------------

namespace {

KLN2_txb_itf* profile_of(const KLN2_geometry* g) { return g->manager_globals->profile_library(); }

// Whether the host answers (source bit 0); otherwise the profile library.
bool from_host(const KLN2_geometry* g) { return (g->source_flags & KLN2_geometry_freedom::SOURCE_HOST) != 0; }

} // namespace

QTW_vec2 KLN2_geometry::moved_point(const QTW_vec2& p, bool transformed) const {
    QTW_vec2 q = p;
    if (transformed && transform_status() != 0)
        apply_current_transform(q);
    return q;
}

QTW_vec2 KLN2_geometry::turned_direction(const QTW_vec2& d, bool transformed, bool normalised) const {
    QTW_vec2 v = d;
    if (transformed && transform_status() != 0)
        rotate_direction(v);
    if (normalised)
        v.normalise();
    return v;
}

double KLN2_geometry::offset_size(double r, bool transformed) const {
    double v = r;
    if (transformed && transform_status() != 0)
        apply_first_offset(v);
    return v;
}

double KLN2_geometry::offset_second_size(double r, bool transformed) const {
    double v = r;
    if (transformed && transform_status() != 0)
        apply_second_offset(v);
    return v;
}

namespace {

// Reads a point through the host callback or the profile operation named.
template <class Host, class Profile>
QTW_vec2 read_outside_point(const KLN2_geometry* g, Host host, Profile profile) {
    double c[2] = {0.0, 0.0};
    if (g->is_internal())
        return QTW_vec2(0.0, 0.0);
    if (from_host(g))
        host(c, g->application, g->manager_globals);
    else if (KLN2_txb_itf* itf = profile_of(g))
        (itf->*profile)(c, g->profile_geometry);
    return QTW_vec2(c[0], c[1]);
}

} // namespace

QTW_vec2 KLN2_geometry::point_position(bool transformed) const {
    return moved_point(read_outside_point(this, KLN2_fru_point_point, &KLN2_txb_itf::point_point), transformed);
}

QTW_vec2 KLN2_geometry::line_point(bool transformed) const {
    return moved_point(read_outside_point(this, KLN2_fru_line_point, &KLN2_txb_itf::line_point), transformed);
}

QTW_vec2 KLN2_geometry::line_direction(bool transformed, bool normalised) const {
    return turned_direction(read_outside_point(this, KLN2_fru_line_direction, &KLN2_txb_itf::line_direction),
                            transformed, normalised);
}

QTW_vec2 KLN2_geometry::circle_centre(bool transformed) const {
    return moved_point(read_outside_point(this, KLN2_fru_circle_center, &KLN2_txb_itf::circle_centre), transformed);
}

double KLN2_geometry::circle_radius(bool transformed) const {
    double r = 0.0;
    if (!is_internal()) {
        if (from_host(this))
            r = KLN2_fru_circle_radius(application, manager_globals);
        else if (KLN2_txb_itf* itf = profile_of(this))
            r = itf->circle_radius(profile_geometry);
    }
    return offset_size(r, transformed);
}

QTW_vec2 KLN2_geometry::ellipse_centre(bool transformed) const {
    QTW_vec2 c(0.0, 0.0);
    if (!is_internal() && from_host(this)) {
        double v[2] = {0.0, 0.0};
        KLN2_fru_ellipse_center(v, application, manager_globals);
        c = QTW_vec2(v[0], v[1]);
    }
    return moved_point(c, transformed);
}

QTW_vec2 KLN2_geometry::ellipse_direction(bool transformed, bool normalised) const {
    QTW_vec2 d(0.0, 0.0);
    if (!is_internal() && from_host(this)) {
        double v[2] = {0.0, 0.0};
        KLN2_fru_ellipse_direction(v, application, manager_globals);
        d = QTW_vec2(v[0], v[1]);
    }
    return turned_direction(d, transformed, normalised);
}

double KLN2_geometry::ellipse_major_radius(bool transformed) const {
    double r = 0.0;
    if (!is_internal() && from_host(this))
        r = KLN2_fru_ellipse_major_radius(application, manager_globals);
    return offset_size(r, transformed);
}

double KLN2_geometry::ellipse_minor_radius(bool transformed) const {
    double r = 0.0;
    if (!is_internal() && from_host(this))
        r = KLN2_fru_ellipse_minor_radius(application, manager_globals);
    return offset_second_size(r, transformed);
}

QTW_vec2 KLN2_geometry::scale_direction(bool transformed, bool normalised) const {
    QTW_vec2 d(1.0, 0.0);
    if (!is_internal()) {
        double v[2] = {1.0, 0.0};
        if (from_host(this))
            KLN2_fru_scale_direction(v, application, manager_globals);
        else if (KLN2_txb_itf* itf = profile_of(this))
            itf->scale_direction(v, profile_geometry);
        d = QTW_vec2(v[0], v[1]);
    }
    return turned_direction(d, transformed, normalised);
}

double KLN2_geometry::scale_factor(bool) const { return 1.0; }

// --- Circle questions ---------------------------------------------------------------------

int KLN2_geometry::request_invert_circle_state() const {
    if (profile_geometry != nullptr) {
        if (KLN2_txb_itf* itf = profile_of(this)) {
            const int answer = itf->request_invert_circle_state(profile_geometry);
            if (answer == 0 || answer == 1)
                return answer;
        }
    }
    if (application == nullptr)
        return KLN_ALLOW_CIRCLE_INVERSION_DEFAULT;
    return KLN2_fru_circle_allow_inversion(application, manager_globals);
}

int KLN2_geometry::request_zero_radius_circle_state() const {
    if (profile_geometry != nullptr) {
        if (KLN2_txb_itf* itf = profile_of(this)) {
            const int answer = itf->request_zero_radius_circle_state(profile_geometry);
            if (answer == 0 || answer == 1)
                return answer;
        }
    }
    if (application == nullptr)
        return KLN_ALLOW_ZERO_RADIUS_DEFAULT;
    return KLN2_fru_circle_allow_zero_radius(application, manager_globals);
}

int KLN2_geometry::allow_inversion() {
    const int option = manager_globals->options().circle_inversion_default();
    if (is_internal())
        return option;
    if ((state_flags & INVERSION_CACHED) != 0)
        return stored_inversion_setting();
    int answer = request_invert_circle_state();
    if (answer == KLN_ALLOW_CIRCLE_INVERSION_DEFAULT)
        answer = option;
    state_flags |= INVERSION_CACHED;
    if (answer == 0)
        state_flags |= INVERSION_ON;
    else
        state_flags &= ~INVERSION_ON;
    if (answer == 2)
        state_flags |= INVERSION_OFF_STRICT;
    else
        state_flags &= ~INVERSION_OFF_STRICT;
    return answer;
}

bool KLN2_geometry::allow_zero_radius() const {
    const bool option = manager_globals->options().allow_zero_radius() == 1;
    if (is_internal())
        return option;
    const int answer = request_zero_radius_circle_state();
    if (answer == KLN_ALLOW_ZERO_RADIUS_DEFAULT)
        return option;
    return answer == 0;
}

int KLN2_geometry::stored_inversion_setting() const {
    if ((state_flags & INVERSION_ON) != 0)
        return 0;
    if ((state_flags & INVERSION_OFF_STRICT) != 0)
        return 2;
    return 1;
}

int KLN2_geometry::request_g_transform_bias(double* weight) const {
    if (is_profile_defined()) {
        if (KLN2_txb_itf* itf = profile_of(this)) {
            const int answer = itf->request_g_transform_bias(profile_geometry);
            if (answer == 1 || answer == 2)
                return answer;
        }
    }
    double w = 0.0;
    const int answer = KLN2_fru_g_transform_bias(application, &w, manager_globals);
    if (weight != nullptr)
        *weight = w;
    return answer;
}

int KLN2_geometry::request_zero_diamond_state(const KLN2_geometry* second, const KLN2_geometry* third,
                                              const KLN2_geometry* fourth, int proposal) const {
    const KLN2_geometry* all[4] = {this, second, third, fourth};
    bool profile = true;
    bool host = true;
    for (const KLN2_geometry* g : all) {
        if (g == nullptr || g->profile_handle() == nullptr)
            profile = false;
        if (g == nullptr || g->application_pointer() == nullptr)
            host = false;
    }
    if (profile) {
        if (KLN2_txb_itf* itf = profile_of(this)) {
            const int answer = itf->request_resolve_zero_diamond_state(
                profile_handle(), second->profile_handle(), third->profile_handle(), fourth->profile_handle(),
                proposal);
            if (answer == 0)
                return KLN_ZD_LINES;
            if (answer == 1)
                return KLN_ZD_POINTS;
            return KLN_ZD_DEFAULT;
        }
    }
    if (host)
        return KLN2_fru_resolve_zero_diamond(application_pointer(), second->application_pointer(),
                                             third->application_pointer(), fourth->application_pointer(),
                                             static_cast<KLN_zd_type>(proposal), manager_globals);
    return KLN_ZD_DEFAULT;
}

// --- Curve evaluation of the base: host parametric curves --------------------------------

bool KLN2_geometry::evaluate_parametric(double t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second,
                                        QTW_vec2* third, bool transformed, int) const {
    double p[2] = {0.0, 0.0};
    double d1[2] = {0.0, 0.0};
    double d2[2] = {0.0, 0.0};
    if (!is_internal()) {
        if (from_host(this))
            KLN2_fru_parametric_evaluator(p, d1, d2, application, t, manager_globals);
        else if (KLN2_txb_itf* itf = profile_of(this))
            itf->parametric_evaluator(p, d1, d2, profile_geometry, t);
    }
    if (position != nullptr)
        *position = moved_point(QTW_vec2(p[0], p[1]), transformed);
    if (first != nullptr)
        *first = turned_direction(QTW_vec2(d1[0], d1[1]), transformed, false);
    if (second != nullptr)
        *second = turned_direction(QTW_vec2(d2[0], d2[1]), transformed, false);
    if (third != nullptr)
        *third = QTW_vec2(0.0, 0.0);
    return true;
}

bool KLN2_geometry::evaluate_curve(double, QTW_vec2*, QTW_vec2*, QTW_vec2*, QTW_vec2*, bool) const { return false; }

bool KLN2_geometry::third_derivative_at(double, QTW_vec2*, int, bool) const { return false; }

QTW_vec2 KLN2_geometry::parametric_direction(bool transformed, bool normalised) const {
    QTW_vec2 d(0.0, 0.0);
    if (type == 4 && !is_internal()) {
        double v[2] = {0.0, 0.0};
        if (from_host(this))
            KLN2_fru_parametric_direction(v, application, manager_globals);
        else if (KLN2_txb_itf* itf = profile_of(this))
            itf->parametric_direction(v, profile_geometry);
        d = QTW_vec2(v[0], v[1]);
    }
    return turned_direction(d, transformed, normalised);
}

bool KLN2_geometry::parametric_limits(double* upper, double* lower) const {
    if (type == 3) {
        *upper = two_pi;
        *lower = 0.0;
        return false;
    }
    if (type == 4 && !is_internal()) {
        if (from_host(this))
            return KLN2_fru_parametric_limits(upper, lower, application, manager_globals);
        if (KLN2_txb_itf* itf = profile_of(this))
            return itf->parametric_limits(upper, lower, profile_geometry);
    }
    return false;
}

bool KLN2_geometry::exterior_parametric_limits(double* upper, double* lower) const {
    if (type != 4 || !is_profile_defined() || !mode_or_source_bit_2())
        return false;
    KLN2_txb_itf* itf = profile_of(this);
    return itf != nullptr && itf->loop_gnode_exterior_parametric_limits(lower, upper, profile_geometry);
}

bool KLN2_geometry::host_parametric_limits(double*, double*) const { return false; }

bool KLN2_geometry::effective_limits(double* upper, double* lower) const { return parametric_limits(upper, lower); }

bool KLN2_geometry::is_bounded() const {
    if (type != 4)
        return false;
    double upper = 0.0;
    double lower = 0.0;
    return parametric_limits(&upper, &lower);
}

double KLN2_geometry::parametric_period() const {
    if (type == 3)
        return two_pi;
    if (type == 4 && !is_internal()) {
        if (from_host(this))
            return KLN2_fru_parametric_period(application, manager_globals);
        if (KLN2_txb_itf* itf = profile_of(this))
            return itf->parametric_period(profile_geometry);
    }
    return 0.0;
}

bool KLN2_geometry::parameter_ranges_overlap(double a_low, double a_high, double b_low, double b_high) const {
    if (geometry_class() != 3)
        return false;
    if (a_low > a_high)
        std::swap(a_low, a_high);
    if (b_low > b_high)
        std::swap(b_low, b_high);
    if (a_low <= b_high && b_low <= a_high)
        return true;
    double upper = 0.0;
    double lower = 0.0;
    const double period = parametric_period();
    if (parametric_limits(&upper, &lower) || !(period > 0.0))
        return false;
    // Shift the second interval by whole periods onto the first and test
    // the neighbouring shifts as well.
    const double k = std::floor((a_low - b_low) / period);
    for (int j = -1; j <= 2; ++j) {
        const double s = (k + j) * period;
        if (a_low <= b_high + s && b_low + s <= a_high)
            return true;
    }
    return false;
}

int KLN2_geometry::parametric_n_discons() const {
    if (type == 4 && !is_internal()) {
        if (from_host(this))
            return KLN2_fru_parametric_n_discons(application, manager_globals);
        if (KLN2_txb_itf* itf = profile_of(this))
            return itf->parametric_n_discons(profile_geometry);
    }
    return 0;
}

bool KLN2_geometry::discontinuity_data(int, int, double*, QTW_vec2*, QTW_vec2*, QTW_vec2*, bool) const {
    return false;
}

double KLN2_geometry::tangent_length_at(int, double t, bool transformed) const {
    QTW_vec2 d(0.0, 0.0);
    evaluate_parametric(t, nullptr, &d, nullptr, nullptr, transformed);
    return d.length();
}

bool KLN2_geometry::has_limit_handlers() const {
    if (type == 4 || type == 5 || type == 6 || type == 16)
        return true;
    return start_limit_handler() != nullptr || end_limit_handler() != nullptr;
}

bool KLN2_geometry::parameters_equivalent(double a, double b) const {
    const double res = parameter_resolution();
    const double d = std::fabs(a - b);
    if (d <= res)
        return true;
    const double period = parametric_period();
    if (!(period > 0.0))
        return false;
    const double r = std::fmod(d, period);
    return r <= res || period - r <= res;
}

KLN2_SI_bound_handler* KLN2_geometry::limits_object(bool* present) const {
    if (present != nullptr)
        *present = false;
    return nullptr;
}

bool KLN2_geometry::pattern_maps_instance(const KLN2_geometry*, const KLN2_geometry*, int, double, double,
                                          bool* same_sense) const {
    if (same_sense != nullptr)
        *same_sense = true;
    return false;
}

// --- Positions and directions --------------------------------------------------------------

QTW_vec2 KLN2_geometry::position() const { return position_at(true); }

QTW_vec2 KLN2_geometry::base_position() const { return position_at(false); }

QTW_vec2 KLN2_geometry::position_at(bool transformed) const {
    switch (type) {
    case 0:
        return point_position(transformed);
    case 1:
        return line_point(transformed);
    case 2:
    case 10:
        return circle_centre(transformed);
    case 3:
        return ellipse_centre(transformed);
    case 4:
    case 5:
    case 16:
    case 6: {
        double upper = 0.0;
        double lower = 0.0;
        parametric_limits(&upper, &lower);
        const double t = type == 6 ? 0.5 * (upper + lower) : lower;
        QTW_vec2 p(0.0, 0.0);
        evaluate_parametric(t, &p, nullptr, nullptr, nullptr, transformed);
        return p;
    }
    case 15:
        return pattern_centre(transformed);
    case 17:
        return base_curve()->ellipse_centre(transformed);
    case 22: {
        KLN2_transform_2d t;
        get_transform(t, transformed);
        return t.translation;
    }
    default:
        return QTW_vec2(0.0, 0.0);
    }
}

QTW_vec2 KLN2_geometry::direction(bool transformed, bool normalised) const {
    switch (type) {
    case 1:
        return line_direction(transformed, normalised);
    case 3:
        return ellipse_direction(transformed, normalised);
    case 4:
    case 5:
    case 6:
    case 16:
    case 17:
        return parametric_direction(transformed, normalised);
    case 8:
        return scale_direction(transformed, normalised);
    case 14:
        return pattern_direction(transformed, normalised);
    default:
        return QTW_vec2(0.0, 0.0);
    }
}

QTW_vec2 KLN2_geometry::tangent_at_help_point(const KLN2_help_point* help_point) const {
    if (type == 1)
        return line_direction(true, true);
    if (help_point == nullptr)
        return QTW_vec2(0.0, 0.0);
    if (is_circle_code(type)) {
        QTW_vec2 p(0.0, 0.0);
        help_point->position(p, g2_globals, true);
        return (p - circle_centre(true)).normalised().rotated_minus_pi_by_2();
    }
    if (type == 3 || type == 4 || type == 5 || type == 6 || type == 16 || type == 17) {
        QTW_vec2 d(0.0, 0.0);
        evaluate_parametric(help_point->parameter(g2_globals, true), nullptr, &d, nullptr, nullptr, true);
        return d.normalised();
    }
    return QTW_vec2(0.0, 0.0);
}

double KLN2_geometry::angle_of_point(const QTW_vec2& v) const {
    if (start_limit_handler() != nullptr || end_limit_handler() != nullptr) {
        // A limited ellipse: the nearest of 101 samples of its range.
        double upper = 0.0;
        double lower = 0.0;
        parametric_limits(&upper, &lower);
        const QTW_vec2 target = ellipse_centre(true) + v;
        double best = lower;
        double best_d = -1.0;
        for (int i = 0; i <= 100; ++i) {
            const double t = lower + i * (upper - lower) / 100.0;
            QTW_vec2 p(0.0, 0.0);
            evaluate_parametric(t, &p, nullptr, nullptr, nullptr, true);
            const double d = (p - target).length_squared();
            if (best_d < 0.0 || d < best_d) {
                best_d = d;
                best = t;
            }
        }
        return best;
    }
    if (v.length() < res_linear())
        return 0.0;
    const QTW_vec2 u = ellipse_direction(true, true);
    const QTW_vec2 u_perp = u.rotated_plus_pi_by_2();
    const double a = ellipse_major_radius(true);
    const double b = ellipse_minor_radius(true);
    double t = std::atan2(a * (v % u_perp), b * (v % u));
    if (t < 0.0)
        t += two_pi;
    return t;
}

// --- Flags -----------------------------------------------------------------------------------

bool KLN2_geometry::fixed_by_flags(std::uint32_t flags) const {
    switch (type) {
    case 1:
        return (flags & 0x1u) != 0;
    case 3:
        return (flags & 0x2u) != 0;
    case 4:
        return (flags & 0x10u) != 0;
    case 5:
        return (flags & 0x8u) != 0;
    case 6:
        return (flags & 0x4u) != 0;
    case 14:
        return (flags & 0x20u) != 0;
    default:
        return false;
    }
}

void KLN2_geometry::set_profile_defined(bool on) {
    if (on)
        source_flags |= SOURCE_PROFILE;
    else
        source_flags &= ~SOURCE_PROFILE;
}

void KLN2_geometry::set_source_bit_2(bool on) {
    if (on)
        source_flags |= SOURCE_BIT_2;
    else
        source_flags &= ~SOURCE_BIT_2;
}

void KLN2_geometry::hand_over_to_profile() {
    profile_geometry = application;
    application = nullptr;
    const bool host = (source_flags & SOURCE_HOST) != 0;
    source_flags &= ~(SOURCE_HOST | SOURCE_PROFILE);
    if (host)
        source_flags |= SOURCE_PROFILE;
}

bool KLN2_geometry::orientation_flag_for(int end) const {
    const bool bit = end == 1 ? (inversion_flags & 0x2u) != 0 : (inversion_flags & 0x1u) != 0;
    return bit != ((inversion_flags & 0x4u) != 0);
}

void KLN2_geometry::copy_inversion_bit_1_to_2() { set_inversion_bit(0x4u, (inversion_flags & 0x2u) != 0); }
void KLN2_geometry::copy_inversion_bit_2_to_1() { set_inversion_bit(0x2u, (inversion_flags & 0x4u) != 0); }

void KLN2_geometry::exchange_inversion_bits_1_2() {
    const bool b1 = (inversion_flags & 0x2u) != 0;
    const bool b2 = (inversion_flags & 0x4u) != 0;
    set_inversion_bit(0x2u, b2);
    set_inversion_bit(0x4u, b1);
}

void KLN2_geometry::exchange_inversion_bits_0_2() {
    const bool b0 = (inversion_flags & 0x1u) != 0;
    const bool b2 = (inversion_flags & 0x4u) != 0;
    set_inversion_bit(0x1u, b2);
    set_inversion_bit(0x4u, b0);
}
