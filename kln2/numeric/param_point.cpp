#include "kln2/numeric/param_point.h"

#include "kln2/api/manager_globals.h"
#include "kln2/geometry/bounds.h"
#include "kln2/geometry/dimension_data.h"
#include "kln2/geometry/geometry.h"

namespace {

// The step off a corner, in parameter resolutions of the curve.
constexpr double step_off_resolutions = 5.0;

// Dimension kinds that the corner test treats apart.
constexpr int distance_kind = 0;
constexpr int tangent_kind = 7;

bool is_point_or_circle(int type) { return type == 0 || type == 2 || type == 10; }

bool is_curve(int type) {
    return (type >= 3 && type <= 6) || type == 16 || type == 17;
}

} // namespace

KLN2_param_point::~KLN2_param_point() {
    if (corner != nullptr)
        detach_from_bound();
}

void KLN2_param_point::evaluate(QTW_vec2* position, QTW_vec2* first) const {
    if (curve != nullptr)
        curve->evaluate_parametric(parameter, position, first, nullptr, nullptr, true);
}

void KLN2_param_point::attach_to_bound(KLN2_discontinuity* bound) {
    corner = bound;
    at_corner = 1;
    bound->attached.push(this);
}

void KLN2_param_point::detach_from_bound() {
    if (corner != nullptr)
        corner->attached.remove(this);
    corner = nullptr;
    at_corner = 0;
    side_preference = 0;
}

bool KLN2_check_dcon::corner(KLN2_discontinuity& bound, double, double) {
    const double t = point->parameter;
    if (bound.end_value() - half_width < t && t < bound.start_value() + half_width) {
        point->attach_to_bound(&bound);
        return true;
    }
    return false;
}

void KLN2_param_point::attach_to_corner(const KLN2_geometry* end_geometry) {
    if (at_corner != 0 || end_geometry == nullptr)
        return;
    bool present = false;
    KLN2_SI_bound_handler* handler = end_geometry->limits_object(&present);
    if (!present || handler == nullptr)
        return;
    // Locate a copy of the parameter without committing: neither the point
    // nor the handler's current segment changes.
    KLN2_bound* upper = nullptr;
    KLN2_bound* lower = nullptr;
    double t = parameter;
    if (!handler->segment_at(upper, lower, t, end_geometry->manager_globals, false))
        return;
    const double w = curve != nullptr ? curve->parameter_resolution() : end_geometry->parameter_resolution();
    KLN2_check_dcon action(this, w);
    const double angular = end_geometry->res_angular();
    const double accuracy = end_geometry->precision();
    lower->accept(action, angular, accuracy);
    if (at_corner == 0)
        upper->accept(action, angular, accuracy);
}

unsigned char KLN2_param_point::corner_admits(const KLN2_geometry* end_geometry, const KLN2_param_point* other,
                                              const KLN2_geometry* other_geometry, const KLN2_dimension_data* data,
                                              bool end_flag, int mode, bool two_stage, int* side) const {
    if (at_corner == 0 || corner == nullptr)
        return 1;
    if (mode != 2 || other_geometry == nullptr)
        return 1;
    KLN2_limit_query query(corner, end_geometry);
    const int type = other_geometry->type_code();
    const int kind = data != nullptr ? data->kind : -1;
    int written = 0;
    bool ok = true;
    if (is_point_or_circle(type)) {
        const int m = kind == distance_kind && data != nullptr ? data->end_side(1) : -1;
        ok = query.evaluate(other_geometry->position_at(true), m, &written);
    } else if (type == 1) {
        ok = query.direction_admitted(other_geometry->line_direction(true, true), end_geometry->precision(),
                                      &written);
    } else if (is_curve(type)) {
        const bool other_at_corner =
            other != nullptr && other->at_corner != 0 && other->corner != nullptr &&
            other->corner->classify(end_geometry->res_angular(), end_geometry->precision()) ==
                KLN2_discontinuity::corner;
        QTW_vec2 p(0.0, 0.0);
        QTW_vec2 d(0.0, 0.0);
        const double t = other != nullptr ? other->parameter : 0.0;
        other_geometry->evaluate_parametric(t, &p, &d, nullptr, nullptr, true);
        if (kind == tangent_kind && !other_at_corner) {
            ok = query.direction_admitted(d, end_geometry->precision(), &written);
        } else {
            query.two_stage = two_stage ? 1 : 0;
            int m = -1;
            if (kind == distance_kind)
                m = !end_flag ? 0 : (data->end_side(1) == 1 ? 2 : 1);
            ok = query.evaluate(p, m, &written);
        }
    }
    if (ok)
        return 1;
    if (side != nullptr)
        *side = written;
    return 0;
}

unsigned char KLN2_param_point::step_off_corner(const KLN2_geometry* end_geometry, const KLN2_param_point* other,
                                                const KLN2_geometry* other_geometry,
                                                const KLN2_dimension_data* data, bool end_flag) {
    int side = 0;
    const unsigned char admitted =
        corner_admits(end_geometry, other, other_geometry, data, end_flag, 2, false, &side);
    if (admitted != 0)
        return admitted;
    if (refusal_count < refusal_threshold) {
        ++refusal_count;
        return static_cast<unsigned char>(refusal_count);
    }
    if (side_preference < 0)
        side = 0;
    else if (side_preference > 0)
        side = 1;
    const KLN2_geometry* c = curve != nullptr ? curve : end_geometry;
    const double r = c->parameter_resolution();
    KLN2_discontinuity* held = corner;
    parameter = side == 0 ? held->end_value() - step_off_resolutions * r
                          : held->start_value() + step_off_resolutions * r;
    held->ensure_sample(side);
    held->select_side(side);
    detach_from_bound();
    stepped_off = 1;
    side_preference = 0;
    ++refusal_count;
    return static_cast<unsigned char>(refusal_count);
}
