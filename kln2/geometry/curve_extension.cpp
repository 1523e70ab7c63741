#include "kln2/geometry/curve_extension.h"

#include "kln2/api/frustum_callers.h"
#include "kln2/api/manager_globals.h"
#include "kln2/geometry/geometry.h"
#include "kln2/geometry/spline.h"
#include "kln2/profile/txb_itf.h"

#include <cmath>
#include <initializer_list>

namespace {

// Fault bits of a refresh, for the start and for the end.
constexpr int parameters_wrong[2] = {KLN_PARA_EXT_UPDATE_MIN_END_PARAMETERS_ERROR,
                                     KLN_PARA_EXT_UPDATE_MAX_END_PARAMETERS_ERROR};
constexpr int kind_not_allowed[2] = {KLN_PARA_EXT_UPDATE_MIN_END_INCOMPATIBLE_START_TYPE,
                                     KLN_PARA_EXT_UPDATE_MAX_END_INCOMPATIBLE_START_TYPE};
constexpr int end_fault[2] = {KLN_PARA_EXT_UPDATE_ERROR | KLN_PARA_EXT_UPDATE_MIN_END_ERROR,
                              KLN_PARA_EXT_UPDATE_ERROR | KLN_PARA_EXT_UPDATE_MAX_END_ERROR};

// The profile library answers for a curve it manages when the record asks it.
KLN2_txb_itf* profile_for(const KLN2_geometry* curve, bool profile) {
    if (!profile || curve->profile_handle() == nullptr)
        return nullptr;
    return curve->manager_globals->profile_library();
}

// The curve's limits seen with its extensions switched off.
bool bare_limits(const KLN2_geometry* curve, double* upper, double* lower) {
    KLN2_span_flag_guard guard(curve);
    *upper = 0.0;
    *lower = 0.0;
    return curve->parametric_limits(upper, lower);
}

// Maps a point and turns derivatives by the curve's current transform when a
// transformed answer is asked and that transform is not the identity.
void map_by_current(const KLN2_geometry* curve, bool transformed, QTW_vec2* position, QTW_vec2* first,
                    QTW_vec2* second, QTW_vec2* third) {
    if (!transformed || curve->transform_status() == 0)
        return;
    KLN2_transform_2d t;
    curve->current_transform(t);
    if (t.is_identity(curve->precision(), curve->zero_distance()))
        return;
    if (position != nullptr)
        t.apply(*position, curve->precision());
    for (QTW_vec2* d : {first, second, third})
        if (d != nullptr)
            t.rotate_vector(*d);
}

} // namespace

// --- Host queries ---------------------------------------------------------------------------

bool KLN2_extension_data(const KLN2_geometry* curve, int end, bool profile, int* kind, int* joint_source,
                         int* far_source) {
    int k = 0;
    int j = 0;
    int f = 0;
    bool exists = false;
    if (KLN2_txb_itf* itf = profile_for(curve, profile)) {
        exists = itf->parametric_extension_data(&k, &j, &f, curve->profile_handle(), end != 0);
    } else if (curve->application_pointer() != nullptr) {
        KLN_para_ext_type type = KLN_PARA_EXT_TYPE_CUSTOM;
        KLN_para_ext_start_type start = KLN_PARA_EXT_START_TYPE_END;
        KLN_para_ext_end_type finish = KLN_PARA_EXT_END_TYPE_FIXED;
        exists = KLN2_fru_parametric_extension_data(&type, &start, &finish, curve->application_pointer(),
                                                    end != 0 ? KLN_PARA_EXT_END_MAX : KLN_PARA_EXT_END_MIN,
                                                    curve->manager_globals) == KLN_PARA_EXT_EXTENDED;
        k = type;
        j = start;
        f = finish;
    }
    *kind = k;
    *joint_source = j;
    *far_source = f;
    return exists;
}

void KLN2_extension_parameters(const KLN2_geometry* curve, int end, bool profile, double* joint, double* far) {
    double a = 0.0;
    double b = 0.0;
    if (KLN2_txb_itf* itf = profile_for(curve, profile))
        itf->parametric_extension_parameters(&a, &b, curve->profile_handle(), end != 0);
    else if (curve->application_pointer() != nullptr)
        KLN2_fru_parametric_extension_parameters(&a, &b, curve->application_pointer(),
                                                 end != 0 ? KLN_PARA_EXT_END_MAX : KLN_PARA_EXT_END_MIN,
                                                 curve->manager_globals);
    *joint = a;
    *far = b;
}

void KLN2_extension_evaluate_host(const KLN2_geometry* curve, int end, bool profile, double t, QTW_vec2* position,
                                  QTW_vec2* first, QTW_vec2* second) {
    double p[2] = {0.0, 0.0};
    double d1[2] = {0.0, 0.0};
    double d2[2] = {0.0, 0.0};
    if (KLN2_txb_itf* itf = profile_for(curve, profile))
        itf->parametric_extension_evaluator(p, d1, d2, curve->profile_handle(), t, end != 0);
    else if (curve->application_pointer() != nullptr)
        KLN2_fru_parametric_extension_evaluator(p, d1, d2, curve->application_pointer(), t,
                                                end != 0 ? KLN_PARA_EXT_END_MAX : KLN_PARA_EXT_END_MIN,
                                                curve->manager_globals);
    if (position != nullptr)
        *position = QTW_vec2(p[0], p[1]);
    if (first != nullptr)
        *first = QTW_vec2(d1[0], d1[1]);
    if (second != nullptr)
        *second = QTW_vec2(d2[0], d2[1]);
}

// --- Records --------------------------------------------------------------------------------

void KLN2_curve_extension::make_or_update(KLN2_curve_extension*& slot, const KLN2_geometry* curve, int end,
                                          int kind, int joint_source, int far_source, int profile_argument,
                                          double joint, double far) {
    if (slot == nullptr) {
        slot = new KLN2_curve_extension;
        slot->joint_source = joint_source;
        slot->far_source = far_source;
        slot->profile_flag = 0;
    }
    KLN2_curve_extension* r = slot;
    r->curve = curve;
    r->end = end;
    r->kind = kind;
    r->active = 1;
    if (profile_argument == 1)
        r->profile_flag = 1;
    r->joint = joint;
    r->far = far;
}

KLN2_curve_extension* KLN2_curve_extension::copy_for(const KLN2_geometry* curve, const KLN2_curve_extension* source) {
    if (source == nullptr)
        return nullptr;
    KLN2_curve_extension* r = new KLN2_curve_extension(*source);
    r->curve = curve;
    return r;
}

int KLN2_curve_extension::refresh(KLN2_curve_extension*& slot, const KLN2_geometry* curve, int end,
                                  int profile_argument, bool keep) {
    const int e = end != 0 ? 1 : 0;
    const bool profile = profile_argument == 1 || (slot != nullptr && slot->profile_flag != 0);
    int kind = 0;
    int joint_source = 0;
    int far_source = 0;
    if (!KLN2_extension_data(curve, e, profile, &kind, &joint_source, &far_source)) {
        delete slot;
        slot = nullptr;
        return 0;
    }
    int r = 0;
    const int type = curve->type_code();
    if (joint_source != 0) {
        if (joint_source != 1 && joint_source != 2)
            return 1;
        // Joints of their own only on ellipses and offset curves.
        if (type != 3 && type != 16 && type != 17)
            r = kind_not_allowed[e];
    }
    if (kind == spline_kind && !(type == 5 && curve->is_bounded()))
        r |= kind_not_allowed[e];

    double joint = 0.0;
    double far = 0.0;
    KLN2_extension_parameters(curve, e, profile, &joint, &far);
    double upper = 0.0;
    double lower = 0.0;
    const bool bounded = bare_limits(curve, &upper, &lower);
    const double rho = curve->parameter_resolution();
    bool wrong;
    if (e == 1)
        wrong = far < joint || std::fabs(joint - far) < rho || (bounded && joint > upper + rho);
    else
        wrong = far > joint || std::fabs(joint - far) < rho || (bounded && joint < lower - rho);
    if (wrong)
        r |= parameters_wrong[e];

    if (r != 0) {
        if (keep) {
            make_or_update(slot, curve, e, kind, joint_source, far_source, profile_argument, joint, far);
        } else {
            delete slot;
            slot = nullptr;
        }
        r |= end_fault[e];
    } else {
        make_or_update(slot, curve, e, kind, joint_source, far_source, profile_argument, joint, far);
    }
    if (slot != nullptr)
        slot->clamp_joint();
    return r;
}

void KLN2_curve_extension::clamp_joint() {
    const int type = curve->type_code();
    const KLN2_geometry* c = nullptr;
    if (type == 4 || type == 5 || type == 6)
        c = curve;
    else if (type == 16)
        c = curve->base_curve();
    if (c == nullptr || !c->is_bounded())
        return;
    double upper = 0.0;
    double lower = 0.0;
    bare_limits(c, &upper, &lower);
    if (joint < lower)
        joint = lower;
    if (joint > upper)
        joint = upper;
}

void KLN2_curve_extension::refresh_parameters() {
    if (joint_source == 2 || far_source == 1) {
        double j = 0.0;
        double f = 0.0;
        KLN2_extension_parameters(curve, end, profile_flag != 0, &j, &f);
        if (joint_source == 2)
            joint = j;
        if (far_source == 1)
            far = f;
        clamp_joint();
    }
    if (joint_source == 0) {
        double upper = 0.0;
        double lower = 0.0;
        bare_limits(curve, &upper, &lower);
        joint = end == start_end ? lower : upper;
    }
}

double KLN2_curve_extension::joint_margin() const {
    return (curve->type_code() == 16 && kind == linear_kind) ? curve->parameter_resolution() : 0.0;
}

bool KLN2_curve_extension::contains(double t, int side) const {
    if (active == 0)
        return false;
    if (std::fabs(t - joint) <= curve->parameter_resolution())
        return end == start_end ? side == 1 : side == 0;
    const double c = joint_margin();
    return end == start_end ? t < joint - c : t > joint + c;
}

bool KLN2_curve_extension::evaluate_kind(double t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second,
                                         QTW_vec2* third, bool transformed) const {
    switch (kind) {
    case host_kind: {
        KLN2_extension_evaluate_host(curve, end, profile_flag != 0, t, position, first, second);
        if (third != nullptr)
            *third = QTW_vec2(0.0, 0.0);
        if (!curve->is_profile_defined())
            map_by_current(curve, transformed, position, first, second, third);
        return true;
    }
    case linear_kind: {
        // The tangent line at the joint, stopped at the far parameter.
        const KLN2_geometry* b = curve->base_curve();
        const bool own_source = curve->source_geometry() == curve;
        QTW_vec2 p0(0.0, 0.0);
        QTW_vec2 d0(0.0, 0.0);
        b->evaluate_curve(joint, &p0, &d0, nullptr, nullptr, own_source && transformed);
        if (!own_source)
            map_by_current(curve, true, &p0, &d0, nullptr, nullptr);
        const double effective = end == start_end ? (t > far ? t : far) : (t < far ? t : far);
        const double e = effective - joint;
        const double g = curve->offset_distance(transformed);
        if (position != nullptr)
            *position = p0 + e * d0 + g * d0.normalised().rotated_minus_pi_by_2();
        if (first != nullptr)
            *first = d0;
        if (second != nullptr)
            *second = QTW_vec2(0.0, 0.0);
        if (third != nullptr)
            *third = QTW_vec2(0.0, 0.0);
        return true;
    }
    case spline_kind: {
        // The source spline's B-spline carried on from the span at the joint.
        const KLN2_geometry* source = curve->source_geometry();
        const KLN2_spline* spline =
            source != nullptr ? dynamic_cast<const KLN2_spline*>(const_cast<KLN2_geometry*>(source)->as_spline())
                              : nullptr;
        const KLN2_bs2_curve* bs = spline != nullptr ? spline->b_spline() : nullptr;
        if (bs == nullptr || bs->bf().nknots() == 0)
            return false;
        const int n = (second != nullptr || third != nullptr) ? 3 : (first != nullptr ? 1 : 0);
        const int span = bs->bf().span_index(joint, KLN2_bs2_parameter::SIDE_LOWER);
        KLN2_bs2_evec out[4];
        bs->evaluate(KLN2_bs2_parameter(t, span), n, out);
        if (position != nullptr)
            *position = QTW_vec2(out[0].x, out[0].y);
        if (first != nullptr)
            *first = n >= 1 ? QTW_vec2(out[1].x, out[1].y) : QTW_vec2(0.0, 0.0);
        if (second != nullptr)
            *second = n >= 2 ? QTW_vec2(out[2].x, out[2].y) : QTW_vec2(0.0, 0.0);
        if (third != nullptr)
            *third = n >= 3 ? QTW_vec2(out[3].x, out[3].y) : QTW_vec2(0.0, 0.0);
        map_by_current(curve, transformed, position, first, second, third);
        return true;
    }
    default:
        return false;
    }
}

bool KLN2_curve_extension::evaluate(double t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second,
                                    QTW_vec2* third, bool transformed, int mode) const {
    if (active == 0)
        return false;
    const double rho = curve->parameter_resolution();
    if (mode != 2 && std::fabs(t - joint) <= rho) {
        // Near the joint: the values on one side carried back to t by one
        // Taylor step.
        const bool use_curve = end == start_end ? mode == 0 : mode != 0;
        // The curve lies above the joint of a start extension, below that of
        // an end extension; the extension on the other side.
        const bool curve_above = end == start_end;
        const bool side_above = use_curve ? curve_above : !curve_above;
        const double o = (side_above ? t < joint : t > joint) ? joint - t : 0.0;
        QTW_vec2 p(0.0, 0.0);
        QTW_vec2 d1(0.0, 0.0);
        QTW_vec2 d2(0.0, 0.0);
        QTW_vec2 d3(0.0, 0.0);
        if (use_curve)
            curve->evaluate_curve(t + o, &p, &d1, &d2, &d3, transformed);
        else
            evaluate_kind(t + o, &p, &d1, &d2, &d3, transformed);
        p -= o * d1;
        d1 -= o * d2;
        if (position != nullptr)
            *position = p;
        if (first != nullptr)
            *first = d1;
        if (second != nullptr)
            *second = d2;
        if (third != nullptr)
            *third = d3;
        return true;
    }
    const double c = joint_margin();
    if (end == start_end ? t >= joint - c : t <= joint + c)
        return false;
    return evaluate_kind(t, position, first, second, third, transformed);
}

// --- The guard --------------------------------------------------------------------------------

KLN2_span_flag_guard::KLN2_span_flag_guard(const KLN2_geometry* c) : curve(c) {
    if (KLN2_curve_extension* s = c->start_limit_handler(); s != nullptr && s->active != 0) {
        s->active = 0;
        start_was_active = true;
    }
    if (KLN2_curve_extension* e = c->end_limit_handler(); e != nullptr && e->active != 0) {
        e->active = 0;
        end_was_active = true;
    }
}

KLN2_span_flag_guard::~KLN2_span_flag_guard() {
    if (start_was_active)
        if (KLN2_curve_extension* s = curve->start_limit_handler(); s != nullptr && s->active == 0)
            s->active = 1;
    if (end_was_active)
        if (KLN2_curve_extension* e = curve->end_limit_handler(); e != nullptr && e->active == 0)
            e->active = 1;
}
