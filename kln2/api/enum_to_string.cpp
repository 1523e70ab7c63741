#include "kln2/api/enum_to_string.h"

#include <cstddef>

namespace {

// Name of a value of a plain enumeration, looked up by index.
template <std::size_t N>
const char* plain_name(const char* const (&names)[N], int value) {
    if (value < 0 || static_cast<std::size_t>(value) >= N)
        return nullptr;
    return names[value];
}

// Name of a single bit of a bit mask; null for 0, for several bits and for
// bits past the table.
template <std::size_t N>
const char* bit_name(const char* const (&names)[N], unsigned int value) {
    if (value == 0 || (value & (value - 1)) != 0)
        return nullptr;
    std::size_t index = 0;
    while ((value >>= 1) != 0)
        ++index;
    return index < N ? names[index] : nullptr;
}

const char* const KLN_autocon_result_names[] = {
    "KLN_AUTOCON_SUCCEEDED",
    "KLN_AUTOCON_FAILED_TXB",
    "KLN_AUTOCON_ABORTED",
};
const char* const KLN_autodim_status_names[] = {
    "KLN_AUTODIM_NOT_EVALUATED",
    "KLN_AUTODIM_ABORTED",
    "KLN_AUTODIM_COMPLETED",
};
const char* const KLN_bs_status_names[] = {
    "KLN_BS_STATUS_OK",
    "KLN_BS_STATUS_NOT_A_SPLINE",
    "KLN_BS_STATUS_BAD_DATA",
    "KLN_BS_STATUS_OVER_DEFINED",
    "KLN_BS_STATUS_NOT_SOLVED",
};
const char* const KLN_check_result_names[] = {
    "KLN_CHECK_POSSIBLE",
    "KLN_CHECK_UNKNOWN",
    "KLN_CHECK_NOT_POSSIBLE",
    "KLN_CHECK_NOT_EVALUATED",
};
const char* const KLN_chirality_status_names[] = {
    "KLN_CHIRALITY_UNKNOWN",
    "KLN_CHIRALITY_NO_CHANGE",
    "KLN_CHIRALITY_CHANGE",
};
const char* const KLN_conic_status_names[] = {
    "KLN_CONIC_STATUS_OK",
    "KLN_CONIC_STATUS_NOT_A_CONIC",
    "KLN_CONIC_STATUS_WRONG_CONIC_TYPE",
    "KLN_CONIC_STATUS_BAD_DATA",
    "KLN_CONIC_STATUS_INCOMPATIBLE_DATA",
    "KLN_CONIC_STATUS_MISSING_DATA",
    "KLN_CONIC_STATUS_NOT_SOLVED",
};
const char* const KLN_constraint_balance_result_names[] = {
    "KLN_CONSBAL_SUCCEEDED",
    "KLN_CONSBAL_FAILED_TXB",
    "KLN_CONSBAL_ABORTED",
};
const char* const KLN_dof_result_status_names[] = {
    "KLN_DOF_NOT_EVALUATED",
    "KLN_DOF_UNKNOWN",
    "KLN_DOF_SUCCESS",
};
const char* const KLN_dos_status_names[] = {
    "KLN_DOS_SUCCEEDED",
    "KLN_DOS_MODEL_NOT_SATISFIED",
    "KLN_DOS_ABORTED",
    "KLN_DOS_FAILED",
    "KLN_DOS_UNKNOWN",
};
const char* const KLN_dragging_result_names[] = {
    "KLN_DRAG_SUCCEEDED",
    "KLN_DRAG_FAILED",
};
const char* const KLN_evaluated_outcome_names[] = {
    "KLN_EVALUATED_FULLY",
    "KLN_EVALUATED_PARTIALLY",
    "KLN_EVALUATED_NONE",
};
const char* const KLN_evaluation_type_names[] = {
    "KLN_FULL_EVAL",
    "KLN_PARTIALLY_INCREMENTAL_EVAL",
    "KLN_FULLY_INCREMENTAL_EVAL",
    "KLN_EVAL_ABORTED",
    "KLN_NOT_EVAL",
};
const char* const KLN_m_and_e_outcome_names[] = {
    "KLN_M_AND_E_SOLVED",
    "KLN_M_AND_E_SOLVED_EXACTLY",
    "KLN_M_AND_E_FAILED",
    "KLN_M_AND_E_ABORTED",
};
const char* const KLN_measured_status_names[] = {
    "KLN_MEASURED_STATUS_UNSUPPORTED_TYPE",
    "KLN_MEASURED_STATUS_CANNOT_MEASURE",
    "KLN_MEASURED_STATUS_MEASURED",
};
const char* const KLN_satisfied_status_names[] = {
    "KLN_SS_INVALID_RESOLUTION",
    "KLN_SS_NOT_SATISFIED",
    "KLN_SS_UNSUPPORTED_TYPE",
    "KLN_SS_SATISFIED",
    "KLN_SS_HELP_POINTS_NOT_SATISFIED",
    "KLN_SS_NOT_CHECKED",
};
const char* const KLN_set_option_return_names[] = {
    "KLN_SET_OPT_OK_CHANGE",
    "KLN_SET_OPT_OK_NO_CHANGE",
    "KLN_SET_OPT_INVALID_KEY",
    "KLN_SET_OPT_INVALID_VALUE",
    "KLN_SET_OPT_ERROR",
};
const char* const KLN_task_outcome_names[] = {
    "KLN_TASK_OUTCOME_OK",
    "KLN_TASK_OUTCOME_INVALID",
    "KLN_TASK_OUTCOME_ABORTED",
};
const char* const KLN2_abort_test_type_names[] = {
    "ABORT_OFF",
    "ABORT_FROM_SPLITTING",
    "ABORT_FROM_SOLVE_CONSTRAINTS",
    "ABORT_FROM_CREATE_CANDIDATE_DIM",
    "ABORT_FROM_RESOLVABLE_1",
    "ABORT_FROM_RESOLVABLE_2",
    "ABORT_FROM_PRE_PROCESSING",
};
const char* const KLN_autodim_d_type_names[] = {
    "KLN_ADD_DISTANCE",
    "KLN_ADD_ANGLE",
    "KLN_ADD_RADIUS",
    "KLN_ADD_MAJOR_RADIUS",
    "KLN_ADD_MINOR_RADIUS",
    "KLN_ADD_RADII",
    "KLN_ADD_DIRECTED_PARALLEL",
    "KLN_ADD_DIRECTED_PERPENDICULAR",
    "KLN_ADD_ALL",
};
const char* const KLN_autodim_g_type_names[] = {
    "KLN_ADG_POINT",
    "KLN_ADG_LINE",
    "KLN_ADG_CIRCLE",
    "KLN_ADG_ELLIPSE",
    "KLN_ADG_PARAMETRIC",
    nullptr,
    nullptr,
    "KLN_ADG_ALL",
};
const char* const KLN_autodim_mask_option_names[] = {
    "KLN_ADM_ALL",
    "KLN_ADM_SYMMETRIC_PAIRS",
    "KLN_ADM_FROM_G",
    "KLN_ADM_INTER_G",
    "KLN_ADM_FROM_SYMMETRY_AXES",
    "KLN_ADM_BETWEEN_PAIRS",
};
const char* const KLN_changed_longevity_names[] = {
    "CHANGED_UNTIL_RE_EVALUATE",
    "CHANGED_UNTIL_EVALUATE",
};
const char* const KLN_constraint_end_names[] = {
    "KLN_CONSTRAINT_END_ONE",
    "KLN_CONSTRAINT_END_TWO",
};
const char* const KLN_discontinuity_side_names[] = {
    "KLN_DS_LOWER",
    "KLN_DS_UPPER",
};
const char* const KLN_dof_info_type_names[] = {
    "KLN_DOF_NO_INFO",
    "KLN_DOF_ROT_CENTRE",
    "KLN_DOF_TRANS_DIRECTION",
    "KLN_DOF_TRANS_INST_DIRECTION",
    "KLN_DOF_TRANS_AROUND",
    "KLN_DOF_TRANS_FREE_DIRECTION",
    "KLN_DOF_ROT_FREE_CENTRE",
    "KLN_DOF_FREE_POSITION",
};
const char* const KLN_dragging_option_names[] = {
    "KLN_DRAG_POSSIBLE",
    "KLN_DRAG_SPECIFIC",
};
const char* const KLN_dragging_transformation_names[] = {
    "KLN_DT_GENERAL",
    "KLN_DT_TRANSLATION",
    "KLN_DT_RADIUS",
    "KLN_DT_MAJOR_RADIUS",
    "KLN_DT_MINOR_RADIUS",
    "KLN_DT_OFFSET_DISTANCE",
    "KLN_DT_SCALE_FACTOR",
};
const char* const KLN_node_type_names[] = {
    "KLN_G_NODE",
    "KLN_D_NODE",
    "KLN_R_NODE",
    "KLN_E_NODE",
    "KLN_V_NODE",
    "KLN_P_NODE",
};
const char* const KLN_offset_side_names[] = {
    "KLN_OFFSET_LEFT",
    "KLN_OFFSET_RIGHT",
    "KLN_OFFSET_INSIDE",
    "KLN_OFFSET_OUTSIDE",
};
const char* const KLN_solving_mode_names[] = {
    "KLN_MINIMUM_MOVE_SOLVE",
    "KLN_STANDARD_SOLVE",
    "KLN_RELAXATION_SOLVE",
    "KLN_WEIGHTED_STANDARD_SOLVE",
};
const char* const KLN_undo_mode_names[] = {
    "KLN_UNDO_TO_INITIAL",
    "KLN_UNDO_TO_PREVIOUS",
};
const char* const KLN_journal_option_names[] = {
    "KLN_JOU_OPT_ON",
    "KLN_JOU_OPT_XMIT",
    "KLN_JOU_OPT_XMIT_INC",
    "KLN_JOU_OPT_XMIT_START",
    "KLN_JOU_OPT_FRU_OFF",
    "KLN_JOU_OPT_MATHS_FRU_ON",
    "KLN_JOU_OPT_FLUSH_OFF",
};
const char* const KLN_g_type_names[] = {
    "KLN_POINT",
    "KLN_LINE",
    "KLN_CIRCLE",
    "KLN_ELLIPSE",
    "KLN_PARAMETRIC",
    "KLN_SPLINE",
    nullptr,
    "KLN_SCALABLE_SET",
    "KLN_UNI_SCALABLE_SET",
    "KLN_SET",
};
const char* const KLN_d_type_names[] = {
    "KLN_DISTANCE",
    "KLN_ANGLE",
    "KLN_CONCENTRIC",
    "KLN_RADIUS",
    "KLN_PARALLEL",
    "KLN_PERPENDICULAR",
    "KLN_COINCIDENT",
    "KLN_TANGENT",
    "KLN_IDENTICAL",
    "KLN_SYMMETRIC",
    "KLN_MAJOR_RADIUS",
    "KLN_MINOR_RADIUS",
    "KLN_EQUAL_RADIUS",
    "KLN_EQUAL_DISTANCE",
    "KLN_MIDPOINT",
    "KLN_DEPENDENCE",
    "KLN_PATTERNED",
    "KLN_EQUAL_PARAMETER",
    "KLN_NORMAL",
    "KLN_EQUAL_DIRECTION",
    "KLN_EQUAL_CURVATURE",
    "KLN_EQUAL_FIRST_DERIVATIVE",
    "KLN_EQUAL_SECOND_DERIVATIVE",
    nullptr,
    "KLN_SIMPLE_DEPENDENCE",
    "KLN_CURVE_LENGTH",
    "KLN_PATTERNED_2D",
    "KLN_PATTERN_VALUE",
    "KLN_PATTERN_2D_VALUE_1",
    "KLN_PATTERN_2D_VALUE_2",
    "KLN_EQUAL_RELATIVE_TRANSFORM",
    "KLN_ARC_LENGTH",
    "KLN_LOCK_WHOLE",
    "KLN_LOCK_CENTRE",
    "KLN_LOCK_DIRECTION",
    "KLN_CONIC_RHO",
    "KLN_EQUAL_CURVATURE_DERIVATIVE",
};
const char* const KLN_e_type_names[] = {
    "KLN_LINEAR_EQUATION",
    "KLN_NON_LINEAR_EQUATION",
    "KLN_INEQUALITY",
    "KLN_RIGID_LINEAR_EQUATION",
};
const char* const d_node_status_names[] = {
    "D_UNKNOWN",
    "D_BETWEEN_FIXED",
    "D_BETWEEN_SET_MEMBERS",
    "D_OVER_DEFINED",
    "D_NON_ALGEBRAIC",
    "D_NOT_CONSISTENT",
    "D_NOT_CONSISTENT_DIMENSIONS",
    "D_NOT_CONSISTENT_OTHER",
    "D_NOT_CONSISTENT_UNKNOWN",
    "D_NOT_SOLVED",
    "D_NOT_CHANGED",
    "D_SOLVED",
};
const char* const g_node_status_names[] = {
    "G_UNKNOWN",
    "G_FIXED",
    "G_FROZEN",
    "G_OVER_DEFINED",
    "G_NON_ALGEBRAIC",
    "G_NOT_CONSISTENT",
    "G_NOT_CONSISTENT_DIMENSIONS",
    "G_NOT_CONSISTENT_OTHER",
    "G_NOT_CONSISTENT_UNKNOWN",
    "G_NOT_CHANGED",
    "G_WELL_DEFINED",
    "G_UNDER_DEFINED",
};
const char* const KLN_underdefined_bits_names[] = {
    "KLN_RADIUS_UNDERDEFINED",
    "KLN_MAJOR_RADIUS_UNDERDEFINED",
    "KLN_MINOR_RADIUS_UNDERDEFINED",
    "KLN_ANGLE_UNDERDEFINED",
    "KLN_POSITION_UNDERDEFINED",
    "KLN_ANGLE2_UNDERDEFINED",
    "KLN_SCALE_UNDERDEFINED",
    "KLN_SINGULAR_UNDERDEFINED",
    "KLN_SINGULAR_UNDERDEFINED_INDIRECT",
    "KLN_PATTERN_VALUE_UNDERDEFINED",
    "KLN_PATTERN_VALUE2_UNDERDEFINED",
    "KLN_OFFSET_DISTANCE_UNDERDEFINED",
    "KLN_RHO_UNDERDEFINED",
    "KLN_G_SUPPORTS_UNDERDEFINED",
    "KLN_V_SUPPORTS_UNDERDEFINED",
    "KLN_G_SUPPORTS_RIGID_ANGLE_UNDERDEFINED",
    "KLN_G_SUPPORTS_RIGID_POSITION_UNDERDEFINED",
    "KLN_G_SUPPORTS_SCALABLE_SCALE_UNDERDEFINED",
    "KLN_G_SUPPORTS_SCALABLE_ANGLE_UNDERDEFINED",
    "KLN_G_SUPPORTS_SCALABLE_POSITION_UNDERDEFINED",
};
const char* const KLN_autocon_check_movement_names[] = {
    "KLN_AUTOCON_CHECK_MOVEMENT_OFF",
    "KLN_AUTOCON_CHECK_MOVEMENT_LEVEL_1",
};
const char* const KLN_autocon_version_names[] = {
    "KLN_AUTOCON_VERSION_1",
    "KLN_AUTOCON_VERSION_2",
};
const char* const KLN_autodim_block_singular_names[] = {
    "KLN_AUTODIM_BLOCK_SINGULAR_OFF",
    "KLN_AUTODIM_BLOCK_SINGULAR_LEVEL_1",
};
const char* const KLN_autodim_version_names[] = {
    "KLN_AUTODIM_VERSION_1",
};
const char* const KLN_bs_data_mask_names[] = {
    "KLN_BS_RIGIDITY",
    "KLN_BS_PERIODICITY",
    "KLN_BS_RATIONALITY",
    "KLN_BS_DEPENDENCE",
    "KLN_BS_SOLVING_MODE",
    "KLN_BS_PARAMETERISATION",
    "KLN_BS_DEGREE",
    "KLN_BS_KNOT_VECTOR",
    "KLN_BS_CP_N",
    "KLN_BS_CP_G_NODES",
    "KLN_BS_CP_VECTORS",
    "KLN_BS_CP_WEIGHTS",
    "KLN_BS_CP_FREEDOMS",
    "KLN_BS_INTERP_N",
    "KLN_BS_INTERP_G_NODES",
    "KLN_BS_INTERP_V_NODES",
    "KLN_BS_INTERP_VECTORS",
    "KLN_BS_INTERP_PARAMETERS",
    "KLN_BS_INTERP_TYPES",
    "KLN_BS_INTERP_WEIGHTS",
    "KLN_BS_INTERP_DURATIONS",
    "KLN_BS_INTERP_STATUSES",
    "KLN_BS_INTERP_CON_BAL",
    "KLN_BS_INTERP_D_STATUSES",
    "KLN_BS_SCALE_DIRECTION",
};
const char* const KLN_bs_cp_freedom_names[] = {
    "KLN_BS_CP_FREEDOM_FREE",
    "KLN_BS_CP_FREEDOM_FIXED",
};
const char* const KLN_bs_dependence_names[] = {
    "KLN_BS_DEPENDENCE_CP",
    "KLN_BS_DEPENDENCE_INTERP",
};
const char* const KLN_bs_iduration_names[] = {
    "KLN_BS_IDURATION_REFRESH_ONLY",
    "KLN_BS_IDURATION_ALWAYS",
    "KLN_BS_IDURATION_CREATION_ONLY",
};
const char* const KLN_bs_istatus_names[] = {
    "KLN_BS_ISTATUS_SOLVED",
    "KLN_BS_ISTATUS_REMOVED",
    "KLN_BS_ISTATUS_OVER_DEFINED",
    "KLN_BS_ISTATUS_NOT_SOLVED",
};
const char* const KLN_bs_itype_names[] = {
    "KLN_BS_ITYPE_COI",
    "KLN_BS_ITYPE_G_COI",
    "KLN_BS_ITYPE_DERIV1",
    "KLN_BS_ITYPE_DERIV2",
    "KLN_BS_ITYPE_CURVATURE",
    "KLN_BS_ITYPE_DERIV1_DIR",
    "KLN_BS_ITYPE_DERIV1_LEN",
};
const char* const KLN_bs_parameterisation_names[] = {
    "KLN_BS_PARAMETERISATION_FIXED",
    "KLN_BS_PARAMETERISATION_VARIABLE",
    "KLN_BS_PARAMETERISATION_CHORD_LENGTH",
    "KLN_BS_PARAMETERISATION_CENTRIPETAL",
    "KLN_BS_PARAMETERISATION_CHORD_LENGTH_69",
};
const char* const KLN_bs_periodicity_names[] = {
    "KLN_BS_PERIODICITY_NON_PER",
    "KLN_BS_PERIODICITY_PER",
};
const char* const KLN_bs_rationality_names[] = {
    "KLN_BS_RATIONALITY_NON_RAT",
    "KLN_BS_RATIONALITY_RAT",
};
const char* const KLN_bs_rigidity_names[] = {
    "KLN_BS_RIGIDITY_RIGID",
    "KLN_BS_RIGIDITY_SCALABLE",
    "KLN_BS_RIGIDITY_UNI_SCALABLE",
    "KLN_BS_RIGIDITY_FLEXIBLE",
};
const char* const KLN_bs_solving_mode_names[] = {
    "KLN_BS_SOLVING_MODE_STANDARD",
    "KLN_BS_SOLVING_MODE_LOCAL",
};
const char* const KLN_conic_data_mask_names[] = {
    "KLN_CONIC_TYPE",
    "KLN_CONIC_SHAPE",
    "KLN_CONIC_RIGIDITY",
    "KLN_CONIC_BEZIER_RHO",
    "KLN_CONIC_CP_N",
    "KLN_CONIC_CP_G_NODES",
    "KLN_CONIC_CP_VECTORS",
    "KLN_CONIC_AXIS_DIRECTION",
    "KLN_CONIC_ECCENTRICITY",
    "KLN_CONIC_NEAR_VERTEX",
    "KLN_CONIC_NEAR_FOCUS",
};
const char* const KLN_conic_rigidity_names[] = {
    "KLN_CONIC_RIGIDITY_RIGID",
    "KLN_CONIC_RIGIDITY_SCALABLE",
    "KLN_CONIC_RIGIDITY_FLEXIBLE",
};
const char* const KLN_conic_shape_names[] = {
    "KLN_CONIC_SHAPE_ELLIPSE",
    "KLN_CONIC_SHAPE_PARABOLA",
    "KLN_CONIC_SHAPE_HYPERBOLA",
};
const char* const KLN_conic_type_names[] = {
    "KLN_CONIC_TYPE_BEZIER",
    "KLN_CONIC_TYPE_FIXED_SHAPE_BEZIER",
    "KLN_CONIC_TYPE_FIXED_RHO_BEZIER",
};
const char* const KLN_para_ext_names[] = {
    "KLN_PARA_EXT_NONE",
    "KLN_PARA_EXT_EXTENDED",
};
const char* const KLN_para_ext_end_names[] = {
    "KLN_PARA_EXT_END_MIN",
    "KLN_PARA_EXT_END_MAX",
};
const char* const KLN_para_ext_end_type_names[] = {
    "KLN_PARA_EXT_END_TYPE_FIXED",
    "KLN_PARA_EXT_END_TYPE_VARIABLE",
};
const char* const KLN_para_ext_start_type_names[] = {
    "KLN_PARA_EXT_START_TYPE_END",
    "KLN_PARA_EXT_START_TYPE_FIXED",
    "KLN_PARA_EXT_START_TYPE_VARIABLE",
};
const char* const KLN_para_ext_type_names[] = {
    "KLN_PARA_EXT_TYPE_CUSTOM",
    "KLN_PARA_EXT_TYPE_LINEAR",
    "KLN_PARA_EXT_TYPE_BS_POLYNOMIAL",
};
const char* const KLN_para_ext_update_status_names[] = {
    "KLN_PARA_EXT_UPDATE_ERROR",
    "KLN_PARA_EXT_UPDATE_MIN_END_ERROR",
    "KLN_PARA_EXT_UPDATE_MIN_END_PARAMETERS_ERROR",
    "KLN_PARA_EXT_UPDATE_MIN_END_INCOMPATIBLE_START_TYPE",
    "KLN_PARA_EXT_UPDATE_MAX_END_ERROR",
    "KLN_PARA_EXT_UPDATE_MAX_END_PARAMETERS_ERROR",
    "KLN_PARA_EXT_UPDATE_MAX_END_INCOMPATIBLE_START_TYPE",
};
const char* const KLN_pn_side_names[] = {
    "KLN_PN_UPPER",
    "KLN_PN_LOWER",
    "KLN_PN_DEFAULT",
};
const char* const KLN_alignment_names[] = {
    "KLN_ALIGNMENT_NOT_SPECIFIED",
    "KLN_ALIGNMENT_CURRENT",
    "KLN_ALIGNMENT_ALIGN",
    "KLN_ALIGNMENT_ANTI_ALIGN",
    "KLN_ALIGNMENT_CLOCKWISE",
    "KLN_ALIGNMENT_ANTICLOCKWISE",
};
const char* const KLN_allow_circle_inversion_names[] = {
    "KLN_ALLOW_CIRCLE_INVERSION_ON",
    "KLN_ALLOW_CIRCLE_INVERSION_OFF",
    "KLN_ALLOW_CIRCLE_INVERSION_OFF_STRICT",
    "KLN_ALLOW_CIRCLE_INVERSION_DEFAULT",
};
const char* const KLN_allow_zero_radius_names[] = {
    "KLN_ALLOW_ZERO_RADIUS_ON",
    "KLN_ALLOW_ZERO_RADIUS_OFF",
    "KLN_ALLOW_ZERO_RADIUS_DEFAULT",
};
const char* const KLN_d_rigidity_names[] = {
    "KLN_DIMENSION_NON_RIGID",
    "KLN_DIMENSION_RIGID",
};
const char* const KLN_debug_message_type_names[] = {
    "KLN_DEBUG_MESSAGE_UNREGISTERED_FRUSTUM_FUNCTION",
    "KLN_DEBUG_MESSAGE_HIDDEN_FUNCTION",
    "KLN_DEBUG_MESSAGE_INVALID_ARGUMENT",
};
const char* const KLN_directed_type_names[] = {
    "KLN_NOT_DIRECTED",
    "KLN_FIXED_DIRECTION",
    "KLN_PERPENDICULAR_TO_LINE",
    "KLN_PARALLEL_TO_LINE",
};
const char* const KLN_ed_alignment_names[] = {
    "KLN_ED_ALIGNMENT_EQUAL",
    "KLN_ED_ALIGNMENT_OPPOSITE",
    "KLN_ED_ALIGNMENT_CURRENT",
};
const char* const KLN_ed_parameter_names[] = {
    "KLN_ED_PARAMETER_PARAMETER",
    "KLN_ED_PARAMETER_VECTOR",
};
const char* const KLN_ellipse_parameter_names[] = {
    "KLN_ELLIPSE_PARAMETER_PARAMETER",
    "KLN_ELLIPSE_PARAMETER_VECTOR",
};
const char* const KLN_equation_status_names[] = {
    "KLN_EQUATION_OK",
    "KLN_EQUATION_FAIL",
};
const char* const KLN_f_outcome_names[] = {
    "KLN_F_OUTCOME_OK",
    "KLN_F_OUTCOME_ERROR",
    "KLN_F_OUTCOME_NOT_IMPLEMENTED",
    "KLN_F_OUTCOME_NOT_REGISTERED",
};
const char* const KLN_half_space_names[] = {
    "KLN_HALF_SPACE_NOT_SPECIFIED",
    "KLN_HALF_SPACE_LEFT",
    "KLN_HALF_SPACE_RIGHT",
};
const char* const KLN_relative_transform_type_names[] = {
    "KLN_RELATIVE_TRANSFORM_SPECIFIED",
    "KLN_RELATIVE_TRANSFORM_IDENTITY",
};
const char* const KLN_scaling_centre_type_names[] = {
    "KLN_SCALING_CENTRE_ORIGIN",
    "KLN_SCALING_CENTRE_DEFAULT",
    "KLN_SCALING_CENTRE_SPECIFIED",
};
const char* const KLN_scaling_direction_type_names[] = {
    "KLN_SCALING_DIRECTION_SPECIFIED",
};
const char* const KLN_tan_alignment_names[] = {
    "KLN_TAN_ALIGNMENT_EQUAL",
    "KLN_TAN_ALIGNMENT_OPPOSITE",
    "KLN_TAN_ALIGNMENT_CURRENT",
    "KLN_TAN_ALIGNMENT_FREE",
};
const char* const KLN_transform_bias_names[] = {
    "KLN_TRANSFORM_BIAS_NONE",
    "KLN_TRANSFORM_BIAS_CHANGE",
    "KLN_TRANSFORM_BIAS_DONT_CHANGE",
};
const char* const KLN_variable_angle_type_names[] = {
    "KLN_VARIABLE_ANGLE_KEEP",
    "KLN_VARIABLE_ANGLE_VALUE",
};
const char* const KLN_vdist_sign_names[] = {
    "KLN_VDIST_POSITIVE",
    "KLN_VDIST_NEGATIVE",
    "KLN_VDIST_KEEP",
};
const char* const KLN_zd_type_names[] = {
    "KLN_ZD_DEFAULT",
    "KLN_ZD_LINES",
    "KLN_ZD_POINTS",
};
const char* const KLN_option_names[] = {
    "KLN_OP_CACHE_FRUSTUM_OFF",
    "KLN_OP_CACHE_FRUSTUM_ON",
    "KLN_OP_ANALYSE_UNSOLVED_OFF",
    "KLN_OP_ANALYSE_UNSOLVED_ON",
    "KLN_OP_ANALYSE_OVERDEFINED_OFF",
    "KLN_OP_ANALYSE_OVERDEFINED_ON",
    "KLN_OP_SOLVE_NON_ALGEBRAIC_OFF",
    "KLN_OP_SOLVE_NON_ALGEBRAIC_ON",
    "KLN_OP_ABORT_ON",
    "KLN_OP_ABORT_OFF",
    "KLN_OP_ALLOW_ZERO_RADIUS_OFF",
    "KLN_OP_ALLOW_ZERO_RADIUS_ON",
    "KLN_OP_STATUS_400",
    "KLN_OP_STATUS_410",
    "KLN_OP_STATUS_420",
    "KLN_OP_STATUS_CURRENT",
    "KLN_OP_EVAL_RESOLVE_NOT_CONSISTENT_OFF",
    "KLN_OP_EVAL_RESOLVE_NOT_CONSISTENT_ON",
    "KLN_OP_DRAG_RESOLVE_NOT_CONSISTENT_OFF",
    "KLN_OP_DRAG_RESOLVE_NOT_CONSISTENT_ON",
    "KLN_OP_AUTOCON_HELP_POINTS_OFF",
    "KLN_OP_AUTOCON_HELP_POINTS_ON",
    "KLN_OP_AUTOCON_MIN_CONSTRAINTS",
    "KLN_OP_AUTOCON_MAX_CONSTRAINTS",
    "KLN_OP_AUTOCON_V49_OFF",
    "KLN_OP_AUTOCON_V49_ON",
    "KLN_OP_MINIMIZE_HELP_PARAMETER_CHANGE_OFF",
    "KLN_OP_MINIMIZE_HELP_PARAMETER_CHANGE_ON",
    "KLN_OP_ALLOW_CIRCLE_INVERSION_OFF",
    "KLN_OP_ALLOW_CIRCLE_INVERSION_OFF_STRICT",
    "KLN_OP_ALLOW_CIRCLE_INVERSION_ON",
    "KLN_OP_INCREMENTAL_HELP_POINT_UPDATE_ON",
    "KLN_OP_INCREMENTAL_HELP_POINT_UPDATE_OFF",
    "KLN_OP_CHIRALITY_STRICT_ON",
    "KLN_OP_CHIRALITY_STRICT_OFF",
    "KLN_OP_DRAG_CONSISTENT_BEHAVIOUR_OFF",
    "KLN_OP_DRAG_CONSISTENT_BEHAVIOUR_ON",
    "KLN_OP_SOLVE_ALL_OVER_RIGID_OFF",
    "KLN_OP_SOLVE_ALL_OVER_RIGID_ON",
    "KLN_OP_CHAIN_SOLVING_OFF",
    "KLN_OP_CHAIN_SOLVING_ON",
    "KLN_OP_MANAGE_CHANGING_SOFT_REFERENCES_OFF",
    "KLN_OP_MANAGE_CHANGING_SOFT_REFERENCES_ON",
    "KLN_OP_USE_WORST_PARTIAL_STATUS_OFF",
    "KLN_OP_USE_WORST_PARTIAL_STATUS_ON",
    "KLN_OP_SCALING_CENTRE_ORIGIN",
    "KLN_OP_SCALING_CENTRE_ENQUIRE",
    "KLN_OP_USE_OPENMP_OFF",
    "KLN_OP_USE_OPENMP_ON",
    "KLN_OP_AUTODIM_ANGLES_ONE",
    "KLN_OP_AUTODIM_ANGLES_BOTH",
    "KLN_OP_AUTODIM_V56_OFF",
    "KLN_OP_AUTODIM_V56_ON",
    "KLN_OP_IDENTIFY_SINGULAR_UNDERDEFINED_OFF",
    "KLN_OP_IDENTIFY_SINGULAR_UNDERDEFINED_ON",
    "KLN_OP_LARGE_CHANGE_SOLVING_OFF",
    "KLN_OP_LARGE_CHANGE_SOLVING_ON",
    "KLN_OP_MODEL_SATISFIED_CHECK_HELP_POINTS_OFF",
    "KLN_OP_MODEL_SATISFIED_CHECK_HELP_POINTS_ON",
    "KLN_OP_PRE_RESOLVE_LEVEL_1",
    "KLN_OP_PRE_RESOLVE_LEVEL_2",
    "KLN_OP_PRE_RESOLVE_LEVEL_3",
    "KLN_OP_NORMAL_TRANSLATION",
    "KLN_OP_NORMAL_ROTATION",
    "KLN_OP_DEDUCE_CONSTRAINTS_LEVEL_1",
    "KLN_OP_DEDUCE_CONSTRAINTS_LEVEL_2",
    "KLN_OP_INFER_RIGID_EQUATIONS_ON",
    "KLN_OP_INFER_RIGID_EQUATIONS_OFF",
    "KLN_OP_VER_AUTOCON_EQUIV_CLASS_66",
    "KLN_OP_VER_AUTOCON_EQUIV_CLASS_67",
    "KLN_OP_VER_AUTOCON_EQUIV_CLASS_CURRENT",
};

} // namespace

const char* KLN2_enum_to_string(KLN_autocon_result value) {
    return plain_name(KLN_autocon_result_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_autodim_status value) {
    return plain_name(KLN_autodim_status_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_bs_status value) {
    return plain_name(KLN_bs_status_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_check_result value) {
    return plain_name(KLN_check_result_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_chirality_status value) {
    return plain_name(KLN_chirality_status_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_conic_status value) {
    return plain_name(KLN_conic_status_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_constraint_balance_result value) {
    return plain_name(KLN_constraint_balance_result_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_dof_result_status value) {
    return plain_name(KLN_dof_result_status_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_dos_status value) {
    return plain_name(KLN_dos_status_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_dragging_result value) {
    return plain_name(KLN_dragging_result_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_evaluated_outcome value) {
    return plain_name(KLN_evaluated_outcome_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_evaluation_type value) {
    return plain_name(KLN_evaluation_type_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_m_and_e_outcome value) {
    return plain_name(KLN_m_and_e_outcome_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_measured_status value) {
    return plain_name(KLN_measured_status_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_satisfied_status value) {
    return plain_name(KLN_satisfied_status_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_set_option_return value) {
    return plain_name(KLN_set_option_return_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_task_outcome value) {
    return plain_name(KLN_task_outcome_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN2_abort_test_type value) {
    return plain_name(KLN2_abort_test_type_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_autodim_d_type value) {
    return plain_name(KLN_autodim_d_type_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_autodim_g_type value) {
    return plain_name(KLN_autodim_g_type_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_autodim_mask_option value) {
    return plain_name(KLN_autodim_mask_option_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_changed_longevity value) {
    return plain_name(KLN_changed_longevity_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_constraint_end value) {
    return plain_name(KLN_constraint_end_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_discontinuity_side value) {
    return plain_name(KLN_discontinuity_side_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_dof_info_type value) {
    return plain_name(KLN_dof_info_type_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_dragging_option value) {
    return plain_name(KLN_dragging_option_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_dragging_transformation value) {
    return plain_name(KLN_dragging_transformation_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_node_type value) {
    return plain_name(KLN_node_type_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_offset_side value) {
    return plain_name(KLN_offset_side_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_solving_mode value) {
    return plain_name(KLN_solving_mode_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_undo_mode value) {
    return plain_name(KLN_undo_mode_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_journal_option value) {
    if (value == KLN_JOU_OPT_OFF)
        return "KLN_JOU_OPT_OFF";
    return bit_name(KLN_journal_option_names, static_cast<unsigned int>(value));
}

const char* KLN2_enum_to_string(KLN_g_type value) {
    return plain_name(KLN_g_type_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_d_type value) {
    return plain_name(KLN_d_type_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_e_type value) {
    return plain_name(KLN_e_type_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(d_node_status value) {
    return plain_name(d_node_status_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(g_node_status value, bool short_form) {
    if (short_form && value == G_FIXED)
        return "G_FIXD";
    if (short_form && value == G_FROZEN)
        return "G_FRZN";
    return plain_name(g_node_status_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_underdefined_bits value) {
    return bit_name(KLN_underdefined_bits_names, static_cast<unsigned int>(value));
}

const char* KLN2_enum_to_string(KLN_autocon_check_movement value) {
    return plain_name(KLN_autocon_check_movement_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_autocon_version value) {
    return plain_name(KLN_autocon_version_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_autodim_block_singular value) {
    return plain_name(KLN_autodim_block_singular_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_autodim_version value) {
    return plain_name(KLN_autodim_version_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_bs_data_mask value) {
    const char* name = bit_name(KLN_bs_data_mask_names, static_cast<unsigned int>(value));
    return name != nullptr ? name : "(unknown)";
}

const char* KLN2_enum_to_string(KLN_bs_cp_freedom value) {
    return plain_name(KLN_bs_cp_freedom_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_bs_dependence value) {
    return plain_name(KLN_bs_dependence_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_bs_iduration value) {
    return plain_name(KLN_bs_iduration_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_bs_istatus value) {
    return plain_name(KLN_bs_istatus_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_bs_itype value) {
    return plain_name(KLN_bs_itype_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_bs_parameterisation value) {
    return plain_name(KLN_bs_parameterisation_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_bs_periodicity value) {
    return plain_name(KLN_bs_periodicity_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_bs_rationality value) {
    return plain_name(KLN_bs_rationality_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_bs_rigidity value) {
    return plain_name(KLN_bs_rigidity_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_bs_solving_mode value) {
    return plain_name(KLN_bs_solving_mode_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_conic_data_mask value) {
    return bit_name(KLN_conic_data_mask_names, static_cast<unsigned int>(value));
}

const char* KLN2_enum_to_string(KLN_conic_rigidity value) {
    return plain_name(KLN_conic_rigidity_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_conic_shape value) {
    return plain_name(KLN_conic_shape_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_conic_type value) {
    return plain_name(KLN_conic_type_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_para_ext value) {
    return plain_name(KLN_para_ext_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_para_ext_end value) {
    return plain_name(KLN_para_ext_end_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_para_ext_end_type value) {
    return plain_name(KLN_para_ext_end_type_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_para_ext_start_type value) {
    return plain_name(KLN_para_ext_start_type_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_para_ext_type value) {
    return plain_name(KLN_para_ext_type_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_para_ext_update_status value) {
    return bit_name(KLN_para_ext_update_status_names, static_cast<unsigned int>(value));
}

const char* KLN2_enum_to_string(KLN_pn_side value) {
    return plain_name(KLN_pn_side_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_alignment value) {
    return plain_name(KLN_alignment_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_allow_circle_inversion value) {
    return plain_name(KLN_allow_circle_inversion_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_allow_zero_radius value) {
    return plain_name(KLN_allow_zero_radius_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_d_rigidity value) {
    return plain_name(KLN_d_rigidity_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_debug_message_type value) {
    return plain_name(KLN_debug_message_type_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_directed_type value) {
    return plain_name(KLN_directed_type_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_ed_alignment value) {
    return plain_name(KLN_ed_alignment_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_ed_parameter value) {
    return plain_name(KLN_ed_parameter_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_ellipse_parameter value) {
    return plain_name(KLN_ellipse_parameter_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_equation_status value) {
    return plain_name(KLN_equation_status_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_f_outcome value) {
    return plain_name(KLN_f_outcome_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_half_space value) {
    return plain_name(KLN_half_space_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_relative_transform_type value) {
    return plain_name(KLN_relative_transform_type_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_scaling_centre_type value) {
    return plain_name(KLN_scaling_centre_type_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_scaling_direction_type value) {
    return plain_name(KLN_scaling_direction_type_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_tan_alignment value) {
    return plain_name(KLN_tan_alignment_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_transform_bias value) {
    return plain_name(KLN_transform_bias_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_variable_angle_type value) {
    return plain_name(KLN_variable_angle_type_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_vdist_sign value) {
    return plain_name(KLN_vdist_sign_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_zd_type value) {
    return plain_name(KLN_zd_type_names, static_cast<int>(value));
}

const char* KLN2_enum_to_string(KLN_option value) {
    return plain_name(KLN_option_names, static_cast<int>(value));
}
