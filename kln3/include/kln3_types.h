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

#endif
