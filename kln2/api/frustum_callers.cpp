#include "kln2/api/frustum_callers.h"

#include "kln2/api/frustum_defaults.h"
#include "kln2/api/journal_values.h"
#include "kln2/api/manager_globals.h"
#include "kln2/api/solve_statuses.h"
#include "kln2/geometry/transform_2d.h"
#include "kln2/util/dense_algebra.h"
#include "kln2/util/journal.h"
#include "kln2/util/journal_file.h"
#include "kln2/util/journaller.h"

namespace {

using Orvane::kln2::matrix::v1::dvector;
using Orvane::kln2::matrix::v1::matrix;

const char* const default_comment = "No function registered - using default.";

// The journal entry of one host call: a file only while host callbacks are
// journalled and a journal is attached; a line number in any case.
class call_entry {
public:
    call_entry(KLN2_manager_globals* context, const char* name)
        : j(context->journaller(), context, context->journal_host_callbacks(), name, nullptr) {}
    bool on() const { return j.on(); }
    void comment_default() {
        if (j.on())
            j.file()->write_comment(default_comment);
    }
    QTW_journal j;
};

const KLN_frustum_functions& defaults() { return KLN2_frustum_defaults(); }

template <class F>
bool missing(F fn, const char* name, KLN2_manager_globals* context) {
    if (fn != nullptr)
        return false;
    KLN2_fru_report_unregistered(name, context);
    return true;
}

// The common shape of a call without an answer: call line, default comment
// (when the slot holds its default), the host call, return line. `args`
// writes the arguments, out-arguments by value when its flag is set.
template <class Args, class Call>
void call_void(KLN2_manager_globals* context, const char* name, bool is_default, Args args, Call call) {
    call_entry e(context, name);
    if (e.on()) {
        args(e.j, false);
        e.j << endl;
    }
    if (is_default)
        e.comment_default();
    call();
    if (e.on()) {
        args(e.j, true);
        e.j << endl;
    }
}

// The same with an answer; `args` also sees the answer on the return line.
template <class R, class Args, class Call, class Answer>
R call_value(KLN2_manager_globals* context, const char* name, bool is_default, Args args, Call call,
             Answer answer) {
    call_entry e(context, name);
    if (e.on()) {
        args(e.j, false, R{});
        e.j << endl;
    }
    if (is_default)
        e.comment_default();
    const R r = call();
    if (e.on()) {
        args(e.j, true, r);
        e.j << returning;
        answer(e.j, r);
        e.j << endl;
    }
    return r;
}

// Answer writers.
const auto plain = [](QTW_journal& j, auto r) { j << r; };
const auto as_boolean = [](QTW_journal& j, int r) { boolean(j, r); };

QTW_journal& ptr(QTW_journal& j, const void* p) { return j << p; }

// An out-vector: its pointer on the call line, its value on the return line.
void vec_out(QTW_journal& j, const double* v, bool out) {
    if (out)
        vector2(j, v);
    else
        ptr(j, v);
}

void dbl_out(QTW_journal& j, const double* v, bool out) {
    if (out)
        contents(j, v);
    else
        ptr(j, v);
}

void int_out(QTW_journal& j, const int* v, bool out) {
    if (out)
        contents(j, v);
    else
        ptr(j, v);
}

template <class E>
void enum_out(QTW_journal& j, const E* v, bool out) {
    if (out)
        contents(j, v);
    else
        ptr(j, v);
}

void matrix_record(QTW_journal& j, const double (*m)[3]) {
    transform2(j, m != nullptr ? &m[0][0] : nullptr);
}

// A vector that may be absent: the host receives a copy (or null).
struct optional_vector {
    explicit optional_vector(const double* v) {
        if (v != nullptr) {
            copy[0] = v[0];
            copy[1] = v[1];
            pointer = copy;
        }
    }
    double copy[2] = {0.0, 0.0};
    const double* pointer = nullptr;
};

} // namespace

void KLN2_fru_report_unregistered(const char* name, KLN2_manager_globals* context) {
    KLN2_fru_integration_debug_message(KLN_DEBUG_MESSAGE_UNREGISTERED_FRUSTUM_FUNCTION,
                                       "unregistered frustum function", name, context);
}

// --- Geometry enquiries ------------------------------------------------------

KLN_g_type KLN2_fru_g_identify(void* g, KLN2_manager_globals* context) {
    const auto fn = context->frustum().g_identify;
    if (missing(fn, "KLN_g_identify", context))
        return KLN_POINT;
    return call_value<KLN_g_type>(
        context, "KLN_g_identify", false, [&](QTW_journal& j, bool, KLN_g_type) { ptr(j, g); },
        [&] { return fn(g); }, plain);
}

namespace {

// The callers of the form (vector out, geometry) without an answer.
void vector_enquiry(void (*fn)(double*, void*), const char* name, double* v, void* g,
                    KLN2_manager_globals* context) {
    if (missing(fn, name, context))
        return;
    call_void(
        context, name, false,
        [&](QTW_journal& j, bool out) {
            vec_out(j, v, out);
            ptr(j, g);
        },
        [&] { fn(v, g); });
}

// The callers of the form (geometry) with a double answer and no default.
double value_enquiry(double (*fn)(void*), const char* name, void* g, KLN2_manager_globals* context) {
    if (missing(fn, name, context))
        return 0.0;
    return call_value<double>(
        context, name, false, [&](QTW_journal& j, bool, double) { ptr(j, g); }, [&] { return fn(g); }, plain);
}

// The callers of the form (value, geometry) without an answer.
void value_update(void (*fn)(double, void*), const char* name, double value, void* g,
                  KLN2_manager_globals* context, bool is_default) {
    if (missing(fn, name, context))
        return;
    call_void(
        context, name, is_default,
        [&](QTW_journal& j, bool) {
            j << value;
            ptr(j, g);
        },
        [&] { fn(value, g); });
}

// The callers of the form (geometry) without an answer.
void node_notice(void (*fn)(void*), const char* name, void* g, KLN2_manager_globals* context, bool is_default) {
    if (missing(fn, name, context))
        return;
    call_void(
        context, name, is_default, [&](QTW_journal& j, bool) { ptr(j, g); }, [&] { fn(g); });
}

} // namespace

void KLN2_fru_point_point(double* position, void* g, KLN2_manager_globals* context) {
    vector_enquiry(context->frustum().point_point, "KLN_point_point", position, g, context);
}

void KLN2_fru_line_point(double* position, void* g, KLN2_manager_globals* context) {
    vector_enquiry(context->frustum().line_point, "KLN_line_point", position, g, context);
}

void KLN2_fru_line_direction(double* direction, void* g, KLN2_manager_globals* context) {
    vector_enquiry(context->frustum().line_direction, "KLN_line_direction", direction, g, context);
}

void KLN2_fru_circle_center(double* centre, void* g, KLN2_manager_globals* context) {
    vector_enquiry(context->frustum().circle_center, "KLN_circle_center", centre, g, context);
}

double KLN2_fru_circle_radius(void* g, KLN2_manager_globals* context) {
    return value_enquiry(context->frustum().circle_radius, "KLN_circle_radius", g, context);
}

void KLN2_fru_ellipse_center(double* centre, void* g, KLN2_manager_globals* context) {
    vector_enquiry(context->frustum().ellipse_center, "KLN_ellipse_center", centre, g, context);
}

void KLN2_fru_ellipse_direction(double* direction, void* g, KLN2_manager_globals* context) {
    vector_enquiry(context->frustum().ellipse_direction, "KLN_ellipse_direction", direction, g, context);
}

double KLN2_fru_ellipse_major_radius(void* g, KLN2_manager_globals* context) {
    return value_enquiry(context->frustum().ellipse_major_radius, "KLN_ellipse_major_radius", g, context);
}

double KLN2_fru_ellipse_minor_radius(void* g, KLN2_manager_globals* context) {
    return value_enquiry(context->frustum().ellipse_minor_radius, "KLN_ellipse_minor_radius", g, context);
}

bool KLN2_fru_parametric_limits(double* maximum, double* minimum, void* g, KLN2_manager_globals* context) {
    const auto fn = context->frustum().parametric_limits;
    if (missing(fn, "KLN_parametric_limits", context))
        return false;
    return call_value<int>(
               context, "KLN_parametric_limits", false,
               [&](QTW_journal& j, bool out, int r) {
                   // The values only when the host gave them.
                   dbl_out(j, maximum, out && r != 0);
                   dbl_out(j, minimum, out && r != 0);
                   ptr(j, g);
               },
               [&] { return fn(maximum, minimum, g); }, as_boolean) != 0;
}

double KLN2_fru_parametric_period(void* g, KLN2_manager_globals* context) {
    return value_enquiry(context->frustum().parametric_period, "KLN_parametric_period", g, context);
}

void KLN2_fru_parametric_direction(double* direction, void* g, KLN2_manager_globals* context) {
    vector_enquiry(context->frustum().parametric_direction, "KLN_parametric_direction", direction, g, context);
}

void KLN2_fru_parametric_evaluator(double* position, double* first, double* second, void* g, double t,
                                   KLN2_manager_globals* context) {
    const auto fn = context->frustum().parametric_evaluator;
    if (missing(fn, "KLN_parametric_evaluator", context))
        return;
    call_void(
        context, "KLN_parametric_evaluator", false,
        [&](QTW_journal& j, bool out) {
            vec_out(j, position, out);
            vec_out(j, first, out);
            vec_out(j, second, out);
            ptr(j, g);
            j << t;
        },
        [&] { fn(position, first, second, g, t); });
}

int KLN2_fru_parametric_n_discons(void* g, KLN2_manager_globals* context) {
    const auto fn = context->frustum().parametric_n_discons;
    if (missing(fn, "KLN_parametric_n_discons", context))
        return 0;
    return call_value<int>(
        context, "KLN_parametric_n_discons", fn == defaults().parametric_n_discons,
        [&](QTW_journal& j, bool, int) { ptr(j, g); }, [&] { return fn(g); }, plain);
}

void KLN2_fru_parametric_discon_data(double* t, double* position, double* first, double* second, void* g, int index,
                                     KLN_discontinuity_side side, KLN2_manager_globals* context) {
    const auto fn = context->frustum().parametric_discon_data;
    if (missing(fn, "KLN_parametric_discon_data", context))
        return;
    call_void(
        context, "KLN_parametric_discon_data", false,
        [&](QTW_journal& j, bool out) {
            dbl_out(j, t, out);
            vec_out(j, position, out);
            vec_out(j, first, out);
            vec_out(j, second, out);
            ptr(j, g);
            j << index << side;
        },
        [&] { fn(t, position, first, second, g, index, side); });
}

KLN_pn_side KLN2_fru_p_node_discon_side(void* p, KLN2_manager_globals* context) {
    const auto fn = context->frustum().p_node_discon_side;
    if (missing(fn, "KLN_p_node_discon_side", context))
        return KLN_PN_UPPER;
    // The default answers without a comment.
    return call_value<KLN_pn_side>(
        context, "KLN_p_node_discon_side", false, [&](QTW_journal& j, bool, KLN_pn_side) { ptr(j, p); },
        [&] { return fn(p); }, plain);
}

KLN_para_ext KLN2_fru_parametric_extension_data(KLN_para_ext_type* type, KLN_para_ext_start_type* start_type,
                                                KLN_para_ext_end_type* end_type, void* g, KLN_para_ext_end end,
                                                KLN2_manager_globals* context) {
    const auto fn = context->frustum().parametric_extension_data;
    if (missing(fn, "KLN_parametric_extension_data", context))
        return KLN_PARA_EXT_NONE;
    return call_value<KLN_para_ext>(
        context, "KLN_parametric_extension_data", fn == defaults().parametric_extension_data,
        [&](QTW_journal& j, bool out, KLN_para_ext r) {
            // Without an extension the host need not fill the three values.
            if (out && r == KLN_PARA_EXT_NONE) {
                if (type != nullptr)
                    *type = static_cast<KLN_para_ext_type>(0);
                if (start_type != nullptr)
                    *start_type = static_cast<KLN_para_ext_start_type>(0);
                if (end_type != nullptr)
                    *end_type = static_cast<KLN_para_ext_end_type>(0);
            }
            enum_out(j, type, out);
            enum_out(j, start_type, out);
            enum_out(j, end_type, out);
            ptr(j, g);
            j << end;
        },
        [&] { return fn(type, start_type, end_type, g, end); }, plain);
}

void KLN2_fru_parametric_extension_parameters(double* start, double* finish, void* g, KLN_para_ext_end end,
                                              KLN2_manager_globals* context) {
    const auto fn = context->frustum().parametric_extension_parameters;
    if (missing(fn, "KLN_parametric_extension_parameters", context))
        return;
    call_void(
        context, "KLN_parametric_extension_parameters", false,
        [&](QTW_journal& j, bool out) {
            dbl_out(j, start, out);
            dbl_out(j, finish, out);
            ptr(j, g);
            j << end;
        },
        [&] { fn(start, finish, g, end); });
}

void KLN2_fru_parametric_extension_evaluator(double* position, double* first, double* second, void* g, double t,
                                             KLN_para_ext_end end, KLN2_manager_globals* context) {
    const auto fn = context->frustum().parametric_extension_evaluator;
    if (missing(fn, "KLN_parametric_extension_evaluator", context))
        return;
    call_void(
        context, "KLN_parametric_extension_evaluator", false,
        [&](QTW_journal& j, bool out) {
            vec_out(j, position, out);
            vec_out(j, first, out);
            vec_out(j, second, out);
            ptr(j, g);
            j << t << end;
        },
        [&] { fn(position, first, second, g, t, end); });
}

void KLN2_fru_parametric_regenerate(void* g, KLN2_manager_globals* context) {
    node_notice(context->frustum().parametric_regenerate, "KLN_parametric_regenerate", g, context, false);
}

bool KLN2_fru_parametric_undo_regenerate(void* g, KLN2_manager_globals* context) {
    const auto fn = context->frustum().parametric_undo_regenerate;
    if (missing(fn, "KLN_parametric_undo_regenerate", context))
        return false;
    const bool is_default = fn == defaults().parametric_undo_regenerate;
    call_entry e(context, "KLN_parametric_undo_regenerate");
    if (e.on()) {
        ptr(e.j, g);
        e.j << endl;
    }
    if (is_default) {
        // Undoing a regeneration needs the host: warn before the default
        // answers that it cannot.
        KLN2_fru_integration_debug_message(KLN_DEBUG_MESSAGE_UNREGISTERED_FRUSTUM_FUNCTION,
                                           "Warning! Frustum function parametric_undo_regenerate not registered",
                                           "move and evaluate may fail.\n", context);
        e.comment_default();
    }
    const int r = fn(g);
    if (e.on()) {
        ptr(e.j, g);
        e.j << returning;
        boolean(e.j, r);
        e.j << endl;
    }
    return r != 0;
}

// --- Geometry output, transforms and circle questions -----------------------

void KLN2_fru_transform(const KLN2_transform_2d& transform, double angular, double linear, void* g,
                        KLN2_manager_globals* context) {
    const auto fn = context->frustum().transform;
    if (missing(fn, "KLN_transform", context))
        return;
    double m[3][3];
    transform.to_matrix(m, angular, linear, nullptr, nullptr, nullptr);
    call_void(
        context, "KLN_transform", false,
        [&](QTW_journal& j, bool) {
            matrix_record(j, m);
            ptr(j, g);
        },
        [&] { fn(m, g); });
}

void KLN2_fru_scale_transform(double factor, void* g, KLN2_manager_globals* context) {
    const auto fn = context->frustum().scale_transform;
    value_update(fn, "KLN_scale_transform", factor, g, context, fn == defaults().scale_transform);
}

void KLN2_fru_set_radius(double radius, void* g, KLN2_manager_globals* context) {
    value_update(context->frustum().set_radius, "KLN_set_radius", radius, g, context, false);
}

void KLN2_fru_set_major_radius(double radius, void* g, KLN2_manager_globals* context) {
    value_update(context->frustum().set_major_radius, "KLN_set_major_radius", radius, g, context, false);
}

void KLN2_fru_set_minor_radius(double radius, void* g, KLN2_manager_globals* context) {
    value_update(context->frustum().set_minor_radius, "KLN_set_minor_radius", radius, g, context, false);
}

void KLN2_fru_copy_transform(void* copy, void* parent, KLN_matrix3 matrix, KLN2_manager_globals* context) {
    const auto fn = context->frustum().copy_transform;
    if (missing(fn, "KLN_copy_transform", context))
        return;
    call_void(
        context, "KLN_copy_transform", fn == defaults().copy_transform,
        [&](QTW_journal& j, bool out) {
            ptr(j, copy);
            ptr(j, parent);
            if (out)
                matrix_record(j, matrix);
            else
                ptr(j, matrix);
        },
        [&] { fn(copy, parent, matrix); });
}

void KLN2_fru_update_copy_transform(void* copy, void* parent, const KLN2_transform_2d& transform, double angular,
                                    double linear, KLN2_manager_globals* context) {
    const auto fn = context->frustum().update_copy_transform;
    if (missing(fn, "KLN_update_copy_transform", context))
        return;
    double m[3][3];
    transform.to_matrix(m, angular, linear, nullptr, nullptr, nullptr);
    call_void(
        context, "KLN_update_copy_transform", fn == defaults().update_copy_transform,
        [&](QTW_journal& j, bool) {
            ptr(j, copy);
            ptr(j, parent);
            matrix_record(j, m);
        },
        [&] { fn(copy, parent, m); });
}

KLN_relative_transform_type KLN2_fru_relative_transform_transform(KLN2_transform_2d& transform, void* g,
                                                                  KLN2_manager_globals* context) {
    const auto fn = context->frustum().relative_transform_transform;
    if (missing(fn, "KLN_relative_transform_transform", context))
        return KLN_RELATIVE_TRANSFORM_SPECIFIED;
    double m[3][3] = {};
    const KLN_relative_transform_type r = call_value<KLN_relative_transform_type>(
        context, "KLN_relative_transform_transform", fn == defaults().relative_transform_transform,
        [&](QTW_journal& j, bool out, KLN_relative_transform_type answer) {
            if (out && answer == KLN_RELATIVE_TRANSFORM_IDENTITY) {
                // The host wrote nothing: the journal shows the identity's
                // rotation part.
                for (auto& row : m)
                    for (double& v : row)
                        v = 0.0;
                m[0][0] = 1.0;
                m[1][1] = 1.0;
            }
            if (out)
                matrix_record(j, m);
            else
                ptr(j, m);
            ptr(j, g);
        },
        [&] { return fn(m, g); }, plain);
    if (r == KLN_RELATIVE_TRANSFORM_SPECIFIED)
        transform.set_from_rigid_matrix(m, context->res_angular, KLN2_manager_globals::numerical_tolerance, nullptr,
                                        nullptr);
    return r;
}

KLN_scaling_direction_type KLN2_fru_scale_direction(double* direction, void* g, KLN2_manager_globals* context) {
    const auto fn = context->frustum().scale_direction;
    if (missing(fn, "KLN_scale_direction", context))
        return KLN_SCALING_DIRECTION_SPECIFIED;
    return call_value<KLN_scaling_direction_type>(
        context, "KLN_scale_direction", fn == defaults().scale_direction,
        [&](QTW_journal& j, bool out, KLN_scaling_direction_type) {
            vec_out(j, direction, out);
            ptr(j, g);
        },
        [&] { return fn(g, direction); }, plain);
}

KLN_scaling_centre_type KLN2_fru_scaling_centre(void* g, void** centre, KLN2_manager_globals* context) {
    auto fn = context->frustum().scaling_centre;
    if (missing(fn, "KLN_scaling_centre", context))
        return KLN_SCALING_CENTRE_ORIGIN;
    // The installed default is never called: the scaling-centre option
    // chooses what an unregistered callback answers.
    if (fn == defaults().scaling_centre)
        fn = context->options().scaling_centre_enquire() == 1 ? KLN2_scaling_centre_enquire
                                                              : KLN2_scaling_centre_origin;
    call_entry e(context, "KLN_scaling_centre");
    if (e.on()) {
        ptr(e.j, g);
        ptr(e.j, centre);
        e.j << endl;
    }
    const KLN_scaling_centre_type r = fn(g, centre);
    if (e.on() && (r == KLN_SCALING_CENTRE_ORIGIN || r == KLN_SCALING_CENTRE_DEFAULT ||
                   r == KLN_SCALING_CENTRE_SPECIFIED)) {
        ptr(e.j, g);
        if (r == KLN_SCALING_CENTRE_SPECIFIED)
            contents(e.j, centre);
        else
            ptr(e.j, centre);
        e.j << returning << r << endl;
    }
    return r;
}

KLN_allow_zero_radius KLN2_fru_circle_allow_zero_radius(void* g, KLN2_manager_globals* context) {
    const auto fn = context->frustum().circle_allow_zero_radius;
    if (missing(fn, "KLN_circle_allow_zero_radius", context))
        return KLN_ALLOW_ZERO_RADIUS_ON;
    return call_value<KLN_allow_zero_radius>(
        context, "KLN_circle_allow_zero_radius", fn == defaults().circle_allow_zero_radius,
        [&](QTW_journal& j, bool, KLN_allow_zero_radius) { ptr(j, g); }, [&] { return fn(g); }, plain);
}

KLN_allow_circle_inversion KLN2_fru_circle_allow_inversion(void* g, KLN2_manager_globals* context) {
    const auto fn = context->frustum().circle_allow_inversion;
    if (missing(fn, "KLN_circle_allow_inversion", context))
        return KLN_ALLOW_CIRCLE_INVERSION_ON;
    return call_value<KLN_allow_circle_inversion>(
        context, "KLN_circle_allow_inversion", fn == defaults().circle_allow_inversion,
        [&](QTW_journal& j, bool, KLN_allow_circle_inversion) { ptr(j, g); }, [&] { return fn(g); }, plain);
}

void KLN2_fru_circle_inverted(void* g, KLN2_manager_globals* context) {
    const auto fn = context->frustum().circle_inverted;
    node_notice(fn, "KLN_circle_inverted", g, context, fn == defaults().circle_inverted);
}

void KLN2_fru_circle_just_inverted(void* g, KLN2_manager_globals* context) {
    const auto fn = context->frustum().circle_just_inverted;
    node_notice(fn, "KLN_circle_just_inverted", g, context, fn == defaults().circle_just_inverted);
}

namespace {

KLN_transform_bias transform_bias(KLN_transform_bias (*fn)(void*, double*), bool is_default, const char* name,
                                  void* g, double* value, KLN2_manager_globals* context) {
    if (missing(fn, name, context))
        return KLN_TRANSFORM_BIAS_NONE;
    return call_value<KLN_transform_bias>(
        context, name, is_default,
        [&](QTW_journal& j, bool out, KLN_transform_bias) {
            ptr(j, g);
            dbl_out(j, value, out);
        },
        [&] { return fn(g, value); }, plain);
}

} // namespace

KLN_transform_bias KLN2_fru_g_transform_bias(void* g, double* value, KLN2_manager_globals* context) {
    const auto fn = context->frustum().g_transform_bias;
    return transform_bias(fn, fn == defaults().g_transform_bias, "KLN_g_transform_bias", g, value, context);
}

KLN_transform_bias KLN2_fru_v_transform_bias(void* v, double* value, KLN2_manager_globals* context) {
    const auto fn = context->frustum().v_transform_bias;
    return transform_bias(fn, fn == defaults().v_transform_bias, "KLN_v_transform_bias", v, value, context);
}

// --- Dimensions, patterns and parameters ------------------------------------

KLN_d_type KLN2_fru_dimension_type(void* d, KLN2_manager_globals* context) {
    const auto fn = context->frustum().dimension_type;
    if (missing(fn, "KLN_dimension_type", context))
        return KLN_DISTANCE;
    return call_value<KLN_d_type>(
        context, "KLN_dimension_type", false, [&](QTW_journal& j, bool, KLN_d_type) { ptr(j, d); },
        [&] { return fn(d); }, plain);
}

double KLN2_fru_dimension_value(void* d, KLN2_manager_globals* context) {
    return value_enquiry(context->frustum().dimension_value, "KLN_dimension_value", d, context);
}

KLN_directed_type KLN2_fru_directed_distance(void* d, double* direction, void** line,
                                             KLN2_manager_globals* context) {
    const auto fn = context->frustum().directed_distance;
    if (missing(fn, "KLN_directed_distance", context))
        return KLN_NOT_DIRECTED;
    return call_value<KLN_directed_type>(
        context, "KLN_directed_distance", fn == defaults().directed_distance,
        [&](QTW_journal& j, bool out, KLN_directed_type r) {
            ptr(j, d);
            // What the host filled depends on its answer.
            vec_out(j, direction, out && r == KLN_FIXED_DIRECTION);
            if (out && r != KLN_NOT_DIRECTED && r != KLN_FIXED_DIRECTION)
                contents(j, line);
            else
                ptr(j, line);
        },
        [&] { return fn(d, direction, line); }, plain);
}

KLN_alignment KLN2_fru_dd_alignment(void* d, KLN2_manager_globals* context) {
    const auto fn = context->frustum().dd_alignment;
    if (missing(fn, "KLN_dd_alignment", context))
        return KLN_ALIGNMENT_NOT_SPECIFIED;
    return call_value<KLN_alignment>(
        context, "KLN_dd_alignment", fn == defaults().dd_alignment,
        [&](QTW_journal& j, bool, KLN_alignment) { ptr(j, d); }, [&] { return fn(d); }, plain);
}

bool KLN2_fru_dimension_point(double* point, void* d, void* g, KLN2_manager_globals* context) {
    const auto fn = context->frustum().dimension_point;
    if (missing(fn, "KLN_dimension_point", context))
        return false;
    return call_value<int>(
               context, "KLN_dimension_point", false,
               [&](QTW_journal& j, bool out, int r) {
                   vec_out(j, point, out && r != 0);
                   ptr(j, d);
                   ptr(j, g);
               },
               [&] { return fn(point, d, g); }, as_boolean) != 0;
}

void KLN2_fru_dimension_point_update(const double* point, void* d, void* g, KLN2_manager_globals* context) {
    const auto fn = context->frustum().dimension_point_update;
    if (missing(fn, "KLN_dimension_point_update", context))
        return;
    call_void(
        context, "KLN_dimension_point_update", false,
        [&](QTW_journal& j, bool) {
            vector2(j, point);
            ptr(j, d);
            ptr(j, g);
        },
        [&] { fn(point, d, g); });
}

bool KLN2_fru_equal_distance_dimension_point(double* point, void* d, void* g1, void* g2,
                                             KLN2_manager_globals* context) {
    const auto fn = context->frustum().equal_distance_dimension_point;
    if (missing(fn, "KLN_equal_distance_dimension_point", context))
        return false;
    return call_value<int>(
               context, "KLN_equal_distance_dimension_point", fn == defaults().equal_distance_dimension_point,
               [&](QTW_journal& j, bool out, int r) {
                   vec_out(j, point, out && r != 0);
                   ptr(j, d);
                   ptr(j, g1);
                   ptr(j, g2);
               },
               [&] { return fn(point, d, g1, g2); }, as_boolean) != 0;
}

void KLN2_fru_equal_distance_dimension_point_update(const double* point, void* d, void* g1, void* g2,
                                                    KLN2_manager_globals* context) {
    const auto fn = context->frustum().equal_distance_dimension_point_update;
    if (missing(fn, "KLN_equal_distance_dimension_point_update", context))
        return;
    call_void(
        context, "KLN_equal_distance_dimension_point_update", fn == defaults().equal_distance_dimension_point_update,
        [&](QTW_journal& j, bool) {
            vector2(j, point);
            ptr(j, d);
            ptr(j, g1);
            ptr(j, g2);
        },
        [&] { fn(point, d, g1, g2); });
}

KLN_ed_parameter KLN2_fru_equal_distance_dimension_parameter(void* d, void* g1, void* g2, double* parameter,
                                                             KLN2_manager_globals* context) {
    const auto fn = context->frustum().equal_distance_dimension_parameter;
    if (missing(fn, "KLN_equal_distance_dimension_parameter", context))
        return KLN_ED_PARAMETER_PARAMETER;
    return call_value<KLN_ed_parameter>(
        context, "KLN_equal_distance_dimension_parameter", fn == defaults().equal_distance_dimension_parameter,
        [&](QTW_journal& j, bool out, KLN_ed_parameter) {
            ptr(j, d);
            ptr(j, g1);
            ptr(j, g2);
            dbl_out(j, parameter, out);
        },
        [&] {
            // Cleared, so that a host that writes nothing leaves 0.
            if (parameter != nullptr)
                *parameter = 0.0;
            return fn(d, g1, g2, parameter);
        },
        plain);
}

void KLN2_fru_equal_distance_dimension_parameter_update(double parameter, void* d, void* g1, void* g2,
                                                        KLN2_manager_globals* context) {
    const auto fn = context->frustum().equal_distance_dimension_parameter_update;
    if (missing(fn, "KLN_equal_distance_dimension_parameter_update", context))
        return;
    call_void(
        context, "KLN_equal_distance_dimension_parameter_update",
        fn == defaults().equal_distance_dimension_parameter_update,
        [&](QTW_journal& j, bool) {
            j << parameter;
            ptr(j, d);
            ptr(j, g1);
            ptr(j, g2);
        },
        [&] { fn(parameter, d, g1, g2); });
}

int KLN2_fru_pattern_multiplier(void* d, void* g1, void* g2, KLN2_manager_globals* context) {
    const auto fn = context->frustum().pattern_multiplier;
    if (missing(fn, "KLN_pattern_multiplier", context))
        return 0;
    return call_value<int>(
        context, "KLN_pattern_multiplier", false,
        [&](QTW_journal& j, bool, int) {
            ptr(j, d);
            ptr(j, g1);
            ptr(j, g2);
        },
        [&] { return fn(d, g1, g2); }, plain);
}

void KLN2_fru_pattern_2d_multipliers(void* d, void* g1, void* g2, int* multiplier1, int* multiplier2,
                                     KLN2_manager_globals* context) {
    const auto fn = context->frustum().pattern_2d_multipliers;
    if (missing(fn, "KLN_pattern_2d_multipliers", context))
        return;
    call_void(
        context, "KLN_pattern_2d_multipliers", false,
        [&](QTW_journal& j, bool out) {
            ptr(j, d);
            ptr(j, g1);
            ptr(j, g2);
            int_out(j, multiplier1, out);
            int_out(j, multiplier2, out);
        },
        [&] { fn(d, g1, g2, multiplier1, multiplier2); });
}

void KLN2_fru_pattern_value_update(void* g, double value, KLN2_manager_globals* context) {
    const auto fn = context->frustum().pattern_value_update;
    if (missing(fn, "KLN_pattern_value_update", context))
        return;
    call_void(
        context, "KLN_pattern_value_update", fn == defaults().pattern_value_update,
        [&](QTW_journal& j, bool) {
            ptr(j, g);
            j << value;
        },
        [&] { fn(g, value); });
}

void KLN2_fru_pattern_2d_value_update(void* g, double value1, double value2, KLN2_manager_globals* context) {
    const auto fn = context->frustum().pattern_2d_value_update;
    if (missing(fn, "KLN_pattern_2d_value_update", context))
        return;
    call_void(
        context, "KLN_pattern_2d_value_update", fn == defaults().pattern_2d_value_update,
        [&](QTW_journal& j, bool) {
            ptr(j, g);
            j << value1 << value2;
        },
        [&] { fn(g, value1, value2); });
}

KLN_zd_type KLN2_fru_resolve_zero_diamond(void* d1, void* d2, void* d3, void* d4, KLN_zd_type proposed,
                                          KLN2_manager_globals* context) {
    const auto fn = context->frustum().resolve_zero_diamond;
    if (missing(fn, "KLN_resolve_zero_diamond", context))
        return KLN_ZD_DEFAULT;
    return call_value<KLN_zd_type>(
        context, "KLN_resolve_zero_diamond", fn == defaults().resolve_zero_diamond,
        [&](QTW_journal& j, bool, KLN_zd_type) {
            ptr(j, d1);
            ptr(j, d2);
            ptr(j, d3);
            ptr(j, d4);
            j << proposed;
        },
        [&] { return fn(d1, d2, d3, d4, proposed); }, plain);
}

namespace {

// The callers of the form (dimension) with an enumerated answer.
template <class E>
E dimension_enquiry(E (*fn)(void*), bool is_default, const char* name, void* d, KLN2_manager_globals* context) {
    if (missing(fn, name, context))
        return static_cast<E>(0);
    return call_value<E>(
        context, name, is_default, [&](QTW_journal& j, bool, E) { ptr(j, d); }, [&] { return fn(d); }, plain);
}

void half_space(void (*fn)(void*, void*, void*, KLN_half_space*, KLN_half_space*), bool is_default,
                const char* name, void* d, void* g1, void* g2, KLN_half_space* hs1, KLN_half_space* hs2,
                KLN2_manager_globals* context) {
    if (missing(fn, name, context))
        return;
    call_void(
        context, name, is_default,
        [&](QTW_journal& j, bool out) {
            ptr(j, d);
            ptr(j, g1);
            ptr(j, g2);
            enum_out(j, hs1, out);
            enum_out(j, hs2, out);
        },
        [&] { fn(d, g1, g2, hs1, hs2); });
}

} // namespace

KLN_ed_alignment KLN2_fru_equal_derivative_alignment(void* d, KLN2_manager_globals* context) {
    const auto fn = context->frustum().equal_derivative_alignment;
    return dimension_enquiry(fn, fn == defaults().equal_derivative_alignment, "KLN_equal_derivative_alignment", d,
                             context);
}

KLN_tan_alignment KLN2_fru_tangent_alignment(void* d, KLN2_manager_globals* context) {
    const auto fn = context->frustum().tangent_alignment;
    return dimension_enquiry(fn, fn == defaults().tangent_alignment, "KLN_tangent_alignment", d, context);
}

KLN_alignment KLN2_fru_dimension_alignment(void* d, KLN2_manager_globals* context) {
    const auto fn = context->frustum().dimension_alignment;
    return dimension_enquiry(fn, fn == defaults().dimension_alignment, "KLN_dimension_alignment", d, context);
}

KLN_d_rigidity KLN2_fru_dimension_rigid(void* d, KLN2_manager_globals* context) {
    const auto fn = context->frustum().dimension_rigid;
    return dimension_enquiry(fn, fn == defaults().dimension_rigid, "KLN_dimension_rigid", d, context);
}

void KLN2_fru_dimension_half_space(void* d, void* g1, void* g2, KLN_half_space* hs1, KLN_half_space* hs2,
                                   KLN2_manager_globals* context) {
    const auto fn = context->frustum().dimension_half_space;
    half_space(fn, fn == defaults().dimension_half_space, "KLN_dimension_half_space", d, g1, g2, hs1, hs2, context);
}

void KLN2_fru_equal_distance_half_space(void* d, void* g1, void* g2, KLN_half_space* hs1, KLN_half_space* hs2,
                                        KLN2_manager_globals* context) {
    const auto fn = context->frustum().equal_distance_half_space;
    half_space(fn, fn == defaults().equal_distance_half_space, "KLN_equal_distance_half_space", d, g1, g2, hs1, hs2,
               context);
}

bool KLN2_fru_winding_angle_start_value(double* angle, void* d, KLN2_manager_globals* context) {
    const auto fn = context->frustum().winding_angle_start_value;
    if (missing(fn, "KLN_winding_angle_start_value", context))
        return false;
    return call_value<int>(
               context, "KLN_winding_angle_start_value", fn == defaults().winding_angle_start_value,
               [&](QTW_journal& j, bool out, int) {
                   dbl_out(j, angle, out);
                   ptr(j, d);
               },
               [&] { return fn(angle, d); }, as_boolean) != 0;
}

void KLN2_fru_winding_angle_new_value(double angle, void* d, KLN2_manager_globals* context) {
    const auto fn = context->frustum().winding_angle_new_value;
    value_update(fn, "KLN_winding_angle_new_value", angle, d, context, fn == defaults().winding_angle_new_value);
}

double KLN2_fru_dimension_parameter(void* d, void* g, KLN2_manager_globals* context) {
    const auto fn = context->frustum().dimension_parameter;
    if (missing(fn, "KLN_dimension_parameter", context))
        return 0.0;
    return call_value<double>(
        context, "KLN_dimension_parameter", false,
        [&](QTW_journal& j, bool, double) {
            ptr(j, d);
            ptr(j, g);
        },
        [&] { return fn(d, g); }, plain);
}

void KLN2_fru_dimension_parameters(void* d, double* parameters, KLN2_manager_globals* context) {
    const auto fn = context->frustum().dimension_parameters;
    if (missing(fn, "KLN_dimension_parameters", context))
        return;
    call_void(
        context, "KLN_dimension_parameters", fn == defaults().dimension_parameters,
        [&](QTW_journal& j, bool out) {
            ptr(j, d);
            if (out)
                j << jarray_double(parameters, 2);
            else
                ptr(j, parameters);
        },
        [&] { fn(d, parameters); });
}

void KLN2_fru_dimension_parameter_update(double parameter, void* d, void* g, KLN2_manager_globals* context) {
    const auto fn = context->frustum().dimension_parameter_update;
    if (missing(fn, "KLN_dimension_parameter_update", context))
        return;
    call_void(
        context, "KLN_dimension_parameter_update", false,
        [&](QTW_journal& j, bool) {
            j << parameter;
            ptr(j, d);
            ptr(j, g);
        },
        [&] { fn(parameter, d, g); });
}

void KLN2_fru_dimension_parameters_update(void* d, const double* parameters, KLN2_manager_globals* context) {
    const auto fn = context->frustum().dimension_parameters_update;
    if (missing(fn, "KLN_dimension_parameters_update", context))
        return;
    call_void(
        context, "KLN_dimension_parameters_update", fn == defaults().dimension_parameters_update,
        [&](QTW_journal& j, bool) {
            ptr(j, d);
            j << jarray_double(parameters, 2);
        },
        [&] { fn(d, parameters); });
}

KLN_ellipse_parameter KLN2_fru_ellipse_dimension_parameter(void* d, void* g, double* parameter,
                                                           KLN2_manager_globals* context) {
    const auto fn = context->frustum().ellipse_dimension_parameter;
    if (missing(fn, "KLN_ellipse_dimension_parameter", context))
        return KLN_ELLIPSE_PARAMETER_PARAMETER;
    return call_value<KLN_ellipse_parameter>(
        context, "KLN_ellipse_dimension_parameter", fn == defaults().ellipse_dimension_parameter,
        [&](QTW_journal& j, bool out, KLN_ellipse_parameter) {
            ptr(j, d);
            ptr(j, g);
            dbl_out(j, parameter, out);
        },
        [&] {
            if (parameter != nullptr)
                *parameter = 0.0;
            return fn(d, g, parameter);
        },
        plain);
}

// --- Offsets -------------------------------------------------------------------

KLN_offset_side KLN2_fru_offset_orientation(void* g, void* base, KLN2_manager_globals* context) {
    const auto fn = context->frustum().offset_orientation;
    if (missing(fn, "KLN_offset_orientation", context))
        return KLN_OFFSET_LEFT;
    return call_value<KLN_offset_side>(
        context, "KLN_offset_orientation", false,
        [&](QTW_journal& j, bool, KLN_offset_side) {
            ptr(j, g);
            ptr(j, base);
        },
        [&] { return fn(g, base); }, plain);
}

double KLN2_fru_offset_distance(void* g, void* base, KLN2_manager_globals* context) {
    const auto fn = context->frustum().offset_distance;
    if (missing(fn, "KLN_offset_distance", context))
        return 0.0;
    return call_value<double>(
        context, "KLN_offset_distance", false,
        [&](QTW_journal& j, bool, double) {
            ptr(j, g);
            ptr(j, base);
        },
        [&] { return fn(g, base); }, plain);
}

void KLN2_fru_update_offset_data(void* g, void* base, KLN_offset_side side, double distance, int flag,
                                 KLN2_manager_globals* context) {
    const auto fn = context->frustum().update_offset_data;
    if (missing(fn, "KLN_update_offset_data", context))
        return;
    call_void(
        context, "KLN_update_offset_data", false,
        [&](QTW_journal& j, bool) {
            ptr(j, g);
            ptr(j, base);
            j << side << distance << flag;
        },
        [&] { fn(g, base, side, distance, flag); });
}

// --- Variables, equations and inequalities ---------------------------------

double KLN2_fru_variable_start_value(void* v, KLN2_manager_globals* context) {
    return value_enquiry(context->frustum().variable_start_value, "KLN_variable_start_value", v, context);
}

void KLN2_fru_variable_new_value(double value, void* v, KLN2_manager_globals* context) {
    value_update(context->frustum().variable_new_value, "KLN_variable_new_value", value, v, context, false);
}

KLN_vdist_sign KLN2_fru_variable_dist_start_sign(void* v, KLN2_manager_globals* context) {
    const auto fn = context->frustum().variable_dist_start_sign;
    return dimension_enquiry(fn, fn == defaults().variable_dist_start_sign, "KLN_variable_dist_start_sign", v,
                             context);
}

KLN_variable_angle_type KLN2_fru_variable_angle_value(void* v, double* value, KLN2_manager_globals* context) {
    const auto fn = context->frustum().variable_angle_value;
    if (missing(fn, "KLN_variable_angle_value", context))
        return KLN_VARIABLE_ANGLE_KEEP;
    return call_value<KLN_variable_angle_type>(
        context, "KLN_variable_angle_value", fn == defaults().variable_angle_value,
        [&](QTW_journal& j, bool out, KLN_variable_angle_type) {
            ptr(j, v);
            dbl_out(j, value, out);
        },
        [&] { return fn(v, value); }, plain);
}

KLN_e_type KLN2_fru_equation_type(void* e, KLN2_manager_globals* context) {
    const auto fn = context->frustum().equation_type;
    return dimension_enquiry(fn, false, "KLN_equation_type", e, context);
}

double KLN2_fru_equation_constant_value(void* e, KLN2_manager_globals* context) {
    return value_enquiry(context->frustum().equation_constant_value, "KLN_equation_constant_value", e, context);
}

double KLN2_fru_equation_coefficient_value(void* e, void* v, void* term, KLN2_manager_globals* context) {
    const auto fn = context->frustum().equation_coefficient_value;
    if (missing(fn, "KLN_equation_coefficient_value", context))
        return 0.0;
    return call_value<double>(
        context, "KLN_equation_coefficient_value", false,
        [&](QTW_journal& j, bool, double) {
            ptr(j, e);
            ptr(j, v);
            ptr(j, term);
        },
        [&] { return fn(e, v, term); }, plain);
}

KLN_equation_status KLN2_fru_equation_residual(void* e, double* residual, KLN2_manager_globals* context) {
    const auto fn = context->frustum().equation_residual;
    if (missing(fn, "KLN_equation_residual", context))
        return KLN_EQUATION_FAIL;
    return call_value<KLN_equation_status>(
        context, "KLN_equation_residual", false,
        [&](QTW_journal& j, bool out, KLN_equation_status r) {
            ptr(j, e);
            dbl_out(j, residual, out && r == KLN_EQUATION_OK);
        },
        [&] { return fn(e, residual); }, plain);
}

namespace {

KLN_equation_status derivative(KLN_equation_status (*fn)(void*, void*, void*, double*), bool is_default,
                               const char* name, void* e, void* v, void* term, double* value,
                               KLN2_manager_globals* context) {
    if (missing(fn, name, context))
        return KLN_EQUATION_FAIL;
    return call_value<KLN_equation_status>(
        context, name, is_default,
        [&](QTW_journal& j, bool out, KLN_equation_status r) {
            ptr(j, e);
            ptr(j, v);
            ptr(j, term);
            dbl_out(j, value, out && r == KLN_EQUATION_OK);
        },
        [&] { return fn(e, v, term, value); }, plain);
}

bool inequality_limit(int (*fn)(double*, void*), const char* name, double* limit, void* e,
                      KLN2_manager_globals* context) {
    if (missing(fn, name, context))
        return false;
    return call_value<int>(
               context, name, false,
               [&](QTW_journal& j, bool out, int r) {
                   dbl_out(j, limit, out && r != 0);
                   ptr(j, e);
               },
               [&] { return fn(limit, e); }, as_boolean) != 0;
}

} // namespace

KLN_equation_status KLN2_fru_equation_derivative_value(void* e, void* v, void* term, double* value,
                                                       KLN2_manager_globals* context) {
    const auto fn = context->frustum().equation_derivative_value;
    return derivative(fn, fn == defaults().equation_derivative_value, "KLN_equation_derivative_value", e, v, term,
                      value, context);
}

KLN_equation_status KLN2_fru_equation_p_node_derivative_value(void* e, void* p, void* term, double* value,
                                                              KLN2_manager_globals* context) {
    const auto fn = context->frustum().equation_p_node_derivative_value;
    return derivative(fn, fn == defaults().equation_p_node_derivative_value, "KLN_equation_p_node_derivative_value",
                      e, p, term, value, context);
}

bool KLN2_fru_inequality_minimum(double* minimum, void* e, KLN2_manager_globals* context) {
    return inequality_limit(context->frustum().inequality_minimum, "KLN_inequality_minimum", minimum, e, context);
}

bool KLN2_fru_inequality_maximum(double* maximum, void* e, KLN2_manager_globals* context) {
    return inequality_limit(context->frustum().inequality_maximum, "KLN_inequality_maximum", maximum, e, context);
}

// --- Status notifications ------------------------------------------------------

namespace {

template <class S>
void status_notice(void (*fn)(S, S, void*), bool is_default, const char* name, S old_status, S new_status,
                   void* node, KLN2_manager_globals* context) {
    if (missing(fn, name, context))
        return;
    call_void(
        context, name, is_default,
        [&](QTW_journal& j, bool) {
            j << old_status << new_status;
            ptr(j, node);
        },
        [&] { fn(old_status, new_status, node); });
}

void satisfied_notice(void (*fn)(KLN_satisfied_status, void*), bool is_default, const char* name,
                      KLN_satisfied_status status, void* node, KLN2_manager_globals* context) {
    if (missing(fn, name, context))
        return;
    call_void(
        context, name, is_default,
        [&](QTW_journal& j, bool) {
            j << status;
            ptr(j, node);
        },
        [&] { fn(status, node); });
}

} // namespace

void KLN2_fru_g_status(g_node_status old_status, g_node_status new_status, void* g, KLN2_manager_globals* context) {
    const auto fn = context->frustum().g_status;
    status_notice(fn, fn == defaults().g_status, "KLN_g_status", old_status, new_status, g, context);
}

void KLN2_fru_p_status(g_node_status old_status, g_node_status new_status, void* p, KLN2_manager_globals* context) {
    const auto fn = context->frustum().p_status;
    status_notice(fn, fn == defaults().p_status, "KLN_p_status", old_status, new_status, p, context);
}

void KLN2_fru_v_status(g_node_status old_status, g_node_status new_status, void* v, KLN2_manager_globals* context) {
    const auto fn = context->frustum().v_status;
    status_notice(fn, fn == defaults().v_status, "KLN_v_status", old_status, new_status, v, context);
}

void KLN2_fru_d_status(d_node_status old_status, d_node_status new_status, void* d, KLN2_manager_globals* context) {
    const auto fn = context->frustum().d_status;
    status_notice(fn, fn == defaults().d_status, "KLN_d_status", old_status, new_status, d, context);
}

void KLN2_fru_e_status(d_node_status old_status, d_node_status new_status, void* e, KLN2_manager_globals* context) {
    const auto fn = context->frustum().e_status;
    status_notice(fn, fn == defaults().e_status, "KLN_e_status", old_status, new_status, e, context);
}

void KLN2_fru_new_underdefined_status(int old_bits, int new_bits, void* g, KLN2_manager_globals* context) {
    const auto fn = context->frustum().new_underdefined_status;
    if (missing(fn, "KLN_new_underdefined_status", context))
        return;
    call_void(
        context, "KLN_new_underdefined_status", fn == defaults().new_underdefined_status,
        [&](QTW_journal& j, bool) {
            underdefined_mask(j, static_cast<unsigned int>(old_bits));
            underdefined_mask(j, static_cast<unsigned int>(new_bits));
            ptr(j, g);
        },
        [&] { fn(old_bits, new_bits, g); });
}

void KLN2_fru_d_satisfied_status(KLN_satisfied_status status, void* d, KLN2_manager_globals* context) {
    const auto fn = context->frustum().d_satisfied_status;
    satisfied_notice(fn, fn == defaults().d_satisfied_status, "KLN_d_satisfied_status", status, d, context);
}

void KLN2_fru_r_satisfied_status(KLN_satisfied_status status, void* r, KLN2_manager_globals* context) {
    const auto fn = context->frustum().r_satisfied_status;
    satisfied_notice(fn, fn == defaults().r_satisfied_status, "KLN_r_satisfied_status", status, r, context);
}

void KLN2_fru_e_satisfied_status(KLN_satisfied_status status, void* e, KLN2_manager_globals* context) {
    const auto fn = context->frustum().e_satisfied_status;
    satisfied_notice(fn, fn == defaults().e_satisfied_status, "KLN_e_satisfied_status", status, e, context);
}

namespace {

void mask_notice(void (*fn)(void*, int), bool is_default, const char* name, void* g, int mask, bool spline,
                 KLN2_manager_globals* context) {
    if (missing(fn, name, context))
        return;
    call_void(
        context, name, is_default,
        [&](QTW_journal& j, bool) {
            ptr(j, g);
            if (spline)
                spline_mask(j, static_cast<unsigned int>(mask));
            else
                conic_mask(j, static_cast<unsigned int>(mask));
        },
        [&] { fn(g, mask); });
}

} // namespace

void KLN2_fru_spline_update(void* g, int mask, KLN2_manager_globals* context) {
    const auto fn = context->frustum().spline_update;
    mask_notice(fn, fn == defaults().spline_update, "KLN_spline_update", g, mask, true, context);
}

void KLN2_fru_spline_changed(void* g, KLN2_manager_globals* context) {
    const auto fn = context->frustum().spline_changed;
    node_notice(fn, "KLN_spline_changed", g, context, fn == defaults().spline_changed);
}

void KLN2_fru_spline_status(void* g, KLN2_manager_globals* context) {
    const auto fn = context->frustum().spline_status;
    node_notice(fn, "KLN_spline_status", g, context, fn == defaults().spline_status);
}

void KLN2_fru_conic_update(void* g, int mask, KLN2_manager_globals* context) {
    const auto fn = context->frustum().conic_update;
    mask_notice(fn, fn == defaults().conic_update, "KLN_conic_update", g, mask, false, context);
}

void KLN2_fru_conic_changed(void* g, KLN2_manager_globals* context) {
    const auto fn = context->frustum().conic_changed;
    node_notice(fn, "KLN_conic_changed", g, context, fn == defaults().conic_changed);
}

void KLN2_fru_erased_node(KLN_node_type kind, void* node, void* application, KLN2_manager_globals* context) {
    const auto fn = context->frustum().erased_node;
    if (missing(fn, "KLN_erased_node", context))
        return;
    call_void(
        context, "KLN_erased_node", fn == defaults().erased_node,
        [&](QTW_journal& j, bool) {
            j << kind;
            ptr(j, node);
            ptr(j, application);
        },
        [&] { fn(kind, node, application); });
}

// --- Automatic constraining and dimensioning --------------------------------

double KLN2_fru_autodim_weight(KLN_d_type type, double value, void* g1, void* g2, const double* p1,
                               const double* p2, double t1, double t2, KLN2_manager_globals* context) {
    const auto fn = context->frustum().autodim_weight;
    if (missing(fn, "KLN_autodim_weight", context))
        return 0.0;
    return call_value<double>(
        context, "KLN_autodim_weight", fn == defaults().autodim_weight,
        [&](QTW_journal& j, bool, double) {
            j << type << value;
            ptr(j, g1);
            ptr(j, g2);
            vector2(j, p1);
            vector2(j, p2);
            j << t1 << t2;
        },
        [&] { return fn(type, value, g1, g2, p1, p2, t1, t2); }, plain);
}

double KLN2_fru_autodim_dir_weight(KLN_directed_type type, double value, void* g1, void* g2,
                                   const double* direction, void* line, const double* p1, const double* p2,
                                   double t1, double t2, KLN2_manager_globals* context) {
    const auto fn = context->frustum().autodim_dir_weight;
    if (missing(fn, "KLN_autodim_dir_weight", context))
        return 0.0;
    return call_value<double>(
        context, "KLN_autodim_dir_weight", fn == defaults().autodim_dir_weight,
        [&](QTW_journal& j, bool, double) {
            j << type << value;
            ptr(j, g1);
            ptr(j, g2);
            vector2(j, direction);
            ptr(j, line);
            vector2(j, p1);
            vector2(j, p2);
            j << t1 << t2;
        },
        [&] { return fn(type, value, g1, g2, direction, line, p1, p2, t1, t2); }, plain);
}

void KLN2_fru_automatic_dimension(KLN_d_type type, double value, void* g1, void* g2, void* a1, void* a2,
                                  const double* p1, const double* p2, double t1, double t2,
                                  KLN2_manager_globals* context) {
    const auto fn = context->frustum().automatic_dimension;
    if (missing(fn, "KLN_automatic_dimension", context))
        return;
    const optional_vector v1(p1);
    const optional_vector v2(p2);
    call_void(
        context, "KLN_automatic_dimension", false,
        [&](QTW_journal& j, bool) {
            j << type << value;
            ptr(j, g1);
            ptr(j, g2);
            ptr(j, a1);
            ptr(j, a2);
            vector2(j, v1.pointer);
            vector2(j, v2.pointer);
            j << t1 << t2;
        },
        [&] { fn(type, value, g1, g2, a1, a2, v1.pointer, v2.pointer, t1, t2); });
}

void KLN2_fru_automatic_dir_dimension(KLN_directed_type type, double value, void* g1, void* g2, void* a1, void* a2,
                                      const double* direction, void* line, void* line_application,
                                      const double* p1, const double* p2, double t1, double t2,
                                      KLN2_manager_globals* context) {
    const auto fn = context->frustum().automatic_dir_dimension;
    if (missing(fn, "KLN_automatic_dir_dimension", context))
        return;
    const optional_vector dir(direction);
    const optional_vector v1(p1);
    const optional_vector v2(p2);
    call_void(
        context, "KLN_automatic_dir_dimension", false,
        [&](QTW_journal& j, bool) {
            j << type << value;
            ptr(j, g1);
            ptr(j, g2);
            ptr(j, a1);
            ptr(j, a2);
            vector2(j, dir.pointer);
            ptr(j, line);
            ptr(j, line_application);
            vector2(j, v1.pointer);
            vector2(j, v2.pointer);
            j << t1 << t2;
        },
        [&] {
            fn(type, value, g1, g2, a1, a2, dir.pointer, line, line_application, v1.pointer, v2.pointer, t1, t2);
        });
}

double KLN2_fru_autocon_weight(KLN_d_type type, void* g1, void* g2, void* a1, void* a2, const double* p1,
                               const double* p2, double t1, double t2, KLN2_manager_globals* context) {
    const auto fn = context->frustum().autocon_weight;
    if (missing(fn, "KLN_autocon_weight", context))
        return 0.0;
    const optional_vector v1(p1);
    const optional_vector v2(p2);
    return call_value<double>(
        context, "KLN_autocon_weight", fn == defaults().autocon_weight,
        [&](QTW_journal& j, bool, double) {
            j << type;
            ptr(j, g1);
            ptr(j, g2);
            ptr(j, a1);
            ptr(j, a2);
            vector2(j, v1.pointer);
            vector2(j, v2.pointer);
            j << t1 << t2;
        },
        [&] { return fn(type, g1, g2, a1, a2, v1.pointer, v2.pointer, t1, t2); }, plain);
}

double KLN2_fru_autocon_weight3(KLN_d_type type, void* g1, void* g2, void* g3, void* a1, void* a2, void* a3,
                                KLN2_manager_globals* context) {
    const auto fn = context->frustum().autocon_weight3;
    if (missing(fn, "KLN_autocon_weight3", context))
        return 0.0;
    return call_value<double>(
        context, "KLN_autocon_weight3", fn == defaults().autocon_weight3,
        [&](QTW_journal& j, bool, double) {
            j << type;
            for (void* p : {g1, g2, g3, a1, a2, a3})
                ptr(j, p);
        },
        [&] { return fn(type, g1, g2, g3, a1, a2, a3); }, plain);
}

namespace {

void class_notice(void (*fn)(KLN_d_type, int, void**, void**), const char* name, KLN_d_type type, int n,
                  void** nodes, void** applications, KLN2_manager_globals* context) {
    if (missing(fn, name, context))
        return;
    call_void(
        context, name, false,
        [&](QTW_journal& j, bool) {
            j << type << n << jarray_void_cptr(nodes, n) << jarray_void_cptr(applications, n);
        },
        [&] { fn(type, n, nodes, applications); });
}

} // namespace

void KLN2_fru_automatic_class(KLN_d_type type, int n, void** nodes, void** applications,
                              KLN2_manager_globals* context) {
    class_notice(context->frustum().automatic_class, "KLN_automatic_class", type, n, nodes, applications, context);
}

void KLN2_fru_automatic_constraint(KLN_d_type type, void* g1, void* g2, void* a1, void* a2, const double* p1,
                                   const double* p2, double t1, double t2, KLN2_manager_globals* context) {
    const auto fn = context->frustum().automatic_constraint;
    if (missing(fn, "KLN_automatic_constraint", context))
        return;
    const optional_vector v1(p1);
    const optional_vector v2(p2);
    call_void(
        context, "KLN_automatic_constraint", false,
        [&](QTW_journal& j, bool) {
            j << type;
            ptr(j, g1);
            ptr(j, g2);
            ptr(j, a1);
            ptr(j, a2);
            vector2(j, v1.pointer);
            vector2(j, v2.pointer);
            j << t1 << t2;
        },
        [&] { fn(type, g1, g2, a1, a2, v1.pointer, v2.pointer, t1, t2); });
}

void KLN2_fru_automatic_constraint3(KLN_d_type type, void* g1, void* g2, void* g3, void* a1, void* a2, void* a3,
                                    KLN2_manager_globals* context) {
    const auto fn = context->frustum().automatic_constraint3;
    if (missing(fn, "KLN_automatic_constraint3", context))
        return;
    call_void(
        context, "KLN_automatic_constraint3", false,
        [&](QTW_journal& j, bool) {
            j << type;
            for (void* p : {g1, g2, g3, a1, a2, a3})
                ptr(j, p);
        },
        [&] { fn(type, g1, g2, g3, a1, a2, a3); });
}

void KLN2_fru_deduced_class(KLN_d_type type, int n, void** nodes, void** applications,
                            KLN2_manager_globals* context) {
    class_notice(context->frustum().deduced_class, "KLN_deduced_class", type, n, nodes, applications, context);
}

void KLN2_fru_deduced_constraint(KLN_d_type type, void* g1, void* g2, void* d1, void* d2, void* a1, void* a2,
                                 const double* p1, const double* p2, double t1, double t2,
                                 KLN2_manager_globals* context) {
    const auto fn = context->frustum().deduced_constraint;
    if (missing(fn, "KLN_deduced_constraint", context))
        return;
    call_void(
        context, "KLN_deduced_constraint", false,
        [&](QTW_journal& j, bool) {
            j << type;
            for (void* p : {g1, g2, d1, d2, a1, a2})
                ptr(j, p);
            vector2(j, p1);
            vector2(j, p2);
            j << t1 << t2;
        },
        [&] { fn(type, g1, g2, d1, d2, a1, a2, p1, p2, t1, t2); });
}

void KLN2_fru_deduced_constraint4(KLN_d_type type, void* g1, void* g2, void* g3, void* g4, void* a1, void* a2,
                                  void* a3, void* a4, KLN2_manager_globals* context) {
    const auto fn = context->frustum().deduced_constraint4;
    if (missing(fn, "KLN_deduced_constraint4", context))
        return;
    call_void(
        context, "KLN_deduced_constraint4", false,
        [&](QTW_journal& j, bool) {
            j << type;
            for (void* p : {g1, g2, g3, g4, a1, a2, a3, a4})
                ptr(j, p);
        },
        [&] { fn(type, g1, g2, g3, g4, a1, a2, a3, a4); });
}

// --- Control and messages -------------------------------------------------------

bool KLN2_fru_abort_kln(KLN2_manager_globals* context) {
    const KLN_frustum_functions& table = context->frustum();
    const bool use_deprecated = table.abort_kln == defaults().abort_kln && table.abort != nullptr &&
                                table.abort != defaults().abort;
    if (use_deprecated) {
        const auto fn = table.abort;
        return call_value<int>(
                   context, "KLN_abort", false, [](QTW_journal&, bool, int) {}, [&] { return fn(); },
                   as_boolean) != 0;
    }
    const auto fn = table.abort_kln;
    if (missing(fn, "KLN_abort_kln", context))
        return false;
    void* application = context->application_pointer();
    return call_value<int>(
               context, "KLN_abort_kln", fn == defaults().abort_kln,
               [&](QTW_journal& j, bool, int) { ptr(j, application); }, [&] { return fn(application); },
               as_boolean) != 0;
}

KLN_f_outcome KLN2_fru_run_multiple_tasks(int count, void* tasks, KLN2_manager_globals* context) {
    const auto fn = context->frustum().run_multiple_tasks;
    if (missing(fn, "KLN_run_multiple_tasks", context))
        return KLN_F_OUTCOME_NOT_REGISTERED;
    void* application = context->application_pointer();
    return call_value<KLN_f_outcome>(
        context, "KLN_run_multiple_tasks", fn == defaults().run_multiple_tasks,
        [&](QTW_journal& j, bool, KLN_f_outcome) {
            ptr(j, tasks);
            j << count;
        },
        [&] { return fn(application, count, tasks); }, plain);
}

void KLN2_fru_debug_message(KLN_debug_message_type kind, const char* message, const char* detail,
                            KLN2_manager_globals* context) {
    const auto fn = context->frustum().debug_message;
    if (fn == nullptr)
        return;  // both message slots always hold a function; never report here
    call_void(
        context, "KLN_debug_message", fn == defaults().debug_message,
        [&](QTW_journal& j, bool) {
            j << kind;
            quote(j, message);
            quote(j, detail);
        },
        [&] { fn(kind, message, detail); });
}

void KLN2_fru_integration_debug_message(KLN_debug_message_type kind, const char* message, const char* detail,
                                        KLN2_manager_globals* context) {
    if (context == nullptr)
        return;
    const KLN_frustum_functions& table = context->frustum();
    if (table.integration_debug_message == defaults().integration_debug_message && table.debug_message != nullptr &&
        table.debug_message != defaults().debug_message) {
        KLN2_fru_debug_message(kind, message, detail, context);
        return;
    }
    const auto fn = table.integration_debug_message;
    if (fn == nullptr)
        return;
    void* application = context->application_pointer();
    call_void(
        context, "KLN_integration_debug_message", fn == defaults().integration_debug_message,
        [&](QTW_journal& j, bool) {
            ptr(j, application);
            j << kind;
            quote(j, message);
            quote(j, detail);
        },
        [&] { fn(application, kind, message, detail); });
}

// --- Maths callers ---------------------------------------------------------------

namespace {

// The host's routines serve a matrix whose smaller dimension exceeds the
// cutoff (a negative cutoff counting as 100) when all three are registered.
bool host_maths_serve(const matrix& a, KLN2_manager_globals* context) {
    return KLN2_uses_host_maths(a, &context->maths_frustum(), context->lapack_cutoff());
}

// The journal entry of a maths call: the nesting count follows the journal
// file; lines are written only when maths calls are journalled and the host
// routines serve the matrix.
class maths_entry {
public:
    maths_entry(KLN2_manager_globals* context, const char* name, const matrix& a)
        : j(context->journaller(), context, true, name, nullptr),
          lines(j.on() && context->journal_maths_callbacks() && host_maths_serve(a, context)) {}
    QTW_journal j;
    const bool lines;
};

} // namespace

bool KLN2_fru_solve_general_linear(const matrix& a, const dvector& b, dvector& x, KLN2_manager_globals* context) {
    maths_entry e(context, "KLN_solve_general_linear", a);
    if (e.lines) {
        e.j << a << b;
        ptr(e.j, &x);
        e.j << endl;
    }
    bool used_host = false;
    const bool solved =
        KLN2_solve_general_linear(a, b, x, &used_host, &context->maths_frustum(), context->lapack_cutoff());
    if (e.lines)
        e.j << a << b << x << endl;
    if (used_host)
        context->set_counter(KLN2_SS_MATH_FRUSTUM_USED, 1);
    return solved;
}

bool KLN2_fru_form_nr_svd(const matrix& a, dvector& w, matrix* u, matrix* v, KLN2_manager_globals* context) {
    maths_entry e(context, "KLN_form_nr_svd", a);
    if (e.lines) {
        e.j << a;
        ptr(e.j, &w);
        ptr(e.j, u);
        ptr(e.j, v);
        e.j << endl;
    }
    bool used_host = false;
    const bool done = KLN2_form_nr_svd(a, w, u, v, &used_host, &context->maths_frustum(), context->lapack_cutoff());
    if (e.lines) {
        e.j << a << w;
        if (u != nullptr)
            e.j << *u;
        else
            e.j << "NULL";
        if (v != nullptr)
            e.j << *v;
        else
            e.j << "NULL";
        e.j << endl;
    }
    if (used_host)
        context->set_counter(KLN2_SS_MATH_FRUSTUM_USED, 1);
    return done;
}

void KLN2_fru_maths_get_version(KLN_maths_version_info* info, KLN2_manager_globals* context) {
    if (info == nullptr)
        return;
    const auto fn = context->maths_frustum().maths_get_version;
    if (fn != nullptr) {
        call_void(
            context, "KLN_maths_get_version", false,
            [&](QTW_journal& j, bool out) {
                if (out)
                    contents(j, static_cast<const KLN_maths_version_info*>(info));
                else
                    ptr(j, info);
            },
            [&] { fn(info); });
    } else {
        *info = KLN_maths_version_info{-1, -1, -1, {nullptr, nullptr, nullptr, nullptr}};
    }
    context->set_maths_version(*info);
}
