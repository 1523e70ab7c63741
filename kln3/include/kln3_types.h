#ifndef KLN3_TYPES_H
#define KLN3_TYPES_H

// Public enumerations and records of kln3lib's interface. The values are part
// of the interface: journals and transmit files name them, and the host's
// callbacks answer them.

#include <cstdio>
#include <cstddef>

// The result of most public operations.
enum KLN3_outcome : int {
    KLN3_OUTCOME_SUCCEEDED = 0,
    KLN3_OUTCOME_INVALID_PARAMETERS = 1,
    KLN3_OUTCOME_FAILED = 2
};

// The result of setting or reading an option by key.
enum KLN3_set_option_return : int {
    KLN3_SET_OPT_OK_CHANGE = 0,
    KLN3_SET_OPT_OK_NO_CHANGE = 1,
    KLN3_SET_OPT_INVALID_KEY = 2,
    KLN3_SET_OPT_INVALID_VALUE = 3,
    KLN3_SET_OPT_ERROR = 4
};

// Options set by value rather than by key.
enum KLN3_option : int {
    KLN3_OP_STATUS_240 = 0,
    KLN3_OP_STATUS_250 = 1,
    KLN3_OP_STATUS_260 = 2,
    KLN3_OP_STATUS_CURRENT = 3,
    KLN3_OP_RIGID_TO_FIXED_ON = 4,
    KLN3_OP_RIGID_TO_FIXED_OFF = 5,
    KLN3_OP_ANALYSE_OVERDEFINED_ON = 6,
    KLN3_OP_ANALYSE_OVERDEFINED_OFF = 7,
    KLN3_OP_OVER_DEFINED_SET_STATUS_ADJUSTMENT_ON = 8,
    KLN3_OP_OVER_DEFINED_SET_STATUS_ADJUSTMENT_OFF = 9,
    KLN3_OP_EVAL_RESOLVE_NOT_CONSISTENT_OFF = 10,
    KLN3_OP_EVAL_RESOLVE_NOT_CONSISTENT_ON = 11,
    KLN3_OP_DRAG_RESOLVE_NOT_CONSISTENT_OFF = 12,
    KLN3_OP_DRAG_RESOLVE_NOT_CONSISTENT_ON = 13,
    KLN3_OP_WITHIN_BOUNDS_WITHIN_ON = 14,
    KLN3_OP_WITHIN_BOUNDS_WELL_DEFINED = 15,
    KLN3_OP_WITHIN_BOUNDS_UNDER_DEFINED = 16,
    KLN3_OP_RE_EVAL_STATUSES_FROM_RESET_OFF = 17,
    KLN3_OP_RE_EVAL_STATUSES_FROM_RESET_ON = 18,
    KLN3_OP_USE_OPENMP_OFF = 19,
    KLN3_OP_USE_OPENMP_ON = 20,
    KLN3_OP_STRICT_PCURVE_ORDER_POINTS = 21,
    KLN3_OP_STRICT_PCURVE_ORDER_NONE = 22,
    KLN3_OP_HELP_POINTS_V46_OFF = 23,
    KLN3_OP_HELP_POINTS_V46_ON = 24,
    KLN3_OP_BOUNDED_DIMENSIONS_V48 = 25,
    KLN3_OP_BOUNDED_DIMENSIONS_DEFAULT = 26,
    KLN3_OP_MINIMUM_MOVE_MODE_STRICT = 27,
    KLN3_OP_MINIMUM_MOVE_MODE_LOCAL = 28
};

// How much the solver checks the data the host hands over (a bit set:
// ALL checks both the default and the extra checks).
enum KLN3_data_checking_mode : int {
    KLN3_DATA_CHECKING_OFF = 0,
    KLN3_DATA_CHECKING_DEFAULT = 1,
    KLN3_DATA_CHECKING_EXTRA = 2,
    KLN3_DATA_CHECKING_ALL = 3
};

// Whether two directions of a dimension point the same way.
enum KLN3_alignment : int {
    KLN3_ALIGNMENT_NOT_SPECIFIED = 0,
    KLN3_ALIGNMENT_ALIGN = 1,
    KLN3_ALIGNMENT_ANTI_ALIGN = 2
};

// Whether a dimension holds its geometries rigidly.
enum KLN3_d_rigidity : int {
    KLN3_DIMENSION_NON_RIGID = 0,
    KLN3_DIMENSION_RIGID = 1
};

// The side of a surface on which a dimension's other geometry lies.
enum KLN3_half_space : int {
    KLN3_HALF_SPACE_NOT_SPECIFIED = 0,
    KLN3_HALF_SPACE_POSITIVE = 1,
    KLN3_HALF_SPACE_NEGATIVE = 2
};

// Whether the normals of two surfaces of a dimension point the same way.
enum KLN3_surface_orientation : int {
    KLN3_SURFACE_ORIENTATION_NOT_SPECIFIED = 0,
    KLN3_SURFACE_ORIENTATION_ALIGN = 1,
    KLN3_SURFACE_ORIENTATION_ANTI_ALIGN = 2
};

// How the tangents of two curves of a tangency relate.
enum KLN3_tan_alignment : int {
    KLN3_TAN_ALIGNMENT_EQUAL = 0,
    KLN3_TAN_ALIGNMENT_OPPOSITE = 1,
    KLN3_TAN_ALIGNMENT_CURRENT = 2,
    KLN3_TAN_ALIGNMENT_FREE = 3
};

// Whether a distance is measured along a fixed direction or a geometry.
enum KLN3_directed_type : int {
    KLN3_NOT_DIRECTED = 0,
    KLN3_FIXED_DIRECTION = 1,
    KLN3_PARALLEL_TO_GEOM = 2
};

// Where the host places a dimension on one of its geometries.
enum KLN3_help_points : int {
    KLN3_DIM_TO_HELP_POINT = 0,
    KLN3_DIM_TO_BOUNDARY = 1,
    KLN3_DIM_TO_CENTRE = 2,
    KLN3_DIM_TO_INTERNAL_HELP_POINT = 3
};

// The host's answer to the angle value of a variable: keep the value the
// solver has, or take the one given.
enum KLN3_variable_angle_return : int {
    KLN3_VARIABLE_ANGLE_KEEP = 0,
    KLN3_VARIABLE_ANGLE_VALUE = 1
};

// A version triple.
struct KLN3_version_info {
    int major_version;
    int minor_version;
    int patch_version;
};

// The questions the solver asks the host's abort callbacks.
enum KLN3_abort_code : int {
    KLN3_STARTING_NUMERICAL_SOLVING = 0,
    KLN3_ABORT_NUMERICAL_SIZE = 1,
    KLN3_ABORT_OVERDEFINED_ANY = 2,
    KLN3_ABORT_OVERDEFINED_REGIONS = 3,
    KLN3_ABORT = 4,
    KLN3_ABORT_SOLVE_SIZE = 5,
    KLN3_ABORT_STATUS_CALC_SIZE = 6
};

// The host's answer: stop now, or carry on.
enum KLN3_abort_response : int { KLN3_ABORT_NOW = 0, KLN3_ABORT_LATER = 1 };

// The question and answer of the host's debugging abort callback.
enum KLN3_abort_code_backdoor : int {};
enum KLN3_abort_response_backdoor : int {};
// Which last-chance solves only answer within abortable solver phases: 0
// none, 1 those of computing, 2 those of status computing, 3 all.
enum KLN3_backdoor_abort_behaviour : int {};

// How often the host answered each abort question with "stop now" during
// the last solve.
struct KLN3_backdoor_user_aborted_call_log {
    int abort;
    int overdefined_any;
    int overdefined_regions;
    int numerical_size;
    int solve_size;
    int status_calc_size;
};

// How a dragged geometry may move: rigidly (translation, rotation about an
// axis, any rigid motion), by a change of size (radius, minor radius, half
// angle), along a curve, or not at all.
enum KLN3_drag_transformation : int {
    KLN3_DT_TRANSLATION = 0,
    KLN3_DT_AXIAL_ROTATION = 1,
    KLN3_DT_GENERAL = 2,
    KLN3_DT_RADIUS = 3,
    KLN3_DT_MINOR_RADIUS = 4,
    KLN3_DT_HALF_ANGLE = 5,
    KLN3_DT_ALONG_CURVE = 6,
    KLN3_DT_DO_NOT_MOVE = 7
};

// Which side of a parameter discontinuity an evaluation is asked for.
enum KLN3_discontinuity_side : int {
    KLN3_DS_LOWER = 0,
    KLN3_DS_UPPER = 1,
    KLN3_DS_NO_DISCONTINUITY = 2
};

// Kind of the parameter range of a curve or of one surface direction.
enum KLN3_parametric_type : int {
    KLN3_PARAMETRIC_PERIODIC = 0,
    KLN3_PARAMETRIC_BOUNDED = 1
};

// The journal options the host gives when it starts a journal (bits).
enum KLN3_jou_opt : unsigned int {
    KLN3_JOU_OPT_OFF = 0,
    KLN3_JOU_OPT_ON = 1,
    KLN3_JOU_OPT_XMIT_START = 2,  // a transmit block when journalling starts
    KLN3_JOU_OPT_XMIT = 4,        // transmit blocks around full evaluations
    KLN3_JOU_OPT_XMIT_INC = 8,    // ... and around incremental ones
    KLN3_JOU_OPT_FRU_OFF = 16     // host callbacks are not journalled
};

// Solving biases: how strongly a geometry should keep its current place.
enum KLN3_bias : int { KLN3_BIAS_TRANSFORM_STRONG = 1, KLN3_BIAS_TRANSFORM_WEAK = 2 };

enum KLN3_bias_component : int {
    KLN3_BIAS_COMPONENT_WHOLE = 0,
    KLN3_BIAS_COMPONENT_CENTRE_POINT = 1,
    KLN3_BIAS_COMPONENT_AXIS = 2,
    KLN3_BIAS_COMPONENT_DIRECTION = 3,
    KLN3_BIAS_COMPONENT_INTERNAL_FREEDOM1 = 4,
    KLN3_BIAS_COMPONENT_INTERNAL_FREEDOM2 = 5
};

// Spline curves and surfaces.
enum KLN3_bs_cp_freedom : int { KLN3_BS_CP_FREEDOM_FREE = 0, KLN3_BS_CP_FREEDOM_FIXED = 1 };

// The items of a spline record (bits of its masks).
enum KLN3_bs_mask : unsigned int {
    KLN3_BS_RIGIDITY = 0x1,
    KLN3_BS_PERIODICITY = 0x2,
    KLN3_BS_RATIONALITY = 0x4,
    KLN3_BS_PLANARITY = 0x8,
    KLN3_BS_DEPENDENCE = 0x10,
    KLN3_BS_SOLVING_MODE = 0x20,
    KLN3_BS_PARAMETERISATION = 0x40,
    KLN3_BS_KNOT_GENERATION = 0x80,
    KLN3_BS_DEGREE = 0x100,
    KLN3_BS_KNOT_VECTOR = 0x200,
    KLN3_BS_CP_N = 0x400,
    KLN3_BS_CP_G_NODES = 0x800,
    KLN3_BS_CP_VECTORS = 0x1000,
    KLN3_BS_CP_WEIGHTS = 0x2000,
    KLN3_BS_CP_FREEDOMS = 0x4000,
    KLN3_BS_INTERP_N = 0x8000,
    KLN3_BS_INTERP_G_NODES = 0x10000,
    KLN3_BS_INTERP_VECTORS = 0x20000,
    KLN3_BS_INTERP_PARAMETERS = 0x40000,
    KLN3_BS_INTERP_TYPES = 0x80000,
    KLN3_BS_INTERP_WEIGHTS = 0x100000,
    KLN3_BS_INTERP_DURATIONS = 0x200000,
    KLN3_BS_INTERP_STATUSES = 0x400000,
    KLN3_BS_INTERP_CON_BAL = 0x800000,
    KLN3_BS_INTERP_D_STATUSES = 0x1000000,
    KLN3_BS_INTERP_MAGNITUDE = 0x2000000
};

enum KLN3_bs_dependence : int { KLN3_BS_DEPENDENCE_CP = 0, KLN3_BS_DEPENDENCE_INTERP = 1 };

enum KLN3_bs_iduration : int {
    KLN3_BS_IDURATION_REFRESH_ONLY = 0,
    KLN3_BS_IDURATION_ALWAYS = 1,
    KLN3_BS_IDURATION_CREATION_ONLY = 2
};

enum KLN3_bs_interp_magnitude : int { KLN3_BS_INTERP_MAGNITUDE_FIXED = 0, KLN3_BS_INTERP_MAGNITUDE_VARIABLE = 1 };

enum KLN3_bs_istatus : int {
    KLN3_BS_ISTATUS_SOLVED = 0,
    KLN3_BS_ISTATUS_REMOVED = 1,
    KLN3_BS_ISTATUS_OVER_DEFINED = 2,
    KLN3_BS_ISTATUS_NOT_SOLVED = 3
};

enum KLN3_bs_itype : int {
    KLN3_BS_ITYPE_COI = 0,
    KLN3_BS_ITYPE_G_COI = 1,
    KLN3_BS_ITYPE_DERIV1 = 2,
    KLN3_BS_ITYPE_DERIV2 = 3,
    KLN3_BS_ITYPE_CURVATURE = 4,
    KLN3_BS_ITYPE_DERIV1_DIR = 5,
    KLN3_BS_ITYPE_DERIV1_LEN = 6
};

enum KLN3_bs_knot_generation : int { KLN3_BS_KNOT_GENERATION_MODE1 = 0, KLN3_BS_KNOT_GENERATION_MODE2 = 1 };

enum KLN3_bs_parameterisation : int {
    KLN3_BS_PARAMETERISATION_FIXED = 0,
    KLN3_BS_PARAMETERISATION_VARIABLE = 1,
    KLN3_BS_PARAMETERISATION_CHORD_LENGTH = 2,
    KLN3_BS_PARAMETERISATION_CENTRIPETAL = 3,
    KLN3_BS_PARAMETERISATION_CHORD_LENGTH_52 = 4
};

enum KLN3_bs_periodicity : int { KLN3_BS_PERIODICITY_NON_PER = 0, KLN3_BS_PERIODICITY_PER = 1 };
enum KLN3_bs_planarity : int { KLN3_BS_PLANARITY_NON_PLA = 0, KLN3_BS_PLANARITY_PLA = 1 };
enum KLN3_bs_rationality : int { KLN3_BS_RATIONALITY_NON_RAT = 0, KLN3_BS_RATIONALITY_RAT = 1 };
// Flexible is 2.
enum KLN3_bs_rigidity : int { KLN3_BS_RIGIDITY_RIGID = 0, KLN3_BS_RIGIDITY_FLEXIBLE = 2 };
enum KLN3_bs_solving_mode : int { KLN3_BS_SOLVING_MODE_STANDARD = 0, KLN3_BS_SOLVING_MODE_LOCAL = 1 };

enum KLN3_bs_status : int {
    KLN3_BS_STATUS_OK = 0,
    KLN3_BS_STATUS_NOT_A_SPLINE = 1,
    KLN3_BS_STATUS_BAD_DATA = 2,
    KLN3_BS_STATUS_OVER_DEFINED = 3,
    KLN3_BS_STATUS_NOT_SOLVED = 4
};

// The items of a spline-surface record (bits of its mask).
enum KLN3_bs_surface_mask : unsigned int {
    KLN3_BS_SURFACE_RIGIDITY = 0x1,
    KLN3_BS_SURFACE_U_PERIODICITY = 0x2,
    KLN3_BS_SURFACE_V_PERIODICITY = 0x4,
    KLN3_BS_SURFACE_RATIONALITY = 0x8,
    KLN3_BS_SURFACE_U_DEGREE = 0x10,
    KLN3_BS_SURFACE_V_DEGREE = 0x20,
    KLN3_BS_SURFACE_U_KNOT_VECTOR = 0x40,
    KLN3_BS_SURFACE_V_KNOT_VECTOR = 0x80,
    KLN3_BS_SURFACE_U_CP_N = 0x100,
    KLN3_BS_SURFACE_V_CP_N = 0x200,
    KLN3_BS_SURFACE_CP_VECTORS = 0x400,
    KLN3_BS_SURFACE_CP_WEIGHTS = 0x800
};

// Whether a prospective dimension could be added.
enum KLN3_check_result : int {
    KLN3_CHECK_POSSIBLE = 0,
    KLN3_CHECK_UNKNOWN = 1,
    KLN3_CHECK_NOT_POSSIBLE = 2,
    KLN3_CHECK_NOT_EVALUATED = 3
};

enum KLN3_chirality_status : int {
    KLN3_CHIRALITY_NOT_EVALUATED = 0,
    KLN3_CHIRALITY_NOT_CHANGEABLE = 1,
    KLN3_CHIRALITY_CHANGEABLE = 2
};

enum KLN3_consbal_status : int {
    KLN3_CONSBAL_COMPLETED = 0,
    KLN3_CONSBAL_INCOMPLETE = 1,
    KLN3_CONSBAL_NOT_EVALUATED = 2
};

// The statuses of dimensions, equations and radius nodes.
enum KLN3_d_node_status : int {
    KLN3_D_UNKNOWN = 0,
    KLN3_D_OVER_DEFINED = 1,
    KLN3_D_NOT_CONSISTENT = 2,
    KLN3_D_NOT_CONSISTENT_DIMENSIONS = 3,
    KLN3_D_NOT_CONSISTENT_OTHER = 4,
    KLN3_D_NOT_CONSISTENT_UNKNOWN = 5,
    KLN3_D_NOT_CHANGED = 6,
    KLN3_D_BETWEEN_SET_MEMBERS = 7,
    KLN3_D_BETWEEN_FIXED = 8,
    KLN3_D_NOT_SOLVED = 9,
    KLN3_D_SOLVED = 10
};

// The dimension types the host answers (the gaps have no public kind).
enum KLN3_d_type : int {
    KLN3_DISTANCE = 0,
    KLN3_ANGLE = 1,
    KLN3_CONCENTRIC = 2,
    KLN3_RADIUS = 3,
    KLN3_PARALLEL = 4,
    KLN3_PERPENDICULAR = 5,
    KLN3_COINCIDENT = 6,
    KLN3_TANGENT = 7,
    KLN3_MAJOR_RADIUS = 10,
    KLN3_MINOR_RADIUS = 11,
    KLN3_EQUAL_RADIUS = 12,
    KLN3_MIDPOINT = 14,
    KLN3_DEPENDENCE = 15,
    KLN3_EQUAL_PARAMETER = 17,
    KLN3_EQUAL_DIRECTION = 19,
    KLN3_EQUAL_CURVATURE = 20,
    KLN3_EQUAL_FIRST_DERIVATIVE = 21,
    KLN3_EQUAL_SECOND_DERIVATIVE = 22,
    KLN3_CURVE_LENGTH = 25,
    KLN3_SYMMETRIC = 50,
    KLN3_HALF_ANGLE = 51,
    KLN3_COINCIDENT_AROUND_SPINE = 52,
    KLN3_COINCIDENT_WITH_SPINE = 53,
    KLN3_EQUAL_HALF_ANGLE = 56,
    KLN3_EQUAL_CURVATURE_VECTOR = 59,
    KLN3_ANGLE_PLANAR = 60,
    KLN3_SURFACE_NORMAL = 61,
    KLN3_PATTERNED = 62,
    KLN3_PATTERN_VALUE = 63
};

// Which component of a geometry a dimension measures.
enum KLN3_dimension_to : int {
    KLN3_DIMENSION_TO_NOT_SPECIFIED = 0,
    KLN3_DIMENSION_TO_EXTERIOR = 1,
    KLN3_DIMENSION_TO_CENTRE_POINT = 2,
    KLN3_DIMENSION_TO_AXIS = 3,
    KLN3_DIMENSION_TO_PLANE = 4,
    KLN3_DIMENSION_TO_SPINE = 5,
    KLN3_DIMENSION_TO_APEX = 6
};
using KLN3_constrained_component = KLN3_dimension_to;

// The freedoms of a rigid set that the host lets the solver see.
enum KLN3_dof : int { KLN3_DOF_GEOMETRIES_ONLY = 0, KLN3_DOF_ALL = 6 };

enum KLN3_dof_result_status : int { KLN3_DOF_NOT_EVALUATED = 0, KLN3_DOF_UNKNOWN = 1, KLN3_DOF_SUCCEED = 2 };

enum KLN3_dof_status : int {
    KLN3_DOF_NOT_USED = 0,
    KLN3_DOF_STATIC = 1,
    KLN3_DOF_FREE = 2,
    KLN3_DOF_INSTANTANEOUS = 3,
    KLN3_DOF_STATIC_NORMAL = 4,
    KLN3_DOF_FREE_NORMAL = 5,
    KLN3_DOF_INSTANTANEOUS_NORMAL = 6
};

enum KLN3_drag_mode : int {
    KLN3_DRAG_MINIMUM_MOVE = 0,
    KLN3_DRAG_MAXIMUM_MOVE = 1,
    KLN3_DRAG_NO_PROPAGATION = 2,
    KLN3_DRAG_RELAXATION = 3
};

enum KLN3_drag_option : int { KLN3_DRAG_POSSIBLE = 0, KLN3_DRAG_SPECIFIC = 1 };
enum KLN3_drag_result : int { KLN3_DRAG_SUCCEEDED = 0, KLN3_DRAG_FAILED = 1 };

// The kinds of host equations.
enum equation_type : int {
    KLN3_LINEAR_EQUATION = 0,
    KLN3_NON_LINEAR_EQUATION = 1,
    KLN3_LINEAR_INEQUALITY = 2
};

enum KLN3_ellipse_parameter : int { KLN3_ELLIPSE_PARAMETER_PARAMETER = 0, KLN3_ELLIPSE_PARAMETER_VECTOR = 1 };
enum KLN3_equation_status : int { KLN3_EQUATION_OK = 0, KLN3_EQUATION_FAIL = 1 };

enum KLN3_evaluate_mode : int {
    KLN3_EVALUATE_STANDARD = 0,
    KLN3_EVALUATE_RELAXATION = 1,
    KLN3_EVALUATE_NO_PROPAGATION = 2
};

// What a host callback made of a request.
enum KLN3_f_outcome : int {
    KLN3_F_OUTCOME_OK = 0,
    KLN3_F_OUTCOME_ERROR = 1,
    KLN3_F_OUTCOME_NOT_IMPLEMENTED = 2,
    KLN3_F_OUTCOME_NOT_REGISTERED = 3
};

// The statuses of geometries, variables and parameters.
enum KLN3_g_node_status : int {
    KLN3_G_UNKNOWN = 0,
    KLN3_G_FIXED = 1,
    KLN3_G_OVER_DEFINED = 2,
    KLN3_G_NOT_CONSISTENT = 3,
    KLN3_G_NOT_CONSISTENT_DIMENSIONS = 4,
    KLN3_G_NOT_CONSISTENT_OTHER = 5,
    KLN3_G_NOT_CONSISTENT_UNKNOWN = 6,
    KLN3_G_NOT_CHANGED = 7,
    KLN3_G_WELL_DEFINED = 8,
    KLN3_G_UNDER_DEFINED = 9,
    KLN3_G_WITHIN_BOUNDS = 10
};

// The geometry types the host answers (17 has no public name).
enum KLN3_g_type : int {
    KLN3_POINT = 0,
    KLN3_LINE = 1,
    KLN3_CIRCLE = 2,
    KLN3_PLANE = 3,
    KLN3_CYLINDER = 4,
    KLN3_SPHERE = 5,
    KLN3_SWEEP_SURFACE = 6,
    KLN3_PARAMETRIC_SURFACE = 7,
    KLN3_PARAMETRIC_CURVE = 8,
    KLN3_SPLINE_CURVE = 9,
    KLN3_SET = 10,
    KLN3_TORUS = 11,
    KLN3_CONE = 12,
    KLN3_ELLIPSE = 13,
    KLN3_SPLINE_SURFACE = 14,
    KLN3_SPIN_SURFACE = 15,
    KLN3_LINEAR_PATTERN = 16,
    KLN3_CIRCULAR_PATTERN = 18,
    KLN3_SWEEP_SPLINE_SURFACE = 19
};

// The items of a generated-surface record and the status bits of its
// operations.
enum KLN3_gs_mask : unsigned int {
    KLN3_GS_TYPE = 1,
    KLN3_GS_GENERATOR_BS = 2,
    KLN3_GS_GENERATOR_GNODE = 4,
    KLN3_GS_DIRECTION = 8,
    KLN3_GS_BASEPOINT = 16
};

enum KLN3_gs_status : unsigned int {
    KLN3_GS_STATUS_UNDEFINED_ERROR = 1,
    KLN3_GS_STATUS_INVALID_GENERATOR = 2,
    KLN3_GS_STATUS_SWEEP_GENERATOR_NOT_G1_CONTINUOUS = 4,
    KLN3_GS_STATUS_SWEEP_DIRECTION_INCORRECT = 8
};

enum KLN3_m_and_e_outcome : int {
    KLN3_M_AND_E_SOLVED_EXACTLY = 0,
    KLN3_M_AND_E_SOLVED = 1,
    KLN3_M_AND_E_FAILED = 2
};

enum KLN3_measured_status : int {
    KLN3_MEASURED_STATUS_UNSUPPORTED_TYPE = 0,
    KLN3_MEASURED_STATUS_CANNOT_MEASURE = 1,
    KLN3_MEASURED_STATUS_MEASURED = 2
};

enum KLN3_move_eval_change : int {
    KLN3_MOVE_EVAL_TRANSFORM = 0,
    KLN3_MOVE_EVAL_RADIUS = 1,
    KLN3_MOVE_EVAL_MAJOR_RADIUS = 2,
    KLN3_MOVE_EVAL_MINOR_RADIUS = 3,
    KLN3_MOVE_EVAL_HALF_ANGLE = 4
};

enum KLN3_move_eval_mode : int {
    KLN3_MOVE_EVAL_STANDARD = 0,
    KLN3_MOVE_EVAL_RELAXATION = 1,
    KLN3_MOVE_EVAL_MINIMUM_MOVE = 2
};

// The kinds of node the host is told about.
enum KLN3_node_type : int {
    KLN3_G_NODE = 0,
    KLN3_D_NODE = 1,
    KLN3_R_NODE = 2,
    KLN3_E_NODE = 3,
    KLN3_V_NODE = 4,
    KLN3_P_NODE = 5
};

enum KLN3_overdefined_region_type : int {
    KLN3_ORT_CLASS_CONTRADICTION_PARALLEL = 0,
    KLN3_ORT_CLASS_CONTRADICTION_POSITION = 1,
    KLN3_ORT_GENERAL = 2,
    KLN3_ORT_ORPHANED = 3
};

enum KLN3_overdefined_regions_return : int {
    KLN3_ORR_NOT_EVALUATED = 0,
    KLN3_ORR_NOT_OVER_DEFINED = 1,
    KLN3_ORR_OVER_DEFINED = 2
};

enum KLN3_pcurve_type : int { KLN3_PCURVE_NON_PLANAR = 0, KLN3_PCURVE_PLANAR = 1 };

// The kinds of piece of an over-defined region, grouped in decades.
enum KLN3_piece_type : int {
    KLN3_PT_D_NODE = 0,
    KLN3_PT_R_NODE = 1,
    KLN3_PT_E_NODE = 2,
    KLN3_PT_P_NODE_FIXED = 3,
    KLN3_PT_G_NODE_RIGID = 4,
    KLN3_PT_G_NODE_FIXED = 5,
    KLN3_PT_G_NODE = 6,
    KLN3_PT_D_IMPLIED_PARALLEL = 20,
    KLN3_PT_D_IMPLIED_PERPENDICULAR = 21,
    KLN3_PT_D_IMPLIED_COINCIDENT = 22,
    KLN3_PT_D_IMPLIED_EQUAL_RADIUS = 23,
    KLN3_PT_D_IMPLIED_EQUAL_MINOR_RADIUS = 24,
    KLN3_PT_D_IMPLIED_EQUAL_HALF_ANGLE = 25,
    KLN3_PT_IMPLIED_PARALLEL = 40,
    KLN3_PT_IMPLIED_PERPENDICULAR = 41,
    KLN3_PT_IMPLIED_COINCIDENT = 42,
    KLN3_PT_RIGID_PARALLEL = 60,
    KLN3_PT_RIGID_PERPENDICULAR = 61,
    KLN3_PT_RIGID_ANGLE = 62,
    KLN3_PT_RIGID_COINCIDENT = 63,
    KLN3_PT_RIGID_DISTANCE = 64,
    KLN3_PT_CLASS_PARALLEL = 80,
    KLN3_PT_CLASS_CONCENTRIC = 81,
    KLN3_PT_CLASS_PLANAR = 82
};

enum KLN3_rigidity_info : int {
    KLN3_RIGIDITY_NOT_EVALUATED = 0,
    KLN3_RIGIDITY_NOT_RIGID = 1,
    KLN3_RIGIDITY_RIGID_TO_FIXED = 2,
    KLN3_RIGIDITY_UNKNOWN = 3
};

enum KLN3_satisfied_status : int {
    KLN3_SS_INVALID_RESOLUTION = 0,
    KLN3_SS_NOT_SATISFIED = 1,
    KLN3_SS_UNSUPPORTED_TYPE = 2,
    KLN3_SS_SATISFIED = 3,
    KLN3_SS_NOT_CHECKED = 4
};

enum KLN3_solve_type : int { KLN3_FULL = 0, KLN3_INCREMENTAL = 1 };

enum KLN3_task_outcome : int {
    KLN3_TASK_OUTCOME_OK = 0,
    KLN3_TASK_OUTCOME_INVALID = 1,
    KLN3_TASK_OUTCOME_ABORTED = 2
};

enum KLN3_torus_type : int { KLN3_WHOLE_TORUS = 0, KLN3_APPLE_TORUS = 1, KLN3_LEMON_TORUS = 2 };
enum KLN3_undo_mode : int { KLN3_UNDO_TO_INITIAL = 0, KLN3_UNDO_TO_PREVIOUS = 1 };

// Constrained spline curves.
enum KLN_csc_bs_ext_type : int { ZFT_CSC_BS_EXT_FORWARD = 0, ZFT_CSC_BS_EXT_BACKWARD = 1 };
enum KLN_csc_bs_slack_freedom : int { ZFT_CSC_BS_SLACK_FREEDOM_FREE = 0, ZFT_CSC_BS_SLACK_FREEDOM_FIXED = 1 };
enum KLN_csc_bs_slack_type : int {
    ZFT_CSC_BS_SLACK_PERCENTAGE = 0,
    ZFT_CSC_BS_SLACK_ADDITIONAL = 1,
    ZFT_CSC_BS_SLACK_TOTAL = 2,
    ZFT_CSC_BS_SLACK_TOTAL_PERCENTAGE = 3,
    ZFT_CSC_BS_SLACK_TOTAL_ADDITIONAL = 4,
    ZFT_CSC_BS_SLACK_PROJECTED = 5,
    ZFT_CSC_BS_SLACK_PROJECTED_PERCENTAGE = 6,
    ZFT_CSC_BS_SLACK_PROJECTED_ADDITIONAL = 7
};
enum KLN_csc_bs_type : int {
    ZFT_CSC_BS_CUBIC_BEZIER = 0,
    ZFT_CSC_BS_CUBIC_BEZIER_SLACKED = 1,
    ZFT_CSC_BS_CUBIC_BEZIER_MAX_CURVATURE = 2,
    ZFT_CSC_BS_CUBIC_BEZIER_MAX_CURVATURE_SLACKED = 3
};

// The internal behaviour options that the diagnostic entry point
// KLN3_BD_set_option switches (15 has no name).
enum KLN3_BD_OPTION : int {
    KLN3_BD_OPTION_allow_splitting = 0,
    KLN3_BD_OPTION_solving_for_rnv = 1,
    KLN3_BD_OPTION_allow_super_sets = 2,
    KLN3_BD_OPTION_allow_effectively_fixed = 3,
    KLN3_BD_OPTION_allow_numerics = 4,
    KLN3_BD_OPTION_resolve_singular_subsystems = 5,
    KLN3_BD_OPTION_order_d_nodes = 6,
    KLN3_BD_OPTION_order_g_nodes = 7,
    KLN3_BD_OPTION_order_h_nodes = 8,
    KLN3_BD_OPTION_order_p_nodes = 9,
    KLN3_BD_OPTION_order_si_nodes = 10,
    KLN3_BD_OPTION_correct_sorting = 11,
    KLN3_BD_OPTION_allow_drag_nodes = 12,
    KLN3_BD_OPTION_splines_29 = 13,
    KLN3_BD_OPTION_infinite_cones = 14,
    KLN3_BD_OPTION_imply_planar_angle_perpendiculars = 16,
    KLN3_BD_OPTION_within_analyse = 17,
    KLN3_BD_OPTION_check_level_n_heap_order = 18,
    KLN3_BD_OPTION_correct_level_n_heap_order = 19,
    KLN3_BD_OPTION_correct_implied_set_geometries = 20,
    KLN3_BD_OPTION_correct_parameter_scaling = 21,
    KLN3_BD_OPTION_fix_spline_ends = 22,
    KLN3_BD_OPTION_use_rigid_length = 23
};

// The kind of a debug message (journalled as its number).
enum KLN3_debug_message_type : int {};

// The host's objects, known to the solver only by their addresses.
class KLN3_application;
class KLN3_application_geometry;
class KLN3_application_dimension;
class KLN3_application_equation;
class KLN3_application_variable;

// Node handles: the host holds the addresses of the solver's nodes as
// pointers to these opaque classes.
class g_node;
class d_node;
class e_node;
class p_node;
class r_node;
class v_node;
// A geometry node as the host's callbacks hand one back (the same address
// as its g_node handle).
class KLN3_g_node;

// The host's own stream for a journal: written and flushed through the two
// functions, which take the arguments of fwrite and fflush.
struct KLN3_file {
    std::FILE* file;
    std::size_t (*write)(const void* data, std::size_t size, std::size_t count, std::FILE* file);
    int (*flush)(std::FILE* file);
};

// One piece of an over-defined region: the host object it stands for (or
// null), up to three geometries with the component each is constrained at,
// its kind and its own handle (to read its sub-pieces).
struct KLN3_piece_data {
    void* object;
    void* geometry_1;
    KLN3_dimension_to dimension_to_1;
    void* geometry_2;
    KLN3_dimension_to dimension_to_2;
    void* geometry_3;
    KLN3_dimension_to dimension_to_3;
    KLN3_piece_type piece_type;
    void* piece;
};

// A spline curve: the items present (mask bits), the items found missing
// or wrong, then one member per item in the order of the bits.
struct KLN3_bs_data {
    unsigned int mask;
    unsigned int invalid_mask;
    KLN3_bs_rigidity rigidity;
    KLN3_bs_periodicity periodicity;
    KLN3_bs_rationality rationality;
    KLN3_bs_planarity planarity;
    KLN3_bs_dependence dependence;
    KLN3_bs_solving_mode solving_mode;
    KLN3_bs_parameterisation parameterisation;
    KLN3_bs_knot_generation knot_generation;
    int degree;
    double* knots;
    int n_cp;
    g_node** cp_g_nodes;
    double* cp_vectors;  // three per control point
    double* cp_weights;
    KLN3_bs_cp_freedom* cp_freedoms;
    int n_interp;
    g_node** interp_g_nodes;
    double* interp_vectors;  // three per condition
    double* interp_parameters;
    KLN3_bs_itype* interp_types;
    double* interp_weights;
    KLN3_bs_iduration* interp_durations;
    KLN3_bs_istatus* interp_statuses;
    int con_bal;
    KLN3_d_node_status* interp_d_statuses;
    KLN3_bs_interp_magnitude interp_magnitude;
};

// A spline surface; point and weight (i, j) sit at index i * n_v + j.
struct KLN3_bs_surface_data {
    unsigned int mask;
    KLN3_bs_rigidity rigidity;
    KLN3_bs_periodicity u_periodicity;
    KLN3_bs_periodicity v_periodicity;
    KLN3_bs_rationality rationality;
    int u_degree;
    int v_degree;
    double* u_knots;
    double* v_knots;
    int n_u;
    int n_v;
    double* cp_vectors;  // three per control point
    double* cp_weights;
};

// A surface generated from a spline curve (a sweep along a direction).
struct KLN3_generated_surface_data {
    unsigned int mask;
    unsigned int invalid_mask;
    KLN3_g_type type;
    KLN3_bs_data* generator_bs;
    g_node* generator_g_node;
    double direction[3];
    double base_point[3];
};

#endif
