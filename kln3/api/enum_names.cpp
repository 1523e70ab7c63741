#include "kln3/api/enum_names.h"

const char* KLN3_enum_to_string(KLN3_abort_code value)
{
    switch (value) {
    case KLN3_STARTING_NUMERICAL_SOLVING: return "KLN3_STARTING_NUMERICAL_SOLVING";
    case KLN3_ABORT_NUMERICAL_SIZE: return "KLN3_ABORT_NUMERICAL_SIZE";
    case KLN3_ABORT_OVERDEFINED_ANY: return "KLN3_ABORT_OVERDEFINED_ANY";
    case KLN3_ABORT_OVERDEFINED_REGIONS: return "KLN3_ABORT_OVERDEFINED_REGIONS";
    case KLN3_ABORT: return "KLN3_ABORT";
    case KLN3_ABORT_SOLVE_SIZE: return "KLN3_ABORT_SOLVE_SIZE";
    case KLN3_ABORT_STATUS_CALC_SIZE: return "KLN3_ABORT_STATUS_CALC_SIZE";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_abort_response value)
{
    switch (value) {
    case KLN3_ABORT_NOW: return "KLN3_ABORT_NOW";
    case KLN3_ABORT_LATER: return "KLN3_ABORT_LATER";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_alignment value)
{
    switch (value) {
    case KLN3_ALIGNMENT_NOT_SPECIFIED: return "KLN3_ALIGNMENT_NOT_SPECIFIED";
    case KLN3_ALIGNMENT_ALIGN: return "KLN3_ALIGNMENT_ALIGN";
    case KLN3_ALIGNMENT_ANTI_ALIGN: return "KLN3_ALIGNMENT_ANTI_ALIGN";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_bias value)
{
    switch (value) {
    case KLN3_BIAS_TRANSFORM_STRONG: return "KLN3_BIAS_TRANSFORM_STRONG";
    case KLN3_BIAS_TRANSFORM_WEAK: return "KLN3_BIAS_TRANSFORM_WEAK";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_bias_component value)
{
    switch (value) {
    case KLN3_BIAS_COMPONENT_WHOLE: return "KLN3_BIAS_COMPONENT_WHOLE";
    case KLN3_BIAS_COMPONENT_CENTRE_POINT: return "KLN3_BIAS_COMPONENT_CENTRE_POINT";
    case KLN3_BIAS_COMPONENT_AXIS: return "KLN3_BIAS_COMPONENT_AXIS";
    case KLN3_BIAS_COMPONENT_DIRECTION: return "KLN3_BIAS_COMPONENT_DIRECTION";
    case KLN3_BIAS_COMPONENT_INTERNAL_FREEDOM1: return "KLN3_BIAS_COMPONENT_INTERNAL_FREEDOM1";
    case KLN3_BIAS_COMPONENT_INTERNAL_FREEDOM2: return "KLN3_BIAS_COMPONENT_INTERNAL_FREEDOM2";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_bs_cp_freedom value)
{
    switch (value) {
    case KLN3_BS_CP_FREEDOM_FREE: return "KLN3_BS_CP_FREEDOM_FREE";
    case KLN3_BS_CP_FREEDOM_FIXED: return "KLN3_BS_CP_FREEDOM_FIXED";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_bs_mask value)
{
    switch (value) {
    case KLN3_BS_RIGIDITY: return "KLN3_BS_RIGIDITY";
    case KLN3_BS_PERIODICITY: return "KLN3_BS_PERIODICITY";
    case KLN3_BS_RATIONALITY: return "KLN3_BS_RATIONALITY";
    case KLN3_BS_PLANARITY: return "KLN3_BS_PLANARITY";
    case KLN3_BS_DEPENDENCE: return "KLN3_BS_DEPENDENCE";
    case KLN3_BS_SOLVING_MODE: return "KLN3_BS_SOLVING_MODE";
    case KLN3_BS_PARAMETERISATION: return "KLN3_BS_PARAMETERISATION";
    case KLN3_BS_KNOT_GENERATION: return "KLN3_BS_KNOT_GENERATION";
    case KLN3_BS_DEGREE: return "KLN3_BS_DEGREE";
    case KLN3_BS_KNOT_VECTOR: return "KLN3_BS_KNOT_VECTOR";
    case KLN3_BS_CP_N: return "KLN3_BS_CP_N";
    case KLN3_BS_CP_G_NODES: return "KLN3_BS_CP_G_NODES";
    case KLN3_BS_CP_VECTORS: return "KLN3_BS_CP_VECTORS";
    case KLN3_BS_CP_WEIGHTS: return "KLN3_BS_CP_WEIGHTS";
    case KLN3_BS_CP_FREEDOMS: return "KLN3_BS_CP_FREEDOMS";
    case KLN3_BS_INTERP_N: return "KLN3_BS_INTERP_N";
    case KLN3_BS_INTERP_G_NODES: return "KLN3_BS_INTERP_G_NODES";
    case KLN3_BS_INTERP_VECTORS: return "KLN3_BS_INTERP_VECTORS";
    case KLN3_BS_INTERP_PARAMETERS: return "KLN3_BS_INTERP_PARAMETERS";
    case KLN3_BS_INTERP_TYPES: return "KLN3_BS_INTERP_TYPES";
    case KLN3_BS_INTERP_WEIGHTS: return "KLN3_BS_INTERP_WEIGHTS";
    case KLN3_BS_INTERP_DURATIONS: return "KLN3_BS_INTERP_DURATIONS";
    case KLN3_BS_INTERP_STATUSES: return "KLN3_BS_INTERP_STATUSES";
    case KLN3_BS_INTERP_CON_BAL: return "KLN3_BS_INTERP_CON_BAL";
    case KLN3_BS_INTERP_D_STATUSES: return "KLN3_BS_INTERP_D_STATUSES";
    case KLN3_BS_INTERP_MAGNITUDE: return "KLN3_BS_INTERP_MAGNITUDE";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_bs_dependence value)
{
    switch (value) {
    case KLN3_BS_DEPENDENCE_CP: return "KLN3_BS_DEPENDENCE_CP";
    case KLN3_BS_DEPENDENCE_INTERP: return "KLN3_BS_DEPENDENCE_INTERP";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_bs_iduration value)
{
    switch (value) {
    case KLN3_BS_IDURATION_REFRESH_ONLY: return "KLN3_BS_IDURATION_REFRESH_ONLY";
    case KLN3_BS_IDURATION_ALWAYS: return "KLN3_BS_IDURATION_ALWAYS";
    case KLN3_BS_IDURATION_CREATION_ONLY: return "KLN3_BS_IDURATION_CREATION_ONLY";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_bs_interp_magnitude value)
{
    switch (value) {
    case KLN3_BS_INTERP_MAGNITUDE_FIXED: return "KLN3_BS_INTERP_MAGNITUDE_FIXED";
    case KLN3_BS_INTERP_MAGNITUDE_VARIABLE: return "KLN3_BS_INTERP_MAGNITUDE_VARIABLE";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_bs_istatus value)
{
    switch (value) {
    case KLN3_BS_ISTATUS_SOLVED: return "KLN3_BS_ISTATUS_SOLVED";
    case KLN3_BS_ISTATUS_REMOVED: return "KLN3_BS_ISTATUS_REMOVED";
    case KLN3_BS_ISTATUS_OVER_DEFINED: return "KLN3_BS_ISTATUS_OVER_DEFINED";
    case KLN3_BS_ISTATUS_NOT_SOLVED: return "KLN3_BS_ISTATUS_NOT_SOLVED";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_bs_itype value)
{
    switch (value) {
    case KLN3_BS_ITYPE_COI: return "KLN3_BS_ITYPE_COI";
    case KLN3_BS_ITYPE_G_COI: return "KLN3_BS_ITYPE_G_COI";
    case KLN3_BS_ITYPE_DERIV1: return "KLN3_BS_ITYPE_DERIV1";
    case KLN3_BS_ITYPE_DERIV2: return "KLN3_BS_ITYPE_DERIV2";
    case KLN3_BS_ITYPE_CURVATURE: return "KLN3_BS_ITYPE_CURVATURE";
    case KLN3_BS_ITYPE_DERIV1_DIR: return "KLN3_BS_ITYPE_DERIV1_DIR";
    case KLN3_BS_ITYPE_DERIV1_LEN: return "KLN3_BS_ITYPE_DERIV1_LEN";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_bs_knot_generation value)
{
    switch (value) {
    case KLN3_BS_KNOT_GENERATION_MODE1: return "KLN3_BS_KNOT_GENERATION_MODE1";
    case KLN3_BS_KNOT_GENERATION_MODE2: return "KLN3_BS_KNOT_GENERATION_MODE2";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_bs_parameterisation value)
{
    switch (value) {
    case KLN3_BS_PARAMETERISATION_FIXED: return "KLN3_BS_PARAMETERISATION_FIXED";
    case KLN3_BS_PARAMETERISATION_VARIABLE: return "KLN3_BS_PARAMETERISATION_VARIABLE";
    case KLN3_BS_PARAMETERISATION_CHORD_LENGTH: return "KLN3_BS_PARAMETERISATION_CHORD_LENGTH";
    case KLN3_BS_PARAMETERISATION_CENTRIPETAL: return "KLN3_BS_PARAMETERISATION_CENTRIPETAL";
    case KLN3_BS_PARAMETERISATION_CHORD_LENGTH_52: return "KLN3_BS_PARAMETERISATION_CHORD_LENGTH_52";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_bs_periodicity value)
{
    switch (value) {
    case KLN3_BS_PERIODICITY_NON_PER: return "KLN3_BS_PERIODICITY_NON_PER";
    case KLN3_BS_PERIODICITY_PER: return "KLN3_BS_PERIODICITY_PER";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_bs_planarity value)
{
    switch (value) {
    case KLN3_BS_PLANARITY_NON_PLA: return "KLN3_BS_PLANARITY_NON_PLA";
    case KLN3_BS_PLANARITY_PLA: return "KLN3_BS_PLANARITY_PLA";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_bs_rationality value)
{
    switch (value) {
    case KLN3_BS_RATIONALITY_NON_RAT: return "KLN3_BS_RATIONALITY_NON_RAT";
    case KLN3_BS_RATIONALITY_RAT: return "KLN3_BS_RATIONALITY_RAT";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_bs_rigidity value)
{
    switch (value) {
    case KLN3_BS_RIGIDITY_RIGID: return "KLN3_BS_RIGIDITY_RIGID";
    case KLN3_BS_RIGIDITY_FLEXIBLE: return "KLN3_BS_RIGIDITY_FLEXIBLE";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_bs_solving_mode value)
{
    switch (value) {
    case KLN3_BS_SOLVING_MODE_STANDARD: return "KLN3_BS_SOLVING_MODE_STANDARD";
    case KLN3_BS_SOLVING_MODE_LOCAL: return "KLN3_BS_SOLVING_MODE_LOCAL";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_bs_status value)
{
    switch (value) {
    case KLN3_BS_STATUS_OK: return "KLN3_BS_STATUS_OK";
    case KLN3_BS_STATUS_NOT_A_SPLINE: return "KLN3_BS_STATUS_NOT_A_SPLINE";
    case KLN3_BS_STATUS_BAD_DATA: return "KLN3_BS_STATUS_BAD_DATA";
    case KLN3_BS_STATUS_OVER_DEFINED: return "KLN3_BS_STATUS_OVER_DEFINED";
    case KLN3_BS_STATUS_NOT_SOLVED: return "KLN3_BS_STATUS_NOT_SOLVED";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_bs_surface_mask value)
{
    switch (value) {
    case KLN3_BS_SURFACE_RIGIDITY: return "KLN3_BS_SURFACE_RIGIDITY";
    case KLN3_BS_SURFACE_U_PERIODICITY: return "KLN3_BS_SURFACE_U_PERIODICITY";
    case KLN3_BS_SURFACE_V_PERIODICITY: return "KLN3_BS_SURFACE_V_PERIODICITY";
    case KLN3_BS_SURFACE_RATIONALITY: return "KLN3_BS_SURFACE_RATIONALITY";
    case KLN3_BS_SURFACE_U_DEGREE: return "KLN3_BS_SURFACE_U_DEGREE";
    case KLN3_BS_SURFACE_V_DEGREE: return "KLN3_BS_SURFACE_V_DEGREE";
    case KLN3_BS_SURFACE_U_KNOT_VECTOR: return "KLN3_BS_SURFACE_U_KNOT_VECTOR";
    case KLN3_BS_SURFACE_V_KNOT_VECTOR: return "KLN3_BS_SURFACE_V_KNOT_VECTOR";
    case KLN3_BS_SURFACE_U_CP_N: return "KLN3_BS_SURFACE_U_CP_N";
    case KLN3_BS_SURFACE_V_CP_N: return "KLN3_BS_SURFACE_V_CP_N";
    case KLN3_BS_SURFACE_CP_VECTORS: return "KLN3_BS_SURFACE_CP_VECTORS";
    case KLN3_BS_SURFACE_CP_WEIGHTS: return "KLN3_BS_SURFACE_CP_WEIGHTS";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_check_result value)
{
    switch (value) {
    case KLN3_CHECK_POSSIBLE: return "KLN3_CHECK_POSSIBLE";
    case KLN3_CHECK_UNKNOWN: return "KLN3_CHECK_UNKNOWN";
    case KLN3_CHECK_NOT_POSSIBLE: return "KLN3_CHECK_NOT_POSSIBLE";
    case KLN3_CHECK_NOT_EVALUATED: return "KLN3_CHECK_NOT_EVALUATED";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_chirality_status value)
{
    switch (value) {
    case KLN3_CHIRALITY_NOT_EVALUATED: return "KLN3_CHIRALITY_NOT_EVALUATED";
    case KLN3_CHIRALITY_NOT_CHANGEABLE: return "KLN3_CHIRALITY_NOT_CHANGEABLE";
    case KLN3_CHIRALITY_CHANGEABLE: return "KLN3_CHIRALITY_CHANGEABLE";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_consbal_status value)
{
    switch (value) {
    case KLN3_CONSBAL_COMPLETED: return "KLN3_CONSBAL_COMPLETED";
    case KLN3_CONSBAL_INCOMPLETE: return "KLN3_CONSBAL_INCOMPLETE";
    case KLN3_CONSBAL_NOT_EVALUATED: return "KLN3_CONSBAL_NOT_EVALUATED";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_d_node_status value)
{
    switch (value) {
    case KLN3_D_UNKNOWN: return "KLN3_D_UNKNOWN";
    case KLN3_D_OVER_DEFINED: return "KLN3_D_OVER_DEFINED";
    case KLN3_D_NOT_CONSISTENT: return "KLN3_D_NOT_CONSISTENT";
    case KLN3_D_NOT_CONSISTENT_DIMENSIONS: return "KLN3_D_NOT_CONSISTENT_DIMENSIONS";
    case KLN3_D_NOT_CONSISTENT_OTHER: return "KLN3_D_NOT_CONSISTENT_OTHER";
    case KLN3_D_NOT_CONSISTENT_UNKNOWN: return "KLN3_D_NOT_CONSISTENT_UNKNOWN";
    case KLN3_D_NOT_CHANGED: return "KLN3_D_NOT_CHANGED";
    case KLN3_D_BETWEEN_SET_MEMBERS: return "KLN3_D_BETWEEN_SET_MEMBERS";
    case KLN3_D_BETWEEN_FIXED: return "KLN3_D_BETWEEN_FIXED";
    case KLN3_D_NOT_SOLVED: return "KLN3_D_NOT_SOLVED";
    case KLN3_D_SOLVED: return "KLN3_D_SOLVED";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_d_rigidity value)
{
    switch (value) {
    case KLN3_DIMENSION_NON_RIGID: return "KLN3_DIMENSION_NON_RIGID";
    case KLN3_DIMENSION_RIGID: return "KLN3_DIMENSION_RIGID";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_d_type value)
{
    switch (value) {
    case KLN3_DISTANCE: return "KLN3_DISTANCE";
    case KLN3_ANGLE: return "KLN3_ANGLE";
    case KLN3_CONCENTRIC: return "KLN3_CONCENTRIC";
    case KLN3_RADIUS: return "KLN3_RADIUS";
    case KLN3_PARALLEL: return "KLN3_PARALLEL";
    case KLN3_PERPENDICULAR: return "KLN3_PERPENDICULAR";
    case KLN3_COINCIDENT: return "KLN3_COINCIDENT";
    case KLN3_TANGENT: return "KLN3_TANGENT";
    case KLN3_MAJOR_RADIUS: return "KLN3_MAJOR_RADIUS";
    case KLN3_MINOR_RADIUS: return "KLN3_MINOR_RADIUS";
    case KLN3_EQUAL_RADIUS: return "KLN3_EQUAL_RADIUS";
    case KLN3_MIDPOINT: return "KLN3_MIDPOINT";
    case KLN3_DEPENDENCE: return "KLN3_DEPENDENCE";
    case KLN3_EQUAL_PARAMETER: return "KLN3_EQUAL_PARAMETER";
    case KLN3_EQUAL_DIRECTION: return "KLN3_EQUAL_DIRECTION";
    case KLN3_EQUAL_CURVATURE: return "KLN3_EQUAL_CURVATURE";
    case KLN3_EQUAL_FIRST_DERIVATIVE: return "KLN3_EQUAL_FIRST_DERIVATIVE";
    case KLN3_EQUAL_SECOND_DERIVATIVE: return "KLN3_EQUAL_SECOND_DERIVATIVE";
    case KLN3_CURVE_LENGTH: return "KLN3_CURVE_LENGTH";
    case KLN3_SYMMETRIC: return "KLN3_SYMMETRIC";
    case KLN3_HALF_ANGLE: return "KLN3_HALF_ANGLE";
    case KLN3_COINCIDENT_AROUND_SPINE: return "KLN3_COINCIDENT_AROUND_SPINE";
    case KLN3_COINCIDENT_WITH_SPINE: return "KLN3_COINCIDENT_WITH_SPINE";
    case KLN3_EQUAL_HALF_ANGLE: return "KLN3_EQUAL_HALF_ANGLE";
    case KLN3_EQUAL_CURVATURE_VECTOR: return "KLN3_EQUAL_CURVATURE_VECTOR";
    case KLN3_ANGLE_PLANAR: return "KLN3_ANGLE_PLANAR";
    case KLN3_SURFACE_NORMAL: return "KLN3_SURFACE_NORMAL";
    case KLN3_PATTERNED: return "KLN3_PATTERNED";
    case KLN3_PATTERN_VALUE: return "KLN3_PATTERN_VALUE";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_data_checking_mode value)
{
    switch (value) {
    case KLN3_DATA_CHECKING_OFF: return "KLN3_DATA_CHECKING_OFF";
    case KLN3_DATA_CHECKING_DEFAULT: return "KLN3_DATA_CHECKING_DEFAULT";
    case KLN3_DATA_CHECKING_EXTRA: return "KLN3_DATA_CHECKING_EXTRA";
    case KLN3_DATA_CHECKING_ALL: return "KLN3_DATA_CHECKING_ALL";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_dimension_to value)
{
    switch (value) {
    case KLN3_DIMENSION_TO_NOT_SPECIFIED: return "KLN3_DIMENSION_TO_NOT_SPECIFIED";
    case KLN3_DIMENSION_TO_EXTERIOR: return "KLN3_DIMENSION_TO_EXTERIOR";
    case KLN3_DIMENSION_TO_CENTRE_POINT: return "KLN3_DIMENSION_TO_CENTRE_POINT";
    case KLN3_DIMENSION_TO_AXIS: return "KLN3_DIMENSION_TO_AXIS";
    case KLN3_DIMENSION_TO_PLANE: return "KLN3_DIMENSION_TO_PLANE";
    case KLN3_DIMENSION_TO_SPINE: return "KLN3_DIMENSION_TO_SPINE";
    case KLN3_DIMENSION_TO_APEX: return "KLN3_DIMENSION_TO_APEX";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_directed_type value)
{
    switch (value) {
    case KLN3_NOT_DIRECTED: return "KLN3_NOT_DIRECTED";
    case KLN3_FIXED_DIRECTION: return "KLN3_FIXED_DIRECTION";
    case KLN3_PARALLEL_TO_GEOM: return "KLN3_PARALLEL_TO_GEOM";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_discontinuity_side value)
{
    switch (value) {
    case KLN3_DS_LOWER: return "KLN3_DS_LOWER";
    case KLN3_DS_UPPER: return "KLN3_DS_UPPER";
    case KLN3_DS_NO_DISCONTINUITY: return "KLN3_DS_NO_DISCONTINUITY";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_dof value)
{
    switch (value) {
    case KLN3_DOF_GEOMETRIES_ONLY: return "KLN3_DOF_GEOMETRIES_ONLY";
    case KLN3_DOF_ALL: return "KLN3_DOF_ALL";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_dof_result_status value)
{
    switch (value) {
    case KLN3_DOF_NOT_EVALUATED: return "KLN3_DOF_NOT_EVALUATED";
    case KLN3_DOF_UNKNOWN: return "KLN3_DOF_UNKNOWN";
    case KLN3_DOF_SUCCEED: return "KLN3_DOF_SUCCEED";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_dof_status value)
{
    switch (value) {
    case KLN3_DOF_NOT_USED: return "KLN3_DOF_NOT_USED";
    case KLN3_DOF_STATIC: return "KLN3_DOF_STATIC";
    case KLN3_DOF_FREE: return "KLN3_DOF_FREE";
    case KLN3_DOF_INSTANTANEOUS: return "KLN3_DOF_INSTANTANEOUS";
    case KLN3_DOF_STATIC_NORMAL: return "KLN3_DOF_STATIC_NORMAL";
    case KLN3_DOF_FREE_NORMAL: return "KLN3_DOF_FREE_NORMAL";
    case KLN3_DOF_INSTANTANEOUS_NORMAL: return "KLN3_DOF_INSTANTANEOUS_NORMAL";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_drag_mode value)
{
    switch (value) {
    case KLN3_DRAG_MINIMUM_MOVE: return "KLN3_DRAG_MINIMUM_MOVE";
    case KLN3_DRAG_MAXIMUM_MOVE: return "KLN3_DRAG_MAXIMUM_MOVE";
    case KLN3_DRAG_NO_PROPAGATION: return "KLN3_DRAG_NO_PROPAGATION";
    case KLN3_DRAG_RELAXATION: return "KLN3_DRAG_RELAXATION";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_drag_option value)
{
    switch (value) {
    case KLN3_DRAG_POSSIBLE: return "KLN3_DRAG_POSSIBLE";
    case KLN3_DRAG_SPECIFIC: return "KLN3_DRAG_SPECIFIC";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_drag_result value)
{
    switch (value) {
    case KLN3_DRAG_SUCCEEDED: return "KLN3_DRAG_SUCCEEDED";
    case KLN3_DRAG_FAILED: return "KLN3_DRAG_FAILED";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_drag_transformation value)
{
    switch (value) {
    case KLN3_DT_TRANSLATION: return "KLN3_DT_TRANSLATION";
    case KLN3_DT_AXIAL_ROTATION: return "KLN3_DT_AXIAL_ROTATION";
    case KLN3_DT_GENERAL: return "KLN3_DT_GENERAL";
    case KLN3_DT_RADIUS: return "KLN3_DT_RADIUS";
    case KLN3_DT_MINOR_RADIUS: return "KLN3_DT_MINOR_RADIUS";
    case KLN3_DT_HALF_ANGLE: return "KLN3_DT_HALF_ANGLE";
    case KLN3_DT_ALONG_CURVE: return "KLN3_DT_ALONG_CURVE";
    case KLN3_DT_DO_NOT_MOVE: return "KLN3_DT_DO_NOT_MOVE";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(::equation_type value)
{
    switch (value) {
    case KLN3_LINEAR_EQUATION: return "KLN3_LINEAR_EQUATION";
    case KLN3_NON_LINEAR_EQUATION: return "KLN3_NON_LINEAR_EQUATION";
    case KLN3_LINEAR_INEQUALITY: return "KLN3_LINEAR_INEQUALITY";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_ellipse_parameter value)
{
    switch (value) {
    case KLN3_ELLIPSE_PARAMETER_PARAMETER: return "KLN3_ELLIPSE_PARAMETER_PARAMETER";
    case KLN3_ELLIPSE_PARAMETER_VECTOR: return "KLN3_ELLIPSE_PARAMETER_VECTOR";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_equation_status value)
{
    switch (value) {
    case KLN3_EQUATION_OK: return "KLN3_EQUATION_OK";
    case KLN3_EQUATION_FAIL: return "KLN3_EQUATION_FAIL";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_evaluate_mode value)
{
    switch (value) {
    case KLN3_EVALUATE_STANDARD: return "KLN3_EVALUATE_STANDARD";
    case KLN3_EVALUATE_RELAXATION: return "KLN3_EVALUATE_RELAXATION";
    case KLN3_EVALUATE_NO_PROPAGATION: return "KLN3_EVALUATE_NO_PROPAGATION";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_f_outcome value)
{
    switch (value) {
    case KLN3_F_OUTCOME_OK: return "KLN3_F_OUTCOME_OK";
    case KLN3_F_OUTCOME_ERROR: return "KLN3_F_OUTCOME_ERROR";
    case KLN3_F_OUTCOME_NOT_IMPLEMENTED: return "KLN3_F_OUTCOME_NOT_IMPLEMENTED";
    case KLN3_F_OUTCOME_NOT_REGISTERED: return "KLN3_F_OUTCOME_NOT_REGISTERED";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_g_node_status value)
{
    switch (value) {
    case KLN3_G_UNKNOWN: return "KLN3_G_UNKNOWN";
    case KLN3_G_FIXED: return "KLN3_G_FIXED";
    case KLN3_G_OVER_DEFINED: return "KLN3_G_OVER_DEFINED";
    case KLN3_G_NOT_CONSISTENT: return "KLN3_G_NOT_CONSISTENT";
    case KLN3_G_NOT_CONSISTENT_DIMENSIONS: return "KLN3_G_NOT_CONSISTENT_DIMENSIONS";
    case KLN3_G_NOT_CONSISTENT_OTHER: return "KLN3_G_NOT_CONSISTENT_OTHER";
    case KLN3_G_NOT_CONSISTENT_UNKNOWN: return "KLN3_G_NOT_CONSISTENT_UNKNOWN";
    case KLN3_G_NOT_CHANGED: return "KLN3_G_NOT_CHANGED";
    case KLN3_G_WELL_DEFINED: return "KLN3_G_WELL_DEFINED";
    case KLN3_G_UNDER_DEFINED: return "KLN3_G_UNDER_DEFINED";
    case KLN3_G_WITHIN_BOUNDS: return "KLN3_G_WITHIN_BOUNDS";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_g_type value)
{
    switch (value) {
    case KLN3_POINT: return "KLN3_POINT";
    case KLN3_LINE: return "KLN3_LINE";
    case KLN3_CIRCLE: return "KLN3_CIRCLE";
    case KLN3_PLANE: return "KLN3_PLANE";
    case KLN3_CYLINDER: return "KLN3_CYLINDER";
    case KLN3_SPHERE: return "KLN3_SPHERE";
    case KLN3_SWEEP_SURFACE: return "KLN3_SWEEP_SURFACE";
    case KLN3_PARAMETRIC_SURFACE: return "KLN3_PARAMETRIC_SURFACE";
    case KLN3_PARAMETRIC_CURVE: return "KLN3_PARAMETRIC_CURVE";
    case KLN3_SPLINE_CURVE: return "KLN3_SPLINE_CURVE";
    case KLN3_SET: return "KLN3_SET";
    case KLN3_TORUS: return "KLN3_TORUS";
    case KLN3_CONE: return "KLN3_CONE";
    case KLN3_ELLIPSE: return "KLN3_ELLIPSE";
    case KLN3_SPLINE_SURFACE: return "KLN3_SPLINE_SURFACE";
    case KLN3_SPIN_SURFACE: return "KLN3_SPIN_SURFACE";
    case KLN3_LINEAR_PATTERN: return "KLN3_LINEAR_PATTERN";
    case KLN3_CIRCULAR_PATTERN: return "KLN3_CIRCULAR_PATTERN";
    case KLN3_SWEEP_SPLINE_SURFACE: return "KLN3_SWEEP_SPLINE_SURFACE";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_gs_mask value)
{
    switch (value) {
    case KLN3_GS_TYPE: return "KLN3_GS_TYPE";
    case KLN3_GS_GENERATOR_BS: return "KLN3_GS_GENERATOR_BS";
    case KLN3_GS_GENERATOR_GNODE: return "KLN3_GS_GENERATOR_GNODE";
    case KLN3_GS_DIRECTION: return "KLN3_GS_DIRECTION";
    case KLN3_GS_BASEPOINT: return "KLN3_GS_BASEPOINT";
    default: return "?";
    }
}

const char* KLN3_enum_to_string(KLN3_gs_status value)
{
    switch (value) {
    case KLN3_GS_STATUS_UNDEFINED_ERROR: return "KLN3_GS_STATUS_UNDEFINED_ERROR";
    case KLN3_GS_STATUS_INVALID_GENERATOR: return "KLN3_GS_STATUS_INVALID_GENERATOR";
    case KLN3_GS_STATUS_SWEEP_GENERATOR_NOT_G1_CONTINUOUS: return "KLN3_GS_STATUS_SWEEP_GENERATOR_NOT_G1_CONTINUOUS";
    case KLN3_GS_STATUS_SWEEP_DIRECTION_INCORRECT: return "KLN3_GS_STATUS_SWEEP_DIRECTION_INCORRECT";
    default: return "?";
    }
}

const char* KLN3_enum_to_string(KLN3_half_space value)
{
    switch (value) {
    case KLN3_HALF_SPACE_NOT_SPECIFIED: return "KLN3_HALF_SPACE_NOT_SPECIFIED";
    case KLN3_HALF_SPACE_POSITIVE: return "KLN3_HALF_SPACE_POSITIVE";
    case KLN3_HALF_SPACE_NEGATIVE: return "KLN3_HALF_SPACE_NEGATIVE";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_help_points value)
{
    switch (value) {
    case KLN3_DIM_TO_HELP_POINT: return "KLN3_DIM_TO_HELP_POINT";
    case KLN3_DIM_TO_BOUNDARY: return "KLN3_DIM_TO_BOUNDARY";
    case KLN3_DIM_TO_CENTRE: return "KLN3_DIM_TO_CENTRE";
    case KLN3_DIM_TO_INTERNAL_HELP_POINT: return "KLN3_DIM_TO_INTERNAL_HELP_POINT";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_jou_opt value)
{
    switch (value) {
    case KLN3_JOU_OPT_OFF: return "KLN3_JOU_OPT_OFF";
    case KLN3_JOU_OPT_ON: return "KLN3_JOU_OPT_ON";
    case KLN3_JOU_OPT_XMIT_START: return "KLN3_JOU_OPT_XMIT_START";
    case KLN3_JOU_OPT_XMIT: return "KLN3_JOU_OPT_XMIT";
    case KLN3_JOU_OPT_XMIT_INC: return "KLN3_JOU_OPT_XMIT_INC";
    case KLN3_JOU_OPT_FRU_OFF: return "KLN3_JOU_OPT_FRU_OFF";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_m_and_e_outcome value)
{
    switch (value) {
    case KLN3_M_AND_E_SOLVED_EXACTLY: return "KLN3_M_AND_E_SOLVED_EXACTLY";
    case KLN3_M_AND_E_SOLVED: return "KLN3_M_AND_E_SOLVED";
    case KLN3_M_AND_E_FAILED: return "KLN3_M_AND_E_FAILED";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_measured_status value)
{
    switch (value) {
    case KLN3_MEASURED_STATUS_UNSUPPORTED_TYPE: return "KLN3_MEASURED_STATUS_UNSUPPORTED_TYPE";
    case KLN3_MEASURED_STATUS_CANNOT_MEASURE: return "KLN3_MEASURED_STATUS_CANNOT_MEASURE";
    case KLN3_MEASURED_STATUS_MEASURED: return "KLN3_MEASURED_STATUS_MEASURED";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_move_eval_change value)
{
    switch (value) {
    case KLN3_MOVE_EVAL_TRANSFORM: return "KLN3_MOVE_EVAL_TRANSFORM";
    case KLN3_MOVE_EVAL_RADIUS: return "KLN3_MOVE_EVAL_RADIUS";
    case KLN3_MOVE_EVAL_MAJOR_RADIUS: return "KLN3_MOVE_EVAL_MAJOR_RADIUS";
    case KLN3_MOVE_EVAL_MINOR_RADIUS: return "KLN3_MOVE_EVAL_MINOR_RADIUS";
    case KLN3_MOVE_EVAL_HALF_ANGLE: return "KLN3_MOVE_EVAL_HALF_ANGLE";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_move_eval_mode value)
{
    switch (value) {
    case KLN3_MOVE_EVAL_STANDARD: return "KLN3_MOVE_EVAL_STANDARD";
    case KLN3_MOVE_EVAL_RELAXATION: return "KLN3_MOVE_EVAL_RELAXATION";
    case KLN3_MOVE_EVAL_MINIMUM_MOVE: return "KLN3_MOVE_EVAL_MINIMUM_MOVE";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_node_type value)
{
    switch (value) {
    case KLN3_G_NODE: return "KLN3_G_NODE";
    case KLN3_D_NODE: return "KLN3_D_NODE";
    case KLN3_R_NODE: return "KLN3_R_NODE";
    case KLN3_E_NODE: return "KLN3_E_NODE";
    case KLN3_V_NODE: return "KLN3_V_NODE";
    case KLN3_P_NODE: return "KLN3_P_NODE";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_option value)
{
    switch (value) {
    case KLN3_OP_STATUS_240: return "KLN3_OP_STATUS_240";
    case KLN3_OP_STATUS_250: return "KLN3_OP_STATUS_250";
    case KLN3_OP_STATUS_260: return "KLN3_OP_STATUS_260";
    case KLN3_OP_STATUS_CURRENT: return "KLN3_OP_STATUS_CURRENT";
    case KLN3_OP_RIGID_TO_FIXED_ON: return "KLN3_OP_RIGID_TO_FIXED_ON";
    case KLN3_OP_RIGID_TO_FIXED_OFF: return "KLN3_OP_RIGID_TO_FIXED_OFF";
    case KLN3_OP_ANALYSE_OVERDEFINED_ON: return "KLN3_OP_ANALYSE_OVERDEFINED_ON";
    case KLN3_OP_ANALYSE_OVERDEFINED_OFF: return "KLN3_OP_ANALYSE_OVERDEFINED_OFF";
    case KLN3_OP_OVER_DEFINED_SET_STATUS_ADJUSTMENT_ON: return "KLN3_OP_OVER_DEFINED_SET_STATUS_ADJUSTMENT_ON";
    case KLN3_OP_OVER_DEFINED_SET_STATUS_ADJUSTMENT_OFF: return "KLN3_OP_OVER_DEFINED_SET_STATUS_ADJUSTMENT_OFF";
    case KLN3_OP_EVAL_RESOLVE_NOT_CONSISTENT_OFF: return "KLN3_OP_EVAL_RESOLVE_NOT_CONSISTENT_OFF";
    case KLN3_OP_EVAL_RESOLVE_NOT_CONSISTENT_ON: return "KLN3_OP_EVAL_RESOLVE_NOT_CONSISTENT_ON";
    case KLN3_OP_DRAG_RESOLVE_NOT_CONSISTENT_OFF: return "KLN3_OP_DRAG_RESOLVE_NOT_CONSISTENT_OFF";
    case KLN3_OP_DRAG_RESOLVE_NOT_CONSISTENT_ON: return "KLN3_OP_DRAG_RESOLVE_NOT_CONSISTENT_ON";
    case KLN3_OP_WITHIN_BOUNDS_WITHIN_ON: return "KLN3_OP_WITHIN_BOUNDS_WITHIN_ON";
    case KLN3_OP_WITHIN_BOUNDS_WELL_DEFINED: return "KLN3_OP_WITHIN_BOUNDS_WELL_DEFINED";
    case KLN3_OP_WITHIN_BOUNDS_UNDER_DEFINED: return "KLN3_OP_WITHIN_BOUNDS_UNDER_DEFINED";
    case KLN3_OP_RE_EVAL_STATUSES_FROM_RESET_OFF: return "KLN3_OP_RE_EVAL_STATUSES_FROM_RESET_OFF";
    case KLN3_OP_RE_EVAL_STATUSES_FROM_RESET_ON: return "KLN3_OP_RE_EVAL_STATUSES_FROM_RESET_ON";
    case KLN3_OP_USE_OPENMP_OFF: return "KLN3_OP_USE_OPENMP_OFF";
    case KLN3_OP_USE_OPENMP_ON: return "KLN3_OP_USE_OPENMP_ON";
    case KLN3_OP_STRICT_PCURVE_ORDER_POINTS: return "KLN3_OP_STRICT_PCURVE_ORDER_POINTS";
    case KLN3_OP_STRICT_PCURVE_ORDER_NONE: return "KLN3_OP_STRICT_PCURVE_ORDER_NONE";
    case KLN3_OP_HELP_POINTS_V46_OFF: return "KLN3_OP_HELP_POINTS_V46_OFF";
    case KLN3_OP_HELP_POINTS_V46_ON: return "KLN3_OP_HELP_POINTS_V46_ON";
    case KLN3_OP_BOUNDED_DIMENSIONS_V48: return "KLN3_OP_BOUNDED_DIMENSIONS_V48";
    case KLN3_OP_BOUNDED_DIMENSIONS_DEFAULT: return "KLN3_OP_BOUNDED_DIMENSIONS_DEFAULT";
    case KLN3_OP_MINIMUM_MOVE_MODE_STRICT: return "KLN3_OP_MINIMUM_MOVE_MODE_STRICT";
    case KLN3_OP_MINIMUM_MOVE_MODE_LOCAL: return "KLN3_OP_MINIMUM_MOVE_MODE_LOCAL";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_outcome value)
{
    switch (value) {
    case KLN3_OUTCOME_SUCCEEDED: return "KLN3_OUTCOME_SUCCEEDED";
    case KLN3_OUTCOME_INVALID_PARAMETERS: return "KLN3_OUTCOME_INVALID_PARAMETERS";
    case KLN3_OUTCOME_FAILED: return "KLN3_OUTCOME_FAILED";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_overdefined_region_type value)
{
    switch (value) {
    case KLN3_ORT_CLASS_CONTRADICTION_PARALLEL: return "KLN3_ORT_CLASS_CONTRADICTION_PARALLEL";
    case KLN3_ORT_CLASS_CONTRADICTION_POSITION: return "KLN3_ORT_CLASS_CONTRADICTION_POSITION";
    case KLN3_ORT_GENERAL: return "KLN3_ORT_GENERAL";
    case KLN3_ORT_ORPHANED: return "KLN3_ORT_ORPHANED";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_overdefined_regions_return value)
{
    switch (value) {
    case KLN3_ORR_NOT_EVALUATED: return "KLN3_ORR_NOT_EVALUATED";
    case KLN3_ORR_NOT_OVER_DEFINED: return "KLN3_ORR_NOT_OVER_DEFINED";
    case KLN3_ORR_OVER_DEFINED: return "KLN3_ORR_OVER_DEFINED";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_parametric_type value)
{
    switch (value) {
    case KLN3_PARAMETRIC_PERIODIC: return "KLN3_PARAMETRIC_PERIODIC";
    case KLN3_PARAMETRIC_BOUNDED: return "KLN3_PARAMETRIC_BOUNDED";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_pcurve_type value)
{
    switch (value) {
    case KLN3_PCURVE_NON_PLANAR: return "KLN3_PCURVE_NON_PLANAR";
    case KLN3_PCURVE_PLANAR: return "KLN3_PCURVE_PLANAR";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_piece_type value)
{
    switch (value) {
    case KLN3_PT_D_NODE: return "KLN3_PT_D_NODE";
    case KLN3_PT_R_NODE: return "KLN3_PT_R_NODE";
    case KLN3_PT_E_NODE: return "KLN3_PT_E_NODE";
    case KLN3_PT_P_NODE_FIXED: return "KLN3_PT_P_NODE_FIXED";
    case KLN3_PT_G_NODE_RIGID: return "KLN3_PT_G_NODE_RIGID";
    case KLN3_PT_G_NODE_FIXED: return "KLN3_PT_G_NODE_FIXED";
    case KLN3_PT_G_NODE: return "KLN3_PT_G_NODE";
    case KLN3_PT_D_IMPLIED_PARALLEL: return "KLN3_PT_D_IMPLIED_PARALLEL";
    case KLN3_PT_D_IMPLIED_PERPENDICULAR: return "KLN3_PT_D_IMPLIED_PERPENDICULAR";
    case KLN3_PT_D_IMPLIED_COINCIDENT: return "KLN3_PT_D_IMPLIED_COINCIDENT";
    case KLN3_PT_D_IMPLIED_EQUAL_RADIUS: return "KLN3_PT_D_IMPLIED_EQUAL_RADIUS";
    case KLN3_PT_D_IMPLIED_EQUAL_MINOR_RADIUS: return "KLN3_PT_D_IMPLIED_EQUAL_MINOR_RADIUS";
    case KLN3_PT_D_IMPLIED_EQUAL_HALF_ANGLE: return "KLN3_PT_D_IMPLIED_EQUAL_HALF_ANGLE";
    case KLN3_PT_IMPLIED_PARALLEL: return "KLN3_PT_IMPLIED_PARALLEL";
    case KLN3_PT_IMPLIED_PERPENDICULAR: return "KLN3_PT_IMPLIED_PERPENDICULAR";
    case KLN3_PT_IMPLIED_COINCIDENT: return "KLN3_PT_IMPLIED_COINCIDENT";
    case KLN3_PT_RIGID_PARALLEL: return "KLN3_PT_RIGID_PARALLEL";
    case KLN3_PT_RIGID_PERPENDICULAR: return "KLN3_PT_RIGID_PERPENDICULAR";
    case KLN3_PT_RIGID_ANGLE: return "KLN3_PT_RIGID_ANGLE";
    case KLN3_PT_RIGID_COINCIDENT: return "KLN3_PT_RIGID_COINCIDENT";
    case KLN3_PT_RIGID_DISTANCE: return "KLN3_PT_RIGID_DISTANCE";
    case KLN3_PT_CLASS_PARALLEL: return "KLN3_PT_CLASS_PARALLEL";
    case KLN3_PT_CLASS_CONCENTRIC: return "KLN3_PT_CLASS_CONCENTRIC";
    case KLN3_PT_CLASS_PLANAR: return "KLN3_PT_CLASS_PLANAR";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_rigidity_info value)
{
    switch (value) {
    case KLN3_RIGIDITY_NOT_EVALUATED: return "KLN3_RIGIDITY_NOT_EVALUATED";
    case KLN3_RIGIDITY_NOT_RIGID: return "KLN3_RIGIDITY_NOT_RIGID";
    case KLN3_RIGIDITY_RIGID_TO_FIXED: return "KLN3_RIGIDITY_RIGID_TO_FIXED";
    case KLN3_RIGIDITY_UNKNOWN: return "KLN3_RIGIDITY_UNKNOWN";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_satisfied_status value)
{
    switch (value) {
    case KLN3_SS_INVALID_RESOLUTION: return "KLN3_SS_INVALID_RESOLUTION";
    case KLN3_SS_NOT_SATISFIED: return "KLN3_SS_NOT_SATISFIED";
    case KLN3_SS_UNSUPPORTED_TYPE: return "KLN3_SS_UNSUPPORTED_TYPE";
    case KLN3_SS_SATISFIED: return "KLN3_SS_SATISFIED";
    case KLN3_SS_NOT_CHECKED: return "KLN3_SS_NOT_CHECKED";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_set_option_return value)
{
    switch (value) {
    case KLN3_SET_OPT_OK_CHANGE: return "KLN3_SET_OPT_OK_CHANGE";
    case KLN3_SET_OPT_OK_NO_CHANGE: return "KLN3_SET_OPT_OK_NO_CHANGE";
    case KLN3_SET_OPT_INVALID_KEY: return "KLN3_SET_OPT_INVALID_KEY";
    case KLN3_SET_OPT_INVALID_VALUE: return "KLN3_SET_OPT_INVALID_VALUE";
    case KLN3_SET_OPT_ERROR: return "KLN3_SET_OPT_ERROR";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_solve_type value)
{
    switch (value) {
    case KLN3_FULL: return "KLN3_FULL";
    case KLN3_INCREMENTAL: return "KLN3_INCREMENTAL";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_surface_orientation value)
{
    switch (value) {
    case KLN3_SURFACE_ORIENTATION_NOT_SPECIFIED: return "KLN3_SURFACE_ORIENTATION_NOT_SPECIFIED";
    case KLN3_SURFACE_ORIENTATION_ALIGN: return "KLN3_SURFACE_ORIENTATION_ALIGN";
    case KLN3_SURFACE_ORIENTATION_ANTI_ALIGN: return "KLN3_SURFACE_ORIENTATION_ANTI_ALIGN";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_tan_alignment value)
{
    switch (value) {
    case KLN3_TAN_ALIGNMENT_EQUAL: return "KLN3_TAN_ALIGNMENT_EQUAL";
    case KLN3_TAN_ALIGNMENT_OPPOSITE: return "KLN3_TAN_ALIGNMENT_OPPOSITE";
    case KLN3_TAN_ALIGNMENT_CURRENT: return "KLN3_TAN_ALIGNMENT_CURRENT";
    case KLN3_TAN_ALIGNMENT_FREE: return "KLN3_TAN_ALIGNMENT_FREE";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_task_outcome value)
{
    switch (value) {
    case KLN3_TASK_OUTCOME_OK: return "KLN3_TASK_OUTCOME_OK";
    case KLN3_TASK_OUTCOME_INVALID: return "KLN3_TASK_OUTCOME_INVALID";
    case KLN3_TASK_OUTCOME_ABORTED: return "KLN3_TASK_OUTCOME_ABORTED";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_torus_type value)
{
    switch (value) {
    case KLN3_WHOLE_TORUS: return "KLN3_WHOLE_TORUS";
    case KLN3_APPLE_TORUS: return "KLN3_APPLE_TORUS";
    case KLN3_LEMON_TORUS: return "KLN3_LEMON_TORUS";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_undo_mode value)
{
    switch (value) {
    case KLN3_UNDO_TO_INITIAL: return "KLN3_UNDO_TO_INITIAL";
    case KLN3_UNDO_TO_PREVIOUS: return "KLN3_UNDO_TO_PREVIOUS";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN3_variable_angle_return value)
{
    switch (value) {
    case KLN3_VARIABLE_ANGLE_KEEP: return "KLN3_VARIABLE_ANGLE_KEEP";
    case KLN3_VARIABLE_ANGLE_VALUE: return "KLN3_VARIABLE_ANGLE_VALUE";
    default: return nullptr;
    }
}

const char* KLN3_enum_to_string(KLN_csc_bs_ext_type value)
{
    switch (value) {
    case ZFT_CSC_BS_EXT_FORWARD: return "ZFT_CSC_BS_EXT_FORWARD";
    case ZFT_CSC_BS_EXT_BACKWARD: return "ZFT_CSC_BS_EXT_BACKWARD";
    default: return "?";
    }
}

const char* KLN3_enum_to_string(KLN_csc_bs_slack_freedom value)
{
    switch (value) {
    case ZFT_CSC_BS_SLACK_FREEDOM_FREE: return "ZFT_CSC_BS_SLACK_FREEDOM_FREE";
    case ZFT_CSC_BS_SLACK_FREEDOM_FIXED: return "ZFT_CSC_BS_SLACK_FREEDOM_FIXED";
    default: return "?";
    }
}

const char* KLN3_enum_to_string(KLN_csc_bs_slack_type value)
{
    switch (value) {
    case ZFT_CSC_BS_SLACK_PERCENTAGE: return "ZFT_CSC_BS_SLACK_PERCENTAGE";
    case ZFT_CSC_BS_SLACK_ADDITIONAL: return "ZFT_CSC_BS_SLACK_ADDITIONAL";
    case ZFT_CSC_BS_SLACK_TOTAL: return "ZFT_CSC_BS_SLACK_TOTAL";
    case ZFT_CSC_BS_SLACK_TOTAL_PERCENTAGE: return "ZFT_CSC_BS_SLACK_TOTAL_PERCENTAGE";
    case ZFT_CSC_BS_SLACK_TOTAL_ADDITIONAL: return "ZFT_CSC_BS_SLACK_TOTAL_ADDITIONAL";
    case ZFT_CSC_BS_SLACK_PROJECTED: return "ZFT_CSC_BS_SLACK_PROJECTED";
    case ZFT_CSC_BS_SLACK_PROJECTED_PERCENTAGE: return "ZFT_CSC_BS_SLACK_PROJECTED_PERCENTAGE";
    case ZFT_CSC_BS_SLACK_PROJECTED_ADDITIONAL: return "ZFT_CSC_BS_SLACK_PROJECTED_ADDITIONAL";
    default: return "?";
    }
}

const char* KLN3_enum_to_string(KLN_csc_bs_type value)
{
    switch (value) {
    case ZFT_CSC_BS_CUBIC_BEZIER: return "ZFT_CSC_BS_CUBIC_BEZIER";
    case ZFT_CSC_BS_CUBIC_BEZIER_SLACKED: return "ZFT_CSC_BS_CUBIC_BEZIER_SLACKED";
    case ZFT_CSC_BS_CUBIC_BEZIER_MAX_CURVATURE: return "ZFT_CSC_BS_CUBIC_BEZIER_MAX_CURVATURE";
    case ZFT_CSC_BS_CUBIC_BEZIER_MAX_CURVATURE_SLACKED: return "ZFT_CSC_BS_CUBIC_BEZIER_MAX_CURVATURE_SLACKED";
    default: return "?";
    }
}
