#ifndef KLN3_TYPES_H
#define KLN3_TYPES_H

// Public enumerations and records of kln3lib's interface. The values are part
// of the interface: journals and transmit files name them.

// The result of most public operations.
enum KLN3_outcome {
    KLN3_OUTCOME_SUCCEEDED = 0,
    KLN3_OUTCOME_INVALID_PARAMETERS = 1,
    KLN3_OUTCOME_FAILED = 2
};

// The result of setting or reading an option by key.
enum KLN3_set_option_return {
    KLN3_SET_OPT_OK_CHANGE = 0,
    KLN3_SET_OPT_OK_NO_CHANGE = 1,
    KLN3_SET_OPT_INVALID_KEY = 2,
    KLN3_SET_OPT_INVALID_VALUE = 3,
    KLN3_SET_OPT_ERROR = 4
};

// Options set by value rather than by key.
enum KLN3_option {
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
enum KLN3_data_checking_mode {
    KLN3_DATA_CHECKING_OFF = 0,
    KLN3_DATA_CHECKING_DEFAULT = 1,
    KLN3_DATA_CHECKING_EXTRA = 2,
    KLN3_DATA_CHECKING_ALL = 3
};

// Whether two directions of a dimension point the same way.
enum KLN3_alignment {
    KLN3_ALIGNMENT_NOT_SPECIFIED = 0,
    KLN3_ALIGNMENT_ALIGN = 1,
    KLN3_ALIGNMENT_ANTI_ALIGN = 2
};

// Whether a dimension holds its geometries rigidly.
enum KLN3_d_rigidity {
    KLN3_DIMENSION_NON_RIGID = 0,
    KLN3_DIMENSION_RIGID = 1
};

// The side of a surface on which a dimension's other geometry lies.
enum KLN3_half_space {
    KLN3_HALF_SPACE_NOT_SPECIFIED = 0,
    KLN3_HALF_SPACE_POSITIVE = 1,
    KLN3_HALF_SPACE_NEGATIVE = 2
};

// Whether the normals of two surfaces of a dimension point the same way.
enum KLN3_surface_orientation {
    KLN3_SURFACE_ORIENTATION_NOT_SPECIFIED = 0,
    KLN3_SURFACE_ORIENTATION_ALIGN = 1,
    KLN3_SURFACE_ORIENTATION_ANTI_ALIGN = 2
};

// How the tangents of two curves of a tangency relate.
enum KLN3_tan_alignment {
    KLN3_TAN_ALIGNMENT_EQUAL = 0,
    KLN3_TAN_ALIGNMENT_OPPOSITE = 1,
    KLN3_TAN_ALIGNMENT_CURRENT = 2,
    KLN3_TAN_ALIGNMENT_FREE = 3
};

// Whether a distance is measured along a fixed direction or a geometry.
enum KLN3_directed_type {
    KLN3_NOT_DIRECTED = 0,
    KLN3_FIXED_DIRECTION = 1,
    KLN3_PARALLEL_TO_GEOM = 2
};

// Where the host places a dimension on one of its geometries.
enum KLN3_help_points {
    KLN3_DIM_TO_HELP_POINT = 0,
    KLN3_DIM_TO_BOUNDARY = 1,
    KLN3_DIM_TO_CENTRE = 2,
    KLN3_DIM_TO_INTERNAL_HELP_POINT = 3
};

// The host's answer to the angle value of a variable: keep the value the
// solver has, or take the one given.
enum KLN3_variable_angle_return {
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
enum KLN3_abort_code {
    KLN3_STARTING_NUMERICAL_SOLVING = 0,
    KLN3_ABORT_NUMERICAL_SIZE = 1,
    KLN3_ABORT_OVERDEFINED_ANY = 2,
    KLN3_ABORT_OVERDEFINED_REGIONS = 3,
    KLN3_ABORT = 4,
    KLN3_ABORT_SOLVE_SIZE = 5,
    KLN3_ABORT_STATUS_CALC_SIZE = 6
};

// The host's answer: stop now, or carry on.
enum KLN3_abort_response { KLN3_ABORT_NOW = 0, KLN3_ABORT_LATER = 1 };

// The question and answer of the host's debugging abort callback.
enum KLN3_abort_code_backdoor : int {};
enum KLN3_abort_response_backdoor : int {};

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

#endif
