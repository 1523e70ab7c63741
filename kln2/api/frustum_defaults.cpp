#include "kln2/api/frustum_defaults.h"

#include "kln2/api/frustum_callers.h"
#include "kln2/api/journal_values.h"
#include "kln2/api/manager_globals.h"
#include "kln2/util/journal.h"
#include "kln2/util/journal_file.h"

namespace {

// --- The built-in defaults, one function per callback that has one --------

KLN_allow_zero_radius default_circle_allow_zero_radius(void*) { return KLN_ALLOW_ZERO_RADIUS_DEFAULT; }
KLN_allow_circle_inversion default_circle_allow_inversion(void*) { return KLN_ALLOW_CIRCLE_INVERSION_DEFAULT; }
KLN_transform_bias default_g_transform_bias(void*, double* value) {
    if (value != nullptr)
        *value = 0.0;
    return KLN_TRANSFORM_BIAS_NONE;
}
KLN_transform_bias default_v_transform_bias(void*, double* value) {
    if (value != nullptr)
        *value = 0.0;
    return KLN_TRANSFORM_BIAS_NONE;
}
KLN_scaling_centre_type default_scaling_centre(void*, void**) { return KLN_SCALING_CENTRE_DEFAULT; }
KLN_scaling_direction_type default_scale_direction(void*, double* direction) {
    if (direction != nullptr) {
        direction[0] = 0.0;
        direction[1] = 0.0;
    }
    return KLN_SCALING_DIRECTION_SPECIFIED;
}
KLN_relative_transform_type default_relative_transform_transform(KLN_matrix3, void*) {
    return KLN_RELATIVE_TRANSFORM_IDENTITY;
}
void default_copy_transform(void*, void*, KLN_matrix3 matrix) {
    if (matrix == nullptr)
        return;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            matrix[i][j] = i == j ? 1.0 : 0.0;
}
int default_equal_distance_dimension_point(double*, void*, void*, void*) { return 0; }
void default_equal_distance_dimension_point_update(const double*, void*, void*, void*) {}
KLN_directed_type default_directed_distance(void*, double*, void**) { return KLN_NOT_DIRECTED; }
KLN_alignment default_dd_alignment(void*) { return KLN_ALIGNMENT_NOT_SPECIFIED; }
KLN_zd_type default_resolve_zero_diamond(void*, void*, void*, void*, KLN_zd_type) { return KLN_ZD_DEFAULT; }
KLN_ed_alignment default_equal_derivative_alignment(void*) { return KLN_ED_ALIGNMENT_CURRENT; }
KLN_tan_alignment default_tangent_alignment(void*) { return KLN_TAN_ALIGNMENT_FREE; }
KLN_alignment default_dimension_alignment(void*) { return KLN_ALIGNMENT_NOT_SPECIFIED; }
KLN_d_rigidity default_dimension_rigid(void*) { return KLN_DIMENSION_NON_RIGID; }
void default_dimension_half_space(void*, void*, void*, KLN_half_space*, KLN_half_space*) {}
void default_equal_distance_half_space(void*, void*, void*, KLN_half_space*, KLN_half_space*) {}
int default_winding_angle_start_value(double*, void*) { return 0; }
void default_winding_angle_new_value(double, void*) {}
void default_scale_transform(double, void*) {}
void default_g_status(g_node_status, g_node_status, void*) {}
void default_new_underdefined_status(int, int, void*) {}
void default_d_status(d_node_status, d_node_status, void*) {}
void default_circle_inverted(void*) {}
void default_circle_just_inverted(void*) {}
void default_pattern_value_update(void*, double) {}
void default_pattern_2d_value_update(void*, double, double) {}
void default_update_copy_transform(void*, void*, KLN_const_matrix3) {}
void default_d_satisfied_status(KLN_satisfied_status, void*) {}
void default_r_satisfied_status(KLN_satisfied_status, void*) {}
void default_e_satisfied_status(KLN_satisfied_status, void*) {}
int default_parametric_n_discons(void*) { return 0; }
KLN_pn_side default_p_node_discon_side(void*) { return KLN_PN_DEFAULT; }
KLN_para_ext default_parametric_extension_data(KLN_para_ext_type*, KLN_para_ext_start_type*,
                                               KLN_para_ext_end_type*, void*, KLN_para_ext_end) {
    return KLN_PARA_EXT_NONE;
}
int default_parametric_undo_regenerate(void*) { return 0; }
void default_dimension_parameters(void*, double* parameters) {
    if (parameters != nullptr) {
        parameters[0] = 0.0;
        parameters[1] = 0.0;
    }
}
KLN_ed_parameter default_equal_distance_dimension_parameter(void*, void*, void*, double* parameter) {
    if (parameter != nullptr)
        *parameter = 0.0;
    return KLN_ED_PARAMETER_VECTOR;
}
void default_dimension_parameters_update(void*, const double*) {}
void default_equal_distance_dimension_parameter_update(double, void*, void*, void*) {}
KLN_ellipse_parameter default_ellipse_dimension_parameter(void*, void*, double*) {
    return KLN_ELLIPSE_PARAMETER_VECTOR;
}
void default_p_status(g_node_status, g_node_status, void*) {}
void default_spline_update(void*, int) {}
void default_spline_changed(void*) {}
void default_spline_status(void*) {}
void default_conic_update(void*, int) {}
void default_conic_changed(void*) {}
KLN_vdist_sign default_variable_dist_start_sign(void*) { return KLN_VDIST_KEEP; }
KLN_variable_angle_type default_variable_angle_value(void*, double*) { return KLN_VARIABLE_ANGLE_KEEP; }
KLN_equation_status default_equation_derivative_value(void*, void*, void*, double*) { return KLN_EQUATION_FAIL; }
KLN_equation_status default_equation_p_node_derivative_value(void*, void*, void*, double*) {
    return KLN_EQUATION_FAIL;
}
void default_v_status(g_node_status, g_node_status, void*) {}
void default_e_status(d_node_status, d_node_status, void*) {}
double default_autodim_weight(KLN_d_type, double, void*, void*, const double*, const double*, double, double) {
    return 0.0;
}
double default_autodim_dir_weight(KLN_directed_type, double, void*, void*, const double*, void*, const double*,
                                  const double*, double, double) {
    return 0.0;
}
double default_autocon_weight(KLN_d_type, void*, void*, void*, void*, const double*, const double*, double,
                              double) {
    return 0.0;
}
double default_autocon_weight3(KLN_d_type, void*, void*, void*, void*, void*, void*) { return 0.0; }
int default_abort_kln(void*) { return 0; }
int default_abort() { return 0; }
void default_erased_node(KLN_node_type, void*, void*) {}
KLN_f_outcome default_run_multiple_tasks(void*, int, void*) { return KLN_F_OUTCOME_NOT_REGISTERED; }
void default_integration_debug_message(void*, KLN_debug_message_type, const char*, const char*) {}
void default_debug_message(KLN_debug_message_type, const char*, const char*) {}

KLN_frustum_functions make_defaults() {
    KLN_frustum_functions t{};
    t.circle_allow_zero_radius = default_circle_allow_zero_radius;
    t.circle_allow_inversion = default_circle_allow_inversion;
    t.g_transform_bias = default_g_transform_bias;
    t.v_transform_bias = default_v_transform_bias;
    t.scaling_centre = default_scaling_centre;
    t.scale_direction = default_scale_direction;
    t.relative_transform_transform = default_relative_transform_transform;
    t.copy_transform = default_copy_transform;
    t.equal_distance_dimension_point = default_equal_distance_dimension_point;
    t.equal_distance_dimension_point_update = default_equal_distance_dimension_point_update;
    t.directed_distance = default_directed_distance;
    t.dd_alignment = default_dd_alignment;
    t.resolve_zero_diamond = default_resolve_zero_diamond;
    t.equal_derivative_alignment = default_equal_derivative_alignment;
    t.tangent_alignment = default_tangent_alignment;
    t.dimension_alignment = default_dimension_alignment;
    t.dimension_rigid = default_dimension_rigid;
    t.dimension_half_space = default_dimension_half_space;
    t.equal_distance_half_space = default_equal_distance_half_space;
    t.winding_angle_start_value = default_winding_angle_start_value;
    t.winding_angle_new_value = default_winding_angle_new_value;
    t.scale_transform = default_scale_transform;
    t.g_status = default_g_status;
    t.new_underdefined_status = default_new_underdefined_status;
    t.d_status = default_d_status;
    t.circle_inverted = default_circle_inverted;
    t.circle_just_inverted = default_circle_just_inverted;
    t.pattern_value_update = default_pattern_value_update;
    t.pattern_2d_value_update = default_pattern_2d_value_update;
    t.update_copy_transform = default_update_copy_transform;
    t.d_satisfied_status = default_d_satisfied_status;
    t.r_satisfied_status = default_r_satisfied_status;
    t.e_satisfied_status = default_e_satisfied_status;
    t.parametric_n_discons = default_parametric_n_discons;
    t.p_node_discon_side = default_p_node_discon_side;
    t.parametric_extension_data = default_parametric_extension_data;
    t.parametric_undo_regenerate = default_parametric_undo_regenerate;
    t.dimension_parameters = default_dimension_parameters;
    t.equal_distance_dimension_parameter = default_equal_distance_dimension_parameter;
    t.dimension_parameters_update = default_dimension_parameters_update;
    t.equal_distance_dimension_parameter_update = default_equal_distance_dimension_parameter_update;
    t.ellipse_dimension_parameter = default_ellipse_dimension_parameter;
    t.p_status = default_p_status;
    t.spline_update = default_spline_update;
    t.spline_changed = default_spline_changed;
    t.spline_status = default_spline_status;
    t.conic_update = default_conic_update;
    t.conic_changed = default_conic_changed;
    t.variable_dist_start_sign = default_variable_dist_start_sign;
    t.variable_angle_value = default_variable_angle_value;
    t.equation_derivative_value = default_equation_derivative_value;
    t.equation_p_node_derivative_value = default_equation_p_node_derivative_value;
    t.v_status = default_v_status;
    t.e_status = default_e_status;
    t.autodim_weight = default_autodim_weight;
    t.autodim_dir_weight = default_autodim_dir_weight;
    t.autocon_weight = default_autocon_weight;
    t.autocon_weight3 = default_autocon_weight3;
    t.abort_kln = default_abort_kln;
    t.abort = default_abort;
    t.erased_node = default_erased_node;
    t.run_multiple_tasks = default_run_multiple_tasks;
    t.integration_debug_message = default_integration_debug_message;
    t.debug_message = default_debug_message;
    return t;
}

// Reports a deprecated pair whose both functions the host registered.
void warn_hidden(KLN2_manager_globals* context, const char* detail) {
    KLN2_fru_integration_debug_message(KLN_DEBUG_MESSAGE_HIDDEN_FUNCTION, "equivalent functions registered",
                                       detail, context);
}

// A null record handed to a registration or enquiry is refused.
void refuse_null_record(KLN2_manager_globals* context, const char* operation) {
    KLN2_fru_integration_debug_message(KLN_DEBUG_MESSAGE_INVALID_ARGUMENT, "invalid argument", operation,
                                       context);
}

} // namespace

const KLN_frustum_functions& KLN2_frustum_defaults() {
    static const KLN_frustum_functions defaults = make_defaults();
    return defaults;
}

KLN_scaling_centre_type KLN2_scaling_centre_enquire(void*, void** centre) {
    if (centre != nullptr)
        *centre = nullptr;
    return KLN_SCALING_CENTRE_DEFAULT;
}

KLN_scaling_centre_type KLN2_scaling_centre_origin(void*, void** centre) {
    if (centre != nullptr)
        *centre = nullptr;
    return KLN_SCALING_CENTRE_ORIGIN;
}

int KLN2_manager_globals::check_frustum_functions(KLN_frustum_functions* table, bool install) {
    if (table == nullptr)
        return 0;
    const KLN_frustum_functions& defaults = KLN2_frustum_defaults();
    int null_members = 0;
#define KLN2_CHECK_SLOT(name)                                                  \
    if (install) {                                                             \
        if (table->name == nullptr)                                            \
            table->name = defaults.name;                                       \
        if (table->name == nullptr)                                            \
            ++null_members;                                                    \
    } else if (table->name == nullptr) {                                       \
        ++null_members;                                                        \
    } else if (table->name == defaults.name) {                                 \
        table->name = nullptr;                                                 \
    }
    KLN2_FRUSTUM_SLOTS(KLN2_CHECK_SLOT)
#undef KLN2_CHECK_SLOT

    if (table->abort_kln != nullptr && table->abort_kln != defaults.abort_kln && table->abort != nullptr &&
        table->abort != defaults.abort)
        warn_hidden(this, "abort_kln hides deprecated function abort");
    if (table->integration_debug_message != nullptr &&
        table->integration_debug_message != defaults.integration_debug_message &&
        table->debug_message != nullptr && table->debug_message != defaults.debug_message)
        warn_hidden(this, "integration_debug_message hides deprecated function debug_message");
    return null_members;
}

int KLN2_manager_globals::register_frustum_functions(QTW_journal& entry, const KLN_frustum_functions* functions) {
    if (entry.on()) {
        contents(entry, functions);
        entry << endl;
    }
    if (functions == nullptr) {
        refuse_null_record(this, "KLN_register_frustum_functions: null function table");
    } else {
        *frustum_ = *functions;
        check_frustum_functions(frustum_, true);
    }
    if (entry.on()) {
        contents(entry, functions);
        entry << returning;
        boolean(entry, functions != nullptr ? 1 : 0);
        entry << endl;
    }
    if (functions == nullptr)
        return 0;
    char detail[160];
    if (default_resolutions(nullptr, nullptr, detail, sizeof detail))
        KLN2_fru_integration_debug_message(KLN_DEBUG_MESSAGE_INVALID_ARGUMENT, "invalid resolutions", detail, this);
    return 1;
}

void KLN2_manager_globals::enquire_frustum_functions(QTW_journal& entry, KLN_frustum_functions* functions) {
    if (entry.on())
        entry << static_cast<const void*>(functions) << endl;
    if (functions == nullptr) {
        refuse_null_record(this, "KLN_enquire_frustum_functions: null function table");
        if (entry.on())
            entry << static_cast<const void*>(functions) << endl;
        return;
    }
    *functions = *frustum_;
    check_frustum_functions(functions, false);
    if (entry.on()) {
        contents(entry, static_cast<const KLN_frustum_functions*>(functions));
        entry << endl;
    }
}

int KLN2_manager_globals::register_maths_frustum_functions(QTW_journal& entry,
                                                           const KLN_maths_frustum_functions* functions) {
    if (entry.on()) {
        contents(entry, functions);
        entry << endl;
    }
    bool accepted = false;
    if (functions == nullptr) {
        refuse_null_record(this, "KLN_register_maths_frustum_functions: null function table");
    } else {
        const int given = (functions->dgels != nullptr) + (functions->dgesdd != nullptr) +
                          (functions->dgesv != nullptr);
        accepted = given == 0 || given == 3;
    }
    if (accepted) {
        maths_frustum_ = *functions;
        KLN_maths_version_info version{};
        KLN2_fru_maths_get_version(&version, this);
    }
    if (entry.on()) {
        contents(entry, functions);
        entry << returning;
        boolean(entry, accepted ? 1 : 0);
        entry << endl;
    }
    return accepted ? 1 : 0;
}

void KLN2_manager_globals::enquire_maths_frustum_functions(QTW_journal& entry,
                                                          KLN_maths_frustum_functions* functions) {
    if (entry.on())
        entry << static_cast<const void*>(functions) << endl;
    if (functions == nullptr)
        refuse_null_record(this, "KLN_enquire_maths_frustum_functions: null function table");
    else
        *functions = maths_frustum_;
    if (entry.on()) {
        contents(entry, static_cast<const KLN_maths_frustum_functions*>(functions));
        entry << endl;
    }
}

bool KLN2_manager_globals::scale_direction_is_default() {
    if (frustum_->scale_direction == nullptr) {
        KLN2_fru_report_unregistered("KLN_scale_direction", this);
        return false;
    }
    return frustum_->scale_direction == KLN2_frustum_defaults().scale_direction;
}
