#ifndef KLN2_TYPES_H
#define KLN2_TYPES_H

// The enumerations and small records that cross the boundary of kln2lib in
// either direction: results and arguments of the public operations, the
// kinds and statuses of nodes, the spline and conic records' members, and the
// answers of the host callbacks. Their numeric values are part of the public
// interface; every text output writes them by the enumerator names below.

// --- Results of public operations -------------------------------------------

enum KLN_autocon_result : int { KLN_AUTOCON_SUCCEEDED = 0, KLN_AUTOCON_FAILED_TXB = 1, KLN_AUTOCON_ABORTED = 2 };

enum KLN_autodim_status : int { KLN_AUTODIM_NOT_EVALUATED = 0, KLN_AUTODIM_ABORTED = 1, KLN_AUTODIM_COMPLETED = 2 };

enum KLN_bs_status : int {
    KLN_BS_STATUS_OK = 0,
    KLN_BS_STATUS_NOT_A_SPLINE = 1,
    KLN_BS_STATUS_BAD_DATA = 2,
    KLN_BS_STATUS_OVER_DEFINED = 3,
    KLN_BS_STATUS_NOT_SOLVED = 4
};

enum KLN_check_result : int {
    KLN_CHECK_POSSIBLE = 0,
    KLN_CHECK_UNKNOWN = 1,
    KLN_CHECK_NOT_POSSIBLE = 2,
    KLN_CHECK_NOT_EVALUATED = 3
};

enum KLN_chirality_status : int { KLN_CHIRALITY_UNKNOWN = 0, KLN_CHIRALITY_NO_CHANGE = 1, KLN_CHIRALITY_CHANGE = 2 };

enum KLN_conic_status : int {
    KLN_CONIC_STATUS_OK = 0,
    KLN_CONIC_STATUS_NOT_A_CONIC = 1,
    KLN_CONIC_STATUS_WRONG_CONIC_TYPE = 2,
    KLN_CONIC_STATUS_BAD_DATA = 3,
    KLN_CONIC_STATUS_INCOMPATIBLE_DATA = 4,
    KLN_CONIC_STATUS_MISSING_DATA = 5,
    KLN_CONIC_STATUS_NOT_SOLVED = 6
};

enum KLN_constraint_balance_result : int { KLN_CONSBAL_SUCCEEDED = 0, KLN_CONSBAL_FAILED_TXB = 1, KLN_CONSBAL_ABORTED = 2 };

enum KLN_dof_result_status : int { KLN_DOF_NOT_EVALUATED = 0, KLN_DOF_UNKNOWN = 1, KLN_DOF_SUCCESS = 2 };

enum KLN_dos_status : int {
    KLN_DOS_SUCCEEDED = 0,
    KLN_DOS_MODEL_NOT_SATISFIED = 1,
    KLN_DOS_ABORTED = 2,
    KLN_DOS_FAILED = 3,
    KLN_DOS_UNKNOWN = 4
};

enum KLN_dragging_result : int { KLN_DRAG_SUCCEEDED = 0, KLN_DRAG_FAILED = 1 };

enum KLN_evaluated_outcome : int { KLN_EVALUATED_FULLY = 0, KLN_EVALUATED_PARTIALLY = 1, KLN_EVALUATED_NONE = 2 };

enum KLN_evaluation_type : int {
    KLN_FULL_EVAL = 0,
    KLN_PARTIALLY_INCREMENTAL_EVAL = 1,
    KLN_FULLY_INCREMENTAL_EVAL = 2,
    KLN_EVAL_ABORTED = 3,
    KLN_NOT_EVAL = 4
};

enum KLN_m_and_e_outcome : int {
    KLN_M_AND_E_SOLVED = 0,
    KLN_M_AND_E_SOLVED_EXACTLY = 1,
    KLN_M_AND_E_FAILED = 2,
    KLN_M_AND_E_ABORTED = 3
};

enum KLN_measured_status : int {
    KLN_MEASURED_STATUS_UNSUPPORTED_TYPE = 0,
    KLN_MEASURED_STATUS_CANNOT_MEASURE = 1,
    KLN_MEASURED_STATUS_MEASURED = 2
};

enum KLN_satisfied_status : int {
    KLN_SS_INVALID_RESOLUTION = 0,
    KLN_SS_NOT_SATISFIED = 1,
    KLN_SS_UNSUPPORTED_TYPE = 2,
    KLN_SS_SATISFIED = 3,
    KLN_SS_HELP_POINTS_NOT_SATISFIED = 4,
    KLN_SS_NOT_CHECKED = 5
};

enum KLN_set_option_return : int {
    KLN_SET_OPT_OK_CHANGE = 0,
    KLN_SET_OPT_OK_NO_CHANGE = 1,
    KLN_SET_OPT_INVALID_KEY = 2,
    KLN_SET_OPT_INVALID_VALUE = 3,
    KLN_SET_OPT_ERROR = 4
};

enum KLN_task_outcome : int { KLN_TASK_OUTCOME_OK = 0, KLN_TASK_OUTCOME_INVALID = 1, KLN_TASK_OUTCOME_ABORTED = 2 };

// --- Arguments of public operations ----------------------------------------

// Testing aid: the polling point at which an evaluation is made to abort.
enum KLN2_abort_test_type : int {
    ABORT_OFF = 0,
    ABORT_FROM_SPLITTING = 1,
    ABORT_FROM_SOLVE_CONSTRAINTS = 2,
    ABORT_FROM_CREATE_CANDIDATE_DIM = 3,
    ABORT_FROM_RESOLVABLE_1 = 4,
    ABORT_FROM_RESOLVABLE_2 = 5,
    ABORT_FROM_PRE_PROCESSING = 6
};

enum KLN_autodim_d_type : int {
    KLN_ADD_DISTANCE = 0,
    KLN_ADD_ANGLE = 1,
    KLN_ADD_RADIUS = 2,
    KLN_ADD_MAJOR_RADIUS = 3,
    KLN_ADD_MINOR_RADIUS = 4,
    KLN_ADD_RADII = 5,
    KLN_ADD_DIRECTED_PARALLEL = 6,
    KLN_ADD_DIRECTED_PERPENDICULAR = 7,
    KLN_ADD_ALL = 8
};

// 5 and 6 have no name.
enum KLN_autodim_g_type : int {
    KLN_ADG_POINT = 0,
    KLN_ADG_LINE = 1,
    KLN_ADG_CIRCLE = 2,
    KLN_ADG_ELLIPSE = 3,
    KLN_ADG_PARAMETRIC = 4,
    KLN_ADG_ALL = 7
};

enum KLN_autodim_mask_option : int {
    KLN_ADM_ALL = 0,
    KLN_ADM_SYMMETRIC_PAIRS = 1,
    KLN_ADM_FROM_G = 2,
    KLN_ADM_INTER_G = 3,
    KLN_ADM_FROM_SYMMETRY_AXES = 4,
    KLN_ADM_BETWEEN_PAIRS = 5
};

enum KLN_changed_longevity : int { CHANGED_UNTIL_RE_EVALUATE = 0, CHANGED_UNTIL_EVALUATE = 1 };

enum KLN_constraint_end : int { KLN_CONSTRAINT_END_ONE = 0, KLN_CONSTRAINT_END_TWO = 1 };

enum KLN_discontinuity_side : int { KLN_DS_LOWER = 0, KLN_DS_UPPER = 1 };

enum KLN_dof_info_type : int {
    KLN_DOF_NO_INFO = 0,
    KLN_DOF_ROT_CENTRE = 1,
    KLN_DOF_TRANS_DIRECTION = 2,
    KLN_DOF_TRANS_INST_DIRECTION = 3,
    KLN_DOF_TRANS_AROUND = 4,
    KLN_DOF_TRANS_FREE_DIRECTION = 5,
    KLN_DOF_ROT_FREE_CENTRE = 6,
    KLN_DOF_FREE_POSITION = 7
};

enum KLN_dragging_option : int { KLN_DRAG_POSSIBLE = 0, KLN_DRAG_SPECIFIC = 1 };

enum KLN_dragging_transformation : int {
    KLN_DT_GENERAL = 0,
    KLN_DT_TRANSLATION = 1,
    KLN_DT_RADIUS = 2,
    KLN_DT_MAJOR_RADIUS = 3,
    KLN_DT_MINOR_RADIUS = 4,
    KLN_DT_OFFSET_DISTANCE = 5,
    KLN_DT_SCALE_FACTOR = 6
};

enum KLN_node_type : int {
    KLN_G_NODE = 0,
    KLN_D_NODE = 1,
    KLN_R_NODE = 2,
    KLN_E_NODE = 3,
    KLN_V_NODE = 4,
    KLN_P_NODE = 5
};

enum KLN_offset_side : int { KLN_OFFSET_LEFT = 0, KLN_OFFSET_RIGHT = 1, KLN_OFFSET_INSIDE = 2, KLN_OFFSET_OUTSIDE = 3 };

enum KLN_solving_mode : int {
    KLN_MINIMUM_MOVE_SOLVE = 0,
    KLN_STANDARD_SOLVE = 1,
    KLN_RELAXATION_SOLVE = 2,
    KLN_WEIGHTED_STANDARD_SOLVE = 3
};

enum KLN_undo_mode : int { KLN_UNDO_TO_INITIAL = 0, KLN_UNDO_TO_PREVIOUS = 1 };

// Bits of the journal options; 0 is named too.
enum KLN_journal_option : int {
    KLN_JOU_OPT_OFF = 0,
    KLN_JOU_OPT_ON = 0x1,
    KLN_JOU_OPT_XMIT = 0x2,
    KLN_JOU_OPT_XMIT_INC = 0x4,
    KLN_JOU_OPT_XMIT_START = 0x8,
    KLN_JOU_OPT_FRU_OFF = 0x10,
    KLN_JOU_OPT_MATHS_FRU_ON = 0x20,
    KLN_JOU_OPT_FLUSH_OFF = 0x40
};

// --- Kinds and statuses of nodes --------------------------------------------

// 6 has no name.
enum KLN_g_type : int {
    KLN_POINT = 0,
    KLN_LINE = 1,
    KLN_CIRCLE = 2,
    KLN_ELLIPSE = 3,
    KLN_PARAMETRIC = 4,
    KLN_SPLINE = 5,
    KLN_SCALABLE_SET = 7,
    KLN_UNI_SCALABLE_SET = 8,
    KLN_SET = 9
};

// 23 has no name.
enum KLN_d_type : int {
    KLN_DISTANCE = 0,
    KLN_ANGLE = 1,
    KLN_CONCENTRIC = 2,
    KLN_RADIUS = 3,
    KLN_PARALLEL = 4,
    KLN_PERPENDICULAR = 5,
    KLN_COINCIDENT = 6,
    KLN_TANGENT = 7,
    KLN_IDENTICAL = 8,
    KLN_SYMMETRIC = 9,
    KLN_MAJOR_RADIUS = 10,
    KLN_MINOR_RADIUS = 11,
    KLN_EQUAL_RADIUS = 12,
    KLN_EQUAL_DISTANCE = 13,
    KLN_MIDPOINT = 14,
    KLN_DEPENDENCE = 15,
    KLN_PATTERNED = 16,
    KLN_EQUAL_PARAMETER = 17,
    KLN_NORMAL = 18,
    KLN_EQUAL_DIRECTION = 19,
    KLN_EQUAL_CURVATURE = 20,
    KLN_EQUAL_FIRST_DERIVATIVE = 21,
    KLN_EQUAL_SECOND_DERIVATIVE = 22,
    KLN_SIMPLE_DEPENDENCE = 24,
    KLN_CURVE_LENGTH = 25,
    KLN_PATTERNED_2D = 26,
    KLN_PATTERN_VALUE = 27,
    KLN_PATTERN_2D_VALUE_1 = 28,
    KLN_PATTERN_2D_VALUE_2 = 29,
    KLN_EQUAL_RELATIVE_TRANSFORM = 30,
    KLN_ARC_LENGTH = 31,
    KLN_LOCK_WHOLE = 32,
    KLN_LOCK_CENTRE = 33,
    KLN_LOCK_DIRECTION = 34,
    KLN_CONIC_RHO = 35,
    KLN_EQUAL_CURVATURE_DERIVATIVE = 36
};

enum KLN_e_type : int {
    KLN_LINEAR_EQUATION = 0,
    KLN_NON_LINEAR_EQUATION = 1,
    KLN_INEQUALITY = 2,
    KLN_RIGID_LINEAR_EQUATION = 3
};

enum d_node_status : int {
    D_UNKNOWN = 0,
    D_BETWEEN_FIXED = 1,
    D_BETWEEN_SET_MEMBERS = 2,
    D_OVER_DEFINED = 3,
    D_NON_ALGEBRAIC = 4,
    D_NOT_CONSISTENT = 5,
    D_NOT_CONSISTENT_DIMENSIONS = 6,
    D_NOT_CONSISTENT_OTHER = 7,
    D_NOT_CONSISTENT_UNKNOWN = 8,
    D_NOT_SOLVED = 9,
    D_NOT_CHANGED = 10,
    D_SOLVED = 11
};

enum g_node_status : int {
    G_UNKNOWN = 0,
    G_FIXED = 1,
    G_FROZEN = 2,
    G_OVER_DEFINED = 3,
    G_NON_ALGEBRAIC = 4,
    G_NOT_CONSISTENT = 5,
    G_NOT_CONSISTENT_DIMENSIONS = 6,
    G_NOT_CONSISTENT_OTHER = 7,
    G_NOT_CONSISTENT_UNKNOWN = 8,
    G_NOT_CHANGED = 9,
    G_WELL_DEFINED = 10,
    G_UNDER_DEFINED = 11
};

enum KLN_underdefined_bits : int {
    KLN_RADIUS_UNDERDEFINED = 0x1,
    KLN_MAJOR_RADIUS_UNDERDEFINED = 0x2,
    KLN_MINOR_RADIUS_UNDERDEFINED = 0x4,
    KLN_ANGLE_UNDERDEFINED = 0x8,
    KLN_POSITION_UNDERDEFINED = 0x10,
    KLN_ANGLE2_UNDERDEFINED = 0x20,
    KLN_SCALE_UNDERDEFINED = 0x40,
    KLN_SINGULAR_UNDERDEFINED = 0x80,
    KLN_SINGULAR_UNDERDEFINED_INDIRECT = 0x100,
    KLN_PATTERN_VALUE_UNDERDEFINED = 0x200,
    KLN_PATTERN_VALUE2_UNDERDEFINED = 0x400,
    KLN_OFFSET_DISTANCE_UNDERDEFINED = 0x800,
    KLN_RHO_UNDERDEFINED = 0x1000,
    KLN_G_SUPPORTS_UNDERDEFINED = 0x2000,
    KLN_V_SUPPORTS_UNDERDEFINED = 0x4000,
    KLN_G_SUPPORTS_RIGID_ANGLE_UNDERDEFINED = 0x8000,
    KLN_G_SUPPORTS_RIGID_POSITION_UNDERDEFINED = 0x10000,
    KLN_G_SUPPORTS_SCALABLE_SCALE_UNDERDEFINED = 0x20000,
    KLN_G_SUPPORTS_SCALABLE_ANGLE_UNDERDEFINED = 0x40000,
    KLN_G_SUPPORTS_SCALABLE_POSITION_UNDERDEFINED = 0x80000
};

// --- Members of the option records of automatic constraining and dimensioning

enum KLN_autocon_check_movement : int { KLN_AUTOCON_CHECK_MOVEMENT_OFF = 0, KLN_AUTOCON_CHECK_MOVEMENT_LEVEL_1 = 1 };

enum KLN_autocon_version : int { KLN_AUTOCON_VERSION_1 = 0, KLN_AUTOCON_VERSION_2 = 1 };

enum KLN_autodim_block_singular : int { KLN_AUTODIM_BLOCK_SINGULAR_OFF = 0, KLN_AUTODIM_BLOCK_SINGULAR_LEVEL_1 = 1 };

enum KLN_autodim_version : int { KLN_AUTODIM_VERSION_1 = 0 };

// --- Spline data -------------------------------------------------------------

enum KLN_bs_data_mask : int {
    KLN_BS_RIGIDITY = 0x1,
    KLN_BS_PERIODICITY = 0x2,
    KLN_BS_RATIONALITY = 0x4,
    KLN_BS_DEPENDENCE = 0x8,
    KLN_BS_SOLVING_MODE = 0x10,
    KLN_BS_PARAMETERISATION = 0x20,
    KLN_BS_DEGREE = 0x40,
    KLN_BS_KNOT_VECTOR = 0x80,
    KLN_BS_CP_N = 0x100,
    KLN_BS_CP_G_NODES = 0x200,
    KLN_BS_CP_VECTORS = 0x400,
    KLN_BS_CP_WEIGHTS = 0x800,
    KLN_BS_CP_FREEDOMS = 0x1000,
    KLN_BS_INTERP_N = 0x2000,
    KLN_BS_INTERP_G_NODES = 0x4000,
    KLN_BS_INTERP_V_NODES = 0x8000,
    KLN_BS_INTERP_VECTORS = 0x10000,
    KLN_BS_INTERP_PARAMETERS = 0x20000,
    KLN_BS_INTERP_TYPES = 0x40000,
    KLN_BS_INTERP_WEIGHTS = 0x80000,
    KLN_BS_INTERP_DURATIONS = 0x100000,
    KLN_BS_INTERP_STATUSES = 0x200000,
    KLN_BS_INTERP_CON_BAL = 0x400000,
    KLN_BS_INTERP_D_STATUSES = 0x800000,
    KLN_BS_SCALE_DIRECTION = 0x1000000
};

enum KLN_bs_cp_freedom : int { KLN_BS_CP_FREEDOM_FREE = 0, KLN_BS_CP_FREEDOM_FIXED = 1 };

enum KLN_bs_dependence : int { KLN_BS_DEPENDENCE_CP = 0, KLN_BS_DEPENDENCE_INTERP = 1 };

enum KLN_bs_iduration : int {
    KLN_BS_IDURATION_REFRESH_ONLY = 0,
    KLN_BS_IDURATION_ALWAYS = 1,
    KLN_BS_IDURATION_CREATION_ONLY = 2
};

enum KLN_bs_istatus : int {
    KLN_BS_ISTATUS_SOLVED = 0,
    KLN_BS_ISTATUS_REMOVED = 1,
    KLN_BS_ISTATUS_OVER_DEFINED = 2,
    KLN_BS_ISTATUS_NOT_SOLVED = 3
};

enum KLN_bs_itype : int {
    KLN_BS_ITYPE_COI = 0,
    KLN_BS_ITYPE_G_COI = 1,
    KLN_BS_ITYPE_DERIV1 = 2,
    KLN_BS_ITYPE_DERIV2 = 3,
    KLN_BS_ITYPE_CURVATURE = 4,
    KLN_BS_ITYPE_DERIV1_DIR = 5,
    KLN_BS_ITYPE_DERIV1_LEN = 6
};

enum KLN_bs_parameterisation : int {
    KLN_BS_PARAMETERISATION_FIXED = 0,
    KLN_BS_PARAMETERISATION_VARIABLE = 1,
    KLN_BS_PARAMETERISATION_CHORD_LENGTH = 2,
    KLN_BS_PARAMETERISATION_CENTRIPETAL = 3,
    KLN_BS_PARAMETERISATION_CHORD_LENGTH_69 = 4
};

enum KLN_bs_periodicity : int { KLN_BS_PERIODICITY_NON_PER = 0, KLN_BS_PERIODICITY_PER = 1 };

enum KLN_bs_rationality : int { KLN_BS_RATIONALITY_NON_RAT = 0, KLN_BS_RATIONALITY_RAT = 1 };

enum KLN_bs_rigidity : int {
    KLN_BS_RIGIDITY_RIGID = 0,
    KLN_BS_RIGIDITY_SCALABLE = 1,
    KLN_BS_RIGIDITY_UNI_SCALABLE = 2,
    KLN_BS_RIGIDITY_FLEXIBLE = 3
};

enum KLN_bs_solving_mode : int { KLN_BS_SOLVING_MODE_STANDARD = 0, KLN_BS_SOLVING_MODE_LOCAL = 1 };

// --- Conic data --------------------------------------------------------------

enum KLN_conic_data_mask : int {
    KLN_CONIC_TYPE = 0x1,
    KLN_CONIC_SHAPE = 0x2,
    KLN_CONIC_RIGIDITY = 0x4,
    KLN_CONIC_BEZIER_RHO = 0x8,
    KLN_CONIC_CP_N = 0x10,
    KLN_CONIC_CP_G_NODES = 0x20,
    KLN_CONIC_CP_VECTORS = 0x40,
    KLN_CONIC_AXIS_DIRECTION = 0x80,
    KLN_CONIC_ECCENTRICITY = 0x100,
    KLN_CONIC_NEAR_VERTEX = 0x200,
    KLN_CONIC_NEAR_FOCUS = 0x400
};

enum KLN_conic_rigidity : int { KLN_CONIC_RIGIDITY_RIGID = 0, KLN_CONIC_RIGIDITY_SCALABLE = 1, KLN_CONIC_RIGIDITY_FLEXIBLE = 2 };

enum KLN_conic_shape : int { KLN_CONIC_SHAPE_ELLIPSE = 0, KLN_CONIC_SHAPE_PARABOLA = 1, KLN_CONIC_SHAPE_HYPERBOLA = 2 };

enum KLN_conic_type : int {
    KLN_CONIC_TYPE_BEZIER = 0,
    KLN_CONIC_TYPE_FIXED_SHAPE_BEZIER = 1,
    KLN_CONIC_TYPE_FIXED_RHO_BEZIER = 2
};

// --- Parametric curves and their extensions ---------------------------------

enum KLN_para_ext : int { KLN_PARA_EXT_NONE = 0, KLN_PARA_EXT_EXTENDED = 1 };

enum KLN_para_ext_end : int { KLN_PARA_EXT_END_MIN = 0, KLN_PARA_EXT_END_MAX = 1 };

enum KLN_para_ext_end_type : int { KLN_PARA_EXT_END_TYPE_FIXED = 0, KLN_PARA_EXT_END_TYPE_VARIABLE = 1 };

enum KLN_para_ext_start_type : int {
    KLN_PARA_EXT_START_TYPE_END = 0,
    KLN_PARA_EXT_START_TYPE_FIXED = 1,
    KLN_PARA_EXT_START_TYPE_VARIABLE = 2
};

enum KLN_para_ext_type : int {
    KLN_PARA_EXT_TYPE_CUSTOM = 0,
    KLN_PARA_EXT_TYPE_LINEAR = 1,
    KLN_PARA_EXT_TYPE_BS_POLYNOMIAL = 2
};

enum KLN_para_ext_update_status : int {
    KLN_PARA_EXT_UPDATE_ERROR = 0x1,
    KLN_PARA_EXT_UPDATE_MIN_END_ERROR = 0x2,
    KLN_PARA_EXT_UPDATE_MIN_END_PARAMETERS_ERROR = 0x4,
    KLN_PARA_EXT_UPDATE_MIN_END_INCOMPATIBLE_START_TYPE = 0x8,
    KLN_PARA_EXT_UPDATE_MAX_END_ERROR = 0x10,
    KLN_PARA_EXT_UPDATE_MAX_END_PARAMETERS_ERROR = 0x20,
    KLN_PARA_EXT_UPDATE_MAX_END_INCOMPATIBLE_START_TYPE = 0x40
};

enum KLN_pn_side : int { KLN_PN_UPPER = 0, KLN_PN_LOWER = 1, KLN_PN_DEFAULT = 2 };

// --- Arguments and answers of host callbacks --------------------------------

enum KLN_alignment : int {
    KLN_ALIGNMENT_NOT_SPECIFIED = 0,
    KLN_ALIGNMENT_CURRENT = 1,
    KLN_ALIGNMENT_ALIGN = 2,
    KLN_ALIGNMENT_ANTI_ALIGN = 3,
    KLN_ALIGNMENT_CLOCKWISE = 4,
    KLN_ALIGNMENT_ANTICLOCKWISE = 5
};

enum KLN_allow_circle_inversion : int {
    KLN_ALLOW_CIRCLE_INVERSION_ON = 0,
    KLN_ALLOW_CIRCLE_INVERSION_OFF = 1,
    KLN_ALLOW_CIRCLE_INVERSION_OFF_STRICT = 2,
    KLN_ALLOW_CIRCLE_INVERSION_DEFAULT = 3
};

enum KLN_allow_zero_radius : int {
    KLN_ALLOW_ZERO_RADIUS_ON = 0,
    KLN_ALLOW_ZERO_RADIUS_OFF = 1,
    KLN_ALLOW_ZERO_RADIUS_DEFAULT = 2
};

enum KLN_d_rigidity : int { KLN_DIMENSION_NON_RIGID = 0, KLN_DIMENSION_RIGID = 1 };

enum KLN_debug_message_type : int {
    KLN_DEBUG_MESSAGE_UNREGISTERED_FRUSTUM_FUNCTION = 0,
    KLN_DEBUG_MESSAGE_HIDDEN_FUNCTION = 1,
    KLN_DEBUG_MESSAGE_INVALID_ARGUMENT = 2
};

enum KLN_directed_type : int {
    KLN_NOT_DIRECTED = 0,
    KLN_FIXED_DIRECTION = 1,
    KLN_PERPENDICULAR_TO_LINE = 2,
    KLN_PARALLEL_TO_LINE = 3
};

enum KLN_ed_alignment : int { KLN_ED_ALIGNMENT_EQUAL = 0, KLN_ED_ALIGNMENT_OPPOSITE = 1, KLN_ED_ALIGNMENT_CURRENT = 2 };

enum KLN_ed_parameter : int { KLN_ED_PARAMETER_PARAMETER = 0, KLN_ED_PARAMETER_VECTOR = 1 };

enum KLN_ellipse_parameter : int { KLN_ELLIPSE_PARAMETER_PARAMETER = 0, KLN_ELLIPSE_PARAMETER_VECTOR = 1 };

enum KLN_equation_status : int { KLN_EQUATION_OK = 0, KLN_EQUATION_FAIL = 1 };

enum KLN_f_outcome : int {
    KLN_F_OUTCOME_OK = 0,
    KLN_F_OUTCOME_ERROR = 1,
    KLN_F_OUTCOME_NOT_IMPLEMENTED = 2,
    KLN_F_OUTCOME_NOT_REGISTERED = 3
};

enum KLN_half_space : int { KLN_HALF_SPACE_NOT_SPECIFIED = 0, KLN_HALF_SPACE_LEFT = 1, KLN_HALF_SPACE_RIGHT = 2 };

enum KLN_relative_transform_type : int { KLN_RELATIVE_TRANSFORM_SPECIFIED = 0, KLN_RELATIVE_TRANSFORM_IDENTITY = 1 };

enum KLN_scaling_centre_type : int {
    KLN_SCALING_CENTRE_ORIGIN = 0,
    KLN_SCALING_CENTRE_DEFAULT = 1,
    KLN_SCALING_CENTRE_SPECIFIED = 2
};

enum KLN_scaling_direction_type : int { KLN_SCALING_DIRECTION_SPECIFIED = 0 };

enum KLN_tan_alignment : int {
    KLN_TAN_ALIGNMENT_EQUAL = 0,
    KLN_TAN_ALIGNMENT_OPPOSITE = 1,
    KLN_TAN_ALIGNMENT_CURRENT = 2,
    KLN_TAN_ALIGNMENT_FREE = 3
};

enum KLN_transform_bias : int {
    KLN_TRANSFORM_BIAS_NONE = 0,
    KLN_TRANSFORM_BIAS_CHANGE = 1,
    KLN_TRANSFORM_BIAS_DONT_CHANGE = 2
};

enum KLN_variable_angle_type : int { KLN_VARIABLE_ANGLE_KEEP = 0, KLN_VARIABLE_ANGLE_VALUE = 1 };

enum KLN_vdist_sign : int { KLN_VDIST_POSITIVE = 0, KLN_VDIST_NEGATIVE = 1, KLN_VDIST_KEEP = 2 };

enum KLN_zd_type : int { KLN_ZD_DEFAULT = 0, KLN_ZD_LINES = 1, KLN_ZD_POINTS = 2 };

// --- Options of the older set_option interface ------------------------------

enum KLN_option : int {
    KLN_OP_CACHE_FRUSTUM_OFF = 0,
    KLN_OP_CACHE_FRUSTUM_ON = 1,
    KLN_OP_ANALYSE_UNSOLVED_OFF = 2,
    KLN_OP_ANALYSE_UNSOLVED_ON = 3,
    KLN_OP_ANALYSE_OVERDEFINED_OFF = 4,
    KLN_OP_ANALYSE_OVERDEFINED_ON = 5,
    KLN_OP_SOLVE_NON_ALGEBRAIC_OFF = 6,
    KLN_OP_SOLVE_NON_ALGEBRAIC_ON = 7,
    KLN_OP_ABORT_ON = 8,
    KLN_OP_ABORT_OFF = 9,
    KLN_OP_ALLOW_ZERO_RADIUS_OFF = 10,
    KLN_OP_ALLOW_ZERO_RADIUS_ON = 11,
    KLN_OP_STATUS_400 = 12,
    KLN_OP_STATUS_410 = 13,
    KLN_OP_STATUS_420 = 14,
    KLN_OP_STATUS_CURRENT = 15,
    KLN_OP_EVAL_RESOLVE_NOT_CONSISTENT_OFF = 16,
    KLN_OP_EVAL_RESOLVE_NOT_CONSISTENT_ON = 17,
    KLN_OP_DRAG_RESOLVE_NOT_CONSISTENT_OFF = 18,
    KLN_OP_DRAG_RESOLVE_NOT_CONSISTENT_ON = 19,
    KLN_OP_AUTOCON_HELP_POINTS_OFF = 20,
    KLN_OP_AUTOCON_HELP_POINTS_ON = 21,
    KLN_OP_AUTOCON_MIN_CONSTRAINTS = 22,
    KLN_OP_AUTOCON_MAX_CONSTRAINTS = 23,
    KLN_OP_AUTOCON_V49_OFF = 24,
    KLN_OP_AUTOCON_V49_ON = 25,
    KLN_OP_MINIMIZE_HELP_PARAMETER_CHANGE_OFF = 26,
    KLN_OP_MINIMIZE_HELP_PARAMETER_CHANGE_ON = 27,
    KLN_OP_ALLOW_CIRCLE_INVERSION_OFF = 28,
    KLN_OP_ALLOW_CIRCLE_INVERSION_OFF_STRICT = 29,
    KLN_OP_ALLOW_CIRCLE_INVERSION_ON = 30,
    KLN_OP_INCREMENTAL_HELP_POINT_UPDATE_ON = 31,
    KLN_OP_INCREMENTAL_HELP_POINT_UPDATE_OFF = 32,
    KLN_OP_CHIRALITY_STRICT_ON = 33,
    KLN_OP_CHIRALITY_STRICT_OFF = 34,
    KLN_OP_DRAG_CONSISTENT_BEHAVIOUR_OFF = 35,
    KLN_OP_DRAG_CONSISTENT_BEHAVIOUR_ON = 36,
    KLN_OP_SOLVE_ALL_OVER_RIGID_OFF = 37,
    KLN_OP_SOLVE_ALL_OVER_RIGID_ON = 38,
    KLN_OP_CHAIN_SOLVING_OFF = 39,
    KLN_OP_CHAIN_SOLVING_ON = 40,
    KLN_OP_MANAGE_CHANGING_SOFT_REFERENCES_OFF = 41,
    KLN_OP_MANAGE_CHANGING_SOFT_REFERENCES_ON = 42,
    KLN_OP_USE_WORST_PARTIAL_STATUS_OFF = 43,
    KLN_OP_USE_WORST_PARTIAL_STATUS_ON = 44,
    KLN_OP_SCALING_CENTRE_ORIGIN = 45,
    KLN_OP_SCALING_CENTRE_ENQUIRE = 46,
    KLN_OP_USE_OPENMP_OFF = 47,
    KLN_OP_USE_OPENMP_ON = 48,
    KLN_OP_AUTODIM_ANGLES_ONE = 49,
    KLN_OP_AUTODIM_ANGLES_BOTH = 50,
    KLN_OP_AUTODIM_V56_OFF = 51,
    KLN_OP_AUTODIM_V56_ON = 52,
    KLN_OP_IDENTIFY_SINGULAR_UNDERDEFINED_OFF = 53,
    KLN_OP_IDENTIFY_SINGULAR_UNDERDEFINED_ON = 54,
    KLN_OP_LARGE_CHANGE_SOLVING_OFF = 55,
    KLN_OP_LARGE_CHANGE_SOLVING_ON = 56,
    KLN_OP_MODEL_SATISFIED_CHECK_HELP_POINTS_OFF = 57,
    KLN_OP_MODEL_SATISFIED_CHECK_HELP_POINTS_ON = 58,
    KLN_OP_PRE_RESOLVE_LEVEL_1 = 59,
    KLN_OP_PRE_RESOLVE_LEVEL_2 = 60,
    KLN_OP_PRE_RESOLVE_LEVEL_3 = 61,
    KLN_OP_NORMAL_TRANSLATION = 62,
    KLN_OP_NORMAL_ROTATION = 63,
    KLN_OP_DEDUCE_CONSTRAINTS_LEVEL_1 = 64,
    KLN_OP_DEDUCE_CONSTRAINTS_LEVEL_2 = 65,
    KLN_OP_INFER_RIGID_EQUATIONS_ON = 66,
    KLN_OP_INFER_RIGID_EQUATIONS_OFF = 67,
    KLN_OP_VER_AUTOCON_EQUIV_CLASS_66 = 68,
    KLN_OP_VER_AUTOCON_EQUIV_CLASS_67 = 69,
    KLN_OP_VER_AUTOCON_EQUIV_CLASS_CURRENT = 70
};

// --- Version records ---------------------------------------------------------

// A version of the library or of a behaviour generation.
struct KLN_version_info {
    int major;
    int minor;
    int patch;
};

// The version of the host's linear-algebra routines, filled by the host's
// maths_get_version; -1, -1, -1 and four null texts when it has none.
struct KLN_maths_version_info {
    int major;
    int minor;
    int patch;
    const char* text[4];
};

// --- Public node handles and the spline and conic records --------------------

// The host's handles of nodes are the graph's own nodes; the host never
// dereferences them.
class KLN2_g_node;
class KLN2_variable_g_node;
using g_node = KLN2_g_node;
using v_node = KLN2_variable_g_node;

// The host's description of a spline. data_mask names the fields given (or
// asked for, by an enquiry); bad_data_mask is output: the fields found at
// fault. Fields whose bit is clear are neither read nor written; arrays are
// owned and sized by the host.
struct KLN_bs_data {
    unsigned int data_mask;
    unsigned int bad_data_mask;
    int rigidity;          // KLN_bs_rigidity
    int periodicity;       // KLN_bs_periodicity
    int rationality;       // KLN_bs_rationality
    int dependence;        // KLN_bs_dependence
    int solving_mode;      // KLN_bs_solving_mode
    int parameterisation;  // KLN_bs_parameterisation
    int degree;
    double* knot_vector;   // degree + cp_n + 1 knots
    int cp_n;
    g_node** cp_g_nodes;   // cp_n
    double* cp_vectors;    // cp_n positions, x then y
    double* cp_weights;    // cp_n
    int* cp_freedoms;      // cp_n KLN_bs_cp_freedom
    int interp_n;
    g_node** interp_g_nodes;   // interp_n
    v_node** interp_v_nodes;   // 2 interp_n
    double* interp_vectors;    // interp_n vectors, x then y
    double* interp_parameters; // interp_n, one more for a periodic spline
    int* interp_types;         // interp_n KLN_bs_itype
    double* interp_weights;    // interp_n
    int* interp_durations;     // interp_n KLN_bs_iduration
    int* interp_statuses;      // interp_n KLN_bs_istatus
    int interp_con_bal;
    int* interp_d_statuses;    // interp_n d_node_status
    double* scale_direction;   // two values
};

// The host's description of a conic: a rational quadratic Bezier curve.
struct KLN_conic_data {
    unsigned int data_mask;
    unsigned int bad_data_mask;
    int type;      // KLN_conic_type
    int shape;     // KLN_conic_shape
    int rigidity;  // KLN_conic_rigidity
    double bezier_rho;
    int cp_n;
    g_node** cp_g_nodes;
    double* cp_vectors;
    double axis_direction[2];
    double eccentricity;
    double near_vertex[2];
    double near_focus[2];
};

#endif
